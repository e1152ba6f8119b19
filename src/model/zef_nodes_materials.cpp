/*
 * Turns node, material and thermal-parameter records of a RecordStore into flat arrays, where the
 * row is the internal number and the external number stands beside it. Each reader opens a
 * ZefRecords under its own name, selects a kind with kind(), steps through it with next() and
 * leaves at the first failure, so the arrays can be partly filled when IERR reports one. ZEFMAT
 * has to run before PROMAT, which takes the first zero in MEXMAT as the end of the filled rows and
 * uses MATYP to decide whether a material may be replaced. Elastic and elastic-plastic parameters
 * are tested by material_fault after they are stored, in table order.
 */
#include "model/zef_nodes_materials.hpp"
#include "common/value_ranges.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/lists.hpp"
#include "common/number_index.hpp"
#include "model/general_matrix.hpp"
#include "model/region_tests.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

// The next table slot must exist: a record beyond the count of the counting pass has no row.
bool room(ZefRecords& r, int next, int cap, const char* what) {
    // next counts from 1, so next equal to cap still fits: with cap 5 the fifth row is taken and a
    // sixth is refused, before the caller raises its counter.
    if (next <= cap) return true;
    return r.fail({std::string("   Too many ") + what + ", the table holds : " + ZefRecords::num(cap)});
}

} // namespace

// k is at once the count of accepted nodes, the row and the internal node number. The loop ends
// after NNP rows or when the records run out; rows without a record keep their zeros.
void ZEFNOD(const RecordStore& S, int NNP, std::int32_t* MNPEX, double* TCOORD, std::int32_t* NBOUN,
            int IDOUB, int LPU, int& IERR) {
    std::fill(MNPEX, MNPEX + NNP, 0);
    // The product is formed in 64 bits, because 6 * NNP could overflow an int in a large model.
    std::fill(NBOUN, NBOUN + 6 * static_cast<std::int64_t>(NNP), 0);
    std::fill(TCOORD, TCOORD + 3 * static_cast<std::int64_t>(NNP), 0.0);
    ZefRecords r(S, "ZEFNOD", LPU, IERR);
    if (!r.kind("NODE")) return;
    const std::string head = "   Error during read of \"NODE\" input ";
    int k = 0;
    NumberIndex seen; // the node numbers accepted so far, as MNPEX(1..k) holds them
    seen.reserve(NNP);
    while (k < NNP && r.next()) {
        if (r.n() < 1) {
            r.fail_plain({head, "   Too few parameters specified    "});
            return;
        }
        const int node = r.iv(1);
        if (node < 1) {
            r.fail_plain({head, "   Illegal external node number: " + ZefRecords::num(node)});
            return;
        }
        if (const IdentifierFault f = identifier_fault(node, IdentKind::node)) {
            r.fail_plain({head, f.line, f.limit});
            return;
        }
        // coordinates: lengths of the model, whose differences and squares must stay reals
        if (!r.in_range(2, 4, ValueKind::Length,
                        "   For node number               : " + ZefRecords::num(node)))
            return;
        const double xyz[3] = {r.v(2), r.v(3), r.v(4)};
        int ext = node;
        const int old = seen.find(node);
        if (old > 0) {
            if (IDOUB != 1 || !EQUALTOL(TCOORD + 3 * (old - 1), xyz, 3, 1e-10)) {
                r.fail_plain({head, "   Doubly defined node                : " + ZefRecords::num(node)});
                return;
            }
            // k is raised further down, so k + 1 is the row this node will get: node 7 of row 2,
            // repeated in row 5, stores -5 there. The index also receives -5, so a later search
            // for 7 still finds row 2.
            ext = -(k + 1);
            if (LPU > 0) {
                unit_write(LPU, "");
                unit_write(LPU, "   *** WARNING **  Doubly defined node  : " + ZefRecords::num(node));
            }
        }
        ++k;
        MNPEX[k - 1] = ext;
        seen.add(ext, k);
        std::copy(xyz, xyz + 3, TCOORD + 3 * (k - 1));
        // Values 5 to 10 are the six boundary codes; the third node fills NBOUN[12] to NBOUN[17].
        for (int j = 0; j < 6; ++j) NBOUN[6 * (k - 1) + j] = r.iv(5 + j);
    }
}

// The order of the tests matters: numbers that are not finite go first, then the sign rules with
// their own messages, then the physical ranges. Types other than 1 and 10 get the magnitude test
// alone, since their PAR slots do not hold a modulus, ratio, yield stress and density.
std::string material_fault(ZefRecords& r, int TYPE, const double* PAR, std::array<int, 4> POS) {
    if (std::string f = r.value_fault(1, r.n()); !f.empty()) return f;
    const auto value = [](double v) { return ed::E(v, 14, 5, 0, 1); };
    if (TYPE != 1 && TYPE != 10) return r.range_fault(1, r.n(), ValueKind::Magnitude);
    // Written as a negated comparison, the test is also true for a NaN, which a plain PAR[0] <=
    // 0.0 would let through.
    if (!(PAR[0] > 0.0)) return "   Young's modulus not positive  : " + value(PAR[0]);
    if (!(PAR[1] > -1.0)) return "   Poisson's ratio not above -1  : " + value(PAR[1]);
    if (TYPE == 1 && !(PAR[2] > 0.0)) return "   Yield stress not positive     : " + value(PAR[2]);
    // a negative density is a negative mass: weight lifts the structure, eigen and dynamic runs break down
    if (PAR[3] < 0.0) return "   Density is negative           : " + value(PAR[3]);
    // then the physical ranges: a Poisson's ratio beyond 0.5 reverses the elastic energy, and a
    // modulus, yield stress or density near the ends of the reals overflows in the element arithmetic
    const ValueKind kinds[4] = {ValueKind::Modulus, ValueKind::PoissonRatio, ValueKind::YieldStress,
                                ValueKind::Density};
    for (int k = 0; k < 4; ++k) {
        // Type 10 has no yield stress: ZEFMAT puts 0 in that slot for ELASTIC and passes record
        // position 0, so a range test here would refuse a good material.
        if (k == 2 && TYPE != 1) continue;
        if (std::string f = value_range_fault(POS[static_cast<std::size_t>(k)], PAR[k], kinds[k]); !f.empty())
            return f;
    }
    // and every other value (a thermal expansion, a hardening) keeps the magnitude band
    return r.range_fault(1, r.n(), ValueKind::Magnitude);
}

// Rows follow the order of the kinds below and not that of the input: an ELASTIC record written
// after an AMATRIX one still gets the lower row. One counter k and one index run through all
// kinds, so a number used by two kinds is caught as well.
void ZEFMAT(const RecordStore& S, int NMA, int MXMAPR, std::int32_t* MEXMAT, std::int32_t* MATYP,
            double* TMAPA, int LPU, int& IERR) {
    std::fill(MEXMAT, MEXMAT + NMA, 0);
    std::fill(MATYP, MATYP + NMA, 0);
    std::fill(TMAPA, TMAPA + static_cast<std::int64_t>(NMA) * MXMAPR, 0.0);
    ZefRecords r(S, "ZEFMAT", LPU, IERR);
    int k = 0;         // accepted materials of every kind
    NumberIndex known; // their numbers, MEXMAT(1..k), for the doubly-defined check
    const char* kinds[] = {"ELASTIC",  "SPRIDIAG", "SPRIFULL", "HYPELAST",
                           "ELPLCURV", "AMATRIX",  "LSMAT",    "MATERIAL"};
    for (const char* kind : kinds) {
        if (!r.kind(kind)) return;
        const std::string K = kind;
        for (int nread = 0; nread < NMA && r.next(); ++nread) {
            const int n = r.n();
            // AMATRIX has minimum 0 because its own block test further on refuses short records: a
            // whole block needs n of at least 8 + g.
            const int minimum = K == "ELASTIC" || K == "SPRIDIAG" ? 2
                                : K == "SPRIFULL"                 ? 37
                                : K == "LSMAT"                    ? 5
                                : K == "AMATRIX"                  ? 0
                                                                  : 3;
            if (n < minimum) {
                r.too_few();
                return;
            }
            // a curve's points reach parameter 8 + 2p: a record they do not fit would run into
            // the next material's row
            const bool curve = K == "HYPELAST" || K == "ELPLCURV";
            // p is the number of value pairs after the ID: n = 7 gives p = 3, which fills slots 9
            // to 14 and puts the count in slot 8.
            const int p = (n - 1) / 2;
            const bool too_many = (curve && (n - 1 > MXMAPR || 8 + 2 * p > MXMAPR)) ||
                                  (K == "LSMAT" && n - 1 > MXMAPR) || (K == "MATERIAL" && n - 2 > MXMAPR);
            if (too_many) {
                r.fail({"   Too many parameters given     : " + ZefRecords::num(n)});
                return;
            }
            const int matno = K == "AMATRIX" ? r.iv(2) : r.iv(1);
            int blocks = 0, g = 0;
            if (K == "AMATRIX") {
                g = r.iv(5);
                // Eight leading values are followed by blocks of g values: n = 20 with g = 6 gives
                // 2 blocks. The test of g avoids a division by zero.
                blocks = g >= 1 ? (n - 8) / g : 0;
                if (r.iv(4) < 1 || g < 1 || blocks < 1) {
                    r.fail_plain({"   Error during read of " + r.ident() + " - input: ",
                                  "   Illegal parameters detected for ID   : " + ZefRecords::num(matno)},
                                 true);
                    return;
                }
                // Block j ends at slot 11 + 4j, so 2 blocks need a row of at least 19 slots.
                if (4 * blocks > MXMAPR - 11) {
                    r.fail({"   Too many parameters given     : " + ZefRecords::num(n)});
                    return;
                }
            }
            if (matno < 1) {
                r.fail({"   Illegal material ID number    : " + ZefRecords::num(matno)});
                return;
            }
            if (const IdentifierFault f = identifier_fault(matno, IdentKind::material)) {
                r.fail({f.line, f.limit});
                return;
            }
            if (known.find(matno) > 0) {
                r.fail({"   Material is doubly defined    : " + ZefRecords::num(matno)});
                return;
            }
            if (!room(r, k + 1, NMA, "materials")) return;
            ++k;
            MEXMAT[k - 1] = matno;
            known.add(matno, k);
            double* par = TMAPA + static_cast<std::int64_t>(k - 1) * MXMAPR; // par[i-1] = parameter i
            int type = 0;
            // spring terms: a stiffness near the ends of the reals overflows in the spring forces
            if (K == "SPRIDIAG" || K == "SPRIFULL") {
                // The spring terms are tested before they are stored, as material_fault does not
                // know the stiffness range and gives type 5 the magnitude band.
                std::string f = r.value_fault(1, n);
                if (f.empty()) f = r.range_fault(2, n, ValueKind::Stiffness);
                if (!f.empty())
                    return (void)r.fail({f, "   Material ID number            : " + ZefRecords::num(matno)});
            }
            if (K == "ELASTIC") {
                // Values 2 to 5 first land in slots 1 to 4. The last two then move up one slot,
                // the higher one first so that it is not overwritten, and slot 3 is cleared for
                // the missing yield stress; density ends in slot 4, as for type 1.
                for (int i = 2; i <= std::min(n, 5); ++i) par[i - 2] = r.v(i);
                par[4] = par[3];
                par[3] = par[2];
                par[2] = 0.0;
                type = 10;
            } else if (K == "SPRIDIAG") {
                // The six terms go to the diagonal of a 6 by 6 matrix, at par[0], par[7], par[14]
                // up to par[35]; the zeros from the initial fill serve as the other terms. A row
                // therefore needs 36 slots.
                for (int i = 1; i <= 6; ++i) par[7 * i - 7] = r.v(i + 1);
                type = 5;
            } else if (K == "SPRIFULL") {
                for (int i = 1; i <= 36; ++i) par[i - 1] = r.v(i + 1);
                type = 5;
            } else if (curve) {
                par[0] = K == "HYPELAST" ? 2.0 : 4.0;
                par[7] = p;
                for (int i = 1; i <= 2 * p; ++i) par[7 + i] = r.v(1 + i);
                type = 2;
            } else if (K == "AMATRIX") {
                if (!AMATRIX_codes(r, blocks, g, IERR)) return;
                par[0] = r.v(4);
                par[2] = blocks;
                // Four values of a block are kept: with g = 6, values 9 to 12 and 15 to 18 go to
                // slots 12 to 15 and 16 to 19.
                for (int j = 1; j <= blocks; ++j)
                    for (int i = 0; i < 4; ++i) par[11 + 4 * (j - 1) + i] = r.v(9 + (j - 1) * g + i);
                type = 7;
            } else if (K == "LSMAT") {
                for (int i = 2; i <= n; ++i) par[i - 2] = r.v(i);
                type = 11;
            } else { // MATERIAL: any type code, stored as given
                type = r.iv(2);
                for (int i = 3; i <= n; ++i) par[i - 3] = r.v(i);
            }
            MATYP[k - 1] = type;
            // ELASTIC holds E, Poisson's ratio and density in values 2 to 4
            const std::array<int, 4> pos = K == "ELASTIC" ? std::array<int, 4>{2, 3, 0, 4} : kMaterialValues;
            if (const std::string f = material_fault(r, type, par, pos); !f.empty())
                return (void)r.fail({f, "   Material ID number            : " + ZefRecords::num(matno)});
        }
    }
}

// MISOIEP is read before MREF, so that references can point to its materials. A material may be
// replaced in its own row, which keeps its internal number; a new one is appended after row k.
void PROMAT(const RecordStore& S, int NMA, int MXMAPR, std::int32_t* MEXMAT, std::int32_t* MATYP,
            double* TMAPA, int LPU, int& IERR) {
    // one flag per material position: a fixed table would be overrun by a large model
    std::vector<char> flag(static_cast<std::size_t>(std::max(NMA, 0)) + 1, 0);
    // External numbers are at least 1, so a 0 marks a free row: with 4, 9, 0, 0 the search gives 3
    // and k becomes 2. No zero means a full table.
    int k = LOCINT(0, MEXMAT, NMA);
    k = k == 0 ? NMA : k - 1;
    NumberIndex known(MEXMAT, k); // MEXMAT(1..k), kept up to date as materials are added
    ZefRecords r(S, "PROMAT", LPU, IERR);
    // Gives the row for matno, an existing one if replace_ok agrees or else a new one. replace_ok
    // is a plain function pointer, so the lambdas passed in cannot capture anything.
    auto take = [&](int matno, bool replace_ok(int, bool), int& pos) -> bool {
        if (const IdentifierFault f = identifier_fault(matno, IdentKind::material))
            return r.fail({f.line, f.limit});
        const int j = known.find(matno);
        if (j > 0) {
            if (!replace_ok(MATYP[j - 1], flag[static_cast<std::size_t>(j)] != 0))
                return r.fail({"   Material is doubly defined    : " + ZefRecords::num(matno)});
            pos = j;
            return true;
        }
        if (!room(r, k + 1, NMA, "materials")) return false;
        pos = ++k;
        MEXMAT[pos - 1] = matno;
        known.add(matno, pos);
        return true;
    };
    if (!r.kind("MISOIEP")) return;
    for (int nread = 0; nread < NMA && r.next(); ++nread) {
        const int n = r.n();
        if (n < 3) {
            r.too_few();
            return;
        }
        const int matno = r.iv(1);
        if (matno < 1) {
            r.fail({"   Illegal material ID number    : " + ZefRecords::num(matno)});
            return;
        }
        int j = 0;
        if (!take(
                matno, [](int t, bool f) { return t == 10 || (t == 1 && !f); }, j))
            return;
        // The flag separates a type 1 material set here from one that came from a MATERIAL record:
        // the latter may be replaced once, a second MISOIEP with the same number is refused.
        flag[static_cast<std::size_t>(j)] = 1;
        MATYP[j - 1] = 1;
        double* par = TMAPA + static_cast<std::int64_t>(j - 1) * MXMAPR;
        // A replaced material keeps its old values in the slots beyond this record's last value,
        // and the check below then sees those too.
        for (int i = 2; i <= std::min(n, MXMAPR + 1); ++i) par[i - 2] = r.v(i);
        if (const std::string f = material_fault(r, 1, par, {2, 3, 4, 5}); !f.empty())
            return (void)r.fail({f, "   Material ID number            : " + ZefRecords::num(matno)});
    }
    if (!r.kind("MREF")) return;
    // There is no NMA limit on the loop, since a record that replaces a material takes no new row;
    // take() guards the table instead.
    while (r.next()) {
        const int n = r.n();
        const int matno = r.iv(1);
        if (matno < 1) {
            r.fail({"   Illegal material ID number    : " + ZefRecords::num(matno)});
            return;
        }
        // more references than parameters would run into the next material's row
        if (n - 1 > MXMAPR) {
            r.fail({"   Too many parameters given     : " + ZefRecords::num(n)});
            return;
        }
        int j = 0;
        if (!take(
                matno, [](int t, bool) { return t == 10 || t == 5; }, j))
            return;
        MATYP[j - 1] = 3;
        double* par = TMAPA + static_cast<std::int64_t>(j - 1) * MXMAPR;
        for (int i = 1; i <= n - 1; ++i) {
            const int ref = r.iv(i + 1);
            if (ref == 0) {
                par[i - 1] = 0.0;
                continue;
            }
            const int pos = known.find(ref);
            if (pos == 0) {
                r.fail({"   Illegal material ID number    : " + ZefRecords::num(ref)});
                return;
            }
            // The row is stored, not the external number: a reference to material 40 in row 3
            // becomes 3.0. A reference of 0 stays 0.0, which no row can have.
            par[i - 1] = pos;
        }
    }
}

void GTEXMA(const RecordStore& S, int NTHERM, std::int32_t* MEXMAT, int LPU, int& IERR) {
    std::fill(MEXMAT, MEXMAT + NTHERM, 0);
    ZefRecords r(S, "GTEXMA", LPU, IERR);
    if (!r.kind("THERMPAR")) return;
    // Reading stops after NTHERM records, the size of MEXMAT; with fewer records the remaining
    // entries stay 0.
    for (int i = 1; i <= NTHERM && r.next(); ++i) {
        const int num = r.iv(1);
        if (num < 1) {
            r.fail_plain({"   Error during read of \"ELMTHERM\" input ",
                          "   Illegal external thermal data number  : " + ZefRecords::num(num)});
            return;
        }
        MEXMAT[i - 1] = num;
    }
}

} // namespace zerin

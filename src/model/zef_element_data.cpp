/*
 * Fills the per-element and per-node arrays of the model from input records, and finally moves
 * node coordinates to bow members. Most readers walk one or two record kinds through a ZefRecords
 * cursor and return at the first bad record, so the arrays can be partly filled when IERR reports
 * a failure. Numbers in the records are external; lookups turn them into 1-based internal
 * positions, with 0 meaning not found. ZEFIMP has to run before PROBAN, which takes a group slot
 * whose number is still 0 and gives its group to elements that have none.
 */
#include "model/zef_element_data.hpp"

#include <algorithm>
#include <string>

#include "common/element_types.hpp"
#include "common/geometry.hpp"
#include "common/lists.hpp"
#include "common/number_index.hpp"
#include "common/transformations.hpp"
#include "model/member_imperfections.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

// MELFIX shares the positions of MNPC, so MPMNPC(e) addresses the first end of beam e and the next
// word its second end. The array is not cleared here: ends that no record reaches keep the
// caller's values, and a later record overwrites an earlier one.
void ZEFFIX(const RecordStore& S, int NWMNPC, int NEL, Ref1<const std::int32_t> MELEX,
            Ref1<const std::int32_t> MPMNPC, Ref1<const std::int32_t> MELTYP, Ref1<std::int32_t> MELFIX,
            int LPU, int& IERR) {
    (void)NWMNPC;
    ZefRecords r(S, "ZEFFIX", LPU, IERR);
    if (!r.kind("BEAMHING")) return;
    const std::string quoted = "   Error during read of \"" + std::string("BEAMHING") + "\" input ";
    LazyNumberIndex elements(MELEX, NEL);
    while (r.next()) {
        const int n = r.n();
        if (n < 12) return (void)r.too_few();
        int code[2] = {0, 0};
        for (int i = 1; i <= 12; ++i) {
            const int c = r.iv(i);
            if (c != 0 && c != 1)
                return (void)r.fail({"   Illegal Fixation Code for DOF no : " + ZefRecords::num(i)});
            // Values 1-6 build the code of the first end and values 7-12 that of the second. For
            // example 1,1,1,0,0,0 grows as 1, 11, 111, 1110, 11100, 111000. The 0/1 test above
            // keeps a digit from carrying into its neighbour.
            code[(i - 1) / 6] = code[(i - 1) / 6] * 10 + c; // degree 1 as the leading digit
        }
        auto set = [&](int e) {
            MELFIX(MPMNPC(e)) = code[0];
            MELFIX(MPMNPC(e) + 1) = code[1];
        };
        // Twelve values and no element list address the whole model. Elements of other types are
        // passed over silently here, whereas naming one in a list is an error below.
        if (n == 12) {
            for (int e = 1; e <= NEL; ++e)
                if (MELTYP(e) == kBeamType) set(e);
            continue;
        }
        for (int i = 13; i <= n; ++i) {
            const int elno = r.iv(i);
            if (elno < 1)
                return (void)r.fail_plain(
                    {quoted, "   Illegal external number               : " + ZefRecords::num(elno)});
            const int e = elements.find(elno);
            if (e == 0)
                return (void)r.fail_plain(
                    {quoted, "   Nonexsisting external number          : " + ZefRecords::num(elno)});
            if (MELTYP(e) != kBeamType)
                return (void)r.fail({"   Illegal element    type for element   : " + ZefRecords::num(elno)});
            set(e);
        }
    }
}

// The flags are cleared before the records are looked for, so an input without FLOODED records
// leaves every element unflooded.
void ZEFFLD(const RecordStore& S, int NEL, const std::int32_t* MELEX, std::int32_t* MELFLD, int LPU,
            int& IERR) {
    std::fill(MELFLD, MELFLD + NEL, 0);
    ZefRecords r(S, "ZEFFLD", LPU, IERR);
    if (!r.kind("FLOODED")) return;
    LazyNumberIndex elements(MELEX, NEL);
    while (r.next()) {
        // A record without values floods all elements. Flags are only ever set while reading, so
        // no later record can take an element out again.
        if (r.n() == 0) {
            std::fill(MELFLD, MELFLD + NEL, 1);
            continue;
        }
        for (int i = 1; i <= r.n(); ++i) {
            const int elno = r.iv(i);
            // A negative number ends the list of this record, and the next record is still read;
            // zero is an error instead. The values 5, 7, -1, 9 flood elements 5 and 7 and ignore
            // 9.
            if (elno < 0) break;
            if (elno == 0)
                return (void)r.fail_plain(
                    {"   Error during read of \"FLOODED \" input ",
                     "   Illegal external number               : " + ZefRecords::num(elno)});
            const int e = elements.find(elno);
            if (e == 0)
                return (void)r.fail({"   Nonexisiting element              : " + ZefRecords::num(elno)});
            MELFLD[e - 1] = 1;
        }
    }
}

// The two kinds combine differently: NODEMASS records on the same node add up, while an ADDMBEAM
// record replaces what an earlier one gave the element. The order of ADDMBEAM records therefore
// matters, that of valid NODEMASS records does not, apart from rounding.
void ZEFMAS(const RecordStore& S, int NNP, const std::int32_t* MNPEX, double* TNMASS, int NEL, double* ADMA,
            const std::int32_t* MELEX, int LPU, int& IERR) {
    std::fill(TNMASS, TNMASS + 6 * static_cast<std::int64_t>(NNP), 0.0);
    ZefRecords r(S, "ZEFMAS", LPU, IERR);
    if (!r.kind("NODEMASS")) return;
    LazyNumberIndex nodes(MNPEX, NNP);
    while (r.next()) {
        const int n = r.n();
        if (n < 1) return (void)r.fail({"   Too few parameters specified    "});
        const int node = r.iv(1);
        if (node < 1) return (void)r.fail({"   Illegal external node number: " + ZefRecords::num(node)});
        const int p = nodes.find(node);
        if (p == 0) return (void)r.fail({"   Nonexsisting  node number: " + ZefRecords::num(node)});
        // a negative mass or inertia turns the inertia forces against the motion
        for (int k = 2; k <= std::min(n, 7); ++k)
            if (r.v(k) < 0.0)
                return (void)r.fail({"   Mass or inertia, value" + ed::I(k, 2) +
                                         ", below zero : " + ed::E(r.v(k), 14, 5, 3, 1),
                                     "   For node number               : " + ZefRecords::num(node)});
        if (!r.in_range(2, 7, ValueKind::Mass, "   For node number               : " + ZefRecords::num(node)))
            return;
        // Omitted directions take the first value of their group, not the one before them. With
        // masses 50 and 60 given, the three translations get 50, 60, 50. Value 5 fills the missing
        // rotational terms in the same way.
        const double m = r.v(2), rr = r.v(5);
        const double add[6] = {m,  n >= 3 ? r.v(3) : m,  n >= 4 ? r.v(4) : m,
                               rr, n >= 6 ? r.v(6) : rr, n >= 7 ? r.v(7) : rr};
        for (int j = 0; j < 6; ++j) TNMASS[6 * (p - 1) + j] += add[j];
    }
    std::fill(ADMA, ADMA + 3 * static_cast<std::int64_t>(NEL), 0.0);
    if (!r.kind("ADDMBEAM")) return;
    LazyNumberIndex elements(MELEX, NEL);
    while (r.next()) {
        const int n = r.n();
        if (n < 3) return (void)r.fail({"   Too few parameters specified    "});
        if (!r.values_fine(1, 3)) return;
        const double add[3] = {r.v(1), r.v(2), r.v(3)};
        // Three values and no list apply to all elements, whatever their type. Such a record also
        // overwrites values set for listed elements earlier, so it has to come before the records
        // that make exceptions.
        if (n == 3) {
            for (int e = 0; e < NEL; ++e) std::copy(add, add + 3, ADMA + 3 * e);
            continue;
        }
        for (int i = 4; i <= n; ++i) {
            const int elno = r.iv(i);
            if (elno < 1) return (void)r.fail({"   Illegal external elem number: " + ZefRecords::num(elno)});
            const int e = elements.find(elno);
            if (e == 0) return (void)r.fail({"   Nonexsisting  elem number: " + ZefRecords::num(elno)});
            std::copy(add, add + 3, ADMA + 3 * (e - 1));
        }
    }
}

namespace {

// Exactly COUNT numbered records of a kind: value 1 the number, the rest copied by the caller.
template <class Store>
bool numbered(ZefRecords& r, const char* kind, int COUNT, int minimum, std::int32_t* MEX, const char* illegal,
              const char* doubly, Store store) {
    // COUNT is binding: too few records is an error, and records beyond it are not read. With
    // COUNT 0 the loop is skipped and the result is true.
    std::fill(MEX, MEX + COUNT, 0);
    if (!r.kind(kind)) return false;
    NumberIndex seen; // the numbers accepted so far, as MEX(1..k-1) holds them
    for (int k = 1; k <= COUNT; ++k) {
        if (!r.next()) return r.fail({"   Record(s) missing !   "});
        if (r.n() < minimum) return r.too_few();
        const int num = r.iv(1);
        if (num < 1) return r.fail({illegal + ZefRecords::num(num)});
        if (seen.find(num) > 0) return r.fail({doubly + ZefRecords::num(num)});
        MEX[k - 1] = num;
        seen.add(num, k);
        // The cursor still stands on record k here, so the callback can read its values directly.
        // It runs after the number has been accepted, and the slot k it gets is 1-based.
        store(k);
    }
    return true;
}

} // namespace

// NW is the stride between eccentricities; the first three reals of a row are filled and the rest
// stay 0. With NW = 9 the second eccentricity starts at offset 9. PROBAN passes the stride 9 to
// COOELM, so its table needs that width.
void ZEFECC(const RecordStore& S, int NECC, std::int32_t* MEXECC, double* ECC, int NW, int LPU, int& IERR) {
    std::fill(ECC, ECC + static_cast<std::int64_t>(NECC) * NW, 0.0);
    ZefRecords r(S, "ZEFECC", LPU, IERR);
    numbered(r, "ECCENT", NECC, 1, MEXECC,
             "   Illegal eccentricity ID number : ", "   Eccentricity is doubly defined    : ", [&](int k) {
                 for (int i = 0; i < 3; ++i) ECC[static_cast<std::int64_t>(k - 1) * NW + i] = r.v(2 + i);
             });
}

// All three result arrays that depend on later reading are cleared up front. A failure among the
// unit vectors ends the routine, which leaves the transformations at zero.
void ZEFTRA(const RecordStore& S, int NLC, std::int32_t* MEXLOC, double* ZLOC, int NTRANS, double* RNTRAN,
            std::int32_t* MEXTRA, int LPU, int& IERR) {
    std::fill(ZLOC, ZLOC + 3 * static_cast<std::int64_t>(NLC), 0.0);
    std::fill(RNTRAN, RNTRAN + 9 * static_cast<std::int64_t>(NTRANS), 0.0);
    std::fill(MEXTRA, MEXTRA + NTRANS, 0);
    ZefRecords r(S, "ZEFTRA", LPU, IERR);
    if (!numbered(r, "UNITVEC", NLC, 1, MEXLOC, "   Illegal Unit-Vector ID number : ",
                  "   Unit-Vector is doubly defined    : ", [&](int k) {
                      for (int i = 0; i < 3; ++i) ZLOC[3 * (k - 1) + i] = r.v(2 + i);
                  }))
        return;
    // the matrix is given row after row and kept column after column
    numbered(r, "NODTRANS", NTRANS, 10, MEXTRA,
             "   Illegal Node_Trans  ID number : ", "   Node_Trans  is doubly defined    : ", [&](int k) {
                 // Value 3 (row 0, column 1) goes to offset 3 and value 5 (row 1, column 0) to
                 // offset 1. The minimum of 10 values covers the number and the nine matrix terms.
                 for (int row = 0; row < 3; ++row)
                     for (int col = 0; col < 3; ++col)
                         RNTRAN[9 * (k - 1) + 3 * col + row] = r.v(2 + 3 * row + col);
             });
}

// Reading takes two passes: the groups first, then the element assignments, which are resolved
// through the index built in the first pass. MELIMP receives the internal slot of the group, not
// its external number.
void ZEFIMP(const RecordStore& S, int NIMPG, Ref1<std::int32_t> MEXIMP, Ref1<std::int32_t> MIMPTY,
            Ref1<double> TIMPER, Ref1<const std::int32_t> MELEX, Ref1<std::int32_t> MELIMP, int NEL, int LPU,
            int& IERR) {
    std::fill(MELIMP.at(1), MELIMP.at(NEL + 1), 0);
    std::fill(MIMPTY.at(1), MIMPTY.at(NIMPG + 1), 0);
    std::fill(MEXIMP.at(1), MEXIMP.at(NIMPG + 1), 0);
    static const double defaults[5] = {0.0, 0.0015, 0.001, 0.001, 0.001};
    // Defaults go into every slot, so a record may stop after value 4. It then replaces the first
    // two parameters, and the last three stay at 0.001.
    for (int g = 0; g < NIMPG; ++g) std::copy(defaults, defaults + 5, TIMPER.at(5 * g + 1));
    ZefRecords r(S, "ZEFIMP", LPU, IERR);
    if (!r.kind("GIMPER")) return;
    int k = 0;
    NumberIndex groups; // the group numbers accepted so far, as MEXIMP(1..k) holds them
    // Unlike the counted readers above, fewer groups than slots is accepted. The slots left over
    // keep number 0, which is how PROBAN finds a free one. The slot test comes first, so no record
    // is fetched once the slots are full.
    while (k < NIMPG && r.next()) {
        const int n = r.n();
        if (n < 4) return (void)r.too_few();
        const int num = r.iv(1);
        if (num < 1) return (void)r.fail({"   Illegal Imperfection ID number : " + ZefRecords::num(num)});
        if (groups.find(num) > 0)
            return (void)r.fail({"   Imperfection is doubly defined    : " + ZefRecords::num(num)});
        ++k;
        MEXIMP(k) = num;
        groups.add(num, k);
        MIMPTY(k) = r.iv(2);
        for (int i = 3; i <= std::min(n, 7); ++i) TIMPER(5 * (k - 1) + i - 2) = r.v(i);
    }
    if (!r.kind("GELIMP")) return;
    LazyNumberIndex elements(MELEX, NEL);
    while (r.next()) {
        if (r.n() < 2) return (void)r.too_few();
        const int elno = r.iv(1), grp = r.iv(2);
        if (grp < 1) return (void)r.fail({"   Illegal Imperfection ID number : " + ZefRecords::num(grp)});
        const int g = groups.find(grp); // the unused slots hold 0 and never match a group >= 1
        if (g == 0)
            return (void)r.fail({"   Nonexisiting imperfection         : " + ZefRecords::num(grp),
                                 "   is assigned to element            : " + ZefRecords::num(elno)});
        // Numbers below 1 skip the lookup and share the message for an unknown element.
        const int e = elno >= 1 ? elements.find(elno) : 0;
        if (e == 0)
            return (void)r.fail({"   Nonexisiting element              : " + ZefRecords::num(elno),
                                 "   is assigned to imperfection group : " + ZefRecords::num(grp)});
        MELIMP(e) = g;
    }
}

// Each beam not yet visited is a starting point: MEMCHN collects the elements that continue it on
// either side, and the whole chain is then bowed and marked. A beam with no continuation keeps its
// coordinates and is given the bow group instead. TCOORD changes during the loop, so later members
// are measured with the nodes already moved.
void PROBAN(const RecordStore& S, const ImperfectionGroups& G, const BowStructure& M, std::int32_t* MELIMP,
            std::int32_t* IFLAG, std::int32_t* IWORK, int LPU, int& IERR) {
    // The body reads the fields under their own short names.
    const int NIMPG = G.NIMPG;
    std::int32_t *MEXIMP = G.MEXIMP, *MIMPTY = G.MIMPTY;
    double* TIMPER = G.TIMPER;
    const int NEL = M.NEL, NNP = M.NNP, MXELNP = M.MXELNP;
    const std::int32_t *MELLOC = M.MELLOC, *MNPC = M.MNPC, *MPMNPC = M.MPMNPC, *MELTYP = M.MELTYP,
                       *MELECC = M.MELECC, *MNELNP = M.MNELNP, *MELNP = M.MELNP, *MELEX = M.MELEX;
    const double *ZLOC = M.ZLOC, *ECC = M.ECC;
    double* TCOORD = M.TCOORD;
    constexpr int kBowGroup = 1000001;
    ZefRecords r(S, "PROBAN", LPU, IERR);
    if (!r.kind("BANANA") || !r.next()) return;
    const double aol = r.n() >= 1 ? r.v(1) : 0.0015, ang = r.n() >= 2 ? r.v(2) : 0.0;
    // -- the member-bow group in the first free slot --
    if (LOCINT(kBowGroup, MEXIMP, NIMPG) > 0)
        return (void)r.fail({"   Imperfection is doubly defined    : " + ZefRecords::num(kBowGroup)});
    // Searching for 0 finds the first unused slot. NIMPG has to leave one for the bow group beyond
    // those of the GIMPER records, otherwise the routine fails here.
    const int g = LOCINT(0, MEXIMP, NIMPG);
    if (g == 0) return (void)r.fail_line();
    MEXIMP[g - 1] = kBowGroup;
    MIMPTY[g - 1] = 0;
    const double par[5] = {ang, aol, 0.001, 0.001, 0.001};
    std::copy(par, par + 5, TIMPER + 5 * (g - 1));

    // IWORK is split into node flags and two element lists. With 100 nodes and 40 elements, list1
    // starts at offset 100, list2 at 140, and 180 words are used.
    std::int32_t* nflag = IWORK;
    std::int32_t* list1 = nflag + NNP;
    std::int32_t* list2 = list1 + NEL;
    std::fill(IFLAG, IFLAG + NEL, 0);
    std::fill(nflag, nflag + NNP, 0);
    auto failed = [&](int e) {
        return (void)r.fail_plain({"   Occured for Element           : " + ZefRecords::num(MELEX[e - 1])});
    };
    for (int e = 1; e <= NEL; ++e) {
        if (IFLAG[e - 1] != 0) continue;
        IFLAG[e - 1] = 1;
        if (MELTYP[e - 1] != kBeamType) continue;
        double xyz[6] = {};
        // Called routines report into this local code; failed() then adds the element number and
        // raises the caller's IERR.
        int ierr = 0;
        COOELM(e, xyz, MNPC, MPMNPC, MELECC, TCOORD, ECC, 9, 2, LPU, ierr);
        if (ierr != 0) return failed(e);
        // Ends closer than 0.001 give no usable axis, so such an element does not start a member.
        if (DISTPP(xyz, xyz + 3) < 0.001) continue;
        double t12[12] = {};
        BTRAN1(e, MELLOC, ZLOC, xyz, t12, LPU, ierr);
        int n1 = 0, n2 = 0, end1 = 0, end2 = 0;
        double dist = 0.0;
        if (ierr == 0)
            MEMCHN(e, MXELNP, MNPC, MPMNPC, MELTYP, MELECC, TCOORD, ECC, MNELNP, MELNP, list1, list2, n1, n2,
                   NEL, end1, end2, dist, LPU, ierr);
        if (ierr != 0) return failed(e);
        // An element that already has a group from GELIMP keeps it.
        if (n1 + n2 == 0) {
            if (MELIMP[e - 1] == 0) MELIMP[e - 1] = g;
            continue;
        }
        // -- a member of several beams: bow its nodes, each once, in the order they are met --
        auto bow = [&](int m) {
            IFLAG[m - 1] = 1;
            for (int k = 0; k < 2; ++k) {
                const int nd = MNPC[MPMNPC[m - 1] - 1 + k];
                // nflag lasts over all members, so a node shared by two of them is moved once, by
                // the first. end2 is left out explicitly; end1 goes through with x = 0, where a
                // half-sine has no offset.
                if (nd == end2 || nflag[nd - 1] != 0) continue;
                nflag[nd - 1] = 1;
                double* p = TCOORD + 3 * static_cast<std::int64_t>(nd - 1);
                // x is the relative position along the member: a node 2.5 from end1 with dist 10
                // gives 0.25. The test on dist avoids a division by zero.
                const double x =
                    dist > 0.0 ? DISTPP(p, TCOORD + 3 * static_cast<std::int64_t>(end1 - 1)) / dist : 0.0;
                IMPCOO(0, ang, aol, dist, x, p, t12, LPU, ierr);
                if (ierr != 0) return false;
            }
            return true;
        };
        // The axes t12 of the starting element e serve the whole chain. The first failure stops
        // the remaining calls, and the message names e even if another element of the chain
        // failed.
        bool ok = bow(e);
        for (int k = 0; ok && k < n1; ++k) ok = bow(list1[k]);
        for (int k = 0; ok && k < n2; ++k) ok = bow(list2[k]);
        if (!ok) return failed(e);
    }
}

} // namespace zerin

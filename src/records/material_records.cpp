/*
 * Turns the material keyword records into rows of the material tables and fills in defaults where
 * the records are silent. ZERMAT counts the slots in use, gathers the caller's arrays in one
 * Tables object and runs the keyword readers in a fixed order, since later readers look up
 * materials that earlier ones defined. A reader reports a fault, changes IERR and returns false,
 * which ends the run. Defaults that depend on units wait until the force unit has been looked for,
 * after MREF and before the ship curves. Mat_Type10 then turns the remaining type 10 materials
 * into type 1, using the units ZERMAT leaves behind.
 */
#include "records/material_records.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/element_words.hpp"
#include "common/error_report.hpp"
#include "common/lists.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/record_conventions.hpp"
#include "records/unit_detection.hpp"
#include "workarray/array_access.hpp"

namespace zerin {
namespace {

namespace sand = spudcan_word::sand;
namespace clay = spudcan_word::clay;

// A single-precision constant widened to double, as the defaults are kept.
constexpr double sp(float X) {
    // Widening keeps the single-precision rounding: sp(0.05f) is about 0.0500000007, not 0.05, so
    // limits and defaults written with it differ slightly from plain double constants.
    return static_cast<double>(X);
}

// Row length of FRACPA. ZerMat_03 writes this many items and ZERMAT clears this many per material,
// so the array has to be laid out with the same stride.
constexpr int kFracItems = 8;
constexpr int kHardItems = 24;

// Brings a keyword to exactly eight characters for the message heads: MREF gets four trailing
// blanks, a longer word would be cut.
std::string keyword8(std::string_view KEY) {
    std::string k(KEY);
    k.resize(8, ' ');
    return k;
}

// The older error form, then the error flag decremented.
void old_form_fault(int LPU, int& IERR, std::initializer_list<std::string_view> LINES) {
    // IERR is counted down, not set to a fixed code, so callers compare it with its value on entry
    // to learn whether something failed.
    old_form_error(LPU, LINES);
    IERR -= 1;
}

// One-line fault with a number behind the text. The line is kept in a named string because the
// list passed on holds only views of it.
void fail_value(int LPU, int& IERR, std::string_view TEXT, int V) {
    const std::string line = value_line(TEXT, V);
    old_form_fault(LPU, IERR, {line});
}

// Used when a record names a material whose present type, or an earlier record, does not allow it
// to be defined again.
void doubly_defined(int LPU, int& IERR, std::string_view KEY, int M) {
    const std::string head = "   Error during read of " + keyword8(KEY) + " - input: ";
    const std::string line = value_line("   Material number doubly defined       : ", M);
    old_form_fault(LPU, IERR, {head, line});
}

void material_fault(int LPU, int& IERR, std::string_view KEY, std::string_view TEXT, int M) {
    const std::string head = "   Error during read of " + keyword8(KEY) + " - input: ";
    const std::string line = value_line(TEXT, M);
    old_form_fault(LPU, IERR, {head, line});
}

// Raised when put_hardening refuses the number of values, that is for a count other than 1, 2 or
// 12.
void hardening_count_fault(int LPU, int& IERR, int M) {
    const std::string line = value_line("   MATERIAL NUMBER", M);
    old_form_fault(LPU, IERR,
                   {" * ERROR   IN ROUTINE ZERMAT - HARDENING PARAMETERS ",
                    "   HAVE TO BE GIVEN FOR EITHER ONE OR ALL COMPONENTS.", line});
}

// Checks the NPAIRS pairs (C, A) from pair FIRST (1-based) of HARD: with the one-surface switch 0,
// C > 0.00001 and A > 0, and A becomes A / C; with the switch 1, C >= 0 and |A| <= 1e-20.
bool check_pairs(double* HARD, int FIRST, int NPAIRS, int ISURF1, int M, int LPU, int& IERR) {
    // Pair p lies at HARD[2p-2] and HARD[2p-1], so pair 7 starts at HARD[12]. The first bad pair
    // ends the check, with the pairs before it already converted; callers give up at that point.
    for (int p = FIRST; p < FIRST + NPAIRS; ++p) {
        double& c = HARD[2 * p - 2];
        double& a = HARD[2 * p - 1];
        const bool good = ISURF1 == 0 ? (c > sp(0.00001f) && a > 0.0) : (c >= 0.0 && std::abs(a) <= 1e-20);
        if (!good) {
            const std::string sw = "   ELASTO-PLASTIC TRANSITION PARAMETER (IFYSW =" + ed::I(ISURF1, 2) + ")";
            const std::string mat = value_line("   AND HARDENING PARAMETERS FOR MATERIAL NUMBER", M);
            const std::string lc = "   C(" + ed::I(2 * p - 1, 2) + ") =" + ed::E(c, 12, 4);
            const std::string la = "   A(" + ed::I(2 * p, 2) + ") =" + ed::E(a, 12, 4);
            old_form_fault(LPU, IERR,
                           {" * ERROR   IN ROUTINE ZERMAT - ILLEGAL COMBINATION OF", sw, mat, lc, la});
            return false;
        }
        // The quotient replaces A in place: 0.002 and 0.25 are stored as 0.002 and 125. A second
        // pass over an unchanged pair would divide again.
        if (ISURF1 == 0) a /= c;
    }
    return true;
}

// Hardening values V(1..NV) into the six pairs from pair FIRST: one value is C of all six, two the
// pair of all six, twelve every item; false for another count.
bool put_hardening(double* HARD, int FIRST, const std::vector<double>& V) {
    // Pair 1 gives offset 0 and pair 7 offset 12, the start of the second half of the row.
    double* h = HARD + 2 * (FIRST - 1);
    if (V.size() == 1) {
        // With a single value the A items stay as they are, so they keep what ZerMat_03 or an
        // earlier record put there.
        for (int p = 0; p < 6; ++p) h[2 * p] = V[0];
    } else if (V.size() == 2) {
        for (int p = 0; p < 6; ++p) h[2 * p] = V[0], h[2 * p + 1] = V[1];
    } else if (V.size() == 12) {
        std::copy(V.begin(), V.end(), h);
    } else {
        // Nothing has been written here, so a refused count, including an empty list, leaves the
        // row as it was.
        return false;
    }
    return true;
}

// Collects the record's items from FIRST to its end; the list is empty when the record stops
// before FIRST.
std::vector<double> values_from(RecordCursor& c, int FIRST) {
    std::vector<double> v;
    for (int k = FIRST; k <= c.n(); ++k) v.push_back(c.real(k));
    return v;
}

// Index of material M among the first D slots; 0 when it is not there.
int find_material(int M, Ref1<const std::int32_t> MEXMAT, int D) {
    // Limiting the search to D keeps unused slots beyond the defined materials out of it.
    return find_external(M, MEXMAT, D);
}

// Working view of the material arrays shared by the readers, with the count of slots in use.
// ZERMAT fills it by position, so the member order matters, and NMA must stay declared ahead of
// defaults, whose size is taken from it.
struct Tables {
    int NMA, ISURF1, MXMAPR, MXHAPR, ICYCDF, LPU;
    Ref1<std::int32_t> MEXMAT;
    Ref1<std::int32_t> MATYP;
    Ref1<double> FRACPA;
    Ref1<double> TMAPA;
    Ref1<double> THAPA;
    int d; // materials defined: slots in use
    // slots whose items 6 to 14 hold the defaults of ELPDEF (no formulation data given)
    std::vector<bool> defaults = std::vector<bool>(static_cast<std::size_t>(NMA) + 1, false);
    // The slot index m counts from 1 but the returned pointer is zero-based: item i of a material
    // is row[i - 1].
    double* tmapa(int m) const { return table_row(TMAPA, MXMAPR, m); }
    double* thapa(int m) const { return table_row(THAPA, MXHAPR, m); }
    double* fracpa(int m) const { return table_row(FRACPA, kFracItems, m); }
    // The index of material M, or a new slot for it (0 and a fault when none is left).
    int slot(int M, int& IERR) {
        // A known material gets its old slot back with its parameters untouched; a reader that
        // redefines it overwrites only the items it sets.
        if (const int k = find_material(M, MEXMAT, d)) return k;
        if (d >= NMA) {
            fail_value(LPU, IERR, " * ERROR   IN ROUTINE ZERMAT - NO FREE SLOT FOR MATERIAL NO.", M);
            return 0;
        }
        // The count grows first, so the new slot is at once visible to find_material. Only the
        // parameter row is cleared here; the type is left for the caller to set, and ZERMAT has
        // already cleared the hardening and fracture rows.
        ++d;
        MEXMAT(d) = M;
        std::fill(tmapa(d), tmapa(d) + MXMAPR, 0.0);
        return d;
    }
};

// The readers call this for a number below 1, before any lookup: 0 is the mark of a free slot in
// MEXMAT and must not be taken as a material.
void incorrect_material(int LPU, int& IERR, int M) {
    fail_value(LPU, IERR, " * ERROR   IN ROUTINE ZERMAT - INCORRECT MATERIAL NO.", M);
}

// MISOIEP: elastic-plastic isotropic materials.
bool read_misoiep(Tables& t, const RecordStore& S, int& IERR) {
    const int start = IERR;
    // Remembers which slots this keyword has filled. A type 1 material from before may be
    // redefined once by MISOIEP, but a second MISOIEP record for it is a fault.
    std::vector<bool> given(static_cast<std::size_t>(t.NMA) + 1, false);
    RecordCursor c(S, "MISOIEP", t.LPU, IERR);
    // The limit is tested before the cursor moves, so no more than NMA records are read.
    for (int r = 1; r <= t.NMA && c.next(); ++r) {
        const int n = c.n();
        const int m = c.integer(1);
        if (IERR != start) return false;
        if (m < 1) return incorrect_material(t.LPU, IERR, m), false;
        if (const int k = find_material(m, t.MEXMAT, t.d)) {
            if (!(t.MATYP(k) == 10 || (t.MATYP(k) == 1 && !given[k])))
                return doubly_defined(t.LPU, IERR, "MISOIEP", m), false;
        }
        const int k = t.slot(m, IERR);
        if (k == 0) return false;
        given[k] = true;
        t.MATYP(k) = 1;
        double* row = t.tmapa(k);
        // Record item i goes to row item i - 1, so item 4, the yield stress, lands in row[2].
        // Items left out keep the old value of a known slot or the 0 of a new one. This must
        // precede ELPDEF, which works from row[2].
        for (int i = 2; i <= std::min(n, 6); ++i) row[i - 2] = c.real(i);
        ELPDEF(row);
        // The sign of the seventh value decides how the rest is read: negative is a formulation
        // code with its data, zero or positive is the first hardening value.
        const bool code = n > 6 && c.real(7) < 0.0;
        // Rows with a formulation code are left out of the later recalculation in ZERMAT, which
        // would overwrite the data given here.
        t.defaults[k] = !code;
        if (code) {
            const int f = c.integer(7);
            if (IERR != start) return false;
            // Code -1 may stand alone, with seven items, or needs at least 15 in the record; 8 to
            // 14 is an incomplete set. Code -2 needs at least 11.
            if ((f == -1 && n >= 8 && n <= 14) || (f == -2 && n < 11))
                return material_fault(t.LPU, IERR, "MISOIEP",
                                      "   Too few data speficied for material  : ", m),
                       false;
            if (f != -1 && f != -2 && f != -3)
                return material_fault(t.LPU, IERR, "MISOIEP",
                                      "   Illegal Formulation Type for material  : ", m),
                       false;
            // the values from 7 on fill the row from item 7: more than the row holds would run into
            // the next material's row
            if (n > t.MXMAPR)
                return material_fault(t.LPU, IERR, "MISOIEP",
                                      "   Too many data specified for material : ", m),
                       false;
            if (f == -3) {
                // the reference stress of the preset is the yield stress, like the fracture defaults
                row[6] = -3.0;
                // These presets go in before the record's own values are copied, so any value
                // given replaces its preset. A yield stress of 355 gives 461.5 here and 355 in
                // row[9]. Items 12 to 14 keep the ELPDEF values unless the record supplies them.
                row[7] = 1.3 * row[2];
                row[8] = sp(0.05f);
                row[9] = 1.0 * row[2];
                row[10] = sp(0.15f);
            }
            // From item 7 on, record and row numbering agree, unlike the shifted copy of items 2
            // to 6; item 7, the code itself, is stored as well.
            for (int i = 7; i <= n; ++i) row[i - 1] = c.real(i);
        }
        // Resets the fracture and hardening rows from Emod and yield stress, so it has to run
        // before the record's hardening values are put in.
        ZerMat_03(t.ISURF1, t.ICYCDF, row[0], row[2], t.fracpa(k), t.thapa(k), t.LPU, IERR);
        if (IERR != start) return false;
        if (n > 6 && !code) {
            if (!put_hardening(t.thapa(k), 1, values_from(c, 7)))
                return hardening_count_fault(t.LPU, IERR, m), false;
            // With switch 1 the check must stop at pair 6: the cyclic defaults of ZerMat_03 for
            // ICYCDF 1 have A values such as 60, which the rule for that switch would refuse.
            if (!check_pairs(t.thapa(k), 1, t.ISURF1 == 0 ? 12 : 6, t.ISURF1, m, t.LPU, IERR)) return false;
        }
    }
    return true;
}

// MPLASMON (FIRST pair 1) and MPLASCYC (FIRST pair 7): hardening parameters.
bool read_plastic(Tables& t, const RecordStore& S, std::string_view KEY, int FIRST, int& IERR) {
    const int start = IERR;
    RecordCursor c(S, KEY, t.LPU, IERR);
    for (int r = 1; r <= t.NMA && c.next(); ++r) {
        const int m = c.integer(1);
        if (IERR != start) return false;
        if (m < 1) return incorrect_material(t.LPU, IERR, m), false;
        // Hardening can only be added to a material that already has a slot; these records never
        // create one.
        const int k = find_material(m, t.MEXMAT, t.d);
        if (k == 0)
            return fail_value(t.LPU, IERR, " * ERROR   IN ROUTINE ZERMAT - ERROR IN FRACTURE INPUT", m),
                   false;
        // MPLASMON fills HARD[0] to HARD[11] and MPLASCYC HARD[12] to HARD[23], so neither
        // disturbs the other's half.
        if (!put_hardening(t.thapa(k), FIRST, values_from(c, 2)))
            return hardening_count_fault(t.LPU, IERR, m), false;
        if (!check_pairs(t.thapa(k), FIRST, 6, t.ISURF1, m, t.LPU, IERR)) return false;
    }
    return true;
}

// MFRACT (values into FRACPA from item FIRST, at most COUNT) and TFRACT.
bool read_fracture(Tables& t, const RecordStore& S, std::string_view KEY, int FIRST, int COUNT, int& IERR) {
    const int start = IERR;
    RecordCursor c(S, KEY, t.LPU, IERR);
    while (c.next()) {
        const int m = c.integer(1);
        if (IERR != start) return false;
        if (m < 1) return incorrect_material(t.LPU, IERR, m), false;
        const int k = find_material(m, t.MEXMAT, t.d);
        if (k == 0)
            return fail_value(t.LPU, IERR, " * ERROR   IN ROUTINE ZERMAT - ERROR IN FRACTURE INPUT", m),
                   false;
        // Record item 2 goes to item FIRST: index 0 for MFRACT, index 5 for TFRACT, whose third
        // value ends the row at index 7. Surplus values are ignored and missing ones keep what the
        // row holds.
        for (int i = 2; i <= std::min(c.n(), COUNT + 1); ++i) t.fracpa(k)[FIRST + i - 3] = c.real(i);
    }
    return true;
}

// The number printed is either the record's own, when it is below 1, or that of a referenced
// material that was not found.
void mref_fault(int LPU, int& IERR, int M) {
    fail_value(LPU, IERR, " * ERROR   IN ROUTINE ZERMAT - ERROR IN MREF INPUT", M);
}

// MREF: reference materials of nonlinear springs, one per degree of freedom.
bool read_mref(Tables& t, const RecordStore& S, int& IERR) {
    const int start = IERR;
    RecordCursor c(S, "MREF", t.LPU, IERR);
    while (c.next()) {
        const int n = c.n();
        const int m = c.integer(1);
        std::vector<int> ref;
        // All references are converted before IERR is tested, so one test covers the whole record.
        for (int j = 2; j <= n; ++j) ref.push_back(c.integer(j));
        if (IERR != start) return false;
        if (m < 1) return mref_fault(t.LPU, IERR, m), false;
        // a reference material holds one reference per degree of freedom of the spring: six at most
        if (n - 1 > 6) {
            const std::string head = "   Error during read of  MREF - input: ";
            const std::string l1 = value_line("   Error during read of material number        : ", m);
            const std::string l2 = value_line("   More than six materials referenced to       : ", n - 1);
            return old_form_fault(t.LPU, IERR, {head, l1, l2}), false;
        }
        if (const int k = find_material(m, t.MEXMAT, t.d)) {
            const int typ = t.MATYP(k);
            // A repeated record is accepted if it names the same references. Stored items are slot
            // indices, so the new external numbers are translated before the comparison. Materials
            // of type 5 or 10 may be turned into reference materials; other types may not.
            if (typ == 3) {
                for (int j = 1; j <= std::min(n - 1, 6); ++j) {
                    const int was = static_cast<int>(t.tmapa(k)[j - 1]);
                    const int now = ref[j - 1] == 0 ? 0 : find_material(ref[j - 1], t.MEXMAT, t.d);
                    if (was != now) return doubly_defined(t.LPU, IERR, "MREF", m), false;
                }
            } else if (typ != 5 && typ != 10) {
                return doubly_defined(t.LPU, IERR, "MREF", m), false;
            }
        }
        const int k = t.slot(m, IERR);
        if (k == 0) return false;
        // Setting the type before the references are examined makes a material that names itself
        // fail the type 2 test below.
        t.MATYP(k) = 3;
        for (int j = 1; j <= n - 1; ++j) {
            // A reference of 0 leaves that degree of freedom without a material and is not looked
            // up.
            if (ref[j - 1] == 0) {
                t.tmapa(k)[j - 1] = 0.0;
                continue;
            }
            // The referenced material must already have a slot, so it has to be defined before
            // this record is read.
            const int q = find_material(ref[j - 1], t.MEXMAT, t.d);
            if (q == 0) return mref_fault(t.LPU, IERR, ref[j - 1]), false;
            if (t.MATYP(q) != 2) {
                const std::string l1 = value_line("   Error during read of material number        : ", m);
                const std::string l2 =
                    value_line("   Following material referenced to is illegal : ", ref[j - 1]);
                const std::string l3 = value_line("   Actual degree of freedom of nonlin. spring  : ", j);
                return old_form_fault(t.LPU, IERR, {"   Error during read of  MREF - input: ", l1, l2, l3}),
                       false;
            }
            // The slot index is stored, not the external number, and is held as a real because it
            // shares the parameter row.
            t.tmapa(k)[j - 1] = q;
        }
    }
    return true;
}

// MSHIP: ship-impact load-indentation curves, scaled by the force scale F and length scale L.
bool read_mship(const RecordStore& S, Ref1<std::int32_t> MEXSHP, Ref1<double> TSHPCH, int NSHPCH, double F,
                double L, int LPU, int& IERR) {
    const int start = IERR;
    // Unlike the older form, this sets IERR to the code itself. It returns false so that a fault
    // can be reported and the reader left in one statement.
    auto error = [&](int CODE, int I1, double X1, std::span<const double> X2, std::string_view TEXT,
                     int LABEL) {
        ZERERR("ZERMAT", CODE, I1, 0, X1, X2, TEXT, LABEL, LPU);
        IERR = CODE;
        return false;
    };
    RecordCursor c(S, "MSHIP", LPU, IERR);
    // With NSHPCH 0 the loop ends before anything is read or stored, which matters because the
    // curve tables may then be absent.
    for (int k = 1; k <= NSHPCH && c.next(); ++k) {
        const int n = c.n();
        const int iship = c.integer(1);
        if (IERR != start) return false;
        if (iship < 1)
            return error(-117, iship, 0.0, {}, " Negative load-indentation no. is illegal  : ISHIP = ", 7000);
        // a second curve of one number: the impacts would find the first and never the second
        if (std::find(MEXSHP.at(1), MEXSHP.at(((k - 1)) + 1), iship) != MEXSHP.at(((k - 1)) + 1))
            return error(-117, iship, 0.0, {}, " Load-indentation no. defined twice        : ISHIP = ", 7000);
        MEXSHP(k) = iship;
        double p1, p2, p3, d1;
        if (n == 1) {
            // A record with only the number takes a preset curve converted to model units. In kN
            // and mm, F and L are both 1000, giving 6800, 19250, 27800 and 1070. The five-item
            // form is taken as given, without scaling.
            p1 = sp(6.8f) * F, p2 = 19.25 * F, p3 = sp(27.8f) * F, d1 = sp(1.07f) * L;
        } else if (n == 5) {
            p1 = c.real(2), p2 = c.real(3), p3 = c.real(4), d1 = c.real(5);
            const double p[3] = {p1, p2, p3};
            if (p1 < 0.0) return error(-118, 0, p1, {}, " Negative impact loads are illegal :  P1 = ", 7001);
            // Equal loads pass this test; those that leave no usable exponent are caught by the
            // test on b further down.
            if (p2 < p1 || p3 < p2)
                return error(-119, 3, 0.0, p, " Illegal impact loads. Legal combinations are P1 < P2 < P3 ",
                             7002);
            if (d1 < 0.0)
                return error(-118, 0, d1, {}, " Negative ship indentation is illegal :  D1 = ", 7003);
        } else {
            return error(-117, iship, 0.0, {}, " Check number of parameters in curve : ISHIP = ", 7004);
        }
        // Together the two steps reduce to b = (P2 - P1) / (P3 - P1). For the preset loads a is
        // about 0.556 and b = 12.45 / 21, about 0.593.
        const double a = p2 / (p1 + p3);
        // equal P1 and P3 leave b without a value: the same fault as b <= 0
        const double b = p3 != p1 ? (a * p3 - (1.0 - a) * p1) / (p3 - p1) : 0.0;
        // Written as a negation so that a NaN is refused too; the logarithm below needs b above 0.
        if (!(b > 0.0)) {
            const double p[3] = {p1, p2, p3};
            return error(-119, 3, 0.0, p, " Illegal impact loads. Legal combinations are P1 < P2 < P3 ",
                         7002);
        }
        double* curve = TSHPCH.at((5 * (k - 1)) + 1);
        curve[0] = p1, curve[1] = p2, curve[2] = p3, curve[3] = d1;
        // The fifth item is the exponent e for which 0.5 to the power e equals b; for the preset
        // loads it is about 0.754.
        curve[4] = std::log(b) / -0.6931471824645996; // ln 2 in single precision
    }
    return true;
}

// Shared by both spudcan readers for a material number below 1.
void spud_fault(int LPU, int& IERR, int M) {
    fail_value(LPU, IERR, " * ERROR   IN ROUTINE ZERMAT - ERROR IN MSPUD INPUT", M);
}

// The parameter count K of a spudcan record within 10 .. MXMAPR.
bool spud_count(int K, int MXMAPR, int M, int LPU, int& IERR) {
    // The upper limit keeps the parameters from running into the next material's row; the lower
    // one guarantees the ten that both readers take for granted.
    if (K > MXMAPR) {
        const std::string l1 = value_line("   ECCEEDS LIMIT FOR MSPUD  MATERIAL NUMBER:", M);
        const std::string l2 = " SPECIFIED   = " + ed::I(K, 5) + " MAX. = " + ed::I(MXMAPR, 5);
        old_form_fault(LPU, IERR, {" * ERROR   IN ROUTINE ZERMAT - NO. OF PARAMETERS GIVEN", l1, l2});
        return false;
    }
    if (K < 10) {
        const std::string l1 = value_line("   TOO FEW PARAMETERS FOR MSPUD MATERIAL NUMBER:", M);
        const std::string l2 = " SPECIFIED   = " + ed::I(K, 5) + " MIN. = " + ed::I(10, 5);
        old_form_fault(LPU, IERR, {" * ERROR   IN ROUTINE ZERMAT - NO. OF PARAMETERS GIVEN", l1, l2});
        return false;
    }
    return true;
}

// MSPUD: spudcan materials (type 8) that redefine materials of type 5.
bool read_mspud(Tables& t, const RecordStore& S, int& IERR) {
    const int start = IERR;
    RecordCursor c(S, "MSPUD", t.LPU, IERR);
    while (c.next()) {
        const int m = c.integer(1);
        if (IERR != start) return false;
        if (m < 1) return spud_fault(t.LPU, IERR, m), false;
        // An unknown number is fine, since it gets a new slot below; a known one must still be of
        // type 5. A number already taken by MREF or by an earlier MSPUD record is therefore
        // refused.
        if (const int k = find_material(m, t.MEXMAT, t.d); k != 0 && t.MATYP(k) != 5)
            return doubly_defined(t.LPU, IERR, "MSPUD", m), false;
        const int np = c.n() - 1;
        if (!spud_count(np, t.MXMAPR, m, t.LPU, IERR)) return false;
        const double t1 = c.real(2), t2 = c.real(3);
        if (t1 <= 0.0 || t2 < 0.0) {
            const std::string l = t1 <= 0.0 ? "   RTOT IS NEGATIVE OR ZERO.  RTOT = " + ed::E(t1, 12, 4)
                                            : "   APEX ANGLE IS NEGATIVE.    APEX = " + ed::E(t2, 12, 4);
            return old_form_fault(t.LPU, IERR, {" * ERROR   IN ROUTINE ZERMAT - ERROR IN MSPUD INPUT :", l}),
                   false;
        }
        const int k = t.slot(m, IERR);
        if (k == 0) return false;
        t.MATYP(k) = 8;
        double* row = t.tmapa(k);
        // Indexed from 1 and at least 12 long with zeros behind the given values, so T[11] and
        // T[12] can be read even when only ten parameters were given.
        std::vector<double> T(static_cast<std::size_t>(std::max(np, 12)) + 1, 0.0);
        for (int i = 1; i <= np; ++i) T[i] = c.real(i + 1), row[i - 1] = T[i];
        // Source positions for the first ten row items: parameter 7 goes first, parameters 1 and 2
        // follow, parameter 3 comes tenth. T serves as the source because reordering within the
        // row would overwrite values still needed.
        const int order[10] = {7, 1, 2, 8, 9, 10, 6, 4, 5, 3};
        for (int i = 0; i < 10; ++i) row[i] = T[order[i]];
        // Outside 1 to 2, or when absent and so 0, the twelfth parameter is replaced by 1. The
        // next two factors are fixed for this keyword, whereas SPUDMAT lets the record give them.
        row[sand::kFlowC8] = T[12] >= 1.0 && T[12] <= 2.0 ? T[12] : 1.0;
        row[sand::kInnerC1] = 0.3;
        row[sand::kRotationC7] = 1.4;
        row[sand::kSurfaceSwitch] = std::round(T[11]);
        if (t.MXMAPR > spudcan_word::kSoilCode) row[spudcan_word::kSoilCode] = spudcan_word::kSandSoil;
    }
    return true;
}

// SPUDMAT: spudcan materials of kind 1 (type 8) or 2 (type 9).
bool read_spudmat(Tables& t, const RecordStore& S, int& IERR) {
    const int start = IERR;
    RecordCursor c(S, "SPUDMAT", t.LPU, IERR);
    while (c.next()) {
        const int m = c.integer(1), kind = c.integer(2);
        if (IERR != start) return false;
        if (m < 1) return spud_fault(t.LPU, IERR, m), false;
        if (kind != 1 && kind != 2) return old_form_fault(t.LPU, IERR, {"   Error in *ZERMAT*"}), false;
        const int typ = kind == 1 ? 8 : 9;
        if (const int k = find_material(m, t.MEXMAT, t.d); k != 0 && t.MATYP(k) != 5)
            return doubly_defined(t.LPU, IERR, "SPUDMAT", m), false;
        // The material number and the kind are not parameters, so a record needs at least 12 items
        // to pass the count test.
        const int np = c.n() - 2;
        if (!spud_count(np, t.MXMAPR, m, t.LPU, IERR)) return false;
        const int k = t.slot(m, IERR);
        if (k == 0) return false;
        t.MATYP(k) = typ;
        double* row = t.tmapa(k);
        // The values are already in row order here, so no rearrangement as for MSPUD is needed.
        for (int i = 1; i <= np; ++i) row[i - 1] = c.real(i + 2);
        auto within = [](double v, double lo, double hi) { return v >= lo && v <= hi; };
        if (typ == 8) {
            // Values out of range, including zeros, are replaced by defaults without a message.
            // The two kinds differ: 0.3 and 1.4 here, 0.5 and 1.0 for type 9.
            if (!within(row[sand::kFlowC8], 1.0, 2.0)) row[sand::kFlowC8] = 1.0;
            if (row[sand::kInnerC1] < sp(0.05f)) row[sand::kInnerC1] = 0.3;
            if (row[sand::kRotationC7] < sp(0.05f)) row[sand::kRotationC7] = 1.4;
        } else {
            // A value that rounds to 1 is kept as given, so 1.2 stays 1.2; anything else becomes
            // 0.
            if (std::round(row[clay::kBackfill]) != 1.0) row[clay::kBackfill] = 0.0;
            if (!within(row[clay::kFlowC8], 1.0, 2.0)) row[clay::kFlowC8] = 1.0;
            if (row[clay::kInnerC1] < sp(0.05f)) row[clay::kInnerC1] = 0.5;
            if (row[clay::kRotationC7] < sp(0.05f)) row[clay::kRotationC7] = 1.0;
        }
        if (t.MXMAPR > spudcan_word::kSoilCode) row[spudcan_word::kSoilCode] = typ;
    }
    return true;
}

} // namespace

// Needs the yield stress in ROW[2] on entry and leaves the first five items alone. Calling it
// again replaces items 6 to 14, which ZERMAT uses to redo the defaults once the stress unit is
// known.
void ELPDEF(double* ROW, double STRESS) {
    constexpr float kFactor[8] = {14.545f,  0.097f,   3.64e-8f, 1.15e-7f,
                                  9.09e-8f, 5.61e-7f, 1.52e-9f, 1.52e-7f};
    ROW[5] = -1.0;
    // Items 8, 10, 12 and 14 are stresses (the saturated back stresses and isotropic terms): the yield
    // stress times a number, in the model's units. Items 7, 9, 11 and 13 are the rates at which they
    // saturate, numbers that multiply a plastic strain: their constants hold for a yield stress in
    // N/m^2, so they take the yield stress in N/m^2 whatever the model's units (in kN and mm the rate
    // of the first back stress was 1E-9 of the one in N and m, and the material another one).
    const double unit = STRESS > 0.0 ? STRESS : 1.0;
    // For even i the product is the same in either system: 355 with unit 1e6 in N and mm, or 355e6
    // with unit 1 in N and m. For odd i the yield stress stays in model units.
    for (int i = 0; i < 8; ++i) ROW[6 + i] = ROW[2] * (i % 2 == 0 ? unit : 1.0) * sp(kFactor[i]);
}

// Gives the number of N/m^2 in one model stress unit: 1e6 for N and mm (1000 * 1000 * 1), 1e9 for
// kN and mm. If either unit is unknown the result is 1, which treats the model as N and m.
double stress_unit(double UnitLen, double UnitFor) {
    // a model length unit is 1/UnitLen m, its force unit UnitFor N
    return UnitLen > 1e-9 && UnitFor > 1e-9 ? UnitFor * UnitLen * UnitLen : 1.0;
}

void ZerMat_03(int ISURF1, int ICYCDF, double EMOD, double FY, double* FRAC, double* HARD, int LPU,
               int& IERR) {
    // The second and fourth items depend on the material: a yield stress of 355 with Emod 210000
    // gives 461.5 and about 0.0338. EMOD must not be 0.
    const double frac[kFracItems] = {sp(0.12f), sp(1.3f) * FY, sp(0.15f), 20.0 * FY / EMOD,
                                     sp(0.1f),  600.0,         sp(0.1f),  sp(0.1f)};
    std::copy(frac, frac + kFracItems, FRAC);
    // The fracture defaults are already stored at this point; the hardening row stays untouched
    // for an illegal switch.
    if (ISURF1 != 0 && ISURF1 != 1) {
        error_in(LPU, "ZerMat_03");
        IERR -= 1;
        return;
    }
    for (int p = 0; p < 6; ++p) {
        HARD[2 * p] = ISURF1 == 0 ? sp(0.002f) : 0.0;
        HARD[2 * p + 1] = ISURF1 == 0 ? 125.0 : 0.0;
    }
    // Pairs 7 to 12 are the cyclic half. With ICYCDF 1 the first of them differs from the other
    // five; otherwise the half is a copy of pairs 1 to 6.
    if (ICYCDF == 1) {
        HARD[12] = sp(0.014f), HARD[13] = 60.0;
        for (int p = 7; p < 12; ++p) HARD[2 * p] = sp(0.024f), HARD[2 * p + 1] = sp(14.2f);
    } else {
        std::copy(HARD, HARD + 12, HARD + 12);
    }
}

void ZERMAT(int NMA, const RecordStore& S, int ISURF1, int MXMAPR, int MXHAPR, int NEL,
            Ref1<std::int32_t> MEXMAT, Ref1<std::int32_t> MATYP, Ref1<double> FRACPA, int ICYCDF,
            Ref1<double> TMAPA, Ref1<double> THAPA, Ref1<std::int32_t> MEXSHP, Ref1<double> TSHPCH,
            double& UnitLen, double& UnitFor, int NSHPCH, int LPU, int& IERR) {
    (void)NEL;
    // The first external number 0 marks the end of the slots in use, so defined materials must
    // fill the table from the front without a gap.
    int d = NMA;
    for (int m = 1; m <= NMA; ++m)
        if (MEXMAT(m) == 0) {
            d = m - 1;
            break;
        }
    Tables t{NMA, ISURF1, MXMAPR, MXHAPR, ICYCDF, LPU, MEXMAT, MATYP, FRACPA, TMAPA, THAPA, d};
    // Hardening and fracture rows are cleared for all NMA slots, but TMAPA is not, since it
    // already holds the parameters of materials defined before this call.
    std::fill(THAPA.at(1), THAPA.at((static_cast<std::int64_t>(MXHAPR) * NMA) + 1), 0.0);
    std::fill(FRACPA.at(1), FRACPA.at((static_cast<std::int64_t>(kFracItems) * NMA) + 1), 0.0);
    const int start = IERR;
    // Type 1 materials already present get their defaults before any record is read, so later
    // records need only override them. The stress unit is still open, hence the mark for
    // recalculation.
    for (int m = 1; m <= d; ++m) {
        if (MATYP(m) != 1) continue;
        ELPDEF(t.tmapa(m));
        t.defaults[m] = true;
        ZerMat_03(ISURF1, ICYCDF, t.tmapa(m)[0], t.tmapa(m)[2], t.fracpa(m), t.thapa(m), LPU, IERR);
        if (IERR != start) return;
    }
    // The order matters: MISOIEP resets the hardening and fracture rows of its material, so it has
    // to come before the keywords that refine them. The chain stops at the first reader that
    // fails.
    if (!read_misoiep(t, S, IERR) || !read_plastic(t, S, "MPLASMON", 1, IERR) ||
        !read_plastic(t, S, "MPLASCYC", 7, IERR) || !read_fracture(t, S, "MFRACT", 1, 5, IERR) ||
        !read_fracture(t, S, "TFRACT", 6, 3, IERR) || !read_mref(t, S, IERR))
        return;
    // The force unit is derived only when the length unit is known and the force unit is not. A
    // failure goes to a local flag, so it does not stop the run: UnitFor becomes 0 and the scales
    // below fall back to 1. The result also goes back to the caller.
    if (UnitFor < 1e-9 && UnitLen > 1e-9) {
        int ierr = 0;
        UnitFor = UNIFOR(t.d, MXMAPR, TMAPA, MATYP, UnitLen, LPU, ierr);
        if (ierr != 0) UnitFor = 0.0;
    }
    // the default hardening rates, now that the stress unit is known
    const double unit = stress_unit(UnitLen, UnitFor);
    for (int m = 1; m <= t.d; ++m)
        if (MATYP(m) == 1 && t.defaults[m]) ELPDEF(t.tmapa(m), unit);
    // F is the number of model force units in 1e6 N, for example 1000 for kN; L is the number of
    // model length units in a metre.
    const double F = UnitFor > 1e-9 ? 1e6 / UnitFor : 1.0;
    const double L = UnitLen > 1e-9 ? UnitLen : 1.0;
    if (!read_mship(S, MEXSHP, TSHPCH, NSHPCH, F, L, LPU, IERR)) return;
    // MSPUD leaves its materials as type 8, so a SPUDMAT record for the same number is then
    // refused as doubly defined.
    if (!read_mspud(t, S, IERR)) return;
    // The return value is not needed, as nothing follows and IERR carries any fault.
    read_spudmat(t, S, IERR);
}

// Works on materials still of type 10 after ZERMAT, where MISOIEP and MREF records may yet
// redefine them. The yield item must be filled before ELPDEF, which scales its defaults by it. A
// warning is written for each material changed, and no error flag is involved.
void Mat_Type10(int NMA, int MXMAPR, Ref1<const std::int32_t> MEXMAT, Ref1<std::int32_t> MATYP,
                Ref1<double> TMAPA, double UnitLen, double UnitFor, int LPU) {
    for (int m = 1; m <= NMA; ++m) {
        if (MATYP(m) != 10) continue;
        double* row = table_row(TMAPA, MXMAPR, m);
        row[2] = row[0];
        MATYP(m) = 1;
        ELPDEF(row, stress_unit(UnitLen, UnitFor));
        unit_write(LPU, "");
        unit_write(LPU, "*****      W A R N I N G *****");
        unit_write(LPU, value_line("   No Yield Stress defined for material : ", MEXMAT(m)));
        unit_write(LPU, "   Analysis is performed with Yield = Emod.");
    }
}

// -- the model phase's adapters --

namespace {

// The ship-curve tables are optional. If either is absent the curve count is passed as 0, which
// keeps read_mship from touching them. ICYCDF is fixed at 1, so the separate cyclic defaults
// apply, and the model's units are passed by reference so that a derived force unit is kept.
void a_ZERMAT(ModelPhase& M) {
    const Ref1<std::int32_t> mexshp = ar_opt<std::int32_t>(M.IW, M.RW, "MEXSHP");
    const Ref1<double> tshpch = ar_opt<double>(M.IW, M.RW, "TSHPCH");
    const int nshpch = mexshp && tshpch ? SIZCTL.NSHPCH : 0;
    ZERMAT(M.NMAINP, M.store(), SIZCTL.ISURF1, MAXDIM.MXMAPR, MAXDIM.MXHAPR, M.geti(key::NEL),
           M.ints("MEXMAT"), M.ints("MATYP"), M.reals("FRACPA"), 1, M.reals("TMAPA"), M.reals("THAPA"),
           mexshp, tshpch, M.UNITLN, M.UNITFR, nshpch, M.LPU, M.IERR);
}

// Reads the units from the model phase, including a force unit that a_ZERMAT may have filled in,
// so it belongs after that adapter.
void a_Mat_Type10(ModelPhase& M) {
    Mat_Type10(M.NMAINP, MAXDIM.MXMAPR, M.ints("MEXMAT"), M.ints("MATYP"), M.reals("TMAPA"), M.UNITLN,
               M.UNITFR, M.LPU);
}

} // namespace

// Pairs each routine name with its adapter, which unpacks the model phase into the plain argument
// lists above.
std::vector<InpproService> material_record_routines() {
    return {{"ZERMAT", a_ZERMAT}, {"Mat_Type10", a_Mat_Type10}};
}

} // namespace zerin

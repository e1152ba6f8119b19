/*
 * Reads cross-section records into one row of MXGEPR slots per section, with the external number
 * in MEXGEO and a type code in MGETYP. ZEFGEO walks the kinds in table order; for each record it
 * tests the counts against row and record, has section_values_fine test the values, claims a row
 * and then fills it in the layout of the kind. A plate with no positive thickness skips the value
 * test and is refused when its row is filled. COMPOSIT and WINGPROF look up sections already
 * stored, so they depend on the order of the kinds, and COMPOSIT needs the material numbers in
 * MEXMAT beforehand.
 */
#include "model/zef_sections.hpp"

#include <algorithm>
#include <string>

#include "common/lists.hpp"
#include "common/number_index.hpp"
#include "model/cross_sections.hpp"
#include "model/sesam_common.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

constexpr int kMaxPoints = 99; // points and segments an open thin-walled section may have

struct SectionKind {
    const char* name;
    // Least number of values, the ID included; 0 for ARBITOPN, whose need follows from the point
    // and segment counts in the record.
    int minimum;
};
// The order is the reading order and must keep referenced kinds first: GENBEAM stands before
// WINGPROF, which copies its constants. A COMPOSIT cannot name an LSBEAM or WINGPROF section, as
// those are read after it.
const SectionKind kSectionKinds[] = {{"PIPE", 3},    {"IHPROFIL", 7}, {"BOX", 6},     {"LSECTION", 3},
                                     {"GBEAMG", 12}, {"GENBEAM", 10}, {"PLTHICK", 2}, {"ARBITOPN", 0},
                                     {"BUOYGEO", 3}, {"LSGEO", 5},    {"BAR", 3},     {"COMPOSIT", 3},
                                     {"LSBEAM", 11}, {"WINGPROF", 6}};

} // namespace

// The ZEF names come from the table that ZEFGEO walks, so a kind added there appears here too. The
// views point at string literals and stay valid for the whole run.
std::vector<std::string_view> section_record_keywords() {
    std::vector<std::string_view> names;
    for (const SectionKind& kind : kSectionKinds) names.emplace_back(kind.name);
    names.insert(names.end(), kSesamSectionKinds.begin(), kSesamSectionKinds.end());
    return names;
}

namespace {

// The values of a section record with a physical range beyond the magnitude band every value
// keeps: dimensions that divide are positive, a flange that may be left out is not negative.
struct SectionRange {
    const char* name;
    // First and last value number in the record, both included; value 1 is the section's ID.
    int first, last;
    ValueKind kind;
};
// A kind may have several rows, and section_values_fine applies each one whose name matches.
// GBEAMG starts at value 3 because its value 2 is not stored.
const SectionRange kSectionRanges[] = {
    {"PIPE", 2, 3, ValueKind::PosLength},
    {"IHPROFIL", 2, 3, ValueKind::PosLength},
    {"IHPROFIL", 4, 7, ValueKind::Size},
    {"BOX", 2, 6, ValueKind::PosLength},
    {"LSECTION", 2, 5, ValueKind::PosLength},
    {"GBEAMG", 3, 3, ValueKind::Area},
    {"GENBEAM", 2, 2, ValueKind::Area},
    {"BAR", 3, 3, ValueKind::PosLength},
    // the SESAM sections: a tube's inner diameter is not used (0 allowed)
    {"GPIPE", 2, 2, ValueKind::Size},
    {"GPIPE", 3, 4, ValueKind::PosLength},
    {"GIORH", 2, 3, ValueKind::PosLength},
    {"GIORH", 4, 7, ValueKind::Size},
    {"GBOX", 2, 6, ValueKind::PosLength},
    {"GLSEC", 2, 5, ValueKind::PosLength},
    {"GELTH", 2, 2, ValueKind::PosLength},
};

} // namespace

// Tests the reader's current record and changes no table; GEONO serves the messages alone. Values
// that are not finite are refused first, then the ranges of the kind are applied, and last the
// magnitude band, so that the more specific message wins.
bool section_values_fine(ZefRecords& r, int GEONO) {
    const std::string what = "   For geometry ID               : " + ZefRecords::num(GEONO);
    if (std::string f = r.value_fault(2, r.n()); !f.empty()) return r.fail({f, what});
    // Trailing blanks are cut so that the name compares equal to the table entries; a name of
    // blanks alone becomes empty, since npos + 1 wraps to 0.
    const std::string K = r.ident().substr(0, r.ident().find_last_not_of(' ') + 1);
    for (const SectionRange& s : kSectionRanges)
        if (K == s.name && !r.in_range(s.first, s.last, s.kind, what)) return false;
    if (!r.in_range(2, r.n(), ValueKind::Magnitude, what)) return false;
    // an open section's segment thicknesses, each the third of its triple
    if (K == "ARBITOPN") {
        // Points fill values 4 to 3 + 2 np and the triples follow: with np = 3 and ns = 2 the
        // thicknesses are values 12 and 15. ZEFGEO has already checked that the record holds that
        // many.
        const int np = r.iv(2), ns = r.iv(3);
        for (int seg = 0; seg < ns; ++seg) {
            const int t = 6 + 2 * np + 3 * seg;
            if (!r.in_range(t, t, ValueKind::PosLength, what)) return false;
        }
    }
    // a tube's and a kind-1 LSBEAM's diameter and wall
    if (K == "LSBEAM" && r.iv(2) == 1 && !r.in_range(3, 4, ValueKind::PosLength, what)) return false;
    return true;
}

// Row k is the internal section number, counted through all kinds, so a number repeated in another
// kind is refused too. On a failure the rows read so far remain, and the row of the failing record
// may be partly filled.
void ZEFGEO(const RecordStore& S, int NGE, int MXGEPR, std::int32_t* MEXGEO, std::int32_t* MGETYP,
            double* TCRGEO, int NMA, const std::int32_t* MEXMAT, int LPU, int& IERR) {
    std::fill(MEXGEO, MEXGEO + NGE, 0);
    std::fill(MGETYP, MGETYP + NGE, 0);
    std::fill(TCRGEO, TCRGEO + static_cast<std::int64_t>(NGE) * MXGEPR, 0.0);
    ZefRecords r(S, "ZEFGEO", LPU, IERR);
    int k = 0;
    NumberIndex known; // MEXGEO(1..k), for the doubly-defined check
    for (const SectionKind& kind : kSectionKinds) {
        if (!r.kind(kind.name)) return;
        const std::string K = kind.name;
        for (int nread = 0; nread < NGE && r.next(); ++nread) {
            const int n = r.n();
            const int geono = r.iv(1);
            // These helpers return the result of fail(); the (void) cast at their calls drops it,
            // so that one statement both reports the fault and leaves ZEFGEO.
            auto too_few = [&] {
                return r.fail({"   Too few parameters given      : " + ZefRecords::num(n),
                               "   For geometry ID               : " + ZefRecords::num(geono)});
            };
            auto too_many = [&] {
                return r.fail({"   Too many parameters given     : " + ZefRecords::num(n),
                               "   For geometry ID               : " + ZefRecords::num(geono)});
            };
            auto illegal_type = [&](int t) {
                return r.fail({"   Illegal type: " + ed::I(t, 8) + " for" +
                               "   geometry number: " + ZefRecords::num(geono)});
            };
            auto illegal_param = [&] {
                return r.fail({std::string("   Illegal geometry parameter(s) for") +
                               "   geometry number: " + ZefRecords::num(geono)});
            };
            if (n < kind.minimum) return (void)too_few();
            // -- fixed layouts must fit the row; a longer one would write into the next section --
            int slots = 0;
            // slots is the highest slot the branch may use. LSBEAM moves value i to slot i + 2,
            // hence n + 2; WINGPROF kind 2 ends its ten constants in slot 20. Kinds left at 0 are
            // not tested here.
            if (K == "IHPROFIL")
                slots = 11;
            else if (K == "GBEAMG" || K == "GENBEAM")
                slots = 12;
            else if (K == "LSBEAM")
                slots = n + 2;
            else if (K == "WINGPROF")
                slots = 20;
            else if (K == "BOX")
                slots = 7;
            else if (K == "LSECTION")
                slots = 13;
            else if (K == "LSGEO")
                slots = 10;
            if (slots > MXGEPR) return (void)too_many();
            // -- ARBITOPN: counts against the row, the record and the collection buffers --
            int np = 0, ns = 0;
            if (K == "ARBITOPN") {
                np = r.iv(2);
                ns = r.iv(3);
                if (np + ns + 1 > MXGEPR || np > kMaxPoints || ns > kMaxPoints) return (void)too_many();
                // Both counts are at most 99 by now, so the sum stays small. Four points and three
                // segments need 3 + 8 + 9 = 20 values.
                if (np < 0 || ns < 0 || n - 3 < 2 * np + 3 * ns) return (void)too_few();
            }
            // COMPOSIT must hold its 2 + 2 nc values; BAR kind 2 its value 4: both would read the next record
            if (K == "COMPOSIT" && r.iv(2) >= 0 && r.iv(2) <= 4 && n < 2 + 2 * r.iv(2))
                return (void)too_few();
            if (K == "BAR" && r.iv(2) == 2 && n < 4) return (void)too_few();
            if (geono < 1)
                return (void)r.fail({"   Illegal geometry ID number    : " + ZefRecords::num(geono)});
            if (known.find(geono) > 0)
                return (void)r.fail({"   Geometry is doubly defined    : " + ZefRecords::num(geono)});
            if (k + 1 > NGE)
                return (void)r.fail({"   Too many geometries, the table holds : " + ZefRecords::num(NGE)});
            // a plate's thickness of 0 or below has its own message further on
            if (K != "PLTHICK" || r.v(2) > 0.0)
                if (!section_values_fine(r, geono)) return;
            // The row is claimed before the layout is read, so the searches for referenced
            // sections stop at k - 1 to keep a section from finding itself.
            ++k;
            MEXGEO[k - 1] = geono;
            known.add(geono, k);
            double* g = TCRGEO + static_cast<std::int64_t>(k - 1) * MXGEPR; // g[i-1] = slot i
            int type = 0;
            // Stores inner diameter, outer diameter and wall from the diameter at value vd and the
            // wall after it: 0.5 and 0.02 give 0.46, 0.5, 0.02. A wall that closes the bore is
            // refused. PIPE starts at value 2, LSBEAM at 3.
            auto pipe = [&](int vd) {
                const double D = r.v(vd), T = r.v(vd + 1);
                if (!(D > 1e-30 && T > 1e-30 && D - 2.0 * T > 0.0)) return illegal_param();
                g[0] = D - 2.0 * T;
                g[1] = D;
                g[2] = T;
                return true;
            };
            if (K == "PIPE") {
                type = 1;
                if (!pipe(2)) return;
                for (int i = 4; i <= 6; ++i) g[i - 1] = r.v(i);
            } else if (K == "IHPROFIL") {
                type = 2;
                // Value i goes to slot i - 1, and values beyond 12 are ignored, which keeps to the
                // 11 slots tested above.
                for (int i = 2; i <= std::min(n, 12); ++i) g[i - 2] = r.v(i);
            } else if (K == "BOX") {
                type = 3;
                for (int i = 2; i <= std::min(n, 8); ++i) g[i - 2] = r.v(i);
            } else if (K == "LSECTION") {
                type = 5;
                const double H = r.v(2), tw = r.v(3);
                // Missing values make an angle with equal legs and one thickness: H = 0.1 and tw =
                // 0.01 alone give B = 0.1, tf = 0.01 and e = 0.005, so slots 1 and 2 become 0.095
                // and 0.005. A side other than 0 swaps these two.
                const double B = n >= 4 ? r.v(4) : H, tf = n >= 5 ? r.v(5) : tw;
                const int side = n >= 6 ? r.iv(6) : 0;
                const double e = tw / 2.0;
                g[0] = side == 0 ? B - e : e;
                g[1] = side == 0 ? e : B - e;
                g[2] = g[3] = e;
                g[4] = H;
                g[5] = tf;
                g[6] = tw;
                g[7] = 0.0;
                int ierr = 0;
                LSECSC(g, g + 8, LPU, ierr);
                double work[kPropRow] = {};
                // work is thrown away; the call is made for its error code, which stops the
                // reading here. IERR then takes that code instead of a fixed -1.
                CROUSI(g, work, LPU, ierr);
                if (ierr != 0) {
                    IERR = ierr;
                    return;
                }
            } else if (K == "GBEAMG") {
                type = 4;
                for (int i = 3; i <= std::min(n, 14); ++i) g[i - 3] = r.v(i);
            } else if (K == "GENBEAM") {
                type = 4;
                // Slot 5 is skipped and stays 0: values 2 to 5 go to slots 1 to 4, values 6 to 10
                // to slots 6 to 10. WINGPROF relies on this layout of ten constants.
                for (int i = 2; i <= 5; ++i) g[i - 2] = r.v(i);
                for (int i = 6; i <= 10; ++i) g[i - 1] = r.v(i);
            } else if (K == "PLTHICK") {
                type = 10;
                // a plate without thickness, or with a negative one, has no stiffness to give
                if (!(r.v(2) > 0.0))
                    return (void)r.fail(
                        {"   Thickness, value 2, not positive : " + ed::E(r.v(2), 14, 5, 3, 1),
                         "   For geometry ID               : " + ZefRecords::num(geono)});
                g[0] = r.v(2);
            } else if (K == "ARBITOPN") {
                type = 9;
                // Buffers of fixed size, which the earlier limit of kMaxPoints on np and ns keeps
                // from being overrun.
                double xy[2 * kMaxPoints], t[kMaxPoints];
                std::int32_t ij[2 * kMaxPoints];
                for (int i = 0; i < 2 * np; ++i) xy[i] = r.v(4 + i);
                for (int s = 0; s < ns; ++s) {
                    // v0 is the first value of the triple, two point numbers and a thickness: with
                    // np = 3 the triples start at values 10, 13 and so on.
                    const int v0 = 4 + 2 * np + 3 * s;
                    ij[2 * s] = r.iv(v0);
                    ij[2 * s + 1] = r.iv(v0 + 1);
                    t[s] = r.v(v0 + 2);
                }
                SecPtPk(g, xy, t, ij, np, ns, 1);
            } else if (K == "BUOYGEO") {
                type = 11;
                const int kd = r.iv(2);
                if (kd != 1 && kd != 4) return (void)illegal_type(kd);
                g[0] = kd;
                g[1] = r.v(3);
                // The third value is optional: a record of exactly three values stores 0.
                g[2] = n == 3 ? 0.0 : r.iv(4);
            } else if (K == "LSGEO") {
                type = 12;
                const int kd = r.iv(2);
                if (kd != 1) return (void)illegal_type(kd);
                // Set before the copy, so that -99 remains when the record has just five values; a
                // sixth value overwrites it.
                g[4] = -99.0;
                for (int i = 2; i <= std::min(n, 11); ++i) g[i - 2] = r.v(i);
            } else if (K == "BAR") {
                type = 13;
                const int kd = r.iv(2);
                if (kd != 1 && kd != 2) return (void)illegal_type(kd);
                g[0] = kd;
                g[1] = r.v(3);
                if (kd == 2) g[2] = r.v(4);
            } else if (K == "COMPOSIT") {
                type = 14;
                // The type is set early because CompAddGeo is given MGETYP and row k; the other
                // kinds get theirs at the end of the loop.
                MGETYP[k - 1] = type;
                const int nc = r.iv(2);
                if (nc > 4) return (void)r.fail({"   Number of Components Exeeds Max ( 4 )"});
                for (int c = 1; c <= nc; ++c) {
                    // Component c takes a material and a section number from values 1 + 2c and 2 +
                    // 2c, so the second one reads values 5 and 6. Both are turned into rows before
                    // CompAddGeo is called.
                    const int mat = r.iv(1 + 2 * c), geo = r.iv(2 + 2 * c);
                    const int im = LOCINT(mat, MEXMAT, NMA);
                    if (im == 0)
                        return (void)r.fail({"   Nonexisting material ID       : " + ZefRecords::num(mat)});
                    const int ig = LOCINT(geo, MEXGEO, k - 1);
                    if (ig == 0)
                        return (void)r.fail({"   Nonexisting geometry ID       : " + ZefRecords::num(geo)});
                    int ierr = 0;
                    CompAddGeo(k, ig, im, MGETYP, TCRGEO, MXGEPR, LPU, ierr);
                    if (ierr != 0) {
                        unit_write(LPU, "   Error during read of *" + r.ident() + "*  input: ");
                        IERR = -1;
                        return;
                    }
                }
            } else if (K == "LSBEAM") {
                type = r.iv(2);
                if (type == 1) {
                    if (!pipe(3)) return;
                    // Value 5 goes to slot 7, so slots 4 to 6 stay 0 after the three that pipe()
                    // fills; value n ends in slot n + 2.
                    for (int i = 5; i <= n; ++i) g[i + 1] = r.v(i);
                }
            } else { // WINGPROF
                type = 6;
                const int kd = r.iv(2);
                if (kd != 1 && kd != 2) return (void)illegal_type(kd);
                const int nfix = kd == 1 ? 7 : 9;  // profile values end at value nfix
                const int base = kd == 1 ? 8 : 10; // slot of the reference, then the ten constants
                // Slot 1 tells where the ten constants begin, one after the reference slot: 9 for
                // kind 1, 11 for kind 2.
                g[0] = kd == 1 ? 9 : 11;
                g[1] = kd;
                for (int i = 3; i <= nfix; ++i) g[i - 1] = r.v(i);
                // One value after the profile is a reference to a stored section. Otherwise the
                // nine constants must follow in the record, so kind 1 has either 8 values or at
                // least 16.
                if (n == nfix + 1) {
                    const int ref = r.iv(n);
                    const int ig = LOCINT(ref, MEXGEO, k - 1);
                    if (ig == 0)
                        return (void)r.fail({"   Nonexisting geometry ID       : " + ZefRecords::num(ref)});
                    if (MGETYP[ig - 1] != 4)
                        return (void)r.fail({"   Property ref: " + ed::I(ref, 8) + " is not GENBEAM",
                                             "   Check geometry number: " + ZefRecords::num(geono)});
                    g[base - 1] = ig;
                    const double* src = TCRGEO + static_cast<std::int64_t>(ig - 1) * MXGEPR;
                    // The constants are copied as well as the row number, so they can be read from
                    // this row in the same slots as constants given directly.
                    for (int i = 0; i < 10; ++i) g[base + i] = src[i];
                } else {
                    if (n < nfix + 9) return (void)too_few();
                    g[base - 1] = 0.0;
                    for (int i = 0; i < 4; ++i) g[base + i] = r.v(nfix + 1 + i);
                    // The fifth constant is set to 0 to match the gap in a GENBEAM row; the nine
                    // values given fill the four slots before it and the five after it.
                    g[base + 4] = 0.0;
                    for (int i = 0; i < 5; ++i) g[base + 5 + i] = r.v(nfix + 5 + i);
                }
            }
            MGETYP[k - 1] = type;
        }
    }
}

} // namespace zerin

/*
 * Turns the KOLVEKEY, KOLVEMOD and KOLVEDAT records into named values and into a sign, +1 or -1,
 * at both ends of each beam element. Pro_KolveKey stores the named values first, because Loai05b
 * then reads VIVMODE back from MSTRU rather than from the record. Loai05b finds the element blocks
 * inside the load's special data and checks their extent, and Loai05c writes the signs there from
 * the mode table or a sine. Errors travel upwards through a local flag, each level adding its own
 * message.
 */
#include "records/riser_keys.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/constants.hpp"
#include "common/element_types.hpp"
#include "common/geometry.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "input/input_value_keys.hpp"
#include "loads/hydro/hydro_tables.hpp"
#include "loads/hydro/hydro_value_keys.hpp"
#include "loads/sea/load_types.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

// Checked before a record's pairs are stored, and also handed on to Loai05b as the table limit.
constexpr int kMaxModePairs = 999; // pairs of a mode table
// Stride between elements in the special data; both the extent check and the sign addresses depend
// on it.
constexpr int kBlockWords = 30;    // words of an element block of the Qirel record

// Named values of the KOLVEKEY values 1 .. 14; values 9 and 12 are integers.
constexpr ValueKey kKeyNames[] = {key::KLVCASE,  key::KLVPROB,  key::KLVTENS,  key::KLVCUVEL, key::KLVCUDIR,
                                  key::KLVFLAMP, key::KLVFLPER, key::KLVFLDIR, key::iKlvDamp, key::KLVAODCF,
                                  key::KLVAODIL, key::iKlvFilt, key::VIVDRAG,  key::VIVMODE};

// Sign of X, +1 when its magnitude is below 1e-10.
double sign_of(double X) {
    // The tolerance absorbs rounding at a zero of the sine: sin(pi) comes out near 1e-16, and a
    // tiny negative result would otherwise flip a node to -1.
    return std::fabs(X) < 1e-10 || X > 0.0 ? 1.0 : -1.0;
}

} // namespace

// IERR becomes -1 on a fault and is not touched on success, so the caller must clear it
// beforehand. Values stored before a fault is found stay stored.
void Pro_KolveKey(const RecordStore& RA, double* WALOPR, int NWAVE, const HydroModel& E, std::int32_t* MSTRU,
                  int LTO, int& IERR) {
    const RecordFault F{LTO, "*** ERROR IN Pro_KolveKey ***"};
    auto failed = [&] {
        F.error();
        IERR = -1;
    };
    auto too_few = [&](std::string_view kw, int n) {
        F.error();
        F.starred(kw);
        F.line(kTooFewGiven, n);
        IERR = -1;
    };
    // The cursor's own error count is not read here; refusals are seen through ok(), and e
    // collects those of the named-value and load routines.
    int e = 0, cursor = 0;
    // -- KOLVEKEY: every value present becomes its named value --
    RecordCursor key = RecordCursor::first(RA, "KOLVEKEY", LTO, cursor);
    if (key.pos() != 0) {
        const int n = key.n();
        if (n < 1) return too_few("KOLVEKEY", n);
        // These defaults go in before the loop because the record may stop early: with 9 values,
        // values 10, 11, 13 and 14 keep 1.0, 0.3, 1.0 and 0.0. Value 12 has no default here, so
        // its stored value stands.
        PTTSTR(MSTRU, key::KLVAODCF, 1.0, LTO, e);
        PTTSTR(MSTRU, key::KLVAODIL, 0.3, LTO, e);
        PTTSTR(MSTRU, key::VIVDRAG, 1.0, LTO, e);
        PTTSTR(MSTRU, key::VIVMODE, 0.0, LTO, e);
        for (int k = 1; k <= std::min(n, 14); ++k) {
            // The integer positions must match the places of iKlvDamp and iKlvFilt in kKeyNames;
            // moving a name there means changing this test too.
            if (k == 9 || k == 12)
                PTSTRU(MSTRU, kKeyNames[k - 1], key.integer(k), LTO, e);
            else
                PTTSTR(MSTRU, kKeyNames[k - 1], key.real(k), LTO, e);
        }
        if (!key.ok()) return failed();
        // Read back from the named values, so a short record works with the period already stored.
        // A period of 5 gives 10 / 5 = 2; the 0.001 limit keeps the division away from zero.
        const double period = GTTSTR(MSTRU, key::KLVFLPER, LTO, e);
        if (GTSTRU(MSTRU, key::iKlvFilt, LTO, e) == 2 && period > 0.001)
            PTTSTR(MSTRU, key::KlvCutFq, 10.0 / period, LTO, e);
        // Must follow the step above, since it overrides the value derived there with 0.0.
        if (GTSTRU(MSTRU, key::nMovAvg, LTO, e) >= 1) {
            unit_write(kScreenUnit, " LowPass Filtering Switched Off ");
            PTTSTR(MSTRU, key::KlvCutFq, 0.0, LTO, e);
        }
        if (e != 0) return failed();
    }
    // -- KOLVEMOD: the two mode tables, pairs in the reverse of their input order --
    std::vector<double> table[2];
    RecordCursor mod(RA, "KOLVEMOD", LTO, cursor);
    while (mod.next()) {
        const int n = mod.n();
        // Five values are the least: the table number and two pairs.
        if (n < 5) return too_few("KOLVEMOD", n);
        const int t = mod.integer(1);
        if (!mod.ok()) return failed();
        if (t != 1 && t != 2) {
            F.error();
            F.quoted("KOLVEMOD");
            F.line("   Illegal mode table number     : ", t);
            IERR = -1;
            return;
        }
        // The table number is taken off first, and a value left without a partner is ignored: 5
        // and 6 values both give 2 pairs.
        const int np = (n - 1) / 2;
        if (np > kMaxModePairs) {
            F.error();
            F.starred("KOLVEMOD");
            F.line("   Number of points exceeds max of  : ", kMaxModePairs);
            IERR = -1;
            return;
        }
        std::vector<double>& tab = table[t - 1];
        // A later record with the same table number replaces the earlier table instead of
        // extending it.
        tab.clear();
        // Pairs are turned round but each keeps its inner order: input (a, b), (c, d) is stored as
        // c, d, a, b.
        for (int i = np; i >= 1; --i) {
            tab.push_back(mod.real(2 * i));
            tab.push_back(mod.real(2 * i + 1));
        }
    }
    for (const std::vector<double>& tab : table)
        for (std::size_t j = 0; j + 1 < tab.size(); j += 2)
            unit_write(kScreenUnit, ed::F(tab[j], 12, 3) + ed::F(tab[j + 1], 12, 3));
    // -- KOLVEDAT: the two riser tensions or the strake switch --
    double tens1 = GTTSTR(MSTRU, key::KLVTENS, LTO, e), tens2 = tens1;
    int strake = 0;
    RecordCursor dat = RecordCursor::first(RA, "KOLVEDAT", LTO, cursor);
    if (dat.pos() != 0) {
        const int n = dat.n();
        if (n < 1) return too_few("KOLVEDAT", n);
        const int kind = dat.integer(1);
        if (kind == 1) {
            // A tension missing from the record falls back to KLVTENS separately: with only one
            // given, the second keeps KLVTENS and does not copy the first.
            if (n >= 2) tens1 = dat.real(2);
            if (n >= 3) tens2 = dat.real(3);
        } else if (kind == 2) {
            if (n < 2) return too_few("KOLVEDAT", n);
            strake = dat.integer(2);
        }
        if (!dat.ok()) return failed();
    }
    // Written even without a KOLVEDAT record, so both tensions and the switch are renewed on each
    // call.
    PTTSTR(MSTRU, key::KlvTens1, tens1, LTO, e);
    PTTSTR(MSTRU, key::KlvTens2, tens2, LTO, e);
    PTSTRU(MSTRU, key::iStrake, strake, LTO, e);
    if (e != 0) return failed();
    const int n1 = static_cast<int>(table[0].size() / 2), n2 = static_cast<int>(table[1].size() / 2);
    Loai05b(WALOPR, NWAVE, MSTRU, E, table[0].data(), n1, n2, kMaxModePairs, LTO, e);
    if (e != 0) failed();
}

// Loads whose first word does not round to 5 are passed over without an error, as are an empty
// load list and a null array.
void Loai05b(double* WALOPR, int NWAVE, std::int32_t* MSTRU, const HydroModel& E, const double* TABLE1,
             int N1, int N2, int MXPTS, int LTO, int& IERR) {
    if (NWAVE < 1 || WALOPR == nullptr || nint_code(WALOPR[0]) != 5) return;
    auto failed = [&] {
        unit_write(LTO, "");
        unit_write(LTO, "  *** ERROR IN Loai05b ***");
        --IERR;
    };
    int e = 0;
    const double viv = GTTSTR(MSTRU, key::VIVMODE, LTO, e);
    if (e != 0) return failed();
    // the element blocks start at word k of the special data (k its word 4); they must lie within it
    const int is = LOASPC(WALOPR);
    const int ns = nint_code(WALOPR[is - 1]);
    const int k = nint_code(WALOPR[is + 2]);
    // The sum is formed in 64 bits so that a large element count cannot overflow. With k = 5 and
    // two elements, ns must be at least 63, and the last sign goes to word 5 + 30 + 26 = 61.
    if (k < 1 || static_cast<std::int64_t>(k) + std::int64_t{kBlockWords} * E.NEL - 2 > ns) return failed();
    Loai05c(E.NEL, E.MNPC, E.MPMNPC, E.MELTYP, E.TCOORD, WALOPR + (is + k - 2), viv, TABLE1, N1, N2, MXPTS,
            LTO, e);
    if (e != 0) failed();
}

// Mode tables take precedence over VIVMODE. With neither a table nor a VIVMODE above the limit,
// each beam end gets +1, except that a negative VIVMODE returns before anything is written.
void Loai05c(int NEL, const std::int32_t* MNPC, const std::int32_t* MPMNPC, const std::int32_t* MELTYP,
             const double* TCOORD, double* SPEC, double VIVMODE, const double* TABLE1, int N1, int N2, int,
             int LTO, int& IERR) {
    const bool tables = N1 + N2 >= 1;
    // The limit is the single-precision 0.01, slightly below the double one, so a VIVMODE of
    // exactly 0.01 already selects the sine.
    const bool sine = !tables && VIVMODE > static_cast<double>(0.01f);
    if (!tables && VIVMODE < 0.0) return;
    // MPMNPC holds 1-based positions in MNPC: with pointers 1, 3 the first element owns MNPC[0]
    // and MNPC[1].
    auto node = [&](int e, int j) { return MNPC[MPMNPC[e - 1] - 1 + (j - 1)]; };
    auto at = [&](int n) { return TCOORD + 3 * static_cast<std::int64_t>(n - 1); };
    // -- the highest and the lowest beam node --
    int high = 0, low = 0;
    double zmax = -1e6, zmin = 1e6;
    for (int e = 1; e <= NEL; ++e) {
        if (MELTYP[e - 1] != kBeamType) continue;
        for (int j = 1; j <= MPMNPC[e] - MPMNPC[e - 1]; ++j) {
            const double z = at(node(e, j))[2];
            // The strict comparison keeps the first node found when several share the extreme
            // height.
            if (z > zmax) {
                zmax = z;
                high = node(e, j);
            }
            if (z < zmin) {
                zmin = z;
                low = node(e, j);
            }
        }
    }
    // Without a beam node there is no riser to measure, and node 0 would address coordinates
    // before the start of the array.
    if (high == 0 || low == 0) {
        unit_write(LTO, "");
        unit_write(LTO, "  *** ERROR IN Loai05c ***");
        --IERR;
        return;
    }
    // VIVMODE half waves over the riser's length; the full turn is exact, so that the sine vanishes at
    // the riser's ends and gives them +1, as it does at the nodes of the mode
    const double length = DISTPP(at(high), at(low));
    // With VIVMODE 2 and length 100, lambda is 100: a node 25 from the top gets sin(pi / 2), so
    // +1, and one at 75 gets sin(3 pi / 2), so -1.
    const double lambda = sine ? 2.0 * length / VIVMODE : 1.0;
    for (int e = 1; e <= NEL; ++e) {
        if (MELTYP[e - 1] != kBeamType) continue;
        for (int j = 1; j <= 2; ++j) {
            const int n = node(e, j);
            double s = 1.0;
            if (tables) {
                const double v = CRVINT(at(n)[2], TABLE1, N1);
                // A table value of zero or less keeps +1; above zero it is taken as an angle in
                // radians, so 2 gives +1 and 4 gives -1.
                if (v > 0.0) s = sign_of(std::sin(v));
            } else if (sine) {
                s = sign_of(std::sin(2.0 * kPi * DISTPP(at(n), at(high)) / lambda));
            }
            // The two ends use words 17 and 27 of the element's block; elements that are not beams
            // keep their blocks unchanged.
            SPEC[static_cast<std::int64_t>(kBlockWords) * (e - 1) + (j == 1 ? 16 : 26)] = s;
        }
    }
}

} // namespace zerin

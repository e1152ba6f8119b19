/*
 * Closes a load step by turning element states into result channels and moving the step's state
 * into the previous-step arrays. Final_Update drives it: it checks arrays and sizes, runs the
 * family routine of the active X-path elements, stores shell records in TELRES, and then fills the
 * nodal, integration-point and family channels. After that it rolls the increments and lets
 * MOD_4033 derive weld-line values from the stress columns in TELRES, so that call has to come
 * last. Data passes between the stages through named arrays in IW and RW. A failure ends the
 * update at once, and what was stored before it remains.
 */
#include "analysis/step_close.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis_value_keys.hpp"
#include "analysis/result_channels.hpp"
#include "common/constants.hpp"
#include "common/element_types.hpp"
#include "common/error_report.hpp"
#include "common/kernels.hpp"
#include "elements/dispatch/dispatch_value_keys.hpp"
#include "elements/fibre/fibre_beam.hpp"
#include "elements/framework/instruction_words.hpp"
#include "elements/shell/corot_shell.hpp"
#include "elements/spring/spring_family.hpp"
#include "input/input_value_keys.hpp"
#include "loads/ice/ice_value_keys.hpp"
#include "loads/wind/wind_value_keys.hpp"
#include "platform/units.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "workarray/workarray_value_keys.hpp"

namespace zerin {

namespace {

constexpr int kWorkArea = 48 * 48; // element matrix, also the shells' result record

// The arrays Final_Update reads or writes; each must be booked.
constexpr std::array<const char*, 40> kArrays = {
    "MELMOD", "MELTYP",   "MELEX",    "RELPA",  "MPMNPC", "TELRES", "MELRES",   "TNPRES",
    "MNPRES", "MELNP",    "MNELNP",   "MNPC",   "MELPAS", "MELACT", "MPTIPRES", "TIPRES",
    "MPERES", "MPTBLADE", "MEL2BLAD", "TBLADE", "SPRDMP", "SPRFRC", "ELICEHIT", "TDENT",
    "MWLELM", "MPMWLELM", "MELWELD",  "U",      "UPRE",   "DU",     "TFLE",     "TFLPRE",
    "TDFLE",  "UL",       "ULPRE",    "DUL",    "UPL",    "UPLPRE", "DUPL",     "MSTRU"};

bool spring00_type(int t) {
    return is_spring_family(t);
}

// "**Final Update**" to the family routine of element IEL; the shells return their result record
// in W. False when the type has no family routine.
bool final_update(std::int32_t* IW, double* RW, int ITYP, int IEL, std::vector<double>& W, int LPU,
                  int& IERR) {
    static const std::string word = instr_word("**Final Update**");
    // The call lists demand f, s and a, but their contents are dropped on return; results reach
    // the caller through W or the work space. The shell routines take f before W, the beam and
    // spring routines W before f.
    std::array<double, 48> f{}, s{}, a{};
    int iter = 0, ndof = 0;
    if (ITYP == kBeamType)
        BEAM(IW, RW, word, IEL, iter, ndof, W.data(), f.data(), s.data(), a.data(), LPU, IERR);
    else if (spring00_type(ITYP))
        Spring00(IW, RW, word, IEL, iter, ndof, W.data(), f.data(), LPU, IERR);
    else if (ITYP == kTriShellType)
        TRISH(IW, RW, word, IEL, f.data(), W.data(), s.data(), LPU, IERR); // record in the vector
    else if (ITYP == kQuadShellType)
        QuadSh(IW, RW, word, IEL, f.data(), W.data(), s.data(), LPU, IERR);
    else
        return false;
    return true;
}

// increment := current - previous; previous := current (N values).
void roll(std::int32_t* IW, double* RW, const char* CUR, const char* PRE, const char* INC, std::int64_t N) {
    if (N < 1) return;
    const auto cur = ar_ref<double>(IW, RW, CUR);
    const auto pre = ar_ref<double>(IW, RW, PRE);
    const auto inc = ar_ref<double>(IW, RW, INC);
    (void)cur(N), (void)pre(N), (void)inc(N); // whole ranges inside the arrays (checked builds)
    // The increment must be formed before the previous values are overwritten, or it would be
    // zero. With current 5 and previous 3 it becomes 2 and previous becomes 5; a second roll in
    // the same step would turn the 2 into 0.
    RVADSB(cur.data(), pre.data(), inc.data(), static_cast<int>(N), 1, -1);
    RVCOPY(cur.data(), pre.data(), static_cast<int>(N), 1, 1);
}

} // namespace

void Final_Update(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    IERR = 0;
    auto fail = [&] {
        unit_write(LPU, "");
        unit_write(LPU, "*** ERROR IN Final_Update ***");
        IERR = -1;
    };
    // -- look-ups --
    for (const char* name : kArrays)
        if (ar_info(IW, name).pos <= 0) return fail();
    // All the look-ups below share e, which is tested once after the last of them, before any size
    // is used.
    int e = 0;
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    auto geti = [&](std::string_view n) { return GTSTRU(mstru, n, LPU, e); };
    const int nel = geti(key::NEL), nnp = geti(key::NNP), nxelem = geti(key::NXELEM),
              itmax = geti(key::ITMAX);
    const int nwevec = geti(key::NWEVEC), mxelre = geti(key::MXELRE), nwmnpc = geti(key::NWMNPC);
    const int nshl = geti(key::nEResShl), nwin = geti(key::nEResWin), ndmp = geti(key::nEResDmp);
    const int nctr = geti(key::nEResCtr), nice = geti(key::nEResIce), ndent = geti(key::nEResZer);
    const int mxsprdmp = geti(key::MxSprDmp), mxsprfrc = geti(key::MxSprFrc), mxelice = geti(key::MxElIce);
    const int mxelnp = geti(key::MXELNP), mxdnpr = geti(key::MXDNPR), nwtipres = geti(key::NwTipRes);
    const int nipres = geti(key::NIPRES), nnpres = geti(key::NNPRES), idynsw = geti(key::IDYNSW);
    const int if2ssw = geti(key::iF2S_SW), nweldlin = geti(key::nWeldLin), if2smeth = geti(key::iF2SMeth);
    const int if2sang = geti(key::iF2SAng);
    const double f2sstscl = GTTSTR(mstru, key::F2SStScl, LPU, e);
    if (e != 0) return fail();

    auto I = [&](const char* n) { return ar_ref<std::int32_t>(IW, RW, n).data(); };
    auto R = [&](const char* n) { return ar_ref<double>(IW, RW, n).data(); };

    // -- final update of the X-path elements --
    if (nxelem != 0) {
        std::vector<double> w(kWorkArea);
        for (int iel = 1; iel <= nel; ++iel) {
            const auto melmod = ar_ref<const std::int32_t>(IW, RW, "MELMOD");
            // An element takes part only if it is marked in MELMOD, is not passive, and has
            // activation code 0, the value WAKELM sets when the element becomes active.
            if (melmod(iel) == 0 || ar_ref<const std::int32_t>(IW, RW, "MELPAS")(iel) == 1 ||
                ar_ref<const std::int32_t>(IW, RW, "MELACT")(iel) != 0)
                continue;
            const int type = ar_ref<const std::int32_t>(IW, RW, "MELTYP")(iel);
            // W is shared by all elements, so it is cleared to keep one element's values out of
            // the next one's record.
            std::fill(w.begin(), w.end(), 0.0);
            int ierr = 0;
            // A type without a family routine is passed over and is no error.
            if (!final_update(IW, RW, type, iel, w, LPU, ierr)) continue;
            if (ierr != 0) return fail();
            // Only shells return a result record in W; for beams and springs it is the matrix
            // argument and is not stored.
            if (type == kQuadShellType || type == kTriShellType) {
                Sto_ElRes(iel, w.data(), I("MELTYP"), I("MPMNPC"), R("RELPA"), mxelre, R("TELRES"),
                          I("MELRES"), nwmnpc, nshl, LPU, ierr);
                if (ierr != 0) return fail();
            }
        }
    }
    // Sto_NpRes gets the single count nshl for both the element and the nodal table, so the two
    // channel counts must agree.
    if (nnpres != nshl) return fail();

    // -- channels of the step --
    int ierr = 0;
    // This takes the TELRES rows that the element loop has just filled, so it must follow that
    // loop.
    Sto_NpRes(nnp, I("MNPC"), I("MPMNPC"), R("TELRES"), I("MELNP"), I("MNELNP"), mxelnp, nwmnpc, R("TNPRES"),
              nshl, LPU, ierr);
    if (ierr != 0) return fail();
    Sto_IpRes(nel, I("MELTYP"), I("MPMNPC"), R("RELPA"), mxelre, R("TIPRES"), I("MPTIPRES"), nwtipres, nipres,
              LPU, ierr);
    if (ierr != 0) return fail();
    // The family channels are optional: a count of 0 skips the call. These routines hand back no
    // error code.
    if (nwin > 0)
        Sto_EresWin(nel, I("MELTYP"), I("MPMNPC"), I("MEL2BLAD"), I("MPTBLADE"), R("TBLADE"), R("TELRES"),
                    I("MPERES"), nwmnpc);
    if (ndmp > 0)
        Sto_EresDmp(nel, I("MELTYP"), I("MPMNPC"), R("SPRDMP"), mxsprdmp, R("TELRES"), I("MPERES"), nwmnpc);
    if (nctr > 0)
        Sto_EresCtr(nel, I("MELTYP"), I("MPMNPC"), R("SPRFRC"), mxsprfrc, R("TELRES"), I("MPERES"), nwmnpc);
    if (nice > 0)
        Sto_EresIce(nel, I("MELTYP"), I("MPMNPC"), R("ELICEHIT"), mxelice, R("TELRES"), I("MPERES"), nwmnpc);
    if (ndent > 0)
        Sto_EresDent(nel, I("MELTYP"), I("MPMNPC"), R("TDENT"), mxdnpr, R("TELRES"), I("MPERES"), nwmnpc);

    // -- increments of the step and previous-step copies --
    if (itmax >= 1) {
        // Lengths are six values per node and twelve per element, so 100 nodes roll 600 values of
        // U. The LL factor keeps the product in 64 bits.
        roll(IW, RW, "U", "UPRE", "DU", 6LL * nnp);
        roll(IW, RW, "TFLE", "TFLPRE", "TDFLE", nwevec);
        roll(IW, RW, "UL", "ULPRE", "DUL", 12LL * nel);
        roll(IW, RW, "UPL", "UPLPRE", "DUPL", 12LL * nel);
        if (idynsw > 0) {
            // These arrays belong to dynamics and are not among the names checked at the start, so
            // a failed copy shows up only through e.
            arcopy_2(IW, "TKBCK", "TKPRE", LPU, e);
            arcopy_2(IW, "C0DAMP", "C0DMPPRE", LPU, e);
            arcopy_2(IW, "DYNV", "DYNVPRE", LPU, e);
            if (e != 0) return fail();
        }
    }

    // -- hot spots along weld lines --
    // (weld lines that no shell carries, on a beam model, leave nothing to extrapolate)
    auto weld_elements = [&] {
        const std::int32_t* melweld = I("MELWELD");
        return std::any_of(melweld, melweld + nel, [](std::int32_t w) { return w > 0; });
    };
    if (if2ssw + nweldlin >= 1 && weld_elements()) {
        // MOD_4033 writes columns 21 to 23 of a table stored column by column with nwmnpc rows.
        // With 400 rows it needs 23 * 400 = 9200 values; a shorter array would be overrun.
        if (ar_len(IW, "TELRES") < 23LL * nwmnpc) return fail(); // no hot-spot columns to write
        MOD_4033(nel, I("MELEX"), I("MPMNPC"), R("TELRES"), I("MELRES"), nwmnpc, I("MWLELM"), I("MPMWLELM"),
                 nshl, I("MELWELD"), if2smeth, f2sstscl, if2sang, LPU, ierr);
        if (ierr != 0) return fail();
    }
}

double SIGANG(double SA, double SB, double SAB, double ANGLE) {
    const double t = ANGLE * kPi5 / 180.0;
    const double s = std::sin(t), c = std::cos(t);
    // Angle 0 returns SB, and 90 degrees returns SA to within the rounding of pi.
    return SA * s * s + SB * c * c + SAB * s * c;
}

void SHLANG(const double* ROW, double ANGLE, double& S1, double& S2, double& S3) {
    // Each stress has its own three neighbouring columns: 6 to 8, 12 to 14 and 15 to 17, counted
    // from 1. At angle 0 the results are columns 7, 13 and 16, the ones MOD_4033 reads directly
    // when IF2SANG is 0.
    S1 = SIGANG(ROW[5], ROW[6], ROW[7], ANGLE);
    S2 = SIGANG(ROW[11], ROW[12], ROW[13], ANGLE);
    S3 = SIGANG(ROW[14], ROW[15], ROW[16], ANGLE);
}

void MOD_4033(int NEL, const int*, const int* MPMNPC, double* TELRES, const int*, int NWMNPC,
              const int* MWLELM, const int* MPMWLELM, int NERESSHL, const int* MELWELD, int IF2SMETH,
              double F2SSTSCL, int IF2SANG, int LPU, int& IERR) {
    IERR = 0;
    // The three stresses of the first row of element e.
    auto stresses = [&](int e, double& s1, double& s2, double& s3) {
        const int w = MPMNPC[e - 1];
        if (IF2SANG == 0) {
            // Column c of row w lies at (c - 1) * NWMNPC + w - 1; with 100 rows, column 7 of row 5
            // is index 604.
            auto col = [&](int c) { return TELRES[static_cast<std::int64_t>(c - 1) * NWMNPC + w - 1]; };
            s1 = col(7), s2 = col(13), s3 = col(16);
            return;
        }
        std::array<double, 24> row{};
        // The values of one row lie NWMNPC apart, so the row is first gathered into a contiguous
        // buffer for SHLANG.
        SUBGET(TELRES, row.data(), NWMNPC, std::max(NERESSHL, 24), 1, 24, w, 1);
        SHLANG(row.data(), IF2SANG, s1, s2, s3);
    };
    for (int e = 1; e <= NEL; ++e) {
        if (MELWELD[e - 1] <= 0) continue;
        double s1 = 0, s2 = 0, s3 = 0, o = 0, t = 0, u = 0;
        stresses(e, s1, s2, s3);
        // Neighbours of e are the span between two successive positions, which is why MPMWLELM
        // needs NEL + 1 entries: positions 4 and 5 give one neighbour.
        const int nnb = MPMWLELM[e] - MPMWLELM[e - 1];
        // Method 11 falls back to plain scaling when the element has no neighbour to extrapolate
        // from.
        if (IF2SMETH == 12 || (IF2SMETH == 11 && nnb == 0)) {
            o = F2SSTSCL * s1, t = F2SSTSCL * s2, u = F2SSTSCL * s3;
        } else if (IF2SMETH == 11 && nnb == 1) {
            double p1 = 0, p2 = 0, p3 = 0;
            stresses(MWLELM[MPMWLELM[e - 1] - 1], p1, p2, p3);
            // The line from the neighbour through this element is carried on by half their
            // difference: 120 here and 100 next door give 120 + 20 / 2 = 130.
            o = s1 + (s1 - p1) / 2, t = s2 + (s2 - p2) / 2, u = s3 + (s3 - p3) / 2;
        } else if (IF2SMETH == 11) {
            // Columns 21 to 23 of this element keep what they held before.
            continue; // more than one neighbour: no extrapolation direction
        } else {
            // The method is the same for all elements, so an unknown one stops at the first weld
            // element, before anything is written.
            std::int32_t unit[10] = {LPU, 0, 0, 0, 0, 0, 0, 0, 0, 0};
            TRCSTR(unit, -1, "*** ERROR IN MOD_4033 ***", "Store");
            IERR = -1;
            return;
        }
        // Every node row of the element gets the same three values, although they come from its
        // first row. The order changes on storing: column 21 takes the second stress, 22 the third
        // and 23 the first. The stresses are taken from columns up to 17, so values written here
        // do not affect elements handled later.
        for (int r = MPMNPC[e - 1]; r < MPMNPC[e]; ++r) {
            TELRES[static_cast<std::int64_t>(20) * NWMNPC + r - 1] = t;
            TELRES[static_cast<std::int64_t>(21) * NWMNPC + r - 1] = u;
            TELRES[static_cast<std::int64_t>(22) * NWMNPC + r - 1] = o;
        }
    }
}

} // namespace zerin

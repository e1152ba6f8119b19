/*
 * Settles state changes that concern a load step as a whole, working on named work arrays and the
 * shared SIZCTL and RUNSTA blocks. For joint springs, Qal_Check turns deformations into
 * utilisations and multiplies them by the joint's matrix; Qal_Update then reads that product to
 * weaken the force curves, so it must run second. For a ship impact, impact_check sums the
 * energies, lets IMPFRA lower the target energy after a fracture, and calls IMPCON to insert the
 * unloading entry once the target is met. ACTEVT stands apart and turns inactive elements into
 * events.
 */
#include "analysis/spring_impact_checks.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "analysis/analysis_value_keys.hpp"
#include "analysis/status_update.hpp"
#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/element_words.hpp"
#include "common/kernels.hpp"
#include "elements/section/section_math.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

namespace {

using I32 = std::int32_t;

// The curve force values of the joint springs as they were before the joint interaction first
// reduced them: every reduction starts from these, so that steps do not compound.
struct QalOriginal {
    std::map<int, std::vector<double>> curve; // curve material -> its force values
};
RunBlock<QalOriginal> QALORG;

const double* rowp(const Ref1<double>& v, std::int64_t first) {
    return v.at(first);
}

// The type-491 elements at the node of joint J, in the order of the node's element list.
std::vector<int> joint_springs(std::int32_t* IW, double* RW, int j) {
    const int node = ar_ref<I32>(IW, RW, "MJNTDA")(j);
    const auto mnelnp = ar_ref<I32>(IW, RW, "MNELNP");
    const auto melnp = ar_ref<I32>(IW, RW, "MELNP");
    const auto meltyp = ar_ref<I32>(IW, RW, "MELTYP");
    std::vector<int> out;
    for (int k = 1; k <= mnelnp(node); ++k) {
        // MELNP gives each node MXELNP slots: with 10 slots, the first element of node 3 is at 10
        // * 2 + 1 = 21.
        const int d = melnp(static_cast<std::int64_t>(SIZCTL.MXELNP) * (node - 1) + k);
        if (meltyp(d) == kBeamSpringType) out.push_back(d);
    }
    return out;
}

void qal_error(int LPU, const char* name, int& IERR) {
    unit_write(LPU, "");
    unit_write(LPU, std::string("     *** ERROR  IN ") + name + "  *** ");
    IERR = -1;
}

} // namespace

// A negative MFRACT word marks the fracture to withdraw; if none is found, iel stays 0 and nothing
// changes. With E0 = 10 and E = 4, the listing shows 40.0%, the stored rest is 6 and E0 becomes
// 3.999996.
void IMPFRA(int IMULT, int& NEWFRA, double& E0, double& E, int IELIMP, int NEL, std::int32_t* MFRACT,
            std::int32_t* MSTRU, int LPU, int& IERR) {
    if (IMULT <= 0 || NEWFRA <= 0) return;
    const double R = E / E0;
    int iel = 0, pos = 0;
    if (IMULT == 1) {
        if (IELIMP >= 1 && IELIMP <= NEL && MFRACT[IELIMP - 1] < 0) {
            pos = MFRACT[IELIMP - 1];
            MFRACT[IELIMP - 1] = 0;
            NEWFRA = 0;
            iel = IELIMP;
        }
    } else if (IMULT == 2) {
        // The loop clears each negative word it meets, but iel and pos keep the last one, so one
        // element is recorded even when several fractured.
        for (int e = 1; e <= NEL; ++e) {
            if (MFRACT[e - 1] >= 0) continue;
            pos = MFRACT[e - 1];
            MFRACT[e - 1] = 0;
            NEWFRA = 0;
            iel = e;
        }
    }
    if (iel == 0) return;
    const double rest = E0 - E;
    // The rest needs the old E0 and is therefore taken first. For a positive E the new E0 lies
    // just below it, so the E0 > E test in impact_check fails and the unloading follows in the
    // same call.
    E0 = 0.999999 * E;
    int e = 0;
    PTSTRU(MSTRU, key::IelImpFr, iel, LPU, e);
    PTSTRU(MSTRU, key::ImpPosFr, pos, LPU, e);
    PTTSTR(MSTRU, key::Eng_Rest, rest, LPU, e);
    if (e != 0) IERR = -1;
    for (int unit : {LUNITS.LTO, LPU}) {
        unit_write(unit, "");
        unit_write(unit, "Impact Terminated due to Fracture");
        unit_write(unit, ed::F(100.0 * R, 8, 1) + "% of specified energy applied");
        unit_write(unit, "Remaining energy will be transferred to next elem.");
        unit_write(unit, "");
    }
}

void IMPCON(std::int32_t* MLOADI, double* MLOADR, int ISTEP, double TLCMX, int LPU, int& IERR) {
    // NEWFRA is the counter that IMPFRA resets when it withdraws a fracture, so IMPFRA has to run
    // before this test.
    if (SIZCTL.NEWFRA != 0 || SIZCTL.NFRACT != 0) {
        unit_write(LPU, "");
        unit_write(LPU, "*** ERROR IN IMPCON ***");
        unit_write(LPU, " CANNOT UNLOAD IMPACT LOADS WITHIN FRACTURE LOAD CASE");
        IERR = -1;
        return;
    }
    if (SIZCTL.NLOADS + 1 > MAXDIM.MXLDS) {
        unit_write(LPU, "*** ERROR IN IMPCON ***");
        unit_write(LPU, " NLOADS IS GREATER THAN MXLDS  ");
        IERR = -1;
        return;
    }
    const int n = ++SIZCTL.NLOADS;
    const int c = SIZCTL.ILDROW;
    // every word of an entry moves with it, the time increment (real 5) too
    for (int k = n - 1; k >= c; --k) {
        std::copy_n(MLOADI + 2LL * (k - 1), 2, MLOADI + 2LL * k);
        std::copy_n(MLOADR + 5LL * (k - 1), 5, MLOADR + 5LL * k);
    }
    // The current entry now ends at ISTEP. The new entry gets its own first two reals and inherits
    // its other words from the copy; a TLCMX of 2.0 gives a first real of -0.2.
    MLOADI[2LL * (c - 1) + 1] = ISTEP;
    MLOADR[5LL * c] = -TLCMX / 10.0;
    MLOADR[5LL * c + 1] = sp(1.0e-4f);
}

double QALRAT(double D, const double* CURVE) {
    if (static_cast<int>(CURVE[curve_word::kPointCount]) != 10) return -1.0;
    // The sign of D is dropped, so both directions count alike. With start 0.02 and end 0.12, D =
    // -0.07 gives 0.5; below the start the result is negative and beyond the end it exceeds 1.
    return (std::fabs(D) - CURVE[curve_word::kJointStart]) /
           (CURVE[curve_word::kJointEnd] - CURVE[curve_word::kJointStart]);
}

void QALRED(double X, double* CURVE) {
    const int n = static_cast<int>(CURVE[curve_word::kPointCount]);
    // Scales in place, so a repeated call compounds; Qal_Update restores the values first. X =
    // 0.25 leaves 75% of each force.
    for (int i = 0; i < n; ++i) CURVE[curve_word::kPoints + i] *= 1.0 - X;
}

void Qal_Check(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    const auto mpdiv = ar_ref<I32>(IW, RW, "MPDIV");
    const auto mpqal = ar_ref<I32>(IW, RW, "MPQAL");
    const auto tqal = ar_ref<double>(IW, RW, "TQAL");
    auto tdiv = ar_ref<double>(IW, RW, "TDIV");
    auto trc = ar_ref<double>(IW, RW, "TRC");
    const auto melmat = ar_ref<I32>(IW, RW, "MELMAT");
    const auto matyp = ar_ref<I32>(IW, RW, "MATYP");
    const auto tmapa = ar_ref<double>(IW, RW, "TMAPA");
    const auto mfract = ar_ref<I32>(IW, RW, "MFRACT");
    const std::int64_t mx = MAXDIM.MXMAPR;
    for (int j = 1; j <= SIZCTL.NJOINT; ++j) {
        const std::vector<int> d = joint_springs(IW, RW, j);
        const int n = mpdiv(j + 1) - mpdiv(j);
        // Slot k of the joint in TDIV and TRC belongs to the k-th spring of this list, so a
        // different count would pair values with the wrong springs.
        if (static_cast<int>(d.size()) != n) return qal_error(LPU, "Qal_Check", IERR);
        for (int k = 1; k <= n; ++k) {
            const int D = d[k - 1];
            double& t = tdiv(mpdiv(j) + k - 1);
            // A fractured spring counts as fully used, whatever its deformation.
            if (mfract(D) >= 1) {
                t = 1.0;
                continue;
            }
            const int m = melmat(D);
            if (matyp(m) != 3) return qal_error(LPU, "Qal_Check", IERR);
            const double* ul = rowp(ar_ref<double>(IW, RW, "UL"), 12LL * (D - 1) + 1);
            double ratio = -1.0;
            // The deformation of a dof is end 2 less end 1 in the element's 12 displacements, for
            // dof 1 ul[6] - ul[0]. The largest ratio over the dofs with a curve governs the
            // spring.
            for (int i = 1; i <= 6; ++i) {
                const int c = nint(tmapa(mx * (m - 1) + spring_word::curve_of(i) + 1));
                if (c == 0) continue;
                ratio = std::max(ratio, QALRAT(ul[5 + i] - ul[i - 1], rowp(tmapa, mx * (c - 1) + 1)));
            }
            // A ratio of 1.3 becomes 0.999, which keeps the full 1.0 for fractured springs; a
            // negative ratio, also that of a spring without curves, becomes 0.
            t = ratio < 0.0 ? 0.0 : std::min(ratio, sp(0.999f));
        }
        // TRC receives the joint's n by n matrix times its n utilisations, so a spring's share can
        // depend on its neighbours at the joint.
        if (n > 0) MATPRD(tqal.at(mpqal(j)), tdiv.at(mpdiv(j)), trc.at(mpdiv(j)), n, n, 1, 0);
    }
}

void Qal_Update(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    const auto mpdiv = ar_ref<I32>(IW, RW, "MPDIV");
    const auto trc = ar_ref<double>(IW, RW, "TRC");
    const auto melmat = ar_ref<I32>(IW, RW, "MELMAT");
    const auto matyp = ar_ref<I32>(IW, RW, "MATYP");
    auto tmapa = ar_ref<double>(IW, RW, "TMAPA");
    auto mfract = ar_ref<I32>(IW, RW, "MFRACT");
    const std::int64_t mx = MAXDIM.MXMAPR;
    // the largest share that any spring dof asks of each curve in this step
    std::map<int, double> share;
    for (int j = 1; j <= SIZCTL.NJOINT; ++j) {
        const std::vector<int> d = joint_springs(IW, RW, j);
        const int n = mpdiv(j + 1) - mpdiv(j);
        if (static_cast<int>(d.size()) != n) return qal_error(LPU, "Qal_Update", IERR);
        for (int k = 1; k <= n; ++k) {
            const int D = d[k - 1];
            if (mfract(D) != 0) continue;
            const int m = melmat(D);
            if (matyp(m) != 3) return qal_error(LPU, "Qal_Update", IERR);
            const double x = trc(mpdiv(j) + k - 1);
            bool curve = false;
            for (int i = 1; i <= 6; ++i) {
                const int c = nint(tmapa(mx * (m - 1) + spring_word::curve_of(i) + 1));
                if (c == 0) continue;
                curve = true;
                // Springs may share a curve material. Shares of 0.2 and 0.35 on one curve leave
                // 0.35, applied once below rather than multiplied up.
                auto [it, fresh] = share.try_emplace(c, x);
                if (!fresh) it->second = std::max(it->second, x);
            }
            // While this mark stands, Qal_Check gives the spring a utilisation of 1.0 and this
            // routine passes over it.
            if (curve && x > sp(0.999f)) mfract(D) = 3;
        }
    }
    // each curve once, from its values before any reduction
    for (const auto& [c, x] : share) {
        double* curve = tmapa.at(mx * (c - 1) + 1);
        const int n = static_cast<int>(curve[curve_word::kPointCount]);
        if (n < 1) continue;
        double* forces = curve + curve_word::kPoints;
        // The values are saved only at a curve's first reduction. A force of 100 with shares 0.1
        // and then 0.2 becomes 90 and then 80, not 72.
        auto [it, fresh] = QALORG->curve.try_emplace(c, forces, forces + n);
        std::copy(it->second.begin(), it->second.end(), forces);
        QALRED(x, curve);
    }
}

void ACTEVT(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    const auto melact = ar_opt<I32>(IW, RW, "MELACT");
    if (!melact) return;
    const auto melex = ar_ref<I32>(IW, RW, "MELEX");
    for (int e = 1; e <= SIZCTL.NEL; ++e) {
        if (melact(e) == 0) continue;
        if (!append_event(IW, RW, melex(e), 4, 9, LPU)) {
            unit_write(LPU, "*** ERROR IN ACTEVT ***");
            IERR = -1;
            return;
        }
    }
}

void impact_check(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    std::int32_t* mstru = store_words(ar_ref<I32>(IW, RW, "MSTRU"));
    auto timpct = ar_ref<double>(IW, RW, "TIMPCT");
    const auto timpfo = ar_ref<double>(IW, RW, "TIMPFO");
    const int iel = ar_ref<I32>(IW, RW, "MIMPCT")(1);
    double E0 = timpct(4);
    double E = RUNSTA.EIMPTO + RUNSTA.EIMPIN + RUNSTA.EIMPEX + timpfo(6) + timpfo(7);
    PTTSTR(mstru, key::RelImpEn, E0 != 0.0 ? E / E0 : 0.0, LPU);
    IMPFRA(GTSTRU(mstru, key::iMultImp, LPU), SIZCTL.NEWFRA, E0, E, iel, SIZCTL.NEL,
           ar_ref<I32>(IW, RW, "MFRACT").data(), mstru, LPU, IERR);
    timpct(4) = E0;
    // Equality also ends the impact. An E0 lowered by IMPFRA has already been written back, so
    // later calls see it too.
    if (IERR != 0 || E0 > E) return;
    IMPCON(ar_ref<I32>(IW, RW, "MLOADI").data(), ar_ref<double>(IW, RW, "MLOADR").data(), RUNSTA.NSTROW,
           RUNSTA.ALEVEL, LPU, IERR);
    if (IERR != 0) return;
    // STRNEW calls this check only while IMPCSW is 1, so the unloading entry is not inserted again
    // in the next pass.
    SIZCTL.IMPCSW = -2;
    PTTSTR(mstru, key::TlcMXimp, RUNSTA.ALEVEL, LPU);
}

} // namespace zerin

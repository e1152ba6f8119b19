#include "dynamics/damper_forces.hpp"

#include "common/control_blocks.hpp"
#include "common/kernels.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "dynamics/dynamic_common.hpp"
#include "input/input_value_keys.hpp"
#include "loads/sea/sea_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "records/records_value_keys.hpp"
#include "solver/assembly.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace zerin {

namespace {

// Set once the run has been told that dampers of other types than dashpots give no forces.
RunBlock<bool> DAMPWARN;

} // namespace

void Damp02(const double* VEL, int IEL, const int* MNPC, const int* MPMNPC, const double* T, double* F,
            double* REC, double TIME, const DampDependencies& DEP, const double* UL, int MODE, int LPU,
            int& IERR) {
    // words 2-7 are dashpot coefficients only for type 1; other types keep their parameters there
    if (std::lround(REC[0]) != 1) return;
    auto fail = [&] {
        unit_write(LPU, "*** ERROR IN Damp02 ***");
        --IERR;
    };
    const int p = MPMNPC[IEL - 1], n = MPMNPC[IEL] - p;
    if (n < 1 || n > 2) return fail();
    double vl[12] = {};
    if (!damper_local_velocities(T, VEL, n, vl, LPU)) return fail();
    double f[6], P[6];
    for (int k = 1; k <= 6; ++k) {
        const double c = REC[k];
        f[k - 1] = P[k - 1] = 0.0;
        if (c < 1.0e-12) continue;
        const double v = n == 1 ? vl[k - 1] : vl[k + 5] - vl[k - 1];
        const double u = n == 1 ? UL[k - 1] : UL[k + 5] - UL[k - 1];
        f[k - 1] = -c * v;
        P[k - 1] = std::fabs(v * f[k - 1]);
        const int i = nint_code(REC[12 + k]);
        double g = 1.0;
        if (i >= 1 && !damper_dependency(DEP, i, u, v, TIME, LPU, g)) return fail();
        f[k - 1] *= g;
        P[k - 1] *= g;
    }
    double w[3];
    int ev = 0;
    VECTRA(T, f, w, 6, 3, 1, 2, LPU, ev);
    VECTRA(T, f, w, 6, 3, 4, 2, LPU, ev);
    if (ev != 0) return fail();
    double applied[6];
    for (int j = 1; j <= 6; ++j) {
        const double delta = f[j - 1] - REC[6 + j];
        REC[6 + j] = f[j - 1];
        REC[18 + j] = P[j - 1];
        applied[j - 1] = MODE == 1 ? f[j - 1] : delta;
    }
    const int n1 = MNPC[p - 1];
    const double s1 = n == 1 ? 1.0 : -1.0;
    for (int j = 0; j < 6; ++j) F[6 * (n1 - 1) + j] += s1 * applied[j];
    if (n == 2) {
        const int n2 = MNPC[p];
        for (int j = 0; j < 6; ++j) F[6 * (n2 - 1) + j] += applied[j];
    }
}

namespace {

// Adds the force -C v of a damper given by its local damping matrix C (order 6 N, by columns) to the
// nodal forces F, from its nodes' global velocities VEL; false when a turn of axes fails.
bool matrix_damper_force(const double* C, const double* T, const double* VEL, int N, int IEL, const int* MNPC,
                         const int* MPMNPC, double* F, int LPU) {
    double vl[12] = {}, f[12] = {}, w[3];
    if (!damper_local_velocities(T, VEL, N, vl, LPU)) return false;
    const int nord = 6 * N;
    for (int j = 0; j < nord; ++j)
        for (int i = 0; i < nord; ++i) f[i] -= C[static_cast<std::int64_t>(nord) * j + i] * vl[j];
    int ev = 0;
    for (int k = 0; k < N; ++k) {
        VECTRA(T, f, w, nord, 3, 6 * k + 1, 2, LPU, ev);
        VECTRA(T, f, w, nord, 3, 6 * k + 4, 2, LPU, ev);
    }
    if (ev != 0) return false;
    const int p = MPMNPC[IEL - 1];
    for (int k = 0; k < N; ++k) {
        const int node = MNPC[p - 1 + k];
        for (int j = 0; j < 6; ++j) F[6 * (node - 1) + j] += f[6 * k + j];
    }
    return true;
}

} // namespace

void Load_Damp(std::int32_t* IW, double* RW, double* F, int NELM, int MODE, int LPU, int& IERR) {
    const Ref1<std::int32_t> mstru = dyn_mstru(IW, RW);
    int e = 0;
    const int mxsprdmp = GTSTRU(mstru, key::MxSprDmp, LPU, e);
    const int nsprdamp = GTSTRU(mstru, key::NSPRDAMP, LPU, e);
    const double time = GTTSTR(mstru, key::Time, LPU, e);
    const int nnp = SIZCTL.NNP;
    auto fail = [&] {
        unit_write(LPU, "*** ERROR IN Load_Damp ***");
        --IERR;
    };
    const Ref1<double> sprdmp = ar_opt<double>(IW, RW, "SPRDMP");
    if (e != 0 || (nsprdamp > 0 && !sprdmp)) return fail();
    if (nsprdamp < 1 || !sprdmp) return;
    // -- nodal velocities of the current state (zero in an analysis without velocities) --
    std::vector<double> velnp(static_cast<std::size_t>(6 * nnp), 0.0);
    nodal_velocities(IW, RW, velnp.data());
    // the element nodes of the NELM elements, up to the last element's last node
    const Ref1<const std::int32_t> mpmnpc = ar_ref<const std::int32_t>(IW, RW, "MPMNPC");
    const std::int32_t* mpmnpc_words = view_head(mpmnpc, NELM >= 1 ? NELM + 1LL : 0);
    const std::int32_t* mnpc =
        view_head(ar_ref<const std::int32_t>(IW, RW, "MNPC"), NELM >= 1 ? mpmnpc(NELM + 1) - 1LL : 0);
    const Ref1<const std::int32_t> melex = ar_ref<const std::int32_t>(IW, RW, "MELEX");
    const Ref1<const double> ul = ar_ref<const double>(IW, RW, "UL");
    const Ref1<const double> trot = ar_ref<const double>(IW, RW, "TROT"); // 3 x 3 axes per element
    const DampDependencies dep = damper_dependencies(IW, RW, LPU, e);
    const Ref1<const double> eldamp = ar_opt<const double>(IW, RW, "ELDAMP");
    const Ref1<const std::int32_t> mpeldamp = ar_opt<const std::int32_t>(IW, RW, "MPELDAMP");
    double vel[12];
    for (int iel = 1; iel <= NELM; ++iel) {
        double* rec = sprdmp.at(static_cast<std::int64_t>(mxsprdmp) * (iel - 1) + 1);
        const long type = std::lround(rec[0]);
        if (type <= 0) continue;
        if (type != 1) {
            // The Rayleigh types act through their element damping matrix: with the dampers' forces
            // taken from the current velocities (MODE 1) the force is that matrix times the element's
            // local velocities; as loads of the change since the last step they give none.
            if (MODE == 1 && eldamp && mpeldamp && mpeldamp(iel + 1) > mpeldamp(iel)) {
                const int nn = mpmnpc(iel + 1) - mpmnpc(iel);
                if (nn < 1 || nn > 2) return fail();
                int en = 0;
                NODVAL(iel, mnpc, mpmnpc_words, velnp.data(), vel, 6, LPU, en);
                if (en != 0) return fail();
                if (!matrix_damper_force(eldamp.at(mpeldamp(iel)), view_span(trot, 9LL * (iel - 1) + 1, 9), vel,
                                         nn, iel, mnpc, mpmnpc_words, F, LPU))
                    return fail();
                continue;
            }
            if (MODE == 1) continue;
            // Words 2-7 and 8-13 of the other types hold their Rayleigh factors: no force is formed
            // from them, and none of them is overwritten.
            if (!*DAMPWARN)
                unit_write(LPU,
                           " *** WARNING IN Load_Damp ***  damper type" + ed::I(type, 4) + " of element" +
                               ed::I(melex(iel), 10) +
                               " acts through the damping matrix only; only dashpots (type 1) give forces");
            *DAMPWARN = true;
            continue;
        }
        const int nn = mpmnpc(iel + 1) - mpmnpc(iel);
        if (nn < 1 || nn > 2) return fail(); // a damper has one or two nodes
        int en = 0;
        NODVAL(iel, mnpc, mpmnpc_words, velnp.data(), vel, 6, LPU, en);
        if (en != 0) return fail();
        int ed = 0;
        Damp02(vel, iel, mnpc, mpmnpc_words, view_span(trot, 9LL * (iel - 1) + 1, 9), F, rec, time, dep,
               view_span(ul, 12LL * (iel - 1) + 1, 6LL * nn), MODE, LPU, ed);
        if (ed != 0) return fail();
    }
}

namespace {

// True when DMPSTAT is booked with room for the damping matrix of the step before after the
// dampers (the catalogue books it so in a run that keeps it).
bool previous_damping_room(std::int32_t* IW, double* RW) {
    const std::int64_t previous = ar_opt<double>(IW, RW, "C0DMPPRE") ? ar_len(IW, "C0DMPPRE") : 0;
    if (previous < 1 || !ar_opt<double>(IW, RW, "DMPSTAT")) return false;
    std::int64_t dampers = 0;
    for (const char* a : {"SPRDMP", "ESKEL0"}) dampers += ar_opt<double>(IW, RW, a) ? ar_len(IW, a) : 0;
    return ar_len(IW, "DMPSTAT") == 2 + dampers + previous;
}

} // namespace

void keep_damper_state(std::int32_t* IW, double* RW) {
    if (previous_damping_room(IW, RW))
        keep_state_arrays(IW, RW, "DMPSTAT", {"SPRDMP", "ESKEL0", "C0DMPPRE"});
    else
        keep_state_arrays(IW, RW, "DMPSTAT", {"SPRDMP", "ESKEL0"});
}

bool resume_damper_state(std::int32_t* IW, double* RW) {
    if (previous_damping_room(IW, RW))
        return resume_state_arrays(IW, RW, "DMPSTAT", {"SPRDMP", "ESKEL0", "C0DMPPRE"});
    return resume_state_arrays(IW, RW, "DMPSTAT", {"SPRDMP", "ESKEL0"});
}

bool previous_damping_kept(std::int32_t* IW, double* RW) {
    if (!previous_damping_room(IW, RW)) return false;
    const Ref1<const double> st = ar_ref<const double>(IW, RW, "DMPSTAT");
    return st(1) == 1.0 && st(2) == static_cast<double>(ar_len(IW, "DMPSTAT") - 2);
}

} // namespace zerin

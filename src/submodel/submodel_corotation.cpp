// Co-rotated frame of a beam's shell sub-model and the state update after a solution: the end
// increments of the beam lose their rigid-body part before they reach the support points, the
// beam's current frame is rebuilt from its end nodes, and the shell FE model's totals, coordinates,
// nodal rotations and element states follow each solved increment.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/rotation_update.hpp"
#include "common/element_types.hpp"
#include "common/geometry.hpp"
#include "common/kernels.hpp"
#include "common/vec3.hpp"
#include "elements/fibre/corotated_beam.hpp"
#include "elements/framework/instruction_words.hpp"
#include "input/input_value_keys.hpp"
#include "records/record_conventions.hpp"
#include "results/results_value_keys.hpp"
#include "submodel/submodel_analysis.hpp"
#include "submodel/submodel_element_loop.hpp"
#include "submodel/submodel_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

using I32 = std::int32_t;

// the shortest chord the frame is formed over (a single-precision 1e-10)
constexpr double kMinChord = 1.000000013351432e-10;

} // namespace

void VRK_Trans1(double* V, const double* T, int N, int NG, int IOP, int LPU, int& IERR) {
    double w[3];
    int e = 0;
    for (int g = 0; g < NG; ++g)
        for (int ir = 1; ir + 2 <= N; ir += 3)
            VECTRA(T, V + static_cast<std::ptrdiff_t>(g) * N, w, N, 3, ir, IOP, LPU, e);
    if (e != 0) framed_error(LPU, "VRK_Trans1", IERR);
}

void VRK_CoTran(double* D1, double* D2, double* U1, double* U2, double L, int LPU, int& IERR) {
    auto fail = [&] {
        error_in(LPU, "VRK_CoTran");
        IERR = -1;
    };
    if (L < kMinChord) return fail();
    const double d[3] = {D1[0], D1[1], D1[2]};
    const double e[3] = {D2[0] - d[0], D2[1] - d[1], D2[2] - d[2]};
    const double phi = D1[3];
    // translation of support point 1 off both points
    for (int k = 0; k < 3; ++k) {
        D1[k] = 0.0;
        D2[k] = e[k];
        U1[k] -= d[k];
        U2[k] -= d[k];
    }
    // The axial value of point 2: the previous one plus the change of the chord's length. The
    // increment's component along the previous axis, e(1), is that change to first order only: a
    // rigid turn of the beam by t would shorten it by L (1 - cos t) and load the shell with a strain
    // no motion made, so the length change is taken exactly (written without cancellation).
    const double chord = std::sqrt((L + e[0]) * (L + e[0]) + e[1] * e[1] + e[2] * e[2]);
    const double a = U2[0] - e[0] + (2.0 * L * e[0] + e[0] * e[0] + e[1] * e[1] + e[2] * e[2]) / (chord + L);
    // rigid rotation of the chord and twist of support point 1 off both points
    for (double* u : {U1, U2}) {
        u[3] -= phi;
        u[4] += e[2] / L;
        u[5] -= e[1] / L;
    }
    // the new chord frame: x along the chord, y and z turned by the twist of point 1
    double x[3] = {L + e[0], e[1], e[2]}, y[3], z[3];
    const double t[3] = {0.0, std::cos(phi), std::sin(phi)};
    int q = 0;
    RVNORM(x, 3, 1, q);
    if (q != 0) return fail();
    cross3(x, t, z);
    RVNORM(z, 3, 1, q);
    if (q != 0) return fail();
    cross3(z, x, y);
    RVNORM(y, 3, 1, q);
    if (q != 0) return fail();
    double R[9]; // rows x, y, z; by columns
    for (int j = 0; j < 3; ++j) R[3 * j] = x[j], R[3 * j + 1] = y[j], R[3 * j + 2] = z[j];
    double w[3];
    for (double* u : {U1, U2}) {
        VECTRA(R, u, w, 6, 3, 1, 1, LPU, q);
        VECTRA(R, u, w, 6, 3, 4, 1, LPU, q);
    }
    if (q != 0) return fail();
    U2[0] = a;
    U2[1] = 0.0;
    U2[2] = 0.0;
}

void VRK_Trans2(const double* DU, const double* TRANSI, double* USUPPR, double* USUP, double* DUSUP, double L,
                int NNPSUP, int LPU, int& IERR) {
    const int n = 6 * NNPSUP;
    std::copy(USUPPR, USUPPR + n, USUP);
    std::vector<double> w(DU, DU + n);
    int e = 0;
    VRK_Trans1(w.data(), TRANSI, 6, NNPSUP, 1, LPU, e);
    if (e == 0 && NNPSUP >= 2) {
        for (int k = 0; k < n; ++k) USUP[k] += w[k];
        VRK_CoTran(w.data(), w.data() + 6, USUP, USUP + 6, L, LPU, e);
    } else if (e == 0) {
        e = -1; // the chord needs two support points
    }
    if (e != 0) return framed_error(LPU, "VRK_Trans2", IERR);
    for (int k = 0; k < n; ++k) DUSUP[k] = USUP[k] - USUPPR[k];
    std::copy(USUP, USUP + n, USUPPR);
}

void VRK_NewFrame(const double* TRANS0, const double* X1, const double* X2, const double* TROT1,
                  const double* TROT2, const double* U1, const double* U2, double* T, int LPU, int& IERR) {
    const double none[3] = {0.0, 0.0, 0.0};
    int iecc[2] = {0, 0};
    double ecc1[3], ecc2[3], eldisp[7];
    int e = 0;
    BECO3D(0, LPU, DISTPP(X1, X2), none, none, TRANS0, TROT1, TROT2, X1, X2, U1, U2, iecc, ecc1, ecc2, eldisp,
           T, e);
    // the frame failure is reported under the transformation's name
    if (e != 0) framed_error(LPU, "VRK_Trans1", IERR);
}

void VRKUpdSys(I32* IWL, double* RWL, int LPU, int& IERR) {
    int e = 0;
    Ref1<I32> S = ar_ref<I32>(IWL, RWL, "MSTRU");
    const int NNP = GTSTRU(S, key::NNP, LPU, e), NDOF = GTSTRU(S, key::NDOF, LPU, e);
    if (e == 0 && (ar_len(IWL, "U") < NDOF || ar_len(IWL, "DU") < NDOF || NDOF < 6 * NNP)) e = -1;
    if (e == 0) {
        double* u = ar_ref<double>(IWL, RWL, "U").data();
        const double* du = ar_ref<double>(IWL, RWL, "DU").data();
        double* x = ar_ref<double>(IWL, RWL, "TCOORD").data();
        for (int k = 0; k < NDOF; ++k) u[k] += du[k];
        for (int n = 0; n < NNP; ++n)
            for (int k = 0; k < 3; ++k) x[3 * n + k] += du[6 * n + k];
        UpdTrotAll(NNP, du, ar_ref<double>(IWL, RWL, "TNROT").data(), LPU, e);
    }
    if (e != 0) {
        error_in(LPU, "VRKUpdSys");
        IERR = -1;
    }
}

void VRKELM(I32* IWL, double* RWL, I32*, double*, int LPU, int& IERR) {
    int e = 0;
    auto fail = [&] {
        error_in(LPU, "VRKELM");
        IERR = -1;
    };
    Ref1<I32> S = ar_ref<I32>(IWL, RWL, "MSTRU");
    const int ITER = GTSTRU(S, key::ITER, LPU, e);
    if (e != 0) return fail();
    SubElementLoop loop(IWL, RWL, LPU, e);
    if (e != 0) return fail();
    const std::string update = instr_word("**Update**");
    // the link beams' matrices, which the update does not use: one scratch for the whole pass rather
    // than one allocated for every link beam
    std::vector<double> k(144);
    for (int iel = 1; iel <= loop.NEL && e == 0; ++iel) {
        const int type = ar_ref<I32>(IWL, RWL, "MELTYP")(iel);
        if (type == kLinkBeamType) {
            const int h = ar_ref<I32>(IWL, RWL, "MPELHI")(iel);
            VRK_Beam(iel, k.data(), ar_ref<double>(IWL, RWL, "ELHIST").at(h),
                     ar_ref<I32>(IWL, RWL, "MNPC").data(), ar_ref<I32>(IWL, RWL, "MPMNPC").data(),
                     ar_ref<double>(IWL, RWL, "TCOORD").data(),
                     ar_ref<double>(IWL, RWL, "TFLE").at(ar_ref<I32>(IWL, RWL, "MPEVEC")(iel)),
                     ar_ref<double>(IWL, RWL, "U").data(), ar_ref<double>(IWL, RWL, "TNROT").data(), LPU, e);
        } else if (type == kQuadShellType || type == kTriShellType || type == kLineSpringType) {
            loop.element(type, update, iel, ITER, e);
        }
    }
    loop.release(e);
    if (e != 0) return fail();
}

void VRK_Ini_LocCoo(I32* IWL, double* RWL, int LPU, int& IERR) {
    // the co-rotated formulation (I_CORO 1) needs no element frames of its own
    int e = 0;
    Ref1<I32> S = ar_ref<I32>(IWL, RWL, "MSTRU");
    GTSTRU(S, key::NNP, LPU, e);
    GTSTRU(S, key::I_CORO, LPU, e);
    if (e != 0) {
        error_in(LPU, "VRK_Ini_LocCoo");
        IERR = -1;
    }
}

} // namespace zerin

#include "elements/spring/spring_formulation3.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/element_types.hpp"
#include "common/element_words.hpp"
#include "common/geometry.hpp"
#include "common/kernels.hpp"
#include "common/nearest_integer.hpp"
#include "common/transformations.hpp"
#include "elements/transform/element_transforms.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

namespace lw = line_spring_word;
namespace f3h = line_spring_history_word;

// Block starts a, b, c, d, e, f, g (1-based words of the history block).
constexpr int kA = 12, kB = 27, kC = 37, kD = 47, kE = 51, kF = 55, kG = 105;
constexpr int kMatrixWords = 24 * 24;
constexpr int kShellTypes[] = {kQuadShellType, kTriShellType};

double& word(double* H, int W) {
    return H[W - 1];
}

double word(const double* H, int W) {
    return H[W - 1];
}

const double* point(const double* TCOORD, int N) {
    return TCOORD + 3LL * (N - 1);
}

// The node list of element IEL.
const std::int32_t* nodes(int IEL, const std::int32_t* MNPC, const std::int32_t* MPMNPC, int& NN) {
    NN = MPMNPC[IEL] - MPMNPC[IEL - 1];
    return MNPC + MPMNPC[IEL - 1] - 1;
}

// First shell element at node N4 that also lies at node N1; 0 when they share none.
int shared_shell(int N1, int N4, const std::int32_t* MELTYP, const std::int32_t* MELNP,
                 const std::int32_t* MNELNP, int MXELNP) {
    const std::int32_t* at1 = MELNP + static_cast<std::int64_t>(MXELNP) * (N1 - 1);
    const std::int32_t* at4 = MELNP + static_cast<std::int64_t>(MXELNP) * (N4 - 1);
    auto is_shell = [&](int e) {
        return std::find(std::begin(kShellTypes), std::end(kShellTypes), MELTYP[e - 1]) !=
               std::end(kShellTypes);
    };
    for (int k = 0; k < MNELNP[N4 - 1]; ++k) {
        const int e = at4[k];
        for (int i = 0; i < MNELNP[N1 - 1]; ++i)
            if (at1[i] == e && is_shell(e)) return e;
    }
    return 0;
}

void spring30_error(int LPU, int& IERR) {
    unit_write(LPU, "*** Error in Spring30 ***");
    --IERR;
}

// The element's axes from its three axis points, into its TROT matrix.
void element_axes(int IEL, const double* H, const double* TCOORD, double* TROT, int LPU, int& IERR) {
    const int p1 = nint_code(word(H, kA)), p2 = nint_code(word(H, kA + 1)), p3 = nint_code(word(H, kA + 2));
    TRAN3P(point(TCOORD, p1), point(TCOORD, p2), point(TCOORD, p3), TROT + 9LL * (IEL - 1), LPU, IERR);
}

// The deformation pairs A = N2 - N1 and B = N3 - N4 in element axes and the four joint deformations.
void joint_deformations(int IEL, const double* TROT, const std::int32_t* MNPC, const std::int32_t* MPMNPC,
                        const double* U, double* A, double* B, double* DEF, int LPU, int& IERR) {
    int nn = 0;
    const std::int32_t* n = nodes(IEL, MNPC, MPMNPC, nn);
    const double* u1 = U + 6LL * (n[0] - 1);
    const double* u2 = U + 6LL * (n[1] - 1);
    const double* u3 = U + 6LL * (n[2] - 1);
    const double* u4 = U + 6LL * (n[3] - 1);
    for (int i = 0; i < 6; ++i) {
        A[i] = u2[i] - u1[i];
        B[i] = u3[i] - u4[i];
    }
    const double* T = TROT + 9LL * (IEL - 1);
    double w[3];
    for (double* v : {A, B})
        for (int ir : {1, 4}) {
            int e = 0;
            VECTRA(T, v, w, 6, 3, ir, 1, LPU, e);
            if (e != 0) IERR = -1;
        }
    DEF[0] = -A[1];
    DEF[1] = A[3];
    DEF[2] = -B[1];
    DEF[3] = B[3];
}

// The joint deformations into the current state of H and their increments DDEF over the previous
// state; false when the deformation pairs could not be turned into element axes.
bool measure(int IEL, double* H, const double* TROT, const std::int32_t* MNPC, const std::int32_t* MPMNPC,
             const double* U, double* A, double* B, double* DDEF, int LPU) {
    double def[4];
    int e = 0;
    joint_deformations(IEL, TROT, MNPC, MPMNPC, U, A, B, def, LPU, e);
    for (int i = 0; i < 4; ++i) {
        word(H, kF + f3h::kDeformations + i) = def[i];
        DDEF[i] = def[i] - word(H, kG + f3h::kDeformations + i);
    }
    return e == 0;
}

// New joint forces F and stiffness K from the joint state service, kept in H.
void new_state(double* H, const double* DDEF, double* F, double* K, const JointSpringServices& SV) {
    ZERIN_SERVICE(SV, Spring3_u1)(H + kB - 1, H + kC - 1, DDEF, H + kE - 1, F, K, H + kG - 1, H + kF - 1);
    std::copy(F, F + 4, H + kD - 1);
    std::copy(K, K + 16, H + kF - 1 + f3h::kStiffness);
}

// Element end forces EF in global axes from the line-spring forces F and the tie stiffness s1 of H.
bool end_forces(int IEL, const double* H, const double* F, const double* A, const double* B,
                const std::int32_t* MPMNPC, const std::int32_t* MELECC, const double* ECC, const double* TROT,
                double* EF, int LPU, const JointSpringServices& SV) {
    double local[24];
    int e = 0;
    ZERIN_SERVICE(SV, Spring3_EndF)(local, F, H[f3h::kScale1], A, B, LPU, e);
    if (e == 0) TLGVEC(IEL, MPMNPC, MELECC, ECC, TROT, local, EF, LPU, e);
    return e == 0;
}

} // namespace

void Spring30(int IEL, double* H, int NH, const double* TMAPA, int MXMAPR, const std::int32_t* MELMAT,
              const double* TCRGEO, int MXGEPR, const std::int32_t* MELGEO, const std::int32_t* MELTYP,
              const std::int32_t* MNPC, const std::int32_t* MPMNPC, const std::int32_t* MELNP,
              const std::int32_t* MNELNP, int MXELNP, const double* TCOORD, int LPU, int& IERR) {
    int nn = 0;
    const std::int32_t* n = nodes(IEL, MNPC, MPMNPC, nn);
    if (nn != 4 || MELGEO[IEL - 1] < 1) {
        unit_write(LPU, "*** Error in Spring30 ***");
        unit_write(LPU,
                   "    Element nodes :" + ed::I(nn, 6) + "   cross-section :" + ed::I(MELGEO[IEL - 1], 6));
        --IERR;
        return;
    }
    const double* geo = TCRGEO + static_cast<std::int64_t>(MXGEPR) * (MELGEO[IEL - 1] - 1);
    const double D = geo[lw::kThickness], a1 = geo[lw::kDepth1], a2 = geo[lw::kDepth2];
    const int N1 = n[0], N2 = n[1], N3 = n[2], N4 = n[3];
    // The crack depths a1, a2 must stay below half the thickness.
    if (a1 >= 0.5 * D || a2 >= 0.5 * D) {
        unit_write(LPU, "*** Error in Spring30 ***");
        unit_write(LPU,
                   "    Crack depth not below half the thickness :" + ed::E(std::max(a1, a2), 12, 3, 0, 1));
        --IERR;
        return;
    }
    // The ligament law divides by Young's modulus and the flow stress and takes the root of the crack
    // depths.
    const double* mat = TMAPA + static_cast<std::int64_t>(MXMAPR) * (MELMAT[IEL - 1] - 1);
    const double young = mat[lw::kYoung], flow = mat[lw::kFlowStress];
    if (!(young > 0.0) || !(flow > 0.0) || a1 < 0.0 || a2 < 0.0) {
        unit_write(LPU, "*** Error in Spring30 ***");
        unit_write(LPU, "    Young's modulus, flow stress :" + ed::E(young, 12, 3, 0, 1) +
                            ed::E(flow, 12, 3, 0, 1) + "   crack depths :" + ed::E(a1, 12, 3, 0, 1) +
                            ed::E(a2, 12, 3, 0, 1));
        --IERR;
        return;
    }
    std::array<int, 3> axis{};
    if (nint_code(geo[lw::kAxisMarker]) == -99 && DISTPP(point(TCOORD, N2), point(TCOORD, N1)) > D / 5.0) {
        axis = {N2, N3, N1};
    } else {
        const int E = shared_shell(N1, N4, MELTYP, MELNP, MNELNP, MXELNP);
        if (E == 0) {
            unit_write(LPU, "*** Error in Spring30 ***");
            unit_write(LPU, "    No shell element shared by the nodes" + ed::I(N1, 8) + ed::I(N4, 8));
            --IERR;
            return;
        }
        int ne = 0;
        const std::int32_t* en = nodes(E, MNPC, MPMNPC, ne);
        const int k = static_cast<int>(std::find(en, en + ne, N1) - en);
        const int next = en[(k + 1) % ne], before = en[(k + ne - 1) % ne];
        if (next != N4) return spring30_error(LPU, IERR);
        axis = {N1, next, before};
    }
    if (NH != kJointElementHistory) return spring30_error(LPU, IERR);
    std::fill(H, H + NH, 0.0);
    H[f3h::kSign] = -kJointElementHistory;
    const int starts[7] = {kA, kB, kC, kD, kE, kF, kG};
    for (int i = 0; i < 7; ++i) H[f3h::kBlockStarts + i] = starts[i];
    for (int i = 0; i < 3; ++i) word(H, kA + i) = axis[static_cast<std::size_t>(i)];
    std::copy(mat + lw::kYoung, mat + lw::kYoung + lw::kKeptMaterialWords, H + kB - 1);
    word(H, kC) = DISTPP(point(TCOORD, N1), point(TCOORD, N4));
    std::copy(geo + lw::kThickness, geo + lw::kThickness + lw::kKeptSectionWords, H + kC);
}

void Spring3_Axes(int IEL, const double* H, const double* TCOORD, double* TROT, int LPU, int& IERR) {
    int e = 0;
    element_axes(IEL, H, TCOORD, TROT, LPU, e);
    if (e != 0) --IERR;
}

void Spring31(int IEL, double* H, double* EK, double* EF, const double* TCOORD, double* TROT,
              const std::int32_t* MELECC, const double* ECC, const std::int32_t* MNPC,
              const std::int32_t* MPMNPC, const double* U, double* STORED, int NSTORED, int LPU, int& IERR,
              const JointSpringServices& SV) {
    int e = 0;
    auto failed = [&] {
        unit_write(LPU, "**** ERROR IN ROUTINE - Spring31    ");
        IERR = -1;
    };
    // The stiffness is kept for a recall: the block must hold the whole matrix.
    if (NSTORED < kMatrixWords) return failed();
    const bool first = H[f3h::kSign] < 0.0;
    if (first) {
        H[f3h::kSign] = kJointElementHistory;
        element_axes(IEL, H, TCOORD, TROT, LPU, e);
        if (e != 0) return failed();
    }
    double A[6], B[6], ddef[4], F[4], K[16];
    if (!measure(IEL, H, TROT, MNPC, MPMNPC, U, A, B, ddef, LPU)) return failed();
    if (first) {
        new_state(H, ddef, F, K, SV);
        // the material words from word 2 on stand in block b
        const double tie_scale = word(H, kB + lw::kTieScale - lw::kYoung);
        H[f3h::kScale1] = tie_scale * K[0];
        H[f3h::kScale2] = tie_scale * K[15];
    } else {
        std::copy(H + kF - 1 + f3h::kStiffness, H + kF - 1 + f3h::kStiffness + 16, K);
        std::copy(H + kD - 1, H + kD + 3, F);
        // Without iterations the step goes where its predictor sends it: the tangent of the return
        // that ended the last step is that step's, not the one the state now has (a yielded point
        // would then flow in the direction of the last step's trial); the predictor takes the
        // tangent of the converged state.
        if (SIZCTL.ITMAX == 0 && SV.Spring3_Kp != nullptr)
            SV.Spring3_Kp(H + kB - 1, H + kC - 1, H + kG - 1, K);
    }
    ZERIN_SERVICE(SV, Spring3_u2)(EK, K, H[f3h::kScale1], H[f3h::kScale2], LPU, e);
    if (e != 0) return failed();
    std::copy(EK, EK + kMatrixWords, STORED);
    const int no_offsets[4] = {};
    TRAMLG(24, 4, no_offsets, TROT + 9LL * (IEL - 1), ECC, EK, LPU, e);
    if (e != 0 || !end_forces(IEL, H, F, A, B, MPMNPC, MELECC, ECC, TROT, EF, LPU, SV)) return failed();
}

void Spring32(int IEL, double* H, double* EF, const double* TCOORD, double* TROT, const std::int32_t* MELECC,
              const double* ECC, const std::int32_t* MNPC, const std::int32_t* MPMNPC, const double* U,
              int LPU, int& IERR, const JointSpringServices& SV) {
    int e = 0;
    auto failed = [&] {
        unit_write(LPU, "**** ERROR IN ROUTINE - Spring32    ");
        IERR = -1;
    };
    element_axes(IEL, H, TCOORD, TROT, LPU, e);
    if (e != 0) return failed();
    double A[6], B[6], ddef[4], F[4], K[16];
    if (!measure(IEL, H, TROT, MNPC, MPMNPC, U, A, B, ddef, LPU)) return failed();
    new_state(H, ddef, F, K, SV);
    if (!end_forces(IEL, H, F, A, B, MPMNPC, MELECC, ECC, TROT, EF, LPU, SV)) return failed();
}

void Spring34(int IEL, const double* H, const double* TROT, const std::int32_t* MNPC,
              const std::int32_t* MPMNPC, const double* DU, double& FACTOR, int LPU, int& IERR,
              const JointSpringServices& SV) {
    // Only a block whose axes the first stiffness call has built holds a state to start from.
    if (nint_code(H[f3h::kSign]) != kJointElementHistory || SV.Spring3_Share == nullptr) return;
    double A[6], B[6], def[4];
    int e = 0;
    joint_deformations(IEL, TROT, MNPC, MPMNPC, DU, A, B, def, LPU, e);
    if (e != 0) {
        unit_write(LPU, "**** ERROR IN ROUTINE - Spring34    ");
        IERR = -1;
        return;
    }
    for (double& d : def) d *= FACTOR;
    const double share = SV.Spring3_Share(H + kB - 1, H + kC - 1, def, H + kG - 1);
    if (share < 1.0) FACTOR *= share;
}

void Spring33(int, double* H, double*, double* UPL, int& EVENT, int LPU, int& IERR,
              const JointSpringServices& SV) {
    EVENT = 0;
    // Only a block whose axes the first stiffness call has built holds a state to keep.
    if (nint_code(H[f3h::kSign]) != kJointElementHistory) {
        unit_write(LPU, "*** ERROR IN Spring33 ***");
        IERR = -1;
        return;
    }
    std::copy(H + kD - 1, H + kD + 3, H + kE - 1);
    std::copy(H + kF - 1, H + kF - 1 + f3h::kStateWords, H + kG - 1);
    ZERIN_SERVICE(SV, Spring3_Res)(UPL, H + kF - 1, H + kB - 1, H + kC - 1);
}

} // namespace zerin

#include "analysis/iteration_control.hpp"

#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/kernels.hpp"
#include "common/vec3.hpp"
#include "elements/dispatch/x_dispatch.hpp"
#include "elements/fibre/fibre_beam.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "solver/prescribed_dofs.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

#include <array>
#include <cmath>
#include <cstdlib>

namespace zerin {

namespace {

// Outcomes x1..x5 of the status rules, for the predictor (row 0) and for the states 2 to 6.
constexpr std::array<std::array<int, 5>, 7> kStatusRows{{
    {1, 0, 1, 1, 1},      // predictor
    {0, 0, 0, 0, 0},      // (state 1 selects no row)
    {1, -3, -3, -3, -3},  // stable load
    {-3, -3, -3, -3, -3}, // zero stiffness
    {-3, -3, 1, 1, -3},   // stable unloading
    {-3, -3, 1, 1, 1},    // unstable unloading
    {-3, -3, -3, 1, 1},   // spring-back
}};

// Ignore flags 1..9 from the decimal digits of ITERSKIP.
std::array<bool, 10> ignore_flags(int ITERSKIP) {
    std::array<bool, 10> f{};
    for (int n = ITERSKIP; n > 0; n /= 10) f[static_cast<std::size_t>(n % 10)] = n % 10 != 0;
    return f;
}

// Screen line of a crazy norm: the text, then the value.
void screen(std::string_view text, double v) {
    unit_write(LUNITS.LTO, std::string(text) + ed::E(v, 14, 6));
}

// NORM := |V| / |REF| * |DRMIN| (0 for a zero reference), the squares formed by DOT. A value above
// 1.0e35 is reported on the screen under TEXT with its two squares (and the step factor for the
// displacement norm): true.
template <class Dot>
bool relative_norm(std::string_view TEXT, const double* V, const double* REF, int NEQ, double DRMIN,
                   double& NORM, Dot DOT) {
    const double t1 = DOT(V, V, NEQ), t2 = DOT(REF, REF, NEQ);
    NORM = t2 == 0.0 ? 0.0 : std::sqrt(t1 / t2 * DRMIN * DRMIN);
    if (NORM <= 1.0e35) return false;
    screen(TEXT, NORM);
    screen(" Test1       : ", t1);
    screen(" Test2       : ", t2);
    if (TEXT.find("DITEST") != std::string_view::npos) screen(" DrMin       : ", DRMIN);
    return true;
}

} // namespace

double displacement_dot(const double* A, const double* B, int NEQ, const double* W) {
    if (W == nullptr) return dot(A, B, NEQ);
    double s = 0.0;
    for (int k = 0; k < NEQ; ++k) s += A[k] * B[k] / (W[k] * W[k]);
    return s;
}

double load_dot(const double* A, const double* B, int NEQ, const double* W) {
    if (W == nullptr) return dot(A, B, NEQ);
    double s = 0.0;
    for (int k = 0; k < NEQ; ++k) s += A[k] * B[k] * (W[k] * W[k]);
    return s;
}

int iteration_state(double CSTF0, double CSTFU, double CMIN, double CMINEG, double CNEG) {
    if (CSTF0 > CSTFU) return kSpringBack;
    if (CSTF0 > CMIN) return kStableLoad;
    if (CSTF0 > CMINEG) return kZeroStiffness;
    if (CSTF0 > CNEG) return kStableUnload;
    return kUnstableUnload;
}

void Iter_Control(std::string_view STAGE, const IterLimits& L, IterOutcome& O, const IterVectors& V, int LPU,
                  int& IERR) {
    // The body reads the fields under their own short names.
    const int ITERSKIP = L.ITERSKIP, ITMAX = L.ITMAX, ITER = L.ITER, IARCBC = L.IARCBC, ITKDS = L.ITKDS,
              ITKDSO = L.ITKDSO, IDYNSW = L.IDYNSW, NEQ = L.NEQ, ISTEPC = L.ISTEPC, NWEVEC = L.NWEVEC;
    const double CSTF = L.CSTF, CSTF0 = L.CSTF0, CSTFU = L.CSTFU, CMIN = L.CMIN, CMINEG = L.CMINEG,
                 CNEG = L.CNEG, DRMIN = L.DRMIN;
    int &ISTAT = O.ISTAT, &ISTATE = O.ISTATE;
    double &DITEST = O.DITEST, &LOTEST = O.LOTEST, &DRMIN0 = O.DRMIN0, &TLCMX = O.TLCMX, &DINRM1 = O.DINRM1,
           &LONRM1 = O.LONRM1, &SLAMIT = O.SLAMIT, &ARCRED = O.ARCRED;
    double *DR = V.DR, *DR2 = V.DR2, *RDIINC = V.RDIINC, *RLOINC = V.RLOINC, *RNOINC = V.RNOINC, *DQL = V.DQL;
    const double* DRNO = V.DRNO;
    const std::array<bool, 10> ign = ignore_flags(ITERSKIP);
    if (STAGE.substr(0, 6) != "Stage1") {
        unit_write(LPU, "*** ERROR IN Iter_Control ***");
        IERR = -1;
        return;
    }
    // -- status from the current stiffness parameter, by the row of the predictor or of the state --
    ISTATE = iteration_state(CSTF0, CSTFU, CMIN, CMINEG, CNEG);
    const std::array<int, 5>& x = kStatusRows[ITER == 0 ? 0 : static_cast<std::size_t>(ISTATE)];
    const double v = CSTF;
    ISTAT = 1;
    if (v < CSTFU) ISTAT = v <= CMIN ? 1 : x[0];
    if (v < CMIN && !(v <= CMINEG)) ISTAT = x[1];
    if (v < CMINEG && !(v <= CNEG)) ISTAT = x[2];
    if (v < CNEG) ISTAT = x[3];
    if (v > CSTFU) ISTAT = x[4];
    // The pivot count of an iteration is compared with the factorisation before it. A predictor's
    // count differs from the last step's whenever the path passes a limit point or a hinge forms or
    // unloads (its repeat refactorises): ending the step there would end it before any increment,
    // a step of zero length; the predictor's count only sets the direction of the increment.
    if (ITER > 0 && ITKDS != ITKDSO) {
        ISTAT = -3;
        ISTATE = kPivotsChanged;
    }
    if (ISTAT == -3 && ign[static_cast<std::size_t>(ISTATE)]) ISTAT = 1;
    // -- arc-length correction of an iteration --
    // ARCRED is the correction this iteration applies (the loads and the prescribed increments of
    // the iteration are scaled by it): none unless the arc length applies one.
    if (ITER > 0) ARCRED = 0.0;
    const int nit = std::abs(ITMAX);
    if (ISTAT != 0 && ITER > 0 && nit > 0 && IARCBC == 1) {
        int e = 0;
        ARCIT3(V, L, O, ign[8], ign[9], LPU, e, ISTAT == -3);
        if (e != 0) {
            unit_write(LPU, "*** ERROR IN Iter_Control ***");
            IERR = -1;
            return;
        }
        if (ISTAT == -3) return;
    }
    if (ITER > 0) {
        if (NWEVEC > 0) RVFILL(DQL, NWEVEC, 1, 0.0);
    } else {
        ARCINI(DR, DR2, DRNO, RDIINC, RLOINC, RNOINC, NEQ, ISTEPC, IDYNSW, DRMIN, DRMIN0, SLAMIT, DINRM1,
               LONRM1, V.EQW);
    }
    if (nit == 0) return;
    // -- norms and the iteration line --
    // (a rotation counts as the translation it gives over the structure's length, a moment as the
    // force that gives it: the same model in other units iterates alike)
    const auto ddot = [&](const double* A, const double* B, int N) {
        return displacement_dot(A, B, N, V.EQW);
    };
    const auto ldot = [&](const double* A, const double* B, int N) { return load_dot(A, B, N, V.EQW); };
    if (relative_norm(" Crazy DITEST: ", DR, RDIINC, NEQ, DRMIN, DITEST, ddot)) DITEST = 1.0e30;
    if (relative_norm(" Crazy LOTEST: ", DR2, RLOINC, NEQ, DRMIN, LOTEST, ldot)) DITEST = 1.0e30;
    if (ITER == 0)
        unit_write(LPU, std::string("  =======  ITER.  LOAD LEVEL  CUR.STIFN.") +
                            "   LOAD NORM   DISPL.NORM   =======");
    unit_write(LPU, ed::X(9) + ed::I(ITER, 7) + ed::E(TLCMX, 12, 4) + ed::E(CSTF, 12, 4) +
                        ed::E(LOTEST, 12, 4) + ed::E(DITEST, 13, 4));
}

void ARCINI(const double* DR, const double* DR2, const double* DRNO, double* RDIINC, double* RLOINC,
            double* RNOINC, int NEQ, int ISTEPC, int IDYNSW, double DRMIN, double& DRMIN0, double& SLAMIT,
            double& DINRM1, double& LONRM1, const double* EQW) {
    DRMIN0 = DRMIN;
    SLAMIT = 0.0;
    if (NEQ > 0) {
        RVSCAL(DR, RDIINC, NEQ, 1, DRMIN);
        RVSCAL(DR2, RLOINC, NEQ, 1, DRMIN);
        RVSCAL(DRNO, RNOINC, NEQ, 1, DRMIN);
    }
    if ((ISTEPC == 1 && IDYNSW < 2) || (ISTEPC == 2 && IDYNSW == 2)) {
        DINRM1 = std::sqrt(displacement_dot(RDIINC, RDIINC, NEQ, EQW));
        LONRM1 = std::sqrt(load_dot(RLOINC, RLOINC, NEQ, EQW));
    }
}

void ARCIT3(const IterVectors& V, const IterLimits& L, IterOutcome& O, bool IGN8, bool IGN9, int, int& IERR,
            bool ENDING) {
    // The body reads the fields under their own short names.
    const int NEQ = L.NEQ;
    const double DP = L.DP, ARCLIM = L.ARCLIM, DRMIN0 = O.DRMIN0, DINRM1 = O.DINRM1, LONRM1 = O.LONRM1;
    int &ISTAT = O.ISTAT, &ISTATE = O.ISTATE;
    double &TLCMX = O.TLCMX, &ARCRED = O.ARCRED, &SLAMIT = O.SLAMIT;
    double *DR = V.DR, *DR2 = V.DR2, *R = V.R, *RNO = V.RNO;
    const double *RDIINC = V.RDIINC, *RLOINC = V.RLOINC, *RDITRY = V.RDITRY, *RNOINC = V.RNOINC;
    const double s1 = DINRM1 * DINRM1, s2 = LONRM1 * LONRM1;
    // Reference norms of zero leave no constraint to apply: the combination's first step moved no
    // equation or loaded none (member loads on members held at both ends load no equation). The
    // iterations go on under load control: ending them here would end every step of the combination
    // unconverged, whatever its out-of-balance.
    if (s1 == 0.0 || s2 == 0.0) return;
    // (the inner products weighed as the reference norms are: independent of the model's units)
    const double a = displacement_dot(RDIINC, DR, NEQ, V.EQW);
    const double b = displacement_dot(RDIINC, RDITRY, NEQ, V.EQW) / s1;
    const double c = load_dot(RLOINC, RLOINC, NEQ, V.EQW) / s2;
    if (std::fabs(b + c) < 1.0e-10) {
        if (!IGN8) {
            ISTAT = -3;
            ISTATE = kArcDegenerate;
            return;
        }
        return;
    }
    ARCRED = -(a / s1) / (b + c);
    if (ARCLIM > 1.0e-6) {
        if (SLAMIT + ARCRED > ARCLIM) ARCRED = ARCLIM - SLAMIT;
        if (SLAMIT + ARCRED < -ARCLIM) ARCRED = -(ARCLIM + SLAMIT);
    }
    // In a pass that already ends the step the correction moves the load level but not the
    // displacements, which no further pass brings up to it. One that would carry the load beyond
    // the step's whole increment could leave the step far from the level its displacements hold
    // (the digit 9 lets the arc length go beyond only while the iterations go on): the step then
    // ends without it, on the state of the pass before.
    if (ENDING && IGN9 && std::fabs(SLAMIT + ARCRED) > 1.0) {
        ARCRED = 0.0;
        return;
    }
    SLAMIT += ARCRED;
    if (std::fabs(SLAMIT) <= 1.0 || IGN9) {
        RVLINC(DR2, RLOINC, DR2, NEQ, 1, ARCRED);
        RVLINC(DR, RDITRY, DR, NEQ, 1, ARCRED);
        TLCMX += DP * DRMIN0 * ARCRED;
        RVLINC(R, RLOINC, R, NEQ, 1, ARCRED);
        RVLINC(RNO, RNOINC, RNO, NEQ, 1, ARCRED);
    } else {
        ISTAT = -3;
        ISTATE = kArcBeyond;
    }
    (void)IERR;
}

namespace {

// The constant terms of the prescribed dofs' constraint equations := FACTOR times the step's
// prescribed increments DRPDIS (0 when FACTOR is 0). FAILED is the error line of the caller (ITRCTR:
// ItrCtr, which names the label of its constraint write).
void write_prescribed(std::int32_t* IW, double* RW, double FACTOR, bool ITRCTR, const char* FAILED, int LPU,
                      int& IERR) {
    int e = 0;
    const int np = GTSTRU(ar_ref<std::int32_t>(IW, RW, "MSTRU"), key::NPDOF, LPU, e);
    if (e != 0) {
        unit_write(LPU, FAILED);
        --IERR;
        return;
    }
    if (np <= 0) return;
    int pos = 0;
    ARBOOK(IW, "TSCRA", pos, np, "SKIP", "RE", LPU, e);
    if (e != 0) {
        unit_write(LPU, FAILED);
        --IERR;
        return;
    }
    Ref1<double> t = ar_ref<double>(IW, RW, "TSCRA");
    if (FACTOR == 0.0)
        RVFILL(t.data(), np, 1, 0.0);
    else
        RVSCAL(ar_ref<const double>(IW, RW, "DRPDIS").data(), t.data(), np, 1, FACTOR);
    int ep = 0;
    PDICEQ(t.data(), ar_ref<double>(IW, RW, "TTCC").data(), SIZCTL.NCEQ, np,
           ar_ref<const std::int32_t>(IW, RW, "MPMCEQ").data(),
           ar_ref<const std::int32_t>(IW, RW, "MMCEQ").data(),
           ar_ref<const std::int32_t>(IW, RW, "MPDOFS").data(), 1, LPU, ep);
    if (ep != 0) {
        unit_write(LPU,
                   ITRCTR ? "*** ERROR IN ITRCTR AT LABEL " + ed::I(901, 5) + " ***" : std::string(FAILED));
        unit_write(LPU, "   Error return from PDICEQ");
        IERR = -1;
        return;
    }
    ARFREE(IW, "TSCRA", "NOCLEAN", LPU, e);
    if (e != 0) {
        unit_write(LPU, FAILED);
        --IERR;
    }
}

} // namespace

void ItrCtr(std::int32_t* IW, double* RW, int ITER, int LPU, int& IERR) {
    if (ITER != 1) return;
    write_prescribed(IW, RW, 0.0, true, "*** ERROR IN ItrCtr ***", LPU, IERR);
}

void arc_prescribed_increments(std::int32_t* IW, double* RW, double FACTOR, int LPU, int& IERR) {
    write_prescribed(IW, RW, FACTOR, false, "*** ERROR IN Iter_Control ***", LPU, IERR);
}

void UNBAL(std::int32_t* IW, double* RW, int& IERR) {
    const int lpu = LUNITS.LPU;
    const int nnp = SIZCTL.NNP, nel = SIZCTL.NEL;
    Ref1<double> reac = ar_ref<double>(IW, RW, "REAC");
    RVFILL(reac.data(), 6 * nnp, 1, 0.0);
    int e = 0;
    // The beam family refreshes the end forces of its members with a mid node from their halves'
    // forces (recovered from the halves' displacements in the iterations); without X-path beams its
    // look-ups of their arrays are not needed, and the classic members are refreshed directly.
    bool xbeams = false;
    const Ref1<const std::int32_t> melmod = ar_opt<const std::int32_t>(IW, RW, "MELMOD");
    const Ref1<const std::int32_t> meltyp = ar_opt<const std::int32_t>(IW, RW, "MELTYP");
    for (int i = 1; melmod && meltyp && i <= nel; ++i)
        xbeams = xbeams || (meltyp(i) == kBeamType && melmod(i) > 0);
    if (xbeams) {
        int iter = 0, ndof = 0;
        BEAM(IW, RW, "**Update TFLE due to midnode**", 0, iter, ndof, nullptr, nullptr, nullptr, nullptr, lpu,
             e);
    } else if (meltyp) {
        Beam06(IW, RW, lpu, e);
    }
    if (e == 0 && nel > 0)
        MKINTF(IW, RW, ar_ref<const double>(IW, RW, "TFLE").data(),
               ar_ref<const std::int32_t>(IW, RW, "MPEVEC").data(), ar_ref<double>(IW, RW, "REAC").data(),
               lpu, e);
    if (e != 0) {
        unit_write(lpu, "*** ERROR IN ROUTINE UNBAL ***");
        IERR = 1;
    }
}

void TMPCON(int* MLOADI, double* MLOADR, int& NLOADS, int NSTROW, int ILDROW, int MXLDS, int ITLOCO, int LPU,
            int& IERR) {
    const int i = ILDROW, k = ITLOCO;
    if (NLOADS + 2 > MXLDS || i < 1 || k < 1 || k > NLOADS) {
        unit_write(LPU, " NLOADS IS GREATER THAN MXLDS ");
        unit_write(LPU, "*** ERROR IN TMPCON ***");
        IERR = -1;
        return;
    }
    auto li = [&](int row, int w) -> int& { return MLOADI[2 * (row - 1) + w - 1]; };
    auto lr = [&](int row, int w) -> double& { return MLOADR[5 * (row - 1) + w - 1]; };
    const int comb = li(k, 1);
    const double level = 1.001 * lr(k, 2), disp = lr(k, 4);
    const int last = NLOADS;
    NLOADS += 2;
    for (int row = last; row >= i; --row) {
        for (int w = 1; w <= 2; ++w) li(row + 2, w) = li(row, w);
        for (int w = 1; w <= 5; ++w) lr(row + 2, w) = lr(row, w);
    }
    li(i, 2) = NSTROW;
    // Entry k moved two places up when it stood at or behind the current entry.
    if (k <= i) lr(k, 2) = level;
    if (k >= i) lr(k + 2, 2) = level;
    li(i + 1, 1) = comb;
    li(i + 1, 2) = 200;
    lr(i + 1, 1) = 0.001;
    lr(i + 1, 2) = level;
    lr(i + 1, 3) = 0.001;
    lr(i + 1, 4) = disp;
    lr(i + 1, 5) = 0.0;
}

} // namespace zerin

#include "eigen/buckling.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "analysis/analysis_value_keys.hpp"
#include "analysis/corotated_frames.hpp"
#include "analysis/stiffness_assembly.hpp"
#include "common/constants.hpp"
#include "common/control_blocks.hpp"
#include "common/error_report.hpp"
#include "common/kernels.hpp"
#include "dynamics/dynamic_common.hpp"
#include "eigen/checked_modes.hpp"
#include "eigen/eigen_value_keys.hpp"
#include "eigen/inertia_forces.hpp"
#include "eigen/solvers/subspace_skyline.hpp"
#include "elements/dispatch/x_dispatch.hpp"
#include "input/input_value_keys.hpp"
#include "loads/common/common_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "solver/assembly.hpp"
#include "workarray/array_access.hpp"
#include "workarray/class_storage.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

namespace {
constexpr BucklingServices kOwn{.SSSIT = SSSIT,
                                .ARSTO1 = ARSTO1,
                                .WriUpdCoo = nullptr,
                                .X_Initiate = X_Initiate,
                                .DTGENC = DTGENC,
                                .STIFMA = STIFMA,
                                .ARSTOR = ARSTOR,
                                .ArFool_R = ArFool_R,
                                .Eig_Force = Eig_Force,
                                .ZWRNLO = nullptr};
} // namespace

// constant-initialised: the driver fills in the writers during its own static start-up
constinit BucklingServices BUCKSV = kOwn;

namespace {

using Idx = std::ptrdiff_t;

// The solver's shift, held in single precision.
const double kShift = static_cast<double>(1.0e-3f);
constexpr double kTwoPi = 6.283185307179586;

void caller_lines(int LPU, std::string_view NAME, const std::string& LINE) {
    unit_write(LPU, " ** ERROR IN " + std::string(NAME) + " - CALLED FROM ZERIN:      ");
    unit_write(LPU, LINE);
}

// The eigenvalues and their error estimates of one solve (lists of 100, as the solver's callers keep).
struct Pairs {
    double evl[kMaxBucklingVectors] = {};
    double everr[kMaxBucklingVectors] = {};
    int found = 0;
};

// Books TDIAG (and fills it with 1.0 when B is the unit diagonal) and TSSSI, calls the solver with
// NV iteration vectors in X on A (factorised in place) and releases both ("CLEAN"). False after a
// failure, whose lines are written. NBELOW: the eigenvalues below the shift by the solver's own
// factorisation.
bool run_sssit(std::string_view NAME, std::int32_t* IW, double* RW, double* A, const double* SMASS, int* MSOL,
               double* X, int NEQ, int NW, int NV, int IPSW, int LPU, Pairs& P, int& NBELOW) {
    int e = 0, pos = 0;
    ARBOOK(IW, "TDIAG", pos, std::max(NEQ, 1), "SKIP", "RE", LPU, e);
    if (e != 0) {
        caller_lines(LPU, NAME, " ** NOT ENOUGH FREE ELEMENTS TO ALLOCATE \"DIAG\"");
        return false;
    }
    const std::int64_t nwork =
        std::max<std::int64_t>({std::int64_t{NV} * (NEQ + NV), std::int64_t{3} * NV * NV + NEQ, 114});
    if (nwork <= 2147483647) ARBOOK(IW, "TSSSI", pos, static_cast<int>(nwork), "SKIP", "RE", LPU, e);
    if (e != 0 || nwork > 2147483647) {
        caller_lines(LPU, NAME, " ** NOT ENOUGH FREE ELEMENTS TO ALLOCATE \"SSSI\"");
        ARFREE(IW, "TDIAG", "CLEAN", LPU, e);
        return false;
    }
    double* diag = view_head(ar_ref<double>(IW, RW, "TDIAG"), NEQ);
    const double* B = SMASS;
    int KSB = 1;
    if (SMASS == nullptr) {
        RVFILL(diag, NEQ, 1, 1.0);
        B = diag;
        KSB = 2;
    }
    double RTOL[3] = {1.0e-9, -10.0, 1.0e-10};
    const int MIP[6] = {1, KSB, -2, 50, 1, 0};
    int INFO[8] = {};
    double shift = kShift;
    int code = 0;
    ZERIN_SERVICE(BUCKSV, SSSIT)
    (A, B, RTOL, MSOL, MIP, INFO, P.evl, P.everr, X, view_head(ar_ref<double>(IW, RW, "TSSSI"), nwork), shift,
     NEQ, NW, NV, LPU, IPSW, code);
    NBELOW = INFO[1];
    int ef = 0;
    ARFREE(IW, "TSSSI", "CLEAN", LPU, ef);
    ARFREE(IW, "TDIAG", "CLEAN", LPU, ef);
    if (code > 0) {
        unit_write(LPU, " **EIGENVALUE CALCULATION - WARNING FROM   S S S I T:");
        unit_write(LPU, "   IERR =" + ed::I(code, 4));
    } else if (code < 0) {
        unit_write(LPU, " **EIGENVALUE CALCULATION - ERROR IN       S S S I T:");
        unit_write(LPU, "   IERR =" + ed::I(code, 4));
        unit_write(LPU, "   refer User Manual ");
        return false;
    }
    P.found = std::clamp(INFO[0], 0, NW);
    if (P.found == 0) {
        unit_write(LPU, " **EIGENVALUE CALCULATION - ERROR IN       S S S I T:");
        unit_write(LPU, "   ACTUAL NUMBER OF EIGENVECTORS IS ZERO");
        return false;
    }
    return ef == 0;
}

// The check of the modes of a solve, and the solve that repairs a solution that fails it: subspace
// iteration again on twice the iteration vectors (within NEQ and the 100 the lists hold), from a
// fresh copy of TK in A. The repair is kept when its modes pass, or fail less; else the first
// solution is kept, its repeated modes left out, and what is wrong is named on the listing and the
// screen and counted (named value EigCheck). Books and releases TSCRA.
void check_and_repair(std::string_view NAME, std::int32_t* IW, double* RW, const double* TK, double* A,
                      const double* SMASS, int* MSOL, double* TEIVEC, int NEQ, int NW, int NV, int IPSW,
                      int LPU, Pairs& P, int NBELOW) {
    const bool mass = SMASS != nullptr;
    const SystemPencil S{TK, SMASS, 1, MSOL, NEQ};
    const std::int64_t nwork = mode_check_work(S);
    const int nv2 = std::min({2 * NV, NEQ, kMaxBucklingVectors});
    const std::int64_t xlen = nv2 > NV ? std::int64_t{nv2} * NEQ : 0;
    int pos = 0, e = 0;
    if (nwork + xlen > 2147483647) e = -1;
    if (e == 0) ARBOOK(IW, "TSCRA", pos, static_cast<int>(nwork + xlen), "SKIP", "RE", LPU, e);
    if (e != 0) {
        unit_write(LPU, "     Mode check not made: the work space cannot hold it");
        return;
    }
    auto work = [&] { return view_head(ar_ref<double>(IW, RW, "TSCRA"), nwork + xlen); };
    ModeCheck C = check_system_modes(S, P.evl, TEIVEC, P.found, kShift, NBELOW, work());
    if (C.sound()) {
        mode_check_write(LPU, mode_check_summary(C, mass), false);
    } else {
        std::vector<std::string> lines{
            "", " *** " + std::string(NAME) + ": the modes found by subspace iteration fail their check ***"};
        for (const std::string& l : mode_check_faults(C, P.evl, mass)) lines.push_back(l);
        mode_check_write(LPU, lines, false);
        bool repaired = false;
        if (xlen > 0) {
            Pairs R;
            int nbelow = -1;
            RVCOPY(TK, A, static_cast<int>(ar_len(IW, "TK")), 1, 1);
            const std::string again =
                "     Solved again by subspace iteration on twice the iteration vectors";
            if (!run_sssit(NAME, IW, RW, A, SMASS, MSOL, work() + nwork, NEQ, NW, nv2, IPSW, LPU, R,
                           nbelow)) {
                mode_check_write(LPU, {again + ": it failed"}, false);
            } else {
                double* w = work();
                const ModeCheck C2 = check_system_modes(S, R.evl, w + nwork, R.found, kShift, nbelow, w);
                std::vector<std::string> l{
                    again + (C2.sound() ? ": the modes pass their check" : ": its modes fail the check too")};
                if (!C2.sound())
                    for (const std::string& f : mode_check_faults(C2, R.evl, mass)) l.push_back(f);
                mode_check_write(LPU, l, false);
                if (C2.sound() || C2.faults() < C.faults()) {
                    C = C2;
                    P = R;
                    RVCOPY(w + nwork, TEIVEC, NEQ, P.found, 1);
                    repaired = C.sound();
                }
            }
        }
        if (repaired) {
            mode_check_write(LPU, mode_check_summary(C, mass), false);
        } else {
            mode_check_failed(IW, RW, NAME, C, P.evl, mass,
                              "     Another number of modes (EIGENVAL -2) may find them all, each once", LPU);
            drop_repeats(C, P.evl, TEIVEC, NEQ, P.found);
        }
    }
    int ef = 0;
    ARFREE(IW, "TSCRA", "CLEAN", LPU, ef);
}

// Books TSCRA2 for the solver's copy of TK (TK stays as assembled, for the check and for the steps
// that follow), solves, checks the modes and repairs them when the check fails. Without the room
// for the copy the solver works on TK itself and the modes go unchecked. False after a failure,
// whose lines are written.
bool solve(std::string_view NAME, std::int32_t* IW, double* RW, double* TK, const double* SMASS, int* MSOL,
           double* TEIVEC, int MXEIG, int NEQ, int IPSW, int LPU, Pairs& P) {
    if (MXEIG > kMaxBucklingVectors) {
        caller_lines(LPU, NAME,
                     "   MXEIG =" + ed::I(MXEIG, 6) + " : AT MOST" + ed::I(kMaxBucklingVectors, 4) +
                         " ITERATION VECTORS ARE ALLOWED");
        return false;
    }
    int NW = 0, NV = 0;
    buckling_vectors(MXEIG, NEQ, NW, NV);
    const std::int64_t ntk = ar_len(IW, "TK");
    int pos = 0, e = ntk > 0 && ntk <= 2147483647 ? 0 : -1;
    if (e == 0) ARBOOK(IW, "TSCRA2", pos, static_cast<int>(ntk), "SKIP", "RE", LPU, e);
    const bool copied = e == 0;
    double* A = TK;
    if (copied) {
        A = view_head(ar_ref<double>(IW, RW, "TSCRA2"), ntk);
        RVCOPY(TK, A, static_cast<int>(ntk), 1, 1);
    } else {
        unit_write(LPU, "     Mode check not made: the work space cannot hold a copy of the stiffness");
    }
    int nbelow = -1;
    bool ok = run_sssit(NAME, IW, RW, A, SMASS, MSOL, TEIVEC, NEQ, NW, NV, IPSW, LPU, P, nbelow);
    if (ok && copied)
        check_and_repair(NAME, IW, RW, TK, A, SMASS, MSOL, TEIVEC, NEQ, NW, NV, IPSW, LPU, P, nbelow);
    if (copied) {
        int ef = 0;
        ARFREE(IW, "TSCRA2", "CLEAN", LPU, ef);
        ok = ok && ef == 0;
    }
    return ok;
}

// Mode I of TEIVEC expanded into its nodal vector (cleared first: the expansion adds).
void expand(const double* TEIVEC, int I, int NEQ, const double* TTCC, const int* MPMCEQ, const int* MMCEQ,
            const int* MEQN, int NDOF, double* TEIVNO) {
    double* u = TEIVNO + Idx(I - 1) * NDOF;
    RVFILL(u, NDOF, 1, 0.0);
    EXPSYS(TEIVEC + Idx(I - 1) * NEQ, TTCC, MPMCEQ, MMCEQ, MEQN, 1.0, 1.0, NDOF, u);
}

} // namespace

void buckling_vectors(int MXEIG, int NEQ, int& NW, int& NV) {
    NV = MXEIG;
    NW = MXEIG / 2;
    if (NEQ == 1) {
        NW = NV = 1;
    } else if (NEQ < MXEIG) {
        NV = NEQ;
        NW = NEQ - 1;
    }
}

// -- the imperfection --

void Bifurc2(std::int32_t* IW, double* RW, double* TK, int* MSOL, double* TEIVEC, double* TEIVNO, int MXEIG,
             int& COUNT, const double* TTCC, const int* MPMCEQ, const int* MMCEQ, const int* MEQN, int,
             int NEQ, int NDOF, const int*, int LPU, int& IERR) {
    IERR = 0;
    COUNT = 0;
    Pairs P;
    if (!solve("Bifurc2", IW, RW, TK, nullptr, MSOL, TEIVEC, MXEIG, NEQ, 0, LPU, P)) {
        IERR = -1;
        return;
    }
    COUNT = P.found;
    for (int i = 1; i <= COUNT; ++i) {
        expand(TEIVEC, i, NEQ, TTCC, MPMCEQ, MMCEQ, MEQN, NDOF, TEIVNO);
        RVNORM(TEIVNO + Idx(i - 1) * NDOF, NDOF, -1, IERR);
        if (IERR != 0) return;
    }
}

void BuckMode(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    IERR = 0;
    Ref1<std::int32_t> mstru = ar_opt<std::int32_t>(IW, RW, "MSTRU");
    if (!mstru) return fail_in(LPU, "BuckMode", IERR);
    int e = 0;
    const int NNP = GTSTRU(mstru, key::NNP, LPU, e);
    const int NEQ = GTSTRU(mstru, key::NEQ, LPU, e);
    const int MXEIG = GTSTRU(mstru, key::MXEIG, LPU, e);
    const int mode = GTSTRU(mstru, key::IBUCMODE, LPU, e);
    const int LUNRAF = GTSTRU(mstru, key::LUNRAF, LPU, e);
    const double fac = GTTSTR(mstru, key::BucFac, LPU, e);
    // (the solver books its scratch: the arrays go to it as pointers over the words it reads)
    const NamedPointers A{IW, RW};
    const int ndof = 6 * NNP;
    const std::int64_t nvec = std::int64_t{MXEIG} * NEQ, nmode = std::int64_t{MXEIG} * ndof;
    if (e != 0 || !A.reals("TCOORD") || !A.reals("TEIVNO") || !A.reals("TK")) {
        return fail_in(LPU, "BuckMode", IERR);
    }
    int count = 0;
    {
        const AssemblyTables t = assembly_tables(IW, RW);
        Bifurc2(IW, RW, A.reals("TK"), A.ints("MSOL"), A.reals("TEIVEC", nvec), A.reals("TEIVNO", nmode),
                MXEIG, count, t.TTCC, t.MPMCEQ, t.MMCEQ, t.MEQN, NNP, NEQ, ndof, t.MADOF, LPU, e);
    }
    if (e != 0) return fail_in(LPU, "BuckMode", IERR);
    if (mode < 1 || mode > count) {
        // a mode that was not found: the geometry stays as it is
        unit_write(LPU, "");
        unit_write(LPU, "  *** ERROR IN BuckMode ***");
        unit_write(LPU,
                   "  Buckling mode" + ed::I(mode, 6) + " not among the" + ed::I(count, 6) + " modes found");
        IERR = -1;
        return;
    }
    // the solver booked and released its scratch: the views are taken after it
    const Ref1<double> tcoord = ar_ref<double>(IW, RW, "TCOORD");
    const Ref1<const double> u = ar_ref<const double>(IW, RW, "TEIVNO").sub(Idx(mode - 1) * ndof + 1, ndof);
    for (Idx n = 0; n < NNP; ++n)
        for (int k = 1; k <= 3; ++k) tcoord(3 * n + k) += fac * u(6 * n + k);
    // what the geometry now holds, with the factor's default: a factor left off moves the nodes by a
    // whole length unit, which the user should see
    unit_write(LPU, "");
    // the mode is scaled by its largest component over all freedoms: a rotation where one leads
    unit_write(LPU, "     Imperfection: buckling mode" + ed::I(mode, 4) + " added to the node coordinates,");
    unit_write(LPU, "     scaled to a largest component (translation, or rotation in radians) of" +
                        ed::E(fac, 12, 4) + " (BUCKMODE's factor; 1.0 when left off)");
    ZERIN_SERVICE(BUCKSV, ARSTO1)(IW, RW, "TCOORD", 0, LUNRAF, LPU, e);
    if (e == 0) ZERIN_SERVICE(BUCKSV, WriUpdCoo)(IW, RW, LPU, e);
    // the beams' lengths and axes from the moved coordinates: the first step stands on them
    if (e == 0) ZERIN_SERVICE(BUCKSV, DTGENC)(IW, RW, 0, LPU, e);
    if (e == 0) ZERIN_SERVICE(BUCKSV, X_Initiate)(IW, RW, LPU, e);
    if (e == 0) ZERIN_SERVICE(BUCKSV, STIFMA)(IW, RW, 0, 0, 0, e);
    if (e != 0) fail_in(LPU, "BuckMode", IERR);
}

// -- the bifurcation file and the listing --

void bnload_numbers(const int* MOPTNP, int NNP, int* POSITION) {
    std::fill(POSITION, POSITION + NNP, 0);
    for (int j = NNP; j >= 1; --j) {
        const int i = MOPTNP[j - 1];
        if (i >= 1 && i <= NNP) POSITION[i - 1] = j; // the first position where the index stands
    }
}

void BNLFIL(const double* V, const int* POSITION, int LU, int LCASE, int NDOF, int INDEX, int NNP, int LPU,
            int& IERR) {
    IERR = 0;
    const int node = INDEX >= 1 && INDEX <= NNP ? POSITION[INDEX - 1] : 0;
    double len2 = 0.0;
    for (int k = 0; k < 6; ++k) len2 += V[k] * V[k];
    if (node > 0 && std::sqrt(len2) < 0.001) return;
    auto f = [&](double v) { return ed::F(v, 12, 5); };
    const std::string lead(14, ' ');
    if (node > 0 &&
        unit_write(LU, ed::A(" BNLOAD") + std::string(7, ' ') + ed::I(LCASE, 12) + "  " + f(0.0) + "  " +
                           f(0.0) + "  " + f(0.0)) == 0 &&
        unit_write(LU, lead + ed::I(node, 12) + "  " + ed::I(NDOF, 12) + "  " + f(V[0]) + "  " + f(V[1])) ==
            0 &&
        unit_write(LU, lead + f(V[2]) + "  " + f(V[3]) + "  " + f(V[4]) + "  " + f(V[5])) == 0)
        return;
    unit_write(LPU, " ** ERROR IN ROUTINE  B I F U R C - CALLED FROM ZERIN:");
    unit_write(LPU, " ** OCCURED WHEN WRITING TO BIFURCATION LOAD FILE ");
    IERR = -1;
}

void PRIMOD(int IDYNSW, int COUNT, int NDOF, const double* VALUES, const double* TEIVNO, int LPU, int& IERR) {
    IERR = 0;
    const bool dyn = IDYNSW == 1;
    for (int k = 0; k < 3; ++k) unit_write(LPU, "");
    unit_write(LPU, dyn ? "  --------  E I G E N V A L U E      A N A L Y S I S ---------------------------"
                        : "  --------  B I F U R C A T I O N    A N A L Y S I S ---------------------------");
    unit_write(LPU, "");
    unit_write(LPU, dyn ? "                 NATURAL VIBRATION FREQUENCIES:"
                        : "                 BUCKLING VALUES :          ");
    unit_write(LPU, "");
    for (int k = 1; k <= COUNT; ++k)
        unit_write(LPU, std::string(13, ' ') + ed::I(k, 10) + " Mode :  " + ed::E(VALUES[k - 1], 12, 3));
    unit_write(LPU, "");
    unit_write(LPU, "");
    unit_write(LPU, dyn ? "                 VIBRATION  MODES: " : "                 BUCKLING MODES: ");
    unit_write(LPU, "");
    for (int first = 1; first <= COUNT; first += 4) {
        const int last = std::min(first + 3, COUNT);
        std::string line;
        for (int k = first; k <= last; ++k) line += "     " + ed::I(k, 10);
        unit_write(LPU, line);
        for (Idx d = 0; d < NDOF; ++d) {
            line.clear();
            for (int k = first; k <= last; ++k) line += ed::F(TEIVNO[Idx(k - 1) * NDOF + d], 15, 4);
            unit_write(LPU, line);
        }
        unit_write(LPU, " ");
        unit_write(LPU, "");
    }
}

// -- the bifurcation analysis --

void BIFURC(const BifurcProblem& B, const AssemblyTables& T, std::int32_t* IW, double* RW, int& COUNT,
            int LPU, int& IERR) {
    double* TK = B.TK;
    double *TEIVEC = B.TEIVEC, *TEIVNO = B.TEIVNO;
    const double* SMASS = B.SMASS;
    int* MSOL = B.MSOL;
    const int* MOPTNP = B.MOPTNP;
    const int LUNRAF = B.LUNRAF, LSTSTO = B.LSTSTO, MXEIG = B.MXEIG, NNP = B.NNP, NEQ = B.NEQ, NDOF = B.NDOF,
              NLDCS = B.NLDCS, LPUBIF = B.LPUBIF, IDYNSW = B.IDYNSW;
    const double* TTCC = T.TTCC;
    const int *MPMCEQ = T.MPMCEQ, *MMCEQ = T.MMCEQ, *MEQN = T.MEQN;
    IERR = 0;
    int NW = 0, NV = 0;
    buckling_vectors(MXEIG, NEQ, NW, NV);
    COUNT = NW;
    Pairs P;
    if (!solve("BIFURC", IW, RW, TK, IDYNSW == 1 ? SMASS : nullptr, MSOL, TEIVEC, MXEIG, NEQ, 1, LPU, P)) {
        COUNT = 0;
        IERR = -1;
        return;
    }
    Ref1<std::int32_t> mstru = ar_opt<std::int32_t>(IW, RW, "MSTRU");
    const NamedPointers A{IW, RW};
    const bool mnpex = A.ints("MNPEX", NNP) != nullptr;
    int e = 0;
    int INPUFO = mstru ? GTSTRU(mstru, key::INPUFO, LPU, e) : 0;
    // the structure stage reads the form the same way: the counting pass records ZEF input as INPZEF
    if (INPUFO == 0 && mstru) INPUFO = GTSTRU(mstru, key::INPZEF, LPU, e);
    const double EigFoFac = mstru ? GTTSTR(mstru, key::EigFoFac, LPU, e) : 0.0;
    if (!mstru || !mnpex || e != 0) {
        IERR = -1;
        return caller_lines(LPU, "BIFURC", " ** MODEL DATA NOT FOUND");
    }
    COUNT = P.found;
    // the SESAM load writer numbers nodes by their position in MOPTNP
    std::vector<int> position;
    if (IDYNSW == 0 && INPUFO != 1) {
        position.resize(std::size_t(std::max(NNP, 1)));
        bnload_numbers(MOPTNP, NNP, position.data());
    }
    for (int i = 1; i <= COUNT; ++i) {
        expand(TEIVEC, i, NEQ, TTCC, MPMCEQ, MMCEQ, MEQN, NDOF, TEIVNO);
        double& lambda = P.evl[i - 1];
        // a negative eigenvalue has no frequency: 0 rather than the root of a negative number
        if (IDYNSW == 1) lambda = lambda > 0.0 ? std::sqrt(lambda) / kTwoPi : 0.0;
        double* u = TEIVNO + Idx(i - 1) * NDOF;
        RVNORM(u, NDOF, -1, IERR);
        if (IERR != 0) return caller_lines(LPU, "BIFURC", " ** MODE" + ed::I(i, 4) + " IS A ZERO VECTOR");
        if (IDYNSW != 0) continue;
        const int lcase = NLDCS + i;
        if (INPUFO == 1) {
            int pos = 0;
            ARBOOK(IW, "MSCRA", pos, std::max(NNP, 1), "SKIP", "IN", LPU, e);
            if (e == 0) {
                ZERIN_SERVICE(BUCKSV, ZWRNLO)
                (NNP, 1, A.ints("MNPEX", NNP), &lcase, u, A.ints("MSCRA", std::max(NNP, 1)), LPUBIF, e);
                int ef = 0;
                ARFREE(IW, "MSCRA", "CLEAN", LPU, ef);
                if (ef != 0) e = -1;
            }
            if (e != 0) {
                IERR = -1;
                return caller_lines(LPU, "BIFURC", " ** ERROR RETURN FROM ZWRNLO , IERR = " + ed::I(-1, 4));
            }
        } else {
            for (int n = 1; n <= NNP; ++n) {
                BNLFIL(u + 6 * Idx(n - 1), position.data(), LPUBIF, lcase, 6, n, NNP, LPU, e);
                if (e != 0) {
                    IERR = -1;
                    return caller_lines(LPU, "BIFURC",
                                        " ** ERROR RETURN FROM BNLFIL , IERR = " + ed::I(-1, 4));
                }
            }
        }
    }
    PRIMOD(IDYNSW, COUNT, NDOF, P.evl, TEIVNO, LPU, e);
    mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU"); // the load writer booked and released its scratch
    PTSTRU(mstru, key::NEIG, COUNT, LPU, e);
    const Ref1<double> eigmod = ar_opt<double>(IW, RW, "EIGMOD");
    const Ref1<double> eigper = ar_opt<double>(IW, RW, "EIGPER");
    if (e != 0 || !eigmod || !eigper || ar_len(IW, "EIGMOD") < Idx(COUNT) * NDOF ||
        ar_len(IW, "EIGPER") < COUNT) {
        IERR = -1;
        return caller_lines(LPU, "BIFURC", " ** EIGMOD AND EIGPER CANNOT HOLD THE MODES");
    }
    RVCOPY(TEIVNO, view_head(eigmod, Idx(COUNT) * NDOF), COUNT * NDOF, 1, 1);
    for (int i = 1; i <= COUNT; ++i) {
        const double v = P.evl[i - 1];
        eigper(i) = IDYNSW == 1 ? (v > kTinySp ? 1.0 / v : 0.0) : v;
    }
    for (const char* text : {"**Store exclusive data  *", "**Store structure data **",
                             "**Overwrite control data*", "**Overwrite global data**"}) {
        ZERIN_SERVICE(BUCKSV, ARSTOR)(IW, RW, text, LSTSTO, LUNRAF, LPU, IERR);
        if (IERR < 0) return;
    }
    const double* usermass = A.reals("USERMASS");
    if (usermass != nullptr)
        ZERIN_SERVICE(BUCKSV, ArFool_R)(IW, RW, "TNMASS", usermass, LSTSTO, LUNRAF, LPU, IERR);
    if (IERR == 0 && EigFoFac > 1.0e-9) ZERIN_SERVICE(BUCKSV, Eig_Force)(IW, RW, LPU, IERR);
    if (IERR != 0) IERR = -1;
}

void BIFURC(std::int32_t* IW, double* RW, int LPUBIF, int& NMODES, int LPU, int& IERR) {
    NMODES = 0;
    IERR = 0;
    Ref1<std::int32_t> mstru = ar_opt<std::int32_t>(IW, RW, "MSTRU");
    if (!mstru) {
        IERR = -1;
        return caller_lines(LPU, "BIFURC", " ** MSTRU NOT FOUND");
    }
    int e = 0;
    const int NNP = GTSTRU(mstru, key::NNP, LPU, e);
    const int NEQ = GTSTRU(mstru, key::NEQ, LPU, e);
    const int LUNRAF = GTSTRU(mstru, key::LUNRAF, LPU, e);
    // the driver's own state: capacity of modes, last stored step, load cases, dynamic switch
    const int MXEIG = MAXDIM.MXEIG, LSTSTO = RUNSTA.LSTSTO, NLDCS = SIZCTL.NLDCS;
    const int IDYNSW = SIZCTL.IDYNSW > 0 ? 1 : 0;
    // (the solver books its scratch: the arrays go to it as pointers over the words it reads)
    const NamedPointers A{IW, RW};
    double* smass = ar_len(IW, "SMASS") > 0 ? A.reals("SMASS") : nullptr;
    if (e != 0 || A.reals("TK") == nullptr || (IDYNSW == 1 && smass == nullptr)) {
        IERR = -1;
        return caller_lines(LPU, "BIFURC", " ** STIFFNESS OR MASS MATRIX NOT FOUND");
    }
    const int ndof = 6 * NNP;
    const std::int64_t nvec = std::int64_t{MXEIG} * NEQ, nmode = std::int64_t{MXEIG} * ndof;
    const AssemblyTables t = assembly_tables(IW, RW);
    const BifurcProblem b{.TK = A.reals("TK"),
                          .SMASS = smass,
                          .TEIVEC = A.reals("TEIVEC", nvec),
                          .TEIVNO = A.reals("TEIVNO", nmode),
                          .MSOL = A.ints("MSOL"),
                          .MOPTNP = A.ints("MOPTNP", NNP),
                          .LUNRAF = LUNRAF,
                          .LSTSTO = LSTSTO,
                          .MXEIG = MXEIG,
                          .NNP = NNP,
                          .NEQ = NEQ,
                          .NDOF = ndof,
                          .NLDCS = NLDCS,
                          .LPUBIF = LPUBIF,
                          .IDYNSW = IDYNSW};
    BIFURC(b, t, IW, RW, NMODES, LPU, IERR);
}

} // namespace zerin

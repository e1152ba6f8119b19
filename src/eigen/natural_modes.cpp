#include "eigen/natural_modes.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "analysis/analysis_value_keys.hpp"
#include "common/constants.hpp"
#include "common/control_blocks.hpp"
#include "common/error_report.hpp"
#include "common/kernels.hpp"
#include "common/nearest_integer.hpp"
#include "dynamics/dynamic_common.hpp"
#include "eigen/checked_modes.hpp"
#include "eigen/eigen_value_keys.hpp"
#include "eigen/solvers/lanczos.hpp"
#include "eigen/solvers/subspace_locking.hpp"
#include "elements/dispatch/dispatch_value_keys.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "solver/assembly.hpp"
#include "workarray/array_access.hpp"
#include "workarray/class_storage.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

EigenServices eigen_services() {
    return {.MSSIT = MSSIT, .SPRSIT = SPRSIT, .LANCZ2 = LANCZ2, .SPRLAN = SPRLAN, .ARSTOR = ARSTOR};
}

EigenServices EIGSV = eigen_services();

namespace {

using Idx = std::ptrdiff_t;

constexpr int kMaxPairs = 1000;           // eigenpairs one analysis may ask for
constexpr int kMaxLanczos = 1000;         // Lanczos vectors the eigenvalue lists can take
constexpr double kTwoPiPeriods = 6.28318; // the six-digit value the periods are computed with

// Integer word K of EIGENPAR (rounded; a value beyond 32 bits reads as 0).
int word(const double* EIGENPAR, int K) {
    std::int32_t v = 0;
    return nint_checked(EIGENPAR[K - 1], v) ? v : 0;
}

bool off(const double* EIGENPAR) {
    return EIGENPAR[0] < -1.0;
}

// One text through the error trace with LPU as its unit word; the caller's error word becomes -1.
void trace_fault(int LPU, const std::string& TEXT, int& IERR) {
    std::int32_t unit[10] = {LPU, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    TRCSTR(unit, -1, TEXT, "Store");
    IERR = -1;
}

std::string error_text(std::string_view NAME) {
    return "*** ERROR IN " + std::string(NAME) + " ***";
}

// The caller's error word after a failed step whose own word was E: a fault of the model stays one.
void pass_fault(int E, int& IERR) {
    if (E == kEigenModelFault) IERR = kEigenModelFault;
}

// The cause of a solver failure that the model or the EIGENVAL records made (solver error E: -2 the
// shifted stiffness would not factorise, -3 or -5 a mass matrix, or its projection, that is not
// positive definite) and its remedy, on the listing and the screen. SHIFT is the shift used.
void model_fault(std::string_view NAME, int E, double SHIFT, bool MASS, int ALGO, int LPU) {
    std::vector<std::string> lines;
    const std::string shift = ed::E(SHIFT, 11, 3, 0, 1);
    if (E == -2) {
        lines = {"     The stiffness less the shift" + shift + " times the mass is singular: the structure",
                 "     is free or sliding (its rigid-body modes have the eigenvalue 0), or the shift is an",
                 "     eigenvalue. Give EIGENVAL -7 with a shift below the lowest eigenvalue (such as -1",
                 "     for a free structure), or support the structure."};
    } else if (!MASS) {
        lines = {"     The shifted stiffness is not positive definite: the shift" + shift + " lies at or",
                 "     above the lowest eigenvalue. Give EIGENVAL -7 with a shift below it."};
    } else {
        lines = {"     The mass matrix, or its projection on the iteration vectors, is not positive",
                 "     definite. Either the shift" + shift + " lies at or above the lowest eigenvalue: give",
                 "     EIGENVAL -7 with a shift below it (0 or less for a supported structure); or some",
                 "     equations carry no mass (members without density, nodes without masses): give",
                 "     densities or masses" +
                     std::string(ALGO == 1 ? ", or use Lanczos (EIGENVAL -3 2), which takes a" : "."),
                 ALGO == 1 ? "     massless equation as an infinite eigenvalue." : ""};
        if (ALGO == 1 && E == -5)
            lines.insert(lines.end(),
                         {"     Subspace iteration on many modes of a free structure can also lose",
                          "     its vectors: use Lanczos, or fewer modes, then."});
    }
    for (const int unit : {LPU, LUNITS.LTO}) {
        unit_write(unit, "");
        unit_write(unit, " *** ERROR IN " + std::string(NAME) + ": THE NATURAL MODES CANNOT BE COMPUTED ***");
        for (const std::string& l : lines)
            if (!l.empty()) unit_write(unit, l);
    }
}

void warning(int LPU, std::string_view NAME, const std::string& LINE) {
    unit_write(LPU, " *** WARNING IN " + std::string(NAME) + " ***");
    unit_write(LPU, LINE);
}

// The four solver drivers: storage (skyline or sparse) and B (unit diagonal or the mass copy).
struct Driver {
    const char* name;
    bool sparse;
    bool mass;
};

// Books NAME with LEN items of TYPE, class SKIP; false after a failure.
bool book(std::int32_t* IW, const char* NAME, std::int64_t LEN, const char* TYPE, int LPU) {
    if (LEN > 2147483647) return false;
    int pos = 0, e = 0;
    ARBOOK(IW, NAME, pos, static_cast<int>(LEN), "SKIP", TYPE, LPU, e);
    return e == 0;
}

void release(std::int32_t* IW, const char* NAME, int LPU, bool& ok, const char* MSG = "NOCLEAN") {
    int e = 0;
    ARFREE(IW, NAME, MSG, LPU, e);
    if (e != 0) ok = false;
}

// How a solve departs from the EIGENVAL words. The first solve takes them as they are; a solve that
// repairs one whose modes failed their check takes another method, more iteration vectors or full
// reorthogonalization, and puts its vectors into X instead of TEIVEC.
struct SolvePass {
    int algo = 0;              // 1 subspace iteration, 2 Lanczos, in place of word 3 (0: the word's)
    bool more_vectors = false; // subspace iteration: twice the iteration vectors (within NEQ)
    bool full_reorth = false;  // Lanczos: full reorthogonalization (code 2) on the widest basis
    double* X = nullptr;       // the vectors found (subspace iteration: its iteration vectors)
    std::int64_t XLEN = 0;     // reals X holds
    bool own_shift = false;    // SHIFT in place of word 7
    double SHIFT = 0.0;
    bool quiet = false; // a failure of the matrices is left to the caller to name
};

// What a solve tells the check of its modes.
struct SolveInfo {
    int algo = 0;       // the method used
    double shift = 0.0; // the shift
    int nbelow = -1;    // eigenvalues below the shift by the solver's factorisation (-1 unknown)
    int error = 0;      // the solver's error word of a failed solve
};

// The number of iteration vectors of subspace iteration for N modes on NEQ equations (and the number
// NW of values it is asked to converge), doubled for a pass with more vectors.
void subspace_vectors(int N, int NEQ, bool MORE, int& NW, int& NV) {
    NW = N, NV = 2 * N;
    if (NEQ == 1) {
        NW = NV = 1;
    } else if (NEQ < 2 * N) {
        NV = NEQ;
        NW = NEQ - 1;
    } else if (MORE) {
        NV = std::min(4 * N, NEQ);
    }
}

// The shared body of EIG_1110, EIG_1120, EIG_1210 and EIG_1220.
void solve_driver(const Driver& D, std::int32_t* IW, double* RW, double* AK, double* AM, int NEQ, int* MSOL,
                  const double* EIGENPAR, double* TEIVEC, double* EVL, int& NEIG, int LPU, int& IERR,
                  const SolvePass& PASS = SolvePass{}, SolveInfo* INFO_OUT = nullptr) {
    IERR = 0;
    if (off(EIGENPAR)) return;
    const std::string me = error_text(D.name);
    // -- numbers of eigenpairs and iteration vectors --
    int N = std::min(word(EIGENPAR, 2), kMaxPairs);
    const int cap = MAXDIM.MXEIG;
    if (N > cap) {
        // the eigenvector and mode arrays hold MXEIG modes (TEIVEC twice that many vectors)
        warning(LPU, D.name,
                "     Number of eigenpairs" + ed::I(N, 6) + " reduced to the capacity" + ed::I(cap, 6));
        N = cap;
    }
    // a mass matrix with massless equations has as many finite eigenvalues as equations with mass:
    // the solvers are asked for no more (Lanczos, asked for more, may stop short of the last finite)
    if (D.mass && AM != nullptr && MSOL != nullptr) {
        SystemPencil S;
        S.K = AK;
        S.B = AM;
        S.ISOLVR = D.sparse ? 2 : 1;
        S.MSOL = MSOL;
        S.NEQ = NEQ;
        const int finite = mass_equations(S);
        if (finite >= 1) N = std::min(N, finite);
    }
    int NW = 0, NV = 0;
    subspace_vectors(N, NEQ, PASS.more_vectors, NW, NV);
    // -- solver parameters --
    const int algo = PASS.algo != 0 ? PASS.algo : word(EIGENPAR, 3);
    if (algo != 1 && algo != 2)
        return trace_fault(LPU, me + "\n*** Illegal Algorithm :" + ed::I(algo, 3), IERR);
    // Lanczos keeps no spare iteration vector: a model with fewer equations than 2 N gives as many
    // modes as asked, or as it has equations (subspace iteration solves such a model directly and
    // gives all of them too)
    if (algo == 2 && NEQ > 1 && NEQ < 2 * N) NW = std::min(N, NEQ);
    double RTOL[3] = {EIGENPAR[3], EIGENPAR[4], 0.0};
    int MIP[6] = {word(EIGENPAR, 8), word(EIGENPAR, 9), word(EIGENPAR, 10), 0, 0, 0};
    if (algo == 1) {
        MIP[3] = word(EIGENPAR, 14);
        MIP[4] = word(EIGENPAR, 12);
        MIP[5] = D.sparse ? word(EIGENPAR, 13) : 0;
    } else {
        MIP[3] = PASS.full_reorth ? 2 : word(EIGENPAR, 16);
        MIP[4] = word(EIGENPAR, 17);
        MIP[5] = word(EIGENPAR, 18);
    }
    // the unit diagonal is a diagonal: word 9 (1 with a "STATIC" record) would read it as a matrix
    if (!D.mass) MIP[1] = 2;
    double shift = PASS.own_shift ? PASS.SHIFT : EIGENPAR[6];
    if (INFO_OUT != nullptr) INFO_OUT->algo = algo, INFO_OUT->shift = shift;
    int MAXLAN = D.mass ? 3 * N : word(EIGENPAR, 15);
    if (algo == 2 && MAXLAN > std::min(kMaxLanczos, NEQ)) {
        const int m = std::min(kMaxLanczos, NEQ);
        warning(LPU, D.name,
                "     Max. number of Lanczos vectors" + ed::I(MAXLAN, 6) + " reduced to" + ed::I(m, 6));
        MAXLAN = m;
    }
    // The mass drivers start with 3 N Lanczos vectors; a run that accepts fewer values than asked
    // runs again on a basis widened to word 15 (the Lanczos vectors of the input), on the factors of
    // the first run. The work space is booked for the widest basis.
    int WIDE = MAXLAN;
    if (algo == 2 && D.mass) WIDE = std::max(MAXLAN, std::min({word(EIGENPAR, 15), kMaxLanczos, NEQ}));
    // a repair with full reorthogonalization takes the widest basis at once, at least six vectors a
    // mode: a shift far below the modes asked leaves their transformed values close together, and
    // the recursion needs many steps to part them
    if (algo == 2 && PASS.full_reorth) {
        WIDE = std::max(WIDE, std::min({6 * N + 20, kMaxLanczos, NEQ}));
        MAXLAN = WIDE;
    }
    // where the vectors go; subspace iteration iterates in it
    double* out = PASS.X != nullptr ? PASS.X : TEIVEC;
    ZERIN_REQUIRE(PASS.X == nullptr || PASS.XLEN >= std::int64_t{NEQ} * (algo == 1 ? NV : NW),
                  "the vectors of a repairing solve fit their array");
    // -- B --
    bool ok = true;
    double* B = AM;
    if (!D.mass) {
        if (!book(IW, "TDIAG", NEQ, "RE", LPU)) return trace_fault(LPU, me, IERR);
        B = view_head(ar_ref<double>(IW, RW, "TDIAG"), NEQ);
        RVFILL(B, NEQ, 1, 1.0);
    }
    // -- work space --
    int* mspar = nullptr;
    const int* mtrees = nullptr;
    const int* msifa = nullptr;
    std::int64_t nreal = 0, nint = 0, lr = 0;
    const std::int64_t L = WIDE;
    if (D.sparse) {
        mspar = MSOL + (MSOL[0] - 1);
        mtrees = MSOL + (MSOL[3] - 1);
        msifa = MSOL + (MSOL[4] - 1);
    }
    if (algo == 1) {
        nreal = std::max<std::int64_t>((3LL * NV + NEQ) * (NV + 1), 150);
        if (D.sparse) {
            // the sparse factorisation and substitutions work in the same vector: room for both
            nreal += std::int64_t{mspar[13]} + mspar[16];
            nint = std::max({std::int64_t{mspar[13]} + 1, std::int64_t{mspar[12]} + 1, std::int64_t{NEQ}});
        }
    } else {
        lr = (L + 7) * L;
        if (D.sparse) lr = std::max(std::int64_t{mspar[13]} + mspar[16], lr);
        nreal = lr + NEQ * L + 2LL * NEQ;
        // the operator's integer work follows the 2*MAXLAN marks and needs MSPAR(13) + 1 words
        nint = D.sparse ? std::max(2 * L + mspar[12] + 1, std::int64_t{NEQ}) : 2 * L;
    }
    const bool tscra_booked = book(IW, "TSCRA", nreal, "RE", LPU);
    const bool mscra_booked = tscra_booked && nint > 0 && book(IW, "MSCRA", nint, "IN", LPU);
    if (!tscra_booked || (nint > 0 && !mscra_booked)) ok = false;
    int INFO[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<double> everr(4 * kMaxPairs, 0.0); // NV values, four per mode with more vectors
    int e = 0;
    if (ok) {
        double* tscra = view_head(ar_ref<double>(IW, RW, "TSCRA"), nreal);
        int* mscra = mscra_booked ? view_head(ar_ref<std::int32_t>(IW, RW, "MSCRA"), nint) : nullptr;
        if (algo == 1) {
            if (D.sparse) ZERIN_SERVICE(EIGSV, SPRSIT)
            (AK, B, RTOL, mspar, mtrees, msifa, MIP, INFO, EVL, everr.data(), out, tscra, mscra, shift, NEQ,
             NW, NV, LPU, 1, e);
            else ZERIN_SERVICE(EIGSV, MSSIT)(AK, B, RTOL, MSOL, MIP, INFO, EVL, everr.data(), out, tscra,
                                             shift, NEQ, NW, NV, LPU, 1, e);
            if (INFO_OUT != nullptr) INFO_OUT->nbelow = INFO[1];
            // the pairs accepted, up to the number asked (a small problem solved directly gives all
            // of its NEQ pairs, one more than NW)
            NEIG = std::min({INFO[0], N, NV});
        } else {
            // RWORK, X and V of a run on LAN Lanczos vectors
            auto lanczos = [&](int LAN, const int* mip, double& sft, double*& X) {
                std::int64_t rw = (std::int64_t{LAN} + 7) * LAN;
                if (D.sparse) rw = std::max(std::int64_t{mspar[13]} + mspar[16], rw);
                X = tscra + rw;
                double* V = X + std::int64_t{NEQ} * LAN;
                const LanczosRun run{.RTOL = RTOL,
                                     .MIP = mip,
                                     .INFO = INFO,
                                     .EVL = EVL,
                                     .EVERR = everr.data(),
                                     .X = X,
                                     .V = V,
                                     .RWORK = tscra,
                                     .IWORK = mscra,
                                     .SHIFT = &sft,
                                     .N = NEQ,
                                     .NEVAL = NW,
                                     .NEVEC = NW,
                                     .MAXLAN = LAN,
                                     .LPU = LPU,
                                     .IPSW = 1};
                if (D.sparse)
                    ZERIN_SERVICE(EIGSV, SPRLAN)(AK, B, mspar, mtrees, msifa, run, e);
                else
                    ZERIN_SERVICE(EIGSV, LANCZ2)(AK, B, MSOL, run, e);
            };
            double* X = nullptr;
            lanczos(MAXLAN, MIP, shift, X);
            if (INFO_OUT != nullptr) INFO_OUT->nbelow = INFO[3];
            if (e > 0 && INFO[0] < NW && WIDE > MAXLAN) {
                // -- a wider basis on the factors of the first run: A holds the factor of A - shift B
                // (Cholesky with KPD 1, LDL' with KPD 2), with KPD 2 also B its own; the shift is in
                // the factor, so the run is unshifted and the shift is added to its eigenvalues --
                unit_write(LPU, " *** " + std::string(D.name) + ": Lanczos basis widened from" +
                                    ed::I(MAXLAN, 5) + " to" + ed::I(WIDE, 5) + " vectors (EIGENVAL -15)");
                int mip[6] = {MIP[0], MIP[1], MIP[2], MIP[3], MIP[4], MIP[5]};
                const bool kpd1 = MIP[5] == 1;
                mip[0] = kpd1 ? 3 : 2;
                if (!kpd1) {
                    mip[1] = -std::abs(MIP[1]);
                    if (std::abs(mip[2]) == 2) mip[2] = mip[2] > 0 ? 1 : -1; // B's diagonal is gone
                }
                double none = 0.0;
                lanczos(WIDE, mip, none, X);
                if (e >= 0)
                    for (int i = 0; i < INFO[0]; ++i) EVL[i] += shift;
            }
            // only the first INFO(5) columns of X are eigenvectors
            NEIG = std::min({INFO[0], NW, INFO[4]});
            if (e >= 0 && NEIG > 0) RVCOPY(X, out, NEQ, NEIG, 1);
        }
        // A warning (fewer values accepted than asked) keeps the modes found; EIG_1000 reports them.
        if (e < 0 || (e > 0 && NEIG < 1)) ok = false;
    }
    if (tscra_booked) release(IW, "TSCRA", LPU, ok);
    if (mscra_booked) release(IW, "MSCRA", LPU, ok);
    if (!D.mass) release(IW, "TDIAG", LPU, ok);
    if (!ok) {
        NEIG = 0;
        if (INFO_OUT != nullptr) INFO_OUT->error = e;
        if (PASS.quiet && (e == -2 || e == -3 || e == -5))
            IERR = -1;
        else
            trace_fault(LPU, me, IERR);
        // the solver's own failures of the matrices: the model's or the records' fault
        if (e == -2 || e == -3 || e == -5) {
            if (!PASS.quiet) model_fault(D.name, e, shift, D.mass, algo, LPU);
            IERR = kEigenModelFault;
        }
    }
}

const Driver kSkyUnit{"EIG_1110", false, false}, kSprUnit{"EIG_1120", true, false};
const Driver kSkyMass{"EIG_1210", false, true}, kSprMass{"EIG_1220", true, true};

// The static (IDYNSW 0, unit diagonal) or dynamic (1, the mass) branch on the storage of the solver
// word ISOLVR (0 none, 1 skyline, 2 sparse): EIG_1100 and EIG_1200, and the solves that repair.
void solve_branch(int ISOLVR, int IDYNSW, std::int32_t* IW, double* RW, double* AK, double* AM, int NEQ,
                  int* MSOL, const double* EIGENPAR, double* TEIVEC, double* EVL, int& NEIG, int LPU,
                  int& IERR, const SolvePass& PASS, SolveInfo* INFO) {
    IERR = 0;
    if (off(EIGENPAR)) return;
    const bool mass = IDYNSW == 1;
    int e = 0;
    if (ISOLVR == 0) return; // no equation solver: no eigenpairs
    if (ISOLVR == 1 || ISOLVR == 2) {
        const Driver& D = ISOLVR == 1 ? (mass ? kSkyMass : kSkyUnit) : (mass ? kSprMass : kSprUnit);
        solve_driver(D, IW, RW, AK, mass ? AM : nullptr, NEQ, MSOL, EIGENPAR, TEIVEC, EVL, NEIG, LPU, e, PASS,
                     INFO);
    } else {
        e = -1;
    }
    if (e != 0) {
        if (PASS.quiet && e == kEigenModelFault)
            IERR = -1;
        else
            trace_fault(LPU, error_text(mass ? "EIG_1200" : "EIG_1100"), IERR);
    }
    pass_fault(e, IERR);
}

std::string method(const SolvePass& P, int ALGO) {
    const int algo = P.algo != 0 ? P.algo : ALGO;
    if (algo == 2) return P.full_reorth ? "Lanczos with full reorthogonalization" : "Lanczos";
    return P.more_vectors ? "subspace iteration on twice the iteration vectors" : "subspace iteration";
}

// The stiffness (TK) and, in a vibration analysis, the mass (SMASS) of the system as the mode check
// and the repairing solves read them.
SystemPencil system_pencil(int ISOLVR, int IDYNSW, std::int32_t* IW, double* RW, int* MSOL, int NEQ) {
    SystemPencil S;
    S.K = ar_opt<const double>(IW, RW, "TK").data();
    S.B = IDYNSW == 1 ? ar_opt<const double>(IW, RW, "SMASS").data() : nullptr;
    S.ISOLVR = ISOLVR;
    S.MSOL = MSOL;
    S.NEQ = NEQ;
    return S;
}

// The check of the modes just found, and the solves that repair a solution that fails it: a
// Lanczos solution again with full reorthogonalization on the widest basis, then by subspace
// iteration on twice the iteration vectors; a subspace solution again on twice the iteration
// vectors, then by Lanczos with full reorthogonalization. Each repairing solve starts from fresh
// copies of TK and SMASS into AK and AM; the first solution that passes is kept, else the one with
// the fewest faults, its repeated modes left out and what is wrong named on the listing and the
// screen, and counted (named value EigCheck) for the status report. Lines for the listing after
// the table of the modes go into AFTER. Books and releases TSSSI.
void check_and_repair(int ISOLVR, int IDYNSW, std::int32_t* IW, double* RW, double* AK, double* AM, int NEQ,
                      int* MSOL, const double* EIGENPAR, double* TEIVEC, double* EVL, int& NEIG,
                      const SolveInfo& INFO, int LPU, std::vector<std::string>& AFTER) {
    const bool mass = IDYNSW == 1;
    const SystemPencil S = system_pencil(ISOLVR, IDYNSW, IW, RW, MSOL, NEQ);
    if (NEIG < 1 || S.K == nullptr || (mass && S.B == nullptr) || (ISOLVR != 1 && ISOLVR != 2)) return;
    const std::int64_t nwork = mode_check_work(S);
    const std::string me = "EIG_1000";
    auto short_of_space = [&] { AFTER.push_back("     Mode check not made: the work space cannot hold it"); };
    // -- the first solution --
    if (!book(IW, "TSSSI", nwork, "RE", LPU)) return short_of_space();
    ModeCheck C = check_system_modes(S, EVL, TEIVEC, NEIG, INFO.shift, INFO.nbelow,
                                     view_head(ar_ref<double>(IW, RW, "TSSSI"), nwork));
    bool ok = true;
    release(IW, "TSSSI", LPU, ok, "CLEAN"); // zeroed: the next user may take its words as cleared
    // the modes a solution must hold: those asked, as far as the structure has finite eigenvalues
    // (one per equation that carries mass)
    const int N = std::min({word(EIGENPAR, 2), kMaxPairs, MAXDIM.MXEIG});
    const int target = std::min(N, mass_equations(S));
    auto complete = [&](const ModeCheck& M, int FOUND) { return M.sound() && FOUND >= target; };
    if (complete(C, NEIG)) {
        AFTER = mode_check_summary(C, mass);
        return;
    }
    std::vector<std::string> lines{""};
    if (C.sound()) {
        lines.push_back(" *** " + me + ": " + method(SolvePass{}, INFO.algo) + " found" + ed::I(NEIG, 5) +
                        " of the" + ed::I(target, 5) + " modes asked ***");
    } else {
        lines.push_back(" *** " + me + ": the modes found by " + method(SolvePass{}, INFO.algo) +
                        " fail their check ***");
        for (const std::string& l : mode_check_faults(C, EVL, mass)) lines.push_back(l);
    }
    mode_check_write(LPU, lines, false);

    // -- the repairing solves, at the shift of the first --
    std::vector<SolvePass> passes;
    SolvePass lanczos{.algo = 2, .full_reorth = true}, subspace{.algo = 1, .more_vectors = true};
    for (SolvePass* p : {&lanczos, &subspace}) p->own_shift = true, p->SHIFT = INFO.shift, p->quiet = true;
    if (INFO.algo == 2)
        passes = {lanczos, subspace};
    else if (NEQ > 2 * N)
        passes = {subspace, lanczos};
    else
        passes = {lanczos}; // subspace iteration had all the vectors there are
    const std::int64_t xlen = std::int64_t{NEQ} * std::max(std::min(4 * N, NEQ), N);
    const std::int64_t ntk = ar_len(IW, "TK"), nm = mass ? ar_len(IW, "SMASS") : 0;
    bool repaired = false;
    if (!book(IW, "TSSSI", nwork + xlen, "RE", LPU)) {
        mode_check_write(LPU, {"     Not solved again: the work space cannot hold another solution"}, false);
    } else {
        std::vector<double> evl(4 * kMaxPairs, 0.0);
        for (SolvePass& pass : passes) {
            double* w = view_head(ar_ref<double>(IW, RW, "TSSSI"), nwork + xlen);
            pass.X = w + nwork;
            pass.XLEN = xlen;
            RVCOPY(S.K, AK, static_cast<int>(ntk), 1, 1);
            if (mass) RVCOPY(S.B, AM, static_cast<int>(nm), 1, 1);
            int neig = 0, e = 0;
            SolveInfo info;
            solve_branch(ISOLVR, IDYNSW, IW, RW, AK, AM, NEQ, MSOL, EIGENPAR, TEIVEC, evl.data(), neig, LPU,
                         e, pass, &info);
            const std::string again = "     Solved again by " + method(pass, INFO.algo);
            if (e != 0 || neig < 1) {
                mode_check_write(LPU, {again + ": it failed"}, false);
                continue;
            }
            // (the solve booked and released its scratch above TSSSI: the view stands)
            w = view_head(ar_ref<double>(IW, RW, "TSSSI"), nwork + xlen);
            const ModeCheck C2 =
                check_system_modes(S, evl.data(), w + nwork, neig, info.shift, info.nbelow, w);
            const bool better =
                C2.faults() < C.faults() || (C2.faults() == C.faults() && neig > NEIG) || complete(C2, neig);
            if (C2.sound()) {
                mode_check_write(LPU, {again + ":" + ed::I(neig, 5) + " modes that pass their check"}, false);
            } else {
                std::vector<std::string> l{again + ": its modes fail the check too"};
                for (const std::string& f : mode_check_faults(C2, evl.data(), mass)) l.push_back(f);
                mode_check_write(LPU, l, false);
            }
            if (!better) continue;
            C = C2;
            NEIG = neig;
            RVCOPY(evl.data(), EVL, neig, 1, 1);
            RVCOPY(w + nwork, TEIVEC, NEQ, neig, 1);
            if (complete(C, NEIG)) {
                repaired = true;
                break;
            }
        }
        release(IW, "TSSSI", LPU, ok, "CLEAN"); // zeroed: the next user may take its words as cleared
    }
    if (repaired || C.sound()) {
        // (a sound solution of fewer modes than asked: EIG_1000 says so)
        AFTER = mode_check_summary(C, mass);
        return;
    }
    // -- not repaired: what is wrong named and counted, the repeated modes left out --
    mode_check_failed(IW, RW, me, C, EVL, mass,
                      "     Another shift (EIGENVAL -7) or method (EIGENVAL -3) may find them all, each once",
                      LPU);
    drop_repeats(C, EVL, TEIVEC, NEQ, NEIG);
}

// Lines under an error head of NAME on the listing and the screen.
void fault_lines(std::string_view NAME, const std::vector<std::string>& LINES, int LPU) {
    for (const int unit : {LPU, LUNITS.LTO}) {
        unit_write(unit, "");
        unit_write(unit, " *** ERROR IN " + std::string(NAME) + ": THE NATURAL MODES CANNOT BE COMPUTED ***");
        for (const std::string& l : LINES) unit_write(unit, l);
    }
}

// A first solve that failed on the matrices (INFO.error -2: K - s M would not factorise; -3 or -5:
// subspace iteration found the mass, or its projection on the iteration vectors, not positive
// definite) solved another way where one exists: the count of eigenvalues below the shift tells a
// shift above the lowest eigenvalue (no other way: named); subspace iteration that cannot take the
// mass or keep its vectors apart gives way to Lanczos; a negative shift too near zero for the
// masses of the rigid-body modes (K - s M at round-off) is moved down a hundredfold, twice. The
// way taken is said on the listing; true when a solve succeeded (its pairs in EVL and TEIVEC, its
// shift and method in INFO), else the cause is named and false.
bool solve_elsewise(int ISOLVR, int IDYNSW, std::int32_t* IW, double* RW, double* AK, double* AM, int NEQ,
                    int* MSOL, const double* EIGENPAR, double* TEIVEC, double* EVL, int& NEIG,
                    SolveInfo& INFO, int LPU) {
    const bool mass = IDYNSW == 1;
    const std::string name =
        ISOLVR == 1 ? (mass ? "EIG_1210" : "EIG_1110") : (mass ? "EIG_1220" : "EIG_1120");
    const SystemPencil S = system_pencil(ISOLVR, IDYNSW, IW, RW, MSOL, NEQ);
    const int E = INFO.error, algo = INFO.algo;
    const double shift = INFO.shift;
    const std::string sh = ed::E(shift, 11, 3, 0, 1);
    int ierr = 0;
    const std::string me = error_text(name);
    if (S.K == nullptr || (mass && S.B == nullptr)) {
        trace_fault(LPU, me, ierr);
        model_fault(name, E, shift, mass, algo, LPU);
        return false;
    }
    // -- the count of eigenvalues below the shift --
    const std::int64_t nwork = mode_check_work(S);
    int below = 0;
    bool factorises = false;
    if (book(IW, "TSSSI", nwork, "RE", LPU)) {
        factorises = system_count_below(S, shift, below, view_head(ar_ref<double>(IW, RW, "TSSSI"), nwork));
        bool ok = true;
        release(IW, "TSSSI", LPU, ok, "CLEAN");
    }
    const std::string pencil = mass ? "K - s M" : "K - s I";
    if (factorises && below > 0) {
        trace_fault(LPU, me, ierr);
        fault_lines(name,
                    {"     The shift" + sh + " lies above the lowest eigenvalue:" + ed::I(below, 6) +
                         (below == 1 ? " eigenvalue lies" : " eigenvalues lie") + " below it",
                     "     (negative pivots of " + pencil +
                         " there). Give EIGENVAL -7 with a shift below the lowest eigenvalue:",
                     "     0 for a supported structure, such as -1 for a free or sliding one."},
                    LPU);
        return false;
    }
    // -- other solves --
    std::vector<SolvePass> passes;
    std::vector<std::string> why;
    const int nmass = mass_equations(S);
    if (algo == 1 && (E == -3 || E == -5)) {
        passes.push_back(SolvePass{.algo = 2, .full_reorth = true});
        if (nmass < NEQ)
            why = {"     " + std::to_string(NEQ - nmass) +
                       " equations carry no mass, which subspace iteration cannot take",
                   "     (Lanczos takes them as infinite eigenvalues)"};
        else
            why = {"     Subspace iteration could not keep its iteration vectors independent"};
    } else if (E == -2 && shift < 0.0) {
        for (const double f : {100.0, 10000.0})
            passes.push_back(SolvePass{.own_shift = true, .SHIFT = f * shift});
        why = {"     " + pencil + " did not factorise at the shift" + sh +
                   ": a pivot at round-off, the masses",
               "     of the rigid-body modes too small against the stiffness"};
    }
    if (passes.empty()) {
        trace_fault(LPU, me, ierr);
        model_fault(name, E, shift, mass, algo, LPU);
        return false;
    }
    const std::int64_t ntk = ar_len(IW, "TK"), nm = mass ? ar_len(IW, "SMASS") : 0;
    for (SolvePass& pass : passes) {
        pass.quiet = true;
        RVCOPY(S.K, AK, static_cast<int>(ntk), 1, 1);
        if (mass) RVCOPY(S.B, AM, static_cast<int>(nm), 1, 1);
        int e = 0, neig = 0;
        SolveInfo info;
        solve_branch(ISOLVR, IDYNSW, IW, RW, AK, AM, NEQ, MSOL, EIGENPAR, TEIVEC, EVL, neig, LPU, e, pass,
                     &info);
        if (e != 0 || neig < 1) continue;
        std::string how = "     solved by " + method(pass, algo);
        if (pass.own_shift) how += " with the shift" + ed::E(info.shift, 11, 3, 0, 1);
        std::vector<std::string> lines{"", " *** " + name + ": the first solve failed ***"};
        lines.insert(lines.end(), why.begin(), why.end());
        lines.push_back(how);
        mode_check_write(LPU, lines, false);
        NEIG = neig;
        INFO = info;
        return true;
    }
    trace_fault(LPU, me, ierr);
    if (E == -2 && shift < 0.0) {
        fault_lines(
            name,
            {"     " + pencil + " does not factorise at the shift" + sh + " nor a hundred and ten thousand",
             "     times lower: a part of the structure moves with neither stiffness nor mass (a node",
             "     or member free to move without mass). Support it, or give it mass."},
            LPU);
    } else {
        model_fault(name, E, shift, mass, algo, LPU);
    }
    return false;
}

} // namespace

// -- the solver drivers --

void EIG_1110(std::int32_t* IW, double* RW, double* AK, int NEQ, int* MSOL, const double* EIGENPAR,
              double* TEIVEC, double* EVL, int& NEIG, int LPU, int& IERR) {
    solve_driver(kSkyUnit, IW, RW, AK, nullptr, NEQ, MSOL, EIGENPAR, TEIVEC, EVL, NEIG, LPU, IERR);
}

void EIG_1120(std::int32_t* IW, double* RW, double* AK, int NEQ, int* MSOL, const double* EIGENPAR,
              double* TEIVEC, double* EVL, int& NEIG, int LPU, int& IERR) {
    solve_driver(kSprUnit, IW, RW, AK, nullptr, NEQ, MSOL, EIGENPAR, TEIVEC, EVL, NEIG, LPU, IERR);
}

void EIG_1210(double, std::int32_t* IW, double* RW, double* AK, double* AM, int NEQ, int* MSOL,
              const double* EIGENPAR, double* TEIVEC, double* EVL, int& NEIG, int LPU, int& IERR) {
    solve_driver(kSkyMass, IW, RW, AK, AM, NEQ, MSOL, EIGENPAR, TEIVEC, EVL, NEIG, LPU, IERR);
}

void EIG_1220(double, std::int32_t* IW, double* RW, double* AK, double* AM, int NEQ, int* MSOL,
              const double* EIGENPAR, double* TEIVEC, double* EVL, int& NEIG, int LPU, int& IERR) {
    solve_driver(kSprMass, IW, RW, AK, AM, NEQ, MSOL, EIGENPAR, TEIVEC, EVL, NEIG, LPU, IERR);
}

// The eigenvalues found, on the listing with what they are. A dynamic analysis: each with its natural
// frequency f = sqrt(lambda) / 2 pi and period 1 / f (none for a zero or negative eigenvalue, a
// rigid-body mode). A static analysis has no mass (a unit matrix stands in for it): its eigenvalues
// are those of the stiffness matrix alone, no squared circular frequencies.
void print_eigenvalues(const double* EVL, int NEIG, int IDYNSW, int LPU) {
    if (NEIG < 1) return;
    // an eigenvalue this small against the largest found is zero to round-off: a rigid-body mode,
    // whose printed digits would be noise
    double big = 0.0;
    for (int i = 0; i < NEIG; ++i) big = std::max(big, std::fabs(EVL[i]));
    auto rigid = [&](double lambda) { return std::fabs(lambda) <= 1.0e-9 * big; };
    unit_write(LPU, "");
    unit_write(LPU, "");
    if (IDYNSW == 0) {
        unit_write(LPU, "     Eigenvalues of the STIFFNESS matrix (a static analysis has no mass: these are");
        unit_write(LPU, "     no natural frequencies; for those, run the analysis with DYNAMIC or CDYNAMIC)");
        unit_write(LPU, "");
        unit_write(LPU, "       Mode    Eigenvalue");
    } else {
        unit_write(LPU, "     Natural modes: eigenvalue lambda = (2 pi f)**2, frequency f, period 1/f");
        unit_write(LPU, "");
        unit_write(LPU, "       Mode    Eigenvalue  Frequency Hz      Period s");
    }
    for (int i = 1; i <= NEIG; ++i) {
        const double lambda = EVL[i - 1];
        std::string row = ed::I(i, 11);
        if (rigid(lambda)) {
            row += "     0 to round-off: a rigid-body mode";
        } else {
            row += ed::E(lambda, 14, 6, 0, 1);
            if (IDYNSW != 0 && lambda > 0.0) {
                const double f = std::sqrt(lambda) / kTwoPiPeriods; // as the stored periods
                row += ed::E(f, 14, 6, 0, 1) + ed::E(1.0 / f, 14, 6, 0, 1);
            }
        }
        unit_write(LPU, row);
    }
}

// -- the two branches --

void EIG_1100(int ISOLVR, std::int32_t* IW, double* RW, double* AK, int NEQ, int* MSOL,
              const double* EIGENPAR, double* TEIVEC, double* EVL, int& NEIG, int LPU, int& IERR) {
    solve_branch(ISOLVR, 0, IW, RW, AK, nullptr, NEQ, MSOL, EIGENPAR, TEIVEC, EVL, NEIG, LPU, IERR,
                 SolvePass{}, nullptr);
}

void EIG_1200(int ISOLVR, int, double, std::int32_t* IW, double* RW, double* AK, double* AM, int NEQ,
              int* MSOL, const double* EIGENPAR, double* TEIVEC, double* EVL, int& NEIG, int LPU, int& IERR) {
    solve_branch(ISOLVR, 1, IW, RW, AK, AM, NEQ, MSOL, EIGENPAR, TEIVEC, EVL, NEIG, LPU, IERR, SolvePass{},
                 nullptr);
}

// -- modes by node --

void EIG_1010(int NNP, int NEQ, int NDOF, const int*, const double* TTCC, const int* MPMCEQ, const int* MMCEQ,
              const int* MEQN, const double* TEIVEC, double* TEIVNO, double* EVL, int NEIG, int IDYNSW,
              double SCALE, int LPU, int& IERR) {
    IERR = 0;
    const Idx nv = 6 * Idx(NNP);
    for (int i = 1; i <= NEIG; ++i) {
        double* u = TEIVNO + (i - 1) * nv;
        // cleared first: the expansion adds, and an earlier analysis may have left modes here
        RVFILL(u, static_cast<int>(nv), 1, 0.0);
        EXPSYS(TEIVEC + Idx(i - 1) * NEQ, TTCC, MPMCEQ, MMCEQ, MEQN, 1.0, 1.0, NDOF, u);
        if (IDYNSW == 1) {
            const double lambda = EVL[i - 1];
            const double f = lambda > 0.0 ? std::sqrt(lambda) / kTwoPiPeriods : 0.0;
            EVL[i - 1] = f > kTinySp ? 1.0 / f : 0.0;
        }
        int e = 0;
        RVNORM(u, static_cast<int>(nv), -1, e);
        if (e != 0) return trace_fault(LPU, error_text("EIG_1010"), IERR);
        if (SCALE > 0.0) RVSCAL(u, u, static_cast<int>(nv), 1, SCALE);
    }
}

void EIG_1011(int NNP, int NEIG, double* TEIVNO, const int* MNT, const double* TROT, int LPU, int& IERR) {
    IERR = 0;
    const Idx nv = 6 * Idx(NNP);
    double w[3];
    for (int i = 1; i <= NEIG; ++i)
        for (int n = 1; n <= NNP; ++n) {
            const int t = MNT[n - 1];
            if (t <= 0) continue;
            int e = 0;
            VECTRA(TROT + Idx(t - 1) * 9, TEIVNO + (i - 1) * nv + 6 * Idx(n - 1), w, 3, 3, 1, 2, LPU, e);
            if (e != 0) return trace_fault(LPU, error_text("EIG_1011"), IERR);
        }
}

// -- the solve step and the analysis --

bool eigen_time_reached(const double* EIGENPAR, double TIME) {
    if (EIGENPAR[0] < -1.0) return false;
    // Times are sums of time steps: 0.1 eight times is 0.7999999999999999, not 0.8. A thousandth of
    // the time step is far below any step and far above the round-off of the sum.
    return TIME >= EIGENPAR[0] - 1.0e-3 * std::fabs(SIZCTL.TDELTA);
}

void EIG_1001(int ISOLVR, int IDYNSW, std::int32_t* IW, double* RW, double* AK, double* AM, int NNP, int NEQ,
              int NDOF, const AssemblyTables& T, int* MSOL, const double* EIGENPAR, double* TEIVEC,
              double* TEIVNO, double* EVL, int& NEIG, int LPU, int& IERR) {
    IERR = 0;
    const double scale = EIGENPAR[19];
    if (IDYNSW != 0 && IDYNSW != 1)
        return trace_fault(LPU, error_text("EIG_1000") + "\n*** Illegal DynSw  :" + ed::I(IDYNSW, 3), IERR);
    int e = 0;
    SolveInfo info;
    solve_branch(ISOLVR, IDYNSW, IW, RW, AK, AM, NEQ, MSOL, EIGENPAR, TEIVEC, EVL, NEIG, LPU, e,
                 SolvePass{.quiet = true}, &info);
    if (e != 0) {
        const bool model = e == kEigenModelFault;
        if (model && solve_elsewise(ISOLVR, IDYNSW, IW, RW, AK, AM, NEQ, MSOL, EIGENPAR, TEIVEC, EVL, NEIG,
                                    info, LPU)) {
            e = 0;
        } else {
            if (model) trace_fault(LPU, error_text(IDYNSW == 1 ? "EIG_1200" : "EIG_1100"), IERR);
            IERR = -1;
            pass_fault(e, IERR);
            return;
        }
    }
    std::vector<std::string> after;
    check_and_repair(ISOLVR, IDYNSW, IW, RW, AK, AM, NEQ, MSOL, EIGENPAR, TEIVEC, EVL, NEIG, info, LPU,
                     after);
    print_eigenvalues(EVL, NEIG, IDYNSW, LPU);
    for (const std::string& l : after) unit_write(LPU, l);
    EIG_1010(NNP, NEQ, NDOF, T.MADOF, T.TTCC, T.MPMCEQ, T.MMCEQ, T.MEQN, TEIVEC, TEIVNO, EVL, NEIG, IDYNSW,
             scale, LPU, e);
    if (e != 0) IERR = -1;
}

void EIG_1000(std::int32_t* IW, double* RW, double TIME, int LSTSTO, int LPU, int& IERR) {
    const std::string me = error_text("EIG_1000");
    // -- the arrays and values --
    Ref1<double> par = ar_opt<double>(IW, RW, "EIGENPAR");
    Ref1<std::int32_t> mstru = ar_opt<std::int32_t>(IW, RW, "MSTRU");
    if (par.data() == nullptr || !mstru) return trace_fault(LPU, me, IERR);
    int e = 0;
    const int IDYNSW = GTSTRU(mstru, key::IDYNSW, LPU, e);
    const int ISOLVR = GTSTRU(mstru, key::ISOLVR, LPU, e);
    const int NNP = GTSTRU(mstru, key::NNP, LPU, e);
    const int NEQ = GTSTRU(mstru, key::NEQ, LPU, e);
    const int LUNRAF = GTSTRU(mstru, key::LUNRAF, LPU, e);
    if (e != 0) return trace_fault(LPU, me, IERR);
    if (!eigen_time_reached(par.data(), TIME)) return;
    PTSTRU(mstru, key::iEigenSW, -1, LPU, e);
    if (e != 0) return trace_fault(LPU, me, IERR);

    // the drivers cut N to MXEIG: the eigenvector and mode arrays must hold that many modes
    ZERIN_REQUIRE(ar_len(IW, "TEIVEC") >= 2LL * MAXDIM.MXEIG * NEQ &&
                      ar_len(IW, "TEIVNO") >= 6LL * MAXDIM.MXEIG * NNP,
                  "TEIVEC and TEIVNO are booked for MXEIG modes");

    // -- copies of the stiffness and the mass --
    const std::int64_t ntk = ar_len(IW, "TK"), nm = ar_len(IW, "SMASS");
    if (ar_info(IW, "TK").pos <= 0 || !book(IW, "TSCRA2", std::max<std::int64_t>(ntk + nm, 1), "RE", LPU))
        return trace_fault(LPU, me, IERR);
    Ref1<double> copy = ar_ref<double>(IW, RW, "TSCRA2");
    if (ntk > 0)
        RVCOPY(view_head(ar_ref<const double>(IW, RW, "TK"), ntk), view_head(copy, ntk),
               static_cast<int>(ntk), 1, 1);
    if (nm > 0)
        RVCOPY(view_head(ar_ref<const double>(IW, RW, "SMASS"), nm), view_span(copy, ntk + 1, nm),
               static_cast<int>(nm), 1, 1);

    // -- solve and modes by node --
    // (the solver books its scratch: the arrays go to it as pointers over the words it reads)
    const NamedPointers A{IW, RW};
    const std::int64_t nvec = 2LL * MAXDIM.MXEIG * NEQ, nmode = 6LL * MAXDIM.MXEIG * NNP;
    std::vector<double> evl(2 * kMaxPairs, 0.0); // NV values of subspace iteration, MAXLAN of Lanczos
    int neig = 0;
    {
        const AssemblyTables t = assembly_tables(IW, RW);
        EIG_1001(ISOLVR, IDYNSW, IW, RW, copy.data(), copy.at(ntk + 1), NNP, NEQ, 6 * NNP, t, A.ints("MSOL"),
                 A.reals("EIGENPAR"), A.reals("TEIVEC", nvec), A.reals("TEIVNO", nmode), evl.data(), neig,
                 LPU, e);
    }
    if (e == 0) {
        const AssemblyTables t = assembly_tables(IW, RW); // the solver booked and released its scratch
        EIG_1011(NNP, neig, A.reals("TEIVNO", nmode), t.MNT, t.TROT, LPU, e);
    }
    int ef = 0;
    ARFREE(IW, "TSCRA2", "NOCLEAN", LPU, ef);
    if (e != 0 || ef != 0) {
        trace_fault(LPU, me, IERR);
        if (ef == 0) pass_fault(e, IERR);
        return;
    }
    // the copies are released (the scratch booked and freed above may have moved the arrays): the
    // arrays are found again
    par = ar_ref<double>(IW, RW, "EIGENPAR");
    mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");

    // -- fewer modes than asked: kept, said on the listing and the screen, counted for the report --
    const int asked = std::min(word(par.data(), 2), kMaxPairs);
    if (neig < asked) {
        // why: the structure has no more finite eigenvalues (one per equation with mass), or no solver
        // found them
        SystemPencil S;
        S.K = ar_opt<const double>(IW, RW, "TK").data();
        S.B = IDYNSW == 1 ? ar_opt<const double>(IW, RW, "SMASS").data() : nullptr;
        S.ISOLVR = ISOLVR;
        S.MSOL = ar_opt<std::int32_t>(IW, RW, "MSOL").data();
        S.NEQ = NEQ;
        const int finite = S.MSOL != nullptr && S.K != nullptr ? mass_equations(S) : NEQ;
        std::vector<std::string> why;
        if (finite <= neig && finite == NEQ)
            why = {"     The structure has" + ed::I(NEQ, 6) + (NEQ == 1 ? " equation" : " equations") +
                   ", as many natural modes: ask at most" + ed::I(NEQ, 6) + " (EIGENVAL -2)."};
        else if (finite <= neig)
            why = {
                "     The structure has" + ed::I(finite, 6) + (finite == 1 ? " equation" : " equations") +
                    " with mass, as many finite natural modes",
                "     (a massless equation has an infinite one): give the massless parts masses or densities",
                "     for more, or ask at most" + ed::I(finite, 6) + " (EIGENVAL -2)."};
        else
            why = {
                "     Neither Lanczos (full reorthogonalization) nor subspace iteration found more: ask "
                "fewer",
                "     modes (EIGENVAL -2), or give a shift (EIGENVAL -7) just below the lowest eigenvalue."};
        for (const int unit : {LPU, LUNITS.LTO}) {
            unit_write(unit, "");
            unit_write(unit, " *** WARNING IN EIG_1000 ***");
            unit_write(unit, "     Natural modes asked :" + ed::I(asked, 6) + "   found :" + ed::I(neig, 6));
            for (const std::string& l : why) unit_write(unit, l);
        }
        PTSTRU(mstru, key::EigWarn, GTSTRU(mstru, key::EigWarn, LPU, e) + 1, LPU, e);
    }

    // -- results --
    PTSTRU(mstru, key::NEIG, neig, LPU, e);
    if (e != 0) return trace_fault(LPU, me, IERR);
    MAXDIM.NEIG = neig;
    const Idx nv = 6 * Idx(NNP) * neig;
    if (neig > 0) {
        Ref1<double> mod = ar_ref<double>(IW, RW, "EIGMOD");
        Ref1<double> per = ar_ref<double>(IW, RW, "EIGPER");
        ZERIN_REQUIRE(nv <= ar_len(IW, "EIGMOD") && neig <= ar_len(IW, "EIGPER"),
                      "EIGMOD and EIGPER hold the modes found");
        RVCOPY(view_head(ar_ref<const double>(IW, RW, "TEIVNO"), nv), mod.data(), static_cast<int>(nv), 1, 1);
        RVCOPY(evl.data(), per.data(), neig, 1, 1);
    }
    for (const char* text : {"**Store exclusive data  *", "**Store structure data **",
                             "**Overwrite control data*", "**Overwrite global data**"}) {
        ZERIN_SERVICE(EIGSV, ARSTOR)(IW, RW, text, LSTSTO, LUNRAF, LPU, IERR);
        if (IERR < 0) return;
    }
}

} // namespace zerin

#include "analysis/balance_checks.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "analysis/check_value_keys.hpp"
#include "analysis/load_increment.hpp"
#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/error_report.hpp"
#include "elements/dispatch/x_dispatch.hpp"
#include "elements/fibre/fibre_beam.hpp"
#include "elements/general/general_matrix.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

// Whether the run has named a step accepted out of balance on the screen.
RunBlock<bool> BALWARNED;

// The load vector of the equations and the elements' nodal forces of the last accepted step, from
// which the next step's increment is measured.
struct BalanceKept {
    std::vector<double> load, nodal;
};
RunBlock<BalanceKept> BALKEPT;

constexpr int kGeneralMatrix = 70; // element type whose forces the iterations' assembly leaves out

// The norm of A - B (B null: of A), value i weighted by W(i).
template <class Weight> double weighted(const double* A, const double* B, int N, Weight W) {
    double s = 0.0;
    for (int i = 0; i < N; ++i) {
        const double v = (B != nullptr ? A[i] - B[i] : A[i]) * W(i);
        s += v * v;
    }
    return std::sqrt(s);
}

// The internal forces of the elements at the nodes (6 per node, global axes, or the node's own axes
// where it has them), as the iterations assemble them, with the general matrix elements added. The
// end forces of the members with a mid node are first formed from their halves, as the iterations
// do; TFLE is given back as it was, so the check leaves the state it measures untouched. False after
// a failure of an element routine.
bool internal_forces(std::int32_t* IW, double* RW, std::vector<double>& F, int LPU) {
    const int nel = SIZCTL.NEL;
    F.assign(6 * static_cast<std::size_t>(std::max(SIZCTL.NNP, 1)), 0.0);
    if (nel < 1) return true;
    const std::int64_t nwevec = ar_len(IW, "TFLE");
    const Ref1<const double> tfle = ar_ref<const double>(IW, RW, "TFLE");
    const std::vector<double> kept(tfle.at(1), tfle.at(1) + nwevec);
    int e = 0;
    const Ref1<const std::int32_t> melmod = ar_opt<const std::int32_t>(IW, RW, "MELMOD");
    const Ref1<const std::int32_t> meltyp = ar_ref<const std::int32_t>(IW, RW, "MELTYP");
    bool xbeams = false, general = false;
    for (int i = 1; i <= nel; ++i) {
        xbeams = xbeams || (melmod && meltyp(i) == kBeamType && melmod(i) > 0);
        general = general || meltyp(i) == kGeneralMatrix;
    }
    if (xbeams) {
        int iter = 0, ndof = 0;
        BEAM(IW, RW, "**Update TFLE due to midnode**", 0, iter, ndof, nullptr, nullptr, nullptr, nullptr, LPU,
             e);
    } else {
        Beam06(IW, RW, LPU, e);
    }
    if (e == 0)
        MKINTF(IW, RW, ar_ref<const double>(IW, RW, "TFLE").at(1),
               ar_ref<const std::int32_t>(IW, RW, "MPEVEC").at(1), F.data(), LPU, e);
    for (int i = 1; e == 0 && general && i <= nel; ++i) {
        if (ar_ref<const std::int32_t>(IW, RW, "MELTYP")(i) != kGeneralMatrix) continue;
        // its forces routine gathers the step's increments again on the way: they are kept as they were
        const Ref1<const std::int32_t> mpevec = ar_ref<const std::int32_t>(IW, RW, "MPEVEC");
        const std::int64_t a = mpevec(i), b = mpevec(i + 1);
        const Ref1<double> tdule = ar_ref<double>(IW, RW, "TDULE");
        const std::vector<double> inc(tdule.at(a), tdule.at(a) + (b - a));
        int nedof = 0;
        GEMAEL(IW, RW, "**Internal forces**", i, 0, nedof, F.data(), LPU, e);
        std::copy(inc.begin(), inc.end(), ar_ref<double>(IW, RW, "TDULE").at(a));
    }
    std::copy(kept.begin(), kept.end(), ar_ref<double>(IW, RW, "TFLE").at(1));
    return e == 0;
}

// A static run without iterations in which a member has fractured: the load vector then holds the
// release loads that carry the member's forces over to the rest of the structure, which are no load
// on it, and its balance is not measured against them.
bool released_without_iterations(std::int32_t* IW, double* RW) {
    if (SIZCTL.ITMAX != 0) return false;
    const Ref1<const std::int32_t> mfract = ar_opt<const std::int32_t>(IW, RW, "MFRACT");
    for (int e = 1; mfract && e <= SIZCTL.NEL; ++e)
        if (mfract(e) != 0) return true;
    return false;
}

} // namespace

double BalanceWeights::equations(const double* A, const double* B, int NEQ) const {
    const bool w = eq.size() >= static_cast<std::size_t>(std::max(NEQ, 0));
    return weighted(A, B, NEQ, [&](int i) { return w ? eq[static_cast<std::size_t>(i)] : 1.0; });
}

double BalanceWeights::nodal(const double* A, const double* B, int N) const {
    const double m = length > 0.0 ? 1.0 / length : 1.0;
    return weighted(A, B, N, [&](int i) { return i % 6 >= 3 ? m : 1.0; });
}

double BalanceWeights::equations(const double* V, int NEQ) const { return equations(V, nullptr, NEQ); }

double BalanceWeights::nodal(const double* V, int N) const { return nodal(V, nullptr, N); }

BalanceWeights balance_weights(std::int32_t* IW, double* RW) {
    BalanceWeights w;
    const int nnp = SIZCTL.NNP, neq = SIZCTL.NEQ;
    const Ref1<const double> xyz = ar_opt<const double>(IW, RW, "TCOORD");
    if (!xyz || nnp < 1 || ar_len(IW, "TCOORD") < 3 * static_cast<std::int64_t>(nnp)) return w;
    for (int k = 1; k <= 3; ++k) {
        double lo = xyz(k), hi = xyz(k);
        for (int n = 2; n <= nnp; ++n) {
            lo = std::min(lo, xyz(3 * (n - 1) + k));
            hi = std::max(hi, xyz(3 * (n - 1) + k));
        }
        w.length = std::max(w.length, hi - lo);
    }
    if (!(w.length > 0.0) || !std::isfinite(w.length)) {
        w.length = 0.0;
        return w;
    }
    const Ref1<const std::int32_t> madof = ar_opt<const std::int32_t>(IW, RW, "MADOF");
    const Ref1<const std::int32_t> meqn = ar_opt<const std::int32_t>(IW, RW, "MEQN");
    if (!madof || !meqn || neq < 1 || ar_len(IW, "MADOF") < nnp + 1) return w;
    w.eq.assign(static_cast<std::size_t>(neq), 1.0);
    const std::int64_t npos = ar_len(IW, "MEQN");
    for (int n = 1; n <= nnp; ++n)
        for (int p = madof(n) + 3; p < std::min(madof(n) + 6, madof(n + 1)); ++p) {
            const int q = p >= 1 && p <= npos ? meqn(p) : 0;
            if (q >= 1 && q <= neq) w.eq[static_cast<std::size_t>(q - 1)] = 1.0 / w.length;
        }
    return w;
}

StepBalance balance_of(const double* RES, int NEQ, double LOAD, double STEP, const BalanceWeights& W) {
    StepBalance b;
    // the largest as the norm weighs it (a moment as its force over the length), named by its value
    const bool w = W.eq.size() >= static_cast<std::size_t>(std::max(NEQ, 0));
    double most = 0.0;
    for (int i = 0; i < NEQ; ++i) {
        const double v = std::fabs(RES[i]) * (w ? W.eq[static_cast<std::size_t>(i)] : 1.0);
        if (v > most) {
            most = v;
            b.largest = std::fabs(RES[i]);
            b.equation = i + 1;
        }
    }
    const double res = W.equations(RES, NEQ);
    if (!(res > 0.0)) return b;
    b.load = LOAD > 0.0 ? res / LOAD : HUGE_VAL;
    b.step = STEP > 0.0 ? res / STEP : 0.0;
    return b;
}

namespace {

// One measure of the state in the work space: its residual's figures, and the load vector and the
// elements' nodal forces it was measured with.
struct Measured {
    StepBalance b;
    std::vector<double> load, nodal;
    double now = 0.0; // the load measure of this state
};

// Measures the state's out-of-balance against the load (the larger of the state's own measure and the
// largest of the run's earlier steps) and against the step's increment since the last accepted step.
// Books and keeps nothing. False when not measured: a dynamic step, no equations, no tables.
bool measure(std::int32_t* IW, double* RW, int LPU, Measured& M) {
    const int neq = SIZCTL.NEQ;
    if (SIZCTL.IDYNSW != 0 || neq < 1 || released_without_iterations(IW, RW)) return false;
    // a model without the tables of its equations or its elements' forces has nothing to measure
    for (const char* name : {"RNO", "R", "MPAR", "MADOF", "MEQN", "MSTRU"})
        if (ar_info(IW, name).pos <= 0) return false;
    if (SIZCTL.NEL > 0)
        for (const char* name : {"TFLE", "MPEVEC", "MELTYP", "MPMNPC", "MNPC"})
            if (ar_info(IW, name).pos <= 0) return false;
    if (!internal_forces(IW, RW, M.nodal, LPU)) return false;
    // residual := applied nodal loads - internal forces, in the equations
    std::vector<double> fint(static_cast<std::size_t>(neq), 0.0);
    int e = 0;
    NodalToEquations(IW, RW, M.nodal.data(), fint.data(), 1.0, LPU, e);
    if (e != 0) return false;
    const double* rno = ar_ref<const double>(IW, RW, "RNO").at(1);
    const double* load = ar_ref<const double>(IW, RW, "R").at(1);
    std::vector<double> res(static_cast<std::size_t>(neq));
    for (int i = 0; i < neq; ++i) res[i] = rno[i] - fint[i];
    // the measure of the load: the larger of the load vector of the equations and the elements'
    // forces at the nodes, and not less than the largest such measure of the run's earlier steps (a
    // load turned back through zero leaves the residual of its round-off measured against a load of
    // nothing); the step's increment is that of the same two vectors since the last accepted step
    const Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    const int nn = static_cast<int>(M.nodal.size());
    const BalanceWeights w = balance_weights(IW, RW);
    M.now = std::max(w.equations(load, neq), w.nodal(M.nodal.data(), nn));
    const double scale = std::max(M.now, static_cast<double>(GTTSTR(mstru, kBalanceReferenceKey, LPU)));
    const BalanceKept& k = *BALKEPT;
    const bool kept = k.load.size() == static_cast<std::size_t>(neq) && k.nodal.size() == M.nodal.size();
    const double step =
        kept ? std::max(w.equations(load, k.load.data(), neq), w.nodal(M.nodal.data(), k.nodal.data(), nn))
             : 0.0;
    M.load.assign(load, load + neq);
    M.b = balance_of(res.data(), neq, scale, step, w);
    return true;
}

} // namespace

double state_out_of_balance(std::int32_t* IW, double* RW, int LPU) {
    Measured m;
    return measure(IW, RW, LPU, m) ? m.b.load : -1.0;
}

void balance_keep_state(std::int32_t* IW, double* RW, int LPU) {
    Measured m;
    if (!measure(IW, RW, LPU, m)) return;
    BalanceKept& k = *BALKEPT;
    k.load = std::move(m.load);
    k.nodal = std::move(m.nodal);
}

double step_out_of_balance(std::int32_t* IW, double* RW, int STEP, double TOL, int LPU, int LTO) {
    Measured m;
    if (!measure(IW, RW, LPU, m)) return -1.0;
    const Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    BalanceKept& k = *BALKEPT;
    k.load = std::move(m.load);
    k.nodal = std::move(m.nodal);
    if (m.now > GTTSTR(mstru, kBalanceReferenceKey, LPU) * (1.0 - 1.0e-6))
        PTTSTR(mstru, kBalanceReferenceKey, m.now, LPU);
    const StepBalance& b = m.b;
    PTTSTR(mstru, kBalanceStepKey, b.load, LPU);
    // written from the first measured step on, a figure of 0 too, so that the store holds the name
    // from then: a run whose first steps balance to the last bit would otherwise create it later, or
    // never, and the store's layout (the dump, the restart file) would follow the rounding of the solve
    const double largest = GTTSTR(mstru, kBalanceLargestKey, LPU);
    if (b.load > largest || largest == 0.0)
        PTTSTR(mstru, kBalanceLargestKey, std::max(b.load, largest), LPU);
    if (!(b.load > TOL)) return b.load;
    // the freedom of the largest residual: its node (external number) and dof
    int node = 0, dof = 0;
    EQNODE(b.equation, node, dof, SIZCTL.NNP, static_cast<int>(ar_len(IW, "MEQN")),
           ar_ref<const std::int32_t>(IW, RW, "MEQN").at(1),
           ar_ref<const std::int32_t>(IW, RW, "MADOF").at(1));
    const Ref1<const std::int32_t> mnpex = ar_opt<const std::int32_t>(IW, RW, "MNPEX");
    const int ext = node > 0 && mnpex ? mnpex(node) : node;
    const RunSta& r = RUNSTA;
    std::string second =
        "  Largest at node" + ed::I(ext, 9) + " dof" + ed::I(dof, 2) + ":" + ed::E(b.largest, 12, 4);
    if (b.step > 0.0)
        second += ";  over the step's increment of the load:" + ed::F(100.0 * b.step, 9, 2) + " %";
    const std::string lines[] = {
        "",
        "  *** WARNING: STEP" + ed::I(STEP, 7) + " (LOAD COMB." + ed::I(r.ILDCMB, 4) + " STEP" +
            ed::I(r.ISTEPC, 6) + "): ACCEPTED OUT OF BALANCE BY" + ed::F(100.0 * b.load, 9, 2) +
            " % OF ITS LOAD",
        second,
    };
    const bool screen = !*BALWARNED && LTO != LPU;
    for (const std::string& l : lines) {
        unit_write(LPU, l);
        if (screen) unit_write(LTO, l);
    }
    if (screen) unit_write(LTO, "  (later steps out of balance are named on the listing only)");
    *BALWARNED = true;
    const int steps = GTSTRU(mstru, kBalanceCheckKeys.OFF, LPU);
    PTSTRU(mstru, kBalanceCheckKeys.OFF, steps + 1, LPU);
    if (steps == 0) {
        PTSTRU(mstru, kBalanceCheckKeys.STP, STEP, LPU);
        PTSTRU(mstru, kBalanceCheckKeys.ND, ext, LPU);
        PTSTRU(mstru, kBalanceDofKey, dof, LPU);
        PTTSTR(mstru, kBalanceCheckKeys.VAL, b.load, LPU);
    }
    return b.load;
}

} // namespace zerin

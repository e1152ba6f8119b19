/*
 * Maps an operation word to the routine that carries it out and keeps the parts of the dynamic
 * state that do not belong to the time integration. DYN000 compares the start of the word with a
 * fixed list and calls through a replaceable table of function pointers. The start and timed
 * velocities share one path: an input node becomes a solver node through MOPTNP, and its six
 * values go to their equations in DYNV. The time-dependent material values are worked out
 * separately, on arrays the caller passes in.
 */
#include "dynamics/dynamic_dispatch.hpp"

#include "common/control_blocks.hpp"
#include "common/kernels.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "dynamics/damping_matrices.hpp"
#include "dynamics/hht_alpha.hpp"
#include "dynamics/impact_masses.hpp"
#include "dynamics/mass_matrices.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"

#include <cmath>
#include <string>

namespace zerin {

namespace {

constexpr DynamicServices kProgramServices{
    .Initialize = DynInitialize,
    .DYN100 = DYN100,
    .Dyn150 = Dyn150,
    .DYN200 = DYN200,
    .Dyn250 = Dyn250,
    .DYN300 = DYN300,
    .DYN400 = DYN400,
    .DYN600 = DYN600,
    .DYN700 = DYN700,
};

RunBlock<DynamicServices> DYNSV{kProgramServices};

// The operation words in the order they are compared; the first match wins.
enum class Op {
    Initialize,
    ElementMass,
    ElementDamp,
    SystemMass,
    SystemDamp,
    EffStiff,
    EffLoad,
    Predictor,
    DynamicRn,
    Totals,
    Impact,
    None
};

struct Word {
    std::string_view text;
    Op op;
};

// No word here begins with another, so one match at most is possible. A new word that extends an
// existing one must stand before it, or the shorter one takes its calls.
constexpr Word kWords[] = {
    {"INITIALIZE DYNAMIC", Op::Initialize}, {"ELEMENT MASS", Op::ElementMass},
    {"ELEMENT DAMP", Op::ElementDamp},      {"SYSTEM MASS", Op::SystemMass},
    {"SYSTEM DAMP", Op::SystemDamp},        {"EFFECTIVE STIFFNESS", Op::EffStiff},
    {"EFFECTIVE LOAD", Op::EffLoad},        {"PREDICTOR INCREMENT", Op::Predictor},
    {"DYNAMIC RN", Op::DynamicRn},          {"DYNAMIC TOTALS", Op::Totals},
    {"DYNAMIC IMPACT", Op::Impact},
};

Op operation(std::string_view OPER) {
    // Text after the word is ignored, so blank padding does no harm. An OPER shorter than the word
    // compares unequal.
    for (const Word& w : kWords)
        if (OPER.substr(0, w.text.size()) == w.text) return w.op;
    return Op::None;
}

} // namespace

DynamicServices& dynamic_services() {
    return *DYNSV;
}

void DYN000(std::int32_t* IW, double* RW, std::string_view OPER, int IPRINT, int ITER, int LPU, int& IERR) {
    if (IPRINT > 0) {
        unit_write(LPU, "Entering routine DYN000");
        unit_write(LPU, std::string(OPER));
    }
    const Op op = operation(OPER);
    if (IPRINT > 1 && op == Op::EffStiff) unit_write(LPU, "TDELTA = " + ed::E(SIZCTL.TDELTA, 14, 6));
    const DynamicServices& s = *DYNSV;
    switch (op) {
    case Op::Initialize:
        ZERIN_SERVICE(s, Initialize)(IW, RW, LPU, IERR);
        break;
    case Op::ElementMass:
        ZERIN_SERVICE(s, DYN100)(IW, RW, IPRINT, LPU, IERR);
        break;
    case Op::ElementDamp:
        ZERIN_SERVICE(s, Dyn150)(IW, RW, LPU, IERR);
        break;
    case Op::SystemMass:
        ZERIN_SERVICE(s, DYN200)(IW, RW, IPRINT, LPU, IERR);
        break;
    case Op::SystemDamp:
        ZERIN_SERVICE(s, Dyn250)(IW, RW, LPU, IERR);
        break;
    case Op::EffStiff:
    // Both words share DYN300, which reads OPER again to tell them apart, so OPER is passed on
    // unchanged.
    case Op::EffLoad:
        ZERIN_SERVICE(s, DYN300)(IW, RW, OPER, IPRINT, ITER, LPU, IERR);
        break;
    case Op::Predictor:
        ZERIN_SERVICE(s, DYN400)(IW, RW, OPER, IPRINT, ITER, LPU, IERR);
        break;
    case Op::DynamicRn:
        ZERIN_SERVICE(s, DYN600)(IW, RW, OPER, IPRINT, ITER, LPU, IERR);
        break;
    case Op::Totals:
        // the corrector update, except in the predictor pass of the predictor-corrector form
        if (SIZCTL.IDYNSW == 1 || (SIZCTL.IDYNSW == 2 && ITER > 0))
            ZERIN_SERVICE(s, DYN300)(IW, RW, OPER, IPRINT, ITER, LPU, IERR);
        else
            ZERIN_SERVICE(s, DYN400)(IW, RW, OPER, IPRINT, ITER, LPU, IERR);
        break;
    case Op::Impact:
        ZERIN_SERVICE(s, DYN700)(IW, RW, LPU, IERR);
        break;
    case Op::None:
        unit_write(LPU, " DEBUG ERROR CHMSG NOT LEGAL: " + std::string(OPER));
        IERR = -1;
        break;
    }
    if (IERR < 0) unit_write(LPU, " *** ERROR in routine DYN000 ");
}

void set_node_velocities(int NODE, const int* MADOF, const int* MEQN, int NEQ, int NNP, const double* V,
                         double* TARGET) {
    if (NODE < 1 || NODE > NNP) return;
    for (int j = 1; j <= 6; ++j) {
        const int e = PTRVAL(NODE, j, MADOF, MEQN);
        // Equations count from 1 and TARGET from 0: equation 7 is stored in TARGET[6]. Values of e
        // outside 1 to NEQ are passed over.
        if (e > 0 && e <= NEQ) TARGET[e - 1] = V[j - 1];
    }
}

namespace {

// The dof pointers of the NNP nodes, the equations of their dofs and the NEQ velocities, for
// set_node_velocities.
struct NodeEquations {
    const int *MADOF, *MEQN;
    double* DYNV;
};

NodeEquations node_equations(std::int32_t* IW, double* RW, int NNP, int NEQ) {
    const Ref1<const std::int32_t> madof = ar_ref<const std::int32_t>(IW, RW, "MADOF");
    // MADOF has one entry more than there are nodes, and that closing entry less 1 is the length
    // of MEQN.
    return {view_head(madof, NNP + 1LL),
            view_head(ar_ref<const std::int32_t>(IW, RW, "MEQN"), NNP >= 1 ? madof(NNP + 1) - 1LL : 0),
            view_head(ar_ref<double>(IW, RW, "DYNV"), NEQ)};
}

} // namespace

void DynInitialize(std::int32_t* IW, double* RW, int, int&) {
    const int neq = SIZCTL.NEQ, nnp = SIZCTL.NNP;
    // DYNV is cleared before the start velocities go in; the other order would wipe them out.
    if (neq > 0) {
        for (const char* name : {"DYNA", "DYNV", "TOTLOA"})
            RVFILL(view_head(ar_ref<double>(IW, RW, name), neq), neq, 1, 0.0);
    }
    const Ref1<double> dynwa = ar_ref<double>(IW, RW, "DYNWA");
    if (neq > 0) {
        const Ref1<const std::int32_t> moptnp = ar_ref<const std::int32_t>(IW, RW, "MOPTNP");
        const NodeEquations q = node_equations(IW, RW, nnp, neq);
        // Input node i owns words 6(i-1)+1 to 6i of DYNWA, so node 3 has words 13 to 18.
        for (int i = 1; i <= nnp; ++i)
            set_node_velocities(moptnp(i), q.MADOF, q.MEQN, neq, nnp, view_span(dynwa, 6LL * (i - 1) + 1, 6),
                                q.DYNV);
    }
    // This comes last because DYNWA carries the start velocities until the loop has read them; the
    // corrector DYN340 later stores old accelerations in the same array.
    RVFILL(dynwa.data(), 6 * nnp, 1, 0.0);
}

void Dyn720(std::int32_t* IW, double* RW, double TIME, int, int&) {
    const int neq = SIZCTL.NEQ, nnp = SIZCTL.NNP;
    const Ref1<double> velini = ar_opt<double>(IW, RW, "VELINI");
    // Timed velocities are optional: an unbooked VELINI, or one shorter than 7 words per node,
    // leaves DYNV untouched.
    if (!velini || neq < 1 || ar_len(IW, "VELINI") < 7LL * nnp) return;
    const Ref1<const std::int32_t> moptnp = ar_ref<const std::int32_t>(IW, RW, "MOPTNP");
    const NodeEquations q = node_equations(IW, RW, nnp, neq);
    for (int i = 1; i <= nnp; ++i) {
        const std::int64_t w = 7LL * (i - 1) + 1;
        const double s = velini(w);
        // A zero start time marks an entry without a timed velocity, a negative one an entry
        // already used. With s = 0.5 and TIME = 0.6 the velocity is set and -0.5 stored, so the
        // next step passes over it.
        if (s <= 1.0e-20 || s > TIME) continue;
        velini(w) = -s; // used once
        set_node_velocities(moptnp(i), q.MADOF, q.MEQN, neq, nnp, view_span(velini, w + 1, 6), q.DYNV);
    }
}

void TimDepMat01(int NMA, const int* MATYP, double* TMAPA, int MXMAPR, int NTHIST, const double* TIMHST,
                 int MXTHST, const int* MPEVEC, const double* TFLE, int NEL, double TIME, int LPU,
                 int& IERR) {
    if (NTHIST < 1 || MATYP == nullptr || TMAPA == nullptr) return;
    // Each refused material lowers IERR by one and the loop goes on, so one call reports all of
    // them.
    auto fail = [&](int m, const char* what, int value) {
        unit_write(LPU, "*** ERROR IN TimDepMat01 ***");
        unit_write(LPU, std::string("   ") + what + ed::I(value, 10) + "   of material" + ed::I(m, 8));
        --IERR;
    };
    for (int m = 1; m <= NMA; ++m) {
        if (MATYP[m - 1] != 2) continue;
        // Records lie end to end: with MXMAPR 20, material 3 starts at offset 40.
        double* w = TMAPA + static_cast<std::int64_t>(MXMAPR) * (m - 1);
        // The record is all doubles, so the history number and the force reference are rounded to
        // integers before use.
        const int h = nint_code(w[1]);
        const int r = nint_code(w[3]);
        if (h < 1) continue;
        // The history and the force reference index the model's arrays: both are checked.
        if (h > NTHIST) {
            fail(m, "Time history outside the model    : ", h);
            continue;
        }
        // A reference of 123 means element 12, component 3. Values 1 to 9 name no element and a
        // last digit of 0 names no component, so both are refused. The element's bounds are tested
        // before MPEVEC is indexed with it, and the component may not exceed the element's number
        // of force words.
        const bool bad_ref = r >= 1 && (r / 10 < 1 || r / 10 > NEL || r % 10 < 1 || MPEVEC == nullptr ||
                                        TFLE == nullptr || r % 10 > MPEVEC[r / 10] - MPEVEC[r / 10 - 1]);
        if (bad_ref) {
            fail(m, "Illegal force reference (10 x element + component) : ", r);
            continue;
        }
        // The second word of a history record is its number of points, and the curve itself starts
        // at the third.
        const double* hist = TIMHST + static_cast<std::int64_t>(MXTHST) * (h - 1);
        const double f = CRVINT(TIME, hist + 2, nint_code(hist[1]));
        w[2] = f;
        // For r = 123 and MPEVEC[11] = 67 the index is 67 + 3 - 2 = 68, the element's third force
        // word. With f = 0.5, a force of -200 and w[4] = 0.01 the value becomes 1.0. The result
        // goes only to w[2], so the inputs stay intact for the next step.
        if (r >= 1) w[2] = f * std::fabs(TFLE[MPEVEC[r / 10 - 1] + r % 10 - 2]) * w[4];
    }
}

} // namespace zerin

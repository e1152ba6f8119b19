#include "records/boundary_codes.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/number_index.hpp"
#include "model/model_checks.hpp"
#include "platform/edit.hpp"
#include "records/record_conventions.hpp"

namespace zerin {
namespace {

constexpr int kPileTip = 45; // element type that alone does not hold a node

void boundary_fault(int LPU, std::initializer_list<std::string> DETAILS, int& IERR) {
    error_in(LPU, "Pro_ChgBou");
    read_error(LPU, "CHG_BOUN", DETAILS);
    IERR = -1;
}

void set_codes(std::int32_t* NBOUN, int NODE, const int* CODES) {
    std::copy(CODES, CODES + 6, NBOUN + 6LL * (NODE - 1));
}

} // namespace

void Pro_ChgBou(const RecordStore& S, std::int32_t* NBOUN, int NNP, const std::int32_t* MNPEX, int LPU,
                int& IERR) {
    const int start = IERR;
    const NumberIndex nodes(MNPEX, NNP);
    RecordCursor c(S, "CHG_BOUN", LPU, IERR);
    while (c.next()) {
        const int n = c.n();
        if (n < 7) return boundary_fault(LPU, {value_line("   Too few parameters given      : ", n)}, IERR);
        int codes[6];
        for (int k = 0; k < 6; ++k) codes[k] = c.truncated(k + 1, 1.0);
        const int sw = c.integer(7);
        if (IERR != start) return;
        if (std::any_of(codes, codes + 6, [](int v) { return v != 0 && v != 1; })) {
            std::string line = "   Illegal Coundary Code(s)    : ";
            for (int v : codes) line += ed::I(v, 8);
            return boundary_fault(LPU, {line}, IERR);
        }
        if (sw == 0 || (sw == 1 && n == 7)) {
            for (int i = 1; i <= NNP; ++i) set_codes(NBOUN, i, codes);
        } else if (sw == 1) {
            for (int k = 8; k <= n; ++k) {
                const int ext = c.integer(k);
                if (IERR != start) return;
                if (ext < 1)
                    return boundary_fault(LPU, {value_line("   Illegal Node  ID number : ", ext)}, IERR);
                const int node = nodes.find(ext);
                if (node < 1)
                    return boundary_fault(LPU, {value_line("   Nonexisiting  Node ID number : ", ext)}, IERR);
                set_codes(NBOUN, node, codes);
            }
        } else {
            return boundary_fault(LPU, {value_line("   Illegal Node  ID number : ", sw)}, IERR); // the switch
        }
    }
}

void FIXFRE(int NNP, const std::int32_t* MNELNP, std::int32_t* NBOUN, const std::int32_t* MELTYP, int MXELNP,
            const std::int32_t* MELNP) {
    for (int i = 1; i <= NNP; ++i) {
        const std::int32_t* elements = MELNP + std::int64_t{MXELNP} * (i - 1);
        const int held = static_cast<int>(
            std::count_if(elements, elements + std::max(MNELNP[i - 1], 0),
                          [&](std::int32_t e) { return e >= 1 && MELTYP[e - 1] != kPileTip; }));
        if (held > 0) continue;
        // a prescribed degree of freedom adds no unknown: its code and its entries stay together
        for (int k = 0; k < 6; ++k) {
            std::int32_t& code = NBOUN[6LL * (i - 1) + k];
            if (code != 2) code = 1;
        }
    }
}

void Fix_NodeRot(int NNP, const std::int32_t* MNELNP, std::int32_t* NBOUN, const std::int32_t* MELTYP,
                 int MXELNP, const std::int32_t* MELNP, const std::int32_t* MELMOD,
                 const std::int32_t* MELPAS) {
    for (int i = 1; i <= NNP; ++i) {
        if (MNELNP[i - 1] < 1) continue;
        const std::int32_t* elements = MELNP + std::int64_t{MXELNP} * (i - 1);
        int beams = 0, active = 0;
        for (int k = 0; k < MNELNP[i - 1]; ++k) {
            const int e = elements[k];
            if (e < 1 || !ELTYOK(MELTYP[e - 1])) continue;
            if (MELTYP[e - 1] == kBeamType && MELMOD[e - 1] >= 3 && MELMOD[e - 1] <= 5) ++beams;
            if (MELPAS[e - 1] == 0) ++active;
        }
        if (beams == active) std::fill(NBOUN + 6LL * (i - 1) + 3, NBOUN + 6LL * i, 1);
    }
}

// -- the model phase's adapters --

namespace {

void a_Pro_ChgBou(ModelPhase& M) {
    Pro_ChgBou(M.store(), M.ints("NBOUN").data(), M.geti("NNP"), M.ints("MNPEX").data(), M.LPU, M.IERR);
}

void a_FIXFRE(ModelPhase& M) {
    FIXFRE(M.NNPINP, M.ints("MNELNP").data(), M.ints("NBOUN").data(), M.ints("MELTYP").data(), SIZCTL.MXELNP,
           M.ints("MELNP").data());
}

void a_Fix_NodeRot(ModelPhase& M) {
    Fix_NodeRot(M.geti("NNP"), M.ints("MNELNP").data(), M.ints("NBOUN").data(), M.ints("MELTYP").data(),
                SIZCTL.MXELNP, M.ints("MELNP").data(), M.ints("MELMOD").data(), M.ints("MELPAS").data());
}

} // namespace

std::vector<InpproService> boundary_code_routines() {
    return {{"Pro_ChgBou", a_Pro_ChgBou}, {"FIXFRE", a_FIXFRE}, {"Fix_NodeRot", a_Fix_NodeRot}};
}

} // namespace zerin

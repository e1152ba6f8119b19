/*
 * Adjusts the table NBOUN, in which node i owns the six words that end at word 6 * i, by three
 * separate routines. One applies codes given in input records, one fixes nodes that nothing holds,
 * and one fixes rotations by comparing two counts of the elements at a node. They change the table
 * in place, so the result depends on the order of the calls: codes from a record replace whatever
 * an earlier routine set. Only the record reader reports faults; the other two take the element
 * lists per node as given.
 */
#include "records/boundary_codes.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/number_index.hpp"
#include "input/input_value_keys.hpp"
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

// Replaces all six codes, a prescribed 2 included; node 3 gets words 13 to 18.
void set_codes(Ref1<std::int32_t> NBOUN, int NODE, const int* CODES) {
    std::copy(CODES, CODES + 6, NBOUN.at((6LL * (NODE - 1)) + 1));
}

} // namespace

void Pro_ChgBou(const RecordStore& S, Ref1<std::int32_t> NBOUN, int NNP, Ref1<const std::int32_t> MNPEX,
                int LPU, int& IERR) {
    const int start = IERR;
    const NumberIndex nodes(MNPEX, NNP);
    RecordCursor c(S, "CHG_BOUN", LPU, IERR);
    while (c.next()) {
        const int n = c.n();
        if (n < 7) return boundary_fault(LPU, {value_line("   Too few parameters given      : ", n)}, IERR);
        int codes[6];
        // codes and switch are whole numbers: 0.6 is refused, not cut to 0 or rounded to 1
        for (int k = 0; k < 6; ++k) codes[k] = c.integer(k + 1);
        const int sw = c.integer(7);
        // A value that cannot be read has already changed IERR at this point, so the routine only
        // has to leave.
        if (IERR != start) return;
        if (std::any_of(codes, codes + 6, [](int v) { return v != 0 && v != 1; })) {
            std::string line = "   Illegal Coundary Code(s)    : ";
            for (int v : codes) line += ed::I(v, 8);
            return boundary_fault(LPU, {line}, IERR);
        }
        // With switch 0 the values after the seventh are ignored. With switch 1 a record of 7
        // values means every node, and one of 9 values means the two nodes in values 8 and 9.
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

// A node without elements counts as not held; its codes 0 2 1 0 0 0 become 1 2 1 1 1 1.
void FIXFRE(int NNP, Ref1<const std::int32_t> MNELNP, Ref1<std::int32_t> NBOUN,
            Ref1<const std::int32_t> MELTYP, int MXELNP, Ref1<const std::int32_t> MELNP) {
    for (int i = 1; i <= NNP; ++i) {
        // Each node has a row of MXELNP slots with the first MNELNP in use. A negative count is
        // taken as an empty row, and a slot below 1 is skipped before it can index MELTYP.
        const std::int32_t* elements = MELNP.at((std::int64_t{MXELNP} * (i - 1)) + 1);
        const int held =
            static_cast<int>(std::count_if(elements, elements + std::max(MNELNP(i), 0),
                                           [&](std::int32_t e) { return e >= 1 && MELTYP(e) != kPileTip; }));
        if (held > 0) continue;
        // a prescribed degree of freedom adds no unknown: its code and its entries stay together
        for (int k = 0; k < 6; ++k) {
            std::int32_t& code = NBOUN(6LL * (i - 1) + k + 1);
            if (code != 2) code = 1;
        }
    }
}

void Fix_NodeRot(int NNP, Ref1<const std::int32_t> MNELNP, Ref1<std::int32_t> NBOUN,
                 Ref1<const std::int32_t> MELTYP, int MXELNP, Ref1<const std::int32_t> MELNP,
                 Ref1<const std::int32_t> MELMOD, Ref1<const std::int32_t> MELPAS) {
    for (int i = 1; i <= NNP; ++i) {
        // Without this skip the counts 0 and 0 would match and fix the rotations of a node that
        // has no elements.
        if (MNELNP(i) < 1) continue;
        const std::int32_t* elements = MELNP.at((std::int64_t{MXELNP} * (i - 1)) + 1);
        int beams = 0, active = 0;
        for (int k = 0; k < MNELNP(i); ++k) {
            const int e = elements[k];
            if (e < 1 || !ELTYOK(MELTYP(e))) continue;
            if (MELTYP(e) == kBeamType && MELMOD(e) >= 3 && MELMOD(e) <= 5) ++beams;
            if (MELPAS(e) == 0) ++active;
        }
        // Two active beams of model word 4 give 2 and 2, so the rotations are fixed; one more
        // active element of another structural type gives 2 and 3, and the codes stay.
        if (beams == active) std::fill(NBOUN.at(6LL * (i - 1) + 4), NBOUN.at(6LL * i + 1), 1);
    }
}

// -- the model phase's adapters --

namespace {

void a_Pro_ChgBou(ModelPhase& M) {
    Pro_ChgBou(M.store(), M.ints("NBOUN"), M.geti(key::NNP), M.ints("MNPEX"), M.LPU, M.IERR);
}

void a_FIXFRE(ModelPhase& M) {
    FIXFRE(M.NNPINP, M.ints("MNELNP"), M.ints("NBOUN"), M.ints("MELTYP"), SIZCTL.MXELNP, M.ints("MELNP"));
}

void a_Fix_NodeRot(ModelPhase& M) {
    Fix_NodeRot(M.geti(key::NNP), M.ints("MNELNP"), M.ints("NBOUN"), M.ints("MELTYP"), SIZCTL.MXELNP,
                M.ints("MELNP"), M.ints("MELMOD"), M.ints("MELPAS"));
}

} // namespace

std::vector<InpproService> boundary_code_routines() {
    return {{"Pro_ChgBou", a_Pro_ChgBou}, {"FIXFRE", a_FIXFRE}, {"Fix_NodeRot", a_Fix_NodeRot}};
}

} // namespace zerin

#include "foundation/foundation_capacity.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/element_words.hpp"
#include "common/error_report.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "elements/spring/spring_checks.hpp"
#include "foundation/pile_model.hpp"
#include "foundation/spudcan_element.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"

namespace zerin {
namespace {

using I32 = std::int32_t;

constexpr int kSpudcan = 181;        // element type of the spudcan
constexpr double kAtCapacity = 1e-3; // a force within this fraction of its curve's capacity carries it

// The arrays the search reads, looked up once.
struct Arrays {
    std::int32_t* IW;
    double* RW;
    Ref1<I32> meltyp, melex, melmat, mpevec, mel2pi, mmfail;
    Ref1<double> tmapa, tfle;
    Arrays(std::int32_t* iw, double* rw)
        : IW(iw), RW(rw), meltyp(ar_ref<I32>(iw, rw, "MELTYP")), melex(ar_ref<I32>(iw, rw, "MELEX")),
          melmat(ar_ref<I32>(iw, rw, "MELMAT")), mpevec(ar_opt<I32>(iw, rw, "MPEVEC")),
          mel2pi(ar_opt<I32>(iw, rw, "MEL2PI")), mmfail(ar_opt<I32>(iw, rw, "MMFAIL")),
          tmapa(ar_ref<double>(iw, rw, "TMAPA")), tfle(ar_opt<double>(iw, rw, "TFLE")) {}
    int pile(int IEL) const { return mel2pi ? mel2pi(2LL * (IEL - 1) + 1) : 0; }
    int layer(int IEL) const { return mel2pi ? mel2pi(2LL * IEL) : 0; }
    bool soil_spring(int IEL) const {
        const int t = meltyp(IEL);
        return (t == kGroundSpring || t == kSoilSpring) && pile(IEL) > 0;
    }
    const double* column(int M) const {
        return tmapa.at(static_cast<std::int64_t>(MAXDIM.MXMAPR) * (M - 1) + 1);
    }
    // The first curve component (1 axial, 2 and 3 lateral) of soil spring IEL whose force has reached
    // the capacity of its curve on the side of the force; 0 when none has.
    int at_capacity(int IEL) const {
        if (!soil_spring(IEL) || !mpevec || !tfle) return 0;
        const double* spring = column(melmat(IEL));
        // the spring forces: the element's end forces of its only node, or of its second (pile) node
        const double* F = tfle.at(mpevec(IEL)) + (meltyp(IEL) == kSoilSpring ? 6 : 0);
        for (int c = 1; c <= 3; ++c) {
            const int m = nint_code(spring[spring_word::curve_of(c)]);
            if (m < 1) continue;
            const double cap = F[c - 1] >= 0.0 ? CRVMAX(column(m)) : CRVMIN(column(m));
            if (std::fabs(cap) > 0.0 && std::fabs(F[c - 1]) >= (1.0 - kAtCapacity) * std::fabs(cap)) return c;
        }
        return 0;
    }
};

// A spudcan that carries its full capacity under the part of the structure that holds NODE: reached
// from the node through the elements that join nodes (a footing left without stiffness along its flow
// leaves every node standing on it without stiffness, and the factorisation may meet the zero pivot at
// any of them, a leg's mid node as well as the footing's own); 0 when none is.
int footing_below(std::int32_t* IW, double* RW, int NODE, int LPU) {
    const Arrays A(IW, RW);
    const auto mnelnp = ar_ref<I32>(IW, RW, "MNELNP");
    const auto melnp = ar_ref<I32>(IW, RW, "MELNP");
    const auto mpmnpc = ar_ref<I32>(IW, RW, "MPMNPC");
    const auto mnpc = ar_ref<I32>(IW, RW, "MNPC");
    std::vector<char> seen(static_cast<std::size_t>(SIZCTL.NNP) + 1, 0);
    std::vector<int> todo = {NODE};
    seen[static_cast<std::size_t>(NODE)] = 1;
    while (!todo.empty()) {
        const int n = todo.back();
        todo.pop_back();
        const int nconn = std::min(mnelnp(n), static_cast<int>(SIZCTL.MXELNP));
        for (int k = 1; k <= nconn; ++k) {
            const int e = melnp(static_cast<std::int64_t>(SIZCTL.MXELNP) * (n - 1) + k);
            if (e < 1) continue;
            if (A.meltyp(e) == kSpudcan) {
                if (spudcan_at_capacity(IW, RW, e, true, LPU)) return e;
                continue;
            }
            for (int p = mpmnpc(e); p < mpmnpc(e + 1); ++p) {
                const int m = mnpc(p);
                if (m < 1 || m > SIZCTL.NNP || seen[static_cast<std::size_t>(m)] != 0) continue;
                seen[static_cast<std::size_t>(m)] = 1;
                todo.push_back(m);
            }
        }
    }
    return 0;
}

// The first lines of a capacity reached: the level and the spudcan that carries it.
std::vector<std::string> spudcan_lines(int EXTERNAL, int LDCMB, double LEVEL) {
    return {"",
            " *** FOUNDATION CAPACITY REACHED AT LOAD LEVEL" + ed::F(LEVEL, 12, 3) + " OF LOAD COMBINATION" +
                ed::I(LDCMB, 4) + " ***",
            "     Spudcan element" + ed::I(EXTERNAL, 10) + " is on its yield surface: it carries its full capacity"};
}

} // namespace

bool footing_capacity_at_predictor(std::int32_t* IW, double* RW, int LDCMB, double LEVEL, int LPU) {
    if (SIZCTL.IDYNSW != 0) return false;
    const Arrays A(IW, RW);
    for (int e = 1; e <= SIZCTL.NEL; ++e) {
        if (A.meltyp(e) != kSpudcan || !spudcan_at_capacity(IW, RW, e, false, LPU)) continue;
        std::vector<std::string> lines = spudcan_lines(A.melex(e), LDCMB, LEVEL);
        lines.emplace_back("     The next step finds no stiffness left to carry more load");
        listing_and_screen(LPU, lines);
        return true;
    }
    return false;
}

bool softening_footings_named(std::int32_t* IW, double* RW, int LDCMB, double LEVEL, int LPU) {
    if (SIZCTL.IDYNSW != 0 || SIZCTL.NEL < 1 || !ar_opt<const I32>(IW, RW, "MELTYP")) return false;
    const Arrays A(IW, RW);
    bool named = false;
    for (int e = 1; e <= SIZCTL.NEL; ++e) {
        double theta = 0.0, thr = 0.0;
        if (A.meltyp(e) != kSpudcan || !spudcan_softens(IW, RW, e, theta, thr, LPU)) continue;
        const std::vector<std::string> lines = {
            "",
            "     Spudcan element" + ed::I(A.melex(e), 10) +
                " softens: its flow turns its plastic rotation back, and its yield surface,",
            "     which grows with that rotation (to the outer surface at" + ed::E(thr, 11, 4) +
                " rad), shrinks",
            "     with it (now" + ed::E(theta, 11, 4) +
                " rad): the footing carries less load as it moves. The load stopped",
            "     rising at load level" + ed::F(LEVEL, 10, 3) + " of load combination" + ed::I(LDCMB, 4) +
                " and cannot pass it."};
        listing_and_screen(LPU, lines);
        named = true;
    }
    return named;
}

bool foundation_capacity_reached(std::int32_t* IW, double* RW, int IEQ, int LDCMB, double LEVEL, int LPU) {
    if (SIZCTL.IDYNSW != 0) return false; // a load level belongs to the static steps
    const auto meqn = ar_opt<const I32>(IW, RW, "MEQN");
    const auto madof = ar_opt<const I32>(IW, RW, "MADOF");
    if (!meqn || !madof) return false;
    int node = 0, idof = 0;
    EQNODE(std::abs(IEQ), node, idof, SIZCTL.NNP, static_cast<int>(ar_len(IW, "MEQN")), meqn.data(),
           madof.data());
    if (node == 0 || idof == 0) return false;
    const Arrays A(IW, RW);
    const auto mnelnp = ar_ref<I32>(IW, RW, "MNELNP");
    const auto melnp = ar_ref<I32>(IW, RW, "MELNP");

    // -- a foundation element at the node that carries its capacity, else the pile of the node --
    int found = 0, component = 0, pile = 0;
    const int nconn = std::min(mnelnp(node), static_cast<int>(SIZCTL.MXELNP));
    for (int k = 1; k <= nconn && found == 0; ++k) {
        const int e = melnp(static_cast<std::int64_t>(SIZCTL.MXELNP) * (node - 1) + k);
        if (e < 1) continue;
        if (A.meltyp(e) == kSpudcan && A.mmfail && A.mmfail(e) == 1) found = e;
        if (const int c = A.at_capacity(e)) found = e, component = c;
        if (pile == 0) pile = A.pile(e);
    }
    int springs = 0, full = 0;
    if (pile > 0)
        for (int e = 1; e <= SIZCTL.NEL; ++e) {
            if (!A.soil_spring(e) || A.pile(e) != pile) continue;
            ++springs;
            const int c = A.at_capacity(e);
            if (c == 0) continue;
            ++full;
            if (found == 0) found = e, component = c;
        }
    if (found == 0 && pile == 0) found = footing_below(IW, RW, node, LPU);
    if (found == 0) return false;

    // -- the lines, on the listing and the screen --
    const auto mnpex = ar_ref<I32>(IW, RW, "MNPEX");
    std::string what;
    if (A.meltyp(found) == kSpudcan) {
        what = "     Spudcan element" + ed::I(A.melex(found), 10) +
               " is on its yield surface: it carries its full capacity";
    } else {
        const int layer = A.layer(found);
        what = "     Pile" + ed::I(A.pile(found), 10) + ": soil spring element" + ed::I(A.melex(found), 10) +
               (layer < 0 ? " (tip)" : " (layer" + ed::I(layer, 4) + ")") + " carries the full " +
               (component == 1 ? "axial" : "lateral") + " capacity of its curve";
    }
    std::vector<std::string> lines = {"",
                                      " *** FOUNDATION CAPACITY REACHED AT LOAD LEVEL" + ed::F(LEVEL, 12, 3) +
                                          " OF LOAD COMBINATION" + ed::I(LDCMB, 4) + " ***",
                                      what};
    if (pile > 0)
        lines.push_back("    " + ed::I(full, 4) + " of the pile's" + ed::I(springs, 4) +
                        " soil springs carry their capacity");
    lines.push_back("     The factorisation found no stiffness left at node" + ed::I(mnpex(node), 10) +
                    ", degree of freedom" + ed::I(idof, 2));
    listing_and_screen(LPU, lines);
    return true;
}

} // namespace zerin

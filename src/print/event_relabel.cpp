/*
 * Rewrites event triples in place, so that generated joint and pile elements appear as the member
 * or pile they belong to, and lists equations through ERRSOL. JNINFO takes up negative element
 * numbers and PileInfo positive ones, both looked up in MELEX. JNINFO writes back an external
 * element number, which PileInfo can still resolve; PileInfo writes a pile number, so JNINFO
 * belongs first and PileInfo must not run twice over one list.
 */
#include "print/event_relabel.hpp"

#include <cstdlib>

#include "common/element_types.hpp"
#include "common/error_report.hpp"
#include "common/lists.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

// The joint event of joint element E as (member, position), false when the connectivity does not
// lead to a member at the joint node.
bool joint_member(int e, const std::int32_t* MNPC, const std::int32_t* MPMNPC, const std::int32_t* MELNP,
                  int MXELNP, const std::int32_t* MNPEX, int& member, int& position) {
    const int n1 = MNPC[MPMNPC[e - 1] - 1];
    const int n2 = MNPC[MPMNPC[e - 1]];
    const int x1 = MNPEX[n1 - 1], x2 = MNPEX[n2 - 1];
    int j = n2; // the joint node: generated joint nodes carry negative numbers
    // Of two generated nodes the one with the smaller absolute number is taken: -12 and -7 give
    // the second node.
    if (x1 < 0 && x2 < 0)
        j = std::abs(x1) < std::abs(x2) ? n1 : n2;
    else if (x1 < 0)
        j = n1;
    const std::int32_t* column = MELNP + static_cast<std::int64_t>(MXELNP) * (j - 1);
    member = column[0];
    // The joint node's list must begin with the member and have e right behind it. The size test
    // comes first because column[1] belongs to this node only with two rows or more.
    if (MXELNP < 2 || member < 1 || column[1] != e) return false;
    const int m1 = MNPC[MPMNPC[member - 1] - 1];
    const int m2 = MNPC[MPMNPC[member - 1]];
    if (j == m1) {
        position = 5;
    } else if (j == m2) {
        position = 6;
    } else {
        return false;
    }
    return true;
}

} // namespace

void JNINFO(int NEVENT, std::int32_t* MEVENT, const std::int32_t* MNPC, const std::int32_t* MPMNPC,
            const std::int32_t* MELEX, const std::int32_t* MELNP, int MXELNP, const std::int32_t* MNPEX,
            int NEL, int LUNIT, int& IERR) {
    for (int k = 0; k < NEVENT; ++k) {
        std::int32_t* ev = MEVENT + 3 * k;
        if (ev[0] >= 0) continue;
        const int e = LOCINT(ev[0], MELEX, NEL);
        int member = 0, position = 0;
        if (e == 0 || !joint_member(e, MNPC, MPMNPC, MELNP, MXELNP, MNPEX, member, position)) {
            unit_write(LUNIT, "*** ERROR IN JNINFO ***");
            IERR = -1;
            return;
        }
        ev[0] = MELEX[member - 1];
        ev[1] = position;
        if (ev[2] == 3) ev[2] = 7;
    }
}

void PileInfo(int NEVENT, std::int32_t* MEVENT, int NEL, const std::int32_t* MELEX,
              const std::int32_t* MELTYP, const std::int32_t* MEL2PI, int LUNIT, int& IERR) {
    for (int k = 0; k < NEVENT; ++k) {
        std::int32_t* ev = MEVENT + 3 * k;
        if (ev[0] <= 0) continue;
        const int e = LOCINT(ev[0], MELEX, NEL);
        if (e == 0) {
            unit_write(LUNIT, "*** ERROR IN PileInfo ***");
            IERR = -1;
            return;
        }
        const int pile = MEL2PI[2 * (e - 1)];
        const int layer = MEL2PI[2 * (e - 1) + 1];
        // An element that belongs to no pile keeps its triple.
        if (pile <= 0) continue;
        ev[0] = pile;
        // Layer 3 becomes position -3, which keeps layers apart from the positive position codes.
        ev[1] = layer < 0 ? 8 : -layer;
        ev[2] = MELTYP[e - 1] == kBeamType ? 13 : 14;
    }
}

void WRINND(int NNP, int NDOF, const std::int32_t* MEQN, int NLIST, const std::int32_t* LIST,
            const std::int32_t* MADOF, const std::int32_t* MNPEX, const std::int32_t* MELEX,
            const std::int32_t* MNELNP, const std::int32_t* MELNP, int MXELNP, int LUNIT, int& IERR) {
    for (int k = 0; k < NLIST; ++k) {
        int e = 0;
        // The equation number goes in with its sign reversed; e starts at 0 each time, so the test
        // below sees this call's result only.
        ERRSOL(-LIST[k], NNP, NDOF, MEQN, MADOF, MNPEX, MELEX, MNELNP, MELNP, MXELNP, LUNIT, e);
        if (e != 0) {
            unit_write(LUNIT, "*** ERROR IN WRINND ***");
            IERR -= 1;
            return;
        }
    }
}

} // namespace zerin

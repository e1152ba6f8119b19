/*
 * Checks the status codes and the constraint equations of a model, sets the MPAR counts that
 * follow from them and numbers the equations. check_dofs works in two passes, statuses first, and
 * stops after a pass that reported a fault, so the constraint pass sees only codes 0, 1 and 2.
 * number_in_dof_order has to come afterwards: it starts the status-2 dofs from the count left in
 * MPAR(4) and does not touch the 0 and -c entries already in MEQN.
 */
#include "solver/equation_numbering.hpp"

#include <algorithm>

#include "platform/errors.hpp"
#include "solver/assembly.hpp"

namespace zerin {

namespace {

// Node of dof d (MADOF(n) <= d < MADOF(n+1)), 1-based.
int node_of(const int* MADOF, int nnod, int d) {
    // The number of entries not above d is the 1-based node: with MADOF 1, 4, 4, 7 dof 4 gives
    // node 3, passing over node 2, which has no dofs.
    return static_cast<int>(std::upper_bound(MADOF, MADOF + nnod + 1, d) - MADOF);
}

} // namespace

bool check_dofs(const int* MADOF, const int* MNPEX, const int* MSC, const int* MPMCEQ, const int* MMCEQ,
                int* MPAR, int* MEQN, int LPU, const EqnRules& RULES, int& IERR) {
    const int nnod = MPAR[0], ndof = MPAR[2], nceq = MPAR[6];
    // Faults are judged against the count on entry, so an IERR that is already negative does not
    // fail this call.
    const int ierr0 = IERR;
    auto report = [&](EqnFault fault, int d, int masters) {
        EqnFaultAt at;
        at.dof = d;
        at.masters = masters;
        if (MNPEX != nullptr && d >= 1 && d <= ndof) {
            const int n = node_of(MADOF, nnod, d);
            at.pos = d - MADOF[n - 1] + 1;
            at.node = MNPEX[n - 1];
        }
        ZERIN_SERVICE(RULES, report)(fault, at, LPU, IERR);
    };

    // -- status counts --
    int n0 = 0, n1 = 0, n2 = 0;
    for (int d = 1; d <= ndof; ++d) {
        const int s = MSC[d - 1];
        if (RULES.clear_all || s == 0) MEQN[d - 1] = 0;
        if (s == 0)
            ++n0;
        else if (s == 1)
            ++n1;
        else if (s == 2)
            ++n2;
        else
            report(EqnFault::BadStatus, d, 0);
    }
    if (IERR < ierr0) return false;
    MPAR[3] = n1;
    MPAR[4] = n2;
    MPAR[5] = n0;
    MPAR[7] = n0 - nceq;
    MPAR[10] = n1 + n2;
    MPAR[15] = 0;

    // -- constraint equations --
    int nfree = 0, nmas = 0;
    auto take = [&](int c, int s, int m) {
        MEQN[s - 1] = -c;
        (m == 0 ? nfree : nmas) += 1;
    };
    for (int c = 1; c <= nceq; ++c) {
        const int p = MPMCEQ[c - 1];
        // An equation stores its dependent dof and then its masters, so pointers 1 and 4 mean two
        // masters, and equal pointers give -1.
        const int m = MPMCEQ[c] - p - 1;
        if (RULES.each_master && m < 0) {
            report(EqnFault::BadMasterList, 0, m);
            continue;
        }
        const int s = MMCEQ[p - 1];
        const bool s_inside = s >= 1 && s <= ndof;
        if (m > MAXMAS && !RULES.slave_first) {
            report(EqnFault::TooManyMasters, s, m);
        } else if (!s_inside) {
            report(EqnFault::SlaveOutside, s, m);
        } else if (m > MAXMAS) {
            // Reached only with slave_first, where the first test lets a long equation pass so
            // that an outside dof is reported instead.
            report(EqnFault::TooManyMasters, s, m);
        } else if (MSC[s - 1] != 0) {
            report(EqnFault::SlaveNotFree, s, m);
        } else if (RULES.each_master) {
            take(c, s, m);
            for (int q = p + 1; q <= p + m; ++q) {
                const int md = MMCEQ[q - 1];
                if (md < 1 || md > ndof) // a master outside the dofs would index beyond the status codes
                    report(EqnFault::BadMasterList, s, m);
                else if (MSC[md - 1] < 1)
                    report(EqnFault::MasterNotFree, s, m);
            }
        } else {
            // One flag per kind of fault keeps it to one report per equation; a master outside the
            // dofs takes precedence over one without an equation.
            bool inside = m >= 0, free = true;
            for (int q = p + 1; q <= p + m; ++q) {
                const int md = MMCEQ[q - 1];
                if (md < 1 || md > ndof)
                    inside = false;
                else if (MSC[md - 1] < 1)
                    free = false;
            }
            if (!inside)
                report(EqnFault::BadMasterList, s, m);
            else if (!free)
                report(EqnFault::MasterNotFree, s, m);
            else
                take(c, s, m);
        }
    }
    if (IERR < ierr0) return false;
    MPAR[15] = nceq > 0 ? MPMCEQ[nceq] - 1 : 0;
    MPAR[8] = nfree;
    MPAR[9] = nmas;
    return true;
}

void number_in_dof_order(const int* MSC, const int* MPAR, int* MEQN) {
    // With statuses 1, 2, 0, 1 the status-1 count is 2, so the dofs get 1, 3, no number and 2.
    int e1 = 0, e2 = MPAR[3];
    for (int d = 1; d <= MPAR[2]; ++d) {
        if (MSC[d - 1] == 1) MEQN[d - 1] = ++e1;
        if (MSC[d - 1] == 2) MEQN[d - 1] = ++e2;
    }
}

} // namespace zerin

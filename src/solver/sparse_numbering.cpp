#include "solver/sparse_numbering.hpp"

#include <algorithm>
#include <cstdint>

#include "solver/equation_numbering.hpp"
#include "solver/sparse_report.hpp"

namespace zerin {

namespace {

// The numbering faults in the sparse reporter's codes 1-6, each dof named by its position and node.
void report_sparse(EqnFault fault, const EqnFaultAt& at, int lpu, int& ierr) {
    --ierr;
    auto say = [&](int code, int q, int r, int s) { SPRERR(code, "SPRSEQ", q, r, s, lpu, ierr); };
    switch (fault) {
    case EqnFault::BadStatus:
        return say(1, 0, at.pos, at.node);
    case EqnFault::TooManyMasters:
        return say(2, at.pos, at.node, at.masters);
    case EqnFault::SlaveOutside:
        return say(3, at.dof, 0, 0);
    case EqnFault::SlaveNotFree:
        return say(4, at.pos, at.node, 0);
    case EqnFault::BadMasterList:
        return say(5, 0, 0, 0);
    case EqnFault::MasterNotFree:
        return say(6, at.pos, at.node, 0);
    }
}

// SPRSEQ: a corrupt master count first (the dependent dof is not read then), the dependent dof's
// faults before too many masters, each faulty master reported.
constexpr EqnRules kSparse{
    .clear_all = false, .slave_first = true, .each_master = true, .report = report_sparse};

// Number of constraint equations that list each dof among their masters.
void count_master_refs(const int* MPMCEQ, const int* MMCEQ, int nceq, int ndof, int* refs) {
    std::fill(refs, refs + ndof, 0);
    for (int c = 1; c <= nceq; ++c)
        for (int p = MPMCEQ[c - 1] + 1; p < MPMCEQ[c]; ++p) ++refs[MMCEQ[p - 1] - 1];
}

// Group of every dof: > 0 its group, -1 a slave whose constraint has masters, 0 none. With GPTR and
// GLIST given, also the group dof pointers and lists. Returns the number of groups, or -1 when a
// group would pass MAXG and -2 when the dof lists would pass MAXLIST.
int make_groups(const int* MADOF, int nnod, const int* MSC, const int* MEQN, const int* MPMCEQ,
                const int* refs, int* gmap, int* GPTR, int* GLIST, int maxg, int maxlist) {
    int ng = 0, nlist = 0;
    if (GPTR) GPTR[0] = 1;
    auto add_group = [&](int n, int status, int single) -> int {
        // one group of the dofs of node n with this status (or of the single master dof)
        bool opened = false;
        for (int d = MADOF[n - 1]; d < MADOF[n]; ++d) {
            if (single ? d != single : (MEQN[d - 1] <= 0 || MSC[d - 1] != status || refs[d - 1] > 0))
                continue;
            if (!opened) {
                if (++ng > maxg) return -1;
                opened = true;
            }
            if (GLIST) {
                if (++nlist > maxlist) return -2;
                GLIST[nlist - 1] = d;
            }
            gmap[d - 1] = ng;
        }
        if (opened && GPTR) GPTR[ng] = nlist + 1;
        return 0;
    };
    for (int n = 1; n <= nnod; ++n) {
        for (int d = MADOF[n - 1]; d < MADOF[n]; ++d) {
            const int e = MEQN[d - 1];
            gmap[d - 1] = 0;
            if (e < 0) gmap[d - 1] = MPMCEQ[-e] - MPMCEQ[-e - 1] > 1 ? -1 : 0;
            if (e > 0 && refs[d - 1] > 0) { // a master dof is a group of its own
                const int r = add_group(n, 0, d);
                if (r < 0) return r;
            }
        }
        for (int status = 1; status <= 2; ++status) {
            const int r = add_group(n, status, 0);
            if (r < 0) return r;
        }
    }
    return ng;
}

// Adds the groups of element k's dofs to LIST (each once, MARK(g) = k); slaves bring their masters'
// groups. Returns the new count, or -1 when it would pass MAXLIST.
std::int64_t element_groups(int k, const int* MPMNPC, const int* MNPC, const int* MADOF, const int* MPMCEQ,
                            const int* MMCEQ, const int* MEQN, const int* gmap, int* MARK, int* LIST,
                            std::int64_t count, std::int64_t maxlist) {
    auto add = [&](int g) {
        if (MARK[g - 1] == k) return true;
        MARK[g - 1] = k;
        if (LIST) {
            if (count >= maxlist) return false;
            LIST[count] = g;
        }
        ++count;
        return true;
    };
    for (int p = MPMNPC[k - 1]; p < MPMNPC[k]; ++p) {
        const int n = MNPC[p - 1];
        for (int d = MADOF[n - 1]; d < MADOF[n]; ++d) {
            const int g = gmap[d - 1];
            if (g > 0 && !add(g)) return -1;
            if (g < 0) {
                const int c = -MEQN[d - 1];
                for (int q = MPMCEQ[c - 1] + 1; q < MPMCEQ[c]; ++q)
                    if (!add(gmap[MMCEQ[q - 1] - 1])) return -1;
            }
        }
    }
    return count;
}

} // namespace

void SPRSEQ(const int* MADOF, const int* MNPEX, const int* MPMCEQ, const int* MMCEQ, const int* MSC, int LPU,
            int* MPAR, int* MEQN, int& IERR) {
    if (!check_dofs(MADOF, MNPEX, MSC, MPMCEQ, MMCEQ, MPAR, MEQN, LPU, kSparse, IERR)) return;
    number_in_dof_order(MSC, MPAR, MEQN);
}

void SPSPRP(const int* MADOF, const int* MNPEX, const int* MPMNPC, const int* MNPC, const int* MPMCEQ,
            const int* MMCEQ, const int* MSC, int LPU, int* MPAR, int* MSPAR, int* MEQN, int* WORK,
            int& IERR) {
    const int nnod = MPAR[0], nel = MPAR[1], ndof = MPAR[2], nceq = MPAR[6];
    IERR = 0;
    if (MADOF[nnod] - 1 != ndof) {
        IERR = -1;
        SPRERR(7, "SPSPRP", MADOF[nnod] - 1, 0, 0, LPU, IERR);
        return;
    }
    MPAR[14] = MPMNPC[nel] - 1;
    SPRSEQ(MADOF, MNPEX, MPMCEQ, MMCEQ, MSC, LPU, MPAR, MEQN, IERR);
    if (IERR < 0) return;
    // -- dof groups --
    std::fill(MSPAR, MSPAR + 50, 0);
    int* refs = WORK;
    int* gmap = WORK + ndof;
    int* mark = WORK + 2 * static_cast<std::int64_t>(ndof);
    count_master_refs(MPMCEQ, MMCEQ, nceq, ndof, refs);
    const int ng = make_groups(MADOF, nnod, MSC, MEQN, MPMCEQ, refs, gmap, nullptr, nullptr, ndof, ndof);
    const bool masters = std::any_of(refs, refs + ndof, [](int r) { return r > 0; });
    // -- estimate of the element-to-group incidences --
    std::int64_t nnze = 0;
    if (masters) {
        std::fill(mark, mark + ng, 0);
        for (int k = 1; k <= nel; ++k)
            nnze = element_groups(k, MPMNPC, MNPC, MADOF, MPMCEQ, MMCEQ, MEQN, gmap, mark, nullptr, nnze, 0);
    } else {
        for (int k = 1; k <= nel; ++k)
            for (int p = MPMNPC[k - 1]; p < MPMNPC[k]; ++p) {
                const int n = MNPC[p - 1];
                bool s1 = false, s2 = false;
                for (int d = MADOF[n - 1]; d < MADOF[n]; ++d) {
                    s1 = s1 || (MEQN[d - 1] > 0 && MSC[d - 1] == 1);
                    s2 = s2 || (MEQN[d - 1] > 0 && MSC[d - 1] == 2);
                }
                nnze += s1 + s2;
            }
    }
    const int neq = MPAR[10];
    MSPAR[4] = nel;
    MSPAR[5] = ng;
    MSPAR[7] = neq;
    // lengths in 64 bits: a model too large for 4-byte positions is refused, not wrapped
    if (!spr_store(MSPAR[6], nnze) || !spr_store(MSPAR[34], nel + 4LL * ng + 2 * nnze + neq + 3) ||
        !spr_store(MSPAR[35], 6LL * ng + nel + 6)) {
        MSPAR[0] = -1;
        IERR = -2;
        SPRERR(31, "SPSPRP", 0, 0, 0, LPU, IERR);
    }
}

void SPRSA1(const int* MPAR, const int* MPMNPC, const int* MNPC, const int* MADOF, const int* MSC,
            const int* MPMCEQ, const int* MMCEQ, const int* MEQN, int* MSPAR, int* MSICA, int* WORK, int LPU,
            int& IERR) {
    const int nnod = MPAR[0], ndof = MPAR[2], nceq = MPAR[6];
    const int nel = MSPAR[4], ng = MSPAR[5], neq = MSPAR[7];
    const std::int64_t nnze_max = MSPAR[6];
    auto fail = [&](int ierr, int code) {
        MSPAR[0] = -1;
        IERR = ierr;
        SPRERR(code, "SPRSA1", 0, 0, 0, LPU, IERR);
    };
    int* refs = WORK;
    int* gmap = WORK + ndof;
    int* mark = WORK + 2 * static_cast<std::int64_t>(ndof);
    // -- sections of MSICA (1-based positions) --
    int* eptr = MSICA;                                // element pointers, NEL+1
    int* gptr = MSICA + (nel + ng + 2);               // group dof pointers at NEL+NG+3
    int* glist = MSICA + (nel + 2LL * ng + 3);        // group dof lists at NEL+2NG+4
    int* gorder = MSICA + (nel + 2LL * ng + neq + 3); // group order at NEL+2NG+NEQ+4
    int* elist = MSICA + (nel + 3LL * ng + neq + 3);  // element group lists at NEL+3NG+NEQ+4
    count_master_refs(MPMCEQ, MMCEQ, nceq, ndof, refs);
    const int made = make_groups(MADOF, nnod, MSC, MEQN, MPMCEQ, refs, gmap, gptr, glist, ng, neq);
    if (made == -1) return fail(-1, 22);
    if (made == -2) return fail(-2, 32);
    if (made < ng) return fail(-1, 22);
    // -- element group lists --
    std::fill(mark, mark + ng, 0);
    eptr[0] = 1;
    std::int64_t count = 0;
    int largest = 0;
    for (int k = 1; k <= nel; ++k) {
        const std::int64_t next =
            element_groups(k, MPMNPC, MNPC, MADOF, MPMCEQ, MMCEQ, MEQN, gmap, mark, elist, count, nnze_max);
        if (next < 0) return fail(-3, 32);
        largest = std::max(largest, static_cast<int>(next - count));
        count = next;
        eptr[k] = static_cast<int>(count + 1);
    }
    for (int g = 1; g <= ng; ++g) gorder[g - 1] = g;
    MSPAR[0] = 1;
    MSPAR[1] = MSPAR[2] = MSPAR[3] = 0;
    MSPAR[6] = static_cast<int>(count);
    MSPAR[23] = largest;
}

void SPRSAS(const int* MPAR, const int* MPMNPC, const int* MNPC, const int* MADOF, const int* MSC,
            const int* MPMCEQ, const int* MMCEQ, const int* MEQN, int* MSPAR, int* MSICA, int* WORK, int LPU,
            int& IERR) {
    IERR = 0;
    if (MPAR[1] != MSPAR[4] || MPAR[10] != MSPAR[7]) {
        MSPAR[0] = -1;
        IERR = -4;
        SPRERR(21, "SPRSAS", 0, 0, 0, LPU, IERR);
        return;
    }
    SPRSA1(MPAR, MPMNPC, MNPC, MADOF, MSC, MPMCEQ, MMCEQ, MEQN, MSPAR, MSICA, WORK, LPU, IERR);
    if (IERR < 0) return;
    const std::int64_t nel = MSPAR[4], ng = MSPAR[5], nnze = MSPAR[6], neq = MSPAR[7];
    // NNZE fits (it was stored), but the sums of the lengths below may not
    if (!spr_store(MSPAR[1], 4 * ng + 2 * nnze + nel + neq + 3) ||
        !spr_store(MSPAR[36], 2 * (nnze + 4 * ng) + 3 * nel) ||
        !spr_store(MSPAR[37], std::max(ng, nel) + 8 * ng + 1)) {
        MSPAR[0] = -1;
        IERR = -2;
        SPRERR(31, "SPRSAS", 0, 0, 0, LPU, IERR);
    }
}

} // namespace zerin

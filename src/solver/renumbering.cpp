#include "solver/renumbering.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "common/lists.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "platform/views.hpp"

namespace zerin {

namespace {

constexpr const char* kIndent = "     ";

// The node graph and the three lists of the numbering, all inside the caller's work array.
// Indices are 1-based node numbers; ia(n) .. ia(n+1)-1 are the positions of n's neighbours in ja.
struct Graph {
    int nnod = 0;
    int* IA = nullptr;   // NNOD+1 words
    int* JA = nullptr;   // adjacency
    int* XLS = nullptr;  // NNOD+1 words: level pointers, later the priorities
    int* LS = nullptr;   // NNOD words: the nodes of a level structure, level by level
    int* CAND = nullptr; // NNOD words: candidate list, later the queue

    int ia(int n) const { return IA[n - 1]; }
    int ja(int k) const { return JA[k - 1]; }
    int degree(int n) const { return ia(n + 1) - ia(n); }
};

// Rooted level structure of ROOT over the nodes with NEWNUM = 0 (marked -1 while it is built).
// Stops when a level is empty or when the width reaches MAXWID. Returns the number of nodes
// reached; DEPTH and WIDTH are the number of levels and the largest level size.
int rooted_levels(const Graph& g, int root, int maxwid, int* NEWNUM, int& depth, int& width) {
    NEWNUM[root - 1] = -1;
    g.LS[0] = root;
    int nc = 1, lstop = 0, lwidth = 1;
    depth = 0;
    width = 1;
    bool complete = true;
    while (lwidth > 0) {
        const int lstrt = lstop + 1;
        lstop = nc;
        ++depth;
        g.XLS[depth - 1] = lstrt;
        for (int i = lstrt; i <= lstop; ++i) {
            const int node = g.LS[i - 1];
            for (int k = g.ia(node); k < g.ia(node + 1); ++k) {
                const int nbr = g.ja(k);
                if (NEWNUM[nbr - 1] == 0) {
                    g.LS[nc++] = nbr;
                    NEWNUM[nbr - 1] = -1;
                }
            }
        }
        lwidth = nc - lstop;
        width = std::max(width, lwidth);
        if (width >= maxwid) {
            complete = false;
            break;
        }
    }
    if (complete) g.XLS[depth] = lstop + 1;
    for (int i = 1; i <= nc; ++i) NEWNUM[g.LS[i - 1] - 1] = 0;
    return nc;
}

// Pseudo-peripheral start and end nodes of the component of the unnumbered nodes holding SNODE
// (0: the unnumbered node of smallest degree, lowest number on a tie). On return LS holds the
// component in the level structure of the end node and NEWNUM each node's level counted from the
// end node (0 for the end node). Returns the component size.
int start_and_end(const Graph& g, int& snode, int& enode, int* NEWNUM) {
    if (snode == 0) {
        int mindeg = g.nnod + 1;
        for (int n = 1; n <= g.nnod; ++n)
            if (NEWNUM[n - 1] == 0 && g.degree(n) < mindeg) {
                mindeg = g.degree(n);
                snode = n;
            }
    }
    int depth = 0, width = 0;
    const int size = rooted_levels(g, snode, g.nnod + 1, NEWNUM, depth, width);
    int last = snode; // root of the structure now in LS
    enode = snode;
    int edepth = depth;
    for (;;) {
        // -- the last level, one node of each degree, by ascending degree --
        const int lstrt = g.XLS[depth - 1];
        int nlast = 0;
        for (int i = lstrt; i <= size; ++i) {
            const int node = g.LS[i - 1];
            int j = nlast;
            while (j > 0 && g.degree(g.CAND[j - 1]) > g.degree(node)) {
                g.CAND[j] = g.CAND[j - 1];
                --j;
            }
            g.CAND[j] = node;
            ++nlast;
        }
        int ncand = 0;
        for (int i = 0; i < nlast; ++i)
            if (ncand == 0 || g.degree(g.CAND[i]) != g.degree(g.CAND[ncand - 1])) g.CAND[ncand++] = g.CAND[i];
        // -- the narrowest structure among them; a deeper one restarts from that node --
        int best = size + 1;
        bool deeper = false;
        for (int i = 0; i < ncand; ++i) {
            const int node = g.CAND[i];
            int nlvl = 0, w = 0;
            rooted_levels(g, node, best, NEWNUM, nlvl, w);
            last = node;
            if (w < best) {
                if (nlvl > depth) {
                    snode = node;
                    depth = nlvl;
                    deeper = true;
                    break;
                }
                enode = node;
                edepth = nlvl;
                best = w;
            }
        }
        if (!deeper) break;
    }
    if (last != enode) rooted_levels(g, enode, size + 1, NEWNUM, edepth, width);
    for (int lev = 1; lev <= edepth; ++lev)
        for (int i = g.XLS[lev - 1]; i < g.XLS[lev]; ++i) NEWNUM[g.LS[i - 1] - 1] = lev - 1;
    return size;
}

// Numbers the component in LS from SNODE on (statuses in NEWNUM: -2 inactive, -1 preactive,
// 0 active, positive the new number). NUMBERED counts the nodes numbered so far.
void number_component(const Graph& g, int size, int snode, int* NEWNUM, int& numbered) {
    int* prior = g.XLS;
    int* queue = g.CAND;
    for (int i = 0; i < size; ++i) {
        const int n = g.LS[i];
        prior[n - 1] = NEWNUM[n - 1] - 2 * (g.degree(n) + 1);
        NEWNUM[n - 1] = -2;
    }
    int nq = 1;
    queue[0] = snode;
    NEWNUM[snode - 1] = -1;
    auto enqueue = [&](int k) {
        if (NEWNUM[k - 1] == -2) {
            queue[nq++] = k;
            NEWNUM[k - 1] = -1;
        }
    };
    while (nq > 0) {
        int at = 0;
        for (int i = 1; i < nq; ++i)
            if (prior[queue[i] - 1] > prior[queue[at] - 1]) at = i;
        const int next = queue[at];
        queue[at] = queue[--nq];
        if (NEWNUM[next - 1] == -1)
            for (int k = g.ia(next); k < g.ia(next + 1); ++k) {
                const int nbr = g.ja(k);
                prior[nbr - 1] += 2;
                enqueue(nbr);
            }
        NEWNUM[next - 1] = ++numbered;
        for (int k = g.ia(next); k < g.ia(next + 1); ++k) {
            const int nbr = g.ja(k);
            if (NEWNUM[nbr - 1] != -1) continue;
            NEWNUM[nbr - 1] = 0;
            prior[nbr - 1] += 2;
            for (int m = g.ia(nbr); m < g.ia(nbr + 1); ++m) {
                const int nab = g.ja(m);
                prior[nab - 1] += 2;
                enqueue(nab);
            }
        }
    }
}

// Node profile and bandwidth of a numbering (NUM null: the identity).
void measure(const Graph& g, const int* NUM, std::int64_t& profile, std::int64_t& bandwidth) {
    profile = 0;
    std::int64_t maxd = 0;
    for (int i = 1; i <= g.nnod; ++i) {
        const int ni = NUM ? NUM[i - 1] : i;
        int m = ni;
        for (int k = g.ia(i); k < g.ia(i + 1); ++k) m = std::min(m, NUM ? NUM[g.ja(k) - 1] : g.ja(k));
        profile += 1 + (ni - m);
        maxd = std::max<std::int64_t>(maxd, ni - m);
    }
    bandwidth = 1 + maxd;
}

void print_measure(int lpu, const char* which, std::int64_t profile, std::int64_t bandwidth) {
    for (int k = 0; k < 3; ++k) unit_write(lpu, "");
    unit_write(lpu,
               std::string(kIndent) + "Profile length for \"" + which + "\" numbering =" + ed::I(profile, 8));
    unit_write(lpu, std::string(kIndent) + "Bandwidth for \"" + which +
                        "\" numbering      =" + ed::I(bandwidth, 8));
}

} // namespace

void RNMERR(int ICODE, int IVAL1, int IVAL2, int IVAL3, int LPU, int& IERR) {
    IERR = -1;
    if (LPU < 1) return;
    const std::string in = kIndent;
    for (int k = 0; k < 3; ++k) unit_write(LPU, "");
    unit_write(LPU, " *** ERROR RETURN DURING NODE RENUMBERING");
    const std::string corrupt = in + "Inconsistent (corrupt?) data";
    switch (ICODE) {
    case 1:
        unit_write(LPU, corrupt);
        unit_write(LPU, in + "Element" + ed::I(IVAL1, 8) + "  connected to node" + ed::I(IVAL2, 8));
        unit_write(LPU, in + "in problem with only" + ed::I(IVAL3, 8) + "  nodes");
        break;
    case 2:
        unit_write(LPU, in + "Temporary scratch storage far too small");
        break;
    case 3:
        unit_write(LPU, in + "Temporary scratch storage of" + ed::I(IVAL1, 8) + "  locations");
        unit_write(LPU, in + "exceeded by" + ed::I(IVAL2, 8) + "  locations");
        break;
    case 4:
        unit_write(LPU, corrupt);
        unit_write(LPU, in + ed::I(IVAL1, 8) + "  nodes out of" + ed::I(IVAL2, 8) + "  are numbered");
        break;
    case 5:
        unit_write(LPU, corrupt);
        unit_write(LPU, in + "No element connected to nodes on front");
        break;
    case 6:
        unit_write(LPU, corrupt);
        unit_write(LPU, in + "Cannot find starting node");
        break;
    case 7:
        unit_write(LPU, in + "No elements attached to node" + ed::I(IVAL1, 8));
        break;
    case 8:
        unit_write(LPU, in + "Cannot assemble adjacency list");
        unit_write(LPU, corrupt);
        break;
    default:
        break;
    }
}

void SWSNUM(const int* MPMNPC, const int* MNPC, const int* LABELS, const int* MSC, const int* MADOF, int* IW,
            int* NEWNUM, int NNOD, int NEL, int LW, int IPRINT, int LPU, int MODE, int& ISTART, int& IPERC,
            int& IERR) {
    (void)MSC;
    (void)MADOF;
    (void)MODE; // mode 1 (a subset of the nodes by their dof status) has no caller
    IERR = 0;
    IPERC = 100;
    const bool print = IPRINT >= 1 && LPU > 0;
    // -- every element node must be a node of the problem --
    for (int e = 1; e <= NEL; ++e)
        for (int p = MPMNPC[e - 1]; p < MPMNPC[e]; ++p) {
            const int n = MNPC[p - 1];
            if (n > NNOD || n < 1) // a number below 1 would index before the node lists
                RNMERR(1, e, n, NNOD, LPU, IERR);
        }
    if (IERR != 0) return;
    if (NNOD < 1) return; // nothing to number; the percentage would divide by a zero profile
    if (LW < NNOD + 1) {  // not even the adjacency pointers fit: nothing may be written
        RNMERR(2, 0, 0, 0, LPU, IERR);
        return;
    }

    // -- adjacency: an upper bound per node, then the distinct neighbours, then packed --
    // IW is the caller's work list of LW words; its sections are cut through a view that checks
    // in the checked build that each one starts inside the list
    const Ref1<int> work(IW, LW, "SWSNUM work list");
    Graph g;
    g.nnod = NNOD;
    g.IA = work.at(1);
    g.JA = work.at(NNOD + 2);
    std::fill(g.IA, g.IA + NNOD + 1, 0);
    for (int e = 1; e <= NEL; ++e) {
        const int len = MPMNPC[e] - MPMNPC[e - 1];
        for (int p = MPMNPC[e - 1]; p < MPMNPC[e]; ++p) g.IA[MNPC[p - 1] - 1] += len - 1;
    }
    std::int64_t total = 0;
    for (int n = 1; n <= NNOD; ++n) {
        const int c = g.IA[n - 1];
        g.IA[n - 1] = static_cast<int>(total + 1);
        total += c;
    }
    const std::int64_t room = static_cast<std::int64_t>(LW) - (NNOD + 2) + 1;
    if (total > room) {
        RNMERR(3, static_cast<int>(room), static_cast<int>(total - room), 0, LPU, IERR);
        return;
    }
    g.IA[NNOD] = static_cast<int>(total + 1);
    std::fill(g.JA, g.JA + total, 0);
    // first free slot of node a, or 0 when b is already a neighbour (-1: no free slot)
    auto slot_for = [&](int a, int b) {
        for (int k = g.ia(a); k < g.ia(a + 1); ++k) {
            if (g.JA[k - 1] == b) return 0;
            if (g.JA[k - 1] == 0) return k;
        }
        return -1;
    };
    for (int e = 1; e <= NEL; ++e)
        for (int p = MPMNPC[e - 1]; p < MPMNPC[e]; ++p)
            for (int q = p + 1; q < MPMNPC[e]; ++q) {
                const int a = MNPC[p - 1], b = MNPC[q - 1];
                if (a == b) continue;
                const int ka = slot_for(a, b);
                if (ka == 0) continue;
                const int kb = ka > 0 ? slot_for(b, a) : -1;
                if (ka < 0 || kb <= 0) {
                    RNMERR(8, 0, 0, 0, LPU, IERR);
                    return;
                }
                g.JA[ka - 1] = b;
                g.JA[kb - 1] = a;
            }
    int w = 1, old_start = g.ia(1);
    for (int n = 1; n <= NNOD; ++n) {
        const int old_end = g.ia(n + 1);
        g.IA[n - 1] = w;
        for (int k = old_start; k < old_end && g.JA[k - 1] != 0; ++k) g.JA[w++ - 1] = g.JA[k - 1];
        old_start = old_end;
    }
    g.IA[NNOD] = w;
    const int adj = w - 1;
    if (print) {
        unit_write(LPU, "");
        unit_write(LPU, std::string(kIndent) + "LOCAL PRINT FROM RENUMBERING ROUTINE SWSNUM:");
        unit_write(LPU, std::string(kIndent) + "Initial size of adjacency array =" + ed::I(total, 8));
        unit_write(LPU, std::string(kIndent) + "Final size of adjacency array   =" + ed::I(adj, 8));
    }

    // -- room for the level pointers, the level list and the candidate list --
    const std::int64_t need = 4LL * NNOD + adj + 2;
    if (LW < need) {
        RNMERR(3, LW, static_cast<int>(need - LW), 0, LPU, IERR);
        return;
    }
    g.XLS = work.at(NNOD + 2 + adj);
    g.LS = work.at(2LL * NNOD + 3 + adj);
    g.CAND = work.at(3LL * NNOD + 3 + adj);

    // -- number the components one after the other --
    std::fill(NEWNUM, NEWNUM + NNOD, 0);
    int given = ISTART != 0 ? LOCINT(ISTART, LABELS, NNOD) : 0;
    int numbered = 0, first_start = 0;
    while (numbered < NNOD) {
        int snode = given, enode = 0;
        given = 0;
        const int size = start_and_end(g, snode, enode, NEWNUM);
        if (first_start == 0) first_start = snode;
        if (print) {
            unit_write(LPU, std::string(kIndent) +
                                "Start node for current comp. of graph =" + ed::I(LABELS[snode - 1], 8));
            unit_write(LPU, std::string(kIndent) +
                                "End node for current comp. of graph   =" + ed::I(LABELS[enode - 1], 8));
        }
        number_component(g, size, snode, NEWNUM, numbered);
    }
    ISTART = LABELS[first_start - 1];

    // -- profile and bandwidth of both numberings --
    std::int64_t p_old = 0, b_old = 0, p_new = 0, b_new = 0;
    measure(g, nullptr, p_old, b_old);
    measure(g, NEWNUM, p_new, b_new);
    IPERC = static_cast<int>(100 * p_new / p_old);
    if (print) {
        print_measure(LPU, "old", p_old, b_old);
        print_measure(LPU, "new", p_new, b_new);
    }
}

void OPTMAN(int* NEWNUM, int& IPERC, int& IREF, int ISTART, int* MNPC, const int* MPMNPC, int* IWORK, int NEL,
            int NNOD, int LW, int MODE, int NDOFPN, int LPU, int& IERR) {
    IPERC = 100;
    IREF = 100;
    // -- labels 1..NNOD, placeholders for the per-dof data, then the numbering's own work --
    const std::int64_t head = static_cast<std::int64_t>(NDOFPN + 2) * NNOD + 1;
    int ierr = 0, perc = 100, start = ISTART;
    if (LW < head + 1) { // the labels would not fit: report before writing anything
        RNMERR(2, 0, 0, 0, LPU, ierr);
    } else {
        for (int n = 1; n <= NNOD; ++n) IWORK[n - 1] = n;
        SWSNUM(MPMNPC, MNPC, IWORK, nullptr, nullptr, IWORK + head, NEWNUM, NNOD, NEL,
               static_cast<int>(LW - head - 1), 0, LPU, 0, start, perc, ierr);
    }
    if (ierr != 0) {
        if (LPU > 0) {
            unit_write(LPU, "");
            unit_write(LPU, "  *** ERROR IN OPTMAN ***");
        }
        IERR = -1;
        return;
    }
    IPERC = perc;
    if (MODE == 2 && IPERC < 100)
        for (int k = 1; k < MPMNPC[NEL]; ++k) MNPC[k - 1] = NEWNUM[MNPC[k - 1] - 1];
}

} // namespace zerin

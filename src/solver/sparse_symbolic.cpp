#include "solver/sparse_symbolic.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "solver/sparse_ordering.hpp"
#include "solver/sparse_report.hpp"

namespace zerin {

namespace {

using i64 = std::int64_t;

// Entries of a supernode of c columns and r rows: each column from its diagonal down.
i64 trapezoid(i64 c, i64 r) {
    return c * r - c * (c - 1) / 2;
}

// Equations of group g.
int group_size(const SprMsica& s, int g) {
    return s.gptr[g] - s.gptr[g - 1];
}

// Calls FN for every neighbour of group g (each group sharing an element with it), once per visit
// through an element.
template <class Fn> void for_neighbours(const SprMsica& s, int g, Fn&& fn) {
    for (int p = s.geptr[g - 1]; p < s.geptr[g]; ++p) {
        const int e = s.gelist[p - 1];
        for (int q = s.eptr[e - 1]; q < s.eptr[e]; ++q) fn(s.elist[q - 1]);
    }
}

// The elimination tree of the groups in postorder: position k (1..n) holds group gp[k], whose
// parent is at position par[k] (0 for a root); invp[g] is the position of group g.
struct GroupTree {
    int n = 0;
    std::vector<int> gp, par, invp;
};

// The elimination tree of the groups in their order, then relabelled in postorder: sons in increasing
// position before their parent, roots in increasing position.
GroupTree postordered_tree(const SprMsica& s) {
    const int n = s.ng;
    std::vector<int> perm(n + 1), invp(n + 1), parent(n + 1, 0), anc(n + 1, 0);
    for (int k = 1; k <= n; ++k) perm[k] = s.gorder[k - 1];
    for (int k = 1; k <= n; ++k) invp[perm[k]] = k;
    for (int i = 1; i <= n; ++i)
        for_neighbours(s, perm[i], [&](int h) {
            int r = invp[h];
            if (r >= i) return;
            while (anc[r] != 0 && anc[r] != i) { // climb to the root, compressing the path to i
                const int up = anc[r];
                anc[r] = i;
                r = up;
            }
            if (anc[r] == 0) anc[r] = i, parent[r] = i;
        });
    std::vector<int> son(n + 1, 0), brother(n + 1, 0), post;
    post.reserve(n);
    int first_root = 0;
    for (int i = n; i >= 1; --i) {
        int& head = parent[i] != 0 ? son[parent[i]] : first_root;
        brother[i] = head;
        head = i;
    }
    std::vector<std::pair<int, int>> stack; // group position, next son to visit
    for (int r = first_root; r != 0; r = brother[r]) {
        stack.push_back({r, son[r]});
        while (!stack.empty()) {
            const int x = stack.back().first, y = stack.back().second;
            if (y != 0) {
                stack.back().second = brother[y];
                stack.push_back({y, son[y]});
                continue;
            }
            post.push_back(x);
            stack.pop_back();
        }
    }
    // relabel: new position k holds the group of old position post[k-1]
    GroupTree t;
    t.n = n;
    t.gp.assign(n + 1, 0);
    t.par.assign(n + 1, 0);
    std::vector<int> newpos(n + 1);
    for (int k = 1; k <= n; ++k) newpos[post[k - 1]] = k;
    for (int k = 1; k <= n; ++k) {
        const int old = post[k - 1];
        t.gp[k] = perm[old];
        t.par[k] = parent[old] != 0 ? newpos[parent[old]] : 0;
    }
    for (int k = 1; k <= n; ++k) invp[t.gp[k]] = k;
    t.invp = std::move(invp);
    return t;
}

// Column counts of the factor at each tree position, in groups (cc) and in equations (cce), and the
// number of sons of each position.
struct ColumnCounts {
    std::vector<int> cc, cce, nsons;
};

// The column counts without forming the factor (Gilbert, Ng and Peyton): the row subtree of group i
// (the columns with an entry in row i) is the union of the tree paths from its leaves up to i. Each
// leaf adds row i's weight, the lowest common ancestor of two consecutive leaves takes it off once,
// and the parent of i takes it off for good; the counts are then the sums of these deltas over each
// subtree. Weight 1 counts groups, the group's size counts equations.
ColumnCounts column_counts(const SprMsica& s, const GroupTree& t) {
    const int n = t.n;
    const auto& par = t.par;
    ColumnCounts c{std::vector<int>(n + 1, 0), std::vector<int>(n + 1, 0), std::vector<int>(n + 1, 0)};
    auto& cc = c.cc;
    auto& cce = c.cce;
    std::vector<int> first(n + 1, 0), maxfirst(n + 1, 0), prevleaf(n + 1, 0), anc(n + 1, 0);
    for (int k = 1; k <= n; ++k) // first descendant of each position (postorder)
        for (int j = k; j != 0 && first[j] == 0; j = par[j]) first[j] = k;
    for (int j = 1; j <= n; ++j) {
        anc[j] = j;
        if (first[j] == j) cc[j] = 1, cce[j] = group_size(s, t.gp[j]); // a leaf of the tree
    }
    for (int j = 1; j <= n; ++j) {
        if (par[j] != 0) --cc[par[j]], cce[par[j]] -= group_size(s, t.gp[j]);
        for_neighbours(s, t.gp[j], [&](int h) {
            const int i = t.invp[h];
            if (i <= j || first[j] <= maxfirst[i]) return; // j is no new leaf of row i's subtree
            maxfirst[i] = first[j];
            const int jprev = prevleaf[i], w = group_size(s, t.gp[i]);
            prevleaf[i] = j;
            ++cc[j];
            cce[j] += w;
            if (jprev == 0) return; // the first leaf: its path meets i's own entry at i
            int q = jprev;
            while (anc[q] != q) q = anc[q];
            for (int x = jprev; x != q;) { // path compression
                const int up = anc[x];
                anc[x] = q;
                x = up;
            }
            --cc[q];
            cce[q] -= w;
        });
        if (par[j] != 0) anc[j] = par[j];
    }
    for (int j = 1; j <= n; ++j)
        if (par[j] != 0) {
            cc[par[j]] += cc[j];
            cce[par[j]] += cce[j];
            ++c.nsons[par[j]];
        }
    return c;
}

// The supernodes in their final order: their columns and rows, parents and children (in increasing
// number), and the final group order with each group's supernode.
struct Supernodes {
    int ns = 0;
    std::vector<int> cols, rows, parent, order, gsn;
    std::vector<std::vector<int>> children;
};

// Fundamental supernodes (a chain of single sons whose column counts fall by one each), their
// children ordered for the smallest update stack (peaks bottom-up, decreasing peak less update), and
// the supernodes numbered again in the postorder of that child order.
Supernodes supernodes(const SprMsica& s, const GroupTree& t, const ColumnCounts& c) {
    const int n = t.n;
    const auto& par = t.par;
    std::vector<int> sfirst{0}, snode(n + 1, 0); // first position of each supernode (1-based list)
    for (int b = 1; b <= n; ++b) {
        const bool joins = b > 1 && par[b - 1] == b && c.nsons[b] == 1 && c.cc[b - 1] == c.cc[b] + 1;
        if (!joins) sfirst.push_back(b);
        snode[b] = static_cast<int>(sfirst.size()) - 1;
    }
    const int ns = static_cast<int>(sfirst.size()) - 1;
    sfirst.push_back(n + 1);
    std::vector<int> spar(ns + 1, 0), scols(ns + 1, 0), srows(ns + 1, 0);
    for (int J = 1; J <= ns; ++J) {
        for (int b = sfirst[J]; b < sfirst[J + 1]; ++b) scols[J] += group_size(s, t.gp[b]);
        srows[J] = c.cce[sfirst[J]];
        const int last = sfirst[J + 1] - 1;
        spar[J] = par[last] != 0 ? snode[par[last]] : 0;
    }
    // children in increasing supernode number
    std::vector<std::vector<int>> kids(ns + 1);
    for (int J = 1; J <= ns; ++J)
        if (spar[J] != 0) kids[spar[J]].push_back(J);

    // -- child order for the smallest update stack, peaks bottom-up --
    std::vector<i64> front(ns + 1), upd(ns + 1), peak(ns + 1);
    for (int J = 1; J <= ns; ++J) {
        const i64 r = srows[J], cl = scols[J];
        front[J] = spr_tri(r);
        upd[J] = spr_tri(r - cl);
        auto& ch = kids[J];
        if (ch.size() >= 2) // decreasing key; equal keys keep their order
            std::stable_sort(ch.begin(), ch.end(),
                             [&](int a, int b) { return peak[a] - upd[a] > peak[b] - upd[b]; });
        i64 before = 0, p = 0;
        for (int k : ch) {
            p = std::max(p, before + peak[k]);
            before += upd[k];
        }
        peak[J] = std::max(p, before + front[J]);
    }
    // -- re-postorder the supernodes with the reordered children --
    std::vector<int> snew(ns + 1, 0), sold;
    sold.reserve(ns);
    std::vector<std::pair<int, std::size_t>> stack;
    for (int J = 1; J <= ns; ++J) {
        if (spar[J] != 0) continue;
        stack.push_back({J, 0});
        while (!stack.empty()) {
            auto& [x, k] = stack.back();
            if (k < kids[x].size()) {
                const int ch = kids[x][k++];
                stack.push_back({ch, 0});
                continue;
            }
            sold.push_back(x);
            stack.pop_back();
        }
    }
    for (int J = 1; J <= ns; ++J) snew[sold[J - 1]] = J;
    Supernodes sn;
    sn.ns = ns;
    // final group order: the groups of each supernode, supernodes in their new order
    sn.order.reserve(n);
    for (int J = 1; J <= ns; ++J) {
        const int o = sold[J - 1];
        std::vector<int> pos;
        for (int b = sfirst[o]; b < sfirst[o + 1]; ++b) pos.push_back(b);
        spr_sort(pos.data(), static_cast<int>(pos.size())); // the supernode's groups in their order
        for (int b : pos) sn.order.push_back(t.gp[b]);
    }
    sn.gsn.assign(n + 1, 0); // supernode (new number) of each group
    for (int b = 1; b <= n; ++b) sn.gsn[t.gp[b]] = snew[snode[b]];
    sn.cols.assign(ns + 1, 0);
    sn.rows.assign(ns + 1, 0);
    sn.parent.assign(ns + 1, 0);
    sn.children.resize(ns + 1);
    for (int J = 1; J <= ns; ++J) {
        const int o = sold[J - 1];
        sn.cols[J] = scols[o];
        sn.rows[J] = srows[o];
        sn.parent[J] = spar[o] != 0 ? snew[spar[o]] : 0;
    }
    for (int J = 1; J <= ns; ++J) {
        for (int k : kids[sold[J - 1]]) sn.children[J].push_back(snew[k]);
        spr_sort(sn.children[J].data(), static_cast<int>(sn.children[J].size())); // postorder
    }
    return sn;
}

// Which elements each supernode assembles: every element goes to the first supernode that eliminates
// one of its groups. asmsn ends with NSUPER+1.
struct AssemblyPlan {
    std::vector<int> asmel, asmptr{1}, asmsn;
    i64 front = 0;       // front words of the receiving supernodes
    int largest_eqs = 0; // most equations of one element
    double element_sum = 0.0;
    int nasm() const { return static_cast<int>(asmsn.size()) - 1; }
};

AssemblyPlan assembly_plan(const SprMsica& s, const Supernodes& sn) {
    AssemblyPlan a;
    std::vector<char> assigned(s.nel + 1, 0);
    for (int g : sn.order) {
        const int J = sn.gsn[g];
        for (int p = s.geptr[g - 1]; p < s.geptr[g]; ++p) {
            const int e = s.gelist[p - 1];
            if (assigned[e]) continue;
            assigned[e] = 1;
            if (a.asmsn.empty() || a.asmsn.back() != J) {
                if (!a.asmsn.empty()) a.asmptr.push_back(static_cast<int>(a.asmel.size()) + 1);
                a.asmsn.push_back(J);
                a.front += spr_tri(sn.rows[J]);
            }
            a.asmel.push_back(e);
            int ne = 0;
            for (int q = s.eptr[e - 1]; q < s.eptr[e]; ++q) ne += group_size(s, s.elist[q - 1]);
            a.largest_eqs = std::max(a.largest_eqs, ne);
            a.element_sum += static_cast<double>(spr_tri(ne));
        }
    }
    if (!a.asmsn.empty()) a.asmptr.push_back(static_cast<int>(a.asmel.size()) + 1);
    a.asmsn.push_back(sn.ns + 1);
    return a;
}

// Sizes of the factor and of the factorisation's work, in 64 bits, and the update statistics.
struct FactorSizes {
    i64 maxc = 0, maxr = 0, sumr = 0, nent = 0, stack_peak = 0;
    int most_on_stack = 0;
    double update_sum = 0.0, operations = 0.0;
};

FactorSizes factor_sizes(const Supernodes& sn) {
    FactorSizes z;
    i64 stack = 0;
    int on_stack = 0;
    for (int J = 1; J <= sn.ns; ++J) {
        const i64 c = sn.cols[J], r = sn.rows[J];
        z.maxc = std::max(z.maxc, c);
        z.maxr = std::max(z.maxr, r);
        z.sumr += r;
        z.nent += trapezoid(c, r);
        z.stack_peak = std::max(z.stack_peak, stack + spr_tri(r));
        for (int k : sn.children[J])
            if (sn.rows[k] > sn.cols[k]) {
                stack -= spr_tri(sn.rows[k] - sn.cols[k]);
                --on_stack;
                z.update_sum += static_cast<double>(spr_tri(sn.rows[k] - sn.cols[k]));
            }
        if (r > c) {
            stack += spr_tri(r - c);
            z.most_on_stack = std::max(z.most_on_stack, ++on_stack);
        }
        const double dc = static_cast<double>(c), dr = static_cast<double>(r);
        z.operations += dr * dc * (dr + 2) - dc * (dc + 1) * (dr + 1) + dc * (dc + 1) * (2 * dc + 1) / 6;
    }
    return z;
}

// MTREES from the supernodes and the assembly plan (MSPAR's counts of them set first).
void write_trees(int* MSPAR, int* MTREES, const Supernodes& sn, const AssemblyPlan& a) {
    MSPAR[spr::kNsuper] = sn.ns;
    MSPAR[spr::kNasm] = a.nasm();
    MSPAR[spr::kNelAsm] = static_cast<int>(a.asmel.size());
    SprMtrees t(MSPAR, MTREES);
    t.colptr[0] = 1;
    t.rowptr[0] = 1;
    t.chptr[0] = 1;
    int nch = 0;
    for (int J = 1; J <= sn.ns; ++J) {
        t.colptr[J] = t.colptr[J - 1] + sn.cols[J];
        t.rowptr[J] = t.rowptr[J - 1] + sn.rows[J];
        for (int k : sn.children[J]) t.chlist[nch++] = k;
        t.chptr[J] = nch + 1;
    }
    std::fill(t.chlist + nch, t.chlist + sn.ns + 1, 0);
    std::copy(a.asmel.begin(), a.asmel.end(), t.asmel);
    std::copy(a.asmptr.begin(), a.asmptr.end(), t.asmptr);
    std::copy(a.asmsn.begin(), a.asmsn.end(), t.asmsn);
}

} // namespace

void SPRTRS(int* MSPAR, int* MSICA, int* MTREES, int* MEQN, const int& NDOF, int* /*WORK*/, double* STATS,
            int LPU, int& IERR) {
    auto fail = [&](int status, int ierr, int code) {
        MSPAR[spr::kStatus] = status;
        IERR = ierr;
        SPRERR(code, "SPRTRS", 0, 0, 0, LPU, IERR);
    };
    if (MSPAR[spr::kStatus] < 0) return fail(-3, -1, 30);
    IERR = 0;
    const i64 nel = MSPAR[spr::kNel], ng = MSPAR[spr::kNg], nnze = MSPAR[spr::kNnze], neq = MSPAR[spr::kNeq];
    if (MSPAR[spr::kLenMsica] < nel + 4 * ng + neq + 2 * nnze + 3) return fail(-2, -2, 31);
    if (MSPAR[spr::kScratchOrder] < 5 * ng) return fail(-3, -2, 31);
    if (MSPAR[spr::kScratchTrees] < 6 * ng + nel + 5) return fail(-3, -2, 33);
    SprMsica s(MSPAR, MSICA);
    if (MSPAR[spr::kStatus] == 1) spr_group_elements(MSPAR, MSICA); // no ordering was run: order 1..NG
    MSPAR[spr::kStatus] = 3;

    const GroupTree tree = postordered_tree(s);
    const Supernodes sn = supernodes(s, tree, column_counts(s, tree));
    const AssemblyPlan plan = assembly_plan(s, sn);
    const FactorSizes z = factor_sizes(sn);

    int maxc = 0, maxr = 0, sumr = 0, nent = 0, work = 0, asm_front = 0, len_msifa = 0, len_mtrees = 0;
    // a factor beyond 4-byte positions is refused instead of wrapping
    if (!spr_store(maxc, z.maxc) || !spr_store(maxr, z.maxr) || !spr_store(sumr, z.sumr) ||
        !spr_store(nent, z.nent) || !spr_store(work, z.stack_peak) || !spr_store(asm_front, plan.front) ||
        !spr_store(len_msifa, 2LL * sn.ns + z.sumr + neq + 2) ||
        !spr_store(len_mtrees, 2LL * plan.nasm() + 4LL * sn.ns + static_cast<i64>(plan.asmel.size()) + 6))
        return fail(-3, -2, SPR_OVERFLOW);
    if (len_mtrees > MSPAR[spr::kScratchTrees]) return fail(-3, -2, 33);

    write_trees(MSPAR, MTREES, sn, plan);
    // -- final order and equation numbers: each group's dofs in the order of its dof list --
    std::copy(sn.order.begin(), sn.order.end(), s.gorder);
    int eq = 0;
    for (int g : sn.order)
        for (int p = s.gptr[g - 1]; p < s.gptr[g]; ++p) MEQN[s.glist[p - 1] - 1] = ++eq;
    ZERIN_ASSERT(eq == neq && eq <= NDOF, "every equation renumbered once");
    MSPAR[spr::kLenMsifa] = len_msifa;
    MSPAR[spr::kLenMtrees] = len_mtrees;
    MSPAR[spr::kPanelWord] = 0;
    MSPAR[spr::kMaxCols] = maxc;
    MSPAR[spr::kMaxFront] = maxr;
    MSPAR[spr::kRowIndexLen] = sumr;
    MSPAR[spr::kFactorEntries] = nent;
    MSPAR[spr::kRealWork] = work;
    MSPAR[spr::kMostStacked] = z.most_on_stack + 1;
    MSPAR[spr::kAsmFront] = asm_front;
    MSPAR[spr::kMaxElemEqs] = plan.largest_eqs;
    STATS[0] = plan.element_sum;
    STATS[1] = z.update_sum;
    STATS[2] = z.operations;
    STATS[3] = 2.0 * static_cast<double>(z.nent - neq) + static_cast<double>(neq);
}

void SPRSMB(int* MSPAR, const int* MSICA, const int* MTREES, int* MSIFA, const int* MEQN, int* /*WORK*/,
            int LPU, int& IERR) {
    if (spr_stale(MSPAR, -4, "SPRSMB", LPU, IERR)) return;
    const i64 nel = MSPAR[4], ng = MSPAR[5], neq = MSPAR[7], ns = MSPAR[10];
    // -- lengths held against lengths derived again from the counts --
    const i64 need2 = nel + 3 * ng + neq + MSPAR[6] + 3;
    const i64 need4 = 4 * ns + 2LL * MSPAR[11] + MSPAR[18] + 6;
    const i64 need3 = neq + MSPAR[14] + 2 * ns + 2;
    bool ok = true;
    if (MSPAR[1] < need2) ok = false, spr_too_small(LPU, "MSICA too small", MSPAR[1], need2);
    if (MSPAR[3] < need4) ok = false, spr_too_small(LPU, "MTREES too small", MSPAR[3], need4);
    if (MSPAR[2] < need3) ok = false, spr_too_small(LPU, "MSIFA too small", MSPAR[2], need3);
    if (!ok) {
        MSPAR[0] = -2;
        IERR = -2;
        SPRERR(35, "SPRSMB", 0, 0, 0, LPU, IERR);
        return;
    }
    SprMsica s(MSPAR, MSICA);
    SprMtrees t(MSPAR, MTREES);
    auto inconsistent = [&] {
        IERR = -3;
        SPRERR(23, "SPRSMB", 0, 0, 0, LPU, IERR);
    };
    // group of each equation, from the group dof lists
    // group of each equation and first equation of each group (a group's equations are consecutive)
    std::vector<int> eqgroup(neq + 1, 0), firsteq(ng + 1, 0), mark(ng + 1, 0), rows;
    for (int g = 1; g <= ng; ++g) {
        for (int p = s.gptr[g - 1]; p < s.gptr[g]; ++p) eqgroup[MEQN[s.glist[p - 1] - 1]] = g;
        firsteq[g] = MEQN[s.glist[s.gptr[g - 1] - 1] - 1];
    }
    auto gsize = [&](int g) { return s.gptr[g] - s.gptr[g - 1]; };
    int* rowlist = MSIFA;
    int* fptr = MSIFA + MSPAR[14];
    // -- row structure of each supernode: own equations, later groups of its first group's elements,
    //    and the rows of its children below their own columns; gathered as groups, sorted by their
    //    first equations and written out equation by equation --
    for (int J = 1; J <= ns; ++J) {
        const int f = t.colptr[J - 1], l = t.colptr[J]; // own equations f .. l-1
        rows.clear();
        i64 count = l - f;
        auto add = [&](int h) {
            if (firsteq[h] >= l && mark[h] != J) {
                mark[h] = J;
                rows.push_back(firsteq[h]);
                count += gsize(h);
            }
        };
        const int g0 = eqgroup[f];
        for (int p = s.geptr[g0 - 1]; p < s.geptr[g0]; ++p) {
            const int e = s.gelist[p - 1];
            for (int q = s.eptr[e - 1]; q < s.eptr[e]; ++q) add(s.elist[q - 1]);
        }
        for (int p = t.chptr[J - 1]; p < t.chptr[J]; ++p) {
            const int K = t.chlist[p - 1];
            const int kc = t.colptr[K] - t.colptr[K - 1];
            for (int q = t.rowptr[K - 1] + kc; q < t.rowptr[K]; ++q) add(eqgroup[rowlist[q - 1]]);
        }
        if (count != t.rowptr[J] - t.rowptr[J - 1]) return inconsistent();
        spr_sort(rows.data(), static_cast<int>(rows.size()));
        int pos = t.rowptr[J - 1];
        for (int e = f; e < l; ++e) rowlist[pos++ - 1] = e;
        for (int e0 : rows)
            for (int e = e0; e < e0 + gsize(eqgroup[e0]); ++e) rowlist[pos++ - 1] = e;
    }
    // -- factor pointers; no column panels (no cache size is set) --
    i64 fp = 1;
    fptr[0] = 1;
    for (int J = 1; J <= ns; ++J) {
        const i64 c = t.colptr[J] - t.colptr[J - 1], r = t.rowptr[J] - t.rowptr[J - 1];
        fp += trapezoid(c, r);
        if (!spr_store(fptr[J], fp)) return inconsistent(); // SPRTRS stored the sum: it fits
    }
    std::fill(fptr + ns + 1, MSIFA + MSPAR[2], 0);
    MSPAR[21] = 0;
    MSPAR[2] = static_cast<int>(MSPAR[14] + 2 * ns + 2);
}

void SPRPTR(const int* MSICA, const int* MTREES, const int* MEQN, const int* MPAR, int* MSPAR, int* MAPS,
            int LPU, int& IERR) {
    IERR = 0;
    const i64 nel = MSPAR[4], ng = MSPAR[5], neq = MSPAR[7], ns = MSPAR[10];
    MSPAR[40] = 1;
    MSPAR[42] = static_cast<int>(nel + ng + 3);
    MSPAR[43] = static_cast<int>(MSPAR[42] + ng + 1);
    MSPAR[41] = static_cast<int>(neq + MSPAR[43] + ng);
    MSPAR[44] = 1;
    MSPAR[45] = static_cast<int>(3 * ns + 4);
    MSPAR[46] = 1;
    MSPAR[47] = MSPAR[14] + 1;
    SprMsica s(MSPAR, MSICA);
    SprMtrees t(MSPAR, MTREES);
    for (int g = 1; g <= ng; ++g)
        for (int p = s.gptr[g - 1]; p < s.gptr[g]; ++p) MAPS[MEQN[s.glist[p - 1] - 1] - 1] = g;
    for (int J = 1; J <= ns; ++J)
        for (int e = t.colptr[J - 1]; e < t.colptr[J]; ++e) MAPS[neq + e - 1] = J;
    const i64 m24 = MSPAR[23], m25 = MSPAR[24];
    // the assembly's position table grows with the square of the largest element
    if (!spr_store(MSPAR[38], std::max<i64>(MPAR[19], m24) + neq + spr_tri(m24) + spr_tri(m25))) {
        MSPAR[0] = -2;
        IERR = -2;
        SPRERR(34, "SPRPTR", 0, 0, 0, LPU, IERR);
    }
}

void SPRDG1(int* MSPAR, const int* MTREES, const int* MSIFA, int* MDIAG, int LPU, int& IERR) {
    if (spr_stale(MSPAR, -66, "SPRDG1", LPU, IERR)) return;
    const i64 neq = MSPAR[7], ns = MSPAR[10];
    const bool short4 = MSPAR[3] < 4 * ns + 4, short3 = MSPAR[2] < MSPAR[14] + ns + 2;
    // positions in SM must fit in 4 bytes too
    const bool too_long = neq + static_cast<i64>(MSPAR[15]) > SPR_MAXLEN;
    if (short4 || short3 || too_long) {
        MSPAR[0] = -2;
        if (LPU > 0) {
            unit_write(LPU, "");
            unit_write(LPU, " *** ERROR from SPRDG1");
        }
        if (short4) spr_too_small(LPU, "MTREES too small", MSPAR[3], 4 * ns + 4);
        if (short3) spr_too_small(LPU, "MSIFA too small", MSPAR[2], MSPAR[14] + ns + 2);
        IERR = -2;
        SPRERR(36, "SPRDG1", 0, 0, 0, LPU, IERR);
        return;
    }
    const int* colptr = MTREES;
    const int* rowptr = MTREES + 3 * (ns + 1);
    const int* fptr = MSIFA + MSPAR[14];
    for (int J = 1; J <= ns; ++J) {
        const int f = colptr[J - 1], c = colptr[J] - f, r = rowptr[J] - rowptr[J - 1];
        int a = static_cast<int>(neq) + fptr[J - 1];
        for (int i = 0; i < c; ++i) {
            MDIAG[f + i - 1] = a;
            a += r - i; // the next column is one entry shorter
        }
    }
}

} // namespace zerin

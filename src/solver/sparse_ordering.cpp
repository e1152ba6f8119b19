#include "solver/sparse_ordering.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/errors.hpp"
#include "solver/sparse_report.hpp"

namespace zerin {

namespace {

void insertion_sort(int* a, int lo, int hi) {
    for (int i = lo + 1; i <= hi; ++i) {
        const int v = a[i];
        int j = i - 1;
        while (j >= lo && a[j] > v) {
            a[j + 1] = a[j];
            --j;
        }
        a[j + 1] = v;
    }
}

void heap_sort(int* a, int lo, int hi) {
    std::make_heap(a + lo, a + hi + 1);
    std::sort_heap(a + lo, a + hi + 1);
}

// Multiple minimum degree on the quotient graph of the groups. Elements are cliques of groups: the
// finite elements, then one element per eliminated group (the union of the elements around it, which
// are absorbed). After each pass an element that lies wholly inside a new element is absorbed into it
// as well: its clique adds no edge, so the graph and the degrees stay the same, but groups shed such
// elements, their lists stay short and groups that now belong to the same elements merge sooner.
// A group's element list never grows (each elimination absorbs at least one element of every group it
// touches and adds one), so it stays in its slot of the transposed incidence; the groups of the
// elements live in one pool that is compacted when absorbed elements fill half of it.
// Degrees are exact external degrees: the sum of the weights of the distinct other live groups of a
// group's elements. Groups of the same elements are merged into supervariables, and a group left with
// the new element only is eliminated along with the pivot (mass elimination). The work per pass is
// one sweep over the element lists of the new elements' groups, plus a scan of a group's other
// elements only where two or more of them reach outside its new element.
class MinimumDegree {
public:
    MinimumDegree(int ng, int nel, const int* eptr, const int* elist, const int* geptr, const int* gelist)
        : ng_(ng), nel_(nel), gstart_(ng + 1, 0), glen_(ng + 1, 0), gel_(gelist, gelist + (geptr[ng] - 1)),
          estart_(nel + ng + 1, 0), elen_(nel + ng + 1, 0), pool_(elist, elist + (eptr[nel] - 1)),
          weight_(ng + 1, 1), dead_(ng + 1, 0), stamp_(ng + 1, 0), head_(ng + 2, 0), next_(ng + 1, 0),
          prev_(ng + 1, 0), deg_(ng + 1, -1), newdeg_(ng + 1, 0), mfirst_(ng + 1, 0), mlast_(ng + 1, 0),
          mnext_(ng + 1, 0), key_(ng + 1, 0), eweight_(nel + ng + 1, 0), outside_(nel + ng + 1, 0),
          estamp_(nel + ng + 1, 0) {
        for (int g = 1; g <= ng; ++g) gstart_[g] = geptr[g - 1], glen_[g] = geptr[g] - geptr[g - 1];
        for (int e = 1; e <= nel; ++e) {
            estart_[e] = eptr[e - 1] - 1;
            elen_[e] = eptr[e] - eptr[e - 1];
            eweight_[e] = elen_[e];
        }
        live_pool_ = static_cast<std::int64_t>(pool_.size());
        // -- initial degrees, groups inserted in increasing number --
        for (int g = 1; g <= ng; ++g) insert(g, degree(g, 0, 0));
    }

    // Groups in elimination order: position k holds the group numbered k.
    std::vector<int> order() {
        int numbered = 0, m = 0;
        while (numbered < ng_) {
            while (m < ng_ && head_[m] == 0) ++m;
            ZERIN_ASSERT(m < ng_, "a group left every degree list");
            // -- multiple elimination pass over list m --
            touched_.clear();
            made_.clear();
            while (head_[m] != 0) {
                const int p = head_[m];
                remove(p);
                numbered += eliminate(p);
                if (numbered >= ng_) break;
            }
            // -- degree update of the groups around the pivots; the others stay in lists above m --
            update(m);
        }
        // -- numbering: merged groups follow the group they were merged into, in merge order --
        std::vector<int> out, stack;
        out.reserve(ng_);
        for (int p : elim_) {
            stack.push_back(p);
            while (!stack.empty()) {
                const int x = stack.back();
                stack.pop_back();
                out.push_back(x);
                const std::size_t at = stack.size();
                for (int y = mfirst_[x]; y != 0; y = mnext_[y]) stack.push_back(y);
                std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(at), stack.end());
            }
        }
        return out;
    }

private:
    // A fresh visit tag; the markers are cleared before the tag could pass ROOM more tags.
    int next_stamp(int room = 1) {
        if (tag_ >= INT_MAX - room - 1) {
            std::fill(stamp_.begin(), stamp_.end(), 0);
            tag_ = 0;
        }
        return ++tag_;
    }
    int* groups_of(int e) { return pool_.data() + estart_[e]; }
    // Drops eliminated and merged groups from element e's list (the others keep their order).
    void prune(int e) {
        int* a = groups_of(e);
        int n = 0;
        for (int k = 0; k < elen_[e]; ++k)
            if (!dead_[a[k]]) a[n++] = a[k];
        live_pool_ -= elen_[e] - n;
        elen_[e] = n;
    }
    // External degree of g. Groups stamped SKIP (the members of element SKIPEL, whose weight the caller
    // counts) are left out, and so is SKIPEL itself.
    int degree(int g, int skip, int skipel) {
        const int t = next_stamp();
        if (skip == 0) stamp_[g] = t; // else g is one of the stamped members and keeps that stamp
        std::int64_t d = 0;
        const int* el = gel_.data() + (gstart_[g] - 1);
        for (int k = 0; k < glen_[g]; ++k) {
            const int e = el[k];
            if (e == skipel) continue;
            if (skip != 0 && outside_[e] <= 0) continue; // inside the stamped element: adds nothing
            prune(e);
            const int* a = groups_of(e);
            for (int q = 0; q < elen_[e]; ++q) {
                const int h = a[q];
                if (stamp_[h] != t && (skip == 0 || stamp_[h] != skip)) {
                    stamp_[h] = t;
                    d += weight_[h];
                }
            }
        }
        return static_cast<int>(d);
    }
    void insert(int g, int d) {
        deg_[g] = d;
        prev_[g] = 0;
        next_[g] = head_[d];
        if (head_[d] != 0) prev_[head_[d]] = g;
        head_[d] = g;
    }
    void remove(int g) {
        if (deg_[g] < 0) return;
        if (prev_[g] != 0)
            next_[prev_[g]] = next_[g];
        else
            head_[deg_[g]] = next_[g];
        if (next_[g] != 0) prev_[next_[g]] = prev_[g];
        deg_[g] = -1;
    }
    // Appends y to the groups merged into x.
    void merge_into(int x, int y) {
        if (mlast_[x] != 0)
            mnext_[mlast_[x]] = y;
        else
            mfirst_[x] = y;
        mlast_[x] = y;
    }
    // Moves the live elements to the front of the pool, in element order.
    void compact() {
        std::vector<int> fresh;
        fresh.reserve(static_cast<std::size_t>(live_pool_) + 16);
        for (int e = 1; e <= nel_ + made_total_; ++e) {
            if (elen_[e] == 0) continue;
            const int* a = groups_of(e);
            const int at = static_cast<int>(fresh.size());
            fresh.insert(fresh.end(), a, a + elen_[e]);
            estart_[e] = at;
        }
        pool_.swap(fresh);
    }
    // Eliminates p and returns the weight numbered with it (its own and that of the groups
    // mass-eliminated along with it).
    int eliminate(int p) {
        int numbered = weight_[p];
        dead_[p] = 1;
        elim_.push_back(p);
        // -- the new element: the union of p's elements without p and eliminated groups --
        const int t = next_stamp();
        stamp_[p] = t;
        const int at = static_cast<int>(pool_.size());
        const int* el = gel_.data() + (gstart_[p] - 1);
        for (int k = 0; k < glen_[p]; ++k) {
            const int e = el[k];
            for (int q = 0; q < elen_[e]; ++q) {
                const int h = pool_[static_cast<std::size_t>(estart_[e]) + q];
                if (!dead_[h] && stamp_[h] != t) {
                    stamp_[h] = t;
                    pool_.push_back(h);
                }
            }
            live_pool_ -= elen_[e];
            elen_[e] = 0; // absorbed
        }
        glen_[p] = 0;
        const int n = static_cast<int>(pool_.size()) - at;
        if (n == 0) return numbered;
        const int id = nel_ + ++made_total_;
        estart_[id] = at;
        elen_[id] = n;
        live_pool_ += n;
        made_.push_back(id);
        for (int q = 0; q < n; ++q) {
            const int h = pool_[static_cast<std::size_t>(at) + q];
            // h's elements without the absorbed ones (they keep their ascending order), then the new one
            int* hel = gel_.data() + (gstart_[h] - 1);
            int len = 0;
            for (int k = 0; k < glen_[h]; ++k)
                if (elen_[hel[k]] != 0) hel[len++] = hel[k];
            if (len == 0) {
                // mass elimination: h is adjacent to nothing outside the new element, so eliminating
                // it now makes no fill; it is merged into the pivot and numbered right after it
                glen_[h] = 0;
                remove(h);
                dead_[h] = 1;
                merge_into(p, h);
                numbered += weight_[h];
                continue;
            }
            ZERIN_ASSERT(len < glen_[h], "a group's element list never grows");
            hel[len++] = id;
            glen_[h] = len;
            if (deg_[h] >= 0) {
                remove(h);
                touched_.push_back(h);
            }
        }
        return numbered;
    }
    // Stamps the members of new element id with a fresh tag (returned) and gives every element around
    // them its weight outside id (outside_, valid where estamp_ holds the returned element tag).
    int outside_pass(int id, int& et) {
        const int* a = groups_of(id);
        const int n = elen_[id];
        const int t0 = next_stamp(n + 2);
        et = ++etag_;
        for (int q = 0; q < n; ++q) stamp_[a[q]] = t0;
        for (int q = 0; q < n; ++q) {
            const int h = a[q];
            const int* el = gel_.data() + (gstart_[h] - 1);
            for (int k = 0; k < glen_[h]; ++k) {
                const int e = el[k];
                if (estamp_[e] != et) estamp_[e] = et, outside_[e] = eweight_[e];
                outside_[e] -= weight_[h];
            }
        }
        return t0;
    }
    void update(int& m) {
        // -- weights of the new elements; then every element that lies inside a new one is absorbed
        //    into it (its clique adds nothing), in the order the elements were made --
        for (int id : made_) {
            prune(id);
            std::int64_t w = 0;
            const int* a = groups_of(id);
            for (int q = 0; q < elen_[id]; ++q) w += weight_[a[q]];
            eweight_[id] = w;
        }
        for (int id : made_) {
            if (elen_[id] == 0) continue;
            int et = 0;
            outside_pass(id, et);
            const int* a = groups_of(id);
            for (int q = 0; q < elen_[id]; ++q) {
                const int h = a[q];
                int* el = gel_.data() + (gstart_[h] - 1);
                int len = 0;
                for (int k = 0; k < glen_[h]; ++k) {
                    const int e = el[k];
                    if (e != id && elen_[e] != 0 && outside_[e] == 0) live_pool_ -= elen_[e], elen_[e] = 0;
                    if (elen_[e] != 0) el[len++] = e;
                }
                glen_[h] = len;
            }
        }
        // -- groups of exactly the same elements are merged into the first of them (in the order the
        //    eliminations took them out of their lists) --
        order_.clear();
        for (int g : touched_) {
            if (dead_[g]) continue;
            const int* el = gel_.data() + (gstart_[g] - 1);
            std::uint64_t key = static_cast<std::uint64_t>(glen_[g]);
            for (int k = 0; k < glen_[g]; ++k)
                key += static_cast<std::uint64_t>(el[k]) * 0x9E3779B97F4A7C15ull;
            key_[g] = key;
            order_.push_back(g);
        }
        // stable: within one key the groups keep their order, so the first of a class comes first
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) { return key_[a] < key_[b]; });
        for (std::size_t i = 0; i < order_.size();) {
            std::size_t j = i;
            while (j < order_.size() && key_[order_[j]] == key_[order_[i]]) ++j;
            for (std::size_t a = i; a < j; ++a) {
                const int x = order_[a];
                if (dead_[x]) continue;
                const int* ex = gel_.data() + (gstart_[x] - 1);
                for (std::size_t b = a + 1; b < j; ++b) {
                    const int y = order_[b];
                    if (dead_[y] || glen_[y] != glen_[x]) continue;
                    const int* ey = gel_.data() + (gstart_[y] - 1);
                    if (!std::equal(ex, ex + glen_[x], ey)) continue;
                    weight_[x] += weight_[y];
                    dead_[y] = 1;
                    merge_into(x, y);
                    glen_[y] = 0;
                }
            }
            i = j;
        }
        // -- exact external degrees: the new element's weight less the group's own, plus what the
        //    group's other elements hold outside the new one; only a group with two or more such
        //    elements scans them, for the weight of their union --
        for (int id : made_) {
            if (elen_[id] == 0) continue;
            prune(id); // the merged groups leave; their weight is in the group they joined
            int et = 0;
            const int t0 = outside_pass(id, et);
            const int* a = groups_of(id);
            for (int q = 0; q < elen_[id]; ++q) {
                const int h = a[q];
                const int* el = gel_.data() + (gstart_[h] - 1);
                // the newest element of h is the one that computes its degree
                if (el[glen_[h] - 1] != id) continue;
                std::int64_t d = eweight_[id] - weight_[h];
                int reach = 0, last = 0;
                for (int k = 0; k < glen_[h] - 1; ++k)
                    if (outside_[el[k]] > 0) ++reach, last = el[k];
                if (reach == 1) d += outside_[last];
                if (reach > 1) d += degree(h, t0, id);
                newdeg_[h] = static_cast<int>(d);
            }
        }
        for (int g : touched_) {
            if (dead_[g]) continue;
            insert(g, newdeg_[g]);
            m = std::min(m, newdeg_[g]);
        }
        if (static_cast<std::int64_t>(pool_.size()) > 2 * live_pool_ + 4096) compact();
    }

    int ng_, nel_;
    std::vector<int> gstart_, glen_, gel_;  // elements of each group: slot (from the incidence), length
    std::vector<int> estart_, elen_, pool_; // groups of each element: start in the pool, length (0 absorbed)
    std::int64_t live_pool_ = 0;            // pool words held by live elements
    std::vector<int> weight_;               // groups merged into this one, itself included
    std::vector<char> dead_;                // eliminated or merged
    std::vector<int> stamp_;                // visit tag
    std::vector<int> head_, next_, prev_;   // degree lists, head per degree
    std::vector<int> deg_;                  // current list of each group, -1 outside the lists
    std::vector<int> newdeg_;               // degree computed by the update
    std::vector<int> mfirst_, mlast_, mnext_; // groups merged into each group, in merge order
    std::vector<std::uint64_t> key_;          // element-set key of the update
    std::vector<std::int64_t> eweight_;       // weight of each live element's live groups
    std::vector<std::int64_t> outside_;       // weight of an element outside the new element in hand
    std::vector<int> estamp_;                 // element visit tag
    std::vector<int> elim_;                   // eliminated groups in order
    std::vector<int> touched_, made_, order_; // groups taken out of their lists, new elements, merge order
    int made_total_ = 0, tag_ = 0, etag_ = 0;
};

} // namespace

void spr_group_elements(const int* MSPAR, int* MSICA) {
    const int nel = MSPAR[4], ng = MSPAR[5], neq = MSPAR[7], nnze = MSPAR[6];
    const int* eptr = MSICA;
    int* geptr = MSICA + (nel + 1);
    const int* elist = MSICA + (nel + 3LL * ng + neq + 3);
    int* gelist = MSICA + (nel + 3LL * ng + neq + 3 + nnze);
    // -- count, then place: elements ascend within each group --
    std::fill(geptr, geptr + ng + 1, 0);
    for (int p = 1; p <= nnze; ++p) ++geptr[elist[p - 1]];
    geptr[0] = 1;
    for (int g = 1; g <= ng; ++g) geptr[g] += geptr[g - 1];
    for (int e = nel; e >= 1; --e)
        for (int p = eptr[e] - 1; p >= eptr[e - 1]; --p) {
            const int g = elist[p - 1];
            gelist[--geptr[g] - 1] = e;
        }
    // word g now holds the start of group g: move each start down one word, then close the list
    for (int g = 0; g < ng; ++g) geptr[g] = geptr[g + 1];
    geptr[ng] = nnze + 1;
}

void SPRRNM(int* MSPAR, int* MSICA, int* /*WORK*/, int LPU, int& IERR) {
    if (spr_stale(MSPAR, -2, "SPRRNM", LPU, IERR)) return;
    const int nel = MSPAR[4], ng = MSPAR[5], neq = MSPAR[7];
    spr_group_elements(MSPAR, MSICA);
    const int* eptr = MSICA;
    const int* geptr = MSICA + (nel + 1);
    const int* elist = MSICA + (nel + 3LL * ng + neq + 3);
    const int* gelist = elist + MSPAR[6];
    int* gorder = MSICA + (nel + 2LL * ng + neq + 3);
    MinimumDegree md(ng, nel, eptr, elist, geptr, gelist);
    const std::vector<int> order = md.order();
    std::copy(order.begin(), order.end(), gorder);
}

int spr_sort(int* A, int N, int STACK) {
    if (N < 2) return 0;
    constexpr int kMaxPairs = 25; // 50 words of part bounds
    const int pairs = std::clamp(STACK / 2, 0, kMaxPairs);
    int los[kMaxPairs], his[kMaxPairs], depths[kMaxPairs];
    int limit = 0; // depth limit 2*log2(N): a part split more often is heap-sorted (bounded time)
    for (int n = N; n > 1; n >>= 1) limit += 2;
    int top = 0, heaps = 0;
    int lo = 0, hi = N - 1, depth = 0;
    for (;;) {
        if (hi - lo < 9) {
            insertion_sort(A, lo, hi);
        } else if (depth >= limit) {
            heap_sort(A, lo, hi);
            ++heaps;
        } else {
            // -- median of three to A(lo), then partition --
            const int mid = lo + (hi - lo) / 2;
            if (A[mid] < A[lo]) std::swap(A[mid], A[lo]);
            if (A[hi] < A[lo]) std::swap(A[hi], A[lo]);
            if (A[hi] < A[mid]) std::swap(A[hi], A[mid]);
            std::swap(A[lo], A[mid]);
            const int pivot = A[lo];
            int i = lo, j = hi + 1;
            for (;;) {
                while (A[++i] < pivot) {
                }
                while (A[--j] > pivot) {
                }
                if (i >= j) break;
                std::swap(A[i], A[j]);
            }
            std::swap(A[lo], A[j]);
            // -- keep the smaller part, put the larger one aside (or heap-sort it when the stack is full) --
            int slo = lo, shi = j - 1, llo = j + 1, lhi = hi;
            if (shi - slo > lhi - llo) std::swap(slo, llo), std::swap(shi, lhi);
            if (lhi > llo) {
                if (top < pairs) {
                    los[top] = llo, his[top] = lhi, depths[top] = depth + 1;
                    ++top;
                } else {
                    heap_sort(A, llo, lhi);
                    ++heaps;
                }
            }
            lo = slo, hi = shi, ++depth;
            continue;
        }
        if (top == 0) break;
        --top;
        lo = los[top], hi = his[top], depth = depths[top];
    }
    return heaps;
}

} // namespace zerin

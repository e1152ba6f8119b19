#include "solver/sparse_ordering.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <unordered_map>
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

// Multiple minimum degree on the element graph of the groups. Elements are cliques of groups;
// eliminating a group replaces all its elements by one new element of its neighbours.
class MinimumDegree {
public:
    MinimumDegree(int ng, int nel, const int* eptr, const int* elist, const int* geptr, const int* gelist)
        : ng_(ng), groups_(nel), elems_(ng + 1), weight_(ng + 1, 1), dead_(ng + 1, 0), stamp_(ng + 1, 0),
          head_(ng + 1, 0), next_(ng + 1, 0), prev_(ng + 1, 0), deg_(ng + 1, -1), merged_(ng + 1) {
        for (int e = 1; e <= nel; ++e) groups_[e - 1].assign(elist + eptr[e - 1] - 1, elist + eptr[e] - 1);
        edead_.assign(nel, 0);
        for (int g = 1; g <= ng; ++g) elems_[g].assign(gelist + geptr[g - 1] - 1, gelist + geptr[g] - 1);
        // -- initial degrees, groups inserted in increasing number --
        for (int g = 1; g <= ng; ++g) insert(g, degree(g));
    }

    // Groups in elimination order: position k holds the group numbered k.
    std::vector<int> order() {
        int numbered = 0, m = 0;
        std::vector<int> touched;
        while (numbered < ng_) {
            while (m < ng_ && head_[m] == 0) ++m;
            ZERIN_ASSERT(m < ng_, "a group left every degree list");
            // -- multiple elimination pass over list m --
            touched.clear();
            while (head_[m] != 0) {
                const int p = head_[m];
                remove(p);
                numbered += eliminate(p, touched);
                if (numbered >= ng_) break;
            }
            // -- degree update of the groups around the pivots; the others stay in lists above m --
            update(touched, m);
        }
        // -- numbering: merged groups follow the group they were merged into --
        std::vector<int> out, stack;
        out.reserve(ng_);
        for (int p : elim_) {
            stack.push_back(p);
            while (!stack.empty()) {
                const int x = stack.back();
                stack.pop_back();
                out.push_back(x);
                for (auto it = merged_[x].rbegin(); it != merged_[x].rend(); ++it) stack.push_back(*it);
            }
        }
        return out;
    }

private:
    int next_stamp() {
        if (tag_ == INT_MAX) { // reset, so the tag never wraps
            std::fill(stamp_.begin(), stamp_.end(), 0);
            tag_ = 0;
        }
        return ++tag_;
    }
    // Sum of the weights of the distinct other live groups in g's elements.
    int degree(int g) {
        const int t = next_stamp();
        stamp_[g] = t;
        std::int64_t d = 0;
        for (int e : elems_[g])
            for (int h : groups_[e - 1])
                if (!dead_[h] && stamp_[h] != t) {
                    stamp_[h] = t;
                    d += weight_[h];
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
    // Eliminates p and returns the weight numbered with it (its own and that of the groups
    // mass-eliminated along with it).
    int eliminate(int p, std::vector<int>& touched) {
        int numbered = weight_[p];
        dead_[p] = 1;
        elim_.push_back(p);
        // -- the new element: the union of p's elements without p and eliminated groups --
        const int t = next_stamp();
        stamp_[p] = t;
        std::vector<int> fresh;
        for (int e : elems_[p]) {
            for (int h : groups_[e - 1])
                if (!dead_[h] && stamp_[h] != t) {
                    stamp_[h] = t;
                    fresh.push_back(h);
                }
            edead_[e - 1] = 1; // absorbed
            std::vector<int>().swap(groups_[e - 1]);
        }
        std::vector<int>().swap(elems_[p]);
        if (fresh.empty()) return numbered;
        groups_.push_back(fresh);
        edead_.push_back(0);
        const int id = static_cast<int>(groups_.size());
        for (int h : fresh) {
            auto& el = elems_[h];
            el.erase(std::remove_if(el.begin(), el.end(), [&](int e) { return edead_[e - 1] != 0; }),
                     el.end());
            if (el.empty()) {
                // mass elimination: h is adjacent to nothing outside the new element, so eliminating
                // it now makes no fill; it is merged into the pivot and numbered right after it
                remove(h);
                dead_[h] = 1;
                merged_[p].push_back(h);
                numbered += weight_[h];
                continue;
            }
            el.push_back(id);
            if (deg_[h] >= 0) {
                remove(h);
                touched.push_back(h);
            }
        }
        return numbered;
    }
    void update(const std::vector<int>& touched, int& m) {
        // -- groups of exactly the same elements are merged into the first of them --
        std::unordered_map<std::uint64_t, std::vector<int>> seen;
        std::vector<int> live;
        for (int g : touched) {
            if (dead_[g]) continue;
            auto& el = elems_[g];
            std::sort(el.begin(), el.end());
            // a hash only (the bucket compares whole lists): unsigned, so it may wrap
            std::uint64_t key = el.size();
            for (int e : el) key = key * 1000003u + static_cast<std::uint64_t>(e);
            auto& bucket = seen[key];
            int into = 0;
            for (int h : bucket)
                if (elems_[h] == el) {
                    into = h;
                    break;
                }
            if (into == 0) {
                bucket.push_back(g);
                live.push_back(g);
                continue;
            }
            weight_[into] += weight_[g];
            dead_[g] = 1;
            merged_[into].push_back(g);
            std::vector<int>().swap(el);
        }
        for (int g : live) {
            const int d = degree(g);
            insert(g, d);
            m = std::min(m, d);
        }
    }

    int ng_;
    std::vector<std::vector<int>> groups_; // groups of each element (finite, then made by eliminations)
    std::vector<std::vector<int>> elems_;  // elements of each group
    std::vector<char> edead_;              // element absorbed
    std::vector<int> weight_;              // groups merged into this one, itself included
    std::vector<char> dead_;               // eliminated or merged
    std::vector<int> stamp_;               // visit tag
    std::vector<int> head_, next_, prev_;  // degree lists, head per degree
    std::vector<int> deg_;                 // current list of each group, -1 outside the lists
    std::vector<std::vector<int>> merged_; // groups merged into each group, in merge order
    std::vector<int> elim_;                // eliminated groups in order
    int tag_ = 0;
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

// Edge lines of a shell model: Edge_MkLines on a square grid of n x n quadrilaterals (10^4 to
// 2.5 x 10^5 shells), with the node-pair hash it uses, against the linear scan over the lines found
// so far (EdgeLinFind per edge) on the smaller grids. The hashed build should grow with the number
// of shells; the scan grows with its square.
#include <benchmark/benchmark.h>

#include <vector>

#include "elements/joint/edge_tables.hpp"

namespace zerin::bench {
namespace {

struct Grid {
    int nel = 0;
    std::vector<std::int32_t> mnpc, mpmnpc;
    explicit Grid(int n) : nel(n * n) {
        mpmnpc.push_back(1);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const int a = i * (n + 1) + j + 1;
                mnpc.insert(mnpc.end(), {a, a + 1, a + n + 2, a + n + 1});
                mpmnpc.push_back(static_cast<std::int32_t>(mnpc.size()) + 1);
            }
    }
};

void BM_EdgeLinesHashed(benchmark::State& state) {
    const Grid g(static_cast<int>(state.range(0)));
    std::vector<std::int32_t> medc(g.mnpc.size()), mpmedc(static_cast<std::size_t>(g.nel) + 1),
        lines(8 * static_cast<std::size_t>(g.nel));
    for (auto _ : state) {
        int nlin = 0;
        Edge_MkLines(g.nel, g.mnpc.data(), g.mpmnpc.data(), nlin, medc.data(), mpmedc.data(), lines.data());
        benchmark::DoNotOptimize(nlin);
    }
    state.SetItemsProcessed(state.iterations() * g.nel);
}
BENCHMARK(BM_EdgeLinesHashed)->Arg(100)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);

// The same lines found by scanning the lines found so far for every edge.
void BM_EdgeLinesScanned(benchmark::State& state) {
    const Grid g(static_cast<int>(state.range(0)));
    std::vector<std::int32_t> lines(8 * static_cast<std::size_t>(g.nel));
    for (auto _ : state) {
        int nlin = 0;
        for (int e = 1; e <= g.nel; ++e)
            for (int j = 1; j <= 4; ++j) {
                int a = 0, b = 0;
                ElmEdgeNodes(e, j, g.mnpc.data(), g.mpmnpc.data(), a, b);
                if (EdgeLinFind(a, b, lines.data(), nlin) == 0) {
                    lines[2 * static_cast<std::size_t>(nlin)] = a;
                    lines[2 * static_cast<std::size_t>(nlin) + 1] = b;
                    ++nlin;
                }
            }
        benchmark::DoNotOptimize(nlin);
    }
    state.SetItemsProcessed(state.iterations() * g.nel);
}
BENCHMARK(BM_EdgeLinesScanned)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zerin::bench

BENCHMARK_MAIN();

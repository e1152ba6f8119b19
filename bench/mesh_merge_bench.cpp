// Merge of coincident mesh vertices over a whole sub-model mesh: the grid search of MKSKIP against
// the plain pairwise search, on the vertices of a tube meshed element by element (rings of 64
// vertices, each element's end rings repeated by its neighbour: 5,000 to 50,000 vertices). The grid
// search should grow with the number of vertices; the pairwise search grows with its square.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "submodel/vertex_merge.hpp"

namespace zerin::bench {
namespace {

constexpr int kRing = 64;        // vertices per ring
constexpr int kRingsPerElem = 5; // rings per element, the last one repeated by the next element

std::vector<double> tube_vertices(int NV) {
    std::vector<double> xyz;
    xyz.reserve(3 * static_cast<std::size_t>(NV));
    for (int v = 0; v < NV; ++v) {
        const int ring = v / kRing, j = v % kRing;
        const int elem = ring / kRingsPerElem, local = ring % kRingsPerElem;
        const double x = 0.5 * (elem * (kRingsPerElem - 1) + local);
        const double phi = 6.283185307179586 * j / kRing;
        xyz.insert(xyz.end(), {x, 0.49 * std::cos(phi), 0.49 * std::sin(phi)});
    }
    return xyz;
}

using Search = void (*)(const double*, int, int, double, std::int32_t*, int, int&);

// The marks of the whole mesh by SEARCH, with the tolerance of a 0.02 wall.
template <Search SEARCH> void BM_Merge(benchmark::State& state) {
    const int nv = static_cast<int>(state.range(0));
    const std::vector<double> xyz = tube_vertices(nv);
    std::vector<std::int32_t> marks(static_cast<std::size_t>(nv));
    for (auto _ : state) {
        int e = 0;
        SEARCH(xyz.data(), 1, nv, 0.02, marks.data(), 0, e);
        benchmark::DoNotOptimize(marks.data());
    }
    state.SetItemsProcessed(state.iterations() * nv);
}
BENCHMARK_TEMPLATE(BM_Merge, MKSKIP)->Arg(5000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Merge, mkskip_pairwise)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zerin::bench

BENCHMARK_MAIN();

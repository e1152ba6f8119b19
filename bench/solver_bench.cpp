// Direct solvers on jacket-like frame lattices: skyline in node order (MPRASS 1), skyline after the
// profile-reducing node order (MPRASS -1), and the sparse multifrontal solver (MPRASS 2), on the
// same assembled element matrices, in sorted and shuffled node order. Each case reports the set-up,
// factorisation and solve times, the factor size in reals and the residual |Kx - f| / |f|.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <time.h>

#ifdef ZERIN_BENCH_CHOLMOD
#include <cholmod.h>
#endif

#include "frame_lattice.hpp"
#include "platform/units.hpp"
#include "solver/solver_front.hpp"
#include "solver/solver_setup.hpp"

namespace zerin::bench {
namespace {

using test::FrameModel;
using test::Order;

struct Matrix {
    const char* name;
    int nx, ny, nlev;
    Order order;
};

const Matrix kMatrices[] = {
    {"J1_sorted", 5, 5, 39, Order::Sorted},
    {"J1_shuffled", 5, 5, 39, Order::Shuffled},
    {"J2_sorted", 10, 10, 49, Order::Sorted},
    {"J2_shuffled", 10, 10, 49, Order::Shuffled},
};

// One set-up and assembled system of a matrix for one solver word.
struct System {
    int isolvr = 0, neq = 0;
    std::vector<int> msol, meqn, mpar = std::vector<int>(25, 0);
    std::vector<double> tk, b;
    double setup_seconds = 0, flops = 0;
    bool ok = false;
};

// CPU time of this thread: the machine is shared, so wall time alone overstates the work.
double thread_seconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

const FrameModel& model(int mi) {
    static std::map<int, std::unique_ptr<FrameModel>> cache;
    auto& p = cache[mi];
    if (!p) {
        const Matrix& m = kMatrices[mi];
        p = std::make_unique<FrameModel>(test::make_lattice(m.nx, m.ny, m.nlev, m.order, 17, false));
    }
    return *p;
}

System build(int mi, int word) {
    const FrameModel& m = model(mi);
    System s;
    s.isolvr = word == 2 ? 2 : 1;
    s.mpar[0] = m.nnod, s.mpar[1] = m.nel, s.mpar[2] = m.ndof;
    s.meqn.assign(m.ndof, 0);
    const std::int64_t room = word == 2 ? 120LL * m.ndof + 100000 : 3LL * m.ndof + 60LL * m.nel + 4000;
    int nwsol = static_cast<int>(room), ierr = 0;
    s.msol.assign(room, 0);
    const auto t0 = std::chrono::steady_clock::now();
    MPRASS(word, s.msol.data(), nwsol, m.mnpex.data(), m.madof.data(), m.mpmnpc.data(), m.mnpc.data(),
           m.msc.data(), m.mpmceq.data(), m.mmceq.data(), s.mpar.data(), s.meqn.data(), 0, ierr);
    s.setup_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (ierr != 0) return s;
    s.neq = s.mpar[10];
    if (s.isolvr == 1) { // skyline work: sum of squared column heights / 2
        for (int j = 1; j <= s.neq; ++j) {
            const double h = j == 1 ? 1 : s.msol[j - 1] - s.msol[j - 2];
            s.flops += h * h;
        }
        if (s.flops > 6.0e10) return s; // a near-dense profile takes minutes: left out
    }
    s.tk.assign(s.mpar[11], 0.0);
    s.b.assign(s.neq, 0.0);
    double k[144];
    for (int e = 1; e <= m.nel; ++e) {
        test::element_stiffness(m, e, k);
        MADDEM(s.isolvr, k, m.ttcc.data(), s.mpar.data(), m.madof.data(), s.meqn.data(), m.mpmnpc.data(),
               m.mnpc.data(), m.mpmceq.data(), m.mmceq.data(), s.msol.data(), e, 12, 0, 0, s.tk.data(),
               s.b.data(), ierr);
    }
    for (int d = 0; d < m.ndof; ++d)
        if (s.meqn[d] > 0) s.b[s.meqn[d] - 1] += m.load[d];
    s.ok = ierr == 0;
    return s;
}

#ifdef ZERIN_BENCH_CHOLMOD
// Factor entries (diagonal included) of an AMD ordering of the system's equation graph.
double amd_fill(int mi, const System& s) {
    const FrameModel& m = model(mi);
    std::vector<std::vector<int>> adj(s.neq); // rows i >= j of each column j
    std::vector<int> eq;
    for (int e = 1; e <= m.nel; ++e) {
        eq.clear();
        for (int p = m.mpmnpc[e - 1]; p < m.mpmnpc[e]; ++p) {
            const int n = m.mnpc[p - 1];
            for (int d = m.madof[n - 1]; d < m.madof[n]; ++d)
                if (s.meqn[d - 1] > 0) eq.push_back(s.meqn[d - 1] - 1);
        }
        for (int a : eq)
            for (int b : eq)
                if (a >= b) adj[b].push_back(a);
    }
    std::size_t nnz = 0;
    for (auto& col : adj) {
        std::sort(col.begin(), col.end());
        col.erase(std::unique(col.begin(), col.end()), col.end());
        nnz += col.size();
    }
    cholmod_common c;
    cholmod_start(&c);
    cholmod_sparse* a = cholmod_allocate_sparse(s.neq, s.neq, nnz, 1, 1, -1, CHOLMOD_PATTERN, &c);
    int* ap = static_cast<int*>(a->p);
    int* ai = static_cast<int*>(a->i);
    int k = 0;
    for (int j = 0; j < s.neq; ++j) {
        ap[j] = k;
        for (int i : adj[j]) ai[k++] = i;
    }
    ap[s.neq] = k;
    c.nmethods = 1;
    c.method[0].ordering = CHOLMOD_AMD;
    c.supernodal = CHOLMOD_SIMPLICIAL;
    cholmod_factor* l = cholmod_analyze(a, &c);
    const double lnz = c.lnz;
    cholmod_free_factor(&l, &c);
    cholmod_free_sparse(&a, &c);
    cholmod_finish(&c);
    return lnz;
}
#endif

System& system_of(int mi, int word) {
    static std::map<std::pair<int, int>, std::unique_ptr<System>> cache;
    auto& p = cache[{mi, word}];
    if (!p) p = std::make_unique<System>(build(mi, word));
    return *p;
}

void BM_Solver(benchmark::State& state) {
    const int mi = static_cast<int>(state.range(0)), word = static_cast<int>(state.range(1));
    System& s = system_of(mi, word);
    if (!s.ok) {
        state.SkipWithError("skyline profile near dense (left out)");
        return;
    }
    std::vector<double> a(s.tk.size()), x(s.neq), scra(std::max(1, MSOLSC(s.isolvr, s.msol.data())));
    double factor_s = 0, solve_s = 0, factor_cpu = 0, solve_cpu = 0;
    int runs = 0, ierr = 0, ieq = 0, nneg = 0;
    double pivrat = 0, detlog = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(s.tk.begin(), s.tk.end(), a.begin());
        x = s.b;
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = thread_seconds();
        MSOLVE(s.isolvr, 1, s.msol.data(), ieq, a.data(), x.data(), scra.data(), 1e-20, s.neq, s.neq, 1, nneg,
               pivrat, detlog, 0, ierr);
        const auto t1 = std::chrono::steady_clock::now();
        const double c1 = thread_seconds();
        MSOLVE(s.isolvr, 5, s.msol.data(), ieq, a.data(), x.data(), scra.data(), 1e-20, s.neq, s.neq, 1, nneg,
               pivrat, detlog, 0, ierr);
        MSOLVE(s.isolvr, 6, s.msol.data(), ieq, a.data(), x.data(), scra.data(), 1e-20, s.neq, s.neq, 1, nneg,
               pivrat, detlog, 0, ierr);
        const auto t2 = std::chrono::steady_clock::now();
        const double c2 = thread_seconds();
        factor_cpu += c1 - c0;
        solve_cpu += c2 - c1;
        factor_s += std::chrono::duration<double>(t1 - t0).count();
        solve_s += std::chrono::duration<double>(t2 - t1).count();
        ++runs;
    }
    if (ierr != 0) {
        state.SkipWithError("solve failed");
        return;
    }
    // residual with the assembled matrix
    std::vector<double> r(s.neq), w(s.neq);
    MPRMLT(s.isolvr, s.tk.data(), x.data(), r.data(), w.data(), s.msol.data(), s.neq, 1, 1, 1, 0, ierr);
    double rr = 0, ff = 0;
    for (int i = 0; i < s.neq; ++i) rr += (r[i] - s.b[i]) * (r[i] - s.b[i]), ff += s.b[i] * s.b[i];
    state.counters["neq"] = s.neq;
    state.counters["factor_reals"] = s.isolvr == 1 ? s.mpar[11] : s.mpar[11] - s.neq;
    state.counters["setup_ms"] = 1e3 * s.setup_seconds;
    state.counters["factor_ms"] = 1e3 * factor_s / runs;
    state.counters["solve_ms"] = 1e3 * solve_s / runs;
    state.counters["factor_cpu_ms"] = 1e3 * factor_cpu / runs;
    state.counters["solve_cpu_ms"] = 1e3 * solve_cpu / runs;
    state.counters["residual"] = std::sqrt(rr / ff);
#ifdef ZERIN_BENCH_CHOLMOD
    if (s.isolvr == 2) state.counters["amd_fill"] = amd_fill(mi, s);
#endif
}

void register_all() {
    const char* words[] = {"skyline", "skyline_swsnum", "sparse"};
    const int codes[] = {1, -1, 2};
    for (int mi = 0; mi < static_cast<int>(std::size(kMatrices)); ++mi)
        for (int c = 0; c < 3; ++c)
            benchmark::RegisterBenchmark((std::string(kMatrices[mi].name) + "/" + words[c]).c_str(),
                                         BM_Solver)
                ->Args({mi, codes[c]})
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
}

} // namespace
} // namespace zerin::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zerin::bench::register_all();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    zerin::units_close_all();
    return 0;
}

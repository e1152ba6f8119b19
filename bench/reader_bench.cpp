// Reading a large deck: READIN of a generated structure file of 200,000 records (NODE, BEAM and
// NODELOAD lines, a few expressions, trailing comments, comment lines and continuation lines) into
// the store, and the identifier lookup alone on a mix of words. Run with
// --benchmark_repetitions=5 for medians.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/record_ids.hpp"
#include "input/record_store.hpp"
#include "platform/units.hpp"

namespace zerin::bench {
namespace {

constexpr int kRecords = 200000;
constexpr int kReadUnit = 43;
constexpr int kListUnit = 42;

// The deck: records cycle NODE, NODE, BEAM, NODELOAD; every 50th record is preceded by a comment
// line, every 7th node carries an expression, every 10th load runs over a continuation line.
std::string deck_text(int nrec) {
    std::string text;
    text.reserve(static_cast<std::size_t>(nrec) * 40);
    int node = 0, beam = 0;
    char line[160];
    for (int r = 0; r < nrec; ++r) {
        if (r % 50 == 0) text += "' generated block " + std::to_string(r / 50) + "\n";
        switch (r % 4) {
        case 0:
        case 1:
            ++node;
            if (node % 7 == 0)
                std::snprintf(line, sizeof line, "NODE %d %.3f 2*PI %d.5E-1 ! node with an expression\n",
                              node, 0.25 * node, node % 100);
            else
                std::snprintf(line, sizeof line, "NODE  %d  %.3f  %.4f  %d.0\n", node, 0.25 * node,
                              -1.5 * (node % 40), node % 100);
            break;
        case 2:
            ++beam;
            std::snprintf(line, sizeof line, "BEAM %d %d %d 1 1 ! member %d\n", beam, node - 1, node, beam);
            break;
        default:
            if (r % 40 == 3)
                std::snprintf(line, sizeof line, "NODELOAD 1 %d 0. 0.\n   -9.81*1.5E3 0 0 0\n", node);
            else
                std::snprintf(line, sizeof line, "nodeload 1 %d 0.0 0.0 -1.0E3 0 SIN(PI/6) 0\n", node);
            break;
        }
        text += line;
    }
    return text;
}

struct Deck {
    std::filesystem::path path;
    std::filesystem::path log;
    Deck() {
        const std::string tag = std::to_string(::getpid());
        path = std::filesystem::temp_directory_path() / ("zerin_reader_bench_" + tag + ".inp");
        log = std::filesystem::temp_directory_path() / ("zerin_reader_bench_" + tag + ".log");
        std::FILE* f = std::fopen(path.c_str(), "wb");
        const std::string text = deck_text(kRecords);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    ~Deck() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
        std::filesystem::remove(log, ec);
    }
};

const Deck& deck() {
    static Deck d;
    return d;
}

void BM_Readin(benchmark::State& state) {
    const Deck& d = deck();
    const int lastrv = kRecords * 12;
    std::vector<double> rv(static_cast<std::size_t>(lastrv));
    std::vector<int> nocc(kRecordIndexSize), frst(kRecordIndexSize), last(kRecordIndexSize);
    UnitOpen log;
    log.file = d.log.string();
    log.status = UnitStatus::Replace;
    unit_open(kListUnit, log);
    int istore = 1, nlines = 0, ierr = 0;
    for (auto _ : state) {
        state.PauseTiming();
        UnitOpen spec;
        spec.file = d.path.string();
        spec.status = UnitStatus::Old;
        unit_open(kReadUnit, spec);
        std::fill(nocc.begin(), nocc.end(), 0);
        std::fill(frst.begin(), frst.end(), 0);
        std::fill(last.begin(), last.end(), 0);
        istore = 1, nlines = 0, ierr = 0;
        state.ResumeTiming();
        READIN(d.path.string(), nocc.data(), frst.data(), last.data(), istore, rv.data(), lastrv, 1, nlines,
               -1, kListUnit, kReadUnit, ierr);
        state.PauseTiming();
        unit_close(kReadUnit);
        state.ResumeTiming();
    }
    unit_close(kListUnit);
    int records = 0;
    for (int n : nocc) records += n;
    state.counters["records"] = records;
    state.counters["lines"] = nlines;
    state.counters["reals"] = istore - 1;
    state.counters["ierr"] = ierr;
    if (records != kRecords || ierr != 0) state.SkipWithError("the deck was not read as generated");
}

// Identifier lookup alone: early and late slots, a header word, an unknown word, a short word.
void BM_Gtiden(benchmark::State& state) {
    const char* words[] = {"CPROPAR ", "NODE    ", "NODELOAD", "OCCURREN", "TDSECT  ", "NODELAOD", "BAR"};
    int sum = 0;
    for (auto _ : state) {
        for (const char* w : words) {
            int id = 0, ierr = 0;
            GTIDEN(w, id, -1, ierr);
            sum += id + ierr;
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(words)));
}

BENCHMARK(BM_Readin)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_Gtiden);

} // namespace
} // namespace zerin::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    zerin::units_close_all();
    return 0;
}

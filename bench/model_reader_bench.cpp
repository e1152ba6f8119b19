// Reading a large ZEF model: a chain of N nodes joined by N - 1 beams, with a mass and a load on
// every tenth node and a line load on every tenth beam. The deck is read into the store once;
// then the model readers (nodes, elements, masses, loads) and the counting pass's node table and
// element count per node are timed on it, for N = 10^4, 10^5 and 10^6, with the node and element
// numbers close together and scattered. Each node and element reference costs one index lookup,
// so the time per node (items_per_second) stays nearly the same from one N to the next.
//
// The same deck for a whole run:
//   model_reader_bench --write_chain=100000,chain   (writes chain.fem, numbers in steps of 10)
//   cp examples/small_frame/ctrl.fem . && printf 'ctrl\nchain\n\nrun1\n' | zerin 400
// Run with --benchmark_repetitions=5 for medians.
//
// --model_phase[=N1,N2,...] runs the program on chains of N nodes (default 2*10^4 and 2*10^5) up to
// the first load combination, each in a child process of its own (whole_run.hpp): reading the deck,
// the counting pass, the catalogue, the record processors, the element data and the structure store.
// It runs two decks of each size: the chain above, and a mixed deck (mixed_text) whose records come
// in a shuffled order, with a unit vector and two eccentricities per beam and springs to ground, so
// that every reference is a lookup among numbers spread over the whole model.
// The counting pass's tables hold 200000 nodes ("More than 200000 nodes defined"), so that is the
// largest chain a whole run reads; the readers and the counting pass alone go to 10^6 above. The
// work space of a run is 40 megawords and one more per 480 (chain) or 300 (mixed) nodes: the model
// phase books about 2000 words per node, most of them never touched.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "common/record_ids.hpp"
#include "input/record_store.hpp"
#include "input/zef_counting.hpp"
#include "model/structure_loads.hpp"
#include "model/zef_element_data.hpp"
#include "model/zef_elements.hpp"
#include "model/zef_nodes_materials.hpp"
#include "model/zef_structure.hpp"
#include "platform/units.hpp"
#include "whole_run.hpp"

namespace zerin::bench {
namespace {

constexpr int kReadUnit = 43;
constexpr int kListUnit = 42;

// The chain deck of N nodes: node i at x = i, node 1 fixed; beam i from node i to node i + 1.
// Node and beam i carry the number STEP * i: steps of 10 keep the numbers close (a directly
// addressed index), steps of 1000 scatter them (the hash table).
std::string chain_text(int n, int step = 10) {
    std::string t;
    t.reserve(static_cast<std::size_t>(n) * 90);
    char line[160];
    t += "' chain of " + std::to_string(n) + " nodes\n";
    for (int i = 1; i <= n; ++i) {
        std::snprintf(line, sizeof line, "NODE %d %d.0 0.0 0.0%s\n", step * i, i,
                      i == 1 ? " 1 1 1 1 1 1" : "");
        t += line;
    }
    t += "PIPE 1 0.5 0.02\nMATERIAL 1 1 2.1E11 0.3 3.55E8 7850.0\n";
    for (int i = 1; i < n; ++i) {
        std::snprintf(line, sizeof line, "BEAM %d %d %d 1 1\n", step * i, step * i, step * (i + 1));
        t += line;
    }
    for (int i = 10; i <= n; i += 10) {
        std::snprintf(line, sizeof line, "NODEMASS %d 1.0E3\nNODELOAD 1 %d 0.0 0.0 -1.0E5\n", step * i,
                      step * i);
        t += line;
    }
    for (int i = 5; i < n; i += 10) {
        std::snprintf(line, sizeof line, "BEAMLOAD 1 %d 0.0 0.0 -2.0E3\n", step * i);
        t += line;
    }
    return t;
}

// The mixed deck of N nodes: the chain's nodes and beams (numbers in steps of 7 and 3), each beam
// with a unit vector of its own and an eccentricity at each end, beams alternating over two
// materials and three sections, a spring to ground at every tenth node, the chain's masses and
// loads, and all these records in a shuffled order (a fixed seed), so that every family's records
// lie spread over the whole store and every reference goes through the number indexes.
std::string mixed_text(int n) {
    std::vector<std::string> recs;
    recs.reserve(static_cast<std::size_t>(n) * 5);
    char line[200];
    for (int i = 1; i <= n; ++i) {
        std::snprintf(line, sizeof line, "NODE %d %d.0 %.1f 0.0%s", 7 * i, i, 0.1 * (i % 5),
                      i == 1 ? " 1 1 1 1 1 1" : "");
        recs.emplace_back(line);
    }
    for (int i = 1; i < n; ++i) {
        std::snprintf(line, sizeof line, "BEAM %d %d %d %d %d %d %d %d", 3 * i, 7 * i, 7 * (i + 1), 1 + i % 2,
                      1 + i % 3, i, 2 * i - 1, 2 * i);
        recs.emplace_back(line);
        std::snprintf(line, sizeof line, "UNITVEC %d 0.0 %.1f 1.0", i, 0.1 * (i % 3));
        recs.emplace_back(line);
        std::snprintf(line, sizeof line, "ECCENT %d 0.0 0.0 0.01", 2 * i - 1);
        recs.emplace_back(line);
        std::snprintf(line, sizeof line, "ECCENT %d 0.0 0.0 -0.01", 2 * i);
        recs.emplace_back(line);
    }
    for (int i = 10; i <= n; i += 10) {
        std::snprintf(line, sizeof line, "SPRNG2GR %d %d 3", 3 * n + i, 7 * i);
        recs.emplace_back(line);
        std::snprintf(line, sizeof line, "NODEMASS %d 1.0E3", 7 * i);
        recs.emplace_back(line);
        std::snprintf(line, sizeof line, "NODELOAD 1 %d 0.0 0.0 -1.0E5", 7 * i);
        recs.emplace_back(line);
    }
    for (int i = 5; i < n; i += 10) {
        std::snprintf(line, sizeof line, "BEAMLOAD 1 %d 0.0 0.0 -2.0E3", 3 * i);
        recs.emplace_back(line);
    }
    std::mt19937 gen(4711);
    std::shuffle(recs.begin(), recs.end(), gen);
    std::string t = "' mixed chain of " + std::to_string(n) +
                    " nodes\n"
                    "PIPE 1 0.5 0.02\nPIPE 2 0.6 0.02\nBOX 3 0.6 0.02 0.03 0.03 0.4\n"
                    "MATERIAL 1 1 2.1E11 0.3 3.55E8 7850.0\nMATERIAL 2 1 2.1E11 0.3 3.55E8 7850.0\n"
                    "SPRIDIAG 3 1.0E6 1.0E6 1.0E6 1.0E6 1.0E6 1.0E6\n";
    t.reserve(t.size() + recs.size() * 40);
    for (const std::string& r : recs) t += r + "\n";
    return t;
}

bool write_file(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

// The deck of N nodes read into a store (READIN, as the input phase reads it).
struct Deck {
    int n = 0;
    std::vector<double> rv;
    std::vector<std::int32_t> nocc, frst, last;
    bool ok = false;

    Deck(int nodes, int step)
        : n(nodes), nocc(kRecordIndexSize), frst(kRecordIndexSize), last(kRecordIndexSize) {
        const std::filesystem::path dir = std::filesystem::temp_directory_path();
        const std::string tag =
            std::to_string(::getpid()) + "_" + std::to_string(nodes) + "_" + std::to_string(step);
        const std::string path = (dir / ("zerin_model_bench_" + tag + ".fem")).string();
        const std::string log = (dir / ("zerin_model_bench_" + tag + ".log")).string();
        if (!write_file(path, chain_text(nodes, step))) return;
        const int lastrv = 20 * nodes + 1000;
        rv.assign(static_cast<std::size_t>(lastrv), 0.0);
        UnitOpen l;
        l.file = log;
        l.status = UnitStatus::Replace;
        UnitOpen in;
        in.file = path;
        in.status = UnitStatus::Old;
        int istore = 1, nlines = 0, ierr = 0;
        if (unit_open(kListUnit, l) == 0 && unit_open(kReadUnit, in) == 0)
            READIN(path, nocc.data(), frst.data(), last.data(), istore, rv.data(), lastrv, 1, nlines, -1,
                   kListUnit, kReadUnit, ierr);
        unit_close(kReadUnit);
        unit_close(kListUnit, false);
        std::filesystem::remove(path);
        ok = ierr == 0 && istore > 1;
    }
    RecordStore store() const { return RecordStore{rv.data(), frst.data(), last.data()}; }
};

// The deck of the benchmark's arguments (nodes, step), read once.
const Deck& deck(const benchmark::State& state) {
    static std::map<std::pair<int, int>, std::unique_ptr<Deck>> decks;
    const int n = static_cast<int>(state.range(0)), step = static_cast<int>(state.range(1));
    auto& d = decks[{n, step}];
    if (!d) d = std::make_unique<Deck>(n, step);
    return *d;
}

// The model arrays of the readers, sized as the counting pass sizes them for the chain.
struct ModelArrays {
    int nnp, nel, nwmnpc;
    std::vector<std::int32_t> mnpex, nboun, meltyp, melmat, melgeo, melecc, melloc, mnpc, mpmnpc, melex;
    std::vector<std::int32_t> mexloa, mlotyp, mexmat = {1};
    std::vector<double> tcoord, tnmass, adma, conloa, disloa, surloa, volmlo = std::vector<double>(3);
    explicit ModelArrays(int n)
        : nnp(n), nel(n - 1), nwmnpc(2 * (n - 1)), mnpex(nnp), nboun(6 * nnp), meltyp(nel), melmat(nel),
          melgeo(nel), melecc(nwmnpc), melloc(nel), mnpc(nwmnpc), mpmnpc(nel + 1), melex(nel), mexloa(1),
          mlotyp(nel), tcoord(3 * nnp), tnmass(6 * nnp), adma(3 * nel), conloa(6 * nnp), disloa(6 * nel),
          surloa(6 * nel) {}
};

void BM_ZefModelReaders(benchmark::State& state) {
    const Deck& d = deck(state);
    if (!d.ok) return state.SkipWithError("the deck was not read");
    const RecordStore S = d.store();
    ModelArrays m(d.n);
    int ierr = 0;
    for (auto _ : state) {
        ierr = 0;
        ZEFNOD(S, m.nnp, m.mnpex.data(), m.tcoord.data(), m.nboun.data(), 1, -1, ierr);
        ZEFELM(S, m.nel, m.meltyp.data(), m.melmat.data(), m.melgeo.data(), m.melecc.data(), m.melloc.data(),
               m.mnpc.data(), m.mpmnpc.data(), m.melex.data(), m.mnpex.data(), m.nnp, m.nwmnpc, -1, ierr);
        ZEFMAS(S, m.nnp, m.mnpex.data(), m.tnmass.data(), m.nel, m.adma.data(), m.melex.data(), -1, ierr);
        const LoadCaseTables tables{.NLDCS = 1,
                                    .MEXLOA = m.mexloa.data(),
                                    .MLOTYP = m.mlotyp.data(),
                                    .NNPLOA = m.nnp,
                                    .NELLOA = m.nel,
                                    .NODE = m.conloa.data(),
                                    .LINE = m.disloa.data(),
                                    .SURFACE = m.surloa.data(),
                                    .VOLUME = m.volmlo.data()};
        const LoadedStructure structure{.NNP = m.nnp,
                                        .NEL = m.nel,
                                        .MELTYP = m.meltyp.data(),
                                        .MNPC = m.mnpc.data(),
                                        .MPMNPC = m.mpmnpc.data(),
                                        .TCOORD = m.tcoord.data(),
                                        .MNPEX = m.mnpex.data(),
                                        .MELEX = m.melex.data(),
                                        .MELMAT = m.melmat.data(),
                                        .MEXMAT = m.mexmat.data(),
                                        .NMA = 1};
        ZEFLOA(S, tables, structure, 0, -1, ierr);
        benchmark::DoNotOptimize(m.conloa.data());
    }
    state.counters["ierr"] = ierr;
    if (ierr != 0 || m.mnpc.back() != m.nnp) state.SkipWithError("the chain was not read as generated");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(d.n));
}

// The counting pass's node table and element count per node (the index of the node numbers is
// built once per call and serves every element record).
void BM_ZefNodeCounting(benchmark::State& state) {
    const Deck& d = deck(state);
    if (!d.ok) return state.SkipWithError("the deck was not read");
    std::vector<std::int32_t> nodtab(static_cast<std::size_t>(d.n)), melcnt(static_cast<std::size_t>(d.n));
    int ierr = 0;
    for (auto _ : state) {
        ierr = 0;
        ZEFNPX(d.rv.data(), d.frst.data(), d.last.data(), d.n, nodtab.data(), 0, -1, ierr);
        ZEFMEL(melcnt.data(), d.nocc.data(), d.rv.data(), d.frst.data(), d.last.data(), 1, d.n, 0, -1, ierr);
        benchmark::DoNotOptimize(melcnt.data());
    }
    if (ierr != 0 || melcnt[0] != 1 || melcnt[1] != 2) state.SkipWithError("the chain was not counted");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(d.n));
}

// (nodes, step of the numbers)
void chains(benchmark::internal::Benchmark* b) {
    b->ArgNames({"nodes", "step"});
    for (int step : {10, 1000})
        for (int n : {10000, 100000, 1000000}) b->Args({n, step});
}

BENCHMARK(BM_ZefModelReaders)->Apply(chains)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZefNodeCounting)->Apply(chains)->Unit(benchmark::kMillisecond);

// --write_chain=N,PREFIX: the deck of N nodes as PREFIX.fem; true when the option was given.
bool write_chain(int argc, char** argv, int& status) {
    const char* opt = "--write_chain=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], opt, std::strlen(opt)) != 0) continue;
        const std::string arg = argv[i] + std::strlen(opt);
        const std::size_t comma = arg.find(',');
        const int n = std::atoi(arg.substr(0, comma).c_str());
        if (comma == std::string::npos || n < 2) {
            std::fprintf(stderr, "usage: --write_chain=N,PREFIX (N >= 2)\n");
            status = 1;
            return true;
        }
        const std::string path = arg.substr(comma + 1) + ".fem";
        status = write_file(path, chain_text(n)) ? 0 : 1;
        std::printf("%s: chain of %d nodes%s\n", path.c_str(), n, status == 0 ? "" : " not written");
        return true;
    }
    return false;
}

// --model_phase[=N1,...]: whole runs of chains through the model phase; true when the option was given.
bool model_phase(int argc, char** argv, int& status) {
    const char* opt = "--model_phase";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], opt, std::strlen(opt)) != 0) continue;
        std::vector<int> sizes = {20000, 200000};
        if (argv[i][std::strlen(opt)] == '=') {
            sizes.clear();
            for (const char* p = argv[i] + std::strlen(opt) + 1; *p != '\0';) {
                sizes.push_back(std::atoi(p));
                p = std::strchr(p, ',');
                if (p == nullptr) break;
                ++p;
            }
        }
        status = 0;
        struct DeckKind {
            const char* title;
            std::string (*text)(int);
            int nodes_per_megaword; // work space: 40 megawords and one more per this many nodes
        };
        const DeckKind kinds[] = {
            {"chains of N nodes and N - 1 beams", [](int n) { return chain_text(n); }, 480},
            {"mixed decks of N nodes, N - 1 beams and N / 10 springs (records shuffled)", mixed_text, 300}};
        for (const DeckKind& kind : kinds) {
            std::printf("Model phase of %s (CPU seconds of one process)\n", kind.title);
            std::printf("%9s %9s %10s %10s %9s\n", "nodes", "megawords", "model s", "us/node", "peak MB");
            double previous = 0.0;
            int previous_n = 0;
            for (int n : sizes) {
                const std::string dir = fresh_folder("chain_" + std::to_string(n));
                const std::string ctrl = "' control file of the chain\nHEAD     Chain\n         model phase\n"
                                         "         model_reader_bench\nCMAXSTEP 1024\n"
                                         "CZERIN   1 0 0 0 1 1.0 1.0 10 0.1\n";
                if (!write_text(dir + "/chain.fem", kind.text(n)) || !write_text(dir + "/ctrl.fem", ctrl) ||
                    !write_text(dir + "/stdin.txt", "ctrl\nchain\n\nrun1\n")) {
                    std::fprintf(stderr, "cannot write the chain in %s\n", dir.c_str());
                    return status = 1, true;
                }
                const int mw = 40 + n / kind.nodes_per_megaword;
                const RunMeasure r = run_program(dir, mw, StopAt::ModelPhase);
                if (!r.ok || r.status != 0 || r.cpu_setup <= 0.0) {
                    std::printf("%9d  run failed (status %d); its folder is kept: %s\n", n, r.status,
                                dir.c_str());
                    status = 1;
                    continue;
                }
                std::printf("%9d %9d %10.3f %10.2f %9.0f", n, mw, r.cpu_setup, 1e6 * r.cpu_setup / n,
                            r.max_rss_kb / 1024.0);
                if (previous_n > 0)
                    std::printf("   x%.1f nodes: x%.2f time", static_cast<double>(n) / previous_n,
                                r.cpu_setup / previous);
                std::printf("\n");
                std::fflush(stdout);
                previous = r.cpu_setup;
                previous_n = n;
                std::filesystem::remove_all(dir);
            }
        }
        return true;
    }
    return false;
}

} // namespace
} // namespace zerin::bench

int main(int argc, char** argv) {
    int status = 0;
    const int child = zerin::bench::child_main(argc, argv);
    if (child >= 0) return child;
    if (zerin::bench::model_phase(argc, argv, status)) return status;
    if (zerin::bench::write_chain(argc, argv, status)) return status;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    zerin::units_close_all();
    return 0;
}

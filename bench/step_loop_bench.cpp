// The step loop on generated frames of tubes, 1k, 10k and 100k beam elements:
//   frame   a planar multi-bay frame of five storeys (3.5 m), bays of 6 m, columns 500 x 20 and beams
//           400 x 16; the frame grows in bays (20 B + 10 elements for B bays)
//   jacket  a jacket-like space frame: two rows of legs 20 m apart, leg lines every 15 m, four
//           levels of 12 m, legs 1200 x 40, horizontals and X-braces 600 x 20 in every face and
//           every cross frame; it grows in leg lines (88 m + 40 elements for m + 1 leg lines)
// Every member is two elements; the bases are clamped; steel 355 MPa. Both grow along one axis, so
// the equation system keeps its band and the factorisation grows with the elements like the rest.
// Two analyses of each:
//   linear    one step of 10 % of the first-hinge load, no equilibrium iterations
//   pushover  20 load steps under a lateral load at the top nodes, each scaled to its next plastic
//             hinge, with up to 10 equilibrium iterations (CITER)
// Then the shipped jacket (examples/jacket: 997 nodes, 1,060 tube elements, its pushover with the dent
// and local-buckling model of the tubes), run as shipped and with DENT_OFF, and the ratio of the two
// runs' CPU times (the best of five of each, the runs interleaved): the cost of the dented-tube yield
// checks against the plain tube's.
// Each run is a whole program run in a child process (whole_run.hpp). The table gives the step
// loop's CPU time per iteration pass (predictor or equilibrium iteration), per element and pass,
// the same without the factorisations, the shares of the factorisation and of the substitutions,
// the model phase, and the peak memory of the run. Then the growth of the time per pass from one
// size to the next (x10 elements).
//
// With --nodes the generated models are sized by their node count instead (the size whose model has
// the nearest count), and the runs end with their whole CPU times (model phase and step loop).
//
//   step_loop_bench [--models=frame,jacket,example] [--sizes=1000,10000,100000] [--analyses=linear,pushover]
//                   [--nodes=1000,10000] [--rounds=5] [--example=DIR]   (the shipped jacket's folder,
//                   default the source tree's; its runs as shipped and with DENT_OFF, each ROUNDS times)
//   step_loop_bench --write=DIR --models=jacket --sizes=10000 --analyses=pushover   (the deck only:
//       DIR/ctrl.fem, DIR/frame.fem, DIR/stdin.txt, for a run under a profiler: zerin MW < stdin.txt;
//       MW is printed)
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "whole_run.hpp"

namespace zerin::bench {
namespace {

// -- the generated deck --
struct Deck {
    std::string frame, ctrl;
    int nodes = 0, elements = 0;
};

class Builder {
public:
    int node(double x, double y, double z, bool clamped = false) {
        char line[160];
        ++nodes_;
        std::snprintf(line, sizeof line, "NODE %d %.4f %.4f %.4f%s\n", nodes_, x, y, z,
                      clamped ? " 1 1 1 1 1 1" : "");
        text_ += line;
        xyz_.push_back({x, y, z});
        return nodes_;
    }
    // A member from node a to node b of section GEO as two elements (a new node at its middle).
    void member(int a, int b, int geo) {
        const auto& p = xyz_[a - 1];
        const auto& q = xyz_[b - 1];
        const int m = node((p[0] + q[0]) / 2, (p[1] + q[1]) / 2, (p[2] + q[2]) / 2);
        element(a, m, geo);
        element(m, b, geo);
    }
    void element(int a, int b, int geo) {
        char line[96];
        ++elements_;
        std::snprintf(line, sizeof line, "BEAM %d %d %d 1 %d\n", elements_, a, b, geo);
        beams_ += line;
    }
    void load(int n, double fx) {
        char line[96];
        std::snprintf(line, sizeof line, "NODELOAD 1 %d %.6E 0.0 0.0\n", n, fx);
        loads_ += line;
    }
    Deck deck(const std::string& title, const std::string& sections) const {
        Deck d;
        d.frame = "' " + title + "\n" + text_ + sections + "MATERIAL 1 1 2.1E11 0.3 3.55E8 7850.0\n" +
                  beams_ + loads_;
        d.nodes = nodes_;
        d.elements = elements_;
        return d;
    }

private:
    int nodes_ = 0, elements_ = 0;
    std::string text_, beams_, loads_;
    std::vector<std::array<double, 3>> xyz_;
};

// Planar frame of B bays and five storeys, lateral load P at every column top.
Deck planar_frame(int elements, double P) {
    const int S = 5, B = std::max(1, static_cast<int>(std::lround((elements - 10) / 20.0)));
    Builder b;
    std::vector<std::vector<int>> n(B + 1, std::vector<int>(S + 1));
    for (int i = 0; i <= B; ++i)
        for (int k = 0; k <= S; ++k) n[i][k] = b.node(6.0 * i, 0.0, 3.5 * k, k == 0);
    for (int k = 1; k <= S; ++k) {
        for (int i = 0; i <= B; ++i) b.member(n[i][k - 1], n[i][k], 1);
        for (int i = 0; i < B; ++i) b.member(n[i][k], n[i + 1][k], 2);
        for (int i = 0; i <= B; ++i) b.load(n[i][k], P);
    }
    return b.deck("planar frame of " + std::to_string(B) + " bays and " + std::to_string(S) + " storeys",
                  "PIPE 1 0.5 0.02\nPIPE 2 0.4 0.016\n");
}

// Jacket-like space frame of m + 1 leg lines, lateral load P at every top leg node.
Deck jacket(int elements, double P) {
    const int L = 4, m = std::max(1, static_cast<int>(std::lround((elements - 40) / 88.0)));
    const double W = 20.0, dx = 15.0, H = 12.0;
    Builder b;
    // legs[i][row][k]: leg line i, row 0 (y = 0) or 1 (y = W), level k
    std::vector<std::array<std::vector<int>, 2>> leg(m + 1);
    for (int i = 0; i <= m; ++i)
        for (int r = 0; r < 2; ++r) {
            leg[i][r].resize(L + 1);
            for (int k = 0; k <= L; ++k) leg[i][r][k] = b.node(dx * i, W * r, H * k, k == 0);
        }
    // X-brace of the panel with corners a0, a1 below and b0, b1 above (a0 below b0)
    auto xbrace = [&](int a0, int a1, int b0, int b1, double cx, double cy, double cz) {
        const int c = b.node(cx, cy, cz);
        b.element(a0, c, 2);
        b.element(c, b1, 2);
        b.element(a1, c, 2);
        b.element(c, b0, 2);
    };
    for (int k = 1; k <= L; ++k) {
        const double zc = H * (k - 0.5);
        for (int i = 0; i <= m; ++i) {
            for (int r = 0; r < 2; ++r) b.member(leg[i][r][k - 1], leg[i][r][k], 1);
            b.member(leg[i][0][k], leg[i][1][k], 2);
            xbrace(leg[i][0][k - 1], leg[i][1][k - 1], leg[i][0][k], leg[i][1][k], dx * i, W / 2, zc);
        }
        for (int i = 0; i < m; ++i)
            for (int r = 0; r < 2; ++r) {
                b.member(leg[i][r][k], leg[i + 1][r][k], 2);
                xbrace(leg[i][r][k - 1], leg[i + 1][r][k - 1], leg[i][r][k], leg[i + 1][r][k], dx * (i + 0.5),
                       W * r, zc);
            }
    }
    for (int i = 0; i <= m; ++i)
        for (int r = 0; r < 2; ++r) b.load(leg[i][r][L], P);
    return b.deck("jacket-like frame of " + std::to_string(m + 1) + " leg lines",
                  "PIPE 1 1.2 0.04\nPIPE 2 0.6 0.02\n");
}

// The lateral load per node that the steps scale (one step's increment is 1.0 of it) and the
// first-step level of the linear run: the pushover's steps are each cut at their next hinge, the
// linear step stays elastic.
struct Loading {
    double P, linear_level;
};
const std::map<std::string, Loading> kLoading = {{"frame", {1.0E5, 0.1}}, {"jacket", {1.0E6, 0.1}}};

std::string control(const std::string& model, const std::string& analysis) {
    std::string c = "' " + model + " " + analysis + " (step_loop_bench)\n";
    c += "HEAD     " + model + " " + analysis + "\n         generated by step_loop_bench\n         \n";
    c += "CMAXSTEP 1024\nDENT_OFF\nSURF2OFF\n";
    char line[128];
    if (analysis == "pushover") {
        c += "CITER    0.0  -2.0  10  1\n";
        c += "CZERIN   1 0 0 0 1 1.0 0.0 20 0.0\n";
    } else {
        std::snprintf(line, sizeof line, "CZERIN   1 0 0 0 1 %.3f 0.0 1 0.0\n",
                      kLoading.at(model).linear_level);
        c += line;
    }
    return c;
}

Deck make_deck(const std::string& model, int elements, const std::string& analysis) {
    const double P = kLoading.at(model).P;
    Deck d = model == "frame" ? planar_frame(elements, P) : jacket(elements, P);
    d.ctrl = control(model, analysis);
    return d;
}

// The element count whose model has about NODES nodes (frame: 16 B + 11 nodes for 20 B + 10 elements;
// jacket: 42 m + 26 nodes for 88 m + 40 elements).
int elements_for_nodes(const std::string& model, int nodes) {
    if (model == "frame") return 20 * std::max(1, static_cast<int>(std::lround((nodes - 11) / 16.0))) + 10;
    return 88 * std::max(1, static_cast<int>(std::lround((nodes - 26) / 42.0))) + 40;
}

// Work space of a model: room for the element arrays, with the extra data of split members.
int megawords(int elements) {
    return std::max(40, 40 + elements / 250);
}

std::vector<std::string> list_arg(int argc, char** argv, const char* opt, std::vector<std::string> dflt) {
    const std::size_t n = std::strlen(opt);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], opt, n) != 0) continue;
        std::vector<std::string> out;
        std::string s = argv[i] + n;
        std::size_t p = 0;
        while (p <= s.size()) {
            const std::size_t q = s.find(',', p);
            out.push_back(s.substr(p, q == std::string::npos ? std::string::npos : q - p));
            if (q == std::string::npos) break;
            p = q + 1;
        }
        return out;
    }
    return dflt;
}

// The shipped jacket in a fresh folder, as shipped or with DENT_OFF added to its control file.
bool copy_example(const std::string& from, const std::string& dir, bool dent_off) {
    std::error_code ec;
    for (const char* f : {"jacket.fem", "ctrl.fem"})
        if (!std::filesystem::copy_file(from + "/" + f, dir + "/" + f, ec)) return false;
    if (dent_off) {
        std::FILE* c = std::fopen((dir + "/ctrl.fem").c_str(), "ab");
        if (c == nullptr || std::fputs("DENT_OFF\n", c) < 0) return false;
        std::fclose(c);
    }
    return write_text(dir + "/stdin.txt", "ctrl\njacket\n\nrun1\n");
}

// Runs the shipped jacket as shipped and with DENT_OFF, ROUNDS times each, the two interleaved so that
// the machine's load falls on both alike; the ratio is that of the two best (least CPU) runs. False
// when a run failed.
bool example_runs(const std::string& from, int rounds) {
    std::printf("\nShipped jacket (%s, 40 Mwords), with and without the dent model (CPU seconds; %d runs "
                "each, interleaved)\n",
                from.c_str(), rounds);
    std::printf("%-10s %5s %5s %6s %8s %9s %9s\n", "run", "round", "steps", "passes", "model s", "loop s",
                "total s");
    double best[2] = {0.0, 0.0};
    for (int round = 1; round <= rounds; ++round)
        for (int off = 0; off < 2; ++off) {
            const std::string dir = fresh_folder(off ? "example_dent_off" : "example");
            if (!copy_example(from, dir, off == 1)) {
                std::fprintf(stderr, "cannot copy the jacket from %s to %s\n", from.c_str(), dir.c_str());
                return false;
            }
            const RunMeasure r = run_program(dir, 40, StopAt::End);
            const char* name = off ? "DENT_OFF" : "as shipped";
            if (!r.ok || r.status != 0) {
                std::printf("%-10s run failed (status %d); its folder is kept: %s\n", name, r.status,
                            dir.c_str());
                return false;
            }
            const double total = r.cpu_setup + r.cpu_loop;
            if (round == 1 || total < best[off]) best[off] = total;
            std::printf("%-10s %5d %5ld %6ld %8.3f %9.3f %9.3f\n", name, round, r.steps, r.passes, r.cpu_setup,
                        r.cpu_loop, total);
            std::fflush(stdout);
            std::filesystem::remove_all(dir);
        }
    std::printf("best of %d: as shipped %.3f s, DENT_OFF %.3f s\n", rounds, best[0], best[1]);
    std::printf("as shipped / DENT_OFF: x%.2f CPU time\n", best[0] / best[1]);
    return true;
}

bool write_deck(const std::string& dir, const Deck& d) {
    return write_text(dir + "/frame.fem", d.frame) && write_text(dir + "/ctrl.fem", d.ctrl) &&
           write_text(dir + "/stdin.txt", "ctrl\nframe\n\nrun1\n");
}

} // namespace
} // namespace zerin::bench

int main(int argc, char** argv) {
    using namespace zerin::bench;
    const int child = child_main(argc, argv);
    if (child >= 0) return child;
    const auto models = list_arg(argc, argv, "--models=", {"frame", "jacket", "example"});
    const auto sizes = list_arg(argc, argv, "--sizes=", {"1000", "10000", "100000"});
    const auto analyses = list_arg(argc, argv, "--analyses=", {"linear", "pushover"});
    const auto nodes = list_arg(argc, argv, "--nodes=", {});
    const auto rounds = list_arg(argc, argv, "--rounds=", {"5"});
    const auto write = list_arg(argc, argv, "--write=", {});
    const auto example = list_arg(argc, argv, "--example=", {std::string(ZERIN_EXAMPLES_DIR) + "/jacket"});
    bool shipped = false;
    std::vector<std::string> generated;
    for (const auto& m : models) {
        if (m == "example") {
            shipped = true;
            continue;
        }
        if (kLoading.count(m) == 0) {
            std::fprintf(stderr, "unknown model %s (frame, jacket, example)\n", m.c_str());
            return 1;
        }
        generated.push_back(m);
    }
    if (!write.empty()) {
        if (generated.empty()) return 1;
        const Deck d = make_deck(generated[0], std::atoi(sizes[0].c_str()), analyses[0]);
        std::filesystem::create_directories(write[0]);
        if (!write_deck(write[0], d)) return 1;
        std::printf("%s: %s %s, %d nodes, %d elements; run: zerin %d < stdin.txt\n", write[0].c_str(),
                    generated[0].c_str(), analyses[0].c_str(), d.nodes, d.elements, megawords(d.elements));
        return 0;
    }

    std::printf("Step loop on generated frames (CPU seconds of one process; OPENBLAS_NUM_THREADS=%s)\n",
                std::getenv("OPENBLAS_NUM_THREADS") ? std::getenv("OPENBLAS_NUM_THREADS") : "unset");
    std::printf("%-7s %-9s %7s %7s %7s %5s %6s %8s %9s %9s %11s %8s %7s %8s %8s\n", "model", "analysis",
                "elems", "nodes", "eqns", "steps", "passes", "model s", "loop s", "ms/pass", "us/el/pass",
                "excl.fac", "fact %", "subst %", "peak MB");
    // time per pass of each (model, analysis), by size, for the growth lines
    std::map<std::pair<std::string, std::string>, std::vector<std::pair<int, double>>> per_pass;
    std::vector<std::string> totals; // the whole runs' CPU times, by node count
    int failures = 0;
    for (const auto& model : generated)
        for (const auto& analysis : analyses)
            for (const auto& size : nodes.empty() ? sizes : nodes) {
                const int elements =
                    nodes.empty() ? std::atoi(size.c_str()) : elements_for_nodes(model, std::atoi(size.c_str()));
                const Deck d = make_deck(model, elements, analysis);
                const std::string dir = fresh_folder(model + "_" + analysis + "_" + size);
                if (!write_deck(dir, d)) {
                    std::fprintf(stderr, "cannot write the deck in %s\n", dir.c_str());
                    return 1;
                }
                const RunMeasure r = run_program(dir, megawords(d.elements), StopAt::End);
                if (!r.ok || r.status != 0 || r.passes == 0) {
                    std::printf("%-7s %-9s %7d  run failed (status %d, ok %d); its folder is kept: %s\n",
                                model.c_str(), analysis.c_str(), d.elements, r.status, r.ok ? 1 : 0,
                                dir.c_str());
                    ++failures;
                    continue;
                }
                const double per = r.cpu_loop / static_cast<double>(r.passes);
                const double us = 1e6 * per / d.elements;
                const double us_nf = 1e6 * (r.cpu_loop - r.cpu_factor) / r.passes / d.elements;
                std::printf(
                    "%-7s %-9s %7d %7d %7ld %5ld %6ld %8.3f %9.3f %9.3f %11.2f %8.2f %7.1f %8.1f %8.0f\n",
                    model.c_str(), analysis.c_str(), d.elements, d.nodes, r.equations, r.steps, r.passes,
                    r.cpu_setup, r.cpu_loop, 1e3 * per, us, us_nf, 100.0 * r.cpu_factor / r.cpu_loop,
                    100.0 * r.cpu_subst / r.cpu_loop, r.max_rss_kb / 1024.0);
                std::fflush(stdout);
                per_pass[{model, analysis}].push_back({d.elements, per});
                char line[160];
                std::snprintf(line, sizeof line, "  %-7s %-9s %6d nodes %7d elements: %8.3f s CPU (model %.3f, loop %.3f)",
                              model.c_str(), analysis.c_str(), d.nodes, d.elements, r.cpu_setup + r.cpu_loop,
                              r.cpu_setup, r.cpu_loop);
                totals.push_back(line);
                std::filesystem::remove_all(dir);
            }
    std::printf(
        "\nGrowth of the time per pass from one size to the next (goal: x10 elements, at most x12 time)\n");
    for (const auto& [key, v] : per_pass)
        for (std::size_t i = 1; i < v.size(); ++i)
            std::printf("  %-7s %-9s %7d -> %7d elements: x%.2f elements, x%.2f time\n", key.first.c_str(),
                        key.second.c_str(), v[i - 1].first, v[i].first,
                        static_cast<double>(v[i].first) / v[i - 1].first, v[i].second / v[i - 1].second);
    if (!nodes.empty() && !totals.empty()) {
        std::printf("\nWhole runs (CPU seconds of one process)\n");
        for (const auto& t : totals) std::printf("%s\n", t.c_str());
    }
    if (shipped && !example_runs(example[0], std::max(1, std::atoi(rounds[0].c_str())))) ++failures;
    return failures == 0 ? 0 : 1;
}

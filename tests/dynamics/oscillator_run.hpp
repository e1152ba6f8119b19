// A one-degree-of-freedom oscillator run through the whole program inside the test process: a mass
// on the far node of an axial beam (the beam's density 0, its far node free in x only), released
// with an initial velocity. The driver returns after every step (option word -1, then 1), so the
// test reads the node's displacement of every step from the work space.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "driver/analysis_driver.hpp"
#include "platform/units.hpp"
#include "support/console.hpp"
#include "support/work_space.hpp"
#include "workarray/array_access.hpp"
#include "workarray/raf_library.hpp"

namespace zerin::testing {

/// The oscillator: mass M (kg), spring K (N/m), initial velocity V0 (m/s), time step DT, end time T.
struct Oscillator {
    double M = 1000.0, K = 39478.418, V0 = 1.0, DT = 0.05, T = 20.0;
    double L = 1.0e6;            // beam length: long, so that its change of length is negligible
    bool spring = false;         // a linear spring to ground at node 2 in place of the beam
    std::string extra_control;   // further control records (CDYNPAR, CITER, PCOR_ON, DAMPRATI ...)
    std::string extra_structure; // further structure records

    /// The beam's E for EA/L = K with the tube 0.5 x 0.02 (A = pi/4 (0.5^2 - 0.46^2)).
    double youngs() const {
        const double a =
            0.7853981852531433 * (0.25 - 0.2116); // the section tables take pi/4 in single precision
        return K * L / a;
    }
    std::string control() const {
        char dyn[128], vel[128];
        std::snprintf(dyn, sizeof dyn, "DYNAMIC  %.10g %.10g %.10g %.10g\n", T, DT, T, T);
        std::snprintf(vel, sizeof vel, "INI_VELO 1 0.0  %.10g 0.0 0.0 0.0 0.0 0.0  2\n", V0);
        return "HEAD     Oscillator\n         mass on an axial beam\n         free vibration\nCPRINT   0 0 "
               "0\n" +
               std::string(dyn) + vel + "TIMEHIST 1 1  0.0 0.0  1000.0 0.0\nLOADHIST 1 1\n" + extra_control;
    }
    std::string structure() const {
        char node[128], mat[128], mass[128], curve[160];
        if (spring) {
            // one straight segment through the origin: the spring force is K u exactly
            std::snprintf(curve, sizeof curve, "ELPLCURV 1   %.12g -10.0  %.12g 10.0\n", -10.0 * K, 10.0 * K);
            std::snprintf(mass, sizeof mass, "NODEMASS 2   %.10g  0.0  0.0  0.0\n", M);
            return "NODE     2   0.0  0.0  0.0  0 1 1 1 1 1\n" + std::string(curve) +
                   "MREF     2   1 0 0 0 0 0\nSPRNG2GR 1   2   2\nPIPE     1   0.5  0.02\n" + mass +
                   "NODELOAD 1   2  0.0  0.0  0.0\n" + extra_structure;
        }
        std::snprintf(node, sizeof node, "NODE     2   %.10g  0.0  0.0  0 1 1 1 1 1\n", L);
        std::snprintf(mat, sizeof mat, "MATERIAL 1   1  %.12g  0.3  3.55E12  0.0\n", youngs());
        std::snprintf(mass, sizeof mass, "NODEMASS 2   %.10g  0.0  0.0  0.0\n", M);
        return "NODE     1   0.0  0.0  0.0  1 1 1 1 1 1\n" + std::string(node) + "PIPE     1   0.5  0.02\n" +
               mat + "BEAM     1   1  2  1  1\n" + mass + "NODELOAD 1   2  0.0  0.0  0.0\n" + extra_structure;
    }
};

/// What one run gave: the displacement of the mass after each step, the driver's last value and
/// the listing.
struct OscillatorRun {
    std::vector<double> u;
    int value = 0;
    std::string listing;
};

/// Runs the analysis of the control and structure texts step by step in a fresh folder NAME of
/// the current folder: STEPS single steps, then the call that ends the analysis; after each step
/// the displacement of dof DOF of input node NODE is kept.
inline OscillatorRun run_steps(const std::string& CONTROL, const std::string& STRUCTURE,
                               const std::string& NAME, int STEPS, int NODE, int DOF) {
    namespace fs = std::filesystem;
    const fs::path home = fs::current_path(), dir = home / NAME;
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);
    std::ofstream("ctrl.fem") << CONTROL;
    std::ofstream("frame.fem") << STRUCTURE;
    std::ofstream("stdin.txt") << "ctrl\nframe\n\nrun1\n";
    OscillatorRun out;
    {
        Console con(dir / "stdin.txt", dir / "screen.txt");
        WorkSpace ws(1000000);
        std::int32_t iopt = -1; // a single step, then a return
        for (int step = 0; step <= STEPS; ++step) {
            out.value = ZERIN(ws.IW(), ws.RW(), ws.n, iopt);
            if (out.value != 0 || step == STEPS) break;
            const Ref1<const std::int32_t> mnpex = ar_ref<const std::int32_t>(ws.IW(), ws.RW(), "MNPEX");
            std::int64_t n = 1;
            while (n < SIZCTL.NNP && mnpex(n) != NODE) ++n;
            out.u.push_back(ar_ref<const double>(ws.IW(), ws.RW(), "U")(6 * (n - 1) + DOF));
            iopt = 1;
        }
        int e = 0;
        RAFCLA(e);
        units_close_all();
    }
    LUNITS.LTI = 5;
    LUNITS.LTO = 6;
    LUNITS.LPU = 17;
    std::ifstream in(dir / "run1.out");
    out.listing.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    fs::current_path(home);
    return out;
}

/// The oscillator O step by step: the displacement of the mass after each of STEPS steps.
inline OscillatorRun run_oscillator(const Oscillator& O, const std::string& NAME, int STEPS) {
    return run_steps(O.control(), O.structure(), NAME, STEPS, 2, 1);
}

/// The HHT-alpha recursion of the oscillator (Newmark beta = (1 - alpha)^2 / 4, gamma = 1/2 - alpha,
/// Rayleigh factors A1, A2, linear): the displacement after each of N steps.
inline std::vector<double> hht_recursion(const Oscillator& O, double ALPHA, int N, double A1 = 0.0,
                                         double A2 = 0.0) {
    const double beta = (1.0 - ALPHA) * (1.0 - ALPHA) / 4.0, gamma = 0.5 - ALPHA, dt = O.DT;
    const double m = O.M, k = O.K, c = A1 * m + A2 * k;
    double u = 0.0, v = O.V0, a = 0.0;
    std::vector<double> out;
    for (int n = 0; n < N; ++n) {
        // M a1 + (1+alpha)(C v1 + K u1) - alpha (C v + K u) = 0 with the Newmark relations
        const double keff = m / (beta * dt * dt) + (1.0 + ALPHA) * (k + c * gamma / (beta * dt));
        const double d1 = (1.0 + ALPHA) * gamma / beta - 1.0,
                     d3 = (1.0 + ALPHA) * dt * (gamma / (2.0 * beta) - 1.0);
        const double rhs = -k * u + m * (v / (beta * dt) + (0.5 / beta - 1.0) * a) + c * (d1 * v + d3 * a);
        const double du = rhs / keff;
        const double a1 = du / (beta * dt * dt) - v / (beta * dt) - (0.5 / beta - 1.0) * a;
        v += dt * ((1.0 - gamma) * a + gamma * a1);
        a = a1;
        u += du;
        out.push_back(u);
    }
    return out;
}

} // namespace zerin::testing

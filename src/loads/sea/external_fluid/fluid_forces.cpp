#include "loads/sea/external_fluid/fluid_forces.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "common/error_report.hpp"
#include "common/nearest_integer.hpp"
#include "common/value_ranges.hpp"
#include "platform/edit.hpp"
#include "platform/list_input.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

constexpr int kHarmonicUnit = 68;
constexpr int kListing = 17; // the listing, where a refused value is named
constexpr int kScreen = 6;   // and the screen, which otherwise only says that the run ended

// The new forces F in DLOAD become increments against the totals TLOAD, which take F.
void to_increment(double* DLOAD, double* TLOAD, int N) {
    for (int k = 0; k < N; ++k) {
        const double f = DLOAD[k];
        DLOAD[k] = f - TLOAD[k];
        TLOAD[k] = f;
    }
}

} // namespace

void Fsi_HarmForce(int MSG, int N, double* DATA, int& IERR) {
    if (MSG == 29) {
        for (int k = 0; k < N; ++k) DATA[k] = 0.0;
        return;
    }
    if (MSG != 20) return;
    const double t = DATA[0];
    double v[7] = {};
    unit_rewind(kHarmonicUnit);
    // a period of zero has no harmonic: refused rather than divided by
    if (read_list_reals(kHarmonicUnit, v, 7).status != ListRead::Ok || !(v[0] > 0.0)) {
        IERR = -1;
        return;
    }
    // the period and the amplitudes in their ranges: a period of 1e300 (or 1e-300) would give no load
    // or a meaningless one at every step without a word
    for (int k = 0; k < 7; ++k)
        if (const std::string f =
                value_range_fault(k + 1, v[k], k == 0 ? ValueKind::Period : ValueKind::Magnitude);
            !f.empty()) {
            for (int u : {kListing, kScreen}) {
                unit_write(u, "   Harmonic fluid forces of unit" + ed::I(kHarmonicUnit, 3) +
                                  " (period, amplitudes and means of the x, y, z forces):");
                unit_write(u, f);
            }
            IERR = -1;
            return;
        }
    const double s = std::sin(6.283180236816406 * t / v[0]);
    for (int n = 0; n < N / 3; ++n)
        for (int c = 0; c < 3; ++c) DATA[3 * n + c] = v[1 + c] * s + v[4 + c];
}

void FsiSendStub(int, int, const double*, int&) {}

void FsiGetForce(int NNP, double* F, double* W, int& IERR) {
    // room for every node's three forces (a fixed buffer would overflow on a large model)
    std::vector<double> buf(3 * static_cast<std::size_t>(NNP > 0 ? NNP : 1), 0.0);
    buf[0] = W[0];
    Fsi_HarmForce(20, 3 * NNP, buf.data(), IERR);
    if (IERR < 0) return;
    for (int n = 0; n < NNP; ++n)
        for (int c = 0; c < 3; ++c) F[6 * n + c] = buf[3 * static_cast<std::size_t>(n) + c];
    Fsi_HarmForce(29, 99, W, IERR);
}

void FSI1F01(double* DLOAD, double* TLOAD, int NNP, int MODE, int& ISTOP, double& DT, int LUN, int IOUT,
             int& IERR) {
    if (MODE == 2) {
        double W[99] = {};
        W[0] = DT;
        int e = 0;
        FsiGetForce(NNP, DLOAD, W, e);
        if (e < 0) {
            error_in(IOUT, "FSI1F01");
            --IERR;
            return;
        }
        to_increment(DLOAD, TLOAD, 6 * NNP);
        DT = 0.0;
        ISTOP = 0;
        if (nint_code(W[0]) >= 1) DT = W[1];
        if (nint_code(W[0]) >= 2) ISTOP = nint_code(W[2]);
        return;
    }
    unit_rewind(LUN);
    for (int n = 0; n < NNP; ++n) {
        double* d = DLOAD + 6LL * n;
        if (read_list_reals(LUN, d, 6).status != ListRead::Ok) {
            error_in(IOUT, "FSI1F01");
            unit_write(IOUT, "  Cannot read the forces of node : " + ed::I(n + 1, 10));
            --IERR;
            return;
        }
        to_increment(d, TLOAD + 6LL * n, 6);
        std::string line = "Forces:";
        for (int c = 0; c < 6; ++c) line += ed::ES(TLOAD[6LL * n + c], 12, 3);
        unit_write(kScreenUnit, line);
    }
    unit_write(kScreenUnit, " Reading Forces completed ");
}

void XWRI03(double* A, int N, int LUN, int& IERR) {
    if (N < 1) {
        error_in(LUN, "XWRI03");
        IERR = -1;
        return;
    }
    std::string line;
    for (int k = 0; k < N; ++k) {
        if (std::abs(A[k]) < 1e-20) A[k] = 0.0;
        line += ed::ES(A[k], 12, 5);
        if ((k + 1) % 6 == 0 || k + 1 == N) {
            unit_write(LUN, line);
            line.clear();
        }
    }
}

} // namespace zerin

#include "loads/wind/wind_field.hpp"

#include <cmath>
#include <set>
#include <string>

#include "common/nearest_integer.hpp"
#include "loads/sea/load_types.hpp"
#include "loads/wind/section_loads.hpp"
#include "loads/wind/turbine_words.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

constexpr double kPerRadian = 57.29577866666166;
constexpr int kTranscript = 94; // the field's transcript, <prefix>.err

// State of the field between calls: start time of the wind and the elements reported without
// wind parameters.
struct FieldState {
    double start = 0.0;
    bool noted = false;
    std::set<int> reported;
};
FieldState g_field;

void error_line(int LUNIT) {
    unit_write(LUNIT, " *** ERROR IN LOAD20 ***");
}

} // namespace

double WindHistFactor(double T, const double* TAB, int N) {
    if (N <= 0) return 1.0;
    if (N == 1) return T < TAB[0] ? 0.0 : TAB[1];
    int i = 0;
    while (i < N - 2 && T > TAB[2 * (i + 1)]) ++i;
    const double t0 = TAB[2 * i], t1 = TAB[2 * i + 2], f0 = TAB[2 * i + 1], f1 = TAB[2 * i + 3];
    return t1 != t0 ? f0 + (f1 - f0) * (T - t0) / (t1 - t0) : f0;
}

void LOAD20(double TPREV, double TIME, double* W, const double* P, const double*, const double*, double* X,
            int IEL, int, const double* COEF, const double* T, double* Q, int LUNIT, int& IERR) {
    using namespace turbine;
    for (int i = 0; i < 3; ++i) Q[i] = X[i] = 0.0;
    if (nint_code(W[0]) != 20) {
        error_line(LUNIT);
        --IERR;
        return;
    }
    const double* par = W + (LOASPC(W) - 1);
    const double* pb = W + (nint_code(par[2]) - 1); // parameter block, word 0 first
    if (W[6] < 0.0) {                               // first call
        g_field = FieldState{};
        g_field.start = TIME;
        W[4] += TPREV;
        W[6] = 0.0;
        unit_write(6, "Mean wind load ONLY");
    }
    if (COEF[kWidth - 1] == 0.0 && COEF[kHeight - 1] == 0.0) {
        if (TIME == g_field.start && g_field.reported.insert(IEL).second) {
            if (!g_field.noted) {
                g_field.noted = true;
                unit_write(6, " At least one element did NOT have WINDPAR set");
                unit_write(6, " properly Zero load is assumed");
                unit_write(6, " See .err for element specifications");
                unit_write(kTranscript, "WINDPAR is not given for the folowing elements,");
                unit_write(kTranscript, " ZERO wind load is assumed:");
            }
            unit_write(kTranscript,
                       "Internal element number: " + ed::I(IEL, 6) + " => ZERO wind load on this element");
        }
        return;
    }
    // -- the mean load --
    const double zw = P[2] - W[5];
    if (zw <= 0.0) return;
    double ramp = 1.0;
    if (TIME < W[4]) ramp = pb[23] > 0.0 ? std::max(1.0 - (W[4] - TIME) / pb[23], 0.0) : 0.0;
    const double um = pb[0] * std::pow(zw / 10.0, pb[1]) * ramp;
    double g[3], l[3];
    for (int i = 0; i < 3; ++i) g[i] = pb[14 + 3 * i] * um; // first column of the direction matrix
    for (int i = 0; i < 3; ++i) l[i] = T[i] * g[0] + T[i + 3] * g[1] + T[i + 6] * g[2];
    const double v = l[1], w = l[2];
    const double speed = std::hypot(v, w);
    if (speed < 0.05) return; // also a member along the wind: no cross-flow, no load
    const double alpha = std::atan2(w, v) * kPerRadian;
    double c[4], dc[4];
    const double* tab = COEF + (kTables - 1);
    for (int k = 0; k < 4; ++k) {
        const int n = nint_code(COEF[kCounts - 1 + k]);
        interp(alpha, tab, n, c[k], dc[k]);
        tab += 2 * std::max(n, 0);
    }
    const double B = COEF[kWidth - 1], H = COEF[kHeight - 1];
    const double q = 0.5 * pb[3] * speed * std::abs(speed);
    const double drag = q * c[1] * B, lift = q * c[2] * H, mom = q * c[3] * H * H;
    // drag along the in-plane wind, lift normal to it (towards +z of the section)
    const double ev = v / speed, ew = w / speed;
    const double fl[3] = {0.0, drag * ev - lift * ew, drag * ew + lift * ev}, ml[3] = {mom, 0.0, 0.0};
    for (int i = 0; i < 3; ++i) {
        Q[i] = T[3 * i] * fl[0] + T[3 * i + 1] * fl[1] + T[3 * i + 2] * fl[2];
        X[i] = T[3 * i] * ml[0] + T[3 * i + 1] * ml[1] + T[3 * i + 2] * ml[2];
    }
}

} // namespace zerin

#include "loads/wind/wind_field.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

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

void NODEWIND(int NNODE, const double* XYZ, const double* ORIGIN, const double* DIR, int NY, int NZ,
              double DY, double DZ, int NSTEP, int IN, int OUT, int ERR, int LUNIT, int& IERR) {
    auto failed = [&] {
        unit_write(LUNIT, " *** ERROR IN NODEWIND ***");
        --IERR;
    };
    if (NY < 1 || NZ < 1 || NNODE < 0 || (NY > 1 && DY <= 0.0) || (NZ > 1 && DZ <= 0.0)) return failed();
    // the four corners (grid points counted from 0, y fastest) and their weights per node; -1: outside
    std::vector<int> corner(4 * static_cast<std::size_t>(NNODE), -1);
    std::vector<double> weight(4 * static_cast<std::size_t>(NNODE), 0.0);
    bool outside = false;
    auto cell = [](double c, int n, double d, int& i, double& f) {
        if (n == 1) {
            i = 0;
            f = 0.0;
            return;
        }
        i = std::min(static_cast<int>(c / d), n - 2); // the last cell at the upper edge
        f = c / d - i;
    };
    for (int k = 0; k < NNODE; ++k) {
        const double r[3] = {XYZ[3 * k] - ORIGIN[0], XYZ[3 * k + 1] - ORIGIN[1], XYZ[3 * k + 2] - ORIGIN[2]};
        // field axes: the columns of DIR (field = DIR^T * global)
        const double yw = DIR[3] * r[0] + DIR[4] * r[1] + DIR[5] * r[2];
        const double zw = DIR[6] * r[0] + DIR[7] * r[1] + DIR[8] * r[2];
        const double ymax = (NY - 1) * DY, zmax = (NZ - 1) * DZ;
        if (yw < 0.0 || yw > ymax || zw < 0.0 || zw > zmax) {
            if (!outside) {
                unit_write(ERR, "The following nodes are outside the");
                unit_write(ERR, " fluctuating wind area:");
                unit_write(ERR, "EL NODE       X       Y       Z");
                unit_write(ERR, "  yw_min    yn_w  yw_max");
                unit_write(ERR, "  zw_min    zn_w  zW_max");
                unit_write(ERR, "Internal    /    Global data");
                unit_write(ERR, "   Conjugated coord. and");
                unit_write(ERR, " extension of wind field");
            }
            outside = true;
            unit_write(ERR, ed::I(k + 1, 8) + ed::F(XYZ[3 * k], 10, 2) + ed::F(XYZ[3 * k + 1], 10, 2) +
                                ed::F(XYZ[3 * k + 2], 10, 2));
            unit_write(ERR, ed::F(0.0, 8, 2) + ed::F(yw, 8, 2) + ed::F(ymax, 8, 2));
            unit_write(ERR, ed::F(0.0, 8, 2) + ed::F(zw, 8, 2) + ed::F(zmax, 8, 2));
            continue;
        }
        int i = 0, j = 0;
        double fy = 0.0, fz = 0.0;
        cell(yw, NY, DY, i, fy);
        cell(zw, NZ, DZ, j, fz);
        const int i1 = std::min(i + 1, NY - 1), j1 = std::min(j + 1, NZ - 1);
        int* c = corner.data() + 4 * k;
        double* w = weight.data() + 4 * k;
        c[0] = i + NY * j, c[1] = i1 + NY * j, c[2] = i + NY * j1, c[3] = i1 + NY * j1;
        w[0] = (1 - fy) * (1 - fz), w[1] = fy * (1 - fz), w[2] = (1 - fy) * fz, w[3] = fy * fz;
    }
    if (outside) {
        unit_write(6, "At least one node did NOT have fluctuating wind");
        unit_write(6, "components, see .err for a transcript");
    }
    std::vector<float> grid(3 * static_cast<std::size_t>(NY) * NZ),
        nodes(3 * static_cast<std::size_t>(NNODE));
    for (int step = 1; step <= NSTEP; ++step) {
        if (unit_read_rec(IN, step + 1, grid.data(), grid.size() * sizeof(float)) != 0) return failed();
        for (int k = 0; k < NNODE; ++k) {
            double u[3] = {0.0, 0.0, 0.0};
            for (int q = 0; q < 4 && corner[4 * k] >= 0; ++q)
                for (int m = 0; m < 3; ++m) u[m] += weight[4 * k + q] * grid[3 * corner[4 * k + q] + m];
            for (int m = 0; m < 3; ++m)
                nodes[3 * k + m] = static_cast<float>(DIR[m] * u[0] + DIR[m + 3] * u[1] + DIR[m + 6] * u[2]);
        }
        if (unit_write_rec(OUT, step, nodes.data(), nodes.size() * sizeof(float)) != 0) return failed();
    }
    unit_write(6, "Wind in nodes extracted");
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

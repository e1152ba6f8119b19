#include "loads/wind/wind_field.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "common/nearest_integer.hpp"
#include "common/vec3.hpp"
#include "loads/sea/load_types.hpp"
#include "loads/wind/section_loads.hpp"
#include "loads/wind/turbine_words.hpp"
#include "loads/wind/wind_models.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

constexpr int kTranscript = 94; // the field's transcript, <prefix>.err
constexpr int kScreen = 6;

// Words of the parameter block (counted from 0) beyond those of the set-up.
constexpr int kU10 = 0, kAlpha = 1, kRho = 3, kHeld1 = 4, kHeld2 = 5, kStep = 6, kDuration = 7, kSteps = 8,
              kOrigin = 11, kDir = 14, kRamp = 23, kNy = 27, kNz = 28, kDy = 29, kDz = 30, kFileMean = 41,
              kFileUnit = 42, kNodesUnit = 43, kUseAcc = 45, kDynamic = 49;

// The mean aerodynamic state of a section point: inflow angle, coefficients and their slopes.
struct SectionState {
    int iel = 0, end = 0;
    double alpha = 0.0, c[4] = {}, dc[4] = {};
};

// State of the field between calls: start time of the wind, the elements reported without wind
// parameters, the field nodes (element ends) with their coordinates and mean states, the element-node
// index table, and the two node-file records held.
struct FieldState {
    double start = 0.0;
    bool ended = false;
    WindparNotes notes;
    int nel = 0;
    std::vector<int> index;  // ELNO table: NEL bases, then 2 NEL field-node numbers
    std::vector<double> xyz; // 3 per field node
    std::vector<char> used;  // field nodes met at the wind start
    std::vector<SectionState> states;
    std::vector<double> rec1, rec2; // 3 per field node: the records at W5 + P4 and W5 + P5
};
FieldState g_field;

void field_error_line(int LUNIT, const char* NAME = "LOAD20") {
    unit_write(LUNIT, std::string(" *** ERROR IN ") + NAME + " ***");
}

// Field node of end K of element IEL (1-based), 0 when the table does not hold it.
int field_node(int IEL, int K) {
    const int nel = g_field.nel;
    if (IEL < 1 || IEL > nel || K < 1 || K > 2) return 0;
    const int base = g_field.index[static_cast<std::size_t>(IEL - 1)];
    return base > 0 ? g_field.index[static_cast<std::size_t>(base + K - 2)] : 0;
}

// Coefficients and slopes at ALPHA (degrees) from the element's four tables.
void coefficients(double ALPHA, const double* COEF, double* C, double* DC) {
    using namespace turbine;
    const double* tab = COEF + (kTables - 1);
    for (int k = 0; k < 4; ++k) {
        const int n = nint_code(COEF[kCounts - 1 + k]);
        interp(ALPHA, tab, n, C[k], DC[k]);
        tab += 2 * std::max(n, 0);
    }
}

// The mean wind in global axes at height ZW above the wind origin at TIME (with the ramp).
void mean_wind(const double* W, const double* pb, double TIME, double ZW, double* G) {
    double ramp = 1.0;
    if (TIME < W[4]) ramp = pb[kRamp] > 0.0 ? std::max(1.0 - (W[4] - TIME) / pb[kRamp], 0.0) : 0.0;
    const double um = pb[kU10] * std::pow(ZW / 10.0, pb[kAlpha]) * ramp;
    for (int i = 0; i < 3; ++i) G[i] = pb[kDir + i] * um; // first column of the direction matrix
}

// Section load of the in-plane mean inflow (V, W) and the in-plane fluctuation (DV, DW), both local:
// the mean drag, lift and moment and their first-order (quasi-steady) terms. Q and X in global axes.
// False when the mean in-plane speed is below 0.05 (no load).
bool section_load(double V, double W, double DV, double DW, const double* COEF, double RHO, const double* T,
                  double* Q, double* X) {
    using namespace turbine;
    const double speed = std::hypot(V, W);
    if (speed < 0.05) return false; // also a member along the wind: no cross-flow, no load
    double c[4], dc[4];
    coefficients(std::atan2(W, V) * kDegPerRadPi7, COEF, c, dc);
    const double B = COEF[kWidth - 1], H = COEF[kHeight - 1];
    const double ev = V / speed, ew = W / speed;
    // the fluctuation along the mean inflow changes the speed, across it the angle (radians)
    const double along = DV * ev + DW * ew, dalpha = (-DV * ew + DW * ev) / speed;
    const double q = 0.5 * RHO * speed * speed, dq = RHO * speed * along;
    const double drag = q * c[1] * B, lift = q * c[2] * H;
    const double ddrag = dq * c[1] * B + q * dc[1] * B * dalpha;
    const double dlift = dq * c[2] * H + q * dc[2] * H * dalpha;
    const double mom = (q + dq) * c[3] * H * H + q * dc[3] * H * H * dalpha;
    // drag along the in-plane wind, lift normal to it (towards +z of the section); both turn with
    // the inflow angle
    const double fd = drag + ddrag - lift * dalpha, fl = lift + dlift + drag * dalpha;
    const double f[3] = {0.0, fd * ev - fl * ew, fd * ew + fl * ev}, m[3] = {mom, 0.0, 0.0};
    for (int i = 0; i < 3; ++i) {
        Q[i] = T[3 * i] * f[0] + T[3 * i + 1] * f[1] + T[3 * i + 2] * f[2];
        X[i] = T[3 * i] * m[0] + T[3 * i + 1] * m[1] + T[3 * i + 2] * m[2];
    }
    return true;
}

// Reads node-file records K and K + 1 (the last record twice at the end) into the held pair; the
// pair's times relative to W5 go to P4 and P5. False when a record cannot be read.
bool read_pair(double* pb, int K) {
    const int nsteps = nint_code(pb[kSteps]), lun = nint_code(pb[kNodesUnit]);
    const std::size_t n = g_field.xyz.size();
    std::vector<float> buf(n);
    auto read = [&](int rec, std::vector<double>& to) {
        if (unit_read_rec(lun, rec, buf.data(), n * sizeof(float)) != 0) return false;
        to.assign(buf.begin(), buf.end());
        return true;
    };
    const int k2 = std::min(K + 1, nsteps);
    if (!read(K, g_field.rec1) || !read(k2, g_field.rec2)) return false;
    pb[kHeld1] = (K - 1) * pb[kStep];
    pb[kHeld2] = (k2 - 1) * pb[kStep];
    return true;
}

} // namespace

void note_missing_windpar(WindparNotes& N, int IEL) {
    if (!N.reported.insert(IEL).second) return;
    if (!N.noted) {
        N.noted = true;
        unit_write(kScreen, " At least one element did NOT have WINDPAR set");
        unit_write(kScreen, " properly Zero load is assumed");
        unit_write(kScreen, " See .err for element specifications");
        unit_write(kTranscript, "WINDPAR is not given for the folowing elements,");
        unit_write(kTranscript, " ZERO wind load is assumed:");
    }
    unit_write(kTranscript,
               "Internal element number: " + ed::I(IEL, 6) + " => ZERO wind load on this element");
}

void ELNO(std::string_view WHAT, int* IA, int P, int Q, int R, int LUNIT, int& IERR) {
    if (WHAT == "el") {
        IA[Q - 1] = R + P;
    } else if (WHAT == "node") {
        IA[P + R - 1] = R;
    } else {
        field_error_line(LUNIT, "ELNO");
        --IERR;
    }
}

void WORKRW(std::string_view WHAT, int* WORK, int& I1, int& I2, int* REC, int LUNIT, int& IERR) {
    if (WHAT == "write") {
        WORK[0] = I1, WORK[1] = I2;
        std::copy(REC, REC + 4, WORK + 2);
    } else if (WHAT == "read") {
        I1 = WORK[0], I2 = WORK[1];
        std::copy(WORK + 2, WORK + 6, REC);
    } else {
        field_error_line(LUNIT, "WORKRW");
        --IERR;
    }
}

void COEFPRI(double TIME, int LUNIT) {
    unit_write(LUNIT, "");
    unit_write(LUNIT, " Extracted load coeff. at t=" + ed::F(TIME, 10, 3) + " (Internal numbering)");
    unit_write(LUNIT, " IEL IEND     deg      Cd      Cl      Cm     dCd     dCl     dCm");
    for (const SectionState& s : g_field.states) {
        std::string line = ed::I(s.iel, 4) + ed::I(s.end, 5) + ed::F(s.alpha, 8, 2);
        for (int k = 1; k < 4; ++k) line += ed::F(s.c[k], 8, 3);
        for (int k = 1; k < 4; ++k) line += ed::F(s.dc[k], 8, 3);
        unit_write(LUNIT, line);
    }
}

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
    // the work record of a node: its cell (i, j) and its four corners, -1 outside
    std::vector<int> work(6 * static_cast<std::size_t>(NNODE), -1);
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
        int c[4] = {i + NY * j, i1 + NY * j, i + NY * j1, i1 + NY * j1};
        WORKRW("write", work.data() + 6 * k, i, j, c, LUNIT, IERR);
        double* w = weight.data() + 4 * k;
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
            int i = 0, j = 0, c[4];
            WORKRW("read", work.data() + 6 * k, i, j, c, LUNIT, IERR);
            for (int q = 0; q < 4 && c[0] >= 0; ++q)
                for (int m = 0; m < 3; ++m) u[m] += weight[4 * k + q] * grid[3 * c[q] + m];
            for (int m = 0; m < 3; ++m)
                nodes[3 * k + m] = static_cast<float>(DIR[m] * u[0] + DIR[m + 3] * u[1] + DIR[m + 6] * u[2]);
        }
        if (unit_write_rec(OUT, step, nodes.data(), nodes.size() * sizeof(float)) != 0) return failed();
    }
    unit_write(6, "Wind in nodes extracted");
}

void LOAD20(double TPREV, double TIME, double* W, const double* P, const double* V, const double* A,
            double* X, int IEL, int K, const double* COEF, const double* T, double* Q, int LUNIT, int& IERR) {
    using namespace turbine;
    for (int i = 0; i < 3; ++i) Q[i] = X[i] = 0.0;
    if (nint_code(W[0]) != 20) {
        field_error_line(LUNIT);
        --IERR;
        return;
    }
    const double* par = W + (LOASPC(W) - 1);
    double* pb = W + (nint_code(par[2]) - 1); // parameter block, word 0 first
    const bool dynamic = nint_code(pb[kDynamic]) == 1;
    if (W[6] < 0.0) { // first call
        g_field = FieldState{};
        g_field.start = TIME;
        g_field.nel = std::max(nint_code(W[1]), 0);
        g_field.index.assign(3 * static_cast<std::size_t>(g_field.nel), 0);
        g_field.xyz.assign(6 * static_cast<std::size_t>(g_field.nel), 0.0);
        g_field.used.assign(2 * static_cast<std::size_t>(g_field.nel), 0);
        pb[2] = W[4]; // the input start time of the fluctuations
        W[4] += TPREV;
        W[6] = 0.0;
        if (!dynamic) unit_write(kScreen, "Mean wind load ONLY");
    }
    if (COEF[kWidth - 1] == 0.0 && COEF[kHeight - 1] == 0.0) {
        if (TIME == g_field.start) note_missing_windpar(g_field.notes, IEL);
        return;
    }
    const double zw = P[2] - W[5];
    int mode = nint_code(W[6]);
    // -- mean-wind set-up: the section points met at the wind start become the field nodes --
    if (dynamic && mode == 0) {
        if (TIME == g_field.start) {
            if (IEL < 1 || IEL > g_field.nel || K < 1 || K > 2) {
                field_error_line(LUNIT, "LOAD20ini");
                --IERR;
                return;
            }
            const int node = 2 * (IEL - 1) + K, nel = g_field.nel;
            int e = 0;
            ELNO("el", g_field.index.data(), nel, IEL, 2 * (IEL - 1) + 1, LUNIT, e);
            ELNO("node", g_field.index.data(), nel, 0, node, LUNIT, e);
            std::copy(P, P + 3, g_field.xyz.begin() + 3 * (node - 1));
            if (!g_field.used[static_cast<std::size_t>(node - 1)] && zw > 0.0) {
                SectionState st;
                st.iel = IEL, st.end = K;
                double g[3], l[3];
                mean_wind(W, pb, W[4], zw, g); // the full mean wind, after the ramp
                mat3_vec(T, g, l);
                st.alpha = std::atan2(l[2], l[1]) * kDegPerRadPi7;
                coefficients(st.alpha, COEF, st.c, st.dc);
                g_field.states.push_back(st);
            }
            g_field.used[static_cast<std::size_t>(node - 1)] = 1;
        } else {
            W[6] = 1.0;
            mode = 1;
        }
    }
    // -- fluctuation set-up: the node field is extracted once the window is reached --
    const double duration = pb[kDuration];
    if (dynamic && mode == 1 && TIME >= W[4] && TIME <= W[4] + duration) {
        unit_write(kScreen, "Extracting fluctuating wind components");
        unit_write(kScreen, "Mean Wind initialisation finished");
        COEFPRI(TIME, LUNIT);
        // field nodes not met at the start sit at the field origin: they are never read
        const std::size_t nodes = g_field.used.size();
        for (std::size_t k = 0; k < nodes; ++k)
            if (!g_field.used[k]) std::copy(pb + kOrigin, pb + kOrigin + 3, g_field.xyz.begin() + 3 * k);
        int e = 0;
        NODEWIND(static_cast<int>(nodes), g_field.xyz.data(), pb + kOrigin, pb + kDir, nint_code(pb[kNy]),
                 nint_code(pb[kNz]), pb[kDy], pb[kDz], nint_code(pb[kSteps]), nint_code(pb[kFileUnit]),
                 nint_code(pb[kNodesUnit]), kTranscript, LUNIT, e);
        if (e != 0 || !read_pair(pb, 1)) {
            field_error_line(LUNIT, "LOAD20f");
            --IERR;
            return;
        }
        W[6] = 2.0;
        mode = 2;
    }
    if (dynamic && mode == 2 && TIME > W[4] + duration) {
        W[6] = 3.0;
        mode = 3;
    }
    if (dynamic && mode == 3 && !g_field.ended) {
        g_field.ended = true;
        unit_write(kScreen, "Fluctuating wind file ended, ");
        unit_write(kScreen, "proceeds with mean wind analysis");
    }
    if (dynamic && (mode < 0 || mode > 3)) {
        field_error_line(LUNIT);
        --IERR;
        return;
    }
    // -- the load: mean terms, and first-order terms of the fluctuation and the structure's motion --
    if (zw <= 0.0) return;
    double g[3], l[3], d[3] = {0.0, 0.0, 0.0};
    mean_wind(W, pb, TIME, zw, g);
    mat3_vec(T, g, l);
    if (mode == 2) {
        const double rel = TIME - W[4];
        if (rel > pb[kHeld2] || rel < pb[kHeld1]) {
            const int k = static_cast<int>(rel / pb[kStep]) + 1;
            if (!read_pair(pb, k)) {
                field_error_line(LUNIT, "LOAD20f");
                --IERR;
                return;
            }
        }
        const int node = field_node(IEL, K);
        if (node > 0) {
            const double span = pb[kHeld2] - pb[kHeld1];
            const double w2 = span > 0.0 ? (rel - pb[kHeld1]) / span : 0.0;
            const double scale = WindHistFactor(rel, W + 8, nint_code(W[7])) * pb[kU10] *
                                 std::pow(zw / 10.0, pb[kAlpha]) / pb[kFileMean];
            double u[3], vs[3];
            for (int i = 0; i < 3; ++i) {
                const std::size_t at = 3 * static_cast<std::size_t>(node - 1) + i;
                u[i] = ((1.0 - w2) * g_field.rec1[at] + w2 * g_field.rec2[at]) * scale;
                // the structure's velocity, predicted over the step with its acceleration on request
                vs[i] = V[i] + (pb[kUseAcc] == 1.0 ? (TIME - TPREV) * A[i] : 0.0);
                u[i] -= vs[i];
            }
            mat3_vec(T, u, d);
        }
    }
    section_load(l[1], l[2], d[1], d[2], COEF, pb[kRho], T, Q, X);
}

} // namespace zerin

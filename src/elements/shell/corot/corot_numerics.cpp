// Co-rotational shell library: rotations, small inverses, integration rules and printers.
#include "elements/shell/corot/corot_numerics.hpp"

#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"

#include <algorithm>
#include <cmath>

namespace zerin::corot {

namespace {
RunBlock<std::string> CORMSG; // texts of the library's failures since the last clear
} // namespace

const std::string& cor_messages() {
    return *CORMSG;
}
void cor_clear_messages() {
    CORMSG->clear();
}
void cor_message(std::string_view text) {
    CORMSG->append(text);
}

double dot(const double* a, const double* b, int n) {
    double s = 0.0;
    for (int k = 0; k < n; ++k) s += a[k] * b[k];
    return s;
}

void cross(const double* a, const double* b, double* c) {
    c[0] = a[1] * b[2] - a[2] * b[1];
    c[1] = a[2] * b[0] - a[0] * b[2];
    c[2] = a[0] * b[1] - a[1] * b[0];
}

double cross2(const double* a, const double* b) {
    return a[0] * b[1] - a[1] * b[0];
}

void skew(const double* v, double* S) {
    S[0] = 0.0, S[1] = -v[2], S[2] = v[1];
    S[3] = v[2], S[4] = 0.0, S[5] = -v[0];
    S[6] = -v[1], S[7] = v[0], S[8] = 0.0;
}

namespace {
// Divides the four components of q by its length when that differs from 1.
void normalise_quat(double* q) {
    const double len = std::sqrt(dot(q, q, 4));
    if (len != 1.0)
        for (int k = 0; k < 4; ++k) q[k] /= len;
}
} // namespace

void quat_from_rotvec(const double* th, double* q) {
    const double phi = std::sqrt(dot(th, th, 3));
    q[0] = std::cos(0.5 * phi);
    if (phi >= 1e-15) {
        const double s = std::sin(0.5 * phi) / phi;
        for (int k = 0; k < 3; ++k) q[k + 1] = s * th[k];
    } else {
        for (int k = 0; k < 3; ++k) q[k + 1] = 0.5 * th[k];
    }
    normalise_quat(q);
}

void matrix_from_quat(double* q, double* R) {
    normalise_quat(q);
    const double q0 = q[0], q1 = q[1], q2 = q[2], q3 = q[3];
    R[0] = 2.0 * (q0 * q0 + q1 * q1) - 1.0;
    R[4] = 2.0 * (q0 * q0 + q2 * q2) - 1.0;
    R[8] = 2.0 * (q0 * q0 + q3 * q3) - 1.0;
    R[1] = 2.0 * (q1 * q2 - q0 * q3);
    R[2] = 2.0 * (q1 * q3 + q0 * q2);
    R[5] = 2.0 * (q2 * q3 - q0 * q1);
    R[3] = 2.0 * (q1 * q2 + q0 * q3);
    R[6] = 2.0 * (q1 * q3 - q0 * q2);
    R[7] = 2.0 * (q2 * q3 + q0 * q1);
}

void matrix_from_rotvec(const double* th, double* R) {
    double q[4];
    quat_from_rotvec(th, q);
    matrix_from_quat(q, R);
}

void quat_from_matrix(const double* R, double* q) {
    const double c = R[0] + R[4] + R[8];
    // The largest signed diagonal, not the largest magnitude: a negative diagonal would give the
    // root of a negative or zero number below (rotations by pi about y or z).
    int m = 0;
    if (R[4] > R[0]) m = 1;
    if (R[8] > R[4 * m]) m = 2;
    if (c > R[4 * m]) {
        q[0] = 0.5 * std::sqrt(c + 1.0);
        q[1] = (R[7] - R[5]) / (4.0 * q[0]);
        q[2] = (R[2] - R[6]) / (4.0 * q[0]);
        q[3] = (R[3] - R[1]) / (4.0 * q[0]);
        return;
    }
    static constexpr int next[5] = {0, 1, 2, 0, 1};
    const int u = m, v = next[m + 1], w = next[m + 2];
    auto r = [R](int i, int j) { return R[3 * i + j]; };
    const double qu = std::sqrt(0.5 * r(u, u) + 0.25 * (1.0 - c));
    q[u + 1] = qu;
    q[0] = (r(w, v) - r(v, w)) / (4.0 * qu);
    q[v + 1] = (r(u, v) + r(v, u)) / (4.0 * qu);
    q[w + 1] = (r(u, w) + r(w, u)) / (4.0 * qu);
}

void rotvec_from_matrix(const double* R, double* th) {
    double q[4];
    quat_from_matrix(R, q);
    const double s = std::sqrt(dot(q + 1, q + 1, 3));
    if (s < 1e-15) {
        for (int k = 0; k < 3; ++k) th[k] = 2.0 * q[k + 1];
        return;
    }
    const double h = s < 0.7 ? std::asin(s) : std::acos(q[0]);
    const double scale = 2.0 * h / std::min(s, 1.0);
    for (int k = 0; k < 3; ++k) th[k] = scale * q[k + 1];
}

namespace {
// Largest magnitude of the n values of A.
double max_abs(const double* A, int n) {
    double m = 0.0;
    for (int k = 0; k < n; ++k) m = std::max(m, std::fabs(A[k]));
    return m;
}
} // namespace

CorStatus invert2x2(const double* A, double* B) {
    const double det = A[0] * A[3] - A[1] * A[2];
    const double a = max_abs(A, 4);
    // A zero determinant relative to the entries: the inverse would be infinite or noise.
    if (!(std::fabs(det) > 1e-14 * a * a)) {
        cor_message(ed::cfmt("Error from invert2x2 : det = %f\n", det));
        return CorStatus::Singular;
    }
    B[0] = A[3] / det;
    B[1] = -A[1] / det;
    B[2] = -A[2] / det;
    B[3] = A[0] / det;
    return CorStatus::Ok;
}

CorStatus invert3x3(const double* A, double* B) {
    const double c00 = A[4] * A[8] - A[7] * A[5];
    const double c01 = -(A[3] * A[8] - A[6] * A[5]);
    const double c02 = A[3] * A[7] - A[6] * A[4];
    const double det = A[0] * c00 + A[1] * c01 + A[2] * c02;
    const double a = max_abs(A, 9);
    if (!(std::fabs(det) > 1e-14 * a * a * a)) {
        cor_message(ed::cfmt("Error from invert3x3 : det = %f\n", det));
        return CorStatus::Singular;
    }
    const double c10 = -(A[1] * A[8] - A[7] * A[2]);
    const double c11 = A[0] * A[8] - A[6] * A[2];
    const double c12 = -(A[0] * A[7] - A[6] * A[1]);
    const double c20 = A[1] * A[5] - A[4] * A[2];
    const double c21 = -(A[0] * A[5] - A[3] * A[2]);
    const double c22 = A[0] * A[4] - A[3] * A[1];
    // B(i,j) = cofactor(j,i)/det
    B[0] = c00 / det, B[1] = c10 / det, B[2] = c20 / det;
    B[3] = c01 / det, B[4] = c11 / det, B[5] = c21 / det;
    B[6] = c02 / det, B[7] = c12 / det, B[8] = c22 / det;
    return CorStatus::Ok;
}

namespace {
// Integration tables at full double precision; each value's closed form stands beside it.
// Points on the triangle are area coordinates (L1, L2, L3) and the weights sum to 1; the Gauss-Legendre
// points run over -1 <= xi <= 1 and their weights sum to 2.
constexpr double third = 1.0 / 3.0;
constexpr double a1_pt[3] = {third, third, third};
constexpr double a1_w[1] = {1.0};
constexpr double a3_pt[3][3] = {{0.5, 0.5, 0.0}, {0.0, 0.5, 0.5}, {0.5, 0.0, 0.5}};
constexpr double a3_w[3] = {third, third, third};
// The seven-point rule of degree 5 (Hammer, Marlowe and Stroud; Cowper's table):
// (6 - sqrt 15)/21, (9 + 2 sqrt 15)/21, (6 + sqrt 15)/21, (9 - 2 sqrt 15)/21.
constexpr double a7b = 0.10128650732345633880, a7a = 0.79742698535308732240;
constexpr double a7d = 0.47014206410511508977, a7c = 0.059715871789769820459;
constexpr double a7_pt[7][3] = {{third, third, third},
                                {a7a, a7b, a7b},
                                {a7b, a7a, a7b},
                                {a7b, a7b, a7a},
                                {a7c, a7d, a7d},
                                {a7d, a7c, a7d},
                                {a7d, a7d, a7c}};
// 9/40 at the centre, (155 - sqrt 15)/1200 with a7b, (155 + sqrt 15)/1200 with a7d.
constexpr double a7wb = 0.12593918054482715260, a7wd = 0.13239415278850618074;
constexpr double a7_w[7] = {0.225, a7wb, a7wb, a7wb, a7wd, a7wd, a7wd};
// Gauss-Legendre rules of 1 to 5 points.
constexpr double n1_pt[1] = {0.0};
constexpr double n1_w[1] = {2.0};
constexpr double g2 = 0.57735026918962576451; // 1/sqrt 3
constexpr double n2_pt[2] = {-g2, g2};
constexpr double n2_w[2] = {1.0, 1.0};
constexpr double g3 = 0.77459666924148337704; // sqrt(3/5)
constexpr double n3_pt[3] = {-g3, 0.0, g3};
constexpr double n3_w[3] = {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};
// sqrt(3/7 -+ (2/7) sqrt(6/5)), weights (18 +- sqrt 30)/36
constexpr double g4a = 0.33998104358485626480, g4b = 0.86113631159405257522;
constexpr double w4a = 0.65214515486254614263, w4b = 0.34785484513745385737;
constexpr double n4_pt[4] = {-g4b, -g4a, g4a, g4b};
constexpr double n4_w[4] = {w4b, w4a, w4a, w4b};
// (1/3) sqrt(5 -+ 2 sqrt(10/7)), weights (322 +- 13 sqrt 70)/900 and 128/225 at the centre
constexpr double g5a = 0.53846931010568309104, g5b = 0.90617984593866399280;
constexpr double w5a = 0.47862867049936646804, w5b = 0.23692688505618908751;
constexpr double n5_pt[5] = {-g5b, -g5a, 0.0, g5a, g5b};
constexpr double n5_w[5] = {w5b, w5a, 128.0 / 225.0, w5a, w5b};
} // namespace

int int_rules(std::string_view kind, int n, const double** pts, const double*& w) {
    const double* base = nullptr; // first coordinate of the first point
    int stride = 0;               // coordinates per point
    if (kind == "area") {
        stride = 3;
        if (n == 1)
            base = a1_pt, w = a1_w;
        else if (n == 3)
            base = &a3_pt[0][0], w = a3_w;
        else if (n == 7)
            base = &a7_pt[0][0], w = a7_w;
    } else if (kind == "nat") {
        stride = 1;
        static constexpr const double* nat_pts[5] = {n1_pt, n2_pt, n3_pt, n4_pt, n5_pt};
        static constexpr const double* nat_w[5] = {n1_w, n2_w, n3_w, n4_w, n5_w};
        if (n >= 1 && n <= 5) base = nat_pts[n - 1], w = nat_w[n - 1];
    }
    if (base == nullptr) {
        cor_message("**** Illigal integration in int_rules \n");
        cor_message(
            ed::cfmt(" coordtype= %.*s  num_intp=%d\n", static_cast<int>(kind.size()), kind.data(), n));
        return 0;
    }
    for (int i = 0; i < n; ++i) pts[i] = base + i * stride;
    return 1;
}

namespace {
// The printers' common body; ROW(i) gives the address of row i.
template <class Row> void print_blocks(int lun, std::string_view caption, Row row, int rows, int cols) {
    std::string out(caption);
    for (int c0 = 0; c0 < cols; c0 += 6) {
        const int nc = std::min(6, cols - c0);
        const char* rowfmt = nc == 6 ? "%3d" : "%3d  "; // a partial block indents its row numbers
        out += "   ";
        for (int j = 0; j < nc; ++j) out += ed::cfmt("     Col = %3d ", c0 + j + 1);
        for (int i = 0; i < rows; ++i) {
            out += "\n";
            out += ed::cfmt(rowfmt, i + 1);
            for (int j = 0; j < nc; ++j) out += ed::cfmt(" %14.6e", row(i)[c0 + j]);
        }
        out += "\n";
    }
    out += "\n";
    unit_write_open(lun, out);
}
} // namespace

void print_matrix(int lun, std::string_view caption, const double* A, int rows, int cols) {
    print_blocks(
        lun, caption, [A, cols](int i) { return A + static_cast<long>(i) * cols; }, rows, cols);
}

void print_matrix_rows(int lun, std::string_view caption, const double* const* A, int rows, int cols) {
    print_blocks(
        lun, caption, [A](int i) { return A[i]; }, rows, cols);
}

} // namespace zerin::corot

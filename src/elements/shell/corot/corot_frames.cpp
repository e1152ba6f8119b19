// Co-rotational shell library: element frames and deformational displacements.
#include "elements/shell/corot/corot_frames.hpp"

#include "platform/edit.hpp"

#include <cmath>

namespace zerin::corot {

namespace {

// v := v/|v|. False (v untouched) when |v| <= tol: the direction is not defined.
bool unit(double* v, double tol) {
    const double len = std::sqrt(dot(v, v, 3));
    if (!(len > tol)) return false;
    for (int k = 0; k < 3; ++k) v[k] /= len;
    return true;
}

void diff(const double* a, const double* b, double* c) {
    for (int k = 0; k < 3; ++k) c[k] = a[k] - b[k];
}

CorStatus degenerate() {
    cor_message("Error corot_data : degenerate element geometry (zero-length edge or zero normal)\n");
    return CorStatus::Degenerate;
}

// Local coordinates of the nn points x (3 each) about centroid c in the frame Re.
void local_coords(int nn, const double* x, const double* c, const double* Re, double* xl) {
    for (int i = 0; i < nn; ++i) {
        double r[3];
        diff(x + 3 * i, c, r);
        for (int k = 0; k < 3; ++k) xl[3 * i + k] = dot(Re + 3 * k, r, 3);
    }
}

// Rotates the first axis of the frame Re about its third axis by g and rebuilds the second axis.
bool turn_in_plane(double g, double* Re) {
    double th[3], R[9], e1[3];
    for (int k = 0; k < 3; ++k) th[k] = g * Re[6 + k];
    matrix_from_rotvec(th, R);
    for (int k = 0; k < 3; ++k) e1[k] = dot(R + 3 * k, Re, 3);
    if (!unit(e1, 0.0)) return false;
    for (int k = 0; k < 3; ++k) Re[k] = e1[k];
    cross3(Re + 6, Re, Re + 3);
    return unit(Re + 3, 0.0);
}

// asin of the in-plane turn of the edge from node i to node j, current against initial.
double edge_turn(const double* x0l, const double* xl, int i, int j) {
    double a[2] = {x0l[3 * j] - x0l[3 * i], x0l[3 * j + 1] - x0l[3 * i + 1]};
    double b[2] = {xl[3 * j] - xl[3 * i], xl[3 * j + 1] - xl[3 * i + 1]};
    const double la = std::sqrt(a[0] * a[0] + a[1] * a[1]), lb = std::sqrt(b[0] * b[0] + b[1] * b[1]);
    for (int k = 0; k < 2; ++k) a[k] /= la, b[k] /= lb;
    return std::asin(b[0] * a[1] - b[1] * a[0]);
}

// Frame of a triangle (edge 1-2 first axis) and its local coordinates about the centroid.
bool tri_frame(const double* x, double* Re, double* xl) {
    double c[3], e13[3];
    for (int k = 0; k < 3; ++k) c[k] = (x[k] + x[3 + k] + x[6 + k]) * (1.0 / 3.0);
    diff(x + 3, x, Re);
    diff(x + 6, x, e13);
    const double l13 = std::sqrt(dot(e13, e13, 3));
    if (!unit(Re, 0.0) || !(l13 > 0.0)) return false;
    cross3(Re, e13, Re + 6);
    if (!unit(Re + 6, 1e-12 * l13)) return false;
    cross3(Re + 6, Re, Re + 3);
    if (!unit(Re + 3, 0.0)) return false;
    local_coords(3, x, c, Re, xl);
    return true;
}

// Frame of a quadrilateral (normal from the diagonals) and its local coordinates.
bool quad_frame(const double* x, double* Re, double* xl) {
    double c[3], d13[3], d24[3], e12[3];
    for (int k = 0; k < 3; ++k) c[k] = 0.25 * (x[k] + x[3 + k] + x[6 + k] + x[9 + k]);
    diff(x + 6, x, d13);
    diff(x + 9, x + 3, d24);
    diff(x + 3, x, e12);
    const double scale = std::sqrt(dot(d13, d13, 3) * dot(d24, d24, 3));
    cross3(d13, d24, Re + 6);
    if (!(scale > 0.0) || !unit(Re + 6, 1e-12 * scale)) return false;
    const double l12 = std::sqrt(dot(e12, e12, 3));
    cross3(Re + 6, e12, Re + 3);
    if (!(l12 > 0.0) || !unit(Re + 3, 1e-12 * l12)) return false;
    cross3(Re + 3, Re + 6, Re);
    if (!unit(Re, 0.0)) return false;
    local_coords(4, x, c, Re, xl);
    return true;
}

} // namespace

double spin_angle_tri(const double* x0l, const double* xl) {
    auto X = [x0l](int i, int j, int k) { return x0l[3 * i + k] - x0l[3 * j + k]; };
    auto x = [xl](int i, int j, int k) { return xl[3 * i + k] - xl[3 * j + k]; };
    const double X21 = X(1, 0, 0), X31 = X(2, 0, 0), x21 = x(1, 0, 0), x31 = x(2, 0, 0), y31 = x(2, 0, 1);
    return 0.5 * std::atan(-((x31 - X31) - (x21 - X21) * X31 / x21) / y31);
}

CorStatus frame_tri(int option, const double* X, const double* x, double* Re0, double* Re, double* x0l,
                    double* xl) {
    if (!tri_frame(X, Re0, x0l) || !tri_frame(x, Re, xl)) return degenerate();
    double g = 0.0;
    if (option == 2)
        g = -(edge_turn(x0l, xl, 1, 2) + edge_turn(x0l, xl, 2, 0)) / 3.0;
    else if (option == 3)
        g = spin_angle_tri(x0l, xl);
    if (option == 2 || option == 3) {
        if (!std::isfinite(g)) // a zero-length edge leaves the mean edge turn undefined
            return degenerate();
        double c[3];
        for (int k = 0; k < 3; ++k) c[k] = (x[k] + x[3 + k] + x[6 + k]) * (1.0 / 3.0);
        if (!turn_in_plane(g, Re)) return degenerate();
        local_coords(3, x, c, Re, xl);
    }
    return CorStatus::Ok;
}

CorStatus frame_quad(int option, const double* X, const double* x, double* Re0, double* Re, double* x0l,
                     double* xl) {
    if (!quad_frame(X, Re0, x0l) || !quad_frame(x, Re, xl)) return degenerate();
    if (option == 2) {
        double sum = 0.0;
        for (int i = 0; i < 4; ++i) sum += edge_turn(x0l, xl, i, (i + 1) % 4);
        if (!std::isfinite(sum)) // a zero-length edge leaves the mean edge turn undefined
            return degenerate();
        double c[3];
        for (int k = 0; k < 3; ++k) c[k] = 0.25 * (x[k] + x[3 + k] + x[6 + k] + x[9 + k]);
        if (!turn_in_plane(-0.25 * sum, Re)) return degenerate();
        local_coords(4, x, c, Re, xl);
    }
    return CorStatus::Ok;
}

namespace {
// Frame of a two-node element: first axis along the chord x1 -> x2 (length L), second axis
// v x e1, third e1 x e2. False when the chord or v x e1 has no direction.
bool chord_frame(const double* x, const double* v, double* F, double& L) {
    diff(x + 3, x, F);
    L = std::sqrt(dot(F, F, 3));
    const double lv = std::sqrt(dot(v, v, 3));
    if (!unit(F, 0.0)) return false;
    cross3(v, F, F + 3);
    if (!(lv > 0.0) || !unit(F + 3, 1e-12 * lv)) return false;
    cross3(F, F + 3, F + 6);
    return unit(F + 6, 0.0);
}
} // namespace

CorStatus frame_beam(int option, const double* orient, double* director, const double* const* Rn,
                     const double* X, const double* x, double* Re0, double* Re, double* x0l, double* xl) {
    // -- initial frame: chord, then the orientation vector --
    double L0, L;
    if (!chord_frame(X, orient, Re0, L0)) return degenerate();
    // -- directors: each node's rotated initial third axis --
    double dirg[6];
    for (int n = 0; n < 2; ++n)
        for (int k = 0; k < 3; ++k) dirg[3 * n + k] = dot(Rn[n] + 3 * k, Re0 + 6, 3);
    // -- current frame: chord, then the director estimate of the third axis --
    double e3[3];
    for (int k = 0; k < 3; ++k) e3[k] = option == 1 ? dirg[k] : dirg[k] + dirg[3 + k];
    if (!chord_frame(x, e3, Re, L)) return degenerate();
    for (int n = 0; n < 2; ++n)
        for (int k = 0; k < 3; ++k) director[3 * n + k] = dot(Re + 3 * k, dirg + 3 * n, 3);
    const double l0[6] = {-0.5 * L0, 0.0, 0.0, 0.5 * L0, 0.0, 0.0};
    const double l1[6] = {-0.5 * L, 0.0, 0.0, 0.5 * L, 0.0, 0.0};
    for (int k = 0; k < 6; ++k) x0l[k] = l0[k], xl[k] = l1[k];
    return CorStatus::Ok;
}

CorStatus corot_data(int option, int nn, const double* const* X0, const double* const* u,
                     const double* const* Rn, const double* orient, double* director, double* x0l, double* xl,
                     double* Re, double* d) {
    if (nn < 2 || nn > 4) {
        cor_message(ed::cfmt("Error corot_data can't handle %d nodes pr. element\n", nn));
        return CorStatus::WrongType;
    }
    double X[12], x[12], Re0[9];
    for (int i = 0; i < nn; ++i)
        for (int k = 0; k < 3; ++k) {
            X[3 * i + k] = X0[i][k];
            x[3 * i + k] = X0[i][k] + u[i][k];
        }
    CorStatus st = nn == 2   ? frame_beam(option, orient, director, Rn, X, x, Re0, Re, x0l, xl)
                   : nn == 3 ? frame_tri(option, X, x, Re0, Re, x0l, xl)
                             : frame_quad(option, X, x, Re0, Re, x0l, xl);
    if (st != CorStatus::Ok) return st;
    // -- deformational displacements: translations in the current frame, rotations of Re*Rn*Re0^T --
    for (int i = 0; i < nn; ++i) {
        for (int k = 0; k < 3; ++k) d[6 * i + k] = xl[3 * i + k] - x0l[3 * i + k];
        double A[9], Rd[9];
        for (int r = 0; r < 3; ++r) // A = Re*Rn_i
            for (int c = 0; c < 3; ++c)
                A[3 * r + c] =
                    Re[3 * r] * Rn[i][c] + Re[3 * r + 1] * Rn[i][3 + c] + Re[3 * r + 2] * Rn[i][6 + c];
        for (int r = 0; r < 3; ++r) // Rd = A*Re0^T
            for (int c = 0; c < 3; ++c) Rd[3 * r + c] = dot(A + 3 * r, Re0 + 3 * c, 3);
        rotvec_from_matrix(Rd, d + 6 * i + 3);
    }
    return CorStatus::Ok;
}

} // namespace zerin::corot

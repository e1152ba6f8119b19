#include "model/member_imperfections.hpp"

#include <cmath>

#include "platform/units.hpp"

namespace zerin {

namespace {

constexpr double kPi = 3.141590118408203;         // 3.14159 in single precision, as the shapes always used
constexpr double kTwoPi = 6.283180236816406;      // 6.28318 in single precision
constexpr double kMinRadius = 0.5009999871253967; // 0.501 in single precision, times L

// Evaluates shape TYPE; false for an unknown type (all results 0).
bool shape(int type, double a, double l, double xi, double& w, double& th, double& ax) {
    w = th = ax = 0.0;
    switch (type) {
    case 0:
        w = a * l * std::sin(kPi * xi);
        th = std::atan(a * std::cos(kPi * xi));
        return true;
    case 1:
        w = a * l * (std::sin(kPi * xi) - std::sin(kTwoPi * xi));
        th = std::atan(a * (std::cos(kPi * xi) - 2.0 * std::cos(kTwoPi * xi)));
        return true;
    case 2:
        w = a * l * (std::sin(kPi * xi) + std::sin(kTwoPi * xi));
        th = std::atan(a * (std::cos(kPi * xi) + 2.0 * std::cos(kTwoPi * xi)));
        return true;
    case 10:
    case 11: {
        const double r = (a < l / 2.0) ? kMinRadius * l : a;
        const double u = xi * l - l / 2.0;
        const double sag = std::sqrt(r * r - (l / 2.0) * (l / 2.0));
        if (type == 10) {
            w = std::sqrt(r * r - u * u) - sag;
            th = -std::asin(u / r);
        } else {
            const double alpha = std::asin(l / (2.0 * r));
            const double v = r * std::sin(alpha * (2.0 * xi - 1.0));
            w = std::sqrt(r * r - v * v) - sag;
            th = -std::asin(v / r);
            ax = v - u;
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace

void IMPCO2(int TYPE, double A, double L, double XI, double& W, double& TH, double& AX, int LPU, int& IERR) {
    if (!shape(TYPE, A, L, XI, W, TH, AX)) {
        unit_write(LPU, "");
        unit_write(LPU, "  *** ERROR IN IMPCO2 ***");
        IERR = -1;
    }
}

void IMPCO1(int TYPE, double ANG, double A, double L, double XI, double* OFF, double& RY, double& RZ) {
    double w, th, ax;
    shape(TYPE, A, L, XI, w, th, ax); // an unknown type leaves all three 0
    const double beta = (ANG - 180.0) * kPi / 180.0;
    OFF[0] = ax;
    OFF[1] = -w * std::sin(beta);
    OFF[2] = w * std::cos(beta);
    RY = -th * std::sin(beta);
    RZ = th * std::cos(beta);
}

double IMPAMP(int TYPE, double A, const double* REC, double X1, double X2, double LE, int LPU, int& IERR) {
    const double L = REC[0];
    double w[3], th = 0.0, ax = 0.0;
    const double xi[3] = {X1 / L, X2 / L, (X1 + X2) / (2.0 * L)};
    int ierr = 0;
    for (int i = 0; i < 3; ++i) IMPCO2(TYPE, A, L, xi[i], w[i], th, ax, LPU, ierr);
    if (ierr != 0) {
        unit_write(LPU, "");
        unit_write(LPU, "  *** ERROR IN IMPAMP ***");
        IERR = -1;
        return 0.0;
    }
    return (w[2] - (w[0] + w[1]) / 2.0) / LE;
}

} // namespace zerin

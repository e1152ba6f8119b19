#include "model/element_load_transfer.hpp"

#include <cmath>
#include <cstdint>
#include <string>

#include "driver/error_report.hpp"
#include "driver/geometry.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

// One line on the error trace, with the print unit as the trace's unit word.
void TRCSTR_LINE(int LPU, const char* text) {
    std::int32_t unit[10] = {LPU, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    TRCSTR(unit, -1, std::string_view(text), "Store");
}

} // namespace

double TRIAR3(double A, double B, double C) {
    const double s = (A + B + C) / 2.0;
    return std::sqrt(std::fabs(s * (s - A) * (s - B) * (s - C)));
}

void LDCONV(double L, int N, const double* POS, const double* VAL, int MODE, double* FINT, double* FEND,
            int LPU, int& IERR) {
    if (L <= 0.0) {
        unit_write(LPU, "");
        unit_write(LPU, "  *** ERROR IN LDCONV ***");
        unit_write(LPU, "   Illegal beam length: " + ed::E(L, 12, 5));
        IERR -= 1;
        return;
    }
    for (int i = 0; i < N; ++i) {
        const double x = POS[i] / L;
        if (x < -0.05000000074505806 || x > 1.050000000745058) {
            unit_write(LPU, "");
            unit_write(LPU, "  *** ERROR IN LDCONV ***");
            unit_write(LPU, "   Distance from beam_end to load       ");
            unit_write(LPU, "   is greater than the beam_length      ");
            unit_write(LPU, "   or negative !!!                      ");
            unit_write(LPU, "   Beam length            :  " + ed::E(L, 12, 5));
            unit_write(LPU, "   Distance from beam end :  " + ed::E(POS[i], 12, 5));
            IERR -= 1;
            return;
        }
    }
    // exact integrals of a linear load q = a + b x against the cubic shape functions over [x1, x2]
    auto prim = [](double a, double b, double x, int k) {
        const double x2 = x * x, x3 = x2 * x, x4 = x3 * x, x5 = x4 * x;
        switch (k) {
        case 1:
            return a * (x - x3 + x4 / 2.0) + b * (x2 / 2.0 - 0.75 * x4 + 0.4 * x5);
        case 2:
            return a * (x3 - x4 / 2.0) + b * (0.75 * x4 - 0.4 * x5);
        case 3:
            return a * (x2 / 2.0 - 2.0 * x3 / 3.0 + x4 / 4.0) + b * (x3 / 3.0 - x4 / 2.0 + 0.2 * x5);
        default:
            return a * (x3 / 3.0 - x4 / 4.0) + b * (x4 / 4.0 - 0.2 * x5);
        }
    };
    for (int k = 0; k < 3; ++k) {
        double I[5] = {};
        for (int i = 0; i + 1 < N; ++i) {
            const double x1 = POS[i] / L, x2 = POS[i + 1] / L;
            const double q1 = VAL[3 * i + k], q2 = VAL[3 * (i + 1) + k];
            const double b = std::abs(x2 - x1) < 1e-5 ? 0.0 : (q2 - q1) / (x2 - x1);
            const double a = q1 - b * x1;
            for (int m = 1; m <= 4; ++m) I[m] += prim(a, b, x2, m) - prim(a, b, x1, m);
        }
        FINT[k] = I[1];
        FINT[k + 3] = I[3];
        FINT[k + 6] = I[2];
        FINT[k + 9] = I[4];
        if (MODE != 2) {
            FEND[k] = (7.0 * I[1] - 3.0 * I[2]) / 2.0;
            FEND[k + 3] = (7.0 * I[2] - 3.0 * I[1]) / 2.0;
        } else {
            FEND[k] = 12.0 * (3.0 * I[3] - 2.0 * I[4]);
            FEND[k + 3] = 12.0 * (3.0 * I[4] - 2.0 * I[3]);
        }
    }
}

double LINIPL(double T, double A, double B) {
    if (T <= 0.0) return A;
    if (T >= 1.0) return B;
    return A + T * (B - A);
}

void LOA_0114(const double* ZP, const double* ZV, int NZ, const int* ELIST, const int* MNPC,
              const int* MPMNPC, const int* MELECC, const double* COORD, const double* ECC, int NW,
              double* ELOAD, int MODE, int LPU, int& IERR) {
    const double Lz = DISTPP(ZP, ZP + 3);
    auto fault = [&] {
        TRCSTR_LINE(LPU, "*** ERROR IN LOA_0114 ***");
        IERR = -1;
    };
    if (Lz < 1e-30) return fault();
    for (int i = 0; i < NZ; ++i) {
        const int e = ELIST[i];
        double xyz[6];
        int ierr = 0;
        COOELM(e, xyz, MNPC, MPMNPC, MELECC, COORD, ECC, NW, 2, LPU, ierr);
        if (ierr != 0) return fault();
        const double x1 = DISTPP(ZP, xyz) / Lz, x2 = DISTPP(ZP, xyz + 3) / Lz;
        double* w = ELOAD + 6 * (e - 1);
        for (int k = 0; k < 3; ++k) {
            const double a = LINIPL(x1, ZV[k], ZV[k + 3]), b = LINIPL(x2, ZV[k], ZV[k + 3]);
            w[k] = MODE == 1 ? w[k] + a : a;
            w[k + 3] = MODE == 1 ? w[k + 3] + b : b;
        }
    }
}

} // namespace zerin

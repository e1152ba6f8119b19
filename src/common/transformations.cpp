#include "common/transformations.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/error_report.hpp"
#include "common/kernels.hpp"
#include "common/vec3.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

// Row I (1-based) of a 3 x 3 column-major matrix := V.
void set_row(double* T, int i, const double* v) {
    for (int j = 0; j < 3; ++j) T[3 * j + i - 1] = v[j];
}

std::string values(const double* v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += ed::E(v[i], 14, 6, 0, 1);
    return s;
}

// One debug line "    XNAME = x    YNAME = y    ZNAME = z" (NAME of four characters).
void debug_xyz(int lpu, const std::string& name, const double* v) {
    unit_write(lpu, "    X" + name + "= " + values(v, 1) + "    Y" + name + "= " + values(v + 1, 1) +
                        "    Z" + name + "= " + values(v + 2, 1));
}

// Debug lines before row LINE of the matrix: the unnormalised axis E, the difference vector D
// (when given) and the divisor.
void debug_axis(int lpu, const std::string& line, const double* e, const double* d) {
    unit_write(lpu, "**  DEBUG INFO BEFORE " + line + " LINE IN TTRANS");
    debug_xyz(lpu, "AUX ", e);
    if (d != nullptr) debug_xyz(lpu, "DIFF", d);
    const double l = norm3(e);
    unit_write(lpu, "    DIVID = " + values(&l, 1));
}

void nodtra_fail(double divid, int idebug, int lpu, int& ierr) {
    unit_write(lpu, "");
    unit_write(lpu, "          **** ERROR IN NODTRA ****");
    unit_write(lpu, "          Division by zero  ; DIVID =" + ed::E(divid, 14, 6, 0, 1));
    ierr = -1;
    if (idebug >= 1) unit_write(lpu, "*****    LEAVING ROUTINE    -    NODTRA");
}

// Row I of T := E scaled to unit length; false (NODTRA's message, IERR -1) when the length is
// not above LMIN.
bool axis_row(double* T, int i, double* e, double lmin, int idebug, int lpu, int& ierr) {
    const double l = norm3(e);
    if (!(l > lmin)) {
        nodtra_fail(l, idebug, lpu, ierr);
        return false;
    }
    for (int k = 0; k < 3; ++k) e[k] /= l;
    set_row(T, i, e);
    return true;
}

} // namespace

void NODTRA(const double* C1, const double* C2, const double* C3, double* T, int IDEBUG, int LPU, int& IERR) {
    IERR = 0;
    if (IDEBUG >= 1) unit_write(LPU, "*****   ENTERING ROUTINE    -    NODTRA");
    if (IDEBUG >= 2) {
        unit_write(LPU, "**  DEBUG INFO AFTER ENTERING  -  NODTRA");
        unit_write(LPU, "    COORD1(1:3)  = " + values(C1, 3));
        unit_write(LPU, "    COORD2(1:3)  = " + values(C2, 3));
        unit_write(LPU, "    COORD3(1:3)  = " + values(C3, 3));
    }

    // -- local x-axis along the element --
    double e1[3] = {C2[0] - C1[0], C2[1] - C1[1], C2[2] - C1[2]};
    if (!axis_row(T, 1, e1, 0.0, IDEBUG, LPU, IERR)) return;

    // -- local y-axis normal to the plane of the three points --
    const double a[3] = {C3[0] - C1[0], C3[1] - C1[1], C3[2] - C1[2]};
    double e2[3];
    cross3(a, e1, e2);
    if (IDEBUG >= 5) debug_axis(LPU, "SECOND", e2, a);
    // A third point on the axis line (or round-off close to it) leaves no plane: refuse it rather
    // than return a NaN or arbitrary transformation.
    if (!axis_row(T, 2, e2, 1.0e-12 * norm3(a), IDEBUG, LPU, IERR)) return;

    // -- local z-axis completing the right-handed system --
    double e3[3];
    cross3(e1, e2, e3);
    if (IDEBUG >= 5) debug_axis(LPU, "THIRD", e3, nullptr);
    if (!axis_row(T, 3, e3, 0.0, IDEBUG, LPU, IERR)) return;

    if (IDEBUG >= 3) {
        unit_write(LPU, "**  DEBUG INFO BEFORE LEAVING  :  TTRANS");
        for (int i = 0; i < 3; ++i) {
            const double row[3] = {T[i], T[3 + i], T[6 + i]};
            unit_write(LPU, "    " + values(row, 3));
        }
        unit_write(LPU, "**  DEBUG INFO BEFORE LEAVING  :  IERR = " + ed::I(IERR, 5));
    }
    if (IDEBUG >= 1) unit_write(LPU, "*****    LEAVING ROUTINE    -    NODTRA");
}

void BTRAN1(int IEL, const int* MLOC, const double* ZLOC, const double* XYZ, double* T12, int LPU,
            int& IERR) {
    const int k = MLOC[IEL - 1];
    double p3[3] = {XYZ[0], XYZ[1], XYZ[2]};
    if (k >= 1) {
        for (int i = 0; i < 3; ++i) p3[i] += ZLOC[3 * (k - 1) + i];
    } else if (std::fabs(XYZ[3] - XYZ[0]) < 1.0e-10 && std::fabs(XYZ[4] - XYZ[1]) < 1.0e-10) {
        p3[1] += 1.0; // vertical member: local z in the plane of its axis and global y
    } else {
        p3[2] += 1.0; // local z in the vertical plane through the member, upwards
    }
    int ierr = 0;
    NODTRA(XYZ, XYZ + 3, p3, T12, 0, LPU, ierr);
    if (ierr != 0) {
        error_in(LPU, "BTRAN1");
        IERR = -1;
        return;
    }
    for (int i = 0; i < 3; ++i) T12[9 + i] = XYZ[i];
}

void TRAN3P(const double* P1, const double* P2, const double* P3, double* T, int LPU, int& IERR) {
    double n[3];
    VECNRM(P1, P2, P1, P3, n);
    const double c3[3] = {P1[0] + n[0], P1[1] + n[1], P1[2] + n[2]};
    int ierr = 0;
    NODTRA(P1, P2, c3, T, 0, LPU, ierr);
    if (ierr != 0) {
        error_in(LPU, "TRAN3P");
        IERR = -1;
    }
}

void VECNRM(const double* A, const double* B, const double* C, const double* D, double* N) {
    const double u[3] = {B[0] - A[0], B[1] - A[1], B[2] - A[2]};
    const double v[3] = {D[0] - C[0], D[1] - C[1], D[2] - C[2]};
    cross3(u, v, N);
}

void ANGDCM(const double* ANG, double* D, int LPU, int& IERR) {
    (void)LPU;
    (void)IERR;
    const double a = ANG[0], b = ANG[1], g = ANG[2];
    const double h = 1.570796325; // pi/2 as the matrix has always been formed: every entry a cosine
    D[0] = std::cos(b - g);
    D[1] = std::cos(-(g + h));
    D[2] = std::cos(b - h);
    D[3] = std::cos(h - g);
    D[4] = std::cos(-(a + g));
    D[5] = std::cos(-(a + h));
    D[6] = std::cos(b + h);
    D[7] = std::cos(h - a);
    D[8] = std::cos(b - a);
}

void ROTRA1(const double* ANG, double* T, int IFLAG, int LPU, int& IERR) {
    double theta[3] = {ANG[0], ANG[1], ANG[2]};
    double w[9];
    int ierr = 0; // three of three values from the first: VECTRA's dimension check cannot fail
    if (IFLAG == 0) VECTRA(T, theta, w, 3, 3, 1, 1, LPU, ierr);
    double d[9];
    ANGDCM(theta, d, LPU, IERR);
    MATPRD(d, T, w, 3, 3, 3, 0);
    RVCOPY(w, T, 3, 3, 1);
}

void VECTRN(double* V, const double* T, int N, int IOP, int LPU, int& IERR) {
    if (IOP != 1 && IOP != 2) return;
    double w[3];
    for (int k = 0; k < N / 3; ++k) {
        int ierr = 0;
        VECTRA(T, V + 3 * k, w, 3, 3, 1, IOP, LPU, ierr);
        if (ierr != 0) IERR = -1;
    }
}

void PRMAT9(const double* A, int M, int N, std::string_view NAME, int LPU) {
    if (M < 1 || N < 1) return;
    unit_write(LPU, "");
    unit_write(LPU, "     " + std::string(NAME) + " = ");
    for (int j0 = 1; j0 <= N; j0 += 9) {
        const int j1 = std::min(N, j0 + 8);
        unit_write(LPU, "");
        std::string head = "   ";
        for (int j = j0; j <= j1; ++j) head += ed::I(j, 9) + ed::X(5);
        unit_write(LPU, head);
        for (int i = 1; i <= M; ++i) {
            std::string line = " " + ed::I(i, 3);
            for (int j = j0; j <= j1; ++j)
                line += ed::E(A[(j - 1) * static_cast<long>(M) + i - 1], 14, 6, 0, 1);
            unit_write(LPU, line);
        }
    }
}

} // namespace zerin

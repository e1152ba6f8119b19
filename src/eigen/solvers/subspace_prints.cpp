#include "eigen/solvers/subspace_prints.hpp"

#include <string>
#include <string_view>

#include "eigen/solvers/qur_messages.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

const std::string kIndent(5, ' ');

std::string i5(int v) {
    return ed::I(v, 5);
}
std::string blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}
void put(int LPU, std::string_view text) {
    unit_write(LPU, text);
}
void put5(int LPU, std::string_view text) {
    unit_write(LPU, kIndent + std::string(text));
}
void empty(int LPU, int n) {
    for (int k = 0; k < n; ++k) unit_write(LPU, "");
}

// The texts that tell the two print styles apart: the skyline solver prints in capitals, the
// solvers with locking in mixed case.
struct Style {
    std::string_view iteration, accepted, tolerance;
    std::string_view head1, head1b, head2, head2b;
    int pad1, pad1b, pad2, pad2b;
};
const Style kUpper{"ITERATION NO.",
                   "NUMBER OF ACCEPTED EIGENVALUES :",
                   "   (TOL =",
                   "COMPUTED",
                   "RELATIVE",
                   "EIGENVALUES",
                   "ERRORS",
                   14,
                   13,
                   14,
                   10};
const Style kMixed{"Iteration no.",
                   "Number of accepted eigenvalues :",
                   "   (max. rel. error =",
                   "Computed",
                   "Relative",
                   "eigenvalues",
                   "error",
                   15,
                   12,
                   14,
                   11};

// New page, the framed title of the routine and two empty lines.
void banner_head(int LPU, std::string_view title, std::string_view line1, int pad1, std::string_view line2,
                 int pad2) {
    const std::string stars(43, '*');
    put(LPU, "1");
    put5(LPU, stars);
    empty(LPU, 1);
    put5(LPU, title);
    put(LPU, blanks(pad1) + std::string(line1));
    put(LPU, blanks(pad2) + std::string(line2));
    empty(LPU, 1);
    put5(LPU, stars);
    empty(LPU, 2);
}

// The five control values and the shift, under their texts.
void banner_controls(int LPU, const char* const* texts, const int* MIP, int NEVAL, int NIV, double SHIFT,
                     std::string_view shift_text) {
    empty(LPU, 1);
    const int values[5] = {MIP[2], NEVAL, NIV, MIP[3], MIP[4]};
    for (int k = 0; k < 5; ++k) put5(LPU, texts[k] + i5(values[k]));
    empty(LPU, 1);
    put5(LPU, std::string(shift_text) + qur::sci(SHIFT, 11, 3));
}

// The boxed one-line title of an iteration or a summary.
void boxed(int LPU, const std::string& text) {
    const std::string stars(text.size(), '*');
    put5(LPU, stars);
    put5(LPU, text);
    put5(LPU, stars);
}

void iteration_table(const Style& s, const double* EVL, const double* EVERR, double TOL, int M, int ITER,
                     int NACC, int LPU, int IHEAD) {
    if (LPU <= 0) return;
    if (IHEAD > 0) {
        empty(LPU, 4);
        boxed(LPU, std::string(s.iteration) + i5(ITER));
        empty(LPU, 2);
        put5(LPU,
             std::string(s.accepted) + i5(NACC) + std::string(s.tolerance) + qur::sci(TOL, 11, 3) + " )");
    }
    empty(LPU, 2);
    put(LPU, blanks(s.pad1) + std::string(s.head1) + blanks(s.pad1b) + std::string(s.head1b));
    put(LPU, blanks(s.pad2) + std::string(s.head2) + blanks(s.pad2b) + std::string(s.head2b));
    empty(LPU, 1);
    for (int i = 1; i <= M; ++i)
        put(LPU, ed::I(i, 7) + qur::sci(EVL[i - 1], 23, 14) + qur::sci(EVERR[i - 1], 15, 4));
}

// -- the locking solvers: one set of texts, the routine's name in the heads --

void locking_banner(int LPU, std::string_view name, const int* MIP, double SHIFT, int NEVAL, int NIV,
                    const std::string& size1, const std::string& size2, std::string_view form) {
    banner_head(LPU, std::string("PRINT from  Q U R  library routine ") + std::string(name),
                "general eigenproblem by", 13, "SUBSPACE ITERATION", 15);
    put5(LPU, size1);
    put5(LPU, size2);
    put5(LPU, form);
    static const char* const texts[5] = {
        "Start vector code         :", "Requested eignevalues     :", "No. of iteration vectors  :",
        "Max. number of iterations :", "Pos.def. indicator        :"};
    banner_controls(LPU, texts, MIP, NEVAL, NIV, SHIFT, "Shift value               :");
    if (MIP[5] == 1) {
        empty(LPU, 1);
        put5(LPU, "Converged eigenvectors are excluded from iteration");
    }
}

void locking_summary(int LPU, std::string_view name, const double* EVL, const double* EVERR,
                     const double* RTOL, const int* INFO, int NIV) {
    if (LPU <= 0) return;
    empty(LPU, 4);
    boxed(LPU, "Leaving " + std::string(name));
    empty(LPU, 1);
    put5(LPU, "No. of eigenvalues accepted           :" + i5(INFO[0]));
    put5(LPU, "No. of eigenvalues smaller than SHIFT :" + i5(INFO[1]));
    put5(LPU, "No. of zero elements in diag.(B)      :" + i5(INFO[2]));
    put5(LPU, "No. of iterations                     :" + i5(INFO[3]));
    empty(LPU, 1);
    put5(LPU, "Limit for relative eigenvalue error   :" + qur::sci(RTOL[0], 11, 3));
    put5(LPU, "Limit value for diagonal decay test");
    put5(LPU, "during factorization                  :" + qur::sci(RTOL[1], 11, 3));
    iteration_table(kMixed, EVL, EVERR, RTOL[0], NIV, 0, 0, LPU, 0);
}

void locking_message(std::string_view name, int CODE, int I1, int I2, int I3, int LPU, int& IERR) {
    switch (CODE) {
    case 1:
        IERR = 1;
        break;
    case 20:
        break;
    case 21:
        IERR = -2;
        break;
    case 22:
    case 27:
        IERR = -3;
        break;
    case 23:
        IERR = -4;
        break;
    case 24:
    case 28:
    case 30:
        IERR = -5;
        break;
    case 25:
        IERR = -6;
        break;
    case 26:
        IERR = -7;
        break;
    default:
        IERR = -1;
        break;
    }
    const std::string n(name);
    if (!qur::head(LPU, CODE == 1 ? " *** WARNING from  Q U R  library routine " + n
                                  : " *** ERROR return from  Q U R  library routine " + n))
        return;
    if (CODE >= 11 && CODE <= 19) put5(LPU, "Illegal or inconsistent input parameters");
    switch (CODE) {
    case 1:
        put5(LPU, "Only" + i5(I1) + "  eigenvalues accepted");
        put5(LPU, "in" + i5(I2) + "  iterations");
        put5(LPU, "(the requested number was" + i5(I3) + "  )");
        break;
    case 11:
        put5(LPU, "Dimension too small ( N =" + i5(I1) + " )");
        break;
    case 12:
        put5(LPU, "Storage code :  KSA =" + i5(I1));
        break;
    case 13:
        put5(LPU, "KSA =" + i5(I1) + "  and  NEVAL =" + i5(I2) + "  are inconsistent");
        break;
    case 14:
        put5(LPU, "NEVAL =" + i5(I1) + kIndent + "NIV =" + i5(I2));
        break;
    case 15:
        put5(LPU, "Parameter  NIV (=" + i5(I1) + " ) exceeds the number of");
        put5(LPU, "finite eigenvalues (=" + ed::I(I2, 4) + " )");
        break;
    case 20:
        put5(LPU, "Inconsistent sparse control information");
        break;
    case 21:
        put5(LPU, "Error during factorization of matrix A");
        break;
    case 22:
        put5(LPU, "Matrix B is indefinite");
        break;
    case 23:
        put5(LPU, "Error during matrix multiplication");
        put5(LPU, "or substitution in iteration no." + ed::I(I1, 4));
        break;
    case 24:
        put5(LPU, "Error during solution of reduced eigenproblem");
        put5(LPU, "in iteration no." + ed::I(I1, 4));
        break;
    case 25:
        put5(LPU, "No eigenvalues accepted (after" + ed::I(I1, 4) + " iterations");
        break;
    case 26:
        put5(LPU, "Problem has no finite eigenvalues");
        break;
    case 27:
        put5(LPU, "Matrix B is not positive definite");
        break;
    case 28:
        put5(LPU, "Error during solution of reduced (inverse) eigenproblem");
        put5(LPU, "in iteration no." + ed::I(I1, 4));
        break;
    case 30:
        put5(LPU, "Error during direct (GENHQL) solution");
        break;
    default:
        break;
    }
}

} // namespace

// -- SSSIT --

void SSSINP(const int* MSKY, const int* MIP, double SHIFT, int N, int NEVAL, int NIV, int LPU) {
    if (LPU <= 0) return;
    banner_head(LPU, "PRINT FROM  Q U R  LIBRARY ROUTINE SSSIT", "GENERAL EIGENPROBLEM BY", 13,
                "STANDARD SUBSPACE ITERATION", 11);
    put5(LPU, "MATRIX DIMENSION  :" + i5(N));
    put5(LPU, "AVERAGE BANDWIDTH :" + i5(MSKY[N - 1] / N));
    put5(LPU, MIP[1] == 1 ? "FORM OF B-MATRIX  :  SKYLINE" : "FORM OF B-MATRIX  :  DIAGONAL");
    static const char* const texts[5] = {
        "START VECTOR CODE         :", "REQUESTED EIGENVALUES     :", "NO. OF ITERATION VECTORS  :",
        "MAX. NUMBER OF ITERATIONS :", "POS.DEF. INDICATOR        :"};
    banner_controls(LPU, texts, MIP, NEVAL, NIV, SHIFT, "SHIFT VALUE               :");
}

void SSSITP(const double* EVL, const double* EVERR, double TOL, int M, int ITER, int NACC, int LPU,
            int IHEAD) {
    iteration_table(kUpper, EVL, EVERR, TOL, M, ITER, NACC, LPU, IHEAD);
}

void SSSOUT(const double* EVL, const double* EVERR, const double* RTOL, const int* INFO, int NIV, int LPU) {
    if (LPU <= 0) return;
    empty(LPU, 4);
    boxed(LPU, "LEAVING SSSIT");
    empty(LPU, 1);
    put5(LPU, "NO. OF EIGENVALUES ACCEPTED           :" + i5(INFO[0]));
    put5(LPU, "NO. OF EIGENVALUES SMALLER THAN SHIFT :" + i5(INFO[1]));
    put5(LPU, "NO. OF ZERO ELEMENTS IN DIAG.(B)      :" + i5(INFO[2]));
    put5(LPU, "NO. OF ITERATIONS                     :" + i5(INFO[3]));
    empty(LPU, 1);
    put5(LPU, "RELATIVE EIGENVALUE TOLERANCE    :" + qur::sci(RTOL[0], 11, 3));
    put5(LPU, "RELATIVE SINGULARITY TOLERANCE   :" + qur::sci(RTOL[1], 11, 3));
    put5(LPU, "RELATIVE EIGENVALUE TOLERANCE");
    put5(LPU, "FOR THE REDUCED EIGENPROBLEM     :" + qur::sci(RTOL[2], 11, 3));
    iteration_table(kUpper, EVL, EVERR, RTOL[0], NIV, 0, 0, LPU, 0);
}

void SSSERR(int CODE, int I1, int I2, int I3, int LPU, int& IERR) {
    switch (CODE) {
    case 1:
        IERR = 1;
        break;
    case 21:
        IERR = -2;
        break;
    case 22:
        IERR = -3;
        break;
    case 23:
        IERR = -4;
        break;
    case 24:
    case 26:
    case 30:
        IERR = -5;
        break;
    case 25:
        IERR = -6;
        break;
    default:
        IERR = -1;
        break;
    }
    if (!qur::head(LPU, CODE == 1 ? " *** WARNING FROM  Q U R  LIBRARY ROUTINE SSSIT"
                                  : " *** ERROR RETURN FROM  Q U R  LIBRARY ROUTINE SSSIT"))
        return;
    if (CODE >= 11 && CODE <= 19) put5(LPU, "ILLEGAL OR INCONSISTENT INPUT PARAMETERS");
    switch (CODE) {
    case 1:
        put5(LPU, "ONLY" + i5(I1) + "  EIGENVALUES ACCEPTED");
        put5(LPU, "IN" + i5(I2) + "  ITERATIONS");
        put5(LPU, "(THE REQUESTED NUMBER WAS" + i5(I3) + "  )");
        break;
    case 11:
        put5(LPU, "DIMENSION TOO SMALL ( N =" + ed::I(I1, 4) + " )");
        break;
    case 12:
        put5(LPU, "STORAGE CODE :  KSA =" + i5(I1));
        break;
    case 13:
        put5(LPU, "KSA =" + i5(I1) + "  AND  NEVAL =" + i5(I2) + "  ARE INCONSISTENT");
        break;
    case 14:
        put5(LPU, "NEVAL =" + i5(I1) + kIndent + "NIV =" + i5(I2));
        break;
    case 15:
        put5(LPU, "PARAMETER  NIV (=" + i5(I1) + " ) EXCEEDS THE NUMBER OF");
        put5(LPU, "FINITE EIGENVALUES (=" + i5(I2) + " )");
        break;
    case 21:
        put5(LPU, "ERROR DURING FACTORIZATION OF MATRIX A");
        break;
    case 22:
        put5(LPU, "MATRIX B IS NEGATIVE DEFINITE");
        break;
    case 23:
        put5(LPU, "ERROR DURING MATRIX MULTIPLICATION");
        put5(LPU, "OR SUBSTITUTION IN ITERATION NO." + i5(I1));
        break;
    case 24:
        put5(LPU, "ERROR DURING SOLUTION OF REDUCED EIGENPROBLEM");
        put5(LPU, "IN ITERATION NO." + i5(I1));
        break;
    case 25:
        put5(LPU, "NO EIGENVALUES ACCEPTED  (AFTER" + ed::I(I1, 4) + "ITERATIONS");
        break;
    case 26:
        put5(LPU, "PROBLEM HAS NO FINITE EIGENVALUES");
        break;
    case 30:
        put5(LPU, "ERROR DURING DIRECT (JACOBI) SOLUTION");
        break;
    default:
        break;
    }
}

// -- MSSIT and SPRSIT --

void MSSINP(const int* MSKY, const int* MIP, double SHIFT, int N, int NEVAL, int NIV, int LPU) {
    if (LPU <= 0) return;
    locking_banner(LPU, "MSSIT", MIP, SHIFT, NEVAL, NIV, "Matrix dimension  :" + i5(N),
                   "Average bandwidth :" + i5(MSKY[N - 1] / N),
                   MIP[1] == 1 ? "Form of B-matrix  :  skyline" : "Form of B-matrix  :  diagonal");
}

void MSSITP(const double* EVL, const double* EVERR, double TOL, int M, int ITER, int NACC, int LPU,
            int IHEAD) {
    iteration_table(kMixed, EVL, EVERR, TOL, M, ITER, NACC, LPU, IHEAD);
}

void MSSOUT(const double* EVL, const double* EVERR, const double* RTOL, const int* INFO, int NIV, int LPU) {
    locking_summary(LPU, "MSSIT", EVL, EVERR, RTOL, INFO, NIV);
}

void MSSERR(int CODE, int I1, int I2, int I3, int LPU, int& IERR) {
    locking_message("MSSIT", CODE, I1, I2, I3, LPU, IERR);
}

void SPSINP(int NSTORED, const int* MIP, double SHIFT, int N, int NEVAL, int NIV, int LPU) {
    if (LPU <= 0) return;
    locking_banner(LPU, "SPRSIT", MIP, SHIFT, NEVAL, NIV, "Matrix dimension     :" + i5(N),
                   "Stored elements in A :" + ed::I(NSTORED, 9),
                   MIP[1] == 1 ? "Form of B-matrix     :  sparse" : "Form of B-matrix     :  diagonal");
}

void SPSITP(const double* EVL, const double* EVERR, double TOL, int M, int ITER, int NACC, int LPU,
            int IHEAD) {
    iteration_table(kMixed, EVL, EVERR, TOL, M, ITER, NACC, LPU, IHEAD);
}

void SPSOUT(const double* EVL, const double* EVERR, const double* RTOL, const int* INFO, int NIV, int LPU) {
    locking_summary(LPU, "SPRSIT", EVL, EVERR, RTOL, INFO, NIV);
}

void SPSERR(int CODE, int I1, int I2, int I3, int LPU, int& IERR) {
    locking_message("SPRSIT", CODE, I1, I2, I3, LPU, IERR);
}

} // namespace zerin

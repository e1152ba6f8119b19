/*
 * Builds the printed output of the subspace solvers SSSIT, MSSIT and SPRSIT: banner, iteration
 * table, closing summary and numbered messages. One shared body exists for each kind of print, and
 * a Style table supplies its texts, paddings and message list. The exported routines only choose
 * kUpper (SSSIT) or kMixed (the two locking solvers), add the routine name and size lines, and
 * pass the caller's arrays on. No state is kept between calls, and the caller's arrays are only
 * read. Besides writing lines to unit LPU, the message routines set the caller's error word, and
 * do so before anything is printed.
 */
#include "eigen/solvers/subspace_prints.hpp"

#include <iterator>
#include <string>
#include <string_view>

#include "eigen/solvers/qur_messages.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

// n must not be negative: the cast to an unsigned size would turn it into an enormous length.
std::string blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}
// Does not test the unit itself; banner relies on its callers for the LPU > 0 test, and
// iteration_table makes it on entry.
void put(int LPU, std::string_view text) {
    unit_write(LPU, text);
}
// A line of a numbered message: "{k:w}" stands for the integer Ik right-justified in w columns.
std::string expand(std::string_view fmt, const int (&values)[3]) {
    std::string out;
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        // A placeholder is exactly five characters, with one digit for k (1 to 3) and one for w,
        // so a width above 9 cannot be written. The length test keeps fmt[i + 4] inside the text.
        if (fmt[i] == '{' && i + 4 < fmt.size() && fmt[i + 2] == ':' && fmt[i + 4] == '}') {
            // k is not range-checked, so a table text must use only 1, 2 or 3. For example "NIV
            // ={2:5}" with I2 = 12 becomes "NIV =   12".
            out += ed::I(values[fmt[i + 1] - '1'], fmt[i + 3] - '0');
            // Together with the loop's own increment this steps over all five characters of the
            // placeholder.
            i += 4;
        } else {
            // A brace that does not open a complete placeholder is copied as ordinary text.
            out += fmt[i];
        }
    }
    return out;
}

// Because 0 is the marker, a table entry cannot be used to reset the error word to 0.
constexpr int kKeep = 0; // error word left as it is

// One table row: the code passed by the solver, the error word it produces and up to three text
// lines. Lines not given stay empty and are skipped when printing.
struct Message {
    int code, ierr;
    std::string_view lines[3];
};

// Rows are found by code, not by position, so their order is free but each code should occur once.
// Codes 20, 27 and 28 exist only in the locking table.
const Message kSssitMessages[] = {
    {1, 1, {"ONLY{1:5}  EIGENVALUES ACCEPTED", "IN{2:5}  ITERATIONS", "(THE REQUESTED NUMBER WAS{3:5}  )"}},
    {11, -1, {"DIMENSION TOO SMALL ( N ={1:4} )"}},
    {12, -1, {"STORAGE CODE :  KSA ={1:5}"}},
    {13, -1, {"KSA ={1:5}  AND  NEVAL ={2:5}  ARE INCONSISTENT"}},
    {14, -1, {"NEVAL ={1:5}     NIV ={2:5}"}},
    {15, -1, {"PARAMETER  NIV (={1:5} ) EXCEEDS THE NUMBER OF", "FINITE EIGENVALUES (={2:5} )"}},
    {21, -2, {"ERROR DURING FACTORIZATION OF MATRIX A"}},
    {22, -3, {"MATRIX B IS NEGATIVE DEFINITE"}},
    {23, -4, {"ERROR DURING MATRIX MULTIPLICATION", "OR SUBSTITUTION IN ITERATION NO.{1:5}"}},
    {24, -5, {"ERROR DURING SOLUTION OF REDUCED EIGENPROBLEM", "IN ITERATION NO.{1:5}"}},
    {25, -6, {"NO EIGENVALUES ACCEPTED  (AFTER{1:4}ITERATIONS"}},
    {26, -5, {"PROBLEM HAS NO FINITE EIGENVALUES"}},
    {30, -5, {"ERROR DURING DIRECT (JACOBI) SOLUTION"}},
};

// The same code can give another error word than in the SSSIT table: 26 yields -7 here and -5
// there. Code 20 keeps the word the caller already holds.
const Message kLockingMessages[] = {
    {1, 1, {"Only{1:5}  eigenvalues accepted", "in{2:5}  iterations", "(the requested number was{3:5}  )"}},
    {11, -1, {"Dimension too small ( N ={1:5} )"}},
    {12, -1, {"Storage code :  KSA ={1:5}"}},
    {13, -1, {"KSA ={1:5}  and  NEVAL ={2:5}  are inconsistent"}},
    {14, -1, {"NEVAL ={1:5}     NIV ={2:5}"}},
    {15, -1, {"Parameter  NIV (={1:5} ) exceeds the number of", "finite eigenvalues (={2:4} )"}},
    {20, kKeep, {"Inconsistent sparse control information"}},
    {21, -2, {"Error during factorization of matrix A"}},
    {22, -3, {"Matrix B is indefinite"}},
    {23, -4, {"Error during matrix multiplication", "or substitution in iteration no.{1:4}"}},
    {24, -5, {"Error during solution of reduced eigenproblem", "in iteration no.{1:4}"}},
    {25, -6, {"No eigenvalues accepted (after{1:4} iterations"}},
    {26, -7, {"Problem has no finite eigenvalues"}},
    {27, -3, {"Matrix B is not positive definite"}},
    {28, -5, {"Error during solution of reduced (inverse) eigenproblem", "in iteration no.{1:4}"}},
    {30, -5, {"Error during direct (GENHQL) solution"}},
};

// The texts that tell the two print styles apart: the skyline solver prints in capitals, the
// solvers with locking in mixed case.
struct Style {
    // banner
    std::string_view title, line1, line2;
    // Blanks written before line1 and line2; they depend on the text lengths, so change them
    // together with the texts.
    int pad1, pad2;
    // The order of the controls is fixed by the values array in banner: MIP[2], NEVAL, NIV,
    // MIP[3], MIP[4].
    std::string_view controls[5], shift;
    // iteration table
    std::string_view iteration, accepted, tolerance, head1, head1b, head2, head2b;
    // Blanks before the first heading and between the two headings of each line. They place the
    // words over columns of 7, 23 and 15 characters: in kUpper, 14 blanks put COMPUTED in columns
    // 15 to 22, and 13 more put RELATIVE in 36 to 43.
    int hpad1, hpad1b, hpad2, hpad2b;
    // summary: the four counts, then the tolerances (index into RTOL, -1 for a text line)
    std::string_view leaving, counts[4];
    struct Tol {
        std::string_view text;
        // Besides an index into RTOL and -1 for a text line, -2 ends the list early.
        int k;
    } tols[4];
    // messages
    std::string_view error_head, warning_head, illegal;
    const Message* messages;
    std::size_t nmessages;
};

// The initialiser is positional, so the entries must follow the member order of Style; two
// exchanged texts would still compile. The tolerance list reads RTOL[0] to RTOL[2], so SSSIT must
// supply three values.
const Style kUpper{
    "PRINT FROM  Q U R  LIBRARY ROUTINE ",
    "GENERAL EIGENPROBLEM BY",
    "STANDARD SUBSPACE ITERATION",
    13,
    11,
    {"START VECTOR CODE         :", "REQUESTED EIGENVALUES     :", "NO. OF ITERATION VECTORS  :",
     "MAX. NUMBER OF ITERATIONS :", "POS.DEF. INDICATOR        :"},
    "SHIFT VALUE               :",
    "ITERATION NO.",
    "NUMBER OF ACCEPTED EIGENVALUES :",
    "   (TOL =",
    "COMPUTED",
    "RELATIVE",
    "EIGENVALUES",
    "ERRORS",
    14,
    13,
    14,
    10,
    "LEAVING ",
    {"NO. OF EIGENVALUES ACCEPTED           :", "NO. OF EIGENVALUES SMALLER THAN SHIFT :",
     "NO. OF ZERO ELEMENTS IN DIAG.(B)      :", "NO. OF ITERATIONS                     :"},
    {{"RELATIVE EIGENVALUE TOLERANCE    :", 0},
     {"RELATIVE SINGULARITY TOLERANCE   :", 1},
     {"RELATIVE EIGENVALUE TOLERANCE", -1},
     {"FOR THE REDUCED EIGENPROBLEM     :", 2}},
    " *** ERROR RETURN FROM  Q U R  LIBRARY ROUTINE ",
    " *** WARNING FROM  Q U R  LIBRARY ROUTINE ",
    "ILLEGAL OR INCONSISTENT INPUT PARAMETERS",
    kSssitMessages,
    std::size(kSssitMessages)};

// Reads only RTOL[0] and RTOL[1], as the locking solvers have two tolerances. The closing -2 entry
// is needed: if it were left out, its index would default to 0 and RTOL[0] would be printed a
// second time.
const Style kMixed{
    "PRINT from  Q U R  library routine ",
    "general eigenproblem by",
    "SUBSPACE ITERATION",
    13,
    15,
    {"Start vector code         :", "Requested eignevalues     :", "No. of iteration vectors  :",
     "Max. number of iterations :", "Pos.def. indicator        :"},
    "Shift value               :",
    "Iteration no.",
    "Number of accepted eigenvalues :",
    "   (max. rel. error =",
    "Computed",
    "Relative",
    "eigenvalues",
    "error",
    15,
    12,
    14,
    11,
    "Leaving ",
    {"No. of eigenvalues accepted           :", "No. of eigenvalues smaller than SHIFT :",
     "No. of zero elements in diag.(B)      :", "No. of iterations                     :"},
    {{"Limit for relative eigenvalue error   :", 0},
     {"Limit value for diagonal decay test", -1},
     {"during factorization                  :", 1},
     {"", -2}},
    " *** ERROR return from  Q U R  library routine ",
    " *** WARNING from  Q U R  library routine ",
    "Illegal or inconsistent input parameters",
    kLockingMessages,
    std::size(kLockingMessages)};

// New page, the framed title, the three size lines, the control values and the shift.
void banner(const Style& s, std::string_view name, const std::string& size1, const std::string& size2,
            std::string_view form, const int* MIP, double SHIFT, int NEVAL, int NIV, int LPU) {
    // The frame has a fixed width: the title text takes 35 characters, so with SPRSIT it fills 41
    // of the 43.
    const std::string stars(43, '*');
    put(LPU, "1");
    qur::put5(LPU, stars);
    qur::blank(LPU, 1);
    qur::put5(LPU, std::string(s.title) + std::string(name));
    put(LPU, blanks(s.pad1) + std::string(s.line1));
    put(LPU, blanks(s.pad2) + std::string(s.line2));
    qur::blank(LPU, 1);
    qur::put5(LPU, stars);
    qur::blank(LPU, 2);
    qur::put5(LPU, size1);
    qur::put5(LPU, size2);
    qur::put5(LPU, form);
    qur::blank(LPU, 1);
    // Must stay in step with Style::controls. MIP[1] is missing because the callers have already
    // turned it into the form line.
    const int values[5] = {MIP[2], NEVAL, NIV, MIP[3], MIP[4]};
    for (int k = 0; k < 5; ++k) qur::put5(LPU, std::string(s.controls[k]) + qur::i5(values[k]));
    qur::blank(LPU, 1);
    qur::put5(LPU, std::string(s.shift) + qur::sci(SHIFT, 11, 3));
}

// The boxed one-line title of an iteration or a summary.
void boxed(int LPU, const std::string& text) {
    // The frame follows the text length, so longer routine names or texts need no adjustment.
    const std::string stars(text.size(), '*');
    qur::put5(LPU, stars);
    qur::put5(LPU, text);
    qur::put5(LPU, stars);
}

// Serves both the iterations and the summary. With IHEAD <= 0 only the column headings and rows
// appear, and TOL, ITER and NACC are not used. EVL and EVERR must hold M values; M = 0 leaves the
// headings alone.
void iteration_table(const Style& s, const double* EVL, const double* EVERR, double TOL, int M, int ITER,
                     int NACC, int LPU, int IHEAD) {
    if (LPU <= 0) return;
    if (IHEAD > 0) {
        qur::blank(LPU, 4);
        boxed(LPU, std::string(s.iteration) + qur::i5(ITER));
        qur::blank(LPU, 2);
        // The closing parenthesis matches the one opened inside s.tolerance.
        qur::put5(LPU, std::string(s.accepted) + qur::i5(NACC) + std::string(s.tolerance) +
                           qur::sci(TOL, 11, 3) + " )");
    }
    qur::blank(LPU, 2);
    put(LPU, blanks(s.hpad1) + std::string(s.head1) + blanks(s.hpad1b) + std::string(s.head1b));
    put(LPU, blanks(s.hpad2) + std::string(s.head2) + blanks(s.hpad2b) + std::string(s.head2b));
    qur::blank(LPU, 1);
    for (int i = 1; i <= M; ++i)
        put(LPU, ed::I(i, 7) + qur::sci(EVL[i - 1], 23, 14) + qur::sci(EVERR[i - 1], 15, 4));
}

void summary(const Style& s, std::string_view name, const double* EVL, const double* EVERR,
             const double* RTOL, const int* INFO, int NIV, int LPU) {
    if (LPU <= 0) return;
    qur::blank(LPU, 4);
    boxed(LPU, std::string(s.leaving) + std::string(name));
    qur::blank(LPU, 1);
    // The first four words of INFO must be in the order of Style::counts: accepted, smaller than
    // shift, zero diagonal elements of B, iterations.
    for (int k = 0; k < 4; ++k) qur::put5(LPU, std::string(s.counts[k]) + qur::i5(INFO[k]));
    qur::blank(LPU, 1);
    for (const auto& t : s.tols) {
        if (t.k == -2) break;
        qur::put5(LPU, t.k < 0 ? std::string(t.text) : std::string(t.text) + qur::sci(RTOL[t.k], 11, 3));
    }
    // Lists all NIV iteration vectors, not just the accepted ones, so both arrays need NIV values.
    iteration_table(s, EVL, EVERR, RTOL[0], NIV, 0, 0, LPU, 0);
}

// Sets IERR by the code and writes the message block: error head (codes above 9) or warning head
// (code 1), the input line for codes 11 to 19, then the code's own lines.
void numbered_message(const Style& s, std::string_view name, int CODE, int I1, int I2, int I3, int LPU,
                      int& IERR) {
    const Message* m = nullptr;
    for (std::size_t k = 0; k < s.nmessages; ++k)
        if (s.messages[k].code == CODE) m = &s.messages[k];
    // Done before the print test so that a silent run still returns its status. An unknown code
    // gives -1, and a kKeep row leaves IERR alone.
    if (m == nullptr || m->ierr != kKeep) IERR = m == nullptr ? -1 : m->ierr;
    const std::string n(name);
    if (!qur::head(LPU, std::string(CODE == 1 ? s.warning_head : s.error_head) + n)) return;
    // Code 20 lies outside this range, so inconsistent sparse control data does not get the input
    // line.
    if (CODE >= 11 && CODE <= 19) qur::put5(LPU, s.illegal);
    if (m == nullptr) return;
    const int values[3] = {I1, I2, I3};
    for (std::string_view l : m->lines)
        if (!l.empty()) qur::put5(LPU, expand(l, values));
}

} // namespace

// -- SSSIT --

void SSSINP(const int* MSKY, const int* MIP, double SHIFT, int N, int NEVAL, int NIV, int LPU) {
    if (LPU <= 0) return;
    // Needs N >= 1, since MSKY[N - 1] is read and divided by N. The division is an integer one:
    // 250 stored words for N = 100 print as 2.
    banner(kUpper, "SSSIT", "MATRIX DIMENSION  :" + qur::i5(N),
           "AVERAGE BANDWIDTH :" + qur::i5(MSKY[N - 1] / N),
           MIP[1] == 1 ? "FORM OF B-MATRIX  :  SKYLINE" : "FORM OF B-MATRIX  :  DIAGONAL", MIP, SHIFT, NEVAL,
           NIV, LPU);
}

void SSSITP(const double* EVL, const double* EVERR, double TOL, int M, int ITER, int NACC, int LPU,
            int IHEAD) {
    iteration_table(kUpper, EVL, EVERR, TOL, M, ITER, NACC, LPU, IHEAD);
}

void SSSOUT(const double* EVL, const double* EVERR, const double* RTOL, const int* INFO, int NIV, int LPU) {
    summary(kUpper, "SSSIT", EVL, EVERR, RTOL, INFO, NIV, LPU);
}

void SSSERR(int CODE, int I1, int I2, int I3, int LPU, int& IERR) {
    numbered_message(kUpper, "SSSIT", CODE, I1, I2, I3, LPU, IERR);
}

// -- MSSIT and SPRSIT: the same texts, each with its own name and size lines --

namespace {

void locking_banner(std::string_view name, const std::string& size1, const std::string& size2,
                    std::string_view form, const int* MIP, double SHIFT, int NEVAL, int NIV, int LPU) {
    if (LPU <= 0) return;
    banner(kMixed, name, size1, size2, form, MIP, SHIFT, NEVAL, NIV, LPU);
    // The sixth control value exists only for the locking solvers, which is why it is read here
    // and not in the shared banner.
    if (MIP[5] != 1) return;
    qur::blank(LPU, 1);
    qur::put5(LPU, "Converged eigenvectors are excluded from iteration");
}

} // namespace

void MSSINP(const int* MSKY, const int* MIP, double SHIFT, int N, int NEVAL, int NIV, int LPU) {
    // Not redundant with the test in locking_banner: the arguments are evaluated before that call,
    // so MSKY[N - 1] / N would be computed even when nothing is printed.
    if (LPU <= 0) return;
    locking_banner("MSSIT", "Matrix dimension  :" + qur::i5(N),
                   "Average bandwidth :" + qur::i5(MSKY[N - 1] / N),
                   MIP[1] == 1 ? "Form of B-matrix  :  skyline" : "Form of B-matrix  :  diagonal", MIP, SHIFT,
                   NEVAL, NIV, LPU);
}

// Needs no unit test of its own, because its arguments involve no division or diagonal lookup.
void SPSINP(int NSTORED, const int* MIP, double SHIFT, int N, int NEVAL, int NIV, int LPU) {
    locking_banner("SPRSIT", "Matrix dimension     :" + qur::i5(N),
                   "Stored elements in A :" + ed::I(NSTORED, 9),
                   MIP[1] == 1 ? "Form of B-matrix     :  sparse" : "Form of B-matrix     :  diagonal", MIP,
                   SHIFT, NEVAL, NIV, LPU);
}

void MSSITP(const double* EVL, const double* EVERR, double TOL, int M, int ITER, int NACC, int LPU,
            int IHEAD) {
    iteration_table(kMixed, EVL, EVERR, TOL, M, ITER, NACC, LPU, IHEAD);
}

void SPSITP(const double* EVL, const double* EVERR, double TOL, int M, int ITER, int NACC, int LPU,
            int IHEAD) {
    // The table carries no routine name, so the MSSIT version serves unchanged; the summary and
    // messages do name the routine and need separate versions.
    MSSITP(EVL, EVERR, TOL, M, ITER, NACC, LPU, IHEAD);
}

void MSSOUT(const double* EVL, const double* EVERR, const double* RTOL, const int* INFO, int NIV, int LPU) {
    summary(kMixed, "MSSIT", EVL, EVERR, RTOL, INFO, NIV, LPU);
}

void SPSOUT(const double* EVL, const double* EVERR, const double* RTOL, const int* INFO, int NIV, int LPU) {
    summary(kMixed, "SPRSIT", EVL, EVERR, RTOL, INFO, NIV, LPU);
}

void MSSERR(int CODE, int I1, int I2, int I3, int LPU, int& IERR) {
    numbered_message(kMixed, "MSSIT", CODE, I1, I2, I3, LPU, IERR);
}

void SPSERR(int CODE, int I1, int I2, int I3, int LPU, int& IERR) {
    numbered_message(kMixed, "SPRSIT", CODE, I1, I2, I3, LPU, IERR);
}

} // namespace zerin

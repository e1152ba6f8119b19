// Common error reporting on the listing: numbered warnings and errors (ZERERR), the framed error
// banner (ERRBNR), the report of an equation-solver failure traced back to its node (ERRSOL), and
// the error trace (TRCSTR) that keeps the "*** ERROR IN ..." lines of a failing call chain.
// None of them stops the run or changes an error counter.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zerin {

/// The opening of a routine's error report: an empty line, then "  *** ERROR IN " NAME " ***".
void error_in(int LPU, std::string_view NAME);
/// error_in with its line at the margin: an empty line, then "*** ERROR IN " NAME " ***".
void error_in_at_margin(int LPU, std::string_view NAME);
/// error_in, then IERR := -1: the routine has failed.
void fail_in(int LPU, std::string_view NAME, int& IERR);
/// One text (lines separated by line feeds) to the error trace on unit LPU (TRCSTR, mode "Store").
void trace_to_unit(int LPU, int LEVEL, std::string_view TEXT);

/// Numbered warning (ICODE > 0) or error (ICODE < 0) with the detecting routine and label.
void ZERERR(std::string_view NAME,      // in   detecting routine
            int ICODE,                  // in   signed message number; 0 = nothing
            int I1,                     // in   integer of the message (codes 104/119: count of X2)
            int I2,                     // in   integer of the message
            double X1,                  // in   real of the message
            std::span<const double> X2, // in   real of the message (codes 104/119: the values)
            std::string_view TEXT,      // in   text of the message
            int LABEL,                  // in   statement label near the detection; 0 = none
            int LPU);                   // in   unit (<= 0: nothing is written)
/// ZERERR with a single real X2.
void ZERERR(std::string_view NAME, int ICODE, int I1, int I2, double X1, double X2, std::string_view TEXT,
            int LABEL, int LPU);
/// Framed error banner naming the reporting and the detecting routine, with an optional text.
void ERRBNR(std::string_view NAME, std::string_view DETECT, std::string_view TEXT, int LPU);
/// Report of a failing equation (IEQ > 0 error, < 0 negative diagonal): node, dof, elements.
void ERRSOL(int IEQ,           // in   signed equation number; 0 = nothing
            int NNP,           // in   number of nodes
            int NPOS,          // in   length of MEQN
            const int* MEQN,   // in   NPOS equation numbers by dof position
            const int* MADOF,  // in   NNP + 1 first positions of the nodes
            const int* MNPEX,  // in   NNP external node numbers
            const int* MELEX,  // in   external element numbers
            const int* MNELNP, // in   NNP counts of connected elements
            const int* MELNP,  // in   MXELNP x NNP connected elements
            int MXELNP,        // in   rows of MELNP
            int LPU,           // in   listing unit
            int& IERR);        // inout error counter (not changed)
/// The elements connected to internal node NODE, as ERRSOL lists them: their count, then one line
/// per element with its external number.
void node_elements(int NODE,          // in   internal node number, 1..NNP
                   const int* MELEX,  // in   external element numbers
                   const int* MNELNP, // in   counts of connected elements per node
                   const int* MELNP,  // in   MXELNP x NNP connected elements
                   int MXELNP,        // in   rows of MELNP
                   int LPU);          // in   output unit
/// NODE, IDOF := node and degree of freedom of equation IEQ; both 0 when not found.
void EQNODE(int IEQ, int& NODE, int& IDOF, int NNP, int NPOS, const int* MEQN, const int* MADOF);
/// LINES on the listing LPU, then on the screen (once when the screen is the listing unit).
void listing_and_screen(int LPU, std::span<const std::string> LINES);

/// Error trace: MODE "Store" writes TEXT to the unit of word 1 (> 0) or keeps it in the trace
/// array (word 1 = -321); MODE "Fetch" copies the kept trace into TEXT.
void TRCSTR(std::int32_t* IUNIT,    // inout trace array (header of 10 words, then the text)
            int LEVEL,              // in   status of the caller (negative after a failure)
            std::string& TEXT,      // inout line to store, or the fetched trace
            std::string_view MODE); // in   "S..." store, "F..." fetch
/// TRCSTR storing a constant text.
void TRCSTR(std::int32_t* IUNIT, int LEVEL, std::string_view TEXT, std::string_view MODE);
/// Second entry of TRCSTR.
void TRCSTR_2(std::int32_t* IUNIT, int LEVEL, std::string& TEXT, std::string_view MODE);
/// Sets IW(1..N) to the blank code 32.
void TRCBLK(std::int32_t* IW, int N);
/// IW(i) := code of TEXT(i), i = 1..N; a character of code 0 leaves its word unchanged.
void TRCPUT(std::string_view TEXT, std::int32_t* IW, int N);
/// Blanks TEXT, then TEXT(i) := low 8 bits of IW(i), i = 1..min(N, length of TEXT).
void TRCGET(std::string& TEXT, const std::int32_t* IW, int N);

/// True when V*V is a finite real: a speed or a mass whose square overflows turns the energies and
/// forces built from it into infinities.
bool square_finite(double V);
/// The detail line of value K of a record whose square overflows:
/// "   Value no  K squares beyond the range of reals : " and V in E14.5 form.
std::string square_overflow_line(int K, double V);

} // namespace zerin

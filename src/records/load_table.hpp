// The unified load table: every load of every load case that is not negligible, one entry per
// node, element or gravity block, with a type code, the node or element it acts on and its values.
// A counting pass in the model phase (Inp_2051) stores the sizes NwLoArr and NwTLoa so that the
// catalogue can book the table; a building pass before the initial element data (Inp_2050) books
// or takes over the table and fills it (LOA_0102).
//
// Table: MPLOADS(c) first entry of load case c (NLDCS + 1 words); per entry MLOANOS (node,
// element, or 0 for gravity), MLOADTYP (11 nodal, 21/22 beam, 31/32/33 other element, 41
// temperature and pressure, 51 gravity) and MPTLOA (first value in TLOA, one word more).
//
// Source blocks (starts of load case 1): CLO nodal, 6 per node; DLO beam, 6 per element; SLO other
// element, 6 words per element of which 4 are used; GLO gravity, 3 per case; TLO temperature, 3 per
// element; PLO pressure, 1 per element. KIND(1..6) switches the six blocks on (non-zero).
#pragma once

#include <cstdint>
#include <vector>

#include "records/phase_state.hpp"

namespace zerin {

/// True when N <= 0 or every |A(i)| <= TOL; a value that is not a number is never negligible.
bool ALLSML(const double* A, int N, double TOL);
/// Number of the three gravity components of load case C above 1e-9 in magnitude (0 to 3).
int NZGRAV(int C, const double* GLO, int LPU, int& IERR);
/// The input load tables the load table is built from: NLDCS load cases of NNP nodes and NEL
/// elements, their six blocks switched on by KIND.
struct LoadTableSources {
    int NLDCS;                  // load cases
    int NEL;                    // elements
    int NNP;                    // nodes
    const double* CLO;          // node loads, 6 per node
    const double* DLO;          // beam loads, 6 per element
    const double* SLO;          // other element loads, 6 per element (4 used)
    const double* GLO;          // gravity loads, 3 per case
    const double* TLO;          // element temperatures, 3 per element
    const double* PLO;          // element pressures, 1 per element
    const int* KIND;            // the blocks taken (non-zero): CLO, DLO, SLO, GLO, TLO, PLO
    const std::int32_t* MLOTYP; // element load types, NEL per case
    const std::int32_t* MADOF;  // positions of the nodes' freedoms
    const std::int32_t* MELTYP; // element types
};

/// The five arrays of the load table.
struct LoadTableArrays {
    std::int32_t* MPLOADS;  // first entry of each load case (NLDCS + 1)
    std::int32_t* MLOANOS;  // node or element of each entry
    std::int32_t* MLOADTYP; // type code of each entry
    std::int32_t* MPTLOA;   // first value of each entry (entries + 1)
    double* TLOA;           // the values
};

/// Counts the table's entries (NWLOARR) and values (NWTLOA) over the six switched blocks. A block
/// holding a value that is not a number is counted and reported (load case and external node or
/// element from MNPEX / MELEX, internal numbers when these are null), IERR decremented.
void CNTLOA(const LoadTableSources& S, int& NWLOARR, int& NWTLOA, const std::int32_t* MNPEX,
            const std::int32_t* MELEX, int LPU, int& IERR);
/// Fills the five table arrays; NWLOARR and NWTLOA are their booked sizes. More entries or values
/// than booked: "*** ERROR IN LOA_0102 ***" with the two numbers on the trace, IERR := -1, and
/// nothing written beyond the booked sizes.
void LOA_0102(const LoadTableSources& S, int NWLOARR, int NWTLOA, const LoadTableArrays& A, int LPU,
              int& IERR);
/// Copies the message file named by ICNAME (256 characters, one per word) to the listing through
/// the error trace; LUNIT < 0 only closes the unit. A file that cannot be opened: IERR := -1.
void MSG_1020(const std::int32_t* ICNAME, int LUNIT, int LPU, int& IERR);
/// Opens file IFILE of the name list ICNAMES (NCHR words per name) on unit LUNITS(IFILE): an
/// existing file when STATUS starts with "o"/"O", else old or new. Failure: IERR := -1.
void INP_0102(int IFILE, const std::int32_t* ICNAMES, int NCHR, const std::int32_t* LUNITS,
              const char* STATUS, int LPU, int& IERR);
/// Counting pass: stores the table's sizes NwLoArr and NwTLoa in MSTRU. Failure: IERR := -1.
void Inp_2051(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Building pass: books the table (or takes over the booked one when it is large enough) and
/// fills it. Failure: IERR := -1.
void Inp_2050(std::int32_t* IW, double* RW, int LPU, int& IERR);

/// This family's part of the model phase's routine table.
std::vector<InpproService> load_table_routines();

} // namespace zerin

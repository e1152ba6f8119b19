// Record-kind sizing routines of the counting pass: format-mixing and forbidden-command checks,
// prescribed motion, super-element nodes, dynamic impact, joint and shell braces, load-case kinds,
// piles and soil, element refinement and blades. None of them builds model data. Counts named in
// capitals are the fields of SIZCTL, changed in place; the element count per node is 1-based by
// internal node number. A stored value that is no 32-bit integer is named by the record cursor and
// fails the routine with its error line.
#pragma once

#include <cstdint>

namespace zerin {

class RecordCursor;

/// Fails when a ZEF record is present in a SESAM model (no NODE record).
void SESMIX(const std::int32_t* IDNOCC, int LTO, int LPU, int& IERR);
/// Fails when a SESAM record is present in a ZEF model.
void ZEFMIX(const std::int32_t* IDNOCC, int LTO, int LPU, int& IERR);
/// Fails when CCOMB is used together with DYNAMIC, STATIC or COMBLOAD.
void Chk_MixCmd(const std::int32_t* IDNOCC, int LTO, int LPU, int& IERR);
/// Prescribed-motion sizing: named values NLDCS, MXLDCX, NWPRDI, NWMPPD, NTHINT, NPDOF; load cases
/// first met go into LDLIST (NLIST words, then zeros). Keeps the largest soil-layer count and the
/// last soil-motion value count from one call to the next (until reset_run_state).
void PDISIZ(std::int32_t* MSTRU,        // inout structure record
            const std::int32_t* IDNOCC, // in    records per identifier
            const double* RW,           // in    record store
            int ISTART,                 // in    first record, 1-based, in reals
            std::int32_t* LDLIST,       // inout load-case list
            int NLIST,                  // in    its length
            int LPU, int& IERR);
/// Super-element record (type 70): nodes x5 .. xn, stiffness words, element counts.
void GEKEY1(RecordCursor& REC,    // in    cursor standing on the GELMNT1 record
            std::int32_t* MELCNT, // inout element count per node
            int NTAB,             // in    entries of MELCNT
            int LPU, int& IERR);
/// Dynamic-impact sizing over all DYNIMPCT records: NNP, NEL, NBEAM, NMA.
void DSHKEY(const std::int32_t* IDFRST, const std::int32_t* IDLAST, const double* RW, int LPU, int& IERR);
/// Joint braces: NJNTNP and the model growth of NJOINT joints at internal nodes JNTNOD; NMAPRJ materials
/// are reserved per joint (1 at formulation 0, else 7 per brace of the average joint, rounded up).
void JNTKEY(const std::int32_t* JNTNOD, // in    internal node of each joint
            const std::int32_t* MELCNT, // in    element count per node
            int IJFORM,                 // in    joint formulation
            std::int32_t& NMAPRJ,       // out   joint material parameters
            int LPU, int& IERR);
/// Shell braces: NTOTBR, NSURNP and the model growth of NSHELL shells at internal nodes SHLNOD.
void UPKEY1(const std::int32_t* SHLNOD, const std::int32_t* MELCNT, int LPU, int& IERR);
/// Fails on a load case given with conflicting load kinds.
void Chk_WaLo(const double* RW, int ISTART, int LPU, int& IERR);
/// Pile and soil sizing: named values of piles, soil and their model growth. Keeps the last layer
/// and segment counts from one call to the next (until reset_run_state).
void PILSIZ(std::int32_t* MSTRU, const std::int32_t* IDNOCC, const double* RW, int ISTART, int LPU,
            int& IERR);
/// Element refinement: extra elements and nodes of the REFINE records.
void ZONSIZ(const std::int32_t* IDFRST, const std::int32_t* IDLAST, const double* RW, int NBEAM,
            std::int32_t& NELZON, std::int32_t& NNPZON, int LPU, int& IERR);
/// Blade sizing: elements of the BLADEGEN records (both results hold the same sum).
void BladSiz(const std::int32_t* IDFRST, const std::int32_t* IDLAST, const double* RW, std::int32_t& NELBLA,
             std::int32_t& NNPBLA, int LPU, int& IERR);

} // namespace zerin

// Load type 6: fluid pressures computed beforehand by an outside fluid solver on a wetted surface.
// The surface (points and polygonal faces) and the pressure of each point at a sequence of times come
// from two plain files (surface, pressures) or from one VTF text file. The load-type routine reads
// them into a second work array inside the record's special data, with the named arrays MSTRU, TIMS,
// PRESS (3 per point and step), ELV (elevation per point and step), MPMENC, MMENC, TCOORD, ELMDCO,
// MPART, MNPEX and MELEX; the member loads and the elevation read them from there.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin {

/// Load-type routine of type 6 (SIZE: asks for the format and the files and counts them; INIT:
/// builds the second work array and reads the files once more).
void LOAI06(double* R,                 // inout the type-6 wave record
            std::string_view MSG,      // in    "SIZE" or "INIT" (first letter counts)
            int& NSIZE,                // out   special data length, in doubles
            const std::int32_t* UNITS, // in    LTI, LTO, LWAVE1, LWAVE2, LWAVE3, NEL, NNP, work space
            int IOUT,                  // in    listing unit
            int& IERR);                // inout error counter
/// Reads the old-format surface file on LUN: IOP 1 the four counts only (out), otherwise the whole
/// file into the arrays, its counts checked against the ones given (in). IERR := -1 on a fault.
void RDMGEO(std::int32_t* MMENC,  // out   NWMENC point numbers of the faces, face after face
            std::int32_t* MPMENC, // out   NSEL + 1 first entries of the faces in MMENC
            int& NSEL,            // inout faces
            int& NSNP,            // inout surface points
            std::int32_t* MPART,  // out   2 x NPART first and last face of each part
            int& NPART,           // inout parts
            int& NWMENC,          // inout face entries
            int IOP,              // in    1 counts, 2 all
            double* TCOORD,       // out   3 x NSNP coordinates
            int LUN,              // in    unit of the open file
            int IOUT,             // in    listing unit
            int& IERR);           // inout -1 on a fault
/// Reads the geometry of the VTF file on LUN: IOP 1 counts points, faces, face entries and parts
/// (out); IOP 2 stores them, the counts in being the room of the arrays. IERR := -1 on a fault.
void Vtf_rGeo(int IOP, int& NSNP, int& NSEL, int& NWMENC, int& NPART, std::int32_t* MNPEX, double* TCOORD,
              std::int32_t* MELEX, std::int32_t* MPMENC, std::int32_t* MMENC, std::int32_t* MPART, int LUN,
              int IOUT, int& IERR);
/// Reads the results of the VTF file on LUN: IOP 1 counts the steps (NSTEP out) and checks their times;
/// IOP 2 also stores the step times in TIMS and, per point and step, the vector in words 1..3 and the
/// scalar in word 6 of PRESS6(6, NSNP, NSTEP). IERR := -1 on a fault.
void Vtf_rRes(int IOP, int& NSTEP, int NSNP, const std::int32_t* MNPEX, double* TIMS, double* PRESS6, int LUN,
              int IOUT, int& IERR);
/// Books the arrays of the second work array IW/RW, reads the files of format FMT (1 old, else VTF)
/// with the counts SIZE found, and stores the named values.
void LOAI06a(std::int32_t* IW, double* RW, int FMT, int NSTEP, int NSEL, int NSNP, int NWMENC, int NPART,
             const std::int32_t* UNITS, int IOUT, int& IERR);
/// The stored field of a type-6 work array: its arrays and counts.
struct PressureField {
    const double* TIMS = nullptr;   // NSTEP times
    const double* PRESS = nullptr;  // PRESS(3, NSNP, NSTEP)
    const double* ELV = nullptr;    // ELV(NSNP, NSTEP)
    const double* TCOORD = nullptr; // TCOORD(3, NSNP)
    int NSTEP = 0, NSNP = 0;
    bool ok = false; // false: an array or count is missing or too short
};
/// The field of the work array IA/A (no messages).
PressureField pressure_field(std::int32_t* IA, double* A, int IOUT);
/// Surface elevation E at time T above the point X (3) from the type-6 work array IA/A.
void Load06c(std::int32_t* IA, double* A, double T, const double* X, double& E, int IOUT, int& IERR);
/// E at time T above X: the nearest surface point's elevation, linear between the bracketing steps;
/// 0 at or before the first time and at or after the last.
void Load06d(double T, const double* X, const double* TIMS, const double* ELV, const double* TCOORD,
             int NSTEP, int NSNP, double& E);
/// Interval of X in column JC of the table TAB(NC, NR): K the row before the first row whose value is
/// X or more and W the weight of row K + 1; K = -NR when X is at or after the last row, -1 at or
/// before the first; K = 0, W = 0 for an empty table.
void ColIntWgt(double X, const double* TAB, int NC, int NR, int JC, int& K, double& W);
/// Expands the N pressures at the start of P into the vectors (0, 0, p) in place (P holds 3 N).
void PressVec(double* P, std::int64_t N);
/// Moves word 6 of each point and step of PRESS(6, NSNP, NSTEP) to ELV(NSNP, NSTEP) and packs the
/// vectors (words 1..3) into PRESS(3, NSNP, NSTEP) in place.
void PressSplit(double* PRESS, double* ELV, int NSNP, int NSTEP);
/// Re-packs the first LDTO rows of the N columns of A(LDFROM, N) into A(LDTO, N) in place.
void CompactLd(double* A, int LDFROM, int LDTO, std::int64_t N);
/// Sea-surface elevation of the type-6 record R at time T above point P (x, y, z, g).
double SEAL06(double T, const double* R, const double* P, int LPU, int& IERR);

} // namespace zerin

// Stand-in for the reader of the old-format surface geometry file (points, parts and polygonal faces
// of a fluid's wetted surface) until the pressure-file load type brings its own. It reads the whole
// format: the fluid coupling needs it to build its maps.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Reads the old-format surface file on LUN (rewound first): IOP 1 the counts NPART, NSNP, NSEL and
/// NWMENC only; otherwise also the part pairs MPART(2, NPART), the coordinates TCOORD(3, NSNP) and
/// the faces: MMENC(NWMENC) the point numbers face after face (the closing negative entry made
/// positive), MPMENC(NSEL + 1) the start of each face. Counts below 1, a point number outside
/// 1 .. NSNP, a face beyond NSEL or entries left over: "*** ERROR IN RDMGEO ***", a detail line and
/// IERR := -1.
void RDMGEO(std::int32_t* MMENC,  // out   face point lists (IOP 2), NWMENC
            std::int32_t* MPMENC, // out   face starts (IOP 2), NSEL + 1
            int& NSEL,            // inout faces (read with IOP 1)
            int& NSNP,            // inout surface points (read with IOP 1)
            std::int32_t* MPART,  // out   first and last face of each part (IOP 2), 2 NPART
            int& NPART,           // inout parts (read with IOP 1)
            int& NWMENC,          // inout face entries (read with IOP 1)
            int IOP,              // in    1 counts, else the whole file
            double* TCOORD,       // out   point coordinates (IOP 2), 3 NSNP
            int LUN,              // in    unit of the open file
            int IOUT,             // in    message unit
            int& IERR);           // out   -1 on failure

} // namespace zerin::standin

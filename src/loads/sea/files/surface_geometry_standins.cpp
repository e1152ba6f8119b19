/*
 * Reads each number of the list as a double and converts counts, face numbers and point numbers to
 * integers only once they prove whole and in range. The caller's arrays are sized by the counts,
 * so a call with IOP 1 comes first; the next call rewinds, rereads the counts and fills the
 * arrays. A refusal can leave them partly filled.
 */
#include "loads/sea/files/surface_geometry_standins.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "platform/edit.hpp"
#include "platform/list_input.hpp"
#include "platform/units.hpp"

namespace zerin::standin {
namespace {

// Sets IERR rather than decrementing it; a good read leaves it untouched, so the caller must clear
// it first.
void refuse(int IOUT, const std::string& detail, int& IERR) {
    unit_write(IOUT, "");
    unit_write(IOUT, "  *** ERROR IN RDMGEO ***");
    unit_write(IOUT, "  " + detail);
    IERR = -1;
}

// A value read as a whole number within 32 bits, else false.
bool whole(double v, std::int64_t& n) {
    // The bound is symmetric, so the absolute value of an accepted number also fits 32 bits.
    if (!std::isfinite(v) || std::fabs(v) > 2147483647.0 || v != std::trunc(v)) return false;
    n = static_cast<std::int64_t>(v);
    return true;
}

} // namespace

void RDMGEO(std::int32_t* MMENC, std::int32_t* MPMENC, int& NSEL, int& NSNP, std::int32_t* MPART, int& NPART,
            int& NWMENC, int IOP, double* TCOORD, int LUN, int IOUT, int& IERR) {
    unit_rewind(LUN);
    // -- the counts --
    double c[4] = {};
    if (read_list_reals(LUN, c, 4).status != ListRead::Ok)
        return refuse(IOUT, "Cannot read the counts of the surface file on unit : " + ed::I(LUN, 4), IERR);
    std::int64_t n[4] = {};
    for (int k = 0; k < 4; ++k)
        if (!whole(c[k], n[k]) || n[k] < 1)
            return refuse(IOUT, "Illegal count in the surface file : " + ed::G(c[k], 14, 6), IERR);
    NPART = static_cast<int>(n[0]);
    NSNP = static_cast<int>(n[1]);
    NSEL = static_cast<int>(n[2]);
    NWMENC = static_cast<int>(n[3]);
    if (IOP == 1) return;
    // -- part pairs, coordinates and face entries, in one list --
    const std::int64_t np = 2LL * NPART, nc = 3LL * NSNP, total = np + nc + NWMENC;
    // The list reader takes its length as an int, so the 64-bit total must fit one.
    if (total > 2147483647LL) return refuse(IOUT, "Surface file too large", IERR);
    std::vector<double> v(static_cast<std::size_t>(total), 0.0);
    if (read_list_reals(LUN, v.data(), static_cast<int>(total)).status != ListRead::Ok)
        return refuse(IOUT, "Cannot read the parts, points and faces of the surface file", IERR);
    for (std::int64_t k = 0; k < np; ++k) {
        std::int64_t f = 0;
        if (!whole(v[k], f) || f < 1 || f > NSEL)
            return refuse(IOUT,
                          "Illegal face number of part " + ed::I(static_cast<int>(k / 2 + 1), 8) + " : " +
                              ed::G(v[k], 14, 6),
                          IERR);
        MPART[k] = static_cast<std::int32_t>(f);
    }
    for (std::int64_t k = 0; k < nc; ++k) TCOORD[k] = v[np + k];
    // -- the faces: each ends at its first negative entry, bounded by NSEL faces and NWMENC entries --
    MPMENC[0] = 1;
    int faces = 0;
    for (int k = 0; k < NWMENC; ++k) {
        std::int64_t p = 0;
        if (!whole(v[np + nc + k], p) || p == 0 || std::llabs(p) > NSNP)
            return refuse(IOUT,
                          "Illegal point number in face entry " + ed::I(k + 1, 8) + " : " +
                              ed::G(v[np + nc + k], 14, 6),
                          IERR);
        // Tested before storing: an entry after NSEL closed faces is refused, which keeps the
        // index below within MPMENC[NSEL].
        if (faces >= NSEL) return refuse(IOUT, "More faces than counted : " + ed::I(NSEL, 8), IERR);
        MMENC[k] = static_cast<std::int32_t>(std::llabs(p));
        // k + 2 is the 1-based position after the closing entry: entries 1 2 -3 4 5 6 -7 give the
        // starts 1, 4, 8.
        if (p < 0) MPMENC[++faces] = k + 2;
    }
    // A last face without its negative entry is not counted, so it is caught here.
    if (faces != NSEL || MPMENC[NSEL] - 1 != NWMENC)
        return refuse(IOUT, "Faces found " + ed::I(faces, 8) + ", counted " + ed::I(NSEL, 8), IERR);
}

} // namespace zerin::standin

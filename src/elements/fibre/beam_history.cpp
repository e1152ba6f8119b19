/*
 * Fills the history record of a beam before its first step. Beam10, Beam30 and Beam50 pass their
 * kind to initiate, which checks the material, builds the section points, compares the record
 * length and only then writes the header, geometry, axes and points. Fibre beams and bars also get
 * their stations and a starting temperature in both state blocks. Besides the record, the model's
 * own offset and rotation arrays can be changed for a fibre beam.
 */
#include "elements/fibre/beam_history.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/geometry.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "common/transformations.hpp"
#include "elements/fibre/beam_record.hpp"
#include "elements/fibre/section_points.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

enum class Kind { Fibre = 1, Bar = 3, Link = 5 };

const char* routine(Kind K) {
    return K == Kind::Fibre ? "Beam10" : K == Kind::Bar ? "Beam30" : "Beam50";
}

// A multilinear material needs increasing strains at its corners (yield, end of hardening, rupture).
bool curve_ok(const double* PMAT, int LPU) {
    // Only the material whose sixth word rounds to -3 is checked. The yield strain is stress over
    // modulus, so 400 over 200000 gives 0.002, which must lie below PMAT[7], and that below
    // PMAT[9].
    if (std::lround(PMAT[5]) != -3) return true;
    const double e1 = PMAT[2] / PMAT[0], e2 = PMAT[7], e3 = PMAT[9];
    if (PMAT[0] > 0.0 && e1 < e2 && e2 < e3) return true;
    unit_write(LPU, "    Strains of the material curve must increase: " + ed::E(e1, 12, 4) +
                        ed::E(e2, 12, 4) + ed::E(e3, 12, 4));
    return false;
}

// IERR is set to -1 on failure and otherwise left alone, so the caller has to clear it beforehand.
void initiate(Kind K, int IEL, const BeamModel& M, double* H, int LEN, int LPU, int& IERR) {
    auto fail = [&] {
        unit_write(LPU, std::string("*** ERROR IN ") + routine(K) + " ***");
        IERR = -1;
    };
    const int g = M.MELGEO[IEL - 1], mat = M.MELMAT[IEL - 1];
    const int mtyp = M.MATYP[mat - 1];
    const double* pmat = M.TMAPA + static_cast<long>(mat - 1) * M.MXMAPR;
    const double* prop = M.TGEPA + static_cast<long>(g - 1) * M.MXGEPR;
    int ncomp = 0;
    // The state size follows the material: 20 words per point for type 1, 2 for type 10. A link
    // also takes types above 10; other types are refused.
    if (mtyp == 1)
        ncomp = 20;
    else if (mtyp == 10 || (K == Kind::Link && mtyp >= 10))
        ncomp = 2;
    else
        return fail();
    if (K != Kind::Link && mtyp == 1 && !curve_ok(pmat, LPU)) return fail();

    // -- integration grid --
    const std::int32_t* iw = M.MELINT + 3L * (IEL - 1);
    // A station count of 0 in the input stands for 3.
    int nis = iw[0] == 0 ? 3 : iw[0], nip = 1;
    std::vector<double> pts;
    int code = 0;
    if (K == Kind::Fibre) {
        const double* dim = M.TCRGEO + static_cast<long>(g - 1) * M.MXGEPR;
        pts.resize(3 * std::max(1, section_point_count(iw, M.MGETYP[g - 1], dim)));
        int e = 0;
        Beam3D_Int(iw, dim, prop, M.MGETYP[g - 1], nis, nip, pts.data(), LPU, e);
        if (e != 0) return fail();
        code = ExtPtCode(nip, pts.data());
    } else {
        // A bar or link has a single point at the section's origin that carries the whole area
        // prop[0].
        pts = {0.0, 0.0, prop[0]};
    }
    // Compared before the first write to H, because the fill and the layout below rely on LEN
    // matching the grid just built.
    if (beam_record_length(nis, nip, ncomp) != LEN) {
        unit_write(LPU, "    History length " + ed::I(LEN, 8) + " expected " +
                            ed::I(beam_record_length(nis, nip, ncomp), 8));
        return fail();
    }
    std::fill(H, H + LEN, 0.0);
    beam_record_layout(H, nis, nip, ncomp);
    const BeamRecord r{H};

    // -- length history of a link --
    int hist = 0;
    if (K == Kind::Link) {
        const int ext = nint_code(pmat[4]);
        // A number below 1 means that the link has no length history, and hist stays 0.
        if (ext >= 1) {
            hist = M.MEXHST != nullptr ? LOCINT(ext, M.MEXHST, M.NTHIST) : 0;
            if (hist < 1) {
                fail();
                unit_write(LPU, "*** Nonexistent History : " + ed::I(ext, 8));
                return;
            }
        }
    }

    // -- offsets: a fibre beam never keeps them --
    const int p = M.MPMNPC[IEL - 1];
    // The offsets are cleared in the model itself, and before COOELM is called, so that the end
    // coordinates are formed without them.
    if (K == Kind::Fibre && (M.MELECC[p - 1] != 0 || M.MELECC[p] != 0)) {
        unit_write(6, " Member Offset Removed for Riser Element...");
        M.MELECC[p - 1] = M.MELECC[p] = 0;
    }
    double xyz[6];
    int e = 0;
    COOELM(IEL, xyz, M.MNPC, M.MPMNPC, M.MELECC, M.TCOORD, M.ECC, 9, 2, LPU, e);
    if (e != 0) return fail();
    const int n1 = M.MNPC[p - 1], n2 = M.MNPC[p];
    r.w(14) = DISTPP(xyz, xyz + 3);
    if (K != Kind::Link) {
        r.w(15) = prop[0];
        r.w(16) = prop[1];
    }
    // Words 17 to 22 hold the two ends, 23 to 28 their distances from the nodes.
    // fibre_moment_beyond_capacity passes over a beam with any of the latter not zero.
    for (int j = 0; j < 3; ++j) {
        r.w(17 + j) = xyz[j];
        r.w(20 + j) = xyz[3 + j];
        r.w(23 + j) = xyz[j] - M.TCOORD[3 * (n1 - 1) + j];
        r.w(26 + j) = xyz[3 + j] - M.TCOORD[3 * (n2 - 1) + j];
    }
    double* t = M.TROT + 9L * (IEL - 1);
    // Axes are computed only where these three terms are practically zero; a matrix already
    // present is kept and copied to the record as it is.
    if (K == Kind::Fibre && std::fabs(t[0]) + std::fabs(t[3]) + std::fabs(t[6]) < 1e-10) {
        double t12[12];
        BTRAN1(IEL, M.MELLOC, M.ZLOC, xyz, t12, LPU, e);
        if (e != 0) return fail();
        std::copy(t12, t12 + 9, t);
    }
    std::copy(t, t + 9, r.at(29));
    if (K == Kind::Fibre) {
        // Words 38 and 39 change meaning with the kind: for a fibre beam the axes flag and the
        // extreme-point code that Beam13 reads back, for a link its material type and history
        // position.
        r.w(38) = iw[2] == 1 ? 1.0 : 0.0;
        r.w(39) = code;
    } else if (K == Kind::Link) {
        r.w(38) = mtyp;
        r.w(39) = hist;
        r.w(40) = r.w(14);
    }
    std::copy(pts.begin(), pts.begin() + 3 * nip, r.points());
    if (K == Kind::Link) return;
    int n = nis;
    BINPOL(0, LPU, n, r.stations(), e);
    if (e != 0) return fail();
    // Both blocks start at the same temperature, so current and converged states agree before the
    // first step.
    Beam10a(r.nis(), nip, ncomp, r.blockA(), M.TEMPT[0]);
    Beam10a(r.nis(), nip, ncomp, r.blockB(), M.TEMPT[0]);
}

} // namespace

void Beam10(int IEL, const BeamModel& M, double* H, int LEN, int LPU, int& IERR) {
    initiate(Kind::Fibre, IEL, M, H, LEN, LPU, IERR);
}

void Beam30(int IEL, const BeamModel& M, double* H, int LEN, int LPU, int& IERR) {
    initiate(Kind::Bar, IEL, M, H, LEN, LPU, IERR);
}

void Beam50(int IEL, const BeamModel& M, double* H, int LEN, int LPU, int& IERR) {
    initiate(Kind::Link, IEL, M, H, LEN, LPU, IERR);
}

void Beam10a(int NIS, int NIP, int NCOMP, double* SA, double T) {
    // States of fewer than 20 words are left untouched; in the longer ones the temperature is the
    // fifth word.
    if (NCOMP < 20) return;
    double* p = SA + 6 * NIS;
    for (int k = 0; k < NIS * NIP; ++k) p[k * NCOMP + 4] = T;
}

// Packs the points of least y, greatest y, least z and greatest z into one integer, two digits for
// each of the last three, so point numbers must stay below 100. Ties keep the first point: corners
// (-1,-1), (1,-1), (1,1), (-1,1) give 1, 2, 1, 3, hence 1020103. Coordinates have to lie within
// 1e6 of the origin to be found.
int ExtPtCode(int NIP, const double* PTS) {
    double ymin = 1e6, ymax = -1e6, zmin = 1e6, zmax = -1e6;
    int a = 0, b = 0, c = 0, d = 0;
    for (int k = 1; k <= NIP; ++k) {
        const double y = PTS[3 * (k - 1)], z = PTS[3 * (k - 1) + 1];
        if (y < ymin) ymin = y, a = k;
        if (y > ymax) ymax = y, b = k;
        if (z < zmin) zmin = z, c = k;
        if (z > zmax) zmax = z, d = k;
    }
    return 1000000 * a + 10000 * b + 100 * c + d;
}

} // namespace zerin

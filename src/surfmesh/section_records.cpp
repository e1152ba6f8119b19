#include "surfmesh/section_records.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "common/element_types.hpp"
#include "model/section_constants.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "surfmesh/surface_model.hpp"

namespace zerin {

using surf::sp;

namespace {

// Geometry record G1 .. G(LEN) of one cross-section; values beyond the record read as 0.
struct Geo {
    const double* G;
    int LEN;
    double operator()(int i) const { return i <= LEN ? G[i - 1] : 0.0; }
};

// Element type as the section rules see it: 492 counts as a beam, codes above 1000 lose 1000.
int section_type(int T) {
    if (T == 492) return 15;
    return T > 1000 ? T - 1000 : T;
}

// Words of a section record that a beam of geometry type C needs (0: no rule, word 1 only).
int beam_words(int C, int MXGEPR) {
    switch (C) {
    case 1:
    case 4:
        return 4;
    case 2:
    case 3:
    case 5:
        return 10;
    case 9:
        return 4 + MXGEPR;
    default:
        return 1;
    }
}

// " Section record too short ..." naming the lengths.
void too_short(int LPU, int IEL, int HAVE, int NEED) {
    unit_write(LPU, " Section record too short for element" + ed::I(IEL, 8) + ":" + ed::I(HAVE, 6) +
                        " words, needed" + ed::I(NEED, 6));
}

// Fills section record R of a beam of geometry type C (1 to 5 or 9) from G, and the mesh
// densities MESH when given. A general section (type 4) of sub-type 1 is a tube; the type used is
// returned in C. False when the section routine fails on the computed-area path.
bool beam_record(int& C, const Geo& G, double* R, std::int32_t* MESH, int LPU) {
    auto dens = [&](int n, int w1, int w2) {
        if (MESH == nullptr) return;
        for (int i = 0; i < n; ++i) MESH[i] = i == 1 ? w2 : w1;
    };
    double A = 0.0;
    if (C == 4) {
        const int n = surf::nint(G(G.LEN));
        if (n == 1) {
            C = 1;
        } else if (n >= 2 && n <= 5) {
            // the section routine may complete its input, so it works on a copy
            std::array<double, 64> g{}, p{};
            std::copy_n(G.G, std::min(G.LEN, 64), g.begin());
            int e = 0;
            GEO2CR(g.data(), p.data(), n, LPU, e);
            if (e != 0) return false;
            A = p[0];
        } else {
            A = G(1);
        }
    }
    switch (C) {
    case 1:
        R[0] = 1.0;
        R[1] = G(2) / 2.0;
        R[2] = G(6) > 1.0e-6 ? G(6) / 2.0 : G(2) / 2.0;
        R[3] = G(3);
        dens(2, 4, 8);
        break;
    case 2:
        R[0] = 2.0;
        R[1] = G(5), R[2] = G(3), R[3] = G(1);
        R[4] = G(5), R[5] = G(3), R[6] = G(12) >= sp(0.001f) ? G(12) : G(1);
        R[7] = G(2), R[8] = G(4), R[9] = G(6);
        dens(4, 4, 4);
        break;
    case 3:
        R[0] = 3.0;
        R[1] = G(5), R[2] = G(5), R[3] = G(1);
        R[4] = G(5), R[5] = G(5), R[6] = G(10) >= sp(0.001f) ? G(10) : G(1);
        R[7] = G(2), R[8] = G(4), R[9] = G(3);
        dens(4, 4, 4);
        break;
    case 4: {
        const double r = std::sqrt(A / sp(3.14f));
        R[0] = 1.0;
        R[1] = R[2] = r;
        R[3] = r / 10.0;
        dens(2, 4, 4);
        break;
    }
    case 5:
        R[0] = 6.0;
        R[1] = G(1) + G(2), R[2] = G(5), R[3] = G(1) + G(2), R[4] = G(5);
        R[5] = G(7), R[6] = G(9), R[7] = G(10), R[8] = G(13), R[9] = G(11);
        dens(3, 4, 4);
        break;
    case 9:
        R[0] = 4.0;
        for (int i = 1; i <= G.LEN; ++i) R[3 + i] = G(i);
        break;
    default:
        break;
    }
    return true;
}

} // namespace

void SI_get_CroPar(int IEL, int MXGEPR, int NCLEAR, const std::int32_t* MELTYP, const std::int32_t* MELGEO,
                   const std::int32_t* MSUTYP, std::int32_t* MESHPR, const double* TSUGEO, double* CROPAR,
                   int LPU, int& IERR) {
    auto fail = [&] {
        IERR -= 1;
        unit_write(LPU, "*** ERROR IN SI_get_CroPar ***");
    };
    std::fill(CROPAR, CROPAR + std::max(NCLEAR, 0), 0.0);
    if (NCLEAR < 1) {
        too_short(LPU, IEL, NCLEAR, 1);
        return fail();
    }
    // -- the body kind of the element type; only beams go on --
    const int t = section_type(MELTYP[IEL - 1]);
    CROPAR[0] = t == kBeamSpringType ? 10.0 : (t == kQuadShellType || t == kPlateType) ? 20.0 : t;
    if (t != kBeamType) return fail();
    const int g = MELGEO[IEL - 1];
    if (g < 1) {
        unit_write(LPU, " No cross-section for element" + ed::I(IEL, 8));
        return fail();
    }
    int c = MSUTYP[g - 1];
    const Geo G{TSUGEO + static_cast<std::int64_t>(g - 1) * MXGEPR, MXGEPR};
    // the record must hold every word of the section (an arbitrary section copies its whole
    // geometry record from word 5 on)
    const int need = beam_words(c, MXGEPR);
    if (need > NCLEAR) {
        too_short(LPU, IEL, NCLEAR, need);
        return fail();
    }
    if (!beam_record(c, G, CROPAR, MESHPR, LPU)) return fail();
}

void ZETOMO(int NEL, int /*ISPARE*/, int MXGEPR, int NCROPA, const std::int32_t* MELTYP,
            const std::int32_t* MELGEO, const std::int32_t* MGETYP, const double* TCRGEO, double* CRODAT,
            int NNP, int MODE, const double* NODREC, double* COORD, int LPU, int& IERR) {
    if (NEL > 0 && NCROPA > 0) std::fill(CRODAT, CRODAT + static_cast<std::int64_t>(NEL) * NCROPA, 0.0);
    // -- node coordinates --
    for (int k = 1; k <= NNP; ++k) {
        const double* n = NODREC + 9 * static_cast<std::int64_t>(k - 1);
        double* x = COORD + 3 * static_cast<std::int64_t>(k - 1);
        if (MODE == 1)
            x[0] = n[7], x[1] = n[2], x[2] = n[3];
        else
            x[0] = n[0], x[1] = n[1], x[2] = n[2];
    }
    // -- one section record per element --
    for (int e = 1; e <= NEL; ++e) {
        double* R = CRODAT + static_cast<std::int64_t>(e - 1) * NCROPA;
        const int t = section_type(MELTYP[e - 1]);
        const bool needs_geometry = t == kQuadShellType || t == kPlateType || t == kBuoyancyElementType ||
                                    t == kBuoyancyElement4Type || t == kIceFeatureType || t == kBeamType;
        const int g = needs_geometry ? MELGEO[e - 1] : 0;
        if (needs_geometry && g < 1) {
            unit_write(LPU, " No cross-section for element" + ed::I(e, 8));
            unit_write(LPU, " ***  ERROR IN ZETOMO      **");
            IERR -= 1;
            return;
        }
        const Geo G{needs_geometry ? TCRGEO + static_cast<std::int64_t>(g - 1) * MXGEPR : nullptr, MXGEPR};
        const int c = t == kBeamType ? MGETYP[g - 1] : 0;
        // words of the record this element needs
        int need = 1;
        if ((t == kQuadShellType || t == kPlateType) && G(2) > 1.0)
            need = 4 + MXGEPR;
        else if (t == kBuoyancyElementType || t == kBuoyancyElement4Type)
            need = 2;
        else if (t == kIceFeatureType)
            need = 11;
        else if (t == kBeamType)
            need = c == 6 ? 1 + MXGEPR : c == 13 ? 7 : c == 14 ? 4 + MXGEPR : beam_words(c, MXGEPR);
        if (need > NCROPA) {
            too_short(LPU, e, NCROPA, need);
            unit_write(LPU, " ***  ERROR IN ZETOMO      **");
            IERR -= 1;
            return;
        }
        switch (t) {
        case kBeamSpringType:
            R[0] = 10.0;
            break;
        case kQuadShellType:
        case kPlateType:
            R[0] = 20.0;
            if (G(2) > 1.0) {
                R[0] = 21.0;
                for (int i = 1; i <= MXGEPR; ++i) R[3 + i] = G(i);
            }
            break;
        case kTriShellType:
            R[0] = 25.0;
            break;
        case kEightNodeShellType:
            R[0] = 28.0;
            break;
        case kBuoyancyElementType:
            if (surf::nint(G(1)) == 1) R[0] = 11.0, R[1] = G(2) / 2.0;
            break;
        case kBuoyancyElement4Type:
            if (surf::nint(G(1)) == 4) R[0] = 12.0, R[1] = G(2);
            break;
        case kIceFeatureType:
            R[0] = 15.0;
            for (int i = 1; i <= 10; ++i) R[i] = G(i);
            break;
        case kBeamType: {
            R[0] = 15.0;
            int cc = c;
            if (cc >= 1 && cc <= 5) {
                if (!beam_record(cc, G, R, nullptr, LPU)) {
                    unit_write(LPU, " ***  ERROR IN ZETOMO      **");
                    IERR -= 1;
                    return;
                }
                // zone-mesh parameters of the cone
                if (cc == 1 && NCROPA >= 20)
                    for (int i = 7; i <= 10; ++i) R[9 + i] = G(i);
            } else if (cc == 6) {
                R[0] = 9.0;
                for (int i = 1; i <= MXGEPR; ++i) R[i] = G(i);
            } else if (cc == 9 || cc == 14) {
                R[0] = cc == 9 ? 4.0 : 14.0;
                for (int i = 1; i <= MXGEPR; ++i) R[3 + i] = G(i);
            } else if (cc == 13) {
                R[0] = 13.0;
                for (int i = 1; i <= 3; ++i) R[3 + i] = G(i);
            }
            break;
        }
        default:
            R[0] = t;
            break;
        }
    }
}

} // namespace zerin

#include "surfmesh/body_dispatch.hpp"

#include <algorithm>

#include "common/lists.hpp"
#include "platform/units.hpp"
#include "surfmesh/bar_composite.hpp"
#include "surfmesh/box_body.hpp"
#include "surfmesh/cone_body.hpp"
#include "surfmesh/face_bodies.hpp"
#include "surfmesh/line_mesh.hpp"
#include "surfmesh/profile_bodies.hpp"
#include "surfmesh/solid_bodies.hpp"
#include "surfmesh/submodel_surface.hpp"
#include "surfmesh/surface_model.hpp"
#include "surfmesh/wing_ice.hpp"

namespace zerin {

namespace {

// One body kind: its code, name and the defaults of density words 1 to 4 (-1: none set).
struct BodyKind {
    int code;
    const char* name;
    int dens[4];
};

// The body kinds; ARBCLS and CHANNL have no generator.
constexpr BodyKind kKinds[] = {
    {1, "CONE", {2, 8, -1, -1}},      {2, "IPROF", {2, 1, 2, 2}},          {3, "BOX", {2, 1, 1, 1}},
    {4, "ARBOPN", {2, -1, -1, -1}},   {5, "ARBCLS", {-1, -1, -1, -1}},     {6, "LSECT", {2, 1, 1, 0}},
    {7, "CHANNL", {-1, -1, -1, -1}},  {8, "LINE", {-1, -1, -1, -1}},       {9, "WING", {-1, -1, -1, -1}},
    {10, "SPRING", {-1, -1, -1, -1}}, {11, "SPHERE", {-1, -1, -1, -1}},    {12, "PONTOON", {-1, -1, -1, -1}},
    {13, "BAR", {-1, -1, -1, -1}},    {14, "Composite", {-1, -1, -1, -1}}, {15, "ICE", {2, 16, -1, -1}},
    {20, "MEMBRN", {1, 1, -1, -1}},   {21, "STFPAN", {-1, -1, -1, -1}},    {25, "SHELL3", {1, 1, -1, -1}},
    {28, "QUAD-8", {1, 1, -1, -1}},   {181, "SpudCan", {3, 8, -1, -1}},    {480, "SoilDisc", {2, 8, -1, -1}},
};

} // namespace

void MOVEX1(int IEL, int& NODE, int& NPAN, const double* ECOORD, const double* CROPAR, const double* TRANS,
            std::int32_t* MNPC, std::int32_t* MPNPC, double* XYZ, std::int32_t* OWNER, double* ETA,
            double* YZ, double* VAL, int NROW, std::int32_t* MESHPR, const double* SUBDAT,
            const std::int32_t* SUBLST, int NSUBM, const std::int32_t* SUBPOS, int LPU, int& IERR, int MXNOD,
            int MXPNL) {
    // -- an element with a shell sub-model takes the sub-model's own mesh; no kind dispatch
    // follows. The sub-model's work array begins at its real position in SUBDAT, which is both
    // its integer and its real view (the lookups only read it) --
    if (NSUBM >= 1) {
        const int p = LOCINT(IEL, SUBLST, NSUBM);
        if (p > 0) {
            double* sub = const_cast<double*>(SUBDAT) + (SUBPOS[p - 1] - 1);
            int e = 0;
            MOVSSH(IEL, reinterpret_cast<std::int32_t*>(sub), sub, NODE, NPAN, TRANS, ECOORD, MNPC, MPNPC,
                   XYZ, OWNER, ETA, YZ, VAL, NROW, LPU, e, MXNOD, MXPNL);
            if (e != 0) {
                unit_write(LPU, "*** ERROR IN MOVEX1 ***");
                IERR = -1;
            }
            return;
        }
    }

    // -- body kind and its density defaults (only words below 1 change) --
    const int k = surf::nint(CROPAR[0]);
    const BodyKind* kind = nullptr;
    for (const BodyKind& b : kKinds)
        if (b.code == k) kind = &b;
    if (kind == nullptr) return;
    for (int w = 0; w < 4; ++w)
        if (kind->dens[w] >= 0 && MESHPR[w] < 1) MESHPR[w] = kind->dens[w];

    // -- the generator --
    int e = 0;
    switch (k) {
    case 1:
        CONE(NODE, NPAN, MNPC, ECOORD, XYZ, CROPAR, TRANS, IEL, OWNER, ETA, YZ, MPNPC, VAL, NROW, MESHPR, LPU,
             e, MXNOD, MXPNL);
        break;
    case 2:
        IPROF(NODE, NPAN, MNPC, ECOORD, XYZ, CROPAR, TRANS, IEL, OWNER, ETA, YZ, VAL, NROW, MESHPR, MPNPC,
              LPU, e, MXNOD, MXPNL);
        break;
    case 3:
        BOX(NODE, NPAN, MNPC, ECOORD, XYZ, CROPAR, TRANS, IEL, OWNER, ETA, YZ, VAL, NROW, MESHPR, MPNPC, LPU,
            e, MXNOD, MXPNL);
        break;
    case 4:
        ARBOPN(NODE, NPAN, MNPC, ECOORD, XYZ, CROPAR, TRANS, IEL, OWNER, ETA, YZ, VAL, NROW, MESHPR, MPNPC,
               LPU, e, MXNOD, MXPNL);
        break;
    case 6:
        LSECT(NODE, NPAN, MNPC, ECOORD, XYZ, CROPAR, TRANS, IEL, OWNER, ETA, YZ, VAL, NROW, MESHPR, MPNPC,
              LPU, e, MXNOD, MXPNL);
        break;
    case 20:
        SUPMEM(NODE, NPAN, MNPC, ECOORD, XYZ, CROPAR, TRANS, IEL, OWNER, ETA, YZ, MPNPC, MESHPR[0], MESHPR[1],
               NROW, VAL, LPU, e, MXNOD, MXPNL);
        break;
    case 21:
        StiffPan1(NODE, NPAN, MNPC, ECOORD, XYZ, CROPAR, TRANS, IEL, OWNER, ETA, YZ, VAL, NROW, MESHPR, MPNPC,
                  LPU, e, MXNOD, MXPNL);
        break;
    case 25:
        MOVSH3(NODE, NPAN, MNPC, ECOORD, XYZ, CROPAR, TRANS, IEL, OWNER, ETA, YZ, MPNPC, MESHPR[0], MESHPR[1],
               NROW, VAL, LPU, e, MXNOD, MXPNL);
        break;
    case 28: {
        // the eight-node shell moves its corners to the front of the coordinates it is given: a
        // copy of the caller's, whose coordinates stay as they were
        double corners[24];
        std::copy(ECOORD, ECOORD + 24, corners);
        SHELL8(NODE, NPAN, MNPC, corners, XYZ, CROPAR, TRANS, IEL, OWNER, ETA, YZ, MPNPC, MESHPR[0],
               MESHPR[1], NROW, VAL, LPU, e, MXNOD, MXPNL);
        break;
    }
    case 8:
        Line(NODE, NPAN, MNPC, ECOORD, XYZ, CROPAR, TRANS, IEL, OWNER, ETA, YZ, VAL, NROW, MESHPR, MPNPC, LPU,
             e, MXNOD, MXPNL);
        break;
    case 9:
    case 13:
    case 15: // wing, bar and ice take the same arguments
        (k == 9    ? MOVWNG
         : k == 13 ? MOVBAR
                   : MOVICE)(NODE, NPAN, MNPC, ECOORD, XYZ, CROPAR, TRANS, IEL, OWNER, ETA, YZ, VAL, NROW,
                             MESHPR, MPNPC, LPU, e, MXNOD, MXPNL);
        break;
    case 10:
        MOVSPR(NODE, NPAN, MNPC, ECOORD, XYZ, CROPAR, TRANS, IEL, OWNER, ETA, YZ, MPNPC, LPU, e, MXNOD,
               MXPNL);
        break;
    case 11:
        SPHERE(NODE, NPAN, MNPC, ECOORD, XYZ, CROPAR, TRANS, IEL, OWNER, ETA, YZ, MPNPC, MESHPR, LPU, e,
               MXNOD, MXPNL);
        break;
    case 12:
        Pontoon(NODE, NPAN, MNPC, ECOORD, XYZ, CROPAR, TRANS, IEL, OWNER, ETA, YZ, MPNPC, MESHPR, NROW, VAL,
                LPU, e, MXNOD, MXPNL);
        break;
    case 14:
        MOVCMP(NODE, NPAN, MNPC, ECOORD, XYZ, CROPAR, TRANS, IEL, OWNER, ETA, YZ, VAL, NROW, MESHPR, MPNPC,
               LPU, e, MXNOD, MXPNL);
        break;
    case 181: // the spudcan's own axes stand in the section record from word 4 on
        SpudCan(NODE, NPAN, MNPC, ECOORD, XYZ, CROPAR, CROPAR + 3, IEL, OWNER, ETA, YZ, MPNPC, MESHPR, NROW,
                VAL, LPU, e, MXNOD, MXPNL);
        break;
    case 480: // the disc's own axes stand in the section record from word 5 on
        SoilDisc(NODE, NPAN, MNPC, ECOORD, XYZ, CROPAR, CROPAR + 4, IEL, OWNER, ETA, YZ, MPNPC, MESHPR, NROW,
                 VAL, LPU, e, MXNOD, MXPNL);
        break;
    default:
        break;
    }
    if (e != 0) {
        unit_write(LPU, "*** ERROR IN MOVEX1 ***");
        IERR = -1;
    }
}

} // namespace zerin

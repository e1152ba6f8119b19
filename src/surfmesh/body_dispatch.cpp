#include "surfmesh/body_dispatch.hpp"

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

// A body generator: appends the surface of one element to the surface model.
using BodyGenerator = void (*)(const surf::ElementSurface&, int&);

// One body kind: its code, name, the defaults of density words 1 to 4 (-1: none set), its
// generator (none: nothing is made) and the section-record word from which the body's own axes
// stand in the record (0: the element axes).
struct BodyKind {
    int code;
    const char* name;
    int dens[4];
    BodyGenerator make;
    int axes_word = 0;
};

// The body kinds; ARBCLS and CHANNL have no generator.
constexpr BodyKind kKinds[] = {
    {1, "CONE", {2, 8, -1, -1}, CONE},
    {2, "IPROF", {2, 1, 2, 2}, IPROF},
    {3, "BOX", {2, 1, 1, 1}, BOX},
    {4, "ARBOPN", {2, -1, -1, -1}, ARBOPN},
    {5, "ARBCLS", {-1, -1, -1, -1}, nullptr},
    {6, "LSECT", {2, 1, 1, 0}, LSECT},
    {7, "CHANNL", {-1, -1, -1, -1}, nullptr},
    {8, "LINE", {-1, -1, -1, -1}, Line},
    {9, "WING", {-1, -1, -1, -1}, MOVWNG},
    {10, "SPRING", {-1, -1, -1, -1}, MOVSPR},
    {11, "SPHERE", {-1, -1, -1, -1}, SPHERE},
    {12, "PONTOON", {-1, -1, -1, -1}, Pontoon},
    {13, "BAR", {-1, -1, -1, -1}, MOVBAR},
    {14, "Composite", {-1, -1, -1, -1}, MOVCMP},
    {15, "ICE", {2, 16, -1, -1}, MOVICE},
    {20, "MEMBRN", {1, 1, -1, -1}, SUPMEM},
    {21, "STFPAN", {-1, -1, -1, -1}, StiffPan1},
    {25, "SHELL3", {1, 1, -1, -1}, MOVSH3},
    {28, "QUAD-8", {1, 1, -1, -1}, SHELL8},
    {181, "SpudCan", {3, 8, -1, -1}, SpudCan, 4},   // the spudcan's own axes from word 4 on
    {480, "SoilDisc", {2, 8, -1, -1}, SoilDisc, 5}, // the disc's own axes from word 5 on
};

} // namespace

void MOVEX1(const surf::ElementSurface& IN, const ShellSubModelList& SUB, int& IERR) {
    // The body reads the fields under their own short names.
    const int IEL = IN.IEL, LPU = IN.LPU, NSUBM = SUB.NSUBM;
    const double *CROPAR = IN.CROPAR, *SUBDAT = SUB.SUBDAT;
    std::int32_t* MESHPR = IN.MESHPR;
    const std::int32_t *SUBLST = SUB.SUBLST, *SUBPOS = SUB.SUBPOS;
    // -- the body kind (unknown kinds: none) --
    const int k = surf::nint(CROPAR[0]);
    const BodyKind* kind = nullptr;
    for (const BodyKind& b : kKinds)
        if (b.code == k) kind = &b;

    // -- the element and the surface model, as every generator takes them --
    const surf::ElementSurface ES{
        .IEL = IEL,
        .ECOORD = IN.ECOORD,
        .CROPAR = CROPAR,
        .TRANS = kind != nullptr && kind->axes_word > 0 ? CROPAR + (kind->axes_word - 1) : IN.TRANS,
        .MESHPR = MESHPR,
        .model = IN.model,
        .LPU = LPU,
    };

    // -- an element with a shell sub-model takes the sub-model's own mesh; no kind dispatch
    // follows. The sub-model's work array begins at its real position in SUBDAT, which is both
    // its integer and its real view (the lookups only read it) --
    int e = 0;
    if (NSUBM >= 1) {
        const int p = LOCINT(IEL, SUBLST, NSUBM);
        if (p > 0) {
            double* sub = const_cast<double*>(SUBDAT) + (SUBPOS[p - 1] - 1);
            MOVSSH(ES, reinterpret_cast<std::int32_t*>(sub), sub, e);
            if (e != 0) {
                unit_write(LPU, "*** ERROR IN MOVEX1 ***");
                IERR = -1;
            }
            return;
        }
    }

    // -- density defaults of the kind (only words below 1 change), then its generator --
    if (kind == nullptr) return;
    for (int w = 0; w < 4; ++w)
        if (kind->dens[w] >= 0 && MESHPR[w] < 1) MESHPR[w] = kind->dens[w];
    if (kind->make != nullptr) kind->make(ES, e);
    if (e != 0) {
        unit_write(LPU, "*** ERROR IN MOVEX1 ***");
        IERR = -1;
    }
}

} // namespace zerin

#include "loads/hydro/beam_buoyancy.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "common/constants.hpp"
#include "common/element_types.hpp"
#include "common/error_report.hpp"
#include "common/geometry.hpp"
#include "common/kernels.hpp"
#include "common/nearest_integer.hpp"
#include "common/time_history.hpp"
#include "common/transformations.hpp"
#include "loads/common/load_terms.hpp"
#include "loads/hydro/hydro_tables.hpp"
#include "loads/hydro/member_force_terms.hpp"
#include "loads/hydro/tube_contents.hpp"
#include "loads/sea/load_types.hpp"
#include "loads/sea/sea_level.hpp"
#include "platform/units.hpp"
#include "surfmesh/body_dispatch.hpp"
#include "surfmesh/section_records.hpp"

namespace zerin {
namespace {

constexpr double kG = 9.81; // the pressures' gravity when the hydrodynamic vector gives none

// Pressure P - C * TIME shifted point with the gravity G as its fourth word.
void shifted(const double* X, const double* C, double TIME, double* P, double G) {
    for (int i = 0; i < 3; ++i) P[i] = X[i] - C[i] * TIME;
    P[3] = G;
}

// Adds a node to the mesh; false when the mesh is full.
bool add_node(MemberMesh& M, const double* X, double XI) {
    if (M.nn >= kMeshNodes) return false;
    std::copy(X, X + 3, M.x + 3 * M.nn);
    M.xi[M.nn] = XI;
    M.sec[2 * M.nn] = M.sec[2 * M.nn + 1] = 0.0;
    M.p[M.nn] = 0.0;
    ++M.nn;
    return true;
}

// Adds a panel of N nodes (1-based node numbers); false when the panel list is full.
bool add_panel(MemberMesh& M, std::initializer_list<int> NODES) {
    const int start = M.np == 0 ? 1 : M.mpp[M.np];
    if (M.np == 0) M.mpp[0] = 1;
    if (M.np >= kMeshPanelWords / 2 || start - 1 + static_cast<int>(NODES.size()) > kMeshPanelWords)
        return false;
    int k = start - 1;
    for (int n : NODES) M.mp[k++] = n;
    ++M.np;
    M.mpp[M.np] = k + 1;
    return true;
}

// A point that no point routine reached lies below the sea bed: its distance from the surface is
// unknown.
bool below_bed(double DPT) {
    return no_surface_distance(DPT);
}

// Appends to the stations XS (N points) the point X with a vertical intensity Q in QS.
void put_station(double* XS, double* QS, int& N, const double* X, double Q) {
    std::copy(X, X + 3, XS + 3 * N);
    QS[3 * N] = QS[3 * N + 1] = 0.0;
    QS[3 * N + 2] = Q;
    ++N;
}

} // namespace

bool below_bed_stations(int NP, const double* WALOPR, const double* XP, const double* DPT, const double* T,
                        double D, double RHO, double G, double FT, double* LL, double& FZ, int LTO, int& IERR,
                        double DBED) {
    if (NP < 2 || WALOPR == nullptr) return false;
    int under = 0;
    for (int k = 0; k < NP; ++k) under += below_bed(DPT[k]) ? 1 : 0;
    if (under == 0) return false;
    FZ = 0.0;
    std::fill(LL, LL + 6, 0.0);
    if (under == NP) return true; // wholly in the sea bed: no water around it
    // -- the wet part: the points above the bed and the point where the axis meets the bed, whose
    // distance from the surface is its neighbour's moved by the difference of level --
    const double zbed = WALOPR[5] - WALOPR[6];
    double px[3 * 100], pd[100], pq[3 * 100];
    int n = 0;
    int bed_at = -1; // the wet part's station on the bed: 0 first, else last
    double xb[3] = {0.0, 0.0, 0.0};
    auto push = [&](const double* x, double dist) {
        std::copy(x, x + 3, px + 3 * n);
        pd[n] = dist;
        double f[3];
        BuoyPtLoad(dist, T, D, RHO, G, f);
        pq[3 * n] = pq[3 * n + 1] = 0.0;
        pq[3 * n + 2] = FT * f[2];
        ++n;
    };
    for (int k = 0; k < NP; ++k) {
        if (!below_bed(DPT[k])) push(XP + 3 * k, DPT[k]);
        if (k + 1 == NP || below_bed(DPT[k]) == below_bed(DPT[k + 1])) continue;
        const double z0 = XP[3 * k + 2], z1 = XP[3 * (k + 1) + 2];
        const double a = std::fabs(z1 - z0) > 1e-12 ? std::clamp((zbed - z0) / (z1 - z0), 0.0, 1.0) : 0.5;
        for (int i = 0; i < 3; ++i) xb[i] = XP[3 * k + i] + a * (XP[3 * (k + 1) + i] - XP[3 * k + i]);
        const int known = below_bed(DPT[k]) ? k + 1 : k;
        bed_at = below_bed(DPT[k]) ? 0 : 1;
        push(xb, std::isnan(DBED) ? DPT[known] + (zbed - XP[3 * known + 2]) : DBED);
    }
    // -- the wet part's stations: cut at the surface, or its points --
    double ws[3 * 3 * 100], wq[3 * 3 * 100];
    int nw = BuoyStations(n, px, pd, T, D, RHO, G, FT, pq, ws, wq);
    if (nw == 0) {
        nw = n;
        std::copy(px, px + 3 * n, ws);
        std::copy(pq, pq + 3 * n, wq);
    }
    // -- the element's stations: zero below the bed, a step at the bed, the wet part --
    double xs[3 * 3 * 100 + 3 * 102], qs[3 * 3 * 100 + 3 * 102];
    int ns = 0;
    auto add = [&](const double* x, double q) { put_station(xs, qs, ns, x, q); };
    // the points in the bed lie before the wet part (bed_at 0) or after it
    auto dry = [&](bool before) {
        if ((bed_at == 0) != before) return;
        for (int k = 0; k < NP; ++k)
            if (below_bed(DPT[k])) add(XP + 3 * k, 0.0);
    };
    dry(true);
    if (bed_at == 0) add(xb, 0.0);
    for (int k = 0; k < nw; ++k) add(ws + 3 * k, wq[3 * k + 2]);
    if (bed_at == 1) add(xb, 0.0);
    dry(false);
    for (int k = 0; k + 1 < ns; ++k)
        FZ += 0.5 * (qs[3 * k + 2] + qs[3 * k + 5]) * DISTPP(xs + 3 * k, xs + 3 * k + 3);
    Int2EndVal(xs, ns, qs, LTO, IERR);
    std::copy(qs, qs + 6, LL);
    return true;
}

void BeamBuoy00(double TIME, const double* WALOPR, const double* H, const double* TIMHST, int MXTHST,
                const BuoyantBeam& E, const BeamSectionTables& SECT, double* LL, double* FN, double& FZ,
                int& LLFLAG, int& FNFLAG, double* CENTRE, int LTO, int& IERR) {
    // The body reads the fields under their own short names.
    const int ELTYPE = E.ELTYPE, NP = E.NP, GT = E.GT;
    const double *DPT = E.DPT, *HYD = E.HYD, *T = E.T, *GEO = E.GEO, *XP = E.XP, *XE = E.XE, *C = E.C;
    const double DBED = E.DBED;
    // the Part sets the error word without a line; the line says which routine refused
    auto fail = [&]() {
        error_in(LTO, "BeamBuoy00");
        IERR = -1;
    };
    if (ELTYPE != kBeamType) return fail();
    FZ = 0.0;
    std::fill(LL, LL + 6, 0.0);
    std::fill(FN, FN + 12, 0.0);
    LLFLAG = FNFLAG = 0;
    const double le = DISTPP(XE, XE + 3);
    AvgPoints(XE, 2, CENTRE);
    const int hist = nint_code(HYD[kHydBuoyHist - 1]);
    int e = 0;
    const double ft =
        hist > 0 ? TimHist_Val(TIME, TIMHST + static_cast<long long>(hist - 1) * MXTHST, e) : 1.0;
    const double d = HYD[kHydBuoyDiam - 1];
    const int m = nint_code(HYD[kHydBuoyForm - 1]);
    if (m > 0 && d > 1e-9) {
        // -- pressure integration over the member's surface --
        const double rhoc = HYD[kHydContents - 1];
        double fill = FillDegree(TIME, HYD, TIMHST, MXTHST);
        if (fill < -0.1) return fail();
        fill = std::min(fill, 1.0);
        std::unique_ptr<MemberMesh> own;
        if (SECT.MESH == nullptr) own = std::make_unique<MemberMesh>();
        MemberMesh& mesh = SECT.MESH != nullptr ? *SECT.MESH : *own;
        WavPres_Member(XE, GEO, GT, m - 1, TIME, WALOPR, H, C, NP, 16, T, FN, 3, fill, rhoc, SECT, mesh, LTO,
                       e);
        if (e != 0) return fail();
        for (int i = 0; i < 12; ++i) FN[i] *= ft;
        FZ = FN[2] + FN[8];
        BuoyCentre(FN, XE, CENTRE);
        FNFLAG = 1;
        return;
    }
    // -- buoyancy by points --
    if (below_bed_stations(NP, WALOPR, XP, DPT, T, d, H[5], H[6], ft, LL, FZ, LTO, e, DBED)) {
        if (e != 0) return fail();
        LLFLAG = 1;
        return;
    }
    const double dl = le / NP;
    double st[3 * 99];
    for (int k = 0; k < NP; ++k) {
        double f[3];
        BuoyPtLoad(DPT[k], T, d, H[5], H[6], f);
        const double q = ft * f[2];
        FZ += q * dl;
        st[3 * k] = st[3 * k + 1] = 0.0;
        st[3 * k + 2] = q;
    }
    // an interval the surface cuts is wet up to the surface: its buoyancy runs from its wet point to
    // the buoyancy at the surface and is zero beyond (Archimedes over the wet length)
    double xs[3 * 3 * 99], qs[3 * 3 * 99];
    const int ns = BuoyStations(NP, XP, DPT, T, d, H[5], H[6], ft, st, xs, qs);
    if (ns > 0) {
        FZ = 0.0;
        for (int k = 0; k + 1 < ns; ++k)
            FZ += 0.5 * (qs[3 * k + 2] + qs[3 * k + 5]) * DISTPP(xs + 3 * k, xs + 3 * k + 3);
        Int2EndVal(xs, ns, qs, LTO, e);
        std::copy(qs, qs + 6, st);
    } else {
        Int2EndVal(XP, NP, st, LTO, e);
    }
    if (e != 0) return fail();
    std::copy(st, st + 6, LL);
    LLFLAG = 1;
}

int BuoyStations(int NP, const double* XP, const double* DPT, const double* T, double D, double RHO, double G,
                 double FT, const double* ST, double* XS, double* QS) {
    if (NP < 2 || std::fabs(D) < 1e-9) return 0;
    double t = std::fabs(T[6]);
    if (t >= 0.999999999) t = 0.99999999999999;
    const double ca = std::cos(std::asin(t));
    const double thr = ca * D / 2.0; // the lowest fibre on the surface
    // A cylinder cut by a plane across it holds the volume of its section times its length along the
    // axis up to where the axis meets the plane: the wedge above that point fills the gap below it.
    // The plane cuts the sections over the axis length 2 h, h = (D/2) cos a / sin a; where that
    // length is no longer than the points' span the stations carry the whole section's buoyancy up
    // to the axis crossing and none beyond, which is Archimedes at any inclination (the points' own
    // section loads spread the cut and lose buoyancy on an inclined member). A flatter member keeps
    // the section loads of its points, cut where the lowest fibre meets the surface.
    const double span = DISTPP(XP, XP + 3 * (NP - 1));
    const bool axis = thr <= 0.5 * span * t;
    const double qfull = FT * D * D * 0.25 * kPi7 * RHO * G;
    auto wet = [&](double ds) { return axis ? ds <= 0.0 : ds - thr <= 0.0; };
    auto load = [&](int k) { return axis ? (wet(DPT[k]) ? qfull : 0.0) : ST[3 * k + 2]; };
    bool cut = false;
    for (int k = 0; k + 1 < NP && !cut; ++k) cut = wet(DPT[k]) != wet(DPT[k + 1]);
    // a steep member whose points the surface leaves wholly wet or dry keeps its points' loads; one
    // with a partly wet section takes the whole or none, as the wedges of the cut balance
    for (int k = 0; k < NP && axis && !cut; ++k) cut = std::fabs(load(k) - ST[3 * k + 2]) > 1e-9 * qfull;
    if (!cut) return 0;
    double f[3];
    BuoyPtLoad(thr, T, D, RHO, G, f);
    const double qsurf = axis ? qfull : FT * f[2];
    const double level = axis ? 0.0 : thr;
    int n = 0;
    auto add = [&](const double* x, double q) { put_station(XS, QS, n, x, q); };
    for (int k = 0; k < NP; ++k) {
        add(XP + 3 * k, load(k));
        if (k + 1 == NP || wet(DPT[k]) == wet(DPT[k + 1])) continue;
        const double a = std::clamp((level - DPT[k]) / (DPT[k + 1] - DPT[k]), 0.0, 1.0);
        double x[3];
        for (int i = 0; i < 3; ++i) x[i] = XP[3 * k + i] + a * (XP[3 * (k + 1) + i] - XP[3 * k + i]);
        add(x, wet(DPT[k]) ? qsurf : 0.0);
        add(x, wet(DPT[k]) ? 0.0 : qsurf);
    }
    return n;
}

void BuoyPtLoad(double DS, const double* T, double D, double RHO, double G, double* F) {
    F[0] = F[1] = F[2] = 0.0;
    if (std::fabs(D) < 1e-9) return;
    double t = std::fabs(T[6]);
    if (t >= 0.999999999) t = 0.99999999999999;
    const double a = std::asin(t);
    const double c = DS - std::cos(a) * D / 2.0;
    if (c > 0.0) return;
    const double area = D * D * 0.25 * kPi7, w = a / 1.57079635;
    F[2] = ((1.0 - w) * CircSegArea(D, -c) + w * area) * RHO * G;
}

double CircSegArea(double D, double S) {
    const double r = D / 2.0;
    if (r <= 0.0 || S <= 0.0) return 0.0;
    if (S >= D) return kPi7 * r * r;
    const double g = std::fabs(S - r);
    const double seg = r * r * std::acos(g / r) - g * std::sqrt(r * r - g * g);
    return S <= r ? seg : kPi7 * r * r - seg;
}

void WavPres_MeshSize(int NX, int NY, int CAPS, int NSEG, int& NXM, int& NYM) {
    const int caps = (CAPS == 1 || CAPS == 2) ? 1 : (CAPS == 3 ? 2 : 0);
    // the cap rings and centres count too: without them a long capped member overran the mesh
    auto nodes = [&](int nx, int ny) { return (nx + 2) * ny + 2 + caps * (std::max(NSEG, 1) - 1) * ny; };
    NXM = NX;
    NYM = NY;
    const int l = nodes(NX, NY);
    if (l <= kMeshNodes) return;
    const int q = 100000 / l;
    NXM = 2 * ((NX * q / 80) / 2);
    NYM = 2 * ((NY * q / 80) / 2);
    if (NYM < 8) {
        NXM = 122;
        NYM = 8;
    }
    if (NXM < 2) {
        NXM = 2;
        NYM = 248;
    }
    // the rule above can still leave too many nodes: fewer stations until the mesh fits
    while (NXM > 2 && nodes(NXM, NYM) > kMeshNodes) NXM -= 2;
    while (NYM > 8 && nodes(NXM, NYM) > kMeshNodes) NYM -= 2;
}

void WavPres_Member(const double* XE, const double* GEO, int GT, int CAPS, double TIME, const double* WALOPR,
                    const double* H, const double* C, int NX, int NY, const double* T, double* FN, int NSEG,
                    double FILL, double RHOC, const BeamSectionTables& SECT, MemberMesh& MESH, int LTO,
                    int& IERR) {
    std::fill(FN, FN + 12, 0.0);
    if (GT != 1 && GT != 3) return;
    int nx = NX, ny = NY, e = 0;
    WavPres_MeshSize(NX, NY, CAPS, NSEG, nx, ny);
    WavPres_MkSurf(XE, GEO, GT, CAPS, nx, ny, MESH, T, NSEG, SECT, LTO, e);
    if (e != 0) {
        IERR = -1;
        return;
    }
    for (int n = 0; n < MESH.nn; ++n) {
        MESH.p[n] = WavPres(TIME, WALOPR, MESH.x + 3 * n, H, C, LTO, e);
    }
    if (GT == 1)
        WavPres_IntFluid(XE, GEO[1], (GEO[1] - GEO[0]) / 2.0, FILL, RHOC, H[6] > 0.0 ? H[6] : kG, MESH.nn,
                         MESH.x, MESH.p, -1.0, LTO, e);
    if (e == 0) WavPres_Panels(MESH, LTO, e);
    if (e == 0) WavPres_ToEnds(MESH, XE, T, FN, LTO, e);
    if (e != 0) IERR = -1;
}

void WavPres_MkSurf(const double* XE, const double*, int GT, int CAPS, int NX, int NY, MemberMesh& MESH,
                    const double* T, int NSEG, const BeamSectionTables& SECT, int LTO, int& IERR) {
    auto fail = [&]() {
        unit_write(LTO, "");
        unit_write(LTO, "  *** ERROR IN WavPres_MkSurf *** ");
        IERR = -1;
    };
    MESH.nn = MESH.np = 0;
    MESH.mpp[0] = 1;
    // -- section record and mesh densities --
    const int reclen = std::max(25, 4 + SECT.MXGEPR);
    double secrec[64] = {};
    if (reclen > 64) return fail();
    std::int32_t dens[5] = {0, 0, 0, 0, 0}; // no station variant
    int e = 0;
    SI_get_CroPar(SECT.IEL, SECT.MXGEPR, reclen, SECT.MELTYP, SECT.MELGEO, SECT.MSUTYP, dens, SECT.TSUGEO,
                  secrec, LTO, e);
    if (e != 0) return fail();
    if (NX > 0) dens[0] = NX;
    if (NY > 0) {
        if (GT == 3) {
            dens[1] = dens[2] = dens[3] = NY / 4;
        } else {
            dens[1] = NY;
            // a polygon of NY corners with the area of the circle
            const double th = kTwoPi / NY;
            const double f = std::sqrt((th / 2.0) / (std::sin(th / 2.0) * std::cos(th / 2.0)));
            secrec[1] *= f;
            secrec[2] *= f;
        }
    }
    // -- side surface --
    int nodnr = 1, ipanel = 1;
    std::int32_t owner[kMeshNodes];
    double valrow[1];
    const surf::SurfaceModel model{.NODE = nodnr,
                                   .NPAN = ipanel,
                                   .MNPC = MESH.mp,
                                   .MPNPC = MESH.mpp,
                                   .XYZ = MESH.x,
                                   .OWNER = owner,
                                   .ETA = MESH.xi,
                                   .YZ = MESH.sec,
                                   .VAL = valrow,
                                   .NROW = 0,
                                   .MXNOD = kMeshNodes,
                                   .MXPNL = kMeshPanelWords};
    MOVEX1({.IEL = SECT.IEL,
            .ECOORD = XE,
            .CROPAR = secrec,
            .TRANS = T,
            .MESHPR = dens,
            .model = model,
            .LPU = LTO},
           {}, e);
    if (e != 0) return fail();
    MESH.nn = nodnr - 1;
    MESH.np = ipanel - 1;
    // -- caps --
    for (int end = 1; end <= 2; ++end) {
        if (!(CAPS == end || CAPS == 3)) continue;
        std::int32_t ring[kMeshNodes];
        int n = 0;
        if (GT == 1) {
            const double cx = 0.0, cy = 0.0; // section coordinates are about the centre
            for (int k = 0; k < MESH.nn; ++k) {
                const bool at_end = end == 1 ? MESH.xi[k] < 0.001 : MESH.xi[k] > 0.999;
                if (!at_end) continue;
                bool twice = false;
                for (int j = 0; j < n && !twice; ++j) {
                    const int o = ring[j] - 1;
                    twice = std::fabs(MESH.sec[2 * o] - MESH.sec[2 * k]) +
                                std::fabs(MESH.sec[2 * o + 1] - MESH.sec[2 * k + 1]) <
                            1e-6;
                }
                if (!twice) ring[n++] = k + 1;
            }
            auto angle = [&](int node) {
                return std::atan2(MESH.sec[2 * (node - 1) + 1] - cy, MESH.sec[2 * (node - 1)] - cx);
            };
            std::sort(ring, ring + n,
                      [&](int a, int b) { return end == 1 ? angle(a) > angle(b) : angle(a) < angle(b); });
        } else {
            // box: the first ring in order at end 1, the last ring reversed at end 2
            for (int k = 0; k < MESH.nn; ++k)
                if (end == 1 ? MESH.xi[k] < 0.001 : MESH.xi[k] > 0.999) ring[n++] = k + 1;
            if (end == 2) std::reverse(ring, ring + n);
        }
        WavPres_Cap(MESH, ring, n, XE + 3 * (end - 1), end == 1 ? 0.0 : 1.0, NSEG, LTO, e);
        if (e != 0) return fail();
    }
}

void WavPres_Cap(MemberMesh& MESH, const std::int32_t* RING, int N, const double* XC, double XI, int NSEG,
                 int, int& IERR) {
    if (N < 2) return;
    const int first_centre = MESH.nn;
    if (!add_node(MESH, XC, XI)) {
        IERR = -1;
        return;
    }
    const int centre = first_centre + 1;
    std::int32_t outer[kMeshNodes], inner[kMeshNodes];
    std::copy(RING, RING + N, outer);
    for (int j = 1; j < std::max(NSEG, 1); ++j) {
        const double f = static_cast<double>(j) / NSEG;
        for (int k = 0; k < N; ++k) {
            const double* xr = MESH.x + 3 * (RING[k] - 1);
            const double x[3] = {xr[0] + f * (XC[0] - xr[0]), xr[1] + f * (XC[1] - xr[1]),
                                 xr[2] + f * (XC[2] - xr[2])};
            if (!add_node(MESH, x, XI)) {
                IERR = -1;
                return;
            }
            inner[k] = MESH.nn;
        }
        for (int k = 0; k < N; ++k) {
            const int k1 = (k + 1) % N;
            if (!add_panel(MESH, {outer[k], outer[k1], inner[k1], inner[k]})) {
                IERR = -1;
                return;
            }
        }
        std::copy(inner, inner + N, outer);
    }
    for (int k = 0; k < N; ++k)
        // the triangles turn as the rings' quadrilaterals and the side: normals out of the body
        if (!add_panel(MESH, {centre, outer[k], outer[(k + 1) % N]})) {
            IERR = -1;
            return;
        }
}

double WavPres(double TIME, const double* R, const double* X, const double* H, const double* C, int LTO,
               int& IERR) {
    const int t = nint_code(R[0]);
    // the gravity of the model's units (mm: 9810)
    const double g = H[6] > 0.0 ? H[6] : kG;
    double p[4];
    shifted(X, t == 8 ? C + 3 : C, TIME, p, g);
    int e = 0;
    const double eta = SEALEV(TIME, R, p, LTO, e);
    const double z = X[2];
    if (z >= R[5] + eta) return 0.0;
    const double rho = H[5];
    // the static part holds for every sea type: without it the panel buoyancy vanished under the
    // user-defined, Qirel and pressure-file seas
    const double ps = (R[5] - z) * rho * g;
    double pd = 0.0;
    switch (t) {
    case 1:
    case 2:
    case 4:
        pd = WavPres_Reg(TIME, R, X, rho, C, LTO, e, g);
        break;
    case 7:
        pd = WavPres_Irr(TIME, R, X, rho, C, LTO, e, g);
        break;
    case 8:
        pd = WavPres_Spec(TIME, R, X, rho, C, LTO, e, g);
        break;
    default:
        break;
    }
    if (e != 0) {
        error_in(LTO, "WavPres");
        --IERR;
        return 0.0;
    }
    return std::max(ps + pd, 0.0);
}

double WavPres_Reg(double TIME, const double* R, const double* X, double RHO, const double* C, int LTO,
                   int& IERR, double G) {
    double p[4];
    shifted(X, C, TIME, p, G);
    double cb = 1.0, sb = 0.0;
    wave_direction(R[3], cb, sb);
    const double xp = cb * p[0] + sb * p[1];
    const double a = R[1] * WavRampFac(TIME, R[2], xp, R + 7);
    const double eta = SEALEV(TIME, R, p, LTO, IERR);
    const double zr = X[2] - (R[5] + eta);
    if (zr >= 0.0) return 0.0;
    const double w = kTwoPi / R[2], d = R[6];
    // the converged dispersion root and the finite-depth profile, as the kinematics of the record
    const double k = linear_wave_number(w, d, G);
    const double kd = k * d;
    const double K = kd > 20.0 ? std::exp(k * zr) : std::cosh(k * (zr + d)) / std::cosh(kd);
    return RHO * G * a * std::sin(w * TIME - R[4] - k * xp) * K;
}

double WavPres_Irr(double TIME, const double* R, const double* X, double RHO, const double* C, int LTO,
                   int& IERR, double G) {
    double p[4];
    shifted(X, C, TIME, p, G);
    const double eta = SEALEV(TIME, R, p, LTO, IERR);
    const double zr = X[2] - (R[5] + eta);
    if (zr >= 0.0) return 0.0;
    const double l0 = G * R[2] * R[2] / kTwoPi;
    return RHO * G * eta * std::exp(kTwoPi / l0 * zr);
}

double WavPres_Spec(double TIME, const double* R, const double* X, double RHO, const double* C, int LTO,
                    int& IERR, double G) {
    double p[4];
    shifted(X, C + 3, TIME, p, G);
    const double eta = SEALEV(TIME, R, p, LTO, IERR);
    double cb = 1.0, sb = 0.0;
    wave_direction(R[3], cb, sb);
    const double ramp = WavRampFac(TIME, R[2], cb * p[0] + sb * p[1], R + 7);
    const int is = LOASPC(R);
    const int m = nint_code(R[is]);
    double sum = 0.0;
    for (int k = 0; k < m; ++k) {
        const double* c = R + is + 9 + 4LL * k; // A, w, phase, direction
        sum += WavPres_Comp(TIME, p, R[5], R[6], c[0], c[1], c[3], c[2], eta, RHO, LTO, IERR, G);
    }
    return ramp * sum;
}

double WavPres_Comp(double TIME, const double* P, double SURLEV, double DEPTH, double A, double W,
                    double THETA, double PHI, double ETA, double RHO, int, int&, double G) {
    const double e = SeaL08a(TIME, P, A, W, THETA, PHI, DEPTH);
    const double f = SURLEV + ETA - e;
    const double z = P[2];
    const double zr = z - (SURLEV + ETA);
    if (zr >= 0.0) return z < f ? RHO * G * (z - f) : 0.0;
    const double k = WaveNumber(W, DEPTH);
    const double xp = std::cos(THETA) * P[0] + std::sin(THETA) * P[1];
    // the finite-depth pressure profile of the component, measured from the instantaneous surface
    const double kd = k * DEPTH;
    const double zz = std::max(zr, -DEPTH);
    const double K = kd > 20.0 ? std::exp(k * zz) : std::cosh(k * (zz + DEPTH)) / std::cosh(kd);
    return RHO * G * A * std::sin(W * TIME - PHI - k * xp) * K;
}

void WavPres_IntFluid(const double* XE, double GEO2, double WT, double FILL, double RHOC, double G, int NN,
                      const double* XN, double* P, double SIGN, int LTO, int&) {
    if (FILL < 1e-6) return;
    double r = (GEO2 - 2.0 * WT) / GEO2;
    if (SIGN < 0.0) r = -r;
    double zmin = 1e30, zmax = -1e30;
    for (int n = 0; n < NN; ++n) {
        zmin = std::min(zmin, XN[3 * n + 2]);
        zmax = std::max(zmax, XN[3 * n + 2]);
    }
    double level = zmax;
    if (FILL <= 0.99999) {
        const double le = DISTPP(XE, XE + 3);
        const double incl = std::asin(std::min(std::fabs(XE[5] - XE[2]) / le, 1.0));
        level = zmin + Cyl_FillHeight(GEO2, le, incl, FILL, LTO);
    }
    for (int n = 0; n < NN; ++n) P[n] += r * std::max(G * RHOC * (level - XN[3 * n + 2]), 0.0);
}

void TriWeights(const double* X, double* W) {
    double c[3];
    for (int i = 0; i < 3; ++i) c[i] = (X[i] + X[3 + i] + X[6 + i]) / 3.0;
    double s = 0.0;
    for (int k = 0; k < 3; ++k) {
        const double d = DISTPP(X + 3 * k, c);
        W[k] = d > 1e-30 ? 1.0 / d : 1.0;
        s += W[k];
    }
    for (int k = 0; k < 3; ++k) W[k] /= s;
}

void WavPres_Panels(MemberMesh& MESH, int LTO, int& IERR) {
    std::fill(MESH.f, MESH.f + 6 * MESH.nn, 0.0);
    for (int q = 0; q < MESH.np; ++q) {
        const int p0 = MESH.mpp[q] - 1, n = MESH.mpp[q + 1] - MESH.mpp[q];
        if (n != 3 && n != 4) continue;
        const std::int32_t* nd = MESH.mp + p0;
        double ps = 0.0;
        for (int k = 0; k < n; ++k) ps += MESH.p[nd[k] - 1];
        if (ps < 1e-9) continue;
        const double pm = ps / n;
        double w[4];
        for (int k = 0; k < n; ++k) w[k] = MESH.p[nd[k] - 1] / ps;
        auto x = [&](int k) { return MESH.x + 3 * (nd[k] - 1); };
        if (n == 3) {
            double xt[9];
            for (int k = 0; k < 3; ++k) std::copy(x(k), x(k) + 3, xt + 3 * k);
            TriWeights(xt, w);
        }
        double t[9];
        int e = 0;
        TRAN3P(x(0), x(1), n == 3 ? x(2) : x(3), t, LTO, e);
        if (e != 0) continue; // a degenerate panel carries no area
        const double area = n == 3 ? TRIARE(x(0), x(1), x(2)) : QUADAR(x(0), x(1), x(2), x(3));
        double f[3] = {0.0, 0.0, -pm};
        if (!turn_axes(t, f, 2, LTO)) {
            IERR = -1;
            return;
        }
        for (int k = 0; k < n; ++k)
            for (int i = 0; i < 3; ++i) MESH.f[6 * (nd[k] - 1) + i] += area * w[k] * f[i];
    }
}

void CrossMom(const double* X, const double* X0, const double* F, double* M) {
    const double r[3] = {X[0] - X0[0], X[1] - X0[1], X[2] - X0[2]};
    M[0] += r[1] * F[2] - r[2] * F[1];
    M[1] += r[2] * F[0] - r[0] * F[2];
    M[2] += r[0] * F[1] - r[1] * F[0];
}

void WavPres_ToEnds(const MemberMesh& MESH, const double* XE, const double* T, double* FN, int LTO,
                    int& IERR) {
    for (int n = 0; n < MESH.nn; ++n) {
        const double* f = MESH.f + 6 * n;
        const double xi = MESH.xi[n];
        for (int i = 0; i < 3; ++i) {
            FN[i] += (1.0 - xi) * f[i];
            FN[6 + i] += xi * f[i];
        }
        // the axial part of the force: in element axes without its transverse components
        double fa[3] = {f[0], f[1], f[2]};
        bool ok = turn_axes(T, fa, 1, LTO);
        fa[1] = fa[2] = 0.0;
        if (!ok || !turn_axes(T, fa, 2, LTO)) {
            IERR = -1;
            return;
        }
        CrossMom(MESH.x + 3 * n, XE, fa, FN + 3);
    }
}

void BuoyCentre(const double* FN, const double* XE, double* CENTRE) {
    const double a = FN[2], b = FN[8], s = a + b;
    for (int i = 0; i < 3; ++i)
        CENTRE[i] = s < 1e-12 ? 0.5 * (XE[i] + XE[3 + i]) : (a / s) * XE[i] + (b / s) * XE[3 + i];
}

} // namespace zerin

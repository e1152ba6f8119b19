#include "surfmesh/face_bodies.hpp"

#include <string_view>

#include "platform/units.hpp"
#include "surfmesh/patch_mesh.hpp"
#include "surfmesh/surface_model.hpp"

namespace zerin {

namespace {

// The face of a four-node quadrilateral by the membrane patch; on its failure HEAD and the flag
// decremented. False after a failure.
bool face(int& NODE, int& NPAN, std::int32_t* MNPC, const double* ECOORD, double* XYZ, const double* CROPAR,
          const double* TRANS, int IEL, std::int32_t* OWNER, double* ETA, double* YZ, std::int32_t* MPNPC,
          int& M, int& N, int NROW, double* VAL, int LPU, int& IERR, int MXNOD, int MXPNL,
          std::string_view HEAD) {
    int e = 0;
    MEMBRN(NODE, NPAN, MNPC, ECOORD, XYZ, CROPAR, TRANS, IEL, OWNER, ETA, YZ, MPNPC, M, N, VAL, NROW, LPU, e,
           MXNOD, MXPNL);
    if (e == 0) return true;
    unit_write(LPU, HEAD);
    IERR -= 1;
    return false;
}

} // namespace

void SUPMEM(int& NODE, int& NPAN, std::int32_t* MNPC, const double* ECOORD, double* XYZ, const double* CROPAR,
            const double* TRANS, int IEL, std::int32_t* OWNER, double* ETA, double* YZ, std::int32_t* MPNPC,
            int& M, int& N, int NROW, double* VAL, int LPU, int& IERR, int MXNOD, int MXPNL) {
    face(NODE, NPAN, MNPC, ECOORD, XYZ, CROPAR, TRANS, IEL, OWNER, ETA, YZ, MPNPC, M, N, NROW, VAL, LPU, IERR,
         MXNOD, MXPNL, "*** ERROR IN SUPMEM ***");
}

void SHELL8(int& NODE, int& NPAN, std::int32_t* MNPC, double* ECOORD, double* XYZ, const double* CROPAR,
            const double* TRANS, int IEL, std::int32_t* OWNER, double* ETA, double* YZ, std::int32_t* MPNPC,
            int& M, int& N, int NROW, double* VAL, int LPU, int& IERR, int MXNOD, int MXPNL) {
    // corners 3, 5, 7 to places 2, 3, 4: each corner is read before its own place is overwritten
    for (int c = 2; c <= 4; ++c)
        for (int i = 0; i < 3; ++i) ECOORD[3 * (c - 1) + i] = ECOORD[3 * (2 * c - 2) + i];
    face(NODE, NPAN, MNPC, ECOORD, XYZ, CROPAR, TRANS, IEL, OWNER, ETA, YZ, MPNPC, M, N, NROW, VAL, LPU, IERR,
         MXNOD, MXPNL, "*** ERROR IN SHELL8 ***");
}

void MOVSH3(int& NODE, int& NPAN, std::int32_t* MNPC, const double* ECOORD, double* XYZ,
            const double* /*CROPAR*/, const double* /*TRANS*/, int IEL, std::int32_t* OWNER, double* ETA,
            double* YZ, std::int32_t* MPNPC, int /*M*/, int N, int /*NROW*/, double* /*VAL*/, int LPU,
            int& IERR, int MXNOD, int MXPNL) {
    static constexpr std::string_view kHead = "*** ERROR IN MOVSH3 ***";
    // the node value rows are not written: a row count of 0 keeps the model from them
    surf::SurfaceModel S{NODE, NPAN, MNPC, MPNPC, XYZ, OWNER, ETA, YZ, nullptr, 0, MXNOD, MXPNL};
    const bool split = N != 1;
    const int nn = split ? 7 : 3, np = split ? 3 : 1, nk = split ? 4 : 3;
    if (!S.nodes_fit(nn) || !S.panels_fit(np, nk)) {
        surf::report_full(LPU, kHead, !S.nodes_fit(nn), S.nodes_fit(nn) ? MXPNL : MXNOD);
        IERR -= 1;
        return;
    }
    // -- corners, then the mid-points of the sides and the centroid --
    double p[7][3];
    for (int i = 0; i < 3; ++i) {
        for (int c = 0; c < 3; ++c) p[c][i] = ECOORD[3 * c + i];
        for (int c = 0; c < 3; ++c) p[3 + c][i] = (ECOORD[3 * c + i] + ECOORD[3 * ((c + 1) % 3) + i]) / 2.0;
        p[6][i] = (ECOORD[i] + ECOORD[3 + i] + ECOORD[6 + i]) / 3.0;
    }
    const int d = NODE;
    for (int k = 0; k < nn; ++k) S.add_node(IEL, k + 1.0, 0.0, 0.0, p[k]);
    if (!split) {
        S.add_panel({d, d + 1, d + 2});
        return;
    }
    S.add_panel({d, d + 3, d + 6, d + 5});
    S.add_panel({d + 3, d + 1, d + 4, d + 6});
    S.add_panel({d + 4, d + 2, d + 5, d + 6});
}

void StiffPan1(int& NODE, int& NPAN, std::int32_t* MNPC, const double* ECOORD, double* XYZ,
               const double* CROPAR, const double* TRANS, int IEL, std::int32_t* OWNER, double* ETA,
               double* YZ, double* VAL, int NROW, const std::int32_t* MESHPR, std::int32_t* MPNPC, int LPU,
               int& IERR, int MXNOD, int MXPNL) {
    int m = MESHPR[0] >= 1 ? MESHPR[0] : 1, n = MESHPR[1] >= 1 ? MESHPR[1] : 1;
    const int first = NODE;
    if (!face(NODE, NPAN, MNPC, ECOORD, XYZ, CROPAR, TRANS, IEL, OWNER, ETA, YZ, MPNPC, m, n, NROW, VAL, LPU,
              IERR, MXNOD, MXPNL, "*** ERROR IN StiffPan1 ***"))
        return;
    surf::SurfaceModel S{NODE, NPAN, MNPC, MPNPC, XYZ, OWNER, ETA, YZ, VAL, NROW, MXNOD, MXPNL};
    for (int k = first; k < NODE; ++k) {
        ETA[k - 1] = 0.0;
        YZ[2 * (k - 1)] = YZ[2 * (k - 1) + 1] = 0.0;
        S.set_tag(k, 0.0);
    }
}

} // namespace zerin

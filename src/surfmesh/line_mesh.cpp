#include "surfmesh/line_mesh.hpp"

#include <cmath>
#include <string>

#include "common/error_report.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "surfmesh/surface_model.hpp"

namespace zerin {

namespace {
constexpr int kLineNodes = 2000; // stations of one line
} // namespace

void Line(const surf::ElementSurface& ES, int& IERR) {
    static constexpr std::string_view kHead = "*** ERROR IN Line         ***";
    surf::SurfaceModel S = ES.model;
    const int w1 = ES.MESHPR[0];
    // a density of 0 is taken as one division: a single station has no spacing to divide by
    const int n = w1 > 0 ? w1 + 1 : (w1 == 0 ? 2 : 3);
    const int first = S.NODE;
    // -- stations from end 1 to end 2 --
    // (the station tags of stations 1000 and on would alias, so the packing refuses them before
    // the station list's own limit of 2000 is reached)
    int count = 0;
    for (int i = 1; i <= n; ++i) {
        double tag = 0.0;
        if (!S.station_node_room(count, kLineNodes, 0, 1, i, kHead, ES.LPU, tag)) {
            IERR -= 1;
            return;
        }
        const double t = surf::station(ES.CROPAR, i, n);
        double p[3];
        for (int k = 0; k < 3; ++k) p[k] = ES.ECOORD[k] + t * (ES.ECOORD[3 + k] - ES.ECOORD[k]);
        S.set_tag(S.add_node(ES.IEL, t, 0.0, 0.0, p), tag);
    }
    // -- segments --
    if (!S.panels_fit(n - 1, 2)) {
        surf::report_full(ES.LPU, kHead, false, S.MXPNL);
        IERR -= 1;
        return;
    }
    for (int j = 1; j < n; ++j) S.add_panel({first + j - 1, first + j});
}

void PCKTAG(double& TAG, int& A, int& B, int& C, int IOP, int LPU, int& IERR) {
    if (IOP == 1) {
        if (A < 0 || B < 0 || B > 999 || C < 0 || C > 999) {
            unit_write(LPU, " Node tag parts out of range (a >= 0, b and c 0 to 999):" + ed::I(A, 8) +
                                ed::I(B, 8) + ed::I(C, 8));
            unit_write(LPU, "*** ERROR IN PCKTAG ***");
            IERR = -1;
            return;
        }
        TAG = A + (1000.0 * B + C) / 1000000.0;
    } else if (IOP == 2) {
        A = static_cast<int>(std::trunc(TAG));
        const int m = surf::nint((TAG - A) * 1000000.0);
        B = m / 1000;
        C = m - 1000 * B;
    }
}

void PCKZID(std::int32_t* IREC, int& ID, int IOP, int LPU, int& IERR) {
    if (IOP == 1) {
        if (IREC[0] < 0 || IREC[0] > 2146 || IREC[1] < 0 || IREC[1] > 99 || IREC[2] < 0 || IREC[2] > 99 ||
            IREC[3] < 0 || IREC[3] > 99) {
            unit_write(LPU,
                       " Zone numbers out of range (0 to 2146, then three of 0 to 99):" + ed::I(IREC[0], 8) +
                           ed::I(IREC[1], 8) + ed::I(IREC[2], 8) + ed::I(IREC[3], 8));
            unit_write(LPU, "*** ERROR IN PCKZID ***");
            IERR = -1;
            return;
        }
        ID = IREC[0] * 1000000 + IREC[1] * 10000 + IREC[2] * 100 + IREC[3];
    } else if (IOP == 2) {
        int r = ID;
        IREC[0] = r / 1000000;
        r -= IREC[0] * 1000000;
        IREC[1] = r / 10000;
        r -= IREC[1] * 10000;
        IREC[2] = r / 100;
        IREC[3] = r - IREC[2] * 100;
    }
}

bool IMPFLG(double X) {
    const int k = surf::nint(X);
    return surf::nint((X - k) * 10.0) == 1;
}

namespace surf {
void trace_text(int LPU, std::string_view TEXT, int LEN) {
    std::string text(TEXT);
    if (static_cast<int>(text.size()) < LEN) text.resize(static_cast<std::size_t>(LEN), ' ');
    // the trace reads a header word after the unit word when the unit is the trace code; these
    // generators hold no trace array, so the header says "none" and nothing is read past it
    std::int32_t unit[2] = {LPU, 0};
    TRCSTR(unit, -1, std::string_view(text), "Store");
}
} // namespace surf

} // namespace zerin

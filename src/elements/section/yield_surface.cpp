#include "elements/section/yield_surface.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "driver/error_report.hpp"
#include "elements/section/external_pressure.hpp"
#include "elements/section/section_math.hpp"
#include "elements/section/tube_yield.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

// A section model that this program does not provide yet: report it instead of returning an
// unevaluated function value.
void model_missing(std::string_view model, int LPU, int& IERR) {
    ZERERR("EL01PL", -80, 0, 0, 0.0, 0.0, "Section model not available: " + std::string(model), 0, LPU);
    IERR = -1;
}

} // namespace

void EL01PL(const double* FS, double* ELP, const double* SEC, double* RSCPAR, const double* C, double& DNTANG,
            double& DNTVAL, double DNTDEP, double& H, double S, int ITYPE, int MODE, int IENDFL, int IEND,
            int LPU, int NDBOX, int DENTSW, int IMPPOS, double PIMP, double DPIMP, double WIMP, double& DLOC,
            double& F, double* G, double* RIMP, double* BOXREC, double* UPLPOS, double& DNTHIS, double DMOD1,
            double DMOD2, int& IERR) {
    // Arguments of the dent, impact and box models, which this program does not provide yet.
    (void)RSCPAR, (void)DNTANG, (void)DNTVAL, (void)NDBOX, (void)PIMP, (void)DPIMP, (void)WIMP, (void)RIMP;
    (void)BOXREC, (void)UPLPOS, (void)DNTHIS;
    double fn[6];
    double red[20];
    double h = H;

    if (S < 1.1e-6) {
        ZERERR("EL01PL", -80, 0, 0, 0.0, 0.0, "Surface size  = 0", 900, LPU);
        IERR = -1;
        H = h;
        return;
    }

    // -- normalised forces in the section models' sign convention --
    for (int i = 0; i < 6; ++i) fn[i] = (FS[i] - C[i]) / S;
    if (IEND == 1) {
        fn[0] = -fn[0];
        fn[3] = -fn[3];
        h = -h;
    } else if (IEND == 2) {
        fn[1] = -fn[1];
        fn[2] = -fn[2];
        fn[4] = -fn[4];
        fn[5] = -fn[5];
    }

    // -- options of the element: own I-section, external pressure, grout --
    // Position 0 means the element has no option block; word 0 does not exist.
    const int k = nint(ELP[16]);
    const int M = k > 0 ? nint(ELP[k - 1]) : 0;
    const int P = k > 0 ? nint(ELP[k]) : 0;
    const int Gr = k > 0 ? nint(ELP[k + 1]) : 0;

    // -- the section model --
    int ierr = 0;
    if (M >= 1) {
        model_missing("TPLSEC", LPU, ierr);
    } else if (P == 0 && Gr > 0) {
        model_missing("SecGrout", LPU, ierr);
    } else {
        EXTPR3(IENDFL, IEND, SEC, red, ELP, LPU, ierr);
        if (ierr < 0) {
            if (LPU > 0) unit_write(LPU, "**** EL01PL: ERROR RETURN FROM  EXTPR3 ");
            IERR = -1;
            H = IEND == 1 ? -h : h;
            return;
        }
        switch (ITYPE) {
        case 1:
            if (DENTSW == 0) {
                YLDTUB(LPU, MODE, fn, red, ELP, F, G);
                break;
            }
            {
                const int a = IENDFL;
                const int b = std::min(a, 1);
                const double X = 1.1e-6 * SEC[9];
                const double Y = SEC[12 - b];
                const bool impacted = (IMPPOS == 1 && a != 0 && IEND == 1) ||
                                      (IMPPOS == 2 && a != 0 && IEND == 2) ||
                                      (IMPPOS == 3 && a == 0 && IEND == 2);
                if (impacted)
                    model_missing("YLDIMP", LPU, ierr);
                else if (Y >= 1e-20 || DNTDEP >= X)
                    model_missing(DMOD2 != 0.0 && DMOD1 >= 1.0 ? "YLDDT1" : "YLDDT2", LPU, ierr);
                else if (MODE == -1)
                    DLOC = 0.0;
                else
                    YLDTUB(LPU, MODE, fn, SEC, ELP, F, G);
            }
            break;
        case 2:
            model_missing(nint(SEC[14]) < 0 ? "YLDSC2" : "YLDPOL", LPU, ierr);
            break;
        case 3:
            model_missing(DENTSW == 0 ? "YLDEXP" : "YLDDNT", LPU, ierr);
            break;
        case 4:
            if (nint(SEC[14]) < 0)
                model_missing("JNTSEC", LPU, ierr);
            else
                YLDTUB(LPU, MODE, fn, SEC, ELP, F, G);
            break;
        case 5:
            model_missing("YLDSC5", LPU, ierr);
            break;
        default:
            break;
        }
    }
    if (ierr < 0) {
        IERR = -1;
        H = IEND == 1 ? -h : h;
        return;
    }

    // -- gradient back to the caller's convention --
    if (MODE == 1) {
        if (IEND == 1) {
            G[0] = -G[0];
            G[3] = -G[3];
        } else if (IEND == 2) {
            G[1] = -G[1];
            G[2] = -G[2];
            G[4] = -G[4];
            G[5] = -G[5];
        }
        for (int i = 0; i < 6; ++i) G[i] /= S;
    }
    H = IEND == 1 ? -h : h;
}

} // namespace zerin

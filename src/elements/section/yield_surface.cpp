#include "elements/section/yield_surface.hpp"

#include <algorithm>

#include "common/element_words.hpp"
#include "common/error_report.hpp"
#include "elements/section/dented_boxes.hpp"
#include "elements/section/dented_tubes.hpp"
#include "elements/section/external_pressure.hpp"
#include "elements/section/grouted_sections.hpp"
#include "elements/section/i_box_sections.hpp"
#include "elements/section/joint_sections.hpp"
#include "elements/section/section_math.hpp"
#include "elements/section/tube_yield.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

// The report of a zero surface size, which also stands for a failed I-section or grout model.
void surface_fault(int LPU, int& IERR) {
    ZERERR("EL01PL", -80, 0, 0, 0.0, 0.0, "Surface size  = 0", 900, LPU);
    IERR = -1;
}

} // namespace

bool EL01PL_plain_model(const double* ELP, const double* SEC, int ITYPE, int DENTSW) {
    const int k = nint(ELP[beam_word::kOptionBlock]);
    if (k > 0) {
        if (k < 14) return false;                                    // option words among words 8-13
        if (nint(ELP[k - 1]) >= 1) return false;                     // own I-section
        if (nint(ELP[k]) == 0 && nint(ELP[k + 1]) > 0) return false; // grout (scales ELP)
    }
    switch (ITYPE) {
    case 1:
    case 3:
        return DENTSW == 0;
    case 2:
        return true;
    case 4:
        return nint(SEC[14]) >= 0;
    default:
        return false;
    }
}

bool EL01PL_repeatable_model(const double* ELP, const double* SEC, int ITYPE, int DENTSW) {
    // A tube's dent models take the same options as its closed-form function.
    return EL01PL_plain_model(ELP, SEC, ITYPE, ITYPE == 1 ? 0 : DENTSW);
}

bool EL01PL_quiet(const double* ELP, const double* SEC, int IENDFL, int IEND) {
    double AM = 0.0, AP = 0.0;
    return no_external_pressure(ELP) || !pressure_factors(IENDFL, IEND, SEC, ELP, AM, AP) ||
           (AM >= 0.2 && AP >= 0.2);
}

bool EL01PL_plain(const double* ELP, const double* SEC, int ITYPE, int DENTSW, int IENDFL, int IEND) {
    return EL01PL_plain_model(ELP, SEC, ITYPE, DENTSW) && EL01PL_quiet(ELP, SEC, IENDFL, IEND);
}

void EL01PL(const double* FS, double* ELP, const double* SEC, const double* RSCPAR, const double* C, double S,
            int ITYPE, int MODE, const SurfacePosition& POS, int NDBOX, int DENTSW, const SurfaceImpact& IMP,
            double& DLOC, double& F, double* G, double& RIMP, int LPU, int& IERR) {
    // The body reads the fields under their own short names.
    const int IENDFL = POS.IENDFL, IEND = POS.IEND, IDMOD1 = POS.IDMOD1, IDMOD2 = POS.IDMOD2;
    const double DNTANG = POS.DNTANG;
    double &DNTVAL = POS.DNTVAL, &DNTDEP = POS.DNTDEP, &H = POS.H, &DNTHIS = POS.DNTHIS;
    double* BOXREC = POS.BOXREC;
    const double* UPLPOS = POS.UPLPOS;
    const int IMPPOS = IMP.IPOS;
    const double PIMP = IMP.P, DPIMP = IMP.DP, WIMP = IMP.W;
    double fn[6];
    double red_copy[20];
    double h = H;

    if (S < 1.1e-6) {
        surface_fault(LPU, IERR);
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
    // h back in the caller's sign; every exit after this point stores it through here.
    const auto store_h = [&] { H = IEND == 1 ? -h : h; };

    // -- options of the element: own I-section, external pressure, grout --
    // Position 0 means the element has no option block; word 0 does not exist.
    const int k = nint(ELP[beam_word::kOptionBlock]);
    const int M = k > 0 ? nint(ELP[k - 1]) : 0;
    const int P = k > 0 ? nint(ELP[k]) : 0;
    const int Gr = k > 0 ? nint(ELP[k + 1]) : 0;

    // -- the section model --
    int ierr = 0;
    int iconv = 0; // overload word of the dent models; nothing reads it
    if (M >= 1) {
        // The element's own I-section record starts at word k+2.
        TPLSEC(MODE, ITYPE, fn, P, ELP + (k + 1), ELP, F, G, M, LPU, ierr);
        if (ierr < 0) {
            surface_fault(LPU, IERR);
            store_h();
            return;
        }
    } else if (P == 0 && Gr > 0) {
        // The grout block starts at word k+3.
        SecGrout(MODE, fn, SEC, ELP, F, G, ELP + (k + 2), 2, LPU, ierr);
        if (ierr < 0) {
            surface_fault(LPU, IERR);
            store_h();
            return;
        }
    } else {
        // The tube models read the pressure-reduced record; without a pressure that is SEC itself.
        const double* red =
            no_external_pressure(ELP) ? SEC : pressure_section(IENDFL, IEND, SEC, red_copy, ELP, LPU);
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
                const double Y = SEC[12 - b]; // word 12 at an end, word 13 at midspan
                // A position whose history still holds its start value has met no axial force:
                // read as a force of one unit it would be a compression the tube was unloaded from,
                // and the dent models would grow the dent of a tube that never carried a load.
                if (H == NO_AXIAL_HISTORY) h = 0.0;
                const bool impacted = (IMPPOS == 1 && a != 0 && IEND == 1) ||
                                      (IMPPOS == 2 && a != 0 && IEND == 2) ||
                                      (IMPPOS == 3 && a == 0 && IEND == 2);
                if (impacted)
                    YLDIMP(LPU, IEND, IENDFL, MODE, fn, SEC, ELP, PIMP, DPIMP, WIMP, DNTDEP, h, DNTVAL,
                           DNTANG, DLOC, F, G, RIMP, iconv);
                else if (Y >= 1e-20 || DNTDEP >= X) {
                    if (IDMOD2 != 0 && IDMOD1 >= 1)
                        YLDDT1(LPU, IEND, b, MODE, fn, red, ELP, DNTDEP, h, DNTVAL, DNTANG, UPLPOS, DNTHIS,
                               DLOC, F, G, iconv);
                    else
                        YLDDT2(LPU, IEND, b, MODE, fn, red, ELP, DNTDEP, h, DNTVAL, DNTANG, DLOC, F, G,
                               iconv);
                } else if (MODE == -1)
                    DLOC = 0.0;
                else
                    YLDTUB(LPU, MODE, fn, SEC, ELP, F, G);
            }
            break;
        case 2:
            if (nint(SEC[14]) < 0)
                YLDSC2(LPU, MODE, fn, SEC, ELP, F, G);
            else
                YLDPOL(LPU, MODE, fn, SEC, ELP, F, G);
            break;
        case 3:
            // Box and L-sections take the record as given: words 16 and 17 are the pressure
            // coefficients of tubes only (an L-section keeps its product moment there).
            if (DENTSW == 0) {
                YLDEXP(LPU, MODE, fn, SEC, ELP, F, G);
                break;
            }
            // A plate buckled at the position (the record's buckling code, set when its hinge
            // forms) reduces the capacities the interaction reads: a record that holds none yet
            // (the callers build it from the position's dent words alone) has them computed here
            // for the position's rotation, whichever count the caller gives; read as zero they
            // would divide the forces by nothing. Without the element's starting branches the
            // capacities cannot be reduced: the section keeps its full ones.
            if (NDBOX > 0 || (static_cast<int>(BOXREC[0]) != 0 && BOXREC[4] == 0.0 && BOXREC[6] == 0.0)) {
                if (RSCPAR == nullptr) {
                    YLDEXP(LPU, MODE, fn, SEC, ELP, F, G);
                    break;
                }
                RSDENT(LPU, SEC, ELP, RSCPAR, fn, NDBOX, BOXREC, ierr);
                if (ierr < 0) {
                    unit_write(LPU, "**** EL01PL: ERROR RETURN FROM  RSDENT ");
                    IERR = -1;
                    store_h();
                    return;
                }
            }
            YLDDNT(LPU, MODE, fn, SEC, ELP, BOXREC, IEND, IENDFL, F, G);
            break;
        case 4:
            if (nint(SEC[14]) < 0)
                JNTSEC(LPU, MODE, fn, SEC, ELP, F, G);
            else
                YLDTUB(LPU, MODE, fn, SEC, ELP, F, G);
            break;
        case 5:
            YLDSC5(ITYPE, MODE, fn, SEC, ELP, F, G, LPU);
            break;
        default:
            break;
        }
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
    store_h();
}

} // namespace zerin

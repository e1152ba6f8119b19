/*
 * Turns rotational acceleration fields into nodal loads. LOA_0117 goes through the load cases,
 * finds the field assigned to each and passes its record to LOA_0116, which adds forces from the
 * user's nodal masses and from element masses. Those element masses are formed on the spot, by one
 * routine for beams and another for plates and shells, as six words per node. Every mass ends up
 * in AccPointForce, which applies the field at the node's position. Loads are added to what a case
 * already holds, so running it twice would count the field twice.
 */
#include "loads/mass/acceleration_field.hpp"

#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/error_report.hpp"
#include "common/geometry.hpp"
#include "common/nearest_integer.hpp"
#include "input/input_value_keys.hpp"
#include "loads/mass/mass_value_keys.hpp"
#include "model/section_constants.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zerin {

// The force is mass times the cross product of A with the arm from the centre, the moment is
// rotational mass times A. For A = (0, 0, 2), an arm (3, 0, 0) and a mass of 10 the force is (0,
// 60, 0). A point at the centre gets no force but may still get a moment.
void AccPointForce(const double* A, const double* POINT, const double* CENTRE, const double* MASS,
                   double* FORCE) {
    const double d[3] = {POINT[0] - CENTRE[0], POINT[1] - CENTRE[1], POINT[2] - CENTRE[2]};
    const double r[3] = {A[1] * d[2] - A[2] * d[1], A[2] * d[0] - A[0] * d[2], A[0] * d[1] - A[1] * d[0]};
    for (int k = 0; k < 3; ++k) {
        FORCE[k] = MASS[k] * r[k];
        FORCE[3 + k] = MASS[3 + k] * A[k];
    }
}

void BeamMass(int IEL, double* MASS, const int* MNPC, const int* MPMNPC, const int* MELECC, const int* MELMAT,
              const double* TMAPA, const int* MATYP, int MXMAPR, const int* MELGEO, const double* TCRGEO,
              const int* MGETYP, int MXGEPR, const double* TCOORD, const double* ECC, int LPU, int& IERR) {
    // Cleared first, so that the early returns for an element without exactly two nodes or with
    // another material type mean zero mass and no error.
    std::fill(MASS, MASS + 12, 0.0);
    if (MPMNPC[IEL] - MPMNPC[IEL - 1] != 2) return;
    auto fail = [&] {
        unit_write(LPU, "*** ERROR IN BeamMass ***");
        --IERR;
    };
    double xyz[6];
    int e = 0;
    COOELM(IEL, xyz, MNPC, MPMNPC, MELECC, TCOORD, ECC, 9, 2, LPU, e);
    const int g = MELGEO[IEL - 1], m = MELMAT[IEL - 1];
    if (e != 0 || g < 1 || m < 1) return fail();
    const int gtype = MGETYP[g - 1];
    // the section constants; geometry type 4 holds them itself
    std::vector<double> geo(TCRGEO + static_cast<std::int64_t>(MXGEPR) * (g - 1),
                            TCRGEO + static_cast<std::int64_t>(MXGEPR) * g);
    // sec starts as a copy, so for geometry type 4 the stored words serve directly; other types
    // have them converted from geo, and the table itself is not changed.
    std::vector<double> sec = geo;
    if (gtype != 4) GEO2CR(geo.data(), sec.data(), gtype, LPU, e);
    if (e != 0) return fail();
    const int mt = MATYP[m - 1];
    if (mt != 1 && mt != 10 && mt != 12) return;
    const double rho = TMAPA[static_cast<std::int64_t>(MXMAPR) * (m - 1) + 3];
    // The length runs between the end points with eccentricities, and each end takes half the
    // mass. Density 7850, area 0.01 and length 2 give 157 in all, 78.5 per end.
    const double mass = rho * sec[0] * DISTPP(xyz, xyz + 3) * 0.5;
    // Only the translational words are set. The rotational ones stay 0, so a beam adds forces but
    // no moments.
    for (int k = 0; k < 3; ++k) MASS[k] = MASS[6 + k] = mass;
}

void dMas2Nmas_2(int IEL, double* MASS, const int* MNPC, const int* MPMNPC, const int* MELECC,
                 const int* MELMAT, const double* TMAPA, const int* MATYP, int MXMAPR, const int* MELGEO,
                 const double* TCRGEO, const int* MGETYP, int MXGEPR, const double* TCOORD, const double* ECC,
                 int LPU, int& IERR) {
    const int n = MPMNPC[IEL] - MPMNPC[IEL - 1];
    const int g = MELGEO[IEL - 1], m = MELMAT[IEL - 1];
    // The order matters: g is tested before it indexes MGETYP. On this exit MASS has not been
    // written, so the caller must look at IERR before using it.
    if ((n != 3 && n != 4) || g < 1 || MGETYP[g - 1] != 10 || m < 1) {
        unit_write(LPU, "*** ERROR IN dMas2Nmas_2 ***");
        --IERR;
        return;
    }
    std::fill(MASS, MASS + 6 * n, 0.0);
    const int mt = MATYP[m - 1];
    // Other material types keep the zeros set above and raise no error.
    if (mt != 1 && mt != 10) return;
    const double rho = TMAPA[static_cast<std::int64_t>(MXMAPR) * (m - 1) + (mt == 1 ? 3 : 2)];
    const double t = TCRGEO[static_cast<std::int64_t>(MXGEPR) * (g - 1)];
    double p[12];
    int e = 0;
    COOELM(IEL, p, MNPC, MPMNPC, MELECC, TCOORD, ECC, 9, 4, LPU, e);
    if (e != 0) {
        unit_write(LPU, "*** ERROR IN dMas2Nmas_2 ***");
        --IERR;
        return;
    }
    const double area = n == 3 ? TRIARE(p, p + 3, p + 6) : QUADAR(p, p + 3, p + 6, p + 9);
    // Every corner gets the same share whatever the shape: density 7850, thickness 0.01 and area 2
    // on four nodes give 157 / 4 = 39.25 each.
    const double mass = rho * t * area / n;
    for (int k = 0; k < n; ++k)
        for (int i = 0; i < 3; ++i) MASS[6 * k + i] = mass;
}

void LOA_0116(const FieldMassModel& M, const double* REC, double* F, int IZERO, int LPU, int& IERR) {
    const int NEL = M.NEL, NNP = M.NNP, MXMAPR = M.MXMAPR, MXGEPR = M.MXGEPR;
    const int *MELTYP = M.MELTYP, *MPMNPC = M.MPMNPC, *MNPC = M.MNPC, *MELECC = M.MELECC, *MELMAT = M.MELMAT,
              *MATYP = M.MATYP, *MELGEO = M.MELGEO, *MGETYP = M.MGETYP;
    const double *TCOORD = M.TCOORD, *ECC = M.ECC, *TMAPA = M.TMAPA, *TCRGEO = M.TCRGEO,
                 *USERMASS = M.USERMASS;
    // Only records that start with 2 and 1 are accepted. Words 3 to 5 hold the acceleration and 6
    // to 8 the centre, so a record needs at least eight words.
    if (nint_code(REC[0]) != 2 || nint_code(REC[1]) != 1) {
        trace_to_unit(LPU, -1, "*** ERROR IN LOA_0116 ***");
        IERR = -1;
        return;
    }
    // IZERO = 1 starts from an empty load vector; any other value adds to what F holds.
    if (IZERO == 1) std::fill(F, F + 6LL * NNP, 0.0);
    const double* a = REC + 2;
    const double* centre = REC + 5;
    double force[6];
    // The arm is taken to the node itself, also for elements whose mass was worked out with
    // eccentric ends.
    auto add = [&](int node, const double* mass) {
        AccPointForce(a, TCOORD + 3LL * (node - 1), centre, mass, force);
        for (int j = 0; j < 6; ++j) F[6LL * (node - 1) + j] += force[j];
    };
    // User masses are optional: a null pointer skips the loop. Unlike the element masses they are
    // passed with all six words as given, so they can produce moments.
    for (int n = 1; USERMASS != nullptr && n <= NNP; ++n) add(n, USERMASS + 6LL * (n - 1));
    double mass[24];
    for (int e = 1; e <= NEL; ++e) {
        const int type = MELTYP[e - 1];
        // Each element has its own error flag, so one failure neither stops the loop nor reaches
        // IERR.
        int ee = 0;
        if (type == kBeamType)
            BeamMass(e, mass, MNPC, MPMNPC, MELECC, MELMAT, TMAPA, MATYP, MXMAPR, MELGEO, TCRGEO, MGETYP,
                     MXGEPR, TCOORD, ECC, LPU, ee);
        else if (type == kPlateType || type == kQuadShellType || type == kTriShellType)
            dMas2Nmas_2(e, mass, MNPC, MPMNPC, MELECC, MELMAT, TMAPA, MATYP, MXMAPR, MELGEO, TCRGEO, MGETYP,
                        MXGEPR, TCOORD, ECC, LPU, ee);
        else
            continue;
        // an element whose masses cannot be formed adds nothing (its routine has said why)
        if (ee != 0) continue;
        const int nn = std::min(MPMNPC[e] - MPMNPC[e - 1], 4);
        for (int k = 0; k < nn; ++k) add(MNPC[MPMNPC[e - 1] - 1 + k], mass + 6 * k);
    }
}

void LOA_0117(std::int32_t* IW, double* RW, double* CLOADI, int NNP, int LPU, int& IERR) {
    const Ref1<const std::int32_t> maccf = ar_opt<const std::int32_t>(IW, RW, "MACCF_LC");
    // Without a table of fields per load case there is nothing to add, and this is not an error.
    if (!maccf) return;
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    const int nldcs = GTSTRU(mstru, key::NLDCS, LPU);
    const int nfld = GTSTRU(mstru, key::nAccFld, LPU);
    const int mxfld = GTSTRU(mstru, key::MxAccFld, LPU);
    const Ref1<const double> accfield = ar_opt<const double>(IW, RW, "ACCFIELD");
    auto iv = [&](const char* n) { return ar_opt<const std::int32_t>(IW, RW, n).data(); };
    auto rv = [&](const char* n) { return ar_opt<const double>(IW, RW, n).data(); };
    for (int lc = 1; lc <= nldcs; ++lc) {
        const int k = maccf(lc);
        // Zero or a negative number means that the case has no field.
        if (k <= 0) continue;
        int ef = 0;
        // A case that asks for a field needs the field table, a number within it and records long
        // enough for the eight words LOA_0116 reads.
        if (!accfield || k > nfld || mxfld < 8) {
            ef = -1;
        } else {
            // the field loads are added to the case's own loads (gravity and nodal loads included)
            const FieldMassModel m{.NEL = SIZCTL.NEL,
                                   .NNP = NNP,
                                   .MELTYP = iv("MELTYP"),
                                   .MPMNPC = iv("MPMNPC"),
                                   .MNPC = iv("MNPC"),
                                   .TCOORD = rv("TCOORD"),
                                   .MELECC = iv("MELECC"),
                                   .ECC = rv("ECC"),
                                   .MELMAT = iv("MELMAT"),
                                   .TMAPA = rv("TMAPA"),
                                   .MATYP = iv("MATYP"),
                                   .MXMAPR = MAXDIM.MXMAPR,
                                   .MELGEO = iv("MELGEO"),
                                   .TCRGEO = rv("TCRGEO"),
                                   .MGETYP = iv("MGETYP"),
                                   .MXGEPR = MAXDIM.MXGEPR,
                                   .USERMASS = rv("USERMASS")};
            // Fields count from 1: with 8 words each, field 3 starts at word 17. The load offset
            // uses lc itself, so the first block of CLOADI is passed over: with 100 nodes, case 2
            // starts at 1200.
            LOA_0116(m, accfield.at(static_cast<std::int64_t>(mxfld) * (k - 1) + 1), CLOADI + 6LL * NNP * lc,
                     0, LPU, ef);
        }
        // The first failing case ends the run; cases before it keep the loads already added.
        if (ef != 0) {
            unit_write(LPU, "*** ERROR IN LOA_0117 ***");
            --IERR;
            return;
        }
    }
}

} // namespace zerin

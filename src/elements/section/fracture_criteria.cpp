/*
 * Decides which elements break and records it in MFRACT. For tubes, plastic displacements are
 * reduced to one deformation measure, divided by fracture_factor and turned into a crack opening
 * by FRCTOD; FRCH11 tests totals plus increments and returns the share of the step that fits,
 * while FRCH21 tests totals alone and sets MFRACT without counting or logging. The user criteria
 * check their row type, walk the listed intact elements and pass each hit to mark, which also
 * counts it and appends an event. The rotation and spring criteria call mark directly. An error is
 * passed up through IERR and ends the element loops.
 */
#include "elements/section/fracture_criteria.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/constants.hpp"
#include "common/element_types.hpp"
#include "common/event_list.hpp"
#include "elements/section/section_math.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

void lines(int LPU, std::initializer_list<std::string> text) {
    for (const auto& t : text) unit_write(LPU, t);
}

// FRCTOD takes the gap su - fy and recovers fy from it, so the yield stress in use reaches it
// indirectly.
double ctod(double x, const CtodParams& P, const CtodTube& T, int LPU, int& IERR) {
    return FRCTOD(x, T.fy / T.E, P.eh, P.eref, P.su, P.su - T.fy, T.L, T.R, T.E, P.a, LPU, IERR);
}

// Deformation measure of a position from its 6 plastic displacements (or their increments).
double measure(const double* U, int pos, int mode, double R, double factor) {
    // Axial displacement over R is added to the bending rotation. Its sign differs between the
    // ends because lengthening moves them in opposite directions.
    const double rot = std::sqrt(U[4] * U[4] + U[5] * U[5]);
    if (pos == 1) return (rot - U[0] / R) / factor;
    const double m = U[0] / R + rot;
    // Mode 1 halves the measure at end 2 only: U[0] / R = 0.01 with a rotation of 0.03 gives 0.02
    // instead of 0.04.
    return (mode == 1 ? 0.5 * m : m) / factor;
}

// Marks element E fractured at position POS (MFRACT := CODE), counts it and appends its event.
void mark(FractureContext& C, int e, int pos, int code, int& IERR) {
    // Overwrites whatever is there, so callers test first that the element is intact; otherwise it
    // would be counted twice.
    C.MFRACT[e - 1] = code;
    ++*C.NEWFRA;
    UPEVEN(*C.NEVENT, C.MEVENT, C.MELEX[e - 1], 6, pos, C.MAXEV, C.LPU, IERR);
}

// Elements of a USERFRAC row: the element word itself, or the list of -word elements behind the
// NP parameters. F is called for each one still intact.
template <class F> void each_element(const double* ROW, int np, const FractureContext& C, F f) {
    // With ROW[0] = -3 and np = 1 the elements are read from ROW[3] to ROW[5]. A value of 0
    // selects nothing, which is how FRCH26 switches a row off.
    const int el = nint(ROW[0]);
    if (el >= 1) {
        if (el <= C.NEL && C.MFRACT[el - 1] == 0) f(el);
        return;
    }
    for (int i = 1; i <= -el; ++i) {
        const int e = nint(ROW[1 + np + i]);
        // Intactness is tested at the moment of the visit, so an element listed twice is marked
        // once. F returns false to end the walk.
        if (e >= 1 && e <= C.NEL && C.MFRACT[e - 1] == 0 && !f(e)) return;
    }
}

// The row's type must be one of the routine's; else the error lines and IERR := -1.
bool type_is(const double* ROW, int t1, int t2, const char* name, int LPU, int& IERR) {
    const int t = nint(ROW[1]);
    if (t == t1 || t == t2) return true;
    lines(LPU, {std::string("*** ERROR IN ") + name + " ***", "   Illegal user fract type:  " + ed::I(t, 6)});
    IERR = -1;
    return false;
}

const double* forces(const FractureContext& C, int e) {
    return C.TFLE + (C.MPEVEC[e - 1] - 1);
}

// Types 6 and 7: end axial values a, b (tension or compression by the sign of the limit), divided
// by the area when STRESS.
void axial_check(double* ROW, FractureContext& C, bool stress, int& IERR) {
    const double F = ROW[2];
    const double sg = F < 0.0 ? -1.0 : 1.0;
    each_element(ROW, 1, C, [&](int e) {
        if (C.MELTYP[e - 1] != kBeamType) return true;
        const double* t = forces(C, e);
        // The signs make a and b positive in the direction of the limit. For F = -500, t[0] = 600
        // and t[6] = -600, both become 600 and exceed it.
        double a = -sg * t[0], b = sg * t[6];
        if (stress) {
            // The 64-bit product keeps the offset from overflowing int for large tables.
            const double A = C.TGEPA[static_cast<std::int64_t>(C.MXGEPR) * (C.MELGEO[e - 1] - 1)];
            a /= A;
            b /= A;
        }
        const double m = std::max(a, b);
        if (m <= std::fabs(F)) return true;
        const double mm = 0.999999 * m;
        // The mean exceeds mm only when both ends are practically equal, and the fracture is then
        // put at midspan. Otherwise the larger end takes it.
        const int pos = 0.5 * (a + b) > mm ? 3 : (a > mm ? 1 : 2);
        mark(C, e, pos, -pos, IERR);
        return IERR == 0;
    });
}

// Fracture at midspan (-3) of every listed element when WHEN holds.
void all_at_midspan(double* ROW, int np, FractureContext& C, bool when, int& IERR) {
    if (!when) return;
    each_element(ROW, np, C, [&](int e) {
        mark(C, e, 3, -3, IERR);
        return IERR == 0;
    });
}

} // namespace

bool hardening_strain(double X, double EY, double EH, double EREF, double FY, double SUMFY, double L,
                      double R, double& E) {
    // The quadratic is solved for the strain in units of EREF, measured from the start of
    // hardening; adding s and multiplying by EREF restores the full strain.
    const double r = SUMFY / FY, s = EH / EREF, q = X * R / (EREF * L), p = EY / EH;
    const double A2 = 1.68 * r + (0.215 * p + 1.4 * r) * s - (1.4 * r + 0.5) * q;
    const double B2 = (0.86 * p + 2.8 * r) * s - (2.8 * r + 2.0) * q;
    const double C2 = 0.86 * s * p - 2.0 * q;
    const double D = B2 * B2 - 4.0 * A2 * C2;
    // E keeps the caller's value here, so it must not be used as a result after false.
    if (D < 0.0) return false;
    E = ((std::sqrt(D) - B2) / (2.0 * A2) + s) * EREF;
    return true;
}

double FRCTOD(double X, double EY, double EH, double EREF, double SU, double SUMFY, double L, double R,
              double E, double A, int LPU, int& IERR) {
    const double fy = SU - SUMFY;
    // The cap keeps the denominator below positive, so this branch gives at most 1000 times the
    // yield strain. At c = 0.5 the strain is 2 EY.
    const double c = std::min(0.999, 2.33 * std::fabs(X) * R / (EY * L));
    double e = EY / (1.0 - c);
    // Past the hardening strain the first estimate is dropped and the quadratic model takes over.
    if (EH < std::fabs(e)) {
        if (!hardening_strain(X, EY, EH, EREF, fy, SUMFY, L, R, e)) {
            lines(LPU, {"*** ERROR IN FRCTOD ***", "ATTEMPT TO CALCULATE SQUARE ROOT OF A NEGATIVE NUMBER"});
            IERR = -1;
            return 0.0;
        }
        e = std::fabs(e);
    }
    const double t = SU / fy;
    return (0.5 * t * t / (t + 1.0) + e * E / SU) * (A * 3.14 * fy / E) * t * t;
}

double FRSCAL(double X0, double DX, const CtodParams& P, const CtodTube& T, int LPU, int& IERR) {
    // Expects the opening to be at or below critical at X0 and above it at X0 + DX; FRCH11 checks
    // only the upper end before calling.
    double h = 0.5 * DX, x = X0 + h;
    // The last point found below the critical value: where the step is cut when the window is not
    // met (a jump of the CTOD curve at the start of hardening can step over it).
    double below = X0;
    for (int it = 1; it <= 31; ++it) {
        int e = 0;
        const double delta = ctod(x, P, T, LPU, e);
        if (e != 0) {
            lines(LPU, {"*** ERROR IN FRSCAL ***", "ERROR RETURN FROM FRCTOD", "LEAVING FRSCAL"});
            IERR = -1;
            return 1.0;
        }
        const double ratio = delta / P.deltac;
        // The window lies wholly above 1, so an accepted share puts the tube just past the
        // critical opening and not short of it.
        if (ratio > 1.0 && ratio < 1.005) return (x - X0) / DX;
        if (ratio <= 1.0) below = x;
        h *= 0.5;
        // h is halved before the move: from the midpoint 0.5 DX the next trial is at 0.75 DX or
        // 0.25 DX.
        x += ratio <= 1.0 ? h : -h;
    }
    lines(LPU, {"*** WARNING FROM FRSCAL ***", "NO CONVERGENSE AFTER 30 ITERATIONS "});
    // Gives 0 when no trial point lay at or below the critical value.
    return (below - X0) / DX;
}

double fracture_factor(const double* TFLE, const CtodParams& P, const CtodTube& T) {
    // the end moment of largest magnitude and the same component at the other end
    const int idx[4] = {4, 5, 10, 11};
    int k = 0;
    for (int i = 1; i < 4; ++i)
        if (std::fabs(TFLE[idx[i]]) > std::fabs(TFLE[idx[k]])) k = i;
    // Adding 2 modulo 4 steps to the same moment component at the other end: index 4 pairs with
    // 10, and 5 with 11.
    const double mmax = TFLE[idx[k]], mo = TFLE[idx[(k + 2) % 4]];
    double beta = 1.0;
    if (mmax != 0.0) {
        const double rho = mo / mmax;
        // End moments of equal sign lower beta: rho = 0.5 gives 0.667 and rho = 1 gives 0.5. As
        // the measure is divided by the factor, 0.5 doubles it.
        if (rho > 0.0) beta = std::clamp(1.0 / (1.0 + rho), 0.5, 1.0);
    }
    const double lambda = (P.su - T.fy) / (2.0 * T.fy);
    // For su = 1.5 fy, lambda is 0.25 and D1 is 1 - 0.628 = 0.372, so the ceiling 1 / D1 is about
    // 2.69.
    const double D1 = 1.0 - 0.785 / (1.0 + lambda);
    const double n = std::fabs(TFLE[0]) / (T.fy * T.A);
    // Near full axial yield the cosine below can approach 0, so the ceiling is returned directly,
    // without beta.
    if (n > 0.995) return 1.0 / D1;
    double g = (1.0 - 0.785 * (1.0 - n) / ((1.0 + lambda) * std::cos(1.571 * n / (1.0 + lambda)))) / D1;
    // Without axial force g is 1 by construction. This floor holds it there below n = 0.98, and
    // the next line caps it from there on.
    if (g < 1.0 && n < 0.98) g = 1.0;
    if (n >= 0.98 && g > 1.0 / D1) g = 1.0 / D1;
    return beta * g;
}

double FRCH11(const double* DUPL1, const double* DUPL2, const double* UPL1, const double* UPL2,
              const double* TFLE, const CtodParams& P, const CtodTube& T, int MODE, int, int LPU, int& IERR) {
    const double f = fracture_factor(TFLE, P, T);
    double share[2] = {1.0, 1.0};
    for (int pos = 1; pos <= 2; ++pos) {
        if (pos == 1 && MODE == 2) continue;
        const double tot = measure(pos == 1 ? UPL1 : UPL2, pos, MODE, T.R, f);
        // The increment's rotation is a length of its own; added to the total's, it is never less
        // than the rotation of the summed displacements.
        const double inc = measure(pos == 1 ? DUPL1 : DUPL2, pos, MODE, T.R, f);
        // A negative measure means shortening outweighs the rotation, and that position is passed
        // over.
        if (tot + inc < 0.0) continue;
        int e = 0;
        const double delta = ctod(tot + inc, P, T, LPU, e);
        if (e != 0) {
            lines(LPU, {"*** ERROR IN FRCH11 ***", "ERROR RETURN FROM FRCTOD", "LEAVING FRCH11"});
            IERR = -1;
            return 1.0;
        }
        if (delta <= P.deltac) continue;
        share[pos - 1] = FRSCAL(tot, inc, P, T, LPU, e);
        if (e != 0) {
            lines(LPU, {"*** ERROR IN FRCH11 ***", "ERROR RETURN FROM FRSCAL", "LEAVING FRCH11"});
            IERR = -1;
            return 1.0;
        }
    }
    // The smaller share belongs to the position that reaches its critical opening first.
    return std::min(share[0], share[1]);
}

int FRCH21(const double* UPL1, const double* UPL2, const double* TFLE, const CtodParams& P, const CtodTube& T,
           int MODE, std::int32_t& MFRACT, int LPU, int& IERR) {
    const double f = fracture_factor(TFLE, P, T);
    int found = 0;
    for (int pos = 1; pos <= 2; ++pos) {
        if (pos == 1 && MODE == 2) continue;
        const double x = measure(pos == 1 ? UPL1 : UPL2, pos, MODE, T.R, f);
        if (x < 0.0) continue;
        int e = 0;
        const double delta = ctod(x, P, T, LPU, e);
        if (e != 0) {
            lines(LPU, {"*** ERROR IN FRCH21 ***", "ERROR RETURN FROM FRCTOD", "LEAVING FRCH21"});
            IERR = -1;
            return 0;
        }
        if (delta > P.deltac) found = pos;
    }
    // Writes 0 when nothing is found, which would wipe an earlier mark, so the element must be
    // intact on entry.
    MFRACT = -found;
    return found;
}

void FRCH22(double* ROW, FractureContext& C, int& IERR) {
    if (!type_is(ROW, 0, 0, "FRCH22", C.LPU, IERR)) return;
    const int el = nint(ROW[0]);
    // Element lists are not accepted for this type: a negative ROW[0] is an error here.
    if (el < 1 || el > C.NEL) {
        lines(C.LPU, {"*** ERROR IN FRCH22 ***", "   Illegal element number :  " + ed::I(el, 6)});
        IERR = -1;
        return;
    }
    if (C.MFRACT[el - 1] == 0) mark(C, el, 3, -3, IERR);
}

void FRCH23(double* ROW, FractureContext& C, const FractureStep& S, int& IERR) {
    if (!type_is(ROW, 1, 1, "FRCH23", C.LPU, IERR)) return;
    // The test holds at every later step too; elements already marked are skipped, so they are not
    // counted again.
    all_at_midspan(ROW, 1, C, S.TIME >= ROW[2], IERR);
}

void FRCH24(double* ROW, FractureContext& C, const FractureStep& S, int& IERR) {
    if (!type_is(ROW, 2, 2, "FRCH24", C.LPU, IERR)) return;
    // Two parameters precede the element list, so it starts at ROW[4].
    all_at_midspan(ROW, 2, C, S.ICOMB == nint(ROW[2]) && S.LEVEL >= ROW[3], IERR);
}

void FRCH25(double* ROW, FractureContext& C, int& IERR) {
    if (!type_is(ROW, 3, 3, "FRCH25", C.LPU, IERR)) return;
    const double u = ROW[2];
    each_element(ROW, 1, C, [&](int e) {
        if (C.MELTYP[e - 1] != kBeamType) return true;
        // Rows are MXELRE words long. Adding 1 to the stored values means that 0.05 is compared
        // with the limit as 1.05.
        const double* r = C.RELPA + static_cast<std::int64_t>(C.MXELRE) * (e - 1);
        const double v[3] = {r[10] + 1.0, r[11] + 1.0, r[12] + 1.0};
        const double m = std::max({v[0], v[1], v[2]});
        if (m <= u) return true;
        const double mm = 0.99999 * m;
        // Values within the 0.99999 margin count as equal, and end 1 is then preferred to end 2,
        // and end 2 to midspan.
        const int pos = v[0] > mm ? 1 : (v[1] > mm ? 2 : 3);
        // a fracture found here is released like every other one: marked negative and counted
        mark(C, e, pos, -pos, IERR);
        return IERR == 0;
    });
}

void FRCH26(double* ROW, FractureContext& C, const FractureStep& S, const StrainSource& STRAIN, int& IERR) {
    if (!type_is(ROW, 4, 104, "FRCH26", C.LPU, IERR)) return;
    const bool stop_entry = nint(ROW[1]) == 104;
    const double u = ROW[2];
    each_element(ROW, 1, C, [&](int e) {
        if (C.MELTYP[e - 1] != kBeamType) return true;
        double v[3] = {0.0, 0.0, 0.0};
        // A failed strain evaluation ends the whole walk, so the remaining listed elements go
        // unchecked.
        if (!STRAIN(e, v)) {
            lines(C.LPU,
                  {"*** ERROR IN FRCH26 ***", "   Occured for Element    :  " + ed::I(C.MELEX[e - 1], 6)});
            IERR = -1;
            return false;
        }
        const double m = std::max({v[0], v[1], v[2]});
        if (m <= u) return true;
        // strains stored end 1, midspan, end 2: a midspan maximum is reported as " MID"
        const double mm = 0.99999 * m;
        const int pos = v[0] > mm ? 1 : (v[1] > mm ? 3 : 2);
        if (!stop_entry) {
            mark(C, e, pos, -pos, IERR);
            return IERR == 0;
        }
        // the strain limit ends the current load-history entry at this step; nothing fractures
        S.MLOADI[2 * (S.ILOAD - 1) + 1] = S.KSTEP;
        // Clears the element word so that this row selects nothing on later calls.
        ROW[0] = 0.0;
        UPEVEN(*C.NEVENT, C.MEVENT, C.MELEX[e - 1], 17, pos, C.MAXEV, C.LPU, IERR);
        // The first element over the limit is enough, and the rest of the list is not looked at.
        return false;
    });
}

void FRCH27(double* ROW, FractureContext& C, const FractureStep& S, int& IERR) {
    if (!type_is(ROW, 5, 5, "FRCH27", C.LPU, IERR)) return;
    all_at_midspan(ROW, 2, C, S.ICOMB == nint(ROW[2]) && S.ISTEP >= nint(ROW[3]), IERR);
}

void FrCh06(double* ROW, FractureContext& C, int& IERR) {
    if (!type_is(ROW, 6, 6, "FrCh06", C.LPU, IERR)) return;
    axial_check(ROW, C, false, IERR);
}

void FrCh07(double* ROW, FractureContext& C, int& IERR) {
    if (!type_is(ROW, 7, 7, "FrCh07", C.LPU, IERR)) return;
    axial_check(ROW, C, true, IERR);
}

void pfpfra01(const double* PFPANG, const double* UPL, const double* TMIDPL, FractureContext& C, int& IERR) {
    for (int e = 1; e <= C.NEL && IERR == 0; ++e) {
        // A limit below 1e-10 switches the criterion off for that element.
        if (C.MELTYP[e - 1] != kBeamType || C.MFRACT[e - 1] != 0 || PFPANG[e - 1] < sp(1.0e-10f)) continue;
        const double* u = UPL + 12LL * (e - 1);
        const double* m = TMIDPL + 6LL * (e - 1);
        const double phi[3] = {kDegPerRad3 * std::hypot(u[4], u[5]), kDegPerRad3 * std::hypot(u[10], u[11]),
                               kDegPerRad3 * std::hypot(m[4], m[5])};
        for (int k = 0; k < 3; ++k)
            if (phi[k] > PFPANG[e - 1]) {
                // Takes the first position over the limit, not the largest angle, in the order end
                // 1, end 2, midspan. A rotation of 0.1 rad is 5.73 degrees and breaks a limit of
                // 5.
                mark(C, e, k + 1, -(k + 1), IERR);
                break;
            }
    }
}

void SPRGAM(int IEL, const double* K, const double* MAT, FractureContext& C, int& IERR) {
    std::int32_t& mf = C.MFRACT[IEL - 1];
    // a fracture requested by the joint interaction (3) is carried out here, so that it is
    // released like every other one
    bool broken = mf == 3;
    if (mf != 0 && !broken) return;
    const double* f = forces(C, IEL);
    for (int k = 1; k <= 6 && !broken; ++k) {
        if (nint(MAT[k - 1]) == 0) continue;
        // A step of 13 walks the diagonal of the 12 x 12 matrix, and a negative entry means
        // softening. With a reference of 1000 a force of 8 gives 0.008 and breaks the spring.
        // Components whose MAT entry rounds to 0 were skipped above, so their reference is never
        // divided by.
        if (K[13LL * (k - 1)] < 0.0 && std::fabs(f[k - 1] / MAT[9 + k]) < 0.01) broken = true;
    }
    if (!broken) return;
    double* r = C.RELPA + static_cast<std::int64_t>(C.MXELRE) * (IEL - 1);
    // Resets six words of the spring's row, r[7] to r[12], when it breaks.
    std::fill(r + 7, r + 13, 0.0);
    // marked as found in the step and counted: the release after the step removes all its forces
    mark(C, IEL, 2, -2, IERR);
}

} // namespace zerin

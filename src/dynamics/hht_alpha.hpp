// HHT-alpha time integration in incremental form: the effective stiffness and the effective load
// of a pass (the predictor forms the whole step's right-hand side, an iteration the HHT residual of
// the current state), the Newmark update of accelerations and velocities from the solved increment,
// the predictor-corrector form, and the out-of-balance term of the converged step that the next
// step's iterations weight with -alpha.
//
// Vectors are per equation (NEQ); the matrices TK, SMASS, C0DAMP, TKPRE, C0DMPPRE share the storage
// of the solver (MSOL, ISOLVR). Prescribed dofs couple through SMIE and SKIE (a column of NEQ
// values per prescribed dof, holding minus the coupling of a unit motion).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/views.hpp"

namespace zerin {

/// The coefficients of the HHT-alpha effective stiffness and load.
struct HhtCoefficients {
    double A0, B0, Cd, c1, c3, k1, k3, d1, d3;
};
/// The coefficients from alpha, beta, gamma, the Rayleigh factors ALFA1 (mass) and ALFA2
/// (stiffness) and the time step DT.
HhtCoefficients hht_coefficients(double ALFA, double BETA, double GAMMA, double ALFA1, double ALFA2,
                                 double DT);

/// "EFFECTIVE STIFFNESS", "EFFECTIVE LOAD" and "DYNAMIC TOTALS" (corrector update) of a pass.
void DYN300(std::int32_t* IW, double* RW, std::string_view OPER, int IPRINT, int ITER, int LPU, int& IERR);

/// Effective stiffness in place: TK := B0 TK + A0 SMASS (+ Cd C0DAMP when ISYSDAMP > 0).
void DYN310(const double* C0DAMP, int ISYSDAMP, const double* SMASS, double* TK, int NTK, double ALFA,
            double ALFA1, double ALFA2, double BETA, double GAMMA, double DT, int NEL, int IPRINT, int LPU,
            int& IERR);

/// The vectors and matrices of one effective-load evaluation, looked up by DYN300 as checked views
/// (the vectors of NEQ or NPDOF items, the matrices as booked). A call that may book or release (FORINT)
/// leaves them stale: they are looked up again after it.
struct HhtState {
    int NEQ = 0, NPDOF = 0, ISYSDAMP = 0, ISOLVR = 0;
    Ref1<const std::int32_t> MSOL; // the solver's tables, NWSOL words as booked
    std::int64_t NWSOL = 0;
    Ref1<double> DR, DYNV, DYNA, DYNAN, DREFF;         // NEQ items each
    Ref1<const double> RNO;                            // NEQ items
    Ref1<const double> DYNVPRE;                        // as booked
    Ref1<double> TOTLOA;                               // NEQ items
    Ref1<double> TK;                                   // solver storage
    Ref1<const double> SMASS, C0DAMP, TKPRE, C0DMPPRE; // solver storage
    Ref1<const double> SMIE, SKIE;                     // NEQ x NPDOF by columns
    Ref1<double> DRPD, RPVEL, RPACC;                   // NPDOF items each
};

/// Effective load of the predictor pass: DR := (1+a) DR + RNO - F_int + M (c1 v + c3 a)
/// + K (k1 v + k3 a) + C (d1 v + d3 a). ISYSDAMP 3 or above 4: "***ERROR in DYN320 ***" and
/// " *** ERROR in routine HHTA  ", IERR = -1.
void DYN320(std::int32_t* IW, double* RW, const HhtState& S, const HhtCoefficients& H, double ALFA, int LPU,
            int& IERR);
/// Effective load of an iteration pass: the HHT residual of the current state.
void DYN330(const HhtState& S, double ALFA, double ALFA1, double ALFA2, int IPRINT, int LPU, int& IERR);
/// Terms of the prescribed dofs in the predictor pass (mass coupling left out when MDFLT is 1).
void DYN350(std::int32_t* IW, double* RW, const HhtState& S, const HhtCoefficients& H, int LPU, int& IERR);
/// Terms of the prescribed dofs in an iteration pass; added to DR and DREFF.
void DYN360(std::int32_t* IW, double* RW, const HhtState& S, double ALFA, double ALFA1, double ALFA2, int LPU,
            int& IERR);

/// Adds SCALE times a nodal force vector to the equation vector E: MODE -2 the elements' internal
/// forces, -3 the damper forces. Another mode or a failure: "*** ERROR  IN  FORINT               ***",
/// IERR decremented. Books and releases TSCRA.
void FORINT(std::int32_t* IW, double* RW, double* E, double SCALE, int MODE, int& IERR);

/// Corrector update from the increment DR of the pass: DYNWA := a; a += DR/(beta dt^2); in the
/// predictor pass (ITER 0) also a -= v/(beta dt) + a_old/(2 beta) and v := v (1 - gamma/beta)
/// + dt (1 - gamma/(2 beta)) a_old; every pass v += gamma DR/(beta dt). DT or BETA below 1e-20 is
/// refused before anything changes.
void DYN340(double* DYNWA, const double* DR, double* DYNV, double* DYNA, double ALFA, double ALFA1,
            double ALFA2, double BETA, double GAMMA, double FACT, double DT, double TIME, int NEQ, int ITER,
            int LPU, int IPRINT, int& IERR);
/// Prescribed velocities after the predictor pass: RPVEL := DRPD/(DT S), RPACC := 0.
void DYN341(int ITER, const double* DRPD, double* RPVEL, double* RPACC, double S, double DT, int NPDOF);

/// "PREDICTOR INCREMENT" (DYN410) and "DYNAMIC TOTALS" (DYN420) of the predictor-corrector form.
void DYN400(std::int32_t* IW, double* RW, std::string_view OPER, int IPRINT, int ITER, int LPU, int& IERR);
/// Predicted increment DR := dt v + dt^2 (1 - 2 beta) a / 2 (predictor pass only).
void DYN410(const double* DYNV, const double* DYNA, double* DR, double BETA, double DT, int NEQ, int ITER,
            int LPU, int& IERR);
/// Predicted velocity v += (1 - gamma) dt a, a := 0; the same for the prescribed dofs.
void DYN420(double* DYNV, double* DYNA, double* RPVEL, double* RPACC, double BETA, double GAMMA, double DT,
            int NEQ, int NPDOF, int ITER, int LPU, int& IERR);

/// "DYNAMIC RN": TOTLOA := RNO - F_int - (ALFA1 SMASS + ALFA2 TK) v (with the prescribed dofs'
/// velocities through DYN630).
void DYN600(std::int32_t* IW, double* RW, std::string_view OPER, int IPRINT, int ITER, int LPU, int& IERR);
/// The prescribed dofs' part of TOTLOA.
void DYN630(std::int32_t* IW, double* RW, const HhtState& S, double ALFA1, double ALFA2, double* TOTLOA,
            int LPU, int& IERR);

} // namespace zerin

// Grouted CHJOINT joints: every joint element of a joint whose chord is grouted gets the grouted
// capacities of its brace, and, unless the joint is of formulation 1, a spring material of its own
// with four curve materials (axial, three times the second, in-plane, out-of-plane). The joint then
// counts as formulation 1 with the grouted rule -1001.
#pragma once

#include <cstdint>
#include <string_view>

#include "elements/joint/joint_model.hpp"

namespace zerin {

struct ModelPhase;

/// Words of a brace record that the grouted rule reads (the record's length in TJPD).
inline constexpr int kGroutBraceWords = 20;

/// Capacities of a brace at a grouted joint per unit yield stress by formulation FORM ("MSL" or "ISO")
/// and the first character of joint TYPE ('Y', 'K', 'X'): brace angle THETA (radians) on a chord D x T,
/// brace d x t, chord load parameter A. Another formulation or joint type: "*** ERROR IN JntGro ***"
/// with the offending word, IERR := -1 and no capacity written.
void JntGro(std::string_view FORM, // in  formulation word (3 characters)
            std::string_view TYPE, // in  joint type word (2 characters)
            double THETA,          // in  brace angle to the chord, radians
            double D, double T,    // in  chord diameter and wall
            double d, double t,    // in  brace diameter and wall
            double& CIPB,          // out in-plane bending capacity / fy
            double& COPB,          // out out-of-plane bending capacity / fy
            double& CAX,           // out axial capacity / fy
            double& CTEN,          // out tension capacity / fy (1.2 brace areas)
            double A,              // in  chord load parameter
            int LPU,               // in  listing unit
            int& IERR);            // out -1 on a bad word
/// Curves of the spring of element IEL (brace K) from the grouted capacities: the four capacities are
/// multiplied by S in place (S and R unpacked from RS; at most 1e-8 takes 1.0 and 0.6), then times FY
/// they give the axial curve (StdCurve2 over D: CAX positive side, CTEN negative side), the two bending
/// curves and the linear shear curve; the four curve rows become curve materials (type 2).
void Jnt_GroutSpri(int IEL,                    // in    spring element
                   int K,                      // in    brace (not used)
                   double FY,                  // in    yield stress
                   int MXMAPR,                 // in    words per material row
                   const std::int32_t* MELMAT, // in    material per element
                   double* TMAPA,              // inout material rows
                   std::int32_t* MATYP,        // inout material type per row
                   double RS,                  // in    packed joint curve parameters (r, s)
                   double& CTEN,               // inout tension capacity
                   double& CAX,                // inout axial capacity
                   double& CIPB,               // inout in-plane bending capacity
                   double& COPB,               // inout out-of-plane bending capacity
                   double D,                   // in    chord diameter
                   int LPU,                    // in    listing unit
                   int& IERR);                 // out   not set

/// The routines of the grouted capacity rule.
struct GroutServices {
    /// Copy of the record of brace I of joint J.
    void (*Jnt_GetBrace)(int J, int I, double* OUT, const double* TJPD, const std::int32_t* MPTJPD) = nullptr;
    /// Grouted capacities of one brace (JntGro's arguments).
    void (*JntGro)(std::string_view FORM, std::string_view TYPE, double THETA, double D, double T, double d,
                   double t, double& CIPB, double& COPB, double& CAX, double& CTEN, double A, int LPU,
                   int& IERR) = nullptr;
    /// Curves of the spring from the grouted capacities (Jnt_GroutSpri's arguments).
    void (*Jnt_GroutSpri)(int IEL, int K, double FY, int MXMAPR, const std::int32_t* MELMAT, double* TMAPA,
                          std::int32_t* MATYP, double RS, double& CTEN, double& CAX, double& CIPB,
                          double& COPB, double D, int LPU, int& IERR) = nullptr;
};

/// The routines the program runs with.
const GroutServices& grout_services();

/// Grouted joints of the model M: the joint option words MJNTOPT (MXJNTOPT per joint), the grouted
/// elements MELGROUT and NCONN connections. MCOUNT, the last material used, grows by 5 per grouted
/// brace of a joint not of formulation 1; at the end M.NMA := MCOUNT. Failures: the error lines and
/// IERR := -1.
void Jnt_Grout00(JointModel& M, const std::int32_t* MJNTOPT, int MXJNTOPT, const std::int32_t* MELGROUT,
                 int NCONN, int& MCOUNT, int LPU, int& IERR, const GroutServices& SV = grout_services());
/// Jnt_Grout00 on the model of the model phase; NMA takes the final material count.
void Jnt_Grout00_phase(ModelPhase& M);

} // namespace zerin

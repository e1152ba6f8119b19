// The turbine control records (types 3 and 4) between the structure and the controllers: their
// set-up at the start of an analysis (internal numbers, flap-moment elements, hub and tip nodes,
// nacelle equations, drive-train defaults, pitch-drive stiffness), the measurements after every
// geometry update (azimuth, pitch, moments, speeds, torque, powers) filtered into the controller
// block, the generator damping and magnet torques that follow the controller, the occurrences
// (gust and fault criteria) at every time step, and the named result values of a turbine.
//
// Control record words (1-based): 1 type, 2 L1 (turbine block), 4 L3 (controller block). Turbine
// block: L1 blades, L1+1..3 pitch elements, L1+8 nacelle node, L1+9 generator element, L1+10..12
// flap-moment elements, L1+13 hub node, L1+14 tip node of blade 1, L1+15 torque element, L1+16
// IeqNacel, L1+17 pitch-drive stiffness, L1+18 DTHET, L1+19 gear ratio, L1+20 MINDAM, L1+21
// TIMELAG, L1+28 torque-measuring end. Controller block: see the channel table of CTR_3020.
#pragma once

#include "platform/views.hpp"
#include <cstdint>
#include <string_view>

namespace zerin {

/// What the turbine set-up needs of the spring elements above this layer, given by the caller.
struct TurbineServices {
    /// Tangent stiffness of a spring curve of N (force, deformation) pairs at DEFORMATION.
    void (*SPRSTF)(int N, const double* CURVE, const double* HISTORY, double DEFORMATION, double& STIFF,
                   int LPU, int& IERR) = nullptr;
};

/// Control-system step: "INI" sets up every turbine record and runs the controllers' initial step,
/// "UPD" measures every turbine; both then set the generator damping of the kind-4 damper
/// dependencies and the torque of the control-driven magnets. IERR := -1 on failure.
void CTR_0100(std::int32_t* IW, double* RW, std::string_view MODE, int LUNIT, int& IERR,
              const TurbineServices& SERV);
/// Set-up ("INI") or measurement update ("UPD") of turbine control record REC (1-based).
void CTR_3000(std::int32_t* IW, double* RW, std::string_view MODE, int REC, int LUNIT, int& IERR,
              const TurbineServices& SERV);
/// Pitch-drive torsional stiffness: STIFF <= 0 takes the slope at zero of the pitch material's
/// reference curve, a positive STIFF is written into that curve; DTHET below 1e-12 becomes 0.001.
void CTR_3005(int NBL, const int* PITCH, int MXMAPR, const std::int32_t* MELMAT, const std::int32_t* MATYP,
              double* TMAPA, int NMAT, double& STIFF, double& DTHET, int LUNIT, int& IERR,
              const TurbineServices& SERV);

/// The blade-element records and the element data the wind powers read (checked views).
struct BladeRecords {
    int NBE = 0;
    Ref1<const double> TBLADE;
    Ref1<const std::int32_t> MPTBLADE;
    Ref1<const std::int32_t> MBLADE;
    Ref1<const std::int32_t> MPMBLADE;
    Ref1<const std::int32_t> MNPC;
    Ref1<const std::int32_t> MPMNPC;
    Ref1<const double> TCOORD;
};
/// Blade_Velocity: V(3) := quantity Q (1 wind, 2 relative velocity, 3 wind without induction, 4
/// induced velocity) at point IP (1, 2) of blade element K; K < 1 nothing; another IP or Q: IERR -1.
void Blade_Velocity(const BladeRecords& B, int K, int IP, int Q, double* V, int& IERR);
/// Blade_Value: "R_ROTOR" (word 1), "R_ELEM" (word 2) or "U_HUB" (word 62) of blade element K; K < 1
/// or another name (IERR -1) returns the previous result.
double Blade_Value(const BladeRecords& B, int K, std::string_view NAME, int& IERR);
/// Blade_Element: the element of blade element K (0 for K < 1).
int Blade_Element(const BladeRecords& B, int K);
/// Wind powers summed over the blade elements: taken from the wind (WIPOWIND) and of the free wind
/// through the swept annuli (WIPOWTOT).
void LOA_0205(const BladeRecords& B, double& WIPOWIND, double& WIPOWTOT, int LUNIT, int& IERR);
/// Ctr_PowerStep: electrical power (shaft power times an efficiency of 0.95 to 1.0 by the rotor
/// angle of one step), power coefficient and drag loss, from the unfiltered measurements.
void Ctr_PowerStep(std::int32_t* MSTRU, double ROTSPEED, double GENSPEED, double GENTORQ, double WIPOWTOT,
                   double& ELPOWER, double& DRAGLOSS, double& WINPOWCP, int LUNIT, int& IERR);

/// The turbine measured at one update (unfiltered).
struct TurbineMeasures {
    double azimuth = 0.0, pitch[3] = {0.0, 0.0, 0.0}, mz[3] = {0.0, 0.0, 0.0}, my[3] = {0.0, 0.0, 0.0};
    double genspeed = 0.0, gentorq = 0.0, rotspeed = 0.0, accnac = 0.0, accside = 0.0;
    double yawpos = 0.0, yawerr = 0.0, hubwind = 0.0;
    double elpower = 0.0, winpowcp = 0.0, wipowtot = 0.0, wipowind = 0.0, dragloss = 0.0;
};
/// The arrays the measurements read (checked views; an empty view is an array that is not there).
struct TurbineArrays {
    BladeRecords blades;
    int NEL = 0, NNP = 0, NEQ = 0;
    Ref1<const std::int32_t> MEL2BLAD;
    Ref1<const double> WMILLDAT;
    Ref1<const double> TFLE;
    Ref1<const std::int32_t> MPEVEC;
    Ref1<const double> VELNP; // 6 per node, or none
    Ref1<const double> DYNA;  // per equation, or none
    Ref1<const double> TROT;
    Ref1<std::int32_t> MSTRU;
};
/// Measurements of control record REC into M (azimuth and pitch start from their last values).
void CTR_3004(const TurbineArrays& A, const double* REC, TurbineMeasures& M, int LUNIT, int& IERR);

/// Occurrences at TIME: packs the active set into OCC_PACK, arms a gust, evaluates the criteria of
/// the first type-4 control and records the begin (iOccBegn, Occ_Time, header words).
void CTR_0300(std::int32_t* IW, double* RW, std::string_view MODE, double TIME, double X, int LUNIT,
              int& IERR);
/// Criteria of the packed records against control record REC; IBEGIN := 1 when the occurrence begins.
void CTR_0320(double TIME, double* WREC, const double* REC, const double* OCC_PACK, int MXOCCPR, int F11,
              int F14, int F15, int F18, int F19, int& IBEGIN, int LUNIT, int& IERR);
/// Value of channel NAME (upper-cased, compared on 7 or 8 characters) of control record REC;
/// -9.9e31 and IERR -1 for an unknown name.
double CTR_3020(std::string_view NAME, const double* REC, int LUNIT, int& IERR);
/// Stores nine channels of REC as named reals (rotor speed in revolutions per minute); nothing
/// while INI_TIME is 1.
void DynRes_CTR(const double* REC, int MXCTRLPR, Ref1<std::int32_t> STRUC, int LUNIT, int& IERR);

} // namespace zerin

// Element fracture criteria: the crack-tip-opening (CTOD) criterion of tubular beams with its
// moment-gradient and axial factor, the bisection that finds the share of an increment at which a
// tube starts to fracture, the user fracture types of the USERFRAC records, the plastic rotation
// angle criterion and the fracture of type-491 springs.
//
// A criterion that finds a fracture writes minus the position into MFRACT (1 end 1, 2 end 2,
// 3 midspan), counts it in NEWFRA and appends the event (external number, position, 6 "FRACT");
// the release of the element's forces is the business of the step's end. Elements whose MFRACT is
// not 0 are never checked again.
#pragma once

#include <cstdint>
#include <functional>

namespace zerin {

/// Material fracture parameters of the CTOD criterion (FRACPA words 1-5).
struct CtodParams {
    double deltac = 0.0; // critical crack tip opening displacement
    double su = 0.0;     // ultimate stress
    double eref = 0.0;   // reference strain
    double eh = 0.0;     // hardening strain
    double a = 0.0;      // flaw size
};

/// A tube's measures for the CTOD criterion.
struct CtodTube {
    double A = 0.0;  // area
    double fy = 0.0; // yield stress in use
    double L = 0.0;  // length
    double E = 0.0;  // Young's modulus
    double R = 0.0;  // mean radius
};

/// Strain E of the hardening range at deformation measure X (the root of the strain model shared by
/// the CTOD criterion and the fracture strains); false when the root is complex.
bool hardening_strain(double X, double EY, double EH, double EREF, double FY, double SUMFY, double L,
                      double R, double& E);
/// CTOD value of deformation measure X; IERR := -1 (reported) when the hardening root is complex.
double FRCTOD(double X, double EY, double EH, double EREF, double SU, double SUMFY, double L, double R,
              double E, double A, int LPU, int& IERR);
/// Share in (0, 1] of DX, from X0, at which the CTOD value reaches its critical value (bisection).
double FRSCAL(double X0, double DX, const CtodParams& P, const CtodTube& T, int LPU, int& IERR);
/// Moment-gradient and axial factor of a tube beam from its 12 end forces.
double fracture_factor(const double* TFLE, const CtodParams& P, const CtodTube& T);
/// Share of the increment at which a position of the tube fractures (1 when none does).
double FRCH11(const double* DUPL1, const double* DUPL2, const double* UPL1, const double* UPL2,
              const double* TFLE, const CtodParams& P, const CtodTube& T, int MODE, int IEL, int LPU,
              int& IERR);
/// Fractured position (0 none, 1, 2; the later wins); MFRACT := minus it.
int FRCH21(const double* UPL1, const double* UPL2, const double* TFLE, const CtodParams& P, const CtodTube& T,
           int MODE, std::int32_t& MFRACT, int LPU, int& IERR);

/// The element arrays the user criteria, the angle criterion and the spring fracture read and mark.
struct FractureContext {
    int NEL = 0;
    std::int32_t* MFRACT = nullptr;       // per element
    std::int32_t* MEVENT = nullptr;       // event list, 3 words per event
    int MAXEV = 0;                        // capacity of MEVENT in events
    int* NEVENT = nullptr;                // events in the list
    int* NEWFRA = nullptr;                // fractures of the step
    const std::int32_t* MELEX = nullptr;  // external numbers
    const std::int32_t* MELTYP = nullptr; // type codes
    const std::int32_t* MPEVEC = nullptr; // first word of each element's TFLE entry, 1-based
    const double* TFLE = nullptr;         // end forces
    const std::int32_t* MELGEO = nullptr; // section per element
    const double* TGEPA = nullptr;        // section records
    int MXGEPR = 0;
    double* RELPA = nullptr; // element parameter rows
    int MXELRE = 0;
    int LPU = 0;
};

/// The step state the user criteria compare with.
struct FractureStep {
    double TIME = 0.0;              // step time
    int ICOMB = 0;                  // current load combination (load-history reference)
    double LEVEL = 0.0;             // its load level
    int ISTEP = 0;                  // current step of the combination
    int KSTEP = 0;                  // step counter of the run
    int ILOAD = 0;                  // current load-history entry
    std::int32_t* MLOADI = nullptr; // load-history integers, 2 per entry
};

/// Three strain values (end 1, midspan, end 2) of element IEL; false on failure.
using StrainSource = std::function<bool(int IEL, double* V)>;

/// USERFRAC type 0: the element fractures at once.
void FRCH22(double* ROW, FractureContext& C, int& IERR);
/// Type 1: the listed elements fracture when the step time reaches T.
void FRCH23(double* ROW, FractureContext& C, const FractureStep& S, int& IERR);
/// Type 2: fracture when combination k has reached load level P.
void FRCH24(double* ROW, FractureContext& C, const FractureStep& S, int& IERR);
/// Type 3: beams whose largest surface value plus 1 exceeds the limit.
void FRCH25(double* ROW, FractureContext& C, int& IERR);
/// Types 4 and 104: beams whose largest extreme-fibre strain exceeds the limit (104 ends the load
/// entry instead of fracturing).
void FRCH26(double* ROW, FractureContext& C, const FractureStep& S, const StrainSource& STRAIN, int& IERR);
/// Type 5: fracture when combination k has reached step s.
void FRCH27(double* ROW, FractureContext& C, const FractureStep& S, int& IERR);
/// Type 6: beams whose end axial force (tension or compression by the sign of F) exceeds |F|.
void FrCh06(double* ROW, FractureContext& C, int& IERR);
/// Type 7: as type 6 with axial stresses.
void FrCh07(double* ROW, FractureContext& C, int& IERR);
/// Plastic rotation angle criterion of every intact beam (PFPANG degrees per element).
void pfpfra01(const double* PFPANG, const double* UPL, const double* TMIDPL, FractureContext& C, int& IERR);
/// Fracture of type-491 spring IEL: requested (MFRACT 3) or its force on a softening branch below
/// 1 % of its reference; K the element's 12 x 12 stiffness, MAT its material row.
void SPRGAM(int IEL, const double* K, const double* MAT, FractureContext& C, int& IERR);

} // namespace zerin

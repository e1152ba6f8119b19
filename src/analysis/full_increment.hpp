// The full increment of a pass: the solution turned into nodal displacement increments DU, element
// end displacement increments DUL (element axes), end force increments TDFLE and reaction
// increments DREAC, element by element; for the plastic hinges of beams their multiplier and
// plastic displacement increments and the increments of their surface origins, for curve springs
// their plastic deformation increments. In the predictor, hinges and springs that unload elastically
// are released with an "UNLOD" event and a repetition of the pass is asked for.
#pragma once

#include <cstdint>

#include "platform/views.hpp"

namespace zerin {

/// Element increments of pass ITER from the solution DR. IUNREP is the driver's repetition count,
/// CSP the current stiffness parameter of the pass, IUNLFL is set to -1 when a yielding point
/// unloaded (a repetition is asked for), else 0. IERR receives the absolute value of a failed
/// child's error.
void DFUL(std::int32_t* IW, double* RW, int ITER, int IUNREP, double CSP, int& IUNLFL, int& IERR);
/// Turns the nodal 6-vector V (and W when not null) between the node's own axes T (3 x 3, rows the
/// node's axes in global components) and global axes: IOP 1 global to node axes, 2 node to global.
void TSGV01(const double* T, double* V, double* W, int IOP, int LPU, int& IERR);

/// Unloading check of nonlinear spring IEL (types 48, 49, 491) in the predictor: every dof with a
/// curve material is tested (SPUNL1) with its increment of DUL (end 2 minus end 1 for a two-node
/// spring) times DRMIN and its total deformation from UL; IUNLO := 1 when one unloads, 2 when
/// none unloads but one leaves its (shifted) origin onto the branch its stiffness was not taken from.
void SPUNLO(int IEL, int ITYP, const double* DUL, double DRMIN, Ref1<const int> MELMAT, Ref1<const int> MATYP,
            Ref1<const double> TMAPA, int MXMAPR, Ref1<double> ELHIST, Ref1<const int> MPELHI,
            Ref1<const double> UL, int& IUNLO, int LPU, int& IERR);
/// Surface data of one plastic-hinge point of a beam for the increments of its surface origins.
struct HingePoint {
    const double* BSO = nullptr; // 6 words, bounding-surface origin
    const double* YSO = nullptr; // 6 words, yield-surface origin
    const double* F = nullptr;   // 6 forces of the point before the increment
    const double* DF = nullptr;  // 6 force increments of the pass
    const double* DUP = nullptr; // 6 plastic displacement increments of the pass
    const double* EKH = nullptr; // 6 hinge stiffness terms
    const double* A = nullptr;   // 6 words, surface gradient
    const double* H = nullptr;   // 12 hardening words (a pair per component)
    double DCUR = 0.0;           // current distance between the surfaces
    double DINIT = 0.0;          // largest recorded distance
    double FYLD = 0.0;           // yield-function value of the point
    double RATIO = 0.0;          // size ratio of the yield to the bounding surface
    int MMFC = 0;                // surface state: 0 none, 1 on the yield surface, 2 on the bounding one
    bool DF_RETURNED = true;     // DF includes the hinge's return (false: an iteration's increment
                                 // of an unsplit member, whose load vector was cleared once solved)
};

/// Increments DBSO and DYSO (6 each) of the surface origins of hinge point P of a beam in member state
/// K (8 a failed member) with section type ITYPE; ELP is the element's parameter row (words 6 and 7
/// the yield stress and its change of the step, word 17 the position of an I-section's property
/// blocks). IERR -1 on a size ratio below 1.0e-6.
void DSUROF(const HingePoint& P, const double* ELP, int MXGEPR, int K, int ITYPE, int ITER, double* DBSO,
            double* DYSO, int LPU, int& IERR);
/// Plastic deformation increments DUPL (12 words) of nonlinear spring IEL (types 48, 49, 491) from
/// its deformation increments DUL and force increments DF (element axes): per degree of freedom with
/// a curve material, the increment less the elastic part DF / k (k the curve's initial stiffness);
/// a two-node spring keeps the relative value (elongation) in words 7-12, words 1-6 zero.
void SPRPLA(int IEL, int ITYP, const double* DUL, const double* DF, Ref1<const int> MELMAT,
            Ref1<const double> TMAPA, int MXMAPR, Ref1<const double> ELHIST, Ref1<const int> MPELHI,
            double* DUPL);
/// Passes the reaction increments of the NLDP dependent nodes (MTCEQ: slave node, master element,
/// six dof flags) to their master dofs: each flagged dof takes the next constraint equation and
/// adds its value times the equation's coefficients to DREAC at the masters. More flagged dofs than
/// NCEQ equations are reported; IERR -1.
void REACSL(int NLDP, const int* MTCEQ, int NNP, const int* MADOF, int NCEQ, const int* MPMCEQ,
            const int* MMCEQ, const double* TTCC, const int* MNT, const double* TROT, double* DREAC, int LPU,
            int& IERR);

} // namespace zerin

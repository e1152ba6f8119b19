// Gap and slack link (beam kind 5): an axial link between the two end points that carries force in
// one sense only, a compression-only gap (material type 12) or a tension-only link with slack
// (material type 13). Its reference length or its gap may follow a time history. Material words:
// 1 mode (1 gap measured from the reference length, 2 link length given directly), 2 stiffness k,
// 3 gap or length g, 5 length-history number. Record words 14 reference length, 15 current
// stiffness, 16 current gap or length, 38 material type, 39 internal history number, 40 initial length.
#pragma once

#include <cstdint>

#include "elements/fibre/corotated_beam.hpp"
#include "platform/views.hpp"

namespace zerin {

/// Force FVEC and stiffness K (LSTIFF 1) of a link of reference length L and material type MTYP; the
/// stiffness grows as (d/h)^2 over the first hundredth of the length. GLOBAL 1 turns both to global
/// axes with the offsets. A wrong type or mode gives IERR -1.
void GAPBAR(int IPRINT,               // in    trace level
            int LPU,                  // in    listing unit
            int LFORCE,               // in    not read (the force is always formed)
            int LSTIFF,               // in    1: stiffness
            int MTYP,                 // in    material type (12 gap, 13 slack link)
            const FibreBeamMember& M, // in    reference length AL, eccentricities, initial axes and ends
            const double* PMAT,       // in    material words
            const FibreBeamNodes& N,  // in    current node rotations and displacements
            double* K,                // out   stiffness (12 x 12)
            double* FVEC,             // out   forces (12)
            int GLOBAL,               // in    1: global axes with the offsets
            int ITER,                 // in    not read
            int& IERR);               // out   -1 on failure
/// The link's member data of history record REC (the words a link's record holds).
FibreBeamMember link_member(const BeamRecord& REC);

/// Element data of a link.
struct LinkElement {
    int IEL = 0;
    const double* PMAT = nullptr;    // the material's words
    Ref1<const std::int32_t> MNPC;   // element node lists
    Ref1<const std::int32_t> MPMNPC; // positions of the node lists
    Ref1<const double> U;            // nodal displacements, 6 per node
    Ref1<const double> TNROT;        // nodal rotation matrices, 9 per node
    double TIME = 0.0;               // current time
    Ref1<const double> TIMHST;       // time-history records
    int MXTHST = 0;                  // words per record
};

/// "**Calculate stiffness**" of a link: a length history h scales the reference length (mode 1) or
/// the gap (mode 2) by 1 + f and the stiffness by 1/(1 + f); f <= -1 is refused. At ITER 0 the
/// equilibrium correction SVEC = stored end forces - FVEC.
void Beam51(const LinkElement& E, double* K, double* SVEC, double* H, double* FVEC, int ITER, int LPU,
            int& IERR);
/// "**Update**" of a link: forces from the current positions with the stiffness and gap of the last
/// stiffness (record words 15 and 16 when the link follows a history), kept at P6; EVENT = 0.
void Beam52(const LinkElement& E, double* FVEC, int& EVENT, double* H, int LPU, int& IERR);

} // namespace zerin

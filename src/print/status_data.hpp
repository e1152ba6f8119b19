// Status data of the run for the end-of-analysis report: which elements buckled, exceeded the
// utilisation threshold, yielded or formed a fully developed plastic hinge, and at which step each
// did so first. STATUS holds four pages (buckling, utilisation, yield, plastic hinges) of MXSTA2
// rows of MXSTA1 reals; a row is free while its first word is 0; rows are never removed.
#pragma once

#include <cstdint>

namespace zerin {

/// The step's element data the status pages are made from.
struct StatusInputs {
    int NEL = 0;                          // elements
    const std::int32_t* MPMNPC = nullptr; // first MNPC word per element
    const std::int32_t* MPEVEC = nullptr; // first TFLE word per element
    const double* TFLE = nullptr;         // element end forces
    int NEVENT = 0;                       // events of the step
    const std::int32_t* MEVENT = nullptr; // triples (external element, position, type)
    const std::int32_t* MELEX = nullptr;  // external element numbers
    const std::int32_t* MELGEO = nullptr; // section number per element
    const double* TGEPA = nullptr;        // section rows of MXGEPR reals
    int MXGEPR = 0;                       // reals per section
    const double* RELPA = nullptr;        // element rows of MXELRE reals
    int MXELRE = 0;                       // reals per element
    const std::int32_t* MELTYP = nullptr; // element types
    const double* TMIDFO = nullptr;       // 6 mid-span forces per element
    int LSTSTO = 0;                       // step number of the run
};
/// Updates the four pages from the step's events and the beams' bounding-surface values.
/// IERR decreased by 1 (after "*** ERROR IN MKSTAT ***") when a page fails or STATUS is too small.
void MKSTAT(const StatusInputs& S,
            double* STATUS,      // inout MXSTA1 x MXSTA2 x MXSTA3 reals
            int MXSTA1,          // in    reals per row (at least 9)
            int MXSTA2,          // in    rows per page
            int MXSTA3,          // in    pages (at least 4)
            std::int32_t* MSTRU, // inout structure record ("MXUTIL")
            int LUNIT,           // in    listing unit
            int& IERR);          // inout error word
/// Effective buckling length LE, factor K = LE / L and member length L of element E in
/// compression (axial force at end 2 negative); LE = K = -99 in tension or when L is not positive.
void BUCKLN(int E, const std::int32_t* MPMNPC, const std::int32_t* MPEVEC, const double* TFLE,
            const std::int32_t* MELGEO, const double* TGEPA, int MXGEPR, const double* RELPA, int MXELRE,
            double& LE, double& K, double& L);

/// The page layout of STATUS and the event list of a step, shared by the four page routines.
struct StatusPages {
    double* STATUS;
    int MXSTA1, MXSTA2;
    int LSTSTO;
    int NEL;
    const std::int32_t* MELEX;
    int NEVENT;
    const std::int32_t* MEVENT;
    const double* RELPA;
    int MXELRE;
    int LUNIT;
};
/// Buckling page (events of type 2).
void STAT01(const StatusPages& P, const std::int32_t* MPMNPC, const std::int32_t* MPEVEC, const double* TFLE,
            const std::int32_t* MELGEO, const double* TGEPA, int MXGEPR, const double* TMIDFO, int& IERR);
/// Utilisation page: every beam whose largest bounding-surface value reaches U.
void STAT02(const StatusPages& P, const std::int32_t* MELTYP, double U);
/// Position word of a yield or hinge row of a pile's soil spring (1 to 3 are end 1, end 2, midspan).
inline constexpr int kSoilPosition = 4;
/// Element types of the piles' soil springs (to ground, to a soil node).
inline constexpr int kSoilSpringTypes[2] = {48, 49};
/// Yield page (events of type 5); MELTYP tells the soil springs.
void STAT03(const StatusPages& P, const std::int32_t* MELTYP, int& IERR);
/// Plastic-hinge page (events of type 1); MELTYP tells the soil springs.
void STAT04(const StatusPages& P, const std::int32_t* MELTYP, int& IERR);

} // namespace zerin

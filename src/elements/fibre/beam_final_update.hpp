// End of step of a beam of kind 1, 3 or 5: the current state becomes the converged one and the
// element's result words are derived: strain results in its ELSTRA entry (12 words) and the mean
// utilisations of the end stations in its RELPA words 8-13.
//
// ELSTRA of kind 1: words 1..n the largest tensile strain of station s (n = at most 3 stations),
// words 3 s + 1 .. 3 s + 3 the linear fit of the strains over the section at station s (mean,
// gradient along y, gradient along z). Kinds 3 and 5: words 1-3 the largest tensile strain of the
// element. Elastic material (fewer than 20 state words) leaves the strain words 0.
#pragma once

namespace zerin {

/// Largest number of stations whose strain results fit into the 12 words of an ELSTRA entry.
inline constexpr int kStrainStations = 3;

/// "**Final Update**" of kind 1: block A over block B, strain results by Beam13a, RELPA words 8-13.
void Beam13(double* H, double* RELPA, double* ELSTRA, int LPU, int& IERR);
/// "**Final Update**" of kind 3: block A over block B, largest strain to ELSTRA 1-3, RELPA 8-13.
void Beam33(double* H, double* RELPA, double* ELSTRA, int LPU, int& IERR);
/// "**Final Update**" of kind 5, as Beam33.
void Beam53(double* H, double* RELPA, double* ELSTRA, int LPU, int& IERR);
/// Strain results of kind 1 for at most the first three stations.
void Beam13a(int NIS, int NIP, int NCOMP, const double* SA, double* ELSTRA, int ICODE, const double* PTS);
/// Largest tensile point strain (word 6) of block SA over all stations and points; 0 for NCOMP < 20.
void Beam33a(int NIS, int NIP, int NCOMP, const double* SA, double& EMAX, int LPU, int& IERR);
/// As Beam33a (kind 5).
void Beam53a(int NIS, int NIP, int NCOMP, const double* SA, double& EMAX, int LPU, int& IERR);
/// Area-weighted mean of word 1 (utilisation) over the NIP point states ST of one station; 0 for
/// NCOMP < 20.
double SecAvgU(int NIP, int NCOMP, const double* PTS, const double* ST);
/// Linear fit over the section at station IS (1-based) from the four extreme points of ICODE: mean
/// of their values, gradient along y and along z (0 when the two extreme points share the coordinate),
/// into RES words 3 IS + 1 .. 3 IS + 3.
void SecFit3(int IS, int NIP, const double* PTS, int ICODE, const double* V, double* RES);

} // namespace zerin

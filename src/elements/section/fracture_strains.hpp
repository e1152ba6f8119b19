// Extreme-fibre strains of beams for the strain fracture criterion: the section strains (axial
// strain and two curvatures) of each position from the plastic end deformations and end forces,
// reduced for dents, and their largest fibre value. Tubes use the strain model that the CTOD
// criterion shares (built-in hardening); I-sections and boxes turn plastic rotations into
// curvatures over a plastic length from the moment gradient.
#pragma once

#include <cstdint>

namespace zerin {

/// Forces F and plastic displacements U (12 each) of position set S of a beam with member state K.
void STRSEL(const double* TFLE, const double* UPL, const double* UMID, const double* FMID, int K, int S,
            double* F, double* U);
/// Strain of the tube strain model at measure X; IERR := -1 (kept) when the root is complex.
double STRAN2(double X, double EY, double EH, double EREF, double SU, double SUMFY, double L, double R,
              int LPU, int& IERR);
/// Axial strains S1, S2 of the two positions of a tube from their displacements and forces.
void STRAN1(const double* U1, const double* U2, const double* F1, const double* F2, double A, double R,
            double L, double FY, double E, double& S1, double& S2, double LMAX, int LPU, int& IERR);
/// Dent reduction of the displacements U (12) of position set S: a dented end halved, rotations
/// reduced by the dent depths; D the outer diameter.
void STRDNT(const double* TDENT, double D, int K, int S, double* U, int LPU, int& IERR);
/// Section strains (2 triples) of a position set from its displacements U and forces F.
void GTSTRA(const double* U, const double* F, double L, int TYPE, const double* GEO, double FY, double E,
            double LMAX, double* STR, int LPU, int& IERR);
/// Extreme-fibre value of strain triple T: MODE 0 the largest signed value (at least -999), 1 the
/// largest magnitude, else 0.
double FIBSIG(const double* T, int TYPE, const double* GEO, int MODE);

/// The element arrays the fibre strains of a beam are formed from.
struct StrainArrays {
    const double* TFLE = nullptr; // end forces, at MPEVEC
    const std::int32_t* MPEVEC = nullptr;
    const double* UPL = nullptr;   // 12 per element
    const double* RELPA = nullptr; // MXELRE per element
    int MXELRE = 0;
    const double* TCRGEO = nullptr; // geometry rows, MXGEPR per section
    int MXGEPR = 0;
    const std::int32_t* MELGEO = nullptr;
    const std::int32_t* MGETYP = nullptr;
    const std::int32_t* MELTYP = nullptr;
    const std::int32_t* MELMOD = nullptr; // may be null (all classic)
    const std::int32_t* MMFAIL = nullptr;
    const double* TMIDPL = nullptr; // 6 per element
    const double* TMIDFO = nullptr; // 6 per element
    const double* TDENT = nullptr;  // MXDNPR per element (may be null: no dents)
    int MXDNPR = 0;
    const std::int32_t* MPSTRA = nullptr; // first word of each element's strain row, 1-based
};

/// Fibre strains of beam IEL (IEL < 0: element |IEL| only; else elements 1..IEL) into STRA: words
/// p, p+1, p+2 the extreme-fibre strains at end 1, midspan, end 2, from p+3 the nine section
/// strains (end 1, midspan, end 2); ISTORE 0 keeps the stored section strains. IDENT 1 applies
/// the dent reduction to tubes.
void STRA00(const StrainArrays& A, int IEL, double* STRA, int ISTORE, int IDENT, int LPU, int& IERR);

} // namespace zerin

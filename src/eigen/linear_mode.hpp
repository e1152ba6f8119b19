// The linear-mode export: the initial linear stiffness solved for unit force cases at chosen elements
// and unit acceleration cases of the whole structure (F2S records), the element update run for each
// solution, and the weld-line stresses of the hot-spot shells (types 24 and 25 on a weld line) taken as
// transfer coefficients into three side files: <prefix>_elm_<id>.f2s, .a2s and .f31. The run ends
// after it. Errors go through the error trace as "*** ERROR IN <name> ***", error word -1.
#pragma once

#include <cstdint>
#include <string>

namespace zerin {

struct AssemblyTables;

/// The element updates and the weld-line writer the export calls (tests replace them). The weld-line
/// writer sits above this layer: the driver puts it in before the step loop runs.
struct LinearModeServices {
    void (*X_ELEM)(std::int32_t* IW, double* RW, int& NEVENT, int* MEVENT, double DRMIN, int ITER, int LPU,
                   int& IERR);
    void (*Final_Update)(std::int32_t* IW, double* RW, int LPU, int& IERR);
    void (*WldLin00)(std::int32_t* IW, double* RW, int ILDCMB, double ALEVEL, int LPU, int& IERR);
};
extern LinearModeServices LINSV;

/// Most hot spots, and type-1 and type-2 F2S records each, the control file can describe.
inline constexpr int kMaxHotSpots = 1000;
inline constexpr int kMaxF2SPoints = 100;

/// The export (see above). A model without hot spots writes the banner only.
void Linear_Mode(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Element histories with a negative first word made positive.
void LIN_0010(double* ELHIST, const int* MPELHI, int NEL, int LPU, int& IERR);
/// All right-hand sides: force cases by type-1 records and code digits, then acceleration cases.
/// The model's equation and element tables T (MPAR, MADOF, MEQN, TTCC, MPMCEQ, MMCEQ, MNT, TROT,
/// MPMNPC, MNPC) place the cases' loads.
void LIN_1000(int NNP, int NEQ, int NRHSIDE, int NF2SDATA, const int* MPF2SDAT, const double* F2SDATA,
              const AssemblyTables& T, const double* TNMASS, double* TSCRA2, double* RHSIDE, int LPU,
              int& IERR);
/// One unit force case: direction IDIR (1-6) of element IEL's axes at NODE.
void LIN_1010(int IEL, int IDIR, int NODE, int NEQ, const int* MPAR, const int* MADOF, const int* MEQN,
              const double* TTCC, const int* MPMCEQ, const int* MMCEQ, const int* MNT, const double* TROT,
              double* RHS, int LPU, int& IERR);
/// One unit acceleration case: the nodal masses in direction IDIR as loads.
void LIN_1020(int IDIR, int NNP, int NEQ, const int* MPAR, const int* MADOF, const int* MEQN,
              const double* TTCC, const int* MPMCEQ, const int* MMCEQ, const int* MNT, const double* TROT,
              const double* TNMASS, double* TSCRA2, double* RHS, int LPU, int& IERR);
/// All cases solved with one factorisation; any negative solver code fails.
void LIN_1100(int ISOLVR, double EPSSOL, int NEQ, int NRHSIDE, int* MSOL, double* TK, double* RHSIDE,
              double* TSCRA, const int* MADOF, const int* MEQN, int MXELNP, int NNP, const int* MNPEX,
              const int* MELEX, const int* MELNP, const int* MNELNP, int LPU, int& IERR);
/// Element update for one solution vector, from the initial nodal rotations.
void LIN_1200(std::int32_t* IW, double* RW, const double* X, int LPU, int& IERR);
/// Weld-line stresses of case K into its column of F2S or A2S.
void LIN_1300(std::int32_t* IW, double* RW, int K, int LPU, int& IERR);
/// Column ICOL of the coefficients: result column 20 + a of each hot spot's first node.
void LIN_1310(int ICOL, int NCOLS, int NHOT, int NEL, double* COEF, int NERESSHL, const double* TELRES,
              int NWMNPC, const int* MELWELD, const int* MELEX, const int* MELTYP, const int* MPMNPC,
              int NATT, int LPU, int& IERR);

/// The .f2s table (LIN_1410) and the .a2s table (LIN_1420).
void LIN_1410(int NFORRHS, int NHOT, const double* F2S, int NATT, int LU);
void LIN_1420(int NACCRHS, int NHOT, const double* A2S, int NATT, int LU);
/// The .f31 control file.
void LIN_1500(int NF2SDATA, const int* MPF2SDAT, const double* F2SDATA, int IF2SID, const int* MELEX,
              const int* MNPEX, int NHOT, const int* MHOT, int NATT, const int* MELGEO, int MXGEPR,
              const double* TCRGEO, const std::string& F2SNAME, const std::string& A2SNAME, int LU,
              int& IERR);

} // namespace zerin

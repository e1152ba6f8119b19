// The "J O I N T   C L A S S I F I C A T I O N" table of a step: for every MSL or NORSOK joint (in
// ascending external node number) its chord data, and for every brace (in ascending external element
// number) its load-path entries (share, K/X/Y/T, facing brace, gap) with the axial, in-plane and
// out-of-plane capacities and the chord-load factors. Reads the connection records (MJCD), the joint
// property records (TJPD) and the classification records (TJCR) laid out in connection_class.hpp.
#pragma once

#include <cstdint>
#include <string>

namespace zerin {

/// Joint and brace values of two braces of a joint (JNT_EXTR11): the joint words J(12), J(13), J(14),
/// the chord D, T, fy and chord load ratios N/Py, My/Mp, Mz/Mp at the first chord element, then d, t,
/// angle, yield stress and load sign of the first brace and d, t, angle, yield stress of the second.
struct JointExtract {
    double j12 = 0, j13 = 0, j14 = 0, D = 0, T = 0, fy = 0, n_py = 0, my_mp = 0, mz_mp = 0;
    double d1 = 0, t1 = 0, th1 = 0, fyb1 = 0;
    int sign1 = -1;
    double d2 = 0, t2 = 0, th2 = 0, fyb2 = 0;
};

/// Values of one classification entry to print (JNT_EXTR21): capacities and chord-load factors, axial,
/// in-plane and out-of-plane.
struct JointEntryValues {
    double cap_ax = 0, cap_ipb = 0, cap_opb = 0, qf_ax = 0, qf_ipb = 0, qf_opb = 0;
};

/// Writes the classification table of the step on LPU (load combination ILDCMB, step ISTEPC, level
/// ALEVEL); MELMAT, TMAPA, MXMAPR, TIME and TEXT are not used. IERR := 0.
void jntMSLpri(int NCONN, const std::int32_t* MJCD, const double* TJPD, const std::int32_t* MPMJCD,
               const std::int32_t* MPTJPD, const std::int32_t* MPTJCR, const double* TJCR,
               const std::int32_t* MNPEX, const std::int32_t* MELEX, const std::int32_t* MELMAT,
               const double* TMAPA, int MXMAPR, int ILDCMB, int ISTEPC, double ALEVEL, double TIME,
               const std::string& TEXT, int LPU, int& IERR);

/// The connection whose node has the smallest external number above that of node PREV (0: the first);
/// the first connection of that number wins, empty records are skipped. NODE := 0 when none is left.
void Jnt_NextJoint(int PREV, const std::int32_t* MJCD, const std::int32_t* MPMJCD, const std::int32_t* MNPEX,
                   int NCONN, int& JOINT, int& NODE, int& CODE);
/// The brace of JOINT with the smallest external element number above that of element PREV (0: the
/// first): its index IBRACE and element IELEM; IELEM := 0 when none is left.
void Jnt_NextBrace(int JOINT, int PREV, const double* TJPD, const std::int32_t* MPTJPD,
                   const std::int32_t* MELEX, int& IBRACE, int& IELEM);
/// Locates the records of JOINT and extracts the values of braces IB1 and IB2 (JNT_EXTR11); an index
/// beyond the joint's braces stops the run as JNT_EXTR11 does for one below 1.
void Jnt_Extr1(int JOINT, const double* TJPD, const std::int32_t* MPTJPD, int IB1, int IB2, int& IELEM2,
               JointExtract& OUT);
/// Values of braces IB1 and IB2 from the joint words J, the brace records (M words each) and the brace
/// element list LIST; IELEM2 := the element of brace IB2. An index product below 1 or an element below
/// 1: the screen lines and the run stops (RunAbort).
void JNT_EXTR11(int IB1, int IB2, int& IELEM2, const double* J, const double* BRACES, const double* LIST,
                int M, JointExtract& OUT);
/// Entry E (0: the combined values) of the classification record of connection IC: NCLS := its number
/// of entries (0 for an empty record, and nothing else is read), class, fraction, gap, IBRACE := the
/// partner brace, IELEM2 := its element and the printed values. A partner element below 1: the screen
/// lines, and the print goes on.
void Jnt_Extr2(int E, int& NCLS, int IC, const double* TJCR, const std::int32_t* MPTJCR, int JOINT,
               const double* TJPD, const std::int32_t* MPTJPD, int ISIGN, int& CLASS, double& FRAC,
               double& GAP, int& IBRACE, int& IELEM2, JointEntryValues& OUT);
/// Values of entry E (0: entry 1 with block 0) from the record's class list CLS and value list VAL (reals,
/// pairs) and its capacity blocks CAPS: axial from axial tension when ISIGN is +1 (the curve value at
/// the given peak deformation when that comes before the curve's peak), else from axial compression.
/// A partner below 1: the screen lines and the run stops (RunAbort).
void JNT_EXTR21(int E, const double* CLS, const double* VAL, const double* CAPS, int ISIGN, double D,
                double FY, int& CLASS, int& PARTNER, double& FRAC, double& GAP, JointEntryValues& OUT);

} // namespace zerin

// The joint classification of a step: every connection of a CHJOINT joint of formulation 3 or
// higher is classified from the brace's current forces into the scratch table TJCR (361 words per
// connection), and the classification block of the step is printed on the classification file.
#pragma once

#include <cstdint>
#include <string>

namespace zerin {

/// The classification of one connection and the print of the step, called by the step's
/// classification.
struct JointClassServices {
    /// Classifies connection IC (force switch IFORCE 1: from the current forces) into TJCR.
    void (*Jnt_Class)(int IC, int IFORCE, const std::int32_t* MJCD, double* TJPD, const std::int32_t* MPMJCD,
                      const std::int32_t* MPTJPD, const std::int32_t* MPEVEC, const double* TFLE,
                      const std::int32_t* MELMAT, double* TMAPA, std::int32_t* MPTJCR, double* TJCR,
                      const std::int32_t* MPMNPC, const std::int32_t* MNPC, int MXMAPR, int LPU,
                      int& IERR) = nullptr;
    /// Prints the "J O I N T   C L A S S I F I C A T I O N" block of the step.
    void (*jntMSLpri)(int NCONN, const std::int32_t* MJCD, const double* TJPD, const std::int32_t* MPMJCD,
                      const std::int32_t* MPTJPD, const std::int32_t* MPTJCR, const double* TJCR,
                      const std::int32_t* MNPEX, const std::int32_t* MELEX, const std::int32_t* MELMAT,
                      const double* TMAPA, int MXMAPR, int ILDCMB, int ISTEPC, double ALEVEL, double TIME,
                      const std::string& TEXT, int LPU, int& IERR) = nullptr;
};

/// The routines the program runs with.
const JointClassServices& joint_class_services();

/// Classification of the joints on this step, printed on unit LUNIT; nothing when the interval
/// JntClass is below 1. A failure: "*** ERROR IN ROUTINE Jnt_Class00 ***", IERR - 1.
void Jnt_Class00(std::int32_t* IW, double* RW, int LUNIT, int& IERR, int ILDCMB, int ISTEPC, double ALEVEL,
                 double TIME, const std::string* TITLE);
/// Jnt_Class00 with the given classification and print routines.
void classify_joints(std::int32_t* IW, double* RW, int LUNIT, int& IERR, int ILDCMB, int ISTEPC,
                     double ALEVEL, double TIME, const std::string* TITLE, const JointClassServices& SV);

/// Copies the joint springs as the classification left them (the curve materials TMAPA and the
/// joints' data TJPD) into JNTSTAT, before the restart data of a step are stored; nothing when
/// JNTSTAT is empty (no joints classified during the run). JNTSTAT: word 1 is 1 when the springs
/// are kept, word 2 the number of words after the header, then TMAPA and TJPD whole.
void keep_joint_state(std::int32_t* IW, // inout work space, integer view
                      double* RW);      // inout the same, real view (JNTSTAT written)
/// Puts back the joint springs kept in JNTSTAT by the stored run, after the recall of a restart
/// step, so that the classified springs go on as the stored run left them at that step. false
/// (nothing changed) when JNTSTAT holds nothing or does not fit this run's arrays.
bool resume_joint_state(std::int32_t* IW, // inout work space, integer view
                        double* RW);      // inout the same, real view (TMAPA, TJPD written)

} // namespace zerin

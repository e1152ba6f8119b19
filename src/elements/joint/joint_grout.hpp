// Grouted CHJOINT joints: every joint element of a joint whose chord is grouted gets the grouted
// capacities of its brace, and, unless the joint is of formulation 1, a spring material of its own
// with four curve materials (axial, three times the second, in-plane, out-of-plane). The joint then
// counts as formulation 1 with the grouted rule -1001.
#pragma once

#include <cstdint>

#include "elements/joint/joint_model.hpp"

namespace zerin {

struct ModelPhase;

/// Words of the brace data that the grouted capacity rule works on.
inline constexpr int kGroutBraceWords = 12;

/// The routines of the grouted capacity rule.
struct GroutServices {
    /// Brace data of connection IC (brace K of joint J) for the capacity rule, into DATA.
    void (*Jnt_GetBrace)(int J, int K, int IC, const JointModel& M, double* DATA, int LPU,
                         int& IERR) = nullptr;
    /// Grouted capacities of one brace by joint TYPE ("Y ", "K ", "KT", "X ") and rule RULE ("MSL"):
    /// CAP = axial, in-plane, out-of-plane, tension capacity; STRENGTH the strength value.
    void (*JntGro)(const char* TYPE, const char* RULE, const double* DATA, double* CAP, double& STRENGTH,
                   int LPU, int& IERR) = nullptr;
    /// Curve materials of the spring of joint element E (brace K) from the capacities and the packed
    /// bounding-surface pair PAIR of its joint.
    void (*Jnt_GroutSpri)(int E, int K, const JointModel& M, double PAIR, const double* CAP, int LPU,
                          int& IERR) = nullptr;
};

/// The routines the program runs with.
const GroutServices& grout_services();

/// Grouted joints of the model M: the joint option words MJNTOPT (MXJNTOPT per joint), the grouted
/// elements MELGROUT and NCONN connections. MCOUNT, the last material used, grows by 5 per grouted
/// brace of a joint not of formulation 1; at the end M.NMA := MCOUNT. Failures: the error lines and
/// IERR := -1.
void Jnt_Grout00(JointModel& M, const std::int32_t* MJNTOPT, int MXJNTOPT, const std::int32_t* MELGROUT,
                 int NCONN, int& MCOUNT, int LPU, int& IERR, const GroutServices& SV = grout_services());
/// Jnt_Grout00 on the model of the model phase; NMA takes the final material count.
void Jnt_Grout00_phase(ModelPhase& M);

} // namespace zerin

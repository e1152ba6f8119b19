// Cross-sections of the joint elements (joint sections carrying the brace capacities of the joint's
// rule), the Y/K/X classification of a brace with its gap, the capacities by the API and DoE rules,
// and the brace springs of formulation 1 and of joints with brace materials.
#pragma once

#include <string>

#include "elements/joint/joint_model.hpp"

namespace zerin {

/// Classification of brace K (1-based) of the joint: "Y ", "K1", "K2" or "X ", and its gap.
struct BraceClass {
    std::string code;
    double gap = 0.0;
};

/// Capacities of one brace per unit strength: axial, in-plane and out-of-plane bending.
struct BraceCapacity {
    double axial = 0.0, in_plane = 0.0, out_of_plane = 0.0;
};

/// Classifies brace K of joint J from the braces' surface points in the joint's triad: same-plane
/// neighbours (local y and z within 2 % of the chord diameter D) give Y/K1/K2 with the smallest gap
/// between footprints; a brace across the chord whose footprint overlaps gives X. PREV is the code of
/// the brace before (kept with three or more neighbours). A user gap (MJNGAP) replaces the gap.
BraceClass JNTKYX(int J, int K, const JointModel& M, const JointWork& W, double D, const std::string& PREV);
/// Capacities by the API rule (per unit strength) of a brace Db x Tb at angle PHI on a chord D x T,
/// code letter C ('Y', 'K', 'X'), gap G0 (negative: overlap); IERR := -1 with its lines for any other
/// letter.
BraceCapacity JNTAPI_Sec(char C, double D, double T, double Db, double Tb, double PHI, double G0, int LPU,
                         int& IERR);
/// Capacities by the DoE rule, arguments as JNTAPI_Sec.
BraceCapacity JNTDOE(char C, double D, double T, double Db, double PHI, double G0, int LPU, int& IERR);
/// Joint sections of the NB joint elements of joint J from IELFST on (cross-sections by the rule tag
/// of W, capacities in TGEPA); SIGMA the strength (yield stress) of the joint material, D and T the chord.
void JNTGEO(int J, const JointModel& M, const JointWork& W, int IELFST, double SIGMA, double D, double T,
            int LPU, int& IERR);
/// Brace springs of a formulation-1 joint: per brace a spring material and four curve materials from
/// the material counter LAST on (checked against M.NMA before each); the joint element gets the spring.
void BRCCRV(int J, const JointModel& M, const JointWork& W, int IELFST, double D, int& LAST, int LPU,
            int& IERR);
/// Brace materials of a joint with brace springs (rule -101, formulation other than 3).
void JNTSPR(int J, const JointModel& M, const JointWork& W, int IELFST, double SIGMA, int LPU, int& IERR);

} // namespace zerin

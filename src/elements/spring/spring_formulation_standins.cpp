/*
 * Supplies the table of joint services that the formulation 3 element routines use by default, and
 * answers the formulation 4 entry points. Calls that carry IERR report through one shared message
 * per formulation and leave their output arrays unwritten; the two without IERR return zeros
 * instead.
 */
#include "elements/spring/spring_formulation_standins.hpp"

#include <algorithm>

#include "common/not_available.hpp"
#include "elements/joint/joint_spring_plasticity.hpp"
#include "elements/spring/joint_spring_services.hpp"

namespace zerin::standin {

namespace {

void joint_element(int LPU, int& IERR) {
    not_yet_available(LPU, "TUBULAR JOINT ELEMENT (FORMULATION 3)", 0, IERR);
}
void friction_spring(int LPU, int& IERR) {
    not_yet_available(LPU, "FRICTION SPRING (FORMULATION 4)", 0, IERR);
}

} // namespace

// With no IERR to raise, zeros keep F and K defined when new_state copies them into H. Spring31
// and Spring32 then fail at their next service call, Spring3_u2 or Spring3_EndF.
void Spring3_u1(const double*, const double*, const double*, const double*, double* F, double* K,
                const double*, double*) {
    std::fill(F, F + 4, 0.0);
    std::fill(K, K + 16, 0.0);
}
// Spring31 tests the error before copying EK to STORED, so the unwritten matrix is never kept.
void Spring3_u2(double*, const double*, double, double, int LPU, int& IERR) {
    joint_element(LPU, IERR);
}
void Spring3_EndF(double*, const double*, double, double, const double*, const double*, int LPU, int& IERR) {
    joint_element(LPU, IERR);
}
void Spring3_Res(double* UPL, const double*, const double*, const double*) {
    std::fill(UPL, UPL + 12, 0.0);
}

void Spring40(int, double*, int, const double*, int, const std::int32_t*, int LPU, int& IERR) {
    friction_spring(LPU, IERR);
}
void Spring41(double*, double*, int, int LPU, int& IERR) {
    friction_spring(LPU, IERR);
}
void Spring42(const double*, double*, double*, int, int LPU, int& IERR) {
    friction_spring(LPU, IERR);
}
void Spring43(double*, int LPU, int& IERR) {
    friction_spring(LPU, IERR);
}
void Spring4_Aux1(const double*, int, double*, int LPU, int& IERR) {
    friction_spring(LPU, IERR);
}
void Spring4_Aux2(const double*, int, double*, int LPU, int& IERR) {
    friction_spring(LPU, IERR);
}

} // namespace zerin::standin

namespace zerin {

const JointSpringServices& joint_spring_services() {
    // Built once, on the first call, so the returned reference stays valid. Designated
    // initializers must follow the member order of JointSpringServices.
    static const JointSpringServices table{
        .Spring21d = Spring21d,
        .CUTPLAN2 = CUTPLAN2,
        .Spring3_u1 = standin::Spring3_u1,
        .Spring3_u2 = standin::Spring3_u2,
        .Spring3_EndF = standin::Spring3_EndF,
        .Spring3_Res = standin::Spring3_Res,
    };
    return table;
}

} // namespace zerin

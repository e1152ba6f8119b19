#include "elements/spring/spring_formulation_standins.hpp"

#include "common/not_available.hpp"

namespace zerin::standin {

namespace {

void joint_spring(int LPU, int& IERR) {
    not_yet_available(LPU, "JOINT SPRING (FORMULATION 2)", 0, IERR);
}
void joint_element(int LPU, int& IERR) {
    not_yet_available(LPU, "TUBULAR JOINT ELEMENT (FORMULATION 3)", 0, IERR);
}
void friction_spring(int LPU, int& IERR) {
    not_yet_available(LPU, "FRICTION SPRING (FORMULATION 4)", 0, IERR);
}

} // namespace

void Spring20(int, double*, int, const double*, int, const std::int32_t*, int LPU, int& IERR) {
    joint_spring(LPU, IERR);
}
void Spring21(int, int, int, const double*, double*, double*, double*, int LPU, int& IERR) {
    joint_spring(LPU, IERR);
}
void Spring2_Aux1(const double*, const double*, int, double*, int LPU, int& IERR) {
    joint_spring(LPU, IERR);
}
void Spring22(int, int, int, const double*, int, const double*, double*, double*, const std::int32_t*,
              const std::int32_t*, const std::int32_t*, const std::int32_t*, int& EVENT, int LPU, int& IERR) {
    EVENT = 0;
    joint_spring(LPU, IERR);
}
void Spring23(int, double*, double*, const double*, int, const std::int32_t*, const std::int32_t*,
              const std::int32_t*, const std::int32_t*, const std::int32_t*, const std::int32_t*, int& EVENT,
              int LPU, int& IERR) {
    EVENT = 0;
    joint_spring(LPU, IERR);
}
void Spring30(int, double*, int, const double*, int, const std::int32_t*, const double*, int,
              const std::int32_t*, const std::int32_t*, const std::int32_t*, const std::int32_t*,
              const std::int32_t*, const std::int32_t*, int, const double*, int LPU, int& IERR) {
    joint_element(LPU, IERR);
}
void Spring31(int, double*, double*, double*, const double*, double*, const std::int32_t*, const double*,
              const std::int32_t*, const std::int32_t*, const double*, int LPU, int& IERR) {
    joint_element(LPU, IERR);
}
void Spring32(int, double*, double*, const double*, double*, const std::int32_t*, const double*,
              const std::int32_t*, const std::int32_t*, const double*, int LPU, int& IERR) {
    joint_element(LPU, IERR);
}
void Spring33(int, double*, double*, double*, int& EVENT, int LPU, int& IERR) {
    EVENT = 0;
    joint_element(LPU, IERR);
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

/*
 * Answers the spring family's entry points, letting through only the calls a model without springs
 * needs and reporting the others as not available. Two error conventions meet here: routines given
 * LPU pass the caller's IERR to the report, while the EL stiffness routines take the unit from
 * LUNITS and set IERR to 1.
 */
#include "elements/spring/spring_standins.hpp"

#include "common/control_blocks.hpp"
#include "common/not_available.hpp"
#include "elements/framework/instruction_words.hpp"

namespace zerin::standin {

namespace {
constexpr int kCurveMaterial = 3; // material type of a spring curve
} // namespace

void Spring00(std::int32_t*, double*, std::string_view CINSTR, int, int&, int&, double*, double*, int LPU,
              int& IERR) {
    if (instr_is(CINSTR, "**Pointers**")) return;
    not_yet_available(LPU, "SPRING ELEMENT", 0, IERR);
}

void Spring_Check(int NMA, const int* MATYP, const double*, int, const int*, int LPU, int& IERR) {
    // Material types 1, 3, 3 give n = 2, which goes into the report; with n = 0 IERR keeps its
    // value.
    int n = 0;
    for (int m = 0; m < NMA; ++m)
        if (MATYP[m] == kCurveMaterial) ++n;
    if (n > 0) not_yet_available(LPU, "SPRING CURVE MATERIAL", n, IERR);
}

void SPRSTF(int N, const double*, double*, double, double& STIFF, int LPU, int& IERR) {
    // Set before the test, so an empty curve also returns a defined tangent.
    STIFF = 0.0;
    if (N >= 1) not_yet_available(LPU, "SPRING CURVE MATERIAL", 0, IERR);
}

// The linear and nonlinear spring stiffness routines: called only for an element of their type.
void EL02ST(std::int32_t*, double*, int, int, int, int& NDOF, double*, int& IERR) {
    NDOF = 0;
    // Takes the report's change to the error count, so IERR ends at exactly 1 whatever it held
    // before.
    int e = 0;
    not_yet_available(LUNITS.LPU, "SPRING TO GROUND ELEMENT", 0, e);
    IERR = 1;
}

void EL04ST(std::int32_t*, double*, int, int, int, int& NDOF, double*, int& IERR) {
    NDOF = 0;
    int e = 0;
    not_yet_available(LUNITS.LPU, "NONLINEAR SPRING TO GROUND ELEMENT", 0, e);
    IERR = 1;
}

void EL05ST(std::int32_t*, double*, int, int, int, int& NDOF, double*, int& IERR) {
    NDOF = 0;
    int e = 0;
    not_yet_available(LUNITS.LPU, "NONLINEAR TWO-NODE SPRING ELEMENT", 0, e);
    IERR = 1;
}

void SPUNL1(int, const double*, double*, double, double, int& IRES, int LPU, int& IERR) {
    IRES = 0;
    not_yet_available(LPU, "SPRING CURVE MATERIAL", 0, IERR);
}

} // namespace zerin::standin

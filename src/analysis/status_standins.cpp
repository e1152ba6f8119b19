/*
 * Guards the places where a status check would have work to do: a routine tests whether the model
 * holds its trigger and, if so, reports through not_yet_available, which receives the caller's
 * IERR. The routines change no model data themselves. The beam checks share any_beam, which walks
 * the elements and applies a test passed in as a lambda. Where a routine has no test of its own,
 * calling it is already the trigger, so the caller must hold the condition.
 */
#include "analysis/status_standins.hpp"

#include <cmath>
#include <cstdlib>

#include "common/control_blocks.hpp"
#include "common/not_available.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin::standin {

namespace {

using I32 = std::int32_t;

// Active, not passive, not fractured classic beams (type 15) of section type TYPE for which TEST
// holds.
template <class Test> bool any_beam(std::int32_t* IW, double* RW, int type, Test test) {
    const auto meltyp = ar_ref<I32>(IW, RW, "MELTYP");
    const auto melgeo = ar_ref<I32>(IW, RW, "MELGEO");
    const auto mgetyp = ar_ref<I32>(IW, RW, "MGETYP");
    const auto melact = ar_opt<I32>(IW, RW, "MELACT");
    const auto melpas = ar_opt<I32>(IW, RW, "MELPAS");
    const auto mfract = ar_opt<I32>(IW, RW, "MFRACT");
    for (int e = 1; e <= SIZCTL.NEL; ++e) {
        // MELACT, MELPAS and MFRACT are optional arrays; a missing one excludes no element. The
        // presence test comes first so that an absent array is not indexed.
        if (meltyp(e) != 15 || (melact && melact(e) != 0) || (melpas && melpas(e) != 0) ||
            (mfract && mfract(e) != 0))
            continue;
        // A type of 0 accepts any section type, as MIDBUC uses it.
        if (type != 0 && mgetyp(melgeo(e)) != type) continue;
        if (test(e)) return true;
    }
    return false;
}

int named(std::int32_t* IW, double* RW, const char* name, int LPU) {
    int e = 0;
    return GTSTRU(ar_ref<I32>(IW, RW, "MSTRU").data(), name, LPU, e);
}

} // namespace

void TFRAC2(std::int32_t*, double*, int LPU, int& IERR) {
    if (SIZCTL.ITFRAC != 0) not_yet_available(LPU, "TEMPERATURE FRACTURE CHECKS", 0, IERR);
}

void FRACH2(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    // The named value is looked up only when IFRACT is 0, as the first condition already decides
    // otherwise.
    if (SIZCTL.IFRACT != 0 || named(IW, RW, "JNTFRA", LPU) == 1)
        not_yet_available(LPU, "FRACTURE CHECKS", 0, IERR);
}

void DELEVT(std::int32_t* IW, double* RW, int IEL, int LPU, int& IERR) {
    const auto mevent = ar_ref<I32>(IW, RW, "MEVENT");
    const int ext = ar_ref<I32>(IW, RW, "MELEX")(IEL);
    // An event takes three words with the external element number first, so event 2 starts at word
    // 4. IEL is internal and has to be translated through MELEX before the comparison. The first
    // match is enough for the report.
    for (int k = 1; k <= RUNSTA.NEVENT; ++k)
        if (mevent(3LL * k - 2) == ext) {
            not_yet_available(LPU, "REMOVAL OF AN IMPACT FRACTURE EVENT", 0, IERR);
            return;
        }
}

void ANGFRA(std::int32_t*, double*, int LPU, int& IERR) {
    not_yet_available(LPU, "ANGLE FRACTURE CRITERION", 0, IERR);
}

void RSCOLL(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    const auto mmfail = ar_ref<I32>(IW, RW, "MMFAIL");
    if (any_beam(IW, RW, 3, [&](int e) { return mmfail(e) != 0; }))
        not_yet_available(LPU, "LOCAL BUCKLING OF BOX MEMBERS", 0, IERR);
}

void MIDBUC(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    const auto mmfail = ar_ref<I32>(IW, RW, "MMFAIL");
    // The sign of MMFAIL is ignored: 4 and -4 both trigger, 3 and -3 do not.
    if (any_beam(IW, RW, 0, [&](int e) { return std::abs(mmfail(e)) > 3; }))
        not_yet_available(LPU, "BUCKLING OF MEMBERS WITH A MIDSPAN HINGE", 0, IERR);
}

void CHKLBU(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    const auto tdent = ar_opt<double>(IW, RW, "TDENT");
    if (!tdent) return;
    const auto tgepa = ar_ref<double>(IW, RW, "TGEPA");
    const auto melgeo = ar_ref<I32>(IW, RW, "MELGEO");
    const std::int64_t nd = MAXDIM.MXDNPR, ng = MAXDIM.MXGEPR;
    const bool hit = any_beam(IW, RW, 1, [&](int e) {
        // D is word 10 of the beam's geometry column, and columns are MXGEPR words long.
        const double D = tgepa(ng * (melgeo(e) - 1) + 10);
        for (int k = 1; k <= 3; ++k) {
            const double* t = tdent.at(nd * (e - 1) + 1);
            // A position counts only when its flag, stored as a double and hence rounded, is 0.
            // The test on D comes before the division. With D = 0.5, a local deformation above
            // 0.0075 is a hit.
            if (std::lround(t[21 + k]) == 0 && D > 0.0 && t[18 + k] / D > static_cast<double>(0.015f))
                return true;
        }
        return false;
    });
    if (hit) not_yet_available(LPU, "LOCAL BUCKLING OF TUBES", 0, IERR);
}

void PLASMA(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    const auto mmfc = ar_opt<I32>(IW, RW, "MMFC");
    const auto mmfco = ar_opt<I32>(IW, RW, "MMFCO");
    if (!mmfc || !mmfco) return;
    const bool hit = any_beam(IW, RW, 1, [&](int e) {
        // Compares the earlier status with the present one at three positions per element, so
        // element 2 uses words 4 to 6. A positive old word with a zero new one is a hit, which is
        // why MMFCO must still hold the earlier status here.
        for (int k = 1; k <= 3; ++k)
            if (mmfco(3LL * (e - 1) + k) > 0 && mmfc(3LL * (e - 1) + k) == 0) return true;
        return false;
    });
    if (hit) not_yet_available(LPU, "CYCLIC STATE OF TUBE HINGES", 0, IERR);
}

void ACTEVT(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    const auto melact = ar_opt<I32>(IW, RW, "MELACT");
    if (!melact) return;
    // Stops at the first inactive element, so several of them still give one report.
    for (int e = 1; e <= SIZCTL.NEL; ++e)
        if (melact(e) != 0) {
            not_yet_available(LPU, "INACTIVE ELEMENTS", 0, IERR);
            return;
        }
}

void IMPFRA(std::int32_t*, double*, int LPU, int& IERR) {
    if (SIZCTL.IMPCSW == 1) not_yet_available(LPU, "SHIP IMPACT STATUS", 0, IERR);
}

// This and the routines below report unconditionally, so a call must be made only when the feature
// is in use.
void IMPCON(std::int32_t*, double*, int LPU, int& IERR) {
    not_yet_available(LPU, "END OF A SHIP IMPACT", 0, IERR);
}

void Qal_Update(std::int32_t*, double*, int LPU, int& IERR) {
    not_yet_available(LPU, "JOINT INTERACTION UPDATE OF NONLINEAR SPRINGS", 0, IERR);
}

void Qal_Check(std::int32_t*, double*, int LPU, int& IERR) {
    not_yet_available(LPU, "JOINT INTERACTION OF NONLINEAR SPRINGS", 0, IERR);
}

void FRCH11(int LPU, int& IERR) {
    not_yet_available(LPU, "DEFAULT TUBE FRACTURE CRITERION", 0, IERR);
}

} // namespace zerin::standin

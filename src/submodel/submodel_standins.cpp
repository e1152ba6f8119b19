#include "submodel/submodel_standins.hpp"

#include "common/not_available.hpp"
#include "records/record_conventions.hpp"
#include "workarray/array_access.hpp"
#include "workarray/dms.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin::standin {

void MKSHL4(std::int32_t*, double*, std::int32_t* IWL, double* RWL, int& NIWL, int LPU, int& IERR) {
    int e = 0;
    DMSOPN(IWL, NIWL, 153, 0, LPU, e);
    if (e == 0) ARINIT(IWL, nullptr, 8, 150, 1, LPU, e);
    book_zeroed(IWL, "MSTRU", 610, "STRU", "IN", LPU, e);
    if (e == 0) STROPN(ar_ref<std::int32_t>(IWL, RWL, "MSTRU").data(), 610, 1, 1, LPU, e);
    book_zeroed(IWL, "ICRPRE", 256, "SKIP", "IN", LPU, e);
    book_zeroed(IWL, "ICTEXT", 2560, "STRU", "IN", LPU, e);
    if (e == 0) {
        const Ref1<std::int32_t> t = ar_ref<std::int32_t>(IWL, RWL, "ICTEXT");
        t(1) = 256;
        t(2) = 10;
    }
    if (e != 0) {
        error_in(LPU, "MKSHL4");
        IERR = -1;
    }
}

void SUPERMAN(std::int32_t*, double*, int, int, int&) {}
void VRKASM(std::int32_t*, double*, int, int&) {}
void VRK_Ini_LocCoo(std::int32_t*, double*, int, int&) {}
void VRK_ini_load(std::int32_t*, double*, int, int&) {}
void VRK_Ini_Elhi(std::int32_t*, double*, int, int&) {}

void VRKGlStf(std::int32_t*, double*, std::int32_t*, double*, int LPU, int& IERR) {
    int e = 0;
    not_yet_available(LPU, "shell sub-model stiffness", 0, e);
    IERR = -1;
}

void VRK_Retrack(std::int32_t*, double*, std::int32_t*, double*, int LPU, int& IERR) {
    int e = 0;
    not_yet_available(LPU, "shell sub-model update", 0, e);
    IERR = -1;
}

} // namespace zerin::standin

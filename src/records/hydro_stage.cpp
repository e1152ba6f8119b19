#include "records/hydro_stage.hpp"

#include "loads/hydro/hydro_processor_standins.hpp"
#include "records/record_conventions.hpp"
#include "records/record_standins.hpp"
#include "workarray/work_checks.hpp"

namespace zerin {

void Pro_Hydro_and_Aero(ModelPhase& M) {
    // the element data records themselves are not read yet: refused before any processor runs
    standin::refuse_records(M, "Pro_Hydro_and_Aero");
    if (M.IERR != 0) return;
    auto failed = [&] {
        error_in(M.LPU, "Pro_Hydro_and_Aero");
        M.IERR = -1;
    };
    const int nel = M.geti("NEL");
    const int irrwsw = M.geti("IRRWSW");
    int ipanbufo = M.geti("iPanBuFo");
    // runs PROCS with a freshly booked scratch list, released afterwards; false on a failure
    auto run = [&](std::initializer_list<standin::HydroProcessor> procs, bool buoyancy) {
        if (!M.book("MSCRA", nel, "SKIP", "IN")) return false;
        int ierr = 0;
        std::int32_t* mscra = M.ints("MSCRA").data();
        for (standin::HydroProcessor p : procs) {
            p(M.store(), mscra, nel, M.LPU, ierr);
            if (ierr != 0) break;
            if (buoyancy && p == standin::Pro_BuoyHist) {
                standin::Pro_BuoyForm(M.store(), mscra, nel, ipanbufo, M.LPU, ierr);
                if (ierr != 0) break;
                M.puti("iPanBuFo", ipanbufo);
            }
        }
        M.release("MSCRA", "CLEAN");
        return ierr == 0 && M.IERR == 0;
    };
    if (!run({standin::Pro_HydroData, standin::Pro_SpoolWav, standin::Pro_MaxWave, standin::Pro_MaxWind,
              standin::Pro_Coeffs},
             false))
        return failed();
    if (irrwsw == 1) {
        int ierr = 0;
        // the storage needs no scratch list of its own; it gets none rather than a released one
        standin::LoaI07_00(M.store(), M.geti("IPIRRWIW"), nullptr, nel, M.LPU, ierr);
        if (ierr != 0 || IWUCHK(M.IW, M.LPU) == 1) return failed();
    }
    // the processors of element data after the irregular waves get a scratch list of their own
    if (!run({standin::Pro_vtfp, standin::Pro_NetDrag, standin::Pro_BuoyHist, standin::Pro_HydroData_2,
              standin::ADD_MASS},
             true))
        return failed();
}

std::vector<InpproService> hydro_stage_routines() {
    return {{"Pro_Hydro_and_Aero", Pro_Hydro_and_Aero}};
}

} // namespace zerin

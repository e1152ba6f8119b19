#include "writers/updated_coordinates.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "common/error_report.hpp"
#include "common/files.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "writers/node_element_records.hpp"
#include "writers/record_lines.hpp"

namespace zerin {

namespace {

// The error block of a file the routine could not open or write, with the system's reason.
void file_failed(int LPU, std::string_view what, const std::string& NAME, int IOS) {
    error_in(LPU, "WriUpdCoo");
    unit_write(LPU, "   The updated coordinates file cannot be " + std::string(what) + ": " + NAME);
    if (IOS > 0) unit_write(LPU, "   Reason: " + std::string(std::strerror(IOS)));
}

} // namespace

void WriUpdCoo(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    int e = 0;
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    const int NNP = GTSTRU(mstru, "NNP", LPU, e);
    const int INPZEF = GTSTRU(mstru, "INPZEF", LPU, e);
    const int LPUUPD = GTSTRU(mstru, "LPUUPD", LPU, e);
    const int LTO = GTSTRU(mstru, "LTO", LPU, e);
    if (e != 0) {
        --IERR;
        return;
    }
    // The file holds ZEF NODE records, which a structure given in SESAM records cannot read: no
    // empty file that the screen would announce as written.
    if (INPZEF != 1) {
        for (int lun : {LTO, LPU}) {
            unit_write(lun, "");
            unit_write(lun, " Updated coordinates are written for structures given in ZEF records only: no file written");
        }
        return;
    }
    // -- scratch: a copy of the coordinates and the node ordering --
    int pos = 0;
    ARBOOK(IW, "TSCRA", pos, std::max(3 * NNP, 1), "SKIP", "RE", LPU, e);
    if (e == 0) ARBOOK(IW, "MSCRA", pos, std::max(NNP, 1), "SKIP", "IN", LPU, e);
    std::string name;
    if (e != 0 || !prefix_file(ar_ref<std::int32_t>(IW, RW, "ICRPRE").data(), ar_len(IW, "ICRPRE"),
                               "_Updated_Coords.fem", LPU, name)) {
        --IERR;
        return;
    }
    UnitOpen spec;
    spec.file = name;
    spec.status = UnitStatus::Replace;
    if (const int ios = unit_open(LPUUPD, spec); ios != 0) {
        file_failed(LPU, "opened", name, ios);
        --IERR;
        return;
    }
    const Ref1<const double> tcoord = ar_ref<const double>(IW, RW, "TCOORD");
    const Ref1<double> copy = ar_ref<double>(IW, RW, "TSCRA");
    std::copy(tcoord.data(), tcoord.data() + 3LL * NNP, copy.data());
    unit_write(LTO, "");
    unit_write(LTO, " Writing Updated Coords to File :   " + name);
    ZWRNOD(NNP, ar_ref<std::int32_t>(IW, RW, "MNPEX").data(), copy.data(),
           ar_ref<std::int32_t>(IW, RW, "NBOUN").data(), ar_ref<std::int32_t>(IW, RW, "MSCRA").data(), LPUUPD,
           e);
    if (e != 0) {
        --IERR;
        return;
    }
    ARFREE(IW, "MSCRA", "NOCLEAN", LPU, e);
    ARFREE(IW, "TSCRA", "NOCLEAN", LPU, e);
    if (const int ios = unit_close(LPUUPD); ios != 0) {
        file_failed(LPU, "written", name, ios);
        --IERR;
    } else if (e != 0) {
        --IERR;
    }
}

} // namespace zerin

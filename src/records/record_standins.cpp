#include "records/record_standins.hpp"

#include "common/not_available.hpp"

namespace zerin::standin {
namespace {

// The routines of the model phase that are not yet in the program, in the order of the phase, with
// what stays as it is without them.
constexpr std::string_view kMissing[] = {
    "MOD_4010", // joint weld lines: nothing set up
    "MOD_4030", // weld-line checks: no fault reported
    "PROVRK",   // shell sub-model records
    "VRKPAR",   // shell sub-model mesh records
    "VRK000",   // shell sub-model set-up: none
};

// -- records of which the program reads a part: what is left is the missing routine's --

// MAXWAVE: the control-record reader takes the first record when its first value is positive;
// later records and the other forms are the wave-maximum processor's.
bool beyond_first_wave_max(const ModelPhase&, RecordCursor& c) {
    return c.occurrence() > 1 || !(c.real(1) > 0.0);
}

// Routine by routine in the order of the phase: the record kinds that the routine reads and that
// nothing in the program consumes without it. Keywords that only switch a kind read here (NOADDLOA,
// ARC_OFF) and records that other readers take whole (the structure records, the sizes and switches
// of the control-record reader) are not listed.
constexpr RefusedRecord kRefused[] = {
    {"PROVRK", "SUBSHELL", nullptr},
    {"PROVRK", "VRK_LOAD", nullptr},
    {"VRKPAR", "MESHPIPE", nullptr},
    {"VRKPAR", "MESHBOX", nullptr},
    {"VRKPAR", "MESHIPRO", nullptr},
    {"VRKPAR", "MESHQUAD", nullptr},
    {"VRKPAR", "MESHARBO", nullptr},
    {"VRKPAR", "MESHLSEC", nullptr},
    {"VRKPAR", "MESHBAR", nullptr},
    {"VRKPAR", "MESHCOMP", nullptr},
    {"Pro_Hydro_and_Aero", "MAXWAVE", beyond_first_wave_max},
    {"Pro_Hydro_and_Aero", "MAXWIND", nullptr},
    {"Pro_Hydro_and_Aero", "WINMXSCL", nullptr},
    {"IpRes_Select", "MKIPRES", nullptr}, // asks for integration-point results
};

} // namespace

std::vector<InpproService> standin_routines() {
    std::vector<InpproService> t;
    for (std::string_view name : kMissing) t.push_back({name, records_not_read});
    return t;
}

void records_not_read(ModelPhase& M) {
    refuse_records(M, M.ROUTINE);
}

void refuse_records(ModelPhase& M, std::string_view NAME) {
    for (const RefusedRecord& r : kRefused) {
        if (r.routine != NAME) continue;
        int count = M.nocc(r.keyword);
        if (count > 0 && r.carries != nullptr) {
            int ierr = 0; // the predicates read no integer field: no message can arise
            RecordCursor c(M.store(), r.keyword, 0, ierr);
            count = 0;
            while (c.next())
                if (r.carries(M, c)) ++count;
        }
        if (count > 0) not_yet_available(M.LPU, r.keyword, count, M.IERR);
    }
}

std::span<const RefusedRecord> refused_records() {
    return kRefused;
}

} // namespace zerin::standin

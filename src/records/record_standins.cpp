#include "records/record_standins.hpp"

#include "common/not_available.hpp"

namespace zerin::standin {
namespace {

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
    {"Pro_Hydro_and_Aero", "MAXWAVE", beyond_first_wave_max},
    {"Pro_Hydro_and_Aero", "MAXWIND", nullptr},
    {"Pro_Hydro_and_Aero", "WINMXSCL", nullptr},
    {"IpRes_Select", "MKIPRES", nullptr}, // asks for integration-point results
};

} // namespace

std::vector<InpproService> standin_routines() {
    return {}; // every routine of the model phase is in the program: none is missing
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

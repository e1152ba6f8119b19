#include "print/listing_standins.hpp"

#include "platform/units.hpp"

namespace zerin::standin {

// Printing is not yet in the program: stand-ins.
void PRIINT(const std::string*, double, double, double) {}
void OUTPT1(std::int32_t*, double*, const std::string*, int, int, int, int& IERRPH) {
    IERRPH = 0;
}
void PRISUM(const std::string*, double, int, int, double, double, double, double, int, int, int, int, int&) {}

// The report-file opener is not yet in the program: a stand-in that opens the file.
void OPRFIL(std::string_view FILE1, std::string_view SUFFIX, int LUNIT, int& IERR) {
    std::string name(FILE1.substr(0, FILE1.find_last_not_of(' ') + 1));
    name = name.substr(0, name.size() >= 4 ? name.size() - 4 : 0);
    name += SUFFIX;
    UnitOpen spec;
    spec.file = name;
    spec.status = UnitStatus::Unknown;
    if (unit_open(LUNIT, spec) != 0) IERR -= 1;
}

void PRISTA(std::int32_t*, double*, int, int, int, int, int, int, int, int&) {}

} // namespace zerin::standin

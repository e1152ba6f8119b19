#include "records/record_conventions.hpp"

#include "common/lists.hpp"
#include "platform/units.hpp"

namespace zerin {

int find_external(int IEXT, const std::int32_t* MEX, int N) {
    if (IEXT < 1 || N < 1) return 0;
    const int k = LOCINT(IEXT, MEX, N);
    return k >= 1 && k <= N ? k : 0;
}

void error_in(int LPU, std::string_view NAME) {
    unit_write(LPU, "");
    unit_write(LPU, "  *** ERROR IN " + std::string(NAME) + " ***");
}

void read_error(int LPU, std::string_view KEYWORD, std::initializer_list<std::string> DETAILS) {
    std::string key(KEYWORD);
    key.resize(8, ' ');
    unit_write(LPU, "");
    unit_write(LPU, "");
    unit_write(LPU, "   Error during read of *" + key + "*  input: ");
    for (const std::string& d : DETAILS) unit_write(LPU, d);
}

void error_return(int LPU, std::string_view CALLER, std::string_view NAME) {
    unit_write(LPU, "*** " + std::string(CALLER) + " : ERROR RETURN FROM " + std::string(NAME) + " ***");
}

} // namespace zerin

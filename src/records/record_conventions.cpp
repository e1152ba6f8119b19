#include "records/record_conventions.hpp"

#include "common/lists.hpp"
#include "input/record_store.hpp"
#include "platform/units.hpp"

#include <cmath>
#include <limits>

namespace zerin {

int NINTRC(double V) {
    const double r = std::round(V); // halves away from zero
    if (!(r > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (r >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(r);
}

int rec_count(const double* RV, int IPOS) {
    return NINTRC(RV[IPOS]);
}

double rec_val(const double* RV, int IPOS, int K) {
    return K >= 1 && K <= rec_count(RV, IPOS) ? RV[IPOS + K] : 0.0;
}

int rec_int(const double* RV, int IPOS, int K) {
    return NINTRC(rec_val(RV, IPOS, K));
}

bool next_record(int ID, const std::int32_t* IDFRST, const std::int32_t* IDLAST, const double* RV,
                 int& IPOS) {
    NXIDRC(ID, IDFRST, IDLAST, RV, IPOS);
    return IPOS >= 1;
}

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

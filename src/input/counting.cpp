#include "input/counting.hpp"

#include "driver/control_blocks.hpp"
#include "driver/files.hpp"
#include "driver/lists.hpp"
#include "input/record_ids.hpp"
#include "input/record_store.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "workarray/named_values.hpp"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

namespace zerin {

std::int32_t knint(double X) {
    if (!(X == X)) return 0;
    const double r = std::round(X);
    if (r >= 2147483647.0) return 2147483647;
    if (r <= -2147483648.0) return -2147483647 - 1;
    return static_cast<std::int32_t>(r);
}
int recid(const double* RW, int IPOS) {
    return knint(RW[IPOS - 1]);
}
int reccnt(const double* RW, int IPOS) {
    return knint(RW[IPOS]);
}
double recval(const double* RW, int IPOS, int K) {
    return K >= 1 && reccnt(RW, IPOS) >= K ? RW[IPOS + K] : 0.0;
}
std::int32_t recint(const double* RW, int IPOS, int K) {
    return knint(recval(RW, IPOS, K));
}

int idnum(std::string_view KEYWORD) {
    int id = 0, ierr = 0;
    GTIDEN(KEYWORD, id, 0, ierr);
    return ierr == 0 ? id : 0;
}

std::int32_t size32(std::int64_t VALUE, std::string_view NAME, std::string_view ROUTINE, int LPU, int& IERR) {
    if (VALUE <= INT32_MAX && VALUE >= INT32_MIN) return static_cast<std::int32_t>(VALUE);
    unit_write(LPU, "");
    unit_write(LPU, "  *** ERROR IN " + std::string(ROUTINE) + " ***");
    unit_write(LPU, "   Size " + std::string(NAME) +
                        " exceeds the largest 32-bit count: " + std::to_string(VALUE));
    --IERR;
    return 0;
}

int GTNOCC(std::string_view KEYWORD, const std::int32_t* IDNOCC, int LPU, int& IERR) {
    int id = 0, ierr = 0;
    GTIDEN(KEYWORD, id, LPU, ierr);
    if (ierr != 0 || id <= 0) {
        unit_write(LPU, "");
        unit_write(LPU, "*** ERROR IN GTNOCC ***");
        --IERR;
        return ierr;
    }
    return IDNOCC[id - 1];
}

int DELIDX(std::string_view KEYWORD, std::int32_t* IDNOCC, std::int32_t* IDFRST, int LPU) {
    int id = 0, ierr = 0;
    GTIDEN(KEYWORD, id, LPU, ierr);
    if (ierr != 0 || id <= 0) return ierr;
    IDNOCC[id - 1] = 0;
    IDFRST[id - 1] = 0;
    return 0;
}

int ITIM22() {
    int y, mo, d, h, mi, se;
    DATTIM(y, mo, d, h, mi, se);
    if (y < 1000) y += 1900;
    return y * 10000 + mo * 100 + d;
}

void ILLVAL(std::string_view NAME, std::string_view TEXT, int IVALUE, int LPU) {
    unit_write(LPU, "*ERROR* in routine " + std::string(NAME));
    unit_write(LPU, TEXT);
    unit_write(LPU, "Illegal value     =" + ed::I(IVALUE, 10));
}

void DynRes_Mult01(const double* REC, int N, int& NWORDS, int& NCHAN, int LPU, int& IERR) {
    NWORDS = 0;
    NCHAN = 0;
    if (N < 1 || knint(REC[0]) != 12) {
        unit_write(LPU, "");
        unit_write(LPU, "  *** ERROR IN DynRes_Mult01    ***");
        IERR = -1;
        return;
    }
    int ndig = 0, dig[6] = {}, ie = 0;
    DOFDEC(N >= 2 ? knint(REC[1]) : 0, ndig, dig, LPU, ie);
    if (ie != 0) {
        IERR = -1;
        return;
    }
    NCHAN = (N - 3) * ndig - 1;
    NWORDS = 6 * NCHAN;
}

} // namespace zerin

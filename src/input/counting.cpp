#include "input/counting.hpp"

#include "driver/control_blocks.hpp"
#include "driver/files.hpp"
#include "driver/lists.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "workarray/raf_library.hpp"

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
    pending::GTIDEN(KEYWORD, id, 0, ierr);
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
    pending::GTIDEN(KEYWORD, id, LPU, ierr);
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
    pending::GTIDEN(KEYWORD, id, LPU, ierr);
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
    pending::DOFDEC(N >= 2 ? knint(REC[1]) : 0, ndig, dig, LPU, ie);
    if (ie != 0) {
        IERR = -1;
        return;
    }
    NCHAN = (N - 3) * ndig - 1;
    NWORDS = 6 * NCHAN;
}

} // namespace zerin

namespace zerin::pending {
namespace {

// Name table of each open store (keyed by the store's first word); value r lives at word r.
std::map<const std::int32_t*, std::map<std::string, int>>& stores() {
    static std::map<const std::int32_t*, std::map<std::string, int>> s;
    return s;
}

std::string store_key(std::string_view name) {
    std::string k(name);
    k.erase(0, std::min(k.find_first_not_of(' '), k.size()));
    k.erase(k.find_last_not_of(' ') + 1);
    for (char& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return k;
}

int find_or_add(std::int32_t* S, std::string_view NAME, bool add) {
    auto it = stores().find(S);
    if (it == stores().end()) return 0;
    std::string k = store_key(NAME);
    if (k.empty() || k.size() > 8) return 0;
    auto f = it->second.find(k);
    if (f != it->second.end()) return f->second;
    if (!add) return 0;
    int n = static_cast<int>(it->second.size()) + 1;
    if (n > S[1]) return 0;
    it->second[k] = n;
    return n;
}

void not_found(std::string_view rout, std::string_view name, int LPU, int& IERR) {
    unit_write(LPU, "");
    unit_write(LPU, "  *** ERROR IN " + std::string(rout) + " ***");
    unit_write(LPU, "      PARAMETER NOT FOUND:" + std::string(name));
    unit_write(LPU, "      LEAVING " + std::string(rout));
    --IERR;
}

std::map<std::string, int>& positions() {
    static std::map<std::string, int> p;
    return p;
}
int g_rafini_unit = 0;

} // namespace

void STROPN(std::int32_t* S, int N, int, int, int LPU, int& IERR) {
    int n = (N - 10) / 3;
    if (n <= 1) {
        unit_write(LPU, "");
        unit_write(LPU, "  *** ERROR IN STROPN ***");
        --IERR;
        return;
    }
    std::fill(S, S + N, 0);
    S[0] = -1;
    S[1] = n;
    auto& t = stores()[S];
    t.clear();
    t["ISTTYP"] = 1;
    t["MXSTRU"] = 2;
}

int GTSTRU(std::int32_t* S, std::string_view NAME, int, int&) {
    int r = find_or_add(S, NAME, false);
    return r > 0 ? S[r - 1] : 0;
}

void PTSTRU(std::int32_t* S, std::string_view NAME, int IVALUE, int LPU, int& IERR) {
    int r = find_or_add(S, NAME, true);
    if (r <= 0) return not_found("PTSTRU", NAME, LPU, IERR);
    S[r - 1] = IVALUE;
}

double GTTSTR(std::int32_t* S, std::string_view NAME, int, int&) {
    int r = find_or_add(S, NAME, false);
    if (r <= 0) return 0.0;
    float f;
    std::memcpy(&f, &S[r - 1], 4);
    if (f == 0.0f) return 0.0;
    // six significant digits
    double v = f;
    double e = std::floor(std::log10(std::fabs(v)));
    double sc = std::pow(10.0, 5 - e);
    return std::round(v * sc) / sc;
}

void PTTSTR(std::int32_t* S, std::string_view NAME, double RVALUE, int LPU, int& IERR) {
    int r = find_or_add(S, NAME, true);
    if (r <= 0) return not_found("PTTSTR", NAME, LPU, IERR);
    float f = static_cast<float>(std::clamp(RVALUE, -1.0e38, 1.0e38));
    std::memcpy(&S[r - 1], &f, 4);
}

void CH2INT(const std::string* TEXTS, std::int32_t* IA, int NCHAR, int NROW, int, int& IERR) {
    std::fill(IA, IA + static_cast<std::size_t>(NCHAR) * NROW, 0);
    for (int r = 0; r < NROW; ++r) {
        std::string t = TEXTS[r];
        t.erase(t.find_last_not_of(' ') + 1);
        if (static_cast<int>(t.size()) > NCHAR) {
            --IERR;
            return;
        }
        for (std::size_t i = 0; i < t.size(); ++i)
            IA[static_cast<std::size_t>(r) * NCHAR + i] = static_cast<unsigned char>(t[i]);
    }
}

int ARGTIP(std::int32_t*, std::string_view NAME, int LPU, int& IERR) {
    auto it = positions().find(store_key(NAME));
    if (it != positions().end()) return it->second;
    not_found("ARGTIP", NAME, LPU, IERR);
    return 0;
}

void ARSETP(std::string_view NAME, int POS) {
    positions()[store_key(NAME)] = POS;
}

void RAFINI(int LPU) {
    g_rafini_unit = LPU;
    zerin::RAFINI(LPU);
}
int rafini_unit() {
    return g_rafini_unit;
}

void CPULIN(int ISWTCH) {
    if (ISWTCH == 0) TIMACC.TSTART = TIMACC.TLAST = CPUDIF(0.0f);
}

void TRCSTR(std::int32_t* IUNIT, int, std::string_view TEXT, std::string_view) {
    if (IUNIT[0] > 0) unit_write(IUNIT[0], TEXT);
}

} // namespace zerin::pending

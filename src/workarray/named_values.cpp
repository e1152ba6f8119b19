#include "workarray/named_values.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/text_utils.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"

namespace zerin {
namespace {

// The fixed name table: slot k (1-based) holds the name of word k of a fixed-layout store;
// slots 133 to 200 are blank.
const char* const kFixedNames[132] = {
    "NNP",    "NEL",    "NBEAM",  "NSPRNG", "NSHELL", "NDAMEL", "NDEL",   "NIMPG",  "NMA",    "DENTSW",
    "NGE",    "NLDCS",  "NLC",    "NTRANS", "NROT",   "NECC",   "NLDP",   "NCEQ",   "NMMCEQ", "NTOTBR",
    "NOLGRP", "NOLBRA", "NSURNP", "NLOADS", "NCNODS", "NLCOMB", "NEQ",    "NTK",    "NBW",    "NSHSIZ",
    "MXELNP", "MXLDCS", "MX2DEL", "MXNPEL", "MXELIE", "MXMAPR", "MXGEPR", "MXELRE", "MXELRX", "MXSTEP",
    "MXLSPC", "MXGLPR", "MXLDPR", "MXHIPR", "MXFARR", "MXLDS",  "MXCNDS", "MXLCMB", "MXLDCX", "LSTSTO",
    "NTRAN1", "NLDCS1", "NTEMP1", "MXHAPR", "NLC1",   "MXWLPR", "NEWFRA", "NFRACT", "NEWSTR", "NJOINT",
    "NJNTNP", "MXELHI", "NWMNPC", "NQUAD",  "NSHIP",  "MXRSCP", "NSHPCH", "MXARPR", "MXNAMS", "MXZYB",
    "MXEIG",  "MXTPEL", "NEIG",   "MXTHPR", "MXDPPR", "MXSTA1", "MXSTA2", "MXSTA3", "IQUILM", "ISOLVR",
    "NWSOL",  "NSTDIM", "LCSTAT", "LCDYNA", "NWEVEC", "NWESEL", "INCRST", "INCRES", "INCPRI", "MXUTIL",
    "ITMAX",  "ITER",   "IEPSIT", "NSHL3",  "NSHL4",  "MXTHST", "NEWLTY", "NLOHST", "NTHIST", "NMOVNP",
    "NPOLY",  "NPART",  "MXVXPR", "IUNFC",  "IWINDW", "",       "",       "",       "",       "MXSTRU",
    "NELRES", "NNPRES", "",       "",       "",       "INPZEF", "NELZON", "NNPZON", "IADDEX", "NSOLI8",
    "NSCHAR", "NQUAD8", "NTRI6",  "NDAMP",  "NNPMAS", "NTHERM", "NELLOA", "NNPLOA", "NEL70",  "NNOD70",
    "LENS70", "NAMD",
};

// Word k (1-based) of a store or directory.
inline std::int32_t& word_of(std::int32_t* a, std::int64_t k) {
    return a[k - 1];
}

// The directory's own message unit (below 1: the screen).
int dir_unit(const std::int32_t* DIR) {
    return DIR[1] < 1 ? 6 : DIR[1];
}

// The keys of NAME without its leading and trailing blanks (folded to upper case with FOLD), as
// IDCODE gives them; false when the name is empty, longer than 8 characters or holds a character
// outside '!' to '~'. Without a copy of the name: the stores are asked some ten times an element.
bool plain_keys(std::string_view NAME, bool FOLD, int& K1, int& K2) {
    std::size_t first = 0, last = NAME.size();
    while (last > 0 && NAME[last - 1] == ' ') --last;
    while (first < last && NAME[first] == ' ') ++first;
    if (last == first || last > 8) return false;
    int keys[2] = {0, 0};
    for (std::size_t i = 0; i < 8; ++i) {
        int c = 0;
        if (first + i < last) {
            c = static_cast<unsigned char>(NAME[first + i]);
            if (FOLD && c >= 'a' && c <= 'z') c -= 'a' - 'A';
            if (c < 33 || c > 126) return false;
            c -= 30;
        }
        keys[i / 4] = keys[i / 4] * 100 + c;
    }
    K1 = keys[0];
    K2 = keys[1];
    return true;
}

// Prepares NAME as IDXIST and IDADD do: false (reported as ROUTINE) when empty, too long or illegal.
bool name_keys(std::int32_t* DIR, std::string_view NAME, const char* routine, int& K1, int& K2) {
    if (plain_keys(NAME, DIR[3] == 1, K1, K2)) return true;
    const int last = LENNBL(NAME), first = IFNBLK(NAME);
    bool ok = last >= 1 && last <= 8;
    if (ok) {
        std::string name(
            NAME.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1)));
        if (DIR[3] == 1) UPCASE(name);
        IDCODE(name, static_cast<int>(name.size()), K1, K2);
        ok = K1 != -1 && K2 != -1;
    }
    if (!ok) {
        const int lpu = dir_unit(DIR);
        listing_write(lpu, "");
        listing_write(lpu, std::string("  *** ERROR IN ") + routine + "  ***");
        listing_write(lpu, "    Illegal Identifier : " +
                               std::string(NAME.substr(0, static_cast<std::size_t>(std::max(last, 0)))));
    }
    return ok;
}

// The first row of the directory whose pair of keys (words 4 + 2r and 5 + 2r) is K1, K2; 0 when
// none. Each pair is compared as one 64-bit word, four rows at a time: the values' directories hold
// some hundreds of names and are searched several times a pass.
int row_of(const std::int32_t* DIR, int K1, int K2) {
    const int count = DIR[2];
    const std::int32_t want[2] = {K1, K2};
    std::uint64_t key = 0;
    std::memcpy(&key, want, sizeof key);
    const std::int32_t* rows = DIR + 5; // the pair of row 1
    auto pair = [rows](int r) {         // the pair of row r + 1
        std::uint64_t v = 0;
        std::memcpy(&v, rows + 2 * static_cast<std::int64_t>(r), sizeof v);
        return v;
    };
    int r = 0;
    for (; r + 4 <= count; r += 4)
        if ((pair(r) == key) | (pair(r + 1) == key) | (pair(r + 2) == key) | (pair(r + 3) == key)) break;
    for (; r < count; ++r)
        if (pair(r) == key) return r + 1;
    return 0;
}

// The directory of a store with its own directory; nullptr for a fixed-layout store.
std::int32_t* directory(std::int32_t* S) {
    return S[0] < 0 ? S + S[1] : nullptr;
}

// The value word of NAME; 0 when absent.
int find_word(std::int32_t* S, std::string_view NAME) {
    if (std::int32_t* dir = directory(S)) return IDXIST(dir, NAME);
    return STRFIX(NAME);
}

void not_found(const char* routine, std::string_view NAME, int LPU, int& IERR) {
    listing_write(LPU, "");
    listing_write(LPU, std::string("  *** ERROR IN ") + routine + " ***");
    listing_write(LPU, "      PARAMETER NOT FOUND:" +
                           std::string(NAME.substr(0, static_cast<std::size_t>(LENNBL(NAME)))));
    listing_write(LPU, std::string("      LEAVING ") + routine);
    for (int i = 0; i < 3; ++i) listing_write(LPU, "");
    IERR -= 1;
}

// The word to write NAME to, creating the name in an open store; 0 (reported) when impossible.
int word_for_write(std::int32_t* S, std::string_view NAME, const char* routine, int LPU, int& IERR) {
    int k = find_word(S, NAME);
    std::int32_t* dir = directory(S);
    if (k == 0 && dir != nullptr && dir[4] != 0 &&
        LENNBL(NAME.substr(0, std::min<std::size_t>(8, NAME.size()))) > 0)
        IDADD(dir, NAME, k);
    if (k == 0) not_found(routine, NAME, LPU, IERR);
    return k;
}

float narrow(double v) {
    if (v > 1.0e38) return 1.0e38f;
    if (v < -1.0e38) return -1.0e38f;
    return static_cast<float>(v);
}

double widen(std::int32_t word) {
    float f;
    std::memcpy(&f, &word, sizeof f);
    double d = f;
    RND6SD(d);
    return d;
}

} // namespace

void IDCODE(std::string_view NAME, int L, int& K1, int& K2) {
    int keys[2] = {0, 0};
    bool bad[2] = {false, false};
    for (int i = 0; i < 8; ++i) {
        int c = 0;
        if (i < L && static_cast<std::size_t>(i) < NAME.size()) {
            c = static_cast<unsigned char>(NAME[static_cast<std::size_t>(i)]);
            if (c < 33 || c > 126) bad[i / 4] = true;
            c -= 30;
        }
        keys[i / 4] = keys[i / 4] * 100 + c;
    }
    K1 = bad[0] ? -1 : keys[0];
    K2 = bad[1] ? -1 : keys[1];
}

int IDXIST(std::int32_t* DIR, std::string_view NAME) {
    int k1 = 0, k2 = 0;
    if (!name_keys(DIR, NAME, "IDXIST", k1, k2)) return 0;
    return row_of(DIR, k1, k2);
}

void IDADD(std::int32_t* DIR, std::string_view NAME, int& NUMBER) {
    NUMBER = 0;
    int k1 = 0, k2 = 0;
    if (!name_keys(DIR, NAME, "IDADD", k1, k2)) return;
    const int count = DIR[2];
    NUMBER = row_of(DIR, k1, k2);
    if (NUMBER != 0) return;
    if (count + 1 > DIR[0]) {
        const int lpu = dir_unit(DIR);
        listing_write(lpu, "");
        listing_write(lpu, "  *** ERROR IN IDADD  ***");
        listing_write(lpu, "    Number of IDS exceeds maximum of : " + ed::I(DIR[0], 6));
        return;
    }
    const int r = count + 1;
    DIR[2] = r;
    word_of(DIR, 4 + 2 * r) = k1;
    word_of(DIR, 5 + 2 * r) = k2;
    NUMBER = r;
}

int STRFIX(std::string_view NAME) {
    std::string six(NAME.substr(0, std::min<std::size_t>(6, NAME.size())));
    six.resize(6, ' ');
    for (int k = 1; k <= 200; ++k) {
        std::string slot = k <= 132 ? kFixedNames[k - 1] : "";
        slot.resize(6, ' ');
        if (slot == six) return k;
    }
    return 0;
}

void STROPN(std::int32_t* S, int N, int ICASE, int IOPEN, int LPU, int& IERR) {
    const int n = (N - 10) / 3;
    auto fail = [&] {
        listing_write(LPU, "");
        listing_write(LPU, "  *** ERROR IN STROPN ***");
        IERR -= 1;
    };
    if (n <= 1) return fail();
    std::fill(S, S + N, 0);
    S[0] = -1; // own directory
    S[1] = n;
    std::int32_t* dir = S + n;
    dir[0] = n;
    dir[1] = LPU;
    dir[2] = 0;
    dir[3] = ICASE;
    dir[4] = IOPEN;
    int number = 0;
    IDADD(dir, "ISTTYP", number);
    IDADD(dir, "MXSTRU", number);
    if (number != 2) fail();
}

bool store_intact(const std::int32_t* S, std::int64_t LEN) {
    if (LEN < 2) return false;
    if (S[0] >= 0) return LEN >= 200; // fixed layout: the name table's 200 slots
    const std::int64_t n = S[1];
    if (n < 2 || 3 * n + 10 > LEN) return false;
    const std::int32_t* dir = S + n;
    return dir[0] == n && dir[2] >= 0 && dir[2] <= n;
}

int mstru_value(std::int32_t* IW, double* RW, std::string_view NAME, int LPU) {
    return GTSTRU(ar_ref<std::int32_t>(IW, RW, "MSTRU"), NAME, LPU);
}

int GTSTRU(std::int32_t* S, std::string_view NAME, int LPU) {
    int e = 0;
    const int v = GTSTRU(S, NAME, LPU, e);
    ZERIN_ASSERT(e == 0, "look-up of " + std::string(NAME) + " in a store that is not open");
    return v;
}

double GTTSTR(std::int32_t* S, std::string_view NAME, int LPU) {
    int e = 0;
    const double v = GTTSTR(S, NAME, LPU, e);
    ZERIN_ASSERT(e == 0, "look-up of " + std::string(NAME) + " in a store that is not open");
    return v;
}

void PTSTRU(std::int32_t* S, std::string_view NAME, int IVALUE, int LPU) {
    int e = 0;
    PTSTRU(S, NAME, IVALUE, LPU, e);
    ZERIN_ASSERT(e == 0, std::string(NAME) + " not stored: the store is not open or its directory is full");
}

void PTTSTR(std::int32_t* S, std::string_view NAME, double RVALUE, int LPU) {
    int e = 0;
    PTTSTR(S, NAME, RVALUE, LPU, e);
    ZERIN_ASSERT(e == 0, std::string(NAME) + " not stored: the store is not open or its directory is full");
}

int GTSTRU(std::int32_t* S, std::string_view NAME, int LPU, int& IERR) {
    const int k = find_word(S, NAME);
    if (k > 0) return S[k - 1];
    const std::int32_t* dir = directory(S);
    if (dir != nullptr && dir[4] == 0) not_found("GTSTRU", NAME, LPU, IERR);
    return 0;
}

double GTTSTR(std::int32_t* S, std::string_view NAME, int LPU, int& IERR) {
    const int k = find_word(S, NAME);
    if (k > 0) return widen(S[k - 1]);
    // A fixed-layout store has no directory and so no open option: the absent name is reported
    // (its word 2 is a value, not the offset of a header that could be read).
    const std::int32_t* dir = directory(S);
    if (dir == nullptr || dir[4] == 0) not_found("GTTSTR", NAME, LPU, IERR);
    return 0.0;
}

void PTSTRU(std::int32_t* S, std::string_view NAME, int IVALUE, int LPU, int& IERR) {
    const int k = word_for_write(S, NAME, "PTSTRU", LPU, IERR);
    if (k > 0) S[k - 1] = IVALUE;
}

double stored_real(double RVALUE) {
    const float f = narrow(RVALUE);
    std::int32_t word;
    std::memcpy(&word, &f, sizeof word);
    return widen(word);
}

void PTTSTR(std::int32_t* S, std::string_view NAME, double RVALUE, int LPU, int& IERR) {
    const int k = word_for_write(S, NAME, "PTTSTR", LPU, IERR);
    if (k > 0) {
        const float f = narrow(RVALUE);
        std::memcpy(&S[k - 1], &f, sizeof f);
    }
}

std::int32_t* store_words(Ref1<std::int32_t> S) {
    const std::int64_t n = S(1) < 0 ? 3 * std::int64_t{S(2)} + 10 : 1;
    return S.sub(1, n).data();
}

void RSCONV(std::int32_t* WORDS, double* REALS, int N, int MODE) {
    for (int i = 0; i < N; ++i) {
        if (MODE == 1) {
            float f;
            std::memcpy(&f, &WORDS[i], sizeof f);
            REALS[i] = f;
        } else {
            const float f = narrow(REALS[i]);
            std::memcpy(&WORDS[i], &f, sizeof f);
        }
    }
}

void CH2INT(const std::string_view* TEXTS, std::int32_t* IA, int NCHAR, int NROW, int LPU, int& IERR) {
    std::fill(IA, IA + static_cast<std::int64_t>(NCHAR) * NROW, 0);
    for (int r = 0; r < NROW; ++r) {
        const int s = LENNBL(TEXTS[r]);
        if (s > NCHAR) {
            listing_write(LPU, "");
            listing_write(LPU, "");
            listing_write(LPU, "   Error in routine *CH2INT*              ");
            listing_write(LPU, "");
            listing_write(LPU, "");
            listing_write(LPU, "   Character string longer than integer  array ");
            listing_write(LPU, "   Length of string :                         : " + ed::I(s, 10));
            listing_write(LPU, "   Length of array  :                         : " + ed::I(NCHAR, 10));
            IERR -= 1;
            return;
        }
        std::int32_t* row = IA + static_cast<std::int64_t>(r) * NCHAR;
        for (int i = 0; i < s; ++i)
            row[i] = static_cast<unsigned char>(TEXTS[r][static_cast<std::size_t>(i)]);
    }
}

} // namespace zerin

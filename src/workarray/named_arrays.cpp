#include "workarray/named_arrays.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/error_report.hpp"
#include "common/text_utils.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/run_state.hpp"
#include "platform/system.hpp"
#include "platform/units.hpp"
#include "platform/views.hpp"
#include "workarray/dms.hpp"

namespace zerin {
namespace {

// -- type and class words --

struct TypeWord {
    const char* word;
    int nwpi, code, reflag;
};
const TypeWord kTypes[] = {{"IN", 1, 1, 0}, {"SP", 1, 2, 0}, {"RE", 2, 3, 1}, {"DP", 2, 3, 0}};

struct ClassWord {
    const char* word;
    int code;
    int family[3]; // counters advanced at the first booking: structure, result, restart
};
const ClassWord kClasses[] = {{"SKIP", 0, {0, 0, 0}},  {"SCRA", 0, {0, 0, 0}},  {"STRU", 1, {1, 0, 0}},
                              {"REST", 2, {0, 0, 1}},  {"POST", 3, {0, 1, 0}},  {"S+RS", 4, {1, 0, 1}},
                              {"RS+S", 4, {1, 0, 1}},  {"S+PO", 5, {1, 1, 0}},  {"PO+S", 5, {1, 1, 0}},
                              {"CTRL", 11, {1, 0, 0}}, {"GLOB", 13, {1, 0, 0}}, {"EXCL", 50, {1, 0, 0}},
                              {"-AR-", 51, {1, 0, 0}}};

const TypeWord* find_type(std::string_view t) {
    for (const auto& e : kTypes)
        if (t.substr(0, 2) == e.word) return &e;
    return nullptr;
}

const ClassWord* find_class(std::string_view c) {
    for (const auto& e : kClasses)
        if (c.substr(0, 4) == e.word) return &e;
    return nullptr;
}

// An empty line and "*** ERROR IN " + routine padded to six characters + " ***", two blanks in.
void error_line_padded(int lpu, std::string_view routine) {
    std::string r(routine);
    if (r.size() < 6) r.resize(6, ' ');
    listing_write(lpu, "");
    listing_write(lpu, "  *** ERROR IN " + r + " ***");
}

// The record writers' report of an unknown type or class word.
void unknown_word(int lpu, std::string_view routine, const char* what, std::string_view word, std::size_t n) {
    error_line_padded(lpu, routine);
    std::string w(word.substr(0, std::min(n, word.size())));
    w.resize(n, ' ');
    listing_write(lpu, "      " + std::string(what) + w);
    listing_write(lpu, "      LEAVING " + std::string(routine));
    for (int i = 0; i < 3; ++i) listing_write(lpu, "");
}

// Checks the type and class words as the record writers do; false (reported) when unknown.
bool words_known(std::string_view routine, std::string_view CLASS, std::string_view TYPE, int LPU,
                 int& IERR) {
    if (find_type(TYPE) == nullptr) {
        unknown_word(LPU, routine, "UNKNOWN ARRAY-TYPE:", TYPE, 2);
        IERR -= 1;
        return false;
    }
    if (find_class(CLASS) == nullptr) {
        unknown_word(LPU, routine, "UNKNOWN STORE-INFO:", CLASS, 4);
        IERR -= 1;
        return false;
    }
    return true;
}

// Positions (in IW) of the three book-keeping arrays; false when the manager is not initialised.
struct Books {
    int numraf = 0, keyraf = 0, iarrnm = 0;
    std::int32_t* NUMRAF(std::int32_t* IW) const { return IW + (numraf - 1); }
    std::int32_t* KEYRAF(std::int32_t* IW) const { return IW + (keyraf - 1); }
    std::int32_t* IARRNM(std::int32_t* IW) const { return IW + (iarrnm - 1); }
    // Record of array n, or nullptr when n has no record.
    std::int32_t* record(std::int32_t* IW, int n) const {
        const std::int32_t* nr = NUMRAF(IW);
        if (n < 1 || n > nr[7]) return nullptr;
        return KEYRAF(IW) + static_cast<std::int64_t>(n - 1) * nr[6];
    }
};

bool find_books(std::int32_t* IW, Books& b) {
    b.numraf = DMSADR(IW, "NUMRAF", 0);
    b.keyraf = DMSADR(IW, "KEYRAF", 0);
    b.iarrnm = DMSADR(IW, "IARRNM", 0);
    return b.numraf > 0 && b.keyraf > 0 && b.iarrnm > 0 && DMSSTA(IW) >= 0;
}

constexpr const char* kArbook = "*** ERROR IN ARBOOK ***";

// The common lookup of ARPOIN and ARGTIP: 0 on failure (reported when PRINT).
int lookup(std::int32_t* IW, std::string_view NAME, int LPU, int& IERR, std::string_view routine,
           bool print) {
    const std::string_view name = rtrim(NAME);
    const int d = DMSNAT(IW, name, 1), w = DMSNAT(IW, name, 2), a = DMSNAT(IW, name, 3);
    const char* msg = nullptr;
    if (d == 0 && w == 10)
        msg = "*** Array not allocated : ";
    else if (a == 0)
        msg = "*** Array is released   : ";
    if (msg != nullptr) {
        if (print) {
            error_line_padded(LPU, routine);
            listing_write(LPU, "  " + std::string(msg) + std::string(name));
            listing_write(LPU, "");
            listing_write(LPU, "");
        }
        IERR -= 1;
        return 0;
    }
    const int pos = DMSADR(IW, name, 0);
    if (DMSSTA(IW) < 0 || pos == 0) {
        if (print) error_line_padded(LPU, routine);
        IERR -= 1;
        return 0;
    }
    return pos;
}

} // namespace

// -- initialisation --

void ARINIT(std::int32_t* IW, const std::string_view* NAMES, int NAMLEN, int NARR, int INAMOPT, int LPU,
            int& IERR) {
    auto fail = [&] {
        IERR = -1;
        trace_to_unit(LPU, -1, "*** ERROR IN ARINIT ***");
    };
    if (NAMLEN > 8) return fail();
    DMSANN(IW, INAMOPT, 0, 0);
    if (DMSSTA(IW) < 0) return fail();
    const int entries = DMSGET(IW, 1);
    if (entries < NARR + 3) {
        error_line_padded(LPU, "ARINIT");
        listing_write(LPU, "");
        listing_write(LPU, "      DMS initiated with too few array_numbers ");
        listing_write(LPU, "      Required : " + ed::I(NARR + 3, 8));
        listing_write(LPU, "      Available: " + ed::I(entries, 8));
        IERR -= 1;
        return;
    }
    // -- define the listed names (never booked: 0 items of 10 words) and the book-keeping arrays --
    const bool explicit_mode = INAMOPT != 1;
    if (explicit_mode) {
        for (int k = 11; k <= NARR; ++k) {
            const std::string_view name = rtrim(NAMES[k - 1]);
            if (!name.empty()) DMSDEF(IW, name, k, 0, 10, 0);
        }
    }
    const int nrec = NARR + 3;
    DMSDEF(IW, "NUMRAF", explicit_mode ? NARR + 1 : 0, 20, 1, 0);
    DMSDEF(IW, "KEYRAF", explicit_mode ? NARR + 2 : 0, 10 * nrec, 1, 0);
    DMSDEF(IW, "IARRNM", explicit_mode ? NARR + 3 : 0, 2 * nrec, 1, 0);
    if (DMSSTA(IW) < 0) return fail();
    Books b;
    if (!find_books(IW, b)) return fail();
    std::fill(b.NUMRAF(IW), b.NUMRAF(IW) + 20, 0);
    std::fill(b.KEYRAF(IW), b.KEYRAF(IW) + 10 * static_cast<std::int64_t>(nrec), 0);
    std::fill(b.IARRNM(IW), b.IARRNM(IW) + 2 * static_cast<std::int64_t>(nrec), 0);
    std::int32_t* nr = b.NUMRAF(IW);
    nr[0] = 1;
    nr[6] = 10;
    nr[7] = nrec;
    nr[8] = NAMLEN;
    nr[9] = 100;
    // -- records of the three book-keeping arrays: structure sequence numbers 1, 2, 3 --
    const struct {
        const char* name;
        int len, pos;
    } own[3] = {{"NUMRAF", 20, b.numraf}, {"KEYRAF", 10 * nrec, b.keyraf}, {"IARRNM", 2 * nrec, b.iarrnm}};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) nr[0] += 1;
        const int n = DMSNUM(IW, own[i].name, 0);
        ARINFO(b.KEYRAF(IW), n, "-AR-", "IN", own[i].len, 1, 10, nr, own[i].pos, LPU, IERR);
    }
    // -- name keys --
    int k1 = 0, k2 = 0;
    std::int32_t* names = b.IARRNM(IW);
    if (explicit_mode) {
        for (int k = 11; k <= NARR; ++k) {
            const std::string_view name = rtrim(NAMES[k - 1]);
            if (!name.empty() && DMSKEY(IW, name, 0, k1, k2)) {
                names[2 * k - 2] = k1;
                names[2 * k - 1] = k2;
            }
        }
    }
    for (const auto& o : own) {
        const int n = DMSNUM(IW, o.name, 0);
        if (n >= 1 && n <= nrec && DMSKEY(IW, o.name, 0, k1, k2)) {
            names[2 * n - 2] = k1;
            names[2 * n - 1] = k2;
        }
    }
    if (DMSSTA(IW) < 0) fail();
}

// -- booking --

void ARBOOK(std::int32_t* IW, std::string_view NAME, int& POS, int LEN, std::string_view CLASS,
            std::string_view TYPE, int LPU, int& IERR) {
    const std::string_view name = rtrim(NAME);
    auto fail = [&](const std::string& message, int level = -1) {
        IERR -= 1;
        trace_to_unit(LPU, level, std::string(kArbook) + (message.empty() ? "" : "\n" + message));
    };
    Books b;
    if (!find_books(IW, b)) return fail("");
    // A word the record writers cannot record is refused before any storage is booked.
    int ewords = 0;
    if (!words_known("ARINFO", CLASS, TYPE, LPU, ewords)) return fail("");
    const TypeWord& type = *find_type(TYPE);
    const ClassWord& cls = *find_class(CLASS);
    const int w = type.nwpi;

    const int mode = DMSMOD(IW);
    bool implicit_mode;
    if (mode == 1 || mode == 11)
        implicit_mode = true;
    else if (mode == 2 || mode == 12)
        implicit_mode = false;
    else
        return fail("DMS not prepared for Name Option  \nOccured during booking of: " + std::string(name));

    // -- what the data-management layer knows of the name --
    int d = DMSNAT(IW, name, 1), W = DMSNAT(IW, name, 2);
    const int a = DMSNAT(IW, name, 3);
    if (!implicit_mode && d == 0 && W == 10 && a == 0) W = 0; // listed but never booked
    if (implicit_mode && W < 0) d = W = 0;

    if (W > 0 && a > 0) { // a present array: only the same length and type
        if (W != w) return fail("Re-allocatng with new data-type for array: " + std::string(name));
        if (d != LEN) return fail("Re-allocatng with new lengthfor array: " + std::string(name));
        POS = (a - 1) / W + 1;
        return;
    }
    if (W > 0 && w * W > 0 && W != w)
        return fail("Re-allocatng with new data-type for array: " + std::string(name));

    // -- new storage --
    // Length times item size in 64 bits: a 32-bit product of an input-driven length can wrap.
    if (static_cast<std::int64_t>(LEN) * w > IWFREE(IW))
        return fail("Insufficient space for array " + std::string(name), -101);
    int number = DMSNUM(IW, name, 0);
    if (implicit_mode && number == 0 && DMSGET(IW, 7) > b.NUMRAF(IW)[7]) {
        // Every array number needs a book-keeping record; beyond them the record would overwrite storage.
        return fail("No book-keeping record left for array: " + std::string(name));
    }
    DMSDEF(IW, name, number, LEN, w, 0);
    if (DMSSTA(IW) < 0) return fail("");
    const int pos = DMSADR(IW, name, 0);
    if (DMSSTA(IW) < 0 || pos == 0) return fail("");
    POS = pos;
    number = DMSNUM(IW, name, 0);
    std::int32_t* rec = b.record(IW, number);
    if (rec == nullptr) return fail("No book-keeping record left for array: " + std::string(name));

    std::int32_t* nr = b.NUMRAF(IW);
    if (rec[0] == 0 && W == 0) {
        // -- first booking: name keys, family counters, full record --
        if (implicit_mode) {
            int k1 = 0, k2 = 0;
            if (DMSKEY(IW, name, 0, k1, k2)) {
                b.IARRNM(IW)[2 * number - 2] = k1;
                b.IARRNM(IW)[2 * number - 1] = k2;
            }
        }
        for (int f = 0; f < 3; ++f) nr[f] += cls.family[f];
        int e = 0;
        ARINFO(b.KEYRAF(IW), number, CLASS, TYPE, LEN, w, nr[6], nr, POS, LPU, e);
        if (e != 0) return fail("");
        if (DMSGET(IW, 3) == 0) ARZERO(IW, name, LPU, IERR);
    } else {
        int e = 0;
        ARUPDA(b.KEYRAF(IW), number, CLASS, TYPE, LEN, w, nr[6], POS, LPU, e);
        if (e != 0) return fail("");
    }
}

// -- record writers and readers --

void ARINFO(std::int32_t* KEYRAF, int N, std::string_view CLASS, std::string_view TYPE, int LEN, int NWPI,
            int NWREC, const std::int32_t* COUNTERS, int POS, int LPU, int& IERR) {
    if (!words_known("ARINFO", CLASS, TYPE, LPU, IERR)) return;
    const TypeWord& t = *find_type(TYPE);
    const ClassWord& c = *find_class(CLASS);
    std::int32_t* r = KEYRAF + static_cast<std::int64_t>(N - 1) * NWREC;
    r[0] = t.code;
    r[1] = NWPI;
    r[2] = LEN;
    r[3] = c.code;
    if (c.code != 0) {
        r[4] = COUNTERS[0];
        r[5] = COUNTERS[1];
        r[6] = COUNTERS[2];
    }
    r[7] = t.reflag;
    if (CLASS.substr(0, 4) != "SCRA") r[9] = POS;
}

void ARUPDA(std::int32_t* KEYRAF, int N, std::string_view CLASS, std::string_view TYPE, int LEN, int NWPI,
            int NWREC, int POS, int LPU, int& IERR) {
    if (!words_known("ARUPDA", CLASS, TYPE, LPU, IERR)) return;
    const TypeWord& t = *find_type(TYPE);
    const ClassWord& c = *find_class(CLASS);
    std::int32_t* r = KEYRAF + static_cast<std::int64_t>(N - 1) * NWREC;
    const bool scra = CLASS.substr(0, 4) == "SCRA";
    if (c.code != 0) {
        r[2] = LEN;
        r[9] = POS;
        return;
    }
    r[0] = t.code;
    r[1] = NWPI;
    r[2] = LEN;
    r[3] = 0;
    r[7] = t.reflag;
    if (!scra) r[9] = POS;
}

void ARKREC(int N, const std::int32_t* NUMRAF, const std::int32_t* KEYRAF, int& ITYPE, int& IWPI, int& ILEN,
            int& ICLASS, int& IREFLG) {
    const std::int32_t* r = KEYRAF + static_cast<std::int64_t>(N - 1) * NUMRAF[6];
    ITYPE = r[0];
    IWPI = r[1];
    ILEN = r[2];
    ICLASS = r[3];
    IREFLG = r[7];
}

void ARKSEQ(int N, const std::int32_t* NUMRAF, const std::int32_t* KEYRAF, int& ISEQ1, int& ISEQ2,
            int& ISEQ3) {
    const std::int32_t* r = KEYRAF + static_cast<std::int64_t>(N - 1) * NUMRAF[6];
    ISEQ1 = r[4];
    ISEQ2 = r[5];
    ISEQ3 = r[6];
}

int ARRECN(int N, int ISTEP, const std::int32_t* NUMRAF, const std::int32_t* KEYRAF) {
    const int n4 = NUMRAF[3], n5 = NUMRAF[4], n6 = NUMRAF[5], base = NUMRAF[9];
    if (n4 + n5 + n6 == 0) return 0;
    const std::int32_t* r = KEYRAF + static_cast<std::int64_t>(N - 1) * NUMRAF[6];
    const int c = r[3], s1 = r[4], s2 = r[5], s3 = r[6];
    if (c == 1 || c == 11 || c == 13 || c == 50 || c == 51) return base + s1;
    if (ISTEP < 1) return (c == 4 || c == 5) ? base + s1 : 0;
    const int block = base + n4 + (n5 + n6) * (ISTEP - 1);
    if (c == 3 || c == 5) return block + s2;
    if (c == 2 || c == 4) return block + n5 + s3;
    return 0;
}

// -- lookup and maintenance --

void ARPOIN(std::int32_t* IW, std::string_view NAME, int& POS, int LPU, int& IERR) {
    const int pos = lookup(IW, NAME, LPU, IERR, "ARPOIN", LPU >= 1);
    if (pos > 0) POS = pos;
}

int ARGTIP(std::int32_t* IW, std::string_view NAME, int LPU, int& IERR) {
    return lookup(IW, NAME, LPU, IERR, "ARGTIP", LPU > 5);
}

void ARZERO(std::int32_t* IW, std::string_view NAME, int LPU, int& IERR) {
    (void)LPU;
    (void)IERR;
    const std::string_view name = rtrim(NAME);
    const int d = DMSNAT(IW, name, 1), w = DMSNAT(IW, name, 2), a = DMSNAT(IW, name, 3);
    if (d <= 0 || w <= 0 || a <= 0) return;
    zero_memory(IW + (a - 1),
                static_cast<std::size_t>(d) * static_cast<std::size_t>(w) * sizeof(std::int32_t));
}

void book_zeroed(std::int32_t* IW, std::string_view NAME, std::int64_t LEN, std::string_view CLASS,
                 std::string_view TYPE, int LPU, int& IERR) {
    if (IERR != 0) return;
    if (LEN > INT32_MAX) {
        unit_write(LPU, "  *** ERROR IN ARBOOK ***");
        unit_write(LPU, "   Array " + std::string(rtrim(NAME)) +
                            " needs more than 2**31-1 items:" + ed::I(LEN, 14));
        IERR = -1;
        return;
    }
    int pos = 0;
    ARBOOK(IW, NAME, pos, static_cast<int>(LEN), CLASS, TYPE, LPU, IERR);
    if (IERR == 0) ARZERO(IW, NAME, LPU, IERR);
}

void ARFREE(std::int32_t* IW, std::string_view NAME, std::string_view MSG, int LPU, int& IERR) {
    const std::string_view name = rtrim(NAME);
    const bool clean = MSG.substr(0, 5) == "CLEAN";
    if (!clean && MSG.substr(0, 7) != "NOCLEAN") {
        if (LPU >= 6) {
            error_line_padded(LPU, "ARFREE");
            listing_write(LPU, "      Illegal release message for array :" + std::string(name));
        }
        IERR -= 1;
        return;
    }
    const int n = DMSNUM(IW, name, 0);
    if (n == 0) {
        DMSREL(IW, name, 0); // reports the undefined name
        IERR -= 1;
        return;
    }
    if (clean) ARZERO(IW, name, LPU, IERR);
    Books b;
    if (!find_books(IW, b)) {
        IERR -= 1;
        return;
    }
    if (std::int32_t* r = b.record(IW, n); r != nullptr && r[3] == 0) {
        if (r[4] != 0 || r[5] != 0 || r[6] != 0) {
            if (LPU >= 6) {
                error_line_padded(LPU, "ARFREE");
                listing_write(LPU, "      Illegal raf - number for array :" + std::string(name));
            }
            IERR -= 1;
            return;
        }
        std::fill(r, r + b.NUMRAF(IW)[6], 0);
    }
    DMSREL(IW, name, 0);
    if (DMSSTA(IW) < 0) {
        if (LPU >= 6) error_line_padded(LPU, "ARFREE");
        IERR -= 1;
    }
}

void arcopy_2(std::int32_t* IW, std::string_view FROM, std::string_view TO, int LPU, int& IERR) {
    std::string from(rtrim(FROM)), to(rtrim(TO));
    UPCASE(from);
    UPCASE(to);
    auto failed = [&] {
        error_line_padded(LPU, "arcopy_2");
        IERR -= 1;
    };
    Books b;
    if (!find_books(IW, b)) return failed();
    const int nf = DMSNUM(IW, from, 0), nt = DMSNUM(IW, to, 0);
    const int af = DMSNAT(IW, from, 3), at = DMSNAT(IW, to, 3);
    const int wf = DMSNAT(IW, from, 2), wt = DMSNAT(IW, to, 2);
    const std::int32_t* rf = b.record(IW, nf);
    const std::int32_t* rt = b.record(IW, nt);
    if (rf == nullptr || rt == nullptr || af <= 0 || at <= 0 || wf != wt || wf <= 0) return failed();
    // Never more than either array holds, whatever the records say.
    const std::int64_t items = std::min({rf[2], rt[2], DMSNAT(IW, from, 1), DMSNAT(IW, to, 1)});
    if (items > 0) std::memmove(IW + (at - 1), IW + (af - 1), static_cast<std::size_t>(items * wf) * 4u);
}

int ARSIZE(std::int32_t* IW, std::string_view NAME, int LPU, int& IERR) {
    Books b;
    const int n = DMSNUM(IW, rtrim(NAME), 0);
    const std::int32_t* r = find_books(IW, b) ? b.record(IW, n) : nullptr;
    if (r == nullptr) {
        error_line_padded(LPU, "ARSIZE");
        IERR -= 1;
        return 0;
    }
    return r[2];
}

void ARNUMB(std::int32_t* IW, std::string_view NAME, int& N, int LPU, int& IERR) {
    N = DMSNUM(IW, rtrim(NAME), 0);
    if (DMSSTA(IW) < 0) {
        error_line_padded(LPU, "ARNUMB");
        IERR -= 1;
    }
}

void ARDIM(std::int32_t* IW, std::string_view NAME, int N1, int N2, int LPU, int& IERR) {
    const std::string_view name = rtrim(NAME);
    if (DMSNAT(IW, name, 1) == 0 && DMSNAT(IW, name, 2) == 10) {
        error_line_padded(LPU, "ARDIM");
        listing_write(LPU, "  *** Array not allocated : " + std::string(name));
        listing_write(LPU, "");
        listing_write(LPU, "");
        IERR -= 1;
        return;
    }
    Books b;
    std::int32_t* r = find_books(IW, b) ? b.record(IW, DMSNUM(IW, name, 0)) : nullptr;
    if (r == nullptr) {
        error_line_padded(LPU, "ARDIM");
        IERR -= 1;
        return;
    }
    r[8] = N1 * 10000 + N2;
}

void ARKEYS(std::int32_t* IW, std::string_view NAME, int ISTEP, int& IREC, int& ITYPE, int& IWPI, int& ILEN,
            int& ICLASS, int& ISEQ1, int& ISEQ2, int& ISEQ3, int& IREFLG, std::string& TYPEWORD,
            std::string& CLASSWORD, int LPU, int& IERR) {
    Books b;
    const int n = DMSNUM(IW, rtrim(NAME), 0);
    const std::int32_t* r = find_books(IW, b) ? b.record(IW, n) : nullptr;
    if (r == nullptr) {
        error_line_padded(LPU, "ARKEYS");
        IERR -= 1;
        return;
    }
    const std::int32_t* nr = b.NUMRAF(IW);
    ARKREC(n, nr, b.KEYRAF(IW), ITYPE, IWPI, ILEN, ICLASS, IREFLG);
    ARKSEQ(n, nr, b.KEYRAF(IW), ISEQ1, ISEQ2, ISEQ3);
    IREC = ARRECN(n, ISTEP, nr, b.KEYRAF(IW));
    switch (ITYPE) {
    case 1:
        TYPEWORD = "IN";
        break;
    case 2:
        TYPEWORD = "SP";
        break;
    case 3:
        TYPEWORD = IREFLG != 0 ? "RE" : "DP";
        break;
    default:
        TYPEWORD = "??";
        break;
    }
    switch (ICLASS) {
    case 0:
        CLASSWORD = "SKIP";
        break;
    case 1:
        CLASSWORD = "STRU";
        break;
    case 11:
        CLASSWORD = "CTRL";
        break;
    case 13:
        CLASSWORD = "GLOB";
        break;
    case 2:
        CLASSWORD = "REST";
        break;
    case 3:
        CLASSWORD = "POST";
        break;
    case 4:
        CLASSWORD = "S+RS";
        break;
    case 5:
        CLASSWORD = "S+PO";
        break;
    case 50:
        CLASSWORD = "EXCL";
        break;
    case 51:
        CLASSWORD = "-AR-";
        break;
    default:
        CLASSWORD = "????";
        break;
    }
}

void ARNUMP(std::int32_t* IW, int K, int VALUE) {
    // NUMRAF has 20 words: a larger K would write into the next array.
    if (K <= 10 || K > 20) return;
    const int p = DMSADR(IW, "NUMRAF", 0);
    if (p > 0) IW[p - 1 + K - 1] = VALUE;
}

int IWFREE(const std::int32_t* IW) {
    return DMSGET(IW, 5) - DMSGET(IW, 4) + 1;
}

namespace {

// -- the last answers of ar_info --
// Element routines fetch the same arrays again and again. An answer is remembered with the booking
// generation it was found at, and with the directory entry the name was found at and the block's
// name stamp after that lookup (dms_name_stamp). At the same generation nothing was booked or
// released, and the answer stands as it was. After a book or release (the step loop books and
// releases scratch arrays within each pass) the name is not searched again while the stamp is the
// same, for then the search would find the same entry: the answer is read again from that entry's
// directory words and book-keeping record, which is what the search reads after finding it. A
// released name still has its entry, without storage, and so reads as not booked; a name booked
// since it was asked for changes the stamp and is searched; so does a change of the case option.

// The entries of the book-keeping records' arrays in a block, which every answer reads (the type
// word), kept with the block's name stamp: looked up again only when some lookup could answer
// otherwise.
struct BlockNames {
    const std::int32_t* block = nullptr;
    DmsNameStamp stamp;
    int numraf = 0, keyraf = 0;
};
RunBlock<BlockNames> BLKNAM;

// The entries of NUMRAF and KEYRAF in IW and the block's current name stamp.
const BlockNames& block_names(const std::int32_t* IW) {
    BlockNames& b = *BLKNAM;
    const DmsNameStamp now = dms_name_stamp(IW);
    if (b.block == IW && b.stamp == now) return b;
    b.numraf = dms_entry(IW, "NUMRAF");
    b.keyraf = dms_entry(IW, "KEYRAF");
    b.block = IW;
    b.stamp = dms_name_stamp(IW); // after the lookups: the first may have built the block's index
    return b;
}

// What the directory says of the array at entry N (0: a name that is not defined): its place, length
// and item size from the directory columns, its type from its book-keeping record, which arrays booked
// before the manager's own arrays do not have.
ArrayInfo info_at(const std::int32_t* IW, int n, const BlockNames& names) {
    ArrayInfo r;
    if (n == 0) return r;
    // the directory columns: dimension, words per item, address (entry k at k - 1)
    const std::int32_t *dim = dms_array(IW, 6), *wpi = dms_array(IW, 7), *adr = dms_array(IW, 8);
    const int d = dim[n - 1], w = wpi[n - 1], a = adr[n - 1];
    if (d < 0 || w <= 0 || a <= 0 || (d == 0 && w == 10)) return r;
    // the index in items: words per item are 1 or 2 but for the never-booked entries' 10
    if (w == 1)
        r.pos = a;
    else if (w == 2 && (a - 1) % 2 == 0)
        r.pos = (a - 1) / 2 + 1;
    else if (w > 2 && (a - 1) % w == 0)
        r.pos = (a - 1) / w + 1;
    else
        return r;
    r.len = d;
    r.wpi = w;
    const int nraf = names.numraf != 0 ? adr[names.numraf - 1] : -1;
    const int kraf = names.keyraf != 0 ? adr[names.keyraf - 1] : -1;
    if (nraf > 0 && kraf > 0) {
        const std::int32_t* nr = IW + (nraf - 1);
        if (n <= nr[7] && nr[6] > 0) r.type = IW[kraf - 1 + static_cast<std::int64_t>(n - 1) * nr[6]];
    }
    return r;
}

// One remembered answer: the generation it holds for, the entry the name was found at and the name
// stamp of the block after that lookup.
struct Found {
    const std::int32_t* block = nullptr;
    std::uint64_t generation = 0;
    DmsNameStamp stamp;
    int entry = 0;
    ArrayInfo info;
#ifdef ZERIN_CHECKED
    std::int32_t k1 = 0, k2 = 0; // the names of the entry when it was found
#endif
};

// The answer for NAME (without trailing blanks) in IW, from F when it still holds (F remembered the
// same name in some block), else searched and remembered in F.
ArrayInfo answer(Found& F, std::int32_t* IW, std::string_view name) {
    if (F.block == IW) {
        if (F.generation == booking_generation) return F.info;
        const BlockNames& names = block_names(IW);
        if (F.stamp == names.stamp) {
#ifdef ZERIN_CHECKED
            if (F.entry != 0) {
                int k1 = 0, k2 = 0;
                DMSGKY(IW, F.entry, k1, k2);
                ZERIN_ASSERT(k1 == F.k1 && k2 == F.k2, "ar_info: the entry remembered for " +
                                                           std::string(name) + " now holds another name");
            }
#endif
            F.info = info_at(IW, F.entry, names);
            F.generation = booking_generation;
            return F.info;
        }
    }
    F.entry = dms_entry(IW, name);
    const BlockNames& names = block_names(IW); // after the lookup: the stamp that its entry holds for
    F.info = info_at(IW, F.entry, names);
    F.block = IW;
    F.generation = booking_generation;
    F.stamp = names.stamp;
#ifdef ZERIN_CHECKED
    if (F.entry != 0) DMSGKY(IW, F.entry, F.k1, F.k2);
#endif
    return F.info;
}

struct InfoMemo {
    std::uint64_t name = 0; // the name's characters, packed; 0 = empty slot
    Found found;
};
constexpr std::size_t kInfoMemos = 512; // a power of two
RunBlock<std::array<InfoMemo, kInfoMemos>> INFMEM;

// The characters of NAME without its trailing blanks, packed into one word, and their count; 0
// for a name that is empty, longer than 8 characters or holds a NUL.
std::uint64_t packed_name(std::string_view NAME, std::size_t& n) {
    n = NAME.size();
    while (n > 0 && NAME[n - 1] == ' ') --n;
    if (n == 0 || n > 8) return 0;
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(NAME[i]);
        if (c == 0) return 0;
        v = (v << 8) | c;
    }
    return v;
}

// The remembered answer of the name packed as KEY (an empty one when the slot held another name).
Found& name_memo(std::uint64_t key) {
    InfoMemo& m = (*INFMEM)[((key * 0x9E3779B97F4A7C15ull) >> 40) & (kInfoMemos - 1)];
    if (m.name != key) {
        m.name = key;
        m.found = Found{};
    }
    return m.found;
}

// The answers for names given as C strings, by the string's address: the hot callers pass the same
// literals again and again. The text is kept and compared as well, so that a buffer that held
// another name before is not taken for it.
struct TextMemo {
    const char* address = nullptr;
    char text[9] = {}; // the name and its NUL
    std::size_t size = 0; // the name's length without trailing blanks
    Found found;
};
constexpr std::size_t kTextMemos = 512; // a power of two
RunBlock<std::array<TextMemo, kTextMemos>> TXTMEM;

// True when NAME reads TEXT up to its NUL (NAME is read no further than its own NUL).
bool same_name(const char* text, const char* NAME) {
    for (int i = 0; i < 9; ++i) {
        if (text[i] != NAME[i]) return false;
        if (NAME[i] == '\0') return true;
    }
    return false;
}

} // namespace

ArrayInfo ar_info(std::int32_t* IW, const char* NAME) {
    const auto a = reinterpret_cast<std::uintptr_t>(NAME);
    TextMemo& m = (*TXTMEM)[((a * 0x9E3779B97F4A7C15ull) >> 40) & (kTextMemos - 1)];
    if (m.address == NAME && same_name(m.text, NAME)) {
        if (m.found.block == IW && m.found.generation == booking_generation) return m.found.info;
        return answer(m.found, IW, std::string_view(NAME, m.size));
    }
    const std::string_view name(NAME);
    if (name.size() > 8) return ar_info(IW, name);
    // another literal of the same name, or one that shared the slot: the answer of the name's memo
    m.address = NAME;
    std::copy(name.begin(), name.end(), m.text);
    m.text[name.size()] = '\0';
    const std::uint64_t key = packed_name(name, m.size);
    if (key == 0) {
        m.found = Found{};
        return answer(m.found, IW, name.substr(0, m.size));
    }
    Found& named = name_memo(key);
    answer(named, IW, name.substr(0, m.size));
    m.found = named;
    return m.found.info;
}

ArrayInfo ar_info(std::int32_t* IW, std::string_view NAME) {
    std::size_t n = 0;
    const std::uint64_t key = packed_name(NAME, n);
    const std::string_view name = NAME.substr(0, n);
    if (key == 0) return info_at(IW, dms_entry(IW, name), block_names(IW));
    return answer(name_memo(key), IW, name);
}

} // namespace zerin

#include "workarray/class_storage.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/error_report.hpp"
#include "common/text_utils.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "workarray/dms.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/raf_library.hpp"
#include "workarray/work_checks.hpp"

namespace zerin {
namespace {

// Whether "RE" arrays are stored with their full doubles (an ExactReals guard lives).
struct StorageMode {
    bool exact = false;
};
RunBlock<StorageMode> STOMOD;

// Result classes: "POST" and "S+PO". Their "RE" arrays are narrowed when stored as the results of a
// step that stores no restart data; every other class keeps its doubles (what a restart reads).
bool narrowed_class(int ICLS) {
    return !STOMOD->exact && (ICLS == 3 || ICLS == 5);
}

// -- instruction texts and their class groups --

struct Group {
    const char* text;
    int classes[3]; // class codes of the group; 0 = unused slot
};

constexpr const char* kOverride = "**Override NUMRAF backup*";

const Group kStoreGroups[] = {
    {"**Store structure data **", {1, 4, 5}}, {"**Overwrite control data*", {11}},
    {"**Overwrite global data**", {13}},      {"**Store exclusive data  *", {50}},
    {"**Store result data    **", {3, 5}},    {"**Store restart data   **", {2, 4}}};

const Group kRecallGroups[] = {
    {"**Recall structure data**", {1, 4, 5}}, {"**Recall control data  **", {11}},
    {"**Recall global data   **", {13}},      {"**Recall exclusive data *", {50}},
    {"**Recall result data   **", {3, 5}},    {"**Recall restart data  **", {2, 4}}};

const Group kMoveGroups[] = {{"**Copy structure data ** ", {1, 4, 5}}, {"**Copy exclusive data  * ", {50}},
                             {"**Copy result data    ** ", {3, 5}},    {"**Copy restart data   ** ", {2, 4}},
                             {"**Move structure data ** ", {1, 4, 5}}, {"**Move exclusive data  * ", {50}},
                             {"**Move result data    ** ", {3, 5}},    {"**Move restart data   ** ", {2, 4}}};

// Texts compared as the instruction words are: in full, trailing blanks not counting.
bool same_text(std::string_view a, std::string_view b) {
    return rtrim(a) == rtrim(b);
}

template <std::size_t N> const Group* find_group(const Group (&table)[N], std::string_view text) {
    for (const Group& g : table)
        if (same_text(g.text, text)) return &g;
    return nullptr;
}

bool in_group(const Group& g, int cls) {
    return cls != 0 && std::find(std::begin(g.classes), std::end(g.classes), cls) != std::end(g.classes);
}

// The book-keeping arrays of a work array, found without messages.
struct BookPointers {
    std::int32_t* numraf = nullptr;
    std::int32_t* keyraf = nullptr;
    std::int32_t* iarrnm = nullptr;
};

bool find_book_pointers(std::int32_t* IW, BookPointers& b) {
    const char* names[3] = {"NUMRAF", "KEYRAF", "IARRNM"};
    std::int32_t** out[3] = {&b.numraf, &b.keyraf, &b.iarrnm};
    for (int i = 0; i < 3; ++i) {
        const int a = DMSNAT(IW, names[i], 3);
        if (a <= 0 || DMSNAT(IW, names[i], 2) != 1) return false;
        *out[i] = IW + (a - 1);
    }
    return true;
}

// The first rule of the layout lock: an unfixed layout (words 4-6 all 0) takes words 1-3.
void fix_layout_if_unset(std::int32_t* nr) {
    if (nr[3] == 0 && nr[4] == 0 && nr[5] == 0) std::copy(nr, nr + 3, nr + 3);
}

// The layout lock: the family counts must be those the file's layout was made for.
bool layout_agrees(std::int32_t* nr) {
    fix_layout_if_unset(nr);
    return nr[0] == nr[3] && nr[1] == nr[4] && nr[2] == nr[5];
}

// Name of array number K, without trailing blanks (empty when it has none).
std::string name_of(std::int32_t* IW, int k) {
    std::string name(8, ' ');
    int nch = 0;
    DMSNAM(IW, k, 0, name, nch);
    name.resize(static_cast<std::size_t>(std::max(nch, 0)));
    return name;
}

std::int32_t* iw_at(std::int32_t* IW, int pos) {
    return IW + (static_cast<std::int64_t>(pos) - 1);
}
double* rw_at(double* RW, int pos) {
    return RW + (static_cast<std::int64_t>(pos) - 1);
}

// The "MSCRA " scratch buffer that narrows "RE" arrays: booked on demand, released by release().
struct Scratch {
    std::int32_t* IW;
    int LPU;
    int pos = 0, len = 0;
    bool booked = false;
    // Books LEN words; false when the booking failed.
    bool book(int n) {
        int e = 0;
        ARBOOK(IW, "MSCRA", pos, n, "SKIP", "IN", LPU, e);
        if (e != 0) return false;
        booked = true;
        len = n;
        return true;
    }
    float* buffer() const { return reinterpret_cast<float*>(iw_at(IW, pos)); }
    // Releases the buffer when it was booked; false when the release failed.
    bool release() {
        if (!booked) return true;
        booked = false;
        int e = 0;
        ARFREE(IW, "MSCRA", "NOCLEAN", LPU, e);
        return e == 0;
    }
};

constexpr int kNoRoom = -2; // put_by_type: the free words do not hold the narrowing buffer

// The longest array of a stored class that is narrowed to single precision when it is stored (at
// least MINIMUM): the buffer the storings of the run need.
std::int64_t widest_narrowed(std::int32_t* IW, std::int64_t MINIMUM) {
    std::int64_t widest = MINIMUM;
    BookPointers b;
    if (!find_book_pointers(IW, b)) return widest;
    const int last = std::min(b.numraf[7], DMSGET(IW, 1));
    for (int k = 11; k <= last; ++k) {
        const int w = DMSATT(IW, 7, k);
        if (w <= 0 || w == 10) continue;
        int itype = 0, iwpi = 0, ilen = 0, icls = 0, ireflg = 0;
        ARKREC(k, b.numraf, b.keyraf, itype, iwpi, ilen, icls, ireflg);
        bool stored = icls == 51;
        for (const Group& g : kStoreGroups) stored = stored || in_group(g, icls);
        if (stored && itype == 3 && ireflg != 0) widest = std::max<std::int64_t>(widest, ilen);
    }
    return widest;
}

// Why an array could not be stored when the narrowing buffer of NEED words did not fit into the
// FREE words left: the work space is too small, and what size would fit, as the command line
// takes it (megawords to the hundredth).
void no_room(std::int32_t* IW, int LPU, std::string_view NAME, std::int64_t NEED, std::int64_t FREE) {
    const std::int64_t capacity = DMSGET(IW, 5);
    // The room for mid-span hinges (REXTRA) took half of the words free when it was booked unless
    // every beam got its room: then only half of a larger work space comes free here.
    const bool halved = SIZCTL.MX2DEL > 10 && SIZCTL.MX2DEL < SIZCTL.NBEAM;
    // the other narrowed arrays are stored later with the same buffer: the widest one counts
    const std::int64_t need = widest_narrowed(IW, NEED);
    const std::int64_t missing = std::max<std::int64_t>(need - FREE, 0) * (halved ? 2 : 1);
    // with the booking's own words, rounded up to the hundredth of a megaword
    const std::int64_t fit = capacity + missing + 100;
    const std::int64_t hundredths = (fit + 9999) / 10000;
    listing_write(LPU, " The work space is too small to store array " + std::string(NAME) + ":");
    listing_write(LPU, "   Buffer needed (words)           : " + ed::I(NEED, 10));
    listing_write(LPU, "   Free words                      : " + ed::I(std::max<std::int64_t>(FREE, 0), 10));
    listing_write(LPU, "   Total     space                 : " +
                           ed::F(static_cast<double>(capacity) * 1.0e-6, 10, 2) + " mill ");
    listing_write(LPU, "   Work space that would fit       : " +
                           ed::F(static_cast<double>(hundredths) / 100.0, 10, 2) + " mill ");
}

// Whether a "RE" array goes to record IREC as doubles: a record already on the file keeps the form
// it was written in (the file refuses another type for it: a step stored again, as a restart step
// and then as a plain result step, would otherwise fail); a new one takes doubles when EXACT.
bool keeps_doubles(int iunit, int irec, bool exact) {
    const int written = RAFTYP(iunit, irec); // 0: not on the file yet
    return written == 3 || (exact && written != 2);
}

// Writes ILEN items of an array at POS as record IREC, by its type; 0 or a failure code (kNoRoom
// when the narrowing buffer does not fit into the free words). EXACT keeps the doubles of a "RE" array.
int put_by_type(std::int32_t* IW, double* RW, int itype, int ireflg, int ilen, int pos, int irec, int iunit,
                Scratch& scr, bool exact) {
    int e = 0;
    if (itype == 1) {
        RAFPIN(iw_at(IW, pos), ilen, irec, iunit, e);
    } else if (itype == 2) {
        RAFPRE(reinterpret_cast<const float*>(iw_at(IW, pos)), ilen, irec, iunit, e);
    } else if (itype == 3 && (ireflg == 0 || keeps_doubles(iunit, irec, exact))) {
        RAFPDP(rw_at(RW, pos), ilen, irec, iunit, e);
    } else if (itype == 3) {
        if (!scr.booked && !scr.book(std::max(IWFREE(IW), 0))) return kNoRoom;
        if (ilen > scr.len) return kNoRoom; // longer than the buffer
        RAFPDW(rw_at(RW, pos), ilen, scr.buffer(), irec, iunit, e);
    } else {
        e = -1;
    }
    return e;
}

// Reads ILEN items of record IREC into the array at POS, by its type; 0 or a failure code.
int get_by_type(std::int32_t* IW, double* RW, int itype, int ireflg, int ilen, int pos, int irec, int iunit) {
    int e = 0;
    if (itype == 1)
        RAFGIN(iw_at(IW, pos), ilen, irec, iunit, e);
    else if (itype == 2)
        RAFGRE(reinterpret_cast<float*>(iw_at(IW, pos)), ilen, irec, iunit, e);
    else if (itype == 3 && ireflg == 0)
        RAFGDP(rw_at(RW, pos), ilen, irec, iunit, e);
    else if (itype == 3)
        RAFGRD(rw_at(RW, pos), ilen, irec, iunit, e);
    else
        e = -1;
    return e;
}

// The reason a recall of LEN items from record IREC failed, as a line to follow the array's name:
// the file holds no such record, or holds it with another length (the run that stored it booked the
// array otherwise); empty when the record is there with that length and the read itself failed.
std::string why_not_recalled(int LEN, int IREC, int IUNIT) {
    const int stored = RAFLEN(IUNIT, IREC);
    if (stored < 0) return "\nThe result file holds no data of this array for the restart step";
    if (stored == LEN) return "";
    return "\nThe result file holds " + std::to_string(stored) +
           " values of this array, the restart expects " + std::to_string(LEN) +
           ": the restart cannot continue from this file";
}

// Everything the book-keeping record of a name holds.
struct Keys {
    int irec = 0, itype = 0, iwpi = 0, ilen = 0, icls = 0, s1 = 0, s2 = 0, s3 = 0, ireflg = 0;
    std::string type, cls;
};

bool keys_of(std::int32_t* IW, std::string_view name, int istep, Keys& k, int LPU) {
    int e = 0;
    ARKEYS(IW, name, istep, k.irec, k.itype, k.iwpi, k.ilen, k.icls, k.s1, k.s2, k.s3, k.ireflg, k.type,
           k.cls, LPU, e);
    return e == 0;
}

// Word 1 (type code) of the book-keeping record of a defined name; 0 when there is none.
int record_type(std::int32_t* IW, std::string_view name) {
    BookPointers b;
    const int n = DMSNAT(IW, name, 2) < 0 ? 0 : DMSNUM(IW, name, 0);
    if (n < 11 || !find_book_pointers(IW, b) || n > b.numraf[7]) return 0;
    return b.keyraf[static_cast<std::int64_t>(n - 1) * b.numraf[6]];
}

// The common body of ARSTO1 (BUF null: data from the array itself) and ArFool_R (data from BUF).
void store_one(std::int32_t* IW, double* RW, std::string_view NAME, const double* BUF, int ISTEP, int IUNIT,
               int LPU, int& IERR, std::string_view routine) {
    const std::string_view name = rtrim(NAME);
    if (name.empty()) return;
    const std::string error_line = "**** ERROR IN " + std::string(routine) + " *****";
    auto fail = [&](bool storing) {
        listing_write(LPU, error_line);
        if (storing) listing_write(LPU, " ERROR DURING STORING OF ARRAY: " + std::string(name));
        IERR = -1;
    };
    BookPointers b;
    if (!find_book_pointers(IW, b)) return fail(false);
    if (!layout_agrees(b.numraf)) {
        listing_write(LPU, error_line);
        listing_write(LPU, "**** ERROR IN *NUMRAF* data ****");
        IERR = -1;
        return;
    }
    // -- names not defined and arrays never booked are skipped without a message --
    const int w = DMSNAT(IW, name, 2);
    if (w < 0 || (w == 10 && DMSNAT(IW, name, 1) == 0) || record_type(IW, name) == 0) return;
    Keys k;
    if (!keys_of(IW, name, ISTEP, k, LPU)) return fail(false);
    if (k.irec == 0) return;

    Scratch scr{IW, LPU};
    // the narrowing buffer does not fit: the work space is too small, and by how much
    auto short_of_room = [&] {
        fail(true);
        no_room(IW, LPU, name, k.ilen, IWFREE(IW));
    };
    int e = 0;
    if (BUF == nullptr) {
        int pos = 0, ep = 0;
        ARPOIN(IW, name, pos, LPU, ep);
        if (ep != 0) return fail(false);
        const bool exact = !narrowed_class(k.icls);
        if (k.itype == 3 && k.ireflg != 0 && !exact && !scr.book(k.ilen)) return short_of_room();
        e = put_by_type(IW, RW, k.itype, k.ireflg, k.ilen, pos, k.irec, IUNIT, scr, exact);
    } else if (k.itype != 3) {
        return fail(true);
    } else if (k.ireflg == 0 || keeps_doubles(IUNIT, k.irec, !narrowed_class(k.icls))) {
        RAFPDP(BUF, k.ilen, k.irec, IUNIT, e);
    } else {
        if (!scr.book(k.ilen)) return short_of_room();
        RAFPDW(BUF, k.ilen, scr.buffer(), k.irec, IUNIT, e);
    }
    const bool released = scr.release();
    if (e != 0) return fail(true);
    if (!released) return fail(false);
    RAFUPD(IUNIT, e);
    if (e != 0) fail(false);
}

} // namespace

// -- storing --

ExactReals::ExactReals() : before_(STOMOD->exact) {
    STOMOD->exact = true;
}

ExactReals::~ExactReals() {
    STOMOD->exact = before_;
}

void ARSTOR(std::int32_t* IW, double* RW, std::string_view TEXT, int ISTEP, int IUNIT, int LPU, int& IERR) {
    constexpr const char* kError = "**** ERROR IN ARSTOR *****";
    BookPointers b;
    if (!find_book_pointers(IW, b)) {
        listing_write(LPU, kError);
        IERR = -1;
        return;
    }
    std::int32_t* nr = b.numraf;
    if (same_text(TEXT, kOverride)) {
        std::copy(nr, nr + 3, nr + 3);
        return;
    }
    if (!layout_agrees(nr)) {
        listing_write(LPU, "**** ERROR IN ARSTOR        ****");
        listing_write(LPU, "**** ERROR IN *NUMRAF* data ****");
        IERR = -1;
        return;
    }
    const Group* g = find_group(kStoreGroups, TEXT);
    if (g == nullptr) {
        listing_write(LPU, "**** UNKNOWN INSTRUCTON **" + std::string(TEXT));
        IERR = -1;
        return;
    }

    // -- every booked array of the group (and the manager's own arrays) to its record --
    Scratch scr{IW, LPU};
    const int last = std::min(nr[7], DMSGET(IW, 1));
    for (int k = 11; k <= last; ++k) {
        const int w = DMSATT(IW, 7, k);
        if (w <= 0 || w == 10) continue;
        int itype = 0, iwpi = 0, ilen = 0, icls = 0, ireflg = 0;
        ARKREC(k, nr, b.keyraf, itype, iwpi, ilen, icls, ireflg);
        if (icls != 51 && !in_group(*g, icls)) continue;
        const int irec = ARRECN(k, ISTEP, nr, b.keyraf);
        if (irec == 0) continue;
        int pos = 0, e = 0;
        DMSIDX(IW, k, pos, 999, e);
        if (e == 0)
            e = put_by_type(IW, RW, itype, ireflg, ilen, pos, irec, IUNIT, scr, !narrowed_class(icls));
        if (e != 0) {
            // The scratch buffer holds every free word: give it back on this way out as well.
            const std::int64_t free = scr.booked ? scr.len : IWFREE(IW);
            scr.release();
            listing_write(LPU, kError);
            listing_write(LPU, " ERROR DURING STORING OF ARRAY: " + name_of(IW, k));
            if (e == kNoRoom) no_room(IW, LPU, name_of(IW, k), ilen, free);
            IERR = -1;
            return;
        }
    }
    int e = scr.release() ? 0 : -1;
    if (e == 0) RAFUPD(IUNIT, e);
    if (e != 0) {
        listing_write(LPU, kError);
        IERR = -1;
    }
}

void ARSTO1(std::int32_t* IW, double* RW, std::string_view NAME, int ISTEP, int IUNIT, int LPU, int& IERR) {
    // The caller's status word is kept: resetting it to 0 would erase a failure met before the call.
    const int status = DMSSTA(IW);
    store_one(IW, RW, NAME, nullptr, ISTEP, IUNIT, LPU, IERR, "ARSTO1");
    DMSSET(IW, status, 1);
}

void ArFool_R(std::int32_t* IW, double* RW, std::string_view NAME, const double* BUF, int ISTEP, int IUNIT,
              int LPU, int& IERR) {
    const int status = DMSSTA(IW);
    store_one(IW, RW, NAME, BUF, ISTEP, IUNIT, LPU, IERR, "ArFool_R");
    DMSSET(IW, status, 1);
}

// -- recalling --

void ARRECL(std::int32_t* IW, double* RW, std::string_view TEXT, int ISTEP, int IUNIT, int LPU, int& IERR) {
    const std::string error = "*** ERROR IN ARRECL ***";
    auto fail = [&](const std::string& more) {
        trace_to_unit(LPU, -1, error + (more.empty() ? "" : "\n" + more));
        IERR -= 1;
    };
    BookPointers b;
    if (!find_book_pointers(IW, b)) return fail("");
    const Group* g = find_group(kRecallGroups, TEXT);
    if (g == nullptr) return fail("Unknown Instruction      : " + std::string(TEXT));

    const int last = std::min(b.numraf[7], DMSGET(IW, 1));
    for (int k = 11; k <= last; ++k) {
        int itype = 0, iwpi = 0, ilen = 0, icls = 0, ireflg = 0;
        ARKREC(k, b.numraf, b.keyraf, itype, iwpi, ilen, icls, ireflg);
        if (icls == 51 || !in_group(*g, icls)) continue;
        const std::string name = name_of(IW, k);
        if (name.empty()) continue;
        Keys key;
        if (!keys_of(IW, name, ISTEP, key, LPU)) return fail("");
        if (key.irec == 0) continue;
        int pos = 0, e = 0;
        ARBOOK(IW, name, pos, key.ilen, key.cls, key.type, LPU, e);
        if (e != 0) return fail("");
        if (get_by_type(IW, RW, key.itype, key.ireflg, key.ilen, pos, key.irec, IUNIT) != 0)
            return fail("Occured during recall  of: " + name +
                        (ISTEP > 0 ? "\nStored step              : " + std::to_string(ISTEP) : "") +
                        why_not_recalled(key.ilen, key.irec, IUNIT));
    }
}

void ARREC1(std::int32_t* IW, double* RW, std::string_view NAME, int& POS, int ISTEP, int IUNIT, int LPU,
            int& IERR) {
    const std::string_view name = rtrim(NAME);
    const std::string error = "*** ERROR IN ARREC1 ***";
    auto fail = [&] {
        trace_to_unit(LPU, -1, error + "\nError During Recallin Array: " + std::string(name));
        IERR -= 1;
    };
    // A name that is not defined, or has no record, is skipped without a message.
    if (name.empty() || DMSNAT(IW, name, 2) < 0 || record_type(IW, name) == 0) return;
    Keys key;
    if (!keys_of(IW, name, ISTEP, key, LPU)) {
        trace_to_unit(LPU, -1, error);
        IERR -= 1;
        return;
    }
    if (key.irec == 0) return fail();
    int pos = 0, e = 0;
    ARBOOK(IW, name, pos, key.ilen, key.cls, key.type, LPU, e);
    if (e != 0) return fail();
    if (get_by_type(IW, RW, key.itype, key.ireflg, key.ilen, pos, key.irec, IUNIT) != 0) return fail();
    POS = pos;
}

// -- restart check --

void CMPARE(std::string_view NAME, const std::int32_t* A, const std::int32_t* B, int M, int N, int LPU,
            int& IERR) {
    IERR = 0;
    for (int j = 1; j <= N; ++j) {
        for (int i = 1; i <= M; ++i) {
            const std::int64_t at = static_cast<std::int64_t>(j - 1) * M + (i - 1);
            if (A[at] == B[at]) continue;
            listing_write(LPU, " ***** ERROR IN CMPARE *******");
            listing_write(LPU, " ARRAY NAME:" + std::string(rtrim(NAME)));
            listing_write(LPU, "         I :" + ed::I(i, 10));
            listing_write(LPU, "         J :" + ed::I(j, 10));
            listing_write(LPU, " MATRIX 1  :" + ed::I(A[at], 10));
            listing_write(LPU, " MATRIX 2  :" + ed::I(B[at], 10));
            IERR -= 1;
        }
    }
}

void ARINI3(std::int32_t* IW, int IUNIT, int LPU, int& IERR) {
    auto fail = [&] {
        listing_write(LPU, "");
        listing_write(LPU, "  *** ERROR IN ARINI3 ***");
        IERR -= 1;
    };
    BookPointers b;
    if (!find_book_pointers(IW, b)) return fail();
    std::int32_t* nr = b.numraf;
    if (static_cast<std::int64_t>(nr[6]) * nr[7] > 10000) return fail();
    fix_layout_if_unset(nr);
    std::int32_t stored[20] = {};
    int e = 0;
    GTARAF(stored, nullptr, 20, nr[9] + 1, 1, 0, IUNIT, LPU, e);
    if (e != 0) return fail();
    CMPARE("NUMRAF", stored, nr, 6, 1, LPU, e);
    if (e != 0) return fail();
    // The record numbers of the restarted run are those of the file. The sequence numbers count the
    // first bookings, and a new analysis books some arrays only once the model phase knows their
    // sizes, later than the catalogue's one pass on a restart does: without the file's numbers the
    // recall would read the records of other arrays.
    const std::int64_t nkey = static_cast<std::int64_t>(nr[6]) * nr[7];
    std::vector<std::int32_t> keys(static_cast<std::size_t>(nkey));
    GTARAF(keys.data(), nullptr, static_cast<int>(nkey), nr[9] + 2, 1, 0, IUNIT, LPU, e);
    if (e != 0) return fail();
    const int last = std::min(nr[7], DMSGET(IW, 1));
    for (int k = 11; k <= last; ++k) {
        const std::int32_t* from = keys.data() + static_cast<std::int64_t>(k - 1) * nr[6];
        std::int32_t* to = b.keyraf + static_cast<std::int64_t>(k - 1) * nr[6];
        if (to[3] == 0) continue; // scratch: no record
        if (from[3] != to[3]) {
            // An array of a stored class that the file's run never counted, or counted in another
            // class: this run's model is not the stored one.
            listing_write(LPU, "");
            listing_write(LPU, "  *** ERROR IN ARINI3 ***");
            listing_write(LPU, "      Array not stored as in this run : " + name_of(IW, k));
            IERR -= 1;
            return;
        }
        to[4] = from[4];
        to[5] = from[5];
        to[6] = from[6];
    }
}

// -- transfer of a class group between work arrays --

void ArMove_2(std::int32_t* IWFROM, std::int32_t* IWTO, std::string_view TEXT, int LPU, int& IERR) {
    const Group* g = find_group(kMoveGroups, TEXT);
    if (g == nullptr) {
        listing_write(LPU, "**** UNKNOWN INSTRUCTON **" + std::string(TEXT));
        IERR = -1;
        return;
    }
    auto fail = [&] {
        listing_write(LPU, "**** ERROR IN ArMove_2 *****");
        IERR = -1;
    };
    const bool move = TEXT.substr(2, 4) != "Copy";
    BookPointers b;
    if (!find_book_pointers(IWFROM, b)) return fail();
    const int last = std::min(b.numraf[7], DMSGET(IWFROM, 1));
    for (int k = 11; k <= last; ++k) {
        // Booked there: an array with storage (never-booked entries have 10 words and no address).
        const int w = DMSATT(IWFROM, 7, k), a = DMSATT(IWFROM, 8, k);
        if (w <= 0 || w == 10 || a <= 0) continue;
        int itype = 0, iwpi = 0, ilen = 0, icls = 0, ireflg = 0;
        ARKREC(k, b.numraf, b.keyraf, itype, iwpi, ilen, icls, ireflg);
        if (!in_group(*g, icls)) continue;
        const std::string name = name_of(IWFROM, k);
        if (name.empty()) continue;
        int e = 0;
        ARTRAN(IWFROM, IWTO, name, LPU, e);
        if (e == 0 && move) ARFREE(IWFROM, name, "NOCLEAN", LPU, e);
        if (e != 0) return fail();
        if (!find_book_pointers(IWFROM, b)) return fail(); // a release may have moved arrays
    }
}

// -- library files and second work arrays --

void INIRAF(std::string_view MODE, std::string_view NAME, int CAPACITY, int IUNIT, int LPU, int RAFLPU,
            int& IERR) {
    const std::string error = "*** ERROR IN INIRAF ***\n";
    auto fail = [&](int level, const std::string& text) {
        trace_to_unit(LPU, level, error + text);
        IERR = -1;
    };
    if (rtrim(NAME).empty()) return fail(-1, "No File name Specified");
    RAFINI(RAFLPU);
    int e = 0;
    RAFCLS(IUNIT, e);
    if (e != 0) return fail(-1, "Problems with Raf Book Keeping System ");
    std::string name(NAME);
    if (MODE.substr(0, 3) == "OLD")
        RAFOLD(IUNIT, name, e);
    else
        RAFNEW(IUNIT, name, "U", CAPACITY, e);
    if (e == -1037 || e == -1038) return fail(-1, "Problems with Raf Book Keeping System ");
    if (e != 0) fail(-102, "Error Opening raf_file   : " + std::string(rtrim(NAME)));
}

void INIDMS(std::int32_t* IW, int NWIWA, const std::string_view* NAMES, int NARR, int NAMLEN, int IUNIT,
            int LPU, int& IERR) {
    int e = 0;
    DMSOPN(IW, NWIWA, -(NARR + 3), 0, LPU, e);
    if (e == 0) ARINI1(IW, NAMES, NAMLEN, NARR, IUNIT, LPU, e);
    if (e != 0) {
        trace_to_unit(LPU, -1, "*** ERROR IN INIDMS ***");
        IERR = -1;
    }
}

void ARINI1(std::int32_t* IW, const std::string_view* NAMES, int NAMLEN, int NARR, int IUNIT, int LPU,
            int& IERR) {
    auto fail = [&] {
        trace_to_unit(LPU, -1, "*** ERROR IN ARINI1 ***");
        IERR = -1;
    };
    std::int32_t stored[20] = {};
    int e = 0;
    ARINIT(IW, NAMES, NAMLEN, NARR, 0, LPU, e);
    BookPointers b;
    if (e != 0 || !find_book_pointers(IW, b)) return fail();
    std::int32_t* nr = b.numraf;
    GTARAF(stored, nullptr, 20, nr[9] + 1, 1, 0, IUNIT, LPU, e);
    if (e != 0 || stored[9] != 100) return fail();

    // The file may come from another run or program: its record width and array count size the
    // scratch booking below, so they must be those of this book-keeping before anything is booked.
    const int nw = stored[6], ns = stored[7];
    if (nw != nr[6] || ns < 1 || ns > nr[7]) return fail();
    std::copy(stored + 3, stored + 6, nr + 3);

    // -- stored records and name keys into the scratch buffer, then mapped by name --
    Scratch scr{IW, LPU};
    if (!scr.book((nw + 2) * ns)) return fail();
    std::int32_t* skey = iw_at(IW, scr.pos);
    std::int32_t* snames = skey + static_cast<std::int64_t>(nw) * ns;
    GTARAF(skey, nullptr, nw * ns, nr[9] + 2, 1, 0, IUNIT, LPU, e);
    if (e == 0) GTARAF(snames, nullptr, 2 * ns, nr[9] + 3, 1, 0, IUNIT, LPU, e);
    if (e == 0) KEYMAP(snames, skey, ns, nw, b.iarrnm, b.keyraf, NARR);
    if (!scr.release() || e != 0) fail();
}

void GTARAF(std::int32_t* IBUF, double* DBUF, int N, int IREC, int ITYPE, int IREFLG, int IUNIT, int LPU,
            int& IERR) {
    int e = 0;
    if (ITYPE == 1)
        RAFGIN(IBUF, N, IREC, IUNIT, e);
    else if (ITYPE == 2)
        RAFGRE(reinterpret_cast<float*>(DBUF), N, IREC, IUNIT, e);
    else if (ITYPE == 3 && IREFLG == 1)
        RAFGRD(DBUF, N, IREC, IUNIT, e);
    else if (ITYPE == 3)
        RAFGDP(DBUF, N, IREC, IUNIT, e);
    else
        e = -1;
    if (e != 0) {
        trace_to_unit(LPU, -1, "*** ERROR IN GTARAF ***");
        IERR = -1;
    }
}

void KEYMAP(const std::int32_t* SIARR, const std::int32_t* SKEY, int NS, int NWREC, const std::int32_t* IARR,
            std::int32_t* KEY, int NARR) {
    for (int j = 1; j <= NARR; ++j) {
        const std::int32_t k1 = IARR[2 * j - 2], k2 = IARR[2 * j - 1];
        if (k1 == 0 && k2 == 0) continue;
        for (int i = 1; i <= NS; ++i) {
            if (SIARR[2 * i - 2] != k1 || SIARR[2 * i - 1] != k2) continue;
            std::copy_n(SKEY + static_cast<std::int64_t>(i - 1) * NWREC, NWREC,
                        KEY + static_cast<std::int64_t>(j - 1) * NWREC);
            break;
        }
    }
}

} // namespace zerin

#include "workarray/work_checks.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/error_report.hpp"
#include "common/kernels.hpp"
#include "common/text_utils.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "workarray/array_names.hpp"
#include "workarray/catalogue.hpp"
#include "workarray/dms.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "workarray/workarray_value_keys.hpp"

namespace zerin {
namespace {

// error_in on a listing unit from 1 up (nothing on unit 0 or below), as listing_write does.
void error_line(int lpu, std::string_view name) {
    if (lpu >= 1) error_in(lpu, name);
}

// The layer's directory entry of a named array, read once: dimension, words per item, address
// (all -1 when the name is not defined).
struct Entry {
    int dim = -1, wpi = -1, adr = -1;
    // Index in units of its type, without allocating: 0 when it has no storage.
    int index() const { return (adr > 0 && wpi > 0) ? (adr - 1) / wpi + 1 : 0; }
    // index() == S without the division (the check compares some five hundred places a call).
    bool index_is(int S) const {
        if (adr <= 0 || wpi <= 0) return S == 0;
        const std::int64_t a = std::int64_t{adr} - 1, w = wpi, s = S;
        return s >= 1 && (s - 1) * w <= a && a < s * w;
    }
};

// The directory columns of a block (dimension, words per item, address), read through entry
// numbers: the column words of entry k are dim[k - 1], wpi[k - 1], adr[k - 1].
struct Columns {
    const std::int32_t *dim, *wpi, *adr;
    explicit Columns(const std::int32_t* IW)
        : dim(IW != nullptr ? dms_array(IW, 6) : nullptr), wpi(IW != nullptr ? dms_array(IW, 7) : nullptr),
          adr(IW != nullptr ? dms_array(IW, 8) : nullptr) {}
    bool operator==(const Columns&) const = default;
    // The entry of DMS entry number K (0: a name that is not defined).
    Entry operator()(int K) const {
        Entry x;
        if (K != 0) x = {dim[K - 1], wpi[K - 1], adr[K - 1]};
        return x;
    }
};

// What the position check compares for an array number of the predefined list.
enum class Checked : std::int8_t {
    No,       // nothing: its record must hold 0
    StrSlot,  // its STRPTR word and its actual place
    AnaSlot,  // its ANAPTR word and its actual place
    ByLookup, // its current place, found by name (it owns no position-table word)
};

// The arrays whose expected position is their current place (they own no position-table word).
bool by_lookup(const ArrayNameEntry& e) {
    return e.by != Booker::Other && e.table == PosTable::None && e.cls != "SCRA";
}

// A position of the predefined list as the check uses it: what it compares, the table slot, and the
// name keys plain and with lower case folded (the name table's case option). It depends on nothing
// but the list, so it is made once.
struct ListRow {
    Checked what = Checked::No;
    int slot = 0;
    int k1[2] = {0, 0}, k2[2] = {0, 0};
    bool ok[2] = {false, false};
};
const std::vector<ListRow>& list_rows() {
    static const std::vector<ListRow> table = [] {
        std::vector<ListRow> t(kArrayListLength + 1);
        for (int n = 1; n <= kArrayListLength; ++n) {
            const ArrayNameEntry* e = array_entry(n);
            if (e == nullptr) continue;
            ListRow& r = t[static_cast<std::size_t>(n)];
            if (e->table != PosTable::None) {
                r.what = e->table == PosTable::Str ? Checked::StrSlot : Checked::AnaSlot;
                r.slot = e->slot;
            } else if (by_lookup(*e)) {
                r.what = Checked::ByLookup;
            }
            for (int fold = 0; fold < 2; ++fold)
                r.ok[fold] = dms_name_keys(e->name, fold != 0, r.k1[fold], r.k2[fold]) == 0;
        }
        return t;
    }();
    return table;
}

// One array number of the list as the check compares it in a block: what, the table word it reads
// (STRPTR or ANAPTR, 0-based) and the DMS entry of its name (0: not defined or not checked).
struct Target {
    Checked what = Checked::No;
    int slot = 0;
    int entry = 0;
};

// The words a check that passed compared, besides the entry numbers: the records' position words,
// the position tables and the directory columns of the entries the names were found at. A check
// that finds every one of them as it was passes as that one did, without comparing array by array;
// one that finds some of them changed compares again only the arrays that read those.
struct PassedWords {
    bool kept = false;
    const std::int32_t* keyraf = nullptr;
    Columns columns{nullptr};
    int nmax = 0;
    std::vector<std::int32_t> records; // word 10 of records 1..nmax
    std::vector<std::int32_t> places;  // dimension, words per item and address of entries lo..hi
    std::array<std::int32_t, kStrPtrSlots> str{};
    std::array<std::int32_t, kAnaPtrSlots> ana{};
    std::vector<int> again; // the array numbers a check compares again (kept for its storage)
};

// The DMS entry numbers of the names the check looks up in one block: every checked array of the
// list. The check runs several times a pass and would look up some five hundred names each time; the
// numbers are kept with the block's name stamp taken after the lookups, and looked up again only when
// the stamp differs, that is when some lookup could answer otherwise. With them, the words of the
// last check that passed.
struct ListEntries {
    const std::int32_t* block = nullptr;
    DmsNameStamp stamp;
    std::vector<Target> targets; // array number k of the list at k - 1
    int lo = 0, hi = -1;         // the lowest and highest entry of a target (none: hi < lo)
    // the array numbers whose check reads a word: of entry lo + i at entry_users[i], of STRPTR slot s
    // at str_users[s], of ANAPTR slot s at ana_users[s]
    std::vector<std::vector<int>> entry_users, str_users, ana_users;
    PassedWords passed;
};
RunBlock<ListEntries> ARCENT;

#ifdef ZERIN_CHECKED
// Checked builds hold the kept numbers against the block's name table at every check: each kept
// entry still carries the keys of its name.
void check_kept_entries(const ListEntries& c, const std::int32_t* IW, int fold) {
    const std::int32_t* names = dms_name_table(IW); // read here once: the check runs at every call
    auto holds = [&](int entry, int k1, int k2) {
        if (entry == 0) return;
        const int t1 = names[2 * entry - 2], t2 = names[2 * entry - 1];
        ZERIN_ASSERT(t1 == k1 && t2 == k2, "ARCHCK: the kept entry number " + std::to_string(entry) +
                                               " no longer carries its name in the name table");
    };
    const std::vector<ListRow>& rows = list_rows();
    for (int k = 1; k <= kArrayListLength; ++k) {
        const ListRow& r = rows[static_cast<std::size_t>(k)];
        holds(c.targets[static_cast<std::size_t>(k - 1)].entry, r.k1[fold], r.k2[fold]);
    }
}
#endif

ListEntries& list_entries(const std::int32_t* IW) {
    ListEntries& c = *ARCENT;
    const int fold = DMSGET(IW, 8) == 1 ? 1 : 0; // the case option of the block's name table
    if (c.block == IW && c.stamp == dms_name_stamp(IW)) {
#ifdef ZERIN_CHECKED
        check_kept_entries(c, IW, fold);
#endif
        return c;
    }
    c.block = IW;
    c.passed.kept = false;
    c.lo = 0;
    c.hi = -1;
    c.targets.assign(kArrayListLength, Target{});
    const std::vector<ListRow>& rows = list_rows();
    for (int k = 1; k <= kArrayListLength; ++k) {
        const ListRow& r = rows[static_cast<std::size_t>(k)];
        Target& t = c.targets[static_cast<std::size_t>(k - 1)];
        t.what = r.what;
        t.slot = r.slot - 1;
        if (r.what != Checked::No && r.ok[fold]) t.entry = DMSFND(IW, r.k1[fold], r.k2[fold]);
        if (t.entry != 0) {
            c.lo = c.hi < c.lo ? t.entry : std::min(c.lo, t.entry);
            c.hi = std::max(c.hi, t.entry);
        }
    }
    c.entry_users.assign(static_cast<std::size_t>(std::max(c.hi - c.lo + 1, 0)), {});
    c.str_users.assign(kStrPtrSlots, {});
    c.ana_users.assign(kAnaPtrSlots, {});
    for (int k = 1; k <= kArrayListLength; ++k) {
        const Target& t = c.targets[static_cast<std::size_t>(k - 1)];
        if (t.entry != 0) c.entry_users[static_cast<std::size_t>(t.entry - c.lo)].push_back(k);
        if (t.what == Checked::StrSlot) c.str_users[static_cast<std::size_t>(t.slot)].push_back(k);
        if (t.what == Checked::AnaSlot) c.ana_users[static_cast<std::size_t>(t.slot)].push_back(k);
    }
    // after the lookups: the first of them may have built the block's name index
    c.stamp = dms_name_stamp(IW);
    return c;
}

// Whether the record word STORED of the array number checked as T holds its expected place.
bool holds(const Target& t, const Columns& col, int stored) {
    switch (t.what) {
    case Checked::No:
        return stored == 0;
    case Checked::StrSlot:
    case Checked::AnaSlot:
        return (t.what == Checked::StrSlot ? STRPTR[t.slot] : ANAPTR[t.slot]) == stored &&
               col(t.entry).index_is(stored);
    case Checked::ByLookup: {
        const Entry x = col(t.entry);
        return x.index_is(stored) && !(x.dim == 0 && x.wpi == 10);
    }
    }
    return false;
}

// Whether array number K (1..NMAX) holds its expected place: beyond the list its record must hold 0.
bool holds(const ListEntries& at, const Columns& col, const std::int32_t* KEYRAF, int k) {
    const int stored = KEYRAF[static_cast<std::int64_t>(k - 1) * 10 + 9];
    return k <= kArrayListLength ? holds(at.targets[static_cast<std::size_t>(k - 1)], col, stored) : stored == 0;
}

// The first array number from 1 to NMAX whose record does not hold its expected place, or 0.
// Division-free and without lookups: it runs several times a pass.
int first_difference(const ListEntries& at, const Columns& col, const std::int32_t* KEYRAF, int NMAX) {
    for (int k = 1; k <= NMAX; ++k)
        if (!holds(at, col, KEYRAF, k)) return k;
    return 0;
}

// The record word 10 of arrays 1..NMAX, the position tables and the directory columns of the
// targets' entries, as a check that passes compared them.
void keep_passed(ListEntries& at, const Columns& col, const std::int32_t* KEYRAF, int NMAX) {
    PassedWords& p = at.passed;
    p.keyraf = KEYRAF;
    p.columns = col;
    p.nmax = NMAX;
    p.records.resize(static_cast<std::size_t>(std::max(NMAX, 0)));
    for (int k = 1; k <= NMAX; ++k)
        p.records[static_cast<std::size_t>(k - 1)] = KEYRAF[static_cast<std::int64_t>(k - 1) * 10 + 9];
    p.places.clear();
    if (at.hi >= at.lo)
        for (const std::int32_t* c : {col.dim, col.wpi, col.adr})
            p.places.insert(p.places.end(), c + (at.lo - 1), c + at.hi);
    std::copy(std::begin(STRPTR), std::end(STRPTR), p.str.begin());
    std::copy(std::begin(ANAPTR), std::end(ANAPTR), p.ana.begin());
    p.kept = true;
}

// The check against the last one that passed: -1 when there is none to compare with (the full check
// decides), else the first array number that does not hold its expected place, or 0. Only the arrays
// whose compared words changed since are checked again (each array's check reads nothing but its
// record word, its position-table word and its entry's directory words, and the others passed with
// theirs); when they all pass, their new words are kept.
int recheck(ListEntries& at, const Columns& col, const std::int32_t* KEYRAF, int NMAX) {
    PassedWords& p = at.passed;
    if (!p.kept || p.keyraf != KEYRAF || !(p.columns == col) || p.nmax != NMAX) return -1;
    std::vector<int>& again = p.again;
    again.clear();
    // the records' position words: first whether any changed, without a branch a word
    const auto record = [KEYRAF](int k) { return KEYRAF[static_cast<std::int64_t>(k - 1) * 10 + 9]; };
    std::int32_t any = 0;
    for (int k = 1; k <= NMAX; ++k) any |= record(k) ^ p.records[static_cast<std::size_t>(k - 1)];
    if (any != 0)
        for (int k = 1; k <= NMAX; ++k)
            if (record(k) != p.records[static_cast<std::size_t>(k - 1)]) again.push_back(k);
    const auto changed_slots = [&](const std::int32_t* now, const std::int32_t* kept, int n,
                                   const std::vector<std::vector<int>>& users) {
        if (std::equal(now, now + n, kept)) return;
        for (int s = 0; s < n; ++s)
            if (now[s] != kept[s]) again.insert(again.end(), users[s].begin(), users[s].end());
    };
    changed_slots(STRPTR, p.str.data(), kStrPtrSlots, at.str_users);
    changed_slots(ANAPTR, p.ana.data(), kAnaPtrSlots, at.ana_users);
    const std::size_t entries = at.hi >= at.lo ? static_cast<std::size_t>(at.hi - at.lo + 1) : 0;
    const std::int32_t* kept = p.places.data();
    const std::int32_t* const now[3] = {col.dim + (at.lo - 1), col.wpi + (at.lo - 1), col.adr + (at.lo - 1)};
    // the directory words, compared a block of entries at a time (a booking moves few entries)
    bool moved = false;
    constexpr std::size_t kBlock = 32;
    for (std::size_t b = 0; b < entries; b += kBlock) {
        const std::size_t e = std::min(entries, b + kBlock);
        bool same = true;
        for (int c = 0; c < 3 && same; ++c) same = std::equal(now[c] + b, now[c] + e, kept + c * entries + b);
        if (same) continue;
        moved = true;
        for (std::size_t i = b; i < e; ++i)
            if (now[0][i] != kept[i] || now[1][i] != kept[entries + i] || now[2][i] != kept[2 * entries + i])
                again.insert(again.end(), at.entry_users[i].begin(), at.entry_users[i].end());
    }
    if (!again.empty()) {
        std::sort(again.begin(), again.end());
        for (const int k : again)
            if (!holds(at, col, KEYRAF, k)) return k;
    }
    // they all pass (the words no check reads may have changed as well): the words compared from now
    // on are these
    if (any != 0)
        for (int k = 1; k <= NMAX; ++k) p.records[static_cast<std::size_t>(k - 1)] = record(k);
    std::copy(std::begin(STRPTR), std::end(STRPTR), p.str.begin());
    std::copy(std::begin(ANAPTR), std::end(ANAPTR), p.ana.begin());
    if (moved)
        for (int c = 0; c < 3; ++c) std::copy(now[c], now[c] + entries, p.places.begin() + c * entries);
    return 0;
}

} // namespace

// -- position check --

void ARCHCK(std::int32_t* IW, const std::int32_t* KEYRAF, int LPU, int& IERR) {
    const int numraf = DMSNAT(IW, "NUMRAF", 3);
    const int records = numraf > 0 ? IW[numraf - 1 + 7] : 0;
    const int nmax = std::min({MAXDIM.MXNAMS, 1000, records});
    ListEntries& at = list_entries(IW);
    const Columns col(IW);
    // the arrays whose words changed since the last check that passed, or all of them
    int k = recheck(at, col, KEYRAF, nmax);
    if (k == 0) return;
    at.passed.kept = false;
    if (k < 0) k = first_difference(at, col, KEYRAF, nmax);
    if (k == 0) return keep_passed(at, col, KEYRAF, nmax);
    // -- the report on array number k: its record, the place it should hold, and its actual place --
    const Target t = k <= kArrayListLength ? at.targets[static_cast<std::size_t>(k - 1)] : Target{};
    const int stored = KEYRAF[static_cast<std::int64_t>(k - 1) * 10 + 9];
    int expected = 0;
    int actual = stored; // the place in the layer, checked for arrays with a table word
    if (t.what == Checked::StrSlot || t.what == Checked::AnaSlot) {
        expected = t.what == Checked::StrSlot ? STRPTR[t.slot] : ANAPTR[t.slot];
        // The actual place as well: a moved array whose table word and record both kept the old
        // position would otherwise pass and be used at a stale position.
        actual = col(t.entry).index();
    } else if (t.what == Checked::ByLookup) {
        // Read from the directory, never through an allocating lookup: the check must not give
        // storage to an array.
        expected = col(t.entry).index();
    }
    const ArrayNameEntry* e = array_entry(k);
    std::string name(e != nullptr ? e->name : std::string_view{});
    name.resize(8, ' ');
    listing_write(LPU, "***E R R O R   IN  ARCHCK***");
    listing_write(LPU, "POINTER ERROR : ");
    listing_write(LPU, name);
    listing_write(LPU, "STORED POINTER: " + ed::I(stored, 10));
    listing_write(LPU, "COMMON POINTER: " + ed::I(expected, 10));
    if (actual != stored) listing_write(LPU, "ACTUAL POINTER: " + ed::I(actual, 10));
    IERR = -1;
    // The first difference is the report: after a failed recall every array differs, and a block
    // for each of them would bury the one that says what went wrong.
}

// -- work-space use during input --

std::int64_t read_in_first_real(std::int64_t NWORDS, std::int64_t FRAC) {
    return NWORDS / 2 / 100 * FRAC;
}

int IWUCHK(std::int32_t* IW, int LPU) {
    int ierr = 0;
    const int pos = ARGTIP(IW, "MSTRU", LPU, ierr);
    if (ierr != 0 || pos <= 0) return 0;
    const int frac = GTSTRU(IW + (pos - 1), key::iIWFrac, LPU, ierr);
    if (ierr != 0) return 0;
    const std::int64_t p = (frac == 0 || frac > 100) ? 90 : frac;
    const std::int64_t capacity = DMSGET(IW, 5);
    const std::int64_t high = DMSGET(IW, 6); // last word ever booked
    // Compared in words, not in whole megawords: the stored input records begin right above the
    // read-in fraction, and one word into them overwrites a record that is still to be read.
    const std::int64_t allowed = 2 * read_in_first_real(capacity, p) - 2;
    if (high <= allowed) return 0;
    const std::int64_t total = capacity / 1000000;
    // used and available to the hundredth of a megaword: in whole megawords a small work space
    // would show both as 0
    const double used = static_cast<double>(high) * 1.0e-6;
    const double avail = static_cast<double>(std::max<std::int64_t>(allowed, 0)) * 1.0e-6;
    listing_write(LPU, "");
    listing_write(LPU, "");
    listing_write(LPU, "** More than " + ed::I(p, 2) + "% of available memory is used **");
    listing_write(LPU, "** before input processing is completed !    **");
    listing_write(LPU, "");
    listing_write(LPU, "   Used data space                 : " + ed::F(used, 10, 2) + " mill ");
    listing_write(LPU, "   Available space (during read-in): " + ed::F(avail, 10, 2) + " mill ");
    listing_write(LPU, "   Total     space (after  read-in): " + ed::I(total, 10) + " mill ");
    if (p > 0) {
        // the smallest work space whose read-in share holds the high-water mark, rounded up to
        // the hundredth of a megaword the command line takes
        const std::int64_t q = (high + 2 + 2 * p - 1) / (2 * p); // (N/2)/100 needed
        const std::int64_t hundredths = (200 * q + 9999) / 10000;
        listing_write(LPU, "   Work space that would fit       : " +
                               ed::F(static_cast<double>(hundredths) / 100.0, 10, 2) + " mill ");
    }
    return 1;
}

// -- position refresh --

void ARUPSP(std::int32_t* IW, std::string_view NAME, int LPU, int& IERR) {
    auto fail = [&] {
        error_line(LPU, "ARUPSP");
        IERR -= 1;
    };
    const int nw = DMSNAT(IW, "NUMRAF", 3), kw = DMSNAT(IW, "KEYRAF", 3);
    if (nw <= 0 || kw <= 0) return fail();
    const std::int32_t* numraf = IW + (nw - 1);
    std::int32_t* keyraf = IW + (kw - 1);
    const int nwrec = numraf[6];
    if (NAME.substr(0, 5) == "*ALL*") {
        for (int k = 11; k <= numraf[7]; ++k) {
            const int w = DMSATT(IW, 7, k);
            if (w <= 0 || w == 10) continue;
            int index = 0, e = 0;
            DMSIDX(IW, k, index, 999, e);
            if (e != 0) return fail();
            keyraf[static_cast<std::int64_t>(k - 1) * nwrec + 9] = index;
        }
        return;
    }
    const std::string_view name = NAME.substr(0, static_cast<std::size_t>(LENNBL(NAME)));
    const int n = DMSNUM(IW, name, 0);
    const int pos = n > 0 ? DMSADR(IW, name, 0) : 0;
    if (n <= 0 || n > numraf[7] || pos <= 0 || DMSSTA(IW) < 0) return fail();
    keyraf[static_cast<std::int64_t>(n - 1) * nwrec + 9] = pos;
}

// -- second work array --

void AROPEN(std::int32_t* IW, int NWIWA, const std::string_view* NAMES, int NAMLEN, int NARR, int INAMOPT,
            int LPU, int& IERR) {
    int e = 0;
    DMSOPN(IW, NWIWA, -(NARR + 3), 0, LPU, e);
    if (e == 0) ARINIT(IW, NAMES, NAMLEN, NARR, INAMOPT, LPU, e);
    if (e != 0) {
        error_line(LPU, "AROPEN");
        IERR = -1;
    }
}

// -- transfer between work arrays --

void ARTRAN(std::int32_t* IWFROM, std::int32_t* IWTO, std::string_view NAME, int LPU, int& IERR) {
    auto fail = [&] {
        error_line(LPU, "ARTRAN");
        IERR -= 1;
    };
    const std::string_view name = NAME.substr(0, static_cast<std::size_t>(LENNBL(NAME)));
    // The source must hold the array: a copy from an array without storage would read outside it.
    const int from = DMSNAT(IWFROM, name, 3);
    if (from <= 0) return fail();
    int e = 0, irec = 0, itype = 0, iwpi = 0, ilen = 0, icls = 0, s1 = 0, s2 = 0, s3 = 0, ire = 0;
    std::string type, cls;
    ARKEYS(IWFROM, name, 0, irec, itype, iwpi, ilen, icls, s1, s2, s3, ire, type, cls, LPU, e);
    if (e != 0) return fail();

    if (DMSNAT(IWTO, name, 3) > 0 && DMSNAT(IWTO, name, 1) != ilen) {
        ARFREE(IWTO, name, "NOCLEAN", LPU, e);
        if (e != 0) return fail();
    } else if (DMSSTA(IWTO) < 0) {
        DMSSET(IWTO, 0, 1);
    }
    int pos = 0;
    ARBOOK(IWTO, name, pos, ilen, cls, type, LPU, e);
    if (e != 0) return fail();

    const int to = DMSNAT(IWTO, name, 3);
    // Never more words than the target holds.
    const std::int64_t words = std::min(std::int64_t{DMSNAT(IWFROM, name, 1)} * DMSNAT(IWFROM, name, 2),
                                        std::int64_t{DMSNAT(IWTO, name, 1)} * DMSNAT(IWTO, name, 2));
    if (to <= 0 || words < 0) return fail();
    IVCOPY(IWFROM + (from - 1), IWTO + (to - 1), static_cast<int>(words));
}

} // namespace zerin

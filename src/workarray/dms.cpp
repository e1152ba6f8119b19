#include "workarray/dms.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/run_state.hpp"
#include "platform/system.hpp"
#include "platform/units.hpp"
#include "platform/views.hpp"

namespace zerin {
namespace {

// 1-based word k of the block.
inline std::int32_t& W(std::int32_t* IW, std::int64_t k) {
    return IW[k - 1];
}
inline std::int32_t W(const std::int32_t* IW, std::int64_t k) {
    return IW[k - 1];
}

// Directory layout: column j of row r is word (j-1)*NLA + r.
inline int nla(const std::int32_t* IW) {
    return W(IW, 6);
}
inline std::int32_t& dim(std::int32_t* IW, int k) {
    return W(IW, k);
}
inline std::int32_t& wpi(std::int32_t* IW, int k) {
    return W(IW, nla(IW) + k);
}
inline std::int32_t& adr(std::int32_t* IW, int k) {
    return W(IW, 2 * nla(IW) + k);
}
inline std::int32_t cdim(const std::int32_t* IW, int k) {
    return W(IW, k);
}
inline std::int32_t cwpi(const std::int32_t* IW, int k) {
    return W(IW, nla(IW) + k);
}
inline std::int32_t cadr(const std::int32_t* IW, int k) {
    return W(IW, 2 * nla(IW) + k);
}

// Control words.
inline std::int32_t& status_word(std::int32_t* IW) {
    return W(IW, 3);
}
inline int msg_unit(const std::int32_t* IW) {
    return W(IW, 4);
}
inline int noclear(const std::int32_t* IW) {
    return W(IW, 5);
}
inline std::int32_t& first_free(std::int32_t* IW) {
    return adr(IW, 1);
}
inline int capacity(const std::int32_t* IW) {
    return cadr(IW, 2);
}
inline std::int32_t& high_water(std::int32_t* IW) {
    return adr(IW, 3);
}
inline int name_table(const std::int32_t* IW) {
    return cadr(IW, 5);
}
// Word j of the name table (only when one exists).
inline std::int32_t& ntw(std::int32_t* IW, int j) {
    return W(IW, static_cast<std::int64_t>(name_table(IW)) + j - 1);
}
inline std::int32_t cntw(const std::int32_t* IW, int j) {
    return W(IW, static_cast<std::int64_t>(name_table(IW)) + j - 1);
}

void say(const std::int32_t* IW, const std::string& line) {
    if (msg_unit(IW) >= 1) unit_write(msg_unit(IW), line);
}

void three_empty(const std::int32_t* IW) {
    for (int i = 0; i < 3; ++i) say(IW, "");
}

const char* const kErrHead = " *** ERROR return from a  Q U R  library routine";
const char* const kWarnHead = " *** WARNING from a  Q U R  library routine";
const char* const kLabelLine = "     Detected by a DMS-routine called with label";

// The storage of an entry with W words per item and D items, in words (0 items take one word).
inline std::int64_t span_words(std::int64_t w, std::int64_t d) {
    return d == 0 ? 1 : w * d;
}

bool in_data_range(const std::int32_t* IW, int k) {
    return k >= 11 && k <= nla(IW);
}

// -- the name index --
// Name keys -> entry number, one index per block, so that a lookup by name costs a hash probe
// instead of a scan over every entry. The name table in the block stays the only truth: an index
// is rebuilt from it whenever it is missing or marked stale, and every write of a pair (DMSPKY) or
// of a whole table (DMSOPN, DMSANN) keeps it current. It maps each pair to the lowest entry that
// holds it; DMSFND still answers only for entries up to the table's highest number.
struct NameIndex {
    const std::int32_t* block = nullptr;
    std::int64_t table = 0; // name-table address it was built for
    int n = 0;              // number of entries (NLA) it was built for
    bool stale = true;
    std::uint64_t used = 0;            // last use, for eviction
    std::vector<std::uint64_t> keys;   // packed pair of each slot
    std::vector<std::int32_t> entries; // entry number of each slot; 0 = empty slot
    // checked builds: lookups since the index was last held against its table, and how many lookups
    // the check waits for (the words it reads: entries and slots)
    std::int64_t lookups = 0, check_every = 0;
};

// The indexes of the blocks in use: a few at a time (the main work array, second work arrays). The
// least recently used one makes room; it is rebuilt from its block if that block is used again.
struct NameIndexes {
    std::vector<NameIndex> all;
    std::uint64_t clock = 0;
    NameIndex* last = nullptr;
    // one more at every change of any index that can change an answer: a build, a name put in, an
    // index marked stale (see dms_name_stamp)
    std::uint64_t epoch = 0;
};
constexpr std::size_t kMaxIndexes = 8;
RunBlock<NameIndexes> NAMIDX;

inline std::uint64_t pack(std::int32_t k1, std::int32_t k2) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(k1)) << 32) |
           static_cast<std::uint32_t>(k2);
}

inline std::size_t slot_of(const NameIndex& x, std::uint64_t key) {
    std::uint64_t h = key * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h >> 32) & (x.keys.size() - 1);
}

// Entry of the pair, 0 when none (linear probing).
int index_find(const NameIndex& x, std::uint64_t key) {
    for (std::size_t s = slot_of(x, key);; s = (s + 1) & (x.keys.size() - 1)) {
        if (x.entries[s] == 0) return 0;
        if (x.keys[s] == key) return x.entries[s];
    }
}

// Records entry k for the pair unless a lower entry holds it already.
void index_put(NameIndex& x, std::uint64_t key, int k) {
    for (std::size_t s = slot_of(x, key);; s = (s + 1) & (x.keys.size() - 1)) {
        if (x.entries[s] == 0) {
            x.keys[s] = key;
            x.entries[s] = k;
            return;
        }
        if (x.keys[s] == key) {
            if (k < x.entries[s]) x.entries[s] = k;
            return;
        }
    }
}

// Every named entry 11..NLA of the block, read from its name table (unnamed pairs 0, 0 are left out).
void index_build(NameIndex& x, const std::int32_t* IW) {
    x.table = name_table(IW);
    x.n = nla(IW);
    std::size_t size = 64;
    while (size < 2 * static_cast<std::size_t>(x.n)) size *= 2;
    x.keys.assign(size, 0);
    x.entries.assign(size, 0);
    for (int k = 11; k <= x.n; ++k) {
        const std::int64_t p = x.table + 2 * k - 2;
        if (W(IW, p) != 0 || W(IW, p + 1) != 0) index_put(x, pack(W(IW, p), W(IW, p + 1)), k);
    }
    x.check_every = static_cast<std::int64_t>(x.n) + static_cast<std::int64_t>(size);
    x.stale = false;
    ++NAMIDX->epoch;
}

// The index of the block, or nullptr when the block has none yet.
NameIndex* index_of(const std::int32_t* IW) {
    NameIndexes& r = *NAMIDX;
    if (r.last != nullptr && r.last->block == IW) return r.last;
    for (NameIndex& x : r.all)
        if (x.block == IW) return r.last = &x;
    return nullptr;
}

// current_index when the block is not the one of the last lookup or its index must be built: out of
// line, so that the lookup itself keeps a small stack frame (in the sanitizer build the frame's guard
// areas are marked and cleared at every call).
[[gnu::noinline]] NameIndex& index_to_build(const std::int32_t* IW) {
    NameIndexes& r = *NAMIDX;
    NameIndex* x = index_of(IW);
    if (x == nullptr) {
        if (r.all.size() < kMaxIndexes) {
            r.all.emplace_back();
            x = &r.all.back();
        } else {
            x = &*std::min_element(r.all.begin(), r.all.end(),
                                   [](const NameIndex& a, const NameIndex& b) { return a.used < b.used; });
        }
        *x = NameIndex{};
        x->block = IW;
        r.last = x;
    }
    x->used = ++r.clock;
    if (x->stale || x->table != name_table(IW) || x->n != nla(IW)) index_build(*x, IW);
    return *x;
}

// The current index of a block that has a name table (built or rebuilt when needed).
inline NameIndex& current_index(const std::int32_t* IW) {
    NameIndexes& r = *NAMIDX;
    NameIndex* x = r.last;
    if (x == nullptr || x->block != IW || x->stale || x->table != name_table(IW) || x->n != nla(IW))
        return index_to_build(IW);
    x->used = ++r.clock;
    return *x;
}

// The block's name table changed as a whole: its index is built again at the next lookup.
void index_drop(const std::int32_t* IW) {
    if (NameIndex* x = index_of(IW)) x->stale = true;
    ++NAMIDX->epoch;
}

// -- the watch of a block's first free word --
struct TopWatch {
    const std::int32_t* block = nullptr; // watched block; null: none
    std::int64_t top = 0;                // highest first free word since the watch began
};
RunBlock<TopWatch> TOPWCH;

// The first free word of IW rose to NF.
inline void note_top(const std::int32_t* IW, std::int64_t nf) {
    TopWatch& w = *TOPWCH;
    if (w.block == IW && nf > w.top) w.top = nf;
}

} // namespace

void dms_watch_top(const std::int32_t* IW) {
    *TOPWCH = TopWatch{IW, cadr(IW, 1)};
}

std::int64_t dms_watched_top(const std::int32_t* IW) {
    const TopWatch& w = *TOPWCH;
    return w.block == IW ? w.top : 0;
}

void dms_blocks_recalled() {
    TOPWCH->block = nullptr; // the words of every block are those of the copy
    for (NameIndex& x : NAMIDX->all) x.stale = true;
    ++NAMIDX->epoch;
    booking_generation++;
}

DmsNameStamp dms_name_stamp(const std::int32_t* IW) {
    DmsNameStamp s;
    s.epoch = NAMIDX->epoch;
    s.table = name_table(IW);
    s.nla = nla(IW);
    if (s.table > 0) {
        s.top = cntw(IW, 3);
        s.fold = cntw(IW, 2);
    }
    return s;
}

namespace {

// DMSFND as a scan over the name table: the definition the index answers for.
int scan_for_keys(const std::int32_t* IW, int K1, int K2) {
    const int top = std::min(cntw(IW, 3), nla(IW));
    // the names of entry k at t[2k - 2] and t[2k - 1] (the table's words from its first)
    const std::int32_t* t = IW + (static_cast<std::int64_t>(name_table(IW)) - 1);
    for (int k = 11; k <= top; ++k)
        if (t[2 * k - 2] == K1 && t[2 * k - 1] == K2) return k;
    return 0;
}

#ifdef ZERIN_CHECKED
// Checked builds hold each index against its whole name table, once per as many lookups of its block
// as the check reads words (entries and slots), so that a lookup costs about one word read more
// however large the table: every name the table holds must be in the index, at its own entry or a
// lower one of the same names, and every slot of the index must name an entry that holds its pair.
// Together these say that the index answers as a scan of the table would, for every name, also for
// a pair written into the block past DMSPKY. (A scan of the table at every 16th lookup, which checked
// only the name looked up, took a quarter of a checked run's time: a step's position check alone
// looks up some thousand names.)
//
// The checks stay out of line and raise their fault out of line: inlined into the lookup, the
// messages' strings gave it a stack frame that the address sanitizer marks and clears at every call.
[[noreturn, gnu::noinline, gnu::cold]] void index_fault(const char* what, int entry) {
    internal_fault(std::string("the name index disagrees with the DMS name table: ") + what + " " +
                       std::to_string(entry),
                   __FILE__, __LINE__);
}

[[gnu::noinline]] void index_check(NameIndex& x, const std::int32_t* IW) {
    x.lookups = 0;
    const std::int32_t* t = IW + (x.table - 1); // the names of entry k at t[2k - 2] and t[2k - 1]
    for (int k = 11; k <= x.n; ++k) {
        const std::uint64_t key = pack(t[2 * k - 2], t[2 * k - 1]);
        if (key == 0) continue; // unnamed entries are not indexed
        const int e = index_find(x, key);
        if (e == 0 || e > k || pack(t[2 * e - 2], t[2 * e - 1]) != key)
            index_fault("it misses the name of entry", k);
    }
    for (std::size_t s = 0; s < x.keys.size(); ++s) {
        const int e = x.entries[s];
        if (e != 0 && (e < 11 || e > x.n || pack(t[2 * e - 2], t[2 * e - 1]) != x.keys[s]))
            index_fault("a slot names an entry that does not hold its pair, entry", e);
    }
}
#endif

} // namespace

// -- opening and control --

void DMSOPN(std::int32_t* IW, int NWIWA, int NLA, int NCOLOPT, int LPU, int& IERR) {
    const int n = std::abs(NLA);
    const int ncol = NCOLOPT != 0 ? 5 : 3;
    const std::int64_t s = static_cast<std::int64_t>(ncol) * n + 1;
    if (n < 11 || NWIWA < s) {
        IERR -= 1;
        if (NWIWA >= 3) W(IW, 3) -= 1; // a block shorter than 3 words has no status word to lower
        if (LPU >= 1) {
            for (int i = 0; i < 3; ++i) unit_write(LPU, "");
            unit_write(LPU, " *** ERROR RETURN - Q U R LIBRARY ROUTINE DMSOPN ***");
            unit_write(LPU, "     ILLEGAL PARAMETER(S) : NWIWA, NLA  =" + ed::I(NWIWA, 8) + ed::I(NLA, 8));
        }
        return;
    }
    const std::int64_t nclear = NLA > 0 ? NWIWA : s;
    // a large area is mostly words never written (pages the system has not given yet): those are
    // zero already, and clearing them would cost a page each
    zero_memory(IW, static_cast<std::size_t>(nclear) * sizeof(std::int32_t));
    W(IW, 1) = 2 * n;
    W(IW, 2 * n + 1) = static_cast<std::int32_t>(s);
    W(IW, 2) = static_cast<std::int32_t>(s - 1);
    W(IW, 2 * n + 2) = NWIWA;
    W(IW, 2 * n + 3) = static_cast<std::int32_t>(s);
    W(IW, 4) = LPU;
    W(IW, 5) = NLA < 0 ? 1 : 0;
    for (int j = 1; j <= ncol; ++j) {
        W(IW, 5 + j) = n;                       // dimension of column j
        W(IW, n + 5 + j) = 1;                   // one word per item
        W(IW, 2 * n + 5 + j) = (j - 1) * n + 1; // address of column j
    }
    if (TOPWCH->block == IW) TOPWCH->block = nullptr;
    index_drop(IW);
    booking_generation++;
}

void DMSANN(std::int32_t* IW, int INUMOPT, int ICASE, int LABEL) {
    const int n = nla(IW);
    const int ncol = W(IW, 9) == n ? 5 : 3;
    if (W(IW, 1) != 2 * n || first_free(IW) > ncol * n + 1) {
        DMSER2(IW, 14, "", 0, LABEL);
        return;
    }
    const std::int64_t f = first_free(IW);
    const std::int64_t nf = f + 2 * static_cast<std::int64_t>(n);
    if (nf > static_cast<std::int64_t>(capacity(IW)) + 1) {
        DMSER2(IW, 15, "", static_cast<int>(nf - capacity(IW) - 1), LABEL);
        return;
    }
    adr(IW, 5) = static_cast<std::int32_t>(f);
    first_free(IW) = static_cast<std::int32_t>(nf);
    note_top(IW, nf);
    if (nf - 1 > high_water(IW)) high_water(IW) = static_cast<std::int32_t>(nf - 1);
    if (noclear(IW) == 1) std::fill(IW + (f - 1), IW + (nf - 1), 0);
    ntw(IW, 1) = INUMOPT == 1 ? 11 : 0;
    ntw(IW, 2) = ICASE;
    ntw(IW, 3) = 10;
    W(IW, 2) += 2 * n;
    index_drop(IW);
}

int DMSGET(const std::int32_t* IW, int CODE) {
    switch (CODE) {
    case 1:
        return nla(IW);
    case 2:
        return msg_unit(IW);
    case 3:
        return noclear(IW);
    case 4:
        return cadr(IW, 1);
    case 5:
        return capacity(IW);
    case 6:
        return cadr(IW, 3);
    case 7:
    case 8:
    case 9:
        return name_table(IW) > 0 ? cntw(IW, CODE - 6) : 0;
    default:
        return 0;
    }
}

void DMSSET(std::int32_t* IW, int VALUE, int CODE) {
    switch (CODE) {
    case 1:
        W(IW, 3) = VALUE;
        break;
    case 2:
        W(IW, 4) = VALUE;
        break;
    case 3:
        W(IW, 5) = VALUE;
        break;
    case 4:
        high_water(IW) = VALUE;
        break;
    case 5:
        if (name_table(IW) > 0 && ntw(IW, 2) != VALUE) {
            ntw(IW, 2) = VALUE;
            booking_generation++; // names may now stand for other arrays
        }
        break;
    default:
        break;
    }
}

int DMSSTA(const std::int32_t* IW) {
    return W(IW, 3);
}

void DMSUPD(std::int32_t* IW, int N) {
    const int used = first_free(IW) - 1;
    if (N < used) {
        status_word(IW) -= 1;
        const int lun = msg_unit(IW);
        if (lun >= 1) {
            unit_write(lun, "");
            unit_write(lun, "  *** ERROR IN DMSUPD ***");
            unit_write(lun, "    Attempt to update the size of the work array ");
            unit_write(lun, "               to an illegal size                ");
            unit_write(lun, "    Current size of work array : " + ed::I(capacity(IW), 9));
            unit_write(lun, "    Suggested new size         : " + ed::I(N, 9));
            unit_write(lun, "    Used work space            : " + ed::I(used, 9));
        }
        return;
    }
    adr(IW, 2) = N;
    high_water(IW) = std::max(high_water(IW), used);
}

int DMSMOD(std::int32_t* IW) {
    const int n = nla(IW);
    const bool five = W(IW, 9) == n;
    const int ncol = five ? 5 : 3;
    int base = 3;
    if (name_table(IW) > 0) base = cntw(IW, 1) != 0 ? 1 : 2;
    int words = ncol * n + (name_table(IW) > 0 ? 2 * n : 0);
    if (W(IW, 1) != 2 * n || W(IW, 2) != words || W(IW, 7) != n || W(IW, 8) != n) {
        DMSER1(IW, 13, 0, 0, 0, 0);
        return base;
    }
    return base + (five ? 10 : 0);
}

int DMSATT(const std::int32_t* IW, int K, int I) {
    return W(IW, static_cast<std::int64_t>(cadr(IW, K)) + I - 1);
}

const std::int32_t* dms_array(const std::int32_t* IW, int K) {
    return IW + (static_cast<std::int64_t>(cadr(IW, K)) - 1);
}

void DMSPUT(std::int32_t* IW, int K, int I, int VALUE) {
    W(IW, static_cast<std::int64_t>(adr(IW, K)) + I - 1) = VALUE;
}

// -- names --

namespace {

// The two keys of a name without any message (see dms_name_keys), with the block's case option.
int encode_name(const std::int32_t* IW, std::string_view NAME, int& K1, int& K2) {
    return dms_name_keys(NAME, name_table(IW) > 0 && cntw(IW, 2) == 1, K1, K2);
}

} // namespace

int dms_name_keys(std::string_view NAME, bool FOLD, int& K1, int& K2) {
    K1 = K2 = 0;
    const std::size_t n = NAME.size();
    if (n > 8) return 11;
    if (n == 0) return 12; // an empty name has no character to encode
    // two decimal digits per character (code - 30), four characters per key; a position past the
    // end of the name counts as 00
    int keys[2] = {0, 0};
    for (std::size_t i = 0; i < n; ++i) {
        unsigned c = static_cast<unsigned char>(NAME[i]);
        if (FOLD && c - 97u <= 25u) c -= 32;
        if (c - 33u > 93u) return 12; // outside 33..126
        keys[i / 4] = keys[i / 4] * 100 + static_cast<int>(c - 30);
    }
    static constexpr int pad[5] = {100000000, 1000000, 10000, 100, 1}; // 100^(4 - characters)
    K1 = keys[0] * pad[std::min<std::size_t>(n, 4)];
    K2 = keys[1] * pad[n > 4 ? n - 4 : 0];
    return 0;
}

bool DMSKEY(std::int32_t* IW, std::string_view NAME, int LABEL, int& K1, int& K2) {
    const int code = encode_name(IW, NAME, K1, K2);
    if (code != 0) DMSER2(IW, code, NAME, 0, LABEL);
    return code == 0;
}

int dms_entry(const std::int32_t* IW, std::string_view NAME) {
    int k1 = 0, k2 = 0;
    return encode_name(IW, NAME, k1, k2) == 0 ? DMSFND(IW, k1, k2) : 0;
}

int DMSFND(const std::int32_t* IW, int K1, int K2) {
    if (name_table(IW) <= 0) return 0;
    if (K1 == 0 && K2 == 0) return scan_for_keys(IW, K1, K2); // unnamed entries are not indexed
    NameIndex& x = current_index(IW);
    const int k = index_find(x, pack(K1, K2));
    const int found = k != 0 && k <= std::min(cntw(IW, 3), nla(IW)) ? k : 0;
#ifdef ZERIN_CHECKED
    // The index must agree with the name table: the entry it answers with is checked at every lookup,
    // and the whole index now and then (index_check).
    if (found != 0 && (W(IW, x.table + 2 * found - 2) != K1 || W(IW, x.table + 2 * found - 1) != K2))
        index_fault("it answers with an entry of other names, entry", found);
    if (++x.lookups >= x.check_every) index_check(x, IW);
#endif
    return found;
}

void DMSPKY(std::int32_t* IW, int NUMBER, int K1, int K2) {
    const int old1 = ntw(IW, 2 * NUMBER - 1), old2 = ntw(IW, 2 * NUMBER);
    ntw(IW, 2 * NUMBER - 1) = K1;
    ntw(IW, 2 * NUMBER) = K2;
    if (old1 == K1 && old2 == K2) return;
    NameIndex* x = index_of(IW);
    if (x == nullptr || x->stale) return;
    // a first name of an entry in range goes into the index; any other change rebuilds it
    if (old1 == 0 && old2 == 0 && NUMBER >= 11 && NUMBER <= x->n && (K1 != 0 || K2 != 0))
        index_put(*x, pack(K1, K2), NUMBER);
    else
        x->stale = true;
    ++NAMIDX->epoch;
}

void DMSGKY(const std::int32_t* IW, int NUMBER, int& K1, int& K2) {
    K1 = cntw(IW, 2 * NUMBER - 1);
    K2 = cntw(IW, 2 * NUMBER);
}

const std::int32_t* dms_name_table(const std::int32_t* IW) {
    return IW + (static_cast<std::int64_t>(name_table(IW)) - 1);
}

bool DMSK2N(std::int32_t* IW, int K1, int K2, int LABEL, std::string& NAME) {
    NAME.assign(8, ' ');
    const int keys[2] = {K1, K2};
    int pos = 0;
    for (int key : keys) {
        int div = 1000000;
        for (int i = 0; i < 4; ++i, div /= 100) {
            const int pair = (key / div) % 100;
            if (pair == 0) return true;
            if (pair < 3 || pair > 96 || key < 0) {
                DMSER2(IW, 13, "", pair + 30, LABEL);
                return false;
            }
            NAME[static_cast<std::size_t>(pos++)] = static_cast<char>(pair + 30);
        }
    }
    return true;
}

// -- messages --

void DMSER1(std::int32_t* IW, int ICODE, int N1, int N2, int N3, int LABEL) {
    if (ICODE > 10) status_word(IW) -= 1;
    if (msg_unit(IW) < 1) return;
    three_empty(IW);
    say(IW, ICODE > 10 ? kErrHead : kWarnHead);
    const std::string b = "     ";
    switch (ICODE) {
    case 1:
        say(IW, b + "Primary storage requested for an array (no." + ed::I(N1, 5) + " )");
        say(IW, b + "already occupying storage  -  old storage used");
        break;
    case 11:
        say(IW, b + "Illegal data array number ( =" + ed::I(N1, 6) + " ) specified");
        break;
    case 12:
        say(IW, b + "Illegal number of words per element ( =" + ed::I(N1, 4) + " )");
        say(IW, b + "specified for array number" + ed::I(N2, 5));
        break;
    case 13:
        say(IW, b + "The DMS \"book-keeping-system\" (MCM) is corrupt");
        break;
    case 14:
        say(IW, b + "Available primary (\"core\") storage (of" + ed::I(N1, 8) + " words)");
        say(IW, b + "exceeded (by" + ed::I(N2, 7) + " words) for array number" + ed::I(N3, 5));
        break;
    case 15:
        say(IW, b + "Implicit data array spec"
                    "ification is incorrect");
        break;
    case 16:
        say(IW, b + "Primary storage address requested for");
        say(IW, b + "an array ( no." + ed::I(N1, 5) + " ) having no storage");
        break;
    case 24:
        say(IW, b + "Primary storage allocation attempted for");
        say(IW, b + "an undefined array  (no." + ed::I(N1, 5) + " )");
        break;
    case 25:
        say(IW, b + "Primary storage address requested for");
        say(IW, b + "an undefined array  (no." + ed::I(N1, 5) + " )");
        break;
    case 26:
        say(IW, b + "Negative dimension specified for array number" + ed::I(N1, 5));
        break;
    case 27:
        say(IW, b + "Negative shrinking (i.e. expansion) attempted");
        say(IW, b + "for array number" + ed::I(N1, 5));
        break;
    case 30:
        say(IW, b + "Attempt to redefine an array ( no." + ed::I(N1, 5) + " ) for which");
        say(IW, b + "primary storage is already reserved");
        break;
    default:
        break;
    }
    if (LABEL != 0) say(IW, kLabelLine + ed::I(LABEL, 6));
}

void DMSER2(std::int32_t* IW, int ICODE, std::string_view NAME, int N, int LABEL) {
    const std::string b = "     ";
    const std::string name(NAME);
    if (ICODE == 51) {
        say(IW, b + "Occured for array  " + name);
        return;
    }
    if (ICODE >= 11 && ICODE <= 29) {
        status_word(IW) -= 1;
        three_empty(IW);
        say(IW, kErrHead);
    }
    switch (ICODE) {
    case 11:
        say(IW, b + "Array name  " + name + "  is too long");
        break;
    case 12:
        say(IW, b + "Illegal character encountered in array name  " + name);
        break;
    case 13:
        say(IW, b + "Illegal \"character number\" ( =" + ed::I(N, 10) + " ) encountered");
        say(IW, b + "during conversion from numbers to name - corrupt data?");
        break;
    case 14:
        say(IW, b + "Subroutine DMSANN is called out of order");
        say(IW, b + "(or the DMS \"book-keeping-system\" is corrupt)");
        break;
    case 15:
        say(IW, b + "The DMS \"book-keeping-system\" exceeds available");
        say(IW, b + "storage space in work array by " + ed::I(N, 6) + " words");
        break;
    case 16:
        say(IW, b + "Implicit numbering is requested, but not specified");
        break;
    case 17:
        say(IW, b + "The array name already exists (for array no." + ed::I(N, 5) + ")");
        break;
    case 18:
        say(IW, b + "Maximum number of data arrays ( =" + ed::I(N, 4) + " ) has alreadybeen defined");
        break;
    case 19:
        say(IW, b + "Explicit numbering is requested, but not specified");
        break;
    case 20:
        say(IW, b + "The DMS \"book-keeping-system\" is corrupt");
        break;
    case 21:
        say(IW, b + "Illegal array number ( =" + ed::I(N, 5) + " ) requested");
        break;
    case 22:
        say(IW, b + "Storage allocation/release attempted for a non-");
        say(IW, b + "existing array (" + name + ")");
        break;
    case 23:
        say(IW, b + "Name requested for an illegal array number (=" + ed::I(N, 5) + ")");
        break;
    case 24:
        say(IW, b + "Pointer requested for an undefined array (" + name + ")");
        break;
    case 25:
        say(IW, b + "Inconsistent (corrupt) DMS-info for array " + name);
        break;
    default:
        break;
    }
    say(IW, kLabelLine + ed::I(LABEL, 6));
}

// -- defining entries --

void DMSDIM(std::int32_t* IW, int NUMBER, int DIM, int NWPI, int LABEL, int& IERR) {
    int code = 0;
    int n1 = NUMBER, n2 = 0;
    if (!in_data_range(IW, NUMBER)) {
        code = 11;
    } else if (NWPI < 1 || NWPI > 10) {
        code = 12;
        n1 = NWPI;
        n2 = NUMBER;
    } else if (DIM < 0) {
        code = 26;
    } else if (cadr(IW, NUMBER) != 0) {
        code = 30;
    }
    if (code != 0) {
        DMSER1(IW, code, n1, n2, 0, LABEL);
        IERR -= 1;
        return;
    }
    dim(IW, NUMBER) = DIM;
    wpi(IW, NUMBER) = NWPI;
}

void DMSDF5(std::int32_t* IW, int NWPI, int N1, int D1, int N2, int D2, int N3, int D3, int N4, int D4,
            int N5, int D5, int LABEL, int& IERR) {
    const int n[5] = {N1, N2, N3, N4, N5};
    const int d[5] = {D1, D2, D3, D4, D5};
    for (int i = 0; i < 5; ++i) {
        if (n[i] == 0) continue;
        int e = 0;
        DMSDIM(IW, n[i], d[i], NWPI, LABEL, e);
        if (e != 0) {
            IERR += e;
            return;
        }
    }
}

void DMSDEF(std::int32_t* IW, std::string_view NAME, int NUMBER, int DIM, int NWPI, int LABEL) {
    int k1 = 0, k2 = 0;
    if (!DMSKEY(IW, NAME, LABEL, k1, k2)) {
        DMSER2(IW, 51, NAME, 0, LABEL);
        return;
    }
    if (name_table(IW) <= 0) { // defining by name needs the name table
        DMSER2(IW, 14, NAME, 0, LABEL);
        return;
    }
    const int n = nla(IW);
    const int found = DMSFND(IW, k1, k2);
    int ierr = 0;
    if (NUMBER == 0) {
        const int c = ntw(IW, 1);
        if (c <= 10) {
            DMSER2(IW, 16, NAME, 0, LABEL);
        } else if (c > n) {
            DMSER2(IW, 18, NAME, n, LABEL);
        } else if (found != 0) {
            DMSER2(IW, 17, NAME, found, LABEL);
        } else {
            DMSDIM(IW, c, DIM, NWPI, LABEL, ierr);
            if (ierr != 0) return;
            DMSPKY(IW, c, k1, k2);
            ntw(IW, 3) = c;
            ntw(IW, 1) = c + 1;
        }
        return;
    }
    if (NUMBER < 11 || NUMBER > n) {
        DMSER2(IW, 21, NAME, NUMBER, LABEL);
        return;
    }
    const int w = cwpi(IW, NUMBER);
    if (w >= 1) {
        if (found != 0 && found != NUMBER) {
            DMSER2(IW, 17, NAME, found, LABEL);
            return;
        }
        DMSDIM(IW, NUMBER, DIM, NWPI, LABEL, ierr);
        if (ierr != 0) {
            DMSER2(IW, 51, NAME, 0, LABEL);
            return;
        }
        DMSPKY(IW, NUMBER, k1, k2);
    } else if (w < 0) {
        DMSER2(IW, 20, NAME, 0, LABEL);
    } else {
        if (ntw(IW, 1) != 0) {
            DMSER2(IW, 19, NAME, 0, LABEL);
            return;
        }
        if (found != 0) {
            DMSER2(IW, 17, NAME, found, LABEL);
            return;
        }
        DMSDIM(IW, NUMBER, DIM, NWPI, LABEL, ierr);
        if (ierr != 0) {
            DMSER2(IW, 51, NAME, 0, LABEL);
            return;
        }
        DMSPKY(IW, NUMBER, k1, k2);
        if (ntw(IW, 3) < NUMBER) ntw(IW, 3) = NUMBER;
    }
}

// -- storage --

void DMSALC(std::int32_t* IW, int NUMBER, int& INDEX, int LABEL, int& IERR) {
    INDEX = 0;
    if (!in_data_range(IW, NUMBER)) {
        DMSER1(IW, 11, NUMBER, 0, 0, LABEL);
        IERR -= 1;
        return;
    }
    const std::int64_t w = cwpi(IW, NUMBER), a = cadr(IW, NUMBER), d = cdim(IW, NUMBER);
    if (w < 0 || a < 0 || d < 0) {
        DMSER1(IW, 13, 0, 0, 0, LABEL);
        IERR -= 1;
        return;
    }
    if (w == 0) {
        DMSER1(IW, 24, NUMBER, 0, 0, LABEL);
        IERR -= 1;
        return;
    }
    if (a != 0) {
        DMSER1(IW, 1, NUMBER, 0, 0, LABEL);
        INDEX = static_cast<int>((a - 1) / w + 1);
        return;
    }
    // Address arithmetic in 64 bits: w*d of an input-driven length overflows 32 bits.
    const std::int64_t f = first_free(IW);
    const std::int64_t c = (f - 1 + w - 1) / w;
    const std::int64_t address = c * w + 1;
    const std::int64_t nf = address + span_words(w, d);
    const std::int64_t cap = capacity(IW);
    if (nf > cap + 1) {
        const std::int64_t excess = nf - cap - 1;
        DMSER1(IW, 14, static_cast<int>(cap), static_cast<int>(std::min<std::int64_t>(excess, INT32_MAX)),
               NUMBER, LABEL);
        IERR -= 1;
        return;
    }
    adr(IW, NUMBER) = static_cast<std::int32_t>(address);
    first_free(IW) = static_cast<std::int32_t>(nf);
    note_top(IW, nf);
    if (nf - 1 > high_water(IW)) high_water(IW) = static_cast<std::int32_t>(nf - 1);
    INDEX = static_cast<int>(c + 1);
    booking_generation++;
}

void DMSAL5(std::int32_t* IW, int N1, int N2, int N3, int N4, int N5, int LABEL, int& IERR) {
    const int n[5] = {N1, N2, N3, N4, N5};
    int prev = 0;
    for (int i = 0; i < 5; ++i) {
        if (n[i] == 0) continue;
        int from = n[i], to = n[i];
        if (n[i] < 0) {
            to = -n[i];
            from = i == 0 ? to : std::abs(prev) + 1;
            if (to < from) {
                DMSER1(IW, 15, 0, 0, 0, LABEL);
                IERR -= 1;
                return;
            }
        }
        for (int k = from; k <= to; ++k) {
            int index = 0, e = 0;
            DMSALC(IW, k, index, LABEL, e);
            if (e != 0) {
                IERR += e;
                return;
            }
        }
        prev = n[i];
    }
}

int DMSIDX(std::int32_t* IW, int NUMBER, int& INDEX, int LABEL, int& IERR) {
    INDEX = 0;
    if (NUMBER < 6 || NUMBER > nla(IW)) {
        DMSER1(IW, 11, NUMBER, 0, 0, LABEL);
        IERR -= 1;
        return 0;
    }
    const int a = cadr(IW, NUMBER), w = cwpi(IW, NUMBER);
    int code = 0;
    if (a < 0 || w < 0) {
        code = 13;
    } else if (a > 0 && w > 0) {
        if ((a - 1) % w != 0)
            code = 13;
        else
            INDEX = (a - 1) / w + 1;
    } else if (w > 0) {
        code = 16;
    } else {
        code = 25;
    }
    if (code != 0) {
        DMSER1(IW, code, NUMBER, 0, 0, LABEL);
        IERR -= 1;
    }
    return INDEX;
}

void DMSIX5(std::int32_t* IW, int N1, int& I1, int N2, int& I2, int N3, int& I3, int N4, int& I4, int N5,
            int& I5, int LABEL, int& IERR) {
    const int n[5] = {N1, N2, N3, N4, N5};
    int* idx[5] = {&I1, &I2, &I3, &I4, &I5};
    for (int i = 0; i < 5; ++i) {
        if (n[i] != 0) DMSIDX(IW, n[i], *idx[i], LABEL, IERR);
    }
}

namespace {

// The common path of KP and DMSADR: 0 and a printed message on failure.
int address_of_name(std::int32_t* IW, std::string_view NAME, int LABEL) {
    int k1 = 0, k2 = 0;
    if (!DMSKEY(IW, NAME, LABEL, k1, k2)) {
        DMSER2(IW, 51, NAME, 0, LABEL);
        return 0;
    }
    const int k = DMSFND(IW, k1, k2);
    if (k == 0 || name_table(IW) <= 0 || k > cntw(IW, 3) || cwpi(IW, k) == 0) {
        DMSER2(IW, 24, NAME, 0, LABEL);
        return 0;
    }
    const int w = cwpi(IW, k);
    int a = cadr(IW, k);
    if (w < 0 || a < 0 || (a > 0 && (a - 1) % w != 0)) {
        DMSER2(IW, 25, NAME, 0, LABEL);
        return 0;
    }
    if (a == 0) {
        int index = 0, e = 0;
        DMSALC(IW, k, index, LABEL, e);
        if (e != 0) {
            DMSER2(IW, 51, NAME, 0, LABEL);
            return 0;
        }
        a = cadr(IW, k);
    }
    return (a - 1) / w + 1;
}

} // namespace

int KP(std::int32_t* IW, std::string_view NAME) {
    const int before = DMSSTA(IW);
    const int index = address_of_name(IW, NAME, 0);
    if (index == 0 || DMSSTA(IW) < before) {
        if (msg_unit(IW) >= 1) {
            three_empty(IW);
            say(IW, " *** EXECUTION TERMINATED  (by DMS-function KP)");
        }
        // The run ends here, but through the entry function so that every unit is closed and the
        // listing and result files keep what was written (a bare stop would lose buffered output).
        unit_flush(0);
        throw RunAbort(-1, "DMS-function KP");
    }
    return index;
}

int DMSADR(std::int32_t* IW, std::string_view NAME, int LABEL) {
    return address_of_name(IW, NAME, LABEL);
}

int DMSNUM(std::int32_t* IW, std::string_view NAME, int LABEL) {
    int k1 = 0, k2 = 0;
    if (!DMSKEY(IW, NAME, LABEL, k1, k2)) return 0;
    return DMSFND(IW, k1, k2);
}

int DMSNAT(std::int32_t* IW, std::string_view NAME, int CODE) {
    // silent by construction: the name is encoded without messages, and nothing here can fail
    const int k = dms_entry(IW, NAME);
    return k == 0 ? -1 : dms_entry_attribute(IW, k, CODE);
}

int dms_entry_attribute(const std::int32_t* IW, int k, int CODE) {
    const bool five = W(IW, 9) == nla(IW);
    switch (CODE) {
    case 1:
        return cdim(IW, k);
    case 2:
        return cwpi(IW, k);
    case 3:
        return cadr(IW, k);
    case 4:
        return five ? W(IW, 3 * nla(IW) + k) : 0;
    case 5:
        return five ? W(IW, 4 * nla(IW) + k) : 0;
    default:
        return 0;
    }
}

void DMSNAM(std::int32_t* IW, int NUMBER, int LABEL, std::string& NAME, int& NCHAR) {
    if (NAME.empty()) NAME.assign(8, ' ');
    std::fill(NAME.begin(), NAME.end(), ' ');
    NCHAR = 0;
    if (!in_data_range(IW, NUMBER) || name_table(IW) <= 0) {
        DMSER2(IW, 23, "", NUMBER, LABEL);
        return;
    }
    int k1 = 0, k2 = 0;
    DMSGKY(IW, NUMBER, k1, k2);
    std::string name;
    if (!DMSK2N(IW, k1, k2, LABEL, name)) {
        DMSER2(IW, 51, "", 0, LABEL);
        return;
    }
    const std::size_t len =
        name.find_last_not_of(' ') == std::string::npos ? 0 : name.find_last_not_of(' ') + 1;
    NCHAR = static_cast<int>(len);
    for (std::size_t i = 0; i < len && i < NAME.size(); ++i) NAME[i] = name[i];
}

// -- release --

void DMSREL(std::int32_t* IW, std::string_view NAME, int LABEL) {
    const int k = DMSNUM(IW, NAME, LABEL);
    if (k < 11) {
        DMSER2(IW, 22, NAME, 0, LABEL);
        return;
    }
    int e = 0;
    DMSFRE(IW, k, LABEL, e);
    if (e != 0) DMSER2(IW, 51, NAME, 0, LABEL);
}

void DMSFRE(std::int32_t* IW, int NUMBER, int LABEL, int& IERR) {
    if (!in_data_range(IW, NUMBER)) {
        DMSER1(IW, 11, NUMBER, 0, 0, LABEL);
        IERR -= 1;
        return;
    }
    const int old = cdim(IW, NUMBER);
    int e = 0;
    DMSCMP(IW, NUMBER, 0, LABEL, e);
    if (e != 0) {
        IERR += e;
        return;
    }
    dim(IW, NUMBER) = old;
    adr(IW, NUMBER) = 0;
    booking_generation++;
}

void DMSCMP(std::int32_t* IW, int NUMBER, int NEWDIM, int LABEL, int& IERR) {
    if (!in_data_range(IW, NUMBER)) {
        DMSER1(IW, 11, NUMBER, 0, 0, LABEL);
        IERR -= 1;
        return;
    }
    if (NEWDIM < 0) {
        DMSER1(IW, 26, NUMBER, 0, 0, LABEL);
        IERR -= 1;
        return;
    }
    if (NEWDIM > cdim(IW, NUMBER)) {
        DMSER1(IW, 27, NUMBER, 0, 0, LABEL);
        IERR -= 1;
        return;
    }
    if (NEWDIM == cdim(IW, NUMBER)) return;
    if (cadr(IW, NUMBER) == 0) {
        dim(IW, NUMBER) = NEWDIM;
        return;
    }
    const std::int64_t w = cwpi(IW, NUMBER);
    if (w <= 0) {
        DMSER1(IW, 13, 0, 0, 0, LABEL);
        IERR -= 1;
        return;
    }
    booking_generation++;
    const int n = nla(IW);
    int top = 10; // highest entry with positive words per item
    for (int k = n; k >= 11; --k) {
        if (cwpi(IW, k) > 0) {
            top = k;
            break;
        }
    }
    std::int64_t end = cadr(IW, NUMBER) + w * NEWDIM;
    const std::int64_t old_free = first_free(IW);
    int scan_from = 11;
    for (;;) {
        // -- the lowest array above END --
        int j = 0, first_above = 0;
        std::int64_t h = 0;
        for (int k = scan_from; k <= top; ++k) {
            const std::int64_t a = cadr(IW, k);
            if (a > end) {
                if (first_above == 0) first_above = k;
                if (j == 0 || a < h) {
                    j = k;
                    h = a;
                }
            }
        }
        if (j == 0) {
            if (noclear(IW) == 0 && old_free > end)
                zero_memory(IW + (end - 1), static_cast<std::size_t>(old_free - end) * sizeof(std::int32_t));
            first_free(IW) = static_cast<std::int32_t>(end);
            dim(IW, NUMBER) = NEWDIM;
            return;
        }
        // -- move it down to the lowest aligned address --
        const std::int64_t wj = cwpi(IW, j), dj = cdim(IW, j);
        if (wj <= 0) {
            DMSER1(IW, 13, 0, 0, 0, LABEL);
            IERR -= 1;
            return;
        }
        const std::int64_t m = ((end - 1 + wj - 1) / wj) * wj + 1;
        if (m == h) { // the arrays from here on are in place
            dim(IW, NUMBER) = NEWDIM;
            return;
        }
        if (m > h) {
            DMSER1(IW, 13, 0, 0, 0, LABEL);
            IERR -= 1;
            return;
        }
        adr(IW, j) = static_cast<std::int32_t>(m);
        const std::int64_t nwords = wj * dj;
        for (std::int64_t i = 0; i < nwords; ++i) IW[m - 1 + i] = IW[h - 1 + i]; // ascending: ranges overlap
        end = m + nwords;
        scan_from = first_above;
    }
}

} // namespace zerin

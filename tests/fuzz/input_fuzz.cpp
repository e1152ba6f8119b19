// libFuzzer target of the input reader: arbitrary bytes are one input file, read into the record
// store through the free-format line reader and the expression evaluator, then walked and echoed.
//
// A RunAbort is the program refusing the whole input (e.g. reading through an end of file): a
// correct outcome. Anything else that escapes (InternalFault from a checked view, a sanitizer
// report, a broken store invariant) is a fault and stops the fuzzer.
//
// No file is written, opened or removed per input: the input unit reads the fuzzer's bytes in place
// (unit_open_buffer), rewound before every reading; the listing and the screen go to /dev/null.
// The harness's own loops and checks are not traced for coverage: the fuzzer steers by the
// reader's branches, not by the checks.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/nearest_integer.hpp"
#include "common/record_ids.hpp"
#include "input/expressions.hpp"
#include "input/line_reader.hpp"
#include "input/record_store.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "platform/views.hpp"

// Functions of the harness itself are left out of the coverage that steers the fuzzer.
#if defined(__clang__)
#define ZERIN_FUZZ_NO_COVERAGE __attribute__((no_sanitize("coverage")))
#else
#define ZERIN_FUZZ_NO_COVERAGE
#endif

namespace zerin {
namespace {

constexpr int kReadUnit = 43;   // the input file
constexpr int kListUnit = 42;   // the listing
constexpr int kFuzzScreen = 41; // the screen (kept off stdout so the fuzzer's output stays readable)

void open_unit(int lun, const std::string& path, UnitAction action) {
    UnitOpen spec;
    spec.file = path;
    spec.status = UnitStatus::Old;
    spec.action = action;
    if (unit_open(lun, spec) != 0) std::abort();
}

// A broken invariant of the store built from the input: report it and stop the fuzzer.
void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "store invariant broken: %s\n", what);
    std::abort();
}

// The stores and their index, kept from input to input (filled anew each time): fresh heap blocks
// of this size on every input cost more than the reading itself under AddressSanitizer. Each store
// is a block of its own exact size, so that a write past its end is also a heap overflow. They are
// filled by memset and memcpy: a filling loop of the program's own would run the comparison
// tracing of the fuzzer on every word.
constexpr int kStoreSize = 4096; // room to spare
constexpr int kSmallStore = 40;  // runs out of room
std::vector<double> big_store(kStoreSize), small_store(kSmallStore);
const std::vector<double> unwritten(kStoreSize, -7.0); // what a store holds before the reading
std::vector<int> nocc(kRecordIndexSize), frst(kRecordIndexSize), last(kRecordIndexSize);
std::vector<int> records; // positions of the records of one identifier

// Item ITEM of the record at POS of the store (item 0: the count). The harness's helpers are
// functions of their own rather than lambdas: a lambda is a function of its own too, and would be
// traced for coverage like the reader.
ZERIN_FUZZ_NO_COVERAGE double item_of(const Ref1<const double>& store, int pos, int item) {
    return store(pos + 1 + item);
}

// KEY := item ITEM of the record of ID at POS as the searches read it; true when that item exists
// and is a stored integer (the searches must then find it).
ZERIN_FUZZ_NO_COVERAGE bool key_in(const Ref1<const double>& store, int id, int pos, int item, int& key) {
    if (item_of(store, pos, 0) < item) return false;
    int e = 0;
    key = stored_int(item_of(store, pos, item), id, item, -1, e);
    return item_of(store, pos, item) == key;
}

// Reads the file into the store RV, PASSES times in a row as several input files are read, and
// walks and echoes what was stored.
ZERIN_FUZZ_NO_COVERAGE void read_into(std::vector<double>& rv, int passes) {
    const int lastrv = static_cast<int>(rv.size());
    std::memcpy(rv.data(), unwritten.data(), rv.size() * sizeof(double));
    for (std::vector<int>* v : {&nocc, &frst, &last}) std::memset(v->data(), 0, v->size() * sizeof(int));
    int istore = 1;
    int nlines = 0;
    int ierr = 0;
    for (int pass = 0; pass < passes; ++pass) {
        if (unit_rewind(kReadUnit) != 0) std::abort();
        READIN("input.fem", nocc.data(), frst.data(), last.data(), istore, rv.data(), lastrv, 0, nlines,
               kFuzzScreen, kListUnit, kReadUnit, ierr);
    }
    check(istore >= 1 && istore + 1 <= lastrv, "end mark outside the store");
    check(rv[static_cast<std::size_t>(istore - 1)] == 0.0 && rv[static_cast<std::size_t>(istore)] == 0.0,
          "no end mark");

    // -- every identifier: the walker meets as many records as were counted; each record is found
    //    by its first value searching from the record before it, and by its second value searching
    //    from the record before it with a wrap (the first from the last); a second value that no
    //    record has is searched for once, through the whole wrap --
    const Ref1<const double> store(rv.data(), lastrv, "store");
    const int nids = NUMIDS();
    for (int id = 1; id <= nids; ++id) {
        const auto k = static_cast<unsigned>(id - 1);
        if (item_at(frst.data(), k) == 0) { // no record: the walker would stop at once
            check(item_at(nocc.data(), k) == 0 && item_at(last.data(), k) == 0,
                  "index of an identifier without records");
            continue;
        }
        records.clear();
        int pos = 0;
        NXIDRC(id, frst.data(), last.data(), rv.data(), pos);
        while (pos != 0 && static_cast<int>(records.size()) <= nocc[k]) {
            records.push_back(pos);
            NXIDRC(id, frst.data(), last.data(), rv.data(), pos);
        }
        check(static_cast<int>(records.size()) == nocc[k], "walker count differs from IDNOCC");
        const std::size_t m = records.size();
        for (std::size_t i = 0; i < m; ++i) {
            const int here = records[i], before = i > 0 ? records[i - 1] : 0, after = records[(i + 1) % m];
            int key = 0, found = before;
            const bool exact = key_in(store, id, here, 1, key);
            FNDREC(id, key, frst.data(), last.data(), rv.data(), found);
            if (exact) check(found == here, "FNDREC missed the record");
            found = here;
            const bool exact2 = key_in(store, id, after, 2, key);
            FNDRCW(id, key, frst.data(), last.data(), rv.data(), found);
            if (exact2) check(found == after, "FNDRCW missed the record");
        }
        // INT_MIN as a second value: the first record whose second value reads as it (the nearest
        // integer, as every stored integer is read), through the wrap, or none
        int want = 0;
        for (std::size_t i = 0; i < m && want == 0; ++i) {
            std::int32_t v = 0;
            if (item_of(store, records[i], 0) >= 2 && nint_checked(item_of(store, records[i], 2), v) &&
                v == INT_MIN)
                want = records[i];
        }
        int found = records[m - 1];
        FNDRCW(id, INT_MIN, frst.data(), last.data(), rv.data(), found);
        check(found == want, "FNDRCW found a record that does not hold the value");
    }
    int eerr = 0;
    ECCO(rv.data(), 1, kListUnit, eerr);
    check(eerr == 0, "ECCO rejected the store");
}

} // namespace
} // namespace zerin

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using namespace zerin;
    open_unit(kListUnit, "/dev/null", UnitAction::ReadWrite);
    open_unit(kFuzzScreen, "/dev/null", UnitAction::ReadWrite);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zerin;
    // -- the bytes are the input file, read in place --
    if (unit_open_buffer(kReadUnit, data, size) != 0) std::abort();

    // -- the reader keeps static state: start every input from scratch (reusing its line buffers
    //    instead of making new ones every input) --
    reset_reader_state();
    set_named_parameter_table(nullptr);
    try {
        read_into(big_store, 2);   // two files one after the other
        read_into(small_store, 1); // runs out of room: the input phase's own error
    } catch (const RunAbort&) {
        // The program rejects the input as a whole: a correct outcome.
    }
    return 0;
}

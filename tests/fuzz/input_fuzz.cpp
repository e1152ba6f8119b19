// libFuzzer target of the input reader: arbitrary bytes are one input file, read into the record
// store through the free-format line reader and the expression evaluator, then walked and echoed.
//
// A RunAbort is the program refusing the whole input (e.g. reading through an end of file): a
// correct outcome. Anything else that escapes (InternalFault from a checked view, a sanitizer
// report, a broken store invariant) is a fault and stops the fuzzer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/record_ids.hpp"
#include "input/expressions.hpp"
#include "input/line_reader.hpp"
#include "input/record_store.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

constexpr int kReadUnit = 43;   // the input file
constexpr int kListUnit = 42;   // the listing
constexpr int kScreenUnit = 41; // the screen (kept off stdout so the fuzzer's output stays readable)

std::string g_dir;

std::string scratch(const char* name) {
    return g_dir + "/" + name;
}

void open_unit(int lun, const std::string& path, UnitStatus status) {
    UnitOpen spec;
    spec.file = path;
    spec.status = status;
    if (unit_open(lun, spec) != 0) std::abort();
}

// A broken invariant of the store built from the input: report it and stop the fuzzer.
void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "store invariant broken: %s\n", what);
    std::abort();
}

// The store and its index, kept from input to input (filled anew each time): fresh heap blocks of
// this size on every input cost more than the reading itself under AddressSanitizer.
constexpr int kStoreSize = 4096;
std::vector<double> rv(kStoreSize);
std::vector<int> nocc(kRecordIndexSize), frst(kRecordIndexSize), last(kRecordIndexSize);

// Reads the file into a store of LASTRV reals, PASSES times in a row as several input files are
// read, and walks and echoes what was stored.
void read_into(int lastrv, int passes) {
    rv.assign(static_cast<std::size_t>(lastrv), -7.0);
    nocc.assign(kRecordIndexSize, 0);
    frst.assign(kRecordIndexSize, 0);
    last.assign(kRecordIndexSize, 0);
    int istore = 1;
    int nlines = 0;
    int ierr = 0;
    for (int pass = 0; pass < passes; ++pass) {
        open_unit(kReadUnit, scratch("input.fem"), UnitStatus::Old);
        READIN("input.fem", nocc.data(), frst.data(), last.data(), istore, rv.data(), lastrv, 0, nlines,
               kScreenUnit, kListUnit, kReadUnit, ierr);
        unit_close(kReadUnit);
    }
    check(istore >= 1 && istore + 1 <= lastrv, "end mark outside the store");
    check(rv[static_cast<std::size_t>(istore - 1)] == 0.0 && rv[static_cast<std::size_t>(istore)] == 0.0,
          "no end mark");

    // -- every identifier: the walker meets as many records as were counted --
    for (int id = 1; id <= NUMIDS(); ++id) {
        int n = 0;
        int pos = 0;
        NXIDRC(id, frst.data(), last.data(), rv.data(), pos);
        while (pos != 0 && n <= nocc[static_cast<std::size_t>(id - 1)]) {
            ++n;
            const int count = static_cast<int>(rv[static_cast<std::size_t>(pos)]);
            int key = 0;
            if (count >= 1) key = stored_int(rv[static_cast<std::size_t>(pos + 1)], id, 1, -1, ierr);
            int found = 0;
            FNDREC(id, key, frst.data(), last.data(), rv.data(), found);
            if (count >= 1 && rv[static_cast<std::size_t>(pos + 1)] == key)
                check(found != 0, "FNDREC missed");
            found = pos;
            FNDRCW(id, key, frst.data(), last.data(), rv.data(), found);
            NXIDRC(id, frst.data(), last.data(), rv.data(), pos);
        }
        check(n == nocc[static_cast<std::size_t>(id - 1)], "walker count differs from IDNOCC");
    }
    int eerr = 0;
    ECCO(rv.data(), 1, kListUnit, eerr);
    check(eerr == 0, "ECCO rejected the store");
}

} // namespace
} // namespace zerin

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/zerin_fuzz_XXXXXX";
    if (mkdtemp(tmpl.data()) == nullptr) std::abort();
    zerin::g_dir = tmpl;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zerin;
    // -- the bytes become the input file --
    std::FILE* f = std::fopen(scratch("input.fem").c_str(), "wb");
    if (f == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);

    // -- the reader keeps static state: start every input from scratch --
    RDRCHR = RdrChr{};
    RDRCTL = RdrCtl{};
    RDRTOK = RdrTok{};
    set_named_parameter_table(nullptr);
    open_unit(kListUnit, scratch("listing.txt"), UnitStatus::Replace);
    open_unit(kScreenUnit, scratch("screen.txt"), UnitStatus::Replace);
    try {
        read_into(kStoreSize, 2); // room to spare, two files one after the other
        read_into(40, 1);         // runs out of room: the input phase's own error
    } catch (const RunAbort&) {
        // The program rejects the input as a whole: a correct outcome.
    }
    unit_close(kReadUnit);
    unit_close(kListUnit, false);
    unit_close(kScreenUnit, false);
    return 0;
}

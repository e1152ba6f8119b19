#include "driver/entry.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "driver/analysis_driver.hpp"
#include "platform/blas_threads.hpp"
#include "platform/errors.hpp"
#include "platform/system.hpp"
#include "platform/units.hpp"
#include "run_modes/dynres/dynres_mode.hpp"
#include "run_modes/soilconv/soil_converter.hpp"
#include "workarray/raf_library.hpp"

namespace zerin {
namespace {

// Mode codes of the executable.
enum Mode { kAnalysis = 0, kConvert = 1, kDynres = 2, kSoil = 3 };

constexpr long long kDefaultWords = 100000000;

// Exit code of a run whose own work succeeded but whose output did not all reach its files (a full
// disk, a lost device): EX_IOERR of the BSD exit codes, which shells and batch systems read as an
// I/O error. Being positive it cannot be taken for one of the program's own failure codes (-1, -2,
// -200, a service's negative error word); a run that failed already keeps its own code.
constexpr int kWriteFailed = 74;

// The longest leading part of TEXT (after blanks) that reads as a decimal number with an optional
// exponent, as a long double; 0 when there is none. Deliberately no hex, "inf" or "nan" forms.
// REST, when given, receives the text after the number (TEXT itself when there is none).
long double leading_real(const char* text, const char** rest = nullptr) {
    if (rest != nullptr) *rest = text;
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    std::string num;
    if (*p == '+' || *p == '-') num += *p++;
    bool digits = false;
    while (std::isdigit(static_cast<unsigned char>(*p))) num += *p++, digits = true;
    if (*p == '.') {
        num += *p++;
        while (std::isdigit(static_cast<unsigned char>(*p))) num += *p++, digits = true;
    }
    if (!digits) return 0.0L;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-') ++q;
        if (std::isdigit(static_cast<unsigned char>(*q))) {
            num.append(p, q);
            while (std::isdigit(static_cast<unsigned char>(*q))) num += *q++;
            p = q;
        }
    }
    if (rest != nullptr) *rest = p;
    return std::strtold(num.c_str(), nullptr);
}

// True when the whole of TEXT, apart from blanks around it, is one decimal number.
bool whole_number(const char* text) {
    const char* rest = text;
    leading_real(text, &rest);
    if (rest == text) return false;
    while (*rest == ' ' || *rest == '\t') ++rest;
    return *rest == '\0';
}

// The longest leading part of TEXT that reads as a decimal integer; 0 when there is none.
// OK is false when that integer does not fit in 32 bits.
long long leading_integer(const char* text, bool& ok) {
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(p, &end, 10);
    ok = (errno != ERANGE) && v >= INT32_MIN && v <= INT32_MAX;
    return end == p ? 0 : v;
}

// Size argument in megawords -> words, truncated toward zero; false when the number of words does
// not fit in 64 bits (it could be neither allocated nor printed as asked).
bool words_of(const char* arg, long long& words) {
    const long double w = leading_real(arg) * 1.0e6L;
    constexpr long double kLimit = 9223372036854775807.0L; // 2^63 - 1, exact in a long double
    if (!(w < kLimit && w > -kLimit)) return false;
    words = static_cast<long long>(w);
    return true;
}

// True when TEXT (after blanks) starts as a decimal number does: an optional sign, then a digit or a
// point followed by a digit.
bool starts_as_number(const char* text) {
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p == '+' || *p == '-') ++p;
    if (*p == '.') ++p;
    return std::isdigit(static_cast<unsigned char>(*p)) != 0;
}

// The command lines the program takes.
void print_usage() {
    std::printf("\n Usage: zerin [size]            analysis; size = work space in million 4-byte words"
                " (default 100)");
    std::printf("\n        zerin dynres [size]      results of a dynamic run (the \".dyn\" file)");
    std::printf("\n        zerin soil [size]        converts a KALDUN soil data file");
    std::printf("\n        zerin convert [size]     model conversion (not built) \n");
}

// A first argument that is neither a size nor a mode word ("--help", "-h", a misspelt mode): the
// command lines the program takes, instead of a work-space message about a number nobody gave.
int report_usage(const char* arg) {
    std::printf("\n Unknown first argument: %s \n", arg);
    print_usage();
    return -1;
}

// A size argument that gives no work space to allocate: what is wrong with it, what the size is,
// and the command lines.
// What a size is, and the usage lines, after the line that says what is wrong with the one given.
int explain_size() {
    std::printf("\n The size is the work space in million 4-byte words: a positive number such as 8"
                " (32 MB) or 0.5. \n");
    print_usage();
    return -1;
}

int report_bad_size(const char* arg, const char* why) {
    std::printf("\n The work-space size (%s) %s! \n", arg, why);
    return explain_size();
}

// A size that converts to fewer than one word: the line the program has always printed for it, with
// the word count, then what a size is.
int report_size_below_one_word(long double megawords) {
    const long double n = std::clamp(megawords * 1.0e6L, static_cast<long double>(INT32_MIN), 0.0L);
    std::printf("\n The nwiwa value (%d) is zero or negative! \n", static_cast<int>(n));
    return explain_size();
}

int report_allocation_failure(long long n) {
    std::printf("%c", 7);
    std::printf("\n\n ***************************************************** ");
    std::printf("\n ******  Allocating %4lld million words failed!  ****** ", n / 1000000);
    std::printf("\n ***************************************************** \n\n");
    return -1;
}

// Closes every open result-database file (writing back its header and directory) and every unit:
// whatever way a mode ended, nothing it wrote is lost. False when a file's write-back failed (the
// library has written its lines).
bool close_everything() {
    int ierr = 0;
    RAFCLA(ierr);
    units_close_all();
    return ierr == 0;
}

// The end of every run, after the last message: flushes the screen, reports every unit whose
// output was lost on standard error (one line each: unit, file, reason) and turns a run that
// succeeded into kWriteFailed when anything was lost.
int with_write_failures(int code) {
    units_close_all();
    const std::vector<UnitFailure> lost = units_take_failures();
    for (const UnitFailure& f : lost)
        std::fprintf(stderr, " *** Write failure on unit %d, file %s: %s\n", f.unit, f.file.c_str(),
                     std::strerror(f.error));
    if (lost.empty()) return code;
    std::fflush(stderr);
    return code != 0 ? code : kWriteFailed;
}

// The run without the final check of its output (see zerin_entry).
int run_entry(int argc, const char* const* argv) {
    blas_default_threads();
    // -- command line: mode word, work space in megawords, option word --
    int mode = kAnalysis;
    long long nwords = kDefaultWords;
    float fsize = 1.0e8f; // single-precision size, only for printing fractional sizes
    std::int32_t option = 0;
    if (argc > 1) {
        const char* a1 = argv[1];
        if (std::strncmp(a1, "convert", 4) == 0) mode = kConvert;
        if (std::strncmp(a1, "dynres", 3) == 0) mode = kDynres;
        if (std::strncmp(a1, "soil", 3) == 0) mode = kSoil;
        const char* size_arg = nullptr;
        if (mode != kAnalysis) {
            if (argc > 2) size_arg = argv[2];
        } else {
            if (!starts_as_number(a1)) return report_usage(a1);
            size_arg = a1;
            if (argc > 2) {
                bool ok = true;
                long long v = leading_integer(argv[2], ok);
                if (!ok) {
                    // The option is a 32-bit word; a value that does not fit would silently wrap.
                    std::printf("\n The option value (%s) is out of range! \n", argv[2]);
                    return -1;
                }
                option = static_cast<std::int32_t>(v);
            }
        }
        if (size_arg != nullptr) {
            // The whole argument must be the number: "12abc" is a typing error, not 12.
            if (!whole_number(size_arg)) return report_bad_size(size_arg, "is not a positive number");
            if (leading_real(size_arg) <= 0.0L) return report_size_below_one_word(leading_real(size_arg));
            if (!words_of(size_arg, nwords)) return report_bad_size(size_arg, "is out of range");
            if (nwords < 1) return report_size_below_one_word(leading_real(size_arg));
            fsize = static_cast<float>(leading_real(size_arg) * 1.0e6L);
        }
    }

    // -- the work space: 4N bytes; N must fit the 32-bit word count every routine receives --
    if (nwords > INT32_MAX) return report_allocation_failure(nwords);
    // Zeroed: pages come from the system already zero, so an untouched word costs nothing, and a
    // word nobody wrote reads as zero on every machine instead of whatever the allocator returns.
    void* block = std::calloc(static_cast<std::size_t>(nwords), 4u);
    if (block == nullptr) return report_allocation_failure(nwords);
    // A step writes many arrays for the first time (stiffness, matrix, results): with large pages
    // that is one fault per 2 MB instead of one per 4 KB.
    prefer_large_pages(block, static_cast<std::size_t>(nwords) * 4u);
    const auto nwiwa = static_cast<std::int32_t>(nwords);
    if (nwiwa / 1000000 >= 1) {
        std::printf("\n\n %d million words successfully allocated \n\n", nwiwa / 1000000);
    } else {
        std::printf("\n\n %.2f million words successfully allocated \n\n",
                    static_cast<double>(fsize * 1.0e-6f));
    }
    unit_flush(6); // the screen is unit 6: a failure is remembered like that of any unit

    // -- run the mode; a run ended from deep inside arrives here as RunAbort --
    auto* iw = static_cast<std::int32_t*>(block);
    auto* rw = static_cast<double*>(block);
    int r = 0;
    try {
        switch (mode) {
        case kConvert:
            r = VANDOR(iw, rw, nwiwa);
            break;
        case kDynres:
            r = DYNRES00(iw, rw, nwiwa);
            break;
        case kSoil:
            r = G2Z_Conv();
            break;
        default:
            r = ZERIN(iw, rw, nwiwa, option);
            break;
        }
    } catch (const RunAbort& abort) {
        close_everything();
        std::free(block);
        return abort.code(); // 0 for a stop the user asked for (a quit word)
    } catch (const InternalFault& fault) {
        close_everything();
        std::fprintf(stderr, "\n ZERIN internal fault at %s:%d: %s\n", fault.file(), fault.line(),
                     fault.what());
        std::free(block);
        return -2;
    } catch (const std::exception& e) {
        close_everything();
        std::fprintf(stderr, "\n ZERIN internal fault: %s\n", e.what());
        std::free(block);
        return -2;
    }
    const bool written = close_everything();
    std::free(block);

    // -- exit code --
    if (r == 0) return written ? 0 : kWriteFailed; // a result file left without its directory is lost
    if (mode == kConvert) {
        std::printf("\n Return value from VANDOR: %d \n", r);
        return -1;
    }
    std::printf("\n Return value from ZERIN: %d \n", r);
    if (!listing_was_opened()) return r; // the cause is on the screen: there is no listing to read
    // A refusal the listing alone holds is shown on the screen too: its first error report (the
    // record, its line and the value), as far as the run's closing banner.
    if (!screen_had_error())
        for (const std::string& line : listing_first_error()) std::printf("\n%s", line.c_str());
    std::printf("\n ============================================");
    std::printf("\n Check the .out file for further information.");
    std::printf("\n --------------------------------------------\n");
    return r;
}

} // namespace

int VANDOR(std::int32_t* IW, double* RW, std::int32_t NWIWA) {
    (void)IW;
    (void)RW;
    (void)NWIWA;
    const char* hyphens = " -----------------------------------------------";
    unit_write(6, hyphens);
    unit_write(6, " --              Empty Program.               --");
    unit_write(6, hyphens);
    return 1;
}

int zerin_entry(int argc, const char* const* argv) {
    keep_standard_descriptors(); // before any file is opened
    return with_write_failures(run_entry(argc, argv));
}

} // namespace zerin

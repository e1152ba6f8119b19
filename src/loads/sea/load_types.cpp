#include "loads/sea/load_types.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/error_report.hpp"
#include "common/files.hpp"
#include "common/nearest_integer.hpp"
#include "common/text_utils.hpp"
#include "input/record_cursor.hpp"
#include "loads/sea/external_fluid/fluid_coupling.hpp"
#include "loads/sea/external_fluid/grid_wave.hpp"
#include "loads/sea/external_fluid/pressure_field.hpp"
#include "loads/sea/irregular_sea.hpp"
#include "loads/sea/qirel_file.hpp"
#include "loads/sea/sea_level.hpp"
#include "loads/sea/spectral_sea.hpp"
#include "loads/sea/stokes5.hpp"
#include "loads/sea/stream_function.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

// The sizing routines' fault on record C of the store: NAME's error line, the record and DETAIL.
void record_fault(int LPU, std::string_view name, const RecordCursor& c, const std::string& detail) {
    error_in(LPU, name);
    unit_write(LPU, "   Error during read of *" + c.keyword() + "*  record no." + ed::I(c.occurrence(), 6));
    unit_write(LPU, "   " + detail);
}

// Type routine of a wave or fluid record (types 1 .. 10), nullptr for any other type.
using LoadTypeRoutine = void (*)(double*, std::string_view, int&, const std::int32_t*, int, int&);
LoadTypeRoutine wave_type_routine(int type) {
    static constexpr LoadTypeRoutine kRoutines[] = {LOAI01, LOAI02, LOAI03, LOAI04, LOAI05,
                                                    LOAI06, LOAI07, LOAI08, LOAI09, LOAI10};
    return type >= 1 && type <= 10 ? kRoutines[type - 1] : nullptr;
}

} // namespace

std::string illegal_load_type(int type) {
    return "Illegal Load Type      : " + ed::I(type, 10);
}

void load_type_screen(int LTO, const std::string& LINE) {
    for (int i = 0; i < 2; ++i) unit_write(LTO, "");
    unit_write(LTO, LINE);
    for (int i = 0; i < 2; ++i) unit_write(LTO, "");
}

bool ask_open_file(int LTI, int LTO, std::string_view PROMPT, int LUN, std::string& NAME) {
    for (;;) {
        unit_write_open(LTO, PROMPT);
        std::string name;
        if (unit_read(LTI, name) != 0) return false;
        name.resize(static_cast<std::size_t>(std::max(LENNBL(name), 0)));
        name.erase(0, std::min(name.find_first_not_of(' '), name.size())); // blanks before the name
        int e = 0;
        if (!name.empty()) OPNSEQ(name, LUN, 1, e);
        if (!name.empty() && e == 0) {
            NAME = name;
            return true;
        }
        unit_write(LTO, "*** ERROR Opening File:" + name);
        unit_write(LTO, "      Try once more !");
    }
}

int LOASPC(const double* R) {
    return 2 * nint_code(R[7]) + 9;
}

void load_type_fault(int LPU, std::string_view NAME, std::string_view DETAIL) {
    error_in(LPU, NAME);
    unit_write(LPU, "");
    unit_write(LPU, "  " + std::string(DETAIL));
}

bool wave_height_refused(const double* R, std::string_view NAME, int LPU, int& IERR) {
    // a negative height would turn the wave upside down (its crest a trough) without a word
    if (R[1] >= 0.0) return false;
    load_type_fault(LPU, NAME, "Illegal Wave Height    : " + ed::ES(2.0 * R[1], 14, 6));
    --IERR;
    return true;
}

LoadTypeStep load_type_message(const double* R, std::string_view MSG, int TYPE, int LENGTH,
                               std::string_view NAME, int& SIZE, const std::int32_t* LOAUNT, int LPU,
                               int& IERR) {
    SIZE = 0;
    const int type = nint_code(R[0]);
    if (type != TYPE) {
        load_type_fault(LPU, NAME, illegal_load_type(type));
        --IERR;
        return LoadTypeStep::failed;
    }
    SIZE = LENGTH;
    const char first = MSG.empty() ? ' ' : MSG[0];
    if (first == 'S') {
        load_type_screen(LOAUNT[1], "Required special Data space for Wave Load" + ed::I(TYPE, 4) + ": " +
                                        ed::I(SIZE, 6));
        return LoadTypeStep::answered;
    }
    if (first == 'I') return LoadTypeStep::init;
    load_type_fault(LPU, NAME, "Illegal Message        : " + ed::A(MSG.substr(0, 4), 4));
    --IERR;
    return LoadTypeStep::failed;
}

void LOAI01(double* R, std::string_view MSG, int& SIZE, const std::int32_t* LOAUNT, int LPU, int& IERR) {
    if (load_type_message(R, MSG, 1, 0, "LOAI01", SIZE, LOAUNT, LPU, IERR) != LoadTypeStep::init) return;
    if (wave_height_refused(R, "LOAI01", LPU, IERR)) return;
    // the elevation and the kinematics divide by the period and solve the dispersion relation in the
    // depth: both must be positive and finite (a NaN is refused as well), and so must w^2 d
    const double period = R[2], depth = R[6], w = kTwoPi / period;
    const bool bad_depth = !(depth > 0.0) || !std::isfinite(depth);
    const bool bad_period = !(period > 0.0) || !std::isfinite(period) || !std::isfinite(w * w * depth);
    if (bad_depth || bad_period) {
        load_type_fault(LPU, "LOAI01",
                        bad_depth ? "Illegal Water Depth    : " + ed::ES(depth, 14, 6)
                                  : "Illegal Wave Period    : " + ed::ES(period, 14, 6));
        --IERR;
        return;
    }
    R[LOASPC(R) - 1] = 0.0;
    R[4] -= kAiryPhaseTurn;
    load_type_screen(LOAUNT[1], "No Special Data generated   for Wave Load" + ed::I(nint_code(R[0]), 4));
}

void LOAI03(double* R, std::string_view MSG, int& SIZE, const std::int32_t* LOAUNT, int LPU, int& IERR) {
    if (load_type_message(R, MSG, 3, 30, "LOAI03", SIZE, LOAUNT, LPU, IERR) != LoadTypeStep::init) return;
    R[LOASPC(R) - 1] = 30.0;
    load_type_screen(LOAUNT[1], "Special Data generated for User defined Load ");
}

int LOASIZ(const double* RW, int ISTART, int LPU, const std::int32_t* LOAUNT, int& IERR) {
    const int wavedata = record_id("WAVEDATA"), current = record_id("CURRENT"),
              fluidint = record_id("FLUIDINT");
    const int shared[3] = {record_id("CURRHIST"), record_id("CURFIELD"), record_id("CURDIROF")};
    std::int64_t sum = 0, shared_words[3] = {0, 0, 0};
    int ncurrent = 0;
    std::vector<double> R;
    const int start = IERR;
    auto failed = [&] {
        --IERR;
        return static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
    };
    // sends SIZE to the routine of R; false (with the error line) when it reports a fault
    auto size_of = [&](LoadTypeRoutine routine, int& words) {
        int e = 0;
        routine(R.data(), "SIZE", words, LOAUNT, LPU, e);
        if (e == 0) return true;
        error_in(LPU, "LOASIZ");
        return false;
    };
    for (RecordCursor c = RecordCursor::every(RecordStore{RW, nullptr, nullptr}, ISTART, LPU, IERR);
         c.next();) {
        const int id = c.id(), n = c.n();
        if (id == wavedata) {
            // -- the head and ramp of the record, then the type's special data --
            const int type = c.rounded(2); // the wave type: 1.1 is a variant of 1
            const int p = n >= 9 ? c.integer(9) : 0;
            if (IERR != start) {
                error_in(LPU, "LOASIZ");
                return failed();
            }
            // R(1) .. R(n - 1) are the values from the second on; the ramp R(9) .. R(8 + 2p) must be
            // among them, or the space reserved would be negative or wrong
            if (p < 0 || (p > 0 && 2 * static_cast<std::int64_t>(p) + 9 > n)) {
                record_fault(LPU, "LOASIZ", c, "Ramp points given      : " + ed::I(p, 10));
                return failed();
            }
            const int is = 2 * p + 9;
            sum += is;
            LoadTypeRoutine routine = type >= 1 && type <= 9 ? wave_type_routine(type) : nullptr;
            if (routine == nullptr) {
                load_type_fault(LPU, "LOASIZ", illegal_load_type(type));
                return failed();
            }
            if (type == 7) {
                // the irregular sea is sized from its second and fourth input words (0 when the record
                // stops before them), the model size and the work space
                const auto word = [&](int j) { return is + j + 1 <= n ? nint_code(c.real(is + j + 1)) : 0; };
                R = {7,
                     double(LOAUNT[5]),
                     double(LOAUNT[6]),
                     double(word(1)),
                     double(LOAUNT[7]),
                     double(word(3))};
            } else {
                R.assign(static_cast<std::size_t>(std::max(n - 1, 9)), 0.0);
                for (int j = 2; j <= n; ++j) R[static_cast<std::size_t>(j - 2)] = c.real(j);
            }
            int words = 0;
            if (!size_of(routine, words)) return failed();
            sum += words;
        } else if (id == current) {
            sum += std::max(n + 6, 11);
            ++ncurrent;
        } else if (id == fluidint) {
            R.assign(9, 0.0);
            R[0] = 10;
            R[3] = c.real(2);
            int words = 0;
            if (!size_of(LOAI10, words)) return failed();
            sum += words + 10;
        } else {
            for (int k = 0; k < 3; ++k)
                if (id == shared[k]) shared_words[k] = n + 1;
        }
    }
    sum += (shared_words[0] + shared_words[1] + shared_words[2]) * ncurrent;
    if (sum > std::numeric_limits<std::int32_t>::max()) {
        error_in(LPU, "LOASIZ");
        unit_write(LPU, "   Words of wave and current data : " + std::to_string(sum) + " exceed 2147483647");
        sum = 0;
        return failed();
    }
    return static_cast<int>(sum);
}

void LOAINI(double* R, const std::int32_t* LOAUNT, int LPU, int& IERR) {
    const int type = nint_code(R[0]);
    LoadTypeRoutine routine = wave_type_routine(type);
    if (routine == nullptr) {
        load_type_fault(LPU, "LOAINI", illegal_load_type(type));
        --IERR;
        return;
    }
    int size = 0, e = 0;
    routine(R, "INIT", size, LOAUNT, LPU, e);
    if (e != 0) {
        error_in(LPU, "LOAINI");
        IERR = -1;
    }
}

} // namespace zerin

/*
 * Builds a results file from a DynFileSpec by booking the arrays in a local word block, filling
 * them and storing them through the file library. Control values and labels are set first, because
 * the control and structure stores write what the arrays hold at that moment. The series then pass
 * through the single DYNRES buffer, which is refilled for each record. sine_spec supplies a
 * ready-made description.
 */
#include "run_modes/dynres/dyn_file_maker.hpp"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "records/dynamic_results.hpp"
#include "workarray/array_access.hpp"
#include "workarray/class_storage.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "workarray/raf_library.hpp"
#include "workarray/work_checks.hpp"

namespace zerin::testing {

// SPEC.values needs a series for each label, and each series a value for every time that is
// stored.
bool write_dyn_file(const std::string& PATH, const DynFileSpec& SPEC) {
    constexpr int kUnit = 61;
    constexpr int kLpu = 6;
    const int nres = static_cast<int>(SPEC.labels.size());
    const int nstep = static_cast<int>(SPEC.times.size());
    const int npack = SPEC.npack > 0 ? SPEC.npack : 1;
    // Rounds up: 1024 steps at 1000 a record give 2023 / 1000 = 2 records.
    const int records = SPEC.records >= 0 ? SPEC.records : (nstep + npack - 1) / npack;
    const std::int64_t nw = 4'000'000;
    std::vector<std::int32_t> block(static_cast<std::size_t>(nw), 0);
    std::int32_t* iw = block.data();
    auto* rw = reinterpret_cast<double*>(iw);
    int e = 0;
    AROPEN(iw, static_cast<int>(nw), dynres_array_names(), 8, kDynResArrays, 0, kLpu, e);
    book_zeroed(iw, "MSTRU", 310, "CTRL", "IN", kLpu, e);
    book_zeroed(iw, "MPDYNR", nres + 1, "STRU", "IN", kLpu, e);
    book_zeroed(iw, "MDYNR", 4 * nres + 1, "STRU", "IN", kLpu, e);
    // Without channels one word is still booked, so the array never has length zero.
    book_zeroed(iw, "ICDYNR", std::int64_t{SPEC.ncol} * nres + (nres == 0 ? 1 : 0), "STRU", "IN", kLpu, e);
    book_zeroed(iw, "DYNRES", std::int64_t{nres + 1} * npack, "POST", "SP", kLpu, e);
    if (e != 0) return false;
    std::int32_t* mstru = ar_ref<std::int32_t>(iw, rw, "MSTRU").data();
    STROPN(mstru, 310, 1, 1, kLpu, e);
    // A non-negative SPEC value replaces the true count in the control record only; the arrays
    // keep their real sizes.
    PTSTRU(mstru, "nDynRes", SPEC.ndynres_stored >= 0 ? SPEC.ndynres_stored : nres, kLpu, e);
    PTSTRU(mstru, "nDRpack", SPEC.npack, kLpu, e);
    PTSTRU(mstru, "nDRStep", SPEC.nstep_stored >= 0 ? SPEC.nstep_stored : nstep, kLpu, e);
    PTSTRU(mstru, "nCol", SPEC.ncol_stored, kLpu, e);
    PTSTRU(mstru, "LOADST", records, kLpu, e);
    std::int32_t* mp = ar_ref<std::int32_t>(iw, rw, "MPDYNR").data();
    // Channel starts count from 1 in steps of 4, with one closing entry: two channels give 1, 5,
    // 9.
    for (int c = 0; c <= nres; ++c) mp[c] = 1 + 4 * c;
    std::int32_t* lab = ar_ref<std::int32_t>(iw, rw, "ICDYNR").data();
    for (int c = 0; c < nres; ++c)
        for (int k = 0; k < SPEC.ncol; ++k) {
            const std::string& s = SPEC.labels[static_cast<std::size_t>(c)];
            // One character per word, cut or blank-padded to ncol; the unsigned cast keeps codes
            // above 127 positive.
            lab[static_cast<std::ptrdiff_t>(c) * SPEC.ncol + k] =
                k < static_cast<int>(s.size()) ? static_cast<unsigned char>(s[static_cast<std::size_t>(k)])
                                               : ' ';
        }
    INIRAF("NEW", PATH, records + 122, kUnit, kLpu, kLpu, e);
    if (e != 0) return false;
    ARSTOR(iw, rw, "**Overwrite control data*", 0, kUnit, kLpu, e);
    ARSTOR(iw, rw, "**Store structure data **", 0, kUnit, kLpu, e);
    for (int r = 1; r <= records && e == 0; ++r) {
        float* rec = ar_ref<float>(iw, rw, "DYNRES").data();
        // Clears the previous record's values, so a partly filled last record ends in zeros.
        std::fill(rec, rec + static_cast<std::ptrdiff_t>(nres + 1) * npack, 0.0f);
        for (int s = 0; s < npack; ++s) {
            const int k = (r - 1) * npack + s;
            if (k >= nstep) break;
            // A step takes nres + 1 values, its time first and then the channels.
            rec[static_cast<std::ptrdiff_t>(s) * (nres + 1)] = SPEC.times[static_cast<std::size_t>(k)];
            for (int c = 0; c < nres; ++c)
                rec[static_cast<std::ptrdiff_t>(s) * (nres + 1) + 1 + c] =
                    SPEC.values[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)];
        }
        ARSTOR(iw, rw, "**Store result data    **", r, kUnit, kLpu, e);
    }
    // A separate code keeps an earlier store error from being overwritten by the close.
    int ec = 0;
    RAFCLS(kUnit, ec);
    return e == 0 && ec == 0;
}

DynFileSpec sine_spec() {
    DynFileSpec s;
    s.labels = {"Nodal   Displacement  Node        101 Dof  3"};
    s.npack = 1000;
    for (int k = 1; k <= 1024; ++k) {
        // The step is a power of two, so the times are exact in single precision; 16 steps make
        // one period.
        const float t = static_cast<float>(k - 1) * 0.0625f;
        s.times.push_back(t);
    }
    s.values.emplace_back();
    for (float t : s.times) s.values[0].push_back(static_cast<float>(2.0 * std::sin(2.0 * M_PI * t)));
    return s;
}

} // namespace zerin::testing

/*
 * Exports the series matrix either as one time-series file with a contents list (DynRes22) or as
 * one text file per channel (DynRes23). Both read ALL_TS by columns of N values, times first, and
 * take each channel's name from a label stored one character per word. DynRes22 first settles a
 * single step for all channels, resampling them if the times are uneven, because the step is
 * written with each series as one number. DynRes23 writes the times beside the values and needs no
 * resampling. DynRes22 squeezes the labels in place; DynRes23 uses them as they stand.
 */
#include "run_modes/dynres/series_export.hpp"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "common/files.hpp"
#include "common/text_utils.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "run_modes/dynres/time_series.hpp"
#include "run_modes/dynres/timeseries_file.hpp"

namespace zerin {
namespace {

constexpr int kContentsUnit = 73;
constexpr int kTextWords = 10; // words of a channel's text in the time-series file
constexpr std::int32_t kBlank = ' ';

// The prefix without the blanks around it.
std::string trimmed_prefix(std::string_view PREFIX) {
    // Positions are one-based with 0 for an all-blank text: "  ab " gives first 3 and last 4,
    // hence two characters from index 2.
    const int first = IFNBLK(PREFIX), last = LENNBL(PREFIX);
    if (first == 0) return {};
    return std::string(
        PREFIX.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1)));
}

std::int32_t* label_of(std::int32_t* ICDYNR, int i, int NCOL) {
    return ICDYNR + static_cast<std::ptrdiff_t>(i - 1) * NCOL;
}

std::string without_trailing_blanks(const std::string& s) {
    return s.substr(0, static_cast<std::size_t>(LENNBL(s)));
}

} // namespace

// Reduces each run of blanks to one blank and refills the tail, so the label keeps its NCOL words:
// "A", blank, blank, "B" becomes "A", blank, "B", blank. A leading run also leaves one blank.
// Since out never passes i, the copy can run in place, and squeezing twice changes nothing more.
void squeeze_label(std::int32_t* LABEL, int NCOL) {
    int out = 0;
    bool after_blank = false;
    for (int i = 0; i < NCOL; ++i) {
        const bool blank = LABEL[i] == kBlank;
        if (blank && after_blank) continue;
        LABEL[out++] = LABEL[i];
        after_blank = blank;
    }
    std::fill(LABEL + out, LABEL + std::max(NCOL, out), kBlank);
}

void Dynres22b(std::int32_t* LABEL, int NCOL, std::string& TEXT, int LPU, int& IERR) {
    TEXT.assign(kMaxLabelChars, ' ');
    int e = 0;
    // A length outside the range skips the squeeze, so the label is not touched before INT2CH gets
    // the same NCOL.
    if (NCOL >= 1 && NCOL <= kMaxLabelChars) squeeze_label(LABEL, NCOL);
    INT2CH(TEXT, LABEL, NCOL, LPU, e);
    if (e != 0) {
        if (LPU > 0) {
            unit_write(LPU, "");
            unit_write(LPU, "  *** ERROR IN Dynres22b ***");
        }
        IERR -= 1;
    }
}

void DynRes22a(std::int32_t* LABEL, std::int32_t* CHTEXT, int NCOL, int& NTEXT, int LPU, int& IERR) {
    std::string text;
    Dynres22b(LABEL, NCOL, text, LPU, IERR);
    // Ten words take the first 40 characters of the text; a longer label is cut here but stays
    // whole in the contents list.
    std::memcpy(CHTEXT, text.data(), 4 * kTextWords);
    NTEXT = kTextWords;
}

void DynRes22(int NDYNRES, int N, const float* ALL_TS, std::int32_t* ICDYNR, int NCOL,
              std::string_view PREFIX, int LUOUT, int LPU, int& IERR) {
    constexpr const char* kLine = "DynRes22";
    // -- what one time-series file cannot hold is refused before anything is written --
    if (NDYNRES > kTsfMaxSeries)
        return dynres_failure(
            LPU, kLine, {"   More channels than a time-series file holds (512):" + ed::I(NDYNRES, 10)}, IERR);
    if (N < 2) return dynres_failure(LPU, kLine, {"   Fewer than two time steps    :" + ed::I(N, 10)}, IERR);
    if (N > kMaxSeriesSteps)
        return dynres_failure(LPU, kLine, {"   More steps than 500,000      :" + ed::I(N, 10)}, IERR);

    // -- the export step: the eleventh step, the first one in shorter series --
    const float* t = ALL_TS;
    // The eleventh step needs t[11], hence at least 12 points; the check for N < 2 above makes
    // t[1] valid for the shorter series.
    float step = N >= 12 ? t[11] - t[10] : t[1] - t[0];
    int len = N;
    float heq = 0.0f;
    int neq = N;
    EqualStep(t, N, heq, neq);
    // N points span N - 1 steps, so a count of N - 1 or more passes as even: for N = 100, neq = 99
    // keeps the data and neq = 98 resamples.
    const bool uneven = N > neq + 1;
    if (uneven) {
        uneven_notice(N, neq, heq, heq);
        step = heq;
        // From here len, not N, is the number of values written; it is below N, so the buffer of N
        // values is large enough.
        len = neq;
    }

    // -- the files --
    const std::string prefix = trimmed_prefix(PREFIX);
    std::string name = prefix + "_Kestrunes.ts";
    // Pads the name with blanks to the label length; the max keeps a longer name from being cut.
    name.resize(std::max<std::size_t>(name.size(), kMaxLabelChars), ' ');
    // Failures of the called routines gather in this local counter, so an error already in IERR
    // does not stop the export.
    int e = 0;
    OPNTSF(LUOUT, name, 1, LPU, e);
    if (e != 0) return dynres_failure(LPU, kLine, {}, IERR);
    const std::int32_t file_text[kTextWords] = {};
    TSFINI(LUOUT, kTextWords, file_text, LPU, e);
    if (e != 0) return dynres_failure(LPU, kLine, {}, IERR);
    if (!open_fresh(kContentsUnit, prefix + "_Kestrunes_Contents.txt"))
        return dynres_failure(LPU, kLine, {"   Cannot open " + prefix + "_Kestrunes_Contents.txt"}, IERR);
    unit_write(kContentsUnit, " ==== Contents of Kestrunes plot file ====");
    unit_write(kContentsUnit, "");

    // -- one series per channel --
    std::vector<float> values(static_cast<std::size_t>(N));
    for (int i = 1; i <= NDYNRES; ++i) {
        std::int32_t* label = label_of(ICDYNR, i, NCOL);
        std::string text;
        // Squeezes the stored label as a side effect, so the second conversion in DynRes22a starts
        // from the same squeezed text.
        Dynres22b(label, NCOL, text, LPU, e);
        if (e != 0) return dynres_failure(LPU, kLine, {}, IERR);
        unit_write(kContentsUnit, ed::I(i, 6) + ": " + without_trailing_blanks(text));
        std::int32_t chtext[kTextWords];
        int ntext = 0;
        DynRes22a(label, chtext, NCOL, ntext, LPU, e);
        if (e != 0) return dynres_failure(LPU, kLine, {}, IERR);
        // Column i starts at i * N because column 0 holds the times; N must therefore be the row
        // count ALL_TS was laid out with. The copy is needed since Resample works in place and
        // ALL_TS is read-only.
        SeriesCopy(ALL_TS + static_cast<std::ptrdiff_t>(i) * N, values.data(), N, 1);
        if (uneven) {
            Resample(values.data(), t, N, heq, neq, e);
            if (e != 0) return dynres_failure(LPU, kLine, {}, IERR);
        }
        WTS(LUOUT, i, 1, ntext, len, step, chtext, values.data(), LPU, e);
        if (e != 0) return dynres_failure(LPU, kLine, {}, IERR);
    }
    CLSTSF(LUOUT, 1, LPU, e);
    if (e != 0) return dynres_failure(LPU, kLine, {}, IERR);
    unit_write(kContentsUnit, "");
    unit_write(kContentsUnit, " =============== E O F ==================");
    unit_close(kContentsUnit);
}

void DynRes23(int NDYNRES, int N, const float* ALL_TS, std::int32_t* ICDYNR, int NCOL,
              std::string_view PREFIX, int LUOUT, int LPU, int& IERR) {
    constexpr const char* kLine = "DynRes23";
    const std::string prefix = trimmed_prefix(PREFIX);
    for (int i = 1; i <= NDYNRES; ++i) {
        std::string text(kMaxLabelChars, ' ');
        int e = 0;
        INT2CH(text, label_of(ICDYNR, i, NCOL), NCOL, LPU, e);
        if (e != 0) return dynres_failure(LPU, kLine, {}, IERR);
        // -- the label in the file name: inner blanks to "_"; no separator may make it a path --
        std::string part = without_trailing_blanks(text);
        const int first = IFNBLK(part);
        for (std::size_t k = 0; k < part.size(); ++k) {
            char& c = part[k];
            // IFNBLK is one-based and k zero-based, so k >= first means past the first non-blank:
            // in "  A B" first is 3, the blanks at 0 and 1 stay and the one at 3 becomes "_".
            // Slashes are replaced at any position.
            if ((c == ' ' && static_cast<int>(k) >= first) || c == '/' || c == '\\') c = '_';
        }
        const std::string file = prefix + "_" + part + ".plo";
        if (!open_fresh(LUOUT, file)) return dynres_failure(LPU, kLine, {"   Cannot open " + file}, IERR);
        const float* v = ALL_TS + static_cast<std::ptrdiff_t>(i) * N;
        for (int k = 0; k < N; ++k)
            unit_write(LUOUT, ed::F(ALL_TS[k], 18, 8) + "\t" + ed::E(v[k], 18, 8, 0, 1));
    }
}

} // namespace zerin

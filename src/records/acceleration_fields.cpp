/*
 * Copies two kinds of input records into slots of fixed size, one slot per record in reading
 * order. Both processors walk their records with a RecordCursor, check each before storing it, and
 * stop at the first fault through a Faults object that writes the message and sets IERR. Slots
 * filled before a fault stay filled. The two adapters at the end fetch sizes and arrays from the
 * model phase and are handed out by name in a table.
 */
#include "input/input_value_keys.hpp"
#include "loads/mass/mass_value_keys.hpp"
#include "loads/wind/wind_value_keys.hpp"
#include "records/acceleration_fields.hpp"
#include "common/nearest_integer.hpp"

#include <algorithm>
#include <string>

#include "records/groups.hpp"
#include "records/record_conventions.hpp"
#include "workarray/array_access.hpp"

namespace zerin {

namespace {

const std::string kTooFewGiven = "   Too few parameters given      : ";
const std::string kKeywordType = "   Illegal Keyword  Type                 : ";

// The fault forms of one processor NAME reading KEYWORD.
struct Faults {
    // IERR is held by reference, so a fault raised here is seen by the caller at once.
    std::string_view name, keyword;
    int LPU;
    int& IERR;
    // the error line alone
    void alone() {
        error_in(LPU, name);
        IERR = -1;
    }
    void too_few(int n) {
        alone();
        read_error(LPU, keyword, {detail_line(kTooFewGiven, n)});
    }
    void detail(const std::string& text, std::int64_t v) {
        alone();
        quoted_read_error(LPU, keyword, {detail_line(text, v)});
    }
};

} // namespace

void Pro_AccField(const RecordStore& S, int nAccFld, int MxAccFld, int NLDCS, Ref1<double> ACCFIELD,
                  Ref1<std::int32_t> MACCF_LC, int LPU, int& IERR) {
    Faults f{"Pro_AccField ", "ACCFIELD", LPU, IERR};
    RecordCursor c(S, "ACCFIELD", LPU, IERR);
    int k = 0;
    while (c.next()) {
        const int n = c.n();
        if (n < 9) return f.too_few(n);
        // Compared with the value before the reads, because IERR may already be nonzero on entry.
        const int start = IERR;
        const int lc = c.integer(1), type = c.integer(2), load = c.integer(3);
        if (IERR != start) return f.alone();
        if (lc < 1 || lc > NLDCS) return f.detail("   Illegal Load Case                     : ", lc);
        // Zero marks a load case without a field. The array is not cleared here, so it must come
        // in zeroed.
        if (MACCF_LC(lc) > 0) return f.detail("   Accfield already defined for loadcase : ", lc);
        if (type != 2) return f.detail(kKeywordType, type);
        if (load != 1) return f.detail("   Illegal Load Type                     : ", load);
        if (k >= nAccFld) return f.alone(); // more records than the fields were booked for
        ++k;
        MACCF_LC(lc) = k;
        // With MxAccFld = 10, field 3 starts at word 21.
        double* field = ACCFIELD.at((static_cast<std::int64_t>(k - 1) * MxAccFld) + 1);
        // The load case number is left out, so word 1 of the slot is the type. A record of 9
        // values fills 8 words; the rest of a longer slot is not touched.
        const int m = std::min(n - 1, MxAccFld);
        for (int i = 0; i < m; ++i) field[i] = c.real(i + 2);
    }
    // Fewer records than booked fields is a fault as well.
    if (k != nAccFld) f.alone();
}

void Pro_Occurrence(const RecordStore& S, int nOccurs, int MxOccPr, Ref1<double> OCCURS, int& iActOcc,
                    int LPU, int& IERR) {
    Faults f{"Pro_Occurrence", "OCCURREN", LPU, IERR};
    iActOcc = 0;
    RecordCursor c(S, "OCCURREN", LPU, IERR);
    int k = 0;
    while (c.next()) {
        const int n = c.n();
        if (n < 2) return f.too_few(n);
        const int start = IERR;
        const int id = c.integer(1), type = c.integer(2);
        if (IERR != start) return f.alone();
        if (type == 1) {
            iActOcc = id;
        } else if (type == 2) {
            // Two values are enough to activate an occurrence, but a definition needs five.
            if (n < 5) return f.too_few(n);
            if (k >= nOccurs) return f.alone(); // more definitions than occurrences were booked
            ++k;
            double* occ = OCCURS.at((static_cast<std::int64_t>(k - 1) * MxOccPr) + 1);
            // Here the ID is stored too, as word 1 of the slot; the search at the end relies on
            // it.
            const int m = std::min(n, MxOccPr);
            for (int i = 0; i < m; ++i) occ[i] = c.real(i + 1);
        } else {
            return f.detail(kKeywordType, type);
        }
    }
    // An ID below 1 counts as no activation and is not looked up.
    if (iActOcc < 1) return;
    // Searching after the last record lets an activating record stand before the definition it
    // refers to.
    for (int j = 0; j < nOccurs; ++j)
        if (nint_code(OCCURS((static_cast<std::int64_t>(j) * MxOccPr) + 1)) == iActOcc) return;
    f.detail("   Activating nonexistent ID             : ", iActOcc);
}

namespace {

void a_Pro_AccField(ModelPhase& M) {
    Pro_AccField(M.store(), M.geti(key::nAccFld), M.geti(key::MxAccFld), M.geti(key::NLDCS),
                 M.reals("ACCFIELD"), M.ints("MACCF_LC"), M.LPU, M.IERR);
}

void a_Pro_Occurrence(ModelPhase& M) {
    Pro_Occurrence(M.store(), M.geti(key::nOccurs), M.geti(key::MxOccPr), M.reals("OCCURS"), M.IACTOC, M.LPU,
                   M.IERR);
}

} // namespace

std::vector<InpproService> acceleration_field_routines() {
    return {{"Pro_AccField", a_Pro_AccField}, {"Pro_Occurrence", a_Pro_Occurrence}};
}

} // namespace zerin

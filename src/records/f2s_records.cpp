/*
 * Packs the F2S records into one array of reals and gathers the export settings. Pro_F2S appends
 * each record's words to F2SDATA, with MPF2SDAT marking where each record starts, and collects
 * settings and right-hand side counts in a local F2SValues. These values reach MSTRU only after
 * the last record is accepted, so a fault in a record leaves the named values unwritten.
 */
#include "records/f2s_records.hpp"

#include <string>

#include "common/control_blocks.hpp"
#include "common/lists.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/record_conventions.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

// Named values of the F2S option and their defaults.
struct F2SValues {
    // The three right-hand side counts add up over all records; the other values are overwritten,
    // so the last record that gives one decides.
    int iF2S_SW = 0, nRHside = 0, nForRHS = 0, nAccRHS = 0, iF2S_ID = 0, nF2S_Att = 3, iF2SMeth = 11,
        iF2SAng = 0;
    double F2SStScl = 1.12;
};

} // namespace

void Pro_F2S(const RecordStore& S, int nF2Sdata, Ref1<std::int32_t> MPF2SDAT, Ref1<double> F2SDATA, int NEL,
             Ref1<const std::int32_t> MELEX, Ref1<std::int32_t> MSTRU, int LPU, int& IERR) {
    F2SValues v;
    MPF2SDAT(1) = 1;
    const int start = IERR;
    // An empty detail writes just the error line, used where there is no record value to show.
    auto fail = [&](const std::string& detail) {
        error_in(LPU, "Pro_F2S");
        if (!detail.empty()) read_error(LPU, "F2S", {detail});
        IERR = -1;
    };
    auto fail_type = [&](int option) {
        error_in(LPU, "Pro_F2S");
        quoted_read_error(LPU, "F2S", {value_line("   Illegal ID List Type                  : ", option)});
        IERR = -1;
    };
    // number of degrees of freedom named by the non-zero digits of CODE
    auto digits = [&](int code) {
        // Only the count is wanted; the list of directions is needed for the call and then
        // discarded.
        int nd = 0, e = 0;
        int list[6] = {};
        DOFDEC(code, nd, list, LPU, e);
        return nd;
    };
    RecordCursor c(S, "F2S", LPU, IERR);
    int k = 0;
    while (c.next()) {
        const int n = c.n();
        if (n <= 0) return fail(value_line("   Too few parameters given      : ", n));
        // The check comes before k is used as an index, because the end position k + 1 must stay
        // within the nF2Sdata + 1 entries of MPF2SDAT.
        if (++k > nF2Sdata) return fail("");
        const int option = c.integer(1);
        if (IERR != start) return; // no 32-bit number: the cursor has written the error
        double* entry = F2SDATA.at(MPF2SDAT(k));
        int words = 0;
        switch (option) {
        case 1:
            v.iF2S_SW = 1;
            if (c.has(2)) v.iF2S_ID = c.integer(2);
            if (c.has(3)) v.nF2S_Att = c.integer(3);
            // The first word tells a reader the kind of entry: -1.0 for this option, 1.0 or 2.0
            // for the two forms of option 2.
            entry[0] = -1.0;
            words = 1;
            break;
        case 2: {
            const int sub = c.integer(2);
            if (IERR != start) return;
            if (sub != 1 && sub != 2) return fail_type(option);
            // Form 1 needs an element and a code after the two selectors, form 2 only a code.
            if (n < (sub == 1 ? 4 : 3)) return fail(value_line("   Too few parameters given      : ", n));
            if (sub == 1) {
                const int ext = c.integer(3), code = c.integer(4);
                if (IERR != start) return;
                if (ext <= 0) return fail(value_line("   Illegal Elem  ID        : ", ext));
                const int e = find_external(ext, MELEX, NEL);
                if (e < 1) return fail(value_line("   Nonexisiting  Elem ID        : ", ext));
                const int nd = digits(code);
                // The entry holds the internal element index, not the external number from the
                // record, stored as a real like the code beside it.
                entry[0] = 1.0, entry[1] = e, entry[2] = code;
                v.nRHside += nd, v.nForRHS += nd;
            } else {
                const int code = c.integer(3), extra = c.has(4) ? c.integer(4) : 0;
                if (IERR != start) return;
                const int nd = digits(code);
                entry[0] = 2.0, entry[1] = code, entry[2] = extra;
                v.nRHside += nd, v.nAccRHS += nd;
            }
            words = 3;
            break;
        }
        case 3:
            if (c.has(2)) v.iF2SMeth = c.integer(2);
            // The scale is taken only with method 12; for other methods a third value is ignored.
            if (v.iF2SMeth == 12 && c.has(3)) v.F2SStScl = c.real(3);
            break;
        case 4:
            if (c.has(2)) v.iF2SAng = c.integer(2);
            break;
        default:
            return fail_type(option);
        }
        // Catches failed reads in options 1, 3 and 4, which do not test the flag themselves.
        if (IERR != start) return;
        // Options 3 and 4 add no words, so their start and end coincide. Records with options 1, 2
        // and 3 in that order give the positions 1, 2, 5, 5.
        MPF2SDAT(k + 1) = MPF2SDAT(k) + words;
    }
    // -- named values --
    int e = 0;
    const std::pair<ValueKey, int> ints[] = {{key::iF2S_SW, v.iF2S_SW},   {key::nRHside, v.nRHside},
                                             {key::nForRHS, v.nForRHS},   {key::nAccRHS, v.nAccRHS},
                                             {key::iF2S_ID, v.iF2S_ID},   {key::nF2S_Att, v.nF2S_Att},
                                             {key::iF2SMeth, v.iF2SMeth}, {key::iF2SAng, v.iF2SAng}};
    // All writes share the flag e, so one test after the last of them covers the whole group.
    for (const auto& [name, value] : ints) PTSTRU(MSTRU, name, value, LPU, e);
    PTTSTR(MSTRU, key::F2SStScl, v.F2SStScl, LPU, e);
    if (e != 0 || v.nForRHS + v.nAccRHS != v.nRHside) return fail("");
    unit_write(LUNITS.LTO, " F2S  Method     : " + ed::I(v.iF2SMeth, 12));
    unit_write(LUNITS.LTO, " F2S  ScaleFact  : " + ed::F(v.F2SStScl, 12, 3));
}

// -- the model phase's adapter --

namespace {

void a_Pro_F2S(ModelPhase& M) {
    Pro_F2S(M.store(), M.geti(key::nF2Sdata), M.ints("MPF2SDAT"), M.reals("F2SDATA"), SIZCTL.NEL,
            M.ints("MELEX"), M.mstru(), M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> f2s_record_routines() {
    return {{"Pro_F2S", a_Pro_F2S}};
}

} // namespace zerin

/*
 * Fills the spring-force words per element and the controller rows from two kinds of record.
 * History-driven forces are stored first and controllers second, so an element named by both ends
 * with the control type as its kind. A controller is put together in a local row, checked against
 * the element and node tables, and only then copied to CTRLDATA; its running number goes into the
 * words of the elements it drives and links the two tables. The first fault ends the pass, and
 * whatever was stored before it stays in the tables.
 */
#include "input/input_value_keys.hpp"
#include "loads/wind/wind_value_keys.hpp"
#include "records/spring_forces.hpp"
#include "common/element_types.hpp"
#include "common/nearest_integer.hpp"

#include <algorithm>
#include <string>

#include "common/control_blocks.hpp"
#include "common/files.hpp"
#include "input/file_names.hpp"
#include "loads/wind/control/control_commands.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/groups.hpp"
#include "records/record_conventions.hpp"
#include "workarray/array_access.hpp"

namespace zerin {
namespace {

// Types 3 and 4 build their whole row of MxCtrlPr words in a buffer of this size, so it is also
// the upper limit for MxCtrlPr there.
constexpr int kRow = 1200;    // words of a controller row
constexpr int kMaxListed = 9; // elements of a type-3 controller

// Where the values of a type-3 CONTROL record that follow its element list (k elements, values 3 to
// k + 2) go in the controller row: COUNT values from value k + AFTER on into row words WORD on (0-based).
struct ControllerField {
    int after;
    int word;
    int count;
    bool integer; // taken as integers (node and element numbers), else as given
};
// Positions count from k because the element list before them varies in length. With k = 2, value
// 6 goes to row[14], value 7 to row[15], value 8 to row[21] and values 9 to 13 to row[23] to
// row[27].
constexpr ControllerField kType3Fields[] = {
    {4, 14, 1, true},  // a node (checked against the model below)
    {5, 15, 1, true},  // an element (checked below)
    {6, 21, 1, true},  // an element (checked below)
    {7, 23, 5, false}, // five values as given
};

// Wider than the test for controllers: beams and spudcans can take a history-driven force but
// cannot be driven by a controller.
bool spring_type(int t) {
    return is_curve_spring(t) || t == kSpudcanType || t == kSpringToGroundType || t == kBeamType;
}
bool spring_material(int m) {
    return m == 9 || m == 8 || m == 3 || m == 5;
}
// A spring that a controller may drive.
bool controlled_spring(const SpringTables& T, int e) {
    const int t = T.MELTYP(e), m = T.MATYP(T.MELMAT(e));
    return (is_curve_spring(t) || t == kSpringToGroundType) && (m == 3 || m == 5);
}

} // namespace

// nSprForc only switches the first pass on, whereas nControl must equal the number of CONTROL
// records. Neither table is cleared here, so words that no record sets keep what the caller put
// there.
void Pro_SprFrc(const RecordStore& S, const SpringTables& T, int MXSPRFRC, Ref1<double> SPRFRC, int nControl,
                int MxCtrlPr, Ref1<double> CTRLDATA, int nSprForc, Ref1<const std::int32_t> ICFILE, int LPU,
                int& IERR) {
    std::string_view keyword = "SPRIFORC";
    // Reports the routine name without a detail line and sets IERR to -1, whatever value a failed
    // read left in it.
    auto alone = [&] {
        error_in(LPU, "Pro_SprFrc");
        IERR = -1;
    };
    // The keyword is captured by reference, so once it changes to CONTROL below, the same helper
    // quotes the right record.
    auto fail_line = [&](const std::string& line) {
        alone();
        quoted_read_error(LPU, keyword, line);
    };
    auto fail = [&](std::string_view text, std::int64_t v) { fail_line(detail_line(text, v)); };
    // word W of element e's parameters
    auto word = [&](int e, int w) -> double& {
        // The product is formed in 64 bits because elements times words per element can exceed an
        // int. With 30 words per element, word 1 of element 2 is entry 31.
        return SPRFRC((static_cast<std::int64_t>(e - 1) * MXSPRFRC + w - 1) + 1);
    };
    // the parameter position must leave words P+1 and P+13 inside the element's MXSPRFRC words
    auto position_ok = [&](int p) { return p >= 0 && p + 13 <= MXSPRFRC; };
    if (nSprForc >= 1) {
        ExternalIndex elements(T.MELEX, T.NEL); // element lists: one index, not a search per number
        RecordCursor c(S, keyword, LPU, IERR);
        while (c.next()) {
            // A failed read shows only as a change of IERR, so the value at the start of the
            // record is kept and compared after each group of reads, before the numbers are used.
            const int start = IERR;
            const int n = c.n();
            if (n < 3) return fail("   Too few parameters given              : ", n);
            if (n > T.NEL + 3) return fail("   Too many elements specified           : ", n - 3);
            const int p = c.integer(1), h = c.integer(3); // a history number is whole
            if (IERR != start) return alone();
            const double f = c.real(2);
            const int row = find_external(h, T.MEXHST, T.NTHIST);
            if (row < 1) return fail("   Nonexsisting History ID               : ", h);
            if (!position_ok(p)) return fail("   Illegal parameter position            : ", p);
            // The history is stored as its row in the table, not as the external number from the
            // record. An element named twice simply gets the same words again.
            auto set = [&](int e) {
                word(e, 1) = 1.0;
                word(e, p + 1) = f;
                word(e, p + 13) = row;
            };
            // A record without an element list applies to all suitable springs, and the others are
            // passed over without a message.
            if (n == 3) {
                for (int e = 1; e <= T.NEL; ++e)
                    if (spring_type(T.MELTYP(e)) && spring_material(T.MATYP(T.MELMAT(e)))) set(e);
                continue;
            }
            for (int j = 4; j <= n; ++j) {
                const int ext = c.integer(j);
                if (IERR != start) return alone();
                if (ext < 1) return fail("   Illegal external element number       : ", ext);
                const int e = elements.find(ext);
                if (e < 1) return fail("   Nonexsisting external element number  : ", ext);
                // In an explicit list an element that is no spring is skipped silently, but a
                // spring of an unsuitable material is an error. The type test must therefore come
                // first.
                if (!spring_type(T.MELTYP(e))) continue;
                if (!spring_material(T.MATYP(T.MELMAT(e))))
                    return fail("   Illegal element/material type for element: ", ext);
                set(e);
            }
        }
    }
    if (nControl < 1) return;
    keyword = "CONTROL";
    // Counts the accepted controllers and doubles as the 1-based row number in CTRLDATA.
    int count = 0;
    std::vector<double> row(kRow);
    RecordCursor c(S, keyword, LPU, IERR);
    while (c.next()) {
        const int start = IERR;
        const int n = c.n();
        if (n < 1) return fail("   Too few parameters given              : ", n);
        // The buffer is shared by all records, so it is cleared to keep words of the previous
        // controller out of this one.
        std::fill(row.begin(), row.end(), 0.0);
        const int type = c.integer(1);
        if (IERR != start) return alone();
        // an element given by its external number that a controller drives
        auto driven = [&](int ext, int& e) {
            e = find_external(ext, T.MELEX, T.NEL);
            if (e < 1) return fail("   Nonexsisting external element number  : ", ext), false;
            if (!controlled_spring(T, e))
                return fail("   Illegal element/material type for element: ", ext), false;
            return true;
        };
        auto node_ok = [&](int ext) {
            if (find_external(ext, T.MNPEX, T.NNP) >= 1) return true;
            fail("   Nonexsisting Node ID                  : ", ext);
            return false;
        };
        int words = 0;             // row words copied into CTRLDATA
        std::vector<int> elements; // the driven elements
        // Types 3 and 4 keep this value, which puts the zero force in word 5 and the controller
        // number in word 17; type 2 replaces it with its own last value.
        int p = 4;                 // their parameter position
        if (type == 2) {
            if (n < 6) return fail("   Too few parameters given              : ", n);
            const int ext = c.integer(2), alg = c.integer(3), in = c.integer(4), out = c.integer(5),
                      dtype = c.integer(6);
            if (IERR != start) return alone();
            int e = 0;
            if (!driven(ext, e)) return;
            if (alg != 1) return fail("   Illegal Control Algorithm             : ", alg);
            if (in != 1 || out != 2)
                return fail_line("   Illegal combination of inp/outp contr : " + ed::I(in, 15) +
                                 ed::I(out, 15));
            if (dtype != 1 && dtype != 2) return fail("   Illegal Displacement Type             : ", dtype);
            // Displacement type 1 uses 10 values and type 2 uses 12, the last being the parameter
            // position; values beyond these are ignored. With 10, values 7 to 9 go to row[5] to
            // row[7], the element to row[8] and the position to row[9].
            words = dtype == 1 ? 10 : 12;
            if (n < words) return fail("   Too few parameters given              : ", n);
            const double head[5] = {2.0, double(alg), double(in), double(out), double(dtype)};
            std::copy(head, head + 5, row.begin());
            for (int j = 7; j < words; ++j) row[j - 2] = c.real(j); // values 7 .. n - 1 as given
            for (int j : dtype == 1 ? std::vector<int>{7} : std::vector<int>{7, 9}) {
                // Reads the node values a second time as whole numbers for the check. The IERR
                // test also catches a failed real read in the loop above.
                const int node = c.integer(j);
                if (IERR != start) return alone();
                if (!node_ok(node)) return;
            }
            p = c.integer(words);
            if (IERR != start) return alone();
            if (!position_ok(p)) return fail("   Illegal parameter position            : ", p);
            // The element is stored as its internal index, while the node numbers copied above
            // stay external.
            row[words - 2] = e;
            row[words - 1] = p;
            elements.push_back(e);
        } else if (type == 3 || type == 4) {
            // The lower limit is needed because row[33] is set below, the upper one because
            // MxCtrlPr words are copied out of the buffer.
            if (MxCtrlPr > kRow || MxCtrlPr < 34) return alone();
            words = MxCtrlPr;
            const double head[6] = {double(type), 7, 51, 179, 279, double(MxCtrlPr + 1)};
            std::copy(head, head + 6, row.begin());
            row[33] = MxCtrlPr;
            int b = 7;
            if (type == 3) {
                const int k = n >= 2 ? c.integer(2) : 0;
                if (IERR != start) return alone();
                // the record's list must fit the controller's element list
                if (k < 0 || k > kMaxListed) return fail("   Too many elements specified           : ", k);
                // The last field takes five values from k + 7 on and so ends at value k + 11.
                if (n < k + 11) return fail("   Too few parameters given              : ", n);
                row[6] = k;
                for (int j = 1; j <= std::min(k, 3); ++j) row[6 + j] = c.integer(2 + j);
                for (const ControllerField& f : kType3Fields)
                    for (int j = 0; j < f.count; ++j)
                        row[f.word + j] = f.integer ? c.integer(k + f.after + j) : c.real(k + f.after + j);
                if (IERR != start) return alone();
            } else {
                std::string file;
                int ierr = 0;
                INP_0200(view_head(ICFILE, 50), 50, "Control", file, LPU, ierr);
                if (ierr != 0) return alone();
                // A blank name in the run's file list leads to a prompt, and the reply is cut to
                // 256 characters.
                if (file.find_first_not_of(' ') == std::string::npos) {
                    WRPRMT(LUNITS.LTO, "Give Control Commands File        :  ");
                    if (unit_read(5, file) != 0) return alone(); // no answer: no file
                    if (file.size() > 256) file.resize(256);
                }
                // the header names the record's real length, which bounds everything stored in it
                CTR_0010(row.data(), MxCtrlPr, type, LPU, ierr);
                if (ierr == 0) Cmd_Read60(row.data(), file, 50, LPU, ierr);
                if (ierr != 0) return alone();
                // The block start is read back only after both calls have worked on the row, so
                // type 4 does not rely on the 7 that type 3 uses.
                b = nint_code(row[1]);
                // the block b .. b+15 that is read below must lie inside the row
                if (b < 1 || b + 15 > MxCtrlPr) return alone();
            }
            const int k = nint_code(row[b - 1]);
            if (k < 0 || k > kMaxListed || b + k > MxCtrlPr) return alone();
            for (int j = 1; j <= k; ++j) {
                int e = 0;
                if (!driven(nint_code(row[b - 1 + j]), e)) return;
                elements.push_back(e);
            }
            if (!node_ok(nint_code(row[b + 7]))) return;
            // For type 3, b is 7, so these are row[15] and row[21], and the node above is row[14],
            // matching kType3Fields. These two elements must exist but need not be springs.
            for (int w : {b + 9, b + 15}) {
                const int ext = nint_code(row[w - 1]);
                if (find_external(ext, T.MELEX, T.NEL) < 1)
                    return fail("   Nonexsisting external element number  : ", ext);
            }
        } else {
            return fail("   Illegal Control Type                  : ", type);
        }
        // Tested before anything of this record is stored, so no row past nControl is written.
        if (++count > nControl) return alone(); // more controllers than rows
        for (int e : elements) {
            word(e, 1) = type;
            word(e, p + 1) = 0.0;
            word(e, p + 13) = count;
        }
        std::copy(row.begin(), row.begin() + words,
                  CTRLDATA.at((static_cast<std::int64_t>(count - 1) * MxCtrlPr) + 1));
    }
    // Too many records already ended the pass above, so this catches too few.
    if (count != nControl) alone();
}

namespace {

// With nSprForc and nControl both below 1, Pro_SprFrc reads and writes none of the arrays handed
// over here.
void a_Pro_SprFrc(ModelPhase& M) {
    SpringTables T;
    T.NEL = M.geti(key::NEL);
    T.NNP = M.geti(key::NNP);
    T.NTHIST = M.geti(key::NTHIST);
    T.MELEX = M.ints("MELEX");
    T.MELMAT = M.ints("MELMAT");
    T.MELTYP = M.ints("MELTYP");
    T.MATYP = M.ints("MATYP");
    T.MNPEX = M.ints("MNPEX");
    T.MEXHST = ar_opt<std::int32_t>(M.IW, M.RW, "MEXHST");
    Pro_SprFrc(M.store(), T, M.geti(key::MxSprFrc), ar_opt<double>(M.IW, M.RW, "SPRFRC"),
               M.geti(key::nControl), M.geti(key::MxCtrlPr), ar_opt<double>(M.IW, M.RW, "CTRLDATA"),
               M.geti(key::nSprForc), M.ints("ICFILE"), M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> spring_force_routines() {
    return {{"Pro_SprFrc", a_Pro_SprFrc}};
}

} // namespace zerin

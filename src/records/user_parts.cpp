/*
 * Builds the part tables of the model phase from two passes over the input, and fills the names of
 * the integration-point results. A part's internal index is its place in the order of the PARTDATA
 * records. The list ids links the passes: rows of MPARTINF, label slots of ICPARTID and the values
 * put into MELPART all follow that index, so PARTDATA must be read to its end before a PARTELEM
 * record can be resolved. The adapters at the end fetch tables and sizes from the phase and pass
 * them on.
 */
#include "records/user_parts.hpp"

#include <algorithm>

#include <string>

#include "common/lists.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "records/group_names.hpp"
#include "records/phase_services.hpp"
#include "records/record_conventions.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"

namespace zerin {

// A fault ends the routine at once, and what earlier records wrote stays in the tables. Elements
// that no PARTELEM record selects keep the MELPART value they came with, since nothing is cleared
// here.
void Pro_Part_IpRes(const RecordStore& S, const ElementTables& T, int nUsrPart, Ref1<std::int32_t> MELPART,
                    Ref1<std::int32_t> ICPARTID, Ref1<std::int32_t> MPARTINF, Ref1<const std::int32_t> ICFILE,
                    int LRUFEM, Ref1<std::int32_t> MSCRA, int LPU, int& IERR) {
    auto alone = [&] {
        error_in(LPU, "Pro_Part_IpRes");
        IERR = -1;
    };
    auto fail = [&](std::string_view keyword, std::string_view text, int value) {
        alone();
        quoted_read_error(LPU, keyword, detail_line(text, value));
    };
    std::vector<std::int32_t> ids;
    RecordCursor d(S, "PARTDATA", LPU, IERR);
    while (d.next()) {
        const int start = IERR;
        const int n = d.n();
        if (n < 3) return fail("PARTDATA", "   Too few parameters specified          : ", n - 1);
        // the part tables hold nUsrPart parts
        if (static_cast<int>(ids.size()) >= nUsrPart) return alone();
        const int id = d.integer(1), a = d.integer(2);
        // a second part of one ID: its elements would all go to the first
        if (IERR == start && std::find(ids.begin(), ids.end(), id) != ids.end())
            return fail("PARTDATA", "   Part ID defined twice                 : ", id);
        // The size of ids is still the number of parts before this one: the first part gets words
        // 1 to 10, the second 11 to 20. The push_back must therefore stay below this line.
        std::int32_t* w = MPARTINF.at(10 * ids.size() + 1);
        w[0] = 1;
        // Mirrors 1 to 254, so 1 gives 254, 100 gives 155 and 254 gives 1. By the same rule 255
        // would give 0, hence its own case.
        w[1] = a >= 1 && a <= 254 ? 255 - a : a == 255 ? 1 : a;
        const int defaults[] = {0, 215, 0, 1, 1}; // B (required), C, D, E, F
        // A record of three values takes w[3] from defaults[1], which is 215. The first default is
        // a placeholder, as n is at least 3 here.
        for (int k = 3; k <= 7; ++k) w[k - 1] = k <= n ? d.integer(k) : defaults[k - 3];
        w[7] = w[8] = w[9] = 0;
        if (IERR != start) return alone();
        ids.push_back(id);
        std::string label = " Part ID :" + ed::I(id, 10);
        label.resize(40, ' ');
        set_name_slot(ICPARTID.data(), 40, static_cast<int>(ids.size()), label);
    }
    const int np = static_cast<int>(ids.size());
    // Surplus records were stopped inside the loop, so this test catches too few.
    if (np != nUsrPart) return alone();
    RecordCursor c(S, "PARTELEM", LPU, IERR);
    while (c.next()) {
        const int start = IERR;
        const int n = c.n();
        if (n < 2) return fail("PARTELEM", "   Too few parameters specified          : ", n - 1);
        const int id = c.integer(1), type = c.integer(2);
        if (IERR != start) return alone();
        // The place in ids, counted from 1, is the part index; 0 leads to the fault below.
        const int part = np > 0 && id > 0 ? LOCINT(id, ids.data(), np) : 0;
        if (part < 1) return fail("PARTELEM", "   Nonexsisting Part ID                  : ", id);
        const double* values = S.RW + c.pos() + 3; // value 3 on
        int count = 0, ierr = 0;
        switch (type) {
        case 1:
            Pro_Elm2ElmNo(values, n - 2, "PARTELEM", view_head(T.MELEX, T.NEL), T.NEL, count, MSCRA.data(),
                          T.NEL, LPU, ierr);
            break;
        case 2:
            Pro_Mat2ElmNo(values, n - 2, "PARTELEM", view_head(T.MEXMAT, T.NMA), view_head(T.MELMAT, T.NEL),
                          T.NMA, T.NEL, count, MSCRA.data(), T.NEL, LPU, ierr);
            break;
        case 3:
            Pro_Geo2ElmNo(values, n - 2, "PARTELEM", view_head(T.MEXGEO, T.NGE), view_head(T.MELGEO, T.NEL),
                          T.NGE, T.NEL, count, MSCRA.data(), T.NEL, LPU, ierr);
            break;
        case 4:
            for (int e = 1; e <= T.NEL; ++e) MSCRA(count++ + 1) = e;
            break;
        default:
            return fail("PARTELEM", "   Illegal ID List Type                  : ", type);
        }
        if (ierr != 0) return alone();
        // Records apply in input order, so an element selected for two parts ends up in the later
        // one.
        for (int k = 0; k < count; ++k) MELPART(MSCRA(k + 1)) = part;
    }
    int ierr = 0;
    Pro_Name_Part(np, ICPARTID.data(), ids.data(), ICFILE.data(), LRUFEM, LPU, ierr);
    if (ierr != 0) alone();
}

void IpRes_Select(int NIPRES, Ref1<std::int32_t> ICIRES, ResultNames MK_ICIRES, int LPU, int& IERR) {
    int ierr = 0;
    MK_ICIRES(NIPRES, ICIRES.data(), LPU, ierr);
    if (ierr != 0) {
        error_in(LPU, "Pro_Part_IpRes");
        IERR = -1;
    }
}

namespace {

void a_Pro_Part_IpRes(ModelPhase& M) {
    const int nusr = M.geti(key::nUsrPart);
    // PARTELEM records without any part still go through, so that they end in a fault and are not
    // silently ignored.
    if (nusr < 1 && M.nocc("PARTDATA") + M.nocc("PARTELEM") < 1) return; // no part, nothing to read
    // without PARTDATA records the part tables may have no room at all
    Pro_Part_IpRes(M.store(), element_tables(M), nusr, M.ints("MELPART"),
                   ar_opt<std::int32_t>(M.IW, M.RW, "ICPARTID"), ar_opt<std::int32_t>(M.IW, M.RW, "MPARTINF"),
                   M.ints("ICFILE"), M.geti(key::LRUFEM), M.ints("MSCRA"), M.LPU, M.IERR);
}

void a_IpRes_Select(ModelPhase& M) {
    const int nipres = M.geti(key::NIPRES);
    // the names come from the result storage's table, reached through the phase's service table
    if (nipres >= 1)
        IpRes_Select(nipres, M.ints("ICIRES"), ZERIN_SERVICE(*M.SERVICES, Mk_ICIRES), M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> user_part_routines() {
    return {{"Pro_Part_IpRes", a_Pro_Part_IpRes}, {"IpRes_Select", a_IpRes_Select}};
}

} // namespace zerin

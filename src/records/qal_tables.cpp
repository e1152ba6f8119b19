/*
 * Builds the per-joint pointer tables of the QAL joint model and then reads its matrix values into
 * TQAL. The spring count at each joint's node fixes the table sizes, so the pointers must be
 * complete before the number of values to read is known. A fault is reported on the listing and
 * leaves the pointers filled.
 */
#include "records/qal_tables.hpp"

#include <string>

#include "common/element_types.hpp"
#include "input/input_value_keys.hpp"
#include "platform/list_input.hpp"
#include "platform/units.hpp"
#include "records/record_conventions.hpp"
#include "workarray/named_arrays.hpp"

namespace zerin {

void Qal_Joints(int NJOINT, Ref1<const std::int32_t> MJNTDA, Ref1<std::int32_t> MPQAL, Ref1<double> TQAL,
                std::int64_t NWTQAL, Ref1<std::int32_t> MPDIV, int MXELNP, Ref1<const std::int32_t> MNELNP,
                Ref1<const std::int32_t> MELNP, Ref1<const std::int32_t> MELTYP, int LUN, int LPU,
                int& IERR) {
    MPQAL(1) = MPDIV(1) = 1;
    for (int j = 1; j <= NJOINT; ++j) {
        const int g = MJNTDA(j);
        int c = 0;
        // Node g owns a block of MXELNP places in MELNP, of which the first MNELNP(g) are used;
        // the product is formed in 64 bits so that it cannot overflow int.
        for (int k = 1; k <= MNELNP(g); ++k)
            if (MELTYP((MELNP((std::int64_t(g - 1) * MXELNP + k - 1) + 1) - 1) + 1) == kBeamSpringType) ++c;
        // Both tables are running starts from 1 with NJOINT + 1 entries. Joints with 2 and 3
        // springs give MPDIV 1, 3, 6 and MPQAL 1, 5, 14, hence 13 matrix values.
        MPDIV(j + 1) = MPDIV(j) + c;
        MPQAL(j + 1) = MPQAL(j) + c * c;
    }
    const int n = MPQAL(NJOINT + 1) - 1;
    const auto fail = [&](const std::string& DETAIL) {
        error_in(LPU, "Qal_Joints");
        unit_write(LPU, DETAIL);
        IERR = -1;
    };
    // Checked before reading, since the read is asked for n values whatever the room.
    if (n > NWTQAL) return fail(value_line("   QAL values exceed the room of TQAL  : ", n));
    const ListRead r = read_list_reals(LUN, view_head(TQAL, n), n);
    switch (r.status) {
    case ListRead::Ok:
        return;
    case ListRead::NoFile:
        return fail("   No QAL file on unit " + std::to_string(LUN));
    case ListRead::TooFew:
        return fail(value_line("   Too few QAL values, found           : ", r.count));
    case ListRead::NotANumber:
        return fail("   Not a number in the QAL values      : " + r.word);
    }
}

namespace {

constexpr int kQalUnit = 43;

void a_Qal_Joints(ModelPhase& M) {
    if (!M.lookup("MPQAL") || !M.lookup("MPDIV") || !M.lookup("TQAL")) return;
    Qal_Joints(M.NJOINT, M.ints("MJNTDA"), M.ints("MPQAL"), M.reals("TQAL"), ar_info(M.IW, "TQAL").len,
               M.ints("MPDIV"), M.geti(key::MXELNP), M.ints("MNELNP"), M.ints("MELNP"), M.ints("MELTYP"),
               kQalUnit, M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> qal_table_routines() {
    return {{"Qal_Joints", a_Qal_Joints}};
}

} // namespace zerin

#include "records/invisible_materials.hpp"

#include "input/input_value_keys.hpp"
#include "records/record_conventions.hpp"

namespace zerin {

void Pro_Invis(const RecordStore& S, int NMAINV, int NMA, Ref1<const std::int32_t> MEXMAT,
               Ref1<std::int32_t> MATINV, int LPU, int& IERR) {
    const int start = IERR;
    RecordCursor c = RecordCursor::first(S, "INVISIBL", LPU, IERR);
    if (c.pos() == 0) return;
    auto bad = [&](std::string_view TEXT, int V) {
        error_in(LPU, "Pro_Invis");
        read_error(LPU, "INVISIBL", {value_line(TEXT, V)});
        IERR = -1;
    };
    const int n = c.n();
    if (n < 2) return bad("   Too few parameters given      : ", n);
    const int type = c.integer(1);
    if (IERR != start || type != 1) {
        error_in(LPU, "Pro_Invis");
        IERR = -1;
        return;
    }
    // the list was counted for the booking: a longer record would write past its end
    for (int j = 1; j <= n - 1 && j <= NMAINV; ++j) {
        const int id = c.integer(j + 1);
        if (IERR != start) {
            error_in(LPU, "Pro_Invis");
            IERR = -1;
            return;
        }
        if (id < 1) return bad("   Illegal Material ID number : ", id);
        const int m = find_external(id, MEXMAT, NMA);
        if (m == 0) return bad("   Nonexisiting  Material ID number : ", id);
        MATINV(j) = m;
    }
}

// -- the model phase's adapter --

namespace {

void a_Pro_Invis(ModelPhase& M) {
    // a record without a material list has no list booked: Pro_Invis refuses it before the list
    const int nmainv = M.geti(key::NMAINV);
    Pro_Invis(M.store(), nmainv, M.geti(key::NMA), M.ints("MEXMAT"),
              nmainv >= 1 ? M.ints("MATINV") : Ref1<std::int32_t>(), M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> invisible_material_routines() {
    return {{"Pro_Invis", a_Pro_Invis}};
}

} // namespace zerin

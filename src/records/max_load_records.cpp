#include "records/max_load_records.hpp"

#include "common/nearest_integer.hpp"
#include "input/input_value_keys.hpp"
#include "loads/combine/combine_value_keys.hpp"
#include "loads/combine/max_loads.hpp"
#include "loads/wind/wind_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/named_values.hpp"

#include <cmath>
#include <string>

namespace zerin {

namespace {

// The named values one record kind sets: those the search reads, and the count of extra cases.
struct Names {
    const char *ROUTINE, *KEY;
    MaxLoadKeys V;
    ValueKey NX;
};
constexpr Names kWave{"Pro_MaxWave", "MAXWAVE ", kMaxWaveKeys, key::NXWAMXLO};
constexpr Names kWind{"Pro_MaxWind", "MAXWIND ", kMaxWindKeys, key::nXWiMxLo};

// The fault: the routine's line, the record's line and the detail.
void fault(int LPU, const Names& N, const char* mark, const std::string& detail, int& IERR) {
    unit_write(LPU, "");
    unit_write(LPU, std::string("  *** ERROR IN ") + N.ROUTINE + "  ***");
    unit_write(LPU, "");
    unit_write(LPU, "");
    unit_write(LPU, std::string("   Error during read of ") + mark + N.KEY + mark + "  input: ");
    unit_write(LPU, detail);
    IERR = -1;
}

void max_records(const RecordStore& S, const Names& N, int NLDCS, int& NX, std::int32_t* LIST,
                 std::int32_t* MSTRU, int LPU, int& IERR) {
    NX = 0;
    int e = 0;
    // -- first pass: the records that start a search (the last one holds) --
    RecordCursor c(S, std::string_view(N.KEY).substr(0, 7), LPU, e);
    while (c.next()) {
        if (c.n() < 2)
            return fault(LPU, N, "*", "   Too few parameters given      : " + ed::I(c.n(), 10), IERR);
        const double first = c.real(1);
        const int opt = nint_code(first);
        if (!(first > 0.0) && opt != -1 && opt != -2)
            return fault(LPU, N, "*", "   Illegal Option                : " + ed::I(opt, 10), IERR);
        if (!(first > 0.0)) continue;
        // a step of 0 or below would make the instant count a division by zero
        if (!(c.real(2) > 0.0))
            return fault(LPU, N, "*", "   Illegal Time Step             : " + ed::E(c.real(2), 10, 3), IERR);
        PTSTRU(MSTRU, N.V.SEL, c.integer(1), LPU, e);
        PTTSTR(MSTRU, N.V.DT, c.real(2), LPU, e);
        PTTSTR(MSTRU, N.V.ET, c.has(3) ? c.real(3) : 40.0, LPU, e);
        PTSTRU(MSTRU, N.V.WRITE, c.integer(4), LPU, e);
        PTSTRU(MSTRU, N.V.LCOUT, c.integer(5), LPU, e);
        PTSTRU(MSTRU, N.V.FORM, c.integer(6), LPU, e);
        if (!c.ok()) return fault(LPU, N, "*", "   Illegal Option                : " + ed::I(opt, 10), IERR);
    }
    // -- second pass: the case to search and the extra load cases --
    c.rewind();
    auto bad_case = [&](int lc) {
        fault(LPU, N, "\"", "   Illegal Load Case No                  : " + ed::I(lc, 10), IERR);
    };
    while (c.next()) {
        const int opt = nint_code(c.real(1));
        if (c.real(1) > 0.0) continue;
        for (int k = 2; k <= c.n(); ++k) {
            const int lc = c.integer(k);
            if (lc < 1 || lc > NLDCS || !c.ok()) return bad_case(lc);
            if (opt == -1) {
                PTSTRU(MSTRU, *N.V.LCSEL, lc, LPU, e);
                break;
            }
            LIST[NX++] = lc;
            if (NX >= NLDCS) break;
        }
    }
    // a model without these records keeps its named values as they were
    if (RecordCursor::count(S, std::string_view(N.KEY).substr(0, 7)) > 0) PTSTRU(MSTRU, N.NX, NX, LPU, e);
    if (e != 0) {
        unit_write(LPU, "");
        unit_write(LPU, std::string("  *** ERROR IN ") + N.ROUTINE + "  ***");
        IERR = -1;
    }
}

} // namespace

void Pro_MaxWave(const RecordStore& S, int NLDCS, int& NX, std::int32_t* MXWAMXLO, std::int32_t* MSTRU,
                 int LPU, int& IERR) {
    max_records(S, kWave, NLDCS, NX, MXWAMXLO, MSTRU, LPU, IERR);
}

void Pro_MaxWind(const RecordStore& S, int NLDCS, int& NX, std::int32_t* MXWIMXLO, std::int32_t* MSTRU,
                 int LPU, int& IERR) {
    max_records(S, kWind, NLDCS, NX, MXWIMXLO, MSTRU, LPU, IERR);
    if (IERR != 0) return;
    int e = 0;
    RecordCursor c = RecordCursor::first(S, "WINMXSCL", LPU, e);
    double scale = 1.0;
    if (c.pos() > 0) {
        if (c.n() < 1) {
            unit_write(LPU, "");
            unit_write(LPU, "  *** ERROR IN Pro_MaxWind  ***");
            unit_write(LPU, "");
            unit_write(LPU, "");
            unit_write(LPU, "   Error during read of *WINMXSCL*  input: ");
            unit_write(LPU, "   Too few parameters given      : " + ed::I(0, 10));
            IERR = -1;
            return;
        }
        // the factor keeps its real value, as the wave loads' factor does
        scale = c.real(1);
    }
    if (c.pos() > 0 || RecordCursor::count(S, "MAXWIND") > 0) PTTSTR(MSTRU, key::WINSCAL, scale, LPU, e);
    if (e != 0) IERR = -1;
}

} // namespace zerin

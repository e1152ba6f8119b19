/*
 * Flags the elements under external pressure and fills the four sea values in TSEADA. PROEPR first
 * clears MELPRS and reads all EXTPRES records, then writes the sea defaults and lets the SURFLEV
 * records replace them one after another. A fault among the element records therefore ends the
 * routine before TSEADA is touched.
 */
#include "records/external_pressure.hpp"

#include <cmath>
#include <string>

#include "common/number_index.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "records/groups.hpp"
#include "records/record_conventions.hpp"
#include "workarray/array_access.hpp"

namespace zerin {

namespace {

// The lowest surface of a SURFLEV record without one: -9.9e19 as a single-precision value.
constexpr double kNoLowSurface = static_cast<double>(-9.9e19f);

std::string real_line(std::string_view text, double v) {
    return std::string(text) + ed::G(v, 15, 7);
}

} // namespace

void PROEPR(const RecordStore& S, int NEL, Ref1<const std::int32_t> MELEX, Ref1<std::int32_t> MELPRS,
            Ref1<double> TSEADA, int LPU, int& IERR) {
    auto fail = [&](std::string_view keyword, const std::string& detail) {
        error_in(LPU, "PROEPR");
        quoted_read_error(LPU, keyword, {detail});
        IERR = -1;
    };
    for (int e = 0; e < NEL; ++e) MELPRS(e + 1) = 0;
    LazyNumberIndex elements(MELEX, NEL); // built on the first element named
    RecordCursor c(S, "EXTPRES", LPU, IERR);
    while (c.next()) {
        const int n = c.n();
        if (n > NEL) return fail("EXTPRES ", detail_line("   Too many elements specified           : ", n));
        // A record without values flags every element; records after it are still read and
        // checked, but can only set flags that are already 1.
        if (n == 0) {
            for (int e = 0; e < NEL; ++e) MELPRS(e + 1) = 1;
            continue;
        }
        for (int k = 1; k <= n; ++k) {
            // The flag is saved before each read, so a change shows that this value failed to
            // convert.
            const int start = IERR;
            const int ext = c.integer(k);
            if (IERR != start) {
                error_in(LPU, "PROEPR");
                IERR = -1;
                return;
            }
            // Numbers below 1 skip the lookup and take the same fault as an unknown element.
            const int e = ext >= 1 ? elements.find(ext) : 0;
            if (e < 1)
                return fail("EXTPRES ", detail_line("   Illegal external element number       : ", ext));
            MELPRS(e) = 1;
        }
    }
    // Defaults go in before the loop, so a short record keeps the density and gravity that were
    // set earlier, by default or by a previous record.
    TSEADA(1) = -9.9e19;
    TSEADA(1 + 1) = -9.9e19;
    TSEADA(2 + 1) = 1024.0;
    TSEADA(3 + 1) = 9.81;
    // the surfaces of the last record with values, shown by the fault of a record without any
    double hisurf = 0.0, losurf = 0.0;
    RecordCursor s(S, "SURFLEV", LPU, IERR);
    while (s.next()) {
        const int n = s.n();
        const auto surfaces = [&] {
            fail("SURFLEV  ", "   Illegal HISURF / LOSURF                 : " + ed::G(hisurf, 15, 7) +
                                  ed::G(losurf, 15, 7));
        };
        if (n < 1) return surfaces();
        hisurf = s.real(1);
        losurf = n >= 2 ? s.real(2) : kNoLowSurface;
        // The order is checked only when both surfaces are given; equal surfaces pass.
        if (n >= 2 && hisurf < losurf) return surfaces();
        TSEADA(1) = hisurf;
        TSEADA(1 + 1) = losurf;
        if (n >= 3) {
            // Zero density is accepted, only a negative one is refused.
            if (s.real(3) < 0.0)
                return fail("SURFLEV  ", real_line("   Illegal DENSIT                        : ", s.real(3)));
            TSEADA(2 + 1) = s.real(3);
        }
        if (n >= 4) {
            // The sign of gravity is dropped, so -9.81 is stored as 9.81. The negated comparison
            // also refuses a NaN, which a plain g < 1e-10 would let through.
            const double g = std::fabs(s.real(4));
            if (!(g >= 1e-10))
                return fail("SURFLEV  ", real_line("   Illegal accelleration of gravity      : ", s.real(4)));
            TSEADA(3 + 1) = g;
        }
    }
}

namespace {

void a_PROEPR(ModelPhase& M) {
    PROEPR(M.store(), M.geti(key::NEL), M.ints("MELEX"), M.ints("MELPRS"), M.reals("TSEADA"), M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> external_pressure_routines() {
    return {{"PROEPR", a_PROEPR}};
}

} // namespace zerin

#include "records/user_fracture.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/control_blocks.hpp"
#include "input/input_value_keys.hpp"
#include "platform/errors.hpp"
#include "records/record_conventions.hpp"
#include "workarray/array_access.hpp"

namespace zerin {
namespace {

const std::string kIllegalElementId = "   Illegal Element   ID                  : ";
const std::string kTooManyParams = "   Too many parameters specified         : ";

// One run of PROUFR: the fault forms and the element-list part of the current entry.
struct FractureReader {
    const FractureTables& T;
    int LPU;
    int& IERR;
    ExternalIndex elements{T.MELEX, T.NEL}; // element numbers, indexed on the first lookup

    void fail(std::initializer_list<std::string> DETAILS) {
        error_in(LPU, "PROUFR");
        quoted_read_error(LPU, "USERFRAC", DETAILS);
        IERR = -1;
    }
    void fail_alone() {
        error_in(LPU, "PROUFR");
        IERR = -1;
    }
    double* entry(int R) const { return T.TUSFRA.at((static_cast<std::int64_t>(R - 1) * T.L) + 1); }

    // Appends element E to the list of ENTRY after H head items; false (fault written) when the
    // room L - H is used up.
    bool append(double* ENTRY, int H, int& COUNT, int E) {
        if (COUNT >= T.L - H) {
            fail({value_line("   Number of elements exeeds limit of    : ", T.L - H),
                  "   Spread input over several UserFrac records.    "});
            return false;
        }
        ENTRY[H + COUNT] = E;
        ++COUNT;
        return true;
    }

    // The single-element form: element EXT and K criterion values from value 2 on, the first of them
    // the criterion code (a whole number: the fracture check rounds it, so 6.5 would pick a criterion).
    bool single(RecordCursor& c, double* ENTRY, int EXT, int K) {
        const int e = elements.find(EXT);
        if (e < 1) return fail({value_line(kIllegalElementId, EXT)}), false;
        if (K >= 1) c.integer(2);
        if (!c.ok()) return false; // the cursor has written the error
        ENTRY[0] = e;
        for (int k = 1; k <= K; ++k) ENTRY[k] = c.real(k + 1);
        return true;
    }

    // The list form of kind KIND (1 elements, 2 materials, 3 cross-sections).
    bool list(RecordCursor& c, double* ENTRY, int KIND) {
        const int code = c.integer(2);
        const int h = (code == 2 || code == 5) ? 4 : 3;
        for (int k = 2; k <= h; ++k) ENTRY[k - 1] = c.real(k);
        const int ids = std::max(0, c.n() - h);
        int count = 0;
        if (KIND == 1) {
            if (ids > T.NEL) return fail({value_line(kTooManyParams, ids)}), false;
            for (int e = 1; ids == 0 && e <= T.NEL; ++e)
                if (!append(ENTRY, h, count, e)) return false;
            for (int k = h + 1; k <= c.n(); ++k) {
                const int ext = c.integer(k);
                const int e = elements.find(ext);
                if (e < 1) return fail({value_line(kIllegalElementId, ext)}), false;
                if (!append(ENTRY, h, count, e)) return false;
            }
        } else if (KIND == 2 || KIND == 3) {
            const bool mat = KIND == 2;
            if (ids > (mat ? T.NMA : T.NGE)) return fail({value_line(kTooManyParams, ids)}), false;
            if (ids == 0) return fail({value_line("   Too few  parameters specified         : ", 0)}), false;
            for (int k = h + 1; k <= c.n(); ++k) {
                const int ext = c.integer(k);
                const int i =
                    ext < 1 ? 0 : find_external(ext, mat ? T.MEXMAT : T.MEXGEO, mat ? T.NMA : T.NGE);
                if (i < 1)
                    return fail({value_line(mat ? "   Illegal material ID                   : "
                                                : "   Illegal geometry ID                   : ",
                                            ext)}),
                           false;
                const Ref1<const std::int32_t> of = mat ? T.MELMAT : T.MELGEO;
                for (int e = 1; e <= T.NEL; ++e)
                    if (of(e) == i && !append(ENTRY, h, count, e)) return false;
            }
        } else {
            return fail_alone(), false; // no such list kind
        }
        ENTRY[0] = -count;
        return true;
    }
};

} // namespace

void PROUFR(const RecordStore& S, const FractureTables& T, int IRESTA, int LPU, int& IERR) {
    FractureReader r{T, LPU, IERR};
    if (IRESTA != 0 && IRESTA != 1) {
        r.fail({value_line("   Illegal *INFO1* value   :", IRESTA)});
        return;
    }
    std::fill(T.TUSFRA.at(1), T.TUSFRA.at((static_cast<std::int64_t>(T.NUFRAC) * T.L) + 1), 0.0);
    RecordCursor c(S, "USERFRAC", LPU, IERR);
    int stored = 0;
    while (c.next()) {
        // the counting pass counted these very records: one more is a fault of the program
        ZERIN_REQUIRE(stored < T.NUFRAC, "more USERFRAC records than counted for the fracture table");
        double* entry = r.entry(stored + 1);
        const int first = c.integer(1);
        if (!c.ok()) return;
        if (IRESTA == 1) {
            if (!r.single(c, entry, first, std::min(c.n() - 1, T.L - 1))) return;
            ++stored;
            continue;
        }
        const int k = c.n() - 1;
        if (k < 0) return r.fail({"   No parameters specified           "});
        if (first == 0) return r.fail({value_line(kIllegalElementId, 0)});
        if (first > 0) {
            if (k > T.L - 1) return r.fail({value_line(kTooManyParams, k)});
            if (!r.single(c, entry, first, k)) return;
        } else if (!r.list(c, entry, -first)) {
            return;
        }
        if (!c.ok()) return;
        ++stored;
    }
    if (IRESTA == 0 && stored < T.NUFRAC) r.fail({"   \"USERFRAC\" input missing "});
}

namespace {

void a_PROUFR(ModelPhase& M) {
    if (SIZCTL.NUFRAC < 1) return; // no record was counted: no table
    FractureTables T;
    T.NUFRAC = SIZCTL.NUFRAC;
    T.NEL = M.geti(key::NEL);
    T.MELEX = M.ints("MELEX");
    T.TUSFRA = M.reals("TZERRA");
    T.L = SIZCTL.MXCNTP;
    T.NMA = M.geti(key::NMA);
    T.MEXMAT = M.ints("MEXMAT");
    T.MELMAT = M.ints("MELMAT");
    T.NGE = M.geti(key::NGE);
    T.MEXGEO = M.ints("MEXGEO");
    T.MELGEO = M.ints("MELGEO");
    PROUFR(M.store(), T, SIZCTL.IRESTA, M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> user_fracture_routines() {
    return {{"PROUFR", a_PROUFR}};
}

} // namespace zerin

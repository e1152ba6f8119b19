/*
 * Builds one damper row per element in SPRDMP, then flags the damped elements and sizes their
 * matrices. In a row, word 1 is the damping type (0 for none), word P + 1 is parameter P and word
 * P + 13 the number of its dependency. Pro_SprDmp makes four passes whose order matters: DAMPDATA
 * stores the sets that ELEMDAMP looks up, and SPRIDAMP and ELEMDAMP switch on the rows that
 * DAMPDEP may refer to. A pass returns false at its first fault, which ends the run before MELDAMP
 * is written. MKELDP reads word 1 again, so it has to run after Pro_SprDmp.
 */
#include "records/spring_dampers.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "input/input_value_keys.hpp"
#include "platform/errors.hpp"
#include "records/groups.hpp"
#include "records/record_conventions.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"

namespace zerin {
namespace {

constexpr int kDependencyWord = 13; // word P + 13 of an element row: the dependency of parameter P

const std::string kTooFew = "   Too few parameters given              : ";
const std::string kTooMany = "   Too many elements specified           : ";
const std::string kIllegalElement = "   Illegal external element number       : ";
const std::string kPosition = "   Illegal parameter position            : ";

// One run of Pro_SprDmp: the fault forms and the element rows.
struct Damper {
    const DamperTables& T;
    int LPU;
    int& IERR;
    // Initialised from T, so it must stay declared after T; mutable lets the const element()
    // search it.
    mutable ExternalIndex elements{T.MELEX, T.NEL};

    // Returns false so that a pass can report and leave in one statement.
    bool fail(std::string_view KEYWORD, std::initializer_list<std::string> DETAILS) {
        error_in(LPU, "Pro_SprDmp");
        quoted_read_error(LPU, KEYWORD, DETAILS);
        IERR = -1;
        return false;
    }
    // For faults with no single record value to quote: a wrong number of sets, or a list
    // conversion that has already set IERR.
    bool fail_alone() {
        error_in(LPU, "Pro_SprDmp");
        IERR = -1;
        return false;
    }
    // E and W both count from 1: with rows of 25 words, word 3 of element 2 is SPRDMP(28). The row
    // start is computed in 64 bits because element count times row width can be large.
    double& word(int E, int W) const {
        return T.SPRDMP((static_cast<std::int64_t>(E - 1) * T.MXSPRDMP + W - 1) + 1);
    }
    int element(int EXT) const { return elements.find(EXT); }
    // A spring that takes a damper set by SPRIDAMP: its type and its material type qualify.
    bool qualifying_type(int E) const {
        const int t = T.MELTYP(E);
        return is_curve_spring(t) || t == kSpudcanType || t == kBeamType || t == kSpringToGroundType;
    }
    // Goes through the element's internal material index; the callers ask qualifying_type first.
    bool qualifying_material(int E) const {
        const int m = T.MATYP(T.MELMAT(E));
        return m == 5 || m == 3 || m == 8 || m == 9;
    }
    // Parameter position P must leave room for its dependency word in the element row.
    bool position(std::string_view KEYWORD, int P) {
        // With rows of 25 words P runs from 1 to 12: parameters fill words 2 to 13 and
        // dependencies words 14 to 25.
        if (P >= 1 && P <= T.MXSPRDMP - kDependencyWord) return true;
        return fail(KEYWORD, {value_line(kPosition, P)});
    }
    // Checks the value count N of a record: at least LOW, at most NEL + HEAD.
    bool count(RecordCursor& c, std::string_view KEYWORD, int LOW, int HEAD) {
        // HEAD is the number of values before the element list. With NEL = 100 and HEAD = 2, 102
        // values pass and 103 are reported as 101 elements.
        if (c.n() < LOW) return fail(KEYWORD, {value_line(kTooFew, c.n())});
        if (c.n() > T.NEL + HEAD) return fail(KEYWORD, {value_line(kTooMany, c.n() - HEAD)});
        return true;
    }

    bool data_sets(const RecordStore& S) {
        RecordCursor c(S, "DAMPDATA", LPU, IERR);
        int sets = 0;
        while (c.next()) {
            if (c.n() < 4) return fail("DAMPDATA", {value_line(kTooFew, c.n())});
            const int id = c.integer(1);
            if (!c.ok()) return false;
            if (id < 1)
                return fail("DAMPDATA", {value_line("   Illegal ID                            : ", id)});
            // Only the sets stored so far are searched, so old contents of MEXDAMP cannot look
            // like duplicates.
            if (LOCINT(id, T.MEXDAMP, sets) != 0)
                return fail("DAMPDATA", {value_line("   Doubly Defined ID                     : ", id)});
            if (sets >= T.nDmpData) return fail_alone(); // more sets than counted
            ++sets;
            T.MEXDAMP(sets) = id;
            double* row = T.DAMPDATA.at((static_cast<std::int64_t>(sets - 1) * T.MxDmpDat) + 1);
            // The ID is not stored in the row, so value k + 1 becomes word k and the type lands in
            // word 1. Values beyond the row width are dropped, and a short record leaves the rest
            // of its row untouched.
            const int words = std::min(c.n() - 1, T.MxDmpDat);
            for (int k = 1; k <= words; ++k) row[k - 1] = c.real(k + 1);
        }
        // Fewer sets than counted is a fault as well, since later passes search all nDmpData
        // entries.
        return sets == T.nDmpData || fail_alone();
    }

    bool spring_parameters(const RecordStore& S) {
        RecordCursor c(S, "SPRIDAMP", LPU, IERR);
        while (c.next()) {
            if (!count(c, "SPRIDAMP", 2, 2)) return false;
            const int p = c.integer(1);
            if (!c.ok() || !position("SPRIDAMP", p)) return false;
            const double v = c.real(2);
            // Without a list the value goes to every element whose type and material both qualify,
            // and the others are passed over silently.
            if (c.n() == 2) {
                for (int e = 1; e <= T.NEL; ++e)
                    if (qualifying_type(e) && qualifying_material(e)) word(e, 1) = 1.0, word(e, p + 1) = v;
                continue;
            }
            for (int k = 3; k <= c.n(); ++k) {
                const int ext = c.integer(k);
                if (!c.ok()) return false;
                if (ext < 1) return fail("SPRIDAMP", {value_line(kIllegalElement, ext)});
                const int e = element(ext);
                if (e < 1)
                    return fail("SPRIDAMP", {value_line("   Nonexsisting external element number  : ", ext)});
                // A listed element of another type is skipped without a message, whereas a
                // qualifying type with the wrong material is a fault.
                if (!qualifying_type(e)) continue;
                if (!qualifying_material(e))
                    return fail("SPRIDAMP",
                                {value_line("   Illegal element/material type for element: ", ext)});
                // Each record sets one parameter, so several records build up a row: position 3
                // with value 500 writes 1.0 to word 1 and 500 to word 4.
                word(e, 1) = 1.0;
                word(e, p + 1) = v;
            }
        }
        return true;
    }

    bool beam_sets(const RecordStore& S) {
        RecordCursor c(S, "ELEMDAMP", LPU, IERR);
        while (c.next()) {
            if (!count(c, "ELEMDAMP", 2, 2)) return false;
            const int id = c.integer(1), list = c.integer(2);
            if (!c.ok()) return false;
            const int set = LOCINT(id, T.MEXDAMP, T.nDmpData);
            if (set == 0)
                return fail("ELEMDAMP", {value_line("   Nonexistent ID                        : ", id)});
            const double* row = T.DAMPDATA.at((static_cast<std::int64_t>(set - 1) * T.MxDmpDat) + 1);
            // The type is kept as a real in the set, hence the rounding. It fixes how many
            // parameters are copied, and 0 marks an unknown type.
            const int type = nint_code(row[0]);
            const int np = type == 1                    ? 6
                           : (type == 11 || type == 21) ? 2
                           : (type == 12 || type == 22) ? 12
                                                        : 0;
            if (np == 0)
                return fail("ELEMDAMP", {value_line("   Illegal Damping Type                  : ", type)});
            // The type and its np parameters must fit both the set row that is read and the
            // element row that is written.
            ZERIN_REQUIRE(np + 1 <= T.MXSPRDMP && np + 1 <= T.MxDmpDat, "damping set wider than its rows");
            std::vector<double> ids;
            for (int k = 3; k <= c.n(); ++k) ids.push_back(c.real(k));
            const int nids = static_cast<int>(ids.size());
            int nout = 0;
            // An empty list means all elements whatever the list type says, so the type is judged
            // only when numbers follow.
            if (list == 4 || nids == 0) {
                for (int e = 1; e <= T.NEL; ++e) T.MSCRA(nout++ + 1) = e;
            } else if (list == 1) {
                Pro_Elm2ElmNo(ids.data(), nids, "ELEMDAMP", view_head(T.MELEX, T.NEL), T.NEL, nout,
                              T.MSCRA.data(), T.NEL, LPU, IERR);
            } else if (list == 2) {
                // List type 2 holds material numbers, which are expanded to the elements that use
                // them; both conversions leave internal element numbers in MSCRA and their count
                // in nout.
                Pro_Mat2ElmNo(ids.data(), nids, "ELEMDAMP", view_head(T.MEXMAT, T.NMA),
                              view_head(T.MELMAT, T.NEL), T.NMA, T.NEL, nout, T.MSCRA.data(), T.NEL, LPU,
                              IERR);
            } else {
                return fail("ELEMDAMP", {value_line("   Illegal ID List Type                  : ", list)});
            }
            // The conversions report through IERR, so it must be zero when Pro_SprDmp starts, or
            // the first ELEMDAMP record ends here.
            if (IERR != 0) return fail_alone();
            for (int i = 0; i < nout; ++i) {
                const int e = T.MSCRA(i + 1);
                // A material or the full list can bring in elements that are no beams; they are
                // left alone.
                if (T.MELTYP(e) != kBeamType) continue;
                // This replaces a type and parameters that SPRIDAMP gave the same beam. Type 11
                // writes words 1 to 3 only, so higher parameter words keep their earlier values.
                word(e, 1) = type;
                for (int k = 1; k <= np; ++k) word(e, k + 1) = row[k];
            }
        }
        return true;
    }

    // The data of a dependency of TYPE on item REF into DATA; false (fault written) for a bad
    // reference.
    bool dependency_data(RecordCursor& c, int TYPE, int REF, std::vector<double>& DATA) {
        if (TYPE == 1) {
            if (REF < 1)
                return fail("DAMPDEP", {value_line("   Illegal external TimeHist ID          : ", REF)});
            const int h = LOCINT(REF, T.MEXHST, T.NTHIST);
            if (h == 0)
                return fail("DAMPDEP", {value_line("   Nonexsisting TimeHist ID              : ", REF)});
            const double* row = T.TIMHST.at((static_cast<std::int64_t>(h - 1) * T.MXTHST) + 1);
            // A history of type 1 takes its type, its point count and the pairs, so 4 points need
            // 10 words; other types take a fixed 15.
            const int m = nint_code(row[0]) == 1 ? 2 * nint_code(row[1]) + 2 : 15;
            // The copy stops at the end of the history row, and the resize fills up to m with
            // zeros.
            DATA.assign(row, row + std::min(m, T.MXTHST));
            DATA.resize(m, 0.0);
        } else if (TYPE == 2 || TYPE == 3) {
            if (REF < 1)
                return fail("DAMPDEP", {value_line("   Illegal external Material ID          : ", REF)});
            const int im = LOCINT(REF, T.MEXMAT, T.NMA);
            if (im == 0)
                return fail("DAMPDEP", {value_line("   Nonexsisting external Material ID     : ", REF)});
            if (T.MATYP(im) != 2)
                return fail("DAMPDEP", {value_line("   Wrong material type for Material ID   : ", REF)});
            const double* par = T.TMAPA.at((static_cast<std::int64_t>(im - 1) * T.MXMAPR) + 1);
            // The point count is clamped to the pairs that fit after the first 9 words of the
            // material column: with MXMAPR = 69 at most 30. The data are the count and then the
            // pairs, 7 words for 3 points.
            const int k = std::max(0, std::min(nint_code(par[8]), (T.MXMAPR - 9) / 2));
            DATA.assign(1, k);
            DATA.insert(DATA.end(), par + 9, par + 9 + 2 * k);
        } else if (TYPE == 4) {
            if (REF > T.nControl)
                return fail("DAMPDEP", {value_line("   Illegal Control Reference             : ", REF)});
            const int ctype = c.integer(5);
            if (ctype != 3 && ctype != 4)
                return fail("DAMPDEP", {value_line("   Illegal Control Type                  : ", ctype)});
            // The reference and control type are followed by three words that start at zero.
            DATA = {double(REF), double(ctype), 0.0, 0.0, 0.0};
        } else {
            return fail("DAMPDEP", {value_line("   Illegal Depend Type for ID            : ", TYPE)});
        }
        return c.ok();
    }

    bool dependencies(const RecordStore& S) {
        RecordCursor c(S, "DAMPDEP", LPU, IERR);
        int d = 0;
        // Entry d starts at MPDMPDEP(d). The first pointer is set even when there are no DAMPDEP
        // records.
        T.MPDMPDEP(1) = 1;
        while (c.next()) {
            if (!count(c, "DAMPDEP", 4, 4)) return false;
            const int type = c.integer(1), ref = c.integer(2), p = c.integer(3), sel = c.integer(4);
            if (!c.ok() || !position("DAMPDEP", p)) return false;
            std::vector<double> data;
            if (!dependency_data(c, type, ref, data)) return false;
            const int m = static_cast<int>(data.size());
            // the dependency and its data must fit the tables counted for them
            if (d >= T.nDampDep || T.MPDMPDEP(d + 1) - 1 + std::int64_t{m} + 1 > T.NWDAMPDEP)
                return fail("DAMPDEP", {value_line("   Dependency table full at dependency   : ", d + 1)});
            ++d;
            double* at = T.DAMPDEP.at(((T.MPDMPDEP(d) - 1)) + 1);
            at[0] = type;
            std::copy(data.begin(), data.end(), at + 1);
            // The step covers the type, the m data words and one more word that is not written
            // here: with m = 5 an entry at word 1 is followed by one at word 8.
            T.MPDMPDEP(d + 1) = T.MPDMPDEP(d) + m + 2;
            // With any other selector the dependency is stored and numbered but tied to no
            // element.
            if (sel != 1) continue;
            const int first = type == 4 ? 6 : 5; // a controller dependency has its control type at 5
            // Without a list the dependency goes to every element that already has a damper.
            if (c.n() < first) {
                for (int e = 1; e <= T.NEL; ++e)
                    if (word(e, 1) >= 1.0) word(e, p + kDependencyWord) = d;
                continue;
            }
            for (int k = first; k <= c.n(); ++k) {
                const int ext = c.integer(k);
                if (!c.ok()) return false;
                const int e = element(ext);
                if (e < 1) return fail("DAMPDEP", {value_line(kIllegalElement, ext)});
                if (word(e, 1) < 1.0)
                    return fail("DAMPDEP", {value_line("   SpriDamp is not defined for element   : ", ext)});
                // Holds the dependency number, not its address, so readers go through MPDMPDEP. A
                // later record for the same element and parameter replaces it.
                word(e, p + kDependencyWord) = d;
            }
        }
        return true;
    }
};

} // namespace

void Pro_SprDmp(const RecordStore& S, const DamperTables& T, int LPU, int& IERR) {
    // Nothing is written in this case, not even MELDAMP.
    if (T.NSPRDAMP < 1) return;
    Damper D{T, LPU, IERR};
    if (!D.data_sets(S) || !D.spring_parameters(S) || !D.beam_sets(S) || !D.dependencies(S)) return;
    // SPRDMP is not cleared in this run, so its rows must arrive zeroed. Word 1 is then 0 or at
    // least 1, and 0.1 separates the two.
    for (int e = 1; e <= T.NEL; ++e) T.MELDAMP(e) = D.word(e, 1) > 0.1 ? 1 : 0;
}

void MKELDP(int NEL, Ref1<const std::int32_t> MPMNPC, int MXSPRDMP, Ref1<const double> SPRDMP,
            Ref1<std::int32_t> MPELDAMP, int ISYSDAMP, int LPU, int& IERR) {
    (void)LPU;
    (void)IERR; // sizes only: nothing the input can break
    // Fills entries 1 to NEL + 1, the end being exclusive. With the switch at 0 all pointers stay
    // equal, so each element has an empty range.
    std::fill(MPELDAMP.at(1), MPELDAMP.at(NEL + 2), 1);
    if (ISYSDAMP == 0) return;
    for (int e = 1; e <= NEL; ++e) {
        int size = 0;
        if (nint_code(SPRDMP((static_cast<std::int64_t>(e - 1) * MXSPRDMP) + 1)) >= 1) {
            const int n = MPMNPC(e + 1) - MPMNPC(e);
            // A full square matrix with six rows per node: (6n) squared, 144 words for two nodes.
            size = 36 * n * n;
        }
        // Running sum: element e owns words MPELDAMP(e) to MPELDAMP(e + 1) - 1, and an undamped
        // element owns none.
        MPELDAMP(e + 1) = MPELDAMP(e) + size;
    }
}

namespace {

void a_Pro_SprDmp(ModelPhase& M) {
    DamperTables T;
    T.NEL = M.geti(key::NEL);
    T.MELEX = M.ints("MELEX");
    T.MELMAT = M.ints("MELMAT");
    T.MELTYP = M.ints("MELTYP");
    T.MXSPRDMP = M.geti(key::MxSprDmp);
    T.NMA = M.geti(key::NMA);
    T.MATYP = M.ints("MATYP");
    T.MEXMAT = M.ints("MEXMAT");
    T.TMAPA = M.reals("TMAPA");
    T.MXMAPR = MAXDIM.MXMAPR;
    T.SPRDMP = M.reals("SPRDMP");
    T.MPDMPDEP = M.ints("MPDMPDEP");
    T.DAMPDEP = ar_opt<double>(M.IW, M.RW, "DAMPDEP");
    T.nDampDep = M.geti(key::nDampDep);
    // An absent DAMPDEP counts as length 0, so the room check in dependencies refuses a record
    // before the table is addressed.
    T.NWDAMPDEP = T.DAMPDEP ? ar_info(M.IW, "DAMPDEP").len : 0;
    T.MSCRA = M.ints("MSCRA");
    T.MXTHST = MAXDIM.MXTHST;
    T.MEXHST = ar_opt<std::int32_t>(M.IW, M.RW, "MEXHST");
    T.TIMHST = ar_opt<double>(M.IW, M.RW, "TIMHST");
    T.NTHIST = MAXDIM.NTHIST;
    T.nControl = M.geti(key::nControl);
    T.nDmpData = M.geti(key::nDmpData);
    T.MxDmpDat = M.geti(key::MxDmpDat);
    T.DAMPDATA = ar_opt<double>(M.IW, M.RW, "DAMPDATA");
    T.MEXDAMP = ar_opt<std::int32_t>(M.IW, M.RW, "MEXDAMP");
    T.MELDAMP = M.ints("MELDAMP");
    T.NSPRDAMP = M.geti(key::NSPRDAMP);
    Pro_SprDmp(M.store(), T, M.LPU, M.IERR);
}

void a_MKELDP(ModelPhase& M) {
    MKELDP(M.geti(key::NEL), M.ints("MPMNPC"), M.geti(key::MxSprDmp), M.reals("SPRDMP"), M.ints("MPELDAMP"),
           M.ISYSDM, M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> spring_damper_routines() {
    return {{"Pro_SprDmp", a_Pro_SprDmp}, {"MKELDP", a_MKELDP}};
}

} // namespace zerin

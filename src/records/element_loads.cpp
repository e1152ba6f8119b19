/*
 * Turns the element load records into per-case arrays and flags the beams whose distributed loads
 * become nodal loads. PROLOA runs through four record families in a fixed order with one Reader,
 * which shares the element index, the load case list MEXLOA and the error flag among them. Each
 * record handler returns false after a fault, and PROLOA then ends, leaving what earlier records
 * stored in place. Prodl2nl works independently of this on the first DLOA2NLO record. The a_
 * functions fetch the arrays and counts from the model phase and hand them to these two routines.
 */
#include "records/element_loads.hpp"

#include <initializer_list>
#include <string>
#include <vector>

#include "common/element_types.hpp"
#include "common/error_report.hpp"
#include "common/number_index.hpp"
#include "input/input_value_keys.hpp"
#include "platform/units.hpp"
#include "records/groups.hpp"
#include "records/record_conventions.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"

namespace zerin {

namespace {

const std::string kCaseLine = "   Loadcase number                           :";
const std::string kElementLine = "   Element number ( external )               :";
const std::string kIllegalCase = " * ERROR   IN ROUTINE PROLOA - INCORRECT LOAD CASE NO. IN LOAD INPUT";
const std::string kImpactHead = " * ERROR   IN ROUTINE ZERLOA / BIMPACT        ";

// One run of PROLOA: the arrays, the fault forms and the load-case list.
struct Reader {
    // A has to stay ahead of the element index in this struct: members are initialised in
    // declaration order, and the index is built from A.MELEX and A.NEL. PROLOA fills the first
    // three members by position, so their order matters too.
    const ElementLoadArrays& A;
    int LPU;
    int& IERR;
    // the element numbers, indexed on the first element load instead of searched for every one
    mutable LazyNumberIndex elements{A.MELEX, A.NEL};

    // an old-form fault of the given lines; IERR lowered by one
    void fault(const std::vector<std::string>& lines) {
        unit_write(LPU, "");
        unit_write(LPU, "");
        for (const std::string& l : lines) unit_write(LPU, l);
        // Lowered, not set, so a negative value from before is kept and counts one further down.
        --IERR;
    }
    // a fault closed by the load case and element lines
    void fault_at(std::initializer_list<std::string> head, int lc, int ext) {
        std::vector<std::string> lines(head);
        lines.push_back(detail_line(kCaseLine, lc));
        lines.push_back(detail_line(kElementLine, ext));
        fault(lines);
    }
    // true for a load case in 1 .. NLDCS, which is then entered in MEXLOA; else the fault
    bool load_case(int lc) {
        // The per-case arrays are addressed with lc directly, so a number outside 1 .. NLDCS has
        // to stop here, before an offset is formed from it.
        if (lc < 1 || lc > A.NLDCS) {
            fault({kIllegalCase});
            return false;
        }
        // MEXLOA is a list filled from the front and ended by its first zero, in order of first
        // use. With 3, 1, 0, 0 a case 2 gives 3, 1, 2, 0, while a case 1 is found and changes
        // nothing.
        int last = 0;
        while (last < A.NLDCS && A.MEXLOA(last + 1) != 0) {
            if (A.MEXLOA(last + 1) == lc) return true;
            ++last;
        }
        if (last < A.NLDCS) A.MEXLOA(last + 1) = lc;
        return true;
    }
    // Gives the internal number, or 0 for a number below 1 and for a model without elements, which
    // are not looked up at all. Callers therefore test the result for being below 1 before using
    // it as an index.
    int element(int ext) const { return ext > 0 && A.NEL > 0 ? elements.find(ext) : 0; }
    // true while the cursor's integer values were all 32-bit integers (the cursor wrote the fault)
    static bool converted(const RecordCursor& c) { return c.ok(); }

    bool beltemp(RecordCursor& c, bool replace) {
        const int lc = c.integer(1), ext = c.integer(2);
        if (!converted(c)) return false;
        // The element is looked up before the load case is checked, so a skipped record neither
        // enters its case in MEXLOA nor faults on a bad case number.
        const int e = element(ext);
        if (e < 1) {
            unit_write(LPU, detail_line("   Skipping BELTEMP for nonexistent Element  :", ext));
            return true;
        }
        if (!load_case(lc)) return false;
        // Case lc begins after lc blocks of MXTPEL * NEL words. With MXTPEL = 3, NEL = 10, lc = 2
        // and e = 4 the offset is 60 + 9 = 69, so words 69 to 71 are written. The 64-bit factors
        // keep the product from overflowing an int in large models.
        double* t = A.TEMPI + std::int64_t{A.MXTPEL} * A.NEL * lc + std::int64_t{A.MXTPEL} * (e - 1);
        // Values 3 to 5 are added to what is stored: 20 followed by a record of 5 gives 25. With
        // NOADDLOA the result is 5, so of several records for one element and case the last one
        // counts.
        for (int k = 0; k < 3; ++k) t[k] = (replace ? 0.0 : t[k]) + c.real(3 + k);
        // PFPANG has one word per element and none per case, so the last record with a sixth value
        // sets it for every load case.
        if (c.n() >= 6) A.PFPANG[e - 1] = c.real(6);
        return true;
    }

    bool belpress(RecordCursor& c) {
        const int n = c.n();
        const int lc = c.integer(1);
        if (!converted(c)) return false;
        if (n < 2) {
            fault({" * ERROR   IN ROUTINE PROLOA -                      ",
                   " * Error DURING READ OF *BELPRESS* INPUT        : ",
                   detail_line("   Too few parameters given for loadcase no. :", lc)});
            return false;
        }
        if (!load_case(lc)) return false;
        const double p = c.real(2);
        // With NEL = 10 and lc = 2 the case starts at word 20, and element 4 is word 23. The first
        // NEL words are never touched, because lc is at least 1.
        double* pressure = A.PRESSI + std::int64_t{A.NEL} * lc;
        // Two values mean the pressure applies to each beam of the model. It is added, so it comes
        // on top of earlier records for the case; NOADDLOA has no influence here.
        if (n == 2) {
            for (int e = 0; e < A.NEL; ++e)
                if (A.MELTYP(e + 1) == kBeamType) pressure[e] += p;
            return true;
        }
        // Elements are handled as they are read: one named twice gets p twice, and those ahead of
        // a bad number keep their addition.
        for (int k = 3; k <= n; ++k) {
            const int ext = c.integer(k);
            if (!converted(c)) return false;
            const int e = element(ext);
            if (e < 1) {
                fault({" * ERROR   IN ROUTINE PROLOA - Incorrect elem number:", detail_line(kCaseLine, lc),
                       detail_line(kElementLine, ext),
                       detail_line("   Total number of elements                  :", A.NEL)});
                return false;
            }
            // An element that exists but is not a beam costs a warning and the list goes on,
            // whereas an unknown number ends the routine.
            if (A.MELTYP(e) == kBeamType)
                pressure[e - 1] += p;
            else // only beams take this pressure
                read_warning(LPU, "BELPRESS",
                             {detail_line("   Element is not a beam, no pressure    : ", ext)});
        }
        return true;
    }

    // false after a fault; DONE when a record without values has marked everything
    bool coroload(RecordCursor& c, bool& done) {
        const int n = c.n();
        // Without values the whole table of NEL * NLDCS words is marked. Later records could add
        // no further mark, so DONE stops the reading; MEXLOA gets no entry on this path.
        if (n == 0) {
            for (std::int64_t i = 0; i < std::int64_t{A.NEL} * A.NLDCS; ++i) A.MLOTYP[i] = 1;
            done = true;
            return true;
        }
        const int lc = c.integer(1);
        if (!converted(c) || !load_case(lc)) return false;
        // MLOTYP has no leading block, hence lc - 1 where the temperatures and pressures use lc.
        // With NEL = 10 and lc = 2, element 4 is word 10 + 3 = 13.
        std::int32_t* word = A.MLOTYP + std::int64_t{A.NEL} * (lc - 1);
        if (n == 1) {
            for (int e = 0; e < A.NEL; ++e) word[e] = 1;
            return true;
        }
        for (int k = 2; k <= n; ++k) {
            const int ext = c.integer(k);
            if (!converted(c)) return false;
            const int e = element(ext);
            if (e < 1) {
                fault_at({" * ERROR   IN ROUTINE PROLOA / COROLOAD       ",
                          "   Nonexisting Element Number specified       "},
                         lc, ext);
                return false;
            }
            word[e - 1] = 1;
        }
        return true;
    }

    bool bimpact(RecordCursor& c) {
        // The values are read up front and tested once for conversion, so the checks below work on
        // converted integers. Nothing is stored until the checks have passed, which keeps a
        // refused impact out of the arrays and out of MEXLOA.
        const int lc = c.integer(1), ext = c.integer(2), pos = c.integer(3), ship = c.integer(9);
        const double energy = c.real(4), extent = c.real(5);
        if (!converted(c)) return false;
        // Reports through the numbered error table and sets IERR to the code itself, unlike fault,
        // which counts down. The offending value goes in as integer i or as real x, with the other
        // one zero.
        auto numbered = [&](int code, std::string_view text, int i, double x, int label) {
            ZERERR("PROLOA", code, i, 0, x, 0.0, text, label, LPU);
            IERR = code;
            return false;
        };
        if (lc < 1 || lc > A.NLDCS)
            return numbered(-111, " Illegal load case number specified : IEXLOA = ", lc, 0, 7520);
        // Only negative numbers are caught here; an element number 0 passes and is reported
        // further down as nonexistent.
        if (ext < 0)
            return numbered(-111, " Negative element numbers are not allowed : IMPELX = ", ext, 0, 7710);
        if (pos != 1 && pos != 2)
            return numbered(-111, " Impact specified at illegal position : IPOS = ", pos, 0, 7730);
        if (energy < 0.0)
            return numbered(-112, " Negative impact energy is illegal : ENERGY = ", 0, energy, 7740);
        if (extent < 0.0)
            return numbered(-112, " Negative extension of impact load is illegal : EXTENT = ", 0, extent,
                            7750);
        if (ship < 0)
            return numbered(-111, " Negative load-indentation no. is illegal  : ISHIP = ", ship, 0, 7760);
        // Ship number 0 means no curve and is stored as 0. A positive number must be found in
        // MEXSHP, and its internal number is what gets stored.
        const int curve = ship > 0 ? find_external(ship, A.MEXSHP, A.NSHPCH) : 0;
        if (ship > 0 && curve < 1)
            return numbered(-111, " Undefined ship load-indentation curve  : ISHIP = ", ship, 0, 7770);
        const int e = element(ext);
        if (e < 1) return numbered(-111, " Specified element does not exist : IMPELX = ", ext, 0, 7720);
        // MELGEO holds external section numbers in these arrays, so the section has to be looked
        // up before its type can be read. The result g counts from 1, MGETYP from 0.
        const int g = find_external(A.MELGEO(e), A.MEXGEO, A.NGE);
        if (g < 1 || A.MGETYP[g - 1] != 1) {
            fault_at({kImpactHead, "   Available for Pipe cross section only      "}, lc, ext);
            return false;
        }
        std::int32_t* m = A.MIMPCT + 3 * std::int64_t{lc};
        // A positive first word marks the case as taken, so a second impact for it is refused even
        // on the same element. This relies on the words being zero before the first record. For lc
        // = 2 they are words 6 to 8.
        if (m[0] > 0) {
            fault_at({kImpactHead, "   Impact loadcase already defined.           ",
                      "   Only one element per impact loadcase.      ",
                      "   Error occured for :                        "},
                     lc, ext);
            return false;
        }
        // Enters the case in MEXLOA; the result can be ignored because the range was tested above.
        load_case(lc);
        m[0] = e;
        m[1] = pos;
        m[2] = curve;
        double* t = A.TIMPCT + 7 * std::int64_t{lc};
        // The seven words of the case, for lc = 2 words 14 to 20. The first and third start at
        // zero, and the record's values 6 to 8 fill the last three.
        const double v[7] = {0.0, extent, 0.0, energy, c.real(6), c.real(7), c.real(8)};
        for (int k = 0; k < 7; ++k) t[k] = v[k];
        return true;
    }
};

} // namespace

void PROLOA(const RecordStore& S, const ElementLoadArrays& A, int LPU, int& IERR) {
    Reader r{A, LPU, IERR};
    // One NOADDLOA record switches every BELTEMP record to replacing, wherever it stands in the
    // input.
    const bool replace = RecordCursor::count(S, "NOADDLOA") > 0;
    {
        RecordCursor c(S, "BELTEMP", LPU, IERR);
        while (c.next())
            if (!r.beltemp(c, replace)) return;
    }
    {
        RecordCursor c(S, "BELPRESS", LPU, IERR);
        while (c.next())
            if (!r.belpress(c)) return;
    }
    {
        RecordCursor c(S, "COROLOAD", LPU, IERR);
        bool done = false;
        // DONE is tested first, so the cursor is not moved on once a record without values has
        // marked everything.
        while (!done && c.next())
            if (!r.coroload(c, done)) return;
    }
    RecordCursor c(S, "BIMPACT", LPU, IERR);
    while (c.next())
        if (!r.bimpact(c)) return;
}

void Prodl2nl(const RecordStore& S, Ref1<std::int32_t> MDL2NL, int NEL, Ref1<const std::int32_t> MELACT,
              Ref1<const std::int32_t> MELTYP, int& NDL2NL, int LPU, int& IERR) {
    // Cleared before the record is looked for, so that without a DLOA2NLO record no beam is
    // flagged and the count is 0.
    for (int e = 0; e < NEL; ++e) MDL2NL(e + 1) = 0;
    NDL2NL = 0;
    RecordCursor c = RecordCursor::first(S, "DLOA2NLO", LPU, IERR);
    if (c.pos() == 0) return;
    const int n = c.n();
    // A record without values counts as selection 0, every beam.
    const int selection = n >= 1 ? c.integer(1) : 0;
    if (!c.ok()) {
        error_in(LPU, "Prodl2nl");
        IERR = -1;
        return;
    }
    auto fail = [&](const std::string& detail) {
        error_in(LPU, "Prodl2nl");
        read_error(LPU, "DLOA2NLO", {detail});
        IERR = -1;
    };
    if (selection == 2 && n < 2) return fail(detail_line("   Too few parameters given      : ", n));
    if (selection != 0 && selection != 1)
        return fail(detail_line("   Illegal Type            : ", selection));
    for (int e = 0; e < NEL; ++e) {
        // For types beam, beam, spring with MELACT 0, 5, 7, selection 0 flags the first two and
        // counts 2; selection 1 flags only the second and counts 1.
        if (MELTYP(e + 1) != kBeamType || (selection == 1 && MELACT(e + 1) == 0)) continue;
        MDL2NL(e + 1) = 1;
        ++NDL2NL;
    }
}

namespace {

void a_PROLOA(ModelPhase& M) {
    // These two give bare pointers to the first word, which PROLOA addresses from 0. The arrays
    // taken with M.ints are indexed from 1, so moving an array from one kind to the other shifts
    // its indices.
    const auto opt_i = [&](const char* name) { return ar_opt<std::int32_t>(M.IW, M.RW, name).data(); };
    const auto opt_r = [&](const char* name) { return ar_opt<double>(M.IW, M.RW, name).data(); };
    ElementLoadArrays A;
    A.NLDCS = M.geti(key::NLDCS);
    A.NEL = M.geti(key::NEL);
    A.MXTPEL = M.geti(key::MXTPEL);
    A.NSHPCH = M.geti(key::NSHPCH);
    A.NGE = M.geti(key::NGE);
    A.MELEX = M.ints("MELEX");
    A.MELTYP = M.ints("MELTYP");
    A.MELGEO = M.ints("MELGEO");
    A.MEXGEO = opt_i("MEXGEO");
    A.MGETYP = opt_i("MGETYP");
    A.MEXSHP = opt_i("MEXSHP");
    A.TEMPI = opt_r("TEMPI");
    A.PFPANG = opt_r("PFPANG");
    A.PRESSI = opt_r("PRESSI");
    A.MLOTYP = opt_i("MLOTYP");
    A.MIMPCT = opt_i("MIMPCT");
    A.TIMPCT = opt_r("TIMPCT");
    A.MEXLOA = M.ints("MEXLOA");
    PROLOA(M.store(), A, M.LPU, M.IERR);
}

void a_Prodl2nl(ModelPhase& M) {
    Prodl2nl(M.store(), M.ints("MDL2NL"), M.geti(key::NEL), M.ints("MELACT"), M.ints("MELTYP"), M.NDL2NL,
             M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> element_load_routines() {
    return {{"PROLOA", a_PROLOA}, {"Prodl2nl", a_Prodl2nl}};
}

} // namespace zerin

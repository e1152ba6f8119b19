// The reading pattern shared by every ZEF record reader, and the reference conversions.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "common/element_types.hpp"
#include "common/error_report.hpp"
#include "common/geometry.hpp"
#include "input/input_value_keys.hpp"
#include "input/record_store.hpp"
#include "model/element_division.hpp"
#include "model/model_value_keys.hpp"
#include "model/node_element_lists.hpp"
#include "model/sesam_common.hpp"
#include "model/structure_loads.hpp"
#include "model/surface_geometry.hpp"
#include "model/zef_element_data.hpp"
#include "model/zef_elements.hpp"
#include "model/zef_nodes_materials.hpp"
#include "model/zef_sections.hpp"
#include "model/zef_structure.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

// Reads a structure's ZEF records into the model arrays of one work array. The error methods of
// ZefRecords print a reader's header, detail lines and record place and set the caller's counter,
// so a record reader can return their false directly. ZEFSTR runs the readers in a fixed order,
// because later steps look up numbers that earlier ones stored, and it ends at the first step that
// leaves ierr nonzero. ELMX2I and SPGBOU then rework element references and boundary codes in
// place. When elements are to be divided, REZONE splits them and the element properties and line
// loads are carried over to the new elements.
ZefRecords::ZefRecords(const RecordStore& S, std::string_view reader, int LPU, int& IERR)
    : s_(S), reader_(reader), lpu_(LPU), ierr_(IERR) {}

// The identifier is cut or blank-padded to exactly 8 characters before the lookup, so "ABC" is
// looked up as "ABC" plus five blanks. The old walk is dropped first: after an unknown identifier
// next() returns false and n() gives 0, instead of continuing over the previous kind.
bool ZefRecords::kind(std::string_view IDENT) {
    ident8_ = std::string(IDENT.substr(0, 8));
    ident8_.resize(8, ' ');
    cur_.reset();
    const int id = record_id(ident8_);
    if (id <= 0) return fail_line();
    cur_.emplace(s_, id, lpu_, ierr_);
    return true;
}

std::string ZefRecords::num(std::int64_t v) {
    return ed::I(v, 10);
}

// Writes nothing when the walk stands on no record or when record_place gives an empty text, so a
// failure raised between records still prints its other lines.
void ZefRecords::write_place() const {
    if (const std::string place = pos() > 0 ? record_place(pos()) : std::string(); !place.empty())
        unit_write(lpu_, place);
}

bool ZefRecords::fail_line() {
    fail_in(lpu_, reader_, ierr_);
    return false;
}

bool ZefRecords::fail_plain(std::initializer_list<std::string> lines, bool DECREMENT) {
    // The counter is saved before fail_line overwrites it with -1. With a counter of -2, DECREMENT
    // leaves -3 while the default leaves -1; starting from 0, both give -1.
    const int before = ierr_;
    fail_line();
    unit_write(lpu_, "");
    unit_write(lpu_, "");
    for (const auto& l : lines) unit_write(lpu_, l);
    write_place();
    ierr_ = DECREMENT ? before - 1 : -1;
    return false;
}

bool ZefRecords::fail(std::initializer_list<std::string> lines, bool DECREMENT) {
    // Saved for the same reason as in fail_plain; the two methods differ only in the header line
    // naming the record identifier.
    const int before = ierr_;
    fail_line();
    unit_write(lpu_, "");
    unit_write(lpu_, "");
    unit_write(lpu_, "   Error during read of *" + ident8_ + "*  input: ");
    for (const auto& l : lines) unit_write(lpu_, l);
    write_place();
    ierr_ = DECREMENT ? before - 1 : -1;
    return false;
}

std::string ZefRecords::value_fault(int FIRST, int LAST) const {
    // The upper bound is cut to n(), so a caller may pass a LAST beyond the values given: FIRST 2,
    // LAST 6 on a record of 4 values checks 2, 3 and 4. Missing values are not reported here; a
    // reader that needs them has to test n() itself.
    for (int k = FIRST; k <= std::min(LAST, n()); ++k) {
        const double x = v(k);
        // Tested ahead of the square, so that a NaN or an infinity gets its own message and not
        // the overflow line.
        if (!std::isfinite(x)) return "   Value is not a finite number  : value no" + ed::I(k, 3);
        if (!square_finite(x)) return square_overflow_line(k, x);
    }
    return {};
}

std::string ZefRecords::range_fault(int FIRST, int LAST, ValueKind K) const {
    for (int k = FIRST; k <= std::min(LAST, n()); ++k)
        if (std::string f = value_range_fault(k, v(k), K); !f.empty()) return f;
    return {};
}

// Reports only the first value outside the range, since range_fault stops there. FOR is left out
// when empty because fail would otherwise print it as a blank line.
bool ZefRecords::in_range(int FIRST, int LAST, ValueKind K, const std::string& FOR) {
    const std::string f = range_fault(FIRST, LAST, K);
    if (f.empty()) return true;
    if (FOR.empty()) return fail({f});
    return fail({f, FOR});
}

// Runs EXTINT over the three reference lists in turn and returns at the first failure; lists
// handled before that are already internal. IERR is written only on failure, so an earlier value
// survives a good run. Call it once per set of lists, as a second call would look up internal
// numbers as if they were external.
void ELMX2I(Ref1<std::int32_t> MELMAT, Ref1<const std::int32_t> MEXMAT, Ref1<std::int32_t> MELGEO,
            Ref1<const std::int32_t> MEXGEO, Ref1<std::int32_t> MELECC, Ref1<const std::int32_t> MEXECC,
            Ref1<const std::int32_t> MELEX, Ref1<const std::int32_t> MPMNPC, int NWMNPC, int NMA, int NGE,
            int NECC, int NEL, int LPU, int& IERR) {
    struct Step {
        std::int32_t* list;
        const std::int32_t* mex;
        int n, m;
        const char* what;
        const char* number;
    };
    // Material and section have one entry per element, so their lists are NEL long. Eccentricities
    // have one entry per element node, so that list is NWMNPC long and a failing position in it is
    // not an element number.
    const Step steps[3] = {{view_head(MELMAT, NEL), view_head(MEXMAT, NMA), NEL, NMA,
                            "   Incorrect material number for element       : ",
                            "   Material number                             : "},
                           {view_head(MELGEO, NEL), view_head(MEXGEO, NGE), NEL, NGE,
                            "   Incorrect geometry number for element       : ",
                            "   Geometry number                             : "},
                           {view_head(MELECC, NWMNPC), view_head(MEXECC, NECC), NWMNPC, NECC,
                            "   Incorrect eccentricity number for element   : ",
                            "   Eccentricity number                         : "}};
    for (int k = 0; k < 3; ++k) {
        const Step& s = steps[k];
        int ipos = 0, ierr = 0;
        EXTINT(s.n, s.list, s.mex, s.m, ipos, LPU, ierr);
        if (ierr == 0) continue;
        int elem = ipos;
        // Element e owns the positions MPMNPC(e) up to, but not including, MPMNPC(e + 1). With
        // MPMNPC = 1, 3, 5 a failure at position 4 belongs to element 2, since 3 <= 4 < 5. If no
        // element owns the position, elem stays 0, the message shows 0 and no record place is
        // printed.
        if (k == 2) { // the element whose node positions hold the failing entry
            elem = 0;
            for (int e = 1; e <= NEL && elem == 0; ++e)
                if (ipos >= MPMNPC(e) && ipos < MPMNPC(e + 1)) elem = e;
        }
        unit_write(LPU, "");
        unit_write(LPU, "");
        unit_write(LPU, "   Error return from  *EXTINT*         ");
        unit_write(LPU, s.what + ed::I(elem >= 1 ? MELEX(elem) : 0, 10));
        unit_write(LPU, s.number + ed::I(s.list[ipos - 1], 10));
        if (elem >= 1)
            for (const std::string& place : keyed_record_places(element_record_keywords(), MELEX(elem)))
                unit_write(LPU, place);
        IERR = ierr;
        return;
    }
}

// Needs the element types and node lists of ZEFELM and the boundary codes of ZEFNOD, so ZEFSTR
// calls it after both.
void SPGBOU(int NEL, Ref1<const std::int32_t> MELTYP, Ref1<const std::int32_t> MNPC,
            Ref1<const std::int32_t> MPMNPC, Ref1<std::int32_t> NBOUN) {
    for (int e = 1; e <= NEL; ++e) {
        if (MELTYP(e) != kSpringToGroundType) continue;
        const int node = MNPC(MPMNPC(e));
        // Each node has six consecutive codes: node 3 uses NBOUN(13) to NBOUN(18). Only zeros are
        // replaced, so a code set by a node record is kept, and a second spring at the same node
        // changes nothing.
        for (int j = 0; j < 6; ++j)
            if (NBOUN(6 * (node - 1) + j + 1) == 0) NBOUN(6 * (node - 1) + j + 1) = 5;
    }
}

// ---------------------------------------------------------------------------------------------
// The ZEF reader
// ---------------------------------------------------------------------------------------------

namespace {

// Lookups of the reader: named arrays by name (views taken at every use, since the reader books and
// releases scratch arrays) and named values of the structure record. Every array the reader names
// is booked by the catalogue or by the reader's caller, so a missing one is a fault of the program;
// only the flooding flags may be absent (see opt).
struct ZefWork {
    std::int32_t* IW;
    double* RW;
    std::int32_t* MSTRU;
    int LPU;
    // Failure state shared by the whole run: ZEFSTR binds its own ierr to this field, so a failed
    // opt or put shows up in the same check as a failed reader.
    int ierr = 0;

    Ref1<std::int32_t> i(const char* name) { return ar_ref<std::int32_t>(IW, RW, name); }
    Ref1<double> r(const char* name) { return ar_ref<double>(IW, RW, name); }
    // An integer array that not every program books: when it is missing, the lookup's own lines and
    // a failure of the reader.
    Ref1<std::int32_t> opt(const char* name) {
        // On a missing array ARPOIN is called only for the lines it writes; the view returned is
        // empty. The caller has to test ierr before it uses the view.
        Ref1<std::int32_t> v = ar_opt<std::int32_t>(IW, RW, name);
        if (!v) {
            int pos = 0, e = 0;
            ARPOIN(IW, name, pos, LPU, e);
            ierr = -1;
        }
        return v;
    }
    int get(std::string_view name) {
        int e = 0;
        return GTSTRU(MSTRU, name, LPU, e);
    }
    void put(std::string_view name, int v) {
        int e = 0;
        PTSTRU(MSTRU, name, v, LPU, e);
        if (e != 0) ierr = -1;
    }
    bool book(std::string_view name, std::int64_t len, std::string_view type) {
        // The length arrives in 64 bits so that a product such as 6LL * NEL is checked before it
        // is narrowed. With NEL = 400000000 it is 2400000000, above 2147483647, and the booking is
        // refused. A false result leaves ierr alone, so each caller decides whether it is fatal.
        if (len < 0 || len > std::numeric_limits<std::int32_t>::max()) return false;
        int pos = 0, e = 0;
        ARBOOK(IW, name, pos, static_cast<int>(len), "SCRA", type, LPU, e);
        return e == 0;
    }
    void release(std::string_view name) {
        int e = 0;
        // Freed only when it is booked, so releasing a name that was never booked does nothing.
        if (ar_info(IW, name).pos > 0) ARFREE(IW, name, "NOCLEAN", LPU, e);
    }
};

} // namespace

// The steps share ierr, and every failure leaves through stop(), so the caller sees only 0 or -1.
// Views are fetched by name close to their use, because booking or releasing scratch space may
// move arrays; keep that habit when adding a step.
void ZEFSTR(std::int32_t* IW, double* RW, const std::int32_t* IDFRST, const std::int32_t* IDLAST,
            const double* RV, std::int32_t* MSTRU, int ICONV, int LPU, int& IERR) {
    IERR = 0;
    ZefWork w{IW, RW, MSTRU, LPU};
    const RecordStore S{RV, IDFRST, IDLAST};
    int& ierr = w.ierr;
    // Turns whatever code a step left in ierr into -1 and passes the error text, padded to 256
    // characters, to TRCSTR. It returns nothing, which lets each failing step end with "return
    // stop()".
    auto stop = [&]() {
        IERR = -1;
        std::string text = "*** ERROR IN ZEFSTR ***";
        text.resize(256, ' ');
        std::int32_t trace[10] = {LPU, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        TRCSTR(trace, -1, text, "Store");
    };

    // These three counts are not const because they can change on the way: NMA may be raised to
    // NTHERM in step 2, and NNP and NEL are stored again after the element division.
    int NNP = w.get(key::NNP), NEL = w.get(key::NEL), NMA = w.get(key::NMA);
    const int MXMAPR = w.get(key::MXMAPR), NTHERM = w.get(key::NTHERM), IDPROG = w.get(key::IDPROG),
              NGE = w.get(key::NGE), MXGEPR = w.get(key::MXGEPR), NWMNPC = w.get(key::NWMNPC),
              NECC = w.get(key::NECC), NLC = w.get(key::NLC), NTRANS = w.get(key::NTRANS),
              NIMPG = w.get(key::NIMPG), MXELNP = w.get(key::MXELNP), NLDCS = w.get(key::NLDCS),
              NNPLOA = w.get(key::NNPLOA), NELLOA = w.get(key::NELLOA), NELZON = w.get(key::NELZON),
              NNPZON = w.get(key::NNPZON), IADDEX = w.get(key::IADDEX);
    constexpr int kNwEcc = 9; // reals per eccentricity

    // -- 1. nodes --
    ZEFNOD(S, NNP, w.i("MNPEX").data(), w.r("TCOORD").data(), w.i("NBOUN").data(), 1, LPU, ierr);
    if (ierr != 0) return stop();
    // -- 2. materials, or only the thermal parameter numbers --
    {
        const auto mexmat = w.i("MEXMAT"), matyp = w.i("MATYP");
        const auto tmapa = w.r("TMAPA");
        // Taken when there are more thermal records than materials; then only external numbers are
        // read. With NMA = 2 and NTHERM = 5, MEXMAT must hold at least 5 entries or the run stops.
        // The raised NMA is stored at once, and the later steps that look up materials use it as
        // well.
        if (NMA < NTHERM) {
            // MEXMAT is booked for NMA materials; more thermal records would write past it
            if (ar_len(IW, "MEXMAT") < NTHERM) {
                unit_write(LPU, "");
                unit_write(LPU, "  *** ERROR IN GTEXMA ***");
                unit_write(LPU, "   Too many parameters given     : " + ZefRecords::num(NTHERM));
                return stop();
            }
            NMA = NTHERM;
            w.put(key::NMA, NMA);
            GTEXMA(S, NTHERM, mexmat.data(), LPU, ierr);
        } else {
            ZEFMAT(S, NMA, MXMAPR, mexmat.data(), matyp.data(), tmapa.data(), LPU, ierr);
            if (ierr == 0 && (IDPROG == 0 || IDPROG == 10 || IDPROG == 11))
                PROMAT(S, NMA, MXMAPR, mexmat.data(), matyp.data(), tmapa.data(), LPU, ierr);
        }
        if (ierr != 0) return stop();
    }
    // -- 3. cross-sections --
    ZEFGEO(S, NGE, MXGEPR, w.i("MEXGEO").data(), w.i("MGETYP").data(), w.r("TCRGEO").data(), NMA,
           w.i("MEXMAT").data(), LPU, ierr);
    if (ierr != 0) return stop();
    // -- 4. surface geometries, skipped when their arrays are not booked --
    if (ar_opt<std::int32_t>(IW, RW, "MSUTYP") && ar_opt<double>(IW, RW, "TSUGEO")) {
        // The section values and types just read are copied first, so ZEFSUR starts from them and
        // works on its own arrays while TCRGEO and MGETYP stay as they are. This has to follow
        // ZEFGEO.
        arcopy_2(IW, "TCRGEO", "TSUGEO", LPU, ierr);
        arcopy_2(IW, "MGETYP", "MSUTYP", LPU, ierr);
        if (ierr != 0) return stop();
        ZEFSUR(S, NGE, MXGEPR, w.i("MEXGEO"), w.i("MSUTYP"), w.r("TSUGEO"), LPU, ierr);
        if (ierr != 0) return stop();
    }
    // -- 5. elements, 6. springs to ground --
    {
        const auto meltyp = w.i("MELTYP"), mnpc = w.i("MNPC"), mpmnpc = w.i("MPMNPC");
        ZEFELM(S, NEL, meltyp.data(), w.i("MELMAT").data(), w.i("MELGEO").data(), w.i("MELECC").data(),
               w.i("MELLOC").data(), mnpc.data(), mpmnpc.data(), w.i("MELEX").data(), w.i("MNPEX").data(),
               NNP, NWMNPC, LPU, ierr);
        if (ierr != 0) return stop();
        SPGBOU(NEL, meltyp, mnpc, mpmnpc, w.i("NBOUN"));
    }
    // -- 7. end fixations and flooding (the analysis program reads BEAMHING in its model phase) --
    if (IDPROG == 10) {
        const auto melex = w.i("MELEX"), melfld = w.opt("MELFLD");
        // Checked before any reader runs, because a missing MELFLD gives an empty view whose data
        // must not reach ZEFFLD.
        if (ierr != 0) return stop();
        ZEFFIX(S, NWMNPC, NEL, melex, w.i("MPMNPC"), w.i("MELTYP"), w.i("MELFIX"), LPU, ierr);
        if (ierr == 0) ZEFFLD(S, NEL, melex.data(), melfld.data(), LPU, ierr);
        if (ierr != 0) return stop();
    }
    // -- 8. masses, 9. eccentricities, 10. local systems and node transformations --
    {
        const auto mexloc = w.i("MEXLOC"), mextra = w.i("MEXTRA");
        ZEFMAS(S, NNP, w.i("MNPEX").data(), w.r("TNMASS").data(), NEL, w.r("ADMA").data(),
               w.i("MELEX").data(), LPU, ierr);
        if (ierr == 0) ZEFECC(S, NECC, w.i("MEXECC").data(), w.r("ECC").data(), kNwEcc, LPU, ierr);
        if (ierr == 0)
            ZEFTRA(S, NLC, mexloc.data(), w.r("ZLOC").data(), NTRANS, w.r("RNTRAN").data(), mextra.data(),
                   LPU, ierr);
        // Comes after ZEFTRA, which fills the external numbers of local systems and node
        // transformations that TRAX2I searches.
        if (ierr == 0)
            TRAX2I(NEL, w.i("MELTYP").data(), w.i("MELLOC").data(), mexloc.data(), NLC, mextra.data(), NTRANS,
                   LPU, ierr);
        if (ierr != 0) return stop();
    }
    // -- 11. imperfection groups --
    ZEFIMP(S, NIMPG, w.i("MEXIMP"), w.i("MIMPTY"), w.r("TIMPER"), w.i("MELEX"), w.i("MELIMP"), NEL, LPU,
           ierr);
    if (ierr != 0) return stop();
    // -- 12. references to internal numbers, 13. node-to-element lists --
    {
        const auto melex = w.i("MELEX"), mpmnpc = w.i("MPMNPC");
        if (ICONV == 1)
            ELMX2I(w.i("MELMAT"), w.i("MEXMAT"), w.i("MELGEO"), w.i("MEXGEO"), w.i("MELECC"), w.i("MEXECC"),
                   melex, mpmnpc, NWMNPC, NMA, NGE, NECC, NEL, LPU, ierr);
        // The node-to-element lists built here are inputs to the member bow step and to REZONE, so
        // they must exist before both.
        if (ierr == 0)
            MKELNP(w.i("MNPC").data(), mpmnpc.data(), NEL, NNP, MXELNP, w.i("MNELNP").data(),
                   w.i("MELNP").data(), melex.data(), w.i("MNPEX").data(), -std::abs(LPU), ierr);
        if (ierr != 0) return stop();
    }
    // The eccentricity references as internal numbers in a scratch copy after the first ECCPOS words
    // of MSCRA (the references themselves stay external when the caller converts them later).
    auto internal_ecc = [&](const Ref1<std::int32_t>& mscra, std::int64_t eccpos) -> std::int32_t* {
        const auto melecc = w.i("MELECC");
        if (ICONV == 1) return melecc.data();
        std::int32_t* copy = mscra.at(eccpos + 1);
        std::copy_n(melecc.data(), NWMNPC, copy);
        int ipos = 0;
        EXTINT(NWMNPC, copy, w.i("MEXECC").data(), NECC, ipos, LPU, ierr);
        return ierr == 0 ? copy : nullptr;
    };
    // -- 14. member bow --
    {
        // Layout for NEL = 10 and NNP = 12: words 1 to 10 are the first work area of PROBAN, words
        // 11 to 72 the second, and the eccentricity copy starts at word 73. Changing one part
        // means changing this length and the offset given to internal_ecc together.
        if (!w.book("MSCRA", 6LL * NEL + NNP + NWMNPC, "IN")) return stop();
        const auto mscra = w.i("MSCRA");
        const std::int32_t* ecc_int = internal_ecc(mscra, 6LL * NEL + NNP);
        if (ierr != 0) return stop();
        const ImperfectionGroups groups{.NIMPG = NIMPG,
                                        .MEXIMP = w.i("MEXIMP").data(),
                                        .MIMPTY = w.i("MIMPTY").data(),
                                        .TIMPER = w.r("TIMPER").data()};
        const BowStructure structure{.NEL = NEL,
                                     .NNP = NNP,
                                     .MELLOC = w.i("MELLOC").data(),
                                     .MXELNP = MXELNP,
                                     .MNPC = w.i("MNPC").data(),
                                     .MPMNPC = w.i("MPMNPC").data(),
                                     .ZLOC = w.r("ZLOC").data(),
                                     .MELTYP = w.i("MELTYP").data(),
                                     .MELECC = ecc_int,
                                     .TCOORD = w.r("TCOORD").data(),
                                     .ECC = w.r("ECC").data(),
                                     .MNELNP = w.i("MNELNP").data(),
                                     .MELNP = w.i("MELNP").data(),
                                     .MELEX = w.i("MELEX").data()};
        PROBAN(S, groups, structure, w.i("MELIMP").data(), mscra.data(), mscra.at(NEL + 1), LPU, ierr);
        if (ierr != 0) return stop();
        // Released here because step 16 books the same name again with another length. The
        // eccentricity copy goes with it, so ecc_int must not be used past this block.
        w.release("MSCRA");
    }
    // -- 15. loads --
    {
        int e = 0;
        // The load types are cleared before ZEFLOA runs, so no old entry remains for a load case.
        ARZERO(IW, "MLOTYP", LPU, e);
        const LoadCaseTables tables{.NLDCS = NLDCS,
                                    .MEXLOA = w.i("MEXLOA").data(),
                                    .MLOTYP = w.i("MLOTYP").data(),
                                    .NNPLOA = NNPLOA,
                                    .NELLOA = NELLOA,
                                    .NODE = w.r("CONLOA").data(),
                                    .LINE = w.r("DISLOA").data(),
                                    .SURFACE = w.r("SURLOA").data(),
                                    .VOLUME = w.r("VOLMLO").data()};
        const LoadedStructure structure{.NNP = NNP,
                                        .NEL = NEL,
                                        .MELTYP = w.i("MELTYP").data(),
                                        .MNPC = w.i("MNPC").data(),
                                        .MPMNPC = w.i("MPMNPC").data(),
                                        .TCOORD = w.r("TCOORD").data(),
                                        .MNPEX = w.i("MNPEX").data(),
                                        .MELEX = w.i("MELEX").data(),
                                        .MELMAT = w.i("MELMAT").data(),
                                        .MEXMAT = w.i("MEXMAT").data(),
                                        .NMA = NMA};
        ZEFLOA(S, tables, structure, 0, LPU, ierr);
        if (ierr != 0) return stop();
    }
    // -- 16. element division --
    ZEFZON(S, NEL, w.i("MELDIV").data(), w.i("MELEX").data(), LPU, ierr);
    if (ierr != 0) return stop();
    // Without extra elements from division the work is complete: IERR is still 0 and the
    // references stay internal or external as ICONV left them.
    if (NELZON < 1) return;
    // Number of elements once the division is done. MPARNT needs an entry for each of them, and
    // the eccentricity copy in MSCRA starts after that many words.
    const int nelall = NEL + NELZON;
    if (!w.book("MPARNT", nelall, "IN") || !w.book("MSCRA", std::int64_t{NWMNPC} + nelall, "IN"))
        return stop();
    bool have_tscra = false;
    // TSCRA is optional and is tried only when its length is below half the free space: for NEL =
    // 1000, 6000 reals need IWFREE of at least 12002. Without it the line loads are carried over
    // by ZONDLC instead of ZonLoa2, and the run goes on.
    if (6LL * NEL < IWFREE(IW) / 2) have_tscra = w.book("TSCRA", 6LL * NEL, "RE"); // a failure is forgotten
    const auto mscra = w.i("MSCRA");
    // The end points are taken with internal eccentricity numbers: the stored references may
    // still be external here, and an external number used as a position reads the wrong offset.
    std::int32_t* ecc_int = internal_ecc(mscra, nelall);
    if (ierr != 0) return stop();
    const auto mnpc = w.i("MNPC"), mpmnpc = w.i("MPMNPC"), meltyp = w.i("MELTYP"), melloc = w.i("MELLOC"),
               mparnt = w.i("MPARNT"), melmat = w.i("MELMAT"), melgeo = w.i("MELGEO"), melecc = w.i("MELECC");
    const auto zloc = w.r("ZLOC"), tcoord = w.r("TCOORD"), ecc = w.r("ECC"), disloa = w.r("DISLOA");
    const Ref1<double> tscra = have_tscra ? w.r("TSCRA") : Ref1<double>();
    if (tscra) {
        // End points of the undivided beams, six reals per element: element 3 starts at real 13.
        // They must be taken before REZONE changes the elements, because ZonLoa2 needs them
        // afterwards. Elements of other types keep zeros.
        std::fill_n(tscra.data(), 6LL * NEL, 0.0);
        for (int e = 1; e <= NEL; ++e)
            if (meltyp(e) == kBeamType)
                COOELM(e, tscra.at(6LL * (e - 1) + 1), mnpc.data(), mpmnpc.data(), ecc_int, tcoord.data(),
                       ecc.data(), kNwEcc, 2, LPU, ierr);
        if (ierr != 0) return stop();
    }
    // MELECC points to the internal numbers, which may be the scratch copy. In that case what
    // REZONE changes there reaches the model array only through the copy back at the end.
    const DivisionArrays div{.MXELNP = MXELNP,
                             .MPARNT = mparnt.data(),
                             .MNPC = mnpc.data(),
                             .MPMNPC = mpmnpc.data(),
                             .MELTYP = meltyp.data(),
                             .MELLOC = melloc.data(),
                             .MELECC = ecc_int,
                             .MELIMP = w.i("MELIMP").data(),
                             .MELEX = w.i("MELEX").data(),
                             .MNPEX = w.i("MNPEX").data(),
                             .MNELNP = w.i("MNELNP").data(),
                             .MELNP = w.i("MELNP").data(),
                             .MELDIV = w.i("MELDIV").data(),
                             .ZLOC = zloc.data(),
                             .TCOORD = tcoord.data(),
                             .ECC = ecc.data(),
                             .NWECC = kNwEcc,
                             .MIMPTY = w.i("MIMPTY").data(),
                             .TIMPER = w.r("TIMPER").data(),
                             .MEXIMP = w.i("MEXIMP").data(),
                             .NIMPG = NIMPG};
    // Has to come before the ZONPRP, ZONPRR and load calls, which all work through MPARNT and the
    // new NEL.
    REZONE(NNP, NEL, NELZON, NNPZON, div, IADDEX, LPU, ierr);
    if (ierr != 0) return stop();
    // A failed put sets ierr, which is caught by the check after the property calls.
    w.put(key::NNP, NNP);
    w.put(key::NEL, NEL);
    ZONPRP(NEL, mparnt, meltyp, LPU, ierr);
    ZONPRP(NEL, mparnt, melloc, LPU, ierr);
    ZONPRP(NEL, mparnt, melmat, LPU, ierr);
    ZONPRP(NEL, mparnt, melgeo, LPU, ierr);
    // Unlike the integer lists above, ADMA has three reals per element, hence the width argument.
    ZONPRR(NEL, mparnt.data(), w.r("ADMA").data(), 3);
    if (ierr != 0) return stop();
    if (tscra)
        ZonLoa2(NEL, NLDCS, mparnt.data(), disloa.data(), NELLOA, tscra.data(), mscra.data(), mnpc.data(),
                mpmnpc.data(), ecc_int, tcoord.data(), ecc.data(), kNwEcc, LPU, ierr);
    else
        ZONDLC(NEL, NLDCS, mparnt.data(), disloa.data(), NELLOA);
    if (ierr != 0) return stop();
    // The pointers differ only when internal_ecc made a scratch copy, that is when ICONV is not 1.
    // The divided references are then copied into MELECC and mapped back through MEXECC, so the
    // caller gets external numbers and can convert them later. This must happen before MSCRA is
    // released, since ecc_int points into it.
    if (ecc_int != melecc.data()) { // back to external numbers
        std::copy_n(ecc_int, NWMNPC, melecc.data());
        INDMAP(NWMNPC, melecc.data(), w.i("MEXECC").data());
    }
    if (have_tscra) w.release("TSCRA");
    w.release("MSCRA");
}

} // namespace zerin

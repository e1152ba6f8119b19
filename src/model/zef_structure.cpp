// The reading pattern shared by every ZEF record reader, and the reference conversions.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "common/error_report.hpp"
#include "common/geometry.hpp"
#include "common/record_ids.hpp"
#include "input/record_store.hpp"
#include "model/element_division.hpp"
#include "model/node_element_lists.hpp"
#include "model/sesam_common.hpp"
#include "model/structure_loads.hpp"
#include "model/surface_geometry_standins.hpp"
#include "model/zef_element_data.hpp"
#include "model/zef_elements.hpp"
#include "model/zef_nodes_materials.hpp"
#include "model/zef_sections.hpp"
#include "model/zef_structure.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "workarray/dms.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

ZefRecords::ZefRecords(const RecordStore& S, std::string_view reader, int LPU, int& IERR)
    : s_(S), reader_(reader), lpu_(LPU), ierr_(IERR) {}

bool ZefRecords::kind(std::string_view IDENT) {
    ident8_ = std::string(IDENT.substr(0, 8));
    ident8_.resize(8, ' ');
    pos_ = 0;
    n_ = 0;
    int e = 0;
    GTIDEN(ident8_, id_, 0, e);
    if (id_ <= 0) return fail_line();
    return true;
}

bool ZefRecords::next() {
    if (id_ <= 0) return false;
    NXIDRC(id_, s_.IDFRST, s_.IDLAST, s_.RW, pos_);
    if (pos_ == 0) return false;
    std::int32_t n = 0;
    n_ = nint_checked(s_.RW[pos_], n) && n > 0 ? n : 0;
    return true;
}

double ZefRecords::v(int K) const {
    return K >= 1 && K <= n_ ? s_.RW[pos_ + K] : 0.0;
}

int ZefRecords::iv(int K) {
    return K >= 1 && K <= n_ ? stored_int(s_.RW[pos_ + K], id_, K, lpu_, ierr_) : 0;
}

std::string ZefRecords::num(std::int64_t v) {
    return ed::I(v, 10);
}

bool ZefRecords::fail_line() {
    unit_write(lpu_, "");
    unit_write(lpu_, "  *** ERROR IN " + reader_ + " ***");
    ierr_ = -1;
    return false;
}

bool ZefRecords::fail_plain(std::initializer_list<std::string> lines, bool DECREMENT) {
    const int before = ierr_;
    fail_line();
    unit_write(lpu_, "");
    unit_write(lpu_, "");
    for (const auto& l : lines) unit_write(lpu_, l);
    ierr_ = DECREMENT ? before - 1 : -1;
    return false;
}

bool ZefRecords::fail(std::initializer_list<std::string> lines, bool DECREMENT) {
    const int before = ierr_;
    fail_line();
    unit_write(lpu_, "");
    unit_write(lpu_, "");
    unit_write(lpu_, "   Error during read of *" + ident8_ + "*  input: ");
    for (const auto& l : lines) unit_write(lpu_, l);
    ierr_ = DECREMENT ? before - 1 : -1;
    return false;
}

void ELMX2I(std::int32_t* MELMAT, const std::int32_t* MEXMAT, std::int32_t* MELGEO,
            const std::int32_t* MEXGEO, std::int32_t* MELECC, const std::int32_t* MEXECC,
            const std::int32_t* MELEX, const std::int32_t* MPMNPC, int NWMNPC, int NMA, int NGE, int NECC,
            int NEL, int LPU, int& IERR) {
    struct Step {
        std::int32_t* list;
        const std::int32_t* mex;
        int n, m;
        const char* what;
        const char* number;
    };
    const Step steps[3] = {{MELMAT, MEXMAT, NEL, NMA, "   Incorrect material number for element       : ",
                            "   Material number                             : "},
                           {MELGEO, MEXGEO, NEL, NGE, "   Incorrect geometry number for element       : ",
                            "   Geometry number                             : "},
                           {MELECC, MEXECC, NWMNPC, NECC, "   Incorrect eccentricity number for element   : ",
                            "   Eccentricity number                         : "}};
    for (int k = 0; k < 3; ++k) {
        const Step& s = steps[k];
        int ipos = 0, ierr = 0;
        EXTINT(s.n, s.list, s.mex, s.m, ipos, LPU, ierr);
        if (ierr == 0) continue;
        int elem = ipos;
        if (k == 2) { // the element whose node positions hold the failing entry
            elem = 0;
            for (int e = 1; e <= NEL && elem == 0; ++e)
                if (ipos >= MPMNPC[e - 1] && ipos < MPMNPC[e]) elem = e;
        }
        unit_write(LPU, "");
        unit_write(LPU, "");
        unit_write(LPU, "   Error return from  *EXTINT*         ");
        unit_write(LPU, s.what + ed::I(elem >= 1 ? MELEX[elem - 1] : 0, 10));
        unit_write(LPU, s.number + ed::I(s.list[ipos - 1], 10));
        IERR = ierr;
        return;
    }
}

void SPGBOU(int NEL, const std::int32_t* MELTYP, const std::int32_t* MNPC, const std::int32_t* MPMNPC,
            std::int32_t* NBOUN) {
    for (int e = 1; e <= NEL; ++e) {
        if (MELTYP[e - 1] != 18) continue;
        const int node = MNPC[MPMNPC[e - 1] - 1];
        for (int j = 0; j < 6; ++j)
            if (NBOUN[6 * (node - 1) + j] == 0) NBOUN[6 * (node - 1) + j] = 5;
    }
}

// ---------------------------------------------------------------------------------------------
// The ZEF reader
// ---------------------------------------------------------------------------------------------

namespace {

// Lookups of the reader: named arrays by name (fetched at every use, since the reader books and
// releases scratch arrays) and named values of the structure record.
struct ZefWork {
    std::int32_t* IW;
    double* RW;
    std::int32_t* MSTRU;
    int LPU;
    int ierr = 0;

    std::int32_t* i(std::string_view name) {
        int pos = 0, e = 0;
        ARPOIN(IW, name, pos, LPU, e);
        if (e != 0 || pos <= 0) {
            ierr = -1;
            return nullptr;
        }
        return IW + (pos - 1);
    }
    double* r(std::string_view name) {
        int pos = 0, e = 0;
        ARPOIN(IW, name, pos, LPU, e);
        if (e != 0 || pos <= 0) {
            ierr = -1;
            return nullptr;
        }
        return RW + (pos - 1);
    }
    // Position of an array that may be missing, without messages; 0 when not booked.
    int quiet(std::string_view name) {
        int e = 0;
        const int pos = ARGTIP(IW, name, 0, e);
        return e == 0 ? pos : 0;
    }
    int get(const char* name) {
        int e = 0;
        return GTSTRU(MSTRU, name, LPU, e);
    }
    void put(const char* name, int v) {
        int e = 0;
        PTSTRU(MSTRU, name, v, LPU, e);
        if (e != 0) ierr = -1;
    }
    bool book(std::string_view name, std::int64_t len, std::string_view type) {
        if (len < 0 || len > std::numeric_limits<std::int32_t>::max()) return false;
        int pos = 0, e = 0;
        ARBOOK(IW, name, pos, static_cast<int>(len), "SCRA", type, LPU, e);
        return e == 0;
    }
    void release(std::string_view name) {
        int e = 0;
        if (quiet(name) > 0) ARFREE(IW, name, "NOCLEAN", LPU, e);
    }
};

} // namespace

void ZEFSTR(std::int32_t* IW, double* RW, const std::int32_t* IDFRST, const std::int32_t* IDLAST,
            const double* RV, std::int32_t* MSTRU, int ICONV, int LPU, int& IERR) {
    IERR = 0;
    ZefWork w{IW, RW, MSTRU, LPU};
    const RecordStore S{RV, IDFRST, IDLAST};
    int& ierr = w.ierr;
    auto stop = [&]() {
        IERR = -1;
        std::string text = "*** ERROR IN ZEFSTR ***";
        text.resize(256, ' ');
        std::int32_t trace[10] = {LPU, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        TRCSTR(trace, -1, text, "Store");
    };

    int NNP = w.get("NNP"), NEL = w.get("NEL"), NMA = w.get("NMA");
    const int MXMAPR = w.get("MXMAPR"), NTHERM = w.get("NTHERM"), IDPROG = w.get("IDPROG"),
              NGE = w.get("NGE"), MXGEPR = w.get("MXGEPR"), NWMNPC = w.get("NWMNPC"), NECC = w.get("NECC"),
              NLC = w.get("NLC"), NTRANS = w.get("NTRANS"), NIMPG = w.get("NIMPG"), MXELNP = w.get("MXELNP"),
              NLDCS = w.get("NLDCS"), NNPLOA = w.get("NNPLOA"), NELLOA = w.get("NELLOA"),
              NELZON = w.get("NELZON"), NNPZON = w.get("NNPZON"), IADDEX = w.get("IADDEX");
    constexpr int kNwEcc = 9; // reals per eccentricity

    // -- 1. nodes --
    {
        std::int32_t *mnpex = w.i("MNPEX"), *nboun = w.i("NBOUN");
        double* tcoord = w.r("TCOORD");
        if (ierr != 0) return stop();
        ZEFNOD(S, NNP, mnpex, tcoord, nboun, 1, LPU, ierr);
        if (ierr != 0) return stop();
    }
    // -- 2. materials, or only the thermal parameter numbers --
    {
        std::int32_t *mexmat = w.i("MEXMAT"), *matyp = w.i("MATYP");
        double* tmapa = w.r("TMAPA");
        if (ierr != 0) return stop();
        if (NMA < NTHERM) {
            // MEXMAT is booked for NMA materials; more thermal records would write past it
            if (DMSNAT(IW, "MEXMAT", 1) < NTHERM) {
                unit_write(LPU, "");
                unit_write(LPU, "  *** ERROR IN GTEXMA ***");
                unit_write(LPU, "   Too many parameters given     : " + ZefRecords::num(NTHERM));
                return stop();
            }
            NMA = NTHERM;
            w.put("NMA", NMA);
            GTEXMA(S, NTHERM, mexmat, LPU, ierr);
        } else {
            ZEFMAT(S, NMA, MXMAPR, mexmat, matyp, tmapa, LPU, ierr);
            if (ierr == 0 && (IDPROG == 0 || IDPROG == 10 || IDPROG == 11))
                PROMAT(S, NMA, MXMAPR, mexmat, matyp, tmapa, LPU, ierr);
        }
        if (ierr != 0) return stop();
    }
    // -- 3. cross-sections --
    {
        std::int32_t *mexgeo = w.i("MEXGEO"), *mgetyp = w.i("MGETYP"), *mexmat = w.i("MEXMAT");
        double* tcrgeo = w.r("TCRGEO");
        if (ierr != 0) return stop();
        ZEFGEO(S, NGE, MXGEPR, mexgeo, mgetyp, tcrgeo, NMA, mexmat, LPU, ierr);
        if (ierr != 0) return stop();
    }
    // -- 4. surface geometries, skipped when their arrays are not booked --
    if (w.quiet("MSUTYP") > 0 && w.quiet("TSUGEO") > 0) {
        arcopy_2(IW, "TCRGEO", "TSUGEO", LPU, ierr);
        arcopy_2(IW, "MGETYP", "MSUTYP", LPU, ierr);
        std::int32_t *mexgeo = w.i("MEXGEO"), *msutyp = w.i("MSUTYP");
        double* tsugeo = w.r("TSUGEO");
        if (ierr != 0) return stop();
        standin::ZEFSUR(S, NGE, MXGEPR, mexgeo, msutyp, tsugeo, LPU, ierr);
        if (ierr != 0) return stop();
    }
    // -- 5. elements, 6. springs to ground --
    {
        std::int32_t *meltyp = w.i("MELTYP"), *melmat = w.i("MELMAT"), *melgeo = w.i("MELGEO"),
                     *melecc = w.i("MELECC"), *melloc = w.i("MELLOC"), *mnpc = w.i("MNPC"),
                     *mpmnpc = w.i("MPMNPC"), *melex = w.i("MELEX"), *mnpex = w.i("MNPEX"),
                     *nboun = w.i("NBOUN");
        if (ierr != 0) return stop();
        ZEFELM(S, NEL, meltyp, melmat, melgeo, melecc, melloc, mnpc, mpmnpc, melex, mnpex, NNP, NWMNPC, LPU,
               ierr);
        if (ierr != 0) return stop();
        SPGBOU(NEL, meltyp, mnpc, mpmnpc, nboun);
    }
    // -- 7. end fixations and flooding (the analysis program reads BEAMHING in its model phase) --
    if (IDPROG == 10) {
        std::int32_t *melex = w.i("MELEX"), *mpmnpc = w.i("MPMNPC"), *meltyp = w.i("MELTYP"),
                     *melfix = w.i("MELFIX"), *melfld = w.i("MELFLD");
        if (ierr != 0) return stop();
        ZEFFIX(S, NWMNPC, NEL, melex, mpmnpc, meltyp, melfix, LPU, ierr);
        if (ierr == 0) ZEFFLD(S, NEL, melex, melfld, LPU, ierr);
        if (ierr != 0) return stop();
    }
    // -- 8. masses, 9. eccentricities, 10. local systems and node transformations --
    {
        std::int32_t *mnpex = w.i("MNPEX"), *melex = w.i("MELEX"), *mexecc = w.i("MEXECC"),
                     *mexloc = w.i("MEXLOC"), *mextra = w.i("MEXTRA"), *meltyp = w.i("MELTYP"),
                     *melloc = w.i("MELLOC");
        double *tnmass = w.r("TNMASS"), *adma = w.r("ADMA"), *ecc = w.r("ECC"), *zloc = w.r("ZLOC"),
               *rntran = w.r("RNTRAN");
        if (ierr != 0) return stop();
        ZEFMAS(S, NNP, mnpex, tnmass, NEL, adma, melex, LPU, ierr);
        if (ierr == 0) ZEFECC(S, NECC, mexecc, ecc, kNwEcc, LPU, ierr);
        if (ierr == 0) ZEFTRA(S, NLC, mexloc, zloc, NTRANS, rntran, mextra, LPU, ierr);
        if (ierr == 0) TRAX2I(NEL, meltyp, melloc, mexloc, NLC, mextra, NTRANS, LPU, ierr);
        if (ierr != 0) return stop();
    }
    // -- 11. imperfection groups --
    {
        std::int32_t *meximp = w.i("MEXIMP"), *mimpty = w.i("MIMPTY"), *melex = w.i("MELEX"),
                     *melimp = w.i("MELIMP");
        double* timper = w.r("TIMPER");
        if (ierr != 0) return stop();
        ZEFIMP(S, NIMPG, meximp, mimpty, timper, melex, melimp, NEL, LPU, ierr);
        if (ierr != 0) return stop();
    }
    // -- 12. references to internal numbers, 13. node-to-element lists --
    {
        std::int32_t *melmat = w.i("MELMAT"), *mexmat = w.i("MEXMAT"), *melgeo = w.i("MELGEO"),
                     *mexgeo = w.i("MEXGEO"), *melecc = w.i("MELECC"), *mexecc = w.i("MEXECC"),
                     *melex = w.i("MELEX"), *mpmnpc = w.i("MPMNPC"), *mnpc = w.i("MNPC"),
                     *mnelnp = w.i("MNELNP"), *melnp = w.i("MELNP"), *mnpex = w.i("MNPEX");
        if (ierr != 0) return stop();
        if (ICONV == 1)
            ELMX2I(melmat, mexmat, melgeo, mexgeo, melecc, mexecc, melex, mpmnpc, NWMNPC, NMA, NGE, NECC, NEL,
                   LPU, ierr);
        if (ierr == 0)
            MKELNP(mnpc, mpmnpc, NEL, NNP, MXELNP, mnelnp, melnp, melex, mnpex, -std::abs(LPU), ierr);
        if (ierr != 0) return stop();
    }
    // The eccentricity references as internal numbers in a scratch copy at ECCPOS of MSCRA (the
    // references themselves stay external when the caller converts them later).
    auto internal_ecc = [&](std::int32_t* mscra, int eccpos) -> std::int32_t* {
        std::int32_t* melecc = w.i("MELECC");
        if (ierr != 0) return nullptr;
        if (ICONV == 1) return melecc;
        std::int32_t* copy = mscra + eccpos;
        std::copy(melecc, melecc + NWMNPC, copy);
        int ipos = 0;
        EXTINT(NWMNPC, copy, w.i("MEXECC"), NECC, ipos, LPU, ierr);
        return ierr == 0 ? copy : nullptr;
    };
    // -- 14. member bow --
    {
        const std::int64_t len = 6LL * NEL + NNP + NWMNPC;
        if (!w.book("MSCRA", len, "IN")) return stop();
        std::int32_t* mscra = w.i("MSCRA");
        if (ierr != 0) return stop();
        const std::int32_t* ecc_int = internal_ecc(mscra, 6 * NEL + NNP);
        std::int32_t *meximp = w.i("MEXIMP"), *mimpty = w.i("MIMPTY"), *melimp = w.i("MELIMP"),
                     *melloc = w.i("MELLOC"), *mnpc = w.i("MNPC"), *mpmnpc = w.i("MPMNPC"),
                     *meltyp = w.i("MELTYP"), *mnelnp = w.i("MNELNP"), *melnp = w.i("MELNP"),
                     *melex = w.i("MELEX");
        double *timper = w.r("TIMPER"), *zloc = w.r("ZLOC"), *tcoord = w.r("TCOORD"), *ecc = w.r("ECC");
        if (ierr != 0) return stop();
        PROBAN(S, NIMPG, meximp, mimpty, timper, mscra, melimp, NEL, NNP, melloc, MXELNP, mnpc, mpmnpc, zloc,
               meltyp, ecc_int, tcoord, ecc, mnelnp, melnp, melex, mscra + NEL, LPU, ierr);
        if (ierr != 0) return stop();
        w.release("MSCRA");
    }
    // -- 15. loads --
    {
        int e = 0;
        ARZERO(IW, "MLOTYP", LPU, e);
        std::int32_t *mexloa = w.i("MEXLOA"), *mnpex = w.i("MNPEX"), *melex = w.i("MELEX"),
                     *mlotyp = w.i("MLOTYP"), *melmat = w.i("MELMAT"), *meltyp = w.i("MELTYP"),
                     *mexmat = w.i("MEXMAT"), *mnpc = w.i("MNPC"), *mpmnpc = w.i("MPMNPC");
        double *conloa = w.r("CONLOA"), *disloa = w.r("DISLOA"), *surloa = w.r("SURLOA"),
               *volmlo = w.r("VOLMLO"), *tcoord = w.r("TCOORD");
        if (ierr != 0) return stop();
        ZEFLOA(S, NLDCS, mexloa, mnpex, melex, mlotyp, conloa, disloa, surloa, volmlo, melmat, meltyp, mexmat,
               NMA, 0, mnpc, mpmnpc, tcoord, NNP, NEL, NNPLOA, NELLOA, LPU, ierr);
        if (ierr != 0) return stop();
    }
    // -- 16. element division --
    {
        std::int32_t *meldiv = w.i("MELDIV"), *melex = w.i("MELEX");
        if (ierr != 0) return stop();
        ZEFZON(S, NEL, meldiv, melex, LPU, ierr);
        if (ierr != 0) return stop();
    }
    if (NELZON < 1) return;
    const int nelall = NEL + NELZON;
    if (!w.book("MPARNT", nelall, "IN") || !w.book("MSCRA", std::int64_t{NWMNPC} + nelall, "IN"))
        return stop();
    bool have_tscra = false;
    if (6LL * NEL < IWFREE(IW) / 2) have_tscra = w.book("TSCRA", 6LL * NEL, "RE"); // a failure is forgotten
    std::int32_t* mscra = w.i("MSCRA");
    if (ierr != 0) return stop();
    // The end points are taken with internal eccentricity numbers: the stored references may
    // still be external here, and an external number used as a position reads the wrong offset.
    std::int32_t* ecc_int = internal_ecc(mscra, nelall);
    if (ierr != 0) return stop();
    std::int32_t *mnpc = w.i("MNPC"), *mpmnpc = w.i("MPMNPC"), *meltyp = w.i("MELTYP"),
                 *melloc = w.i("MELLOC"), *melimp = w.i("MELIMP"), *melex = w.i("MELEX"),
                 *mnpex = w.i("MNPEX"), *mnelnp = w.i("MNELNP"), *melnp = w.i("MELNP"),
                 *meldiv = w.i("MELDIV"), *mimpty = w.i("MIMPTY"), *meximp = w.i("MEXIMP"),
                 *mparnt = w.i("MPARNT"), *melmat = w.i("MELMAT"), *melgeo = w.i("MELGEO"),
                 *mexecc = w.i("MEXECC"), *melecc = w.i("MELECC");
    double *zloc = w.r("ZLOC"), *tcoord = w.r("TCOORD"), *ecc = w.r("ECC"), *timper = w.r("TIMPER"),
           *adma = w.r("ADMA"), *disloa = w.r("DISLOA");
    double* tscra = have_tscra ? w.r("TSCRA") : nullptr;
    if (ierr != 0) return stop();
    if (tscra != nullptr) {
        std::fill(tscra, tscra + 6LL * NEL, 0.0);
        for (int e = 1; e <= NEL; ++e)
            if (meltyp[e - 1] == 15)
                COOELM(e, tscra + 6LL * (e - 1), mnpc, mpmnpc, ecc_int, tcoord, ecc, kNwEcc, 2, LPU, ierr);
        if (ierr != 0) return stop();
    }
    REZONE(NNP, NEL, MXELNP, mparnt, mnpc, mpmnpc, meltyp, melloc, ecc_int, melimp, melex, mnpex, mnelnp,
           melnp, meldiv, zloc, tcoord, ecc, kNwEcc, NELZON, NNPZON, mimpty, timper, IADDEX, meximp, NIMPG,
           LPU, ierr);
    if (ierr != 0) return stop();
    w.put("NNP", NNP);
    w.put("NEL", NEL);
    ZONPRP(NEL, mparnt, meltyp, LPU, ierr);
    ZONPRP(NEL, mparnt, melloc, LPU, ierr);
    ZONPRP(NEL, mparnt, melmat, LPU, ierr);
    ZONPRP(NEL, mparnt, melgeo, LPU, ierr);
    ZONPRR(NEL, mparnt, adma, 3);
    if (ierr != 0) return stop();
    if (tscra != nullptr)
        ZonLoa2(NEL, NLDCS, mparnt, disloa, NELLOA, tscra, mscra, mnpc, mpmnpc, ecc_int, tcoord, ecc, kNwEcc,
                LPU, ierr);
    else
        ZONDLC(NEL, NLDCS, mparnt, disloa, NELLOA);
    if (ierr != 0) return stop();
    if (ecc_int != melecc) { // back to external numbers
        std::copy(ecc_int, ecc_int + NWMNPC, melecc);
        INDMAP(NWMNPC, melecc, mexecc);
    }
    if (have_tscra) w.release("TSCRA");
    w.release("MSCRA");
}

} // namespace zerin

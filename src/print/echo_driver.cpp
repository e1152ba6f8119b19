/*
 * Runs the input echo from top to bottom in a fixed page order. PRIINP first checks the special
 * arrays and named integers, then gathers counts and raw array pointers into an EchoModel that the
 * pages read; small builders pack the extra tables of the hydrodynamic, wind, ice and pile pages.
 * Most errors collect in ierr, which is tested after a page or a group of pages and ends the echo,
 * while errors in ierr2 from the later pages let the rest go on. The print level gates most pages,
 * but a new analysis needs the wind mill node check and the hydrodynamic and wind setup even at
 * level 0.
 */
#include "print/echo_driver.hpp"

#include <cstdlib>

#include "common/control_blocks.hpp"
#include "common/record_ids.hpp"
#include "input/input_value_keys.hpp"
#include "loads/hydro/hydro_value_keys.hpp"
#include "loads/mass/mass_value_keys.hpp"
#include "loads/wind/wind_value_keys.hpp"
#include "platform/errors.hpp"
#include "print/analysis_parameters.hpp"
#include "print/damping_weight_pages.hpp"
#include "print/engine_control_page.hpp"
#include "print/equation_print.hpp"
#include "print/fracture_impact_pages.hpp"
#include "print/ground_load_print.hpp"
#include "print/hinge_print.hpp"
#include "print/hydro_echo.hpp"
#include "print/ice_echo.hpp"
#include "print/joint_print.hpp"
#include "print/load_control_print.hpp"
#include "print/load_print.hpp"
#include "print/material_print.hpp"
#include "print/node_element_print.hpp"
#include "print/pile_echo.hpp"
#include "print/section_print.hpp"
#include "print/spudcan_matrix_pages.hpp"
#include "print/wind_echo.hpp"
#include "print/windmill_pages.hpp"
#include "records/group_print.hpp"
#include "records/material_dependencies.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "workarray/workarray_value_keys.hpp"

namespace zerin {
namespace {

// Gives a read-only pointer, null when NAME is not booked, so callers can test it without raising
// an error. Where a writable pointer is needed, as for WMILLDAT, the code calls ar_opt directly
// instead.
template <class T> const T* opt(std::int32_t* IW, double* RW, const char* NAME) {
    return ar_opt<T>(IW, RW, NAME).data();
}

// Arrays of the special pages, looked up once at entry: a missing one ends the echo.
constexpr const char* kPageArrays[] = {"MELMOD",   "MELGROUT", "MJNTFORM", "MELTRANS", "MLOCNMAS", "MPTBLADE",
                                       "MPMBLADE", "MBLADE",   "TBLADE",   "WMILLDAT", "ELMCOEFF", "SPRFRC",
                                       "SPRDMP",   "CTRLDATA", "WGHTDATA", "MPMAGDAT", "TMAGDAT",  "MEXMAG",
                                       "MACCF_LC", "ACCFIELD", "OCCURS"};

// Named integers of the special pages, read once at entry.
struct PageCounts {
    // The spring, control, weight, magnet, acceleration field and occurrence counts decide whether
    // their pages are called at all. The blade and ice counts are only handed on, and those pages
    // are called even when they are 0.
    int nBlade = 0, nBladElm = 0, nIceLoad = 0, NSPRFORC = 0, nControl = 0, nSprDamp = 0, nWghPack = 0,
        nMag = 0, nAccFld = 0, nOccurs = 0, iActOcc = 0;
    // Handed to the pages together with the arrays they belong to. MxCoefPr is also a gate: the
    // coefficient page needs it to be at least 7.
    int MxMillPr = 0, MxCoefPr = 0, MxCtrlPr = 0, MxSprFrc = 0, MxSprDmp = 0, MxWghtPr = 0, MxAccFld = 0,
        MxOccPr = 0;
};

// Non-zero words among the first N of A (0 for an array that is not there).
int nonzero(const std::int32_t* A, int N) {
    int k = 0;
    // The null test stands in the loop condition, so a missing array is never read. For A = 0, 3,
    // 0, -1 and N = 4 the result is 2, since negative words count too.
    for (int i = 0; A != nullptr && i < N; ++i)
        if (A[i] != 0) ++k;
    return k;
}

// The wave-load list and the element hydro parameters of the hydrodynamic page (no load case when
// the list is not booked).
HydroEchoData hydro_data(std::int32_t* IW, double* RW, const EchoModel& m, std::int32_t* mstru, int LPU,
                         int& IERR) {
    HydroEchoData D;
    D.MPMPWL = opt<std::int32_t>(IW, RW, "MPMPWL");
    D.MPWALO = opt<std::int32_t>(IW, RW, "MPWALO");
    D.WALOPR = ar_opt<double>(IW, RW, "WALOPR").data();
    // The three arrays are only usable together, so one missing array sets the load case count to
    // 0. With m.NLDCS = 5 and MPWALO not booked, the page sees 0 load cases and has no reason to
    // follow the null pointer.
    D.NLDCS = D.MPMPWL != nullptr && D.MPWALO != nullptr && D.WALOPR != nullptr ? m.NLDCS : 0;
    D.NEL = m.NEL;
    // A failed lookup is reported only through IERR; the structure is still filled and returned,
    // so the caller must test IERR before using it.
    D.MXHYDP = GTSTRU(mstru, key::MXHYDP, LPU, IERR);
    D.MELSO = m.MELSO;
    D.MELEX = m.MELEX;
    D.MNPC = m.MNPC;
    D.MPMNPC = m.MPMNPC;
    D.TCOORD = m.TCOORD;
    D.TWLHYD = opt<double>(IW, RW, "TWLHYD");
    return D;
}

// The wind-load list of the wind page (no load case when it is not booked).
WindEchoData wind_data(std::int32_t* IW, double* RW, int NLDCS) {
    WindEchoData D;
    D.MPMPWILO = opt<std::int32_t>(IW, RW, "MPMPWILO");
    D.MPWILO = opt<std::int32_t>(IW, RW, "MPWILO");
    D.WILOPR = ar_opt<double>(IW, RW, "WILOPR").data();
    // Same rule as for the wave loads: all three arrays or no load case. MEXHST below is left out
    // of the test, so it may be null while NLDCS is above 0.
    D.NLDCS = D.MPMPWILO != nullptr && D.MPWILO != nullptr && D.WILOPR != nullptr ? NLDCS : 0;
    D.MEXHST = opt<std::int32_t>(IW, RW, "MEXHST");
    return D;
}

// The ice-load table and the materials of the ice page.
IceEchoData ice_data(std::int32_t* IW, double* RW, const EchoModel& m, int nIceLoad) {
    IceEchoData D;
    D.MPMPICLO = opt<std::int32_t>(IW, RW, "MPMPICLO");
    D.MPICELOA = opt<std::int32_t>(IW, RW, "MPICELOA");
    D.TICELOAD = opt<double>(IW, RW, "TICELOAD");
    // A partly booked table is treated like a missing one: both the load case count and nIceLoad
    // drop to 0, so neither can lead the page to a null array. The material fields stay filled in
    // either case.
    const bool booked = D.MPMPICLO != nullptr && D.MPICELOA != nullptr && D.TICELOAD != nullptr;
    D.NLDCS = booked ? m.NLDCS : 0;
    D.nIceLoad = booked ? nIceLoad : 0;
    D.NMA = m.NMA;
    D.MXMAPR = m.MXMAPR;
    D.MEXMAT = m.MEXMAT;
    D.TMAPA = m.TMAPA;
    return D;
}

// Piles, soils and the model numbering of the pile pages; NPILE piles.
PileEchoData pile_data(std::int32_t* IW, double* RW, const EchoModel& m, std::int32_t* mstru, int NPILE,
                       int LPU, int& IERR) {
    PileEchoData D;
    D.NPILE = NPILE;
    // These lookups add their errors to the caller's IERR, the same count that the pile page then
    // goes on with.
    D.NSOIL = GTSTRU(mstru, key::NSOIL, LPU, IERR);
    D.MXPILG = GTSTRU(mstru, key::MXPILG, LPU, IERR);
    D.MXSOIL = GTSTRU(mstru, key::MXSOIL, LPU, IERR);
    D.NEL = m.NEL;
    // Piles need both arrays, so they are fetched without a null test. That relies on the caller
    // coming here only when NPILE is at least 1.
    D.MPILE = ar_ref<std::int32_t>(IW, RW, "MPILE").data();
    D.PILGEO = ar_ref<double>(IW, RW, "PILGEO").data();
    // Piles without soil data are allowed: with NSOIL = 0 the array is not looked up and the
    // pointer stays null, so NSOIL must be tested before SOILDA is read.
    D.SOILDA = D.NSOIL >= 1 ? ar_ref<double>(IW, RW, "SOILDA").data() : nullptr;
    D.MNPEX = m.MNPEX;
    D.MEXMAT = m.MEXMAT;
    D.MEXLOC = m.MEXLOC;
    D.MEXIMP = m.MEXIMP;
    D.MELEX = m.MELEX;
    D.MNPC = m.MNPC;
    D.MPMNPC = m.MPMNPC;
    return D;
}

} // namespace

EchoModel gather_echo_model(std::int32_t* IW, double* RW) {
    // Counts are copied out of the two control blocks, so the returned model is a snapshot: a
    // later change in SIZCTL or MAXDIM does not reach it. The array pointers, in contrast, point
    // straight into the work space.
    const SizCtl& s = SIZCTL;
    const MaxDim& d = MAXDIM;
    EchoModel m;
    m.NNP = s.NNP;
    m.NEL = s.NEL;
    m.NBEAM = s.NBEAM;
    m.NSPRNG = s.NSPRNG;
    m.NQUAD = s.NQUAD;
    m.NEL70 = s.NEL70;
    m.NLDCS = s.NLDCS;
    m.NECC = s.NECC;
    m.NGE = s.NGE;
    m.NMA = s.NMA;
    m.NLDP = s.NLDP;
    m.NIMPG = s.NIMPG;
    m.NSHPCH = s.NSHPCH;
    m.NLCOMB = s.NLCOMB;
    m.NCNODS = s.NCNODS;
    m.MXTPEL = s.MXTPEL;
    m.MXELNP = s.MXELNP;
    m.MXGEPR = d.MXGEPR;
    m.MXZYB = d.MXZYB;
    m.MXMAPR = d.MXMAPR;
    m.MXHAPR = d.MXHAPR;
    m.MXLSPC = d.MXLSPC;
    m.MXCNDS = d.MXCNDS;
    m.ISURF1 = s.ISURF1;
    using I = std::int32_t;
    // No lookup below reports a missing array; it just leaves a null pointer. Deciding which
    // arrays must exist is left to the caller, as PRIINP does with its ZERIN_REQUIRE tests.
    m.NPSO = opt<I>(IW, RW, "NPSO");
    m.MNPEX = opt<I>(IW, RW, "MNPEX");
    m.TCOORD = opt<double>(IW, RW, "TCOORD");
    m.NBOUN = opt<I>(IW, RW, "NBOUN");
    m.MNELNP = opt<I>(IW, RW, "MNELNP");
    m.MELNP = opt<I>(IW, RW, "MELNP");
    m.MXAFNP = opt<I>(IW, RW, "MXAFNP");
    m.MEQN = opt<I>(IW, RW, "MEQN");
    m.MELSO = opt<I>(IW, RW, "MELSO");
    m.MELEX = opt<I>(IW, RW, "MELEX");
    m.MELTYP = opt<I>(IW, RW, "MELTYP");
    m.MELMAT = opt<I>(IW, RW, "MELMAT");
    m.MELGEO = opt<I>(IW, RW, "MELGEO");
    m.MELLOC = opt<I>(IW, RW, "MELLOC");
    m.MELPAS = opt<I>(IW, RW, "MELPAS");
    m.MELMOD = opt<I>(IW, RW, "MELMOD");
    m.MPMNPC = opt<I>(IW, RW, "MPMNPC");
    m.MNPC = opt<I>(IW, RW, "MNPC");
    m.MELECC = opt<I>(IW, RW, "MELECC");
    m.MEXMAT = opt<I>(IW, RW, "MEXMAT");
    m.MEXGEO = opt<I>(IW, RW, "MEXGEO");
    m.MEXLOC = opt<I>(IW, RW, "MEXLOC");
    m.MEXTRA = opt<I>(IW, RW, "MEXTRA");
    m.MEXECC = opt<I>(IW, RW, "MEXECC");
    m.MELACT = opt<I>(IW, RW, "MELACT");
    m.MELGROUT = opt<I>(IW, RW, "MELGROUT");
    m.MELHIN = opt<I>(IW, RW, "MELHIN");
    m.MELIMP = opt<I>(IW, RW, "MELIMP");
    m.MELTRANS = opt<I>(IW, RW, "MELTRANS");
    m.MLOCNMAS = opt<I>(IW, RW, "MLOCNMAS");
    m.TROT = opt<double>(IW, RW, "TROT");
    m.ECC = opt<double>(IW, RW, "ECC");
    m.MEXIMP = opt<I>(IW, RW, "MEXIMP");
    m.MIMPTY = opt<I>(IW, RW, "MIMPTY");
    m.TIMPER = opt<double>(IW, RW, "TIMPER");
    m.MTCEQ = opt<I>(IW, RW, "MTCEQ");
    m.MPMCEQ = opt<I>(IW, RW, "MPMCEQ");
    m.MMCEQ = opt<I>(IW, RW, "MMCEQ");
    m.MGESOR = opt<I>(IW, RW, "MGESOR");
    m.MGETYP = opt<I>(IW, RW, "MGETYP");
    m.TGEPA = opt<double>(IW, RW, "TGEPA");
    m.TZYB = opt<double>(IW, RW, "TZYB");
    m.MASORT = opt<I>(IW, RW, "MASORT");
    m.MATYP = opt<I>(IW, RW, "MATYP");
    m.TMAPA = opt<double>(IW, RW, "TMAPA");
    m.THAPA = opt<double>(IW, RW, "THAPA");
    m.FRACPA = opt<double>(IW, RW, "FRACPA");
    m.TZERRA = opt<double>(IW, RW, "TZERRA");
    m.MXCNTP = s.MXCNTP;
    m.MSHPSO = opt<I>(IW, RW, "MSHPSO");
    m.MEXSHP = opt<I>(IW, RW, "MEXSHP");
    m.TSHPCH = opt<double>(IW, RW, "TSHPCH");
    m.GLOADI = opt<double>(IW, RW, "GLOADI");
    m.CLOADI = opt<double>(IW, RW, "CLOADI");
    m.DLOADI = opt<double>(IW, RW, "DLOADI");
    m.TEMPI = opt<double>(IW, RW, "TEMPI");
    m.MIMPCT = opt<I>(IW, RW, "MIMPCT");
    m.TIMPCT = opt<double>(IW, RW, "TIMPCT");
    return m;
}

void PRIINP(std::int32_t* IW, double* RW, int LPU, int NLINES, int IRSTLC, int IRSTST,
            const std::string* TITLE, const std::int32_t* IDNOCC, int& IERR) {
    const SizCtl& s = SIZCTL;
    const MaxDim& d = MAXDIM;
    // Counts may run downwards, as page_fault does, so the sign means nothing and tests compare
    // with 0. Each count is made positive on its own before adding, so they cannot cancel: ierr =
    // -2 and ierr2 = 1 return 3.
    int ierr = 0;  // the echo's own count: a page error ends the echo
    int ierr2 = 0; // the count of the eigenvalue data and of the weight ... occurrence pages
    // Both counts are returned: an echo that the eigenvalue page ended, or whose later pages failed,
    // is no success.
    auto result = [&] { return std::abs(ierr) + std::abs(ierr2); };
    IERR = 0;

    // -- 1: the arrays and named integers of the special pages --
    for (const char* name : kPageArrays) ARGTIP(IW, name, LPU, ierr);
    // The named integers are read and written through this pointer; the hydrodynamic and wind
    // pages receive it as well, so it must stay valid until they have run.
    std::int32_t* mstru = store_words(ar_ref<std::int32_t>(IW, RW, "MSTRU"));
    PageCounts c;
    c.nBlade = GTSTRU(mstru, key::nBlade, LPU, ierr);
    c.nBladElm = GTSTRU(mstru, key::nBladElm, LPU, ierr);
    c.nIceLoad = GTSTRU(mstru, key::nIceLoad, LPU, ierr);
    c.NSPRFORC = GTSTRU(mstru, key::nSprForc, LPU, ierr);
    c.nControl = GTSTRU(mstru, key::nControl, LPU, ierr);
    c.nSprDamp = GTSTRU(mstru, key::NSPRDAMP, LPU, ierr);
    c.nWghPack = GTSTRU(mstru, key::nWghPack, LPU, ierr);
    c.nMag = GTSTRU(mstru, key::nMag, LPU, ierr);
    c.nAccFld = GTSTRU(mstru, key::nAccFld, LPU, ierr);
    c.nOccurs = GTSTRU(mstru, key::nOccurs, LPU, ierr);
    c.iActOcc = GTSTRU(mstru, key::iActOcc, LPU, ierr);
    c.MxMillPr = GTSTRU(mstru, key::MxMillPr, LPU, ierr);
    c.MxCoefPr = GTSTRU(mstru, key::MxCoefPr, LPU, ierr);
    c.MxCtrlPr = GTSTRU(mstru, key::MxCtrlPr, LPU, ierr);
    c.MxSprFrc = GTSTRU(mstru, key::MxSprFrc, LPU, ierr);
    c.MxSprDmp = GTSTRU(mstru, key::MxSprDmp, LPU, ierr);
    c.MxWghtPr = GTSTRU(mstru, key::MxWghtPr, LPU, ierr);
    c.MxAccFld = GTSTRU(mstru, key::MxAccFld, LPU, ierr);
    c.MxOccPr = GTSTRU(mstru, key::MxOccPr, LPU, ierr);
    // One test covers all lookups above, so a single run reports every missing array and named
    // integer instead of stopping at the first.
    if (ierr != 0) {
        IERR = result();
        return;
    }
    // From here on the pages share this one set of pointers; only the ground load page gathers its
    // own.
    const EchoModel m = gather_echo_model(IW, RW);
    // the arrays of nodes, elements and input loads are booked with the model: one missing is a bug
    ZERIN_REQUIRE(m.NNP == 0 || (m.NPSO && m.MNPEX && m.TCOORD && m.NBOUN && m.MNELNP && m.MXAFNP),
                  "input echo: a node array is not booked");
    // A count of 0 lifts the demand, so a model without elements passes with null pointers. Arrays
    // outside these three tests may be null, and the pages that use them have to cope with that.
    ZERIN_REQUIRE(m.NEL == 0 || (m.MELSO && m.MELEX && m.MELTYP && m.MELMAT && m.MELGEO && m.MELLOC &&
                                 m.MELPAS && m.MPMNPC && m.MNPC && m.MELHIN),
                  "input echo: an element array is not booked");
    ZERIN_REQUIRE(m.NLDCS == 0 || (m.GLOADI && m.CLOADI && m.DLOADI && m.TEMPI),
                  "input echo: an input load array is not booked");
    // Higher levels include the lower ones: the tests below are L >= 1 for the model tables, 2 for
    // input loads, 3 for distributed loads and 5 for equation data.
    const int L = s.IPRIN1;
    const bool dynamic = s.IDYNSW > 0;
    // Separates work that changes or checks stored data, done once in a new analysis, from plain
    // printing, which a restart may repeat.
    const bool new_run = s.IRESTA == 0;

    // -- 2 to 4: analysis parameters, time integration, eigenvalue data --
    print_analysis_parameters(NLINES, IRSTLC, IRSTST, TITLE, c.nIceLoad, LPU);
    if (dynamic) {
        PRIDYN(s.IDYNSW, s.IDYNPR, s.ALFA, s.BETA, s.GAMMA, s.DYNPR4, LPU, ierr);
        // The cast to void lets the assignment and the return share one statement in a function
        // without a return value. Setting IERR here matters, because the error count would
        // otherwise not reach the caller.
        if (ierr != 0) return void(IERR = result());
        // EIGENPAR is looked up only for a dynamic analysis, which is why it is not among the
        // arrays checked at entry. Its errors go to ierr2, but unlike those of the later pages
        // they end the echo at once.
        ARGTIP(IW, "EIGENPAR", LPU, ierr2);
        if (ierr2 == 0) PRICZE(ar_ref<double>(IW, RW, "EIGENPAR").data(), LPU, ierr2);
        if (ierr2 != 0) return void(IERR = result());
    }

    // -- 5 to 8: load control --
    if (d.NEWLTY != 1) {
        print_load_control(d.MXLSPC, opt<std::int32_t>(IW, RW, "MLOADI"), opt<double>(IW, RW, "MLOADR"), LPU);
    } else {
        // The time history numbers serve both pages of this branch. The error test comes after the
        // second one, so a fault in the load control page does not hide faults in the histories.
        const std::int32_t* mexhst = opt<std::int32_t>(IW, RW, "MEXHST");
        PRILCT(s.NLOADS, opt<double>(IW, RW, "CTRLOA"), opt<std::int32_t>(IW, RW, "LOAHST"), mexhst, d.NLOHST,
               LPU, ierr);
        PRITHI(d.NTHIST, d.MXTHST, mexhst, opt<double>(IW, RW, "TIMHST"), LPU, ierr);
        if (ierr != 0) return void(IERR = result());
    }
    // This test is narrower than the one above: a NEWLTY that is neither 0 nor 1 gets the load
    // control page but no combinations.
    if (d.NEWLTY == 0 && s.NLCOMB >= 1)
        print_load_combinations(s.NLCOMB, opt<std::int32_t>(IW, RW, "MCOMB"), LPU);
    if (s.NCNODS >= 1)
        print_displacement_control(d.MXCNDS, opt<std::int32_t>(IW, RW, "MCNODI"),
                                   opt<double>(IW, RW, "MCNODR"), m.MNPEX, LPU);

    // -- 9 to 11: imperfections, hinge restrictions, groups --
    print_imperfections(m, LPU);
    print_hinge_restrictions(m, LPU);
    Pri_Grup00(IW, RW, LPU, ierr);
    if (ierr != 0) return void(IERR = result());

    // -- 12 to 18: nodes, elements, joints, dependencies, coordinate systems, sections --
    if (L >= 1) {
        print_nodes(m, LPU);
        print_elements(m, LPU);
        PRIACT(m.NEL, m.MELACT, m.MELEX, m.MELSO, LPU, ierr);
        Pri_Grout(m.NEL, m.MELGROUT, m.MELEX, m.MELSO, m.MEXMAT, LPU, ierr);
        if (ierr != 0) return void(IERR = result());
        if (s.NJOINT >= 1)
            PRIJNT(s.NJOINT, opt<std::int32_t>(IW, RW, "MJNTDA"), opt<double>(IW, RW, "USJOIN"),
                   opt<std::int32_t>(IW, RW, "MJNTFORM"), m, LPU, ierr);
        if (ierr != 0) return void(IERR = result());
        if (s.NLDP != 0) print_linear_dependencies(m, LPU);
        print_local_systems(m, LPU);
    }
    // These two calls stand outside the print level test and so run at level 0 as well. They share
    // one error test, so both get to report.
    PRIETR(m.NEL, m.MELTRANS, m.MELEX, m.MELSO, m.MNPEX, m.MNPC, m.MPMNPC, LPU, ierr);
    PRIMTR(m.NNP, m.MLOCNMAS, m.MNPEX, m.NPSO, m.MELEX, LPU, ierr);
    if (ierr != 0) return void(IERR = result());
    if (L >= 1 && s.NECC >= 1) print_eccentricities(m, LPU);
    if (L >= 1 && s.NGE >= 1) print_geometry(m, LPU);

    // -- 19 to 23: masses, damping, temperature dependency, materials, spudcans, ship curves --
    if (L >= 1) {
        if (dynamic) {
            const auto mpmass = ar_opt<std::int32_t>(IW, RW, "MPMASS");
            // the mass nodes stand first in MPMASS; the rest of the list is 0
            int nmass = 0;
            // The order of the tests matters: the array must exist before its length is asked, and
            // the length must hold before the next item is read. MPMASS = 4, 9, 0, 0 gives nmass =
            // 2; a list without zeros stops at its full length.
            while (mpmass.data() != nullptr && nmass < ar_len(IW, "MPMASS") && mpmass(nmass + 1) != 0)
                ++nmass;
            PRILMS(m.NEL, m.NNP, nmass, mpmass.data(), m.NPSO, m.MNPEX, opt<double>(IW, RW, "TNMASS"), LPU,
                   ierr);
            int e = 0;
            const double a1 = GTTSTR(mstru, key::C0ALFA1, LPU, e), a2 = GTTSTR(mstru, key::C0ALFA2, LPU, e);
            // Each coefficient may come from the control block or from the named values, and the
            // larger one is printed. C0ALF1 = 0 with a1 = 0.02 prints 0.02.
            PRIDMP(s.C0ALF1 > a1 ? s.C0ALF1 : a1, s.C0ALF2 > a2 ? s.C0ALF2 : a2, LPU, ierr);
            // Lookup errors are added only now, so the damping page is still printed; the test
            // after the dependency page then ends the echo.
            ierr += e;
        }
        // From level 2 on six more curves are listed than NDEPCY counts. NDEPCY = 2 gives 2 curves
        // at level 1 and 8 at level 2; NDEPCY = 0 gives none at level 1, and the page is left out.
        const int ncurv = s.NDEPCY + (L >= 2 ? 6 : 0);
        const Ref1<const std::int32_t> mexdep = ar_opt<const std::int32_t>(IW, RW, "MEXDEP");
        if (ncurv >= 1 && mexdep)
            PRIDEP(ncurv, d.MXDPPR, mexdep, ar_opt<const double>(IW, RW, "TMPDEP"), LPU, ierr);
        if (ierr != 0) return void(IERR = result());
        PRITDP(LPU, ierr);
        print_materials(m, s.IFRACT, s.NUFRAC, LPU, ierr);
        if (ierr != 0) return void(IERR = result());
        PRISPC(m.NMA, m.MATYP, m.MEXMAT, m.MASORT, m.TMAPA, m.MXMAPR, LPU, ierr);
        // TAMD is fetched only when NAMD says there are matrices, since a model without them need
        // not have the array.
        if (s.NAMD != 0) {
            const auto tamd = ar_ref<double>(IW, RW, "TAMD");
            PRIAMD(m.NMA, s.NAMD, d.MXCATP, m.MATYP, m.MEXMAT, m.MASORT, m.TMAPA, m.MXMAPR, tamd.data(), LPU,
                   ierr);
        }
        if (ierr != 0) return void(IERR = result());
        print_ship_curves(m, LPU);
    }

    // -- 24 to 26: equation numbering, input loads --
    if (L >= 5) {
        // Equation numbers, constraints and connectivity grow with the model and are listed only
        // at level 5 or above. The lower thresholds for the loads follow, so level 3 prints both
        // load pages but none of these tables.
        print_location_vectors(m, s.NEQ, LPU);
        print_constraint_equations(m, LPU);
        print_connectivity(m, LPU);
    }
    if (L >= 2) print_input_loads(m, LPU);
    if (L >= 3) print_distributed_loads(m, LPU);

    // -- 27 to 34: pages of the special subjects --
    const std::int32_t* mexhst = opt<std::int32_t>(IW, RW, "MEXHST");
    if (L >= 1) {
        const std::int32_t* melprs = opt<std::int32_t>(IW, RW, "MELPRS");
        // The page is called only if some element has a non-zero entry, so a booked but empty
        // MELPRS prints nothing and RELPA is not looked up. A missing MELPRS counts as 0 too.
        if (nonzero(melprs, m.NEL) >= 1)
            PRIEPR(m.NEL, melprs, m.MELEX, m.MELSO, d.MXELRE, ar_ref<double>(IW, RW, "RELPA").data(), LPU,
                   ierr);
        if (ierr != 0) return void(IERR = result());
        int e = 0;
        // The stored records decide here, not the presence of TIMPCT, which is fetched only once
        // at least one impact record is known to exist.
        if (GTNOCC("DYNIMPCT", IDNOCC, LPU, e) >= 1) {
            ImpactModel im;
            im.NLDCS = m.NLDCS;
            im.NNP = m.NNP;
            im.NEL = m.NEL;
            im.MXELNP = m.MXELNP;
            im.TIMPCT = ar_ref<double>(IW, RW, "TIMPCT").data();
            im.MOPTNP = opt<std::int32_t>(IW, RW, "MOPTNP");
            im.MNPEX = m.MNPEX;
            im.MNELNP = m.MNELNP;
            im.MELNP = m.MELNP;
            im.MELTYP = m.MELTYP;
            im.MELMAT = m.MELMAT;
            im.MEXMAT = m.MEXMAT;
            PRIDSH(im, LPU, ierr);
        }
        if (ierr != 0) return void(IERR = result());
        // The count guards four array lookups that have no null test of their own. An error in
        // reading it is caught by the same test as the errors of the page.
        const int npdof = GTSTRU(mstru, key::NPDOF, LPU, ierr);
        if (npdof >= 1)
            PRIPDI(m.NLDCS, ar_ref<std::int32_t>(IW, RW, "MPMPPD").data(),
                   ar_ref<std::int32_t>(IW, RW, "MPPRDI").data(), ar_ref<double>(IW, RW, "PREDIS").data(),
                   ar_ref<std::int32_t>(IW, RW, "MADOF").data(), m.NNP, m.MNPEX, LPU, ierr);
        if (ierr != 0) return void(IERR = result());
    }
    // The wind mill's nodes keep their external numbers (the wind loads look them up, also in the
    // maximum-load replays before this echo): a new analysis checks them whatever the print level.
    double* mill = ar_opt<double>(IW, RW, "WMILLDAT").data();
    // Must come before the mill page, so that faulty node numbers end the echo first. A restart
    // skips the check and goes on with the stored data.
    if (new_run) {
        WMILNP(mill, c.MxMillPr, m.MNPEX, m.NNP, LPU, ierr);
        if (ierr != 0) return void(IERR = result());
    }
    if (L >= 1) {
        MillModel mm;
        mm.WMILLDAT = mill;
        mm.MxMillPr = c.MxMillPr;
        mm.MBLADE = opt<std::int32_t>(IW, RW, "MBLADE");
        mm.MPMBLADE = opt<std::int32_t>(IW, RW, "MPMBLADE");
        mm.TBLADE = opt<double>(IW, RW, "TBLADE");
        mm.MPTBLADE = opt<std::int32_t>(IW, RW, "MPTBLADE");
        mm.nBlade = c.nBlade;
        mm.nBladElm = c.nBladElm;
        mm.MNPEX = m.MNPEX;
        mm.MELEX = m.MELEX;
        mm.TCOORD = m.TCOORD;
        mm.NNP = m.NNP;
        mm.NEL = m.NEL;
        PRIMIL(mm, LPU, ierr);
        if (ierr != 0) return void(IERR = result());
    }
    int late = 0; // errors of the coefficient, engine-control and damping pages: tested after the hydro page
    if (L >= 1) {
        const double* coeff = opt<double>(IW, RW, "ELMCOEFF");
        // Both conditions are needed: a booked ELMCOEFF with MxCoefPr = 6 is passed over without
        // an error.
        if (coeff != nullptr && c.MxCoefPr >= 7)
            PRICOE(m.NEL, m.MELEX, m.MELSO, coeff, c.MxCoefPr, LPU, late);
        // Either kind of data is enough to bring up the page. With NSPRFORC = 0 and nControl = 2
        // the sum is 2, and the page is called for the controls alone.
        if (c.NSPRFORC + c.nControl >= 1) {
            const double* sprfrc = opt<double>(IW, RW, "SPRFRC");
            ControlModel cm;
            cm.NEL = sprfrc != nullptr ? m.NEL : 0; // controls without element forces: no element to list
            cm.NNP = m.NNP;
            cm.MELEX = m.MELEX;
            cm.MELSO = m.MELSO;
            cm.MNPEX = m.MNPEX;
            cm.MxSprFrc = c.MxSprFrc;
            cm.SPRFRC = sprfrc;
            cm.NTHIST = d.NTHIST;
            cm.MEXHST = mexhst;
            cm.nControl = c.nControl;
            cm.MxCtrlPr = c.MxCtrlPr;
            cm.CTRLDATA = opt<double>(IW, RW, "CTRLDATA");
            PRIECT(cm, LPU, late);
        }
        if (c.nSprDamp >= 1)
            PRIEDA(m.NEL, m.MELEX, m.MELSO, c.MxSprDmp, ar_ref<double>(IW, RW, "SPRDMP").data(), LPU, late);
        // From this page to the occurrences errors go to ierr2, which is not tested in between. A
        // fault in the weights therefore leaves the magnet, field and occurrence pages running,
        // but still makes the returned count non-zero.
        if (c.nWghPack >= 1)
            PRIWGT(c.nWghPack, c.MxWghtPr, ar_ref<double>(IW, RW, "WGHTDATA").data(), m.MNPEX, m.NNP, mexhst,
                   d.NTHIST, LPU, ierr2);
        if (c.nMag >= 1) {
            MagnetModel mg;
            mg.nMag = c.nMag;
            mg.MPMAGDAT = ar_ref<std::int32_t>(IW, RW, "MPMAGDAT").data();
            mg.TMAGDAT = ar_ref<double>(IW, RW, "TMAGDAT").data();
            // The page gets the booked length of TMAGDAT along with the data, as the number of
            // magnets alone does not give it.
            mg.NwMagDat = static_cast<int>(ar_len(IW, "TMAGDAT"));
            mg.MEXMAG = ar_ref<std::int32_t>(IW, RW, "MEXMAG").data();
            mg.MNPEX = m.MNPEX;
            mg.NNP = m.NNP;
            mg.nControl = c.nControl;
            mg.MxCtrlPr = c.MxCtrlPr;
            mg.CTRLDATA = opt<double>(IW, RW, "CTRLDATA");
            mg.MEXHST = mexhst;
            mg.NTHIST = d.NTHIST;
            PRIMAG(mg, LPU, ierr2);
        }
        if (c.nAccFld >= 1)
            PRIAFL(c.nAccFld, ar_ref<std::int32_t>(IW, RW, "MACCF_LC").data(),
                   ar_ref<double>(IW, RW, "ACCFIELD").data(), c.MxAccFld, m.NLDCS, LPU, ierr2);
        if (c.nOccurs >= 1)
            PRIOCC(c.nOccurs, c.iActOcc, ar_ref<double>(IW, RW, "OCCURS").data(), c.MxOccPr, LPU, ierr2);
    }
    // The hydrodynamic and wind pages also spool the spectral seas and settle the wind profile codes,
    // which the loads need whatever the print level: in a new analysis they run at every level (and
    // print only when it asks for it); a restart's records were stored after that work, so there they
    // only print.
    if (L >= 1 || new_run) {
        // Level 0 in a new run gives print off and setup on; level 1 in a restart gives the
        // reverse. Level 0 in a restart has nothing to do in either half and does not get here.
        const EchoPass pass{.print = L >= 1, .setup = new_run};
        const HydroEchoData hydro = hydro_data(IW, RW, m, mstru, LPU, ierr);
        // Skipped when the lookup in hydro_data failed, since MXHYDP is then not to be relied on.
        if (ierr == 0) PRIWDA(hydro, mstru, sea_services(), pass, LPU, ierr);
        // Added after the hydrodynamic page so that its setup is done even when an earlier page
        // failed. With late = -2 and no other error, ierr becomes -2, the wind page is not reached
        // and IERR returns 2.
        ierr += late;
        if (ierr != 0) return void(IERR = result());
        Pri_Wind(wind_data(IW, RW, s.NLDCS), mstru, pass, LPU, ierr);
        if (ierr != 0) return void(IERR = result());
    }
    if (L >= 1) {
        Pri_IceLoad(ice_data(IW, RW, m, c.nIceLoad), LPU, ierr);
        if (ierr != 0) return void(IERR = result());
        const int npile = GTSTRU(mstru, key::NPILE, LPU, ierr);
        // Both conditions are needed, because a failed lookup must not start the pile pages with
        // whatever number it returned.
        if (npile >= 1 && ierr == 0) {
            PRIPIL(pile_data(IW, RW, m, mstru, npile, LPU, ierr), LPU, ierr);
            // The soil page has no error argument, so it is tied to a faultless pile page instead.
            if (ierr == 0) Pri_APISoil(m.MXMAPR, m.NMA, m.MATYP, m.MEXMAT, m.TMAPA, m.MASORT, LPU);
        }
        if (ierr != 0) return void(IERR = result());
    }

    // -- 35: loads sent to ground and global sums, with a scratch flag per node --
    if (L >= 1) {
        int pos = 0;
        // One word per node, booked only for the next page. The position returned in pos is not
        // used; the array is found again by its name.
        ARBOOK(IW, "MSCRA", pos, m.NNP, "SKIP", "IN", LPU, ierr);
        if (ierr != 0) return void(IERR = result());
        // The model is gathered anew because m holds raw pointers taken before the booking. This
        // way the page does not depend on the other arrays keeping their place when MSCRA is
        // added.
        print_ground_loads(gather_echo_model(IW, RW), ar_ref<std::int32_t>(IW, RW, "MSCRA").data(), LPU,
                           ierr);
        // Released before the error of the page is tested, so MSCRA does not stay booked when the
        // page fails. Putting the test first would leave it behind on that path.
        ARFREE(IW, "MSCRA", "CLEAN", LPU, ierr);
        if (ierr != 0) return void(IERR = result());
    }

    // -- 36: solution data --
    if (L >= 5 && result() == 0) print_solution_data(s.NEQ, s.NTK, LPU);
    IERR = result();
}

} // namespace zerin

/*
 * Builds each shell sub-model in turn in one reusable scratch block and packs the results end to
 * end. VRK000 books the scratch arrays; for each sub-model VRK010 then opens a complete work space
 * inside VRKSCR, fills its value store, sizes its arrays through VRKMAN and copies in the data of
 * one main element. VORKEL runs on that block and writes into the next free slices of TSCRA and
 * TSCRA2, whose starts are chained through MPSUB and MPSUB2. Errors gather in a local e that is
 * tested at checkpoints; IERR is touched only on failure, so the caller must clear it beforehand.
 */
#include "submodel/submodel_setup.hpp"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "eigen/eigen_value_keys.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/phase_state.hpp"
#include "records/record_conventions.hpp"
#include "submodel/input_model.hpp"
#include "submodel/submodel_driver.hpp"
#include "submodel/submodel_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "workarray/work_checks.hpp"
#include "writers/writers_value_keys.hpp"

namespace zerin {
namespace {

// Used both to book MSTRU and to open the store in it, so the two lengths cannot drift apart.
constexpr int kStoreWords = 610; // named-value store of a sub-model
constexpr int kSubArrays = 100;  // array numbers of the sub-program work space

// VRK010 also fetches arrays this way that its presence check does not cover, such as MEXECC, ECC,
// ZLOC, MEXLOC, TIMPER, MIMPTY and VRKLOA.
std::int32_t* ints_or_null(std::int32_t* IW, double* RW, const char* NAME) {
    return ar_opt<std::int32_t>(IW, RW, NAME).data();
}
double* reals_or_null(std::int32_t* IW, double* RW, const char* NAME) {
    return ar_opt<double>(IW, RW, NAME).data();
}

// Rounds to the nearest whole percent, so 45 of 200 (22.5) prints as 23; a WHOLE of zero or less
// prints 0 instead of dividing.
std::string percent(std::string_view LABEL, double PART, double WHOLE) {
    const long v = WHOLE > 0.0 ? std::lround(100.0 * PART / WHOLE) : 0;
    return std::string(LABEL) + ed::I(v, 3) + "%";
}

} // namespace

// Blanks TITLE over its existing length, so the caller fixes the width beforehand (72 in VRK010).
void INIVRK(std::int32_t* MSTRU, std::string& TITLE, int LPU, int& IERR) {
    TITLE.assign(TITLE.size(), ' ');
    // MXGEPR and MXMAPR are only starting values here: VRK010 replaces them with the main model's
    // right after this call.
    const std::pair<ValueKey, int> values[] = {
        {key::LPU, LPU},      {key::LTI, 5},     {key::LTO, 6},     {key::LRU1, 7},    {key::LRU2, 8},
        {key::LRU3, 9},       {key::LUNRAF, 10}, {key::LFUDMS, 11}, {key::LPUDMP, 15}, {key::LPUZEF, 16},
        {key::MXGEPR, 20},    {key::MXMAPR, 58}, {key::MXTPAR, 10}, {key::MXTGEO, 5},  {key::MXTMAT, 5},
        {key::IADDEX, 10000}, {key::IMSHTY, 3}};
    int e = 0;
    for (const auto& [name, v] : values) PTSTRU(MSTRU, name, v, LPU, e);
    if (e != 0) {
        error_in(LPU, "INIVRK");
        IERR -= 1;
    }
}

// Needs the counts already in the store, which is why VRK010 calls it after INIVRK, the two
// overrides from the main model and VRK012.
void VRKMAN(std::int32_t* IWS, double* /*RWS*/, std::int32_t* MSTRU, int LPU, int& IERR) {
    int e = 0;
    // Widened to 64 bits so that length products such as 6 * nnpsiz * nldcs are formed without
    // 32-bit overflow.
    auto get = [&](std::string_view name) { return static_cast<std::int64_t>(GTSTRU(MSTRU, name, LPU, e)); };
    const std::int64_t nnp = get(key::NNP), nel = get(key::NEL), nma = get(key::NMA), nge = get(key::NGE),
                       nlc = get(key::NLC);
    const std::int64_t ntrans = get(key::NTRANS), necc = get(key::NECC), mxelnp = get(key::MXELNP),
                       mxgepr = get(key::MXGEPR);
    const std::int64_t mxmapr = get(key::MXMAPR), nwmnpc = get(key::NWMNPC), nelzon = get(key::NELZON);
    const std::int64_t nnpzon = get(key::NNPZON), nimpg = get(key::NIMPG), nldcs = get(key::NLDCS);
    if (e != 0) {
        unit_write(LPU, " *** ERROR  IN   VRKMAN ******");
        IERR = -1;
        return;
    }
    // The zone counts are added to the plain ones, and arrays per element or node are sized by the
    // sum: NELZON 40 and NEL 1 give 41 entries in MELTYP and 42 in MPMNPC.
    const std::int64_t nelsiz = nelzon + nel, nnpsiz = nnpzon + nnp;
    const std::pair<const char*, std::int64_t> ints[] = {
        {"MNPEX", nnpsiz},  {"MNELNP", nnpsiz},     {"MELNP", nnpsiz * mxelnp},
        {"MELEX", nelsiz},  {"MELTYP", nelsiz},     {"MELMAT", nelsiz},
        {"MELLOC", nelsiz}, {"MELGEO", nelsiz},     {"MNPC", nwmnpc},
        {"MELECC", nwmnpc}, {"MPMNPC", nelsiz + 1}, {"MPARNT", nelsiz},
        {"MELDIV", nelsiz}, {"MELIMP", nelsiz},     {"MGETYP", nge},
        {"MSUTYP", nge},    {"MEXGEO", nge},        {"MATYP", nma},
        {"MEXMAT", nma},    {"NDTRAN", nnpsiz},     {"NBOUN", 6 * nnpsiz},
        {"MEXECC", necc},   {"MEXLOA", nldcs},      {"MLOTYP", nldcs * nelsiz},
        {"MEXLOC", nlc},    {"MEXTRA", ntrans},     {"MEXIMP", nimpg},
        {"MIMPTY", nimpg}};
    for (const auto& [name, len] : ints) book_zeroed(IWS, name, len, "STRU", "IN", LPU, e);
    book_zeroed(IWS, "MESHPR", 5 * nelsiz, "SKIP", "IN", LPU, e);
    // Lengths are values per item times items: 10 nodes and 2 load cases in NLDCS give 30 for
    // TCOORD and 120 for CONLOA.
    const std::pair<const char*, std::int64_t> reals[] = {{"TCOORD", 3 * nnpsiz},
                                                          {"TNMASS", 6 * nnpsiz},
                                                          {"TCRGEO", mxgepr * nge},
                                                          {"TSUGEO", mxgepr * nge},
                                                          {"TMAPA", mxmapr * nma},
                                                          {"ECC", 9 * necc},
                                                          {"ZLOC", 3 * nlc},
                                                          {"RNTRAN", 9 * ntrans},
                                                          {"TIMPER", 5 * nimpg},
                                                          {"CONLOA", 6 * nnpsiz * nldcs},
                                                          {"DISLOA", 6 * nelsiz * nldcs},
                                                          {"SURLOA", 6 * nelsiz * nldcs},
                                                          {"VOLMLO", 3 * nldcs},
                                                          {"ADMA", 3 * nelsiz}};
    for (const auto& [name, len] : reals) book_zeroed(IWS, name, len, "STRU", "RE", LPU, e);
    // The figure printed is the size of the whole block, stored by VRK010 as NWIW, not what is
    // left after the bookings.
    if (e != 0) {
        unit_write(LPU, " Available  space  : " + ed::I(GTSTRU(MSTRU, key::NWIW, LPU), 10));
        IERR = -1;
    }
}

// IEL counts from 1 in the main model. The steps depend on each other: the array index must be
// open before MSTRU is booked, the store open before values are put, and the counts known before
// VRKMAN books. All bookings made here go to IWS, none to IW.
void VRK010(int IEL, std::int32_t* IW, double* RW, std::int32_t* IWS, double* RWS, int NIWS, int ISUB,
            int LPU, int& IERR) {
    auto fail = [&] {
        error_in(LPU, "VRK010");
        IERR = -1;
    };
    // -- index, manager and store of the sub-program work space --
    int e = 0;
    AROPEN(IWS, NIWS, nullptr, 8, kSubArrays, 1, LPU, e);
    book_zeroed(IWS, "MSTRU", kStoreWords, "STRU", "IN", LPU, e);
    if (e != 0) return fail();
    // This pointer is kept through all later bookings in IWS, so MSTRU must stay where it is; it
    // is the first array booked.
    std::int32_t* sub = store_words(ar_ref<std::int32_t>(IWS, RWS, "MSTRU"));
    STROPN(sub, kStoreWords, 1, 1, LPU, e);
    book_zeroed(IWS, "ICRPRE", 256, "SKIP", "IN", LPU, e);
    book_zeroed(IWS, "ICTEXT", 2560, "STRU", "IN", LPU, e);
    if (e != 0) return fail();
    const Ref1<std::int32_t> ictext = ar_ref<std::int32_t>(IWS, RWS, "ICTEXT");
    // The first two words record 256 and 10, whose product is the booked length of 2560; change
    // them together.
    ictext(1) = 256;
    ictext(2) = 10;
    PTSTRU(sub, key::NWIW, NIWS, LPU, e);
    std::string title(72, ' ');
    INIVRK(sub, title, LPU, e);
    std::int32_t* main = store_words(ar_ref<std::int32_t>(IW, RW, "MSTRU"));
    // Must follow INIVRK, which would otherwise overwrite the main model's values. VRKMAN sizes
    // TCRGEO, TSUGEO and TMAPA from these two.
    PTSTRU(sub, key::MXGEPR, GTSTRU(main, key::MXGEPR, LPU, e), LPU, e);
    PTSTRU(sub, key::MXMAPR, GTSTRU(main, key::MXMAPR, LPU, e), LPU, e);
    if (e != 0) return fail();
    // -- counts, arrays and the one-element model --
    for (const char* name : {"MELMAT", "TMAPA", "MELGEO", "TCRGEO", "MNPC", "MPMNPC", "MNPEX", "MELEX",
                             "MGETYP", "TCOORD", "MELTYP", "MELECC", "MELLOC", "MELIMP", "MESHPR", "TELSUB"})
        if (ar_info(IW, name).pos <= 0) return fail();
    const std::int32_t* meltyp = ar_ref<std::int32_t>(IW, RW, "MELTYP").data();
    VRK012(sub, meltyp[IEL - 1], LPU, e);
    if (e != 0) return fail();
    VRKMAN(IWS, RWS, sub, LPU, e);
    if (e != 0) return fail();
    // Holds addresses into the main work array, not copies, so it is good only while no main array
    // moves.
    const MainModelArrays m{.MELMAT = ints_or_null(IW, RW, "MELMAT"),
                            .TMAPA = reals_or_null(IW, RW, "TMAPA"),
                            .MELGEO = ints_or_null(IW, RW, "MELGEO"),
                            .TCRGEO = reals_or_null(IW, RW, "TCRGEO"),
                            .MNPC = ints_or_null(IW, RW, "MNPC"),
                            .MPMNPC = ints_or_null(IW, RW, "MPMNPC"),
                            .MNPEX = ints_or_null(IW, RW, "MNPEX"),
                            .MELEX = ints_or_null(IW, RW, "MELEX"),
                            .MGETYP = ints_or_null(IW, RW, "MGETYP"),
                            .TCOORD = reals_or_null(IW, RW, "TCOORD"),
                            .MELTYP = meltyp,
                            .MEXECC = ints_or_null(IW, RW, "MEXECC"),
                            .ECC = reals_or_null(IW, RW, "ECC"),
                            .MELECC = ints_or_null(IW, RW, "MELECC"),
                            .ZLOC = reals_or_null(IW, RW, "ZLOC"),
                            .MEXLOC = ints_or_null(IW, RW, "MEXLOC"),
                            .MELLOC = ints_or_null(IW, RW, "MELLOC"),
                            .MELIMP = ints_or_null(IW, RW, "MELIMP"),
                            .TIMPER = reals_or_null(IW, RW, "TIMPER"),
                            .MIMPTY = ints_or_null(IW, RW, "MIMPTY"),
                            .MESHPR = ints_or_null(IW, RW, "MESHPR"),
                            .TELSUB = reals_or_null(IW, RW, "TELSUB"),
                            .MXESUB = GTSTRU(main, key::MXESUB, LPU, e)};
    VRK014(IWS, RWS, sub, IEL, m, ISUB, LPU, e);
    if (e != 0) return fail();
    VRK015(IWS, RWS, LPU, e);
    if (e != 0) return fail();
    VRK016(IWS, RWS, sub, IEL, GTSTRU(main, key::MXVRKLOA, LPU, e), ints_or_null(IW, RW, "MELGEO"),
           ints_or_null(IW, RW, "MGETYP"), reals_or_null(IW, RW, "VRKLOA"),
           GTSTRU(main, key::NVRKLOA, LPU, e), LPU, e);
    if (e != 0) return fail();
}

// NELSUB of 0 skips the loop and leaves both used lengths at 0. MPSUB and MPSUB2 need NELSUB + 1
// entries, because each pass writes the start of the next slice.
void VRK000(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    auto fail = [&] {
        error_in(LPU, "VRK000");
        IERR = -1;
    };
    for (const char* name : {"MSTRU", "MPSUB", "MPSUB2", "MELSUB", "MELMOD"})
        if (ar_info(IW, name).pos <= 0) return fail();
    int e = 0;
    const int nelsub = GTSTRU(ar_ref<std::int32_t>(IW, RW, "MSTRU"), key::NELSUB, LPU, e);
    // -- the scratch arrays: shares of the free space, in doubles (single-precision products) --
    const float F = static_cast<float>(IWFREE(IW) / 2);
    // With F at 1000000 doubles this gives 500000 for TSCRA, 50000 for TSCRA2 and 100000 for
    // VRKSCR, leaving about 35% free until VRKSCR is released.
    const int ltscra = static_cast<int>(0.5f * F), ltscra2 = static_cast<int>(0.05f * F);
    const int lscr = static_cast<int>(0.1f * F);
    book_zeroed(IW, "TSCRA", ltscra, "SKIP", "RE", LPU, e);
    book_zeroed(IW, "TSCRA2", ltscra2, "SKIP", "RE", LPU, e);
    book_zeroed(IW, "VRKSCR", lscr, "SCRA", "RE", LPU, e);
    if (e != 0) return fail();
    // Slice starts are 1-based and count doubles, not words.
    ar_ref<std::int32_t>(IW, RW, "MPSUB")(1) = 1;
    ar_ref<std::int32_t>(IW, RW, "MPSUB2")(1) = 1;
    // -- one sub-model after the other, each starting after the compacted arrays of the one before --
    for (int i = 1; i <= nelsub; ++i) {
        const int iel = ar_ref<std::int32_t>(IW, RW, "MELSUB")(i);
        if (iel < 1) return fail();
        // The same block serves every sub-model, so whatever must outlive a pass has to be in
        // TSCRA or TSCRA2 by its end. It is seen as lscr doubles or 2 * lscr integer words.
        double* scr = ar_ref<double>(IW, RW, "VRKSCR").data();
        std::int32_t* iws = reinterpret_cast<std::int32_t*>(scr);
        VRK010(iel, IW, RW, iws, scr, 2 * lscr, i, LPU, e);
        if (e != 0) return fail();
        const int mp = ar_ref<std::int32_t>(IW, RW, "MPSUB")(i);
        const int mp2 = ar_ref<std::int32_t>(IW, RW, "MPSUB2")(i);
        // no room left after the sub-models before: the slices would start beyond the scratch arrays
        if (mp >= ltscra || mp2 >= ltscra2) return fail();
        double* rwl = &ar_ref<double>(IW, RW, "TSCRA")(mp);
        double* rwl2 = &ar_ref<double>(IW, RW, "TSCRA2")(mp2);
        // Passed in as the room left, in integer words, and read after the call as the words used.
        int niwl = 2 * (ltscra - mp), niwl2 = 2 * (ltscra2 - mp2);
        if (VORKEL(iws, scr, 2 * lscr, reinterpret_cast<std::int32_t*>(rwl), rwl, niwl,
                   reinterpret_cast<std::int32_t*>(rwl2), rwl2, niwl2, 100) != 0)
            return fail();
        // Halving turns words back into doubles: a start of 301 with 400 words used puts the next
        // slice at 501.
        ar_ref<std::int32_t>(IW, RW, "MPSUB")(i + 1) = mp + niwl / 2;
        ar_ref<std::int32_t>(IW, RW, "MPSUB2")(i + 1) = mp2 + niwl2 / 2;
        // Set only once this element's sub-model has been built and packed.
        ar_ref<std::int32_t>(IW, RW, "MELMOD")(iel) = 2;
    }
    // Released before RWL and RWL2 are booked, so that its tenth of the free space is available to
    // them.
    ARFREE(IW, "VRKSCR", "NOCLEAN", LPU, e);
    if (e != 0) return fail();
    // -- the share of the free space in use --
    const int n1 = ar_ref<std::int32_t>(IW, RW, "MPSUB")(nelsub + 1) - 1;
    // The next free start less one is the number of doubles used: a final start of 501 means 500.
    const int n2 = ar_ref<std::int32_t>(IW, RW, "MPSUB2")(nelsub + 1) - 1;
    unit_write(kScreenUnit, " ");
    unit_write(kScreenUnit, " =========== Used Workspace ===========");
    unit_write(kScreenUnit, percent(" Rwl /Tscra                  : ", n1, ltscra));
    unit_write(kScreenUnit, percent(" Rwl2/Tscra2                 : ", n2, ltscra2));
    // The 45% is what remains beside TSCRA (50%) and TSCRA2 (5%): both are still booked while RWL
    // and RWL2 are, so the packed results must fit in that remainder.
    unit_write(kScreenUnit, percent(" Rwl+Rwl2 ( must be < 45% )  : ", static_cast<double>(n1) + n2, F));
    unit_write(kScreenUnit, " ======================================");
    unit_write(kScreenUnit, " ");
    // -- RWL holds every sub-model's state between calls: stored with each restart step, so that a
    // restart resumes the sub-models where the main model resumes --
    int pos = 0;
    // Each step from here runs only if the one before succeeded, so the scratch arrays are not
    // released until both copies have been made.
    ARBOOK(IW, "RWL", pos, n1, "S+RS", "DP", LPU, e);
    if (e == 0) ARBOOK(IW, "RWL2", pos, n2, "POST", "DP", LPU, e);
    if (e == 0) arcopy_2(IW, "TSCRA", "RWL", LPU, e);
    if (e == 0) arcopy_2(IW, "TSCRA2", "RWL2", LPU, e);
    if (e == 0) ARFREE(IW, "TSCRA2", "NOCLEAN", LPU, e);
    if (e == 0) ARFREE(IW, "TSCRA", "NOCLEAN", LPU, e);
    // the releases moved RWL and RWL2 down: their records must say where they now stand
    if (e == 0) ARUPSP(IW, "RWL", LPU, e);
    if (e == 0) ARUPSP(IW, "RWL2", LPU, e);
    if (e != 0) return fail();
    // Looked up afresh rather than held across the bookings and releases above.
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    // Both lengths are stored in doubles, as they were booked.
    PTSTRU(mstru, key::NWRWL, n1, LPU, e);
    PTSTRU(mstru, key::NWRWL2, n2, LPU, e);
    if (e != 0) fail();
}

void VRK000_phase(ModelPhase& M) {
    VRK000(M.IW, M.RW, M.LPU, M.IERR);
}

} // namespace zerin

/*
 * Turns one instruction word into one call of the plate computations, with a plate's state carried
 * between calls in the work array and not in this code. A stiffness word leaves the condensed
 * stiffness in ESKEL and the initial loads in DQL; the full increment word reads both, so it has
 * to come after it. The status word compares new utilisations with those stored in ELHIST and may
 * append a yield event. Branches that touch model data first build a PlateArrays of views, and
 * errors of all computations meet in one report at the end.
 */
#include "elements/shell/plate_element.hpp"

#include <string>

#include "common/control_blocks.hpp"
#include "common/event_list.hpp"
#include "elements/framework/instruction_words.hpp"
#include "elements/shell/plate_routines.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"

namespace zerin {

namespace {

using I32 = std::int32_t;

// The word on its full 40 characters: a longer word that starts like a known one is unknown.
bool is(std::string_view CINSTR, std::string_view LIT) {
    return instr_word(CINSTR) == instr_word(LIT);
}

// Event type and position of a plate that starts to yield.
constexpr int kYieldEvent = 8, kPlatePosition = 4;

// The plate's arrays, kept from one call to the next: the routine is called for every plate of
// every pass, and an array is looked up again only after some array was booked or released.
RunBlock<PassArrays> PLATAR;

// Gathers the views that the plate computations share. Entries taken with opt may be absent in a
// model: the local frame, for instance, tests MELECC before it reads an eccentricity. Others are
// needed by single words, such as DU and DREAC by the full increment, and must be there when that
// word is sent.
PlateArrays plate_arrays(std::int32_t* IW, double* RW) {
    PassArrays& P = PLATAR->bind(IW, RW);
    PlateArrays A;
    A.MELMAT = P.ref<const I32>("MELMAT");
    A.MELGEO = P.ref<const I32>("MELGEO");
    A.MPMNPC = P.ref<const I32>("MPMNPC");
    A.MNPC = P.ref<const I32>("MNPC");
    A.MELECC = P.opt<const I32>("MELECC");
    A.MPESEL = P.ref<const I32>("MPESEL");
    A.MPEVEC = P.ref<const I32>("MPEVEC");
    A.MPELHI = P.ref<const I32>("MPELHI");
    A.MATDEP = P.opt<const I32>("MATDEP");
    A.TMAPA = P.ref<const double>("TMAPA");
    A.TGEPA = P.ref<const double>("TGEPA");
    A.TCRGEO = P.ref<const double>("TCRGEO");
    A.TCOORD = P.ref<const double>("TCOORD");
    A.ECC = P.opt<const double>("ECC");
    A.TEMPT = P.ref<const double>("TEMPT");
    A.TEMPI = P.ref<const double>("TEMPI");
    A.TMPDEP = P.opt<const double>("TMPDEP");
    A.DU = P.opt<const double>("DU");
    A.UL = P.ref<const double>("UL");
    A.DUL = P.ref<double>("DUL");
    A.ESKEL = P.ref<double>("ESKEL");
    A.TROT = P.ref<double>("TROT");
    A.DQL = P.ref<double>("DQL");
    A.TFLE = P.ref<double>("TFLE");
    A.TDFLE = P.ref<double>("TDFLE");
    A.DREAC = P.opt<double>("DREAC");
    A.CLOADI = P.ref<double>("CLOADI");
    A.DLOADI = P.ref<double>("DLOADI");
    A.ELHIST = P.ref<double>("ELHIST");
    A.RELPA = P.ref<double>("RELPA");
    A.MPMCEQ = P.opt<const I32>("MPMCEQ");
    A.MMCEQ = P.opt<const I32>("MMCEQ");
    A.MPAR = P.opt<const I32>("MPAR");
    A.MADOF = P.opt<const I32>("MADOF");
    A.MEQN = P.opt<const I32>("MEQN");
    A.TTCC = P.opt<const double>("TTCC");
    A.DR = P.opt<double>("DR");
    // These sizes are the column lengths of the tables, from which the computations form their
    // 1-based offsets: with MXGEPR = 10, the values of section 3 start at word 10 * (3 - 1) + 1 =
    // 21 of TGEPA.
    A.MXMAPR = MAXDIM.MXMAPR;
    A.MXGEPR = MAXDIM.MXGEPR;
    A.MXTPEL = SIZCTL.MXTPEL;
    A.MXELRE = MAXDIM.MXELRE;
    A.MXTHPR = MAXDIM.MXTHPR;
    A.MXDPPR = MAXDIM.MXDPPR;
    return A;
}

} // namespace

void PLATE(std::int32_t* IW, double* RW, std::string_view CINSTR, int IEL, int ITER, int& NDOF, double* EK,
           double* WORK, int LPU, int& IERR) {
    std::string failed;
    if (is(CINSTR, "**Calculate stiffness**") || is(CINSTR, "**Recall stiffness**")) {
        PlateArrays A = plate_arrays(IW, RW);
        if (is(CINSTR, "**Calculate stiffness**")) {
            // ITER arrives as MODE. Only the value 0 adds the loads of the step's temperature
            // change; a later iteration that forms the stiffness again leaves them out.
            PLAT01(IEL, A, ITER, EK, NDOF, LPU, IERR);
            failed = "PLAT01";
        } else {
            // Nothing is recomputed from the material here: the matrix comes from the ESKEL that
            // an earlier stiffness calculation stored, and DQL is set to zero.
            PLAT02(IEL, A, EK, NDOF, LPU, IERR);
            failed = "PLAT02";
        }
        // the matrix is stabilised whatever the computation left: it is assembled as it stands
        PLATDR(IEL, EK, A.MELGEO.data(), A.MXGEPR, A.TCRGEO.data());
    } else if (is(CINSTR, "**Elastic unloading ?**")) {
        // PLAT03 reads no array, so it gets an empty set and the lookup is spared.
        PlateArrays A;
        PLAT03(IEL, A, LPU, IERR);
        if (IERR == 0) return;
        failed = "PLAT03";
    } else if (is(CINSTR, "**Any scaling here ?**")) {
        // For this word EK is a single step factor, so only its first entry may be written.
        EK[0] = 1.0; // plates never shorten a load step
        PlateArrays A;
        PLAT04(IEL, A, LPU, IERR);
        failed = "PLAT04";
    } else if (is(CINSTR, "**Calculate full increment**")) {
        PlateArrays A = plate_arrays(IW, RW);
        PLAT05(IEL, A, LPU, IERR);
        failed = "PLAT05";
    } else if (is(CINSTR, "**Update status**")) {
        PlateArrays A = plate_arrays(IW, RW);
        int yield = 0;
        PLAT06(IEL, A, yield, LPU, IERR);
        // PLAT06 reports a yield only on the first crossing: a highest utilisation going from 0.9
        // to 1.05 gives 1, a later one from 1.05 to 1.1 gives 0. It can set the flag and still
        // fail on skipped stress points, hence the test of IERR before an event is recorded.
        if (IERR == 0 && yield == 1) {
            const auto mevent = ar_ref<std::int32_t>(IW, RW, "MEVENT");
            // An event takes three words, so an MEVENT of 300 words has room for 100 events.
            const int cap = static_cast<int>(ar_len(IW, "MEVENT") / 3);
            UPEVEN(RUNSTA.NEVENT, mevent.data(), ar_ref<const std::int32_t>(IW, RW, "MELEX")(IEL),
                   kYieldEvent, kPlatePosition, cap, LPU, IERR);
            failed = "UPEVEN";
        } else {
            failed = "PLAT06";
        }
        if (IERR == 0) return;
    } else if (is(CINSTR, "**Add loadvector**")) {
        PlateArrays A = plate_arrays(IW, RW);
        PLAT07(IEL, A, LPU, IERR);
        failed = "PLAT07";
    } else if (is(CINSTR, "**Return Transformed Data**")) {
        PlateArrays A = plate_arrays(IW, RW);
        // WORK holds the 12 local values to transform and EK receives the 24 global ones; EK is no
        // matrix for this word.
        PLAT08(IEL, A, WORK, EK, LPU, IERR);
        failed = "PLAT08";
    } else if (is(CINSTR, "**Scale increments and update total**")) {
        PlateArrays A;
        PLAT09(IEL, A, LPU, IERR);
        failed = "PLAT09";
    } else if (is(CINSTR, "**Transfer gravity load to nodes**")) {
        return; // plates carry no gravity load to hand over
    } else {
        unit_write(LPU, "** UNKNOWN INSTRUCTION: **");
        unit_write(LPU, instr_word(CINSTR));
        return;
    }
    // IERR is not cleared on entry, so callers must pass zero: an older error would stop most
    // computations early and be reported here under this element and instruction.
    if (IERR != 0) {
        unit_write(LPU, "*** ERROR IN PLATE  ***");
        unit_write(LPU, "    Error return from " + failed + " , instruction: " +
                            std::string(CINSTR.substr(0, 40)) + " , element:" + std::to_string(IEL));
    }
}

} // namespace zerin

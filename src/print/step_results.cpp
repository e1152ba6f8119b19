/*
 * Prints what one stored load step gave: a summary row on the screen unit and, when the print
 * schedule asks for it, either the same row or a full report on the listing unit. OUTPT1 drives
 * it: it turns the event list into the user's terms, prints the rows of earlier steps after a
 * restart, then calls the block and table methods of StepPrint in listing order. These read the
 * global-results rows and the named arrays of the work space, so the step must already be stored
 * as number LSTSTO. IRESTA is shared with restart_rows_before_summary, so that rows shown on the
 * screen there are not shown again. MSCRA serves as scratch space for saved events and later for
 * the list of negative pivots.
 */
#include "print/step_results.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/kernels.hpp"
#include "common/text_utils.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "print/event_relabel.hpp"
#include "print/reactions.hpp"
#include "print/step_summary.hpp"
#include "solver/solver_front.hpp"
#include "workarray/array_access.hpp"
#include "workarray/class_storage.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

const std::string C15(15, ' ');

// -- texts of the event lines of the interaction-function table --
std::string event_type_text(int type) {
    // Types count from 1, so type 5 reads entry 4, "Yield at ". The texts ending in "at" are
    // completed by event_position_text.
    static const char* const kText[17] = {"Plastic hinge at ",   "Element Buckling ",  "Tension failure mode",
                                          "Unloading at ",       "Yield at ",          "Fracture at ",
                                          "Capacity lim. at ",   "Yielding in plate",  "Still sleeping   ",
                                          "Element Stabilizing", "Local Buckling at ", "Cyc.mat.param. at ",
                                          "Yield in Pile at ",   "Yield in Soil at ",  "Element Impact    ",
                                          "Element Detach    ",  "Strain limit at   "};
    if (type >= 1 && type <= 17) return kText[type - 1];
    // Types 18 to 20 are accepted but print as dots; any other number outside 1 to 17 gives an
    // empty text.
    if (type >= 18 && type <= 20) return "..................";
    return "";
}

// The type is tested before the position: types 2 and 3 concern the whole element, so position 1
// prints a blank there and not "end 1". For types 13 and 14 a negative position is a layer number
// and goes to layer_text as it is, sign included. Positions outside 1 to 10 otherwise give a
// blank.
std::string event_position_text(int pos, int type, int LPU) {
    static const char* const kText[10] = {"end 1  ", "end 2  ", "midspan", " ",       "joint 1",
                                          "joint 2", "spudcan", "PileTip", ".......", "......."};
    if (type == 2 || type == 3) return kText[3];
    if ((type == 13 || type == 14) && pos < 0) return layer_text("Layer", pos, LPU);
    if (pos >= 1 && pos <= 10) return kText[pos - 1];
    return " ";
}

// The two lines of a scaled load increment: first line, second line, and whether the second
// line ends with the element.
struct Reason {
    const char* first;
    const char* second;
    bool element;
};
constexpr const char* kScaledByNew = "Load increment scaled by new            ";
constexpr const char* kScaledTo = "Load increment scaled to                ";
constexpr const char* kScaledDueTo = "Load increment scaled due to            ";
// Indexed by word 6 of the integer results row less 1, so the order of the entries is the meaning
// of the code: code 7 gives "maximum load level" without an element, code 13 gives "fracture in
// element" followed by its number. A new reason goes at the end, and the bound of 16 in
// solution_block must grow with it.
const Reason kReasons[16] = {
    {kScaledByNew, "plastic hinge at first node of element  ", true},
    {kScaledByNew, "plastic hinge at second node of element ", true},
    {kScaledByNew, "plastic hinge at midspan of element     ", true},
    {kScaledTo, "minimum step length                     ", false},
    {kScaledTo, "maximum displacement increment          ", false},
    {kScaledTo, "maximum exceedance of yield surface     ", false},
    {kScaledTo, "maximum load level                      ", false},
    {kScaledTo, "maximum force increment                 ", false},
    {"Load increment scaled by                ", "maximum exceedance of yield surface     ", true},
    {"Load increment scaled due to drift-off  ", "from yield surface by element no        ", true},
    {kScaledTo, "maximum impact energy                   ", false},
    {kScaledTo, "maximum ship impact load                ", false},
    {kScaledDueTo, "fracture in element                     ", true},
    {kScaledTo, "maximum total displacement              ", false},
    {"Load increment scaled due to change in  ", "stiffness for NONLINEAR SPRING element  ", true},
    {kScaledDueTo, "plastification of SPUDCAN element       ", true},
};

// The fracture box of code 1, 2 or 3 on one unit.
void fracture_box(int LUNIT, int code) {
    const std::string rule = C15 + "-------------------------------------------- ";
    // Indexed by code - 1 without a check; OUTPT1 calls only with codes 1 to 3.
    static const char* const kStatus[3] = {"!           S T A R T E D                  ! ",
                                           "!         CAUSES NEW FRACTURE(S)           ! ",
                                           "!         C O M P L E T E D                ! "};
    unit_write(LUNIT, "");
    unit_write(LUNIT, rule);
    unit_write(LUNIT, C15 + "! REMOVING FORCES IN FRACTURED ELEMENT(S)  ! ");
    unit_write(LUNIT, C15 + kStatus[code - 1]);
    unit_write(LUNIT, rule);
    unit_write(LUNIT, "");
    // Only a completed removal of forces is followed by the second box, which tells that the
    // external load goes on.
    if (code != 3) return;
    unit_write(LUNIT, rule);
    unit_write(LUNIT, C15 + "!         C O N T I N U E                  ! ");
    unit_write(LUNIT, C15 + "!                                          ! ");
    unit_write(LUNIT, C15 + "!     E X T E R N A L   L O A D            ! ");
    unit_write(LUNIT, rule);
    unit_write(LUNIT, "");
}

// The step's work-space context: named arrays are fetched by name at each use, so that a recall
// or a booking in between never leaves a stale position behind.
struct StepPrint {
    std::int32_t* IW;
    double* RW;
    const std::string* TITLE;
    int LTITLE;
    int lpu;
    // 0 or less gives just the summary row; 1 and 2 list elements above a stress limit, with
    // titles on every pass and negative pivots from 2; 3 lists the interaction values without a
    // limit and adds the distance table; 4 prints all nodes and not only the control nodes.
    int level; // listing print level

    std::int32_t* mstru() const { return ar_ref<std::int32_t>(IW, RW, "MSTRU").data(); }
    const std::int32_t* ints(const char* n) const { return ar_ref<const std::int32_t>(IW, RW, n).data(); }
    const double* reals(const char* n) const { return ar_ref<const double>(IW, RW, n).data(); }
    // The array is optional, so interaction_table tests the pointer and takes null as no events.
    const std::int32_t* events() const { return ar_opt<const std::int32_t>(IW, RW, "MEVENT").data(); }
    // The element lists the element tables walk: order, external numbers, types, passive flags.
    struct Elements {
        // melpas is null when no passive flags are booked, which skipped() reads as no passive
        // element; the other three arrays are required.
        const std::int32_t *melso, *melex, *meltyp, *melpas;
    };
    Elements elements() const {
        return {ints("MELSO"), ints("MELEX"), ints("MELTYP"),
                ar_opt<const std::int32_t>(IW, RW, "MELPAS").data()};
    }

    // PRIGLB of step K on LUNIT from the current rows and event list.
    void row(int K, int LUNIT) const {
        int e = 0;
        PRIGLB(TITLE, LTITLE, MAXDIM.MXGLPR, ints("MGLRES"), reals("TGLRES"), events(), K, LUNIT, e);
    }

    // Step and word both count from 1, and the rows lie one after the other. With rows of 20
    // words, step 3 word 6 is at offset 20 * 2 + 5 = 45. The product is taken in 64 bits because
    // steps times words can outgrow an int.
    int glres(int step, int word) const {
        return ints("MGLRES")[std::int64_t{MAXDIM.MXGLPR} * (step - 1) + word - 1];
    }
    double tglres(int step, int word) const {
        return reals("TGLRES")[std::int64_t{MAXDIM.MXGLPR} * (step - 1) + word - 1];
    }

    int relabel_events(int NEVENT) const;
    // A negative LAST means up to the step before LSTSTO.
    int recalled_rows(int LUNIT, int& IERR, int LAST = -1) const;
    void header(int NPASS, const std::string& label) const;
    void solution_block(int NPASS) const;
    void impact_block(const double* impact) const;
    int interaction_table() const;
    void distance_table() const;
    void displacement_table() const;
    int negative_pivots() const;
};

// The first NEVENT events of MEVENT told in the user's terms. The step's results are stored before
// this, so a list recalled from the database needs it as well. The error word of the relabelling
// (0: none).
int StepPrint::relabel_events(int NEVENT) const {
    // The list is rewritten in place, so everything printed afterwards reads the user's numbers.
    if (NEVENT <= 0) return 0;
    return events_in_user_terms(IW, RW, NEVENT, ar_ref<std::int32_t>(IW, RW, "MEVENT").data(), lpu);
}

// The rows of the steps before LSTSTO (or up to LAST, when given) whose results are on the database,
// each with the event list it was stored with (told in the user's terms as the step's own); the
// step's own event list is kept in MSCRA meanwhile and put back.
int StepPrint::recalled_rows(int LUNIT, int& IERR, int LAST) const {
    const int nevent = RUNSTA.NEVENT;
    // An event takes three words: element, position and type.
    const int nwords = 3 * std::max(nevent, 0);
    int pos = 0, e = 0;
    // At least one word is booked, so a step without events does not ask for an empty array.
    ARBOOK(IW, "MSCRA", pos, std::max(nwords, 1), "SKIP", "IN", lpu, e);
    if (e != 0) return IERR = e;
    if (nwords > 0)
        IVCOPY(ar_ref<const std::int32_t>(IW, RW, "MEVENT").data(),
               ar_ref<std::int32_t>(IW, RW, "MSCRA").data(), nwords);
    // With LSTSTO 5 the default covers steps 1 to 4, whose rows precede the step's own; a restart
    // passes LAST 5 to include the fifth as well.
    const int last = LAST >= 0 ? LAST : RUNSTA.LSTSTO - 1;
    for (int i = 1; i <= last; ++i) {
        // Word 10 is 1 for a step whose results are on the database; other steps have no event
        // list to recall and get no row.
        if (glres(i, 10) != 1) continue;
        int p = 0;
        // The recall writes over MEVENT, which is why the step's own events were copied to MSCRA
        // first.
        ARREC1(IW, RW, "MEVENT", p, i, LUNITS.LUNRAF, lpu, e);
        if (e != 0) return IERR = e;
        // Word 4 is the event count stored with that step. It is held to what the array can take:
        // 60 words allow 20 events, so a stored count of 25 becomes 20.
        const int nev = std::min(glres(i, 4), static_cast<int>(ar_len(IW, "MEVENT") / 3));
        if ((e = relabel_events(nev)) != 0) return IERR = std::abs(e);
        row(i, LUNIT); // the recall may have moved arrays: row() fetches them again
    }
    // The current step's row and the event lines of the interaction table are printed after this
    // and need the step's own events again.
    if (nwords > 0)
        IVCOPY(ar_ref<const std::int32_t>(IW, RW, "MSCRA").data(),
               ar_ref<std::int32_t>(IW, RW, "MEVENT").data(), nwords);
    ARFREE(IW, "MSCRA", "CLEAN", lpu, e);
    if (e != 0) IERR = e;
    return IERR;
}

void StepPrint::header(int NPASS, const std::string& label) const {
    const RunSta& r = RUNSTA;
    const std::string step = "  Load step " + ed::I(r.ILDCMB, 3) + " /" + ed::I(r.ISTEPC, 4);
    // The title lines are repeated on later passes only from level 2, which keeps a level 1
    // listing short.
    const bool titles = NPASS == 1 || level >= 2;
    // A form feed starts a new page, on the first pass only.
    if (NPASS == 1) unit_write(lpu, "\f");
    unit_write(lpu, step);
    for (int k = 0; k < 3; ++k) unit_write(lpu, "");
    if (NPASS == 1)
        unit_write(lpu, "  ========     " + label + "     A N A L Y S I S     R E S U L T S      ========");
    else
        unit_write(lpu, "  ========     I N C R E M E N T A L        S O L U T I O N         ========");
    unit_write(lpu, "");
    if (titles) {
        // The first three title lines are printed here; the fourth supplies the label, so TITLE
        // must hold at least four strings.
        for (int k = 0; k < 3; ++k) unit_write(lpu, "        " + ed::A(TITLE[k], LTITLE));
        unit_write(lpu, "");
    }
    unit_write(lpu, "");
    unit_write(lpu, "");
    unit_write(lpu, C15 + "ZERIN load combination no              =  " + ed::I(r.ILDCMB, 4));
    unit_write(lpu, C15 + "Load step no.                          =  " + ed::I(r.ISTEPC, 4));
}

void StepPrint::solution_block(int /*NPASS*/) const {
    const RunSta& r = RUNSTA;
    const int s = r.LSTSTO;
    // -- reason of a scaled load increment --
    const int code = glres(s, 6);
    // Any other code, 0 among them, means there is no reason to print and the block starts with
    // the load level.
    if (code >= 1 && code <= 16) {
        const Reason& why = kReasons[code - 1];
        unit_write(lpu, C15 + why.first);
        std::string second = C15 + why.second;
        if (why.element) {
            // Word 5 is an internal element number. Within 1 to NEL it is turned into the external
            // one; outside that range it is printed as stored, which keeps the lookup inside
            // MELEX.
            const int e = glres(s, 5);
            const auto melex = ar_ref<const std::int32_t>(IW, RW, "MELEX");
            second += ed::I(e >= 1 && e <= SIZCTL.NEL ? melex(e) : e, 8);
        }
        unit_write(lpu, second);
    }
    // -- load level and solution values --
    const int row = SIZCTL.ILDROW;
    const auto mloadr = ar_opt<const double>(IW, RW, "MLOADR");
    // MLOADR has five words per load row and the first is the one used: row 3 reads word 11 and
    // needs 15 words to be there. A row below 1, a missing array or a short one gives 0, and the
    // increment then prints as 0.
    const double target =
        row >= 1 && mloadr && 5LL * row <= ar_len(IW, "MLOADR") ? mloadr(5 * (row - 1) + 1) : 0.0;
    // With ITMAX 0 the increment is the plain share of the target: 2.0 * 0.1 = 0.2. Otherwise the
    // iteration's correction and scale come on top: with SLAMIT 0.05 and SCLITR 0.5 it is 1.05 *
    // 2.0 * 0.1 * 0.5 = 0.105.
    const double step =
        SIZCTL.ITMAX == 0 ? target * r.RDITOT : (1.0 + r.SLAMIT) * target * r.RDITOT * r.SCLITR;
    unit_write(lpu, "");
    unit_write(lpu, C15 + "Load increment                         = " + ed::F_fit(step, 8, 3));
    unit_write(lpu, C15 + "New load level                         = " + ed::F_fit(r.ALEVEL, 8, 3));
    unit_write(lpu, C15 + "Current stiffness parameter            = " + ed::F_fit(tglres(s, 2), 8, 3));
    unit_write(lpu,
               C15 + "Solution accuracy parameter            = " + value_mantissa_exponent(tglres(s, 5)));
    unit_write(lpu, C15 + "Determinant of tangential matrix       = " +
                        determinant_mantissa_exponent(r.DETVAL, r.NNEGPV));
    unit_write(lpu, C15 + "Number of Negative Pivot Element       = " + ed::I(r.NNEGPV, 8));
    unit_write(lpu, C15 + "Total energy absorbtion                = " + value_mantissa_exponent(r.Wi));
    // The time line is left out for static runs, told by the same 1e-10 limit that the status
    // report uses.
    if (r.TIME > 1e-10) {
        unit_write(lpu, "");
        unit_write(lpu, C15 + "Time                                   = " + ed::F_fit(r.TIME, 8, 3));
    }
}

void StepPrint::impact_block(const double* impact) const {
    const auto e10 = [](double v) { return ed::E(v, 10, 3, 0, 1); };
    const RunSta& r = RUNSTA;
    unit_write(lpu, "");
    unit_write(lpu, C15 + "Denting of the tube wall               = " + e10(impact[0]));
    unit_write(lpu, C15 + "Ship indentation                       = " + e10(impact[1]));
    unit_write(lpu, C15 + "Dent      deformation energy           = " + e10(impact[2]));
    unit_write(lpu, C15 + "Ship      deformation energy           = " + e10(impact[3]));
    // The structure's share is what remains of the total after dent and ship: a total of 10 with 2
    // and 3 leaves 5.
    unit_write(lpu,
               C15 + "Structure deformation energy           = " + e10(r.EIMPTO - impact[2] - impact[3]));
    unit_write(lpu, C15 + "Total Absorbed Ship Impact Energy      = " + e10(r.EIMPTO));
}

// Elements whose type or passive flag keeps them out of the element tables.
bool skipped(int type, const std::int32_t* MELPAS, int e) {
    // The flags lie by internal element number counted from 1, hence e - 1; without the array no
    // element counts as passive.
    return type == kJointElementType || type == kSpringToGroundType ||
           (MELPAS != nullptr && MELPAS[e - 1] == 1);
}

void table_title(int LUNIT, const char* words, const char* columns) {
    for (int k = 0; k < 3; ++k) unit_write(LUNIT, "");
    unit_write(LUNIT, words);
    unit_write(LUNIT, "");
    unit_write(LUNIT, columns);
    unit_write(LUNIT, "");
}

// Returns a CHARIN failure of an event text as the error (never happens: layers print in full).
int StepPrint::interaction_table() const {
    table_title(lpu, "  --------    I N T E R A C T I O N   F U N C T I O N   V A L U E S  Fb(Fy) ---",
                "     ELEM  ES     Node1         Midspan         Node2 ");
    const int nel = SIZCTL.NEL, mxelre = MAXDIM.MXELRE;
    const Elements E = elements();
    const std::int32_t *melso = E.melso, *melex = E.melex, *meltyp = E.meltyp, *melpas = E.melpas;
    const std::int32_t* mmfail = ints("MMFAIL");
    const double* relpa = reals("RELPA");
    const std::int32_t* mevent = events();
    const int nevent = mevent != nullptr ? RUNSTA.NEVENT : 0;
    // The values are negative inside the surface and reach 0 on it, so -0.2 stands for 80% and
    // -0.5 for 50% in the messages below. A value of -0.15 is listed at level 1, one of -0.35 only
    // from level 2. The single-precision 0.2 is a hair above 0.2, so a value of exactly -0.2 still
    // passes.
    const double limit = level == 1 ? -static_cast<double>(0.2f) : -0.5;
    bool printed = false;
    // The last NJNTNP entries of the element order are left out here, while the distance table
    // walks all NEL.
    for (int k = 1; k <= nel - SIZCTL.NJNTNP; ++k) {
        const int e = melso[k - 1];
        const int type = meltyp[e - 1];
        if (skipped(type, melpas, e)) continue;
        const int n = melex[e - 1];
        // Event lines come before the test against the limit, so an element with an event shows it
        // even when its values are too low for a row. Events are matched on the external number,
        // which needs the relabelling done in OUTPT1.
        for (int v = 0; v < nevent; ++v) {
            const std::int32_t* ev = mevent + 3 * v;
            if (ev[0] != n) continue;
            unit_write(lpu, " " + ed::I(n, 8) + std::string(47, ' ') + event_type_text(ev[2]) +
                                event_position_text(ev[1], ev[2], lpu));
        }
        // The row holds Fy at offsets 7 to 9 and Fb at 10 to 12, each in the order first end,
        // second end, midspan. The table shows midspan between the ends, so the last two change
        // places in print.
        const double* rp = relpa + std::int64_t{mxelre} * (e - 1);
        const double fy1 = rp[7], fy2 = rp[8], fym = rp[9];
        // From level 3 the limit no longer applies and each remaining element gets its row.
        if (level < 3 && !(fy1 > limit || fy2 > limit || fym > limit)) continue;
        const int m = mmfail[e - 1];
        const std::string head = " " + ed::I(n, 8) + "  " + ed::I(m, 2) + " ";
        const auto pair = [](double fb, double fy) {
            return ed::F_fit(fb, 5, 2) + "(" + ed::F_fit(fy, 5, 2) + ")";
        };
        if (type == kBeamType) {
            unit_write(lpu, head + pair(rp[10], fy1) + "  " + pair(rp[12], fym) + "  " + pair(rp[11], fy2) +
                                std::string(9, ' ') + status_sketch(m));
        } else if (type == kPlateType) {
            // For plates offsets 7 to 10 are four plain values, printed without the bracketed
            // pairs of the beams.
            unit_write(lpu, head + ed::F_fit(rp[7], 5, 2) + ed::F_fit(rp[8], 5, 2) + ed::F_fit(rp[9], 5, 2) +
                                ed::F_fit(rp[10], 5, 2));
        } else if (type == kSpudcanType) {
            unit_write(lpu, head + ed::F_fit(rp[7], 5, 2));
        } else {
            // Other element types have no row layout here and do not count as printed.
            continue;
        }
        printed = true;
    }
    // The two messages match the limits of levels 1 and 2; higher levels apply no limit, so they
    // need no message.
    if (!printed && level == 1) unit_write(lpu, C15 + "No elements at 80% stress level");
    if (!printed && level == 2) unit_write(lpu, C15 + "No elements at 50% stress level");
    return 0;
}

void StepPrint::distance_table() const {
    table_title(lpu, "  --------    R E L A T I V E  D I S T A N C E  T O  B O U N D  (D/Din) ------",
                "     ELEM         Node1     Midspan     Node2 ");
    const Elements E = elements();
    const std::int32_t *melso = E.melso, *melex = E.melex, *meltyp = E.meltyp, *melpas = E.melpas;
    const std::int32_t* mmfc = ints("MMFC");
    const double* dinit = reals("DINIT");
    const double* dcur = reals("DCUR");
    bool printed = false;
    for (int k = 1; k <= SIZCTL.NEL; ++k) {
        const int e = melso[k - 1];
        if (skipped(meltyp[e - 1], melpas, e)) continue;
        double ratio[3];
        for (int i = 0; i < 3; ++i) {
            const std::int64_t w = 3LL * (e - 1) + i;
            // A ratio is formed only where the flag is 1 and the initial distance exceeds 0.001,
            // which also keeps a near-zero divisor out. A current distance of 0.2 from an initial
            // 0.8 gives 0.25; all other places show 0.
            ratio[i] = mmfc[w] == 1 && dinit[w] > static_cast<double>(0.001f) ? dcur[w] / dinit[w] : 0.0;
        }
        // An element with no place in transition has three zeros and gets no line.
        if (ratio[0] + ratio[1] + ratio[2] <= 0.0) continue;
        // Stored as first end, second end, midspan but printed under Node1, Midspan, Node2, hence
        // the order 0, 2, 1.
        unit_write(lpu, " " + ed::I(melex[e - 1], 8) + "     " + ed::F_fit(ratio[0], 9, 4) + "  " +
                            ed::F_fit(ratio[2], 9, 4) + "  " + ed::F_fit(ratio[1], 9, 4));
        printed = true;
    }
    if (!printed) unit_write(lpu, C15 + "No elements in transition range");
}

void StepPrint::displacement_table() const {
    const int nnp = SIZCTL.NNP, ncnods = SIZCTL.NCNODS;
    // Below level 4 only control nodes are printed, so without any the table and its title are
    // dropped.
    if (level < 4 && ncnods < 1) return;
    table_title(lpu, "  --------     G L O B A L   T O T A L   D I S P L A C E M E N T S     --------",
                "     NODE        X-dis      Y-dis      Z-dis      X-rot      Y-rot      Z-rot");
    const std::int32_t* npso = ints("NPSO");
    const std::int32_t* mnpex = ints("MNPEX");
    const double* u = reals("U");
    // Null here means no filter: each node is printed.
    const std::int32_t* mcnodi = level < 4 ? ints("MCNODI") : nullptr;
    bool generated = false;
    for (int k = 1; k <= nnp; ++k) {
        const int n = npso[k - 1];
        if (mcnodi != nullptr) {
            bool control = false;
            // MCNODI has two words per control node, the first being the internal node number.
            for (int c = 0; c < ncnods && !control; ++c) control = mcnodi[2 * c] == n;
            if (!control) continue;
        }
        const int x = mnpex[n - 1];
        // An external number of -1 marks a generated node, shown as G. Both forms are 13
        // characters wide, so the displacement columns stay aligned.
        std::string line = x == -1 ? "     " + std::string("   G") + "    " : " " + ed::I(x, 8) + "    ";
        // Six values per node, three displacements then three rotations: node 3 starts at offset
        // 12.
        for (int d = 0; d < 6; ++d) line += ed::E(u[6LL * (n - 1) + d], 11, 3, 0, 1);
        unit_write(lpu, line);
        generated = generated || x == -1;
    }
    // The legend is printed only when a G appeared above.
    if (generated) {
        unit_write(lpu, "");
        unit_write(lpu, "      G  -  node generated for damaged element ");
        unit_write(lpu, "");
    }
}

int StepPrint::negative_pivots() const {
    const RunSta& r = RUNSTA;
    // IDETER 0 switches the listing off, and a count of zero leaves nothing to list.
    if (SIZCTL.IDETER == 0 || r.NNEGPV <= 0) return 0;
    // The list takes every negative diagonal the factor holds, which may be more than the count.
    const int neq = SIZCTL.NEQ;
    int pos = 0, e = 0;
    ARBOOK(IW, "MSCRA", pos, std::max({neq, r.NNEGPV, 1}), "SKIP", "IN", lpu, e);
    if (e != 0) return e;
    int nneg = 0, e2 = 0;
    GETNND(r.ISOLVR, ints("MSOL"), reals("TK"), neq, nneg, ar_ref<std::int32_t>(IW, RW, "MSCRA").data(), lpu,
           e2);
    int e3 = 0; // the nodes of the pivots only add lines: a failure there has written its own
    // The pivots are traced to nodes only when the list is as long as the count reported for the
    // step; with a different length the two do not describe the same pivots. The arrays are
    // fetched after the booking, which may have moved them.
    if (nneg == r.NNEGPV && e2 == 0)
        WRINND(SIZCTL.NNP, 6 * SIZCTL.NNP, ints("MEQN"), nneg, ints("MSCRA"), ints("MADOF"), ints("MNPEX"),
               ints("MELEX"), ints("MNELNP"), ints("MELNP"), SIZCTL.MXELNP, lpu, e3);
    ARFREE(IW, "MSCRA", "CLEAN", lpu, e);
    return e;
}

} // namespace

void restart_rows_before_summary(std::int32_t* IW, double* RW, const std::string* TITLE, int LTITLE,
                                 int& IERR) {
    IERR = 0;
    SizCtl& c = SIZCTL;
    // Acts only while the restart rows are still owed (IRESTA 1) and a screen unit exists.
    if (MAXDIM.NEWLTY != 1 || c.IRESTA != 1 || LUNITS.LTO <= 0) return;
    // 3 tells OUTPT1 that the screen has had the rows and only the listing still needs them. It is
    // set before the recall, so a failure there does not lead to a second try.
    c.IRESTA = 3;
    const StepPrint P{IW, RW, TITLE, LTITLE, LUNITS.LPU, c.IPRIN2};
    // the last stored step is the restart step itself: its row comes first of all
    if (P.recalled_rows(LUNITS.LTO, IERR, RUNSTA.LSTSTO) != 0) IERR = std::abs(IERR);
}

std::string status_sketch(int M) {
    // Codes 0 to 7 add up 1 for the first end, 2 for the second and 4 for midspan: 5 = 4 + 1 marks
    // the first end and midspan, "O---O---+". Code 8 has a broken sketch of its own.
    static const char* const kSketch[9] = {"         ", "O---+---+", "+---+---O", "O---+---O", "+---O---+",
                                           "O---O---+", "+---O---O", "O---O---O", "O- -O- -O"};
    // -4 to -7 keep the ends of their positive codes but draw midspan as a star. Other negative
    // codes share the positive sketch, so -3 looks like 3, and anything beyond 8 is blank.
    switch (M) {
    case -4:
        return "+---*---+";
    case -5:
        return "O---*---+";
    case -6:
        return "+---*---O";
    case -7:
        return "O---*---O";
    default:
        break;
    }
    const int a = std::abs(M);
    return a <= 8 ? kSketch[a] : std::string(9, ' ');
}

int events_in_user_terms(std::int32_t* IW, double* RW, int NEVENT, std::int32_t* EVENTS, int LPU) {
    if (NEVENT <= 0) return 0;
    const auto ints = [&](const char* n) { return ar_ref<const std::int32_t>(IW, RW, n).data(); };
    int e = 0;
    // joint elements carry negative numbers: JNINFO rewrites those and passes the others untouched
    bool joint = false;
    // JNINFO is called only when some element number is negative, which spares models without
    // joints the array lookups.
    for (int k = 0; k < NEVENT; ++k) joint = joint || EVENTS[3 * k] < 0;
    if (joint)
        JNINFO(NEVENT, EVENTS, ints("MNPC"), ints("MPMNPC"), ints("MELEX"), ints("MELNP"), SIZCTL.MXELNP,
               ints("MNPEX"), SIZCTL.NEL, LPU, e);
    if (e != 0) return e;
    const int npile = GTSTRU(ar_ref<std::int32_t>(IW, RW, "MSTRU").data(), key::NPILE, LPU, e);
    // An error in reading NPILE and a model without piles both end here; e tells them apart, 0
    // meaning nothing was left to do.
    if (e != 0 || npile < 1) return e;
    PileInfo(NEVENT, EVENTS, SIZCTL.NEL, ints("MELEX"), ints("MELTYP"), ints("MEL2PI"), LPU, e);
    return e;
}

void OUTPT1(std::int32_t* IW, double* RW, const std::string* TITLE, int LTITLE, int NPASS, int& NPREVT,
            int /*ITER*/, int& IERR, ScheduleDue DUE) {
    IERR = 0;
    const int lpu = LUNITS.LPU, lto = LUNITS.LTO;
    // Without a listing unit the whole call does nothing, so the screen row is skipped too.
    if (lpu <= 0) return;
    SizCtl& c = SIZCTL;
    RunSta& r = RUNSTA;
    const StepPrint P{IW, RW, TITLE, LTITLE, lpu, c.IPRIN2};
    // -- the first stored step after a restart prints the rows of the earlier steps --
    bool recall = false, recall_listing = false;
    if (MAXDIM.NEWLTY == 1) {
        // a summary row before this step may have shown them on the screen already
        recall = c.IRESTA == 1;
        recall_listing = c.IRESTA == 1 || c.IRESTA == 3;
        // IRESTA moves from 1 or 3 to 2 at the first print after a restart, so the earlier rows
        // are recalled once and not at each step.
        if (recall_listing) c.IRESTA = 2;
    } else {
        // Without the NEWLTY layout there is no restart flag to follow, so the first pass of a run
        // whose stored step is beyond 1 recalls the rows.
        recall = recall_listing = NPASS == 1 && r.LSTSTO > 1;
    }
    // -- events of joint and pile elements told in the user's terms --
    int e = P.relabel_events(r.NEVENT);
    // A failure ends the call before any row is printed, since rows and tables would otherwise
    // show internal numbers.
    if (e != 0) return void(IERR = std::abs(e));
    // Cleared on each call that gets this far, whether or not the listing turns out to be due.
    if (const auto pilrea = ar_opt<double>(IW, RW, "PILREA"))
        std::fill_n(pilrea.data(), ar_len(IW, "PILREA"), 0.0);
    // At most 30 characters of the fourth title line go into the heading of the first pass.
    std::string label = TITLE[3].substr(0, 30);
    label.resize(static_cast<std::size_t>(LENNBL(label)));
    // -- fracture boxes, on the screen and on the listing --
    if ((c.IFRACT != 0 || c.ITFRAC != 0) && NPREVT >= 1 && NPREVT <= 3) {
        fracture_box(lto, NPREVT);
        fracture_box(lpu, NPREVT);
        // Reset so that the box appears once for each change of fracture state and not at every
        // later step.
        NPREVT = 0;
    }
    double impact[4] = {};
    if (c.IMPCSW != 0)
        if (const auto timpfo = ar_opt<const double>(IW, RW, "TIMPFO"); timpfo && ar_len(IW, "TIMPFO") >= 5)
            for (int k = 0; k < 4; ++k) impact[k] = timpfo(k + 2);
    // -- the summary rows on the screen --
    if (recall && P.recalled_rows(lto, IERR) != 0) return void(IERR = std::abs(IERR));
    // The screen gets its row at each step; the schedule below governs only the listing.
    P.row(r.LSTSTO, lto);
    // -- the listing, when the print schedule is due --
    const int row = c.ILDROW;
    const auto mloadi = ar_opt<const std::int32_t>(IW, RW, "MLOADI");
    // MLOADI has two words per load row and the first goes to the schedule: row 3 reads word 5. A
    // row out of range passes 0.
    const int rowword = row >= 1 && mloadi && 2LL * row <= ar_len(IW, "MLOADI") ? mloadi(2 * row - 1) : 0;
    // The schedule also gets the reason code of the step, word 6; a result below 1 ends the call
    // without a listing.
    if (DUE(P.mstru(), "INCPRI", P.glres(r.LSTSTO, 6), rowword) < 1) return;
    if (P.level <= 0) {
        if (recall_listing && P.recalled_rows(lpu, IERR) != 0) return void(IERR = std::abs(IERR));
        P.row(r.LSTSTO, lpu);
        return;
    }
    P.header(NPASS, label);
    P.solution_block(NPASS);
    if (c.IMPCSW == 1 || c.IMPCSW == -2) {
        // -2 asks for the impact block once: turning it into 2 stops the block at later steps,
        // whereas 1 prints it at each step that is due.
        if (c.IMPCSW == -2) c.IMPCSW = 2;
        P.impact_block(impact);
    }
    P.interaction_table();
    if (P.level >= 3) P.distance_table();
    P.displacement_table();
    e = 0;
    Pri_Reac_Work(IW, RW, lpu, e);
    if (e != 0) return void(IERR = std::abs(e));
    // The search for negative pivots goes through the whole factor, so it is kept for level 2 and
    // above.
    if (P.level < 2) return;
    e = P.negative_pivots();
    if (e != 0) IERR = std::abs(e);
}

} // namespace zerin

/*
 * Carries the turbine records of CTRLDATA from set-up through measurement to the start of
 * occurrences. CTR_0100 walks the records and CTR_3000 either sets one up, turning external
 * numbers into internal ones and following the blade chains, or measures the rotor through
 * CTR_3004 and smooths the results into the same record. In both modes the torque held in the
 * record then goes to dampers and magnets. CTR_3020 reads channels from the record by name, for
 * the result series and for CTR_0300, which decides when the active occurrence set begins. Set-up
 * must come first, because the update relies on the internal numbers it leaves behind.
 */
#include "loads/wind/turbine_control.hpp"

#include "common/control_blocks.hpp"
#include "common/geometry.hpp"
#include "common/kernels.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "common/text_utils.hpp"
#include "common/time_history.hpp"
#include "input/input_value_keys.hpp"
#include "loads/common/load_terms.hpp"
#include "loads/wind/control/control_common.hpp"
#include "loads/wind/control/controller_step.hpp"
#include "loads/wind/rotor_aero.hpp"
#include "loads/wind/wind_value_keys.hpp"
#include "model/region_tests.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

#include "common/constants.hpp"
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace zerin {

namespace {

// Rounded to six digits; the azimuth fold and the conversion to revolutions per minute both use
// it, so a folded azimuth ends at 6.28318.
constexpr double kTwoPi = 6.28318;

// The last result of Blade_Value, kept between calls.
struct BladeValueSaved {
    // Handed back by Blade_Value when the element number is out of range or the name is unknown,
    // so it starts at a defined 0.
    double last = 0.0;
};
RunBlock<BladeValueSaved> BLDVAL;

// Block starts of a turbine record; false when the blocks do not lie inside its MX words.
bool turbine_blocks(const double* REC, int MX, int& L1, int& L3) {
    // Words 2 and 4 of the record hold the 1-based positions of its two blocks, so word k of a
    // block is REC[L + k - 1].
    L1 = nint_code(REC[1]);
    L3 = nint_code(REC[3]);
    // The bounds follow the furthest words used: L1 + 28 is the torque measuring end and L3 + 35
    // the drag loss. Neither block may start within the first five words. With L1 = 6 and L3 = 35
    // the record needs at least 70 words.
    return L1 >= 6 && L1 + 28 <= MX && L3 >= 6 && L3 + 35 <= MX;
}

// External number of internal number I of LIST (0 when outside 1..N).
int external(int I, const std::int32_t* LIST, int N) {
    return I >= 1 && I <= N ? LIST[I - 1] : 0;
}

// The other element at NODE: when exactly two elements meet there and one is IEL, the other; else 0.
int other_element(int NODE, int IEL, int NEL, const Ref1<const std::int32_t>& MNPC,
                  const Ref1<const std::int32_t>& MPMNPC, std::vector<int>& list) {
    // A node of 0 gives element 0, so the result of other_node can be passed in without a test and
    // simply ends a blade walk.
    if (NODE < 1) return 0;
    int n = 0;
    // MPMNPC has one entry past the last element, so entry NEL + 1 less 1 is the used length of
    // MNPC. The caller's list must have room for the elements found at the node.
    ELCONN(NODE, NEL, view_head(MNPC, MPMNPC(NEL + 1) - 1LL), view_head(MPMNPC, NEL + 1LL), n, list.data());
    // A tip with a single element and a hub where three blades meet both give 0. That is how the
    // walk in turbine_setup recognises the end of a blade.
    if (n != 2) return 0;
    return list[0] == IEL ? list[1] : list[1] == IEL ? list[0] : 0;
}

// The other node of two-node element IEL from NODE; 0 for numbers below 1 or another node count.
int other_node(int IEL, int NODE, const Ref1<const std::int32_t>& MNPC,
               const Ref1<const std::int32_t>& MPMNPC) {
    // NODE must be one of the element's two nodes: a number other than the first node returns the
    // first node without a check.
    if (IEL < 1 || NODE < 1 || MPMNPC(IEL + 1) - MPMNPC(IEL) != 2) return 0;
    const int a = MNPC(MPMNPC(IEL)), b = MNPC(MPMNPC(IEL) + 1);
    return NODE == a ? b : a;
}

// Gives 0 for an element number below 1, which other_node and other_element turn into 0 again.
// Look-ups can therefore be chained and tested once at the end.
int first_node(int IEL, const Ref1<const std::int32_t>& MNPC, const Ref1<const std::int32_t>& MPMNPC) {
    return IEL >= 1 ? MNPC(MPMNPC(IEL)) : 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Blade-element records and wind powers
// ---------------------------------------------------------------------------------------------------

void Blade_Velocity(const BladeRecords& B, int K, int IP, int Q, double* V, int& IERR) {
    // Number 0 marks a member that is no blade element: V keeps its contents and no error is
    // raised, so the caller must set V beforehand.
    if (K < 1) return;
    // Rows are the section points and columns the quantities Q. Column 4 holds word 6 in both
    // rows, because the induced velocity is kept once per element and not per section point.
    static constexpr int first[2][4] = {{19, 16, 47, 6}, {79, 76, 86, 6}};
    if (IP < 1 || IP > 2 || Q < 1 || Q > 4 || K > B.NBE) {
        IERR = -1;
        return;
    }
    // For a record starting at 201, point 2 and quantity 3 give 201 + 86 - 1 = 286, so words 286
    // to 288 of TBLADE are read.
    const int at = B.MPTBLADE(K) + first[IP - 1][Q - 1] - 1; // the quantity's first word
    for (int c = 0; c < 3; ++c) V[c] = B.TBLADE(at + c);
}

// Looks a scalar up by the leading characters of its name, whatever the case: "R_Elem" becomes
// "R_ELEM" and selects word 2. A K outside 1..NBE returns the previous result and leaves IERR
// alone, whereas an unknown name returns the previous result and sets IERR to -1.
double Blade_Value(const BladeRecords& B, int K, std::string_view NAME, int& IERR) {
    double& last = BLDVAL->last;
    if (K < 1 || K > B.NBE) return last;
    std::string n(NAME.substr(0, std::min<std::size_t>(NAME.size(), 10)));
    UPCASE(n);
    int word = 0;
    if (n.compare(0, 7, "R_ROTOR") == 0)
        word = 1;
    else if (n.compare(0, 6, "R_ELEM") == 0)
        word = 2;
    else if (n.compare(0, 5, "U_HUB") == 0)
        word = 62;
    if (word == 0) {
        IERR = -1;
        return last;
    }
    // Stored before it is returned, so that a later call with a number out of range finds this
    // value.
    last = B.TBLADE(B.MPTBLADE(K) + word - 1);
    return last;
}

// The element number is word 2 of the integer record; word 1 is the blade number, which CTR_3004
// reads. Out-of-range K gives 0, which first_node accepts.
int Blade_Element(const BladeRecords& B, int K) {
    return K >= 1 && K <= B.NBE ? B.MBLADE(B.MPMBLADE(K) + 1) : 0;
}

// Sums the wind power over the blade elements. Each one stands for a third of the ring it sweeps,
// whatever the number of blades. WIPOWTOT takes the undisturbed wind cubed, WIPOWIND the power
// given up between the free wind and the far wake. On failure both hold the sum of the elements
// that could be evaluated.
void LOA_0205(const BladeRecords& B, double& WIPOWIND, double& WIPOWTOT, int LUNIT, int& IERR) {
    WIPOWIND = WIPOWTOT = 0.0;
    int e = 0;
    for (int k = 1; k <= B.NBE; ++k) {
        double w[3] = {}, u1[3] = {}, u2[3] = {};
        Blade_Velocity(B, k, 1, 4, w, e);
        Blade_Velocity(B, k, 1, 3, u1, e);
        Blade_Velocity(B, k, 2, 3, u2, e);
        const double r = Blade_Value(B, k, "R_Elem", e);
        const int el = Blade_Element(B, k);
        // The chained look-ups give 0 for a missing element or one without exactly two nodes. Such
        // an element is left out, and the loop goes on, so that the failure is reported once after
        // it.
        const int a = first_node(el, B.MNPC, B.MPMNPC), b = other_node(el, a, B.MNPC, B.MPMNPC);
        if (a < 1 || b < 1) {
            e = -1;
            continue;
        }
        const double l = DISTPP(view_span(B.TCOORD, 3LL * a - 2, 3), view_span(B.TCOORD, 3LL * b - 2, 3));
        // Ring area 2 pi r l divided by three: r = 30 and l = 2 give about 125.7. The length comes
        // from the current coordinates, so it follows the deformed blade.
        const double A = r * kPi5 * 2.0 * l / 3.0;
        double u[3], v0 = 0.0, vr = 0.0, vw = 0.0;
        // The free wind u is the mean of the two section points. By momentum theory the wind is u
        // + w at the rotor and u + 2w far downstream, w being the induced velocity, which normally
        // points against u.
        for (int c = 0; c < 3; ++c) {
            u[c] = 0.5 * (u1[c] + u2[c]);
            v0 += u[c] * u[c];
            vr += (u[c] + w[c]) * (u[c] + w[c]);
            vw += (u[c] + 2.0 * w[c]) * (u[c] + 2.0 * w[c]);
        }
        // With u = 10 and w = -2 along the axis, v0 = 100, vw = 36 and vr = 64, so P is 0.625 A x
        // 64 x 8 = 320 A against 625 A in the free wind, a ratio of 0.512. Where the wake would
        // carry more energy than the wind, the element adds 0 instead of reducing the sum.
        const double P = std::max(0.0, 0.625 * A * (v0 - vw) * std::sqrt(vr));
        WIPOWIND += P;
        WIPOWTOT += 0.625 * A * v0 * std::sqrt(v0);
    }
    if (e != 0) ctr_fail(LUNIT, "*** ERROR IN LOA_0205 ***", IERR);
}

// Turns rotor and generator measurements into electric power, power coefficient and drag loss. If
// a stored value cannot be read it returns before writing, so the three outputs keep what the
// caller had in them.
void Ctr_PowerStep(std::int32_t* MSTRU, double ROTSPEED, double GENSPEED, double GENTORQ, double WIPOWTOT,
                   double& ELPOWER, double& DRAGLOSS, double& WINPOWCP, int LUNIT, int& IERR) {
    int e = 0;
    const double dt = GTTSTR(MSTRU, key::TDELTA, LUNIT, e);
    const double drag = GTTSTR(MSTRU, key::Bl1_DMHU, LUNIT, e) + GTTSTR(MSTRU, key::Bl2_DMHU, LUNIT, e) +
                        GTTSTR(MSTRU, key::Bl3_DMHU, LUNIT, e);
    if (e != 0) {
        IERR = -1;
        return;
    }
    const double ramp[5] = {4.0, 0.001, 0.01, 0.05, 2.0};
    // The argument dt * ROTSPEED is the angle the rotor turns in one time step; the efficiency is
    // 0.95 plus the curve's value there.
    const double eta = 0.95 + THist_SCurve(dt * ROTSPEED, ramp, e);
    const double pm = GENSPEED * GENTORQ;
    ELPOWER = pm * eta;
    WINPOWCP = 0.0;
    // Both powers must exceed 100, which avoids dividing by almost nothing at standstill or in
    // calm air. A ratio outside 0 to 1 is dropped and the coefficient stays 0; 2.0e6 out of 5.0e6
    // gives 0.4.
    if (pm > 100.0 && WIPOWTOT > 100.0) {
        const double c = pm / WIPOWTOT;
        if (c >= 0.0 && c <= 1.0) WINPOWCP = c;
    }
    DRAGLOSS = drag * ROTSPEED;
}

// ---------------------------------------------------------------------------------------------------
// Measurements
// ---------------------------------------------------------------------------------------------------

void CTR_3004(const TurbineArrays& A, const double* REC, TurbineMeasures& M, int LUNIT, int& IERR) {
    // Reads the rotor's state from the model arrays into M without changing the record. The caller
    // must have checked the block positions with turbine_blocks, because L1 is used here as it
    // stands.
    auto fail = [&] { ctr_fail(LUNIT, "*** ERROR IN CTR_3004 ***", IERR); };
    const int L1 = nint_code(REC[1]);
    auto w = [&](int k) { return REC[k - 1]; };
    // At most three blades are measured: the record has three words per blade quantity, and
    // turbine_update copies three entries of each array.
    const int n = std::min(3, nint_code(w(L1)));
    const BladeRecords& B = A.blades;
    // -- pitch (word 5 of the record): the first blade element of each blade --
    for (int b = 1; b <= n && B.NBE >= 1; ++b)
        for (int el = 1; el <= A.NEL; ++el) {
            // Elements are scanned in ascending order and the first that belongs to blade b wins,
            // so the pitch comes from the blade element with the lowest element number. If the
            // blade has none, M.pitch keeps the value the caller put in.
            const int k = A.MEL2BLAD(el);
            if (k < 1 || k > B.NBE || B.MBLADE(B.MPMBLADE(k)) != b) continue;
            M.pitch[b - 1] = B.TBLADE(B.MPTBLADE(k) + 4) * kRadPerDegPi5;
            break;
        }
    // -- flap moments at end 2; a blade without flap-moment element reads 0 --
    for (int b = 1; b <= n; ++b) {
        // Words L1 + 10 to L1 + 12 hold the flap-moment elements found by turbine_setup, already
        // as internal numbers.
        const int e = nint_code(w(L1 + 9 + b));
        const bool f = e >= 1 && e <= A.NEL;
        // An element has twelve end forces, six per end, so offsets 10 and 11 from its first word
        // are the last two moments of end 2. The sign is turned for both.
        M.mz[b - 1] = f ? -A.TFLE(A.MPEVEC(e) + 11) : 0.0;
        M.my[b - 1] = f ? -A.TFLE(A.MPEVEC(e) + 10) : 0.0;
    }
    // -- rotor speed: rotation about the generator's axis, node 2 minus node 1 --
    double omega = 0.0;
    // Without a generator element or nodal velocities the speed stays 0, and so does the generator
    // speed derived from it; this is not an error.
    const int gen = nint_code(w(L1 + 9));
    if (gen >= 1 && gen <= A.NEL && A.VELNP) {
        const int a = first_node(gen, B.MNPC, B.MPMNPC);
        const int b = other_node(gen, a, B.MNPC, B.MPMNPC);
        if (b < 1) return fail();
        double va[3], vb[3], W[3];
        int e = 0;
        for (int c = 0; c < 3; ++c) {
            // VELNP has six words per node with the rotations in words 4 to 6, so node 3 starts
            // its rotations at word 16.
            va[c] = A.VELNP(6 * (a - 1) + 4 + c);
            vb[c] = A.VELNP(6 * (b - 1) + 4 + c);
        }
        const double* T = view_span(A.TROT, 9LL * (gen - 1) + 1, 9);
        // Both vectors are turned into the element's axes in place, with W as work space. Only the
        // first component, about the element's own axis, is used afterwards. Taking the difference
        // of the two nodes removes any rotation they share, such as that of a moving nacelle.
        VECTRA(T, va, W, 3, 3, 1, 1, LUNIT, e);
        VECTRA(T, vb, W, 3, 3, 1, 1, LUNIT, e);
        if (e != 0) return fail();
        omega = vb[0] - va[0];
    }
    // -- torque: minus Mx at the measuring end --
    double torque = 0.0;
    const int t = nint_code(w(L1 + 15));
    // An end left at 0 is read as end 1; a number above 2 is refused.
    const int end = std::max(1, nint_code(w(L1 + 28)));
    if (end > 2) {
        ctr_trace(LUNIT, "*** Torque measuring end not 1 or 2:" + ed::I(end, 6));
        return fail();
    }
    // The offset 6 * end - 3 is 3 for end 1 and 9 for end 2, which is the fourth force word of the
    // chosen end. Without a torque element the torque stays 0.
    if (t >= 1 && t <= A.NEL) torque = -A.TFLE(A.MPEVEC(t) + 6 * end - 3);
    // The speed is multiplied by the gear ratio and the torque divided by it, so their product is
    // kept: 2 rad/s and 1.0e6 with a ratio of 50 become 100 rad/s and 2.0e4, 2.0e6 both ways.
    // Set-up replaces ratios below 0.1, so the division does not meet a zero.
    const double gear = w(L1 + 19);
    M.rotspeed = omega;
    M.genspeed = omega * gear;
    M.gentorq = torque / gear;
    // -- nacelle accelerations --
    const int ieq = nint_code(w(L1 + 16));
    // The test is ieq < NEQ and not <=, because the side acceleration is read from the equation
    // after it.
    M.accnac = A.DYNA && ieq >= 1 && ieq < A.NEQ ? A.DYNA(ieq) : 0.0;
    M.accside = A.DYNA && ieq >= 1 && ieq < A.NEQ ? A.DYNA(ieq + 1) : 0.0;
    // -- yaw and hub wind of the rotor aerodynamics --
    const bool rotor = A.WMILLDAT && nint_code(A.WMILLDAT(1)) >= 1;
    // Words 31 to 33 are filled by LOA_2020; without a turbine in WMILLDAT the yaw angles and the
    // hub wind read 0.
    M.yawpos = rotor ? A.WMILLDAT(31) : 0.0;
    M.yawerr = rotor ? A.WMILLDAT(32) : 0.0;
    M.hubwind = rotor ? A.WMILLDAT(33) : 0.0;
    // The power step runs only after a successful wind-power sum, as it divides by WIPOWTOT.
    int e = 0;
    LOA_0205(A.blades, M.wipowind, M.wipowtot, LUNIT, e);
    if (e == 0)
        Ctr_PowerStep(store_words(A.MSTRU), M.rotspeed, M.genspeed, M.gentorq, M.wipowtot, M.elpower,
                      M.dragloss, M.winpowcp, LUNIT, e);
    if (e != 0) fail();
}

// ---------------------------------------------------------------------------------------------------
// Set-up and update of one record
// ---------------------------------------------------------------------------------------------------

void CTR_3005(int NBL, const int* PITCH, int MXMAPR, const std::int32_t* MELMAT, const std::int32_t* MATYP,
              double* TMAPA, int NMAT, double& STIFF, double& DTHET, int LUNIT, int& IERR,
              const TurbineServices& SERV) {
    const std::string head = "*** ERROR IN CTR_3005 ***\n";
    // The material of the first pitch element sets the standard for the others. With no blades it
    // is 0 and the test of the material number below fails, so the caller must have at least one
    // blade.
    const int m = PITCH[0] >= 1 ? MELMAT[PITCH[0] - 1] : 0;
    for (int b = 0; b < NBL; ++b)
        if (PITCH[b] < 1 || MELMAT[PITCH[b] - 1] != m)
            return ctr_fail(LUNIT, head + "*** All Pitch Elem must refer to\n*** Same Material (MREF)!",
                            IERR);
    if (m < 1 || m > NMAT || MATYP[m - 1] != 3)
        return ctr_fail(LUNIT, head + "*** Illegal Material Type for PitchElm", IERR);
    // Word 4 of the pitch material names another material, whose curve gives the torsional
    // stiffness. Each material takes MXMAPR words of TMAPA.
    const int mref = nint_code(TMAPA[static_cast<std::int64_t>(m - 1) * MXMAPR + 3]);
    if (mref == 0) return ctr_fail(LUNIT, head + "*** No Torq Stiffness for PitchElm", IERR);
    if (mref < 1 || mref > NMAT)
        return ctr_fail(LUNIT, head + "*** Reference material not in the model:" + ed::I(mref, 8), IERR);
    double* ref = TMAPA + static_cast<std::int64_t>(mref - 1) * MXMAPR;
    // -- the reference curve's slope at zero deformation --
    const int npt = nint_code(ref[7]);
    // The point count is word 8 and the pairs follow from word 9, so the curve ends at word 8 + 2
    // npt. Twelve words are needed in any case, because a given stiffness is written below as a
    // curve of two points.
    if (npt < 1 || 8 + 2 * npt > MXMAPR || MXMAPR < 12)
        return ctr_fail(LUNIT, head + "*** Illegal curve of material:" + ed::I(mref, 8), IERR);
    const double hist[4] = {0.0, 0.0, 0.0, 0.0};
    double K = 0.0;
    int e = 0;
    ZERIN_SERVICE(SERV, SPRSTF)(npt, ref + 8, hist, 0.0, K, LUNIT, e);
    if (e != 0) return ctr_fail(LUNIT, head + "*** No Torq Stiffness for PitchElm", IERR);
    const int lto = LUNITS.LTO;
    unit_write(lto, " Stiffness from User:" + ed::E(STIFF, 12, 4));
    unit_write(lto, " Stiffness from MAT :" + ed::E(K, 12, 4));
    // A stiffness of 0 or less means none was given, and the slope of the material's curve is
    // returned in STIFF. A positive one replaces the curve itself, which changes TMAPA for every
    // element that refers to this material.
    if (STIFF <= 0.0) {
        STIFF = K;
    } else {
        unit_write(lto,
                   " Stiffness from User:" + ed::E(STIFF, 12, 4) + " is inserted for Pitch Torq Stiffness");
        ref[0] = 2.0;
        // the curve carries the stiffness in use: no factor on it
        ref[1] = 0.0;
        // The new curve has two points stored as force, then deformation: (-STIFF, -1) and (STIFF,
        // 1). Its slope is 2 STIFF / 2 = STIFF everywhere.
        ref[7] = 2.0;
        ref[8] = -STIFF;
        ref[9] = -1.0;
        ref[10] = STIFF;
        ref[11] = 1.0;
    }
    if (DTHET < 1e-12) {
        DTHET = 0.001;
        unit_write(lto, " Inserting Default dThet_dT =" + ed::E(DTHET, 12, 4));
    }
}

namespace {

// The set-up of one turbine record ("INI").
void turbine_setup(std::int32_t* IW, double* RW, double* REC, int MX, int LUNIT, int& IERR,
                   const TurbineServices& SERV) {
    const std::string head = "*** ERROR IN CTR_3000 ***";
    auto fail = [&](const std::string& why) {
        ctr_fail(LUNIT, why.empty() ? head : head + "\n" + why, IERR);
    };
    auto w = [&](int k) -> double& { return REC[k - 1]; };
    const int type = nint_code(w(1));
    if (type != 3 && type != 4) return fail("*** Illegel Control Type:" + ed::I(type, 8));
    const int lto = LUNITS.LTO;
    unit_write(lto, " *** Initiate control for Typ:" + ed::I(type, 5));
    int L1 = 0, L3 = 0;
    if (!turbine_blocks(REC, MX, L1, L3)) return fail("*** Record blocks outside the record");
    // -- the model's arrays --
    int e = 0;
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    const int nel = GTSTRU(mstru, key::NEL, LUNIT, e), nnp = GTSTRU(mstru, key::NNP, LUNIT, e);
    const int mxmapr = GTSTRU(mstru, key::MXMAPR, LUNIT, e);
    if (e != 0) return fail("");
    const auto mnpex = ar_opt<const std::int32_t>(IW, RW, "MNPEX");
    const auto melex = ar_opt<const std::int32_t>(IW, RW, "MELEX");
    const auto mnpc = ar_opt<const std::int32_t>(IW, RW, "MNPC");
    const auto mpmnpc = ar_opt<const std::int32_t>(IW, RW, "MPMNPC");
    const auto meqn = ar_opt<const std::int32_t>(IW, RW, "MEQN");
    const auto madof = ar_opt<const std::int32_t>(IW, RW, "MADOF");
    const auto melmat = ar_opt<const std::int32_t>(IW, RW, "MELMAT");
    const auto matyp = ar_opt<const std::int32_t>(IW, RW, "MATYP");
    const auto tmapa = ar_opt<double>(IW, RW, "TMAPA");
    const auto wmill = ar_opt<const double>(IW, RW, "WMILLDAT");
    // WMILLDAT is left out of this test: it is needed only as a fallback for the hub node and is
    // checked there.
    if (!mnpex || !melex || !mnpc || !mpmnpc || !meqn || !madof || !melmat || !matyp || !tmapa)
        return fail("");
    // -- internal numbers --
    const int n = nint_code(w(L1));
    if (n < 0 || n > 3) return fail("*** Illegal number of blades:" + ed::I(n, 6));
    // Replaces the external element number in word k by its place in MELEX; a result below 1 is
    // treated as not found.
    auto elem = [&](int k) { return LOCINT(nint_code(w(k)), melex.data(), nel); };
    const int nac = LOCINT(nint_code(w(L1 + 8)), mnpex.data(), nnp);
    if (nac < 1) return fail("*** Nacelle node not found:" + ed::I(nint_code(w(L1 + 8)), 8));
    int pitch[3];
    for (int b = 1; b <= 3; ++b) {
        pitch[b - 1] = elem(L1 + b);
        if (b <= n && pitch[b - 1] < 1)
            return fail("*** Pitch element not found:" + ed::I(nint_code(w(L1 + b)), 8));
    }
    // From here on the record holds internal numbers in the same words that held external ones.
    // Set-up must therefore run once per record: a second run would look internal numbers up as if
    // they were external.
    for (int b = 1; b <= 3; ++b) w(L1 + b) = pitch[b - 1];
    w(L1 + 8) = nac;
    // The generator and torque elements may be missing, since CTR_3004 takes a number below 1 as
    // no element and measures 0.
    w(L1 + 9) = elem(L1 + 9);
    w(L1 + 15) = elem(L1 + 15);
    // -- the nacelle's two acceleration equations --
    const int ieq = PTRVAL(nac, 1, madof.data(), meqn.data());
    const int ieqs = PTRVAL(nac, 2, madof.data(), meqn.data());
    unit_write(lto, "  IeqNacel :" + ed::I(ieq, 8));
    unit_write(lto, "  IeqSide  :" + ed::I(ieqs, 8));
    // a record left half set up would feed wrong accelerations to every later update
    if (ieqs != ieq + 1 || ieq < 1) {
        unit_write(lto, " Cannot find the side-acceleration equation of the nacelle");
        unit_write(lto, "  IeqNacel :" + ed::I(ieq, 8));
        unit_write(lto, "  IeqSide  :" + ed::I(ieqs, 8));
        return fail("*** Nacelle equations not consecutive:" + ed::I(ieq, 8) + ed::I(ieqs, 8));
    }
    // -- flap-moment elements, hub and tip --
    int flap[3] = {0, 0, 0}, root[3] = {0, 0, 0};
    // The record's own hub and tip are the starting values; they stay when there are no blades or
    // blade 1 has no flap-moment element.
    int hub = nint_code(w(L1 + 13)), tip = nint_code(w(L1 + 14));
    std::vector<int> list(static_cast<std::size_t>(std::max(nel, 2)));
    if (n >= 1) {
        // The flap-moment element is the one that meets the pitch element at its first node, with
        // no third element there. Otherwise it stays 0 and the blade's flap moments read 0.
        for (int b = 1; b <= n; ++b)
            flap[b - 1] =
                other_element(first_node(pitch[b - 1], mnpc, mpmnpc), pitch[b - 1], nel, mnpc, mpmnpc, list);
        for (int b = 1; b <= n; ++b) {
            const int f = flap[b - 1];
            if (f < 1) continue;
            // The walk leaves from the other node of the flap element, so its first node must be
            // the one at the hub. For elements H-1, 1-2 and 2-3 with H-1 as flap element, cur goes
            // 1, 2, 3, then no next element is found and 3 is the tip.
            root[b - 1] = first_node(f, mnpc, mpmnpc);
            int cur = other_node(f, root[b - 1], mnpc, mpmnpc);
            int prev = f, next = other_element(cur, prev, nel, mnpc, mpmnpc, list);
            // a blade chain that closes on itself has no tip: at most as many steps as elements
            for (int steps = 0; next != 0; ++steps) {
                if (steps > nel) return fail("*** Blade chain closes on itself, blade:" + ed::I(b, 3));
                cur = other_node(next, cur, mnpc, mpmnpc);
                prev = next;
                next = other_element(cur, prev, nel, mnpc, mpmnpc, list);
            }
            // Blade 1 alone supplies hub and tip, because the azimuth is measured on it. The other
            // blades are followed for their root nodes and to detect closed chains.
            if (b == 1) {
                hub = root[0];
                tip = cur;
            }
        }
        for (int b = 1; b <= 3; ++b)
            unit_write(lto, " Flap Mom Elem" + std::to_string(b) + ":" +
                                ed::I(external(flap[b - 1], melex.data(), nel), 8));
        // If blades 1 and 2 start from different nodes, neither root can serve as hub. The node is
        // then taken from word 13 of WMILLDAT, an external number; the tip of blade 1 stays as
        // found.
        if (n >= 2 && root[0] != root[1]) {
            unit_write(lto, "*** Warning from CTR_3000 ***");
            unit_write(lto, "Cannot find a common HUB node.");
            for (int b = 1; b <= 3; ++b)
                unit_write(lto, "Blade " + std::to_string(b) +
                                    " HUB node : " + ed::I(external(root[b - 1], mnpex.data(), nnp), 8));
            const int ext = wmill ? nint_code(wmill(13)) : 0;
            hub = LOCINT(ext, mnpex.data(), nnp);
            unit_write(lto, "Using TowerPar   : " + ed::I(ext, 8));
        }
    }
    // -- drive-train defaults (single-precision constants) --
    if (w(L1 + 19) < static_cast<double>(0.1f)) w(L1 + 19) = static_cast<double>(86.39f);
    if (w(L1 + 20) < static_cast<double>(0.1f)) w(L1 + 20) = static_cast<double>(0.1f);
    if (w(L1 + 21) < 0.0) w(L1 + 21) = 0.0;
    // CTR_3005 works on copies, and the record receives stiffness and pitch rate only after it has
    // succeeded.
    double stiff = w(L1 + 17), dthet = w(L1 + 18);
    if (n >= 1) {
        // The material count is what both arrays can hold: entries of MATYP, or whole records of
        // MXMAPR words in TMAPA, whichever is fewer. The max keeps the division valid for a record
        // length of 0.
        const int nmat = static_cast<int>(
            std::min<std::int64_t>(ar_len(IW, "MATYP"), ar_len(IW, "TMAPA") / std::max(1, mxmapr)));
        CTR_3005(n, pitch, mxmapr, melmat.data(), matyp.data(), tmapa.data(), nmat, stiff, dthet, LUNIT, e,
                 SERV);
        if (e != 0) return fail("");
    }
    for (int b = 1; b <= 3; ++b) w(L1 + 9 + b) = flap[b - 1];
    w(L1 + 13) = hub;
    w(L1 + 14) = tip;
    w(L1 + 16) = ieq;
    w(L1 + 17) = stiff;
    w(L1 + 18) = dthet;
    w(L3 + 15) = -1.0;
    unit_write(lto, " InpRoot: " + ed::I(external(hub, mnpex.data(), nnp), 8));
    unit_write(lto, " InpTip : " + ed::I(external(tip, mnpex.data(), nnp), 8));
}

// The measurement update of one turbine record ("UPD").
void turbine_update(std::int32_t* IW, double* RW, double* REC, int MX, int LUNIT, int& IERR) {
    const std::string head = "*** ERROR IN CTR_3000 ***";
    auto w = [&](int k) -> double& { return REC[k - 1]; };
    int L1 = 0, L3 = 0;
    if (!turbine_blocks(REC, MX, L1, L3)) return ctr_fail(LUNIT, head, IERR);
    int e = 0;
    TurbineArrays A;
    A.MSTRU = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    A.NEL = GTSTRU(A.MSTRU, key::NEL, LUNIT, e);
    A.NNP = GTSTRU(A.MSTRU, key::NNP, LUNIT, e);
    const int nbe = GTSTRU(A.MSTRU, key::nBladElm, LUNIT, e);
    if (e != 0) return ctr_fail(LUNIT, head, IERR);
    const auto coord = ar_ref<const double>(IW, RW, "TCOORD");
    A.blades.TCOORD = coord;
    A.blades.MNPC = ar_ref<const std::int32_t>(IW, RW, "MNPC");
    A.blades.MPMNPC = ar_ref<const std::int32_t>(IW, RW, "MPMNPC");
    const auto tblade = ar_opt<double>(IW, RW, "TBLADE");
    // The blade arrays are fetched together and NBE is set with them; the code below tests NBE
    // before it touches any of them.
    if (nbe >= 1 && tblade) {
        A.blades.NBE = nbe;
        A.blades.TBLADE = tblade;
        A.blades.MPTBLADE = ar_ref<const std::int32_t>(IW, RW, "MPTBLADE");
        A.blades.MBLADE = ar_ref<const std::int32_t>(IW, RW, "MBLADE");
        A.blades.MPMBLADE = ar_ref<const std::int32_t>(IW, RW, "MPMBLADE");
        A.MEL2BLAD = ar_ref<const std::int32_t>(IW, RW, "MEL2BLAD");
    }
    A.WMILLDAT = ar_opt<const double>(IW, RW, "WMILLDAT");
    A.TFLE = ar_ref<const double>(IW, RW, "TFLE");
    A.MPEVEC = ar_ref<const std::int32_t>(IW, RW, "MPEVEC");
    A.TROT = ar_ref<const double>(IW, RW, "TROT");
    A.VELNP = ar_opt<const double>(IW, RW, "VELNP");
    // VELNP is a scratch that the loads with relative velocities (REL_VELO), the element dampers and
    // the result store expand from DYNV; with quasi-static loads nothing refreshes it between stored
    // steps, and the turbine would measure the rotor speed of the last stored step (or 0)
    const int quasi = GTSTRU(A.MSTRU, key::IQUASI, LUNIT, e);
    if (e != 0) return ctr_fail(LUNIT, head, IERR);
    // This must come before CTR_3004, which takes the rotor speed from VELNP. The lengths are
    // tested because the expansion fills six words per node and needs stored velocities to start
    // from.
    if (SIZCTL.IDYNSW > 0 && quasi != 0 && ar_len(IW, "VELNP") >= 6LL * A.NNP && ar_len(IW, "DYNV") > 0) {
        double* velnp = nullptr;
        double* accnp = nullptr;
        ExpandMotion(IW, RW, A.NNP, velnp, accnp); // fills VELNP in place (it books nothing)
    }
    const auto dyna = ar_opt<const double>(IW, RW, "DYNA");
    A.DYNA = dyna;
    A.NEQ = static_cast<int>(ar_len(IW, "DYNA"));
    TurbineMeasures M;
    // The last azimuth and pitch angles are put in first, so a blade without blade elements, or a
    // record without blades, keeps its old values instead of reading undefined ones.
    M.azimuth = w(L3);
    for (int b = 0; b < 3; ++b) M.pitch[b] = w(L3 + 1 + b);
    // -- azimuth of blade 1 from the hub and tip nodes --
    const int n = nint_code(w(L1));
    if (n >= 1) {
        const int hub = nint_code(w(L1 + 13)), tip = nint_code(w(L1 + 14));
        if (hub < 1 || hub > A.NNP || tip < 1 || tip > A.NNP) return ctr_fail(LUNIT, head, IERR);
        const double* h = &coord(3 * hub - 2);
        const double* t = &coord(3 * tip - 2);
        // Dropping the x component projects blade 1 onto the global y-z plane, so the azimuth is
        // measured there from the upward z axis even if the rotor is tilted or coned.
        const double d[3] = {0.0, t[1] - h[1], t[2] - h[2]}, z[3] = {0.0, 0.0, 1.0};
        // A blade that projects to a point has no azimuth; VECANG would count an error for the
        // null vector.
        if (d[1] == 0.0 && d[2] == 0.0) return ctr_fail(LUNIT, head, IERR);
        M.azimuth = VECANG(d, z, e);
        // VECANG gives only 0 to pi, so the sign of y selects the half turn. A blade pointing to
        // -y gives 1.5708, one pointing to +y gives 6.28318 - 1.5708 = 4.71238.
        if (d[1] > 0.0) M.azimuth = kTwoPi - M.azimuth;
    }
    CTR_3004(A, REC, M, LUNIT, e);
    if (e != 0) return ctr_fail(LUNIT, head, IERR);
    // -- filtered (0.1) and slow (0.01) words --
    auto filt = [&](int k, double v) { w(k) = 0.1 * v + 0.9 * w(k); };
    // Both filters count updates, not seconds, so their lag in time changes with the step. After a
    // jump, filt has covered about 65 percent after 10 updates (1 - 0.9^10) and slow about 63
    // percent after 100.
    auto slow = [&](int k, double v) { w(k) = 0.01 * v + 0.99 * w(k); };
    // Azimuth, pitch and flap moments are stored unfiltered. Averaging the azimuth would give a
    // false angle each time it jumps from 6.28 back to 0.
    w(L3) = M.azimuth;
    for (int b = 0; b < 3; ++b) {
        w(L3 + 1 + b) = M.pitch[b];
        w(L3 + 4 + b) = M.mz[b];
        w(L3 + 21 + b) = M.my[b];
    }
    w(L3 + 7) = 0.0;
    filt(L3 + 9, M.genspeed);
    filt(L3 + 10, M.gentorq);
    filt(L3 + 11, M.yawerr);
    w(L3 + 12) = 0.0;
    filt(L3 + 13, M.accnac);
    filt(L3 + 14, M.yawpos);
    w(L3 + 15) = 0.0;
    w(L3 + 20) = M.hubwind;
    filt(L3 + 24, M.rotspeed);
    filt(L3 + 25, M.elpower);
    filt(L3 + 31, M.accside);
    slow(L3 + 32, M.winpowcp);
    slow(L3 + 33, M.wipowtot);
    slow(L3 + 34, M.wipowind);
    slow(L3 + 35, M.dragloss);
    // -- control values copied into every blade element for output --
    // (words 51-58 of the element's record, through the checked view of TBLADE)
    for (int k = 1; k <= A.blades.NBE; ++k) {
        const int at = A.blades.MPTBLADE(k) + 50; // word 51 of element k's record
        const int b = A.blades.MBLADE(A.blades.MPMBLADE(k));
        tblade(at) = w(L3) * kDegPerRadPi5;
        // The demanded pitch in words L3 + 16 to L3 + 18 is not measured here, so the copy shows
        // what the record already held. A blade number outside 1 to 3 gets 0.
        tblade(at + 1) = b >= 1 && b <= 3 ? w(L3 + 15 + b) * kDegPerRadPi5 : 0.0;
        tblade(at + 2) = w(L3 + 9);
        tblade(at + 3) = w(L3 + 10);
        tblade(at + 4) = w(L3 + 19);
        tblade(at + 5) = w(L3 + 11) * kDegPerRadPi5;
        tblade(at + 6) = w(L3 + 14) * kDegPerRadPi5;
        tblade(at + 7) = w(L3 + 13);
    }
}

} // namespace

void CTR_3000(std::int32_t* IW, double* RW, std::string_view MODE, int REC, int LUNIT, int& IERR,
              const TurbineServices& SERV) {
    if (MODE.empty() || (MODE[0] != 'I' && MODE[0] != 'U')) return;
    int e = 0;
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    const int mx = GTSTRU(mstru, key::MxCtrlPr, LUNIT, e);
    const int nctl = GTSTRU(mstru, key::nControl, LUNIT, e);
    const auto ctrl = ar_opt<double>(IW, RW, "CTRLDATA");
    if (e != 0 || !ctrl || REC < 1 || REC > nctl ||
        static_cast<std::int64_t>(REC) * mx > ar_len(IW, "CTRLDATA"))
        return ctr_fail(LUNIT, "*** ERROR IN CTR_3000 ***", IERR);
    double* rec = &ctrl(static_cast<std::int64_t>(REC - 1) * mx + 1);
    if (MODE[0] == 'I')
        turbine_setup(IW, RW, rec, mx, LUNIT, IERR, SERV);
    else
        turbine_update(IW, RW, rec, mx, LUNIT, IERR);
}

// Sets up or updates the turbine records, then passes their generator torque to dampers and
// magnets, which need the finished records. Outside an update it ends with the controllers'
// initial step. Without control records it does nothing and reports no error.
void CTR_0100(std::int32_t* IW, double* RW, std::string_view MODE, int LUNIT, int& IERR,
              const TurbineServices& SERV) {
    const std::string head = "*** ERROR IN CTR_0100 ***";
    auto fail = [&] { ctr_fail(LUNIT, head, IERR); };
    int e = 0;
    const auto mstru = [&] { return ar_ref<std::int32_t>(IW, RW, "MSTRU"); };
    const int nctl = GTSTRU(mstru(), key::nControl, LUNIT, e);
    const int mx = GTSTRU(mstru(), key::MxCtrlPr, LUNIT, e);
    const int ndamp = GTSTRU(mstru(), key::nDampDep, LUNIT, e);
    const int nmag = GTSTRU(mstru(), key::nMag, LUNIT, e);
    if (e != 0) return fail();
    if (nctl < 1) return;
    const auto ctrl = ar_opt<double>(IW, RW, "CTRLDATA");
    if (!ctrl || mx < 1 || static_cast<std::int64_t>(nctl) * mx > ar_len(IW, "CTRLDATA")) return fail();
    auto rec = [&](int c) { return &ctrl(static_cast<std::int64_t>(c - 1) * mx + 1); };
    const bool upd = !MODE.empty() && MODE[0] == 'U';
    // -- every turbine record --
    for (int c = 1; c <= nctl; ++c) {
        const int type = nint_code(rec(c)[0]);
        // Records of types 1 and 2 are not handled here; any type outside 1 to 4 ends the whole
        // pass with IERR = -1.
        if (type == 1 || type == 2) continue;
        if (type != 3 && type != 4) {
            IERR = -1;
            return;
        }
        CTR_3000(IW, RW, MODE, c, LUNIT, e, SERV);
        // The channels are stored for the results only after an update, when the record's
        // measurements are fresh.
        if (e == 0 && upd) DynRes_CTR(rec(c), mx, mstru(), LUNIT, e);
        if (e != 0) return fail();
    }
    // the generator words of a turbine record, for the couplings below
    auto turbine = [&](int c, int& L1, int& L3) {
        // Checks in this order: the record number is in range, then its type, then its block
        // positions. Each test relies on the one before it.
        return c >= 1 && c <= nctl && nint_code(rec(c)[0]) >= 3 && turbine_blocks(rec(c), mx, L1, L3);
    };
    // -- generator damping into the kind-4 damper dependencies --
    if (ndamp > 0) {
        const auto mp = ar_ref<const std::int32_t>(IW, RW, "MPDMPDEP");
        const auto dep = ar_ref<double>(IW, RW, "DAMPDEP");
        for (int d = 1; d <= ndamp; ++d) {
            double* r = &dep(mp(d));
            if (nint_code(r[0]) != 4) continue;
            const int c = nint_code(r[1]);
            int L1 = 0, L3 = 0;
            // A kind-4 dependency must name a type-4 record, while the magnets below also accept
            // type 3.
            if (!turbine(c, L1, L3) || nint_code(rec(c)[0]) != 4) return fail();
            const double* w = rec(c) - 1;
            const double gs = w[L3 + 9], gear = w[L1 + 19];
            // Generator torque over generator speed, brought to the rotor side by the square of
            // the gear ratio. Ratio 50, torque 2.0e4 and speed 100 give 2500 x 2.0e4 / 100 =
            // 5.0e5, the same as rotor torque 1.0e6 over rotor speed 2. At or near standstill D is
            // 0 and the quotient is not formed.
            const double D = gs > 1e-6 ? gear * gear * w[L3 + 19] / gs : 0.0;
            // Word L1 + 20 is the lowest damping allowed; it takes over at standstill, where D is
            // 0.
            r[3] = std::max(std::abs(D), w[L1 + 20]);
        }
    }
    // -- generator torque into the control-driven magnets --
    if (nmag > 0) {
        const auto tm = ar_ref<double>(IW, RW, "TMAGDAT");
        const auto mp = ar_ref<const std::int32_t>(IW, RW, "MPMAGDAT");
        for (int m = 1; m <= nmag; ++m) {
            const int p = nint_code(tm(mp(m) + 2));
            // Word 3 of a magnet record points to a further block in TMAGDAT. Magnets without such
            // a block, or with one of another kind, are skipped; the block needs words p to p + 2
            // inside the array.
            if (p < 1 || p + 2 > ar_len(IW, "TMAGDAT") || nint_code(tm(p)) != 22) continue;
            const int c = nint_code(tm(p + 2));
            int L1 = 0, L3 = 0;
            if (!turbine(c, L1, L3)) return fail();
            const double* w = rec(c) - 1;
            // The torque is multiplied by the gear ratio, giving its value on the rotor side:
            // 2.0e4 with a ratio of 50 becomes 1.0e6.
            tm(p + 1) = w[L3 + 19] * w[L1 + 19];
        }
    }
    // -- the controllers' initial step --
    if (!upd) {
        // The time step is word 2 of CTRLOA, or 0 when that array is absent or too short.
        const auto ctrloa = ar_opt<const double>(IW, RW, "CTRLOA");
        const double dt = ctrloa && ar_len(IW, "CTRLOA") >= 2 ? ctrloa(2) : 0.0;
        CTR_0200(IW, RW, "INI", 0.0, dt, LUNIT, e);
        if (e != 0) return fail();
    }
}

// ---------------------------------------------------------------------------------------------------
// Channels, result values and occurrences
// ---------------------------------------------------------------------------------------------------

namespace {

// A channel of a controller block: its name as CTR_3020 is asked for it (upper case, blank-padded
// to eight characters), its word after L3, and how many of its characters a name is compared on.
struct Channel {
    std::string_view name;
    int word, nchar;
};
// The word counts from the start of the second block, so these offsets must match the words
// turbine_update writes. Names shorter than eight characters are compared without their padding,
// hence 7 for AZIMUTH and ELPOWER.
constexpr Channel kAzimuth{"AZIMUTH ", 0, 7}, kGenSpeed{"GENSPEED", 9, 8}, kYawError{"YAWERROR", 11, 8},
    kYawPosit{"YAWPOSIT", 14, 8}, kDemPitch1{"DEMPTCH1", 16, 8}, kDemPitch2{"DEMPTCH2", 17, 8},
    kDemPitch3{"DEMPTCH3", 18, 8}, kDemTorque{"DEMGTORQ", 19, 8}, kHubWind{"HUB_WIND", 20, 8},
    kRotSpeed{"ROTSPEED", 24, 8}, kElPower{"ELPOWER ", 25, 7}, kWinPowCp{"WINPOWCP", 32, 8},
    kWiPowTot{"WIPOWTOT", 33, 8}, kWiPowInd{"WIPOWIND", 34, 8}, kDragLoss{"DRAGLOSS", 35, 8};
constexpr Channel kChannels[] = {kAzimuth,   kGenSpeed, kYawError, kYawPosit, kDemPitch1,
                                 kDemPitch2, kDemPitch3, kDemTorque, kHubWind, kRotSpeed,
                                 kElPower,   kWinPowCp, kWiPowTot, kWiPowInd, kDragLoss};

// A channel kept as a named real for the result series, under the name of its key.
struct KeptChannel {
    ValueKey value;
    const Channel& channel;
    bool per_minute; // radians per second turned into revolutions per minute
};
constexpr KeptChannel kKeptChannels[] = {
    {key::YawError, kYawError, false}, {key::YawPosit, kYawPosit, false}, {key::RotSpeed, kRotSpeed, true},
    {key::ElPower, kElPower, false},   {key::HUB_Wind, kHubWind, false},  {key::WinPowCp, kWinPowCp, false},
    {key::WiPowTot, kWiPowTot, false}, {key::WiPowInd, kWiPowInd, false}, {key::DragLoss, kDragLoss, false}};

// Whether the value NAME is the channel CHANNEL's name, but for case and the channel's padding.
constexpr bool names_channel(std::string_view NAME, std::string_view CHANNEL) {
    while (!CHANNEL.empty() && CHANNEL.back() == ' ') CHANNEL.remove_suffix(1);
    if (NAME.size() != CHANNEL.size()) return false;
    for (std::size_t i = 0; i < NAME.size(); ++i) {
        const char c = NAME[i] >= 'a' && NAME[i] <= 'z' ? static_cast<char>(NAME[i] - 'a' + 'A') : NAME[i];
        if (c != CHANNEL[i]) return false;
    }
    return true;
}
// Evaluated at compile time by the static_assert below: pairing a key with the wrong channel in
// kKeptChannels stops the build instead of storing a result under a wrong name.
constexpr bool kept_channels_named_as_kept() {
    for (const KeptChannel& k : kKeptChannels)
        if (!names_channel(k.value.name(), k.channel.name)) return false;
    return true;
}
static_assert(kept_channels_named_as_kept(), "a kept channel is stored under another channel's name");

} // namespace

// Returns a channel of a turbine record by name. The name is cut or padded to eight characters and
// put in upper case, so short names compare without reading past their end. A wrong control type
// or an unknown name returns -9.9e31 with an error, so IERR must be tested before the value is
// used.
double CTR_3020(std::string_view NAME, const double* REC, int LUNIT, int& IERR) {
    std::string n(NAME.substr(0, std::min<std::size_t>(NAME.size(), 8)));
    n.resize(8, ' ');
    UPCASE(n);
    const int type = nint_code(REC[0]);
    if (type != 3 && type != 4) {
        ctr_fail(LUNIT, "*** ERROR IN CTR_3020 ***\n*** Illegel Control Type:" + ed::I(type, 8), IERR);
        return -9.9e31;
    }
    const int L3 = nint_code(REC[3]);
    for (const Channel& c : kChannels) {
        const auto nchar = static_cast<std::size_t>(c.nchar);
        // With L3 = 40, GENSPEED is word 40 + 9 = 49 of the record, that is REC[48].
        if (n.compare(0, nchar, c.name.substr(0, nchar)) == 0) return REC[L3 + c.word - 1];
    }
    IERR = -1;
    return -9.9e31;
}

void DynRes_CTR(const double* REC, int, Ref1<std::int32_t> STRUC, int LUNIT, int& IERR) {
    int e = 0;
    // Nothing is stored while INI_TIME is 1.
    if (GTSTRU(STRUC, key::INI_TIME, LUNIT, e) == 1) return;
    for (const KeptChannel& k : kKeptChannels) {
        double v = CTR_3020(k.channel.name, REC, LUNIT, e);
        // 60 / 6.28318 is about 9.5493, so 1.8 rad/s is stored as about 17.19 revolutions per
        // minute.
        if (k.per_minute) v *= 60.0 / kTwoPi;
        // A value is stored only while no error has occurred, so the error marker -9.9e31 does not
        // reach the results.
        if (e == 0) PTTSTR(STRUC, k.value, v, LUNIT, e);
    }
    if (e != 0) ctr_fail(LUNIT, "*** ERROR IN DynRes_CTR       ***", IERR);
}

namespace {

// Arms the gust of wind record WREC for a kind-11 record: the start time becomes the earliest time
// at which a criterion may start it. F11 := 1 (may start now) or -1.
bool arm_gust(double* WREC, double TIME, int& F11) {
    if (nint_code(WREC[0]) != 21) return false;
    const int kind = nint_code(WREC[1]);
    // These kinds are accepted as they are: the start time is not touched and F11 keeps the value
    // the caller gave it.
    if (kind >= -3 && kind <= -1) return true;
    if (kind < -34 || kind > -31) return false;
    const double T = WREC[12];
    // The negative sign marks the gust as waiting, and the absolute value lets this run at each
    // step without losing the time. With T = 50 the word becomes -50; F11 is -1 at time 20 and 1
    // from time 50 on.
    WREC[12] = -std::abs(T);
    F11 = std::abs(T) <= TIME ? 1 : -1;
    return true;
}

void screen(const std::string& a, double v) {
    unit_write(LUNITS.LTO, a + ed::F(v, 14, 4));
}

} // namespace

// Decides whether the packed occurrences begin now. Each flag F says that a criterion of that kind
// is present; IBEGIN becomes 1 when at least one of the first four is met and the kind-19 time
// does not hold it back. A beginning also starts an armed gust.
void CTR_0320(double TIME, double* WREC, const double* REC, const double* OCC_PACK, int MXOCCPR, int F11,
              int F14, int F15, int F18, int F19, int& IBEGIN, int LUNIT, int& IERR) {
    IBEGIN = 0;
    const int npack = nint_code(OCC_PACK[0]);
    // A gust whose earliest time has not come holds back all the criteria, not just its own.
    if (npack == 0 || F11 == -1 || (F11 == 0 && F14 == 0 && F15 == 0 && F18 == 0 && F19 == 0)) return;
    int e = 0;
    const double A = CTR_3020(kAzimuth.name, REC, LUNIT, e) * kDegPerRad5;
    // The factor is 60 / (2 pi), so the limit in a kind-15 record is in revolutions per minute.
    const double N = CTR_3020(kRotSpeed.name, REC, LUNIT, e) * 9.5492966;
    const double P = CTR_3020(kElPower.name, REC, LUNIT, e);
    if (e != 0) {
        IERR = -1;
        return;
    }
    // Each result is 0 when no such record exists, 1 when its criterion is met and -1 when it is
    // not. If a kind occurs more than once, the last record decides.
    int r11 = 0, r14 = 0, r15 = 0, r18 = 0, r19 = 0;
    for (int c = 1; c <= npack; ++c) {
        // Block 0 of OCC_PACK is the header, so occurrence c starts c * MXOCCPR words in.
        const double* o = OCC_PACK + static_cast<std::int64_t>(c) * MXOCCPR; // packed word k at o[k - 1]
        const int kind = nint_code(o[1]), sub = nint_code(o[2]);
        const double v = o[3];
        auto res = [](bool met) { return met ? 1 : -1; };
        // The azimuth must lie in a window of 3 degrees: with v = 90, angles from 90 up to but not
        // including 93 are accepted.
        if (kind == 11 && sub == 11) r11 = res(v <= A && A < v + 3.0);
        if (kind == 14 && sub == 3) r14 = res(P >= v);
        if (kind == 15 && sub == 3) r15 = res(N >= v);
        if (kind == 18 && sub == 1) r18 = res(TIME >= v);
        if (kind == 19 && sub == 1) r19 = res(TIME >= v);
    }
    const int lto = LUNITS.LTO;
    if (r11 == 1 && F11 == 1) {
        IBEGIN = 1;
        unit_write(lto, " Wind Gust + Asimuth Criteria Activated");
        screen(" Time      = ", TIME);
        screen(" Azimuth   = ", A);
    }
    if (r14 == 1 && F14 == 1) {
        IBEGIN = 1;
        unit_write(lto, " Power Criteria Activated");
        screen(" Time      = ", TIME);
        screen(" Power     = ", P / 1000000.0);
    }
    if (r15 == 1 && F15 == 1) {
        IBEGIN = 1;
        unit_write(lto, " RPM   Criteria Activated");
        screen(" Time       = ", TIME);
        screen(" RotorSpeed = ", N);
    }
    if (r18 == 1 && F18 == 1) {
        IBEGIN = 1;
        unit_write(lto, " Time  Criteria Activated");
        screen(" Time       = ", TIME);
    }
    // This test has to follow the others, because it cancels a beginning they have set. Only -1
    // cancels; without a kind-19 record r19 is 0 and the beginning stands.
    if (r19 == -1 && IBEGIN == 1) {
        IBEGIN = 0;
        unit_write(lto, " After Criteria Switched OFF OccBegin");
        screen(" Time       = ", TIME);
    }
    // A gust starts with the beginning whichever criterion caused it. For the kinds armed by
    // arm_gust the waiting negative time is replaced by the current one.
    if (F11 == 1 && IBEGIN == 1) {
        if (nint_code(WREC[0]) != 21) {
            IERR = -1;
            return;
        }
        const int kind = nint_code(WREC[1]);
        if (kind >= -34 && kind <= -31) WREC[12] = TIME;
    }
}

// Rebuilds the packed list of the active occurrence set at each call and, until that set has
// begun, tests its criteria. Once begun, the criteria are not evaluated again and the list is
// simply packed anew. Without an active set, occurrences or control records it returns without an
// error.
void CTR_0300(std::int32_t* IW, double* RW, std::string_view, double TIME, double, int LUNIT, int& IERR) {
    const std::string head = "*** ERROR IN CTR_0300 ***";
    auto fail = [&](const std::string& why) {
        ctr_fail(LUNIT, why.empty() ? head : head + "\n" + why, IERR);
    };
    int e = 0;
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    const int nctl = GTSTRU(mstru, key::nControl, LUNIT, e);
    const int mxc = GTSTRU(mstru, key::MxCtrlPr, LUNIT, e);
    const int nocc = GTSTRU(mstru, key::nOccurs, LUNIT, e);
    const int mxo = GTSTRU(mstru, key::MxOccPr, LUNIT, e);
    const int iact = GTSTRU(mstru, key::iActOcc, LUNIT, e);
    if (e != 0) return fail("");
    if (iact < 1 || nocc < 1 || nctl < 1) return;
    int begun = GTSTRU(mstru, key::iOccBegn, 0, e); // never stored before the first begin: reads 0
    // Clears the error of the look-up above, which is expected before the first beginning.
    e = 0;
    const auto occurs = ar_opt<const double>(IW, RW, "OCCURS");
    const auto pack = ar_opt<double>(IW, RW, "OCC_PACK");
    const auto ctrl = ar_opt<const double>(IW, RW, "CTRLDATA");
    // Five words are the least a record can have, because the criterion's limit is its fifth word.
    if (!occurs || !pack || !ctrl || mxo < 5) return fail("");
    // the header and one block per occurrence record must fit the packed array
    if (static_cast<std::int64_t>(nocc + 1) * mxo > ar_len(IW, "OCC_PACK") ||
        static_cast<std::int64_t>(nocc) * mxo > ar_len(IW, "OCCURS") ||
        static_cast<std::int64_t>(nctl) * mxc > ar_len(IW, "CTRLDATA"))
        return fail("*** OCC_PACK too small for" + ed::I(nocc, 6) + " occurrences");
    // -- pack the active set --
    int npack = 0;
    for (int r = 1; r <= nocc; ++r) {
        const double* o = &occurs(static_cast<std::int64_t>(r - 1) * mxo + 1);
        if (nint_code(o[0]) != iact) continue;
        ++npack;
        // The set number in word 1 is dropped, so packed word k is word k + 1 of the occurrence:
        // the kind moves from word 3 to packed word 2.
        std::copy(o + 1, o + mxo, &pack(static_cast<std::int64_t>(npack) * mxo + 1));
    }
    pack(1) = npack;
    if (npack == 0) return;
    auto packed = [&](int c, int k) { return pack(static_cast<std::int64_t>(c) * mxo + k); };
    if (begun != 1) {
        // -- criterion flags; a gust record arms the wind's gust --
        int F11 = 0, F14 = 0, F15 = 0, F18 = 0, F19 = 0;
        const auto wilopr = ar_opt<double>(IW, RW, "WILOPR");
        // The start time of the gust is word 13, so a shorter wind array counts as having no wind
        // record.
        double* wrec = wilopr && ar_len(IW, "WILOPR") >= 13 ? wilopr.data() : nullptr;
        for (int c = 1; c <= npack; ++c) {
            const int kind = nint_code(packed(c, 2)), sub = nint_code(packed(c, 3));
            if (kind == 11) {
                // Set before the call because arm_gust leaves it alone for the kinds that need no
                // arming.
                F11 = 1;
                if (wrec == nullptr || !arm_gust(wrec, TIME, F11))
                    return fail("*** A wind gust needs a wind record of type 21 with an event kind");
            }
            if (kind == 14) F14 = 1;
            if (kind == 15) F15 = 1;
            if (kind == 18 && sub == 1) F18 = 1;
            if (kind == 19 && sub == 1) F19 = 1;
        }
        // -- the first type-4 control record decides --
        int ibegin = 0;
        bool found = false;
        for (int c = 1; c <= nctl && !found; ++c) {
            const double* rec = &ctrl(static_cast<std::int64_t>(c - 1) * mxc + 1);
            const int type = nint_code(rec[0]);
            if (type >= 1 && type <= 3) continue;
            if (type != 4) return fail("*** Illegel Control Type:" + ed::I(type, 8));
            int L1 = 0, L3 = 0;
            if (!turbine_blocks(rec, mxc, L1, L3)) return fail("");
            // Without a wind record there is no gust either, since a kind-11 record would already
            // have failed above. The zeros only give CTR_0320 something valid to point to.
            double scratch[13] = {};
            CTR_0320(TIME, wrec ? wrec : scratch, rec, pack.data(), mxo, F11, F14, F15, F18, F19, ibegin,
                     LUNIT, e);
            if (e != 0) return fail("");
            found = true;
        }
        if (!found) return;
        if (ibegin == 1) {
            PTTSTR(mstru, key::Occ_Time, TIME, LUNIT, e);
            // Header word 2 keeps the time of the beginning; later calls repack the blocks and the
            // count but do not write this word.
            pack(2) = TIME;
        } else {
            // A count of 0 hides the packed occurrences until the set begins; the next call packs
            // them again from OCCURS.
            pack(1) = 0.0;
        }
        PTSTRU(mstru, key::iOccBegn, ibegin, LUNIT, e);
        if (e != 0) return fail("");
        begun = ibegin;
    }
    // -- a gust alone is no controller occurrence --
    if (nint_code(pack(1)) == 1 && begun != 0 && nint_code(packed(1, 2)) == 11 &&
        nint_code(packed(1, 3)) == 11)
        pack(1) = 0.0;
}

} // namespace zerin

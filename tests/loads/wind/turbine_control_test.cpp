// Turbine control records: set-up, measurements and their filters, wind powers, the power step,
// channels and result values, generator damping and magnet torques, and the occurrence criteria.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "elements/spring/spring_curves.hpp"
#include "loads/wind/turbine_control.hpp"
#include "support/listing.hpp"
#include "support/model_space.hpp"
#include "wind_test_support.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

// Word numbers count from 1 and the vectors from 0, so word k of a record is r[k - 1]. Word L3 +
// 25 is therefore word 85, index 84.
constexpr int kMx = 200, kL1 = 10, kL3 = 60;
const TurbineServices kServ{SPRSTF};

// A control record of kMx words: type, L1 = 10, L3 = 60, L4 = 120.
std::vector<double> control_record(int type) {
    std::vector<double> r(kMx, 0.0);
    r[0] = type, r[1] = kL1, r[3] = kL3, r[4] = 120;
    // Word L1 + 27, index 36, carries the record length, so it has to follow kMx when that
    // changes.
    r[kL1 + 27 - 1] = kMx;
    return r;
}

// -- channels, result values, wind powers, power step -------------------------------------------

TEST(TurbineChannels, NamesAreUpperCasedAndComparedOnTheirLength) {
    // A name matches on the length of the known channel name after upper-casing: "elpowerX" finds
    // ELPOWER because the eighth character is not looked at. ELPOWER reads word L3 + 25 and
    // AZIMUTH word L3. An unknown name gives -9.9e31 together with error -1, so a caller can tell
    // it from a measured value.
    std::vector<double> r = control_record(4);
    r[kL3 + 25 - 1] = 7.5;
    r[kL3 - 1] = 1.25;
    int e = 0;
    EXPECT_EQ(CTR_3020("elpowerX", r.data(), testing::Listing::LPU, e), 7.5);
    EXPECT_EQ(CTR_3020("Azimuth ", r.data(), testing::Listing::LPU, e), 1.25);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(CTR_3020("XYZ", r.data(), testing::Listing::LPU, e), -9.9e31);
    EXPECT_EQ(e, -1);
    testing::Listing out{testing::Listing::LPU};
    // The error flag still holds -1 from the unknown name. Without this reset the check after the
    // type 2 call would pass even if the type were accepted.
    e = 0;
    r[0] = 2;
    CTR_3020("ELPOWER ", r.data(), testing::Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(out.has("*** Illegel Control Type:       2"));
}

struct TurbineSpace : testing::ModelSpace {};

TEST_F(TurbineSpace, ResultValuesInRevolutionsPerMinuteAndNotAtTheStart) {
    std::vector<double> r = control_record(3);
    r[kL3 + 24 - 1] = 6.28318;
    r[kL3 + 25 - 1] = 1.5e6;
    int e = 0;
    seti("INI_TIME", 1);
    DynRes_CTR(r.data(), kMx, ar_ref<std::int32_t>(ws.IW(), ws.RW(), "MSTRU"), testing::Listing::LPU, e);
    // The status of this lookup is not checked and is cleared on the next line; only the value 0
    // matters here.
    EXPECT_EQ(GTTSTR(ws.mstru, "RotSpeed", 0, e), 0.0);
    e = 0;
    seti("INI_TIME", 0);
    DynRes_CTR(r.data(), kMx, ar_ref<std::int32_t>(ws.IW(), ws.RW(), "MSTRU"), testing::Listing::LPU, e);
    EXPECT_EQ(e, 0);
    EXPECT_NEAR(GTTSTR(ws.mstru, "RotSpeed", testing::Listing::LPU, e), 60.0, 1e-5);
    EXPECT_NEAR(GTTSTR(ws.mstru, "ElPower ", testing::Listing::LPU, e), 1.5e6, 1.0);
}

// The expected powers follow from a stream tube. The wind of 10 is slowed by 2 at the rotor and by
// twice that, to 6, far downstream, so the induced power is half the density 1.25 times A (10^2 -
// 6^2) * 8. The total is the power of the undisturbed wind through the same area, 0.625 A * 10^3 =
// 6544.98.
TEST(TurbinePowers, OneBladeElementByHand) {
    // TBLADE: word 2 radial position 5, words 6-8 induced (-2, 0, 0), words 47-49 and 86-88 wind (10, 0, 0)
    std::vector<double> tb(100, 0.0);
    tb[1] = 5;
    tb[5] = -2;
    tb[46] = 10, tb[85] = 10;
    const std::vector<int> mpt = {1, 101}, mb = {1, 1}, mpm = {1, 3}, mnpc = {1, 2}, mpmnpc = {1, 3};
    const std::vector<double> xyz = {0, 0, 0, 0, 0, 1};
    auto iv = [](const std::vector<int>& v) { return Ref1<const std::int32_t>(v.data(), 2, "list"); };
    BladeRecords B{
        1,          Ref1<const double>(tb.data(), 100, "TBLADE"), iv(mpt), iv(mb), iv(mpm), iv(mnpc),
        iv(mpmnpc), Ref1<const double>(xyz.data(), 6, "TCOORD")};
    double pind = 0, ptot = 0;
    int e = 0;
    LOA_0205(B, pind, ptot, testing::Listing::LPU, e);
    EXPECT_EQ(e, 0);
    // One blade's third of the ring at radius 5 with the element length 1 as its width: 2 *
    // 3.14159 * 5 * 1 / 3. The rounded pi is needed to meet the tolerances below.
    const double A = 5 * 3.14159 * 2.0 / 3.0; // 10.471967
    EXPECT_NEAR(A, 10.471967, 1e-6);
    EXPECT_NEAR(pind, 0.625 * A * (100 - 36) * 8, 1e-9); // 3351.029
    EXPECT_NEAR(pind, 3351.029, 1e-3);
    EXPECT_NEAR(ptot, 6544.979, 1e-3);
    // an induction that speeds the wind up takes nothing from it
    tb[5] = 2;
    // B was built on tb.data(), so the new induction is seen without rebuilding it. By the same
    // formula the far wake would be 14 and the bracket 100 - 196 = -96; the expected result is 0,
    // not a negative power.
    LOA_0205(B, pind, ptot, testing::Listing::LPU, e);
    EXPECT_EQ(pind, 0.0);
    // the accessors
    double v[3];
    Blade_Velocity(B, 1, 3, 1, v, e);
    EXPECT_EQ(e, -1);
    e = 0;
    EXPECT_EQ(Blade_Value(B, 1, "r_elem", e), 5.0);
    // Element number 0 hands back the value of the preceding call, so this line depends on the one
    // above it and the two cannot be swapped.
    EXPECT_EQ(Blade_Value(B, 0, "R_ELEM", e), 5.0); // the previous result
    EXPECT_EQ(Blade_Element(B, 1), 1);
    EXPECT_EQ(Blade_Element(B, 0), 0);
}

// The power coefficient is generator speed times torque over the total wind power, before the
// efficiency is applied: 150 * 1 / 200 = 0.75. A ratio above 1, or a wind power not above 100,
// gives 0. The drag loss is the sum of the three hub moments, 1 + 2 + 3, times the rotor speed.
TEST_F(TurbineSpace, PowerStepEfficiencyAndCoefficient) {
    setr("TDELTA", 0.1);
    struct Case {
        double rot, gs, gt, ptot, el, cp, drag;
    };
    setr("Bl1_DMHU", 1.0);
    setr("Bl2_DMHU", 2.0);
    setr("Bl3_DMHU", 3.0);
    const Case cases[] = {
        {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},        // standstill: eta 0.95
        {0.0, 150.0, 1.0, 120.0, 142.5, 0.0, 0.0},  // c 1.25 > 1
        {0.0, 150.0, 1.0, 100.0, 142.5, 0.0, 0.0},  // WIPOWTOT must exceed 100
        {1.0, 150.0, 1.0, 200.0, 150.0, 0.75, 6.0}, // 0.1 rad per step: eta 1.0
    };
    for (const Case& c : cases) {
        // The outputs start at -1, a value that no case expects, so an output left unwritten fails
        // the comparison instead of passing as 0.
        double el = -1, drag = -1, cp = -1;
        int e = 0;
        Ctr_PowerStep(ws.mstru, c.rot, c.gs, c.gt, c.ptot, el, drag, cp, testing::Listing::LPU, e);
        EXPECT_EQ(e, 0);
        EXPECT_NEAR(el, c.el, 1e-9) << c.ptot;
        EXPECT_EQ(cp, c.cp) << c.ptot;
        EXPECT_NEAR(drag, c.drag, 1e-12);
    }
}

// -- pitch-drive stiffness --------------------------------------------------------------------

TEST(PitchStiffness, MaterialSlopeUserStiffnessAndErrors) {
    testing::Listing out{testing::Listing::LPU};
    testing::Screen scr;
    const int pitch[3] = {1, 2, 3};
    // Elements 1 to 3 use material 1 and element 4 uses material 2. With 12 words per material,
    // material 2 begins at tmapa[12]; its curve has two points, -300 at -1 and 300 at 1, and so a
    // slope of 300.
    const std::vector<int> melmat = {1, 1, 1, 2}, matyp = {3, 1};
    std::vector<double> tmapa(24, 0.0);
    tmapa[3] = 2;                         // material 1: reference material 2
    tmapa[12 + 1] = 1, tmapa[12 + 2] = 5; // a factor switch and factor left by the input
    tmapa[12 + 7] = 2;
    tmapa[12 + 8] = -300, tmapa[12 + 9] = -1, tmapa[12 + 10] = 300, tmapa[12 + 11] = 1;
    double stiff = 0, dthet = 0;
    int e = 0;
    // Both stiffness and angle step come in as 0, which asks for the defaults: the slope of the
    // material curve, 300, and a step of 0.001.
    CTR_3005(3, pitch, 12, melmat.data(), matyp.data(), tmapa.data(), 2, stiff, dthet, testing::Listing::LPU,
             e, kServ);
    EXPECT_EQ(e, 0);
    EXPECT_DOUBLE_EQ(stiff, 300.0);
    EXPECT_EQ(dthet, 0.001);
    EXPECT_TRUE(scr.l.has(" Inserting Default dThet_dT ="));
    stiff = 5e7;
    dthet = 0.01;
    // A stiffness given by the user goes the other way: it is kept, and the material curve is
    // rewritten to pass through -5e7 at -1 and 5e7 at 1. The factor switch is cleared too, since
    // an active factor would scale the inserted stiffness.
    CTR_3005(3, pitch, 12, melmat.data(), matyp.data(), tmapa.data(), 2, stiff, dthet, testing::Listing::LPU,
             e, kServ);
    EXPECT_EQ(stiff, 5e7);
    const double want[] = {2.0, 0.0, 5, 0, 0, 0, 0, 2.0, -5e7, -1, 5e7, 1};
    // Index 2, the factor itself, is left out of the comparison; what counts is that its switch at
    // index 1 is 0.
    for (int i = 0; i < 12; ++i)
        if (i != 2) {
            EXPECT_EQ(tmapa[12 + i], want[i]) << i;
        }
    EXPECT_TRUE(scr.l.has(" is inserted for Pitch Torq Stiffness"));
    const int mixed[3] = {1, 4, 1};
    // Element 4 refers to material 2 while element 1 refers to material 1. One shared curve is
    // rewritten for the whole pitch drive, so mixed materials must be refused.
    CTR_3005(3, mixed, 12, melmat.data(), matyp.data(), tmapa.data(), 2, stiff, dthet, testing::Listing::LPU,
             e, kServ);
    EXPECT_EQ(e, -1);
    for (const char* line :
         {"*** ERROR IN CTR_3005 ***", "*** All Pitch Elem must refer to", "*** Same Material (MREF)!"})
        EXPECT_TRUE(out.has(line)) << line;
}

// -- set-up and update on a three-blade turbine -------------------------------------------------

// Nodes 101 (nacelle, 1), 102 (hub, 2); blade b: flap element (hub, a), pitch element (a, c), blade
// element (c, tip). Elements 201 (shaft, nodes 1-2), then 202-204, 205-207, 208-210 for blades 1-3.
struct Turbine : testing::ModelSpace {
    // Builds a model that set-up accepts as it stands; the tests then spoil single entries.
    // Numbers inside the control record are external ones (101, 203), while connectivity and
    // equations use internal ones (1, 3), so the tests can see whether set-up converts them.
    void SetUp() override {
        std::vector<int> mnpex, melex, mnpc, mpmnpc = {1}, madof, meqn;
        for (int n = 1; n <= 11; ++n) {
            mnpex.push_back(100 + n);
            madof.push_back(6 * n - 5);
        }
        // The pointer lists carry one entry beyond the last item, so the range of item n is always
        // entry n up to entry n + 1. Node 11 has equations 61 to 66, hence the closing 67.
        madof.push_back(67);
        for (int q = 1; q <= 66; ++q) meqn.push_back(q);
        const int conn[10][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 5},  {2, 6},
                                 {6, 7}, {7, 8}, {2, 9}, {9, 10}, {10, 11}};
        for (int el = 0; el < 10; ++el) {
            melex.push_back(201 + el);
            mnpc.push_back(conn[el][0]);
            mnpc.push_back(conn[el][1]);
            mpmnpc.push_back(mpmnpc.back() + 2);
        }
        put("MNPEX", mnpex);
        put("MELEX", melex);
        put("MNPC", mnpc);
        put("MPMNPC", mpmnpc);
        put("MADOF", madof);
        put("MEQN", meqn);
        // Elements 3, 6 and 9, the pitch elements, share material 1, which refers to the curve in
        // material 2. This meets the common-material rule of the stiffness set-up.
        put("MELMAT", std::vector<int>{2, 2, 1, 2, 2, 1, 2, 2, 1, 2});
        put("MATYP", std::vector<int>{3, 1});
        std::vector<double> tmapa(24, 0.0);
        tmapa[3] = 2;
        tmapa[12 + 7] = 2;
        tmapa[12 + 8] = -300, tmapa[12 + 9] = -1, tmapa[12 + 10] = 300, tmapa[12 + 11] = 1;
        put("TMAPA", tmapa);
        std::vector<double> wm(40, 0.0);
        // Hub node of the tower record, as an external number. Set-up falls back on it when the
        // blade roots do not share a node.
        wm[12] = 102;
        put("WMILLDAT", wm);
        std::vector<double> xyz(33, 0.0);
        xyz[3 * 4 + 2] = 10; // tip of blade 1 straight up from the hub
        put("TCOORD", xyz);
        put("TROT", identities(10));
        put("VELNP", std::vector<double>(66, 0.0));
        std::vector<int> mpevec;
        for (int el = 0; el < 10; ++el) mpevec.push_back(12 * el + 1);
        // Each element has 12 force components, six per end, so component 10 of element 1 is the
        // moment about x at its second end.
        put("MPEVEC", mpevec);
        put("TFLE", std::vector<double>(120, 0.0));
        std::vector<double> r = control_record(4);
        auto w = [&](int k) -> double& { return r[k - 1]; };
        w(kL1) = 3;
        w(kL1 + 1) = 203, w(kL1 + 2) = 206, w(kL1 + 3) = 209;
        w(kL1 + 8) = 101;
        w(kL1 + 9) = 201;
        w(kL1 + 15) = 201;
        w(kL1 + 20) = 0.05;
        w(kL1 + 21) = -1;
        w(kL1 + 28) = 2;
        put("CTRLDATA", r);
        seti("nControl", 1);
        seti("MxCtrlPr", kMx);
        seti("NEL", 10);
        seti("NNP", 11);
        seti("MXMAPR", 12);
    }
    // Word k of the first control record, counted from 1. The array is looked up at each call, so
    // a test sees what set-up and update have written.
    double& word(int k) { return R("CTRLDATA")[k - 1]; }
    int setup() {
        int e = 0;
        CTR_3000(ws.IW(), ws.RW(), "INI", 1, testing::Listing::LPU, e, kServ);
        return e;
    }
    int update() {
        int e = 0;
        CTR_0100(ws.IW(), ws.RW(), "UPD", testing::Listing::LPU, e, kServ);
        return e;
    }
};

TEST_F(Turbine, SetUpFindsTheBladesAndSetsTheDefaults) {
    testing::Screen scr;
    ASSERT_EQ(setup(), 0);
    for (const char* line : {" *** Initiate control for Typ:    4", "  IeqNacel :       1",
                             "  IeqSide  :       2", " Flap Mom Elem1:     202", " Flap Mom Elem2:     205",
                             " Flap Mom Elem3:     208", " InpRoot:      102", " InpTip :      105"})
        EXPECT_TRUE(scr.l.has(line)) << line;
    // External numbers have become internal ones: pitch element 203 is 3 and node 101 is 1. Words
    // L1 + 10 to L1 + 12 hold the flap elements of the blades, L1 + 13 the hub node and L1 + 14
    // the tip node of blade 1.
    EXPECT_EQ(word(kL1 + 1), 3);
    EXPECT_EQ(word(kL1 + 8), 1);
    EXPECT_EQ(word(kL1 + 10), 2);
    EXPECT_EQ(word(kL1 + 12), 8);
    EXPECT_EQ(word(kL1 + 13), 2);
    EXPECT_EQ(word(kL1 + 14), 5);
    EXPECT_EQ(word(kL1 + 16), 1);
    EXPECT_EQ(word(kL1 + 17), 300.0);
    EXPECT_EQ(word(kL1 + 19), 86.38999938964844);
    // The input minimum damping 0.05 has been raised to 0.1, and the negative word after it to 0.
    // The long decimals are single-precision constants widened to double, so an exact comparison
    // needs them written out.
    EXPECT_EQ(word(kL1 + 20), 0.10000000149011612);
    EXPECT_EQ(word(kL1 + 21), 0.0);
    // Set-up leaves -1 here and the updates turn it into 0. After a failed set-up the word keeps
    // the 0 of the empty record.
    EXPECT_EQ(word(kL3 + 15), -1.0);
    EXPECT_FALSE(scr.l.has("Cannot find a common HUB node."));
}

TEST_F(Turbine, RootsThatDifferTakeTheHubOfTheTowerRecord) {
    testing::Screen scr;
    I("MNPC")[2 * 4] = 1; // blade 2's flap element starts at the nacelle
    ASSERT_EQ(setup(), 0);
    EXPECT_TRUE(scr.l.has("*** Warning from CTR_3000 ***"));
    EXPECT_TRUE(scr.l.has("Cannot find a common HUB node."));
    EXPECT_TRUE(scr.l.has("Using TowerPar   :      102"));
    EXPECT_EQ(word(kL1 + 13), 2);
}

TEST_F(Turbine, NacelleEquationsOutOfStepAreAnError) {
    testing::Screen scr;
    // The second equation of node 1 becomes 9 while its first stays 1, so the two no longer follow
    // each other.
    I("MEQN")[1] = 9;
    EXPECT_EQ(setup(), -1);
    EXPECT_TRUE(scr.l.has("  IeqSide  :       9"));
    EXPECT_TRUE(out.has("*** ERROR IN CTR_3000 ***"));
    EXPECT_EQ(word(kL3 + 15), 0.0); // not set up
}

TEST_F(Turbine, ClosedBladeChainIsAnError) {
    // one blade whose last element returns to a hub that joins only the blade: a closed chain
    word(kL1) = 1;
    I("MNPC")[7] = 2;
    // The shaft and the flap elements of blades 2 and 3 are moved from node 2 to node 11. Node 2
    // then joins just elements 2 and 4, like any node inside a blade, and the ring 2-3-4-2 has no
    // free end at which the search for the tip could stop.
    I("MNPC")[1] = I("MNPC")[8] = I("MNPC")[14] = 11;
    EXPECT_EQ(setup(), -1);
    EXPECT_TRUE(out.has("*** Blade chain closes on itself, blade:  1"));
}

TEST_F(Turbine, UpdateFiltersTheMeasurementsAndCouplesDamperAndMagnet) {
    ASSERT_EQ(setup(), 0);
    word(kL1 + 19) = 1.0; // gear 1
    word(kL3 + 19) = 2.0; // demanded generator torque
    put("DAMPDEP", std::vector<double>{4, 1, 0, 0});
    put("MPDMPDEP", std::vector<int>{1, 5});
    seti("nDampDep", 1);
    std::vector<double> tm(40, 0.0);
    tm[2] = 11;  // torque block at word 11
    tm[10] = 22; // driven by control record 1
    tm[12] = 1;
    put("TMAGDAT", tm);
    put("MPMAGDAT", std::vector<int>{1, 41});
    seti("nMag", 1);
    // standstill: the damping is MINDAM
    ASSERT_EQ(update(), 0);
    // With generator speed 0 the quotient gear^2 DEMGTORQ / GENSPEED has no finite value, so the
    // minimum damping takes its place.
    EXPECT_EQ(R("DAMPDEP")[3], 0.10000000149011612);
    EXPECT_EQ(R("TMAGDAT")[11], 2.0);
    EXPECT_EQ(word(kL3), 0.0); // blade 1 along +z
    // generator speed 100, torque 500 at end 2 (minus component 10)
    R("VELNP")[6 + 3] = 100;
    R("TFLE")[9] = -500;
    ASSERT_EQ(update(), 0);
    // Each update moves a filtered value a tenth of the way to its measurement: 0 + 0.1 * 100 = 10
    // for the speed and 0.1 * 500 = 50 for the torque. The next update gives 10 + 0.1 * (100 - 10)
    // = 19.
    EXPECT_NEAR(word(kL3 + 9), 10.0, 1e-12);
    EXPECT_NEAR(word(kL3 + 10), 50.0, 1e-12);
    EXPECT_NEAR(word(kL3 + 24), 10.0, 1e-12);
    EXPECT_NEAR(R("DAMPDEP")[3], 2.0 / 10.0, 1e-12); // gear^2 DEMGTORQ / GENSPEED
    ASSERT_EQ(update(), 0);
    EXPECT_NEAR(word(kL3 + 9), 19.0, 1e-12);
    EXPECT_EQ(word(kL3 + 15), 0.0);
    int e = 0;
    EXPECT_NEAR(GTTSTR(ws.mstru, "RotSpeed", testing::Listing::LPU, e), 19.0 * 60 / 6.28318, 1e-3);
    // blade 1 along -y
    R("TCOORD")[3 * 4 + 1] = -10;
    R("TCOORD")[3 * 4 + 2] = 0;
    ASSERT_EQ(update(), 0);
    // The azimuth goes from 0 to pi / 2 within one update, so it is taken directly from the
    // coordinates and not filtered like speed and torque.
    EXPECT_NEAR(word(kL3), 3.14159265358979 / 2, 1e-12);
    // a damper dependency on a record of type 3
    word(1) = 3;
    EXPECT_EQ(update(), -1);
}

TEST_F(Turbine, DynamicUpdateWithQuasiStaticLoadsTakesTheCurrentVelocities) {
    ASSERT_EQ(setup(), 0);
    word(kL1 + 19) = 1.0; // gear 1
    // the system velocity gives the hub (node 2, equation 10 = its rotation about x) 100 rad/s; the
    // nodal scratch still holds 50 from an earlier expansion
    std::vector<double> dynv(66, 0.0);
    dynv[9] = 100;
    put("DYNV", dynv);
    put("DYNA", std::vector<double>(66, 0.0));
    put("ACCNP", std::vector<double>(66, 0.0));
    // The dynamic switch is global and would leak into later tests. The member initialiser saves
    // the old value before the constructor body sets 1, and the destructor restores it even when a
    // failed ASSERT leaves the test early.
    struct DynamicRun {
        int was = SIZCTL.IDYNSW;
        DynamicRun() { SIZCTL.IDYNSW = 1; }
        ~DynamicRun() { SIZCTL.IDYNSW = was; }
    } dynamic;
    // quasi-static loads (no relative velocities): nothing else expanded the velocities, the update
    // does; with relative velocities the load routines did, and the update keeps theirs
    const struct {
        int iquasi;
        double genspeed;
    } cases[] = {{1, 10.0}, {0, 5.0}};
    for (const auto& c : cases) {
        seti("IQUASI", c.iquasi);
        // Both cases start from the same state: the old nodal velocity of 50 and a filtered speed
        // of 0. Without the reset the second case would carry on from 10 and miss its 0.1 * 50 =
        // 5.
        std::fill(R("VELNP"), R("VELNP") + 66, 0.0);
        R("VELNP")[6 + 3] = 50;
        word(kL3 + 9) = 0.0;
        ASSERT_EQ(update(), 0) << c.iquasi;
        EXPECT_NEAR(word(kL3 + 9), c.genspeed, 1e-12) << c.iquasi; // 0.1 x the measured speed
    }
}

TEST_F(Turbine, UpdateCopiesTheControlValuesIntoEveryBladeElement) {
    ASSERT_EQ(setup(), 0);
    // two blade-element records of 100 words: blade 1 on element 4 (nodes 4-5), and one whose blade
    // number is 4 on element 10 (nodes 10-11), a blade the control record has no demand for
    constexpr int kLen = 100;
    put("TBLADE", std::vector<double>(2 * kLen, 0.0));
    put("MPTBLADE", std::vector<int>{1, kLen + 1, 2 * kLen + 1});
    put("MBLADE", std::vector<int>{1, 4, 4, 10});
    put("MPMBLADE", std::vector<int>{1, 3, 5});
    std::vector<int> el2blad(10, 0);
    // The reverse of MBLADE: element 4 leads to blade-element record 1 and element 10 to record 2,
    // while 0 marks an element without a record.
    el2blad[3] = 1, el2blad[9] = 2;
    put("MEL2BLAD", el2blad);
    seti("nBladElm", 2);
    // The three pitch demands sit directly before the generator torque. Indexing with blade number
    // 4 would read word L3 + 19 and turn the torque 7 into about 401 degrees, which the expected 0
    // for the second record rules out.
    word(kL3 + 16) = 0.1, word(kL3 + 17) = 0.2, word(kL3 + 18) = 0.3; // demanded pitch, radians
    word(kL3 + 19) = 7.0;                                             // demanded generator torque
    ASSERT_EQ(update(), 0);
    const double* t1 = R("TBLADE");
    const double* t2 = t1 + kLen;
    EXPECT_NEAR(t1[51], 0.1 * 180 / 3.14159, 1e-12); // word 52: blade 1's demand in degrees
    EXPECT_EQ(t2[51], 0.0);                          // blade number 4: no demand of its own
    for (const double* t : {t1, t2}) {
        EXPECT_EQ(t[50], 0.0); // word 51: azimuth of blade 1 (along +z)
        EXPECT_EQ(t[54], 7.0); // word 55: DEMGTORQ
    }
}

TEST_F(TurbineSpace, TypeFiveFailsAndTypesOneTwoAreSkipped) {
    std::vector<double> two(2 * kMx, 0.0);
    two[0] = 1, two[kMx] = 2;
    put("CTRLDATA", two);
    seti("nControl", 2);
    seti("MxCtrlPr", kMx);
    int e = 0;
    CTR_0100(ws.IW(), ws.RW(), "UPD", testing::Listing::LPU, e, kServ);
    EXPECT_EQ(e, 0);
    // Word 1 of the second record, which starts kMx words after the first. The types 1 and 2
    // passed without error, so the failure that follows comes from type 5 alone.
    R("CTRLDATA")[kMx] = 5;
    CTR_0100(ws.IW(), ws.RW(), "UPD", testing::Listing::LPU, e, kServ);
    EXPECT_EQ(e, -1);
}

// -- occurrences ------------------------------------------------------------------------------

// Packed occurrences of MXOCCPR 6 words with the records given as (kind, sub-kind, value).
std::vector<double> packed(std::initializer_list<std::array<double, 3>> recs) {
    // The first block of 6 words is a header with the number of records at its front; record c
    // then starts at index 6c. The array therefore needs one block more than there are records.
    std::vector<double> p(6 * (recs.size() + 1), 0.0);
    p[0] = static_cast<double>(recs.size());
    int c = 1;
    for (const auto& r : recs) {
        p[6 * c] = 2;
        p[6 * c + 1] = r[0], p[6 * c + 2] = r[1], p[6 * c + 3] = r[2];
        ++c;
    }
    return p;
}

TEST(Occurrences, AzimuthWindowPowerAndAfterTime) {
    testing::Screen scr;
    std::vector<double> r = control_record(4);
    double wrec[13] = {21, -31};
    // The f arguments switch the criteria of kinds 11, 14, 18 and 19 on, and -1 for kind 11 means
    // that its earliest time has not come. The result starts at -1 so that an unset answer shows.
    auto begins = [&](const std::vector<double>& p, double time, int f11, int f14, int f18, int f19) {
        int ib = -1, e = 0;
        CTR_0320(time, wrec, r.data(), p.data(), 6, f11, f14, 0, f18, f19, ib, testing::Listing::LPU, e);
        EXPECT_EQ(e, 0);
        return ib;
    };
    const std::vector<double> gust = packed({{11, 11, 90}});
    // The window is three degrees wide and is probed just inside and outside both ends, because
    // the conversion between degrees and radians makes a test exactly on a limit depend on
    // rounding.
    for (double a : {89.999, 90.001, 92.999, 93.001}) {
        r[kL3 - 1] = a / 57.29578;
        EXPECT_EQ(begins(gust, 1.0, 1, 0, 0, 0), a >= 90.0 && a < 93.0 ? 1 : 0) << a;
    }
    EXPECT_EQ(wrec[12], 1.0); // the gust starts now
    r[kL3 - 1] = 91.0 / 57.29578;
    EXPECT_EQ(begins(gust, 2.0, -1, 0, 0, 0), 0); // earliest time not reached
    r[kL3 + 25 - 1] = 2.0e6;
    EXPECT_EQ(begins(packed({{14, 3, 2.0e6}}), 3.0, 0, 1, 0, 0), 1);
    EXPECT_TRUE(scr.l.has(" Power     =         2.0000"));
    // Both times must have passed: at 15 the first, 10, is met but the second, 20, still holds the
    // occurrence back. At exactly 20 it begins, so the limit itself counts.
    const std::vector<double> timed = packed({{18, 1, 10}, {19, 1, 20}});
    EXPECT_EQ(begins(timed, 15.0, 0, 0, 1, 1), 0);
    EXPECT_TRUE(scr.l.has(" After Criteria Switched OFF OccBegin"));
    EXPECT_EQ(begins(timed, 20.0, 0, 0, 1, 1), 1);
}

struct OccurrenceSpace : testing::ModelSpace {
    void SetUp() override {
        std::vector<double> r = control_record(4);
        put("CTRLDATA", r);
        seti("nControl", 1);
        seti("MxCtrlPr", kMx);
        seti("nOccurs", 1);
        seti("MxOccPr", 6);
        seti("iActOcc", 1);
        put("OCCURS", std::vector<double>{1, 2, 11, 11, 90, 0});
        put("OCC_PACK", std::vector<double>(12, 0.0));
        std::vector<double> wind(20, 0.0);
        // Word 13 of the wind record holds the gust time and its sign tells the stage: 5 is the
        // earliest time from the input, -5 means armed and waiting, and a positive value after the
        // start is the actual start time.
        wind[0] = 21, wind[1] = -31, wind[12] = 5.0;
        put("WILOPR", wind);
    }
    int step(double t) {
        int e = 0;
        CTR_0300(ws.IW(), ws.RW(), "SIM", t, 0.1, testing::Listing::LPU, e);
        return e;
    }
};

TEST_F(OccurrenceSpace, GustAloneStartsTheWindAndIsNoControllerOccurrence) {
    testing::Screen scr;
    R("CTRLDATA")[kL3 - 1] = 91.0 / 57.29578;
    ASSERT_EQ(step(1.0), 0);
    EXPECT_EQ(R("WILOPR")[12], -5.0); // armed, not yet allowed
    EXPECT_EQ(R("OCC_PACK")[0], 0.0);
    EXPECT_EQ(geti("iOccBegn"), 0);
    // Time 6 is past the earliest time 5 and the azimuth is still within the window, so the gust
    // starts and word 13 takes the current time. At time 7 it must stay 6, or the gust would start
    // anew at each step.
    ASSERT_EQ(step(6.0), 0);
    EXPECT_EQ(R("WILOPR")[12], 6.0);
    EXPECT_EQ(geti("iOccBegn"), 1);
    int e = 0;
    EXPECT_NEAR(GTTSTR(ws.mstru, "Occ_Time", testing::Listing::LPU, e), 6.0, 1e-6);
    EXPECT_EQ(R("OCC_PACK")[0], 0.0);
    ASSERT_EQ(step(7.0), 0);
    EXPECT_EQ(R("OCC_PACK")[0], 0.0);
    EXPECT_EQ(R("OCC_PACK")[1], 6.0);
    EXPECT_EQ(R("WILOPR")[12], 6.0);
}

TEST_F(OccurrenceSpace, PackedArrayMustHoldTheHeaderAndEveryRecord) {
    // Two occurrences need 6 * (2 + 1) = 18 words, so the step must stop with an error instead of
    // writing past the 12 that exist.
    seti("nOccurs", 2);
    EXPECT_EQ(step(1.0), -1); // 12 words hold the header and one record only
    EXPECT_TRUE(out.has("*** OCC_PACK too small for     2 occurrences"));
}

} // namespace
} // namespace zerin

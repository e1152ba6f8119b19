// Iteration control: the status of a pass by the current stiffness parameter and the state of the
// predictor, the arc-length correction, the norms with their listing lines, and the load-history
// entries inserted when the stiffness vanishes under temperature loading.
#include "analysis/iteration_control.hpp"

#include "analysis_rig.hpp"

#include <array>
#include <cmath>

namespace zerin {
namespace {

// Limits of the stiffness regions used below: CMIN 0.2, CMINEG -0.2, CNEG -2, upper limit 100.
constexpr double kCmin = 0.2, kCmineg = -0.2, kCneg = -2.0, kUpper = 100.0;

struct Pass {
    int itmax = 0, iter = 0, iarcbc = 0, itkds = 0, itkdso = 0, iterskip = 0, istepc = 1, neq = 2;
    double cstf = 1.0, cstf0 = 1.0, drmin = 1.0, dp = 1.0, arclim = 0.0;
    std::vector<double> dr{3.0, 4.0}, dr2{1.0, 0.0}, r{0.0, 0.0}, rdiinc{0.0, 0.0}, rloinc{2.0, 0.0},
        rditry{0.0, 0.0}, rno{0.0, 0.0}, rnoinc{0.0, 0.0}, drno{1.0, 0.0};
    std::vector<double> eqw; // per equation weights (empty: none)
    // results
    int status = 0, state = 0, ierr = 0;
    double ditest = -1.0, lotest = -1.0, drmin0 = 0.0, tlcmx = 0.5, dinrm1 = 1.0, lonrm1 = 1.0, slamit = 0.0,
           arcred = 0.0;

    IterLimits limits() const {
        return {.ITERSKIP = iterskip,
                .ITMAX = itmax,
                .ITER = iter,
                .IARCBC = iarcbc,
                .ITKDS = itkds,
                .ITKDSO = itkdso,
                .IDYNSW = 0,
                .CSTF = cstf,
                .CSTF0 = cstf0,
                .CSTFU = kUpper,
                .CMIN = kCmin,
                .CMINEG = kCmineg,
                .CNEG = kCneg,
                .DRMIN = drmin,
                .DP = dp,
                .NEQ = neq,
                .ISTEPC = istepc,
                .NWEVEC = 0,
                .ARCLIM = arclim};
    }
    IterOutcome outcome() {
        return {.ISTAT = status,
                .ISTATE = state,
                .DITEST = ditest,
                .LOTEST = lotest,
                .DRMIN0 = drmin0,
                .TLCMX = tlcmx,
                .DINRM1 = dinrm1,
                .LONRM1 = lonrm1,
                .SLAMIT = slamit,
                .ARCRED = arcred};
    }
    IterVectors vectors() {
        return {.DR = dr.data(),
                .DR2 = dr2.data(),
                .R = r.data(),
                .RDIINC = rdiinc.data(),
                .RLOINC = rloinc.data(),
                .RDITRY = rditry.data(),
                .RNO = rno.data(),
                .RNOINC = rnoinc.data(),
                .DQL = nullptr,
                .DRNO = drno.data(),
                .EQW = eqw.empty() ? nullptr : eqw.data()};
    }
    void run(int lpu = 17) { run("Stage1  ", lpu); }
    void run(std::string_view stage, int lpu) {
        IterOutcome o = outcome();
        Iter_Control(stage, limits(), o, vectors(), lpu, ierr);
    }
    // The arc-length correction of an iteration alone.
    void arc(bool IGN9, bool ENDING) {
        IterOutcome o = outcome();
        ARCIT3(vectors(), limits(), o, false, IGN9, 17, ierr, ENDING);
    }
};

TEST(IterationControl, StatusTableRowByRow) {
    // the current stiffness in the five regions: above CMIN, between CMINEG and CMIN, between CNEG
    // and CMINEG, below CNEG, above the upper limit
    const std::array<double, 5> v = {1.0, 0.0, -1.0, -3.0, 200.0};
    struct Row {
        int iter;
        double cstf0;
        int state;
        std::array<int, 5> x;
    };
    const Row rows[] = {
        {0, 1.0, 2, {1, 0, 1, 1, 1}},      // the predictor
        {1, 1.0, 2, {1, -3, -3, -3, -3}},  // stable load
        {1, 0.0, 3, {-3, -3, -3, -3, -3}}, // zero stiffness
        {1, -1.0, 4, {-3, -3, 1, 1, -3}},  // stable unloading
        {1, -3.0, 5, {-3, -3, 1, 1, 1}},   // unstable unloading
        {1, 200.0, 6, {-3, -3, -3, 1, 1}}, // spring-back
    };
    for (const Row& row : rows) {
        for (std::size_t k = 0; k < v.size(); ++k) {
            Pass p;
            p.iter = row.iter;
            p.cstf0 = row.cstf0;
            p.cstf = v[k];
            p.run();
            EXPECT_EQ(p.ierr, 0);
            EXPECT_EQ(p.status, row.x[k]) << "row " << row.state << " pass " << row.iter << " cstf " << v[k];
            EXPECT_EQ(p.state, row.state) << row.cstf0;
        }
    }
}

TEST(IterationControl, APredictorStiffnessOnALimitBelongsToTheRegionBelow) {
    struct Case {
        double cstf0;
        int state;
    };
    for (const Case c : {Case{kCmin, 3}, Case{kCmineg, 4}, Case{kCneg, 5}, Case{kUpper, 2}}) {
        Pass p;
        p.iter = 1;
        p.cstf0 = c.cstf0;
        p.cstf = 1.0;
        p.run();
        EXPECT_EQ(p.state, c.state) << c.cstf0;
    }
}

TEST(IterationControl, PivotChangeEndsTheStepUnlessIgnoredAndIgnoredStatesGoOn) {
    struct Case {
        int iter, itkdso, iterskip;
        double cstf0;
        int status, state;
    };
    const Case cases[] = {
        {1, 1, 0, 1.0, -3, 1},   // negative pivots changed in an iteration
        {0, 1, 0, 1.0, 1, 2},    // ... the predictor's count only sets the direction: no step ends
                                 // before its increment
        {1, 1, 71, 1.0, 1, 1},   // digit 1 ignores it
        {1, 0, 0, 0.0, -3, 3},   // zero stiffness ends the step
        {1, 0, 3, 0.0, 1, 3},    // unless digit 3 is set
        {1, 0, 524, 0.0, -3, 3}, // other digits do not help
    };
    for (const Case& c : cases) {
        Pass p;
        p.iter = c.iter;
        p.itkdso = c.itkdso;
        p.iterskip = c.iterskip;
        p.cstf0 = c.cstf0;
        p.run();
        EXPECT_EQ(p.status, c.status) << c.iterskip;
        EXPECT_EQ(p.state, c.state) << c.iterskip;
    }
}

TEST(IterationControl, NormsAndIterationLines) {
    testing::ListingAndScreen cap;
    Pass p0;
    p0.itmax = 5;
    p0.run();
    // the predictor takes its own increment as reference: both norms are 1
    EXPECT_DOUBLE_EQ(p0.ditest, 1.0);
    EXPECT_DOUBLE_EQ(p0.lotest, 1.0);
    EXPECT_EQ(p0.rdiinc, (std::vector<double>{3.0, 4.0}));
    EXPECT_DOUBLE_EQ(p0.dinrm1, 5.0); // first step of the combination: the reference norms
    EXPECT_DOUBLE_EQ(p0.lonrm1, 1.0);
    Pass p1; // an iteration without arc-length control, no displacement increment yet
    p1.itmax = 5;
    p1.iter = 1;
    p1.run();
    EXPECT_DOUBLE_EQ(p1.ditest, 0.0);
    EXPECT_DOUBLE_EQ(p1.lotest, 0.5); // |DR2| / |RLOINC| = 1 / 2
    EXPECT_EQ(cap.listing(), "  =======  ITER.  LOAD LEVEL  CUR.STIFN.   LOAD NORM   DISPL.NORM   =======\n"
                             "               0  0.5000E+00  0.1000E+01  0.1000E+01   0.1000E+01\n"
                             "               1  0.5000E+00  0.1000E+01  0.5000E+00   0.0000E+00\n");
}

// One node of a structure 10 m long, a translation and a rotation, iterated with the arc length:
// in metres and N, and in millimetres and kN (translations x 1000, forces / 1000, rotations and
// moments as they are). Weighed by the length, the two give the same norms and the same correction
// of the load level; unweighted, the rotation's share changes with the units and so does the step.
TEST(IterationControl, NormsAndArcLengthDoNotDependOnTheUnits) {
    testing::ListingAndScreen cap;
    struct Run {
        double ditest, lotest, arcred;
    };
    auto run = [](bool mm, bool weighed) {
        const double x = mm ? 1.0e3 : 1.0, f = mm ? 1.0e-3 : 1.0;
        Pass p;
        p.itmax = 5;
        p.iarcbc = 1;
        if (weighed) p.eqw = {1.0, 1.0 / (10.0 * x)};
        p.dr = {0.02 * x, 0.004};   // the predictor: 20 mm and 4 mrad
        p.dr2 = {1.0e3 * f, 5.0e3}; // under 1 kN and 5 kN m
        p.drno = p.dr2;
        p.run();
        p.iter = 1;
        p.dr = {0.001 * x, -0.0005};    // the iteration's correction
        p.dr2 = {10.0 * f, -30.0};      // its out-of-balance
        p.rditry = {0.021 * x, 0.0035}; // the response to the step's load
        p.run();
        EXPECT_EQ(p.ierr, 0);
        EXPECT_EQ(p.status, 1);
        return Run{p.ditest, p.lotest, p.arcred};
    };
    const Run m = run(false, true), mm = run(true, true);
    EXPECT_NEAR(mm.ditest, m.ditest, 1e-12 * m.ditest);
    EXPECT_NEAR(mm.lotest, m.lotest, 1e-12 * m.lotest);
    EXPECT_NEAR(mm.arcred, m.arcred, 1e-12 * std::fabs(m.arcred));
    // by hand in metres: the rotation counts as 10 m times it, the moment as its force over 10 m;
    // the norms are those of the corrected iteration (its correction plus lambda times the response
    // to the step's load, its out-of-balance plus lambda times that load)
    const double d0 = std::hypot(0.02, 0.04);
    const double a = (0.02 * 0.001 - 0.04 * 0.005) / (d0 * d0), b = (0.02 * 0.021 + 0.04 * 0.035) / (d0 * d0);
    const double lambda = -a / (b + 1.0);
    EXPECT_NEAR(m.arcred, lambda, 1e-12);
    EXPECT_NEAR(m.ditest, std::hypot(0.001 + lambda * 0.021, -0.005 + lambda * 0.035) / d0, 1e-12);
    EXPECT_NEAR(m.lotest, std::hypot(10.0 + lambda * 1.0e3, -3.0 + lambda * 5.0e2) / std::hypot(1.0e3, 5.0e2),
                1e-12);
    // unweighted, the same model in other units takes another correction
    EXPECT_GT(std::fabs(run(true, false).arcred - run(false, false).arcred), 1e-3);
}

TEST(IterationControl, CrazyNormsAreReportedOnTheScreenAndCapped) {
    struct Case {
        std::vector<double> dr, rdiinc, dr2, rloinc;
        double ditest, lotest;
        std::string screen;
    };
    const Case cases[] = {
        {{1e20, 0},
         {1e-20, 0},
         {1, 0},
         {2, 0},
         1e30,
         0.5,
         " Crazy DITEST:   0.100000E+41\n Test1       :   0.100000E+41\n Test2       :   0.100000E-39\n"
         " DrMin       :   0.100000E+01\n"},
        {{3, 4},
         {6, 8},
         {1e20, 0},
         {1e-20, 0},
         1e30,
         1e40,
         " Crazy LOTEST:   0.100000E+41\n Test1       :   0.100000E+41\n Test2       :   0.100000E-39\n"},
    };
    for (const Case& c : cases) {
        testing::ListingAndScreen cap;
        Pass p;
        p.itmax = 5;
        p.iter = 1;
        p.dr = c.dr;
        p.rdiinc = c.rdiinc;
        p.dr2 = c.dr2;
        p.rloinc = c.rloinc;
        p.run();
        EXPECT_DOUBLE_EQ(p.ditest, c.ditest);
        EXPECT_DOUBLE_EQ(p.lotest, c.lotest);
        EXPECT_EQ(cap.screen(), c.screen);
    }
}

TEST(IterationControl, WithoutIterationsNoLinesButTheArcLengthReferences) {
    testing::ListingAndScreen cap;
    Pass p;
    p.drmin = -1.0;
    p.run();
    EXPECT_EQ(cap.listing(), "");
    EXPECT_DOUBLE_EQ(p.drmin0, -1.0);
    EXPECT_EQ(p.rdiinc, (std::vector<double>{-3.0, -4.0}));
    EXPECT_DOUBLE_EQ(p.ditest, -1.0); // not computed
}

TEST(IterationControl, ABadStageIsAnError) {
    testing::ListingAndScreen cap;
    Pass p;
    p.run("Stage2  ", 17);
    EXPECT_EQ(p.ierr, -1);
    EXPECT_EQ(cap.listing(), "*** ERROR IN Iter_Control ***\n");
}

// An iteration on one equation: DR 1, DR2 1, RDIINC 2, RLOINC 1, RNOINC 0.5, RDITRY 4, reference norms
// 2 and 1, load increment DP 2, predictor step factor 1.
Pass arc_pass() {
    Pass p;
    p.neq = 1;
    p.iter = p.itmax = p.iarcbc = 1;
    p.dp = 2.0;
    p.dr = {1.0};
    p.dr2 = {1.0};
    p.r = {0.0};
    p.rno = {0.0};
    p.rdiinc = {2.0};
    p.rloinc = {1.0};
    p.rnoinc = {0.5};
    p.rditry = {4.0};
    p.tlcmx = 0.0;
    p.dinrm1 = 2.0;
    p.lonrm1 = 1.0;
    p.drmin0 = 1.0;
    p.status = 1;
    return p;
}

// One equation: RDIINC 2, DR 1, RDITRY 4, RLOINC 1, reference norms 2 and 1. The correction makes
// RDIINC.(DR + c RDITRY)/2^2 + c RLOINC.RLOINC/1^2 = 0, that is 0.5 + 2c + c = 0: c = -1/6.
// A pass that already ends the step (ENDING, status -3 coming in) applies its correction only within
// the step's increment: beyond it, even where the digit 9 lets iterations go on, the load level would
// move without the displacements, which no further pass brings up to it.
TEST(IterationControl, ArcLengthCorrection) {
    struct Case {
        double rditry, slamit, arclim;
        bool ign9, ending;
        int status, state;
        double arcred, slamit_after;
        bool applied;
    };
    const double s6 = 1.0 / 6.0;
    const Case cases[] = {
        {4.0, 0.0, 0.0, false, false, 1, 0, -s6, -s6, true},
        {4.0, 0.0, 0.1, false, false, 1, 0, -0.1, -0.1, true},        // clamped to the limit
        {4.0, 0.0, 1.0e-6, false, false, 1, 0, -s6, -s6, true},       // a limit of 1e-6 or less is none
        {4.0, -0.9, 0.0, false, false, -3, 9, -s6, -0.9 - s6, false}, // beyond -1
        {-2.0, 0.0, 0.0, false, false, -3, 8, 0.0, 0.0, false},       // b + c = -1 + 1 = 0: degenerate
        {4.0, -0.9, 0.0, true, false, 1, 0, -s6, -0.9 - s6, true},    // beyond, the digit 9: applied
        {4.0, -0.9, 0.0, true, true, -3, 0, 0.0, -0.9, false},        // ... but not in an ending pass
        {4.0, 0.0, 0.0, true, true, -3, 0, -s6, -s6, true},           // an ending pass within the increment
        {4.0, -0.9, 0.0, false, true, -3, 9, -s6, -0.9 - s6, false},  // without the digit 9: beyond names it
    };
    for (const Case& c : cases) {
        Pass p = arc_pass();
        p.slamit = c.slamit;
        p.rditry = {c.rditry};
        p.arclim = c.arclim;
        p.status = c.ending ? -3 : 1;
        p.arc(c.ign9, c.ending);
        const double dr = p.dr[0], dr2 = p.dr2[0], r = p.r[0], rno = p.rno[0];
        const auto& [tlcmx, arcred, slamit, state, status] =
            std::tie(p.tlcmx, p.arcred, p.slamit, p.state, p.status);
        SCOPED_TRACE(::testing::Message() << c.rditry << " " << c.slamit << " " << c.ign9 << " " << c.ending);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(state, c.state);
        EXPECT_NEAR(arcred, c.arcred, 1e-15);
        EXPECT_NEAR(slamit, c.slamit_after, 1e-15);
        const double a = c.applied ? (c.arcred != 0.0 ? c.arcred : -s6) : 0.0;
        EXPECT_NEAR(dr, 1.0 + a * c.rditry, 1e-15);
        EXPECT_NEAR(dr2, 1.0 + a, 1e-15);
        EXPECT_NEAR(r, a, 1e-15);
        EXPECT_NEAR(rno, 0.5 * a, 1e-15);
        EXPECT_NEAR(tlcmx, 2.0 * a, 1e-15); // load increment 2 x predictor factor 1 x correction
    }
}

// Reference norms of zero (the combination's first step moved and loaded no equation: member loads on
// members held at both ends) leave no constraint: the iteration goes on under load control, its
// out-of-balance solved as it stands and no correction applied, rather than ending the step.
TEST(IterationControl, ArcLengthWithoutReferenceIteratesUnderLoadControl) {
    for (const auto& [dinrm1, lonrm1] : {std::pair{0.0, 1.0}, {2.0, 0.0}, {0.0, 0.0}}) {
        Pass p = arc_pass();
        p.r = {0.5};
        p.dinrm1 = dinrm1;
        p.lonrm1 = lonrm1;
        p.arc(false, false);
        const double dr = p.dr[0], dr2 = p.dr2[0], r = p.r[0];
        const auto& [tlcmx, slamit, state, status, ierr] =
            std::tie(p.tlcmx, p.slamit, p.state, p.status, p.ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(status, 1) << dinrm1 << " " << lonrm1;
        EXPECT_EQ(state, 0);
        EXPECT_EQ(slamit, 0.0);
        EXPECT_EQ(dr, 1.0);
        EXPECT_EQ(dr2, 1.0);
        EXPECT_EQ(r, 0.5);
        EXPECT_EQ(tlcmx, 0.0);
    }
}

TEST(IterationControl, TemperatureStopInsertsALoadControlledEntry) {
    std::vector<int> mloadi = {1, 10, 2, 20, 3, 30, 0, 0, 0, 0, 0, 0};
    std::vector<double> mloadr = {0.1, 2.0, 0.01, 0.5, 0.0,  0.2, 3.0, 0.02,
                                  0.6, 0.1, 0.3,  4.0, 0.03, 0.7, 0.2};
    mloadr.resize(30, 0.0);
    int nloads = 3, ierr = 0;
    TMPCON(mloadi.data(), mloadr.data(), nloads, 4, 2, 6, 1, 17, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(nloads, 5);
    EXPECT_EQ(mloadi, (std::vector<int>{1, 10, 2, 4, 1, 200, 2, 20, 3, 30, 0, 0}));
    const std::vector<double> want = {0.1,   2.002, 0.01,  0.5, 0.0, 0.2, 3.0, 0.02, 0.6, 0.1,
                                      0.001, 2.002, 0.001, 0.5, 0.0, 0.2, 3.0, 0.02, 0.6, 0.1,
                                      0.3,   4.0,   0.03,  0.7, 0.2, 0.0, 0.0, 0.0,  0.0, 0.0};
    for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(mloadr[k], want[k], 1e-12) << k;
    // no room for two more entries: an error, nothing moved
    testing::ListingAndScreen cap;
    TMPCON(mloadi.data(), mloadr.data(), nloads, 4, 2, 6, 1, 17, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(nloads, 5);
    EXPECT_EQ(cap.listing(), " NLOADS IS GREATER THAN MXLDS \n*** ERROR IN TMPCON ***\n");
}

// One prescribed dof (dof 9) whose constraint equation holds the constant term TTCC0.
void one_prescribed_dof(test::AnalysisRig& rig, double TTCC0) {
    SIZCTL.NCEQ = 1;
    rig.put("NPDOF", 1);
    rig.ints("MPMCEQ", {1, 2});
    rig.ints("MMCEQ", {9});
    rig.ints("MPDOFS", {9});
    rig.reals("TTCC", {TTCC0});
}

// The first iteration carries no further prescribed displacement: the constant term of the
// prescribed dof's equation is cleared in pass 1 only.
TEST(IterationControl, PrescribedIncrementsClearedBeforeTheFirstIteration) {
    for (const int iter : {0, 1, 2}) {
        test::AnalysisRig rig;
        one_prescribed_dof(rig, -0.2);
        int ierr = 0;
        ItrCtr(rig.IW(), rig.RW(), iter, 17, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_DOUBLE_EQ(rig.real("TTCC")[0], iter == 1 ? 0.0 : -0.2) << iter;
        EXPECT_FALSE(ar_info(rig.IW(), "TSCRA").pos > 0); // scratch released
    }
}

// The correction an iteration applies is ARCRED: the one the arc length computes, or none when the
// arc length is off, whatever an earlier iteration left there.
TEST(IterationControl, TheIterationsCorrectionIsNoneWithoutArcLength) {
    testing::ListingAndScreen cap;
    for (const int iarcbc : {0, 1}) {
        Pass p;
        p.itmax = 5, p.iter = 2, p.iarcbc = iarcbc;
        p.rdiinc = {2.0, 0.0}, p.rditry = {4.0, 0.0}, p.dr = {1.0, 0.0};
        p.dinrm1 = 2.0, p.lonrm1 = 1.0, p.drmin0 = 1.0, p.arcred = 0.3;
        p.run();
        EXPECT_EQ(p.ierr, 0);
        // a = 2, b = 8/4 = 2, c = 4/1 = 4: ARCRED = -(2/4)/6
        EXPECT_NEAR(p.arcred, iarcbc == 1 ? -1.0 / 12.0 : 0.0, 1e-15) << iarcbc;
    }
}

// In the iterations the prescribed dofs move by the iteration's arc-length correction times the
// predictor's step factor of the step's prescribed increments (DRPDIS), so that the prescribed
// motion and the load level stay one number; no correction leaves them where they are.
TEST(IterationControl, PrescribedIncrementsFollowTheArcLengthCorrection) {
    for (const double factor : {0.0, -0.25}) {
        test::AnalysisRig rig;
        one_prescribed_dof(rig, 7.0);
        rig.reals("DRPDIS", {-2.0});
        int ierr = 0;
        arc_prescribed_increments(rig.IW(), rig.RW(), factor, 17, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_DOUBLE_EQ(rig.real("TTCC")[0], factor * -2.0) << factor;
        EXPECT_DOUBLE_EQ(rig.real("DRPDIS")[0], -2.0); // the step's increments are kept
        EXPECT_FALSE(ar_info(rig.IW(), "TSCRA").pos > 0);
    }
}

// One classic beam between nodes 1 and 2, its axes the global ones.
void one_beam(test::AnalysisRig& rig) {
    SIZCTL.NNP = 2;
    SIZCTL.NEL = 1;
    rig.put("NEL", 1);
    rig.ints("MELTYP", {15});
    rig.ints("MELMOD", {0});
    rig.ints("MPMNPC", {1, 3});
    rig.ints("MNPC", {1, 2});
    rig.ints("MPEVEC", {1, 13});
    rig.ints("MELECC", {0, 0});
    rig.reals("ECC", std::vector<double>(9, 0.0));
    rig.reals("TROT", {1, 0, 0, 0, 1, 0, 0, 0, 1});
}

// UNBAL from a REAC full of 99s: the internal nodal forces it leaves there.
std::vector<double> unbalance(test::AnalysisRig& rig) {
    rig.reals("REAC", std::vector<double>(12, 99.0));
    int ierr = 0;
    UNBAL(rig.IW(), rig.RW(), ierr);
    EXPECT_EQ(ierr, 0);
    return rig.real("REAC");
}

// Internal nodal forces from the stored element forces: element axes = global axes here.
TEST(IterationControl, UnbalanceStartsFromTheElementForces) {
    test::AnalysisRig rig;
    one_beam(rig);
    std::vector<double> tfle(12);
    for (int i = 0; i < 12; ++i) tfle[static_cast<std::size_t>(i)] = i + 1.0;
    rig.reals("TFLE", tfle);
    EXPECT_EQ(unbalance(rig), tfle);
}

// A classic member split by a mid node has its end forces refreshed from its halves before the
// internal forces are summed: end 1 from the first half's end 1, end 2 from the second half's end 2
// (turned from the halves' axes into the member's, here the same), whatever the member's forces were.
TEST(IterationControl, UnbalanceOfASplitMemberTakesItsHalvesForces) {
    test::AnalysisRig rig;
    one_beam(rig);
    rig.put("MXELRX", 606);
    rig.ints("MMFAIL", {4});
    rig.ints("MPXTRA", {1});
    rig.reals("TFLE", std::vector<double>(12, 99.0));
    std::vector<double> x(606, 0.0), want(12);
    for (int t : {534, 543}) x[t] = x[t + 4] = x[t + 8] = 1.0; // half axes = member axes
    for (int i = 0; i < 6; ++i) {
        x[72 + i] = i + 1.0, x[72 + 6 + i] = -50.0; // first half: end 1, mid node
        x[96 + i] = 50.0, x[96 + 6 + i] = i + 7.0;  // second half: mid node, end 2
        want[i] = i + 1.0, want[6 + i] = i + 7.0;
    }
    rig.reals("REXTRA", x);
    EXPECT_EQ(unbalance(rig), want);
    EXPECT_EQ(rig.real("TFLE"), want);
}

} // namespace
} // namespace zerin

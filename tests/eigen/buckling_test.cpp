// Buckling modes on hand-built work arrays: the solver parameters of the bifurcation analysis, its
// listing, bifurcation load records and stored results, the dynamic branch, its failures, the
// buckling-mode imperfection and the modal inertia-force file. Fakes stand in where a test looks at
// the calls; elsewhere the real subspace solver runs on a diagonal stiffness.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "dynamics/dynamic_common.hpp"
#include "eigen/buckling.hpp"
#include "eigen/inertia_forces.hpp"
#include "eigen/solvers/subspace_skyline.hpp"
#include "named_lists.hpp"
#include "support/listing.hpp"
#include "support/work_space.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "writers/load_records.hpp"

namespace zerin {
namespace {

using testing::Listing;

// What the fakes saw and give back.
struct Seen {
    // The starting values tell a fake that never ran from one that did: no test expects a count of
    // -1 or an IPSW of -9. info1 and ierr go the other way: a test sets them and the fake solver
    // hands them back.
    int calls = 0, neval = -1, niv = -1, ipsw = -9, info1 = 1, ierr = 0;
    double rtol[3] = {}, shift = 0.0;
    int mip[6] = {};
    std::vector<double> evl{4.0};
    std::vector<std::string> calls_made;
};
// Shared by all the fakes, since plain functions in the service table cannot carry a test's state;
// the Fakes constructor resets it.
Seen seen;

// Notes its arguments in seen, then answers from seen.info1, seen.evl and seen.ierr without
// looking at either matrix, so the caller's handling can be tested apart from the numerics.
void fake_sssit(double*, const double*, double* RTOL, const int*, const int* MIP, int* INFO, double* EVL,
                double*, double* X, double*, double& SHIFT, int N, int NEVAL, int NIV, int, int IPSW,
                int& IERR) {
    ++seen.calls, seen.neval = NEVAL, seen.niv = NIV, seen.ipsw = IPSW, seen.shift = SHIFT;
    for (int k = 0; k < 3; ++k) seen.rtol[k] = RTOL[k];
    for (int k = 0; k < 6; ++k) seen.mip[k] = MIP[k];
    INFO[0] = seen.info1;
    // Stops at the shorter of evl and NIV: two values with NIV = 3 fill EVL[0] and EVL[1] and
    // leave EVL[2] as it was, while with NIV = 1 the second value is dropped.
    for (std::size_t i = 0; i < seen.evl.size() && int(i) < NIV; ++i) EVL[i] = seen.evl[i];
    // Column j starts at X[j * N] and has its one nonzero entry in row j % N, so N = 3, j = 1 sets
    // X[4]. The remainder keeps the row in range when NIV exceeds N.
    for (int j = 0; j < NIV; ++j)
        for (int i = 0; i < N; ++i) X[j * N + i] = i == j % N ? 3.0 : 0.0; // the solver's own scaling
    IERR = seen.ierr;
}
void rec_arsto1(std::int32_t*, double*, std::string_view NAME, int ISTEP, int, int, int&) {
    seen.calls_made.push_back("ARSTO1 " + std::string(NAME) + " " + std::to_string(ISTEP));
}
void rec_wriupdcoo(std::int32_t*, double*, int, int&) {
    seen.calls_made.emplace_back("WriUpdCoo");
}
void rec_xinit(std::int32_t*, double*, int, int&) {
    seen.calls_made.emplace_back("X_Initiate");
}
void rec_dtgenc(std::int32_t*, double*, int ITER, int, int&) {
    seen.calls_made.push_back("DTGENC " + std::to_string(ITER));
}
void rec_stifma(std::int32_t*, double*, int ITER, int, int, int&) {
    seen.calls_made.push_back("STIFMA " + std::to_string(ITER));
}
void rec_arstor(std::int32_t*, double*, std::string_view TEXT, int, int, int, int&) {
    seen.calls_made.emplace_back(TEXT);
}
void rec_arfool(std::int32_t*, double*, std::string_view NAME, const double*, int, int, int, int&) {
    seen.calls_made.push_back("ArFool_R " + std::string(NAME));
}
void rec_eigforce(std::int32_t*, double*, int, int&) {
    seen.calls_made.emplace_back("Eig_Force");
}

// The services replaced for one test: recorders always, the fake solver on request.
struct Fakes {
    // Copies the whole table before the constructor body changes it, as member initializers run
    // first. The destructor puts it back even when an ASSERT leaves the test early.
    BucklingServices keep = BUCKSV;
    explicit Fakes(bool solver) {
        // Wipes what a test put into seen, so seen.ierr, seen.info1 and seen.evl have to be set
        // after the Fakes object is made.
        seen = Seen{};
        BUCKSV.ARSTO1 = rec_arsto1, BUCKSV.WriUpdCoo = rec_wriupdcoo, BUCKSV.X_Initiate = rec_xinit;
        BUCKSV.DTGENC = rec_dtgenc;
        BUCKSV.STIFMA = rec_stifma, BUCKSV.ARSTOR = rec_arstor, BUCKSV.ArFool_R = rec_arfool;
        BUCKSV.Eig_Force = rec_eigforce;
        BUCKSV.ZWRNLO = ZWRNLO;
        if (solver) BUCKSV.SSSIT = fake_sssit;
    }
    ~Fakes() { BUCKSV = keep; }
};

// Two nodes: node 1 fixed, node 2 with its three translations free (equations 1 to NEQ <= 3); the
// diagonal skyline stiffness K, room for MXEIG modes; node 2 is first in the renumbering.
struct Rig {
    testing::MainWork W{400000};
    Listing out;
    Listing bif{31, "bifurc"};
    int e = 0;
    // K gives both the stiffness and NEQ, one equation per entry; an empty mass leaves SMASS
    // without entries. The control blocks set here are globals that outlive the test, so each rig
    // sets them anew.
    Rig(std::vector<double> K, int mxeig, int idynsw = 0, std::vector<double> mass = {}) {
        MAXDIM = MaxDim{};
        MAXDIM.MXEIG = mxeig;
        SIZCTL.IDYNSW = idynsw;
        // The bifurcation load cases are numbered after these three: mode 1 becomes case 4 and
        // mode 2 case 5.
        SIZCTL.NLDCS = 3;
        RUNSTA.LSTSTO = 7;
        const int neq = static_cast<int>(K.size());
        testing::two_node_skyline(W, K, e);
        reals("SMASS", mass);
        // Node 2 stands first, so a position in the renumbering differs from the node's own index
        // and a mix-up shows in the records.
        ints("MOPTNP", {2, 1});
        ints("MNPEX", {101, 102});
        reals("TEIVEC", std::vector<double>(2 * mxeig * neq, 0.0));
        reals("TEIVNO", std::vector<double>(12 * mxeig, 7.0)); // left over from an earlier analysis
        reals("EIGMOD", std::vector<double>(12 * mxeig, 0.0));
        reals("EIGPER", std::vector<double>(mxeig, 0.0));
        // x, y, z of node 1 and then of node 2. Node 2 gets three different values, so that a move
        // along the wrong axis is seen.
        reals("TCOORD", {0.0, 0.0, 0.0, 1.0, 2.0, 3.0});
        reals("USERMASS", std::vector<double>(12, 0.0));
        for (auto [n, v] :
             {std::pair{"NNP", 2}, {"NEQ", neq}, {"MXEIG", mxeig}, {"LUNRAF", 9}, {"ISOLVR", 1}})
            PTSTRU(W.mstru, n, v, 0, e);
        EXPECT_EQ(e, 0);
    }
    void ints(const char* n, const std::vector<int>& v) { testing::put_ints(W, n, v, e); }
    void reals(const char* n, const std::vector<double>& v) { testing::put_reals(W, n, v, e); }
    double r(const char* n, int i) { return ar_ref<double>(W.IW(), W.RW(), n)(i); }
    int geti(const char* n) {
        int x = 0;
        return GTSTRU(W.mstru, n, 0, x);
    }
    void setr(const char* n, double v) { PTTSTR(W.mstru, n, v, 0, e); }
    void seti(const char* n, int v) { PTSTRU(W.mstru, n, v, 0, e); }
    int bifurc(int& nmodes) {
        int ierr = 0;
        BIFURC(W.IW(), W.RW(), bif.lun(), nmodes, out.LPU, ierr);
        return ierr;
    }
};

TEST(Bifurcation, SolverParametersAndVectorCounts) {
    // MXEIG, NEQ -> NW, NV: half the vectors wanted, all vectors when NEQ is small, one for one equation
    struct Case {
        int mxeig, neq, nw, nv;
    };
    // 21 / 2 rounds down to 10 modes, but all 21 vectors stay in use. With 3 equations the 10
    // wanted modes shrink to 3 - 1 = 2 and the vectors to 3; a single equation still gets one of
    // each.
    for (Case c : {Case{21, 30, 10, 21}, Case{20, 3, 2, 3}, Case{20, 1, 1, 1}, Case{100, 200, 50, 100}}) {
        int nw = 0, nv = 0;
        buckling_vectors(c.mxeig, c.neq, nw, nv);
        EXPECT_EQ(nw, c.nw) << c.mxeig << " " << c.neq;
        EXPECT_EQ(nv, c.nv) << c.mxeig << " " << c.neq;
    }
    Fakes f(true);
    Rig g({2.0}, 21);
    int n = 0;
    EXPECT_EQ(g.bifurc(n), 0) << g.out.text();
    EXPECT_EQ(seen.neval, 1);
    EXPECT_EQ(seen.niv, 1);
    EXPECT_EQ(seen.ipsw, 1);
    EXPECT_EQ(seen.rtol[0], 1e-9);
    EXPECT_EQ(seen.rtol[1], -10.0);
    EXPECT_EQ(seen.rtol[2], 1e-10);
    // The second entry follows IDYNSW: 2 for buckling here, 1 in the dynamic test below.
    EXPECT_EQ(std::vector<int>(seen.mip, seen.mip + 6), (std::vector<int>{1, 2, -2, 50, 1, 0}));
    // This is 0.001 in single precision, widened to double. The comparison is exact, so a shift
    // set from the double 0.001 would fail.
    EXPECT_EQ(seen.shift, 0.0010000000474974513);
}

TEST(Bifurcation, DiagonalStiffnessGivesValuesModesLoadsAndStores) {
    // K = diag(2, 5, 9) with the unit diagonal: buckling values 2 and 5, modes the unit translations
    Fakes f(false);
    // MXEIG = 4 with three equations gives min(4 / 2, 3 - 1) = 2 modes on 3 vectors, which is why
    // the value 9 is not among the results.
    Rig g({2.0, 5.0, 9.0}, 4);
    int n = 0;
    ASSERT_EQ(g.bifurc(n), 0) << g.out.text();
    EXPECT_EQ(n, 2);
    EXPECT_EQ(g.geti("NEIG"), 2);
    EXPECT_NEAR(g.r("EIGPER", 1), 2.0, 1e-9);
    EXPECT_NEAR(g.r("EIGPER", 2), 5.0, 1e-9);
    // the solver factorised a copy: TK stays the stiffness, which the steps after the analysis solve with
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(g.r("TK", i), std::vector<double>({2.0, 5.0, 9.0})[i - 1]);
    // the old contents of TEIVNO do not add into the modes
    for (int i = 1; i <= 24; ++i) {
        // Mode 1 fills places 1 to 12 and mode 2 places 13 to 24. Node 2 follows the six freedoms
        // of node 1, so its x in mode 1 is place 7 and its y in mode 2 is place 12 + 8 = 20.
        const double want = (i == 7 || i == 12 + 8) ? 1.0 : 0.0;
        EXPECT_NEAR(g.r("EIGMOD", i), want, 1e-12) << i;
    }
    EXPECT_EQ(seen.calls_made,
              (std::vector<std::string>{"**Store exclusive data  *", "**Store structure data **",
                                        "**Overwrite control data*", "**Overwrite global data**",
                                        "ArFool_R TNMASS"}));
    const std::vector<std::string> L = g.out.lines();
    const std::string text = g.out.text();
    EXPECT_TRUE(
        g.out.has("\n\n\n  --------  B I F U R C A T I O N    A N A L Y S I S ---------------------------\n\n"
                  "                 BUCKLING VALUES :          \n\n"
                  "                      1 Mode :     0.200E+01\n"
                  "                      2 Mode :     0.500E+01\n\n\n"
                  "                 BUCKLING MODES: \n\n"
                  "              1              2\n"))
        << text;
    EXPECT_TRUE(g.out.has("\n         1.0000         0.0000\n         0.0000         1.0000\n")) << text;
    // SESAM model: node 2 stands first in MOPTNP; node 1 (all zero) gets no record; cases NLDCS + i
    const std::vector<std::string> B = g.bif.lines();
    ASSERT_EQ(B.size(), 6u) << g.bif.text();
    EXPECT_EQ(B[0], " BNLOAD                  4       0.00000       0.00000       0.00000");
    EXPECT_EQ(B[1], "                         1             6       1.00000       0.00000");
    EXPECT_EQ(B[2], "                   0.00000       0.00000       0.00000       0.00000");
    EXPECT_EQ(B[3].substr(0, 26), " BNLOAD                  5");
    // no Eig_Force without its factor, and with 1.0E-9 exactly
    g.setr("EigFoFac", 1.0e-9);
    // Emptied before the rerun, or the last entry could come from the run before. The same rig can
    // be analysed again because TK still holds the stiffness.
    seen.calls_made.clear();
    ASSERT_EQ(g.bifurc(n), 0);
    EXPECT_EQ(seen.calls_made.back(), "ArFool_R TNMASS");
    g.setr("EigFoFac", 2.0);
    seen.calls_made.clear();
    ASSERT_EQ(g.bifurc(n), 0);
    EXPECT_EQ(seen.calls_made.back(), "Eig_Force");
}

TEST(Bifurcation, ZefModelWritesNodeloadRecordsWithExternalNumbers) {
    // the form as INPUFO gives it, or as the counting pass records a ZEF structure (INPZEF)
    for (const char* name : {"INPUFO", "INPZEF"}) {
        Fakes f(false);
        Rig g({2.0, 5.0, 9.0}, 4);
        g.seti(name, 1);
        int n = 0;
        ASSERT_EQ(g.bifurc(n), 0) << g.out.text();
        const std::string t = g.bif.text();
        EXPECT_NE(t.find("NODELOAD"), std::string::npos) << name << t;
        EXPECT_NE(t.find("102"), std::string::npos) << t;
        // Node 1 is fixed and all its values are zero, so its external number must not turn up
        // anywhere in the file.
        EXPECT_EQ(t.find("101"), std::string::npos) << t;
        EXPECT_EQ(t.find("BNLOAD"), std::string::npos) << name;
    }
}

TEST(Bifurcation, DynamicBranchPrintsFrequenciesAndStoresPeriods) {
    // eigenvalues (2 pi)^2 and -1 with the mass: frequency 1 (period 1) and 0 (period 0), no loads
    Fakes f(true);
    seen.info1 = 2;
    seen.evl = {39.47841760435743, -1.0};
    // IDYNSW = 1 selects the dynamic branch. The fake solver ignores stiffness and mass, so the
    // two eigenvalues need not belong to them.
    Rig g({1.0, 1.0, 1.0}, 4, 1, {1.0, 1.0, 1.0});
    int n = 0;
    ASSERT_EQ(g.bifurc(n), 0) << g.out.text();
    EXPECT_EQ(seen.mip[1], 1);
    EXPECT_NEAR(g.r("EIGPER", 1), 1.0, 1e-12);
    // A negative eigenvalue has no real frequency: the stored period is exactly 0, not the
    // infinity that 1 / 0 would give.
    EXPECT_EQ(g.r("EIGPER", 2), 0.0);
    EXPECT_TRUE(
        g.out.has("  --------  E I G E N V A L U E      A N A L Y S I S ---------------------------\n\n"
                  "                 NATURAL VIBRATION FREQUENCIES:\n\n"
                  "                      1 Mode :     0.100E+01\n"
                  "                      2 Mode :     0.000E+00\n"))
        << g.out.text();
    EXPECT_TRUE(g.out.has("                 VIBRATION  MODES: "));
    EXPECT_TRUE(g.bif.text().empty());
}

// A solver that skips the lowest mode of K = diag(2, 5, 9) on two iteration vectors (mode 2 alone) and
// finds it on more.
void skipping_sssit(double*, const double*, double*, const int*, const int*, int* INFO, double* EVL, double*,
                    double* X, double*, double&, int N, int, int NIV, int, int, int& IERR) {
    ++seen.calls, seen.niv = NIV;
    for (int i = 0; i < N * NIV; ++i) X[i] = 0.0;
    // Two vectors yield the unit vector of equation 2 with value 5, more vectors that of equation
    // 1 with value 2. Both are true eigenpairs of K, so testing each pair by itself could not
    // reveal the gap.
    X[NIV > 2 ? 0 : 1] = 1.0;
    EVL[0] = NIV > 2 ? 2.0 : 5.0;
    INFO[0] = 1, INFO[1] = 0;
    IERR = 0;
}

TEST(Bifurcation, ASkippedModeIsSolvedAgainOnMoreVectors) {
    Fakes f(false);
    BUCKSV.SSSIT = skipping_sssit;
    Rig g({2.0, 5.0, 9.0}, 2);
    int n = 0;
    ASSERT_EQ(g.bifurc(n), 0) << g.out.text();
    EXPECT_EQ(seen.calls, 2);
    EXPECT_EQ(seen.niv, 3); // twice the two vectors, within the three equations
    // The check counts at 5 * (1 - 1e-6) = 4.999995: K less that shift is diag(-2.999995,
    // 0.000005, 4.000005), with one negative pivot. The mode found has the value 5, above the
    // shift, so 1 - 0 = 1 was skipped.
    EXPECT_TRUE(g.out.has(" *** BIFURC: the modes found by subspace iteration fail their check ***\n"
                          "     Eigenvalues below 4.999995E+00 (negative pivots of K - s I there):     1\n"
                          "     the modes found hold     0 values there:     1 skipped\n"))
        << g.out.text();
    EXPECT_TRUE(g.out.has("     Solved again by subspace iteration on twice the iteration vectors: the modes "
                          "pass their check\n"));
    EXPECT_EQ(n, 1);
    EXPECT_NEAR(g.r("EIGPER", 1), 2.0, 1e-12);
    EXPECT_EQ(g.geti("EigCheck"), 0);
}

TEST(Bifurcation, FailuresReportAndReturnMinusOne) {
    {
        Fakes f(true);
        seen.ierr = -2;
        Rig g({2.0, 5.0, 9.0}, 4);
        int n = 0;
        EXPECT_EQ(g.bifurc(n), -1);
        EXPECT_TRUE(g.out.has(" **EIGENVALUE CALCULATION - ERROR IN       S S S I T:\n   IERR =  -2\n"
                              "   refer User Manual \n"))
            << g.out.text();
        EXPECT_TRUE(seen.calls_made.empty());
    }
    {
        Fakes f(true);
        seen.ierr = 1; // a warning: printed, the analysis goes on
        Rig g({2.0, 5.0, 9.0}, 4);
        int n = 0;
        EXPECT_EQ(g.bifurc(n), 0);
        EXPECT_TRUE(g.out.has(" **EIGENVALUE CALCULATION - WARNING FROM   S S S I T:\n   IERR =   1\n"));
    }
    {
        Fakes f(true);
        // The solver returns IERR = 0 here and yet delivers no mode; that has to count as a
        // failure too.
        seen.info1 = 0;
        Rig g({2.0, 5.0, 9.0}, 4);
        int n = 0;
        EXPECT_EQ(g.bifurc(n), -1);
        EXPECT_TRUE(g.out.has(" **EIGENVALUE CALCULATION - ERROR IN       S S S I T:\n"
                              "   ACTUAL NUMBER OF EIGENVECTORS IS ZERO\n"));
    }
    {
        // more than 100 iteration vectors: refused before the solve
        Fakes f(true);
        // The limit of 100 applies to MXEIG itself: with three equations the solver would get just
        // 3 vectors, and the run is refused all the same.
        Rig g({2.0, 5.0, 9.0}, 101);
        int n = 0;
        EXPECT_EQ(g.bifurc(n), -1);
        EXPECT_EQ(seen.calls, 0);
        EXPECT_TRUE(g.out.has(" ** ERROR IN BIFURC - CALLED FROM ZERIN:      \n   MXEIG =   101"))
            << g.out.text();
    }
    {
        // no room for the unit diagonal
        Fakes f(true);
        Rig g({2.0, 5.0, 9.0}, 4);
        int n = 0, ierr = 0;
        double* tk = ar_ref<double>(g.W.IW(), g.W.RW(), "TK").data();
        // Filled by hand so that NEQ can be far larger than the arrays behind the pointers, which
        // hold three equations. The allocation of "DIAG" has to fail before anything is read with
        // that NEQ.
        const BifurcProblem b{.TK = tk,
                              .TEIVEC = ar_ref<double>(g.W.IW(), g.W.RW(), "TEIVEC").data(),
                              .TEIVNO = ar_ref<double>(g.W.IW(), g.W.RW(), "TEIVNO").data(),
                              .MSOL = ar_ref<std::int32_t>(g.W.IW(), g.W.RW(), "MSOL").data(),
                              .LUNRAF = 9,
                              .LSTSTO = 7,
                              .MXEIG = 4,
                              .NNP = 2,
                              .NEQ = 100000000,
                              .NDOF = 12,
                              .NLDCS = 0,
                              .LPUBIF = 31,
                              .IDYNSW = 0};
        BIFURC(b, AssemblyTables{}, g.W.IW(), g.W.RW(), n, g.out.LPU, ierr);
        EXPECT_EQ(ierr, -1);
        EXPECT_EQ(seen.calls, 0);
        EXPECT_TRUE(g.out.has(" ** ERROR IN BIFURC - CALLED FROM ZERIN:      \n"
                              " ** NOT ENOUGH FREE ELEMENTS TO ALLOCATE \"DIAG\"\n"))
            << g.out.text();
    }
}

TEST(Bifurcation, BnloadRecordLayoutAndSmallValues) {
    Listing f{32, "bnl"};
    Listing out;
    const int position[3] = {3, 1, 2}; // node index 1 stands at position 3 of MOPTNP
    const double v[6] = {0.0, 0.5, 0.0, 0.0, 0.0, 0.25};
    int e = 0;
    BNLFIL(v, position, f.lun(), 12, 6, 1, 3, out.LPU, e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(f.lines(), (std::vector<std::string>{
                             " BNLOAD                 12       0.00000       0.00000       0.00000",
                             "                         3             6       0.00000       0.50000",
                             "                   0.00000       0.00000       0.00000       0.25000"}));
    const double small[6] = {0.0009, 0.0, 0.0, 0.0, 0.0, 0.0};
    // Values this small count as zero, so the node gets no record and no error, and the listing
    // keeps its three lines. The printed form would have shown 0.00090.
    BNLFIL(small, position, f.lun(), 12, 6, 2, 3, out.LPU, e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(f.lines().size(), 3u);
    // the inverse of the renumbering, and an index that is not in it
    const int moptnp[3] = {2, 3, 2};
    int pos[3] = {};
    // Index 1 is not in the list and gets 0. Index 2 stands at positions 1 and 3 and keeps the
    // first; index 3 gets 2.
    bnload_numbers(moptnp, 3, pos);
    EXPECT_EQ(std::vector<int>(pos, pos + 3), (std::vector<int>{0, 1, 2}));
    // Position 0 for node index 1 means that it is not in the renumbering; BNLFIL turns this into
    // an error where a record is needed.
    BNLFIL(v, pos, f.lun(), 12, 6, 1, 3, out.LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(out.has(" ** ERROR IN ROUTINE  B I F U R C - CALLED FROM ZERIN:\n"
                        " ** OCCURED WHEN WRITING TO BIFURCATION LOAD FILE \n"));
}

TEST(Bifurcation, ModeTableInBlocksOfFour) {
    Listing out;
    std::vector<double> vals{1, 2, 3, 4, 5};
    std::vector<double> modes(5 * 6, 0.0);
    // Mode k, counted from 0, has its 1 in row k. The first table row thus reads 1 0 0 0 in the
    // first block and 0 in the second.
    for (int k = 0; k < 5; ++k) modes[k * 6 + k % 6] = 1.0;
    int e = 0;
    PRIMOD(0, 5, 6, vals.data(), modes.data(), out.LPU, e);
    const std::string t = out.text();
    EXPECT_NE(t.find("              1              2              3              4\n"), std::string::npos)
        << t;
    EXPECT_NE(t.find("\n              5\n         0.0000\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\n         1.0000         0.0000         0.0000         0.0000\n"), std::string::npos);
}

TEST(BucklingImperfection, MovesNodesByTheScaledModeThenRebuilds) {
    const std::vector<std::string> order{"ARSTO1 TCOORD 0", "WriUpdCoo", "DTGENC 0", "X_Initiate",
                                         "STIFMA 0"};
    // The factor 0 moves nothing, yet the rebuild has to run through the same calls in the same
    // order.
    for (double fac : {0.04, 0.0}) {
        Fakes f(false);
        Rig g({2.0, 5.0, 9.0}, 4);
        g.seti("iBucMode", 2);
        g.setr("BucFac", fac);
        int e = 0;
        // No bifurc call comes first and EIGMOD is zero, so BuckMode has to find the modes itself;
        // the order list holds none of the stores that BIFURC makes.
        BuckMode(g.W.IW(), g.W.RW(), g.out.LPU, e);
        ASSERT_EQ(e, 0) << g.out.text();
        EXPECT_EQ(seen.calls_made, order);
        // mode 2 is the y translation of node 2: y moves by BucFac
        EXPECT_EQ(g.r("TCOORD", 4), 1.0);
        // The mode's largest entry is 1, so y becomes 2 + 0.04 * 1 = 2.04, and it stays at 2 for
        // the factor 0.
        EXPECT_NEAR(g.r("TCOORD", 5), 2.0 + fac, 1e-7);
        EXPECT_EQ(g.r("TCOORD", 6), 3.0);
    }
    // a mode that was not found: an error line, nothing moved, nothing rebuilt
    Fakes f(false);
    Rig g({2.0, 5.0, 9.0}, 4);
    g.seti("iBucMode", 3);
    int e = 0;
    BuckMode(g.W.IW(), g.W.RW(), g.out.LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(
        g.out.has("\n  *** ERROR IN BuckMode ***\n  Buckling mode     3 not among the     2 modes found\n"))
        << g.out.text();
    EXPECT_TRUE(seen.calls_made.empty());
    EXPECT_EQ(g.r("TCOORD", 4), 1.0);
    EXPECT_EQ(g.r("TCOORD", 5), 2.0);
}

// Two nodes with one equation each (x of node 1 and of node 2), lumped masses 2 and 3.
struct ForceRig : Rig {
    Listing screen{33, "screen"};
    explicit ForceRig(std::vector<double> mass) : Rig({1.0, 1.0}, 2, 0, mass) {
        std::vector<int> meqn(12, 0);
        // Zero-based places: 0 is x of node 1, and 6 is x of node 2, behind the six freedoms of
        // node 1. The zeros left elsewhere mark freedoms without an equation.
        meqn[0] = 1, meqn[6] = 2;
        for (int i = 0; i < 12; ++i) ar_ref<std::int32_t>(W.IW(), W.RW(), "MEQN")(i + 1) = meqn[i];
        // The prefix of the run's files as one character code per integer, padded with blanks; it
        // leads to the name eigrun_EigForce.fem.
        std::vector<int> prefix(256, ' ');
        const std::string p = "eigrun";
        for (std::size_t i = 0; i < p.size(); ++i) prefix[i] = static_cast<unsigned char>(p[i]);
        ints("ICRPRE", prefix);
        // No analysis runs on this rig, so the number of modes is set by hand and the test fills
        // TEIVEC itself.
        seti("NEIG", 1);
        LUNITS.LTO = screen.lun();
    }
};

TEST(InertiaForces, MassTimesStoredModeTimesFactor) {
    Fakes f(false);
    ForceRig g({2.0, 3.0});
    // the solver's scaling (2, 1); stored as (1, 0.5)
    ar_ref<double>(g.W.IW(), g.W.RW(), "TEIVEC")(1) = 2.0;
    ar_ref<double>(g.W.IW(), g.W.RW(), "TEIVEC")(2) = 1.0;
    g.setr("EigFoFac", 2.0);
    // A file left by an earlier, aborted run must not be taken for the result.
    std::remove("eigrun_EigForce.fem");
    int e = 0;
    Eig_Force(g.W.IW(), g.W.RW(), g.out.LPU, e);
    ASSERT_EQ(e, 0) << g.out.text();
    std::ifstream in("eigrun_EigForce.fem");
    std::string all, l;
    while (std::getline(in, l)) all += l + "\n";
    // load case 1: M (1, 0.5) * 2 = (4, 3) along x at the nodes 101 and 102
    std::smatch m;
    ASSERT_TRUE(std::regex_search(all, m, std::regex(" NODELOAD +1 +101 +(\\S+) +(\\S+) +(\\S+)\n"))) << all;
    EXPECT_NEAR(std::stod(m[1]), 4.0, 1e-6);
    EXPECT_NEAR(std::stod(m[2]), 0.0, 1e-12);
    ASSERT_TRUE(std::regex_search(all, m, std::regex(" NODELOAD +1 +102 +(\\S+) +(\\S+) +(\\S+)\n"))) << all;
    EXPECT_NEAR(std::stod(m[1]), 3.0, 1e-6);
    EXPECT_TRUE(g.screen.has("   Calculating Inertia Forces.   \n   Printing \"LoadVector\" on file: \n"
                             "eigrun_EigForce.fem\n"))
        << g.screen.text();
    // Deleted here because the end of the test wants to find no file after the run without masses.
    std::remove("eigrun_EigForce.fem");
    // no mass matrix: a warning, no file
    ForceRig s({});
    s.setr("EigFoFac", 2.0);
    Eig_Force(s.W.IW(), s.W.RW(), s.out.LPU, e);
    EXPECT_EQ(e, 0);
    EXPECT_TRUE(s.out.has("  *** WARNING IN Eig_Force ***"));
    EXPECT_FALSE(std::ifstream("eigrun_EigForce.fem").good());
}

} // namespace
} // namespace zerin

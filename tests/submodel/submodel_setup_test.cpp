// The set-up of shell sub-models in the model phase and its parts: the one-element input model of a
// beam and of its loads, the sub-model driver's set-up, compaction and failures, and the gathering of
// two sub-models into RWL and RWL2. The model: beam 1 from (0, 0, 0) to (0, 10, 0) along global y and
// beam 2 from (0, 10, 0) to (10, 10, 0), both tubes D 1.0, t 0.02.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "elements/fibre/fibre_beam.hpp"
#include "platform/edit.hpp"
#include "submodel/input_model.hpp"
#include "submodel/submodel_beam.hpp"
#include "submodel/submodel_driver.hpp"
#include "submodel/submodel_setup.hpp"
#include "submodel_fixture.hpp"
#include "support/listing.hpp"
#include "support/phase_run.hpp"
#include "workarray/array_access.hpp"
#include "workarray/dms.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "workarray/work_checks.hpp"

namespace zerin {
namespace {

using testing::capture_text;
using testing::Listing;

TEST(SubmodelSetup, GeomidGivesMidSurfaceDimensions) {
    double tube[3] = {1.0, 1.0, 0.02};
    GEOMID(tube, 1);
    EXPECT_DOUBLE_EQ(tube[0], 0.98);
    EXPECT_DOUBLE_EQ(tube[1], 0.98);
    EXPECT_DOUBLE_EQ(tube[2], 0.02);
    double ip[6] = {0.5, 0.2, 0.01, 0.02, 0.2, 0.03}; // height less half the two flanges
    GEOMID(ip, 2);
    EXPECT_DOUBLE_EQ(ip[0], 0.475);
    double box[5] = {0.6, 0.02, 0.03, 0.05, 0.4}; // height less half the flanges, width less the web
    GEOMID(box, 3);
    EXPECT_DOUBLE_EQ(box[0], 0.56);
    EXPECT_DOUBLE_EQ(box[4], 0.38);
    double other[2] = {0.3, 0.1};
    GEOMID(other, 5);
    EXPECT_EQ(other[0], 0.3);
}

// A beam of length 10 along global y lies in its own local system: node 1 at the origin, node 2 at
// (10, 0, 0); X_INI keeps the global ends; all twelve boundary codes 4; a tube at mid-surface.
TEST(SubmodelSetup, BeamInputModelInItsLocalSystem) {
    SubRun run("SUBSHELL 1\nSUBSHELL 2\n");
    ASSERT_EQ(run.inppro(), 0) << run.listing();
    SubSpace s;
    ASSERT_EQ(build(run, s, 1, 1), 0) << run.listing();
    const std::vector<double> x(s.r("TCOORD").data(), s.r("TCOORD").data() + 6);
    const std::vector<double> want = {0, 0, 0, 10, 0, 0};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(x[k], want[k], 1e-12) << k;
    const std::vector<double> xini = {0, 0, 0, 0, 10, 0};
    for (int k = 1; k <= 6; ++k) EXPECT_DOUBLE_EQ(s.r("X_INI")(k), xini[k - 1]) << k;
    EXPECT_EQ(s.get("LOCFLAG"), 1);
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(s.i("NBOUN")(k), 4) << k;
    // PIPE 1.0 0.02 is stored (D - 2t, D, t): words 2 and 3 become D - t and t
    EXPECT_DOUBLE_EQ(s.r("TCRGEO")(2), 0.98);
    EXPECT_DOUBLE_EQ(s.r("TCRGEO")(3), 0.02);
    EXPECT_EQ(s.i("MESHPR")(1), 4);
    EXPECT_EQ(s.i("MESHPR")(2), 16);
    EXPECT_EQ((I{s.get("NNP"), s.get("NEL"), s.get("NBEAM"), s.get("NWMNPC")}), (I{2, 1, 1, 2}));
    // the SUBSHELL defaults in the store; a name nobody wrote reads as 0
    EXPECT_EQ((I{s.get("iModel"), s.get("iShElm"), s.get("iShMat"), s.get("IMSHTY"), s.get("iMshTy")}),
              (I{1, 30, 6, 4, 4}));
    EXPECT_NEAR(s.getr("ERRMAX"), 0.02, 1e-7);
    EXPECT_EQ(s.get("NOSUCHNM"), 0);
    // the transformation: local x along global y
    EXPECT_NEAR(s.r("TRANS0")(4), 1.0, 1e-12); // T(1, 2)
}

// Load cases 1, 2, 1 with only the third on element 2: one entry of its own, two load cases.
TEST(SubmodelSetup, OwnLoadEntriesAndAllLoadCases) {
    SubRun run("SUBSHELL 1\nSUBSHELL 2\n"
               "VRK_LOAD 1 1 0 0 0 1 0.5 0.5 2.0 0.5\n"
               "VRK_LOAD 2 1 0 0 0 1 0.5 0.5 2.0 0.5\n"
               "VRK_LOAD 1 2 0 0 0 1 0.7 0.5 2.0 0.5\n");
    ASSERT_EQ(run.inppro(), 0) << run.listing();
    SubSpace s;
    ASSERT_EQ(build(run, s, 2, 2), 0) << run.listing();
    EXPECT_EQ(s.get("NVRKLOA"), 1);
    EXPECT_EQ(s.get("NLDCS"), 2);
    EXPECT_DOUBLE_EQ(s.r("VRKLOA")(7), 0.7);
    EXPECT_DOUBLE_EQ(s.r("VRKLOA")(2), 2.0);
}

// The whole set-up: two equal sub-models one after the other in RWL, MELMOD 2, the report.
TEST(SubmodelSetup, TwoSubmodelsGatheredIntoRwl) {
    SubRun run("SUBSHELL 1\nSUBSHELL 2\n");
    int flag = -9;
    const std::string screen = capture_text(6, [&] { flag = run.inppro(); });
    ASSERT_EQ(flag, 0) << run.listing();
    const Ref1<std::int32_t> mpsub = run.i("MPSUB");
    const int first = mpsub(2) - 1;
    EXPECT_GT(first, 0);
    EXPECT_EQ(first % 500, 0); // half a compacted size, a multiple of 1,000 words
    EXPECT_EQ(mpsub(3) - mpsub(2), first);
    EXPECT_EQ(ar_len(run.IW(), "RWL"), mpsub(3) - 1);
    EXPECT_EQ(run.get("NWRWL"), mpsub(3) - 1);
    EXPECT_EQ(ar_len(run.IW(), "RWL2"), run.i("MPSUB2")(3) - 1);
    EXPECT_EQ(run.i("MELMOD")(1), 2);
    EXPECT_EQ(run.i("MELMOD")(2), 2);
    EXPECT_EQ(ar_info(run.IW(), "VRKSCR").pos, 0);
    EXPECT_EQ(ar_info(run.IW(), "TSCRA").pos, 0);
    for (const char* line : {" =========== Used Workspace ===========", " Rwl /Tscra                  : ",
                             " Rwl2/Tscra2                 : ", " Rwl+Rwl2 ( must be < 45% )  : ",
                             " ------- Entering VORKEL -------- ", " ------- Leaving  VORKEL -------- "})
        EXPECT_NE(screen.find(line), std::string::npos) << line << screen;
    // RWL carries the sub-model state: it is stored with every restart step
    int e = 0, irec = 0, it = 0, iw = 0, il = 0, ic = 0, s1 = 0, s2 = 0, s3 = 0, ir = 0;
    std::string type, cls;
    ARKEYS(run.IW(), "RWL", 0, irec, it, iw, il, ic, s1, s2, s3, ir, type, cls, 0, e);
    EXPECT_EQ(cls, "S+RS");
}

// With 36,800 free doubles two sub-models of 7,500 + 1,000 and 7,500 + 839 doubles (the second RWL2
// slice is what is left of TSCRA2's 1,840 doubles) need 16,839 / 36,800 = 46 % of the free space: the
// report says so and the booking of RWL2 fails. The sub-program work space (a tenth of the free space)
// holds the mesher's arrays for the coarsest tube mesh only.
TEST(SubmodelSetup, MoreThanFortyFivePercentFails) {
    SubRun run("SUBSHELL 1\nSUBSHELL 2\n");
    ASSERT_EQ(run.inppro(), 0) << run.listing();
    int e = 0, pos = 0;
    ARFREE(run.IW(), "RWL", "NOCLEAN", 0, e);
    ARFREE(run.IW(), "RWL2", "NOCLEAN", 0, e);
    book_zeroed(run.IW(), "MESHPR", 10, "SCRA", "IN", 0, e);
    // the coarsest tube mesh (one ring of 8 panels), which fits in the small sub-program work space
    for (int k = 0; k < 10; ++k) run.i("MESHPR")(k + 1) = k % 5 == 0 ? 1 : k % 5 == 1 ? 8 : 0;
    ARBOOK(run.IW(), "MSCRA", pos, IWFREE(run.IW()) - 340000, "SKIP", "IN", 0, e);
    ASSERT_EQ(e, 0);
    ASSERT_EQ(IWFREE(run.IW()) / 2, 170000);
    Listing lst(23);
    const std::string screen = capture_text(6, [&] { VRK000(run.IW(), run.RW(), 23, e); });
    EXPECT_EQ(e, -1);
    // two shell models compacted to 81000 words each (the analysis arrays included) and their result
    // arrays of 5000 words, of a space of 2 x 170000 words: 172000 / 340000 = 51 %
    EXPECT_NE(screen.find(" Rwl+Rwl2 ( must be < 45% )  :  51%"), std::string::npos) << screen;
    EXPECT_NE(lst.text().find("\n  *** ERROR IN VRK000 ***\n"), std::string::npos) << screen;
}

TEST(SubmodelSetup, VorkelSetupReportsSizesAndCompacts) {
    SubRun run("SUBSHELL 1\nSUBSHELL 2\n");
    ASSERT_EQ(run.inppro(), 0) << run.listing();
    SubSpace s;
    ASSERT_EQ(build(run, s, 1, 1), 0);
    // room for the analysis arrays of the tube's shell model (about 514,000 words in use)
    std::vector<double> wl(400000), wl2(20000);
    int niwl = 800000, niwl2 = 40000, rc = -9;
    const std::string screen = capture_text(6, [&] {
        rc = VORKEL(s.IWS(), s.RWS(), s.nws(), reinterpret_cast<std::int32_t*>(wl.data()), wl.data(), niwl,
                    reinterpret_cast<std::int32_t*>(wl2.data()), wl2.data(), niwl2, 100);
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(niwl % 1000, 0);
    EXPECT_LT(niwl, 800000);
    EXPECT_EQ(niwl2 % 1000, 0);
    const std::string head = "\n ------- Entering VORKEL -------- \n Size of  IW    :     400000\n"
                             " Size of  IWL   :     800000\n Size of  IWL2  :      40000\n";
    EXPECT_EQ(screen.substr(0, head.size()), head);
    const std::string tail =
        "\n ------- Leaving  VORKEL -------- \n Size of  IW    :   400000\n Size of  IWL   : " +
        ed::I(niwl, 8) + "\n Size of  IWL2  : " + ed::I(niwl2, 8) + "\n";
    ASSERT_GE(screen.size(), tail.size());
    EXPECT_EQ(screen.substr(screen.size() - tail.size()), tail);
    EXPECT_NE(screen.find("Size of Local IW  before move: "), std::string::npos);
    EXPECT_NE(screen.find("Size of Local IW2 after  move: "), std::string::npos);
}

TEST(SubmodelSetup, VorkelOtherTasks) {
    std::vector<double> a(1000), b(1000), c(1000);
    auto iw = [](std::vector<double>& v) { return reinterpret_cast<std::int32_t*>(v.data()); };
    int n2 = 2000, n3 = 2000;
    {
        // stiffness: the step's error count, nothing from VORKEL itself
        int rc = 0;
        Listing lst(17);
        const std::string screen = capture_text(
            6, [&] { rc = VORKEL(iw(a), a.data(), 2000, iw(b), b.data(), n2, iw(c), c.data(), n3, 200); });
        EXPECT_EQ(rc, -1);
        EXPECT_EQ(screen, "");
        EXPECT_EQ(lst.text().find("V O R K E L"), std::string::npos);
    }
    // update, the step's end (the shells commit and give their results) and an unknown task
    for (int task : {300, 400, 401}) {
        int rc = 0;
        Listing lst(17);
        const std::string screen = capture_text(
            6, [&] { rc = VORKEL(iw(a), a.data(), 2000, iw(b), b.data(), n2, iw(c), c.data(), n3, task); });
        EXPECT_EQ(rc, -1) << task;
        const std::string banner =
            "\n\n\n  ========  V O R K E L    A N A L Y S I S    F A I L E D    ========\n";
        EXPECT_EQ(screen, banner) << task;
        EXPECT_NE(lst.text().find(banner), std::string::npos) << task;
    }
}

// First free word 123,456 gives 132,000 words; 4,999 gives 6,000; a size below the used space is
// refused by DMSUPD and leaves the recorded size.
TEST(SubmodelSetup, ShrinkRoundsToThousandsPlusReserve) {
    std::vector<double> a(100000), b(10000);
    std::int32_t* iwl = reinterpret_cast<std::int32_t*>(a.data());
    std::int32_t* iwl2 = reinterpret_cast<std::int32_t*>(b.data());
    int e = 0;
    IniDMS2(iwl, 200000, 150, 17, e);
    IniDMS2(iwl2, 20000, 20, 17, e);
    ASSERT_EQ(e, 0);
    int pos = 0;
    ARBOOK(iwl, "FILL", pos, 123456 - DMSGET(iwl, 4), "SKIP", "IN", 17, e);
    ARBOOK(iwl2, "FILL", pos, 4999 - DMSGET(iwl2, 4), "SKIP", "IN", 17, e);
    ASSERT_EQ(e, 0);
    ASSERT_EQ(DMSGET(iwl, 4), 123456);
    int niwl = 200000, niwl2 = 20000;
    const std::string screen = capture_text(6, [&] { VRK_Shrink_IW(iwl, niwl, iwl2, niwl2, 17, e); });
    EXPECT_EQ(e, 0);
    EXPECT_EQ(niwl, 132000);
    EXPECT_EQ(niwl2, 6000);
    EXPECT_EQ(DMSGET(iwl, 5), 132000);
    EXPECT_EQ(screen, "\n\nSize of Local IW  before move:  132000\nSize of Local IW2 before move:    6000\n\n"
                      "Size of Local IW  after  move:  132000\nSize of Local IW2 after  move:    6000\n\n\n");
    Listing lst(17);
    DMSSET(iwl, 17, 2);
    DMSUPD(iwl, 100000);
    EXPECT_EQ(DMSGET(iwl, 5), 132000);
    EXPECT_EQ(DMSSTA(iwl), -1);
    EXPECT_EQ(lst.text(),
              "\n  *** ERROR IN DMSUPD ***\n    Attempt to update the size of the work array \n"
              "               to an illegal size                \n"
              "    Current size of work array :    132000\n    Suggested new size         :    100000\n"
              "    Used work space            :    123455\n");
}

// The beam side: a beam with SUBSHELL 1 asks its sub-model for its stiffness and its update through
// the exchange work array, which is gone after every call.
struct BeamCall {
    SubRun run;
    std::vector<double> k = std::vector<double>(144), f = std::vector<double>(12),
                        s0 = std::vector<double>(12);
    std::vector<double> lc{0.0}, bpr = std::vector<double>(9);
    explicit BeamCall(const std::string& extra = "") : run("SUBSHELL 1\n" + extra) {
        EXPECT_EQ(capture_text(6, [&] { EXPECT_EQ(run.inppro(), 0) << run.listing(); }).empty(), false);
        int e = 0;
        const int nnp = run.get("NNP"), nel = run.get("NEL");
        for (const char* name : {"U", "DU"})
            if (ar_info(run.IW(), name).pos <= 0) book_zeroed(run.IW(), name, 6LL * nnp, "SCRA", "RE", 0, e);
        for (const char* name : {"UL", "DUL"})
            if (ar_info(run.IW(), name).pos <= 0) book_zeroed(run.IW(), name, 12LL * nel, "SCRA", "RE", 0, e);
        if (ar_info(run.IW(), "TNROT").pos <= 0)
            book_zeroed(run.IW(), "TNROT", 9LL * nnp, "SCRA", "RE", 0, e);
        for (int n = 0; n < nnp; ++n)
            for (int d : {1, 5, 9}) r("TNROT")(9 * n + d) = 1.0;
        EXPECT_EQ(e, 0);
    }
    Ref1<double> r(const char* name) { return ar_ref<double>(run.IW(), run.RW(), name); }
    std::vector<double> rwl2() {
        const Ref1<double> a = r("RWL2");
        return std::vector<double>(a.data(), a.data() + ar_len(run.IW(), "RWL2"));
    }
    int call(int iel, const char* word, int lpu = 17) {
        int e = 0;
        const std::string w = (word + std::string(40, ' ')).substr(0, 40);
        capture_text(6, [&] {
            VRK100(run.IW(), run.RW(), iel, w, k.data(), f.data(), s0.data(), lc.data(), bpr.data(), lpu, e);
        });
        EXPECT_EQ(ar_info(run.IW(), "VRKSCR").pos, 0) << word;
        return e;
    }
};

TEST(SubmodelBeam, StiffnessAndUpdateThroughTheExchangeArray) {
    BeamCall b;
    Listing lst(17);
    const std::vector<double> before = b.rwl2();
    b.bpr[1] = 1.0;
    ASSERT_EQ(b.call(1, "**Calculate stiffness**"), 0) << lst.text();
    // the 10 m tube along global y: EA/L = 1.29308e9 within 3 % (four rings of sixteen facets)
    EXPECT_NEAR(b.k[0], 1.29308e9, 0.03 * 1.29308e9);
    for (int a = 0; a < 12; ++a)
        for (int c = 0; c < a; ++c) EXPECT_NEAR(b.k[12 * c + a], b.k[12 * a + c], 1e-8 * b.k[0]);
    EXPECT_EQ(b.bpr[2], 1.0);
    EXPECT_EQ(b.rwl2(), before); // a stiffness call leaves the result work array alone
    const double kax = b.k[0];
    // end 2 pulled 1e-5 m along the beam
    b.r("U")(6 + 2) = b.r("DU")(6 + 2) = 1e-5;
    ASSERT_EQ(b.call(1, "**Update**"), 0) << lst.text();
    EXPECT_NEAR(std::hypot(b.f[6], b.f[7], b.f[8]), kax * 1e-5, 1e-3 * kax * 1e-5);
    // the frame the beam receives: its axis still along global y
    EXPECT_NEAR(std::fabs(b.k[3]), 1.0, 1e-12);
    EXPECT_NE(b.rwl2(), before); // an update refreshes it
}

TEST(SubmodelBeam, RefusedCalls) {
    BeamCall b;
    {
        Listing lst(17);
        const std::vector<double> rwl(b.r("RWL").data(), b.r("RWL").data() + ar_len(b.run.IW(), "RWL"));
        EXPECT_EQ(b.call(1, "**Update totals**"), -1);
        EXPECT_EQ(lst.text(), "\n  *** ERROR IN VRK100 ***\n\n  *** Unknown Messagee **Update totals**\n");
        EXPECT_EQ(std::memcmp(rwl.data(), b.r("RWL").data(), 8 * rwl.size()), 0); // words, not reals
    }
    {
        Listing lst(17);
        EXPECT_EQ(b.call(2, "**Calculate stiffness**"), -1); // beam 2 has no sub-model
        EXPECT_EQ(lst.text(), "\n  *** ERROR IN VRK100 ***\n");
    }
    {
        // a sub-model with three support points (a plate's) is refused before anything is written
        double* rwl = b.r("RWL").data();
        std::int32_t* iwl = reinterpret_cast<std::int32_t*>(rwl);
        int e = 0;
        PTSTRU(ar_ref<std::int32_t>(iwl, rwl, "MSTRU").data(), "NNPSUP", 3, 0, e);
        const std::vector<double> rwl0(rwl, rwl + ar_len(b.run.IW(), "RWL"));
        Listing lst(17);
        EXPECT_EQ(b.call(1, "**Calculate stiffness**"), -1);
        EXPECT_EQ(lst.text(), "\n  *** ERROR IN VRK100 ***\n");
        EXPECT_EQ(std::memcmp(rwl0.data(), b.r("RWL").data(), 8 * rwl0.size()), 0);
        EXPECT_EQ(b.k[0], 0.0);
    }
}

// What the beam element receives from its sub-model, called as the beam calls it: after a stiffness
// call its force vector holds the condensed out-of-balance force (not the internal forces) and its
// correction vector the condensed load increment. Beam 1 (along global y) carries a patch load of
// case 1 with the total force (0, 0, -6000) N on the shell; the factor list hands case 1 at 1.0.
TEST(SubmodelBeam, WhatTheBeamReceives) {
    BeamCall b("VRK_LOAD 1 1 0.0 0.0 -6000.0 1 3.75 90.0 2.5 0.5131268 1.5\n");
    const SubmodelBeamServices saved = SUBBSV;
    SUBBSV.VRK100 = VRK100;
    Listing lst(17);
    std::vector<double> k(144), f(12, 7.0), s(12, 7.0);
    const std::vector<double> lc = {1.0, 1.0, 1.0};
    int global = -1, e = 0;
    capture_text(6, [&] {
        Beam21(1, b.run.IW(), b.run.RW(), k.data(), f.data(), s.data(), lc.data(), global, 17, e);
    });
    ASSERT_EQ(e, 0) << lst.text();
    EXPECT_EQ(global, 0); // the sub-model answers in beam axes
    EXPECT_NEAR(k[0], 1.29308e9, 0.03 * 1.29308e9);
    // at rest nothing is out of balance
    for (int d = 0; d < 12; ++d) EXPECT_NEAR(f[d], 0.0, 1e-6) << d;
    // the load increment condensed onto the two ends carries the whole patch force (equilibrium):
    // 6000 N across the beam, nothing along its axis (value 1 of each end)
    double sum[3] = {};
    for (int c = 0; c < 3; ++c) sum[c] = s[c] + s[6 + c];
    EXPECT_NEAR(std::hypot(sum[0], sum[1], sum[2]), 6000.0, 1e-6 * 6000.0);
    EXPECT_NEAR(sum[0], 0.0, 1e-6 * 6000.0);

    SUBBSV = saved;
}

// The beam's end 2 stretched 1e-5 m along the beam (global y), no load increment handed: the update
// hands back the end forces, K11 x 1e-5 in tension; the next stiffness call hands the condensed
// out-of-balance force, never those internal forces. Without equilibrium correction (a sub-model
// without loads) it is zero; a sub-model with a load switches the correction on, and with no load
// applied yet it is the load (none) less the end forces: +K11 x 1e-5 at end 1, -K11 x 1e-5 at end 2.
// A beam that took it for its internal forces would count the stretch with the wrong sign.
TEST(SubmodelBeam, OutOfBalanceForceAfterAStretch) {
    const SubmodelBeamServices saved = SUBBSV;
    SUBBSV.VRK100 = VRK100;
    for (const bool corrected : {false, true}) {
        BeamCall b(corrected ? "VRK_LOAD 1 1 0.0 0.0 -6000.0 1 3.75 90.0 2.5 0.5131268 1.5\n" : "");
        Listing lst(17);
        std::vector<double> k(144), f(12), s(12), trot(9);
        const std::vector<double> none = {0.0}, aux = {1.0, 1.0};
        int global = -1, event = -1, e = 0;
        auto stiffness = [&] {
            capture_text(6, [&] {
                Beam21(1, b.run.IW(), b.run.RW(), k.data(), f.data(), s.data(), none.data(), global, 17, e);
            });
        };
        stiffness();
        ASSERT_EQ(e, 0) << lst.text();
        const double n = k[0] * 1e-5;
        b.r("U")(6 + 2) = b.r("DU")(6 + 2) = 1e-5;
        capture_text(6, [&] {
            Beam22(1, b.run.IW(), b.run.RW(), event, f.data(), trot.data(), none.data(), aux.data(), 17, e);
        });
        ASSERT_EQ(e, 0) << lst.text();
        EXPECT_EQ(event, 0);
        EXPECT_NEAR(f[6], n, 1e-3 * n) << corrected; // end 2 pulled: tension
        EXPECT_NEAR(f[0], -n, 1e-3 * n) << corrected;
        EXPECT_NEAR(std::fabs(trot[3]), 1.0, 1e-12); // the beam axis is still global y
        b.r("DU")(6 + 2) = 0.0;
        stiffness();
        ASSERT_EQ(e, 0) << lst.text();
        EXPECT_NEAR(f[0], corrected ? n : 0.0, 1e-3 * n) << corrected;
        EXPECT_NEAR(f[6], corrected ? -n : 0.0, 1e-3 * n) << corrected;
        for (int d : {1, 2, 7, 8}) EXPECT_NEAR(f[d], 0.0, 1e-3 * n) << d << corrected;
        for (int d = 0; d < 12; ++d) EXPECT_EQ(s[d], 0.0) << d; // no load increment handed
    }
    SUBBSV = saved;
}

} // namespace
} // namespace zerin

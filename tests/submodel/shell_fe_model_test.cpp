// The shell FE model of a sub-model, on the tube beam of the sub-model fixture (D 1.0, t 0.02, mid-
// surface radius 0.49, 10 m along its local x; MESHPIPE 4 16: 80 vertices on 5 rings of 16, 64
// quadrilaterals, the two end rings of 16 tied) and on small hand-made models. Counts by hand: 80
// mesh nodes + 2 support points; 64 shells + 32 link beams (every tied node lies 0.49 off the axis,
// beyond 0.02 / 10); connectivity 64 x 4 + 32 x 2 = 320; the 16 shells at each end are edge elements.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "submodel/shell_fe_model.hpp"
#include "submodel/shell_mesher.hpp"
#include "submodel_fixture.hpp"
#include "support/console.hpp"
#include "support/listing.hpp"
#include "workarray/dms.hpp"

namespace zerin {
namespace {

using testing::capture_text;
using testing::Listing;

// The tube sub-model meshed and transferred into a shell model work array of its own.
struct Shell {
    SubRun run{"SUBSHELL 1\n"};
    SubSpace s;
    std::vector<double> block = std::vector<double>(200000);
    int nwl = 2 * static_cast<int>(block.size());
    int err = 0;
    std::int32_t* IWL() { return reinterpret_cast<std::int32_t*>(block.data()); }
    double* RWL() { return block.data(); }
    explicit Shell(int cutoff = 0, int zef = 0) {
        EXPECT_EQ(run.inppro(), 0) << run.listing();
        EXPECT_EQ(build(run, s, 1, 1), 0) << run.listing();
        int e = 0;
        PTSTRU(s.i("MSTRU").data(), "iCutOff", cutoff, 0, e);
        PTSTRU(s.i("MSTRU").data(), "IOPZEF", zef, 0, e);
        MKSHLL(s.IWS(), s.RWS(), Listing::LPU, e);
        EXPECT_EQ(e, 0);
    }
    void transfer() { MKSHL4(s.IWS(), s.RWS(), IWL(), RWL(), nwl, Listing::LPU, err); }
    Ref1<std::int32_t> i(const char* name) { return ar_ref<std::int32_t>(IWL(), RWL(), name); }
    Ref1<double> r(const char* name) { return ar_ref<double>(IWL(), RWL(), name); }
    int get(const char* name) {
        int e = 0;
        return GTSTRU(i("MSTRU").data(), name, 0, e);
    }
};

TEST(ShellFeModel, TubeNodesElementsSectionsAndLinks) {
    Shell t;
    t.transfer();
    ASSERT_EQ(t.err, 0);
    EXPECT_EQ(t.get("NNP"), 82);
    EXPECT_EQ(t.get("NEL"), 96);
    EXPECT_EQ(t.get("NNPSUP"), 2);
    EXPECT_EQ(t.get("NELSUP"), 32);
    EXPECT_EQ(t.get("NBEAM"), 32);
    EXPECT_EQ(t.get("NCEQ"), 0);
    EXPECT_EQ(t.get("NELEDG"), 32);
    EXPECT_EQ(t.get("NMA"), 2);
    EXPECT_EQ(t.get("NGE"), 2);
    EXPECT_EQ(t.get("IDPROG"), 11);
    EXPECT_EQ(t.get("iEndBeam"), 16);
    EXPECT_EQ(t.get("NWMNPC"), 320);
    EXPECT_EQ(t.get("MXMAPR"), 10);
    EXPECT_EQ(t.get("LPUZEF"), 16);
    // numbering: mesh nodes 10001..10080, support points 10081, 10082 prescribed
    EXPECT_EQ(t.i("MNPEX")(1), 10001);
    EXPECT_EQ(t.i("MNPEX")(80), 10080);
    EXPECT_EQ(t.i("MNPEX")(81), 10081);
    EXPECT_EQ(t.i("MNPEX")(82), 10082);
    for (int j : {81, 82})
        for (int d = 1; d <= 6; ++d) EXPECT_EQ(t.i("NBOUN")(6 * (j - 1) + d), 4);
    EXPECT_EQ(t.i("MEXSUP")(1), 81);
    EXPECT_EQ(t.i("MEXSUP")(2), 82);
    // support points at the beam ends in its local system: (0,0,0) and (10,0,0)
    EXPECT_NEAR(t.r("TCOORD")(3 * 80 + 1), 0.0, 1e-12);
    EXPECT_NEAR(t.r("TCOORD")(3 * 81 + 1), 10.0, 1e-9);
    // shells and sections
    for (int e = 1; e <= 64; ++e) {
        EXPECT_EQ(t.i("MELTYP")(e), 24);
        EXPECT_EQ(t.i("MELGEO")(e), 1);
        EXPECT_EQ(t.i("MELMAT")(e), 1);
        EXPECT_EQ(t.i("MELEX")(e), 10000 + e);
    }
    EXPECT_EQ(t.i("MGETYP")(1), 10);
    EXPECT_NEAR(t.r("TCRGEO")(1), 0.02, 1e-12);
    EXPECT_EQ(t.i("MGETYP")(2), 1);
    EXPECT_NEAR(t.r("TCRGEO")(6), 1.96, 1e-12);
    EXPECT_NEAR(t.r("TCRGEO")(7), 2.0, 1e-12);
    EXPECT_NEAR(t.r("TCRGEO")(8), 0.02, 1e-12);
    // section constants of the link tube: area pi (Do^2 - Di^2) / 4 (the tube routine's pi is held
    // in single precision)
    EXPECT_NEAR(t.r("TGEPA")(6), M_PI * (4.0 - 1.96 * 1.96) / 4.0, 1e-7);
    // materials: E, nu and the yield stress of material 1 survive the narrower store; the link
    // material is a copy of type 10
    EXPECT_EQ(t.i("MATYP")(2), 10);
    EXPECT_DOUBLE_EQ(t.r("TMAPA")(1), 2.1e11);
    for (int w = 1; w <= 10; ++w) EXPECT_EQ(t.r("TMAPA")(10 + w), t.r("TMAPA")(w));
    // link beams 65..96: support point to tied node, the six codes of the tied node 0
    int at0 = 0, at10 = 0;
    for (int e = 65; e <= 96; ++e) {
        EXPECT_EQ(t.i("MELTYP")(e), 16);
        EXPECT_EQ(t.i("MELMAT")(e), 2);
        EXPECT_EQ(t.i("MELGEO")(e), 2);
        EXPECT_EQ(t.i("MELEX")(e), 990000 + e);
        const int p = t.i("MPMNPC")(e);
        EXPECT_EQ(t.i("MPMNPC")(e + 1), p + 2);
        const int k = t.i("MNPC")(p), j = t.i("MNPC")(p + 1);
        for (int d = 1; d <= 6; ++d) EXPECT_EQ(t.i("NBOUN")(6 * (j - 1) + d), 0);
        // rigid-link lever arm: the tied node lies on the ring of radius 0.49 at the support's x
        const double dx = t.r("TCOORD")(3 * (j - 1) + 1) - t.r("TCOORD")(3 * (k - 1) + 1);
        const double y = t.r("CEQDAT")(3 * (j - 1) + 2), z = t.r("CEQDAT")(3 * (j - 1) + 3);
        EXPECT_NEAR(dx, 0.0, 1e-9);
        EXPECT_NEAR(std::hypot(y, z), 0.49, 1e-6);
        EXPECT_NEAR(t.r("CEQDAT")(3 * (j - 1) + 1), k, 0.0);
        (k == 81 ? at0 : at10) += 1;
    }
    EXPECT_EQ(at0, 16);
    EXPECT_EQ(at10, 16);
    // edge elements: slots of the coupled nodes point at the support position in MEXSUP
    const int e1 = t.i("MELEDG")(1);
    EXPECT_EQ(t.i("MELTYP")(e1), 24);
    int filled = 0;
    for (int q = 0; q < 4; ++q) filled += t.r("TELEDG")(3 * q + 1) > 0.5 ? 1 : 0;
    EXPECT_EQ(filled, 2); // a shell at the end has two corners on the end ring
    // the transformation and the load table moved along
    EXPECT_EQ(ar_len(t.IWL(), "TRANSI"), ar_len(t.IWL(), "TRANS0"));
    EXPECT_EQ(t.r("TRANSI")(1), t.r("TRANS0")(1));
}

TEST(ShellFeModel, LinkBeamsByDistanceAndSlots) {
    // node 1 at exactly TOL off the axis, node 2 beyond it, node 3 the support point
    struct Case {
        int slots;
        int nlink, ierr, nceq;
    };
    for (const Case c : {Case{1, 1, 0, 6}, Case{0, 0, -1, 12}}) {
        std::vector<std::int32_t> nboun = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4};
        const std::vector<double> ceqdat = {3, 0.002, 0.0, 3, 0.0, 0.0021, 0, 0, 0};
        std::vector<std::int32_t> mnpc(2 + 2 * c.slots), mpmnpc = {1, 3, 0}, meltyp(2), melmat(2), melex(2),
                                                         melgeo(2);
        mnpc[0] = 1, mnpc[1] = 2;
        int nel = 1 + c.slots, nceq = 12, nlink = -1, e = 0;
        Listing lst(Listing::LPU);
        CEQ2BEAM(nel, c.slots, ceqdat.data(), nboun.data(), mnpc.data(), mpmnpc.data(), meltyp.data(),
                 melmat.data(), melex.data(), melgeo.data(), nceq, 3, 0.002, 7, 5, nlink, 16, Listing::LPU,
                 e);
        EXPECT_EQ(e, c.ierr);
        if (c.ierr != 0) {
            EXPECT_NE(lst.text().find("*** ERROR IN CEQ2BEAM ***"), std::string::npos);
            continue;
        }
        EXPECT_EQ(nlink, 1);
        EXPECT_EQ(nel, 2);
        EXPECT_EQ(nceq, 6);
        EXPECT_EQ(nboun[0], 3); // exactly TOL: still tied
        EXPECT_EQ(nboun[6], 0);
        EXPECT_EQ(mnpc[2], 3);
        EXPECT_EQ(mnpc[3], 2);
        EXPECT_EQ(meltyp[1], 16);
        EXPECT_EQ(melmat[1], 5);
        EXPECT_EQ(melgeo[1], 7);
        EXPECT_EQ(melex[1], 990002);
    }
}

TEST(ShellFeModel, NearestSupportPointAndDistinctThicknesses) {
    // node 1 at x = 5 between supports at 0 and 10: the earlier one
    std::vector<double> x = {5, 0, 0, 0, 0, 0, 10, 0, 0};
    EXPECT_EQ(GTMNOD(1, x.data(), 3, 2, x.data() + 3), 2);
    x[0] = 6.0;
    EXPECT_EQ(GTMNOD(1, x.data(), 3, 2, x.data() + 3), 3);
    std::vector<double> many(3 * 101, 0.0);
    EXPECT_EQ(GTMNOD(1, x.data(), 102, 101, many.data()), 0);
    // a tied node whose nearest point is not prescribed fails the coupling
    const std::vector<std::int32_t> nboun = {3, 3, 3, 3, 3, 3, 0, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4};
    std::vector<double> ceqdat(9), loc(9);
    int e = 0;
    Listing lst(Listing::LPU);
    CEQVRK(3, 2, nboun.data(), x.data(), x.data() + 3, ceqdat.data(), loc.data(), Listing::LPU, e);
    EXPECT_EQ(e, 0); // x = 6: node 3, prescribed
    x[0] = 4.0;
    CEQVRK(3, 2, nboun.data(), x.data(), x.data() + 3, ceqdat.data(), loc.data(), Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_NE(lst.text().find("*** ERROR IN CEQVRK ***"), std::string::npos);
    // thicknesses within one part in 100,000 share a value
    const double a[] = {0.02, 0.0200001, 0.0200003, 0.03, 0.0, 0.0};
    double b[6] = {};
    int m = 0;
    DSTVAL(a, 6, b, m);
    EXPECT_EQ(m, 4);
    EXPECT_EQ(b[2], 0.03);
    EXPECT_EQ(b[3], 0.0);
}

TEST(ShellFeModel, QuadrilateralsSplitIntoTriangles) {
    std::vector<std::int32_t> type = {24, 16}, conn = {1, 2, 3, 4, 5, 6}, ptr = {1, 5, 7};
    std::vector<std::int32_t> parent(3), mnpc(8), mp(4), melex(3);
    int nout = 0, e = 0;
    Q42TRI(2, nout, type.data(), parent.data(), conn.data(), ptr.data(), mnpc.data(), mp.data(), melex.data(),
           e);
    EXPECT_EQ(nout, 3);
    EXPECT_EQ(mnpc, std::vector<std::int32_t>({1, 2, 3, 3, 4, 1, 5, 6}));
    EXPECT_EQ(mp, std::vector<std::int32_t>({1, 4, 7, 9}));
    EXPECT_EQ(parent, std::vector<std::int32_t>({1, 1, 2}));
    EXPECT_EQ(type[0], 25);
}

TEST(ShellFeModel, TrianglesNumberedTwoPerPolygon) {
    Shell t;
    int e = 0;
    PTSTRU(t.s.i("MSTRU").data(), "IMSHTY", 3, 0, e);
    t.transfer();
    ASSERT_EQ(t.err, 0);
    EXPECT_EQ(t.get("NEL"), 128 + 32);
    EXPECT_EQ(t.get("NWMNPC"), 128 * 3 + 64);
    for (int k = 1; k <= 128; ++k) {
        EXPECT_EQ(t.i("MELTYP")(k), 25);
        EXPECT_EQ(t.i("MELEX")(k), 10000 + k);
    }
}

TEST(ShellFeModel, LoadTableCopiedByLength) {
    Shell t;
    t.transfer();
    ASSERT_EQ(t.err, 0);
    // an existing table of another length is replaced, one of the same length overwritten in place
    int e = 0, pos = 0;
    ARFREE(t.IWL(), "VRKLOA", "NOCLEAN", Listing::LPU, e);
    ARBOOK(t.IWL(), "VRKLOA", pos, 7, "STRU", "RE", Listing::LPU, e);
    ARFREE(t.s.IWS(), "VRKLOA", "NOCLEAN", Listing::LPU, e);
    ARBOOK(t.s.IWS(), "VRKLOA", pos, 3, "STRU", "RE", Listing::LPU, e);
    for (int k = 1; k <= 3; ++k) t.s.r("VRKLOA")(k) = 10.0 * k;
    ARCOPY(t.s.IWS(), t.s.RWS(), t.IWL(), t.RWL(), "VRKLOA", "Diff", Listing::LPU, e);
    ASSERT_EQ(e, 0);
    EXPECT_EQ(ar_len(t.IWL(), "VRKLOA"), 3);
    EXPECT_EQ(t.r("VRKLOA")(3), 30.0);
    const int before = ar_info(t.IWL(), "VRKLOA").pos;
    t.s.r("VRKLOA")(2) = -1.0;
    ARCOPY(t.s.IWS(), t.s.RWS(), t.IWL(), t.RWL(), "VRKLOA", "Diff", Listing::LPU, e);
    EXPECT_EQ(ar_info(t.IWL(), "VRKLOA").pos, before);
    EXPECT_EQ(t.r("VRKLOA")(2), -1.0);
}

// The transfer with the keyboard answer ANSWER; SCREEN := the screen; returns the code the run ends
// with (99 when it does not end).
int export_run(Shell& t, const std::string& answer, std::string& screen) {
    std::ofstream("zef_in.txt") << answer << "\n";
    int code = 99;
    {
        testing::Console con("zef_in.txt", "zef_out.txt");
        try {
            t.transfer();
        } catch (const RunAbort& a) {
            code = a.code();
        }
    }
    units_close_all();
    std::ifstream scr("zef_out.txt");
    screen.assign(std::istreambuf_iterator<char>(scr), {});
    return code;
}

// The cut-off with the region typed on the keyboard; returns the screen.
std::string cut(Shell& t, const std::string& answer) {
    std::string screen;
    export_run(t, answer, screen);
    return screen;
}

TEST(ShellFeModel, CutOffRemovesTheSectorAndItsOwnNodes) {
    // the vertices of a ring lie every 22.5 degrees from angle 0: the shell centres of the first
    // band (x 0 .. 2.5, centre 1.25) at 11.25 + 22.5 k; -15 .. 15 holds two of them, 350 .. 10 none
    struct Case {
        const char* region;
        int nel, nnp;
    };
    for (const Case c : {Case{"0 2 -15 15", 62 + 31, 81}, Case{"0 2 345 15", 62 + 31, 81},
                         Case{"0 2 350 10", 64 + 32, 82}, Case{"20 30 0 360", 64 + 32, 82}}) {
        Shell t(1);
        const std::string screen = cut(t, c.region);
        ASSERT_EQ(t.err, 0) << c.region;
        EXPECT_NE(screen.find("Give CutOff Coord, x1,x2, phi1, phi2 :  "), std::string::npos);
        EXPECT_EQ(t.get("NEL"), c.nel) << c.region;
        EXPECT_EQ(t.get("NNP"), c.nnp) << c.region;
        // the support points keep their numbers and stay the last nodes
        EXPECT_EQ(t.i("MNPEX")(c.nnp - 1), 10081);
        EXPECT_EQ(t.i("MNPEX")(c.nnp), 10082);
        for (int d = 1; d <= 6; ++d) EXPECT_EQ(t.i("NBOUN")(6 * (c.nnp - 1) + d), 4);
    }
}

TEST(ShellFeModel, CutOffRefusesBadAnswersAndAnEmptyModel) {
    for (const char* answer : {"0 2 abc 10", "", "-1 20 0 360"}) {
        Shell t(1);
        Listing lst(Listing::LPU);
        cut(t, answer);
        EXPECT_EQ(t.err, -1) << answer;
        EXPECT_NE(lst.text().find("*** ERROR IN LIMMOD ***"), std::string::npos) << answer;
        EXPECT_NE(lst.text().find("***        ERROR IN FAT2SH       ***"), std::string::npos);
    }
}

TEST(ShellFeModel, ZefExportWritesTheShellsAndEndsTheRun) {
    for (int zef : {1, 2}) {
        Shell t(0, zef);
        std::string screen;
        EXPECT_EQ(export_run(t, "subt", screen), 0) << zef;
        EXPECT_NE(screen.find("     ====  Writing  ZEF  File ...      ====\n"), std::string::npos);
        EXPECT_NE(screen.find("ZEF structural file prefix        :  "), std::string::npos);
        EXPECT_NE(screen.find("     ====         Completed            ====\n"), std::string::npos);
        std::ifstream f("subt_zef.fem");
        int quads = 0, beams = 0;
        for (std::string line; std::getline(f, line);) {
            quads += line.rfind(" QUADSHEL ", 0) == 0 ? 1 : 0;
            beams += line.rfind(" BEAM ", 0) == 0 ? 1 : 0;
        }
        EXPECT_EQ(quads, 64) << zef;
        EXPECT_EQ(beams, zef == 2 ? 32 : 0) << zef;
        std::filesystem::remove("subt_zef.fem");
    }
}

TEST(ShellFeModel, LineSpringsKeepQuadrilateralsAndGetTheirOwnMaterial) {
    // two polygons marked as line springs, announced by word 10 of the input section; triangles asked
    // for: the mesh stays four-node
    Shell t;
    int e = 0;
    PTSTRU(t.s.i("MSTRU").data(), "IMSHTY", 3, 0, e);
    t.s.r("TCRGEO")(10) = 2.0;
    for (int w : {3, 9, 11, 12, 13, 14}) t.s.r("TCRGEO")(w) = 100.0 + w;
    const int mxtpar = t.s.get("MXTPAR");
    for (int p : {1, 2}) t.s.i("MTMPEL")((p - 1) * mxtpar + 1) = 241;
    const std::string screen = capture_text(6, [&] { t.transfer(); });
    ASSERT_EQ(t.err, 0);
    EXPECT_NE(screen.find(" N LS Elem :   2"), std::string::npos) << screen;
    EXPECT_EQ(t.get("NEL"), 96);
    EXPECT_EQ(t.get("nSpring"), 2);
    EXPECT_EQ(t.get("NMA"), 4);    // NMA + 3
    EXPECT_EQ(t.get("NGE"), 4);    // thickness, link tube, two line-spring sections
    EXPECT_EQ(t.i("MATYP")(2), 0); // unused
    EXPECT_EQ(t.i("MATYP")(3), 10);
    EXPECT_EQ(t.i("MATYP")(4), 11);
    const std::vector<double> mat4 = {1.0, 111.0, 113.0, 112.0, 114.0, 1.0, 0.0};
    for (int w = 1; w <= 7; ++w) EXPECT_EQ(t.r("TMAPA")(30 + w), mat4[static_cast<std::size_t>(w - 1)]) << w;
    for (int p : {1, 2}) {
        EXPECT_EQ(t.i("MELTYP")(p), 241);
        EXPECT_EQ(t.i("MELMOD")(p), 3);
        EXPECT_EQ(t.i("MELMAT")(p), 4);
        EXPECT_EQ(t.i("MELGEO")(p), 2 + p);
        EXPECT_EQ(t.i("MGETYP")(2 + p), 12);
    }
    const std::vector<double> sec = {1.0, 103.0, 109.0, 109.0, -99.0};
    for (int w = 1; w <= 5; ++w) EXPECT_EQ(t.r("TCRGEO")(15 + w), sec[static_cast<std::size_t>(w - 1)]);
    EXPECT_EQ(t.i("MELTYP")(3), 24);
    EXPECT_EQ(t.i("MELMOD")(3), t.s.get("iModel"));
}

TEST(ShellFeModel, RefusedMeshes) {
    // more line springs than section slots; a thickness of zero
    for (int c = 0; c < 2; ++c) {
        Shell t;
        if (c == 0) {
            t.s.r("TCRGEO")(10) = 1.0;
            const int mxtpar = t.s.get("MXTPAR");
            for (int p : {1, 2}) t.s.i("MTMPEL")((p - 1) * mxtpar + 1) = 241;
        } else {
            const int mxtgeo = t.s.get("MXTGEO");
            const int g = t.s.i("MTMPEL")(3);
            t.s.r("TMPGEO")((g - 1) * mxtgeo + 1) = 1e-21;
        }
        Listing lst(Listing::LPU);
        t.transfer();
        EXPECT_EQ(t.err, -1) << c;
        EXPECT_NE(lst.text().find("\n***        ERROR IN FAT2SH       ***\n"), std::string::npos);
        EXPECT_NE(lst.text().find("***        ERROR IN MKSHL4       ***"), std::string::npos);
    }
}

TEST(ShellFeModel, BoundaryCodesFromTheSixDigits) {
    Shell t;
    // vertex 1 of the middle ring has no tie; give it 100000
    int j = 0;
    for (int v = 1; v <= 80 && j == 0; ++v)
        if (t.s.i("MTBOUN")(v) == 0) j = v;
    ASSERT_GT(j, 0);
    t.s.i("MTBOUN")(j) = 100000;
    t.transfer();
    ASSERT_EQ(t.err, 0);
    const std::vector<int> want = {1, 0, 0, 0, 0, 0};
    for (int d = 1; d <= 6; ++d)
        EXPECT_EQ(t.i("NBOUN")(6 * (j - 1) + d), want[static_cast<std::size_t>(d - 1)]);
}

TEST(ShellFeModel, TooManySupportPointsFailTheCoupling) {
    std::vector<std::int32_t> nboun(6 * 102, 4);
    std::fill_n(nboun.begin(), 6, 3);
    std::vector<double> x(3 * 102, 0.0), ceqdat(3 * 102), loc(3 * 102);
    int e = 0;
    Listing lst(Listing::LPU);
    const std::string screen = capture_text(6, [&] {
        CEQVRK(102, 101, nboun.data(), x.data(), x.data() + 3, ceqdat.data(), loc.data(), Listing::LPU, e);
    });
    EXPECT_EQ(e, -1);
    EXPECT_NE(screen.find("*** ERROR IN GTMNOD ***"), std::string::npos);
    EXPECT_NE(lst.text().find("*** ERROR IN CEQVRK ***"), std::string::npos);
}

TEST(ShellFeModel, ZefExportThatCannotWriteEndsWithMinusOne) {
    Shell t(0, 1);
    std::string screen;
    EXPECT_EQ(export_run(t, "no_such_folder/sub", screen), -1);
    EXPECT_NE(screen.find("     ====     Completed with error     ====\n"), std::string::npos) << screen;
}

TEST(ShellFeModel, CutOffNeverLeavesAZeroNode) {
    // two quadrilaterals sharing the side 2-3; removing the first drops node 1 and 4, keeps 2, 3
    std::vector<std::int32_t> mnpc = {1, 2, 3, 4, 2, 5, 6, 3}, mp = {1, 5, 9},
                              mnpex = {11, 12, 13, 14, 15, 16}, melnp(12), mnelnp(6), melex = {1, 2},
                              meltyp = {24, 24}, melmat = {1, 1}, melloc = {0, 0}, melecc(8), melgeo = {1, 1},
                              nboun(36), skip = {1, 0};
    std::vector<double> x = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 2, 0, 0, 2, 1, 0};
    CutModel c{2,
               6,
               2,
               melgeo.data(),
               mnpc.data(),
               mp.data(),
               mnpex.data(),
               melnp.data(),
               mnelnp.data(),
               melex.data(),
               meltyp.data(),
               melmat.data(),
               melloc.data(),
               melecc.data(),
               nboun.data(),
               x.data()};
    int e = 0;
    SKPCHG(c, skip.data(), Listing::LPU, e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(c.NEL, 1);
    EXPECT_EQ(c.NNP, 4);
    EXPECT_EQ(std::vector<std::int32_t>(mnpex.begin(), mnpex.begin() + 4),
              std::vector<std::int32_t>({12, 13, 15, 16}));
    EXPECT_EQ(std::vector<std::int32_t>(mnpc.begin(), mnpc.begin() + 4),
              std::vector<std::int32_t>({1, 3, 4, 2}));
    EXPECT_EQ(melex[0], 2);
    // a connectivity entry that names no node is refused instead of becoming 0
    std::vector<std::int32_t> bad = {1, 2, 3, 9};
    std::vector<std::int32_t> mp1 = {1, 5}, ex = {1, 2, 3}, lp(3), ln(3), e1 = {1}, t1 = {24}, m1 = {1},
                              l1 = {0}, ec(4), g1 = {1}, nb(18), keep = {0};
    std::vector<double> x1(9);
    CutModel b{1,         3,         1,         g1.data(), bad.data(), mp1.data(), ex.data(), lp.data(),
               ln.data(), e1.data(), t1.data(), m1.data(), l1.data(),  ec.data(),  nb.data(), x1.data()};
    Listing lst(Listing::LPU);
    e = 0;
    const std::string screen = capture_text(6, [&] { SKPCHG(b, keep.data(), Listing::LPU, e); });
    EXPECT_EQ(e, -1);
    EXPECT_NE(screen.find("*zero node*   1"), std::string::npos);
    EXPECT_NE(lst.text().find("*** ERROR IN SKPCHG ***"), std::string::npos);
}

TEST(ShellFeModel, ZefExportWithLineSpringsNamesWhatItCannotWrite) {
    // the ZEF writer has no record for line springs, their sections and materials, nor for the unused
    // material: it names them and the file is not taken for the model analysed
    Shell t(0, 1);
    t.s.r("TCRGEO")(10) = 2.0;
    const int mxtpar = t.s.get("MXTPAR");
    for (int p : {1, 2}) t.s.i("MTMPEL")((p - 1) * mxtpar + 1) = 241;
    Listing lst(Listing::LPU);
    std::string screen;
    const int code = export_run(t, "subls", screen);
    std::filesystem::remove("subls_zef.fem");
    EXPECT_EQ(code, -1);
    for (const char* line : {"   Elements   of type     241 have no ZEF record, not written:       2",
                             "   Geometries of type      12 have no ZEF record, not written:       2",
                             "   Materials  of type      11 have no ZEF record, not written:       1"})
        EXPECT_NE(lst.text().find(line), std::string::npos) << lst.text();
    EXPECT_NE(screen.find("     ====     Completed with error     ====\n"), std::string::npos);
}

TEST(ShellFeModel, TiedNodesWithinTheToleranceKeepTheirCodes) {
    // a coupling tolerance of 1.0 holds the ring radius 0.49: no link beam, the 32 tied nodes keep
    // their six codes 3 and six constraint equations each
    Shell t;
    int e = 0;
    PTTSTR(t.s.i("MSTRU").data(), "TOLMRG", 1.0, 0, e);
    t.transfer();
    ASSERT_EQ(t.err, 0);
    EXPECT_EQ(t.get("NEL"), 64);
    EXPECT_EQ(t.get("NELSUP"), 0);
    EXPECT_EQ(t.get("NCEQ"), 6 * 32);
    EXPECT_EQ(t.get("NELEDG"), 32);
    int tied = 0;
    for (int j = 1; j <= 80; ++j) {
        int threes = 0;
        for (int d = 1; d <= 6; ++d) threes += t.i("NBOUN")(6 * (j - 1) + d) == 3 ? 1 : 0;
        EXPECT_TRUE(threes == 0 || threes == 6) << j;
        tied += threes == 6 ? 1 : 0;
    }
    EXPECT_EQ(tied, 32);
}

} // namespace
} // namespace zerin

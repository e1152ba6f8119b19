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

using testing::Listing;
constexpr int kLpu = Listing::LPU;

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
        MKSHLL(s.IWS(), s.RWS(), kLpu, e);
        EXPECT_EQ(e, 0);
    }
    void transfer() { MKSHL4(s.IWS(), s.RWS(), IWL(), RWL(), nwl, kLpu, err); }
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
        Listing lst(kLpu);
        CEQ2BEAM(nel, c.slots, ceqdat.data(), nboun.data(), mnpc.data(), mpmnpc.data(), meltyp.data(),
                 melmat.data(), melex.data(), melgeo.data(), nceq, 3, 0.002, 7, 5, nlink, 16, kLpu, e);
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
    Listing lst(kLpu);
    CEQVRK(3, 2, nboun.data(), x.data(), x.data() + 3, ceqdat.data(), loc.data(), kLpu, e);
    EXPECT_EQ(e, 0); // x = 6: node 3, prescribed
    x[0] = 4.0;
    CEQVRK(3, 2, nboun.data(), x.data(), x.data() + 3, ceqdat.data(), loc.data(), kLpu, e);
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
    ARFREE(t.IWL(), "VRKLOA", "NOCLEAN", kLpu, e);
    ARBOOK(t.IWL(), "VRKLOA", pos, 7, "STRU", "RE", kLpu, e);
    ARFREE(t.s.IWS(), "VRKLOA", "NOCLEAN", kLpu, e);
    ARBOOK(t.s.IWS(), "VRKLOA", pos, 3, "STRU", "RE", kLpu, e);
    for (int k = 1; k <= 3; ++k) t.s.r("VRKLOA")(k) = 10.0 * k;
    ARCOPY(t.s.IWS(), t.s.RWS(), t.IWL(), t.RWL(), "VRKLOA", "Diff", kLpu, e);
    ASSERT_EQ(e, 0);
    EXPECT_EQ(ar_len(t.IWL(), "VRKLOA"), 3);
    EXPECT_EQ(t.r("VRKLOA")(3), 30.0);
    const int before = ar_info(t.IWL(), "VRKLOA").pos;
    t.s.r("VRKLOA")(2) = -1.0;
    ARCOPY(t.s.IWS(), t.s.RWS(), t.IWL(), t.RWL(), "VRKLOA", "Diff", kLpu, e);
    EXPECT_EQ(ar_info(t.IWL(), "VRKLOA").pos, before);
    EXPECT_EQ(t.r("VRKLOA")(2), -1.0);
}

// The cut-off with the region typed on the keyboard; returns the screen.
std::string cut(Shell& t, const std::string& answer) {
    std::ofstream("cut_in.txt") << answer << "\n";
    {
        testing::Console con("cut_in.txt", "cut_out.txt");
        t.transfer();
    }
    std::ifstream in("cut_out.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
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
        Listing lst(kLpu);
        cut(t, answer);
        EXPECT_EQ(t.err, -1) << answer;
        EXPECT_NE(lst.text().find("*** ERROR IN LIMMOD ***"), std::string::npos) << answer;
        EXPECT_NE(lst.text().find("***        ERROR IN FAT2SH       ***"), std::string::npos);
    }
}

TEST(ShellFeModel, ZefExportWritesTheShellsAndEndsTheRun) {
    for (int zef : {1, 2}) {
        Shell t(0, zef);
        std::ofstream("zef_in.txt") << "subt\n";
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
        EXPECT_EQ(code, 0) << zef;
        std::ifstream scr("zef_out.txt");
        const std::string screen(std::istreambuf_iterator<char>(scr), {});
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

} // namespace
} // namespace zerin

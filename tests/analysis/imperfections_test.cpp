// Automatic imperfections of tube members (reference load, direction, amplitude, the members that
// get none) and the set-up of the ship-impact load cases, against hand calculations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/imperfections.hpp"
#include "common/control_blocks.hpp"
#include "support/listing.hpp"
#include "support/work_space.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

using testing::Listing;

// -- reference load --------------------------------------------------------------------------

struct RefLoadCase {
    const char* what;
    int nlcomb;
    int load;
    std::vector<int> cases; // load cases expected in the sum
};

TEST(ReferenceLoad, IsTheLoadCaseOrTheCasesOfTheCombination) {
    constexpr int nnp = 2, nel = 1, nldcs = 3;
    // case c: nodal word i = 10^(c-1) * (i + 1), line-load word i = -10^(c-1) * (i + 1)
    const auto value = [](int c, int i) { return std::pow(10.0, c - 1) * (i + 1); };
    const std::vector<int> mcomb = {1, 3, 0, 0, 2, 0, 0, 0};
    const RefLoadCase table[] = {
        {"no combinations: load case 2", 0, 2, {2}},
        {"combination 1: cases 1 and 3", 2, 1, {1, 3}},
        {"combination 2: case 2", 2, 2, {2}},
        {"beyond the combinations: load case 3", 2, 3, {3}},
        {"load 0 with combinations: nothing", 2, 0, {}},
        {"load 0 without combinations: nothing", 0, 0, {}},
    };
    for (const RefLoadCase& t : table) {
        std::vector<double> cl(6 * nnp * (nldcs + 1), 99.0), dl(6 * nel * (nldcs + 1), 99.0);
        for (int c = 1; c <= nldcs; ++c) {
            for (int i = 0; i < 6 * nnp; ++i) cl[6 * nnp * c + i] = value(c, i);
            for (int i = 0; i < 6 * nel; ++i) dl[6 * nel * c + i] = -value(c, i);
        }
        int ierr = 0;
        IDFLOA(cl.data(), dl.data(), mcomb.data(), t.nlcomb, nnp, nel, t.load, Listing::LPU, ierr);
        EXPECT_EQ(ierr, 0) << t.what;
        for (int i = 0; i < 6 * nnp; ++i) {
            double want = 0.0;
            for (int c : t.cases) want += value(c, i);
            EXPECT_EQ(cl[i], want) << t.what << " nodal word " << i + 1;
            if (i < 6 * nel) {
                EXPECT_EQ(dl[i], -want) << t.what << " line-load word " << i + 1;
            }
        }
    }
}

// -- automatic imperfections -----------------------------------------------------------------

// A tube of outer diameter 0.5 and wall 0.02, 10 long, E 2.1e11, fy 3.55e8.
constexpr double kD = 0.5, kT = 0.02, kL = 10.0, kE = 2.1e11, kFy = 3.55e8;
const double kA = std::numbers::pi / 4.0 * (kD * kD - (kD - 2 * kT) * (kD - 2 * kT));     // 0.0301593
const double kI = std::numbers::pi / 64.0 * (std::pow(kD, 4) - std::pow(kD - 2 * kT, 4)); // 8.70096e-4
const double kZ = (std::pow(kD, 3) - std::pow(kD - 2 * kT, 3)) / 6.0;                     // 4.61067e-3
constexpr int kMxelre = 20, kMxgepr = 20;

// Axis matrices by columns, rows the local axes.
using Axes = std::vector<double>;
const Axes kAlongX = {1, 0, 0, 0, 1, 0, 0, 0, 1};  // y = global y, z = global z
const Axes kAlongY = {0, -1, 0, 1, 0, 0, 0, 0, 1}; // x = global y, y = -global x, z = global z

// A model of NEL elements, by default all structural tube beams along x without groups and loads.
struct Model {
    int nel, nnp;
    std::vector<int> meltyp, melimp, melgeo, mgetyp = {1, 2}, melpas, mfract, melex;
    std::vector<double> relpa, tgepa, trot, cloadi, dloadi, rindef;
    Model(int nel_, int nnp_)
        : nel(nel_), nnp(nnp_), meltyp(nel, 15), melimp(nel, 0), melgeo(nel, 1), melpas(nel, 0),
          mfract(nel, 0), melex(nel), relpa(kMxelre * nel, 0.0), tgepa(2 * kMxgepr, 0.0),
          cloadi(6 * nnp, 0.0), dloadi(6 * nel, 0.0), rindef(12 * nel, 7.0) {
        for (int e = 0; e < nel; ++e) {
            melex[e] = 100 + e;
            relpa[kMxelre * e + 0] = kL;
            relpa[kMxelre * e + 3] = kE;
            relpa[kMxelre * e + 5] = kFy;
            trot.insert(trot.end(), kAlongX.begin(), kAlongX.end());
        }
        for (int g = 0; g < 2; ++g) { // section 1 a tube, section 2 an I-section with the same words
            tgepa[kMxgepr * g + 0] = kA;
            tgepa[kMxgepr * g + 3] = kI;
            tgepa[kMxgepr * g + 5] = kZ;
        }
    }
    void axes(int e, const Axes& t) { std::copy(t.begin(), t.end(), trot.begin() + 9 * (e - 1)); }
    void line_load(int e, std::vector<double> q) {
        std::copy(q.begin(), q.end(), dloadi.begin() + 6 * (e - 1));
    }
    int run(double sizind, int indpat) {
        int ierr = 0;
        const ImperfectionElements elements{.NEL = nel,
                                            .MXELRE = kMxelre,
                                            .MXGEPR = kMxgepr,
                                            .MELTYP = meltyp.data(),
                                            .MELGEO = melgeo.data(),
                                            .MGETYP = mgetyp.data(),
                                            .MELPAS = melpas.data(),
                                            .MFRACT = mfract.data(),
                                            .RELPA = relpa.data(),
                                            .TGEPA = tgepa.data(),
                                            .MELEX = melex.data(),
                                            .TROT = trot.data()};
        INDEF1(sizind, indpat, nnp, elements, melimp.data(), cloadi.data(), dloadi.data(), rindef.data(),
               Listing::LPU, ierr);
        return ierr;
    }
    // Words 5, 6, 11, 12 of element E's shape.
    std::vector<double> rotations(int e) const {
        const double* r = rindef.data() + 12 * (e - 1);
        return {r[4], r[5], r[10], r[11]};
    }
    bool other_words_zero(int e) const {
        const double* r = rindef.data() + 12 * (e - 1);
        for (int k : {0, 1, 2, 3, 6, 7, 8, 9})
            if (r[k] != 0.0) return false;
        return true;
    }
};

void expect_rotations(const std::vector<double>& got, const std::vector<double>& want,
                      const std::string& what) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k)
        EXPECT_NEAR(got[k], want[k], 1e-12) << what << " word " << k;
}

struct DirectionCase {
    const char* what;
    int indpat;
    Axes axes;
    std::vector<double> line;  // the element's line loads, end 1 then end 2 (global)
    std::vector<double> nodal; // the nodal load of node 1 (global)
    double dy, dz;             // expected direction in element axes
    int flag;                  // expected sign flag
};

// Shape of relative amplitude 0.003 for direction (dy, dz) and sign flag 1 or 2.
std::vector<double> shape(double dy, double dz, int flag) {
    const double p = (flag == 1 ? 1.0 : -1.0) * 0.003 * std::numbers::pi;
    return {-dz * p, dy * p, dz * p, -dy * p};
}

TEST(AutomaticImperfection, DirectionAndSignFollowTheLoad) {
    const DirectionCase table[] = {
        {"equal loads at both ends: end 1, flag 1", 0, kAlongX, {0, 0, 5, 0, 0, 5}, {}, 0, 1, 1},
        {"larger load at end 2: its direction, flag 2", 1, kAlongX, {0, 1, 0, 0, 3, 0}, {}, 1, 0, 2},
        {"larger load at end 1, oblique", 0, kAlongX, {0, 3, -4, 0, 0, 1}, {}, 0.6, -0.8, 1},
        // the own loads cancel in the resultant
        {"pattern 2: the resultant, not the own load", 2, kAlongX, {0, 1, 0, 0, -1, 0}, {0, 0, -2}, 0, -1, 1},
        {"no own load: the resultant's transverse part", 0, kAlongX, {}, {7, 0, 3}, 0, 1, 1},
        {"turned element: global x is local -y", 0, kAlongY, {}, {4, 0, 0}, -1, 0, 1},
        {"no load at all: local y for the first element", 0, kAlongX, {}, {}, 1, 0, 1},
        {"resultant along the member: local y for the first element", 0, kAlongX, {}, {5, 0, 0}, 1, 0, 1},
    };
    for (const DirectionCase& t : table) {
        Model m(1, 2);
        m.axes(1, t.axes);
        if (!t.line.empty()) m.line_load(1, t.line);
        std::copy(t.nodal.begin(), t.nodal.end(), m.cloadi.begin());
        EXPECT_EQ(m.run(0.003, t.indpat), 0) << t.what;
        expect_rotations(m.rotations(1), shape(t.dy, t.dz, t.flag), t.what);
        EXPECT_TRUE(m.other_words_zero(1)) << t.what;
        EXPECT_EQ(m.melimp[0], -1) << t.what;
    }
}

TEST(AutomaticImperfection, AnElementWithoutDirectionKeepsThePreviousOne) {
    // element 1 has its own load in local z; element 2 has none and the resultant lies along it
    Model m(2, 3);
    m.line_load(1, {0, 0, 1, 0, 0, 1});
    m.relpa[0] = 0.0; // element 1 adds nothing to the resultant
    m.cloadi[0] = 9.0;
    ASSERT_EQ(m.run(0.003, 0), 0);
    expect_rotations(m.rotations(1), shape(0, 1, 1), "element 1");
    expect_rotations(m.rotations(2), shape(0, 1, 1), "element 2");
}

TEST(AutomaticImperfection, OnlyStructuralIntactUngroupedTubeBeamsGetOne) {
    struct Skip {
        const char* what;
        void (*set)(Model&);
    };
    const Skip table[] = {
        {"passive", [](Model& m) { m.melpas[1] = 1; }},
        {"fractured", [](Model& m) { m.mfract[1] = 3; }},
        {"fracture found in the step", [](Model& m) { m.mfract[1] = -1; }},
        {"I-section", [](Model& m) { m.melgeo[1] = 2; }},
        {"no section", [](Model& m) { m.melgeo[1] = 0; }},
        {"imperfection group", [](Model& m) { m.melimp[1] = 4; }},
        {"negative external number", [](Model& m) { m.melex[1] = -3; }},
        {"spring", [](Model& m) { m.meltyp[1] = 18; }},
    };
    for (const Skip& t : table) {
        Model m(3, 4);
        t.set(m);
        const int group = m.melimp[1];
        ASSERT_EQ(m.run(0.003, 0), 0) << t.what;
        for (int k = 0; k < 12; ++k) EXPECT_EQ(m.rindef[12 + k], 7.0) << t.what << " word " << k + 1;
        EXPECT_EQ(m.melimp[1], group) << t.what;
        // its neighbours still get theirs
        expect_rotations(m.rotations(1), shape(1, 0, 1), t.what);
        expect_rotations(m.rotations(3), shape(1, 0, 1), t.what);
        EXPECT_EQ(m.melimp[0], -1);
        EXPECT_EQ(m.melimp[2], -1);
    }
}

TEST(AutomaticImperfection, AmplitudeFromTheSizeOrFromABucklingCurve) {
    // Curve 42 (alpha 0.34) for the tube, by hand: i = sqrt(I/A) = 0.169855, L/i = 58.874,
    // pi sqrt(E/fy) = 76.409, lambda = 0.770516; s = 1 + 0.34 (lambda - 0.2) + lambda^2 = 1.787671,
    // chi = (s - sqrt(s^2 - 4 lambda^2)) / (2 lambda^2) = 0.742458; Np = fy A = 1.070655e7,
    // Ncr = pi^2 E I / L^2 = 1.803375e7; e = (1/chi - 1)(1 - chi Np/Ncr)(Z/A)/L = 2.965442e-3.
    // The same tube 1 long: lambda = 0.0771 <= 0.2, chi = 1, e = 0 -> the floor 0.0015.
    struct Amp {
        const char* what;
        double sizind, length, e;
    };
    const Amp table[] = {
        {"relative amplitude", 0.003, kL, 0.003},
        {"relative amplitude at the limit 0.5", 0.5, kL, 0.5},
        {"buckling curve 42", 42.0, kL, 2.965442e-3},
        {"buckling curve 42 on a stocky member: the floor", 42.0, 1.0, 0.0015},
        {"curve number rounded: 41.6 is curve 42", 41.6, kL, 2.965442e-3},
    };
    for (const Amp& t : table) {
        Model m(1, 2);
        m.relpa[0] = t.length;
        ASSERT_EQ(m.run(t.sizind, 0), 0) << t.what;
        // no load: direction local y, flag 1 -> word 6 = e pi
        EXPECT_NEAR(m.rindef[5] / std::numbers::pi, t.e, t.e * 2e-6) << t.what;
        EXPECT_NEAR(m.rindef[11], -m.rindef[5], 1e-15) << t.what;
    }
}

TEST(AutomaticImperfection, AnUnknownBucklingCurveFails) {
    // 0.51 is above the relative range and rounds to curve 1, which does not exist
    Listing out(Listing::LPU);
    Model m(1, 2);
    EXPECT_EQ(m.run(0.51, 0), -1);
    EXPECT_TRUE(testing::contains(out.lines(), "    Specified buckling curve does not exist. "));
    EXPECT_EQ(m.melimp[0], 0);
}

// -- the whole set-up in a work space ----------------------------------------------------------

struct Space : ::testing::Test {
    testing::MainWork ws{400000};
    Listing out{Listing::LPU};

    void SetUp() override {
        LUNITS.LPU = Listing::LPU;
        SIZCTL.NLCOMB = 0;
    }
    template <class T> void put(const char* name, const std::vector<T>& v) {
        int pos = 0, e = 0;
        ARBOOK(ws.IW(), name, pos, static_cast<int>(v.size()), "STRU", std::is_same_v<T, int> ? "IN" : "RE",
               Listing::LPU, e);
        ASSERT_EQ(e, 0) << name;
        if constexpr (std::is_same_v<T, int>)
            std::copy(v.begin(), v.end(), ar_ref<std::int32_t>(ws.IW(), ws.RW(), name).data());
        else
            std::copy(v.begin(), v.end(), ar_ref<double>(ws.IW(), ws.RW(), name).data());
    }
    void seti(const char* name, int v) {
        int e = 0;
        PTSTRU(ws.mstru, name, v, Listing::LPU, e);
    }
    void setr(const char* name, double v) {
        int e = 0;
        PTTSTR(ws.mstru, name, v, Listing::LPU, e);
    }
    std::vector<double> reals(const char* name) {
        const auto v = ar_ref<double>(ws.IW(), ws.RW(), name);
        return std::vector<double>(v.data(), v.data() + ar_len(ws.IW(), name));
    }
    std::vector<int> ints(const char* name) {
        const auto v = ar_ref<std::int32_t>(ws.IW(), ws.RW(), name);
        return std::vector<int>(v.data(), v.data() + ar_len(ws.IW(), name));
    }
    // One tube beam (nodes 1, 2) and load case 1 pushing node 2 in global -z.
    void one_tube(double sizind) {
        Model m(1, 2);
        seti("NNP", 2);
        seti("NEL", 1);
        seti("MXELRE", kMxelre);
        seti("MXGEPR", kMxgepr);
        seti("IndefPat", 0);
        seti("IndefLoa", 1);
        setr("SizIndef", sizind);
        std::vector<double> cl(12 * 2, 0.0), dl(6 * 2, 0.0);
        cl[12 + 6 + 2] = -3.0;
        put("CLOADI", cl);
        put("DLOADI", dl);
        put("MELTYP", m.meltyp);
        put("MELIMP", m.melimp);
        put("MELGEO", m.melgeo);
        put("MGETYP", m.mgetyp);
        put("MELPAS", m.melpas);
        put("MFRACT", m.mfract);
        put("MELEX", m.melex);
        put("RELPA", m.relpa);
        put("TGEPA", m.tgepa);
        put("TROT", m.trot);
        put("RINDEF", std::vector<double>(12, 0.0));
        put("UL", std::vector<double>(12, 5.0));
    }
};

TEST_F(Space, TheSetUpStartsTheElementDisplacementsFromTheShape) {
    one_tube(0.002);
    int ierr = 0;
    INDEF0(ws.IW(), ws.RW(), ierr);
    ASSERT_EQ(ierr, 0) << out.text();
    // reference load: load case 1 in the first block; direction local (0, -1), flag 1
    EXPECT_EQ(reals("CLOADI")[8], -3.0);
    const double p = 0.002 * std::numbers::pi;
    const std::vector<double> want = {0, 0, 0, 0, p, 0, 0, 0, 0, 0, -p, 0};
    const std::vector<double> rindef = reals("RINDEF"), ul = reals("UL");
    for (int k = 0; k < 12; ++k) {
        EXPECT_NEAR(rindef[k], want[k], 1e-9) << "RINDEF word " << k + 1;
        EXPECT_EQ(ul[k], rindef[k]) << "UL word " << k + 1;
    }
    EXPECT_EQ(ints("MELIMP")[0], -1);
}

TEST_F(Space, ARestartRebuildsTheShapeButKeepsTheRecalledDisplacementsAndIncrement) {
    // INDEF0 on a restart would start UL from the shape again and leave the reference load in the
    // increment blocks: the recalled deformation and the step's load increment would be lost.
    one_tube(0.002);
    {
        auto cl = ar_ref<double>(ws.IW(), ws.RW(), "CLOADI");
        cl(3) = 7.0; // the recalled load increment at node 1, z
    }
    int ierr = 0;
    INDEF0_Restart(ws.IW(), ws.RW(), ierr);
    ASSERT_EQ(ierr, 0) << out.text();
    const double p = 0.002 * std::numbers::pi;
    const std::vector<double> want = {0, 0, 0, 0, p, 0, 0, 0, 0, 0, -p, 0};
    const std::vector<double> rindef = reals("RINDEF"), ul = reals("UL"), cl = reals("CLOADI");
    for (int k = 0; k < 12; ++k) {
        EXPECT_NEAR(rindef[k], want[k], 1e-9) << "RINDEF word " << k + 1;
        EXPECT_EQ(ul[k], 5.0) << "UL word " << k + 1 << " as recalled";
        EXPECT_EQ(cl[k], k == 2 ? 7.0 : 0.0) << "CLOADI increment word " << k + 1 << " as recalled";
    }
    EXPECT_EQ(cl[12 + 8], -3.0) << "load case 1 untouched";
    EXPECT_EQ(ints("MELIMP")[0], -1);
}

TEST_F(Space, AFailureEndsWithThePhaseError) {
    one_tube(0.51);
    int ierr = 0;
    INDEF0(ws.IW(), ws.RW(), ierr);
    EXPECT_EQ(ierr, -200);
    const auto l = out.lines();
    EXPECT_TRUE(testing::contains(l, "    Specified buckling curve does not exist. "));
    EXPECT_TRUE(testing::contains(l, " *** ERROR FROM THE   Z E R I N - A M ***"));
    EXPECT_TRUE(testing::contains(l, "     Error return from routine  -INDEF1  -"));
    EXPECT_TRUE(testing::contains(l, "     Detected by routine -INDEF0-"));
    EXPECT_EQ(reals("UL")[0], 5.0); // nothing copied
}

// -- ship impact ------------------------------------------------------------------------------

// Two tube beams along global x: element 1 (nodes 1-2), D 0.5, t 0.02, length 10, buckling length
// 12; element 2 (nodes 2-3), D 0.5, t 0.005, length 2, buckling length 1. fy = 3.55e8.
struct Impact : Space {
    static constexpr int nldcs = 3;
    void model(std::vector<int> mimpct, std::vector<double> timpct) {
        seti("NNP", 3);
        seti("NEL", 2);
        seti("NLDCS", nldcs);
        seti("MXGEPR", kMxgepr);
        seti("MXMAPR", 10);
        seti("MXELRE", kMxelre);
        put("MIMPCT", mimpct);
        put("TIMPCT", timpct);
        put("MNPC", std::vector<int>{1, 2, 2, 3});
        put("MPMNPC", std::vector<int>{1, 3, 5});
        put("MELGEO", std::vector<int>{1, 2});
        put("MELMAT", std::vector<int>{1, 1});
        std::vector<double> tgepa(2 * kMxgepr, 0.0), tmapa(10, 0.0), relpa(2 * kMxelre, 0.0);
        tgepa[9] = 0.48, tgepa[10] = 0.02, tgepa[4] = kZ;
        const double z2 = (std::pow(0.5, 3) - std::pow(0.49, 3)) / 6.0;
        tgepa[kMxgepr + 9] = 0.495, tgepa[kMxgepr + 10] = 0.005, tgepa[kMxgepr + 4] = z2;
        tmapa[2] = kFy;
        relpa[0] = 10.0, relpa[13] = 12.0, relpa[kMxelre] = 2.0, relpa[kMxelre + 13] = 1.0;
        put("TGEPA", tgepa);
        put("TMAPA", tmapa);
        put("RELPA", relpa);
        std::vector<double> trot(kAlongX);
        trot.insert(trot.end(), kAlongX.begin(), kAlongX.end());
        put("TROT", trot);
        put("CLOADI", std::vector<double>(18 * (nldcs + 1), 0.0));
    }
};

TEST_F(Impact, InitialLoadIsTheSmallerEstimateAcrossTheMember) {
    // case 1: element 1, end 2 (node 2), direction (3, 0, -4), extent 0.96
    // case 3: element 2, end 1 (node 2), direction (0, 2, 0), extent 0.099
    std::vector<int> mimpct(3 * (nldcs + 1), 0);
    std::vector<double> timpct(7 * (nldcs + 1), 0.0);
    mimpct[3] = 1, mimpct[4] = 2;
    timpct[7 + 1] = 0.96, timpct[7 + 3] = 5e6, timpct[7 + 4] = 3, timpct[7 + 6] = -4;
    mimpct[9] = 2, mimpct[10] = 1;
    timpct[21 + 1] = 0.099, timpct[21 + 5] = 2;
    model(mimpct, timpct);
    int ierr = 0;
    IMPLOA(ws.IW(), ws.RW(), Listing::LPU, ierr);
    ASSERT_EQ(ierr, 0) << out.text();
    // element 1: denting 0.25 fy t^2 sqrt(0.5/0.02) = 177500; bending 0.1 * 8 fy Z / (2 * 12) =
    // 54559.56 (Z = 4.610667e-3) governs; across the member 0.8 of the direction: 68199.45.
    // Struck side opposite to local (y, z) = (0, -0.8): angle atan2(0, -0.8) + pi = 2 pi -> 0.
    const double bend1 = 0.1 * 8.0 * kFy * kZ / 24.0, load1 = bend1 / 0.8;
    EXPECT_NEAR(bend1, 54559.56, 0.01);
    // element 2: denting 0.25 fy 0.005^2 sqrt(0.5/0.005) = 22187.5; bending with Z = 1.2251e-3 and
    // length 2: 86979.8; denting governs, direction wholly across.
    const double load2 = 22187.5;
    const std::vector<double> t = reals("TIMPCT"), cl = reals("CLOADI");
    EXPECT_NEAR(t[7 + 0], load1, 1e-6);
    EXPECT_NEAR(t[7 + 1], 2.0, 1e-12); // 0.96 / 0.48
    EXPECT_NEAR(t[7 + 2], 0.0, 1e-12);
    EXPECT_NEAR(t[21 + 0], load2, 1e-6);
    EXPECT_NEAR(t[21 + 1], 0.2, 1e-12);                    // 0.099 / 0.495
    EXPECT_NEAR(t[21 + 2], 1.5 * std::numbers::pi, 1e-12); // local y: atan2(1, 0) + pi
    EXPECT_EQ(t[7 + 3], 5e6);                              // the energy stays
    const int case1_node2 = 18 * 1 + 6, case3_node2 = 18 * 3 + 6;
    EXPECT_NEAR(cl[case1_node2 + 0], load1 * 0.6, 1e-6);
    EXPECT_NEAR(cl[case1_node2 + 1], 0.0, 1e-12);
    EXPECT_NEAR(cl[case1_node2 + 2], -load1 * 0.8, 1e-6);
    EXPECT_NEAR(cl[case3_node2 + 1], load2, 1e-6);
    for (int k : {0, 2, 3, 4, 5}) EXPECT_EQ(cl[case3_node2 + k], 0.0);
    for (int i = 0; i < 18; ++i) EXPECT_EQ(cl[18 * 2 + i], 0.0) << "load case 2 has no impact";
}

struct BadImpact {
    const char* what;
    int pos;
    double dx, dz;
    int ierr;
    const char* line;
};

struct ImpactFailure : Impact, ::testing::WithParamInterface<BadImpact> {};

TEST_P(ImpactFailure, IsReportedAndNothingIsLoaded) {
    const BadImpact& b = GetParam();
    std::vector<int> mimpct(3 * (nldcs + 1), 0);
    std::vector<double> timpct(7 * (nldcs + 1), 0.0);
    mimpct[3] = 1, mimpct[4] = b.pos;
    timpct[7 + 4] = b.dx, timpct[7 + 6] = b.dz;
    model(mimpct, timpct);
    int ierr = 0;
    IMPLOA(ws.IW(), ws.RW(), Listing::LPU, ierr);
    EXPECT_EQ(ierr, b.ierr);
    const auto l = out.lines();
    EXPECT_TRUE(testing::contains(l, " *** ERROR FROM THE   Z E R I N - A M ***")) << out.text();
    EXPECT_TRUE(testing::contains(l, b.line)) << out.text();
    EXPECT_TRUE(testing::contains(l, "     Detected by routine -IMPLOA-")) << out.text();
    for (double v : reals("CLOADI")) EXPECT_EQ(v, 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Impact, ImpactFailure,
    ::testing::Values(BadImpact{"position 3", 3, 0, 1, -115,
                                "     Impact specified at illegal position : IPOS =    3"},
                      BadImpact{"direction along the member", 1, 2, 0, -111,
                                "     Impact direction is along the member : ILDCS =    1"},
                      BadImpact{"no direction", 1, 0, 0, -111,
                                "     Impact direction is along the member : ILDCS =    1"}));

TEST_F(Impact, WithoutImpactRecordsNothingChanges) {
    model(std::vector<int>(3 * (nldcs + 1), 0), std::vector<double>(7 * (nldcs + 1), 0.5));
    int ierr = 0;
    IMPLOA(ws.IW(), ws.RW(), Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    for (double v : reals("TIMPCT")) EXPECT_EQ(v, 0.5);
    for (double v : reals("CLOADI")) EXPECT_EQ(v, 0.0);
}

} // namespace
} // namespace zerin

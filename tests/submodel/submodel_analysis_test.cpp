// The analysis of a shell FE model: rigid-link equations and dof status, the link-beam stiffness
// and frame, the static condensation (two collinear link beams condensed to one beam; a random SPD
// system against its dense Schur complement) and the back-substitution, the patch loads on the tube
// of the sub-model fixture and the load vectors, and the result arrays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "submodel/shell_fe_model.hpp"
#include "submodel/shell_mesher.hpp"
#include "submodel/submodel_analysis.hpp"
#include "submodel_fixture.hpp"
#include "support/console.hpp"
#include "support/listing.hpp"
#include "workarray/dms.hpp"

namespace zerin {
namespace {

using testing::capture_text;
using testing::Listing;
using Mat = std::vector<double>; // column-major

// A work array of its own with a manager and a store, for hand-built models.
struct Block {
    std::vector<double> block;
    int err = 0;
    explicit Block(std::size_t n = 400000) : block(n) {
        int e = 0;
        DMSOPN(IW(), 2 * static_cast<int>(n), 153, 0, 0, e);
        ARINIT(IW(), nullptr, 8, 150, 1, 0, e);
        book_zeroed(IW(), "MSTRU", 610, "STRU", "IN", 0, e);
        STROPN(i("MSTRU").data(), 610, 1, 1, 0, e);
        EXPECT_EQ(e, 0);
    }
    std::int32_t* IW() { return reinterpret_cast<std::int32_t*>(block.data()); }
    double* RW() { return block.data(); }
    Ref1<std::int32_t> i(const char* name) { return ar_ref<std::int32_t>(IW(), RW(), name); }
    Ref1<double> r(const char* name) { return ar_ref<double>(IW(), RW(), name); }
    void put(const char* name, int v) {
        int e = 0;
        PTSTRU(i("MSTRU").data(), name, v, 0, e);
    }
    int get(const char* name) {
        int e = 0;
        return GTSTRU(i("MSTRU").data(), name, 0, e);
    }
    template <class T> void arr(const char* name, const std::vector<T>& v, const char* cls = "STRU") {
        int e = 0;
        book_zeroed(IW(), name, static_cast<std::int64_t>(v.size()), cls, sizeof(T) == 8 ? "RE" : "IN", 0, e);
        ASSERT_EQ(e, 0) << name;
        if constexpr (sizeof(T) == 8)
            std::copy(v.begin(), v.end(), r(name).data());
        else
            std::copy(v.begin(), v.end(), i(name).data());
    }
};

// The exchange work array of a beam call: ESKEL 144, TFLE and S0 12 each.
struct Exchange : Block {
    Exchange() : Block(4000) {
        arr("ESKEL", Mat(144));
        arr("TFLE", Mat(12));
        arr("S0", Mat(12));
    }
};

// The 12 x 12 stiffness of a beam along x without torsion, written out from the beam formulas.
Mat beam12(double EA, double EI, double L) {
    Mat K(144, 0.0);
    auto s = [&](int a, int b, double v) { K[(b - 1) * 12 + a - 1] = K[(a - 1) * 12 + b - 1] = v; };
    s(1, 1, EA / L), s(7, 7, EA / L), s(1, 7, -EA / L);
    const double k12 = 12 * EI / (L * L * L), k6 = 6 * EI / (L * L), k4 = 4 * EI / L, k2 = 2 * EI / L;
    s(2, 2, k12), s(8, 8, k12), s(2, 8, -k12), s(3, 3, k12), s(9, 9, k12), s(3, 9, -k12);
    s(2, 6, k6), s(2, 12, k6), s(6, 8, -k6), s(8, 12, -k6); // bending in x-y
    s(3, 5, -k6), s(3, 11, -k6), s(5, 9, k6), s(9, 11, k6); // bending in x-z
    s(5, 5, k4), s(11, 11, k4), s(6, 6, k4), s(12, 12, k4), s(5, 11, k2), s(6, 12, k2);
    return K;
}

// ---------------------------------------------------------------------------------------------
// constraint equations and dof status
// ---------------------------------------------------------------------------------------------

TEST(SubmodelEquations, RigidLinkWithLeverArm) {
    // node 1 tied to node 2 with (0, 0.2, 0): u = u_m - 0.2 thz, v = v_m, w = w_m + 0.2 thx
    std::vector<std::int32_t> madof = {1, 7, 13}, mp(7), mm(16);
    std::vector<double> tt(16);
    int n = 0;
    mp[0] = 1;
    VRK_RigCeq(1, 2, n, mp.data(), mm.data(), tt.data(), madof.data(), 0.2, 0.0);
    ASSERT_EQ(n, 6);
    EXPECT_EQ(mp[6], 17);
    // each equation: dependent dof and constant 0, then (master, coefficient)
    struct Eq {
        int dep;
        std::vector<std::pair<int, double>> masters;
    };
    const Eq want[6] = {{1, {{7, 1.0}, {11, 0.0}, {12, -0.2}}},
                        {2, {{8, 1.0}, {10, -0.0}}},
                        {3, {{9, 1.0}, {10, 0.2}}},
                        {4, {{10, 1.0}}},
                        {5, {{11, 1.0}}},
                        {6, {{12, 1.0}}}};
    for (int c = 0; c < 6; ++c) {
        const int p = mp[c] - 1;
        EXPECT_EQ(mm[p], want[c].dep);
        EXPECT_EQ(tt[p], 0.0);
        ASSERT_EQ(mp[c + 1] - mp[c], 1 + static_cast<int>(want[c].masters.size()));
        for (std::size_t k = 0; k < want[c].masters.size(); ++k) {
            EXPECT_EQ(mm[p + 1 + k], want[c].masters[k].first);
            EXPECT_DOUBLE_EQ(tt[p + 1 + k], want[c].masters[k].second);
        }
    }
}

TEST(SubmodelEquations, StatusCodesAndTiedNodes) {
    Listing lis;
    // node 1 codes 0 5 1 3 4 2; node 2 tied (3) without a master; node 3 tied to node 4; node 4 prescribed
    const std::vector<std::int32_t> nboun = {0, 5, 1, 3, 4, 2, 3, 3, 3, 3, 3, 3,
                                             3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4};
    const std::vector<double> ceqdat = {0, 0, 0, 0, 0.1, 0.2, 4, 0.0, 0.3, 0, 0, 0};
    std::vector<std::int32_t> madof(5), msc(24), mp(13), mm(40);
    std::vector<double> tt(40);
    int ncq = 12, e = 0;
    VRKCEQ(ncq, mm.data(), mp.data(), tt.data(), msc.data(), madof.data(), 4, nboun.data(), ceqdat.data(),
           Listing::LPU, e);
    ASSERT_EQ(e, 0);
    EXPECT_EQ(ncq, 6); // node 3 only
    const std::vector<std::int32_t> status = {1, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,
                                              0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2};
    EXPECT_EQ(msc, status);
    EXPECT_EQ(madof, (std::vector<std::int32_t>{1, 7, 13, 19, 25}));
    EXPECT_EQ(mm[0], 13); // u of node 3 depends on node 4
    EXPECT_EQ(mm[1], 19);
    EXPECT_DOUBLE_EQ(tt[2], 0.3);  // thy lever Z
    EXPECT_DOUBLE_EQ(tt[3], -0.0); // thz lever -Y
    // a capacity of 5 equations cannot take the six of a tied node
    ncq = 5;
    VRKCEQ(ncq, mm.data(), mp.data(), tt.data(), msc.data(), madof.data(), 4, nboun.data(), ceqdat.data(),
           Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(lis.has("  *** ERROR IN VRKCEQ ***"));
}

// ---------------------------------------------------------------------------------------------
// link beams
// ---------------------------------------------------------------------------------------------

// A link tube D 2.0, t 0.02 (inner 1.96), E 2.1e11, from (0, 0, 0) to (0, 0.49, 0): its history h
// from the initiation (section type gtyp), and the error word.
struct TubeLink {
    const std::vector<std::int32_t> mnpc = {1, 2}, mp = {1, 3}, mat = {1}, geo = {1};
    const std::vector<double> tmapa = {2.1e11, 0.3}, tcrgeo = {0.0, 2.0, 0.02}, x = {0, 0, 0, 0, 0.49, 0};
    std::vector<double> h = std::vector<double>(145, -1.0);
    int e = 0;
    explicit TubeLink(std::int32_t gtyp = 1) { init(gtyp); }
    void init(std::int32_t gtyp) {
        VRK_Ini_Beam(1, h.data(), mnpc.data(), mp.data(), mat.data(), geo.data(), tmapa.data(), 2,
                     tcrgeo.data(), 3, &gtyp, x.data(), 145, Listing::LPU, e);
    }
};

TEST(SubmodelLinkBeam, TubeStiffnessAndHistory) {
    Listing lis;
    TubeLink t;
    ASSERT_EQ(t.e, 0);
    const std::vector<double>& h = t.h;
    EXPECT_EQ(h[0], 145.0);
    const double A = double(0.7853975f) * (4.0 - 1.96 * 1.96),
                 I = double(0.049087346f) * (16.0 - std::pow(1.96, 4));
    EXPECT_NEAR(I, 0.0609719, 1e-7);
    const double E = 2.1e11, L = 0.49;
    const Mat want = beam12(E * A, E * I, L);
    for (int k = 0; k < 144; ++k) EXPECT_NEAR(h[1 + k], want[k], 1e-6 * std::fabs(want[k]) + 1e-3) << k;
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(h[1 + (4 - 1) * 12 + k - 1], 0.0);
        EXPECT_EQ(h[1 + (10 - 1) * 12 + k - 1], 0.0);
    }
    // a section of another type is refused
    t.init(2);
    EXPECT_EQ(t.e, -1);
    EXPECT_TRUE(lis.has("*** ERROR IN VRK_Ini_Beam ***"));
}

TEST(SubmodelLinkBeam, FrameReferencePoint) {
    Listing lis;
    const double o[3] = {0, 0, 0};
    struct Case {
        double x2[3];
        double ref[3]; // the local x-z plane holds it: local y is perpendicular to it
    };
    for (const Case& c :
         {Case{{0, 0, 2}, {0, 1, 0}}, Case{{3, 0, 0}, {0, 0, 1}}, Case{{0, -1, 0}, {0, 0, 1}}}) {
        double T[9];
        int e = 0;
        Mk_CoRo_T(o, c.x2, T, Listing::LPU, e);
        ASSERT_EQ(e, 0);
        const double len = std::sqrt(c.x2[0] * c.x2[0] + c.x2[1] * c.x2[1] + c.x2[2] * c.x2[2]);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(T[3 * k], c.x2[k] / len, 1e-14); // row 1: along the beam
        EXPECT_NEAR(T[1] * c.ref[0] + T[4] * c.ref[1] + T[7] * c.ref[2], 0.0, 1e-14);
        EXPECT_GT(std::fabs(T[2] * c.ref[0] + T[5] * c.ref[1] + T[8] * c.ref[2]), 0.99);
    }
    double T[9];
    int e = 0;
    const double x2[3] = {1e-11, 0, -1e-11};
    Mk_CoRo_T(o, x2, T, Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(lis.has("*** ERROR IN Mk_CoRo_T ***"));
}

// A link moved rigidly carries no force; moved apart and turned it carries EA d/L along its axis and
// 4EI phi/L at the turned end. Its end displacements in full (K times them, as the force was once
// formed) would load it under the rigid motion by the chord's turn and its (1 - cos) shortening.
TEST(SubmodelLinkBeam, ForceFromTheLinksDeformationOnly) {
    Listing lis;
    TubeLink t;
    ASSERT_EQ(t.e, 0);
    const std::vector<std::int32_t>&mnpc = t.mnpc, &mp = t.mp;
    const std::vector<double>&x0 = t.x, &h = t.h;
    int e = 0;
    // Q of a turn by angle a about the unit axis n; TNROT stores a node's turned axes as rows of a
    // matrix kept by columns, which is Q kept by rows.
    auto turn = [](const double* n, double a, double* tnrot) {
        const double c = std::cos(a), s = std::sin(a), v = 1.0 - c;
        const double Q[3][3] = {
            {v * n[0] * n[0] + c, v * n[0] * n[1] - s * n[2], v * n[0] * n[2] + s * n[1]},
            {v * n[0] * n[1] + s * n[2], v * n[1] * n[1] + c, v * n[1] * n[2] - s * n[0]},
            {v * n[0] * n[2] - s * n[1], v * n[1] * n[2] + s * n[0], v * n[2] * n[2] + c}};
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) tnrot[k + 3 * r] = Q[r][k];
    };
    const double L = 0.49, E = 2.1e11, A = double(0.7853975f) * (4.0 - 1.96 * 1.96),
                 I = double(0.049087346f) * (16.0 - std::pow(1.96, 4));
    {
        // rigid: a shift (0.1, -0.2, 0.3) and a turn of 0.4 rad about (0.3, 0.5, 0.8)/|.| through node 1
        const double len = std::sqrt(0.09 + 0.25 + 0.64), n[3] = {0.3 / len, 0.5 / len, 0.8 / len};
        double tn[18], tc[6], u[12] = {};
        turn(n, 0.4, tn);
        std::copy_n(tn, 9, tn + 9);
        const double sh[3] = {0.1, -0.2, 0.3};
        for (int p = 0; p < 2; ++p)
            for (int i = 0; i < 3; ++i) {
                double q = sh[i];
                for (int k = 0; k < 3; ++k) q += tn[k + 3 * i] * x0[3 * p + k];
                tc[3 * p + i] = q;
                u[6 * p + i] = q - x0[3 * p + i];
                u[6 * p + 3 + i] = 0.4 * n[i];
            }
        double K[144], F[12];
        VRK_Beam(1, K, h.data(), mnpc.data(), mp.data(), tc, F, u, tn, Listing::LPU, e);
        ASSERT_EQ(e, 0);
        for (int k = 0; k < 12; ++k) EXPECT_NEAR(F[k], 0.0, 1e-6 * E * A / L) << k;
        double whole = 0.0;
        for (int k = 0; k < 12; ++k) {
            double f = 0.0;
            for (int j = 0; j < 12; ++j) f += K[k + 12 * j] * u[j];
            whole = std::max(whole, std::fabs(f));
        }
        EXPECT_GT(whole, 1e-3 * E * A / L);
    }
    {
        // node 1 held; node 2 moved 1E-4 along the link (y) and turned 2E-3 about z
        const double z[3] = {0, 0, 1}, d = 1e-4, phi = 2e-3;
        double tn[18], tc[6] = {0, 0, 0, 0, L + d, 0}, u[12] = {};
        turn(z, 0.0, tn);
        turn(z, phi, tn + 9);
        u[7] = d, u[11] = phi;
        double K[144], F[12];
        VRK_Beam(1, K, h.data(), mnpc.data(), mp.data(), tc, F, u, tn, Listing::LPU, e);
        ASSERT_EQ(e, 0);
        EXPECT_NEAR(F[7], E * A * d / L, 1e-9 * E * A * d / L);
        EXPECT_NEAR(F[11], 4.0 * E * I * phi / L, 1e-9 * E * I * phi / L);
        EXPECT_NEAR(F[1], -E * A * d / L, 1e-9 * E * A * d / L);
        EXPECT_NEAR(F[5], 2.0 * E * I * phi / L, 1e-9 * E * I * phi / L);
    }
}

// ---------------------------------------------------------------------------------------------
// condensation
// ---------------------------------------------------------------------------------------------

// Link beams S1 - N - S2 along x: N (node 1) at x = A, S1 (node 2) at 0, S2 (node 3) at 1.0; N's
// thx held. Tube D 2.0, t 0.02, E 2.1e11.
void link_model(Block& b, double A) {
    b.put("NEL", 2), b.put("NNP", 3), b.put("NNPSUP", 2), b.put("NWMNPC", 4), b.put("NMA", 1),
        b.put("NGE", 1);
    b.put("MXELRE", 4), b.put("MXNSTR", 3), b.put("ISOLVR", 1), b.put("MXMAPR", 2), b.put("MXGEPR", 3);
    b.put("MXELNP", 2);
    b.arr<std::int32_t>("MNPEX", {1, 2, 3});
    b.arr<std::int32_t>("NBOUN", {0, 0, 0, 1, 0, 0, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4});
    b.arr("TCOORD", Mat{A, 0, 0, 0, 0, 0, 1.0, 0, 0});
    b.arr("CEQDAT", Mat(9), "SCRA");
    b.arr<std::int32_t>("MELTYP", {16, 16});
    b.arr<std::int32_t>("MELMAT", {1, 1});
    b.arr<std::int32_t>("MELGEO", {1, 1});
    b.arr<std::int32_t>("MELMOD", {0, 0});
    b.arr<std::int32_t>("MELECC", {0, 0, 0, 0});
    b.arr<std::int32_t>("MNPC", {2, 1, 3, 1});
    b.arr<std::int32_t>("MPMNPC", {1, 3, 5});
    b.arr<std::int32_t>("MATYP", {10});
    b.arr("TMAPA", Mat{2.1e11, 0.3});
    b.arr("TCRGEO", Mat{0.0, 2.0, 0.02});
    b.arr<std::int32_t>("MGETYP", {1});
    b.arr("ECC", Mat{});
    b.arr<std::int32_t>("MNELNP", {2, 1, 1});
    b.arr<std::int32_t>("MELNP", {1, 2, 1, 0, 2, 0});
    b.arr("TRANS0", Mat{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});
    b.arr("VRKLOA", Mat{});
}

void prepare(Block& b, int& e) {
    SUPERMAN(b.IW(), b.RW(), 1, Listing::LPU, e);
    VRKASM(b.IW(), b.RW(), Listing::LPU, e);
    SUPERMAN(b.IW(), b.RW(), 2, Listing::LPU, e);
    VRK_ini_load(b.IW(), b.RW(), Listing::LPU, e);
    VRK_Ini_Elhi(b.IW(), b.RW(), Listing::LPU, e);
}

TEST(SubmodelCondensation, TwoLinkBeamsCondenseToOneBeam) {
    Listing lis;
    Block b;
    link_model(b, 0.3);
    int e = 0;
    prepare(b, e);
    ASSERT_EQ(e, 0) << lis.text();
    // counts: 3 nodes x 6 dofs; N's thx specified, 5 internal, 12 retained
    for (auto [name, v] :
         {std::pair{"NDOF", 18}, {"NEQ", 17}, {"NEQ1", 5}, {"NEQ2", 12}, {"MXELHI", 290}, {"MXWELK", 12}})
        EXPECT_EQ(b.get(name), v) << name;
    VRKSTF(b.IW(), b.RW(), Listing::LPU, e);
    ASSERT_EQ(e, 0) << lis.text();
    const double fact[1] = {0.0};
    VRKLOA(b.IW(), b.RW(), fact, Listing::LPU, e);
    Exchange x;
    VRKL2S(b.IW(), b.RW(), x.IW(), x.RW(), Listing::LPU, e);
    ASSERT_EQ(e, 0) << lis.text();
    const double A = double(0.7853975f) * (4.0 - 1.96 * 1.96),
                 I = double(0.049087346f) * (16.0 - std::pow(1.96, 4));
    const Mat want = beam12(2.1e11 * A, 2.1e11 * I, 1.0);
    const double big = *std::max_element(want.begin(), want.end());
    for (int k = 0; k < 144; ++k) EXPECT_NEAR(x.r("ESKEL")(k + 1), want[k], 1e-12 * big) << k;
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(x.r("S0")(k), 0.0);
}

// The SPD system K (n x n) with two right-hand sides, put into a shell model work array as its
// skyline system (full profile), the last 12 equations retained.
struct Dense {
    int n;
    Mat K, f1, f2;
};

Dense random_spd(int n, unsigned seed) {
    std::mt19937 g(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    Mat B(static_cast<std::size_t>(n * n));
    for (double& v : B) v = u(g);
    Dense d{n, Mat(static_cast<std::size_t>(n * n)), Mat(n), Mat(n)};
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            double s = i == j ? n : 0.0;
            for (int k = 0; k < n; ++k) s += B[i + k * n] * B[j + k * n];
            d.K[i + j * n] = s;
        }
    for (int i = 0; i < n; ++i) d.f1[i] = u(g), d.f2[i] = u(g);
    return d;
}

void system_block(Block& b, const Dense& d, int nlonotot) {
    const int n = d.n;
    b.put("NEQ", n), b.put("NEQ1", n - 12), b.put("NEQ2", 12), b.put("NNPSUP", 2), b.put("ISOLVR", 1);
    b.put("NDOF", n), b.put("nLoNoTot", nlonotot), b.put("NESKY", n * (n + 1) / 2);
    std::vector<std::int32_t> msky(n), meqn(n);
    Mat sky;
    for (int j = 1; j <= n; ++j) {
        for (int i = 1; i <= j; ++i) sky.push_back(d.K[(i - 1) + (j - 1) * n]);
        msky[j - 1] = static_cast<std::int32_t>(sky.size());
        meqn[j - 1] = j;
    }
    b.arr("MSOL", msky);
    b.arr("MEQN", meqn);
    b.arr<std::int32_t>("MPMCEQ", {1});
    b.arr<std::int32_t>("MMCEQ", {0});
    b.arr("TTCC", Mat{0.0});
    b.arr("SYSSTF", sky);
    b.arr("STFBCK", Mat(sky.size()));
    Mat v(d.f1);
    v.insert(v.end(), d.f2.begin(), d.f2.end());
    b.arr("SYSVEC", v);
    b.arr("VECBCK", Mat(2 * n));
    b.arr("SuSint", Mat(12));
    b.arr("DU", Mat(n));
    b.arr("TRANS0", Mat{0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0}); // a quarter turn about z
}

// Dense solution of the leading M x M block of K against RHS (Gauss, no pivoting: K is SPD).
Mat solve_leading(const Mat& K, int n, int m, Mat rhs) {
    Mat a(static_cast<std::size_t>(m * m));
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j) a[i + j * m] = K[i + j * n];
    for (int k = 0; k < m; ++k)
        for (int i = k + 1; i < m; ++i) {
            const double q = a[i + k * m] / a[k + k * m];
            for (int j = k; j < m; ++j) a[i + j * m] -= q * a[k + j * m];
            rhs[i] -= q * rhs[k];
        }
    for (int i = m - 1; i >= 0; --i) {
        for (int j = i + 1; j < m; ++j) rhs[i] -= a[i + j * m] * rhs[j];
        rhs[i] /= a[i + i * m];
    }
    return rhs;
}

TEST(SubmodelCondensation, SchurComplementOfARandomSystem) {
    Listing lis;
    const int n = 30, m = 18;
    const Dense d = random_spd(n, 7);
    Block b;
    system_block(b, d, 1);
    Exchange x;
    int e = 0;
    VRKL2S(b.IW(), b.RW(), x.IW(), x.RW(), Listing::LPU, e);
    ASSERT_EQ(e, 0) << lis.text();
    // Kc = K_rr - K_ri K_ii^-1 K_ir column by column; condensed vectors f_r - K_ri K_ii^-1 f_i
    for (int c = 0; c < 12; ++c) {
        Mat col(m);
        for (int i = 0; i < m; ++i) col[i] = d.K[i + (m + c) * n];
        const Mat y = solve_leading(d.K, n, m, col);
        for (int r = 0; r < 12; ++r) {
            double s = d.K[(m + r) + (m + c) * n];
            for (int i = 0; i < m; ++i) s -= d.K[(m + r) + i * n] * y[i];
            EXPECT_NEAR(x.r("ESKEL")(c * 12 + r + 1), s, 1e-10 * n);
        }
    }
    auto condensed = [&](const Mat& f) {
        const Mat y = solve_leading(d.K, n, m, Mat(f.begin(), f.begin() + m));
        Mat out(12);
        for (int r = 0; r < 12; ++r) {
            out[r] = f[m + r];
            for (int i = 0; i < m; ++i) out[r] -= d.K[(m + r) + i * n] * y[i];
        }
        return out;
    };
    const Mat a = condensed(d.f1), bb = condensed(d.f2);
    for (int r = 0; r < 12; ++r) {
        EXPECT_NEAR(x.r("TFLE")(r + 1), a[r] - bb[r], 1e-10);
        EXPECT_NEAR(b.r("SuSint")(r + 1), a[r] - bb[r], 1e-10);
    }
    // S0 = TRANS0' B per 3-vector; TRANS0 (by columns) turns (1, 0, 0) into (0, 1, 0)
    for (int t = 0; t < 4; ++t) {
        EXPECT_NEAR(x.r("S0")(3 * t + 1), bb[3 * t + 1], 1e-10);
        EXPECT_NEAR(x.r("S0")(3 * t + 2), -bb[3 * t], 1e-10);
        EXPECT_NEAR(x.r("S0")(3 * t + 3), bb[3 * t + 2], 1e-10);
    }
}

TEST(SubmodelCondensation, BackSubstitutionAndLoadFactor) {
    const int n = 30, m = 18;
    const Dense d = random_spd(n, 11);
    Mat presc(12);
    for (int r = 0; r < 12; ++r) presc[r] = 0.01 * (r + 1);
    // internal part of the full solve: K_ii^-1 (FAC f_i - K_ir x_r)
    auto expected = [&](double fac) {
        Mat rhs(m);
        for (int i = 0; i < m; ++i) {
            rhs[i] = fac * d.f1[i];
            for (int r = 0; r < 12; ++r) rhs[i] -= d.K[i + (m + r) * n] * presc[r];
        }
        return solve_leading(d.K, n, m, rhs);
    };
    struct Case {
        double fac;
        int loaded;  // nLoNoTot
        double want; // the factor the load part takes
    };
    for (const Case& c : {Case{1.0, 1, 1.0}, Case{0.5, 1, 0.5}, Case{0.5, 0, 1.0}, Case{1.0009, 1, 1.0},
                          Case{0.999, 1, 0.999}}) {
        Listing lis;
        Block b;
        system_block(b, d, c.loaded);
        Exchange x;
        int e = 0;
        VRKL2S(b.IW(), b.RW(), x.IW(), x.RW(), Listing::LPU, e);
        VRKS2L(b.IW(), b.RW(), presc.data(), c.fac, Listing::LPU, e);
        ASSERT_EQ(e, 0) << lis.text();
        const Mat u = expected(c.want);
        for (int i = 0; i < m; ++i) EXPECT_NEAR(b.r("DU")(i + 1), u[i], 1e-10) << c.fac << " " << i;
        for (int r = 0; r < 12; ++r) EXPECT_DOUBLE_EQ(b.r("DU")(m + r + 1), presc[r]);
    }
}

TEST(SubmodelCondensation, RefusedSystems) {
    const Dense d = random_spd(30, 3);
    for (int nsup : {11, 3}) {
        Listing lis;
        Block b;
        system_block(b, d, 0);
        b.put("NNPSUP", nsup);
        Exchange x;
        int e = 0;
        VRKL2S(b.IW(), b.RW(), x.IW(), x.RW(), Listing::LPU, e);
        EXPECT_EQ(e, -1);
        EXPECT_TRUE(lis.has("  *** ERROR IN VRKL2S ***"));
    }
}

// ---------------------------------------------------------------------------------------------
// the tube of the sub-model fixture: equation structure and patch loads
// ---------------------------------------------------------------------------------------------

struct Tube {
    SubRun run;
    SubSpace s;
    std::vector<double> block = std::vector<double>(1500000);
    int nwl = 2 * static_cast<int>(block.size());
    int err = 0;
    std::int32_t* IWL() { return reinterpret_cast<std::int32_t*>(block.data()); }
    double* RWL() { return block.data(); }
    explicit Tube(const std::string& load) : run("SUBSHELL 1\n" + load) {
        EXPECT_EQ(run.inppro(), 0) << run.listing();
        EXPECT_EQ(build(run, s, 1, 1), 0) << run.listing();
        int e = 0;
        MKSHLL(s.IWS(), s.RWS(), Listing::LPU, e);
        MKSHL4(s.IWS(), s.RWS(), IWL(), RWL(), nwl, Listing::LPU, e);
        EXPECT_EQ(e, 0);
    }
    Ref1<std::int32_t> i(const char* name) { return ar_ref<std::int32_t>(IWL(), RWL(), name); }
    Ref1<double> r(const char* name) { return ar_ref<double>(IWL(), RWL(), name); }
    int get(const char* name) {
        int e = 0;
        return GTSTRU(i("MSTRU").data(), name, 0, e);
    }
    void arrays(int& e) {
        SUPERMAN(IWL(), RWL(), 1, Listing::LPU, e);
        VRKASM(IWL(), RWL(), Listing::LPU, e);
        SUPERMAN(IWL(), RWL(), 2, Listing::LPU, e);
    }
};

TEST(SubmodelTube, EquationStructureAndResultFill) {
    Listing lis;
    Tube t("");
    int e = 0;
    t.arrays(e);
    ASSERT_EQ(e, 0) << lis.text();
    // 80 mesh nodes free (the tied ones carry link beams), 2 support points retained
    for (auto [name, v] : {std::pair{"NDOF", 492},
                           {"NEQ", 492},
                           {"NEQ1", 480},
                           {"NEQ2", 12},
                           {"NCEQ", 0},
                           {"NWEVEC", 64 * 24 + 32 * 12},
                           {"NWESEL", 64 * 576 + 32 * 144},
                           {"MXWELK", 24},
                           {"I_CORO", 1}})
        EXPECT_EQ(t.get(name), v) << name;
    for (int k = 65; k <= 96; ++k) EXPECT_EQ(t.i("MPELHI")(k + 1) - t.i("MPELHI")(k), 145);
    // retained equations last: the support points' dofs are 481 .. 492
    for (int d = 1; d <= 12; ++d) EXPECT_EQ(t.i("MEQN")(480 + d), 480 + d);
    for (const char* name : {"TNPRES", "TELRES", "TELRES2"}) EXPECT_EQ(t.r(name)(1), 3.402823466e38);
    EXPECT_EQ(t.r("TNPRES")(5 * 82), 3.402823466e38);
    EXPECT_EQ(t.i("MNPRES")(5), 5);
    EXPECT_EQ(t.r("TMPDEP")(5), 1000.0);
    EXPECT_EQ(t.r("TNROT")(9 * 81 + 9), 1.0);
}

// one VRK_LOAD record on beam 1: case 1, force (0, 0, -6000), patch at x 3.75, angle 90, axial
// width 2.5 (rings 2.5 and 5.0), arc 0.5131268 = 60 degrees on r 0.49 (67.5, 90, 112.5)
std::string patch(double thick, int n = 1) {
    std::string s;
    for (int k = 0; k < n; ++k)
        s += "VRK_LOAD 1 1 0.0 0.0 -6000.0 1 3.75 90.0 2.5 0.5131268 " + std::to_string(thick) + "\n";
    return s;
}

TEST(SubmodelTube, PatchLoadSharedByTheNodesOfTheWindow) {
    Listing lis;
    Tube t(patch(1.5));
    int e = 0;
    t.arrays(e);
    ASSERT_EQ(e, 0) << lis.text();
    const std::string screen = capture_text(6, [&] { VRK_ini_load(t.IWL(), t.RWL(), Listing::LPU, e); });
    ASSERT_EQ(e, 0) << lis.text();
    EXPECT_EQ(t.get("nLoNoTot"), 6);
    EXPECT_EQ(t.i("MPLODN")(2), 7);
    double f[3] = {0, 0, 0};
    double sum[3] = {};
    for (int d = 0; d < 3; ++d) f[d] = t.r("TRANS0")(7 + d) * -6000.0; // TRANS0 (0, 0, -6000): column 3
    for (int q = 1; q <= 6; ++q) {
        const int p = t.i("MLOTOT")(q);
        const double x = t.r("TCOORD")(3 * p - 2);
        EXPECT_TRUE(std::fabs(x - 2.5) < 1e-9 || std::fabs(x - 5.0) < 1e-9) << x;
        const double ang = std::atan2(t.r("TCOORD")(3 * p - 1), t.r("TCOORD")(3 * p)) * 180.0 / M_PI;
        EXPECT_LE(std::fabs(ang - 90.0), 22.6);
        double m = 0.0;
        for (int d = 0; d < 3; ++d) {
            sum[d] += t.r("CONLOA")(6 * (p - 1) + d + 1);
            m += std::pow(t.r("CONLOA")(6 * (p - 1) + d + 1), 2);
        }
        EXPECT_NEAR(std::sqrt(m), 1000.0, 1e-9);
    }
    for (int d = 0; d < 3; ++d) EXPECT_NEAR(sum[d], f[d], 1e-9);
    // thickness 1.5 x 0.02 on the spare section; the two quadrilaterals under the patch move to it
    int moved = 0;
    for (int k = 1; k <= 64; ++k) moved += t.i("MELGEO")(k) != 1 ? 1 : 0;
    EXPECT_EQ(moved, 2);
    EXPECT_NE(screen.find(" Thick Fac =       1.500"), std::string::npos) << screen;
    EXPECT_NE(screen.find(" Thick                :       0.020"), std::string::npos);
    EXPECT_NE(screen.find(" Thick  New           :       0.030"), std::string::npos);
    EXPECT_NE(screen.find(" NGE & IELGEO & IGENEW:"), std::string::npos);
    EXPECT_NE(screen.find(" New Geo for element:"), std::string::npos);
    const int k = t.i("MELGEO")(
        std::find_if(t.i("MELGEO").data(), t.i("MELGEO").data() + 64, [](int g) { return g != 1; }) -
        t.i("MELGEO").data() + 1);
    EXPECT_NEAR(t.r("TCRGEO")(static_cast<std::int64_t>(k - 1) * t.get("MXGEPR") + 1), 0.03, 1e-12);
    EXPECT_EQ(t.i("MGETYP")(k), 10);
}

TEST(SubmodelTube, PatchLoadEdgeCases) {
    {
        // factor 1.0: no new section
        Listing lis;
        Tube t(patch(1.0));
        int e = 0;
        t.arrays(e);
        capture_text(6, [&] { VRK_ini_load(t.IWL(), t.RWL(), Listing::LPU, e); });
        ASSERT_EQ(e, 0);
        for (int k = 1; k <= 64; ++k) EXPECT_EQ(t.i("MELGEO")(k), 1);
    }
    // the set-up in the main analysis stops: two thickened entries (the rigid-load message), a
    // window beyond the tube that catches no node
    struct Case {
        std::string load;
        const char* line;
    };
    for (const Case& c : {Case{patch(1.5, 2), " * Rigid Load available if only one vrkloa is specified"},
                          Case{"VRK_LOAD 1 1 0.0 0.0 -6000.0 1 30.0 90.0 2.5 0.5131268 1.0\n",
                               " * ERROR   IN ROUTINE VRK_Loa01 *"}}) {
        SubRun run("SUBSHELL 1\n" + c.load);
        int rc = 0;
        capture_text(6, [&] { rc = run.inppro(); });
        EXPECT_NE(rc, 0);
        const std::string lis = run.listing();
        EXPECT_NE(lis.find(c.line), std::string::npos) << lis;
        EXPECT_NE(lis.find("  *** ERROR IN VRK_ini_load ***"), std::string::npos);
    }
}

// ---------------------------------------------------------------------------------------------
// load vectors
// ---------------------------------------------------------------------------------------------

TEST(SubmodelLoads, IncrementFromTheFactorList) {
    // 3 nodes; case 7 loads node 2, case 3 node 3
    const std::vector<std::int32_t> mexloa = {7, 3}, mplodn = {1, 2, 3}, mlodno = {2, 3};
    Mat conloa(36, 0.0);
    conloa[6 + 2] = -10.0;     // case 7, node 2, fz
    conloa[18 + 12 + 0] = 4.0; // case 3, node 3, fx
    struct Case {
        std::vector<double> fact;
        double n2z, n3x;
    };
    const Case cases[] = {{{0, 7, 1.0}, 0, 0},
                          {{2, 0, 1.0, 7, 1.0}, 0, 0},
                          {{2, 5, 1.0, 3, 0.5}, 0, 2.0},
                          {{2, 7, 2.0, 3, 1.0}, -20.0, 4.0}};
    for (const Case& c : cases) {
        Mat cl(18, 0.0);
        int e = 0;
        VRKloa10(c.fact.data(), mplodn.data(), mlodno.data(), conloa.data(), mexloa.data(), cl.data(), 2, 3,
                 Listing::LPU, e);
        EXPECT_EQ(e, 0);
        EXPECT_EQ(cl[6 + 2], c.n2z);
        EXPECT_EQ(cl[12], c.n3x);
    }
    // a list naming a node outside the model
    Listing lis;
    const std::vector<std::int32_t> bad = {9, 3};
    Mat cl(18, 0.0);
    int e = 0;
    const double fact[3] = {1, 7, 1.0};
    VRKloa10(fact, mplodn.data(), bad.data(), conloa.data(), mexloa.data(), cl.data(), 2, 3, Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(lis.has(" * ERROR   IN ROUTINE VRKloa10 *"));
    // the cumulative load grows by FAC x the increment
    Mat cum(18, 1.0), inc(18, 2.0);
    const std::vector<std::int32_t> lot = {3};
    VRKCUM(inc.data(), lot.data(), 1, cum.data(), 0.5, Listing::LPU, e);
    EXPECT_EQ(cum[12], 2.0);
    EXPECT_EQ(cum[0], 1.0);
}

TEST(SubmodelLoads, VectorsWithAndWithoutEquilibriumCorrection) {
    // two nodes, one element between them; dofs numbered straight through, no constraints
    const std::vector<std::int32_t> mpar = {2, 1, 12, 0, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 12};
    std::vector<std::int32_t> madof = {1, 7, 13}, meqn(12), mp = {1}, mm = {0};
    for (int d = 0; d < 12; ++d) meqn[d] = d + 1;
    const Mat tt = {0.0};
    const EquationData Q{tt.data(), mpar.data(), madof.data(), meqn.data(), mp.data(), mm.data()};
    const std::vector<std::int32_t> mnpc = {1, 2}, mpmnpc = {1, 3}, mpevec = {1, 13}, lot = {2};
    Mat cloadi(12, 0.0), cumloa(12, 0.0), tfle(12, 0.0);
    cloadi[6 + 1] = 5.0;
    cumloa[6 + 1] = 100.0;
    tfle[6 + 1] = 90.0;
    for (int flag : {0, 1}) {
        Mat v(24, 0.0);
        int e = 0;
        VRKLoa11(v.data(), 12, flag, cloadi.data(), lot.data(), 1, cumloa.data(), Q, mnpc.data(),
                 mpmnpc.data(), mpevec.data(), 1, tfle.data(), Listing::LPU, e);
        ASSERT_EQ(e, 0);
        EXPECT_EQ(v[12 + 7], 5.0);                         // vector 2: the increment
        EXPECT_EQ(v[7], flag == 0 ? 5.0 : 5.0 + 100 - 90); // vector 1: + cumulative - element forces
    }
}

// ---------------------------------------------------------------------------------------------
// result arrays
// ---------------------------------------------------------------------------------------------

TEST(SubmodelResults, NodalMaximaAndElementRecords) {
    // four quadrilaterals around node 5 of a 3 x 3 grid
    const std::vector<std::int32_t> mnpc = {1, 2, 5, 4, 2, 3, 6, 5, 4, 5, 8, 7, 5, 6, 9, 8},
                                    mp = {1, 5, 9, 13, 17};
    const std::vector<std::int32_t> mnpres = {1, 2, 3, 4, 5};
    Mat tn(9 * 5, 3.402823466e38);
    Clr_NpRes(tn.data(), mnpres.data(), 9, 5);
    EXPECT_EQ(tn[0], 0.0);
    int e = 0;
    for (int el = 1; el <= 4; ++el) {
        // channel 1 one value per node (el x 10 + corner), channel 2 negative, channel 9 ignored
        Mat R = {3, 5, 1, 0, 0, 0, 0, 2, -1, -2, -3, -4, 9, 7, 7, 7, 7};
        for (int c = 0; c < 4; ++c) R[3 + c] = 10.0 * el + c;
        Elres2Nod(el, R.data(), mnpc.data(), mp.data(), tn.data(), mnpres.data(), 9, 5, Listing::LPU, e);
    }
    EXPECT_EQ(tn[4], 40.0);    // node 5: 12, 23, 31 and 40 from its four elements
    EXPECT_EQ(tn[9 + 4], 0.0); // a negative largest value stays 0
    for (int j = 2; j < 5; ++j) EXPECT_EQ(tn[9 * j + 4], 0.0);
    // a record of length 2 spreads one value; MELRES picks the channel
    Mat tel(16 * 5, 3.402823466e38);
    const std::vector<std::int32_t> melres = {2, 0, 0, 0, 0};
    const Mat R = {2, 2, 1, 11.0, 2, 22.0};
    Sto_ElRes3(2, R.data(), nullptr, mp.data(), tel.data(), melres.data(), 16, 5, Listing::LPU, e);
    for (int row = 5; row <= 8; ++row) EXPECT_EQ(tel[row - 1], 22.0);
    EXPECT_EQ(tel[0], 3.402823466e38);
    EXPECT_EQ(tel[16], 3.402823466e38);
    // line-spring crack results from the history
    Mat hist(40, 0.0);
    hist[6] = 10; // k
    for (int w = 10; w <= 27; ++w) hist[w - 1] = w;
    Mat tel2(16 * 10, -1.0);
    LS_ElmRes(3, hist.data(), mp.data(), 16, tel2.data(), 10);
    const int first[9] = {26, 24, 21, 20, 16, 17, 12, 13, 10},
              second[9] = {27, 25, 23, 22, 18, 19, 14, 15, 11};
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(tel2[c * 16 + 8], first[c]);
        EXPECT_EQ(tel2[c * 16 + 9], first[c]);
        EXPECT_EQ(tel2[c * 16 + 10], second[c]);
        EXPECT_EQ(tel2[c * 16 + 11], second[c]);
    }
    EXPECT_EQ(tel2[9 * 16 + 8], -1.0); // column 10 not written
}

} // namespace
} // namespace zerin

namespace zerin {
namespace {

TEST(SubmodelCondensation, SupportForcesSumTheLinkBeamEnds) {
    Listing lis;
    Block b;
    link_model(b, 0.3);
    int e = 0;
    prepare(b, e);
    ASSERT_EQ(e, 0) << lis.text();
    // S2 (node 3) moved 1e-6 along the axis, N and S1 held: only the 0.7 m beam stretches
    b.r("U")(13) = 1e-6;
    VRKSTF(b.IW(), b.RW(), Listing::LPU, e);
    Exchange x;
    VRK_Sint(b.IW(), b.RW(), x.IW(), x.RW(), Listing::LPU, e);
    ASSERT_EQ(e, 0) << lis.text();
    const double EA = 2.1e11 * double(0.7853975f) * (4.0 - 1.96 * 1.96);
    for (int d = 1; d <= 6; ++d) EXPECT_NEAR(x.r("TFLE")(d), 0.0, 1e-6);
    EXPECT_NEAR(x.r("TFLE")(7), EA / 0.7 * 1e-6, 1e-9 * EA);
    for (int d = 8; d <= 12; ++d) EXPECT_NEAR(x.r("TFLE")(d), 0.0, 1e-6);
    EXPECT_EQ(b.r("SuSint")(7), x.r("TFLE")(7));
}

TEST(SubmodelTube, CondensedAxialStiffnessOfTheShellTube) {
    // tube D 1.0, t 0.02, 10 m: A = pi (1.0^2 - 0.96^2) / 4 = 0.0615752 m^2 (the shell: 2 pi 0.49 x
    // 0.02, the same), EA/L = 2.1e11 x 0.0615752 / 10 = 1.29308e9 N/m; the stiff link beams hold the
    // end rings round, which adds a little: the condensed axial term lies within 3 % above EA/L
    Listing lis;
    Tube t("");
    int e = 0;
    t.arrays(e);
    VRK_ini_load(t.IWL(), t.RWL(), Listing::LPU, e);
    VRK_Ini_Elhi(t.IWL(), t.RWL(), Listing::LPU, e);
    ASSERT_EQ(e, 0) << lis.text();
    VRKSTF(t.IWL(), t.RWL(), Listing::LPU, e);
    ASSERT_EQ(e, 0) << lis.text();
    const double fact[1] = {0.0};
    VRKLOA(t.IWL(), t.RWL(), fact, Listing::LPU, e);
    Exchange x;
    VRKL2S(t.IWL(), t.RWL(), x.IW(), x.RW(), Listing::LPU, e);
    ASSERT_EQ(e, 0) << lis.text();
    const double ea_l = 2.1e11 * M_PI * (1.0 - 0.96 * 0.96) / 4.0 / 10.0;
    EXPECT_GE(x.r("ESKEL")(1), ea_l * 0.999);
    EXPECT_LE(x.r("ESKEL")(1), ea_l * 1.03);
    EXPECT_NEAR(x.r("ESKEL")(6 * 12 + 1), -x.r("ESKEL")(1), 1e-6 * ea_l);
    // torsion GJ/L with J = 2 pi r^3 t (r 0.49, G = E / 2.6): 1.194e8; sixteen flat facets per ring
    // make the mesh a little softer, within 5 %
    const double gj_l = 2.1e11 / 2.6 * 2.0 * M_PI * std::pow(0.49, 3) * 0.02 / 10.0;
    EXPECT_LE(x.r("ESKEL")(3 * 12 + 4), gj_l);
    EXPECT_GE(x.r("ESKEL")(3 * 12 + 4), 0.95 * gj_l);
    // bending 12EI/L^3 (I = pi r^3 t) between the Timoshenko beam with shear factor 0.5 and the
    // Euler-Bernoulli beam: 1.733e7 .. 1.863e7
    const double ei = 2.1e11 * M_PI * std::pow(0.49, 3) * 0.02, k_eb = 12.0 * ei / 1000.0;
    const double phi = 12.0 * ei / (0.5 * 2.1e11 / 2.6 * 2.0 * M_PI * 0.49 * 0.02 * 100.0);
    EXPECT_LE(x.r("ESKEL")(12 + 2), k_eb);
    EXPECT_GE(x.r("ESKEL")(12 + 2), k_eb / (1.0 + phi));
}

} // namespace
} // namespace zerin

namespace zerin {
namespace {

// The exchange work array of a beam call as the beam fills it: totals, increments and nodal
// rotations of its two ends, the factor list and the beam parameters.
struct BeamExchange : Exchange {
    BeamExchange() {
        arr("U", Mat(12));
        arr("DU", Mat(12));
        Mat tn(18, 0.0);
        for (int k : {0, 4, 8, 9, 13, 17}) tn[k] = 1.0;
        arr("TNROT", tn);
        arr("VRKLC", Mat{0.0});
        arr("BEAMPR", Mat{0, 0.5, 0, 0, 0, 0, 0, 0, 0});
        arr("TRANSI", Mat(9));
    }
};

// The tube of the fixture set up to the end of the preparation, with LocItr local iterations.
struct PreparedTube : Tube {
    explicit PreparedTube(int locitr) : Tube("") {
        int e = 0;
        arrays(e);
        VRK_Ini_LocCoo(IWL(), RWL(), Listing::LPU, e);
        VRK_ini_load(IWL(), RWL(), Listing::LPU, e);
        VRK_Ini_Elhi(IWL(), RWL(), Listing::LPU, e);
        PTSTRU(i("MSTRU").data(), "LocItr", locitr, 0, e);
        EXPECT_EQ(e, 0);
    }
};

// The prepared tube after the stiffness call of a beam (error count in e).
struct StiffenedTube {
    Listing lis;
    PreparedTube t;
    BeamExchange x;
    int e = 0;
    explicit StiffenedTube(int locitr) : t(locitr) {
        VRKGlStf(t.IWL(), t.RWL(), x.IW(), x.RW(), Listing::LPU, e);
    }
};

TEST(SubmodelControl, StiffnessCallOfTheTube) {
    // the condensed 12 x 12 of the 10 m tube (D 1.0, t 0.02): symmetric, axial term EA/L = 1.29308e9
    // within 2 %, and the formulation flag for the beam
    StiffenedTube s(0);
    auto& [lis, t, x, e] = s;
    ASSERT_EQ(e, 0) << lis.text();
    const Ref1<double> k = x.r("ESKEL");
    double big = 0.0;
    for (int c = 1; c <= 144; ++c) big = std::max(big, std::fabs(k(c)));
    for (int a = 1; a <= 12; ++a)
        for (int b = 1; b < a; ++b) EXPECT_NEAR(k((b - 1) * 12 + a), k((a - 1) * 12 + b), 1e-8 * big);
    EXPECT_NEAR(k(1), 1.29308e9, 0.02 * 1.29308e9);
    EXPECT_EQ(x.r("BEAMPR")(3), 1.0);
    EXPECT_EQ(t.get("ITER"), 0);
}

TEST(SubmodelControl, UpdateCallsOfTheTube) {
    for (int locitr : {0, 2}) {
        Listing lis;
        PreparedTube t(locitr);
        BeamExchange x;
        int e = 0;
        VRKGlStf(t.IWL(), t.RWL(), x.IW(), x.RW(), Listing::LPU, e);
        ASSERT_EQ(e, 0) << lis.text();
        const double kax = x.r("ESKEL")(1);
        // a beam at rest: no deformational increment, no displacement, the initial frame back
        x.r("VRKLC")(1) = 0.0;
        VRK_Retrack(t.IWL(), t.RWL(), x.IW(), x.RW(), Listing::LPU, e);
        ASSERT_EQ(e, 0) << lis.text();
        for (int d = 1; d <= 12; ++d) EXPECT_EQ(t.r("DUSUP")(d), 0.0);
        for (int d = 1; d <= t.get("NDOF"); ++d) ASSERT_NEAR(t.r("DU")(d), 0.0, 1e-15) << d;
        for (int d = 1; d <= 9; ++d) EXPECT_NEAR(x.r("TRANSI")(d), t.r("TRANS0")(d), 1e-15) << d;
        EXPECT_EQ(x.r("BEAMPR")(3), 1.0);
        // end 2 pulled 1e-5 m along the beam axis (row 1 of the initial frame)
        const double dl = 1e-5;
        for (int d = 1; d <= 3; ++d) x.r("U")(6 + d) = x.r("DU")(6 + d) = dl * t.r("TRANS0")(3 * (d - 1) + 1);
        x.r("BEAMPR")(2) = 0.5;
        VRK_Retrack(t.IWL(), t.RWL(), x.IW(), x.RW(), Listing::LPU, e);
        ASSERT_EQ(e, 0) << lis.text();
        EXPECT_NEAR(t.r("DUSUP")(7), dl, 1e-12 * dl);
        for (int d : {1, 2, 3, 8, 9}) EXPECT_NEAR(t.r("DUSUP")(d), 0.0, 1e-15) << d;
        // the support force at end 2: the condensed axial stiffness times the stretch
        const double f = std::hypot(x.r("TFLE")(7), x.r("TFLE")(8), x.r("TFLE")(9));
        EXPECT_NEAR(f, kax * dl, 1e-3 * kax * dl) << locitr;
        EXPECT_EQ(x.r("BEAMPR")(3), 1.0);
        EXPECT_EQ(t.get("ITER"), locitr);
        EXPECT_EQ(x.r("BEAMPR")(2), locitr == 0 ? 0.5 : 1.0);
        EXPECT_EQ(x.r("VRKLC")(1), 0.0);
        for (int d = 1; d <= 6; ++d) EXPECT_EQ(t.r("UGSUP1")(d), 0.0);
    }
}

TEST(SubmodelControl, UpdateAfterUpdateFromTheStoredWorkArray) {
    // An update with local iterations leaves the condensation of its last factorisation to the next
    // update; the mark travels in the work array, so a copy of it (as a restart stores it) gives the
    // next update the bits the uninterrupted run gets. A stiffness call clears the mark.
    StiffenedTube s(2);
    auto& [lis, t, x, e] = s;
    EXPECT_EQ(t.get("CNDOPEN"), 0);
    const double kax = x.r("ESKEL")(1);
    VRK_Retrack(t.IWL(), t.RWL(), x.IW(), x.RW(), Listing::LPU, e);
    ASSERT_EQ(e, 0) << lis.text();
    EXPECT_EQ(t.get("CNDOPEN"), 1);
    PreparedTube copy(2);
    ASSERT_EQ(copy.block.size(), t.block.size());
    copy.block = t.block;
    dms_blocks_recalled(); // the copy's words were put back as a whole
    BeamExchange y;
    const double dl = 1e-5;
    for (BeamExchange* b : {&x, &y}) {
        for (int d = 1; d <= 3; ++d)
            b->r("U")(6 + d) = b->r("DU")(6 + d) = dl * t.r("TRANS0")(3 * (d - 1) + 1);
        b->r("BEAMPR")(2) = 0.5;
    }
    VRK_Retrack(t.IWL(), t.RWL(), x.IW(), x.RW(), Listing::LPU, e);
    VRK_Retrack(copy.IWL(), copy.RWL(), y.IW(), y.RW(), Listing::LPU, e);
    ASSERT_EQ(e, 0) << lis.text();
    for (int d = 1; d <= t.get("NDOF"); ++d) ASSERT_EQ(t.r("U")(d), copy.r("U")(d)) << d;
    for (int d = 1; d <= 12; ++d) EXPECT_EQ(x.r("TFLE")(d), y.r("TFLE")(d)) << d;
    EXPECT_NEAR(std::hypot(y.r("TFLE")(7), y.r("TFLE")(8), y.r("TFLE")(9)), kax * dl, 1e-3 * kax * dl);
    VRKGlStf(copy.IWL(), copy.RWL(), y.IW(), y.RW(), Listing::LPU, e);
    ASSERT_EQ(e, 0) << lis.text();
    EXPECT_EQ(copy.get("CNDOPEN"), 0);
}

TEST(SubmodelControl, RefusedCalls) {
    // no exchange arrays: both calls refuse instead of reading past them
    PreparedTube t(0);
    Listing lis;
    Exchange bare;
    int e = 0;
    VRKGlStf(t.IWL(), t.RWL(), bare.IW(), bare.RW(), Listing::LPU, e);
    EXPECT_EQ(e, -1);
    e = 0;
    VRK_Retrack(t.IWL(), t.RWL(), bare.IW(), bare.RW(), Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(lis.has("  *** ERROR IN VRKGlStf ***"));
    EXPECT_TRUE(lis.has("  *** ERROR IN VRK_Retrack ***"));
    // three support points (a plate's set-up) cannot be served through a beam's twelve values
    BeamExchange x;
    PTSTRU(t.i("MSTRU").data(), "NNPSUP", 3, 0, e);
    e = 0;
    VRKGlStf(t.IWL(), t.RWL(), x.IW(), x.RW(), Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(x.r("ESKEL")(1), 0.0);
}

} // namespace
} // namespace zerin

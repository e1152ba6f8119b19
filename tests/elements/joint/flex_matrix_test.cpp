// The joint flexibility matrix on smooth synthetic coefficient tables: its order and symmetry, the
// rigid-body motions it must leave free of force, its linear scaling with the wall stiffness, the work
// space it asks for (worked by hand), and the geometry and grouping faults that must stop it before a
// matrix is produced.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../../support/listing.hpp"
#include "elements/joint/flex_matrix.hpp"
#include "flex_support.hpp"

namespace zerin {
namespace {

using testing::Listing;

// A brace record: x0, psi0, beta, Db/Tb, theta.
struct Brace {
    double x0 = 0.0, psi0 = 0.0, beta = 0.5, dtb = 40.0, theta = 0.0;
    int group = 1;
};

struct FlexMatrixResult {
    int ierr = 0, n = 0;
    std::vector<double> k;
    std::string text;
};

FlexMatrixResult flxmat(const std::vector<Brace>& B, int NC, double S = 2.0e5, std::int64_t LFREE = -1) {
    std::vector<double> rec;
    std::vector<std::int32_t> grp;
    int npmax = 0;
    for (const Brace& b : B) {
        rec.insert(rec.end(), {b.x0, b.psi0, b.beta, b.dtb, b.theta});
        grp.push_back(b.group);
        npmax += 12; // all braces in one curve: the most FLXMAT can need
    }
    const int nb = static_cast<int>(B.size());
    if (LFREE < 0) LFREE = flxmat_need(nb, NC, npmax) / 2;
    std::vector<double> work(static_cast<std::size_t>(LFREE));
    FlexMatrixResult r;
    r.n = 6 * (NC + 1);
    r.k.assign(static_cast<std::size_t>(r.n) * r.n, -7.0); // untouched marker
    Listing out;
    FLXMAT(S, 500.0, 25.0, rec.data(), grp.data(), nb, NC, work.data(), LFREE, r.k.data(), r.n, Listing::LPU,
           r.ierr);
    r.text = out.text();
    return r;
}

class FlexMatrix : public ::testing::Test {
protected:
    void SetUp() override { tables_.use(); }
    testing::TestFlexTables tables_ = testing::smooth_tables();
};

TEST_F(FlexMatrix, OneBraceGivesASymmetricMatrixOfOrderTwelve) {
    const FlexMatrixResult r = flxmat({Brace{}}, 1);
    ASSERT_EQ(r.ierr, 0) << r.text;
    ASSERT_EQ(r.n, 12);
    double big = 0.0;
    for (int j = 0; j < 12; ++j)
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(r.k[i + 12 * j], r.k[j + 12 * i]) << i << "," << j;
            big = std::max(big, std::fabs(r.k[i + 12 * j]));
        }
    EXPECT_GT(big, 0.0);
    // with the brace at x0 = 0, psi0 = 0: moving both nodes together along z, turning both about x, and
    // turning both about y (the brace sits at the centre node's axial position) strain nothing
    const struct {
        int a, b;
        const char* what;
    } rigid[] = {{3, 9, "z translation"}, {4, 10, "rotation about x"}, {5, 11, "rotation about y"}};
    for (const auto& m : rigid) {
        for (int i = 0; i < 12; ++i) {
            const double f = r.k[i + 12 * (m.a - 1)] + r.k[i + 12 * (m.b - 1)];
            EXPECT_NEAR(f, 0.0, 1e-9 * big) << m.what << " row " << i + 1;
        }
    }
    // no stiffness along the chord axis (degrees of freedom 1 and 7)
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(r.k[i], 0.0);
        EXPECT_EQ(r.k[i + 12 * 6], 0.0);
    }
}

TEST_F(FlexMatrix, ScalesWithTheWallStiffnessBitForBit) {
    const std::vector<Brace> b = {Brace{}, Brace{0.8, 0.9, 0.4, 30.0, 0.3, 2}};
    const FlexMatrixResult r1 = flxmat(b, 2, 2.0e5), r4 = flxmat(b, 2, 8.0e5);
    ASSERT_EQ(r1.ierr, 0) << r1.text;
    ASSERT_EQ(r4.ierr, 0) << r4.text;
    for (std::size_t i = 0; i < r1.k.size(); ++i) EXPECT_EQ(r4.k[i], 4.0 * r1.k[i]) << i;
}

TEST_F(FlexMatrix, WorkSpaceCheckedAgainstTheNeededSize) {
    // one brace, one curve: NP 12, N 12; 47*144 + 36*12 + 120 + 72 + 27 + 30 + 6 + 297 + 1632 + 288 = 9672
    EXPECT_EQ(flxmat_need(1, 1, 12), 2 * 9672);
    const FlexMatrixResult ok = flxmat({Brace{}}, 1, 2.0e5, 9672);
    EXPECT_EQ(ok.ierr, 0) << ok.text;
    const FlexMatrixResult small = flxmat({Brace{}}, 1, 2.0e5, 9671);
    EXPECT_EQ(small.ierr, -1);
    EXPECT_NE(small.text.find("***** ARBEIDSOMR]DET FOR LITE:   *************"), std::string::npos)
        << small.text;
    EXPECT_NE(small.text.find("RESERVERTE PLASSER:"), std::string::npos);
    EXPECT_NE(small.text.find("19342"), std::string::npos);
    EXPECT_NE(small.text.find("FAKTISK TRENGENDE: "), std::string::npos);
    EXPECT_NE(small.text.find("19344"), std::string::npos);
    EXPECT_EQ(small.k[0], -7.0) << "nothing written";
}

TEST_F(FlexMatrix, GeometryAndGroupingFaultsStopBeforeAMatrix) {
    struct Case {
        std::vector<Brace> braces;
        int nc;
        int ierr;
        const char* line;
    } cases[] = {
        {{Brace{0.0, 0.0, 1.0}}, 1, 0, nullptr},
        {{Brace{0.0, 0.0, 1.0001}}, 1, -1, "****** TOO LARGE BETA ****"},
        {{Brace{0.0, 0.0, 0.5, 40.0, 1.5708}}, 1, 0, nullptr},
        {{Brace{0.0, 0.0, 0.5, 40.0, -1.5709}}, 1, -1, "****** TOO LARGE THETA ****"},
        // a second brace with a bad angle stops the joint even when the first is sound
        {{Brace{}, Brace{1.0, 1.0, 0.5, 40.0, 1.6, 2}}, 2, -1, "****** TOO LARGE THETA ****"},
        // groups 1 and 3 only: two curves
        {{Brace{0.0, 0.0, 0.4, 40.0, 0.0, 1}, Brace{1.0, 1.2, 0.4, 40.0, 0.0, 3}}, 2, 0, nullptr},
        {{Brace{0.0, 0.0, 0.4, 40.0, 0.0, 1}, Brace{1.0, 1.2, 0.4, 40.0, 0.0, 3}},
         3,
         -1,
         "** FEIL I STOKK NCURV OG BEREGNET NCURV I ULAGE***"},
    };
    for (const Case& c : cases) {
        const FlexMatrixResult r = flxmat(c.braces, c.nc);
        EXPECT_EQ(r.ierr, c.ierr) << r.text;
        if (c.line) {
            EXPECT_NE(r.text.find(c.line), std::string::npos) << r.text;
            EXPECT_EQ(r.k[0], -7.0) << c.line << ": nothing written";
        } else {
            for (double v : r.k) EXPECT_TRUE(std::isfinite(v) && v != -7.0) << r.text;
        }
    }
}

TEST_F(FlexMatrix, SingularPointFlexibilityStops) {
    // all coefficients zero: the point flexibility cannot be inverted
    testing::TestFlexTables zero;
    zero.use();
    const FlexMatrixResult r = flxmat({Brace{}}, 1);
    EXPECT_EQ(r.ierr, -1);
    EXPECT_NE(r.text.find("SINGULAR OR NEAR-SINGULAR MATRIX"), std::string::npos) << r.text;
    EXPECT_EQ(r.k[0], -7.0);
}

} // namespace
} // namespace zerin

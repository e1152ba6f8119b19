// Forces of a coupled fluid solver: the built-in harmonic source (unit 68) at a quarter period, the
// increments against the totals, a model beyond a thousand nodes, a period of zero, and the force file
// of the file mode.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "loads/sea/external_fluid/fluid_forces.hpp"
#include "platform/units.hpp"
#include "support/listing.hpp"

namespace zerin::test {
namespace {

using testing::Listing;

// TEXT on a file connected to unit LUN while the object lives.
struct DataUnit {
    int lun;
    std::string file;
    DataUnit(int LUN, std::string FILE, const std::string& TEXT) : lun(LUN), file(std::move(FILE)) {
        std::ofstream(file) << TEXT;
        EXPECT_EQ(unit_open(lun, UnitOpen{file, UnitStatus::Old}), 0);
    }
    ~DataUnit() {
        unit_close(lun);
        std::remove(file.c_str());
    }
};

TEST(FluidForces, HarmonicSourceAtAQuarterPeriod) {
    const DataUnit amplitudes(68, "fsi_test_harmonic.txt", "10.0\n1 0 0\n0 0 5\n");
    for (const int nnp : {3, 1200}) { // more nodes than a fixed buffer of 3000 values holds
        Listing listing;
        std::vector<double> dload(6 * nnp, 0.0), tload(6 * nnp, 0.0);
        tload[0] = 0.25; // the total of the last call: the increment is the difference
        int istop = 7, ierr = 0;
        double dt = 2.5;
        FSI1F01(dload.data(), tload.data(), nnp, 2, istop, dt, 0, Listing::LPU, ierr);
        ASSERT_EQ(ierr, 0) << listing.text();
        // sin(2 pi 2.5 / 10) = 1 within the four-byte 2 pi: (1, 0, 5) at every node
        for (const int n : {0, nnp - 1}) {
            EXPECT_NEAR(tload[6 * n], 1.0, 1e-9);
            EXPECT_NEAR(tload[6 * n + 1], 0.0, 1e-9);
            EXPECT_NEAR(tload[6 * n + 2], 5.0, 1e-9);
            EXPECT_EQ(tload[6 * n + 3], 0.0);
        }
        EXPECT_NEAR(dload[0], 0.75, 1e-9);
        EXPECT_NEAR(dload[6 * (nnp - 1)], 1.0, 1e-9);
        EXPECT_EQ(dt, 0.0);
        EXPECT_EQ(istop, 0);
    }
}

TEST(FluidForces, FaultsAndTheForceFile) {
    {
        const DataUnit amplitudes(68, "fsi_test_harmonic.txt", "0.0 1 0 0 0 0 5\n");
        Listing listing;
        std::vector<double> d(12, 0.0), t(12, 0.0);
        int istop = 0, ierr = 0;
        double dt = 2.5;
        FSI1F01(d.data(), t.data(), 2, 2, istop, dt, 0, Listing::LPU, ierr);
        EXPECT_EQ(ierr, -1);
        EXPECT_EQ(listing.text(), "\n  *** ERROR IN FSI1F01 ***\n");
    }
    {
        const DataUnit forces(44, "fsi_test_forces.txt", "1 2 3 4 5 6\n7 8 9 10 11 12\n");
        Listing listing, tty(6, "tty");
        std::vector<double> d(12, 0.0), t(12, 1.0);
        int istop = 0, ierr = 0;
        double dt = 0.0;
        FSI1F01(d.data(), t.data(), 2, 1, istop, dt, 44, Listing::LPU, ierr);
        ASSERT_EQ(ierr, 0) << listing.text();
        EXPECT_EQ(t[11], 12.0);
        EXPECT_EQ(d[11], 11.0);
        EXPECT_TRUE(tty.has(" Reading Forces completed \n"));
    }
    {
        Listing out(45, "xwri03");
        double a[7] = {1.0, 1e-21, -2.5, 0, 0, 0, 3.0};
        int ierr = 0;
        XWRI03(a, 7, 45, ierr);
        EXPECT_EQ(a[1], 0.0);
        EXPECT_EQ(out.lines().size(), 2u);
        XWRI03(a, 0, 45, ierr);
        EXPECT_EQ(ierr, -1);
        EXPECT_TRUE(out.has("  *** ERROR IN XWRI03 ***\n"));
    }
}

} // namespace
} // namespace zerin::test

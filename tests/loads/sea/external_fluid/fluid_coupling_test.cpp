// Fluid-structure coupling of load type 10: the record's two messages, the surface geometry file and
// the second work array it builds, the transfer maps of two beams checked by hand (a point halfway
// along a beam takes half of each end's translation on its own component only), the reach of a beam
// (xi 1.04 accepted, 1.06 refused), the face-entry limit, the node rotations, the displacement output
// of both options and the node forces of the direct option against the built-in harmonic fluid side.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "loads/hydro/coupled_fluid_loads.hpp"
#include "loads/sea/answer_unit.hpp"
#include "loads/sea/external_fluid/fluid_coupling.hpp"
#include "loads/sea/external_fluid/pressure_field.hpp"
#include "platform/units.hpp"
#include "support/listing.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin::test {
namespace {

using testing::Listing;

constexpr int kScreen = 18, kAnswers = 42, kSurfaceOut = 69;
// terminal answers, screen, LWAVE1..3, elements, nodes, work-array size
constexpr std::int32_t kLoaunt[8] = {kAnswers, kScreen, 66, 67, kSurfaceOut, 2, 3, 1000000};

// Two beams along x: 1 (0,0,0) - 2 (10,0,0) - 3 (20,0,0); the surface has one part per beam.
// Points: 1 halfway along beam 1 off its axis, 2 at x = X2 (beyond the end of beam 1), 3 at node 1,
// 4 halfway along beam 2, 5 at node 3. Faces: (1, 2, 3) of part 1 and (4, 5, 2) of part 2.
std::string surface_text(double X2 = 10.4) {
    std::ostringstream s;
    s << "2 5 2 6\n1 1\n2 2\n5 1 0\n" << X2 << " 0 1\n0 -1 0\n15 0 0\n20 0 0\n1 2 -3\n4 5 -2\n";
    return s.str();
}

struct Surface : AnswerUnit {
    Surface(const std::string& text, const std::string& answer)
        : AnswerUnit(kAnswers, "fsi_test_surface.txt", text, "fsi_test_answers.txt", answer) {}
    ~Surface() { unit_close(66); }
};

// A FLUIDINT record (2 elements, 3 nodes, OPTION, MODE) with room for SIZE special words.
std::vector<double> fluid_record(int option, int mode, int size) {
    std::vector<double> r(9 + static_cast<std::size_t>(std::max(size, 10)) + 1, 0.0);
    const double head[8] = {10, 2, 3, double(option), double(mode), 0, 0, 0};
    std::copy(head, head + 8, r.begin());
    return r;
}

// The model of the two beams.
struct TwoBeams {
    std::vector<std::int32_t> mnpc{1, 2, 2, 3}, mpmnpc{1, 3, 5}, melloc{0, 0}, meltyp{15, 15},
        melecc{0, 0, 0, 0};
    std::vector<double> coord{0, 0, 0, 10, 0, 0, 20, 0, 0};
    FsiModel model() const {
        FsiModel m;
        m.NEL = 2;
        m.MNPC = mnpc.data();
        m.MPMNPC = mpmnpc.data();
        m.MELLOC = melloc.data();
        m.MELTYP = meltyp.data();
        m.TCOORD = coord.data();
        m.MELECC = melecc.data();
        return m;
    }
};

// The coupling record after SIZE and INIT with the surface file, and its maps after the input
// processing's passes (each beam along x: its axes are the global ones).
struct Coupled {
    Listing listing, screen{kScreen, "screen"};
    std::vector<double> r;
    int size = 0, ierr = 0;
    TwoBeams beams;
    std::int32_t* IA() { return reinterpret_cast<std::int32_t*>(r.data() + 9); }
    double* A() { return r.data() + 9; }
    explicit Coupled(const std::string& text = surface_text(), bool maps = true) {
        {
            Surface f(text, "fsi_test_surface.txt\n");
            r = fluid_record(2, 1, 0);
            LOAI10(r.data(), "SIZE", size, kLoaunt, Listing::LPU, ierr);
            if (ierr != 0) return;
            r = fluid_record(2, 1, size);
            int init = 0;
            LOAI10(r.data(), "INIT", init, kLoaunt, Listing::LPU, ierr);
        }
        if (ierr != 0 || !maps) return;
        const double T[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        int mode = 0;
        for (int pass = 0; pass <= 1 && ierr == 0; ++pass) {
            if (pass == 1) mode = 1;
            for (int e = 1; e <= 2 && ierr == 0; ++e) {
                const double* x = beams.coord.data() + 3 * (e - 1);
                FSII04(IA(), A(), e, 15, mode, x, T, Listing::LPU, ierr);
            }
        }
        if (ierr == 0) FSII11(IA(), A(), beams.model(), Listing::LPU, ierr);
    }
    template <class T> std::vector<T> array(const char* name) {
        const Ref1<T> v = ar_ref<T>(IA(), A(), name);
        return std::vector<T>(v.data(), v.data() + ar_len(IA(), name));
    }
    int value(const char* name) {
        int e = 0;
        return GTSTRU(ar_ref<std::int32_t>(IA(), A(), "MSTRU").data(), name, Listing::LPU, e);
    }
};

std::vector<double> numbers(const std::string& file) {
    std::ifstream in(file);
    std::vector<double> v;
    for (double x; in >> x;) v.push_back(x);
    return v;
}

TEST(FluidCoupling, RecordMessages) {
    struct Case {
        double type;
        const char* msg;
        int option, size;
        const char* line; // fault detail, or "" for an answer
    } cases[] = {
        {10, "SIZE", 1, 10, ""},
        {10, "INIT", 1, 10, ""},
        {9, "SIZE", 1, 0, "  Illegal Load Type      :          9\n"},
        {10, "GO  ", 1, 0, "  Illegal Message        : GO  \n"},
    };
    for (const Case& c : cases) {
        Listing listing, screen{kScreen, "screen"};
        std::vector<double> r = fluid_record(c.option, 2, 10);
        r[0] = c.type;
        int size = -1, ierr = 0;
        LOAI10(r.data(), c.msg, size, kLoaunt, Listing::LPU, ierr);
        EXPECT_EQ(size, c.size) << c.msg;
        if (*c.line != '\0') {
            EXPECT_EQ(ierr, -1);
            EXPECT_TRUE(listing.has("  *** ERROR IN LOAI10 ***\n\n" + std::string(c.line))) << listing.text();
            continue;
        }
        ASSERT_EQ(ierr, 0) << listing.text();
        if (c.msg[0] == 'S') {
            // the direct option reserves 10 words whatever the model
            EXPECT_TRUE(screen.has("Required special Data space for Wave Load  10:       10\n"))
                << screen.text();
        } else {
            EXPECT_EQ(std::vector<double>(r.begin() + 8, r.begin() + 12),
                      (std::vector<double>{10, 66, 67, 69}));
            EXPECT_TRUE(screen.has("\n\nSpecial Data generated for FSI Loading\n\n\n")) << screen.text();
        }
    }
}

TEST(FluidCoupling, SurfaceFilePromptAndEndOfInput) {
    {
        // a wrong name is asked for again; the counts give L = 10*6 + 120*2 + 130*5 + 110*2 + 10010
        Listing listing, screen{kScreen, "screen"};
        Surface f(surface_text(), "fsi_no_such_surface.txt\nfsi_test_surface.txt\n");
        std::vector<double> r = fluid_record(2, 1, 0);
        int size = 0, ierr = 0;
        LOAI10(r.data(), "SIZE", size, kLoaunt, Listing::LPU, ierr);
        ASSERT_EQ(ierr, 0) << listing.text();
        EXPECT_EQ(size, 11180);
        EXPECT_TRUE(screen.has(
            "Give Surface Geometry File Name     :  *** ERROR Opening File:fsi_no_such_surface.txt\n"
            "      Try once more !\n"))
            << screen.text();
    }
    {
        // no answer at all (a batch run): the set-up fails at once instead of asking for ever
        Listing listing, screen{kScreen, "screen"};
        Surface f(surface_text(), "");
        std::vector<double> r = fluid_record(3, 1, 0);
        int size = 0, ierr = 0;
        LOAI10(r.data(), "SIZE", size, kLoaunt, Listing::LPU, ierr);
        EXPECT_EQ(ierr, -1);
        EXPECT_TRUE(listing.has("No Surface Geometry File given (end of input)")) << listing.text();
    }
}

TEST(FluidCoupling, SurfaceArraysAndFacesOfEachElement) {
    Coupled c(surface_text(), false);
    ASSERT_EQ(c.ierr, 0) << c.listing.text();
    EXPECT_EQ(c.r[8], 11180.0);
    EXPECT_EQ(c.array<std::int32_t>("MMENC"), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 2}));
    EXPECT_EQ(c.array<std::int32_t>("MPMENC"), (std::vector<std::int32_t>{1, 4, 7}));
    EXPECT_EQ(c.array<std::int32_t>("MPMFSC"), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(c.array<std::int32_t>("MMFSC"), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(c.array<double>("TCOORD")[3], 10.4);
    EXPECT_EQ(c.value("NSNP"), 5);
    EXPECT_EQ(c.value("NWMFSC"), 2);
    EXPECT_EQ(c.value("LWAVE3"), kSurfaceOut);
}

TEST(FluidCoupling, SurfaceFileFaults) {
    struct Case {
        const char* text;
        const char* detail;
    } cases[] = {
        // a point number beyond the points, a face without its closing negative entry, a zero count
        {"1 2 1 3\n1 1\n0 0 0\n1 0 0\n1 3 -2\n", "Illegal face entry        2:    3.00000"},
        {"1 2 1 3\n1 1\n0 0 0\n1 0 0\n1 2 1\n", "Faces found:        0, given:        1"},
        {"1 0 1 3\n", "Illegal counts NPART, NSNP, NSEL, NWMENC:          1         0         1         3"},
    };
    for (const Case& k : cases) {
        Listing listing;
        Surface f(k.text, "");
        ASSERT_EQ(unit_open(66, UnitOpen{"fsi_test_surface.txt", UnitStatus::Old}), 0);
        int nsel = 0, nsnp = 0, npart = 0, nwmenc = 0, ierr = 0;
        RDMGEO(nullptr, nullptr, nsel, nsnp, nullptr, npart, nwmenc, 1, nullptr, 66, Listing::LPU, ierr);
        if (ierr == 0) {
            std::vector<std::int32_t> mmenc(nwmenc), mpmenc(nsel + 1), mpart(2 * npart);
            std::vector<double> xyz(3 * nsnp);
            RDMGEO(mmenc.data(), mpmenc.data(), nsel, nsnp, mpart.data(), npart, nwmenc, 2, xyz.data(), 66,
                   Listing::LPU, ierr);
        }
        EXPECT_EQ(ierr, -1) << k.text;
        EXPECT_TRUE(listing.has("  *** ERROR IN RDMGEO ***\n")) << listing.text();
        EXPECT_TRUE(listing.has(k.detail)) << listing.text();
    }
}

TEST(FluidCoupling, TransferMapsOfTwoBeams) {
    Coupled c;
    ASSERT_EQ(c.ierr, 0) << c.listing.text();
    // force-transfer map: beam 1 has points 3, 1, 2 by xi (0, 0.5, 1.04), beam 2 points 2, 4, 5
    EXPECT_EQ(c.value("NWTWC1"), 12);
    EXPECT_EQ(c.array<std::int32_t>("MPTWC1"), (std::vector<std::int32_t>{1, 7, 13}));
    EXPECT_EQ(c.array<std::int32_t>("MMSNOD"),
              (std::vector<std::int32_t>{3, 3, 1, 1, 2, 2, 2, 2, 4, 4, 5, 5}));
    const std::vector<double> t1 = c.array<double>("TTWC1");
    EXPECT_NEAR(t1[4], -0.04, 1e-12);
    EXPECT_NEAR(t1[5], 1.04, 1e-12);
    // displacement-transfer map: 12 entries per component of every point
    const std::vector<std::int32_t> mp = c.array<std::int32_t>("MPTWC2");
    ASSERT_EQ(mp.size(), 16u);
    EXPECT_EQ(mp.back(), 181);
    const std::vector<std::int32_t> dof = c.array<std::int32_t>("MMFDOF");
    const std::vector<double> w = c.array<double>("TTWC2");
    // point 1, halfway along beam 1: x takes 0.5 of the x translation of each node, nothing else
    std::vector<double> x1(w.begin(), w.begin() + 12), y1(w.begin() + 12, w.begin() + 24);
    EXPECT_EQ(x1, (std::vector<double>{0.5, 0, 0, 0, 0, 0, 0.5, 0, 0, 0, 0, 0}));
    EXPECT_EQ(y1, (std::vector<double>{0, 0.5, 0, 0, 0, 0, 0, 0.5, 0, 0, 0, 0}));
    EXPECT_EQ(std::vector<std::int32_t>(dof.begin(), dof.begin() + 12),
              (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // point 4 is on beam 2 (nodes 2 and 3)
    EXPECT_EQ(dof[3 * 3 * 12], 7);
    EXPECT_EQ(dof[3 * 3 * 12 + 6], 13);
}

TEST(FluidCoupling, SurfaceDisplacementsWrittenEachStep) {
    Coupled c;
    ASSERT_EQ(c.ierr, 0) << c.listing.text();
    const std::string out = "fsi_test_surdis.txt";
    ASSERT_EQ(unit_open(kSurfaceOut, UnitOpen{out, UnitStatus::Replace}), 0);
    // node translations (1, 2, 3), (3, 4, 5), (5, 6, 7); rotations that must not count
    const std::vector<double> U{1, 2, 3, 9, 9, 9, 3, 4, 5, 9, 9, 9, 5, 6, 7, 9, 9, 9};
    const std::vector<double> DU(18, 0.0);
    int ierr = 0;
    FSID00(c.r.data(), U.data(), DU.data(), nullptr, Listing::LPU, ierr);
    ASSERT_EQ(ierr, 0) << c.listing.text();
    unit_close(kSurfaceOut);
    const std::vector<double> s = numbers(out);
    std::remove(out.c_str());
    // by hand: xi 0.5 on beam 1, xi 1.04 on beam 1, node 1, xi 0.5 on beam 2, node 3
    const double expect[15] = {2, 3, 4, 3.08, 4.08, 5.08, 1, 2, 3, 4, 5, 6, 5, 6, 7};
    ASSERT_EQ(s.size(), 15u);
    for (int k = 0; k < 15; ++k) EXPECT_NEAR(s[k], expect[k], 1e-12) << k;
}

TEST(FluidCoupling, ReachOfABeamAndEntryLimit) {
    {
        // xi 1.06 along beam 1 is refused with the distance lines
        Coupled c(surface_text(10.6));
        EXPECT_EQ(c.ierr, -1);
        EXPECT_TRUE(c.listing.has("  *** ERROR IN FSII05 ***\n"
                                  "   Distance from beam_end to load       \n"
                                  "   is greater than the beam_length      \n"
                                  "   or negative !!!                      \n"
                                  "   Distance from beam end ( x/L ) :   1.06000E+00\n"))
            << c.listing.text();
        EXPECT_TRUE(c.listing.has("  *** ERROR IN FSII04 ***\n"));
    }
    {
        // 501 face-point entries of three distinct points are refused
        Listing listing;
        std::vector<std::int32_t> mmenc(501), mpmenc{1, 502}, mmfsc{1}, mpmfsc{1, 2}, pts(500);
        for (int k = 0; k < 501; ++k) mmenc[k] = 1 + k % 3;
        int n = 0, ierr = 0;
        FSII03(mmfsc.data(), mpmfsc.data(), mmenc.data(), mpmenc.data(), 1, pts.data(), 500, n, Listing::LPU,
               ierr);
        EXPECT_EQ(ierr, -1);
        EXPECT_TRUE(listing.has("  *** ERROR IN FSII03 ***\n")) << listing.text();
        mpmenc[1] = 501; // 500 entries pass: three points, in order of first appearance
        ierr = 0;
        FSII03(mmfsc.data(), mpmfsc.data(), mmenc.data(), mpmenc.data(), 1, pts.data(), 500, n, Listing::LPU,
               ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(n, 3);
        EXPECT_EQ(std::vector<std::int32_t>(pts.begin(), pts.begin() + 3),
                  (std::vector<std::int32_t>{1, 2, 3}));
    }
}

TEST(FluidCoupling, NodeRotations) {
    // element 1's rotation T (by columns) with rows 1, 2, 3 = (1 2 3), (4 5 6), (7 8 9); node 2 has no
    // element: the identity
    const double trot[9] = {1, 4, 7, 2, 5, 8, 3, 6, 9};
    const std::int32_t melnp[4] = {1, 0, 0, 0};
    double rot[18];
    FsiNodeRot(2, melnp, 2, trot, rot);
    // rows 2, 3, 1: (4 5 6), (7 8 9), (1 2 3), by columns
    EXPECT_EQ(std::vector<double>(rot, rot + 9), (std::vector<double>{4, 7, 1, 5, 8, 2, 6, 9, 3}));
    EXPECT_EQ(std::vector<double>(rot + 9, rot + 18), (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(fsi_rotations_offset(36), 18);
}

TEST(FluidCoupling, DirectOptionDisplacementFile) {
    Listing listing, tty{6, "tty"};
    const std::string out = "fsi_test_displacements.txt";
    ASSERT_EQ(unit_open(67, UnitOpen{out, UnitStatus::Replace}), 0);
    std::vector<double> r = fluid_record(1, 1, 10);
    r[8] = 10, r[9] = 66, r[10] = 67, r[11] = 68;
    const std::vector<double> U(18, 0.0), DU{1, 2, 3, 4, 5, 6, 0.5, 0, 0, 0, 0, -1.25, 0, 0, 0, 0, 0, 0};
    int ierr = 0;
    FSID00(r.data(), U.data(), DU.data(), nullptr, Listing::LPU, ierr);
    ASSERT_EQ(ierr, 0) << listing.text();
    unit_close(67);
    std::ifstream in(out);
    std::string line1, line2;
    std::getline(in, line1);
    std::getline(in, line2);
    std::remove(out.c_str());
    // one line per node, six values 13 wide with 5 decimals: the increments
    EXPECT_EQ(line1, "      1.00000      2.00000      3.00000      4.00000      5.00000      6.00000");
    EXPECT_EQ(line2, "      0.50000      0.00000      0.00000      0.00000      0.00000     -1.25000");
    EXPECT_TRUE(tty.has(" Writing Displacement completed \n"));
    // the exchange mode without node rotations, and a coupling without nodes, are refused
    r[4] = 2;
    FSID00(r.data(), U.data(), DU.data(), nullptr, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    r[2] = 0;
    const double rot[27] = {};
    FSID00(r.data(), U.data(), DU.data(), rot, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -2);
    EXPECT_TRUE(listing.has("  *** ERROR IN FSI1D01 ***\n  Nodes of the coupling :          0\n"))
        << listing.text();
}

TEST(FluidCoupling, DirectOptionForcesFromTheHarmonicSide) {
    std::vector<double> r = fluid_record(1, 2, 10);
    r[8] = 10, r[9] = 66, r[10] = 67, r[11] = 68;
    {
        // T 10, A (1, 0, 0), B (0, 0, 5): at t 2.5 every node takes (1, 0, 5); a second call at the
        // same time changes nothing
        std::ofstream("fsi_test_harmonic.txt") << "10.0\n1 0 0\n0 0 5\n";
        ASSERT_EQ(unit_open(68, UnitOpen{"fsi_test_harmonic.txt", UnitStatus::Old}), 0);
        Listing listing;
        std::vector<double> d(18, 0.0), t(18, 0.0);
        int istop = 7, ierr = 0;
        double dt = -1.0;
        LOAD10_1(istop, dt, 2.5, r.data(), d.data(), t.data(), 3, Listing::LPU, ierr);
        ASSERT_EQ(ierr, 0) << listing.text();
        for (int n = 0; n < 3; ++n) {
            EXPECT_NEAR(t[6 * n], 1.0, 1e-9);
            EXPECT_NEAR(t[6 * n + 1], 0.0, 1e-9);
            EXPECT_NEAR(t[6 * n + 2], 5.0, 1e-9);
            EXPECT_NEAR(d[6 * n + 2], 5.0, 1e-9);
        }
        EXPECT_EQ(istop, 0);
        EXPECT_EQ(dt, 0.0);
        LOAD10_1(istop, dt, 2.5, r.data(), d.data(), t.data(), 3, Listing::LPU, ierr);
        EXPECT_EQ(d, std::vector<double>(18, 0.0));
        unit_close(68);
        std::remove("fsi_test_harmonic.txt");
    }
    {
        // no fluid side to answer (no amplitude file), and a surface option: both refused
        ASSERT_FALSE(file_inquire("fort.68").exists);
        Listing listing;
        std::vector<double> d(18, 0.0), t(18, 0.0);
        int istop = 0, ierr = 0;
        double dt = 0.0;
        LOAD10_1(istop, dt, 2.5, r.data(), d.data(), t.data(), 3, Listing::LPU, ierr);
        EXPECT_EQ(ierr, -1);
        EXPECT_EQ(listing.text(), "\n  *** ERROR IN FSI1F01 ***\n\n  *** ERROR IN LOAD10_1 ***\n");
        r[3] = 2;
        LOAD10_1(istop, dt, 2.5, r.data(), d.data(), t.data(), 3, Listing::LPU, ierr);
        EXPECT_EQ(ierr, -2);
    }
}

} // namespace
} // namespace zerin::test

#include "elements/beam/beam_element.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/kernels.hpp"
#include "elements/beam/beam_stiffness.hpp"
#include "elements/beam/shape_stiffness.hpp"
#include "model/section_constants.hpp"
#include "model/temperature_curves.hpp"
#include "support/listing.hpp"
#include "support/work_space.hpp"
#include "workarray/array_access.hpp"

namespace zerin {
namespace {

constexpr int kBeamElementLpu = 43;
constexpr int kLto = 44;

// Tube 500 x 20 mm, E = 2.1e11, nu = 0.3, L = 10 m, with the shear area of the tube's section
// constants; A, I by hand.
struct Tube {
    double D = 0.5, t = 0.02, L = 10.0, E = 2.1e11, nu = 0.3, fy = 3.55e8, alpha = 1.2e-5;
    double As = 0.0150971;
    double A() const { return std::numbers::pi / 4 * (D * D - (D - 2 * t) * (D - 2 * t)); }
    double I() const {
        const double Di = D - 2 * t;
        return std::numbers::pi / 64 * (D * D * D * D - Di * Di * Di * Di);
    }
    double G() const { return E / (2 * (1 + nu)); }
    double PE() const { return std::numbers::pi * std::numbers::pi * E * I() / (L * L); }
};

// Axes of a beam along global y: local x = global y, local y = -global x, local z = global z
// (rows of T, stored by columns).
constexpr double kAlongY[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
constexpr double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// A hand-built work space with straight tube beams as the element data generation lays them out:
// element e runs from node e to node e + 1 along global x, clamped ends (code 111111 at both),
// no offsets, no nodal systems; control blocks set for the beams and restored afterwards.
class BeamSpace : public ::testing::Test {
protected:
    static constexpr int kNel = 2, kNnp = 3, kMxelre = 64, kMxgepr = 20, kMxmapr = 10, kMxelrx = 606;
    testing::WorkSpace ws{400000};
    testing::Listing out{kBeamElementLpu};
    testing::Listing screen{kLto, "screen"};
    Tube tube;
    SizCtl siz = SIZCTL;
    MaxDim mxd = MAXDIM;
    LUnits lun = LUNITS;
    RunSta run = RUNSTA;
    int ierr = 0;

    void SetUp() override {
        testing::open_main_work_array(ws, kBeamElementLpu, ierr);
        ASSERT_EQ(ierr, 0);
        SIZCTL.NEL = kNel;
        SIZCTL.NNP = kNnp;
        SIZCTL.MXTPEL = 3;
        SIZCTL.ISHAPE = 2;
        SIZCTL.SHPLVL = static_cast<double>(0.05f);
        SIZCTL.IBPRES = 0;
        SIZCTL.NEWFRA = 0;
        MAXDIM.MXELRE = kMxelre;
        MAXDIM.MXGEPR = kMxgepr;
        MAXDIM.MXMAPR = kMxmapr;
        MAXDIM.MXTHPR = 4;
        MAXDIM.MXDPPR = 10;
        MAXDIM.MXHAPR = 12;
        MAXDIM.MXELRX = kMxelrx;
        MAXDIM.MXZYB = 6;
        MAXDIM.MXDNPR = 25;
        MAXDIM.MXRSCP = 12;
        LUNITS.LPU = kBeamElementLpu;
        LUNITS.LTO = kLto;
        RUNSTA.ILDCMB = 1;
        struct Book {
            const char* name;
            int len;
            const char* type;
        };
        const Book books[] = {
            {"MPMNPC", kNel + 1, "IN"},
            {"MNPC", 2 * kNel, "IN"},
            {"MELGEO", kNel, "IN"},
            {"MELMAT", kNel, "IN"},
            {"MGETYP", 1, "IN"},
            {"MMFAIL", kNel, "IN"},
            {"MELPAS", kNel, "IN"},
            {"MFRACT", kNel, "IN"},
            {"MPESEL", kNel + 1, "IN"},
            {"MPEVEC", kNel + 1, "IN"},
            {"MELECC", 2 * kNel, "IN"},
            {"MNT", kNnp, "IN"},
            {"MLOTYP", kNel, "IN"},
            {"MELFIX", 2 * kNel, "IN"},
            {"MELEX", kNel, "IN"},
            {"MPXTRA", kNel, "IN"},
            {"MCYCL", 6 * kNel, "IN"},
            {"MATDEP", 4, "IN"},
            {"RELPA", kMxelre * kNel, "RE"},
            {"TMAPA", kMxmapr, "RE"},
            {"TGEPA", kMxgepr, "RE"},
            {"TCRGEO", kMxgepr, "DP"},
            {"THAPA", 12, "RE"},
            {"TMPDEP", 10, "RE"},
            {"TROT", 9 * (kNel + 1), "RE"},
            {"ECC", 9, "RE"},
            {"DLOADI", 6 * kNel * 2, "RE"},
            {"TEMPI", 3 * kNel * 2, "RE"},
            {"TEMPT", 3 * kNel, "RE"},
            {"PRESSI", kNel * 2, "RE"},
            {"PRESST", kNel, "RE"},
            {"ESKEL", 144 * kNel, "RE"},
            {"DQL", 12 * kNel, "RE"},
            {"TFLE", 12 * kNel, "RE"},
            {"TRLA", 54 * kNel, "RE"},
            {"LAMBDA", 3 * kNel, "RE"},
            {"UL", 12 * kNel, "RE"},
            {"UPL", 12 * kNel, "RE"},
            {"RINDEF", 12 * kNel, "RE"},
            {"REXTRA", kMxelrx, "RE"},
            {"TZYB", 6, "RE"},
            {"BSO", 12 * kNel, "RE"},
            {"YSO", 12 * kNel, "RE"},
            {"DINIT", 3 * kNel, "RE"},
            {"DCUR", 3 * kNel, "RE"},
            {"EKH", 12 * kNel, "RE"},
            {"TDENT", 25 * kNel, "RE"},
            {"RSCPAR", 12 * kNel, "RE"},
        };
        for (const Book& b : books)
            book_zeroed(ws.IW(), b.name, b.len, "STRU", b.type, kBeamElementLpu, ierr);
        ASSERT_EQ(ierr, 0) << out.text();
        for (int e = 1; e <= kNel; ++e) {
            i("MPMNPC")(e) = 2 * e - 1;
            i("MNPC")(2 * e - 1) = e;
            i("MNPC")(2 * e) = e + 1;
            i("MELGEO")(e) = 1;
            i("MELMAT")(e) = 1;
            i("MPESEL")(e) = 144 * (e - 1) + 1;
            i("MPEVEC")(e) = 12 * (e - 1) + 1;
            i("MELFIX")(2 * e - 1) = i("MELFIX")(2 * e) = 111111;
            i("MELEX")(e) = 1000 + e;
            i("MPXTRA")(e) = 1;
            for (int k = 1; k <= 6; ++k) i("MCYCL")(6 * (e - 1) + k) = 1;
            double* p = elp(e);
            p[0] = tube.L;
            p[1] = p[2] = tube.PE();
            p[3] = tube.E;
            p[5] = tube.fy;
            p[16] = 20.0;
            set_axes(e, kIdentity);
        }
        i("MPMNPC")(kNel + 1) = 2 * kNel + 1;
        i("MPESEL")(kNel + 1) = 144 * kNel + 1;
        i("MPEVEC")(kNel + 1) = 12 * kNel + 1;
        i("MGETYP")(1) = 1;
        double* sec = r("TGEPA").data();
        sec[0] = tube.A();
        sec[1] = 2 * tube.I();
        sec[2] = sec[3] = tube.I();
        sec[6] = sec[7] = tube.As;
        sec[9] = tube.D - tube.t;
        sec[10] = tube.t;
        double* mat = r("TMAPA").data();
        mat[0] = tube.E;
        mat[1] = tube.nu;
        mat[2] = tube.fy;
        mat[3] = 7850.0;
        mat[4] = tube.alpha;
    }
    void TearDown() override {
        SIZCTL = siz;
        MAXDIM = mxd;
        LUNITS = lun;
        RUNSTA = run;
    }

    Ref1<std::int32_t> i(const char* name) { return ar_ref<std::int32_t>(ws.IW(), ws.RW(), name); }
    Ref1<double> r(const char* name) { return ar_ref<double>(ws.IW(), ws.RW(), name); }
    double* elp(int e) { return r("RELPA").at(kMxelre * (e - 1) + 1); }
    double* dql(int e) { return r("DQL").at(12 * (e - 1) + 1); }
    double* eskel(int e) { return r("ESKEL").at(144 * (e - 1) + 1); }
    double* dl(int e) { return r("DLOADI").at(6 * (e - 1) + 1); }
    void set_axes(int entry, const double* T) { std::copy(T, T + 9, r("TROT").at(9 * (entry - 1) + 1)); }

    // Element 1 as an I-section 500 x 250 mm (web 12, flanges 20 mm) with temperature-dependent
    // constants: option block at i = 20 with the reference constants from word 22 on.
    static constexpr double kIh = 0.5, kItw = 0.012, kIb = 0.25, kItf = 0.02;
    void make_isection() {
        i("MGETYP")(1) = 2;
        const double dim[kMxgepr] = {kIh, kItw, kIb, kItf, kIb, kItf};
        std::copy(dim, dim + kMxgepr, r("TCRGEO").data());
        double ref[kMxgepr] = {};
        int ie = 0;
        ICROSS(dim, ref, 0, ie);
        ASSERT_EQ(ie, 0);
        std::copy(ref, ref + kMxgepr, r("TGEPA").data());
        std::copy(ref, ref + kMxgepr, elp(1) + 21); // reference block at word i + 2
        elp(1)[19] = 1.0;                           // temperature-dependent constants (word i)
        elp(1)[20] = 64.0;                          // word i + 1: not a grouted member
    }

    // EL01ST of element E; EK, NDOF and the error word kept.
    double EK[144];
    int ndof = 0;
    int run_el(int e, int iter = 0, int icalc = 1) {
        std::fill(EK, EK + 144, 9.0);
        ndof = -1;
        int ie = -7;
        EL01ST(ws.IW(), ws.RW(), e, iter, icalc, ndof, EK, ie);
        return ie;
    }
};

// Flexibility of node 2 (dofs 7-12) of the matrix K with node 1 clamped.
std::vector<double> tip_flexibility(const double* K) {
    std::vector<double> f(36);
    for (int j = 0; j < 6; ++j)
        for (int k = 0; k < 6; ++k) f[k + 6 * j] = k12(K, 7 + k, 7 + j);
    int ie = 0;
    SYMINV(f.data(), 1e-12, 6, 0, ie);
    EXPECT_EQ(ie, 0);
    return f;
}

// The cantilever of the tube: tip deflection P L^3/3EI + P L/(G As) and rotation P L^2/2EI under
// 1e4 N, in both bending planes.
TEST_F(BeamSpace, CantileverTipFlexibility) {
    ASSERT_EQ(run_el(1), 0) << out.text();
    EXPECT_EQ(ndof, 12);
    const double EI = tube.E * tube.I(), L = tube.L, P = 1e4;
    EXPECT_NEAR(tube.I(), 8.70096e-4, 1e-9);
    const double w = P * L * L * L / (3 * EI) + P * L / (tube.G() * tube.As);
    EXPECT_NEAR(w, 1.8325e-2, 1e-6);
    const std::vector<double> f = tip_flexibility(EK);
    auto fl = [&](int i, int j) { return f[(i - 7) + 6 * (j - 7)]; };
    EXPECT_NEAR(P * fl(9, 9), w, 1e-9 * w);                                // w under Fz
    EXPECT_NEAR(P * fl(8, 8), w, 1e-9 * w);                                // v under Fy
    EXPECT_NEAR(P * fl(11, 9), -P * L * L / (2 * EI), 1e-9);               // thetay = -dw/dx
    EXPECT_NEAR(P * fl(12, 8), P * L * L / (2 * EI), 1e-9);                // thetaz = dv/dx
    EXPECT_NEAR(P * fl(12, 8), 2.7364e-3, 1e-7); // 1e6 / (2 x 2.1e11 x 8.70096e-4) by hand
    EXPECT_NEAR(P * fl(7, 7), P * L / (tube.E * tube.A()), 1e-12);         // axial
    EXPECT_NEAR(P * fl(10, 10), P * L / (tube.G() * 2 * tube.I()), 1e-12); // torsion
}

// A beam along global y, and a nodal system at node 2, against the element's terms by hand.
TEST_F(BeamSpace, AxesAndNodalSystemsByHand) {
    const double L = tube.L, EI = tube.E * tube.I();
    const double phi = 12 * EI / (tube.G() * tube.As * L * L);
    const double k1 = 12 * EI / (L * L * L * (1 + phi)), k2 = 6 * EI / (L * L * (1 + phi));
    const double k3 = (4 + phi) * EI / (L * (1 + phi));
    const double ea = tube.E * tube.A() / L, gj = tube.G() * 2 * tube.I() / L;
    struct Entry {
        int i, j;
        double v;
    };
    // Along y: uy is axial, ux = -v, thetax = -thetay(local), thetay = thetax(local) (torsion).
    set_axes(1, kAlongY);
    ASSERT_EQ(run_el(1), 0) << out.text();
    const Entry along_y[] = {{2, 2, ea}, {2, 8, -ea}, {1, 1, k1}, {1, 6, -k2},  {6, 6, k3},  {3, 3, k1},
                             {3, 4, k2}, {4, 4, k3},  {5, 5, gj}, {5, 11, -gj}, {1, 2, 0.0}, {7, 12, k2}};
    for (const Entry& c : along_y) {
        EXPECT_NEAR(k12(EK, c.i, c.j), c.v, 1e-9 * ea) << "along y " << c.i << "," << c.j;
        EXPECT_EQ(k12(EK, c.i, c.j), k12(EK, c.j, c.i));
    }
    // Along x with node 2 in the system of TROT entry 3 (its x = global y, y = -global x).
    set_axes(1, kIdentity);
    set_axes(3, kAlongY);
    i("MNT")(2) = 3;
    ASSERT_EQ(run_el(1), 0) << out.text();
    const Entry nodal[] = {{7, 7, k1},   {8, 8, ea},   {1, 8, ea},   {2, 7, -k1}, {6, 7, -k2},
                           {12, 12, k3}, {10, 10, k3}, {11, 11, gj}, {1, 1, ea},  {2, 2, k1}};
    for (const Entry& c : nodal)
        EXPECT_NEAR(k12(EK, c.i, c.j), c.v, 1e-9 * ea) << "nodal " << c.i << "," << c.j;
}

// An offset end follows its node rigidly: the node-1 rotation about y of a beam whose end 1 sits
// h above node 1 gains the axial stiffness times h squared.
TEST_F(BeamSpace, OffsetEndByHand) {
    ASSERT_EQ(run_el(1), 0);
    const double k55 = k12(EK, 5, 5);
    const double h = 0.3;
    const double E[9] = {0, -h, 0, h, 0, 0, 0, 0, 0}; // skew matrix of e = (0, 0, h), by columns
    std::copy(E, E + 9, r("ECC").data());
    i("MELECC")(1) = 1;
    ASSERT_EQ(run_el(1), 0);
    const double ea = tube.E * tube.A() / tube.L;
    EXPECT_NEAR(k12(EK, 5, 5), k55 + ea * h * h, 1e-9 * ea);
    EXPECT_NEAR(k12(EK, 1, 5), ea * h, 1e-9 * ea);
}

// Recall gives the matrix of the last calculating call, even when the state has moved on since.
TEST_F(BeamSpace, RecallReproducesTheCalculatedMatrix) {
    r("TFLE")(1) = 0.3 * tube.PE();
    r("TFLE")(7) = -0.3 * tube.PE();
    r("UL")(8) = 0.02;
    r("UL")(11) = -0.01;
    ASSERT_EQ(run_el(1, 1, 1), 0);
    const std::vector<double> calc(EK, EK + 144);
    r("TFLE")(1) = 0.0;
    r("UL")(8) = 0.0;
    ASSERT_EQ(run_el(1, 1, 0), 0);
    EXPECT_EQ(std::vector<double>(EK, EK + 144), calc);
    ASSERT_EQ(run_el(1, 1, 1), 0);
    EXPECT_NE(std::vector<double>(EK, EK + 144), calc);
}

// The matrix follows the elastic displacements UL - UPL: plastic words added to both (sums and
// differences exact in binary) give the same matrix bit for bit, and the words are paired with
// their own (the plastic words differ from word to word).
TEST_F(BeamSpace, MatrixFollowsTheTotalLessThePlasticDisplacements) {
    r("TFLE")(1) = 0.3 * tube.PE();
    r("TFLE")(7) = -0.3 * tube.PE();
    const double u[12] = {0, 0x1p-6,  -0x1p-7, 0x1p-8, 0x1p-7,  -0x1p-6,
                          0, -0x1p-7, 0x1p-6,  0,      -0x1p-8, 0x1p-7};
    for (int k = 0; k < 12; ++k) r("UL")(k + 1) = u[k];
    ASSERT_EQ(run_el(1, 1, 1), 0);
    const std::vector<double> ek(EK, EK + 144);
    for (int k = 0; k < 12; ++k) {
        r("UPL")(k + 1) = 0.25 * (k + 1);
        r("UL")(k + 1) = u[k] + 0.25 * (k + 1);
    }
    ASSERT_EQ(run_el(1, 1, 1), 0);
    EXPECT_EQ(std::vector<double>(EK, EK + 144), ek);
}

// The element's arrays are kept from one call to the next; a release between calls moves them (the
// arrays above MELEX shift down), and the next call must read them at their new places: the same
// element gives the same matrix and loads, bit for bit, and another element its own.
TEST_F(BeamSpace, ArraysMovedBetweenCallsAreReadAtTheirNewPlaces) {
    r("TFLE")(1) = 0.3 * tube.PE();
    r("TFLE")(7) = -0.3 * tube.PE();
    r("UL")(8) = 0.02;
    dl(1)[2] = dl(1)[5] = 1e3;
    ASSERT_EQ(run_el(1, 0, 1), 0);
    const std::vector<double> ek(EK, EK + 144), q(dql(1), dql(1) + 12);
    const double* relpa = r("RELPA").data();
    int e = 0;
    ARFREE(ws.IW(), "MELEX", "NOCLEAN", kBeamElementLpu, e);
    ASSERT_EQ(e, 0);
    ASSERT_NE(r("RELPA").data(), relpa); // moved
    ASSERT_EQ(run_el(1, 0, 1), 0) << out.text();
    EXPECT_EQ(std::vector<double>(EK, EK + 144), ek);
    EXPECT_EQ(std::vector<double>(dql(1), dql(1) + 12), q);
    ASSERT_EQ(run_el(2, 0, 1), 0) << out.text();
    EXPECT_NE(std::vector<double>(EK, EK + 144), ek); // element 2 carries no force: another matrix
}

TEST_F(BeamSpace, PassiveElementAddsNothing) {
    i("MELPAS")(1) = 1;
    std::fill(dql(1), dql(1) + 12, 7.0);
    dl(1)[2] = dl(1)[5] = 1e3;
    for (int icalc : {1, 0}) {
        ASSERT_EQ(run_el(1, 0, icalc), 0);
        EXPECT_EQ(ndof, 12);
        EXPECT_EQ(std::count(EK, EK + 144, 0.0), 144);
        EXPECT_EQ(std::count(dql(1), dql(1) + 12, 7.0), 12);
    }
}

TEST_F(BeamSpace, ThreeNodeBeamIsRefused) {
    i("MPMNPC")(2) = 4;
    EXPECT_EQ(run_el(1), 1);
    const auto l = out.lines();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0], "*** ERROR IN EL01ST: ONLY TWO-NODE BEAM ELEMENT");
    EXPECT_EQ(l[1], "    ALLOWED IN THIS ROUTINE ***");
}

// Predictor loads of the step in element axes, by hand: a uniform load (global axes, turned into
// element axes; or given in element axes by its load type), a uniform temperature, a tube under
// internal pressure with the end-cap option. Later iterations carry no element loads.
TEST_F(BeamSpace, PredictorLoadsByHand) {
    const double L = tube.L, q = 2e3, T = 100.0, p = 5e6;
    const double EA = tube.E * tube.A();
    const double Di = tube.D - 2 * tube.t;
    // Poisson force of the hoop stress over the inner diameter, less the end-cap force.
    const double pe = tube.A() * Di * tube.nu * p / (2 * tube.t) - p * std::numbers::pi / 4 * Di * Di;
    struct Case {
        const char* name;
        const double* axes;
        int lotype;
        double load[3], temp, press;
        int iopt;
        double want[12];
    } cases[] = {
        {"q along z",
         kIdentity,
         0,
         {0, 0, q},
         0,
         0,
         0,
         {0, 0, q * L / 2, 0, -q * L * L / 12, 0, 0, 0, q * L / 2, 0, q * L * L / 12, 0}},
        {"global x on a beam along y",
         kAlongY,
         0,
         {q, 0, 0},
         0,
         0,
         0,
         {0, -q * L / 2, 0, 0, 0, -q * L * L / 12, 0, -q * L / 2, 0, 0, 0, q * L * L / 12}},
        {"element axes",
         kAlongY,
         1,
         {q, 0, 0},
         0,
         0,
         0,
         {q * L / 2, 0, 0, 0, 0, 0, q * L / 2, 0, 0, 0, 0, 0}},
        {"uniform temperature",
         kIdentity,
         0,
         {0, 0, 0},
         T,
         0,
         0,
         {-EA * tube.alpha * T, 0, 0, 0, 0, 0, EA * tube.alpha * T, 0, 0, 0, 0, 0}},
        {"pressure, end cap off", kIdentity, 0, {0, 0, 0}, 0, p, 2, {pe, 0, 0, 0, 0, 0, -pe, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_axes(1, c.axes);
        i("MLOTYP")(1) = c.lotype;
        for (int j = 0; j < 3; ++j) dl(1)[j] = dl(1)[j + 3] = c.load[j];
        r("TEMPI")(1) = c.temp;
        r("PRESSI")(1) = c.press;
        SIZCTL.IBPRES = c.iopt;
        ASSERT_EQ(run_el(1), 0) << out.text();
        for (int k = 0; k < 12; ++k)
            EXPECT_NEAR(dql(1)[k], c.want[k], 1e-9 * std::fabs(c.want[k]) + 1e-6) << "word " << k + 1;
        ASSERT_EQ(run_el(1, 1), 0);
        EXPECT_EQ(std::count(dql(1), dql(1) + 12, 0.0), 12);
    }
}

// A temperature of the step sets the modulus and yield changes from the built-in curves at 100
// degrees (modulus factor 0.99148 and yield factor 0.954449 by hand); without one they are zero.
TEST_F(BeamSpace, TemperatureChangesOfModulusAndYield) {
    r("TEMPI")(1) = 100.0;
    ASSERT_EQ(run_el(1), 0) << out.text();
    EXPECT_NEAR(elp(1)[4], (0.99148 - 1) * tube.E, 1e-5 * tube.E);
    EXPECT_NEAR(elp(1)[6], (0.954449 - 1) * tube.fy, 1e-5 * tube.fy);
    r("TEMPI")(1) = 0.0;
    ASSERT_EQ(run_el(1), 0);
    EXPECT_EQ(elp(1)[4], 0.0);
    EXPECT_EQ(elp(1)[6], 0.0);
}

// A bad temperature curve stops the element with its own line, not as an end-release failure: the
// modulus curve of a temperature change, or the strength curve of an I-section's constants.
TEST_F(BeamSpace, TemperatureCurveFailureHasItsOwnLine) {
    struct Case {
        const char* routine;
        bool isection;
        int curve; // MATDEP word set to an illegal curve number
    } cases[] = {{"TMPRED", false, 1}, {"ISECTT", true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.routine);
        std::fill_n(i("MATDEP").data(), 4, 0);
        i("MATDEP")(c.curve) = -1;
        if (c.isection) {
            make_isection();
            r("TEMPT")(3) = 400.0;
        } else {
            r("TEMPI")(1) = 100.0;
        }
        EXPECT_EQ(run_el(1), 1);
        const auto lines = out.lines();
        const std::string want = std::string("*** EL01ST : ERROR RETURN FROM ") + c.routine + " ***";
        EXPECT_NE(std::find(lines.begin(), lines.end(), want), lines.end()) << out.text();
        EXPECT_EQ(std::find(lines.begin(), lines.end(), " Element Number :       1001"), lines.end());
    }
}

// A grouted member without pressure option uses its own section words (from word i + 14 of its
// option block at i = 20): a doubled area doubles the axial terms.
TEST_F(BeamSpace, GroutedMemberUsesItsOwnSection) {
    std::copy(r("TGEPA").data(), r("TGEPA").data() + kMxgepr, elp(1) + 33);
    elp(1)[33] = 2 * tube.A();
    elp(1)[21] = 1.0; // grout flag, word 21 (pressure option) 0
    ASSERT_EQ(run_el(1), 0);
    const double ea = tube.E * tube.A() / tube.L;
    EXPECT_NEAR(k12(EK, 1, 1), 2 * ea, 1e-9 * ea);
    EXPECT_NEAR(k12(EK, 1, 7), -2 * ea, 1e-9 * ea);
    elp(1)[20] = 1.0; // with a pressure option the section's own words hold
    ASSERT_EQ(run_el(1), 0);
    EXPECT_NEAR(k12(EK, 1, 1), ea, 1e-9 * ea);
}

// An I-section with temperature-dependent constants: the element's own temperature triple (here
// only its current temperature, no change in the step) with a gradient over the height narrows the
// hotter flange; the change block holds the properties at temperature less the reference ones.
TEST_F(BeamSpace, IsectionConstantsAtTemperature) {
    make_isection();
    double* chg = elp(1) + 21 + kMxgepr;
    std::fill(chg, chg + kMxgepr, 9.0);
    const double T1 = 300.0, T3 = 400.0, a = (kIh - kItf) / 2;
    r("TEMPT")(1) = T1;
    r("TEMPT")(3) = T3;
    ASSERT_EQ(run_el(1), 0) << out.text();
    const double b = kIb, tf = kItf;
    double f_top, f_web, f_bot;
    TMPYLD(T1 + a * T3, f_top);
    TMPYLD(T1, f_web);
    TMPYLD(T1 - a * T3, f_bot);
    EXPECT_NEAR(chg[0], (f_top / f_web - 1) * b * tf + (f_bot / f_web - 1) * b * tf, 1e-12);
    EXPECT_LT(chg[0], 0.0);
    // No gradient beyond 0.001: the properties stay the reference ones.
    r("TEMPT")(3) = 0.0;
    ASSERT_EQ(run_el(1), 0);
    EXPECT_EQ(std::count(chg, chg + kMxgepr, 0.0), kMxgepr);
}

// End releases: 111110 at end 2 gives the propped beam in x-y and moves the end moment of a uniform
// y load to end 1 (no shear area); 111111 at both ends changes nothing; a singular released block or
// an element released everywhere fails with the external number.
TEST_F(BeamSpace, EndReleases) {
    r("TGEPA")(7) = r("TGEPA")(8) = 0.0;
    const double L = tube.L, EI = tube.E * tube.I(), q = 3e3;
    dl(1)[1] = dl(1)[4] = q;
    ASSERT_EQ(run_el(1), 0);
    const std::vector<double> rigid(EK, EK + 144);
    i("MELFIX")(2) = 111110;
    ASSERT_EQ(run_el(1), 0) << out.text();
    EXPECT_NEAR(k12(EK, 2, 2), 3 * EI / (L * L * L), 1e-9 * EI);
    EXPECT_NEAR(k12(EK, 6, 6), 3 * EI / L, 1e-9 * EI);
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(k12(EK, k, 12), 0.0);
    EXPECT_NEAR(dql(1)[1], 5 * q * L / 8, 1e-9 * q * L);
    EXPECT_NEAR(dql(1)[7], 3 * q * L / 8, 1e-9 * q * L);
    EXPECT_NEAR(dql(1)[5], q * L * L / 8, 1e-9 * q * L * L);
    EXPECT_EQ(dql(1)[11], 0.0);

    struct Case {
        int c1, c2;
    } bad[] = {{11111, 11111}, {0, 0}};
    for (const Case& c : bad) {
        i("MELFIX")(1) = c.c1;
        i("MELFIX")(2) = c.c2;
        EXPECT_EQ(run_el(1), 1) << c.c1;
        const auto lines = out.lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), " Element Number :       1001");
    }
}

// Fractured elements carry their loads to the ends by the fracture code and have no stiffness.
TEST_F(BeamSpace, FracturedElementLoads) {
    const double L = tube.L, q1 = 1e3, q2 = 3e3;
    struct Case {
        int code;
        double q1, q2;
        double end1, end2;
    } cases[] = {
        {1, q1, q1, 0, q1 * L},
        {2, q1, q1, q1 * L, 0},
        {3, q1, q2, L * (0.35 * q1 + 0.15 * q2), L * (0.15 * q1 + 0.35 * q2)},
        {4, q1, q1, 0, 0},
    };
    std::fill(eskel(1), eskel(1) + 144, 5.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        i("MFRACT")(1) = c.code;
        for (int j = 0; j < 3; ++j) {
            dl(1)[j] = c.q1;
            dl(1)[j + 3] = c.q2;
        }
        ASSERT_EQ(run_el(1), 0);
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(dql(1)[j], c.end1, 1e-3);
            EXPECT_NEAR(dql(1)[6 + j], c.end2, 1e-3);
            EXPECT_EQ(dql(1)[3 + j], 0.0);
            EXPECT_EQ(dql(1)[9 + j], 0.0);
        }
        EXPECT_EQ(std::count(EK, EK + 144, 0.0), 144);
        EXPECT_EQ(std::count(eskel(1), eskel(1) + 144, 0.0), 144);
        ASSERT_EQ(run_el(1, 1), 0);
        EXPECT_EQ(std::count(dql(1), dql(1) + 12, 0.0), 12);
        ASSERT_EQ(run_el(1, 0, 0), 0);
        EXPECT_EQ(std::count(EK, EK + 144, 0.0), 144);
    }
}

// A split member whose mid node cannot be condensed is marked -3 for the release after the step,
// counted once among the step's fractures and reported once on the screen and in the listing; its
// loads go to the ends as for fracture code 3 over the whole length.
TEST_F(BeamSpace, SplitMemberRemovalIsAFractureOfTheStep) {
    const double q = 2e3, Lh = tube.L / 2;
    elp(1)[0] = Lh;
    dl(1)[2] = dl(1)[5] = q;
    std::fill(eskel(1), eskel(1) + 144, 5.0);
    double ek[144];
    std::fill(ek, ek + 144, 5.0);
    remove_split_member(ws.IW(), ws.RW(), 1, 0, dl(1), ek);
    EXPECT_EQ(i("MFRACT")(1), -3);
    EXPECT_EQ(SIZCTL.NEWFRA, 1);
    const std::string line = " Removal of element      1001 due to problems in *SOLBC*";
    EXPECT_EQ(out.lines(), std::vector<std::string>{line});
    EXPECT_EQ(screen.lines(), std::vector<std::string>{line});
    EXPECT_NEAR(dql(1)[2], 2 * Lh * 0.5 * q, 1e-4);
    EXPECT_NEAR(dql(1)[8], 2 * Lh * 0.5 * q, 1e-4);
    EXPECT_EQ(std::count(ek, ek + 144, 0.0), 144);
    EXPECT_EQ(std::count(eskel(1), eskel(1) + 144, 0.0), 144);
    // A later pass of the same step: no second count, no second report.
    remove_split_member(ws.IW(), ws.RW(), 1, 1, dl(1), ek);
    EXPECT_EQ(i("MFRACT")(1), -3);
    EXPECT_EQ(SIZCTL.NEWFRA, 1);
    EXPECT_EQ(out.lines().size(), 1u);
    EXPECT_EQ(std::count(dql(1), dql(1) + 12, 0.0), 12);
}

// A failed split member (state 8) has both halves in member axes (the failed-member matrices); a
// mid node that neither half stiffens in torsion (a section without torsion constant) cannot be
// condensed: the solver's pivot failure is reported and the member is taken out as a fracture of
// the step.
TEST_F(BeamSpace, FailedSplitMemberWithUnstiffenedMidNodeIsRemoved) {
    i("MMFAIL")(1) = 8;
    SIZCTL.EPSSOL = 1e-6;
    r("TGEPA")(2) = 0.0; // no torsion constant
    const double Lh = tube.L / 2, hard = 0.02;
    elp(1)[0] = Lh;
    r("THAPA")(1) = hard;
    double* X = r("REXTRA").data();
    std::copy(kIdentity, kIdentity + 9, X + 534);
    std::copy(kIdentity, kIdentity + 9, X + 543);
    X[72] = 1e5; // left half in compression
    EXPECT_EQ(run_el(1), 0);
    EXPECT_TRUE(out.has(" * ERROR   IN ROUTINE SOLBC - ABS. VALUE SMALLEST PIVOT")) << out.text();
    EXPECT_TRUE(out.has(" Removal of element      1001 due to problems in *SOLBC*"));
    EXPECT_EQ(SIZCTL.NEWFRA, 1);
    EXPECT_EQ(i("MFRACT")(1), -3);
    EXPECT_EQ(std::count(EK, EK + 144, 0.0), 144);
    double H[24];
    std::copy(elp(1), elp(1) + 24, H);
    H[1] *= 4;
    H[2] *= 4;
    double K[144], R[12];
    const double zero[12] = {};
    FMSTIF(1, 0, H, r("TGEPA").data(), r("TMAPA").data(), hard, dl(1), zero, X + 72, zero, K, R);
    EXPECT_EQ(std::vector<double>(X + 156, X + 300), std::vector<double>(K, K + 144));
    // the left half in compression: its lateral term, less the plastic axial force over its length
    EXPECT_NEAR(X[156 + 1 + 12], 0.012 * tube.E * tube.I() / (Lh * Lh * Lh) - tube.fy * tube.A() / Lh,
                1e-6 * tube.fy);
}

// A member that failed in tension where no midspan hinge was allowed has no midspan record: it is
// one failed element, the failed-member matrix over its whole length (here in compression: the
// lateral term a thousandth of 12 EI/L^3 less fy A / L), and its load vector the failed member's.
TEST_F(BeamSpace, AFailedMemberWithoutAMidNodeIsOneFailedElement) {
    i("MMFAIL")(1) = 8;
    i("MPXTRA")(1) = 0;
    double* tfle = r("TFLE").at(1);
    tfle[0] = 1e5; // compression
    EXPECT_EQ(run_el(1), 0) << out.text();
    double K[144], R[12];
    const double zero[12] = {};
    FMSTIF(1, 0, elp(1), r("TGEPA").data(), r("TMAPA").data(), r("THAPA")(1), dl(1), zero, tfle, zero, K, R);
    EXPECT_EQ(std::vector<double>(eskel(1), eskel(1) + 144), std::vector<double>(K, K + 144));
    const double L = tube.L;
    EXPECT_NEAR(eskel(1)[1 + 12], 0.012 * tube.E * tube.I() / (L * L * L) - tube.fy * tube.A() / L,
                1e-6 * tube.fy);
}

// Which member states reach which hinges: hinges at the ends (1-3), a split member with hinges in
// its halves (4-7: the mid node with the left half, end 1 with codes 5 and 7, end 2 with 6 and 7;
// the mid-node hinge of a negative state dropped), a failed split member (8) none; 0 and 9 are
// elastic. A hinge leaves its surface gradient in its TRLA block (end 1, end 2, mid node), and the
// hinge ends take no force increment along it; every split state condenses to a matrix.
TEST_F(BeamSpace, MemberStatesReachTheirHinges) {
    std::copy(kIdentity, kIdentity + 9, r("REXTRA").at(535));
    std::copy(kIdentity, kIdentity + 9, r("REXTRA").at(544));
    double* sec = r("TGEPA").data();
    const double Di = tube.D - 2 * tube.t;
    sec[4] = sec[5] = (tube.D * tube.D * tube.D - Di * Di * Di) / 6;
    sec[8] = 2 * sec[4];
    const double Mp = sec[4] * tube.fy;
    for (int k = 1; k <= 6; ++k) r("TZYB")(k) = 1.0;
    SIZCTL.EPSSOL = static_cast<double>(1e-20f);
    // Moments near the plastic moment at every position: the member's ends and both halves.
    double* f = r("TFLE").data();
    double* X = r("REXTRA").data();
    for (double* v : {f, X + 72, X + 96}) {
        v[4] = 0.8 * Mp;
        v[5] = 0.5 * Mp;
        v[10] = -0.7 * Mp;
        v[11] = 0.55 * Mp;
    }
    const struct {
        int state;
        bool end1, end2, mid;
    } cases[] = {{0, 0, 0, 0},  {9, 0, 0, 0},  {1, 1, 0, 0},  {-2, 0, 1, 0}, {3, 1, 1, 0},
                 {4, 0, 0, 1},  {-4, 0, 0, 0}, {5, 1, 0, 1},  {-5, 1, 0, 0}, {6, 0, 1, 1},
                 {-6, 0, 1, 0}, {7, 1, 1, 1},  {-7, 1, 1, 0}, {8, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        i("MMFAIL")(1) = c.state;
        i("MFRACT")(1) = 0;
        elp(1)[0] = std::abs(c.state) >= 4 && c.state != 9 ? tube.L / 2 : tube.L;
        ASSERT_EQ(run_el(1), 0) << out.text();
        const bool expect[3] = {c.end1, c.end2, c.mid};
        for (int pos = 0; pos < 3; ++pos) {
            const double* a = r("TRLA").at(18 * pos + 1);
            const bool written = std::count(a, a + 6, 0.0) < 6;
            EXPECT_EQ(written, expect[pos]) << "position " << pos + 1;
        }
        EXPECT_EQ(i("MFRACT")(1), 0);
        EXPECT_LT(std::count(EK, EK + 144, 0.0), 144);
    }
}

} // namespace
} // namespace zerin

// Acceleration fields: the force of a rigid-body angular acceleration at a point, the lumped masses
// of beams and shells it acts on, and the field loads added to a load case.
#include "../../analysis/analysis_rig.hpp"
#include "loads/mass/acceleration_field.hpp"

#include <vector>

namespace zerin {
namespace {

TEST(AccelerationField, PointForce) {
    // a = (0, 0, 1) about the origin at d = (1, 0, 0): a x d = (0, 1, 0)
    const double a[3] = {0, 0, 1}, p[3] = {1, 0, 0}, c[3] = {0, 0, 0}, m[6] = {2, 2, 2, 2, 2, 2};
    double f[6];
    AccPointForce(a, p, c, m, f);
    EXPECT_EQ(std::vector<double>(f, f + 6), (std::vector<double>{0, 2, 0, 0, 0, 2}));
    // about a shifted centre the lever is measured from it
    const double c2[3] = {0, -1, 0};
    AccPointForce(a, p, c2, m, f);
    EXPECT_EQ(std::vector<double>(f, f + 6), (std::vector<double>{-2, 2, 0, 0, 0, 2}));
}

// Beam 1 from (0, 0, 0) to (2, 0, 0), a tube 0.5 x 0.02 of density 1000 (material type 1); triangle
// 2 on (0, 0, 0), (1, 0, 0), (0, 1, 0) of thickness 0.1 (geometry type 10), density 500 (type 1).
struct Model {
    static constexpr int MXMAPR = 6, MXGEPR = 20;
    std::vector<int> meltyp = {15, 9}, mpmnpc = {1, 3, 6}, mnpc = {1, 2, 1, 3, 4}, melecc = {0, 0, 0, 0, 0},
                     melmat = {1, 2}, matyp = {1, 1}, melgeo = {1, 2}, mgetyp = {1, 10};
    std::vector<double> tcoord = {0, 0, 0, 2, 0, 0, 1, 0, 0, 0, 1, 0};
    std::vector<double> tmapa = {0, 0, 0, 1000, 0, 0, 0, 0, 0, 500, 0, 0};
    std::vector<double> tcrgeo = std::vector<double>(2 * MXGEPR, 0.0);
    std::vector<double> usermass = std::vector<double>(24, 0.0);
    Model() {
        tcrgeo[1] = 0.5, tcrgeo[2] = 0.02; // tube: inner diameter from the wall
        tcrgeo[MXGEPR] = 0.1;
    }
    double beam_half() const { return 1000.0 * 0.7853981852531433 * (0.25 - 0.2116) * 2.0 * 0.5; }
    int field(const double* rec, double* F, int izero, int LPU, int& e) {
        const FieldMassModel m{.NEL = 2,
                               .NNP = 4,
                               .MELTYP = meltyp.data(),
                               .MPMNPC = mpmnpc.data(),
                               .MNPC = mnpc.data(),
                               .TCOORD = tcoord.data(),
                               .MELECC = melecc.data(),
                               .MELMAT = melmat.data(),
                               .TMAPA = tmapa.data(),
                               .MATYP = matyp.data(),
                               .MXMAPR = MXMAPR,
                               .MELGEO = melgeo.data(),
                               .TCRGEO = tcrgeo.data(),
                               .MGETYP = mgetyp.data(),
                               .MXGEPR = MXGEPR,
                               .USERMASS = usermass.data()};
        LOA_0116(m, rec, F, izero, LPU, e);
        return e;
    }
};

TEST(AccelerationField, LumpedMassesOfBeamsAndShells) {
    Model m;
    double mass[24];
    int e = 0;
    BeamMass(1, mass, m.mnpc.data(), m.mpmnpc.data(), m.melecc.data(), m.melmat.data(), m.tmapa.data(),
             m.matyp.data(), Model::MXMAPR, m.melgeo.data(), m.tcrgeo.data(), m.mgetyp.data(), Model::MXGEPR,
             m.tcoord.data(), nullptr, 17, e);
    EXPECT_EQ(e, 0);
    const double h = m.beam_half(); // rho A L / 2
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(mass[i], i % 6 < 3 ? h : 0.0, 1e-12) << i;
    dMas2Nmas_2(2, mass, m.mnpc.data(), m.mpmnpc.data(), m.melecc.data(), m.melmat.data(), m.tmapa.data(),
                m.matyp.data(), Model::MXMAPR, m.melgeo.data(), m.tcrgeo.data(), m.mgetyp.data(),
                Model::MXGEPR, m.tcoord.data(), nullptr, 17, e);
    EXPECT_EQ(e, 0);
    const double s = 500.0 * 0.1 * 0.5 / 3.0; // rho t area / n
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 6; ++j) EXPECT_NEAR(mass[6 * k + j], j < 3 ? s : 0.0, 1e-12) << k << " " << j;
    // other material types form no masses; material type 10 takes its density from word 3
    m.matyp = {2, 10};
    m.tmapa[8] = 250.0;
    BeamMass(1, mass, m.mnpc.data(), m.mpmnpc.data(), m.melecc.data(), m.melmat.data(), m.tmapa.data(),
             m.matyp.data(), Model::MXMAPR, m.melgeo.data(), m.tcrgeo.data(), m.mgetyp.data(), Model::MXGEPR,
             m.tcoord.data(), nullptr, 17, e);
    EXPECT_EQ(std::vector<double>(mass, mass + 12), std::vector<double>(12, 0.0));
    dMas2Nmas_2(2, mass, m.mnpc.data(), m.mpmnpc.data(), m.melecc.data(), m.melmat.data(), m.tmapa.data(),
                m.matyp.data(), Model::MXMAPR, m.melgeo.data(), m.tcrgeo.data(), m.mgetyp.data(),
                Model::MXGEPR, m.tcoord.data(), nullptr, 17, e);
    EXPECT_NEAR(mass[0], 250.0 * 0.1 * 0.5 / 3.0, 1e-12);
    // a shell of another geometry type is refused
    m.mgetyp = {1, 1};
    testing::Listing out;
    dMas2Nmas_2(2, mass, m.mnpc.data(), m.mpmnpc.data(), m.melecc.data(), m.melmat.data(), m.tmapa.data(),
                m.matyp.data(), Model::MXMAPR, m.melgeo.data(), m.tcrgeo.data(), m.mgetyp.data(),
                Model::MXGEPR, m.tcoord.data(), nullptr, out.LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(out.lines(), (std::vector<std::string>{"*** ERROR IN dMas2Nmas_2 ***"}));
}

TEST(AccelerationField, FieldLoadsAreAddedToTheCase) {
    Model m;
    m.usermass[6 * 1 + 0] = 10.0; // node 2: 10 kg in x, 3 kg m^2 about z
    m.usermass[6 * 1 + 5] = 3.0;
    // field: type 2, sub-type 1, a = (0, 0, 1) about the origin
    const double rec[8] = {2, 1, 0, 0, 1, 0, 0, 0};
    std::vector<double> F(24, 1.0); // the case's own loads stay
    int e = 0;
    EXPECT_EQ(m.field(rec, F.data(), 0, 17, e), 0);
    // node 2 at (2, 0, 0): a x d = (0, 2, 0); its beam half mass in y, the user mass in x times 0
    EXPECT_NEAR(F[6 + 1], 1.0 + 2.0 * m.beam_half(), 1e-9);
    EXPECT_NEAR(F[6 + 0], 1.0, 1e-15);
    EXPECT_NEAR(F[6 + 5], 1.0 + 3.0, 1e-15); // the rotary user mass times a3
    // node 4 of the triangle at (0, 1, 0): a x d = (-1, 0, 0)
    EXPECT_NEAR(F[18 + 0], 1.0 - 500.0 * 0.1 * 0.5 / 3.0, 1e-12);
    EXPECT_NEAR(F[0], 1.0, 1e-15); // node 1 at the centre
    // with the zero flag the block is cleared first
    std::vector<double> G(24, 1.0);
    m.field(rec, G.data(), 1, 17, e);
    EXPECT_NEAR(G[0], 0.0, 1e-15);
    // another field type is refused
    const double bad[8] = {3, 1, 0, 0, 1, 0, 0, 0};
    testing::Listing out;
    int eb = 0;
    m.field(bad, G.data(), 0, out.LPU, eb);
    EXPECT_EQ(eb, -1);
    EXPECT_EQ(out.lines(), (std::vector<std::string>{"*** ERROR IN LOA_0116 ***"}));
}

TEST(AccelerationField, EveryCaseNamingAFieldGetsItsLoads) {
    test::AnalysisRig r;
    Model m;
    SIZCTL.NEL = 2;
    MAXDIM.MXMAPR = Model::MXMAPR;
    MAXDIM.MXGEPR = Model::MXGEPR;
    r.put("NLDCS", 2);
    r.put("nAccFld", 1);
    r.put("MxAccFld", 10);
    r.ints("MACCF_LC", {0, 1}); // case 2 names field 1
    r.reals("ACCFIELD", {2, 1, 0, 0, 1, 0, 0, 0, 0, 0});
    r.ints("MELTYP", m.meltyp);
    r.ints("MPMNPC", m.mpmnpc);
    r.ints("MNPC", m.mnpc);
    r.ints("MELECC", m.melecc);
    r.ints("MELMAT", m.melmat);
    r.ints("MATYP", m.matyp);
    r.ints("MELGEO", m.melgeo);
    r.ints("MGETYP", m.mgetyp);
    r.reals("TCOORD", m.tcoord);
    r.reals("TMAPA", m.tmapa);
    r.reals("TCRGEO", m.tcrgeo);
    r.reals("USERMASS", m.usermass);
    r.reals("CLOADI", std::vector<double>(3 * 24, 0.0));
    int e = 0;
    LOA_0117(r.IW(), r.RW(), ar_ref<double>(r.IW(), r.RW(), "CLOADI").data(), 4, 17, e);
    EXPECT_EQ(e, 0);
    const std::vector<double> c = r.real("CLOADI");
    for (int i = 0; i < 48; ++i) EXPECT_EQ(c[i], 0.0) << i; // block 0 and case 1 untouched
    EXPECT_NEAR(c[48 + 6 + 1], 2.0 * m.beam_half(), 1e-9);
    // a field of another type fails the case's loads
    r.reals("ACCFIELD", {7, 1, 0, 0, 1, 0, 0, 0, 0, 0});
    LOA_0117(r.IW(), r.RW(), ar_ref<double>(r.IW(), r.RW(), "CLOADI").data(), 4, 17, e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(r.cap.listing(), "*** ERROR IN LOA_0116 ***\n*** ERROR IN LOA_0117 ***\n");
}

} // namespace
} // namespace zerin

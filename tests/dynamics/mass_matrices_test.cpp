// Beam mass matrices against the rigid-body masses and inertias of a tube, and the system mass
// matrix of a small model: nodal masses in local axes, fixed and tied dofs, the coupling mass of a
// prescribed support.
#include "../analysis/element_run.hpp"
#include "dynamics/dynamic_dispatch.hpp"
#include "dynamics/mass_matrices.hpp"
#include "support/listing.hpp"

#include <cmath>
#include <vector>

namespace zerin {
namespace {

// The tube 0.5 x 0.02, rho 7850, L 2.
constexpr double kA = 0.7853981633974483 * (0.25 - 0.2116);
constexpr double kI = 0.04908738521234052 * (0.0625 - 0.04477456); // pi/64 (D^4 - d^4)
constexpr double kRho = 7850.0, kL = 2.0;
const double kCrot = static_cast<double>(0.01f);

std::vector<double> tube_matrix(int ISWTCH) {
    std::vector<double> em(144, -1.0);
    const double adm[3] = {0.0, 0.0, 0.0};
    int e = 0;
    testing::Listing out;
    DYN110(em.data(), adm, kL, kA, kI, kI, 2 * kI, kRho, ISWTCH, kCrot, 0, 1, out.LPU, e);
    EXPECT_EQ(e, 0);
    return em;
}

// t' M t for the 12 end motions T.
double quad(const std::vector<double>& M, const std::vector<double>& T) {
    double s = 0.0;
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) s += T[i] * M[12 * j + i] * T[j];
    return s;
}

TEST(BeamMass, LumpedDiagonal) {
    const std::vector<double> m = tube_matrix(1);
    const double diag[6] = {236.750, 236.750, 236.750, 0.136605, 4.735008, 4.735008};
    for (int end = 0; end < 2; ++end)
        for (int k = 0; k < 6; ++k) {
            const int i = 6 * end + k;
            EXPECT_NEAR(m[13 * i], diag[k], 5e-4 * (k < 3 ? 1.0 : 1e-3)) << i; // the digits given
        }
    double off = 0.0;
    for (int i = 0; i < 144; ++i)
        if (i % 13 != 0) off += std::fabs(m[i]);
    EXPECT_EQ(off, 0.0);
    EXPECT_EQ(kCrot, 0.009999999776482582);
}

TEST(BeamMass, ConsistentRigidBodyMotions) {
    const std::vector<double> m = tube_matrix(2);
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) ASSERT_EQ(m[12 * j + i], m[12 * i + j]) << i << " " << j;
    const double mass = kRho * kA * kL; // 473.5008 kg
    EXPECT_NEAR(mass, 473.5008, 1e-4);
    // a unit translation along each axis carries the whole mass
    for (int k = 0; k < 3; ++k) {
        std::vector<double> t(12, 0.0);
        t[k] = t[6 + k] = 1.0;
        EXPECT_NEAR(quad(m, t), mass, 1e-9 * mass) << k;
    }
    // a rigid rotation about z (v = x) and about y (w = -x) through end 1: rho A L^3 / 3
    std::vector<double> rz(12, 0.0), ry(12, 0.0);
    rz[5] = rz[11] = 1.0, rz[7] = kL;
    ry[4] = ry[10] = 1.0, ry[8] = -kL;
    EXPECT_NEAR(quad(m, rz), kRho * kA * kL * kL * kL / 3.0, 1e-9);
    EXPECT_NEAR(quad(m, rz), 631.3345, 1e-4);
    EXPECT_NEAR(quad(m, ry), 631.3345, 1e-4);
    // torsion: the polar moment rho (Iy + Iz) L
    std::vector<double> tx(12, 0.0);
    tx[3] = tx[9] = 1.0;
    EXPECT_NEAR(quad(m, tx), 27.32100, 1e-5);
}

TEST(BeamMass, AddedMassAndOtherSwitches) {
    std::vector<double> em(144, 0.0);
    const double adm[3] = {0.0, 100.0, 200.0};
    int e = 0;
    testing::Listing out;
    DYN110(em.data(), adm, kL, kA, kI, kI, 2 * kI, kRho, 1, kCrot, 0, 1, out.LPU, e);
    EXPECT_NEAR(em[13 * 1], (kRho * kA + 100.0) * kL / 2.0, 1e-9); // the water moves with the member
    EXPECT_NEAR(em[13 * 2], (kRho * kA + 200.0) * kL / 2.0, 1e-9);
    EXPECT_NEAR(em[0], kRho * kA * kL / 2.0, 1e-9);
    DYN110(em.data(), adm, kL, kA, kI, kI, 2 * kI, kRho, 3, kCrot, 0, 7, out.LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(out.lines(), (std::vector<std::string>{"***ERROR: elementmass type     3 not implemented",
                                                     " *** ERROR in routine DYN110"}));
}

// Beam 1 from node 1 (free in x only) to node 2 (free), optionally beam 2 from node 2 to node 3
// (fixed) along y; a dynamic run with the skyline solver, taken to the system mass matrix.
struct MassModel : testing::ElementRun {
    MassModel(const std::string& more, bool two_beams)
        : ElementRun("CZERIN   1 0 0 0  0 1.0 1.0 1 0.1\nSKYSOL\nDYNAMIC  1.0 0.1\nTIMEHIST 1 1  0.0 0.0  100.0 0.0\nLOADHIST 1 1\n"
                     "NODE     1   0.0  0.0  0.0  0 1 1 1 1 1\n"
                     "NODE     2   2.0  0.0  0.0\n" +
                     std::string(two_beams ? "NODE     3   2.0  2.0  0.0  1 1 1 1 1 1\n" : "") +
                     "PIPE     1   0.5  0.02\n"
                     "MATERIAL 1   1  2.1E11  0.3  3.55E8  7850.0\n"
                     "BEAM     1   1  2  1  1\n" +
                     std::string(two_beams ? "BEAM     2   2  3  1  1\n" : "") +
                     "NODELOAD 1   2  0.0  0.0  0.0\n" + more) {}
    // SMASS after the start of the dynamic run ("ELEMENT MASS") and "SYSTEM MASS"
    int system_mass() {
        EXPECT_EQ(dtgend(), 0) << listing();
        int e = 0;
        NEWMAN(IW(), RW(), idnocc.data(), kStageAnalysis, e);
        Inp_2050(IW(), RW(), kLpu, e);
        DTGENI(IW(), RW(), kLpu, e, DYN000);
        EXPECT_EQ(e, 0) << listing();
        DYN200(IW(), RW(), 0, kLpu, e);
        return e;
    }
    // the stored system mass entry of equations I and J (skyline)
    double smass(int I, int J) {
        const int lo = std::min(I, J), hi = std::max(I, J);
        return r("SMASS", n("MSOL", hi) - (hi - lo));
    }
    int equation(int node, int dof) {
        const int internal = n("MOPTNP", node); // input node to solver node
        return n("MEQN", 6 * (internal - 1) + dof);
    }
};

TEST(SystemMass, NodalMassesAndTheirLocalAxes) {
    // node 2: (5, 1, 2) kg along the axes of beam 2, whose local x is global y
    MassModel m("NODEMASS 2   5.0  1.0  2.0  0.0\nLOCNMASS 0  2  2\n", true);
    ASSERT_EQ(m.system_mass(), 0) << m.listing();
    ASSERT_EQ(SIZCTL.IDYNPR, 1);
    const double half = kRho * m.r("TGEPA", 1) * kL / 2.0; // each beam's lumped half at node 2
    // x moves to y and y to x (its sign dropped), z stays
    EXPECT_NEAR(m.smass(m.equation(2, 1), m.equation(2, 1)), 2 * half + 1.0, 1e-9);
    EXPECT_NEAR(m.smass(m.equation(2, 2), m.equation(2, 2)), 2 * half + 5.0, 1e-9);
    EXPECT_NEAR(m.smass(m.equation(2, 3), m.equation(2, 3)), 2 * half + 2.0, 1e-9);
    // node 1: only x has an equation; the beam's half mass there, its other masses dropped
    EXPECT_NEAR(m.smass(m.equation(1, 1), m.equation(1, 1)), half, 1e-9);
    EXPECT_EQ(m.equation(1, 2), 0);
}

TEST(SystemMass, PrescribedSupportCarriesItsCouplingMass) {
    // x of node 1 prescribed (held at 0 by load case 2, which no history applies), consistent mass
    MassModel m("CONSIMAS\nNODELOAD 2   2  0.0  0.0  0.0\nNODEDISP 2   1  1  0.0\n", false);
    ASSERT_EQ(m.system_mass(), 0) << m.listing();
    ASSERT_EQ(m.get("NPDOF"), 1);
    ASSERT_EQ(SIZCTL.IDYNPR, 2);
    const int ux = m.equation(2, 1);
    const double D = kRho * m.r("TGEPA", 1) * kL;
    EXPECT_NEAR(m.smass(ux, ux), D / 3.0, 1e-9);
    // SMIE holds minus the coupling of a unit motion of the support: -D/6 on node 2's x
    const Ref1<const double> smie = ar_ref<const double>(m.IW(), m.RW(), "SMIE");
    for (int q = 1; q <= SIZCTL.NEQ; ++q) EXPECT_NEAR(smie(q), q == ux ? -D / 6.0 : 0.0, 1e-9) << q;
}

TEST(SystemMass, MassesOnTiedDofs) {
    // the prescribed x of node 1 is a constraint equation: its mass goes through beam 1 and ends in
    // no equation (the support's motion is given); node 3 has no element, so its mass on a tied dof
    // cannot be placed at all: said on the listing
    MassModel m(
        "NODE     3   5.0  0.0  0.0\nNODEMASS 1   7.0  0.0  0.0  0.0\nNODEMASS 3   9.0  0.0  0.0  0.0\n"
        "NODELOAD 2   2  0.0  0.0  0.0\nNODEDISP 2   1  1  0.0\nNODEDISP 2   3  1  0.0\n",
        false);
    ASSERT_EQ(m.system_mass(), 0) << m.listing();
    const double half = kRho * m.r("TGEPA", 1) * kL / 2.0;
    EXPECT_NEAR(m.smass(m.equation(2, 1), m.equation(2, 1)), half, 1e-9); // node 1's mass stays out
    EXPECT_LT(m.equation(1, 1), 0);
    EXPECT_LT(m.equation(3, 1), 0);
    EXPECT_NE(m.listing().find(" *** WARNING IN DYN200 ***  node         3 has no element: its nodal mass on "
                               "tied dofs is not in the mass matrix"),
              std::string::npos)
        << m.listing();
}

} // namespace
} // namespace zerin

#include "elements/joint/joint_spring_defs.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "common/element_words.hpp"
#include "common/error_report.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "elements/joint/connection_class.hpp"
#include "elements/joint/joint_init.hpp"
#include "elements/joint/joint_spring_materials.hpp"
#include "elements/joint/joint_tables.hpp"
#include "elements/section/joint_connections.hpp"
#include "elements/spring/spring_curves.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

constexpr int kSpringModel = 3; // spring model word of a "USP" brace record
constexpr int kStdWords = 28; // words a standard curve row uses

void failed(int LPU, const char* NAME, int& IERR) {
    error_in(LPU, NAME);
    IERR = -1;
}

// Curve row of deformation component C (1..6) of the spring material row SPRING.
int curve_of(const double* SPRING, int C) {
    return nint_code(SPRING[C - 1]);
}

// Knee ratio E, or its default when below 1e-10.
double ratio(double E, float DEFAULT) {
    return E < 1.0e-10 ? static_cast<double>(DEFAULT) : E;
}

// The ten points of a standard curve with the capacities UP (positive side) and UM (negative side).
void standard_curve(double* ROW, double A, double UP, double UM, double F, double E1, double E2, double E3,
                    double E4) {
    const double e1 = ratio(E1, 0.001f), e2 = ratio(E2, 0.01f), e3 = ratio(E3, 0.05f), e4 = ratio(E4, 0.1f);
    const double pts[20] = {0.0,     -(1.0 + e4) * A, 0.0,    -e4 * A,       -UM, -e3 * A, -UM, -e2 * A,
                            -F * UM, -e1 * A,         F * UP, e1 * A,        UP,  e2 * A,  UP,  e3 * A,
                            0.0,     e4 * A,          0.0,    (1.0 + e4) * A};
    ROW[curve_word::kKind] = 2.0;
    ROW[curve_word::kPointCount] = 10.0;
    std::copy(pts, pts + 20, ROW + curve_word::kPoints);
}

// Normalised branch CODE of ROW into BRANCH; false (after Jnt_UsrSpri_3's line) when the branch has no
// point: a curve the table refuses would otherwise leave the branch of the brace before in place.
bool branch_of(const double* ROW, double* BRANCH, char CODE, int LPU) {
    std::fill(BRANCH, BRANCH + kBranchWords, 0.0);
    int e = 0; // Jnt_UsrSpri_3 sets no error: a missing branch shows as its empty count word
    Jnt_UsrSpri_3(ROW, BRANCH, CODE, LPU, e);
    return nint_code(BRANCH[joint_branch_word::kRowCount]) >= 1;
}

// The common tail of the three definitions: word 10 of the spring's row := 1.0 and the capacities of
// its curves of components 5, 6 and 1.
JointSpringCapacity defined(int IEL, const std::int32_t* MELMAT, double* TMAPA, int MXMAPR) {
    double* spring = table_row(TMAPA, MXMAPR, MELMAT[IEL - 1]);
    spring[9] = 1.0;
    auto cap = [&](int C) {
        const int m = curve_of(spring, C);
        ZERIN_REQUIRE(m >= 1, "joint spring without a curve row");
        return CRVMAX(table_row(TMAPA, MXMAPR, m));
    };
    return {cap(5), cap(6), cap(1)};
}

// Connection of brace K of joint J and its spring element; 0 for either when none.
int spring_of(int J, int K, const std::int32_t* MJCD, const std::int32_t* MPMJCD, int NCONN, int& IC) {
    IC = Jnt_FindConn(J, K, MJCD, MPMJCD, NCONN);
    return IC > 0 ? Jnt_ConnElem(IC, MJCD, MPMJCD) : 0;
}

} // namespace

void joint_curve_parameters(double& R, double& S) {
    if (R <= 1.0e-8) R = static_cast<double>(0.6f);
    if (S <= 1.0e-8) S = 1.0;
}

void Jnt_StdCurve(double* ROW, double A, double U, double F, double E1, double E2, double E3, double E4) {
    standard_curve(ROW, A, U, U, F, E1, E2, E3, E4);
}

void Jnt_StdCurve2(double* ROW, double A, double UP, double UM, double F, double E1, double E2, double E3,
                   double E4) {
    standard_curve(ROW, A, UP, UM, F, E1, E2, E3, E4);
}

void Jnt_UsrSpri_3(const double* ROW, double* BRANCH, char CODE, int LPU, int&) {
    const int n = nint_code(ROW[curve_word::kPointCount]);
    std::vector<double> table(static_cast<std::size_t>(spring_table_size(std::max(n, 0))), 0.0);
    int nneg = 0, npos = 0, e = 0;
    if (n >= 1) SPREOR(n, nneg, npos, ROW + curve_word::kPoints, table.data(), LPU, e);
    // the table ends each branch with an extension point, which the branch does not take
    const int rows = (CODE == 'C' ? nneg : npos) - 1;
    const int col = CODE == 'C' ? 0 : 2;
    auto at = [&](int r, int c) { return std::fabs(table[static_cast<std::size_t>(4 * (r - 1) + col + c)]); };
    // a side without points, or one whose first force is 0, gives no branch to scale
    if (n < 1 || e != 0 || rows < 1 || joint_branch_word::kRows + 2 * rows > kBranchWords ||
        at(1, 1) == 0.0) {
        error_in(LPU, "Jnt_UsrSpri_3");
        return;
    }
    const double f1 = at(1, 1);
    BRANCH[joint_branch_word::kStiffness] = f1 / at(1, 0);
    BRANCH[joint_branch_word::kFirstForce] = f1;
    BRANCH[joint_branch_word::kRowCount] = rows;
    for (int r = 1; r <= rows; ++r) {
        BRANCH[joint_branch_word::deformation_of(r)] = at(r, 0);
        BRANCH[joint_branch_word::ratio_of(r)] = at(r, 1) / f1;
    }
}

void Jnt_UsrSpri_2(int IC, double A, double B, double C, double D, double R, double S,
                   const std::int32_t* MJCD, const std::int32_t* MPMJCD, const std::int32_t* MELMAT,
                   double* TMAPA, int MXMAPR, int LPU, int& IERR) {
    const double* spring = table_row(TMAPA, MXMAPR, MELMAT[Jnt_ConnElem(IC, MJCD, MPMJCD) - 1]);
    auto row = [&](int c) { return table_row(TMAPA, MXMAPR, curve_of(spring, c)); };
    const double f = R / S;
    const double e[4] = {0.001f, 0.01f, 0.05f, 0.2f};
    std::array<double, kStdWords> work{};
    std::array<double, kBranchWords> branch{};
    // one curve: the standard curve of scale SCALE and capacity CAP, its branch CODE into row C
    auto curve = [&](int c, double scale, double cap, char code, double& k0) {
        Jnt_StdCurve(work.data(), scale, cap, f, e[0], e[1], e[2], e[3]);
        if (!branch_of(work.data(), branch.data(), code, LPU)) return false;
        k0 = branch[joint_branch_word::kStiffness];
        int err = 0;
        JntCurvMat(branch.data(), row(c), 1.0, MXMAPR, LPU, err);
        return err == 0;
    };
    double k1 = 0.0, k5 = 0.0, k6 = 0.0;
    // the axial curve spans the chord diameter, as every joint spring's axial curve does
    if (!curve(1, D, S * C, 'C', k1) || !curve(5, 1.0, S * A, 'T', k5) || !curve(6, 1.0, S * B, 'T', k6))
        return (void)(IERR = -1);
    JntLinMat(100.0 * k1, row(2), 1.0);
    JntLinMat(100.0 * k5, row(4), 1.0);
}

void Jnt_UspSpri(int IC, const std::int32_t* MJCD, const std::int32_t* MPMJCD, const std::int32_t* MELMAT,
                 double* TMAPA, int MXMAPR, int NMA, int LPU, int& IERR) {
    const double* spring = table_row(TMAPA, MXMAPR, MELMAT[Jnt_ConnElem(IC, MJCD, MPMJCD) - 1]);
    const int u = Jnt_ConnUserMaterial(IC, MJCD, MPMJCD);
    const double* user = table_row(TMAPA, MXMAPR, u);
    for (int c : {1, 2, 4, 5, 6}) {
        const int m = curve_of(user, c);
        // a user row beyond the material table would be read from outside it
        if (m < 1 || m > NMA) {
            failed(LPU, "Jnt_UspSpri", IERR);
            unit_write(LPU, "      Curve row" + ed::I(m, 8) + " of component" + ed::I(c, 2) + " of material" +
                                ed::I(u, 8) + " is no material");
            return;
        }
    }
    auto urow = [&](int c) { return table_row(TMAPA, MXMAPR, curve_of(user, c)); };
    auto srow = [&](int c) { return table_row(TMAPA, MXMAPR, curve_of(spring, c)); };
    std::array<double, kBranchWords> branch{};
    for (auto [c, code] : {std::pair{1, 'C'}, {5, 'T'}, {6, 'T'}}) {
        if (!branch_of(urow(c), branch.data(), code, LPU)) return (void)(IERR = -1);
        int err = 0;
        JntCurvMat(branch.data(), srow(c), 1.0, MXMAPR, LPU, err);
        if (err != 0) return (void)(IERR = -1);
    }
    for (int c : {2, 4}) {
        if (!branch_of(urow(c), branch.data(), 'T', LPU)) return (void)(IERR = -1);
        JntLinMat(branch[joint_branch_word::kStiffness], srow(c), 1.0);
    }
}

int JNTBMT(int K, int NREC, const double* RECORDS, const int* BRACES, int LPU, int& IERR) {
    const int id = BRACES[K - 1];
    const double* found = nullptr;
    bool twice = false;
    for (int r = 0; r < NREC; ++r) {
        const double* rec = RECORDS + joint_user_word::kRowWords * r;
        if (nint_code(rec[joint_user_word::kBrace]) != id) continue;
        twice = twice || found != nullptr;
        found = rec;
    }
    // the model word is tested on the record found by its brace (the one whose material is returned)
    const char* what = twice
                           ? "USER-JOINT braces doubly defined"
                           : ((found == nullptr || nint_code(found[joint_user_word::kModel]) != kSpringModel)
                                  ? "Illegal definition of BRACE spring model"
                                  : nullptr);
    if (what == nullptr) return nint_code(found[joint_user_word::kMaterial]);
    error_in(LPU, "JNTSPR");
    unit_write(LPU, std::string("      ") + what);
    unit_write(LPU, twice ? "      leaving JNTSPR" : "      LEAVING JNTSPR");
    for (int i = 0; i < 3; ++i) unit_write(LPU, "");
    IERR = -1;
    return 0;
}

void JNTUSR(int J, int K, double& A, double& B, double& C, const double* EXPS, const std::int32_t* MJCD,
            const std::int32_t* MPMJCD, int NCONN, int MXMAPR, const std::int32_t* MELMAT, double* TMAPA,
            double D, double R, double S, int LPU, int& IERR) {
    int ic = 0;
    const int iel = spring_of(J, K, MJCD, MPMJCD, NCONN, ic);
    if (iel < 1) return failed(LPU, "JNTUSR", IERR);
    double sum = 0.0;
    for (int i = 0; i < 5; ++i) sum += EXPS[i];
    if (sum > 1.0e-6)
        std::copy(EXPS, EXPS + 5, table_row(TMAPA, MXMAPR, MELMAT[iel - 1]) + kJointExponentWord - 1);
    joint_curve_parameters(R, S);
    int e = 0;
    Jnt_UsrSpri_2(ic, A, B, C, D, R, S, MJCD, MPMJCD, MELMAT, TMAPA, MXMAPR, LPU, e);
    if (e != 0) return failed(LPU, "JNTUSR", IERR);
    const JointSpringCapacity cap = defined(iel, MELMAT, TMAPA, MXMAPR);
    A = cap.in_plane;
    B = cap.out_of_plane;
    C = cap.axial;
}

void JntIso(std::string& TYPE, int J, int K, JointSpringCapacity& CAP, const std::int32_t* MJCD, double* TJPD,
            const std::int32_t* MPMJCD, int NCONN, const std::int32_t* MPTJPD, std::int32_t* MPTJCR,
            double* TJCR, const std::int32_t* MPMNPC, const std::int32_t* MNPC, int MXMAPR,
            const std::int32_t* MELMAT, double* TMAPA, int LPU, int& IERR) {
    int ic = 0;
    const int iel = spring_of(J, K, MJCD, MPMJCD, NCONN, ic);
    if (iel < 1) return failed(LPU, "JntIso", IERR);
    // classified one connection at a time, each record goes into the connection's own words
    MPTJCR[ic - 1] = kJointClassWords * (ic - 1) + 1;
    int e = 0;
    Jnt_Class(ic, 0, MJCD, TJPD, MPMJCD, MPTJPD, nullptr, nullptr, MELMAT, TMAPA, MPTJCR, TJCR, MPMNPC, MNPC,
              MXMAPR, LPU, e);
    if (e != 0) return failed(LPU, "JntIso", IERR);
    CAP = defined(iel, MELMAT, TMAPA, MXMAPR);
    TYPE = "Y ";
}

void JNTUSP(int J, int K, int NREC, JointSpringCapacity& CAP, std::int32_t* MJCD, const std::int32_t* MPMJCD,
            int NCONN, int MXMAPR, const std::int32_t* MELMAT, double* TMAPA, const std::int32_t* MATYP,
            int NMA, const int* BRACES, const double* RECORDS, int LPU, int& IERR) {
    int ic = 0;
    const int iel = spring_of(J, K, MJCD, MPMJCD, NCONN, ic);
    if (ic < 1) return failed(LPU, "JNTUSP", IERR);
    int e = 0;
    const int mat = JNTBMT(K, NREC, RECORDS, BRACES, LPU, e);
    if (e != 0) return failed(LPU, "JNTUSP", IERR);
    // the user's material names the curves of the spring: it must be a spring material
    if (mat < 1 || mat > NMA || MATYP[mat - 1] != kSpringModel) {
        failed(LPU, "JNTUSP", IERR);
        unit_write(LPU,
                   "      Material" + ed::I(mat, 8) + " of brace" + ed::I(K, 4) + " is no spring material");
        return;
    }
    Jnt_SetConnUserMaterial(ic, mat, MJCD, MPMJCD);
    Jnt_UspSpri(ic, MJCD, MPMJCD, MELMAT, TMAPA, MXMAPR, NMA, LPU, e);
    if (e != 0) return failed(LPU, "JNTUSP", IERR);
    CAP = defined(iel, MELMAT, TMAPA, MXMAPR);
}

} // namespace zerin

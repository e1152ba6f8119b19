/*
 * Computes the mass-weighted centre of a structure from masses gathered at its nodes. In MODE 0
 * Get_COG_Main gets each element's mass from ShellMass or BeamMass_2, splits it over the nodes
 * given by ELNODS and adds the nodal masses. COGMASS carries these masses from call to call, so a
 * MODE 0 call has to come before the first MODE 1 call. Unless an element fails, each call ends in
 * WeightedCentre over COGMASS.
 */
#include "loads/combine/centre_of_gravity.hpp"

#include "common/element_types.hpp"
#include "common/error_report.hpp"
#include "common/geometry.hpp"
#include "loads/hydro/member_force_terms.hpp"
#include "model/section_constants.hpp"
#include "platform/units.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace zerin {

namespace {

constexpr int kMaxNodes = 999; // node list of one element

void fault(int LPU, const char* name, int& IERR) {
    error_in(LPU, name);
    --IERR;
}

// Triangle area from its side lengths: sides 3, 4, 5 give s = 6 and sqrt(6 * 3 * 2 * 1) = 6. For
// corners nearly on a line round-off can make the product slightly negative, and the max keeps the
// root from returning NaN.
double heron(const double* a, const double* b, const double* c) {
    const double x = DISTPP(a, b), y = DISTPP(b, c), z = DISTPP(c, a);
    const double s = 0.5 * (x + y + z);
    return std::sqrt(std::max(0.0, s * (s - x) * (s - y) * (s - z)));
}

// Material word W (1-based) of element IEL's material.
double material_word(const MassTables& T, int IEL, int W) {
    // Example: word 4 of material 3 with 20 words per material is at offset 2 * 20 + 4 - 1 = 43.
    return T.TMAPA[static_cast<std::int64_t>(T.MELMAT[IEL - 1] - 1) * T.MXMAPR + W - 1];
}

} // namespace

// An element's list ends where the next one starts, so MPMNPC needs an entry after the last
// element. Starts 5 and 8 give N = 3 from words 5, 6 and 7. NODES must have room for N entries.
void ELNODS(int IEL, const int* MNPC, const int* MPMNPC, int& N, int* NODES) {
    const int first = MPMNPC[IEL - 1], next = MPMNPC[IEL];
    N = next - first;
    for (int k = 0; k < N; ++k) NODES[k] = MNPC[first - 1 + k];
}

void ShellMass(int IEL, double& MASS, const MassTables& T, int LPU, int& IERR) {
    MASS = 0.0;
    const int n = T.MPMNPC[IEL] - T.MPMNPC[IEL - 1];
    const int geo = T.MELGEO[IEL - 1];
    if (n != 3 && n != 4) return fault(LPU, "ShellMass", IERR);
    double x[12];
    int e = 0;
    COOELM(IEL, x, T.MNPC, T.MPMNPC, T.MELECC, T.TCOORD, T.ECC, 9, 4, LPU, e);
    // geo is tested first because 0 would index before the start of MGETYP.
    if (e != 0 || geo < 1 || T.MGETYP[geo - 1] != 10) return fault(LPU, "ShellMass", IERR);
    const int mt = T.MATYP[T.MELMAT[IEL - 1] - 1];
    double rho = 0.0;
    if (mt == 1)
        rho = material_word(T, IEL, 4);
    else if (mt == 10)
        rho = material_word(T, IEL, 3);
    else
        return;
    const double thick = T.TCRGEO[static_cast<std::int64_t>(geo - 1) * T.MXGEPR];
    // Four corners are split along the diagonal from corner 1 to corner 3, into triangles 1-2-3
    // and 3-4-1.
    const double area = n == 3 ? heron(x, x + 3, x + 6) : heron(x, x + 3, x + 6) + heron(x + 6, x + 9, x);
    MASS = rho * thick * area;
}

// Unlike ShellMass, a wrong node count is no fault here: the beam just has mass 0.
void BeamMass_2(int IEL, double& MASS, const MassTables& T, int LPU, int& IERR) {
    MASS = 0.0;
    if (T.MPMNPC[IEL] - T.MPMNPC[IEL - 1] != 2) return;
    double x[6];
    int e = 0;
    COOELM(IEL, x, T.MNPC, T.MPMNPC, T.MELECC, T.TCOORD, T.ECC, 9, 2, LPU, e);
    const int geo = T.MELGEO[IEL - 1];
    if (e != 0 || geo < 1) return fault(LPU, "BeamMass_2", IERR);
    const double* g = T.TCRGEO + static_cast<std::int64_t>(geo - 1) * T.MXGEPR;
    double area = g[0];
    if (T.MGETYP[geo - 1] != 4) {
        // the constants from the dimensions, in copies: GEO2CR may complete its input, and a row of
        // properties runs to 18 words and more (rows of 99 as the composite section's parts take)
        std::vector<double> dims(static_cast<std::size_t>(std::max(T.MXGEPR, 99)), 0.0), p(99, 0.0);
        std::copy(g, g + T.MXGEPR, dims.begin());
        GEO2CR(dims.data(), p.data(), T.MGETYP[geo - 1], LPU, e);
        if (e != 0) return fault(LPU, "BeamMass_2", IERR);
        area = p[0];
    }
    const int mt = T.MATYP[T.MELMAT[IEL - 1] - 1];
    if (mt != 1 && mt != 10 && mt != 12) return;
    MASS = DISTPP(x, x + 3) * material_word(T, IEL, 4) * area;
}

void Get_COG_Main(int MODE, double* COGMASS, double* COG, double& TOTMAS, int NNP, int NEL, const int* MELTYP,
                  const MassTables& T, const double* TNMASS, int LPU, int& IERR) {
    const int *MNPC = T.MNPC, *MPMNPC = T.MPMNPC;
    const double* TCOORD = T.TCOORD;
    auto failed = [&] {
        IERR = -1;
        std::int32_t unit[10] = {LPU, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        std::string text = "*** ERROR IN Get_COG_Main ***";
        text.resize(256, ' ');
        TRCSTR(unit, -1, text, "Store");
    };
    if (MODE == 0) {
        std::fill(COGMASS, COGMASS + 4LL * NNP, 0.0);
        int nodes[kMaxNodes];
        for (int e = 1; e <= NEL; ++e) {
            double m = 0.0;
            int ierr = 0;
            const int type = MELTYP[e - 1];
            if (type == kPlateType || type == kQuadShellType || type == kTriShellType)
                ShellMass(e, m, T, LPU, ierr);
            else if (type == kBeamType)
                BeamMass_2(e, m, T, LPU, ierr);
            if (ierr != 0) return failed();
            // Written as a negation so that a NaN mass is passed over too. What gets through has
            // 2, 3 or 4 nodes, so the division by n below is never by zero and the list fits the
            // buffer.
            if (!(m > 1e-30)) continue;
            int n = 0;
            ELNODS(e, MNPC, MPMNPC, n, nodes);
            // a node listed twice takes two shares
            for (int k = 0; k < n; ++k) COGMASS[4LL * (nodes[k] - 1)] += m / n;
        }
        // Only word 1 of the six per node is used. It is added after the element shares, so
        // COGMASS holds the full mass from here on.
        for (int n = 0; n < NNP; ++n) COGMASS[4LL * n] += TNMASS[6LL * n];
    }
    // Writes words 2 to 4 of each node and leaves word 1, the mass, as it is.
    if (MODE == 0 || MODE == 1)
        for (int n = 0; n < NNP; ++n)
            std::copy(TCOORD + 3LL * n, TCOORD + 3LL * n + 3, COGMASS + 4LL * n + 1);
    int e = 0;
    WeightedCentre(NNP, COGMASS, COG, TOTMAS, LPU, e);
    if (e != 0) failed();
}

} // namespace zerin

/*
 * Lumps the masses of beams and nodes into a table of four words per node (mass, x, y, z) and
 * takes the weighted centre of that table. Mode 0 clears and fills the masses before the
 * coordinates go in; mode 1 keeps the masses already in COGMASS, so it relies on an earlier mode 0
 * call. WeightedCentre then turns the table into COG and TOTMAS.
 */
#include "loads/hydro/centre_of_gravity_standins.hpp"

#include <algorithm>
#include <vector>

#include "common/geometry.hpp"
#include "common/not_available.hpp"
#include "loads/hydro/member_force_terms.hpp"
#include "model/section_constants.hpp"

namespace zerin::standin {

void Get_COG_Main(int MODE, double* COGMASS, double* COG, double& TOTMAS, int NNP, int NEL, const int* MNPC,
                  const int* MPMNPC, const int* MELTYP, const int* MELECC, const int* MELMAT,
                  const double* TMAPA, const int* MATYP, int MXMAPR, const int* MELGEO, const double* TCRGEO,
                  const int* MGETYP, int MXGEPR, const double* TCOORD, const double* ECC,
                  const double* TNMASS, int LPU, int& IERR) {
    COG[0] = COG[1] = COG[2] = 0.0;
    TOTMAS = 0.0;
    if (MODE == 0) {
        std::fill(COGMASS, COGMASS + 4LL * NNP, 0.0);
        std::vector<double> g(static_cast<std::size_t>(std::max(MXGEPR, 1)));
        for (int e = 1; e <= NEL; ++e) {
            const int type = MELTYP[e - 1];
            if (type == 9 || type == 24 || type == 25) {
                // the masses of shells are not lumped by this stand-in
                not_yet_available(LPU, "CENTRE OF GRAVITY OF SHELLS", 0, IERR);
                return;
            }
            if (type != 15) continue;
            // a beam: length x density x area, shared by its two end nodes
            const int mat = MELMAT[e - 1], geo = MELGEO[e - 1], mt = MATYP[mat - 1];
            // Density is read from word 4 for these material types; a beam of another type counts
            // as massless and is skipped below.
            const double rho =
                (mt == 1 || mt == 10 || mt == 12) ? TMAPA[static_cast<long long>(mat - 1) * MXMAPR + 3] : 0.0;
            // Written as a negation so that a NaN density is skipped too.
            if (!(rho > 0.0)) continue;
            double p[12] = {};
            std::copy(TCRGEO + static_cast<long long>(geo - 1) * MXGEPR,
                      TCRGEO + static_cast<long long>(geo) * MXGEPR, g.begin());
            // Section type 4 carries its area in word 1; the other types get theirs through
            // GEO2CR.
            if (MGETYP[geo - 1] == 4) {
                p[0] = g[0];
            } else {
                int ierr = 0;
                GEO2CR(g.data(), p, MGETYP[geo - 1], LPU, ierr);
                if (ierr != 0) {
                    IERR = -1;
                    return;
                }
            }
            double x[6];
            int ierr = 0;
            COOELM(e, x, MNPC, MPMNPC, MELECC, TCOORD, ECC, 9, 2, LPU, ierr);
            // Length 10, density 7850 and area 0.02 give 1570, so 785 goes to each end node.
            const double m = DISTPP(x, x + 3) * rho * p[0];
            if (m > 1e-30)
                for (int k = 0; k < 2; ++k) COGMASS[4LL * (MNPC[MPMNPC[e - 1] - 1 + k] - 1)] += m / 2.0;
        }
        for (int n = 0; n < NNP; ++n) COGMASS[4LL * n] += TNMASS[6LL * n];
    }
    if (MODE == 0 || MODE == 1)
        for (int n = 0; n < NNP; ++n)
            std::copy(TCOORD + 3LL * n, TCOORD + 3LL * n + 3, COGMASS + 4LL * n + 1);
    int e = 0;
    WeightedCentre(NNP, COGMASS, COG, TOTMAS, LPU, e);
}

} // namespace zerin::standin

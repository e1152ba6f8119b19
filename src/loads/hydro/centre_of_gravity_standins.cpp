#include "loads/hydro/centre_of_gravity_standins.hpp"

#include "common/not_available.hpp"

namespace zerin::standin {

void Get_COG_Main(int, double*, double* COG, double& TOTMAS, int, int, const int*, const int*, const int*,
                  const int*, const int*, const double*, const int*, int, const int*, const double*,
                  const int*, int, const double*, const double*, const double*, int LPU, int& IERR) {
    COG[0] = COG[1] = COG[2] = 0.0;
    TOTMAS = 0.0;
    IERR = 0;
    not_yet_available(LPU, "CENTRE OF GRAVITY", 0, IERR);
}

} // namespace zerin::standin

/*
 * Answers three spectral-sea calls with one shared refusal: each passes only its listing unit and
 * error counter to the helper, leaves its arrays and crest number untouched, and the two searches
 * return 0.
 */
#include "loads/sea/spectral_sea_standins.hpp"

#include "common/not_available.hpp"

namespace zerin::standin {
namespace {

void spectral_sea(int LPU, int& IERR) {
    not_yet_available(LPU, "WAVEDATA of load type 8", 0, IERR);
}

} // namespace

double GtMxElev(double, double, double, const double*, const double*, int&, int LPU, int& IERR) {
    spectral_sea(LPU, IERR);
    return 0.0;
}

double GtMinElev(double, double, double, const double*, const double*, int&, int LPU, int& IERR) {
    spectral_sea(LPU, IERR);
    return 0.0;
}

void Loai08g(double, double*, int LPU, int& IERR) {
    spectral_sea(LPU, IERR);
}

} // namespace zerin::standin

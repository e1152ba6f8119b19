#include "loads/sea/crest_search.hpp"

#include <cmath>
#include <string>

#include "common/error_report.hpp"
#include "loads/sea/sea_level.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

// The search of both routines; CREST selects the highest crests, else the lowest troughs.
double search(bool CREST, const char* NAME, double T0, double T1, double DT, const double* R, const double* P,
              int LPU, int& N) {
    const int rank = N;
    N = 0;
    // a step that does not advance would never end the search
    if (!(DT > 0.0) || !std::isfinite(DT) || !std::isfinite(T0) || !std::isfinite(T1) || !(T0 + DT > T0)) {
        error_in(LPU, NAME);
        unit_write(LPU,
                   "  Illegal Time Window    : " + ed::G(T0, 12, 4) + ed::G(T1, 12, 4) + ed::G(DT, 12, 4));
        return 0.0;
    }
    if (rank < 1 || rank > kCrestTable) return 0.0;
    auto beyond = [CREST](double a, double b) { return CREST ? a > b : a < b; };
    double E[kCrestTable] = {}, TM[kCrestTable] = {};
    double best = CREST ? -1.0 : 1.0, tbest = 0.0;
    bool found = false;
    int err = 0; // the search's own counter: a fault of the elevation does not stop it
    for (double t = T0;;) {
        const double eta = SEALEV(t, R, P, LPU, err);
        if (rank == 1) {
            if (beyond(eta, best)) best = eta, tbest = t, found = true;
        } else {
            for (int i = 0; i < kCrestTable; ++i)
                if (beyond(eta, E[i])) {
                    E[i] = eta, TM[i] = t;
                    break;
                }
        }
        const double next = t + DT;
        if (!(next < T1) || !(next > t)) break; // a step lost in the round-off of t ends the search too
        t = next;
    }
    if (rank == 1) {
        if (found) N = 1;
        return tbest;
    }
    // -- crests closer than one period count once; the retained ones to the front --
    for (int i = 0; i < kCrestTable - 1; ++i)
        for (int j = i + 1; j < kCrestTable; ++j)
            if (TM[j] >= 0.0 && std::fabs(TM[i] - TM[j]) < R[2]) TM[j] = -1.0, E[j] = 0.0;
    int kept = 0;
    for (int i = 0; i < kCrestTable; ++i)
        if (TM[i] >= 0.0 && E[i] != 0.0) {
            if (++kept == rank) {
                N = rank;
                return TM[i];
            }
        }
    return 0.0; // fewer crests than the rank asked for
}

} // namespace

double GtMxElev(double T0, double T1, double DT, const double* R, const double* P, int LPU, int& N) {
    return search(true, "GtMxElev", T0, T1, DT, R, P, LPU, N);
}

double GtMinElev(double T0, double T1, double DT, const double* R, const double* P, int LPU, int& N) {
    return search(false, "GtMinElev", T0, T1, DT, R, P, LPU, N);
}

} // namespace zerin

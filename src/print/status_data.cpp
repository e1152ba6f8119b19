#include "print/status_data.hpp"

#include <cmath>
#include <string>

#include "common/element_types.hpp"
#include "common/lists.hpp"
#include "input/input_value_keys.hpp"
#include "platform/units.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

enum class Placed { New, Listed, Full };

// Puts ROW (N words) for element ROW[0] on page PAGE: nothing when the element is listed (on the
// yield and hinge pages, BY_POSITION: listed at the same position ROW[3], so that an element with
// hinges at both ends lists both), the first free row otherwise; Full when no row is free.
Placed place(const StatusPages& P, int PAGE, const double* ROW, int N, bool BY_POSITION = false) {
    double* page = P.STATUS + std::int64_t{P.MXSTA1} * P.MXSTA2 * (PAGE - 1);
    for (int r = 1; r <= P.MXSTA2; ++r) {
        double* w = page + std::int64_t{P.MXSTA1} * (r - 1);
        if (w[0] == 0.0) {
            for (int k = 0; k < N; ++k) w[k] = ROW[k];
            return Placed::New;
        }
        if (std::lround(w[0]) == std::lround(ROW[0]) &&
            (!BY_POSITION || std::lround(w[3]) == std::lround(ROW[3])))
            return Placed::Listed;
    }
    return Placed::Full;
}

double relpa(const StatusPages& P, int e, int k) {
    return P.RELPA[std::int64_t{P.MXELRE} * (e - 1) + (k - 1)];
}

// Internal number of the external element of event K; 0 (after the page's message) when unknown.
int event_element(const StatusPages& P, int K, const char* ROUTINE, int& IERR) {
    const int e = LOCINT(P.MEVENT[3 * (K - 1)], P.MELEX, P.NEL);
    if (e == 0) {
        unit_write(P.LUNIT, std::string("*** ERROR IN ") + ROUTINE + " ***");
        --IERR;
    }
    return e;
}

// Yield and hinge pages: events of TYPE with the utilisation at the event's position. A pile's soil
// spring that reaches a point of its curve is listed at position 4 (soil yield), not as a hinge.
void event_page(const StatusPages& P, const std::int32_t* MELTYP, int PAGE, int TYPE, const char* ROUTINE,
                int& IERR) {
    for (int k = 1; k <= P.NEVENT; ++k) {
        if (P.MEVENT[3 * (k - 1) + 2] != TYPE) continue;
        const int e = event_element(P, k, ROUTINE, IERR);
        if (e == 0) return;
        const int pos = P.MEVENT[3 * (k - 1) + 1];
        const double util = pos >= 1 && pos <= 3 ? relpa(P, e, 10 + pos) + 1.0 : 0.0;
        const bool soil = MELTYP != nullptr &&
                          (MELTYP[e - 1] == kSoilSpringTypes[0] || MELTYP[e - 1] == kSoilSpringTypes[1]);
        const double row[4] = {static_cast<double>(e), static_cast<double>(P.LSTSTO), util,
                               static_cast<double>(soil ? kSoilPosition : pos)};
        if (place(P, PAGE, row, 4, true) == Placed::Full) return;
    }
}

} // namespace

void BUCKLN(int E, const std::int32_t* /*MPMNPC*/, const std::int32_t* MPEVEC, const double* TFLE,
            const std::int32_t* MELGEO, const double* TGEPA, int MXGEPR, const double* RELPA, int MXELRE,
            double& LE, double& K, double& L) {
    LE = K = -99.0;
    const double n = TFLE[MPEVEC[E - 1] - 1 + 6];
    if (!(n < 0.0)) return;
    const double* sec = TGEPA + std::int64_t{MXGEPR} * (MELGEO[E - 1] - 1);
    const double* el = RELPA + std::int64_t{MXELRE} * (E - 1);
    const double imax = std::max(sec[2], sec[3]);
    L = el[13];
    // no member length: no buckling factor (a division by zero would list an infinite factor)
    if (!(L > 0.0)) return;
    LE = std::sqrt(9.869604110717773 * el[3] * imax / std::fabs(n));
    K = LE / L;
}

void STAT01(const StatusPages& P, const std::int32_t* MPMNPC, const std::int32_t* MPEVEC, const double* TFLE,
            const std::int32_t* MELGEO, const double* TGEPA, int MXGEPR, const double* TMIDFO, int& IERR) {
    for (int k = 1; k <= P.NEVENT; ++k) {
        if (P.MEVENT[3 * (k - 1) + 2] != 2) continue;
        const int e = event_element(P, k, "STAT01", IERR);
        if (e == 0) return;
        double le, kf, len = 0.0;
        BUCKLN(e, MPMNPC, MPEVEC, TFLE, MELGEO, TGEPA, MXGEPR, P.RELPA, P.MXELRE, le, kf, len);
        if (!(le >= 0.0 && kf >= 0.0)) continue;
        const double* sec = TGEPA + std::int64_t{MXGEPR} * (MELGEO[e - 1] - 1);
        const double* mid = TMIDFO + 6LL * (e - 1);
        const double fy = relpa(P, e, 6);
        const double row[9] = {static_cast<double>(e),
                               static_cast<double>(P.LSTSTO),
                               le,
                               kf,
                               len,
                               1.0 / (kf * kf),
                               -mid[0] / (fy * sec[0]),
                               std::fabs(mid[4] / (fy * sec[4])),
                               std::fabs(mid[5] / (fy * sec[5]))};
        if (place(P, 1, row, 9) == Placed::Full) return;
    }
}

void STAT02(const StatusPages& P, const std::int32_t* MELTYP, double U) {
    for (int e = 1; e <= P.NEL; ++e) {
        if (MELTYP[e - 1] != kBeamType) continue;
        int pos = 1;
        double fb = relpa(P, e, 11);
        for (int p = 2; p <= 3; ++p)
            if (relpa(P, e, 10 + p) > fb) fb = relpa(P, e, 10 + p), pos = p;
        if (!(fb >= U)) continue;
        const double row[4] = {static_cast<double>(e), static_cast<double>(P.LSTSTO), fb + 1.0,
                               static_cast<double>(pos)};
        if (place(P, 2, row, 4) == Placed::Full) return;
    }
}

void STAT03(const StatusPages& P, const std::int32_t* MELTYP, int& IERR) {
    event_page(P, MELTYP, 3, 5, "STAT03", IERR);
}

void STAT04(const StatusPages& P, const std::int32_t* MELTYP, int& IERR) {
    event_page(P, MELTYP, 4, 1, "STAT04", IERR);
}

void MKSTAT(const StatusInputs& S, double* STATUS, int MXSTA1, int MXSTA2, int MXSTA3, std::int32_t* MSTRU,
            int LUNIT, int& IERR) {
    const int NEL = S.NEL, NEVENT = S.NEVENT, MXGEPR = S.MXGEPR, MXELRE = S.MXELRE, LSTSTO = S.LSTSTO;
    const std::int32_t *MPMNPC = S.MPMNPC, *MPEVEC = S.MPEVEC, *MEVENT = S.MEVENT, *MELEX = S.MELEX,
                       *MELGEO = S.MELGEO, *MELTYP = S.MELTYP;
    const double *TFLE = S.TFLE, *TGEPA = S.TGEPA, *RELPA = S.RELPA, *TMIDFO = S.TMIDFO;
    const auto fail = [&] {
        unit_write(LUNIT, "*** ERROR IN MKSTAT ***");
        IERR -= 1;
    };
    // a buckling row has 9 words and there are four pages: a smaller STATUS would be overrun
    if (MXSTA1 < 9 || MXSTA3 < 4) return fail();
    const StatusPages P{STATUS, MXSTA1, MXSTA2, LSTSTO, NEL, MELEX, NEVENT, MEVENT, RELPA, MXELRE, LUNIT};
    int ierr = 0;
    STAT01(P, MPMNPC, MPEVEC, TFLE, MELGEO, TGEPA, MXGEPR, TMIDFO, ierr);
    if (ierr != 0) return fail();
    const int mxutil = GTSTRU(MSTRU, key::MXUTIL, LUNIT, ierr);
    if (ierr != 0) return fail();
    STAT02(P, MELTYP, mxutil / 1000.0 - 1.0);
    STAT03(P, MELTYP, ierr);
    if (ierr == 0) STAT04(P, MELTYP, ierr);
    if (ierr != 0) fail();
}

} // namespace zerin

/*
 * Turns an element's contact with the floe into a uniform line load. LOA_3020 drives the work:
 * LOA_3021 gives the relative velocity, LOA_3100 picks the pressure model and hands kind 3 to
 * LOA_3130, and the pressure then acts along the normal velocity. The element's ice block must
 * already hold the contact words, since diameter, band, length and penetration are read from it.
 * Zone positions and deviates persist in that block, while one generator state serves the whole
 * run, so the order of the elements affects the strengths drawn.
 */
#include "loads/ice/ice_pressure.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "common/error_report.hpp"
#include "common/kernels.hpp"
#include "common/nearest_integer.hpp"
#include "common/transformations.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

constexpr std::int64_t kModulus = 1 << 20; // the generator's period
constexpr double kLowSpeed = 0.001f;       // single precision: kinds 1 and 2 carry no load below it
constexpr double kFrictionSpeed = 0.1f;    // single precision: low-speed friction below it
constexpr double kRateExponent = 0.22f;    // single precision
constexpr int kZonalWords = 15;            // material words the zonal model reads
constexpr int kZonalState = 12;            // state words for one zone

RunBlock<std::int32_t> RNDSTATE{0};

// One step of the generator; 64-bit product and a non-negative remainder, so that no seed can
// overflow 32 bits or give a non-positive uniform number.
std::int32_t next(std::int64_t t) {
    const std::int64_t r = (2045 * t + 1) % kModulus;
    return static_cast<std::int32_t>(r < 0 ? r + kModulus : r);
}

// The sign of % follows the dividend, so a negative remainder is shifted up by one period: -1
// gives 1048575.
std::int64_t reduced(std::int32_t SEED) {
    const std::int64_t r = SEED % kModulus;
    return r < 0 ? r + kModulus : r;
}

// The zonal record's values that would make the model divide by zero, take ln of a non-positive
// strength or write past the state: a message naming the word and its value.
bool zonal_record_ok(const double* MAT, const double* S, int LUNIT) {
    // MAT[0] counts itself as well as the material words, hence the minus 1.
    const int nw = nint_code(MAT[0]) - 1;
    auto bad = [&](const std::string& what, double value) {
        unit_write(LUNIT, "*** ERROR IN LOA_3100 ***");
        unit_write(LUNIT, "   Zonal Ice Data: " + what + ed::E(value, 13, 5, 0, 1));
        return false;
    };
    if (nw < kZonalWords) return bad("material words, at least 15 needed :", nw);
    if (S == nullptr || nint_code(S[0]) < kZonalState)
        return bad("element ice words past 50, at least 12 needed :", S == nullptr ? 0.0 : S[0]);
    const double* m = MAT + 1; // m[k-1] = material word k
    if (m[1] <= 0.0) return bad("ice breadth/thick ratio must be > 0 :", m[1]);
    if (m[2] <= 0.0) return bad("transit. ice strength must be > 0 :", m[2]);
    if (m[3] <= 0.0) return bad("brittle ice strength must be > 0 :", m[3]);
    if (m[11] <= 0.0) return bad("ice pressure coefficient must be > 0 :", m[11]);
    return true;
}

} // namespace

std::int32_t& ice_random_state() {
    return *RNDSTATE;
}

double Rnd_Gauss(std::int32_t& ISEED, double MEAN, double SD) {
    std::int32_t& s = *RNDSTATE;
    std::int64_t t = s != 0 ? s : reduced(ISEED);
    t = next(t);
    // t + 1 runs from 1 to 1048576, so u1 lies strictly between 0 and 1 and the logarithm stays
    // finite. From state 0 with seed 1, t becomes 2046 and u1 about 0.00195.
    const double u1 = static_cast<double>(t + 1) / 1048577.0;
    const double rho = std::sqrt(-2.0 * std::log(u1)) * SD;
    // State 0 means not yet seeded, so a first draw that lands on 0 restarts from the seed.
    if (t == 0) t = reduced(ISEED);
    t = next(t);
    s = static_cast<std::int32_t>(t);
    const double u2 = static_cast<double>(t + 1) / 1048577.0;
    return MEAN + rho * std::cos(6.28318 * u2);
}

void drift_axes(double DX, double DY, double* T, const char* TEXT, int LUNIT, int& IERR) {
    // The origin, a point along the motion and a point straight up define the axes; with DX = DY =
    // 0 the first two coincide and no direction exists.
    const double c1[3] = {0.0, 0.0, 0.0}, c2[3] = {DX, DY, 0.0}, c3[3] = {0.0, 0.0, 1.0};
    int e = 0;
    NODTRA(c1, c2, c3, T, 0, LUNIT, e);
    if (e != 0) {
        IERR = -1;
        trace_to_unit(LUNIT, -1, TEXT);
    }
}

void LOA_3021(const double* VICE, const double* DIR, const double* V, double* VREL, double* OUT, int LUNIT,
              int& IERR) {
    for (int k = 0; k < 3; ++k) VREL[k] = VICE[k] - (V[k] + V[6 + k]) / 2.0;
    double T[9], w[3];
    int e = 0;
    drift_axes(DIR[0], DIR[1], T, "*** ERROR IN LOA_3021 ***", LUNIT, e);
    if (e != 0) {
        IERR = -1;
        return;
    }
    for (int k = 0; k < 3; ++k) OUT[k] = VREL[k];
    VECTRA(T, OUT, w, 3, 3, 1, 1, LUNIT, e);
}

// Zones across the width load linearly with penetration up to their own random strength, then are
// set back and get a new deviate. Zone j keeps its penetration in S word 9 + 2j and its deviate in
// 10 + 2j, so 30 words have room for (30 - 10) / 2 = 10 zones.
void LOA_3130(double H, double D, const double* MAT, double* S, const double* VV, const double* PEN,
              double& PRES) {
    const double* m = MAT + 1; // m[k-1] = material word k
    auto St = [&](int k) -> double& { return S[k - 1]; };
    const double xc = PEN[0];
    unit_write(kScreenUnit, " **LOA_3130**, Position, Curr/Old/Inc=" + ed::F(xc, 9, 3) + ed::F(St(4), 9, 3) +
                                ed::F(xc - St(4), 9, 3));
    // -- zones and their pressures --
    const int nz = nint_code(St(2)) != 0 ? nint_code(St(2)) : (nint_code(St(1)) - 10) / 2;
    std::vector<double> W(static_cast<std::size_t>(std::max(nz, 1)), 0.0);
    PRES = 0.0;
    const double r = m[1], cp = m[11], c1 = m[12], c2 = m[13];
    std::int32_t seed = static_cast<std::int32_t>(std::trunc(m[14]));
    int na = nint_code(St(3));
    if (na == 0) {
        // One zone per H * r of diameter, at least one and at most nz: D = 2, H = 0.5, r = 1 gives
        // 4. The comparison comes before the cast so that a huge ratio is not converted to int.
        const double ratio = D / (H * r);
        na = ratio >= nz ? nz : static_cast<int>(ratio);
        if (na == 0) na = 1;
        St(3) = na;
        for (int j = 1; j <= na; ++j) St(10 + 2 * j) = Rnd_Gauss(seed, 0.0, 1.0);
    }
    const double delta = xc - St(4);
    for (int j = 1; j <= na; ++j) St(9 + 2 * j) += delta;
    // A zone with no positive penetration has a gap and carries nothing.
    for (int j = 1; j <= na; ++j) W[j - 1] = St(9 + 2 * j) > 0.0 ? St(9 + 2 * j) / (cp * H) : 0.0;
    // -- strain rate and mean strength --
    const double vn = VV[1], lambda = D / H;
    // The branches meet at their limits: 0.5 vn / H at lambda = 0.5 and 2 vn / H at lambda = 2.
    const double rate = lambda < 0.5 ? vn / (4.0 * D) : lambda < 2.0 ? vn * D / (H * H) : 2.0 * vn / H;
    if (rate < 1e-7) return;
    const double sT = m[2], sB = m[3], r1 = m[4], r2 = m[5], r3 = m[6];
    // With sT = 6, sB = 2, r2 = 0.01 and r3 = 0.03, a rate of 0.02 gives 6 - 4 * 0.5 = 4. Equal r2
    // and r3 skip the linear branch, so it cannot divide by zero.
    const double sigma = rate < r1   ? sT * std::pow(rate / r1, kRateExponent)
                         : rate < r2 ? sT
                         : rate < r3 ? sT - (sT - sB) * (rate - r2) / (r3 - r2)
                                     : sB;
    const double sd = m[7] * sigma;
    const int code = nint_code(m[8]);
    // -- zone strengths and failures --
    for (int j = 1; j <= na; ++j) {
        double& xi = St(10 + 2 * j);
        double sj = 0.0;
        if (code == 1) {
            sj = sigma + sd * xi;
            // xi refers to the state, so the deviate accepted here stays with the zone in later
            // calls.
            while (sj < 0.0) {
                xi = Rnd_Gauss(seed, 0.0, 1.0);
                sj = sigma + sd * xi;
            }
        } else if (code == 2) {
            // Lognormal parameters that keep the mean at sigma: sd / sigma = 0.5 gives sl2 = ln
            // 1.25 = 0.223, half of which is taken off ln sigma.
            const double sl2 = std::log(1.0 + (sd / sigma) * (sd / sigma));
            sj = std::exp(std::log(sigma) - sl2 / 2.0 + std::sqrt(sl2) * xi);
        } else {
            return;
        }
        // A crushed zone still delivers sj in this call. With c1 = 0.1, c2 = 0, sj = 2 and H = 0.5
        // its penetration becomes -0.1, so the ice must advance 0.1 before it bears again.
        if (W[j - 1] > sj) {
            W[j - 1] = sj;
            St(9 + 2 * j) = (c2 - c1 * sj) * H;
            xi = Rnd_Gauss(seed, 0.0, 1.0);
        }
    }
    // -- pressure over the contact width --
    const double mu = vn < kFrictionSpeed ? m[9] : m[10];
    double normal = 0.0, friction = 0.0;
    for (int j = 1; j <= na; ++j) {
        // The absolute value mirrors the second half of the width, so friction adds up on both
        // sides. For na = 2 both zones get 0.5, or 60 degrees; for na = 1 the angle is 90 degrees
        // and friction drops out.
        const double phi = std::acos(std::fabs(1.0 - (2.0 * j - 1.0) / na));
        normal += W[j - 1] * std::sin(phi);
        friction += W[j - 1] * std::cos(phi);
    }
    PRES = (normal + mu * friction) / na;
    St(2) = nz;
    St(3) = na;
    St(4) = xc;
    St(5) = PEN[1];
}

void LOA_3100(double H, double D, const double* MAT, double* S, const double* VV, const double* PEN,
              double& PRES, int LUNIT, int& IERR) {
    PRES = 0.0;
    const int kind = nint_code(MAT[0]) <= 1 ? 0 : nint_code(MAT[1]);
    const double* m = MAT + 1;
    if (kind == 1 || kind == 2) {
        // Strengths go from MPa to Pa here. Kind 2 fixes the D / H exponent at -0.16, so doubling
        // D lowers the pressure to about 0.90 of its value.
        const double s0 = kind == 1 ? m[2] * std::pow(H, m[3]) * 1e6 : m[2] * std::pow(H / m[3], m[4]) * 1e6;
        const double e = kind == 1 ? m[4] : -0.16;
        const double p = m[1] * s0 * std::pow(D / H, e);
        PRES = VV[1] >= kLowSpeed ? p : 0.0;
    } else if (kind == 3) {
        if (!zonal_record_ok(MAT, S, LUNIT)) {
            IERR = -1;
            return;
        }
        double p = 0.0;
        LOA_3130(H, D, MAT, S, VV, PEN, p);
        PRES = 1e6 * p;
    } else {
        IERR = -1;
    }
}

void LOA_3020(int IEL, const double* ICEREC, const double* V, int MxElIce, double* ELICEHIT, const double* TR,
              const double* TMAPA, int MXMAPR, double* F, int LUNIT, int& IERR) {
    // Cleared first, so the early returns below mean no load.
    for (int k = 0; k < 6; ++k) F[k] = 0.0;
    double* E = ELICEHIT + static_cast<std::int64_t>(MxElIce) * (IEL - 1); // E[k-1] = block word k
    const int row = nint_code(ICEREC[1]);
    const double* rec = TMAPA + static_cast<std::int64_t>(MXMAPR) * (row - 1);
    const int kind = nint_code(rec[0]);
    const double H = ICEREC[8];
    auto fail = [&] {
        IERR = -1;
        trace_to_unit(LUNIT, -1, "*** ERROR IN LOA_3020 ***");
    };
    // -- relative velocity, along the free drift and in the element's axes --
    double vrel[3], out[3], w[3];
    int e = 0;
    LOA_3021(ICEREC + 23, ICEREC + 10, V, vrel, out, LUNIT, e);
    if (e != 0) return fail();
    const bool law = kind == 1 || kind == 2;
    // Kind 3 is not cut off here or at the contact test below, because its zones carry a history.
    if (law && out[0] <= 0.0) {
        unit_write(kScreenUnit, " Rebound from Ice : " + ed::F(out[0], 10, 3));
        return;
    }
    double loc[3] = {vrel[0], vrel[1], vrel[2]};
    VECTRA(TR, loc, w, 3, 3, 1, 1, LUNIT, e);
    // In the element's axes the first component runs along it, so the other two form the normal
    // velocity.
    const double u = loc[0], vn = std::hypot(loc[1], loc[2]);
    const double vtot = std::sqrt(u * u + vn * vn);
    if (law && vn < 1e-12) return;
    // -- the model's inputs --
    const double D = E[2] > 1e-6 ? 1.0 / E[2] : 1.0;
    const double VV[3] = {vtot, vn, u}, PEN[2] = {E[30], E[31]};
    std::vector<double> MAT(static_cast<std::size_t>(MXMAPR) + 1);
    MAT[0] = MXMAPR + 1;
    for (int k = 0; k < MXMAPR; ++k) MAT[static_cast<std::size_t>(k) + 1] = rec[k];
    const int ns = std::max(MxElIce - 50, 0);
    std::vector<double> S(E + 50, E + 50 + ns);
    // The zone count can be derived from S[0], so the real length replaces what word 51 held. The
    // model works on this copy, which reaches the block only after success.
    if (ns > 0) S[0] = ns;
    if (law && nint_code(E[0]) <= 0) return;
    double p = 0.0;
    LOA_3100(H, D, MAT.data(), S.empty() ? nullptr : S.data(), VV, PEN, p, LUNIT, e);
    if (e != 0) return fail();
    std::copy(S.begin(), S.end(), E + 50);
    // -- line load along the normal relative velocity --
    const double a = vn >= 1e-12 ? p * loc[1] / vn : 0.0, b = vn >= 1e-12 ? p * loc[2] / vn : 0.0;
    const double ds = E[8] - E[7];
    double q[3] = {0.0, a * ds * D, b * ds * D};
    VECTRA(TR, q, w, 3, 3, 1, 2, LUNIT, e);
    for (int k = 0; k < 3; ++k) F[k] = F[3 + k] = q[k];
    // F already contains the band factor ds, so the full element length gives the total: p = 1e6,
    // D = 2, ds = 0.25 and length 10 give 5e5 and 5e6.
    for (int k = 0; k < 3; ++k) E[4 + k] = ds > 1e-12 ? E[16] * F[k] : 0.0;
    E[12] = vn;
    E[13] = u;
    E[14] = vtot;
    E[15] = p * 1e-6;
}

} // namespace zerin

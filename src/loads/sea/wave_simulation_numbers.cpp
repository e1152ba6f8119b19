/*
 * Finds the wave number of a wave of given frequency, with or without a current, and turns it into
 * the inertia-force correction for a large cylinder. The still-water root comes from
 * linear_wave_number: WAVNUM rounds it for MCFCOR, while WAVNCU keeps it in double precision as
 * the start of its iteration when a current interacts. For a general profile that iteration calls
 * current_average at each trial wave number, because the speed a wave feels depends on its own
 * length. WAVNMS repeats WAVNCU over a list of frequencies.
 */
#include "loads/sea/wave_simulation_numbers.hpp"

#include <cmath>
#include <string>

#include "loads/sea/sea_level.hpp"
#include "platform/errors.hpp"
#include "platform/views.hpp"

namespace zerin {
namespace {

// The same value enters the starting root and the Doppler-shifted relation, so at zero current
// speed the start already satisfies the relation.
constexpr double kG = 9.81;

// MacCamy-Fuchs table: ka, the amplitude function A(ka) = 1/sqrt(J1'(ka)^2 + Y1'(ka)^2) and the phase
// atan2(J1'(ka), Y1'(ka)) in degrees, from the Bessel functions; ka 0.02 to 1 in steps of 0.02, then
// to 10 in steps of 0.2.
struct McfRow {
    float ka, a, delta;
};
// Rows must stay in ascending ka, because the search in MCFCOR stops at the first row above the
// given ka. Spacing is read from the rows themselves, but kMcfRows has to match the array size.
constexpr McfRow kMcf[95] = {
    {0.02f, 0.0006f, 0.02f},    {0.04f, 0.0025f, 0.07f},    {0.06f, 0.0057f, 0.16f},
    {0.08f, 0.0101f, 0.29f},    {0.10f, 0.0159f, 0.45f},    {0.12f, 0.0229f, 0.65f},
    {0.14f, 0.0313f, 0.89f},    {0.16f, 0.0409f, 1.16f},    {0.18f, 0.0520f, 1.47f},
    {0.20f, 0.0643f, 1.82f},    {0.22f, 0.0780f, 2.20f},    {0.24f, 0.0930f, 2.61f},
    {0.26f, 0.1094f, 3.06f},    {0.28f, 0.1270f, 3.53f},    {0.30f, 0.1459f, 4.04f},
    {0.32f, 0.1661f, 4.58f},    {0.34f, 0.1874f, 5.14f},    {0.36f, 0.2099f, 5.73f},
    {0.38f, 0.2335f, 6.34f},    {0.40f, 0.2581f, 6.97f},    {0.42f, 0.2836f, 7.62f},
    {0.44f, 0.3101f, 8.28f},    {0.46f, 0.3373f, 8.94f},    {0.48f, 0.3653f, 9.62f},
    {0.50f, 0.3938f, 10.32f},   {0.52f, 0.4229f, 10.98f},   {0.54f, 0.4523f, 11.65f},
    {0.56f, 0.4821f, 12.32f},   {0.58f, 0.5122f, 12.97f},   {0.60f, 0.5423f, 13.62f},
    {0.62f, 0.5725f, 14.25f},   {0.64f, 0.6026f, 14.85f},   {0.66f, 0.6326f, 15.44f},
    {0.68f, 0.6624f, 16.00f},   {0.70f, 0.6920f, 16.53f},   {0.72f, 0.7212f, 17.04f},
    {0.74f, 0.7500f, 17.51f},   {0.76f, 0.7784f, 17.95f},   {0.78f, 0.8063f, 18.36f},
    {0.80f, 0.8337f, 18.73f},   {0.82f, 0.8606f, 19.07f},   {0.84f, 0.8870f, 19.38f},
    {0.86f, 0.9128f, 19.64f},   {0.88f, 0.9380f, 19.87f},   {0.90f, 0.9626f, 20.07f},
    {0.92f, 0.9867f, 20.23f},   {0.94f, 1.0102f, 20.35f},   {0.96f, 1.0331f, 20.44f},
    {0.98f, 1.0554f, 20.49f},   {1.00f, 1.0773f, 20.54f},   {1.20f, 1.2684f, 18.94f},
    {1.40f, 1.4215f, 14.80f},   {1.60f, 1.5496f, 8.84f},    {1.80f, 1.6613f, 1.61f},
    {2.00f, 1.7619f, -6.53f},   {2.20f, 1.8545f, -15.31f},  {2.40f, 1.9410f, -24.57f},
    {2.60f, 2.0228f, -34.20f},  {2.80f, 2.1006f, -44.11f},  {3.00f, 2.1752f, -54.24f},
    {3.20f, 2.2471f, -64.55f},  {3.40f, 2.3164f, -75.01f},  {3.60f, 2.3836f, -85.58f},
    {3.80f, 2.4488f, -96.25f},  {4.00f, 2.5123f, -107.01f}, {4.20f, 2.5741f, -117.83f},
    {4.40f, 2.6344f, -128.72f}, {4.60f, 2.6934f, -139.65f}, {4.80f, 2.7511f, -150.64f},
    {5.00f, 2.8075f, -161.66f}, {5.20f, 2.8626f, -173.00f}, {5.40f, 2.9172f, 176.52f},
    {5.60f, 2.9705f, 165.08f},  {5.80f, 3.0228f, 153.94f},  {6.00f, 3.0742f, 142.78f},
    {6.20f, 3.1249f, 131.60f},  {6.40f, 3.1746f, 120.40f},  {6.60f, 3.2237f, 109.18f},
    {6.80f, 3.2720f, 97.95f},   {7.00f, 3.3196f, 86.71f},   {7.20f, 3.3665f, 75.45f},
    {7.40f, 3.4128f, 64.19f},   {7.60f, 3.4584f, 52.91f},   {7.80f, 3.5035f, 41.62f},
    {8.00f, 3.5480f, 30.33f},   {8.20f, 3.5919f, 19.02f},   {8.40f, 3.6353f, 7.71f},
    {8.60f, 3.6782f, -3.60f},   {8.80f, 3.7206f, -14.93f},  {9.00f, 3.7626f, -26.26f},
    {9.20f, 3.8041f, -37.60f},  {9.40f, 3.8451f, -48.94f},  {9.60f, 3.8857f, -60.28f},
    {9.80f, 3.9259f, -71.64f},  {10.00f, 3.9656f, -83.14f},
};
constexpr int kMcfRows = 95;

// Current speed of the profile weighted for the wave number K (see CURAVG), in double precision.
double current_average(const float* SURCUR, int NSPCP, double DEP, double K) {
    // One point bounds no segment, so the speed is 0. Points run from the top down: segment j
    // reaches from point j to point j + 1.
    if (NSPCP < 2) return 0.0;
    const Ref1<const float> sc(SURCUR, 3 * NSPCP, "CURAVG profile");
    const double c = 2.0 * K * DEP, sh = std::sinh(c);
    // Past c = 35 the ratio sinh(2K(DEP + z))/sinh(c) equals exp(2Kz) to about exp(-35), or 6e-16,
    // and the exponentials avoid dividing one infinity by another. sh may overflow there, but that
    // branch does not read it.
    const bool finite = c < 35.0;
    double u = 0.0;
    for (int j = 1; j <= NSPCP - 1; ++j) {
        double ztop = sc(3 * j - 2), ut = sc(3 * j - 1), gt = sc(3 * j), zbot = sc(3 * j + 1);
        if (zbot > 0.0) continue; // a segment wholly above the mean level
        if (ztop > 0.0) {
            ut -= gt * ztop;
            ztop = 0.0;
        }
        if (zbot < -DEP) zbot = -DEP;
        if (finite) {
            const double sa = std::sinh(2.0 * K * (DEP + ztop)), ca = std::cosh(2.0 * K * (DEP + ztop));
            const double sb = std::sinh(2.0 * K * (DEP + zbot)), cb = std::cosh(2.0 * K * (DEP + zbot));
            // Exact integral, by parts, of the weight times ut + gt z from zbot to ztop. For a
            // uniform speed from the mean level to the bed, sa = sh and sb = 0, so the result is
            // ut itself; depths that no segment covers count as still water.
            u += ((sa - sb) * ut + (sa * ztop - sb * zbot) * gt - (ca - cb) * gt / (2.0 * K)) / sh;
        } else {
            const double ea = std::exp(2.0 * K * ztop), eb = std::exp(2.0 * K * zbot);
            u += (ea - eb) * ut + (ea * ztop - eb * zbot) * gt - (ea - eb) * gt / (2.0 * K);
        }
    }
    return u;
}

} // namespace

void WAVNUM(float W, float D, float& K) {
    K = static_cast<float>(linear_wave_number(W, D, kG));
}

void MCFCOR(float& CMF, float& DELTA, float W, float DIA, float DEP, float PI) {
    float k = 0.0f;
    WAVNUM(W, DEP, k);
    const double ka = 0.5 * static_cast<double>(DIA) * k;
    CMF = 1.0f;
    DELTA = 0.0f;
    // Below the first row the cylinder counts as slender; returning here also keeps a vanishing ka
    // * ka out of the divisor at the end.
    if (ka < kMcf[0].ka) return;
    // -- bracketing rows g, e (both the last row beyond the table) --
    int e = 1;
    while (e < kMcfRows && !(ka < kMcf[e].ka)) ++e;
    // For ka 0.05 the search stops at the row 0.06 and g is the row 0.04. Past ka 10 both indices
    // name the last row, and the test on equal ka then skips a division by zero.
    const int g = e < kMcfRows ? e - 1 : kMcfRows - 1;
    if (e == kMcfRows) e = kMcfRows - 1;
    double a = kMcf[g].a, delta = kMcf[g].delta;
    if (kMcf[e].ka > kMcf[g].ka) {
        const double t = (ka - kMcf[g].ka) / (static_cast<double>(kMcf[e].ka) - kMcf[g].ka);
        a += t * (static_cast<double>(kMcf[e].a) - kMcf[g].a);
        // the phase is interpolated unwrapped: across its +-180 degree wrap (ka 5.2 to 5.4) the stored
        // values would interpolate to phases near 0 and turn the force round
        double de = kMcf[e].delta;
        // At ka 5.36 the rows hold -173.00 and 176.52: de becomes -183.48, t = 0.8 gives -181.38,
        // and the range check returns 178.62.
        if (de - delta > 180.0) de -= 360.0;
        if (de - delta < -180.0) de += 360.0;
        delta += t * (de - delta);
        if (delta <= -180.0) delta += 360.0;
        if (delta > 180.0) delta -= 360.0;
    }
    // Beyond the table a stays at its last value while ka still grows, so CMF keeps falling: about
    // 0.025 at ka 10 and 0.0063 at ka 20.
    CMF = static_cast<float>(2.0 * a / (static_cast<double>(PI) * ka * ka));
    DELTA = static_cast<float>(delta);
}

void WAVNCU(float OMEGA, float DEP, float& K, int IWACUR, const float* SURCUR, int NSPCP, float& U) {
    const double w = OMEGA, d = DEP;
    double k = linear_wave_number(w, d, kG);
    if (IWACUR != 1) { // no interaction: the dispersion root itself
        K = static_cast<float>(k);
        U = 0.0f;
        return;
    }
    // -- Newton steps on (w - k U)^2/g - k tanh(kd) (less a shear term), from the root without current;
    //    the profile speed U(k) is taken afresh at each step --
    const bool shear = NSPCP == 2;
    // With two points only the speed and gradient of the first are read; its height and the second
    // point play no part.
    const double us = shear ? SURCUR[1] : 0.0, s = shear ? SURCUR[2] : 0.0, gs = s * s / kG;
    double u = 0.0;
    bool converged = false;
    for (int it = 0; it < 100 && !converged; ++it) {
        const double t = std::tanh(k * d);
        // For a shear current this makes wr equal to w - k us + s t/2, which completes the square
        // of a relation quadratic in w - k us. The term 0.25 gs t^2 taken from f below is what the
        // square adds.
        u = shear ? us - s * t / (2.0 * k) : current_average(SURCUR, NSPCP, d, k);
        const double wr = w - k * u;
        // fp holds u fixed. Leaving out its change with k can slow the convergence but does not
        // move the root, since f itself uses the speed at the present k.
        double f = wr * wr / kG - k * t, fp = (k * d * t - 1.0) * t - 2.0 * wr * u / kG - k * d;
        if (shear) {
            f -= 0.25 * gs * t * t;
            fp -= 0.5 * gs * d * t * (1.0 - t * t);
        }
        const double kn = k - f / fp;
        converged = std::fabs(kn - k) <= 1e-10 * std::fabs(k);
        k = kn;
        if (!(k > 0.0) || !std::isfinite(k)) break;
    }
    // K = 0 is the only sign of failure the caller gets, as an accepted root is positive.
    if (!converged || !(k > 0.0) || !std::isfinite(k)) { // the current blocks the wave: no root
        K = 0.0f;
        U = 0.0f;
        return;
    }
    const double t = std::tanh(k * d);
    if (shear) {
        // The last term makes w - k U equal sqrt(g k t) to first order in gs, so U can be used in
        // the plain Doppler relation although the shear root obeys a longer one.
        u = us - s * t / (2.0 * k) + 0.125 * gs * t * std::sqrt(kG * t / k) / k;
    } else {
        // The u left by the loop belongs to the k before the last step, so it is taken again at
        // the accepted root.
        u = current_average(SURCUR, NSPCP, d, k);
    }
    K = static_cast<float>(k);
    U = static_cast<float>(u);
}

void CURAVG(const float* SURCUR, int NSPCP, float DEP, float K, float& U) {
    U = static_cast<float>(current_average(SURCUR, NSPCP, DEP, K));
}

void WAVNMS(float* K, const float* W, int N, float DEP, int IWACUR, const float* SURCUR, int NSPCP,
            float* U) {
    if (N < 1) return;
    const Ref1<float> k(K, N, "WAVNMS wave numbers"), u(U, N, "WAVNMS current speeds");
    const Ref1<const float> w(W, N, "WAVNMS frequencies");
    // A frequency blocked by the current gets K = 0 in its own place, and the others are still
    // solved.
    for (int i = 1; i <= N; ++i) WAVNCU(w(i), DEP, k(i), IWACUR, SURCUR, NSPCP, u(i));
}

} // namespace zerin

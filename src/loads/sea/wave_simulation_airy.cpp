#include "loads/sea/wave_simulation_airy.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "common/constants.hpp"
#include "common/nearest_integer.hpp"
#include "loads/sea/wave_simulation_numbers.hpp"
#include "loads/sea/wave_simulation_series.hpp"
#include "loads/sea/wave_simulation_spectra.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "platform/views.hpp"

namespace zerin {
namespace {

using cfloat = std::complex<float>;

constexpr float kTwoPiS = 6.2831855f; // 2 pi likewise
constexpr double kDeepKd = 50.0;      // beyond this kd the depth factors take their deep-water form

// What AIRY keeps from one call to the next: the keys of the sea it built, the point and level of its
// spectrum and depth factors, and the last quantity and component.
struct AirySaved {
    bool valid = false; // a sea has been built
    int ITD = 0, N = 0, ITS = 0;
    float DF = 0.0f;
    std::int32_t seed = 0; // the seed after the draws of the set-up
    int M = 0, NPT = 0;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    int Q = 0, J = 0;
    bool vertical = false; // DFAC holds the vertical factors
    int ifin = 0;          // last finite-depth component (NL - 1 when none)
    bool single_k = false; // DFAC holds the one factor of the model-14 wave number
    float kstar = 0.0f;    // that wave number
};
RunBlock<AirySaved> AIRSAV;

void airy_refusal(int IOUT, const std::string& line1, const std::string& line2, const std::string& line3) {
    unit_write(IOUT, "");
    unit_write(IOUT, " ERROR FORM SUBROUTINE AIRY");
    unit_write(IOUT, " " + line1);
    unit_write(IOUT, " " + line2);
    unit_write(IOUT, " " + line3);
}

// Depth factor of linear theory at ZF for wave number K in depth D: cosh(K(D + ZF))/sinh(KD)
// horizontally, sinh(K(D + ZF))/sinh(KD) vertically, exp(K ZF) for both beyond kd 50.
float depth_factor(double K, double D, double ZF, bool VERTICAL) {
    if (K * D > kDeepKd) return static_cast<float>(std::exp(K * ZF));
    const double a = K * (D + ZF), sh = std::sinh(K * D);
    return static_cast<float>((VERTICAL ? std::sinh(a) : std::cosh(a)) / sh);
}

// Direction cosines of component I: its own with spreading, else the main direction's.
template <class V>
void direction(int ITD, const V& cosd, const V& sind, int I, float C0, float S0, float& C, float& S) {
    C = ITD == 1 ? cosd(I) : C0;
    S = ITD == 1 ? sind(I) : S0;
}

// The given series ES moved to the point: each sample taken at the time the wave crest needs to travel
// the distance D along the main direction, interpolated between the two nearest samples (cyclic).
void move_series(const Ref1<const float>& es, const Ref1<float>& out, int N2, double D, float TS, float DT,
                 float DEP) {
    ZERIN_ASSERT(TS > 0.0f && DT > 0.0f,
                 "moving a series with period " + std::to_string(TS) + " and step " + std::to_string(DT));
    if (std::fabs(D) < 0.0001) D = 0.0;
    float kp = 0.0f;
    WAVNUM(kTwoPiS / TS, DEP, kp);
    const double lp = kTwoPiS / kp;
    const double s = -(D * TS / lp) / DT, ns = std::trunc(s), f = std::fabs(s - ns);
    const std::int64_t shift = static_cast<std::int64_t>(std::fmod(ns, static_cast<double>(N2)));
    const int step = (ns > 0.0 || (ns == 0.0 && D <= 0.0)) ? 1 : -1;
    auto wrap = [N2](std::int64_t j) { return static_cast<int>(((j - 1) % N2 + N2) % N2 + 1); };
    for (int m = 1; m <= N2; ++m) {
        const int j1 = wrap(m + shift), j2 = wrap(m + shift + step);
        out(m) = static_cast<float>(es(j1) + f * (static_cast<double>(es(j2)) - es(j1)));
    }
}

// Series of the spectrum F(i), i = NL..NH (0 elsewhere), into DEST: the real part of the inverse
// transform over 2N points.
template <class F>
void series_of(const Ref1<cfloat>& cw, const Ref1<float>& dest, int N2, int M, int NL, int NH, int IOUT,
               F f) {
    CZERO(cw.data(), N2);
    for (int i = NL; i <= NH; ++i) cw(i) = f(i);
    CFFT(-1, IOUT, cw.data(), N2, M);
    for (int m = 1; m <= N2; ++m) dest(m) = cw(m).real();
}

} // namespace

void AIRY(const AiryRequest& R, const SimulatedSea& S, const float* ES, std::int32_t& IRAN,
          const AiryArrays& AR, int& IMCFCM, int& INIT, int& IERR, int IOUT) {
    const int IEXCOD = R.IEXCOD, J = R.J, Q = R.Q, N = R.N, NL = R.NL, NH = R.NH, ITS = S.ITS, ITD = S.ITD,
              ND = S.ND, IWACUR = S.IWACUR, ISURCH = S.ISURCH;
    const float *P = R.P, *PARSUR = S.PARSUR;
    const float DEP = R.DEP, DF = R.DF, EXPON = S.EXPON, THETA = S.THETA, PM = S.PM, DIA = S.DIA;
    float *OUT = R.OUT, *W = AR.W, *PHI = AR.PHI;
    std::complex<float>*CW = AR.CW, *X = AR.X;
    IERR = 0;
    const float x = P[0], y = P[1], z = P[2];
    if (IEXCOD == 1 && z > 0.0f) return; // model 1 computes nothing above the mean level
    ZERIN_ASSERT(NL >= 2 && NL <= NH && NH <= N + 1,
                 "AIRY band " + std::to_string(NL) + ".." + std::to_string(NH) + " of " + std::to_string(N));
    AirySaved& st = *AIRSAV;
    const int N2 = 2 * N;
    const double d = DEP;
    const float theta0 = THETA * kPiF / 180.0f, c0 = std::cos(theta0), s0 = std::sin(theta0);
    const float TS = ISURCH == 1 ? PARSUR[0] : 0.0f; // period of a given series to be moved
    const bool moved = ITS == 0 && TS > 0.0f;
    const float zf = (IEXCOD == 3 && z > 0.0f) ? 0.0f : z;

    const Ref1<float> w(W, N + 1, "AIRY frequencies"), a(AR.A, N + 1, "AIRY amplitudes"),
        phi(PHI, N + 1, "AIRY phases"), k(AR.K, N + 1, "AIRY wave numbers"),
        dfac(AR.DFAC, N + 1, "AIRY depth factors"), we(AR.WE, N + 1, "AIRY frequencies at the point"),
        out(OUT, N2, "AIRY result"), elev(AR.ELEV, N2, "AIRY elevation");
    const Ref1<float> cosd(AR.COSD, N + 1, "AIRY cosines"), sind(AR.SIND, N + 1, "AIRY sines");
    const Ref1<cfloat> cw(CW, N2, "AIRY transform"), xs(X, N + 1, "AIRY elevation spectrum");

    if (ISURCH == 2 && !(PARSUR[1] >= 7.0f / 3.0f)) {
        // the Hermite transformation has no real coefficient below this kurtosis
        airy_refusal(IOUT, "Kurtosis of the non-Gaussian surface", "is below 7/3 ",
                     "GIVEN     :" + ed::E(PARSUR[1], 12, 4));
        IERR = -1;
        return;
    }

    // -- set-up of the sea --
    const bool full = INIT == 0 || !st.valid || ITD != st.ITD || N != st.N || ITS != st.ITS || DF != st.DF ||
                      IRAN != st.seed;
    const bool setup =
        full || (Q == 1 && ITS == 0 && ISURCH == 1); // a given series is moved at every elevation
    if (setup) {
        st.valid = false;
        if (full) {
            if (ND > N) { // tested whether spreading is on or not
                airy_refusal(IOUT, "Number of points for defining the spreading", "is to large ",
                             "AVAILABLE :" + ed::I(N, 10));
                IERR = -1;
                return;
            }
            if (ITD == 1 && ND < 2) { // one angle leaves no angle step
                airy_refusal(IOUT, "Number of points for defining the spreading", "is too small ",
                             "GIVEN     :" + ed::I(ND, 10));
                IERR = -1;
                return;
            }
            st.M = nint_code(std::log2(static_cast<double>(N2)));
            st.NPT = NH - NL + 1;
            if (ITD == 1) // PHI, A and W serve as the work tables; they are filled below
                SPRDIR(cosd.at(NL), sind.at(NL), ND, EXPON, theta0, st.NPT, PHI, AR.A, W, IOUT, IRAN);
        }
        const float dw = kTwoPiS * DF;
        if (ITS == 0) {
            // -- components of the given series: its transform --
            const Ref1<const float> es(ES, N2, "AIRY given series");
            if (moved) {
                move_series(es, out, N2, x * c0 + y * s0 + PARSUR[2], TS, PARSUR[1], DEP);
            } else {
                for (int m = 1; m <= N2; ++m) out(m) = es(m);
            }
            TRASE(OUT, CW, 1, N2, N2, 1, 2, IOUT);
            CFFT(+1, IOUT, CW, N2, st.M);
            for (int i = 1; i <= N + 1; ++i) {
                const cfloat c = cw(i);
                w(i) = static_cast<float>(i - 1) * dw;
                phi(i) = std::atan2(c.imag(), c.real());
                a(i) = (i <= N ? 2.0f : 1.0f) * std::abs(c);
            }
        } else {
            // -- random components of the spectrum --
            RPHASE(phi.at(NL), st.NPT, IRAN);
            SPCAMP(AR.A, W, N, DF, NL, NH, ITS, S.AUXS, S.SINP, S.WINP, S.NINP, S.IAMP, IRAN);
        }
        // -- wave numbers and the frequencies seen at the point --
        WAVNMS(k.at(NL), w.at(NL), st.NPT, DEP, IWACUR, S.SURCUR, S.NSPCP, we.at(NL));
        for (int i = NL; i <= NH; ++i) {
            if (!(k(i) > 0.0f)) { // the current blocks this component
                airy_refusal(IOUT, "No wave number with the current", "for the frequency (rad/s) ",
                             "FREQUENCY :" + ed::E(w(i), 12, 4));
                IERR = -1;
                return;
            }
            we(i) = w(i) - k(i) * we(i) * static_cast<float>(IWACUR);
        }
        // outside the band the grid frequencies, so that the added terms find a frequency at every bin
        for (int i = 1; i <= N + 1; ++i)
            if (i < NL || i > NH) we(i) = w(i);
        st.valid = true;
        st.ITD = ITD;
        st.N = N;
        st.ITS = ITS;
        st.DF = DF;
        st.seed = IRAN;
    }
    const int M = st.M;

    // -- elevation spectrum at the point --
    const bool point_changed = setup || x != st.x || y != st.y;
    if (point_changed) {
        for (int i = 1; i <= N + 1; ++i) xs(i) = cfloat(0.0f, 0.0f);
        for (int i = NL; i <= NH; ++i) {
            float c = c0, s = s0;
            direction(ITD, cosd, sind, i, c0, s0, c, s);
            const double ph = moved ? phi(i) : phi(i) - static_cast<double>(k(i)) * (x * c + y * s);
            xs(i) = cfloat(static_cast<float>(a(i) * std::cos(ph)), static_cast<float>(a(i) * std::sin(ph)));
        }
        if (S.ISOW > 0) {
            const float dt = moved ? PARSUR[1] : 1.0f / (static_cast<float>(N2) * DF);
            SECORD(AR.CO2, X, AR.CW2, dt, N2, S.ISOW);
            const Ref1<const cfloat> co(AR.CO2, N, "AIRY second-order spectrum");
            for (int i = 1; i <= N; ++i) xs(i) = co(i);
        }
        if (ISURCH == 2) {
            // -- non-Gaussian surface: the Hermite transformation of the band's elevation series --
            CZERO(CW, N2);
            for (int i = NL; i <= NH; ++i) cw(i) = xs(i);
            CFFT(-1, IOUT, CW, N2, M);
            for (int m = 1; m <= N2; ++m)
                out(m) = cw(m).real(); // forward: each real read before it is overwritten
            HERMIT(OUT, OUT, N2, PARSUR[0], PARSUR[1]);
            TRASE(OUT, CW, 1, N2, N2, 1, 2, IOUT);
            CFFT(+1, IOUT, CW, N2, M);
            for (int i = 1; i <= N; ++i) xs(i) = 2.0f * cw(i);
        }
        st.x = x;
        st.y = y;
    }

    // -- horizontal depth factors at the level --
    const bool single_k = IEXCOD == 14 && zf > 0.0f;
    const bool level_changed = setup || z != st.z;
    if (level_changed) {
        st.single_k = single_k;
        if (single_k) {
            float u = 0.0f;
            WAVNCU(kTwoPiS * PM, DEP, st.kstar, IWACUR, S.SURCUR, S.NSPCP, u);
            const float f = depth_factor(st.kstar, d, zf, false);
            for (int i = NL; i <= NH; ++i) dfac(i) = f;
            st.ifin = NH;
        } else {
            st.ifin = NL - 1;
            for (int i = NL; i <= NH; ++i) {
                dfac(i) = depth_factor(k(i), d, zf, false);
                if (k(i) * d <= kDeepKd) st.ifin = i; // k grows with i: the finite-depth ones come first
            }
        }
        st.vertical = false;
        st.z = z;
    }
    if (!point_changed && !level_changed && Q == st.Q && J == st.J) {
        INIT = 1;
        return; // OUT still holds this series
    }

    // -- vertical or horizontal factors for the component (the deep-water form serves both) --
    const bool vertical = J == 3;
    if (vertical != st.vertical) {
        if (st.single_k) {
            const float f = depth_factor(st.kstar, d, zf, vertical);
            for (int i = NL; i <= NH; ++i) dfac(i) = f;
        } else {
            for (int i = NL; i <= st.ifin; ++i) dfac(i) = depth_factor(k(i), d, zf, vertical);
        }
        st.vertical = vertical;
    }

    // -- working band: models 13 and 16 keep the components whose deep-water length 1.56/f^2 is at least
    //    |z|/PM --
    const int NLc = NL;
    int NHc = NH;
    if (IEXCOD == 16 || (IEXCOD == 13 && zf > 0.0f)) {
        const double v = std::sqrt(1.56f * PM / std::fabs(zf)) / DF + 1.0;
        if (v < NH) NHc = static_cast<int>(v); // NaN or beyond NH (as at z = 0): NH stays
    }

    // -- the elevation, always first --
    CZERO(CW, N2);
    for (int i = NL; i <= NH; ++i) cw(i) = xs(i);
    CFFT(-1, IOUT, CW, N2, M);
    for (int m = 1; m <= N2; ++m) elev(m) = S.SEACOR * cw(m).real();
    if (Q == 1) {
        for (int m = 1; m <= N2; ++m) out(m) = elev(m);
    } else {
        // -- the kinematics: transfer function of the quantity on the elevation spectrum --
        ZERIN_ASSERT(Q >= 2 && Q <= 4 && J >= 1 && J <= 3,
                     "AIRY quantity " + std::to_string(Q) + ", component " + std::to_string(J));
        CZERO(CW, N2);
        const int ilo = Q == 4 ? NL : NLc, ihi = Q == 4 ? NH : NHc;
        const cfloat iu(0.0f, 1.0f);
        for (int i = ilo; i <= ihi; ++i) {
            float c = c0, s = s0;
            direction(ITD, cosd, sind, i, c0, s0, c, s);
            const float dir = J == 1 ? c : s;
            const cfloat v = xs(i) * dfac(i);
            if (Q == 2) {
                cw(i) = J == 3 ? iu * v * we(i) : v * (we(i) * dir);
            } else if (Q == 3) {
                const float we2 = we(i) * we(i);
                cw(i) = J == 3 ? -v * we2 : iu * v * (we2 * dir);
            } else {
                cw(i) = v;
            }
        }
        if (Q == 3 && S.ILOAD == 4 && DIA > 0.0f) {
            // -- MacCamy-Fuchs diffraction of each component's acceleration --
            for (int i = std::max(2, NLc); i <= NHc; ++i) {
                float cmf = 1.0f, delta = 0.0f;
                MCFCOR(cmf, delta, w(i), DIA, DEP, kPiF);
                const float lag = -delta * kPiF / 180.0f;
                cw(i) *= cmf * cfloat(std::cos(lag), std::sin(lag));
            }
            IMCFCM = 1;
        }
        CFFT(-1, IOUT, CW, N2, M);
        for (int m = 1; m <= N2; ++m)
            out(m) = cw(m).real(); // forward: each real read before it is overwritten
        // -- no water above the instantaneous surface --
        if (IEXCOD != 1 && IEXCOD != 6 && IEXCOD != 7)
            for (int m = 1; m <= N2; ++m)
                if (elev(m) < z) out(m) = 0.0f;
    }
    st.Q = Q;
    st.J = J;
    INIT = 1;
}

void ACCADD(const AiryRequest& R, const SimulatedSea& S, const AiryArrays& AR, const AccaddWork& WK,
            const int* IOPADD, float ZCUT, int& DONE, int& IERR, int IOUT) {
    const int IEXCOD = R.IEXCOD, J = R.J, N = R.N, NL = R.NL, NH = R.NH, ITD = S.ITD;
    const float* P = R.P;
    const float DEP = R.DEP, THETA = S.THETA, DIA = S.DIA;
    float* SUM = WK.SUM;
    std::complex<float>* CW = AR.CW;
    DONE = 0;
    const float z = P[2];
    if (z > 0.0f && IEXCOD == 1) return;
    IERR = 0;
    const int N2 = 2 * N, M = nint_code(std::log2(static_cast<double>(N2)));
    const Ref1<float> sum(WK.SUM, N2, "ACCADD sum"), s1(WK.S1, N2, "ACCADD series 1"),
        s2(WK.S2, N2, "ACCADD series 2"), dh(WK.DH, N + 1, "ACCADD horizontal factors"),
        dv(WK.DV, N + 1, "ACCADD vertical factors"), out(R.OUT, N2, "ACCADD acceleration");
    const Ref1<const float> cosd(AR.COSD, N + 1, "ACCADD cosines"), sind(AR.SIND, N + 1, "ACCADD sines"),
        k(AR.K, N + 1, "ACCADD wave numbers"), elev(AR.ELEV, N2, "ACCADD elevation"),
        we(AR.WE, N + 1, "ACCADD frequencies at the point");
    const Ref1<const cfloat> xs(AR.X, N + 1, "ACCADD elevation spectrum");
    const Ref1<cfloat> cw(CW, N2, "ACCADD transform");

    for (int m = 1; m <= N2; ++m) sum(m) = 0.0f;
    if (std::max(IOPADD[1], IOPADD[2]) > 1) // the result is the added terms alone
        for (int m = 1; m <= N2; ++m) out(m) = 0.0f;
    if (z < ZCUT) return;
    // the terms are formed from the horizontal velocity of component J; the vertical component has none
    if (J == 3) return;

    // -- depth factors at the true level --
    const double d = DEP;
    for (int i = NL; i <= NH; ++i) {
        dh(i) = depth_factor(k(i), d, z, false);
        dv(i) = depth_factor(k(i), d, z, true);
    }
    const float theta0 = THETA * kPiF / 180.0f, c0 = std::cos(theta0), s0 = std::sin(theta0);
    auto dir = [&](int i) {
        float c = c0, s = s0;
        direction(ITD, cosd, sind, i, c0, s0, c, s);
        return J == 1 ? c : s;
    };
    const cfloat iu(0.0f, 1.0f);
    // the horizontal velocity spectrum of component J
    auto uj = [&](int i) { return xs(i) * (we(i) * dh(i) * dir(i)); };

    series_of(cw, s1, N2, M, NL, NH, IOUT, uj);
    if (IOPADD[1] > 0) { // uJ duJ/ds, s along each component's direction
        series_of(cw, s2, N2, M, NL, NH, IOUT, [&](int i) { return -iu * k(i) * uj(i); });
        for (int m = 1; m <= N2; ++m) sum(m) += s1(m) * s2(m);
    }
    if (IOPADD[2] > 0) { // 0.5 uJ dw/dz
        series_of(cw, s2, N2, M, NL, NH, IOUT, [&](int i) { return iu * xs(i) * (we(i) * dh(i) * k(i)); });
        for (int m = 1; m <= N2; ++m) sum(m) += 0.5f * s1(m) * s2(m);
    }
    if (IOPADD[1] > 0) { // w duJ/dz
        series_of(cw, s2, N2, M, NL, NH, IOUT,
                  [&](int i) { return xs(i) * (k(i) * we(i) * dv(i) * dir(i)); });
        series_of(cw, s1, N2, M, NL, NH, IOUT, [&](int i) { return iu * xs(i) * (we(i) * dv(i)); });
        for (int m = 1; m <= N2; ++m) sum(m) += s1(m) * s2(m);
    }
    // -- no water above the instantaneous surface --
    if (IEXCOD != 1 && IEXCOD != 6 && IEXCOD != 7)
        for (int m = 1; m <= N2; ++m)
            if (elev(m) < z) sum(m) = 0.0f;
    if (DIA > 0.0f && IOPADD[4] > 0) {
        // -- diffraction of the added terms: each positive frequency corrected and doubled, the negative
        //    ones cleared, which rebuilds the real series --
        TRASE(SUM, CW, 1, N2, N2, 1, 2, IOUT);
        CFFT(+1, IOUT, CW, N2, M);
        for (int i = 2; i <= N; ++i) {
            float cmf = 1.0f, delta = 0.0f;
            MCFCOR(cmf, delta, we(i), DIA, DEP, kPiF);
            const float lag = -delta * kPiF / 180.0f;
            cw(i) *= 2.0f * cmf * cfloat(std::cos(lag), std::sin(lag));
        }
        for (int i = N + 1; i <= N2; ++i) cw(i) = cfloat(0.0f, 0.0f);
        CFFT(-1, IOUT, CW, N2, M);
        for (int m = 1; m <= N2; ++m) sum(m) = cw(m).real();
    }
    for (int m = 1; m <= N2; ++m) out(m) += sum(m);
    DONE = 1;
}

} // namespace zerin

#include "loads/sea/wave_simulation_series.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/constants.hpp"
#include "common/nearest_integer.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "platform/views.hpp"

namespace zerin {
namespace {

using cfloat = std::complex<float>;
using cdouble = std::complex<double>;

[[noreturn]] void trase_abort(int IOUT, const char* name1, int v1, const char* name2, int v2,
                              const char* name3, int v3) {
    unit_write(IOUT, "");
    unit_write(IOUT, " PROGRAMMING ERROR DETECTED IN SUBROUTINE TRASE");
    unit_write(IOUT, std::string(" ") + name1 + ed::I(v1, 10));
    unit_write(IOUT, std::string(" ") + name2 + ed::I(v2, 10));
    if (name3 != nullptr) unit_write(IOUT, std::string(" ") + name3 + ed::I(v3, 10));
    unit_write(IOUT, "");
    unit_write(IOUT, " PROGRAM EXECUTION TERMINATED");
    unit_write(IOUT, " CONTACT THE PROGRAM RESPONSIBLE PERSON");
    unit_write(IOUT, "");
    throw RunAbort(-1, "programming error detected in TRASE");
}

} // namespace

void CFFT(int ISIGN, int IOUT, std::complex<float>* A, int N, int M) {
    // an M outside 0..31 has no 2**M (an empty series with such an M is refused too, rather than run
    // through M stages of nothing)
    const std::int64_t two_m = (M < 0 || M >= 32) ? -1 : (std::int64_t{1} << M);
    if (N != two_m || (ISIGN != 1 && ISIGN != -1)) {
        for (int i = 0; i < 3; ++i) unit_write(IOUT, "");
        unit_write(IOUT, "   *** ERROR ***   ILLEGAL INPUT TO CFFT");
        return;
    }
    const Ref1<cfloat> a(A, N, "CFFT series");
    if (ISIGN == 1) {
        const float scale = 1.0f / static_cast<float>(N);
        for (int i = 1; i <= N; ++i) a(i) *= scale;
    }
    // -- reorder by bit reversal of the indices --
    int j = 1;
    for (int i = 1; i <= N - 1; ++i) {
        if (i < j) std::swap(a(i), a(j));
        int k = N / 2;
        while (k < j) {
            j -= k;
            k /= 2;
        }
        j += k;
    }
    // -- radix-2 butterflies; the twiddle factors come from the recurrence u <- u w, carried in double
    //    precision: in single precision its drift alone costs 2e-5 of the energy of 1024 points --
    for (int l = 1; l <= M; ++l) {
        const int le = 1 << l, le1 = le / 2;
        const double theta = -ISIGN * kPi / le1;
        const double wr = std::cos(theta), wi = std::sin(theta);
        double ur = 1.0, ui = 0.0;
        for (int jj = 1; jj <= le1; ++jj) {
            const float fr = static_cast<float>(ur), fi = static_cast<float>(ui);
            for (int i = jj; i <= N; i += le) {
                const int ip = i + le1;
                const cfloat x = a(ip);
                const cfloat t(x.real() * fr - x.imag() * fi, x.real() * fi + x.imag() * fr);
                a(ip) = a(i) - t;
                a(i) += t;
            }
            const double r = ur * wr - ui * wi;
            ui = ur * wi + ui * wr;
            ur = r;
        }
    }
}

void TRASE(float* R, std::complex<float>* C, int NL, int NH, int NP, int IITYP, int IOTYP, int IOUT) {
    const int NPT = NH - NL + 1;
    if (NL > NH || NP < NPT) trase_abort(IOUT, "NL= ", NL, "NH= ", NH, "NP= ", NP);
    if ((IITYP != 1 && IITYP != 2) || (IOTYP != 1 && IOTYP != 2))
        trase_abort(IOUT, "IITYP = ", IITYP, "IOTYP = ", IOTYP, nullptr, 0);
    ZERIN_ASSERT(NL >= 1, "TRASE band starts at " + std::to_string(NL));

    const bool real_in = IITYP == 1, real_out = IOTYP == 1;
    const int rn = std::max({real_in ? NH : 0, real_out ? NP : 0, real_in && !real_out ? NPT : 0});
    const int cn = std::max(real_in ? 0 : NH, real_out ? 0 : NP);
    const Ref1<float> r(R, rn, "TRASE real series");
    const Ref1<cfloat> c(C, cn, "TRASE complex series");

    // -- fill value: the mean of the input band --
    cfloat mean(0.0f, 0.0f);
    if (NP > NPT) {
        if (real_in) {
            float m = 0.0f;
            SMEAN(r.at(NL), NPT, m);
            mean = cfloat(m, 0.0f);
        } else {
            CMEAN(c.at(NL), NPT, mean);
        }
    }
    // -- move the band: expansions run from the last item down, compressions from the first up, so
    //    that R and C may share storage --
    if (real_in && real_out) {
        for (int k = 1; k <= NPT; ++k) r(k) = r(NL + k - 1);
        for (int k = NPT + 1; k <= NP; ++k) r(k) = mean.real();
    } else if (real_in) {
        for (int k = 1; k <= NPT; ++k) r(k) = r(NL + k - 1);
        for (int k = NPT; k >= 1; --k) {
            const float v = r(k);
            c(k) = cfloat(v, 0.0f);
        }
        for (int k = NPT + 1; k <= NP; ++k) c(k) = cfloat(mean.real(), 0.0f);
    } else if (real_out) {
        for (int k = 1; k <= NPT; ++k) {
            const float v = c(NL + k - 1).real();
            r(k) = v;
        }
        for (int k = NPT + 1; k <= NP; ++k) r(k) = mean.real();
    } else {
        for (int k = 1; k <= NPT; ++k) c(k) = c(NL + k - 1);
        for (int k = NPT + 1; k <= NP; ++k) c(k) = mean;
    }
}

void SMEAN(const float* X, int N, float& XMEAN) {
    XMEAN = 0.0f;
    if (N < 1) return;
    const Ref1<const float> x(X, N, "SMEAN series");
    double s = 0.0; // a double sum: 2**20 single-precision terms would lose digits
    for (int i = 1; i <= N; ++i) s += x(i);
    XMEAN = static_cast<float>(s / N);
}

void CMEAN(const std::complex<float>* C, int N, std::complex<float>& CM) {
    ZERIN_ASSERT(N >= 1, "mean of " + std::to_string(N) + " complex values");
    const Ref1<const cfloat> c(C, N, "CMEAN series");
    cdouble s(0.0, 0.0);
    for (int i = 1; i <= N; ++i) s += cdouble(c(i));
    CM = cfloat(s / static_cast<double>(N));
}

void CZERO(std::complex<float>* C, int N) {
    if (N < 1) return;
    const Ref1<cfloat> c(C, N, "CZERO series");
    for (int i = 1; i <= N; ++i) c(i) = cfloat(0.0f, 0.0f);
}

void MOMNTS(const float* X, int N, int KEEP, int NM, float* XM, int& IFLAG) {
    IFLAG = 0;
    const Ref1<float> xm(XM, NM, "MOMNTS moments");
    for (int k = 1; k <= NM; ++k) xm(k) = 0.0f;
    if (N < 1 || NM < 1) return;
    const Ref1<const float> x(X, N, "MOMNTS series");
    SMEAN(X, N, xm(1));
    // powers of d/N summed and scaled back by N**(k-1): no large powers of d are formed; the mean is
    // taken off each term rather than off X, so X is returned exactly as it came
    const double mean = KEEP == 0 ? xm(1) : 0.0;
    for (int k = 2; k <= NM; ++k) {
        double s = 0.0;
        for (int j = 1; j <= N; ++j) {
            const double p = (x(j) - mean) / N;
            double pk = p;
            for (int e = 2; e <= k; ++e) pk *= p;
            s += pk;
        }
        xm(k) = static_cast<float>(s * std::pow(static_cast<double>(N), k - 1));
    }
}

void HERMIT(float* Y, const float* X, int N, float SKEW, float KURT) {
    ZERIN_ASSERT(KURT >= 7.0f / 3.0f, "Hermite transformation to kurtosis " + std::to_string(KURT));
    if (N < 1) return;
    const Ref1<const float> x(X, N, "HERMIT input");
    const Ref1<float> y(Y, N, "HERMIT output");
    float m[2];
    int flag = 0;
    MOMNTS(X, N, 0, 2, m, flag);
    const double mu = m[0], sigma = std::sqrt(static_cast<double>(m[1]));
    if (!(sigma > 0.0)) { // a constant series (a calm sea) stays calm: zero mean, zero deviation
        for (int j = 1; j <= N; ++j) y(j) = 0.0f;
        return;
    }
    // at KURT = 7/3 in single precision the root's argument rounds to -1e-7: taken as 0
    const double h4 = (std::sqrt(std::max(1.0 + 1.5 * (KURT - 3.0), 0.0)) - 1.0) / 18.0;
    const double h3 = SKEW / (6.0 * (1.0 + 6.0 * h4));
    const double kappa = 1.0 / std::sqrt(1.0 + 2.0 * h3 * h3 + 6.0 * h4 * h4);
    for (int j = 1; j <= N; ++j) {
        const double u = (x(j) - mu) / sigma;
        y(j) = static_cast<float>(sigma * kappa * (u + h3 * (u * u - 1.0) + h4 * (u * u * u - 3.0 * u)));
    }
    // back to the standard deviation of the input, about a zero mean
    MOMNTS(Y, N, 0, 2, m, flag);
    const double mu2 = m[0], scale = sigma / std::sqrt(static_cast<double>(m[1]));
    for (int j = 1; j <= N; ++j) y(j) = static_cast<float>((y(j) - mu2) * scale);
}

void SECORD(std::complex<float>* CO, const std::complex<float>* X, std::complex<float>* CW, float DT, int NS,
            int ISOW) {
    const int N = NS / 2;
    const Ref1<const cfloat> x(X, N + 1, "SECORD spectrum");
    const Ref1<cfloat> co(CO, N, "SECORD result"), cw(CW, N, "SECORD work");
    // the amplitude of frequency n*dw, n = 0..N, and the two results at n = 0..N-1
    auto C = [&](int n) -> cdouble { return cdouble(x(n + 1)); };
    auto add = [](const Ref1<cfloat>& v, int n, cdouble a) { v(n + 1) = cfloat(cdouble(v(n + 1)) + a); };

    CZERO(CO, N);
    CZERO(CW, N); // the difference terms, added at the end even when none are formed
    const int iopt = std::abs(ISOW);
    const float dw = 6.2831855f / (static_cast<float>(NS) * DT);
    const double fac = 2.0 * static_cast<double>(dw) * dw / 39.24; // dw^2 / 2g, 39.24 = 4g

    // -- band of the non-zero components --
    int ilo = 0, ihi = 0;
    for (int n = 1; n <= N - 1 && ilo == 0; ++n)
        if (x(n + 1) != cfloat(0.0f, 0.0f)) ilo = n;
    if (ilo > 0)
        for (int n = N - 1; n >= ilo && ihi == 0; --n)
            if (x(n + 1) != cfloat(0.0f, 0.0f)) ihi = n;

    if (ilo > 0 && iopt >= 1) {
        // -- trimmed band: leave out the low- and the high-frequency tail that each hold the fraction q
        //    of the second-order energy; each running sum starts with the end component's own term --
        int ilo2 = ilo, ihi2 = ihi;
        if (iopt <= 3) {
            const int M = nint_code(std::log2(static_cast<double>(NS)));
            auto e = [&](int n) { return fac * n * n * std::norm(C(n)); };
            double total = 0.0;
            for (int n = ilo; n <= ihi; ++n) total += e(n);
            const double cut = 0.25 * M / 13.0 * total;
            double s = e(ilo);
            int n = ilo;
            while (s < cut && n < ihi) s += e(++n);
            ilo2 = n;
            s = e(ihi);
            n = ihi;
            while (s < cut && n > ilo) s += e(--n);
            ihi2 = n;
        }
        // -- sum-frequency terms: (k_i + k_j)/2 a_i a_j for each pair, k_i/2 a_i^2 for each component --
        if (iopt == 1 || iopt >= 3) {
            const int mlo = 2 * ilo2, mhi = std::min(2 * ihi2, N - 1);
            for (int m = mlo; m <= mhi; ++m) {
                cdouble s(0.0, 0.0);
                const int ilast = std::min(ihi2, (m - 1) / 2);
                for (int i = std::max(ilo, m - ihi); i <= ilast; ++i) {
                    const int j = m - i;
                    s += static_cast<double>(i * i + j * j) * C(i) * C(j);
                }
                add(co, m, s);
            }
            for (int i = ilo2; 2 * i <= mhi; ++i) add(co, 2 * i, static_cast<double>(i) * i * C(i) * C(i));
            for (int m = mlo; m <= mhi; ++m) co(m + 1) = cfloat(cdouble(co(m + 1)) * fac);
        }
        // -- difference-frequency terms: -(k_n - k_l)/2 C(n) conj(C(l)), at frequency n - l with the
        //    phase difference of the pair --
        if (iopt >= 2) {
            const int mhi = std::min(ihi - ilo2, N - 1);
            for (int m = 1; m <= mhi; ++m) {
                cdouble s(0.0, 0.0);
                const int llast = std::min(ihi2, ihi - m);
                for (int l = ilo2; l <= llast; ++l)
                    s += static_cast<double>(2 * l + m) * C(l + m) * std::conj(C(l));
                cw(m + 1) = cfloat(-s * (m * fac));
            }
        }
    }
    // -- second-order part, plus the linear spectrum for a positive option --
    for (int n = 0; n <= N - 1; ++n) {
        add(co, n, cdouble(cw(n + 1)));
        if (ISOW >= 0) add(co, n, C(n));
    }
}

} // namespace zerin

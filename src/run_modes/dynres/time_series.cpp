#include "run_modes/dynres/time_series.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "results/results_value_keys.hpp"
#include "run_modes/dynres/spectrum.hpp"
#include "run_modes/dynres/timeseries_file.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "writers/writers_value_keys.hpp"

namespace zerin {
namespace {

constexpr int kNoticeUnit = 40;         // notices on uneven steps: the run time's default file fort.40
constexpr int kHalfWidth = 5;           // smoothing half-width of the spectrum, raw lines
constexpr float kAmpThreshold = 0.005f; // amplitudes below this share of the largest end the file

// The words a float array of the work space starts at, fetched afresh (after any booking or release).
float* floats(std::int32_t* IW, double* RW, const char* NAME) {
    return ar_ref<float>(IW, RW, NAME).data();
}

void fail21(int LPU, std::initializer_list<std::string> WHY, int& IERR) {
    dynres_failure(LPU, "DynRes21", WHY, IERR);
}
} // namespace

void dynres_failure(int LPU, std::string_view ROUTINE, std::initializer_list<std::string> WHY, int& IERR) {
    const auto lines = [&](int unit) {
        unit_write(unit, "");
        unit_write(unit, "  *** ERROR IN " + std::string(ROUTINE) + "   ***");
        for (const std::string& l : WHY) unit_write(unit, l);
    };
    if (LPU > 0) lines(LPU);
    // a failure ends the mode: the screen says why also when the messages go to a file
    if (LPU != kScreenUnit) lines(kScreenUnit);
    IERR = -1;
}

void uneven_notice(int N, int NEQ, float DT, float HEQ) {
    unit_open_default(kNoticeUnit);
    unit_write(kNoticeUnit, " UnEven dT ");
    unit_write(kNoticeUnit, " nDRStep  :" + ed::I(N, 10));
    unit_write(kNoticeUnit, " nEqStep  :" + ed::I(NEQ, 10));
    unit_write(kNoticeUnit, " dT       :" + ed::F(DT, 10, 4));
    unit_write(kNoticeUnit, " dTEqual  :" + ed::F(HEQ, 10, 4));
}

void EqualStep(const float* T, int N, float& H, int& NEQ) {
    NEQ = N;
    H = 0.0f;
    if (N < 2) return;
    float dmax = 0.0f;
    for (int i = 0; i + 1 < N; ++i) dmax = std::max(dmax, T[i + 1] - T[i]);
    const float dt1 = T[1] - T[0];
    H = dt1 * 1.02f > dmax ? dt1 : dmax;
    // -- the count of equal steps from time 0 that reach the last time --
    // The search stops at N + 2: any count beyond N + 1 ends as N below, and a step that is not
    // positive (or a last time out of reach) would otherwise never end it.
    int count = 1;
    float sum = 0.0f;
    const float last = T[N - 1];
    do {
        ++count;
        sum += H;
    } while (!(sum >= last) && count < N + 2);
    if (sum > last * 1.00001f) --count;
    if (count < 1 || count > N) count = N;
    const float ratio = static_cast<float>(N) / static_cast<float>(count);
    if (ratio > 0.98f && ratio < 1.02f) {
        count = N;
        H = dt1;
    }
    NEQ = count;
}

void SeriesCopy(const float* SRC, float* DST, int N, int ISIGN) {
    for (int k = 0; k < N; ++k) DST[k] = ISIGN >= 0 ? SRC[k] : -SRC[k];
}

void Resample(float* V, const float* T, int N, float H, int M, int& IERR) {
    if (N > kMaxSeriesSteps) {
        unit_open_default(kNoticeUnit);
        unit_write(kNoticeUnit, " Max Step Exceeded  ");
        unit_write(kNoticeUnit, " Actual no of steps:" + ed::I(N, 10));
        unit_write(kNoticeUnit, " Max Available     :" + ed::I(kMaxSeriesSteps, 10));
        IERR = -1;
        return;
    }
    std::vector<float> table(2 * static_cast<std::size_t>(std::max(N, 0)));
    for (int i = 0; i < N; ++i) {
        table[2 * i] = T[i];
        table[2 * i + 1] = V[i];
    }
    float x = 0.0f;
    for (int k = 0; k < std::min(M, N); ++k) {
        V[k] = LinInterp(x, table.data(), N);
        x += H;
    }
}

float LinInterp(float X, const float* XY, int N) {
    if (N < 2) return -9.99e30f;
    auto line = [&](int i, int j) { // through pairs i and j (0-based)
        const float x0 = XY[2 * i], y0 = XY[2 * i + 1], x1 = XY[2 * j], y1 = XY[2 * j + 1];
        if (x1 == x0) return X >= x1 ? y1 : y0; // a vertical segment: the nearer end's value
        return y0 + (y1 - y0) * (X - x0) / (x1 - x0);
    };
    if (X >= XY[2 * (N - 1)]) return line(N - 2, N - 1);
    if (X <= XY[0]) return line(0, 1);
    int i = 1;
    while (X > XY[2 * i]) ++i;
    return line(i - 1, i);
}

void AmpTrim(float* PAIRS, int& NPAIRS, float THRESH) {
    float top = 0.0f;
    for (int k = 0; k < NPAIRS; ++k) {
        PAIRS[2 * k + 1] = std::sqrt(PAIRS[2 * k + 1]);
        top = std::max(top, PAIRS[2 * k + 1]);
    }
    int keep = 0;
    for (int k = NPAIRS; k >= 1 && keep == 0; --k)
        if (top > 0.0f && PAIRS[2 * k - 1] / top >= THRESH) keep = k;
    NPAIRS = keep;
}

void SeriesPairs(const float* ALL_TS, int R, int N, float* PAIRS, int& NPAIRS) {
    const float* v = ALL_TS + static_cast<std::ptrdiff_t>(R) * N;
    for (int k = 0; k < N; ++k) {
        PAIRS[2 * k] = ALL_TS[k];
        PAIRS[2 * k + 1] = v[k];
    }
    NPAIRS = N;
}

void SPCTRM(const float* V, int M, float DT, int N2, float* WR, float* WC, float* SMX, int LPU, int& NS,
            float& DF, int& IERR) {
    int n = 0, nfft = 0, err = 0;
    float f1 = 1.0f;
    COMFFT(N2, V, M, DT, 0.0f, static_cast<float>(M) * DT, WR, LPU, n, nfft, f1, WC, err);
    NS = 0;
    DF = 0.0f;
    if (err != 0) {
        IERR = -1;
        return;
    }
    const std::string name(tsf_channel_name(1));
    if (LPU >= 6) {
        unit_write(LPU, " -- Fourier transform of channel " + name + " computed");
        unit_write(LPU, "    Number of frequencies...........NF=" + ed::I(nfft / 2, 5));
        unit_write(LPU, "");
    }
    AUTSPC(WC, nfft, DT, kHalfWidth, f1, WR, SMX, NS, DF);
    (void)SPCRMS(SMX, NS, DF); // the standard deviation: not used by this mode
    if (LPU >= 6) {
        unit_write(LPU, " -- Auto-spectrum of channel " + name + " computed (one-sided)");
        unit_write(LPU, "    Number of spectral lines........NS=" + ed::I(NS, 5));
        unit_write(LPU, "    Smoothing filter half bandwith..NB=" + ed::I(kHalfWidth, 5));
        unit_write(LPU, "");
    }
}

void FreqDist(std::int32_t* IW, double* RW, const float* V, float DT, int M, float* PAIRS, int& NPAIRS,
              int LPU, int& IERR) {
    NPAIRS = 0;
    int p = 1;
    while (p < 27 && (1 << p) <= M) ++p;
    const int n2 = 1 << p;
    if (n2 <= M) { // more samples than any spectrum here can hold
        IERR = -1;
        return;
    }
    // -- scratch arrays, booked above everything booked before: V and PAIRS do not move --
    struct Scratch {
        const char* name;
        int len;
        const char* type;
    } const scratch[] = {{"WR", n2, "SP"},
                         {"WC", 2 * n2, "DP"},
                         {"FMX", 3 * n2, "SP"},
                         {"SMX", 13 * n2, "SP"},
                         {"CON", 8 * n2, "SP"}};
    int e = 0, booked = 0;
    for (const Scratch& s : scratch) {
        int pos = 0;
        ARBOOK(IW, s.name, pos, s.len, "SCRA", s.type, LPU, e);
        if (e != 0) break;
        ++booked;
    }
    if (e == 0) {
        int ns = 0;
        float df = 0.0f;
        float* smx = floats(IW, RW, "SMX");
        auto* wc = reinterpret_cast<float*>(ar_ref<double>(IW, RW, "WC").data());
        SPCTRM(V, M, DT, n2, floats(IW, RW, "WR"), wc, smx, LPU, ns, df, e);
        for (int j = 0; j < ns && e == 0; ++j) {
            PAIRS[2 * j] = static_cast<float>(j) * df;
            PAIRS[2 * j + 1] = smx[j];
        }
        if (e == 0) NPAIRS = ns;
    }
    // Released from the top down, so that nothing booked before them moves and the next call
    // books them afresh for its own length.
    int er = 0;
    for (int k = booked - 1; k >= 0; --k) ARFREE(IW, scratch[k].name, "NOCLEAN", LPU, er);
    if (e != 0 || er != 0) IERR = -1;
}

void DynRes21(std::int32_t* IW, double* RW, int R, int IPROC, int IDYNRMOD, int NPRINT, int LUDYN, int LUOUT,
              int LPU, int& IERR) {
    (void)LUDYN; // the series were collected when the file was opened
    if (ar_info(IW, "MSTRU").pos <= 0 || ar_info(IW, "ALL_TS").pos <= 0)
        return fail21(LPU, {"   No series collected: open a dyn file first"}, IERR);
    int e = 0;
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    const int n = GTSTRU(mstru, key::nDRstep, LPU, e);
    const int nres = GTSTRU(mstru, key::nDynRes, LPU, e);
    const int keep = GTSTRU(mstru, key::iKeepSer, LPU, e);
    if (e != 0) return fail21(LPU, {}, IERR);
    // -- answers and sizes that no series can be made of --
    if (NPRINT < 1) return fail21(LPU, {"   Print step below 1           :" + ed::I(NPRINT, 10)}, IERR);
    if (IPROC < 0 || IPROC > 2)
        return fail21(LPU, {"   Unknown processing code      :" + ed::I(IPROC, 10)}, IERR);
    if (R < 1 || R > nres) return fail21(LPU, {"   Illegal result number        :" + ed::I(R, 10)}, IERR);
    if (n < 0 || static_cast<std::int64_t>(nres + 1) * n > ar_len(IW, "ALL_TS"))
        return fail21(LPU, {"   Series size does not fit     :" + ed::I(n, 10)}, IERR);
    if (IPROC == 2 && n < 2) return fail21(LPU, {"   Fewer than two time steps    :" + ed::I(n, 10)}, IERR);

    int pos = 0;
    ARBOOK(IW, "TSCRA", pos, 2 * n, "SCRA", "SP", LPU, e);
    if (e != 0) return fail21(LPU, {}, IERR);
    int count = 0;
    if (IPROC <= 1) {
        SeriesPairs(floats(IW, RW, "ALL_TS"), R, n, floats(IW, RW, "TSCRA"), count);
    } else {
        // -- frequency distribution: at equal steps, resampled when the steps are uneven --
        const float* t = floats(IW, RW, "ALL_TS");
        const float dt = t[1] - t[0];
        float heq = 0.0f;
        int neq = n;
        EqualStep(t, n, heq, neq);
        float step = dt;
        int m = n;
        const bool uneven = n > neq + 1;
        if (uneven) {
            uneven_notice(n, neq, dt, heq);
            ARBOOK(IW, "TSCRA2", pos, n, "SCRA", "SP", LPU, e);
            if (e != 0) return fail21(LPU, {}, IERR);
            t = floats(IW, RW, "ALL_TS");
            float* v = floats(IW, RW, "TSCRA2");
            SeriesCopy(t + static_cast<std::ptrdiff_t>(R) * n, v, n, 1);
            Resample(v, t, n, heq, neq, e);
            if (e != 0) return fail21(LPU, {"   Too many steps to resample   :" + ed::I(n, 10)}, IERR);
            step = heq;
            m = neq;
        }
        // A step that is not positive has no spectrum (and no equal steps to resample at).
        if (!(step > 0.0f) || !std::isfinite(step))
            return fail21(LPU, {"   Time step not positive       :" + ed::E(step, 12, 4, 0, 1)}, IERR);
        const float* values =
            uneven ? floats(IW, RW, "TSCRA2") : floats(IW, RW, "ALL_TS") + static_cast<std::ptrdiff_t>(R) * n;
        FreqDist(IW, RW, values, step, m, floats(IW, RW, "TSCRA"), count, LPU, e);
        if (e != 0) return fail21(LPU, {}, IERR);
        AmpTrim(floats(IW, RW, "TSCRA"), count, kAmpThreshold);
        ARFREE(IW, "TSCRA2", "NOCLEAN", LPU, e);
        if (e != 0) return fail21(LPU, {}, IERR);
    }

    if (keep == 1) {
        // -- the pairs stay in TSCRA, exactly 2 x count words, for a caller --
        ARBOOK(IW, "TSCRA2", pos, 2 * count, "SCRA", "SP", LPU, e);
        if (e == 0) arcopy_2(IW, "TSCRA", "TSCRA2", LPU, e);
        if (e == 0) ARFREE(IW, "TSCRA", "NOCLEAN", LPU, e);
        if (e == 0) ARBOOK(IW, "TSCRA", pos, 2 * count, "SCRA", "SP", LPU, e);
        if (e == 0) arcopy_2(IW, "TSCRA2", "TSCRA", LPU, e);
        if (e == 0) ARFREE(IW, "TSCRA2", "NOCLEAN", LPU, e);
        if (e != 0) fail21(LPU, {}, IERR);
        return;
    }
    // -- the text series: every NPRINT-th pair --
    if (IDYNRMOD == 0) unit_write(LUOUT, ed::I(count, 8));
    const float* pairs = floats(IW, RW, "TSCRA");
    for (int k = 0; k < count; k += NPRINT)
        unit_write(LUOUT, ed::E(pairs[2 * k], 15, 5, 0, 1) + ed::E(pairs[2 * k + 1], 15, 5, 0, 1));
    ARFREE(IW, "TSCRA", "NOCLEAN", LPU, e);
    if (e != 0) fail21(LPU, {}, IERR);
}

} // namespace zerin

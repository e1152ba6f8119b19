/*
 * Computes pitch and torque demands for the built-in scenarios and for turbine faults. CTR_INI and
 * CTR_SIM lead through CTR_4200 to the routine of the scenario chosen in S word 2; CTR_OCC leads
 * through CTR_5100 or CTR_5200 to the common fault_step. State between calls is kept in S, where
 * word 18, the last torque, passes from normal running to a fault. Scenario 2 also keeps one
 * private state per run, which Ctr_BaselineState copies out and back. Set-up must come first
 * because it fills S.
 */
#include "loads/wind/control/scenario_controller.hpp"

#include "common/control_blocks.hpp"
#include "common/error_report.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "common/time_history.hpp"
#include "loads/wind/control/control_commands.hpp"
#include "loads/wind/control/control_common.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace zerin {

namespace {

constexpr double kRadPerDegPi7 = 3.1415 / 180.0; // the scenario and fault routines use 3.1415

// Private storage of the baseline controller (single precision, one set per run).
struct Baseline {
    std::array<float, 200> A{};
    float measured[3] = {}, commanded[3] = {};
    float integral = 0.0f, last_time = 0.0f, last_error = 0.0f;
    bool claimed = false; // a scenario-2 controller was set up in this run
};
RunBlock<Baseline> BASELN;
// The count is 200 + 3 + 3 + 3 = 209 single-precision words; the flag claimed is not among the
// words copied.
static_assert(std::tuple_size_v<decltype(Baseline::A)> + 9 == kBaselineStateWords,
              "the restart copy of the baseline state must hold every word of it");

double& s(double* S, int k) {
    return S[k - 1];
}

} // namespace

// -- scenario dispatch --

namespace {

// CTR_INI and CTR_SIM: operation IOP of the scenario controller for routine 2 only.
void scenario_entry(const char* NAME, int IOP, int ROUTINE, double TIME, double* S, int NIN,
                    const double* INP, int& NOUT, double* OUT, std::string_view INFILE,
                    std::string_view OUTNAM, int LPU, int& IERR) {
    const std::string head = std::string("*** ERROR IN ") + NAME + "  ***";
    if (ROUTINE != 2) return ctr_fail(LPU, head + "\n*** Illegel Control Routine:" + ed::I(ROUTINE, 8), IERR);
    int e = 0;
    CTR_4200(IOP, TIME, S, NIN, INP, NOUT, OUT, INFILE, OUTNAM, LPU, e);
    if (e != 0) ctr_fail(LPU, head, IERR);
}

} // namespace

void CTR_INI(int ROUTINE, double TIME, double* S, int NIN, const double* INP, int& NOUT, double* OUT,
             std::string_view INFILE, std::string_view OUTNAM, int LPU, int& IERR) {
    scenario_entry("CTR_INI", 1, ROUTINE, TIME, S, NIN, INP, NOUT, OUT, INFILE, OUTNAM, LPU, IERR);
}

void CTR_SIM(int ROUTINE, double TIME, double* S, int NIN, const double* INP, int& NOUT, double* OUT,
             std::string_view INFILE, std::string_view OUTNAM, int LPU, int& IERR) {
    scenario_entry("CTR_SIM", 2, ROUTINE, TIME, S, NIN, INP, NOUT, OUT, INFILE, OUTNAM, LPU, IERR);
}

void CTR_4200(int IOP, double TIME, double* S, int NIN, const double* INP, int& NOUT, double* OUT,
              std::string_view INFILE, std::string_view, int LPU, int& IERR) {
    const std::string head = "*** ERROR IN CTR_4200 ***";
    if (IOP == 1) {
        // the test is against 10 words, the message names the 70 the controller likes to have
        if (nint_code(s(S, 1)) < 10)
            return ctr_fail(LPU,
                            head + "\n*** Insufficient space:" + ed::I(nint_code(s(S, 1)), 8) +
                                "\n*** Required     space:" + ed::I(70, 8),
                            IERR);
        int e = 0;
        Cmd_Read62(S, INFILE, 50, LPU, e);
        if (e != 0) return ctr_fail(LPU, head, IERR);
        if (nint_code(s(S, 2)) == 2) {
            // the baseline controller keeps one private state for the run: a second one would share it
            if (BASELN->claimed) return ctr_fail(LPU, head + "\n*** Only one NREL_5 scenario per run", IERR);
            BASELN->claimed = true;
        }
        // Input 2, the number of curve points, goes to word 23 and inputs 3 to 12 to words 24 to
        // 33. That is room for five pairs, hence the cap of 5 where the curve is used.
        if (NIN > 11)
            for (int k = 2; k <= 12; ++k) s(S, 21 + k) = INP[k - 1];
        return;
    }
    if (IOP != 2) return ctr_fail(LPU, head + "\n*** Illegel Operation:" + ed::I(IOP, 8), IERR);
    int e = 0;
    switch (nint_code(s(S, 2))) {
    case 1:
        CTR_4201(TIME, S, NIN, INP, NOUT, OUT, LPU, e);
        break;
    case 2:
        CTR_4202(TIME, S, NIN, INP, NOUT, OUT, LPU, e);
        break;
    case 4:
        CTR_4204(TIME, S, NIN, INP, NOUT, OUT, LPU, e);
        break;
    default:
        break; // no scenario: the outputs stay as the caller cleared them
    }
    if (e != 0) ctr_fail(LPU, head, IERR);
}

// Blends from the start pitch to the curve's pitch at U as the speed rises to OPT. With r = 0.5, a
// start pitch of 60 and a curve value of 2 give 31 degrees, and the torque is half of TMED.
// START[0] serves all three blades.
void Ctr_StartBlend(double OPT, double TMED, double U, double OMEGA, int NCURVE, const double* CURVE,
                    const double* START, double& TORQ, double* PITCH, int, int&) {
    const double pc = NCURVE >= 2 ? CRVINT(U, CURVE, NCURVE) : 0.0;
    const double r = ctr_ramp(OMEGA, 0.0, OPT);
    for (int b = 0; b < 3; ++b) PITCH[b] = (1.0 - r) * START[0] + r * pc;
    TORQ = r * TMED;
}

// Reaching the speed in word 15 sets the latch in word 16. From that call on the blades get the
// idling pitch and the torque aims at 0, even if the speed falls again.
void CTR_4201(double TIME, double* S, int, const double* INP, int& NOUT, double* OUT, int LPU, int& IERR) {
    const double omega = INP[0], u = INP[1];
    double pitch[3] = {s(S, 6), s(S, 7), s(S, 8)}; // idling pitch
    double T = 0.0;
    if (nint_code(s(S, 16)) == 0) {
        T = ctr_ramp(omega, s(S, 19), s(S, 20)) * s(S, 22);
        if (omega >= s(S, 15)) {
            s(S, 16) = 1.0;
            T = 0.0;
            ctr_screen_between_blanks(" Critical Speed at time:" + ed::F(TIME, 12, 3));
        } else {
            const int first = TIME >= s(S, 3) ? 9 : 12; // normal or start pitch
            for (int b = 0; b < 3; ++b) pitch[b] = s(S, first + b);
            const int n = nint_code(s(S, 23));
            if (n >= 2) {
                int e = 0;
                Ctr_StartBlend(s(S, 20), s(S, 22), u, omega, std::min(n, 5), &s(S, 24), &s(S, 12), T, pitch,
                               LPU, e);
                if (e != 0) return ctr_fail(LPU, "*** ERROR IN CTR_4201 ***", IERR);
            }
        }
    }
    // Smoothing works per call, not per second: from 0 towards 1000 the torque goes 50, 97.5.
    // After the critical speed it therefore decays rather than dropping at once.
    const double Tf = 0.95 * s(S, 18) + 0.05 * T;
    for (int b = 0; b < 3; ++b) OUT[b] = pitch[b] * kRadPerDegPi7;
    OUT[3] = Tf;
    s(S, 18) = Tf;
    NOUT = 4;
}

// Feeds the baseline controller through the numbered words of A. Word 1 is 0 until the first
// successful controller call, and until then A is cleared on each entry.
void CTR_4202(double TIME, double* S, int, const double* INP, int& NOUT, double* OUT, int LPU, int& IERR) {
    Baseline& B = *BASELN;
    float* A = B.A.data();
    auto a = [&](int k) -> float& { return A[k - 1]; };
    const double omega = INP[0], u = INP[4];
    if (std::lround(a(1)) == 0) B.A.fill(0.0f);
    double P[3];
    // Smoothed pitch: a tenth of the new measurement and nine tenths of S words 34 to 36, which
    // are updated only when the call succeeds.
    for (int k = 0; k < 3; ++k) P[k] = 0.1 * INP[1 + k] + 0.9 * s(S, 34 + k);
    a(2) = static_cast<float>(TIME);
    a(4) = static_cast<float>(P[0]);
    a(33) = static_cast<float>(P[1]);
    a(34) = static_cast<float>(P[2]);
    a(20) = static_cast<float>(omega);
    a(27) = static_cast<float>(u);
    a(61) = 3.0f;
    NOUT = 4;
    const int n = nint_code(s(S, 23));
    bool startup = false;
    // Start-up ends for good at the first baseline call, since word 1 of A is then 1. Before that
    // it needs a time below S word 3 and a speed up to 95 percent of S word 20.
    if (n >= 2 && std::lround(a(1)) == 0 && TIME < s(S, 3)) {
        if (omega / s(S, 20) <= 0.95)
            startup = true;
        else
            ctr_screen_between_blanks(" ** StartUp Completed *** ");
    }
    if (startup) {
        double T = 0.0, pitch[3];
        int e = 0;
        Ctr_StartBlend(s(S, 20), s(S, 22), u, omega, std::min(n, 5), &s(S, 24), &s(S, 12), T, pitch, LPU, e);
        if (e != 0) return ctr_fail(LPU, "*** ERROR IN CTR_4202 ***", IERR);
        for (int b = 0; b < 3; ++b) OUT[b] = pitch[b] * kRadPerDegPi7;
        OUT[3] = 0.0;
    } else {
        int f = 0;
        std::string m1, m2, m3;
        Ctr_Baseline(A, f, m1, m2, m3);
        // f is 1 on the controller's first call, which is no failure, so only negative values
        // count.
        if (f < 0) return ctr_fail(LPU, "*** ERROR IN CTR_4202 ***", IERR);
        a(1) = 1.0f;
        OUT[0] = a(42);
        OUT[1] = a(43);
        OUT[2] = a(44);
        OUT[3] = a(47);
    }
    for (int k = 0; k < 3; ++k) s(S, 34 + k) = P[k];
    s(S, 18) = OUT[3];
}

void Ctr_Baseline(float* A, int& IFAIL, std::string&, std::string&, std::string&) {
    Baseline& B = *BASELN;
    auto a = [&](int k) -> float& { return A[k - 1]; };
    constexpr float kRated = 122.9096f, kMaxPitch = 1.570796f, kMaxRate = 0.139626f, kMinStep = 0.0001f;
    const float omega = a(20), t = a(2);
    const int status = nint_code(a(1));
    const int nb = std::clamp(nint_code(a(61)), 0, 3);
    const float measured[3] = {a(4), a(33), a(34)};
    IFAIL = 0;
    if (status == 0) {
        IFAIL = 1;
        // Starting the integral at the measured pitch lets the demand begin where the blade
        // stands. Setting the last time back by kMinStep gives the pitch law a step to work with
        // on this first call, exactly kMinStep at t = 0.
        B.integral = measured[0];
        B.last_time = t - kMinStep;
        B.last_error = omega - kRated;
    }
    if (status < 0 || IFAIL < 0) return;
    if (std::lround(a(10)) != 0) IFAIL = -1;
    for (int k : {36, 41, 46, 48, 65, 72, 79, 80, 81}) a(k) = 0.0f;
    // -- generator torque --
    float torque;
    // The three branches meet: at 120.5197 the square law and the line both give about 33876, and
    // at 122.9096 the line gives 43093.56 against the constant 43093.55. Changing one number alone
    // opens a jump.
    if (omega >= kRated)
        torque = 43093.55f;
    else if (omega >= 120.5197f)
        torque = 3856.73f * (omega - 111.736f);
    else
        torque = 2.332287f * omega * omega;
    a(47) = torque;
    a(35) = 1.0f;
    a(56) = 0.0f;
    // -- pitch: PI on the speed error, rate limited per blade --
    const float dt = t - B.last_time;
    // Calls closer together than kMinStep would divide by almost nothing, so the last commanded
    // angles stand until enough time has passed.
    if (dt >= kMinStep) {
        const float e = omega - kRated;
        // The floor of 0 keeps long running below rated speed from building up a negative integral
        // that would hold the pitch back later.
        B.integral = std::clamp(B.integral + 0.006f * e * dt, 0.0f, kMaxPitch);
        const float theta =
            std::clamp(B.integral + 0.01f * e + 0.0f * (e - B.last_error) / dt, 0.0f, kMaxPitch);
        for (int k = 0; k < nb; ++k) {
            // The rate starts from the measured pitch, not from the last demand: going from 0.05
            // to 0.10 in 0.1 s asks for 0.5 per second, is cut to 0.139626 and gives 0.06396.
            const float rate = std::clamp((theta - measured[k]) / dt, -kMaxRate, kMaxRate);
            B.commanded[k] = measured[k] + rate * dt;
        }
        B.last_error = e;
        B.last_time = t;
    }
    a(55) = 0.0f;
    a(42) = B.commanded[0];
    a(43) = B.commanded[1];
    a(44) = B.commanded[2];
    a(45) = B.commanded[0];
}

// One pointer table serves both directions, so its order is the layout of the stored state;
// reordering it would misplace the words of a state stored before. A float passes through a double
// unchanged.
void Ctr_BaselineState(double* W, bool KEEP) {
    Baseline& B = *BASELN;
    float* words[kBaselineStateWords];
    int n = 0;
    for (float& v : B.A) words[n++] = &v;
    for (float& v : B.measured) words[n++] = &v;
    for (float& v : B.commanded) words[n++] = &v;
    words[n++] = &B.integral;
    words[n++] = &B.last_time;
    words[n++] = &B.last_error;
    for (int k = 0; k < kBaselineStateWords; ++k) {
        if (KEEP)
            W[k] = *words[k];
        else
            *words[k] = static_cast<float>(W[k]);
    }
}

// Demands plus word 17 below the critical speed, then sets the latch in word 16 and reverses the
// torque for good. Smoothing is slow: with the ramp at 1, a torque of 1000 goes to 980 on the
// first call after the reversal.
void CTR_4204(double TIME, double* S, int, const double* INP, int& NOUT, double* OUT, int, int&) {
    const double omega = INP[0];
    const double r = ctr_ramp(TIME, 0.0, s(S, 3));
    double T = -s(S, 17) * r;
    if (nint_code(s(S, 16)) == 0) {
        if (omega < s(S, 15)) {
            T = s(S, 17) * r;
        } else {
            s(S, 16) = 1.0;
            ctr_screen_between_blanks(" Critical Speed at time:" + ed::F(TIME, 12, 3));
        }
    }
    const double Tf = 0.99 * s(S, 18) + 0.01 * T;
    s(S, 18) = Tf;
    OUT[0] = OUT[1] = OUT[2] = 0.0;
    OUT[3] = Tf;
    NOUT = 4;
}

// -- fault behaviour --

void CTR_OCC(int ROUTINE, double TIME, double* S, int NIN, const double* INP, int& NOUT, double* OUT,
             const double* OCC, int MXOCCPR, int LPU, int& IERR) {
    if (nint_code(OCC[0]) <= 0) return;
    int e = 0;
    if (ROUTINE == 1 || ROUTINE == 3)
        CTR_5100(TIME, S, NIN, INP, NOUT, OUT, OCC, MXOCCPR, LPU, e);
    else if (ROUTINE == 2)
        CTR_5200(TIME, S, NIN, INP, NOUT, OUT, OCC, MXOCCPR, LPU, e);
    else
        return ctr_fail(LPU, "*** ERROR IN CTR_OCC  ***\n*** Illegel Control Routine:" + ed::I(ROUTINE, 8),
                        IERR);
    if (e != 0) ctr_fail(LPU, "*** ERROR IN CTR_OCC  ***", IERR);
}

namespace {

// What the two fault routines read of their inputs.
struct FaultInputs {
    double measured[3];
    double omega, dc, omega_max;
    double feather[3]; // pitch the blades go to (radians): maximum pitch or idling pitch
    double T0_first;   // reference torque at the first fault step
    bool builtin;      // CTR_5200
};

// Reads the action records twice, because a torque or hold record may stand before the one that
// gives its value. Its memory in S is word 37 smoothed torque, 38 generator stopped, 39 first step
// done, 40 angle of a stuck blade, 41 overspeed, 42 generator lost.
void fault_step(const char* name, const FaultInputs& in, double TIME, double* S, int& NOUT, double* OUT,
                const double* OCC, int MX, int LPU, int& IERR) {
    const std::string head = std::string("*** ERROR IN ") + name + " ***";
    const int N = nint_code(OCC[0]);
    const double t_occ = OCC[1];
    const double dt_occ = TIME - t_occ;
    const bool first = nint_code(s(S, 39)) == 0;
    double H[3], T0;
    for (int b = 0; b < 3; ++b) H[b] = s(S, 6 + b) * kRadPerDegPi7;
    T0 = s(S, 18);
    // For routines 1 and 3 the first step takes pitch and torque from the inputs instead of S. The
    // end of the routine stores the values in S, where later steps find them.
    if (!in.builtin && first) {
        for (int b = 0; b < 3; ++b) H[b] = in.feather[b];
        T0 = in.T0_first;
    }
    // -- first pass: the values of the action records --
    double x13 = 0.0, trip = 1.0e6, x16 = 0.0, delay = 0.0, target = 0.0, rate = 0.0;
    int runaway = 0, m = 0;
    bool stuck[4] = {};
    auto record = [&](int k) { return OCC + static_cast<std::int64_t>(k) * MX; };
    for (int k = 1; k <= N; ++k) {
        const double* r = record(k);
        if (nint_code(r[0]) != 2) continue;
        // The pair (b, c) tells what v means. For 13 and 9 the value is divided by 9.5492966,
        // which is 60 over 2 pi, so 1500 per minute becomes 157.08 rad/s.
        const int b = nint_code(r[1]), c = nint_code(r[2]);
        const double v = r[3];
        if (b == 13 && c == 31)
            x13 = v;
        else if (b == 13 && c == 9)
            trip = v / 9.5492966;
        else if (b == 16 && c == 31)
            x16 = v;
        else if (b == 17 && c == 7)
            runaway = nint_code(v);
        else if (b == 18 && c == 2)
            delay = v;
        else if (b == 20 && c == 7) {
            // Blade 0 is accepted: it marks no blade as stuck but still raises m, which switches
            // on the delayed pitch move below. m counts records, not different blades.
            const int j = nint_code(v);
            if (j < 0 || j > 3) return ctr_fail(LPU, head, IERR);
            stuck[j] = j > 0;
            ++m;
        } else if (b == 20 && c == 8)
            target = v;
        else if (b == 20 && c == 31)
            rate = v;
    }
    if (runaway < 1 || runaway > 3) runaway = 0;
    if (runaway > 0 && stuck[runaway])
        return ctr_fail(LPU, head + "\n*** Runaway and Stuck on same blade:" + ed::I(runaway, 8), IERR);
    // Takes the angle the blade had when the fault began as its base pitch; storing it in degrees
    // in word 5 + runaway gives later steps the same H.
    if (runaway > 0 && first) {
        H[runaway - 1] = in.measured[runaway - 1];
        s(S, 5 + runaway) = in.measured[runaway - 1] / kRadPerDegPi7;
    }
    double p = s(S, 40);
    if (m > 0) {
        for (int b = 0; b < 3; ++b) H[b] = dt_occ < delay ? in.measured[b] : in.feather[b];
        for (int j = 1; j <= 3; ++j) {
            if (!stuck[j]) continue;
            // From 10 degrees at rate 8 with dc = 0.05 the angle becomes 10.4, and the target
            // bounds it for either sign of the rate. A rate near 0 puts the blade on the target at
            // once.
            const double p0 = first ? in.measured[j - 1] / kRadPerDegPi7 : s(S, 40);
            p = target;
            if (std::abs(rate) > 1.0e-6) {
                p = rate * in.dc + p0;
                p = rate >= 0.0 ? std::min(p, target) : std::max(p, target);
            }
            H[j - 1] = p * kRadPerDegPi7;
        }
    }
    double D[3] = {H[0], H[1], H[2]};
    bool hold = true;
    // -- second pass: torques and the pitch hold --
    double Tg = T0, Tx = 0.0;
    for (int k = 1; k <= N; ++k) {
        const double* r = record(k);
        if (nint_code(r[0]) != 2) continue;
        const int b = nint_code(r[1]), c = nint_code(r[2]);
        const double v = r[3];
        // Kind 1 compares with absolute time, kind 2 with the time since the occurrence: with a
        // start at 100 and v = 0.5 it holds from 100.5 on.
        const bool now = (c == 1 && TIME >= v) || (c == 2 && dt_occ >= v);
        if (b == 12) {
            Tg = now ? 0.0 : T0;
        } else if (b == 13) {
            Tg = now ? x13 : T0;
            // The trip is latched in word 42, so these records keep the torque at 0 after the
            // speed falls again. Without a trip record the limit stays at 1e6.
            if (in.omega > trip) {
                unit_write(LUNITS.LTO, "  Trip Speed is reached. All Torq  Lost :(");
                s(S, 42) = 1.0;
            }
            if (nint_code(s(S, 42)) != 0) {
                Tg = 0.0;
                unit_write(LUNITS.LTO, "  ... Generator is completely dead (:");
            }
        } else if (b == 16) {
            Tx = now ? x16 : 0.0;
        } else if (b == 18) {
            hold = now;
        }
    }
    if (nint_code(s(S, 38)) == 0 && in.omega < 0.0) {
        s(S, 38) = 1.0;
        unit_write(LUNITS.LTO, "  Genrator has stopped ");
    }
    if (nint_code(s(S, 38)) == 1) Tg = Tx = 0.0;
    const double T = Tg + Tx;
    if (m == 0 && !hold)
        for (int b = 0; b < 3; ++b) D[b] = in.measured[b];
    // With three stuck-blade records an overspeed overrides the stuck angles and sends all blades
    // to feather; word 41 keeps it so.
    if (m == 3 && (nint_code(s(S, 41)) == 1 || in.omega > in.omega_max)) {
        s(S, 41) = 1.0;
        for (int b = 0; b < 3; ++b) D[b] = in.feather[b];
        unit_write(LUNITS.LTO, " Collect pitch Runaway. MxSpeed Exceeded");
        unit_write(LUNITS.LTO, " Speed & Max:" + ed::F(in.omega, 12, 3) + ed::F(in.omega_max, 12, 3));
    }
    const double Tf = 0.9 * s(S, 37) + 0.1 * T;
    NOUT = 4;
    for (int b = 0; b < 3; ++b) OUT[b] = D[b];
    OUT[3] = Tf;
    // With stuck-blade records H is not written to words 6 to 8 for the built-in controller,
    // because CTR_5200 reads its feather angles from them at each step.
    if (first && (!in.builtin || m == 0))
        for (int b = 0; b < 3; ++b) s(S, 6 + b) = H[b] / kRadPerDegPi7;
    // The unsmoothed torque becomes the next step's T0, so a record that cut it to 0 leaves 0 as
    // the base.
    s(S, 18) = Tg;
    s(S, 37) = Tf;
    s(S, 39) = -1.0;
    s(S, 40) = p;
}

} // namespace

void CTR_5100(double TIME, double* S, int NIN, const double* INP, int& NOUT, double* OUT, const double* OCC,
              int MXOCCPR, int LPU, int& IERR) {
    // the occurrence inputs of an external controller end with four turbine values
    if (NIN < 17)
        return ctr_fail(LPU, "*** ERROR IN CTR_5100 ***\n*** Too few inputs     :" + ed::I(NIN, 8), IERR);
    const double feather = INP[13] * kRadPerDegPi7;
    const FaultInputs in{{INP[0], INP[1], INP[2]},    INP[4],  INP[15], INP[16],
                         {feather, feather, feather}, INP[14], false};
    fault_step("CTR_5100", in, TIME, S, NOUT, OUT, OCC, MXOCCPR, LPU, IERR);
}

void CTR_5200(double TIME, double* S, int NIN, const double* INP, int& NOUT, double* OUT, const double* OCC,
              int MXOCCPR, int LPU, int& IERR) {
    if (NIN < 6)
        return ctr_fail(LPU, "*** ERROR IN CTR_5200 ***\n*** Too few inputs     :" + ed::I(NIN, 8), IERR);
    // The positions follow the built-in occurrence list of CTR_1411: speed, three angles, a value
    // passed over here, then the interval.
    const FaultInputs in{{INP[1], INP[2], INP[3]},
                         INP[0],
                         INP[5],
                         s(S, 15),
                         {s(S, 6) * kRadPerDegPi7, s(S, 7) * kRadPerDegPi7, s(S, 8) * kRadPerDegPi7},
                         s(S, 18),
                         true};
    fault_step("CTR_5200", in, TIME, S, NOUT, OUT, OCC, MXOCCPR, LPU, IERR);
}

} // namespace zerin

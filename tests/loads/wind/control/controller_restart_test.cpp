// The turbine controllers' state kept with the restart data and put back after the recall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "loads/wind/control/controller_restart.hpp"
#include "loads/wind/control/scenario_controller.hpp"
#include "platform/run_state.hpp"
#include "support/listing.hpp"
#include "support/work_space.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

// A work space with the arrays of the state, each filled with its own ramp, and CTRLSTAT of LEN
// words (the full length when LEN < 0).
struct StateWork {
    testing::WorkSpace ws;
    std::int32_t* mstru = nullptr;
    int e = 0;
    static constexpr struct {
        const char* name;
        int len;
    } kArrays[] = {{"CTRLDATA", 120}, {"OCC_PACK", 12}, {"TMAGDAT", 30}, {"DAMPDEP", 8}, {"SPRFRC", 50}};
    static constexpr int kFull = 2 + 120 + kBaselineStateWords + 12 + 7 + 30 + 8 + 50;

    explicit StateWork(int LEN = -1) {
        mstru = testing::open_driver_work(ws, 768, e);
        int pos = 0;
        for (const auto& a : kArrays) {
            ARBOOK(ws.IW(), a.name, pos, a.len, "STRU", "RE", 0, e);
            const Ref1<double> v = ar_ref<double>(ws.IW(), ws.RW(), a.name);
            for (int k = 1; k <= a.len; ++k) v(k) = 1000.0 * static_cast<double>(&a - kArrays) + k + 0.25;
        }
        ARBOOK(ws.IW(), "CTRLSTAT", pos, LEN < 0 ? kFull : LEN, "REST", "RE", 0, e);
    }
    std::vector<double> array(const char* name) {
        const Ref1<double> a = ar_ref<double>(ws.IW(), ws.RW(), name);
        return {a.data(), a.data() + ar_len(ws.IW(), name)};
    }
    void scramble() {
        for (const auto& a : kArrays) std::fill_n(ar_ref<double>(ws.IW(), ws.RW(), a.name).data(), a.len, -7.0);
    }
};

// One call of the baseline controller (scenario NREL_5 without a start-up curve) at TIME with
// generator speed OMEGA: the demanded pitch of blade 1 and the torque.
std::vector<double> baseline_call(double TIME, double OMEGA, double* S) {
    const double in[5] = {OMEGA, 0.01, 0.01, 0.01, 11.0};
    double out[4] = {};
    int nout = 0, e = 0;
    CTR_4202(TIME, S, 5, in, nout, out, testing::Listing::LPU, e);
    EXPECT_EQ(e, 0);
    return {out[0], out[3]};
}

// A restart takes the arrays and the baseline controller's private state back as the stored run
// left them: a run that recalled step 3 demands at step 4 what the uninterrupted run demanded there,
// to the last bit (the integral term and the time of the last update are the controller's own).
TEST(ControllerRestart, KeptStateContinuesTheBaselineController) {
    StateWork w;
    ASSERT_EQ(w.e, 0);
    double S[50] = {};
    S[19] = 122.9096;
    for (int step = 1; step <= 3; ++step) baseline_call(0.1 * step, 123.0 + 0.2 * step, S);
    const double S_kept[3] = {S[33], S[34], S[35]};
    PTTSTR(w.mstru, "dXWakMax", 4.375, 0, w.e);
    std::vector<std::vector<double>> kept;
    for (const auto& a : StateWork::kArrays) kept.push_back(w.array(a.name));
    keep_controller_state(w.ws.IW(), w.ws.RW());
    const std::vector<double> uninterrupted = baseline_call(0.4, 123.8, S);

    // a new process: the controller's private state from the start of a run, the arrays as the
    // structure data hold them
    reset_run_state();
    w.scramble();
    PTTSTR(w.mstru, "dXWakMax", 6.5, 0, w.e); // the value at the stored run's end
    EXPECT_TRUE(resume_controller_state(w.ws.IW(), w.ws.RW(), testing::Listing::LPU));
    EXPECT_EQ(GTTSTR(w.mstru, "dXWakMax", 0, w.e), 4.375);
    for (std::size_t k = 0; k < kept.size(); ++k) EXPECT_EQ(w.array(StateWork::kArrays[k].name), kept[k]) << k;
    double S2[50] = {};
    S2[19] = 122.9096;
    std::copy(S_kept, S_kept + 3, S2 + 33);
    EXPECT_EQ(baseline_call(0.4, 123.8, S2), uninterrupted);
    reset_run_state();
}

// Nothing is put back from a CTRLSTAT that holds no state, or one whose kept words are not those of
// this run's arrays; a CTRLSTAT too short for the state keeps nothing.
TEST(ControllerRestart, NothingPutBackWithoutAFittingState) {
    {
        StateWork w;
        w.scramble();
        EXPECT_FALSE(resume_controller_state(w.ws.IW(), w.ws.RW(), testing::Listing::LPU));
        EXPECT_EQ(w.array("TMAGDAT"), std::vector<double>(30, -7.0));
    }
    {
        StateWork w;
        keep_controller_state(w.ws.IW(), w.ws.RW());
        ar_ref<double>(w.ws.IW(), w.ws.RW(), "CTRLSTAT")(2) += 1.0; // another count of kept words
        w.scramble();
        EXPECT_FALSE(resume_controller_state(w.ws.IW(), w.ws.RW(), testing::Listing::LPU));
        EXPECT_EQ(w.array("CTRLDATA"), std::vector<double>(120, -7.0));
    }
    {
        StateWork w(StateWork::kFull - 1);
        keep_controller_state(w.ws.IW(), w.ws.RW());
        EXPECT_EQ(w.array("CTRLSTAT")[0], 0.0);
        w.scramble();
        EXPECT_FALSE(resume_controller_state(w.ws.IW(), w.ws.RW(), testing::Listing::LPU));
    }
    reset_run_state();
}

} // namespace
} // namespace zerin

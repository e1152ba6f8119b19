/*
 * Runs the type-4 control records of CTRLDATA, once for set-up and then step by step. CTR_0200
 * bounds each record and passes it to CTR_1410, which has CTR_1411 gather the inputs and then
 * calls the built-in scenarios, an external controller or the fault routines. What must last
 * between steps (skip counter, lag ring, storage S, controller handle) lives in the record itself,
 * so "INI" has to fill those words before the first step. A step without a controller call leaves
 * the previous demands standing.
 */
#include "loads/wind/control/controller_step.hpp"

#include "common/control_blocks.hpp"
#include "common/files.hpp"
#include "common/nearest_integer.hpp"
#include "common/text_utils.hpp"
#include "input/input_value_keys.hpp"
#include "loads/wind/control/control_common.hpp"
#include "loads/wind/control/controller_exchange.hpp"
#include "loads/wind/control/scenario_controller.hpp"
#include "loads/wind/wind_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/turbine_controller.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

#include "common/constants.hpp"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace zerin {

namespace {

constexpr int kIO = 100; // room of the input and output vectors

// Block starts of a type-4 record and its length; false when they do not describe one.
struct Blocks {
    int L1 = 0, L2 = 0, L3 = 0, L4 = 0, len = 0;
};

// Words 2 to 5 hold 1-based block starts and word L1+27 the total length, which is read only after
// L1 has passed its test. The distances tested are the rooms used below: 47 words from L1, 128
// from L2, 100 from L3. The tightest header is thus L1 = 7, L2 = 54, L3 = 182, L4 = 282.
bool blocks(const double* REC, Blocks& b) {
    b.L1 = nint_code(REC[1]);
    b.L2 = nint_code(REC[2]);
    b.L3 = nint_code(REC[3]);
    b.L4 = nint_code(REC[4]);
    if (b.L1 < 7 || b.L1 + 46 >= b.L2) return false;
    b.len = nint_code(REC[b.L1 + 27 - 1]);
    return b.L2 + 127 < b.L3 && b.L3 + 99 < b.L4 && b.L4 <= b.len;
}

// The lag buffer of NLAG slots and NOUT outputs fits the record.
bool lag_fits(const Blocks& b, int nlag, int nout) {
    // The ring takes (nlag+1)/2 words from L4 and the delayed outputs start at L4 + nlag/2 + 1.
    // With nlag = 5 and nout = 4 the ring fills L4 to L4+2, the outputs L4+3 to L4+22, and the
    // test asks for a length of at least L4+23.
    return nlag >= 0 && static_cast<std::int64_t>(nlag) * nout + b.L4 + nlag / 2 + 1 <= b.len;
}

} // namespace

void CTR_0200(std::int32_t* IW, double* RW, std::string_view OP, double TIME, double DT, int LPU, int& IERR) {
    const std::string head = "*** ERROR IN CTR_0200 ***";
    const Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    int e = 0;
    const int ncontrol = GTSTRU(mstru.data(), key::nControl, LPU, e);
    const int mx = GTSTRU(mstru.data(), key::MxCtrlPr, LPU, e);
    const int mxocc = GTSTRU(mstru.data(), key::MxOccPr, LPU, e);
    if (e != 0) return ctr_fail(LPU, head, IERR);
    if (ncontrol < 1) return;
    Ref1<double> ctrl = ar_ref<double>(IW, RW, "CTRLDATA");
    if (mx < 1 || static_cast<std::int64_t>(ncontrol) * mx > ar_len(IW, "CTRLDATA"))
        return ctr_fail(LPU, head, IERR);
    // The list is optional, and a null pointer handed on means no occurrence. Word 1 counts the
    // active records, and a header of the same size precedes them, so 3 records of 10 words need
    // 40 words.
    const Ref1<double> occ = ar_opt<double>(IW, RW, "OCC_PACK");
    // the active action records must lie inside the packed list
    if (occ && (mxocc < 1 || (static_cast<std::int64_t>(std::max(0, nint_code(occ(1)))) + 1) * mxocc >
                                 ar_len(IW, "OCC_PACK")))
        return ctr_fail(LPU, head, IERR);
    for (int c = 1; c <= ncontrol; ++c) {
        double* rec = &ctrl(static_cast<std::int64_t>(c - 1) * mx + 1);
        const int type = nint_code(rec[0]);
        if (type >= 1 && type <= 3) continue;
        if (type != 4) return ctr_fail(LPU, head, IERR);
        // the record must hold what its header says
        if (nint_code(rec[5]) - 1 > mx) return ctr_fail(LPU, head, IERR);
        int ec = 0;
        CTR_1410(OP, rec, TIME, DT, mxocc, occ ? occ.data() : nullptr, LPU, ec);
        if (ec != 0) return ctr_fail(LPU, head, IERR);
    }
}

void CTR_1410(std::string_view OP, double* REC, double TIME, double DT, int MXOCCPR, const double* OCC,
              int LPU, int& IERR) {
    const std::string head = "*** ERROR IN CTR_1410 ***";
    if (nint_code(REC[0]) != 4)
        return ctr_fail(LPU, head + "\n*** Illegel Control Type:" + ed::I(nint_code(REC[0]), 8), IERR);
    Blocks b;
    if (!blocks(REC, b)) return ctr_fail(LPU, head, IERR);
    auto w = [&](int k) -> double& { return REC[k - 1]; };
    const int R = nint_code(w(b.L1 + 22));
    double* S = &w(b.L3 + 50);
    double inp[kIO] = {}, out[kIO] = {};
    int nin = 0, nout = 0;
    std::string msg(256, ' ');
    if (OP.substr(0, 3) == "INI") {
        // -- call schedule and lag --
        // the schedule counts time increments: one that is not positive gives no schedule
        if (!(DT > 0.0))
            return ctr_fail(LPU, head + "\n*** Time increment not positive:" + ed::E(DT, 12, 4), IERR);
        const double commint = w(b.L1 + 23);
        // Rounds the specified interval to whole time steps, at least one. For DT = 0.04 and 0.09
        // specified, 2.25 becomes 2 steps and dtc 0.08. The lag counts controller calls, not time
        // steps, so a lag of 0.25 gives 3 slots.
        const int nskp = std::max(1, nint_code(std::max(commint, DT) / DT));
        const double dtc = nskp * DT;
        const int nlag = nint_code(w(b.L1 + 21) / dtc);
        // the ring and the delayed outputs must lie inside the record
        if (!lag_fits(b, nlag, 4)) return ctr_fail(LPU, head, IERR);
        // These words must be set before the CTR_1411 call below, which hands dtc (L3+28) to
        // routines 1 and 3 as their first set-up value.
        w(b.L3 + 26) = nskp;
        w(b.L3 + 27) = 0.0;
        w(b.L3 + 28) = dtc;
        w(b.L3 + 29) = nlag;
        // the slot ring: NLAG integers, two per word
        std::fill(&w(b.L4), &w(b.L4) + (nlag + 1) / 2, 0.0);
        const int lto = LUNITS.LTO;
        unit_write(lto, "");
        unit_write(lto, " Specified  dTContr :" + ed::F(commint, 10, 3));
        unit_write(lto, " Computed   dTContr :" + ed::F(dtc, 10, 3));
        unit_write(lto, " nSkpCall           :" + ed::I(nskp, 10));
        unit_write(lto, " nLag               :" + ed::I(nlag, 10));
        // -- input-file and output names --
        std::string infile(256, ' ');
        {
            std::int32_t codes[256];
            std::memcpy(codes, &w(b.L2), sizeof codes);
            int e = 0;
            INT2CH(infile, codes, 256, LPU, e);
        }
        if (rtrim(infile).empty()) {
            WRPRMT(lto, "Give discon input  file             :  ");
            std::string answer;
            // end of input: no name, so no controller
            if (unit_read(5, answer) != 0 || rtrim(answer).empty())
                return ctr_fail(LPU, head + "\n*** No controller input file given", IERR);
            infile = answer.substr(0, 256);
        }
        infile = std::string(rtrim(infile)) + '\0';
        const std::string outname = std::string("discon.out") + '\0';
        S[0] = 50.0;
        int e = 0;
        CTR_1411("INI", REC, TIME, nin, inp, kIO, S, LPU, e);
        if (e != 0) return ctr_fail(LPU, head, IERR);
        if (R == 2) {
            CTR_INI(R, TIME, S, nin, inp, nout, out, infile, outname, LPU, e);
            if (e != 0) return ctr_fail(LPU, head, IERR);
            w(b.L3 + 30) = 0.0;
            return;
        }
        int handle = 0, f = 0;
        Ctr_ExtLoad(R, 0, handle, f, msg);
        // Initialisation runs only after a successful load, and the handle is stored only when
        // both succeeded, since later step calls find the controller through word L3+30.
        if (f == 0) Ctr_ExtInit(handle, inp, nin, infile, S, f, msg);
        if (f != 0) return ctr_fail(LPU, head, IERR);
        w(b.L3 + 30) = handle;
        return;
    }
    // -- per-step call --
    const bool occurrence = OCC != nullptr && nint_code(OCC[0]) > 0;
    // During an occurrence the operation becomes OCC whatever the caller asked for. Both the input
    // list and the routine called below change with it, and an external controller is not stepped.
    const std::string_view op = occurrence ? std::string_view("OCC") : OP;
    int e = 0;
    CTR_1411(op, REC, TIME, nin, inp, kIO, S, LPU, e);
    if (e != 0) return ctr_fail(LPU, head, IERR);
    // A -1 in L3+15 forces a call without touching the counter, and is replaced by 1 below so that
    // it works once. Otherwise every nskp-th step calls: with nskp = 2 the counter goes to 1
    // (return), then to 2, which calls and resets it to 0.
    if (nint_code(w(b.L3 + 15)) != -1) {
        int c = nint_code(w(b.L3 + 27)) + 1;
        const bool call = c >= nint_code(w(b.L3 + 26));
        if (call) c = 0;
        w(b.L3 + 27) = c;
        if (!call) return;
    }
    nout = 4;
    w(b.L3 + 15) = 1.0;
    if (occurrence) {
        CTR_OCC(R, TIME, S, nin, inp, nout, out, OCC, MXOCCPR, LPU, e);
    } else if (R == 2) {
        CTR_SIM(R, TIME, S, nin, inp, nout, out, "", "", LPU, e);
    } else {
        int f = 0;
        Ctr_ExtStep(nint_code(w(b.L3 + 30)), TIME, inp, nin, out, kIO, nout, S, f, msg);
        // the demands are outputs 1 to 4: fewer is a controller failure, more than the room a fault
        if (f != 0 || nout < 4 || nout > kIO) return ctr_fail(LPU, head, IERR);
        Ctr_Discon2Post(REC, TIME, nout, out, LPU, e);
    }
    if (e != 0) return ctr_fail(LPU, head, IERR);
    // -- output delay --
    const int nlag = nint_code(w(b.L3 + 29));
    // Set-up tested the room for 4 outputs, but an external controller may return up to 100: 3
    // slots then need 300 words instead of 12.
    if (!lag_fits(b, nlag, nout)) return ctr_fail(LPU, head, IERR);
    // Fewer than two slots means no delay. The integers are copied out in whole words (5 slots
    // give 6 integers, 3 words) and copied back so that changes to the ring last until the next
    // call.
    if (nlag >= 2) {
        std::vector<std::int32_t> ring(static_cast<std::size_t>(nlag + 1) / 2 * 2, 0);
        std::memcpy(ring.data(), &w(b.L4), ring.size() * sizeof(std::int32_t));
        Ctr_LagBuf00(nlag, ring.data(), &w(b.L4 + nlag / 2 + 1), nout, out, LPU, e);
        std::memcpy(&w(b.L4), ring.data(), ring.size() * sizeof(std::int32_t));
    }
    w(b.L3 + 8) = out[0];
    for (int k = 0; k < 4; ++k) w(b.L3 + 16 + k) = out[k];
}

// The called routines read these values by position, so a list and its reader must change
// together. MAXIN must be at least 19 because routine 1 has the longest list. An operation other
// than INI, SIM or OCC leaves NIN and INP untouched without an error.
void CTR_1411(std::string_view OP, const double* REC, double, int& NIN, double* INP, int MAXIN,
              const double* S, int LPU, int& IERR) {
    const std::string head = "*** ERROR IN CTR_1411 ***";
    if (nint_code(REC[0]) != 4)
        return ctr_fail(LPU, head + "\n*** Illegel Control Type:" + ed::I(nint_code(REC[0]), 8), IERR);
    Blocks b;
    if (!blocks(REC, b) || MAXIN < 19) return ctr_fail(LPU, head, IERR);
    auto w = [&](int k) { return REC[k - 1]; };
    const int L1 = b.L1, L3 = b.L3;
    const int R = nint_code(w(L1 + 22));
    const std::string op(OP.substr(0, std::min<std::size_t>(OP.size(), 3)));
    auto take = [&](std::initializer_list<double> v) {
        NIN = 0;
        for (double x : v) INP[NIN++] = x;
    };
    auto from_l3 = [&](std::initializer_list<int> offsets) {
        NIN = 0;
        for (int k : offsets) INP[NIN++] = w(L3 + k);
    };
    const double rad = kPi5 / 180.0;
    if (op == "INI") {
        if (R == 1 || R == 3) {
            take({w(L3 + 28), w(L1 + 31) * rad, w(L1 + 32) * rad, w(L1 + 33), w(L1 + 34), 0.0, w(L1 + 35),
                  w(L1 + 24), w(L1 + 25), w(L1 + 26), w(L1 + 29), 1.0});
        } else if (R == 2) {
            // CTR_4200 passes over the first value and copies the other eleven, a point count and
            // five pairs, to S words 23 to 33.
            take({0.0, w(L1 + 36)});
            for (int k = 37; k <= 46; ++k) INP[NIN++] = w(L1 + k);
        }
        return;
    }
    if (op != "SIM" && op != "OCC") return;
    if (R == 1) {
        from_l3({1, 2, 3, 25, 9, 24, 10, 11, 20, 12, 4, 5, 6, 21, 22, 23, 13, 0, 14});
    } else if (R == 2) {
        // The scenario in S word 2 decides the list, as each reader has its own positions:
        // CTR_4201 takes u from its second input, CTR_4202 from its fifth, and CTR_4204 reads the
        // speed alone.
        const int scen = nint_code(S[1]);
        if (scen != 1 && scen != 2 && scen != 4)
            return ctr_fail(LPU, head + "\n*** Illegel ULS scenario:" + ed::I(scen, 8), IERR);
        if (op == "OCC") {
            from_l3({9, 1, 2, 3, 20});
            INP[NIN++] = w(L1 + 23);
        } else if (scen == 1) {
            from_l3({9, 20});
        } else if (scen == 2) {
            from_l3({9, 1, 2, 3, 20});
        } else {
            from_l3({9});
        }
    } else if (R == 3) {
        from_l3({1, 2, 3, 25, 9, 24, 10, 11, 20, 12, 13, 31, 0});
        if (op == "OCC") {
            // With these four the list reaches the 17 values that CTR_5100 asks for, read there as
            // inputs 14 to 17.
            INP[NIN++] = w(L1 + 32) * rad / rad; // the maximum pitch in degrees, through radians
            INP[NIN++] = w(L1 + 29);
            INP[NIN++] = w(L1 + 23);
            INP[NIN++] = w(L1 + 30);
        }
    } else {
        return ctr_fail(LPU, head + "\n*** Illegel Routine     :" + ed::I(R, 8), IERR);
    }
}

void Ctr_Discon2Post(const double* REC, double TIME, int NOUT, double* OUT, int LPU, int& IERR) {
    Blocks b;
    if (!blocks(REC, b) || NOUT < 4) return ctr_fail(LPU, "*** ERROR IN Ctr_Discon2Post ***", IERR);
    auto w = [&](int k) { return REC[k - 1]; };
    const double rad = kPi5 / 180.0;
    // -- start-up pitch while the controller demands none --
    if (TIME < 60.0 && OUT[0] < 1.0e-6) {
        // Blade 1 alone decides, yet all three angles are replaced: at 20 s the demand is 10
        // degrees, from 30 to 60 s it is 2. The limits come afterwards so that they hold for these
        // angles too.
        const double deg = TIME < 15.0 ? 50.0 : TIME < 25.0 ? 10.0 : TIME < 30.0 ? 5.0 : 2.0;
        for (int k = 0; k < 3; ++k) OUT[k] = deg * rad;
    }
    // -- pitch limits --
    const double lo = w(b.L1 + 31) * rad, hi = w(b.L1 + 32) * rad;
    for (int k = 0; k < 3; ++k) OUT[k] = std::min(std::max(OUT[k], lo), hi);
    // -- torque at low generator speed --
    const double omega = w(b.L3 + 9), smin = w(b.L1 + 24);
    if (omega < smin && OUT[3] > 1.0e-6) {
        // The window runs from 0.9 to 1.01 times smin, 90 to 101 for smin = 100, while this branch
        // already ends at smin.
        OUT[3] *= ctr_ramp(omega, static_cast<double>(0.9f) * smin, static_cast<double>(1.01f) * smin);
        if (TIME < 30.0) OUT[3] = -(1.0 - ctr_ramp(TIME, 0.0, 30.0)) * w(b.L1 + 29);
    }
}

} // namespace zerin

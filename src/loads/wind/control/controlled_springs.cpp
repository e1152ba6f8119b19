/*
 * Adds the forces of springs driven by a time history or a controller to the global force vector.
 * Load_SprForce walks the elements and picks a routine from the type in word 1 of the element's
 * SPRFRC record. That routine gives spring_force a driver, which turns a driver number into one
 * local component through TimHist_Val, CTR_1200, CTR_1300 or CTR_1400. spring_force rotates the
 * six components and adds only their change, so the record must keep its words from call to call.
 * The type-3 actuator also keeps state in its control record and in CTR1300.
 */
#include "loads/wind/control/controlled_springs.hpp"

#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/files.hpp"
#include "common/kernels.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "common/time_history.hpp"
#include "input/input_value_keys.hpp"
#include "loads/wind/control/control_common.hpp"
#include "loads/wind/control/controller_exchange.hpp"
#include "loads/wind/wind_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace zerin {

namespace {

// In use only during the set-up call of CTR_1300, which closes it as soon as the pairs are read.
constexpr int kParUnit = 31; // unit of the exchange parameter file
constexpr int kMaxPar = 200; // exchange pairs the parameter file may give

// What the type-3 actuator keeps between calls.
struct Ctr1300Saved {
    int elems[3] = {0, 0, 0};
    double demand[3] = {0.0, 0.0, 0.0};
    // Number of pairs in use in parIdx and parVal, filled by CTR_3011 and passed to CTR_3010 in
    // the set-up call.
    int npar = 0;
    int parIdx[kMaxPar] = {};
    double parVal[kMaxPar] = {};
    std::string infile, outfile, msg;
    std::string logname; // the actuator log; empty: no log
    int logunit = 0;     // its unit once opened
};
// All type-3 records share this block; the step flag, the step counter, the outputs and the lag
// buffer live in the control record instead.
RunBlock<Ctr1300Saved> CTR1300;

// A force type's driver: the value of local component K from driver number N and the previous value.
using Driver = void (*)(void* ctx, int K, int N, double PREV, double& VALUE, int& IERR);

// The part every force type shares: the six local values from DRIVE, their global change onto F.
void spring_force(const char* NAME, int IEL, const std::int32_t* MNPC, const std::int32_t* MPMNPC,
                  const double* TROT, double* F, double* REC, Driver DRIVE, void* CTX, int LPU, int& IERR) {
    // Word numbers are 1-based. Words 2 to 7 hold the history factors, 8 to 13 the global force
    // already applied, 14 to 19 the driver numbers and 20 to 25 the latest local values, so a
    // record needs at least 25 words.
    auto w = [&](int k) -> double& { return REC[k - 1]; };
    const std::string head = std::string("*** ERROR IN ") + NAME + " ***";
    auto fail = [&] {
        unit_write(LPU, head);
        --IERR;
    };
    for (int k = 1; k <= 6; ++k) {
        // A driver number below 1 leaves the component undriven: its value becomes 0, and any
        // force it gave before is taken out of F again through the difference below.
        const int n = nint_code(w(13 + k));
        double v = 0.0;
        if (n >= 1) {
            int e = 0;
            // Word 19 + k still holds the value of the previous call here. CTR_1300 and CTR_1400
            // pass it to their rate limit, so it may be overwritten only after the driver has
            // returned.
            DRIVE(CTX, k, n, w(19 + k), v, e);
            if (e != 0) return fail();
        }
        w(19 + k) = v;
    }
    // -- local to global: forces and moments by the transpose of the element's rotation --
    double g[6], W[3];
    // Works on a copy because the rotation replaces g, forces from place 1 and moments from place
    // 4, while the record must keep the local values for the next call.
    std::copy(&w(20), &w(20) + 6, g);
    int e = 0;
    VECTRA(TROT, g, W, 6, 3, 1, 2, LPU, e);
    if (e == 0) VECTRA(TROT, g, W, 6, 3, 4, 2, LPU, e);
    const int nn = MPMNPC[IEL] - MPMNPC[IEL - 1];
    // F has not been touched up to this point, so a failed driver, a failed rotation or a wrong
    // node count adds no part of a force.
    if (e != 0 || nn < 1 || nn > 2) return fail();
    double d[6];
    for (int c = 0; c < 6; ++c) {
        // F already carries the earlier changes, so only the difference goes in: with 100 applied
        // before and 130 now, F gains 30, and a repeated call with the same values adds 0.
        d[c] = g[c] - w(8 + c);
        w(8 + c) = g[c];
    }
    // MPMNPC holds 1-based starts into MNPC. With starts 1, 3, 5, element 2 has the nodes at
    // places 3 and 4; if the first of them is node 4, its six components begin at F[18].
    const int first = MNPC[MPMNPC[IEL - 1] - 1];
    double* f1 = F + 6 * static_cast<std::int64_t>(first - 1);
    if (nn == 1) {
        for (int c = 0; c < 6; ++c) f1[c] += d[c];
        return;
    }
    double* f2 = F + 6 * static_cast<std::int64_t>(MNPC[MPMNPC[IEL - 1]] - 1);
    for (int c = 0; c < 6; ++c) {
        // The two ends get equal and opposite changes, so the spring adds no net force to the
        // model; a positive component acts along its axis on the second node.
        f1[c] -= d[c];
        f2[c] += d[c];
    }
}

struct HistCtx {
    const double* REC;
    const double* TIMHST;
    int MXTHST, NTHIST;
    double TIME;
    int LPU;
};

struct CtrlCtx {
    int IEL;
    double* CTRLDATA;
    int MX, NCONTROL;
    double TIME, DT;
    const double* U;
    const double* TCOORD;
    int NNP;
    const std::int32_t* MNPEX;
    const std::int32_t* MNPC;
    const std::int32_t* MPMNPC;
    int LPU;
    // Force type of the spring, which selects the actuator; the actuator then checks the type in
    // the control record itself.
    int type;
};

void hist_driver(void* ctx, int K, int N, double, double& VALUE, int& IERR) {
    const HistCtx& c = *static_cast<HistCtx*>(ctx);
    if (N > c.NTHIST || c.TIMHST == nullptr) {
        ctr_trace(c.LPU, "*** Illegal time history :" + ed::I(N, 6));
        IERR = -1;
        return;
    }
    // The factor of component K stands in word K + 1, after the type. Histories lie MXTHST words
    // apart, so with 100 words each, history 3 starts at offset 200.
    VALUE = c.REC[K] * TimHist_Val(c.TIME, c.TIMHST + static_cast<std::int64_t>(c.MXTHST) * (N - 1), IERR);
}

void ctrl_driver(void* ctx, int, int N, double PREV, double& VALUE, int& IERR) {
    const CtrlCtx& c = *static_cast<CtrlCtx*>(ctx);
    if (N > c.NCONTROL) {
        ctr_trace(c.LPU, "*** Illegal control record:" + ed::I(N, 6));
        IERR = -1;
        return;
    }
    double* rec = c.CTRLDATA + static_cast<std::int64_t>(c.MX) * (N - 1);
    // the actuators read the record length from word L1+27: it must lie inside the record
    const int L1 = nint_code(rec[1]);
    // Type 2 is exempt because its word 2 is an algorithm code, not a block start. For the others,
    // L1 = 7 puts the length in word 34, which the actuators read before they check their blocks.
    if (c.type != 2 && (L1 < 6 || L1 + 28 > c.MX)) {
        ctr_trace(c.LPU, "*** Illegal control record:" + ed::I(N, 6));
        IERR = -1;
        return;
    }
    if (c.type == 2)
        CTR_1200(VALUE, rec, c.MNPC, c.MPMNPC, c.MNPEX, c.U, c.TCOORD, c.NNP, c.LPU, IERR);
    else if (c.type == 3)
        CTR_1300(c.IEL, VALUE, rec, PREV, c.TIME, c.DT, c.LPU, IERR);
    else
        CTR_1400(c.IEL, VALUE, rec, PREV, c.TIME, c.DT, c.LPU, IERR);
}

// A code word of a controller row (0-based) with its accepted range and the line that names it when it
// lies outside, followed by its value when SHOWN.
struct ControlCodeWord {
    int word;
    int lo, hi;
    const char* text;
    bool shown;
};
// The code words of a displacement-feedback controller (type 2): type, algorithm, input and output
// control, displacement type.
constexpr ControlCodeWord kFeedbackCodes[] = {
    {0, 2, 2, "*** Illegel Control Type:", true},     {1, 1, 1, "*** Illegel Algorith.   :", true},
    {2, 1, 1, "*** Illegel Inp/out control", false},  {3, 2, 2, "*** Illegel Inp/out control", false},
    {4, 1, 2, "*** Illegel Disp Type   :", true},
};

// The force of a spring driven by a turbine controller of type TYPE (3: external, 4: commands file).
void turbine_spring_force(const char* NAME, int TYPE, int IEL, const std::int32_t* MNPC,
                          const std::int32_t* MPMNPC, const double* TROT, double* F, double* REC, double* CTRLDATA,
                          int MXCTRLPR, int NCONTROL, double TIME, double DT, int LPU, int& IERR) {
    // The displacement and node pointers stay null because only CTR_1200 is given them, and
    // ctrl_driver calls it for type 2 alone.
    CtrlCtx c{IEL,     CTRLDATA, MXCTRLPR, NCONTROL, TIME,   DT,  nullptr,
              nullptr, 0,        nullptr,  MNPC,     MPMNPC, LPU, TYPE};
    spring_force(NAME, IEL, MNPC, MPMNPC, TROT, F, REC, ctrl_driver, &c, LPU, IERR);
}

// Block starts L1, L3, L4 of a turbine record and its length word; false when they do not fit MX.
bool turbine_blocks(const double* REC, int MX, int& L1, int& L3, int& L4) {
    // The three starts are set even when the answer is false, so use them only after a true. With
    // starts 7, 101, 229 and 329, the L3 test needs 264 words and the L4 test 329.
    L1 = nint_code(REC[1]);
    L3 = nint_code(REC[3]);
    L4 = nint_code(REC[4]);
    return L1 >= 6 && L1 + 28 <= MX && L3 >= 6 && L3 + 35 <= MX && L4 >= 6 && L4 <= MX;
}

// Place (1 to 3) of element IEL among the record's first word-L1 pitch elements; 0 when not listed.
int blade_index(const double* REC, int L1, int IEL) {
    // The cap of 3 keeps the place inside the three-entry arrays of CTR1300. With L1 = 7 the count
    // is in word 7 and the elements in words 8 to 10; an element listed twice gets its first
    // place.
    const int n = std::min(3, nint_code(REC[L1 - 1]));
    for (int i = 1; i <= n; ++i)
        if (nint_code(REC[L1 + i - 1]) == IEL) return i;
    return 0;
}

// Reads one answer after PROMPT; false at the end of input.
bool ask(std::string_view PROMPT, std::string& ANSWER) {
    WRPRMT(LUNITS.LTO, PROMPT);
    if (unit_read(5, ANSWER) != 0) return false;
    // Trailing blanks are cut off. A line of blanks becomes an empty answer and still returns
    // true; only a failed read returns false.
    const std::size_t e = ANSWER.find_last_not_of(' ');
    ANSWER = e == std::string::npos ? std::string() : ANSWER.substr(0, e + 1);
    return true;
}

} // namespace

void ctr1300_set_log(const char* NAME) {
    // Takes effect until the log is opened; after that a new name does not move the open log,
    // though an empty one stops the writing. NAME must not be null.
    CTR1300->logname = NAME;
}

void SpriForce01(int IEL, const std::int32_t* MNPC, const std::int32_t* MPMNPC, const double* TROT, double* F,
                 double* REC, const double* TIMHST, int MXTHST, int NTHIST, double TIME, int LPU, int& IERR) {
    HistCtx c{REC, TIMHST, MXTHST, NTHIST, TIME, LPU};
    spring_force("SpriForce01", IEL, MNPC, MPMNPC, TROT, F, REC, hist_driver, &c, LPU, IERR);
}

void SpriForce02(int IEL, const std::int32_t* MNPC, const std::int32_t* MPMNPC, const double* TROT, double* F,
                 double* REC, double* CTRLDATA, int MXCTRLPR, int NCONTROL, double TIME, const double* U,
                 const double* TCOORD, int NNP, const std::int32_t* MNPEX, int LPU, int& IERR) {
    // The time increment is 0 because the type-2 path does not pass it on to CTR_1200.
    CtrlCtx c{IEL, CTRLDATA, MXCTRLPR, NCONTROL, TIME, 0.0, U, TCOORD, NNP, MNPEX, MNPC, MPMNPC, LPU, 2};
    spring_force("SpriForce02", IEL, MNPC, MPMNPC, TROT, F, REC, ctrl_driver, &c, LPU, IERR);
}

void SpriForce03(int IEL, const std::int32_t* MNPC, const std::int32_t* MPMNPC, const double* TROT, double* F,
                 double* REC, double* CTRLDATA, int MXCTRLPR, int NCONTROL, double TIME, double DT, int LPU,
                 int& IERR) {
    turbine_spring_force("SpriForce03", 3, IEL, MNPC, MPMNPC, TROT, F, REC, CTRLDATA, MXCTRLPR, NCONTROL, TIME,
                         DT, LPU, IERR);
}

void SpriForce04(int IEL, const std::int32_t* MNPC, const std::int32_t* MPMNPC, const double* TROT, double* F,
                 double* REC, double* CTRLDATA, int MXCTRLPR, int NCONTROL, double TIME, double DT, int LPU,
                 int& IERR) {
    turbine_spring_force("SpriForce04", 4, IEL, MNPC, MPMNPC, TROT, F, REC, CTRLDATA, MXCTRLPR, NCONTROL, TIME,
                         DT, LPU, IERR);
}

void CTR_1200(double& VALUE, const double* REC, const std::int32_t*, const std::int32_t*,
              const std::int32_t* MNPEX, const double* U, const double*, int NNP, int LPU, int& IERR) {
    const std::string head = "*** ERROR IN CTR_1200 ***\n";
    int w[10];
    // The first five words are codes checked against kFeedbackCodes. A single displacement then
    // uses words 6 to 8 (node, dof, factor), a difference words 6 to 10 (node and dof twice,
    // factor).
    for (int i = 0; i < 10; ++i) w[i] = nint_code(REC[i]);
    for (const ControlCodeWord& c : kFeedbackCodes)
        if (w[c.word] < c.lo || w[c.word] > c.hi)
            return ctr_fail(LPU, head + c.text + (c.shown ? ed::I(w[c.word], 8) : std::string()), IERR);
    // U(dof, node) of an external node ID; false (with the trace) when the ID or dof is not in the model
    auto disp = [&](int id, int dof, double& u) {
        const int node = id >= 1 ? LOCINT(id, MNPEX, NNP) : 0;
        if (node < 1) {
            ctr_fail(LPU, head + "*** Illegel Node ID     :" + ed::I(id, 8), IERR);
            return false;
        }
        if (dof < 1 || dof > 6) {
            ctr_fail(LPU, head + "*** Illegel Dof         :" + ed::I(dof, 8), IERR);
            return false;
        }
        // U holds six values per node in internal order, so dof 2 of internal node 3 is U[13].
        u = U[6 * static_cast<std::int64_t>(node - 1) + dof - 1];
        return true;
    };
    double u1 = 0.0, u2 = 0.0;
    if (w[4] == 1) {
        if (!disp(w[5], w[6], u1)) return;
        VALUE = w[7] * u1;
    } else {
        // both nodes are checked, as in the single form
        if (!disp(w[5], w[6], u1) || !disp(w[7], w[8], u2)) return;
        // Second displacement minus first: 0.1 and 0.3 with a factor of 5 give 1.0.
        VALUE = w[9] * (u2 - u1);
    }
}

void CTR_1400(int IEL, double& VALUE, double* REC, double PREV, double, double, int LPU, int& IERR) {
    const std::string head = "*** ERROR IN CTR_1400 ***";
    if (nint_code(REC[0]) != 4)
        return ctr_fail(LPU, head + "\n*** Illegel Control Type:" + ed::I(nint_code(REC[0]), 8), IERR);
    int L1 = 0, L3 = 0, L4 = 0;
    // Reads word L1 + 27 before any block is checked, so a caller must already have made sure that
    // it lies inside the record, as ctrl_driver does.
    const int mx = nint_code(REC[nint_code(REC[1]) + 26]);
    if (!turbine_blocks(REC, mx, L1, L3, L4)) return ctr_fail(LPU, head, IERR);
    auto w = [&](int k) { return REC[k - 1]; };
    const int i = blade_index(REC, L1, IEL);
    VALUE = 0.0;
    // An element that is not on the pitch list gets a value of 0 and no error.
    if (i == 0) return;
    int e = 0; // a rate limit of a difference: Ctr_RateLim00 never fails
    // Words go by place in the list: the second listed element uses words L3 + 2 and L3 + 17.
    Ctr_RateLim00(VALUE, w(L3 + i), w(L3 + 15 + i), PREV, 0.0, 0.0, w(L1 + 17), w(L1 + 18), LPU, e);
}

void CTR_1300(int IEL, double& VALUE, double* REC, double PREV, double TIME, double DT, int LPU, int& IERR) {
    const std::string head = "*** ERROR IN CTR_1300 ***";
    if (nint_code(REC[0]) != 3)
        return ctr_fail(LPU, head + "\n*** Illegel Control Type:" + ed::I(nint_code(REC[0]), 8), IERR);
    int L1 = 0, L3 = 0, L4 = 0;
    const int mx = nint_code(REC[nint_code(REC[1]) + 26]);
    if (!turbine_blocks(REC, mx, L1, L3, L4)) return ctr_fail(LPU, head, IERR);
    auto w = [&](int k) -> double& { return REC[k - 1]; };
    Ctr1300Saved& s = *CTR1300;
    bool consult = false;
    int status = 1;
    // Word L3 + 15 is the step flag: -1 asks for the set-up, 0 marks a new load step and 1 says
    // the step is already dealt with. It has to be put back to 0 for each new step, or the
    // controller is not consulted again.
    if (nint_code(w(L3 + 15)) == -1) {
        // -- first call: the controller's files and the exchange set-up --
        w(L3 + 15) = 0.0;
        std::string par;
        if (!ask("Give discon input  file             :  ", s.infile) ||
            !ask("Give discon output file             :  ", s.outfile))
            return ctr_fail(LPU, head + "\n*** No file name given", IERR);
        // Repeats until a file opens; the end of input is the other way out, so a run without a
        // terminal stops here with an error instead of looping.
        for (;;) {
            if (!ask("Give SWAP parameter file            :  ", par))
                return ctr_fail(LPU, head + "\n*** No file name given", IERR);
            int e = 0;
            OPNSEQ(par, kParUnit, 1, e);
            if (e == 0) break;
            unit_write(LUNITS.LTO, "*** ERROR Opening File:" + par);
            unit_write(LUNITS.LTO, "      Try once more !");
        }
        int e = 0;
        CTR_3011(s.npar, s.parIdx, s.parVal, kMaxPar, kParUnit, LPU, e);
        unit_close(kParUnit);
        if (e != 0) return ctr_fail(LPU, head, IERR);
        double o1 = 0.0;
        s.msg.assign(256, ' ');
        // Set-up call: the pairs from the parameter file go in, no outputs are asked for, and o1
        // brings back the time step the controller wants.
        CTR_3010(s.npar, s.parIdx, s.parVal, 0, nullptr, &o1, s.infile, s.msg, s.outfile, LPU, e);
        if (e != 0) return ctr_fail(LPU, s.msg, IERR);
        // Written as a negation so that a NaN is refused along with zero and negative values,
        // before DT is used as a divisor.
        if (!(DT > 0.0))
            return ctr_fail(LPU, head + "\n*** Time increment not positive:" + ed::E(DT, 12, 4), IERR);
        // The controller can run no finer than the load steps, and only at whole multiples of
        // them. With DT = 0.025 and o1 = 0.1, nskp is 4 and dtc 0.1, and a lag of 0.5 in word L1 +
        // 21 gives nlag = 5; with o1 = 0.01, nskp is 1.
        const double X = std::max(o1, DT);
        const int nskp = std::max(1, nint_code(X / DT));
        const double dtc = nskp * DT;
        const int nlag = nint_code(w(L1 + 21) / dtc);
        // The buffer takes a ring of nlag integers packed two to a word, then four values per lag
        // step. With nlag = 5 and L4 = 329 the values start at word 332 and end at 351, and the
        // test asks for 352. The 64-bit product keeps a large lag from overflowing.
        if (nlag < 0 || static_cast<std::int64_t>(nlag) * 4 + L4 + nlag / 2 + 1 > mx)
            return ctr_fail(LPU, head + "\n*** Lag buffer beyond the record:" + ed::I(nlag, 8), IERR);
        w(L3 + 26) = nskp;
        w(L3 + 27) = 0.0;
        w(L3 + 28) = dtc;
        w(L3 + 29) = nlag;
        // A real zero has all bits clear, so this also sets the packed 32-bit integers of the ring
        // to 0.
        std::fill(&w(L4), &w(L4) + (nlag + 1) / 2, 0.0);
        const int lto = LUNITS.LTO;
        unit_write(lto, " Specified  dTContr   :" + ed::E(o1, 12, 4));
        unit_write(lto, " Computed   dTContr   :" + ed::E(dtc, 12, 4));
        unit_write(lto, " nSkpCall             :" + ed::I(nskp, 8));
        unit_write(lto, " nLag                 :" + ed::I(nlag, 8));
        // The set-up goes straight on to a first consultation in the same call, marked for the
        // controller by status 0.
        consult = true;
        status = 0;
    } else if (nint_code(w(L3 + 15)) == 0) {
        // -- a new load step: consult every nSkpCall steps --
        w(L3 + 27) += 1.0;
        if (nint_code(w(L3 + 27)) >= nint_code(w(L3 + 26))) {
            w(L3 + 27) = 0.0;
            consult = true;
        } else {
            // Closes the step without consulting, so that the other pitch elements and repeated
            // evaluations do not count the same step twice.
            w(L3 + 15) = 1.0;
        }
    }
    if (consult) {
        w(L3 + 15) = 1.0;
        // Entry idx[k] of the exchange is filled from word L3 + word[k]: entry 20, for example,
        // takes word L3 + 9. The two tables must stay in step.
        const int idx[24] = {1,  2,  3,  4,  5,  11,  20, 23, 24, 30, 31, 32,
                             33, 34, 37, 53, 60, 115, 27, 69, 70, 71, 21, 15};
        const int word[24] = {0, 0, 0,  1,  7, 8,  9,  10, 11, 4,  5,  6,
                              2, 3, 12, 13, 0, 14, 20, 21, 22, 23, 24, 25};
        double val[24];
        for (int k = 0; k < 24; ++k) val[k] = w(L3 + word[k]);
        // The first three zeros in the word table are only fillers; status, time and controller
        // step replace what was read there.
        val[0] = status;
        val[1] = TIME;
        val[2] = w(L3 + 28);
        const int oidx[4] = {42, 43, 44, 47};
        double out[4] = {};
        int e = 0;
        // Blanked before the call, so that a failure does not report text left from an earlier
        // one.
        s.msg.assign(256, ' ');
        CTR_3010(24, idx, val, 4, oidx, out, s.infile, s.msg, s.outfile, LPU, e);
        if (e != 0) {
            unit_write(LUNITS.LTO, " JERR = " + ed::I(e, 6));
            return ctr_fail(LPU, s.msg, IERR);
        }
        // The lag count comes from the record, not from a local of the set-up, so it is tested
        // against the record length again before the buffer is used.
        const int nlag = nint_code(w(L3 + 29));
        const int H = L4 + nlag / 2 + 1;
        if (nlag < 0 || static_cast<std::int64_t>(nlag) * 4 + H > mx)
            return ctr_fail(LPU, head + "\n*** Lag buffer beyond the record:" + ed::I(nlag, 8), IERR);
        // With a lag below 2 the outputs go on undelayed.
        if (nlag >= 2) {
            // The ring size is rounded up to an even count so that it fills whole words: 5 entries
            // take 6 integers, or 3 words. Copying out and back avoids reading the real words
            // through an integer pointer.
            std::vector<std::int32_t> ring(static_cast<std::size_t>(nlag + 1) / 2 * 2, 0);
            std::memcpy(ring.data(), &w(L4), ring.size() * sizeof(std::int32_t));
            Ctr_LagBuf00(nlag, ring.data(), &w(H), 4, out, LPU, e);
            std::memcpy(&w(L4), ring.data(), ring.size() * sizeof(std::int32_t));
        }
        // The first output also goes to word L3 + 8, which the tables above send back to the
        // controller as entry 11 at the next consultation.
        w(L3 + 8) = out[0];
        for (int k = 0; k < 4; ++k) w(L3 + 16 + k) = out[k];
        for (int k = 0; k < 3; ++k) s.demand[k] = out[k];
    }
    const int i = blade_index(REC, L1, IEL);
    VALUE = 0.0;
    if (i == 0) return;
    s.elems[i - 1] = IEL;
    // Right after a consultation both sources hold the same value; in the calls between, the
    // demand comes from the record.
    const double q = consult ? s.demand[i - 1] : w(L3 + 15 + i);
    int e = 0;
    Ctr_RateLim00(VALUE, w(L3 + i), q, PREV, 0.0, 0.0, w(L1 + 17), w(L1 + 18), LPU, e);
    // -- one line per evaluation on the actuator log --
    if (!s.logname.empty()) {
        // Opened at the first logged value and kept open. After a failed opening the unit goes
        // back to 0, so that nothing is written to a unit that was not opened.
        if (s.logunit == 0) {
            s.logunit = unit_free_highest();
            if (s.logunit == 0 || !open_fresh(s.logunit, s.logname)) {
                s.logunit = 0;
                return ctr_fail(LPU, head + "\n*** Cannot open file     : " + s.logname, IERR);
            }
        }
        // All listed pitch elements write to the same log, so three of them give three lines at
        // the same time, in the order they are evaluated.
        unit_write(s.logunit, ed::E(TIME, 14, 6) + ed::E(VALUE, 14, 6));
        unit_flush(s.logunit); // readable while the run goes on
    }
}

void Load_SprForce(std::int32_t* IW, double* RW, double* F, int NEL, double TIME, double DT, int LPU,
                   int& IERR) {
    auto fail = [&] {
        unit_write(LPU, "*** ERROR IN Load_SprForce ***");
        --IERR;
    };
    int e = 0;
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    const int mxs = GTSTRU(mstru, key::MxSprFrc, LPU, e);
    const int mxthst = GTSTRU(mstru, key::MXTHST, LPU, e);
    const int nnp = GTSTRU(mstru, key::NNP, LPU, e);
    const int ncontrol = GTSTRU(mstru, key::nControl, LPU, e);
    const int mxc = GTSTRU(mstru, key::MxCtrlPr, LPU, e);
    if (e != 0) return fail();
    const Ref1<double> sprfrc = ar_opt<double>(IW, RW, "SPRFRC");
    // A model without these records, or with records shorter than spring_force needs, has no
    // controlled forces; that is not an error.
    if (!sprfrc || mxs < 25 || static_cast<std::int64_t>(mxs) * NEL > ar_len(IW, "SPRFRC")) return;
    const Ref1<const std::int32_t> meltyp = ar_ref<const std::int32_t>(IW, RW, "MELTYP");
    const Ref1<const std::int32_t> mnpc = ar_ref<const std::int32_t>(IW, RW, "MNPC");
    const Ref1<const std::int32_t> mpmnpc = ar_ref<const std::int32_t>(IW, RW, "MPMNPC");
    const Ref1<const double> trot = ar_ref<const double>(IW, RW, "TROT");
    const Ref1<const double> timhst = ar_opt<const double>(IW, RW, "TIMHST");
    const Ref1<double> ctrl = ar_opt<double>(IW, RW, "CTRLDATA");
    // Counted from the array length: 2000 words at 100 per history give 20. Without the array the
    // count is 0 and hist_driver refuses every history number.
    const int nthist = timhst && mxthst > 0 ? static_cast<int>(ar_len(IW, "TIMHST") / mxthst) : 0;
    // The stated count is cut to what the array can hold. Without the array it is 0, so
    // ctrl_driver refuses a record number before it forms a pointer.
    const int nctl = ctrl && mxc > 0 ? std::min<std::int64_t>(ncontrol, ar_len(IW, "CTRLDATA") / mxc) : 0;
    // A name set earlier through ctr1300_set_log is kept; otherwise this is tried again in each
    // call until a name is found.
    if (CTR1300->logname.empty()) {
        const Ref1<const std::int32_t> pre = ar_opt<const std::int32_t>(IW, RW, "ICRPRE");
        std::string name;
        if (pre && prefix_file(pre.data(), ar_len(IW, "ICRPRE"), "_pitch_actuator.log", LPU, name))
            ctr1300_set_log(name.c_str());
    }
    for (int el = 1; el <= NEL; ++el) {
        const int t = meltyp(el);
        if (!is_curve_spring(t) && t != kSpringToGroundType && t != kSpudcanType) continue;
        // The references count from 1: with 25 words per record, element 3 starts at place 51. The
        // rotations go the same way, nine words per element.
        double* rec = &sprfrc(static_cast<std::int64_t>(el - 1) * mxs + 1);
        const int type = nint_code(rec[0]);
        const double* rot = &trot(9 * static_cast<std::int64_t>(el - 1) + 1);
        switch (type) {
        case 1:
            SpriForce01(el, mnpc.data(), mpmnpc.data(), rot, F, rec, timhst ? timhst.data() : nullptr, mxthst,
                        nthist, TIME, LPU, e);
            break;
        case 2: {
            // Displacements, coordinates and node IDs are fetched only here, as the other force
            // types do not use them.
            const Ref1<const double> u = ar_ref<const double>(IW, RW, "U");
            const Ref1<const double> coord = ar_ref<const double>(IW, RW, "TCOORD");
            const Ref1<const std::int32_t> mnpex = ar_ref<const std::int32_t>(IW, RW, "MNPEX");
            SpriForce02(el, mnpc.data(), mpmnpc.data(), rot, F, rec, ctrl.data(), mxc, nctl, TIME, u.data(),
                        coord.data(), nnp, mnpex.data(), LPU, e);
            break;
        }
        case 3:
            SpriForce03(el, mnpc.data(), mpmnpc.data(), rot, F, rec, ctrl.data(), mxc, nctl, TIME, DT, LPU,
                        e);
            break;
        case 4:
            SpriForce04(el, mnpc.data(), mpmnpc.data(), rot, F, rec, ctrl.data(), mxc, nctl, TIME, DT, LPU,
                        e);
            break;
        default:
            // Any other type code, 0 included, leaves the element without a controlled force.
            break;
        }
        // The first failing element ends the loop; the changes of the elements before it are
        // already in F and in their records.
        if (e != 0) return fail();
    }
}

} // namespace zerin

/*
 * Walks the elements in rank order and prints a block for a degree of freedom whose force-control
 * record refers to a time history or a control record. PRIECT first counts the controlled
 * elements, so that a model without them gets no heading, then hands those of kind 1 to 4 to Page,
 * which carries the arrays, the listing unit and the error words through the run. blocks()
 * branches on the kind, while displacement() and turbine() decode a control record and check its
 * references before printing their own lines. Integers are stored as reals and decoded by
 * nint_code; references count from 1, C++ indices from 0.
 */
#include "print/engine_control_page.hpp"

#include <string>

#include "common/nearest_integer.hpp"
#include "platform/edit.hpp"
#include "print/echo_lines.hpp"
#include "print/load_scenario_print.hpp"

namespace zerin {

using echo::e1p;
using echo::padded;
using echo::put;
using echo::skip;

namespace {

// A code outside 1 to 4 takes the last entry, so a bad code cannot index past the table.
std::string kind_text(int k) {
    static const char* const t[] = {" Predefined Time Dependent", " Displacement Dependent",
                                    " Wind Turbine Control (DISCON)", " General Turbine Control",
                                    " ..... Undefined ....."};
    return padded(t[k >= 1 && k <= 4 ? k - 1 : 4], 30);
}

std::string displacement_text(int t) {
    static const char* const s[] = {" Absolute Displacement", " Relative Displacement",
                                    " ..... Undefined ....."};
    return padded(s[t == 1 || t == 2 ? t - 1 : 2], 30);
}

std::string subtype_text(int s) {
    static const char* const t[] = {" DISCON", " ULSALS", " Undefined"};
    return padded(t[s == 1 || s == 2 ? s - 1 : 2], 10); // 0 or less counts as 4: undefined as well
}

// One page run: the arrays, the listing unit and the error counts.
struct Page {
    const ControlModel& M;
    int LPU;
    int& IERR;
    int scenario_error = 0; // the load scenario print's error word

    // The result is false in every case, so that a check can report and leave in one statement.
    bool fault(const char* WHAT, long long V) {
        echo::page_fault(LPU, "PRIECT", WHAT, V, IERR);
        return false;
    }
    // Column of internal element e, counted from 1. The widening to 64 bits comes before the
    // product, so that a large model does not overflow int.
    const double* sprfrc(int e) const { return M.SPRFRC + static_cast<std::int64_t>(M.MxSprFrc) * (e - 1); }
    const double* control(int r) const {
        return M.CTRLDATA + static_cast<std::int64_t>(M.MxCtrlPr) * (r - 1);
    }
    void line(const char* LABEL, const std::string& VALUE) { put(LPU, ed::X(10) + LABEL + VALUE); }
    // External number of internal element E (0 stays 0); false after an error for one out of range.
    bool element(int e, int& ext) {
        if (e == 0) return ext = 0, true;
        if (e < 1 || e > M.NEL) return fault("CTRLDATA: element index out of range        :", e);
        return ext = M.MELEX[e - 1], true;
    }
    bool node(int n, int& ext) {
        if (n == 0) return ext = 0, true;
        if (n < 1 || n > M.NNP) return fault("CTRLDATA: node index out of range           :", n);
        return ext = M.MNPEX[n - 1], true;
    }

    // Displacement-dependent control: prints the block; E becomes the control's element.
    bool displacement(const double* c, int& e) {
        const int t = nint_code(c[4]);
        // The controlled element sits behind the factor, whose place depends on the type: c[8]
        // after the one-sensor layout c[5] to c[7], c[10] after the two-sensor layout c[5] to
        // c[9]. For an undefined type the word read here is neither checked nor used.
        const int own = nint_code(c[t == 2 ? 10 : 8]);
        if ((t == 1 || t == 2) && (own < 1 || own > M.NEL))
            return fault("CTRLDATA: controlled element out of range   :", own);
        line(" Control Type     :", kind_text(2));
        line(" Displacement type:", displacement_text(t));
        double factor = 0.0; // an undefined displacement type has no factor
        if (t == 1) {
            line(" Sensor Node      :", ed::I(nint_code(c[5]), 10));
            line(" Sensor D.O.F     :", ed::I(nint_code(c[6]), 10));
            factor = c[7];
        } else if (t == 2) {
            line(" Sensor Node 1    :", ed::I(nint_code(c[5]), 10));
            line(" D.O.F  1         :", ed::I(nint_code(c[6]), 10));
            line(" Sensor Node 2    :", ed::I(nint_code(c[7]), 10));
            line(" D.O.F  2         :", ed::I(nint_code(c[8]), 10));
            factor = c[9];
        }
        line(" Disp-to-force fac:", e1p(factor, 12, 3));
        // blocks() fetches its record anew on each turn, so its remaining degrees of freedom are
        // then read from the record of this element.
        if (t == 1 || t == 2) e = own;
        return true;
    }

    // Wind-turbine control of kind 3 or 4 from control record C.
    bool turbine(int kind, const double* c) {
        const int o1 = nint_code(c[1]), o2 = nint_code(c[2]), o3 = nint_code(c[3]);
        // The highest block word used is B(46), the second coordinate of the fifth point (38 + 2 x
        // 4). That is c[o1 + 45], so the record must hold at least o1 + 46 words.
        if (o1 < 1 || o1 + 46 > M.MxCtrlPr)
            return fault("CTRLDATA: turbine block offset out of range  :", o1);
        if (o2 < 1 || o2 > M.MxCtrlPr) return fault("CTRLDATA: file name position out of range   :", o2);
        // Block words count from 0 and o1 from 1: with o1 = 20, B(0) is c[19] and B(22) is c[41].
        auto B = [&](int k) { return c[o1 + k - 1]; };
        auto Bi = [&](int k) { return nint_code(B(k)); };
        const int sub = Bi(22);
        const bool scenario = kind == 4 && sub == 2;
        // CTR_4210 is handed c + o3 + 50, so this bound leaves at least 21 words of the record
        // from there on: with o3 = 0, c[50] to c[70].
        if (scenario && (o3 < 0 || o3 + 71 > M.MxCtrlPr))
            return fault("CTRLDATA: scenario block offset out of range :", o3);
        const int nb = Bi(0), ny = Bi(4), nup = Bi(36);
        // The layout has room for three of each: blades in words 1 to 3, the yaw count in word 4,
        // yaw elements in words 5 to 7, and the nacelle node already in word 8.
        if (nb < 0 || nb > 3) return fault("CTRLDATA: number of blades beyond 3         :", nb);
        if (ny < 0 || ny > 3) return fault("CTRLDATA: number of yaw elements beyond 3   :", ny);
        if (scenario && (nup < 0 || nup > 5))
            return fault("CTRLDATA: number of U_P points beyond 5     :", nup);
        // The element and node numbers are collected before the first turbine line goes out, so a
        // bad index leaves none of those lines behind.
        std::string pitch, yaw;
        int ext = 0, nacelle = 0, generator = 0, axle = 0;
        for (int j = 1; j <= nb; ++j) {
            if (!element(Bi(j), ext)) return false;
            pitch += ed::I(ext, 10);
        }
        for (int j = 1; j <= ny; ++j) {
            if (!element(Bi(4 + j), ext)) return false;
            yaw += ed::I(ext, 10);
        }
        if (!node(Bi(8), nacelle) || !element(Bi(9), generator) || !element(Bi(15), axle)) return false;

        std::string name;
        // The name is stored as one character code per real and read for at most 256 characters or
        // to the end of the record. Codes outside 32 to 126 become blanks and trailing blanks are
        // cut, so 65, 66 followed by zeros gives AB. A name that is blank throughout gets the
        // replacement text.
        for (int k = o2; k <= M.MxCtrlPr && k < o2 + 256; ++k) {
            const int ch = nint_code(c[k - 1]);
            name += ch >= 32 && ch < 127 ? static_cast<char>(ch) : ' ';
        }
        const auto end = name.find_last_not_of(' ');
        name = end == std::string::npos ? " not stored for old control" : name.substr(0, end + 1);
        put(LPU, ed::X(10) + " Control InputFile: " + name);
        line(" Control Type     :", kind_text(kind) + ed::X(2) + (kind == 3 ? ed::X(10) : subtype_text(sub)));
        line(" Number of Blades :", ed::I(nb, 10));
        line(" Pitch Elements   :", pitch);
        line(" Number of Yaw Elm:", ed::I(ny, 10));
        if (ny >= 1) line(" Yaw   Element(s) :", yaw);
        line(" Nacelle Node     :", ed::I(nacelle, 10));
        line(" Generator Elem   :", ed::I(generator, 10));
        line(" Axle      Elem   :", ed::I(axle, 10));
        line(" Torq measure end :", ed::I(Bi(28), 10));
        line(" Pitch Stiffness  :", e1p(B(17), 12, 3));
        line(" Max Pitch per stp:", e1p(B(18), 12, 3));
        line(" Generator Gear   :", ed::F(B(19), 12, 3));
        line(" Generator MinDamp:", ed::F(B(20), 12, 3));
        line(" Time Lag         :", ed::F(B(21), 12, 3));
        line(" Comm interval    :", ed::F(B(23), 12, 3));
        line(" Min speed generat:", ed::F(B(24), 12, 3));
        line(" Opt speed generat:", ed::F(B(25), 12, 3));
        line(" Dem speed generat:", ed::F(B(26), 12, 3));
        line(" Demanded Torque  :", e1p(B(29), 12, 3));
        if (kind == 4 && sub == 3) {
            line(" Min Pitch Angle  :", ed::F(B(31), 12, 3));
            line(" Max Pitch Angle  :", ed::F(B(32), 12, 3));
            line(" Min Pitch Rate   :", ed::F(B(33), 12, 3));
            line(" Max Pitch Rate   :", ed::F(B(34), 12, 3));
            line(" Opt Mode Gain    :", e1p(B(35), 12, 3));
        }
        // scenario_error is shared by the CTR_4210 calls of the whole page and looked at once, at
        // the end of PRIECT; it does not make this block fail.
        if (scenario) {
            CTR_4210(c + o3 + 50, LPU, scenario_error);
            line(" No of U_P points :", ed::I(nup, 10));
            // Coordinates are stored in pairs from word 37: the first point is words 37 and 38,
            // the fifth words 45 and 46. A single point is counted but not listed.
            if (nup >= 2) {
                put(LPU, ed::X(15) + " Points:");
                for (int p = 0; p < nup; ++p)
                    put(LPU, ed::X(20) + ed::F(B(37 + 2 * p), 12, 3) + ed::F(B(38 + 2 * p), 12, 3));
            }
        }
        return true;
    }

    // The blocks of element E0 (kind 1 to 4).
    void blocks(int e0) {
        int e = e0;
        for (int d = 1; d <= 6; ++d) {
            const double* f = sprfrc(e);
            const int kind = nint_code(f[0]);
            // f[13] to f[18] hold one reference per degree of freedom, and a value below 1 means
            // no control there. For d = 3 the reference is f[15] and the basic force f[3].
            const int r = nint_code(f[13 + d - 1]);
            if (r < 1) continue;
            // The same word counts time histories for kind 1 and control records for kinds 2 to 4,
            // hence the two upper limits. A fault ends this element only; PRIECT goes on with the
            // next.
            if (kind == 1 && r > M.NTHIST)
                return void(fault("SPRFRC: history reference out of range      :", r));
            if (kind >= 2 && kind <= 4 && r > M.nControl)
                return void(fault("SPRFRC: control reference out of range      :", r));
            skip(LPU, 1);
            line(" Element No       :", ed::I(M.MELEX[e - 1], 10));
            line(" Degree of Freedom:", ed::I(d, 10));
            if (kind == 1) {
                line(" Control Type     :", kind_text(1));
                line(" Basic Force      :", e1p(f[d], 12, 3));
                line(" History ID       :", ed::I(M.MEXHST[r - 1], 10));
            } else if (kind == 2) {
                if (!displacement(control(r), e)) return;
            } else if (kind == 3 || kind == 4) {
                if (!turbine(kind, control(r))) return;
            }
        }
    }
};

} // namespace

void PRIECT(const ControlModel& M, int LPU, int& IERR) {
    int n = 0;
    // Kinds above 4 count here too, although the loop below prints no block for them.
    for (int e = 1; e <= M.NEL; ++e)
        if (nint_code(M.SPRFRC[static_cast<std::int64_t>(M.MxSprFrc) * (e - 1)]) >= 1) ++n;
    if (n == 0) return;
    skip(LPU, 2);
    put(LPU, ed::X(5) + "----      E N G I N E    C O N T R O L    " + "         -----");
    Page P{M, LPU, IERR};
    for (int k = 1; k <= M.NEL; ++k) {
        const int e = echo::ranked(M.MELSO, k);
        const int kind = nint_code(P.sprfrc(e)[0]);
        if (kind >= 1 && kind <= 4) P.blocks(e);
    }
    if (P.scenario_error < 0) put(LPU, "");
}

} // namespace zerin

#include "loads/wind/control/control_commands.hpp"

#include "common/error_report.hpp"
#include "common/files.hpp"
#include "common/nearest_integer.hpp"
#include "common/text_utils.hpp"
#include "common/value_ranges.hpp"
#include "input/line_reader.hpp"
#include "input/mixed_records.hpp"
#include "loads/wind/control/control_common.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "workarray/named_values.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace zerin {

CmdRecord::CmdRecord() {
    for (auto& t : text) t.assign(32, ' ');
}

namespace {

std::string upper(std::string_view s) {
    std::string u(s);
    UPCASE(u);
    return u;
}

// True when TEXT begins with the first N characters of KEY (both blank-padded).
bool starts(std::string_view text, std::string_view key, int n) {
    for (int i = 0; i < n; ++i) {
        const char a = i < static_cast<int>(text.size()) ? text[i] : ' ';
        const char b = i < static_cast<int>(key.size()) ? key[i] : ' ';
        if (a != b) return false;
    }
    return true;
}

// Reads the next significant line into the items from position N (0-based) on; 1 a line, 0 the
// end of the file, -1 a read failure, -2 more items than CAP.
int read_line(CmdRecord& R, int& N, int CAP) {
    int got = 0, e = 0;
    std::vector<int> t(kCmdItems);
    std::vector<double> v(kCmdItems);
    std::vector<std::string> x(kCmdItems, std::string(32, ' '));
    FIIPRM(0, 13); // every read may meet the end of the file once, quietly
    RDMIX(got, t, v, x, RDRCTL.read_unit, -1, e);
    if (e != 0) return -1;
    if (got < 0) return 0;
    if (N + got > CAP) return -2;
    for (int k = 0; k < got; ++k) {
        R.type[N + k] = t[k];
        R.value[N + k] = v[k];
        R.text[N + k] = x[k];
        R.line[N + k] = RDRCTL.line_count;
    }
    N += got;
    return 1;
}

} // namespace

void CTR_0010(double* REC, int NREC, int ITYPE, int LPU, int& IERR) {
    if ((ITYPE != 3 && ITYPE != 4) || NREC < 34) {
        IERR = -1;
        ctr_trace(LPU, "*** ERROR in CTR_0010 ***");
        return;
    }
    const double head[6] = {double(ITYPE), 7.0, 101.0, 229.0, 329.0, double(NREC + 1)};
    std::copy(head, head + 6, REC);
    REC[33] = NREC;
}

void CMD_FNDBLK(std::string_view NAME, int& NCHAR, std::string_view MODE, int LPU, int& IERR) {
    // The block begins at the item "BEGIN" written together with the block name.
    const int n = std::max(NCHAR, 0);
    std::string ident = "BEGIN" + std::string(NAME.substr(0, std::min<std::size_t>(NAME.size(), n)));
    ident.resize(5 + static_cast<std::size_t>(n), ' ');
    int nchar = 5 + n;
    FIIPRM(0, 13);
    FNDIDN(ident, nchar, MODE, LPU, IERR);
    if (nchar == 0) {
        NCHAR = 0;
        return;
    }
    FIIPRM(0, 13);
    FIINXL(); // past the BEGIN line
}

void CMD_RDMIX(int& NITEMS, CmdRecord& R, std::string_view NAME, int LPU, int& IERR) {
    const int cap = NITEMS < -1 ? std::min(-NITEMS, kCmdItems) : kCmdItems;
    const std::string end = "END" + upper(NAME.substr(0, std::min<std::size_t>(NAME.size(), 3)));
    std::fill(R.value, R.value + kCmdItems, 0.0);
    auto failure = [&] {
        if (LPU > 0) {
            unit_write(LPU, "");
            unit_write(LPU, "  *** ERROR IN CMD_RDMIX");
            unit_write(LPU, "");
        }
        IERR -= 1;
    };
    int n = 0;
    int got = read_line(R, n, cap);
    // An end of the file where a record should begin: the block has no end line.
    if (got == 0 || got == -1) return failure();
    for (bool first = true;; first = false) {
        if (got == -2) {
            if (LPU > 0) {
                unit_write(LPU, "");
                unit_write(LPU, "  *** ERROR IN CMD_RDMIX");
                unit_write(LPU, "  *** Max Par Exceeded. Current Max is:" + ed::I(cap, 6));
            }
            IERR = -1;
            return;
        }
        if (got == -1) return failure();
        if (got == 0) break;
        if (first && n > 0 && R.type[0] == kMixWord && starts(upper(R.text[0]), end, 6)) {
            NITEMS = -1;
            return;
        }
        const int before = n;
        got = read_line(R, n, cap);
        if (got == 1 && n > before && R.type[before] == kMixWord) {
            // a line that begins with a text starts the next record
            n = before;
            FIIBSP();
            break;
        }
    }
    NITEMS = n;
}

void CMD_GETKEY(std::string_view KEY, int NCHAR, int NITEMS, const CmdRecord& R, int& ITYPE, double& VALUE,
                std::string& TEXT) {
    const std::string key = upper(std::string(rtrim(KEY)));
    const int n = std::min(NCHAR, static_cast<int>(key.size()));
    ITYPE = 0;
    VALUE = static_cast<double>(-9.99e30f);
    TEXT.assign(32, ' ');
    for (int k = 0; k < std::min(NITEMS, kCmdItems); ++k) {
        if (R.type[k] != kMixWord || !starts(R.text[k], key, n)) continue;
        if (k + 1 >= NITEMS) return;
        ITYPE = R.type[k + 1];
        if (ITYPE == kMixWord)
            TEXT = R.text[k + 1];
        else
            VALUE = R.value[k + 1];
        return;
    }
}

namespace {

// What CONTROL_GENERAL defines.
struct TurbineInput {
    int object[9] = {};   // 0 undefined, 1 pitch engine, 2 generator
    int pitch_el[3] = {}; // pitch-engine element per blade
    int blades = 0, nacelle = 0, generator = 0, torque_el = 0, torque_end = 0, routine = 0;
    double stiff = 0, dthet = 0, gear = 0, mindam = 0, timelag = 0, commint = 0;
    double speed_min = 0, speed_opt = 0, speed_med = 0, speed_max = 0, torque_med = 0;
    double min_pitch = 0, max_pitch = 0, min_rate = 0, max_rate = 0, opt_gain = 0;
    int npoints = 0;
    double curve[10] = {};
};

constexpr std::string_view kGeneral = "CONTROL_GENERAL";

// Sub-word at item K (1-based) when that item is a text; blank otherwise.
std::string sub_word(const CmdRecord& R, int N, int K) {
    return K <= N && R.type[K - 1] == kMixWord ? R.text[K - 1] : std::string(32, ' ');
}

} // namespace

std::string cmd_place(const CmdRecord& R, int N, int K, std::string_view FILE) {
    // the line of the item, or of the record's last item when the record ends before it
    const int at = std::clamp(K, 1, std::max(N, 1));
    return "   In file " + std::string(rtrim(FILE)) + ", line " + std::to_string(R.line[at - 1]);
}

std::string cmd_value_fault(const CmdRecord& R, int N, int K, CmdValue KIND, std::string_view FILE,
                            double& V) {
    V = 0.0;
    const std::string where = cmd_place(R, N, K, FILE);
    if (K > N) return where + "\n   Value no" + ed::I(K, 3) + " is missing";
    if (R.type[K - 1] == kMixWord)
        return where + "\n   Value no" + ed::I(K, 3) +
               " is not a number : " + std::string(rtrim(R.text[K - 1]));
    const double x = R.value[K - 1];
    if (KIND.whole) {
        // a count or a number of the model given as a fraction is a typing slip, never rounded
        if (!(std::fabs(x) <= 1.0e9) || x != std::nearbyint(x))
            return where + "\n   Value no" + ed::I(K, 3) +
                   " is not a whole number : " + ed::E(x, 14, 5, 3, 1);
    } else if (std::string f = value_range_fault(K, x, KIND.kind); !f.empty()) {
        return where + "\n" + f;
    }
    V = x;
    return {};
}

namespace {

// One record of CONTROL_GENERAL of FILE into T; false with the message stored on the trace.
bool general_record(const CmdRecord& R, int N, TurbineInput& T, std::string_view FILE, int LPU) {
    const std::string cmd = R.text[0];
    const std::string head = "*** ERROR in Cmd_Read60 ***\n";
    const std::string where = "Occured during read of   : " + std::string(kGeneral) +
                              "\nSub command              : " + std::string(rtrim(cmd));
    auto fail = [&](std::string_view sub) {
        ctr_trace(LPU, head + where + "\nSub Word                 : " + std::string(rtrim(sub)));
        return false;
    };
    // Value K of the record, of kind KIND, into OUT; false with the message naming file, line and value.
    auto take = [&](int K, CmdValue KIND, auto& OUT) {
        double v = 0.0;
        if (std::string f = cmd_value_fault(R, N, K, KIND, FILE, v); !f.empty()) {
            ctr_trace(LPU, head + where + "\n" + f);
            return false;
        }
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(OUT)>, int>)
            OUT = nint_code(v);
        else
            OUT = v;
        return true;
    };
    // The sub-word of a GENERATOR or PITCHENG record stands at item K (item 2 of these records is not
    // read): a record without one, or with a number there (item 2 left out, so that the sub-word
    // moved into its place), would do nothing without a word. False with the message naming file,
    // line and place.
    auto has_sub_word = [&](int K) {
        if (K <= N && R.type[K - 1] == kMixWord) return true;
        std::string f = cmd_place(R, N, K, FILE) + "\n   Value no" + ed::I(K, 3);
        if (K > N) {
            f += " is missing";
        } else {
            const std::string e = ed::E(R.value[K - 1], 14, 5, 3, 1);
            f += " is not a sub-word : " + e.substr(std::min(e.find_first_not_of(' '), e.size()));
        }
        f += "\n   The record reads " + std::string(rtrim(cmd)) +
             (K == 3
                  ? " x sub-word value: item 2 is not read, its sub-word is item 3"
                  : " x " + std::string(rtrim(R.text[2])) + " sub-word value: its second sub-word is item 4");
        ctr_trace(LPU, head + where + "\n" + f);
        return false;
    };
    constexpr CmdValue kWhole{ValueKind::Magnitude, true};
    constexpr CmdValue kValue{ValueKind::Magnitude};
    constexpr CmdValue kTime{ValueKind::Time};
    constexpr CmdValue kDamping{ValueKind::Damping};
    constexpr CmdValue kStiffness{ValueKind::Stiffness};
    // a generator turning against its rotor has no meaning: the ratio is not negative
    constexpr CmdValue kGear{ValueKind::Factor};
    bool ok = true;
    int ty = 0;
    double v = 0.0;
    std::string tx;
    if (starts(cmd, "ROUTINE", 7)) {
        const std::string s = sub_word(R, N, 2);
        if (starts(s, "DISCON ", 7))
            T.routine = 1;
        else if (starts(s, "ULSALS ", 7))
            T.routine = 2;
        else if (starts(s, "DISCON_2", 8))
            T.routine = 3;
    } else if (starts(cmd, "OBJECT", 6)) {
        if (N >= 2 && R.type[1] == kMixWord) return fail(sub_word(R, N, 2));
        int k = 0;
        if (!take(2, kWhole, k)) return false;
        if (k < 1) return fail(sub_word(R, N, 2));
        // the reader keeps nine objects
        if (k > 9) return fail("OBJECT NUMBER ABOVE 9");
        CMD_GETKEY("Elem", 4, N, R, ty, v, tx);
        if (ty != 1) {
            ctr_trace(LPU, head + "No Element found.     \n" + where);
            return false;
        }
        const int e = nint_code(v);
        if (T.object[k - 1] == 0) {
            CMD_GETKEY("Type", 4, N, R, ty, v, tx);
            if (ty != kMixWord) return fail("TYPE");
            if (starts(tx, "PITCHENG", 8)) {
                CMD_GETKEY("Blad", 4, N, R, ty, v, tx);
                if (ty != 1) return fail("BLAD");
                const int b = nint_code(v);
                // the turbine block holds three blades
                if (b < 1 || b > 3) return fail("BLAD" + ed::I(b, 8));
                T.pitch_el[b - 1] = e;
                T.blades = std::max(T.blades, b);
                T.object[k - 1] = 1;
            } else if (starts(tx, "GENERATOR", 9)) {
                T.generator = e;
                T.object[k - 1] = 2;
            }
        } else {
            CMD_GETKEY("Measure", 7, N, R, ty, v, tx);
            if (ty != kMixWord) return fail("MEASURE");
            if (starts(tx, "TORQUE", 6)) {
                T.torque_el = e;
                CMD_GETKEY("END", 3, N, R, ty, v, tx);
                // an element has ends 1 and 2: another end, a fraction or a word would be dropped
                // or measured nowhere without a word
                if (ty == kMixWord) return fail("END " + std::string(rtrim(tx)));
                if (ty != 0 && !(v == 1.0 || v == 2.0)) {
                    const std::string e = ed::E(v, 14, 5, 3, 1);
                    return fail("END " + e.substr(std::min(e.find_first_not_of(' '), e.size())));
                }
                if (ty != 0) T.torque_end = nint_code(v);
            }
        }
    } else if (starts(cmd, "GENERATOR", 9)) {
        if (!has_sub_word(3)) return false;
        const std::string s = sub_word(R, N, 3);
        if (starts(s, "GEAR", 4))
            ok = take(4, kGear, T.gear); // 0 or below 0.1: the turbine's default ratio
        else if (starts(s, "MINDAM", 6))
            ok = take(4, kDamping, T.mindam);
        else if (starts(s, "OPTMODEGAIN", 11))
            ok = take(4, kValue, T.opt_gain);
        else if (starts(s, "SPEED", 5)) {
            if (!has_sub_word(4)) return false;
            const std::string w = sub_word(R, N, 4);
            if (starts(w, "MIN", 3))
                ok = take(5, kValue, T.speed_min);
            else if (starts(w, "OPT", 3))
                ok = take(5, kValue, T.speed_opt);
            else if (starts(w, "MED", 3))
                ok = take(5, kValue, T.speed_med);
            else if (starts(w, "MAX", 3))
                ok = take(5, kValue, T.speed_max);
        } else if (starts(s, "TORQ", 4)) {
            if (!has_sub_word(4)) return false;
            if (starts(sub_word(R, N, 4), "MED", 3)) ok = take(5, kValue, T.torque_med);
        }
    } else if (starts(cmd, "TURBINE", 7)) {
        const std::string s = sub_word(R, N, 2);
        if (starts(s, "NACELNO", 7))
            ok = take(3, kWhole, T.nacelle);
        else if (starts(s, "TIMELAG", 7))
            ok = take(3, kTime, T.timelag);
        else if (starts(s, "MINDAM", 6))
            ok = take(3, kDamping, T.mindam);
        else if (starts(s, "COMMINT", 7))
            ok = take(3, kTime, T.commint);
    } else if (starts(cmd, "PITCHENG", 8)) {
        if (!has_sub_word(3)) return false;
        const std::string s = sub_word(R, N, 3);
        if (starts(s, "STIFF", 5))
            ok = take(4, kStiffness, T.stiff);
        else if (starts(s, "DTHET", 5))
            ok = take(4, kValue, T.dthet);
        else if (starts(s, "MINPITCHANG", 11))
            ok = take(4, kValue, T.min_pitch);
        else if (starts(s, "MAXPITCHANG", 11))
            ok = take(4, kValue, T.max_pitch);
        else if (starts(s, "MINPITCHRATE", 12))
            ok = take(4, kValue, T.min_rate);
        else if (starts(s, "MAXPITCHRATE", 12))
            ok = take(4, kValue, T.max_rate);
    } else if (starts(cmd, "CURVE", 5)) {
        if (starts(sub_word(R, N, 2), "U_P", 3)) {
            int n = 0;
            if (!take(3, kWhole, n)) return false;
            if (N - 3 < 2 * n) {
                ctr_trace(LPU, head + "Too few parameters specified.     \n" + where);
                return false;
            }
            // the turbine block holds five curve points
            if (n < 0 || n > 5) return fail("U_P" + ed::I(n, 8));
            T.npoints = n;
            for (int k = 0; k < 2 * n; ++k)
                if (!take(4 + k, kValue, T.curve[k])) return false;
        }
    }
    return ok;
}

void store_turbine(const TurbineInput& T, double* REC, int L1) {
    auto w = [&](int k) -> double& { return REC[L1 + k - 1]; };
    w(0) = T.blades;
    for (int b = 0; b < 3; ++b) w(1 + b) = T.pitch_el[b];
    for (int k = 4; k <= 7; ++k) w(k) = 0.0;
    w(8) = T.nacelle;
    w(9) = T.generator;
    for (int k = 10; k <= 14; ++k) w(k) = 0.0;
    w(15) = T.torque_el;
    w(16) = 0.0;
    w(17) = T.stiff;
    w(18) = T.dthet;
    w(19) = T.gear;
    w(20) = T.mindam;
    w(21) = T.timelag;
    w(22) = T.routine;
    w(23) = T.commint;
    w(24) = T.speed_min;
    w(25) = T.speed_opt;
    w(26) = T.speed_med;
    w(28) = T.torque_end;
    w(29) = T.torque_med;
    w(30) = T.speed_max;
    w(31) = T.min_pitch;
    w(32) = T.max_pitch;
    w(33) = T.min_rate;
    w(34) = T.max_rate;
    w(35) = T.opt_gain;
    w(36) = T.npoints;
    for (int k = 0; k < 2 * T.npoints; ++k) w(37 + k) = T.curve[k];
}

// Opens FILE (an existing one) on LUNIT and starts the reader on it; false with the message of
// ROUTINE stored on the trace when it cannot be opened.
bool open_commands(std::string_view FILE, int LUNIT, int LPU, std::string_view head) {
    int e = 0;
    // the name ends at its last non-blank or at a character of code 0
    std::string_view given = FILE.substr(0, std::min<std::size_t>(FILE.size(), 256));
    given = given.substr(0, std::min(given.size(), given.find('\0')));
    const std::string name = std::string(rtrim(given));
    OPNSEQ(name, LUNIT, 1, e);
    if (e != 0) {
        // a mistyped name would otherwise give a controller that silently does nothing
        ctr_trace(LPU, std::string(head) + "\nCannot open file         : " + name);
        return false;
    }
    INIFII(LUNIT, LPU, e);
    FIIPRM(1, 12); // an end of the file is met quietly, once per read
    if (e == 0) FIIRWD();
    if (e != 0) {
        ctr_trace(LPU, std::string(head));
        unit_close(LUNIT);
        return false;
    }
    return true;
}

} // namespace

void Cmd_Read60(double* REC, std::string_view FILE, int LUNIT, int LPU, int& IERR) {
    const std::string head = "*** ERROR in Cmd_Read60 ***";
    const int L1 = nint_code(REC[1]), L2 = nint_code(REC[2]), L3 = nint_code(REC[3]),
              len = nint_code(REC[33]);
    // the turbine block (curve included) and the 256-character name must lie inside the record
    if (L1 < 7 || L1 + 46 >= L2 || L2 + 127 >= L3 || L3 > len) {
        IERR = -1;
        ctr_trace(LPU, head);
        return;
    }
    TurbineInput T;
    if (!open_commands(FILE, LUNIT, LPU, head)) {
        IERR = -1;
        return;
    }
    // -- the file name, one character code per 4-byte word --
    {
        std::int32_t codes[256] = {};
        const std::string_view name = FILE.substr(0, std::min<std::size_t>(FILE.size(), 256));
        int e = 0;
        CH2INT(&name, codes, static_cast<int>(name.size()), 1, LPU, e);
        if (e != 0) {
            IERR = -1;
            ctr_trace(LPU, head);
            unit_close(LUNIT);
            return;
        }
        std::memcpy(REC + (L2 - 1), codes, sizeof codes);
    }
    int n = 15;
    int e = 0;
    CMD_FNDBLK(kGeneral, n, "Forward", LPU, e);
    if (e != 0) {
        unit_close(LUNIT);
        return;
    }
    if (n != 0) {
        CmdRecord R;
        for (;;) {
            int N = kCmdItems;
            int er = 0;
            CMD_RDMIX(N, R, kGeneral, LPU, er);
            if (er != 0) { // reported by the record reader; nothing is stored
                unit_close(LUNIT);
                return;
            }
            if (N == -1) break;
            if (N < 1 || R.type[0] != kMixWord) continue;
            if (!general_record(R, N, T, FILE, LPU)) {
                IERR -= 1;
                unit_close(LUNIT);
                return;
            }
        }
    }
    store_turbine(T, REC, L1);
    unit_close(LUNIT);
}

void Cmd_Read62(double* S, std::string_view FILE, int LUNIT, int LPU, int& IERR) {
    const std::string head = "*** ERROR IN Cmd_Read62 ***";
    auto fail = [&](const std::string& text) {
        IERR = -1;
        ctr_trace(LPU, text);
    };
    const int cap = nint_code(S[0]);
    if (cap < 50)
        return fail(head + "\n*** Insufficient space:" + ed::I(cap, 8) +
                    "\n*** Required     space:" + ed::I(50, 8));
    std::fill(S + 1, S + 50, 0.0);
    if (!open_commands(FILE, LUNIT, LPU, head)) {
        IERR = -1;
        return;
    }
    int scenario = 0;
    double startup = 0.0, magnet = 0.0, idle[3] = {}, normal[3] = {}, start[3] = {};
    int n = 6, e = 0;
    CMD_FNDBLK("ULSALS", n, "Forward", LPU, e);
    if (e != 0) {
        unit_close(LUNIT);
        return fail("*** ERROR in Cmd_Read62 ***");
    }
    if (n != 0) {
        CmdRecord R;
        for (;;) {
            int N = kCmdItems, er = 0;
            CMD_RDMIX(N, R, "ULSALS", LPU, er);
            if (er != 0) {
                unit_close(LUNIT);
                return;
            }
            if (N == -1) break;
            if (N < 1 || R.type[0] != kMixWord) continue;
            const std::string cmd = R.text[0];
            const std::string sub = sub_word(R, N, 2);
            // value K of the record, of kind KIND, into OUT; false with the file's fault stored
            auto take = [&](int K, ValueKind KIND, double& OUT) {
                if (std::string f = cmd_value_fault(R, N, K, {KIND}, FILE, OUT); !f.empty()) {
                    unit_close(LUNIT);
                    fail(head + "\nSub command              : " + std::string(rtrim(cmd)) + "\n" + f);
                    return false;
                }
                return true;
            };
            if (starts(cmd, "PITCHANG", 8)) {
                int ty = 0;
                double v = 0.0;
                std::string tx;
                CMD_GETKEY("Blade", 4, N, R, ty, v, tx);
                if (ty != 1) {
                    unit_close(LUNIT);
                    return fail("*** ERROR in Cmd_Read62 ***");
                }
                const int b = nint_code(v);
                if (b < 1 || b > 3) {
                    unit_close(LUNIT);
                    return fail(head + "\n*** Illegal Blade no   " + ed::I(b, 8) +
                                "\n*** Max no of Blades  :" + ed::I(3, 8));
                }
                double* to = starts(sub, "IDLI", 4)    ? &idle[b - 1]
                             : starts(sub, "NORM", 4)  ? &normal[b - 1]
                             : starts(sub, "START", 5) ? &start[b - 1]
                                                       : nullptr;
                if (to && !take(3, ValueKind::Magnitude, *to)) return;
            } else if (starts(cmd, "TIME", 4)) {
                if (starts(sub, "STARTUP", 7) && !take(3, ValueKind::Time, startup)) return;
            } else if (starts(cmd, "SCEN", 4)) {
                if (starts(sub, "USER", 4))
                    scenario = 1;
                else if (starts(sub, "TORQ", 4))
                    scenario = 4;
                else if (starts(sub, "NREL_5", 6))
                    scenario = 2;
            } else if (starts(cmd, "MAGNET", 6)) {
                if (starts(sub_word(R, N, 3), "TORQ", 4) && !take(4, ValueKind::Magnitude, magnet)) return;
            }
        }
    }
    unit_close(LUNIT);
    if (scenario == 0) return fail(head + "\n*** Scenario undefined " + ed::I(0, 8));
    // -- the generator data of the same file, through a private record --
    std::vector<double> rec(1200, 0.0);
    int ierr = 0;
    CTR_0010(rec.data(), 1200, 4, LPU, ierr);
    if (ierr == 0) Cmd_Read60(rec.data(), FILE, LUNIT, LPU, ierr);
    if (ierr != 0) return fail("*** ERROR in Cmd_Read62 ***");
    const double* t = rec.data() + 6; // turbine block, word L1 = 7
    S[1] = scenario;
    S[2] = startup;
    S[3] = S[4] = 0.0;
    for (int b = 0; b < 3; ++b) {
        S[5 + b] = idle[b];
        S[8 + b] = normal[b];
        S[11 + b] = start[b];
    }
    S[14] = t[30];
    S[15] = 0.0;
    S[16] = magnet;
    S[18] = t[24];
    S[19] = t[25];
    S[20] = t[26];
    S[21] = t[29];
}

} // namespace zerin

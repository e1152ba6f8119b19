#include "records/rotor_records.hpp"
#include "common/nearest_integer.hpp"

#include <algorithm>
#include <string>

#include "common/control_blocks.hpp"
#include "common/lists.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/record_conventions.hpp"
#include "workarray/array_access.hpp"

namespace zerin {
namespace {

constexpr double kNoValue = 3.402823466e38;
constexpr int kMaxBlades = 3; // WMILLDAT words 14 .. 16 hold one element per blade
constexpr const char* kCodeNames[8] = {"",         "Coords  ", "TowerElm", "Cd      ",
                                       "Diameter", "ConeAngl", "RotorNor", "HUB_Node"};

} // namespace

void Pro_MillDat(const RecordStore& S, const RotorTables& T, int LPU, int& IERR) {
    std::string_view keyword = "BLADELEM";
    int last = 0; // the last element number read
    auto alone = [&] {
        error_in(LPU, "Pro_MillDat");
        IERR = -1;
    };
    auto fail = [&](std::initializer_list<std::string> lines) {
        alone();
        read_error(LPU, keyword, lines);
    };
    auto too_few = [&](int n) {
        fail({value_line("   Too few parameters given      : ", n),
              value_line("   For Element                   : ", last)});
    };
    // internal number of the element EXT; 0 after the fault
    auto element = [&](int ext) {
        last = ext;
        if (ext < 1) return fail({value_line("   Illegal Element ID            : ", ext)}), 0;
        const int e = find_external(ext, T.MELEX, T.NEL);
        if (e < 1) fail({value_line("   Nonexising Element            : ", ext)});
        return e;
    };
    auto node = [&](int ext) {
        if (ext < 1) return fail({value_line("   Illegal Node    ID            : ", ext)}), 0;
        const int k = find_external(ext, T.MNPEX, T.NNP);
        if (k < 1) fail({value_line("   Nonexising Node               : ", ext)});
        return k;
    };
    // the tables must hold what is written into them below
    if (T.nBlade > kMaxBlades) return fail({value_line("   Too many blades, at most 3    : ", T.nBlade)});
    if (T.NpMblade < 3 || T.NpTblade < 42 || T.MxMillPr < 33) return alone();
    std::fill(T.MEL2BLAD, T.MEL2BLAD + T.NEL, 0);
    int first[10] = {};
    T.MPMBLADE[0] = T.MPTBLADE[0] = 1;
    int j = 0;
    {
        RecordCursor c(S, keyword, LPU, IERR);
        while (c.next()) {
            const int start = IERR;
            const int n = c.n();
            if (n < 6) return too_few(n);
            const int ext = c.integer(1), blade = c.integer(2);
            if (IERR != start) return alone();
            const int e = element(ext);
            if (e < 1) return;
            const int g = T.MELGEO[e - 1];
            const double* geo = T.TSUGEO + static_cast<std::int64_t>(g - 1) * T.MXGEPR;
            const int form = g >= 1 ? nint_code(geo[1]) : 0;
            // a blade element has a wing profile (surface type 6), straight (form 1) or shaped (form 2)
            if (g < 1 || T.MSUTYP[g - 1] != 6 || (form != 1 && form != 2))
                return fail({value_line("   Illegal Cross Section for Elem: ", ext)});
            // the profile's twist, added to the inflow angle: word 7 of a shaped profile (B1, dBdL, HoB,
            // Thick, Twist, ...); a straight profile has none
            const double twist = form == 2 ? geo[6] : 0.0;
            if (++j > T.nBladElm || blade < 1 || blade > T.nBlade) return alone();
            std::int32_t* m = T.MBLADE + (T.MPMBLADE[j - 1] - 1);
            double* t = T.TBLADE + (T.MPTBLADE[j - 1] - 1);
            m[0] = blade;
            m[1] = e;
            for (int k = 0; k < 4; ++k) t[k] = c.real(3 + k);
            t[41] = twist;
            T.MEL2BLAD[e - 1] = j;
            T.MPMBLADE[j] = T.MPMBLADE[j - 1] + T.NpMblade;
            T.MPTBLADE[j] = T.MPTBLADE[j - 1] + T.NpTblade;
            if (first[blade - 1] == 0 && c.real(5) > static_cast<double>(0.7f)) first[blade - 1] = j;
        }
    }
    if (j != T.nBladElm) return alone();
    // -- tower and rotor parameters --
    keyword = "TOWERPAR";
    double* w = T.WMILLDAT;
    std::fill(w, w + T.MxMillPr, kNoValue);
    for (int k : {1, 31, 32, 33}) w[k - 1] = 0.0;
    bool present[8] = {};
    {
        RecordCursor c(S, keyword, LPU, IERR);
        while (c.next()) {
            const int start = IERR;
            const int n = c.n();
            if (n < 2) return too_few(n);
            const int code = c.integer(1);
            if (IERR != start) return alone();
            const double v = c.real(2);
            auto syrup = [&](int word) {
                if (v < 0.0 || v >= 1.0) {
                    read_warning(LPU, keyword, {"   Illegal Syrup Value           : " + ed::G(v, 15, 6)});
                    alone();
                    return false;
                }
                w[word - 1] = v;
                return true;
            };
            switch (code) {
            case 1:
                if (n < 7) return too_few(n);
                for (int k = 2; k <= 7; ++k) w[k - 1] = c.real(k);
                break;
            case 2:
            case 6: {
                const int e = element(c.integer(2));
                if (e < 1) return;
                w[code == 2 ? 7 : 11] = e;
                break;
            }
            case 3:
            case 4:
            case 5:
                w[code + 5] = v;
                break;
            case 7: {
                const int ext = c.integer(2);
                if (node(ext) < 1) return;
                w[12] = ext;
                break;
            }
            case 11:
                w[16] = v;
                break;
            case 12:
            case 13:
            case 14:
                if (!syrup(code + 6)) return;
                break;
            case 15:
                w[20] = v;
                break;
            case 16: {
                if (n < 3) return too_few(n);
                const int a = c.integer(2), b = c.integer(3);
                if (node(a) < 1 || node(b) < 1) return;
                w[21] = a;
                w[22] = b;
                std::fill(w + 1, w + 7, 0.0);
                break;
            }
            case 17:
                if (!syrup(24)) return;
                break;
            default:
                break;
            }
            if (IERR != start) return alone();
            if (code >= 1 && code <= 7) present[code] = true;
            if (code == 16) present[1] = true;
        }
    }
    for (int b = 0; b < T.nBlade; ++b) w[13 + b] = first[b];
    for (int k : {17, 21})
        if (w[k - 1] > 0.0) w[k - 1] = 1.0;
    for (int k : {18, 19, 20, 24})
        if (w[k - 1] > 1.1) w[k - 1] = 0.0;
    const int given = static_cast<int>(std::count(present + 1, present + 8, true));
    if (given == 0) {
        std::fill(w, w + T.MxMillPr, 0.0);
    } else if (given < 7) {
        for (int code = 1; code <= 7; ++code) {
            if (present[code]) continue;
            const std::string line = std::string("   Missing definition of         : ") + kCodeNames[code];
            read_warning(LUNITS.LTO, keyword, {line});
            read_warning(LPU, keyword, {line});
        }
        return alone();
    } else {
        w[0] = T.MxMillPr;
    }
    // -- pitch elements --
    keyword = "PITCHELM";
    int pitch[10] = {}; // per blade
    bool pitch_records = false;
    {
        RecordCursor c(S, keyword, LPU, IERR);
        while (c.next()) {
            pitch_records = true;
            const int start = IERR;
            const int n = c.n();
            if (n < 3) return too_few(n);
            const int ext = c.integer(1), code = c.integer(2), blade = c.integer(3);
            if (IERR != start) return alone();
            const int e = element(ext);
            if (e < 1) return;
            if (code != 1) continue;
            if (blade > T.nBlade || blade < 1)
                return fail({value_line("   Illegal blade number          : ", blade),
                             value_line("   Specified for element         : ", ext)});
            int found = 0;
            for (int k = 1; k <= j; ++k) {
                std::int32_t* m = T.MBLADE + (T.MPMBLADE[k - 1] - 1);
                if (m[0] == blade) m[2] = e, ++found;
            }
            if (found == 0) return fail({value_line("   No Blades connected to PitchEl: ", ext)});
            pitch[blade - 1] = e;
        }
    }
    // -- the pitch elements of the first controller --
    int ktype = 0, control_pitch[3] = {};
    if (T.nControl >= 1) {
        ktype = nint_code(T.CTRLDATA[0]);
        const int m = nint_code(T.CTRLDATA[1]);
        for (int b = 0; b < 3; ++b)
            if (m + b + 1 >= 1 && m + b + 1 <= T.MxCtrlPr)
                control_pitch[b] = find_external(nint_code(T.CTRLDATA[m + b]), T.MELEX, T.NEL);
    }
    int errors = 0;
    for (int k = 1; k <= j; ++k) {
        std::int32_t* m = T.MBLADE + (T.MPMBLADE[k - 1] - 1);
        const int blade = m[0];
        const int cp = blade <= 3 ? control_pitch[blade - 1] : 0;
        if (m[2] == 0 && ktype == 4 && !pitch_records) {
            m[2] = cp;
            pitch[blade - 1] = cp;
        } else if (m[2] == 0) {
            unit_write(LPU, value_line("   Missing Pitch element for Blade Element: ", k));
            unit_write(LPU, value_line("                             Blade no     : ", blade));
            ++errors;
        } else if (ktype == 4 && m[2] != cp) {
            unit_write(LPU, value_line("   Illegal Pitch element for Blade Element: ", k));
            unit_write(LPU, value_line("                             Blade no     : ", blade));
            unit_write(LPU, value_line("   Pitch element defined under PITCHELM   : ", T.MELEX[m[2] - 1]));
            unit_write(LPU, value_line("   Pitch element defined under CONTROL    : ",
                                       cp >= 1 ? T.MELEX[cp - 1] : 0));
            ++errors;
        }
    }
    if (errors > 0) return alone();
    // no pitch element may turn two blades
    std::vector<int> used;
    for (int b = 0; b < T.nBlade; ++b)
        if (pitch[b] != 0) used.push_back(pitch[b]);
    int ierr = 0;
    if (!used.empty()) NUMOCC(used.data(), static_cast<int>(used.size()), 1, LPU, ierr);
    if (ierr != 0) {
        alone();
        unit_write(LPU, "   Same pitch elem used for several blades");
    }
}

namespace {

void a_Pro_MillDat(ModelPhase& M) {
    RotorTables T;
    T.NEL = M.geti("NEL");
    T.NNP = M.geti("NNP");
    T.MXGEPR = M.geti("MXGEPR");
    T.MELEX = M.ints("MELEX").data();
    T.MELGEO = M.ints("MELGEO").data();
    T.MNPEX = M.ints("MNPEX").data();
    T.MSUTYP = M.ints("MSUTYP").data();
    T.TSUGEO = M.reals("TSUGEO").data();
    T.nBlade = M.geti("nBlade");
    T.nBladElm = M.geti("nBladElm");
    T.NpMblade = M.geti("NpMblade");
    T.NpTblade = M.geti("NpTblade");
    T.MxMillPr = M.geti("MxMillPr");
    T.MBLADE = M.ints("MBLADE").data();
    T.MPMBLADE = M.ints("MPMBLADE").data();
    T.TBLADE = M.reals("TBLADE").data();
    T.MPTBLADE = M.ints("MPTBLADE").data();
    T.MEL2BLAD = M.ints("MEL2BLAD").data();
    T.WMILLDAT = M.reals("WMILLDAT").data();
    T.nControl = M.geti("nControl");
    T.MxCtrlPr = M.geti("MxCtrlPr");
    T.CTRLDATA = ar_opt<double>(M.IW, M.RW, "CTRLDATA").data();
    if (T.nControl >= 1 && T.CTRLDATA == nullptr) T.nControl = 0;
    Pro_MillDat(M.store(), T, M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> rotor_record_routines() {
    return {{"Pro_MillDat", a_Pro_MillDat}};
}

} // namespace zerin

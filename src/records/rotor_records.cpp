/*
 * Reads a turbine's blade, tower and pitch records, in that order, into the caller's tables. Blade
 * records fill one block per blade element, and the number of the first outboard element on each
 * blade is carried into the turbine data. Tower parameters then go by a code table into one word
 * array, which ends up all zero, complete or refused. The pitch pass comes last because it
 * searches the blade blocks already stored and compares them with the first controller. An adapter
 * at the end binds the named model arrays to the routine and registers it.
 */
#include "input/input_value_keys.hpp"
#include "loads/wind/wind_value_keys.hpp"
#include "records/records_value_keys.hpp"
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

// Marks a WMILLDAT word that no record has set. Being huge and positive, it also drives the
// defaults after the TOWERPAR pass, where plain comparisons turn it into 1 or 0.
constexpr double kNoValue = 3.402823466e38;
constexpr int kMaxBlades = 3; // WMILLDAT words 14 .. 16 hold one element per blade
// Indexed by the `defines` number 1 to 7, which the missing-definition loop uses directly; entry 0
// only keeps the index equal to that number.
constexpr const char* kCodeNames[8] = {"",         "Coords  ", "TowerElm", "Cd      ",
                                       "Diameter", "ConeAngl", "RotorNor", "HUB_Node"};

// What value 2 on of a TOWERPAR record is.
enum class TowerValue {
    Coordinates, // values 2 .. 7 into words 2 .. 7
    Element,     // an external element number, stored as the internal one
    Real,        // value 2 as given
    Node,        // an external node number, checked and stored as given
    Syrup,       // value 2, a factor from 0 up to 1
    TowerNodes,  // values 2 and 3, two external node numbers into words 22 and 23; words 2 .. 7 cleared
};
// One TOWERPAR code: what its record holds, the WMILLDAT word it goes to and which of the seven
// definitions of a complete turbine (kCodeNames) it gives (0: none). Other codes are passed over.
struct TowerParField {
    int code;
    TowerValue kind;
    int word;
    int defines;
};
// Codes 1 and 16 both give definition 1, so a turbine is complete with either coordinates or two
// tower nodes. Words 14 to 16 are absent here because the blade pass supplies them.
constexpr TowerParField kTowerPar[] = {
    {1, TowerValue::Coordinates, 2, 1}, {2, TowerValue::Element, 8, 2},     {3, TowerValue::Real, 9, 3},
    {4, TowerValue::Real, 10, 4},       {5, TowerValue::Real, 11, 5},       {6, TowerValue::Element, 12, 6},
    {7, TowerValue::Node, 13, 7},       {11, TowerValue::Real, 17, 0},      {12, TowerValue::Syrup, 18, 0},
    {13, TowerValue::Syrup, 19, 0},     {14, TowerValue::Syrup, 20, 0},     {15, TowerValue::Real, 21, 0},
    {16, TowerValue::TowerNodes, 22, 1}, {17, TowerValue::Syrup, 24, 0},
};

} // namespace

// Word 3 of each MBLADE block must be 0 on entry: the blade pass does not write it, and the pitch
// pass takes 0 as no pitch element yet. A fault found while reading returns at once and leaves the
// tables partly filled.
void Pro_MillDat(const RecordStore& S, const RotorTables& T, int LPU, int& IERR) {
    std::string_view keyword = "BLADELEM";
    int last = 0; // the last element number read
    auto alone = [&] {
        error_in(LPU, "Pro_MillDat");
        IERR = -1;
    };
    // `keyword` is captured by reference, so the message names whichever record type is being
    // read; it has to be reassigned before each new pass.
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
    // Callers use the result only as a check and store the external number, unlike `element`,
    // whose internal number is stored.
    auto node = [&](int ext) {
        if (ext < 1) return fail({value_line("   Illegal Node    ID            : ", ext)}), 0;
        const int k = find_external(ext, T.MNPEX, T.NNP);
        if (k < 1) fail({value_line("   Nonexising Node               : ", ext)});
        return k;
    };
    // the tables must hold what is written into them below
    if (T.nBlade > kMaxBlades) return fail({value_line("   Too many blades, at most 3    : ", T.nBlade)});
    // The minimum sizes follow from the highest words written: 3 in an MBLADE block, 42 (the
    // twist) in a TBLADE block and 33 in WMILLDAT.
    if (T.NpMblade < 3 || T.NpTblade < 42 || T.MxMillPr < 33) return alone();
    std::fill(T.MEL2BLAD.at(1), T.MEL2BLAD.at(T.NEL + 1), 0);
    int first[10] = {};
    // Block starts are 1-based, and each element also writes the start of the next block, so both
    // pointer tables need nBladElm + 1 entries.
    T.MPMBLADE(1) = T.MPTBLADE(1) = 1;
    int j = 0;
    {
        RecordCursor c(S, keyword, LPU, IERR);
        while (c.next()) {
            // The cursor reports an unreadable value through IERR. Comparing with the value at the
            // start of the record keeps an IERR that was already set on entry from counting as a
            // fault here.
            const int start = IERR;
            const int n = c.n();
            if (n < 6) return too_few(n);
            const int ext = c.integer(1), blade = c.integer(2);
            if (IERR != start) return alone();
            const int e = element(ext);
            if (e < 1) return;
            const int g = T.MELGEO(e);
            // Geometry blocks lie end to end: with MXGEPR 50, cross-section 3 starts at word (3 -
            // 1) * 50 + 1 = 101.
            const double* geo = T.TSUGEO.at((static_cast<std::int64_t>(g - 1) * T.MXGEPR) + 1);
            const int form = g >= 1 ? nint_code(geo[1]) : 0;
            // a blade element has a wing profile (surface type 6), straight (form 1) or shaped (form 2)
            if (g < 1 || T.MSUTYP(g) != 6 || (form != 1 && form != 2))
                return fail({value_line("   Illegal Cross Section for Elem: ", ext)});
            // the profile's twist, added to the inflow angle: word 7 of a shaped profile (B1, dBdL, HoB,
            // Thick, Twist, ...); a straight profile has none
            const double twist = form == 2 ? geo[6] : 0.0;
            // The count is tested before anything is stored, so a surplus record cannot write past
            // the tables. The blade range also protects the index into `first` below.
            if (++j > T.nBladElm || blade < 1 || blade > T.nBlade) return alone();
            std::int32_t* m = T.MBLADE.at(((T.MPMBLADE(j) - 1)) + 1);
            double* t = T.TBLADE.at(((T.MPTBLADE(j) - 1)) + 1);
            m[0] = blade;
            m[1] = e;
            for (int k = 0; k < 4; ++k) t[k] = c.real(3 + k);
            t[41] = twist;
            T.MEL2BLAD(e) = j;
            T.MPMBLADE(j + 1) = T.MPMBLADE(j) + T.NpMblade;
            T.MPTBLADE(j + 1) = T.MPTBLADE(j) + T.NpTblade;
            // The float constant widens to slightly less than 0.7, so a record value of exactly
            // 0.7 passes. The first match in record order is kept, not the smallest radius, so the
            // order of a blade's records matters.
            if (first[blade - 1] == 0 && c.real(5) > static_cast<double>(0.7f)) first[blade - 1] = j;
        }
    }
    // Surplus records were refused in the loop; this catches too few, so the record count must
    // equal nBladElm exactly.
    if (j != T.nBladElm) return alone();
    // -- tower and rotor parameters --
    keyword = "TOWERPAR";
    double* w = view_head(T.WMILLDAT, T.MxMillPr);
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
            const TowerParField* f = std::find_if(std::begin(kTowerPar), std::end(kTowerPar),
                                                  [&](const TowerParField& r) { return r.code == code; });
            if (f == std::end(kTowerPar)) continue;
            double* to = w + (f->word - 1);
            switch (f->kind) {
            case TowerValue::Coordinates:
                if (n < 7) return too_few(n);
                for (int k = 2; k <= 7; ++k) to[k - 2] = c.real(k);
                break;
            case TowerValue::Element: {
                const int e = element(c.integer(2));
                if (e < 1) return;
                *to = e;
                break;
            }
            case TowerValue::Real:
                *to = v;
                break;
            case TowerValue::Node: {
                const int ext = c.integer(2);
                if (node(ext) < 1) return;
                *to = ext;
                break;
            }
            case TowerValue::Syrup:
                // The upper limit is excluded: 0.0 and 0.99 pass, 1.0 is refused. The default step
                // below relies on accepted factors staying under 1.1.
                if (v < 0.0 || v >= 1.0) {
                    read_warning(LPU, keyword, {"   Illegal Syrup Value           : " + ed::G(v, 15, 6)});
                    return alone();
                }
                *to = v;
                break;
            case TowerValue::TowerNodes: {
                if (n < 3) return too_few(n);
                const int a = c.integer(2), b = c.integer(3);
                if (node(a) < 1 || node(b) < 1) return;
                to[0] = a;
                to[1] = b;
                // Clears words 2 to 7, so neither the no-value mark nor coordinates from an
                // earlier code 1 record remain beside the tower nodes.
                std::fill(w + 1, w + 7, 0.0);
                break;
            }
            }
            if (IERR != start) return alone();
            // Codes that define nothing set entry 0, which the count below leaves out.
            present[f->defines] = true;
        }
    }
    // A blade with no element beyond the limit gets 0. With two blades, word 16 is not written
    // here.
    for (int b = 0; b < T.nBlade; ++b) w[13 + b] = first[b];
    // A switch that was not given still holds the huge mark and so becomes 1: leaving out code 15
    // gives 1, while giving it as 0 keeps 0.
    for (int k : {17, 21})
        if (w[k - 1] > 0.0) w[k - 1] = 1.0;
    // Only the no-value mark can exceed 1.1, so a factor that was not given becomes 0.
    for (int k : {18, 19, 20, 24})
        if (w[k - 1] > 1.1) w[k - 1] = 0.0;
    // Optional codes do not count: a lone code 12 record still gives 0 here, and the whole array
    // is cleared as for no turbine. With one to six definitions, each missing one is listed before
    // the failure.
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
            // Set before the code is looked at, so even a record passed over for its code rules
            // out taking the pitch elements from the controller.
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
            // Every element of the blade gets the pitch element, and a later record for the same
            // blade replaces it. A valid blade number can still have no blade elements, hence the
            // count.
            for (int k = 1; k <= j; ++k) {
                std::int32_t* m = T.MBLADE.at(((T.MPMBLADE(k) - 1)) + 1);
                if (m[0] == blade) m[2] = e, ++found;
            }
            if (found == 0) return fail({value_line("   No Blades connected to PitchEl: ", ext)});
            pitch[blade - 1] = e;
        }
    }
    // -- the pitch elements of the first controller --
    int ktype = 0, control_pitch[3] = {};
    if (T.nControl >= 1) {
        ktype = nint_code(T.CTRLDATA(1));
        // Word 2 is an offset to the pitch elements: with 20 there, blades 1 to 3 take words 21,
        // 22 and 23. Positions outside 1 to MxCtrlPr are skipped and leave 0.
        const int m = nint_code(T.CTRLDATA(1 + 1));
        for (int b = 0; b < 3; ++b)
            if (m + b + 1 >= 1 && m + b + 1 <= T.MxCtrlPr)
                control_pitch[b] = find_external(nint_code(T.CTRLDATA(m + b + 1)), T.MELEX, T.NEL);
    }
    // Faults are counted rather than returned at once, so the listing shows each blade element
    // with a wrong or missing pitch element.
    int errors = 0;
    for (int k = 1; k <= j; ++k) {
        std::int32_t* m = T.MBLADE.at(((T.MPMBLADE(k) - 1)) + 1);
        const int blade = m[0];
        const int cp = blade <= 3 ? control_pitch[blade - 1] : 0;
        // The controller's elements stand in only for controller type 4 and when there is no
        // PITCHELM record at all. In other cases an element still at 0 is an error, and for type 4
        // a recorded one must agree with the controller.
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
            unit_write(LPU, value_line("   Pitch element defined under PITCHELM   : ", T.MELEX(m[2])));
            unit_write(LPU,
                       value_line("   Pitch element defined under CONTROL    : ", cp >= 1 ? T.MELEX(cp) : 0));
            ++errors;
        }
    }
    if (errors > 0) return alone();
    // no pitch element may turn two blades
    std::vector<int> used;
    // Blades without a pitch element are left out, so two zeros are not taken for a shared
    // element.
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

// The tables refer to the model's arrays, so results land there directly and nothing is copied
// back.
void a_Pro_MillDat(ModelPhase& M) {
    RotorTables T;
    T.NEL = M.geti(key::NEL);
    T.NNP = M.geti(key::NNP);
    T.MXGEPR = M.geti(key::MXGEPR);
    T.MELEX = M.ints("MELEX");
    T.MELGEO = M.ints("MELGEO");
    T.MNPEX = M.ints("MNPEX");
    T.MSUTYP = M.ints("MSUTYP");
    T.TSUGEO = M.reals("TSUGEO");
    T.nBlade = M.geti(key::nBlade);
    T.nBladElm = M.geti(key::nBladElm);
    T.NpMblade = M.geti(key::NpMblade);
    T.NpTblade = M.geti(key::NpTblade);
    T.MxMillPr = M.geti(key::MxMillPr);
    T.MBLADE = M.ints("MBLADE");
    T.MPMBLADE = M.ints("MPMBLADE");
    T.TBLADE = M.reals("TBLADE");
    T.MPTBLADE = M.ints("MPTBLADE");
    T.MEL2BLAD = M.ints("MEL2BLAD");
    T.WMILLDAT = M.reals("WMILLDAT");
    T.nControl = M.geti(key::nControl);
    T.MxCtrlPr = M.geti(key::MxCtrlPr);
    T.CTRLDATA = ar_opt<double>(M.IW, M.RW, "CTRLDATA");
    // Without controller data the count drops to 0, which keeps the routine from reading CTRLDATA.
    if (T.nControl >= 1 && !T.CTRLDATA) T.nControl = 0;
    Pro_MillDat(M.store(), T, M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> rotor_record_routines() {
    return {{"Pro_MillDat", a_Pro_MillDat}};
}

} // namespace zerin

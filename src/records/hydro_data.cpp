#include "records/hydro_data.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "common/error_report.hpp"
#include "common/geometry.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "common/not_available.hpp"
#include "common/text_utils.hpp"
#include "common/value_ranges.hpp"
#include "input/input_value_keys.hpp"
#include "loads/hydro/airy_kinematics.hpp"
#include "loads/hydro/hydro_tables.hpp"
#include "loads/hydro/hydro_value_keys.hpp"
#include "loads/sea/sea_level.hpp"
#include "loads/sea/sea_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "records/current_blockage.hpp"
#include "records/record_conventions.hpp"
#include "records/records_value_keys.hpp"
#include "records/riser_keys.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

constexpr int kMaxPairs = 999;         // pairs of a profile, lines of a KC table
constexpr int kKCTable = 10320;        // value 1 of a HYDRO_CD or HYDRO_CM record with a KC table
constexpr double kNoHydroType = -1e-6; // word 1 of an element type without hydrodynamic data

// The state of one Pro_HydroData call: the model, the arrays it fills and the global record.
class HydroData {
public:
    HydroData(const RecordStore& S, double* WALOPR, int NWAVE, std::int32_t* MSTRU, const HydroModel& E,
              const HydroServices& SV, double* TWLHYD, int MXHYDP, std::int32_t* MSCRA, int LTO)
        : S_(S), walopr_(WALOPR), nwave_(NWAVE), mstru_(MSTRU), E_(E), SV_(SV), twlhyd_(TWLHYD),
          mxhydp_(MXHYDP), mscra_(MSCRA), lto_(LTO), F_{LTO, "*** ERROR IN Pro_HydroData ***"} {}

    bool named_values();
    bool levels();
    bool global_record();
    bool defaults_and_growth();
    bool coefficient(std::string_view KEYWORD, int WORD, std::string_view LABEL);
    bool wet_and_dry();
    bool element_coefficients();
    bool kinematics_reduction();
    bool buoyancy();
    bool integration_points();
    bool coefficient_tables(int nHydCof, int NwHydCof, std::int32_t* MEXHYC, double* HYCOTB);
    bool riser_keys_and_store();
    bool buoyancy_elements();
    bool blockage_and_element_parameters();
    bool exclusions();

private:
    double& w(int e, int k) { return twlhyd_[static_cast<std::int64_t>(e - 1) * mxhydp_ + (k - 1)]; }
    int type(int e) const { return E_.MELTYP[e - 1]; }
    // level of element e relative to the still water, from its first two nodes
    double zm(int e) const { return ((z1_[e - 1] - surlev_) + (z2_[e - 1] - surlev_)) / 2.0; }
    RecordCursor first(std::string_view KEYWORD) { return RecordCursor::first(S_, KEYWORD, lto_, cursor_); }
    // -- the fault forms of the routine --
    bool count_fault(std::string_view kw, int n) {
        F_.error();
        F_.starred(kw);
        F_.line(kTooFewGiven, n);
        return false;
    }
    bool too_many(std::string_view kw) {
        F_.error();
        F_.starred(kw);
        F_.line("   Number of points exceeds max of  : ", kMaxPairs);
        return false;
    }
    bool quoted_fault(std::string_view kw, std::string_view text, long long v) {
        F_.error();
        F_.quoted(kw);
        F_.line(text, v);
        return false;
    }
    bool callee_fault() {
        F_.error();
        return false;
    }
    // value 1 of the record at C (at least one value) as an integer; false after the fault lines
    bool leading_int(RecordCursor& c, int& v) {
        if (c.n() < 1) return count_fault(c.keyword(), c.n());
        v = c.integer(1);
        return c.ok() || callee_fault();
    }
    // NP pairs from value FIRST of the record at C, reversed into ascending z; false after the fault
    // lines when there are more than 999 or (a profile needs two points to interpolate) fewer than 2
    bool profile(RecordCursor& c, int first, int np, std::vector<double>& curve);
    // internal number of the element with external number ID, which must be a beam (or a one-node
    // buoyancy element when BUOY1); 0 after the fault lines
    int listed_element(std::string_view kw, int id, bool buoy1);
    // the elements of COUNT identifiers of list type LT from value FIRST into MSCRA; false on a fault
    bool id_list(RecordCursor& c, std::string_view kw, int lt, int first, int count, int& nout);

    const RecordStore& S_;
    double* walopr_;
    int nwave_;
    std::int32_t* mstru_;
    const HydroModel& E_;
    const HydroServices& SV_;
    double* twlhyd_;
    int mxhydp_;
    std::int32_t* mscra_;
    int lto_;
    RecordFault F_;
    int cursor_ = 0; // error counter of the record cursors (their own lines)
    double surlev_ = 0.0, crestmax_ = 0.0, zmud_ = 0.0;
    double glob_[5] = {}; // Cd, Cm, Cl, water density, gravity
    std::vector<double> z1_, z2_;
    std::vector<double> flat_; // per element: the horizontal share of its axis (1 for a point body)
};

bool HydroData::named_values() {
    int e = 0;
    zmud_ = GTTSTR(mstru_, key::Z_Mud, lto_, e);
    surlev_ = GTTSTR(mstru_, key::SurLev, lto_, e);
    crestmax_ = GTTSTR(mstru_, key::CrestMax, lto_, e);
    return e == 0 || callee_fault();
}

bool HydroData::levels() {
    z1_.assign(E_.NEL, 0.0);
    z2_.assign(E_.NEL, 0.0);
    flat_.assign(E_.NEL, 1.0);
    ElementCoordinates xyz(E_);
    for (int e = 1; e <= E_.NEL; ++e) {
        if (!xyz.get(e, lto_)) return callee_fault();
        const ElementLevel L = xyz.level(0.0);
        z1_[e - 1] = L.Z1;
        z2_[e - 1] = L.Z2;
        if (xyz.nodes() >= 2) {
            const double d[3] = {xyz.x(2, 1) - xyz.x(1, 1), xyz.x(2, 2) - xyz.x(1, 2),
                                 xyz.x(2, 3) - xyz.x(1, 3)};
            const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
            if (len > 0.0) flat_[e - 1] = std::sqrt(d[0] * d[0] + d[1] * d[1]) / len;
        }
    }
    return true;
}

bool HydroData::profile(RecordCursor& c, int first, int np, std::vector<double>& curve) {
    if (np > kMaxPairs) return too_many(c.keyword());
    if (np < 2) return count_fault(c.keyword(), c.n());
    curve.resize(2 * static_cast<std::size_t>(np));
    for (int j = 0; j < 2 * np; ++j) curve[j] = c.real(first + j);
    std::vector<double> work(curve.size());
    REVCOL(curve.data(), work.data(), 2, np);
    return true;
}

int HydroData::listed_element(std::string_view kw, int id, bool buoy1) {
    const int e = id >= 1 ? LOCINT(id, E_.MELEX, E_.NEL) : 0;
    if (id < 1)
        quoted_fault(kw, "   Illegal external number               : ", id);
    else if (e < 1)
        quoted_fault(kw, "   Nonexsisting external number          : ", id);
    else if (type(e) != kHydBeam && !(buoy1 && type(e) == kHydBuoy1))
        quoted_fault(kw, "   Illegal element    type for element   : ", id);
    else
        return e;
    return 0;
}

bool HydroData::id_list(RecordCursor& c, std::string_view kw, int lt, int first, int count, int& nout) {
    std::vector<double> ids;
    for (int j = first; j < first + count; ++j) ids.push_back(c.real(j));
    int e = 0;
    Pro_IDs2Elm(lt, ids.data(), count, kw, E_, SV_, mscra_, nout, lto_, e);
    return e == 0 || callee_fault();
}

// -- global coefficients: HYDROPAR, then HYD_CDCM of two values --
bool HydroData::global_record() {
    int e = 0;
    Pro_HydroPar(S_, mscra_, E_, SV_, twlhyd_, mxhydp_, 1, glob_, lto_, e);
    if (e != 0) return callee_fault();
    RecordCursor c(S_, "HYD_CDCM", lto_, cursor_);
    while (c.next()) {
        if (c.n() < 2) return count_fault("HYD_CDCM", c.n());
        if (c.n() == 2) {
            glob_[0] = c.real(1);
            glob_[1] = c.real(2);
        }
    }
    return true;
}

// -- diameters, inner diameters, the global coefficients and the marine growth --
bool HydroData::defaults_and_growth() {
    std::vector<double> growth;
    RecordCursor c = first("M_GROWTH");
    if (c.pos() != 0) {
        if (c.n() < 4) return count_fault("M_GROWTH", c.n());
        if (!profile(c, 1, c.n() / 2, growth)) return false;
    }
    const int np = static_cast<int>(growth.size() / 2);
    for (int e = 1; e <= E_.NEL; ++e) {
        const int t = type(e);
        if (t != kHydBeam && t != kHydBuoy1 && t != kHydBuoy4) {
            w(e, kHydDiameter) = kNoHydroType;
            w(e, kHydCd) = w(e, kHydCm) = w(e, kHydCl) = w(e, kHydInnerDiam) = 0.0;
            continue;
        }
        const double* geo = E_.section(e);
        if (geo == nullptr) continue; // no section: the element stays dry
        const int stype = E_.section_type(e);
        double d = 0.0;
        int code = 0;
        if (t == kHydBeam) {
            d = ZERIN_SERVICE(SV_, GEODIM)(geo, stype);
        } else {
            d = geo[1];
            code = nint_code(geo[2]);
        }
        if (d < 0.0) continue;
        const double inner = stype == 1 ? d - 2.0 * geo[2] : stype == 3 ? d : 0.0;
        if (np >= 2) {
            w(e, kHydGrowth) = CRVINT(zm(e), growth.data(), np);
            Chk_ProfVal(w(e, kHydGrowth), zm(e), growth.data(), np, "M_GROWTH", e, E_.MELEX, kScreenUnit);
        }
        w(e, kHydDiameter) = d;
        w(e, kHydCd) = glob_[0];
        w(e, kHydCm) = glob_[1];
        w(e, kHydCl) = glob_[2];
        w(e, kHydInnerDiam) = inner;
        w(e, kHydBuoyCode) = code;
        w(e, kHydWaterDens) = glob_[3];
    }
    return true;
}

// -- HYDRO_CD / HYDRO_CM: a profile or a table of the coefficient against the KC number --
bool HydroData::coefficient(std::string_view KEYWORD, int WORD, std::string_view LABEL) {
    RecordCursor c = first(KEYWORD);
    if (c.pos() == 0) return true;
    const int n = c.n();
    if (n < 4) return count_fault(KEYWORD, n);
    const bool kc = nint_code(c.real(1)) == kKCTable;
    std::vector<double> curve, clean;
    int np = 0;
    double H = 0.0, T = 0.0, depth = 0.0;
    if (kc) {
        if ((n - 1) % 3 != 0) {
            F_.error();
            F_.starred(KEYWORD);
            F_.line("   Incorrect number of parameters: ", n - 1);
            F_.line("   Number of Lines in table      : ", (n - 1) / 3);
            return false;
        }
        np = (n - 1) / 3;
        if (np > kMaxPairs) return too_many(KEYWORD);
        // a table of one line has no slope to interpolate with
        if (np < 2) return count_fault(KEYWORD, n);
        // the KC number needs the height, period and depth of a wave: the first record of the list
        const double* r = walopr_;
        const int wtype = nwave_ >= 1 && r != nullptr ? nint_code(r[0]) : 0;
        if (wtype < 1 || wtype > 9 || !(r[2] > 0.0) || !(r[6] > 0.0)) {
            F_.error();
            F_.quoted(KEYWORD);
            F_.text("   KC table needs a first wave record with a period and a depth");
            return false;
        }
        H = 2.0 * r[1];
        T = r[2];
        depth = r[6];
        std::vector<double> triples;
        for (int j = 2; j <= n; ++j) triples.push_back(c.real(j));
        curve.resize(2 * static_cast<std::size_t>(np));
        clean.resize(curve.size());
        int e = 0;
        Split_KCTab(np, triples.data(), curve.data(), clean.data(), lto_, e);
    } else {
        np = n / 2;
        if (!profile(c, 1, np, curve)) return false;
    }
    for (int e = 1; e <= E_.NEL; ++e) {
        double v = 0.0;
        if (!kc) {
            v = CRVINT(zm(e), curve.data(), np);
            Chk_ProfVal(v, zm(e), curve.data(), np, KEYWORD, e, E_.MELEX, kScreenUnit);
        } else {
            const double dh = w(e, kHydDiameter) + 2.0 * w(e, kHydGrowth);
            int ierr = 0;
            const double kcn = LOA_1009(zm(e), H, T, dh, depth, lto_, ierr);
            if (ierr != 0) return callee_fault();
            v = CRVINT(kcn, (w(e, kHydGrowth) > kWet ? curve : clean).data(), np);
            unit_write(kScreenUnit, std::string(LABEL) + ed::F(zm(e), 10, 2) + ed::F(dh, 10, 2) +
                                        ed::F(kcn, 10, 2) + ed::F(v, 10, 2));
        }
        w(e, WORD) = v;
    }
    return true;
}

// -- WET_ELEM, DRY_ELEM and the automatic rule --
bool HydroData::wet_and_dry() {
    auto dry = [&](bool beams_only) {
        for (int e = 1; e <= E_.NEL; ++e)
            if (!beams_only || type(e) == kHydBeam) w(e, kHydDiameter) = 0.0;
    };
    // Option 3 asks for wet and dry members element by element, a rule this program has not got:
    // carrying on with the automatic rule would load members the user declared otherwise.
    auto by_element = [&](std::string_view kw) {
        int ierr = 0; // the refusal is counted by the caller from the false returned
        not_yet_available(lto_, std::string(kw) + " option 3 (wet or dry element by element)", 0, ierr);
        return false;
    };
    int opt = 0;
    RecordCursor wet = first("WET_ELEM");
    if (wet.pos() != 0) {
        if (!leading_int(wet, opt)) return false;
        if (opt == 1) return true; // every element wet: no DRY_ELEM, no automatic rule
        if (opt == 2) dry(false);
        if (opt == 3) return by_element("WET_ELEM");
    }
    RecordCursor dc = first("DRY_ELEM");
    if (dc.pos() != 0) {
        if (!leading_int(dc, opt)) return false;
        if (opt == 1) dry(false);
        if (opt == 2) {
            dry(true);
            return true;
        }
        if (opt == 3) return by_element("DRY_ELEM");
    }
    // without a wave the highest crest is the no-value marker far below the surface, which would call
    // every member dry under a current: the crest of no wave is the still-water level
    const double crest = std::max(crestmax_, 0.0);
    for (int e = 1; e <= E_.NEL; ++e) {
        // a member is wet while any part of its section reaches below the highest crest: at its ends
        // the lowest fibre lies below the axis by the radius (with marine growth) times the cosine
        // of the axis' inclination (a horizontal tube its radius, a vertical one nothing)
        const double radius = 0.5 * std::max(w(e, kHydDiameter), 0.0) + std::max(w(e, kHydGrowth), 0.0);
        const double low = std::min(z1_[e - 1], z2_[e - 1]) - flat_[e - 1] * radius;
        if (low - surlev_ - crest > 1e-6 || std::max(z1_[e - 1], z2_[e - 1]) < zmud_)
            w(e, kHydDiameter) = 0.0;
    }
    return true;
}

// -- HYD_CDCM of more than two values: Cd and Cm of listed elements --
bool HydroData::element_coefficients() {
    RecordCursor c(S_, "HYD_CDCM", lto_, cursor_);
    while (c.next()) {
        const int n = c.n();
        if (n <= 2) continue;
        for (int j = 3; j <= n; ++j) {
            const int id = c.integer(j);
            if (!c.ok()) return callee_fault();
            const int e = listed_element("HYD_CDCM", id, true);
            if (e == 0) return false;
            w(e, kHydCd) = c.real(1);
            w(e, kHydCm) = c.real(2);
        }
    }
    return true;
}

// -- WAVE_KRF: one factor, or a profile when value 1 is -1 --
bool HydroData::kinematics_reduction() {
    int e = 0;
    PTTSTR(mstru_, key::WavKRF, 1.0, lto_, e);
    for (int k = 1; k <= E_.NEL; ++k) w(k, kHydKinReduct) = 1.0;
    RecordCursor c(S_, "WAVE_KRF", lto_, cursor_);
    while (c.next()) {
        const int n = c.n();
        if (n < 1) return count_fault("WAVE_KRF", n);
        if (nint_code(c.real(1)) == -1) {
            std::vector<double> curve;
            if (!profile(c, 2, (n - 1) / 2, curve)) return false;
            const int np = (n - 1) / 2;
            for (int k = 1; k <= E_.NEL; ++k) w(k, kHydKinReduct) = CRVINT(zm(k), curve.data(), np);
        } else {
            for (int k = 1; k <= E_.NEL; ++k) w(k, kHydKinReduct) = c.real(1);
            PTTSTR(mstru_, key::WavKRF, c.real(1), lto_, e);
        }
    }
    return e == 0 || callee_fault();
}

// -- BUOYANCY and FLOODED; then contents, flooding and integration points by element kind --
bool HydroData::buoyancy() {
    RecordCursor b = first("BUOYANCY");
    if (b.pos() != 0) {
        const int n = b.n();
        const int lc = n >= 1 ? b.integer(1) : 0;
        const int wri = n >= 2 ? b.integer(2) : 0;
        if (!b.ok()) return callee_fault();
        int e = 0;
        PTSTRU(mstru_, key::LCBUOY, lc, lto_, e);
        PTSTRU(mstru_, key::IWRIBUOY, wri, lto_, e);
        if (e != 0) return callee_fault();
        for (int k = 1; k <= E_.NEL; ++k) {
            const int st = E_.section_type(k);
            if (type(k) == kHydBeam && (st == 1 || st == 3) && w(k, kHydDiameter) >= kWet)
                w(k, kHydBuoyDiam) = Get_DBuoy(E_.section(k), st);
            if (type(k) == kHydBuoy1 || type(k) == kHydBuoy4) w(k, kHydBuoyDiam) = w(k, kHydDiameter);
        }
        auto flood = [&](int k) {
            w(k, kHydBuoyDiam) = 0.0;
            w(k, kHydFlooded) = 1.0;
        };
        RecordCursor c(S_, "FLOODED", lto_, cursor_);
        while (c.next()) {
            const int n1 = c.n();
            if (n1 == 0) {
                for (int k = 1; k <= E_.NEL; ++k)
                    if (type(k) == kHydBeam) flood(k);
                continue;
            }
            const int v1 = c.integer(1);
            if (!c.ok()) return callee_fault();
            if (v1 > 0) {
                for (int j = 1; j <= n1; ++j) {
                    const int id = c.integer(j);
                    if (!c.ok()) return callee_fault();
                    const int k = listed_element("FLOODED", id, false);
                    if (k == 0) return false;
                    flood(k);
                }
                continue;
            }
            if (-v1 > 5) continue;
            int nout = 0;
            if (!id_list(c, "FLOODED", -v1, 2, n1 - 1, nout)) return false;
            for (int i = 0; i < nout; ++i) flood(mscra_[i]);
        }
    }
    for (int k = 1; k <= E_.NEL; ++k) {
        if (w(k, kHydBuoyDiam) < kWet) {
            w(k, kHydContents) = glob_[3];
            w(k, kHydFlooded) = 1.0;
        }
        if (type(k) == kHydBeam) w(k, kHydIntPoints) = 2.0;
        if (type(k) == kHydBuoy1) w(k, kHydIntPoints) = 1.0;
        if (type(k) == kHydBuoy4) w(k, kHydIntPoints) = 4.0;
    }
    return true;
}

// -- WAVE_INT: integration points by profile, for every beam, or for listed elements --
bool HydroData::integration_points() {
    RecordCursor c(S_, "WAVE_INT", lto_, cursor_);
    while (c.next()) {
        const int n = c.n();
        int m = 0;
        if (!leading_int(c, m)) return false;
        // the wave load along a beam needs two points at least: fewer were taken as two without a word
        if (m < 2 && m != -1)
            return quoted_fault("WAVE_INT", "   Integration points must be 2 or more (-1: a profile) : ", m);
        if (m == -1) {
            std::vector<double> curve;
            const int np = (n - 1) / 2;
            if (!profile(c, 2, np, curve)) return false;
            for (int k = 1; k <= E_.NEL; ++k) {
                std::int32_t points = 0;
                if (!nint_checked(CRVINT(zm(k), curve.data(), np), points))
                    return quoted_fault("WAVE_INT",
                                        "   Integration points beyond range at el: ", E_.MELEX[k - 1]);
                if (points < 2 && type(k) == kHydBeam)
                    return quoted_fault("WAVE_INT", "   Profile gives fewer than 2 points at el: ", E_.MELEX[k - 1]);
                w(k, kHydIntPoints) = points;
            }
            continue;
        }
        if (n == 1 && m >= 2) {
            for (int k = 1; k <= E_.NEL; ++k)
                if (type(k) == kHydBeam) w(k, kHydIntPoints) = m;
            continue;
        }
        const int v2 = n >= 2 ? c.integer(2) : 0;
        if (!c.ok()) return callee_fault();
        if (v2 >= 0) {
            for (int j = 2; j <= n; ++j) {
                const int id = c.integer(j);
                if (!c.ok()) return callee_fault();
                const int k = listed_element("WAVE_INT", id, false);
                if (k == 0) return false;
                w(k, kHydIntPoints) = m;
            }
            continue;
        }
        if (-v2 > 5) continue;
        int nout = 0;
        if (!id_list(c, "WAVE_INT", -v2, 3, n - 2, nout)) return false;
        for (int i = 0; i < nout; ++i) w(mscra_[i], kHydIntPoints) = m;
    }
    return true;
}

// -- HYDROCOE: the pontoon coefficient tables, appended in input order --
bool HydroData::coefficient_tables(int nHydCof, int NwHydCof, std::int32_t* MEXHYC, double* HYCOTB) {
    int count = 0;
    RecordCursor c(S_, "HYDROCOE", lto_, cursor_);
    while (c.next()) {
        const int n = c.n();
        if (n < 13) return count_fault("HYDROCOE", n);
        const int id = c.integer(1), kind = c.integer(2), p = c.integer(3);
        if (!c.ok()) return callee_fault();
        if (count > 0 && LOCINT(id, MEXHYC, count) > 0)
            return quoted_fault("HYDROCOE", "   Table ID defined twice        : ", id);
        if (kind != 2 && kind != 3) return callee_fault();
        const std::int64_t cols = kind == 2 ? 3 : 6;
        if (p < 1) return quoted_fault("HYDROCOE", "   Illegal number of points      : ", p);
        if (n < 3 + p * (3 * cols + 1)) return count_fault("HYDROCOE", n);
        // the tables are booked by the counting pass; a table that would not fit is refused
        const std::int64_t words = 2 + p + 3 * cols * p;
        if (count >= nHydCof || words > NwHydCof)
            return quoted_fault("HYDROCOE", "   Table longer than its room of : ", NwHydCof);
        MEXHYC[count] = id;
        double* t = HYCOTB + static_cast<std::int64_t>(count) * NwHydCof;
        ++count;
        t[0] = kind;
        t[1] = p;
        for (std::int64_t j = 0; j < words - 2; ++j) t[2 + j] = c.real(static_cast<int>(4 + j));
    }
    return true;
}

bool HydroData::riser_keys_and_store() {
    int e = 0;
    Pro_KolveKey(S_, walopr_, nwave_, E_, mstru_, lto_, e);
    if (e != 0) return callee_fault();
    PTTSTR(mstru_, key::Cd, glob_[0], lto_, e);
    PTTSTR(mstru_, key::Cm, glob_[1], lto_, e);
    PTTSTR(mstru_, key::Cl, glob_[2], lto_, e);
    PTTSTR(mstru_, key::RhoWat, glob_[3], lto_, e);
    PTTSTR(mstru_, key::G, glob_[4], lto_, e);
    return e == 0 || callee_fault();
}

// -- buoyancy elements carry no Morison coefficients; a four-node one a quarter of its area --
bool HydroData::buoyancy_elements() {
    ElementCoordinates xyz(E_);
    for (int e = 1; e <= E_.NEL; ++e) {
        if (type(e) != kHydBuoy1 && type(e) != kHydBuoy4) continue;
        w(e, kHydCd) = w(e, kHydCm) = w(e, kHydCl) = 0.0;
        if (type(e) != kHydBuoy4) continue;
        if (!xyz.get(e, lto_)) return callee_fault();
        std::array<std::array<double, 3>, 4> p{};
        for (int k = 1; k <= std::min(4, xyz.nodes()); ++k)
            for (int i = 1; i <= 3; ++i) p[k - 1][i - 1] = xyz.x(k, i);
        w(e, kHydCl) = QUADAR(p[0].data(), p[1].data(), p[2].data(), p[3].data()) / 4.0;
    }
    return true;
}

bool HydroData::blockage_and_element_parameters() {
    int e = 0;
    Pro_CurrBlock(S_, E_, mxhydp_, twlhyd_, mstru_, lto_, e);
    if (e == 0) Pro_HydroPar(S_, mscra_, E_, SV_, twlhyd_, mxhydp_, 2, glob_, lto_, e);
    return e == 0 || callee_fault();
}

// -- NONHYDRO: listed elements carry no hydrodynamic load --
bool HydroData::exclusions() {
    RecordCursor c(S_, "NONHYDRO", lto_, cursor_);
    while (c.next()) {
        const int n = c.n();
        int lt = 0;
        if (!leading_int(c, lt)) return false;
        if (lt < 1 || lt > 5)
            return quoted_fault("NONHYDRO", "   Illegal ID List Type                  : ", lt);
        int nout = 0;
        if (!id_list(c, "NONHYDRO", lt, 2, n - 1, nout)) return false;
        for (int i = 0; i < nout; ++i) {
            const int k = mscra_[i];
            w(k, kHydDiameter) = -k;
            w(k, kHydCd) = w(k, kHydCm) = w(k, kHydBuoyDiam) = 0.0;
        }
    }
    return true;
}

} // namespace

void Pro_HydroData(const RecordStore& RA, double* WALOPR, int NWAVE, std::int32_t* MSTRU, const HydroModel& E,
                   const HydroServices& SV, double* TWLHYD, int nHydCof, int NwHydCof, std::int32_t* MEXHYC,
                   double* HYCOTB, std::int32_t* MSCRA, int MXHYDP, int LTO, int& IERR) {
    ZERIN_REQUIRE(MXHYDP >= 30, "the hydrodynamic parameters hold 30 words per element");
    std::fill(MEXHYC, MEXHYC + std::max(nHydCof, 0), 0);
    std::fill(TWLHYD, TWLHYD + static_cast<std::int64_t>(std::max(MXHYDP, 0)) * std::max(E.NEL, 0), 0.0);
    std::fill(HYCOTB, HYCOTB + static_cast<std::int64_t>(std::max(NwHydCof, 0)) * std::max(nHydCof, 0), 0.0);
    HydroData D(RA, WALOPR, NWAVE, MSTRU, E, SV, TWLHYD, MXHYDP, MSCRA, LTO);
    const bool ok = D.named_values() && D.levels() && D.global_record() && D.defaults_and_growth() &&
                    D.coefficient("HYDRO_CD", kHydCd, " Zm, HydDia, rKC, Cd") &&
                    D.coefficient("HYDRO_CM", kHydCm, " Zm, HydDia, rKC, Cm") && D.wet_and_dry() &&
                    D.element_coefficients() && D.kinematics_reduction() && D.buoyancy() &&
                    D.integration_points() && D.coefficient_tables(nHydCof, NwHydCof, MEXHYC, HYCOTB) &&
                    D.riser_keys_and_store() && D.buoyancy_elements() &&
                    D.blockage_and_element_parameters() && D.exclusions();
    if (!ok) IERR = -1;
}

void Pro_HydroPar(const RecordStore& RA, std::int32_t* MSCRA, const HydroModel& E, const HydroServices& SV,
                  double* TWLHYD, int MXHYDP, int PASS, double* GLOB, int LTO, int& IERR) {
    if (PASS < 1) return;
    const RecordFault F{LTO, "*** ERROR IN Pro_HydroPar  ***"};
    auto failed = [&] { IERR = -1; };
    int cursor = 0;
    RecordCursor c(RA, "HYDROPAR", LTO, cursor);
    // the file and line of the record refused, under its detail
    auto place = [&] { write_record_place(LTO, c.pos()); };
    auto too_few = [&](int n) {
        F.error();
        F.starred("HYDROPAR");
        F.line(kTooFewGiven, n);
        place();
        failed();
    };
    if (PASS == 1) {
        const double start[5] = {0.7, 2.0, 0.0, 1024.0, 9.81};
        std::copy(start, start + 5, GLOB);
        while (c.next()) {
            if (nint_code(c.real(1)) < 0) continue; // element form
            const int n = c.n();
            if (n < 2) return too_few(n);
            for (int k = 1; k <= std::min(n, 5); ++k) GLOB[k - 1] = c.real(k);
            // every wave theory divides by the gravity
            if (n >= 5 && !(GLOB[4] > 0.0)) {
                F.error();
                F.starred("HYDROPAR");
                F.text("   Value no  5, gravity, not positive : " + ed::E(GLOB[4], 14, 5, 3, 1));
                place();
                return failed();
            }
            // the water density and the gravity in their physical ranges: a gravity of 1e-200 makes
            // every wave number overflow
            // the drag and inertia coefficients not negative and in the band (a drag coefficient of
            // 1e-300 removes the drag without a word), the lift coefficient in the band
            std::string f = value_range_fault(1, GLOB[0], ValueKind::Coefficient);
            if (f.empty()) f = value_range_fault(2, GLOB[1], ValueKind::Coefficient);
            if (f.empty() && n >= 3) f = value_range_fault(3, GLOB[2], ValueKind::Magnitude);
            if (f.empty() && n >= 4) f = value_range_fault(4, GLOB[3], ValueKind::Density);
            if (f.empty() && n >= 5) f = value_range_fault(5, GLOB[4], ValueKind::Gravity);
            if (!f.empty()) {
                F.error();
                F.starred("HYDROPAR");
                F.text(f);
                place();
                return failed();
            }
            return;
        }
        return;
    }
    while (c.next()) {
        const int k = -nint_code(c.real(1));
        if (k <= 0 || k > MXHYDP) continue; // global form, or a word beyond the element's parameters
        const int n = c.n();
        if (n < 2) return too_few(n);
        const int lt = c.integer(3);
        if (!c.ok()) return failed();
        std::vector<double> ids;
        for (int j = 4; j <= n; ++j) ids.push_back(c.real(j));
        int nout = 0, e = 0;
        Pro_IDs2Elm(lt, ids.data(), n - 3, "HYDROPAR", E, SV, MSCRA, nout, LTO, e);
        if (e != 0) {
            F.error();
            return failed();
        }
        for (int i = 0; i < nout; ++i)
            TWLHYD[static_cast<std::int64_t>(MSCRA[i] - 1) * MXHYDP + (k - 1)] = c.real(2);
    }
}

void Pro_IDs2Elm(int LISTTYPE, const double* IDS, int COUNT, std::string_view RECNAME, const HydroModel& E,
                 const HydroServices& SV, std::int32_t* MSCRA, int& NOUT, int LTO, int& IERR) {
    const RecordFault F{LTO, "*** ERROR IN Pro_IDs2Elm  ***"};
    NOUT = 0;
    if (COUNT <= 0 || LISTTYPE == 4) {
        for (int e = 1; e <= E.NEL; ++e) MSCRA[e - 1] = e;
        NOUT = E.NEL;
        return;
    }
    int e = 0;
    switch (LISTTYPE) {
    case 1:
        ZERIN_SERVICE(SV, Pro_Elm2ElmNo)(IDS, COUNT, RECNAME, E.MELEX, E.NEL, NOUT, MSCRA, E.NEL, LTO, e);
        break;
    case 2:
        ZERIN_SERVICE(SV, Pro_Mat2ElmNo)
        (IDS, COUNT, RECNAME, E.MEXMAT, E.MELMAT, E.NMA, E.NEL, NOUT, MSCRA, E.NEL, LTO, e);
        break;
    case 3:
        ZERIN_SERVICE(SV, Pro_Geo2ElmNo)
        (IDS, COUNT, RECNAME, E.MEXGEO, E.MELGEO, E.NGE, E.NEL, NOUT, MSCRA, E.NEL, LTO, e);
        break;
    case 5:
        ZERIN_SERVICE(SV, Pro_Grup2ElmNo)
        (IDS, COUNT, RECNAME, E.MMGRUP, E.MPMGRP, E.MPMEGR, E.MEGR, E.NELGRP, E.NEL, NOUT, MSCRA, E.NEL, LTO,
         e);
        break;
    default:
        F.error();
        F.quoted(RECNAME);
        F.line("   Illegal ID List Type                  : ", LISTTYPE);
        IERR = -1;
        return;
    }
    if (e != 0) {
        NOUT = 0;
        F.error();
        IERR = -1;
    }
}

void Chk_ProfVal(double VALUE, double Z, const double* CURVE, int NPTS, std::string_view NAME, int IEL,
                 const std::int32_t* MELEX, int IUNIT) {
    if (NPTS < 1 || !(VALUE < 0.0) || IUNIT <= 0) return;
    std::string number = ed::I(MELEX[IEL - 1], 10);
    number.erase(0, number.find_first_not_of(' '));
    const bool outside = Z < CURVE[0] || Z > CURVE[2 * (NPTS - 1)];
    unit_write(IUNIT, std::string(outside ? "*** Negative Extrapolated Value for Element: "
                                          : "*** Negative Value for Element: ") +
                          number + ". Check " + std::string(NAME.substr(0, LENNBL(NAME))) + " Profile!");
}

double Get_DBuoy(const double* GEOREC, int GTYPE) {
    if (GTYPE == 1) {
        const double d1 = GEOREC[1], d2 = GEOREC[5];
        if (!(d2 > 1e-6)) return d1;
        // the diameter of the cylinder with the volume of the cone frustum
        const double db = std::sqrt((d1 * d1 + d2 * d2 + d1 * d2) / 3.0), dm = (d1 + d2) / 2.0;
        unit_write(kScreenUnit, " d1,d2, dMean & DBuoy:" + ed::F(d1, 10, 3) + ed::F(d2, 10, 3) +
                                    ed::F(dm, 10, 3) + ed::F(db, 10, 3) +
                                    ed::F(100.0 * (dm / db) * (dm / db), 10, 3) + "%");
        return db;
    }
    if (GTYPE == 3) return std::max(GEOREC[0], GEOREC[4]);
    return 0.0;
}

void Split_KCTab(int NLINES, const double* TRIPLES, double* CURVE1, double* CURVE2, int, int&) {
    for (int i = 0; i < NLINES; ++i) {
        CURVE1[2 * i] = CURVE2[2 * i] = TRIPLES[3 * i];
        CURVE1[2 * i + 1] = TRIPLES[3 * i + 1];
        CURVE2[2 * i + 1] = TRIPLES[3 * i + 2];
    }
}

double LOA_1009(double ZM, double H, double T, double DH, double DEPTH, int LTO, int& IERR) {
    auto failed = [&] {
        IERR = -1;
        std::int32_t trace[10] = {LTO, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        TRCSTR(trace, -1, "*** ERROR IN LOA_1009 ***", "Store");
        return 0.0;
    };
    // the wave itself must exist before its kinematics can be asked for
    if (!(T > 0.0) || !(DEPTH > 0.0)) return failed();
    if (ZM < -DEPTH || ZM > H + DH / 2.0) return 0.0;
    // a member without diameter has no KC number
    if (!(DH > 0.0)) return 0.0;
    // an Airy record of the wave with its crest at the point at time 0
    double R[9] = {1.0, H / 2.0, T, 0.0, -1.57079635, 0.0, DEPTH, 0.0, 0.0};
    const double P[4] = {0.0, 0.0, ZM, 9.81};
    const double unit[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    int e = 0;
    const double eta = SEALEV(0.0, R, P, LTO, e);
    if (ZM >= H / 2.0) R[5] = H / 2.0 + DH / 2.0;
    double vel[3] = {}, acc[3] = {};
    if (e == 0) LOA01B(0.0, R, P, unit, vel, acc, eta, 9.81, LTO, e);
    if (e != 0) return failed();
    return std::max(vel[0] * T / DH, 0.0);
}

double MinMaxVal(int ISTART, const double* A, int ISTRIDE, int N, std::string_view OPT) {
    const bool min = OPT.substr(0, 3) == "Min";
    double v = min ? static_cast<double>(9.9e30f) : static_cast<double>(-9.9e30f);
    for (int i = 0; i < N; ++i) {
        const double x = A[ISTART - 1 + static_cast<std::int64_t>(i) * ISTRIDE];
        if (min ? x < v : x > v) v = x;
    }
    return v;
}

} // namespace zerin

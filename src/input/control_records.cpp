#include "input/control_records.hpp"

#include "common/control_blocks.hpp"
#include "common/record_ids.hpp"
#include "input/input_value_keys.hpp"
#include "input/record_cursor.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "workarray/named_values.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace zerin {
namespace {

constexpr double kSingle001 = static_cast<double>(0.01f);

// Values the control-parameter reader keeps between its calls.
struct CtrparKept {
    int MXSIREC = 0;     // maximum number of ship-impact records
    int MXEVREC = 0;     // maximum number of event records
    double T_INI = 0.0;  // initial time
    double QUILT1 = 0.0; // first QUILMORE time, in hundredths
    double QUILT2 = 0.0; // second QUILMORE time, in hundredths
};
RunBlock<CtrparKept> CTRSAV;

// Value the switch reader keeps from one SWITCHES record to the next, also between its calls.
struct SwitchKept {
    int value = 0; // switch value of the previous SWITCHES record
};
RunBlock<SwitchKept> SWISAV;

void switches_error(int lpu, const char* line2) {
    unit_write(lpu, "");
    unit_write(lpu, "  *** ERROR IN Pro_Switches  ***");
    if (!line2) return;
    unit_write(lpu, "");
    unit_write(lpu, "");
    unit_write(lpu, "   Error during read of *SWITCHES*  input: ");
    unit_write(lpu, line2);
}

} // namespace

void Pro_Switches(const double* RW, const std::int32_t* IDFRST, const std::int32_t* IDLAST,
                  std::int32_t* MSTRU, int LPU, int& IFLAG) {
    int ierr = 0;
    const int newlty = GTSTRU(MSTRU, key::NEWLTY, LPU, ierr);
    int iSkipWav = 0, iDoppOff = 0, iEresUSW = 0, iDoubNod = 0, MXSTA2 = 10, iRLFCalc = -1, iWriStru = 0;
    double ARCLIM = 0.0, dTWavCal = 0.0;

    const int id = record_id("SWITCHES");
    if (id <= 0) {
        switches_error(LPU, nullptr);
        IFLAG = -1;
        return;
    }
    const std::string too_few = "   Too few parameters given      : ";
    int bad = 0;
    for (RecordCursor r(RecordStore{RW, IDFRST, IDLAST}, id, LPU, bad); r.next();) {
        const int n = r.n();
        if (n < 1) {
            switches_error(LPU, (too_few + ed::I(n, 10)).c_str());
            IFLAG = -1;
            return;
        }
        const int code = r.integer(1);
        if (n >= 2) SWISAV->value = r.integer(2);
        if (!r.ok()) {
            switches_error(LPU, nullptr);
            IFLAG = -1;
            return;
        }
        const int c = SWISAV->value;
        switch (code) {
        case 11:
            if (c == 1) iSkipWav = 1;
            if (c == 2) iDoppOff = 1;
            if (c == 11 && n >= 3) dTWavCal = r.real(3);
            break;
        case 21:
            iEresUSW = c == 1 ? 0 : 1;
            break;
        case 31:
            if (n >= 2 && c == 1) iDoubNod = n >= 3 ? r.integer(3) : 1;
            break;
        case 41:
            if (n >= 2 && c == 1) {
                if (n < 3) {
                    switches_error(LPU, (too_few + ed::I(n, 10)).c_str());
                    IFLAG = -1;
                    return;
                }
                MXSTA2 = r.integer(3);
            }
            break;
        case 51:
            if (n >= 2 && (c == -1 || c == -2)) {
                if (n < 3) {
                    switches_error(LPU, (too_few + ed::I(n, 10)).c_str());
                    IFLAG = -1;
                    return;
                }
                if (c == -1) ARCLIM = r.real(3);
                if (c == -2) {
                    const int k = r.integer(3);
                    if (k == 1) iRLFCalc = 1;
                    if (k == 0) iRLFCalc = -1;
                }
                if (iRLFCalc == 1 && newlty == 1) {
                    switches_error(LPU, "   Cannot use RLF calc for Dynamic analysis ");
                    IFLAG = -1;
                    return;
                }
            }
            break;
        case 61:
            if (n >= 2 && c == 61) iWriStru = 1;
            break;
        default:
            break;
        }
        if (!r.ok()) {
            switches_error(LPU, nullptr);
            IFLAG = -1;
            return;
        }
    }

    const std::pair<ValueKey, int> integers[] = {
        {key::iSkipWav, iSkipWav}, {key::iDoppOff, iDoppOff}, {key::iEresUSW, iEresUSW},
        {key::iDoubNod, iDoubNod}, {key::MXSTA2, MXSTA2},     {key::iRLFCalc, iRLFCalc},
        {key::iWriStru, iWriStru},
    };
    for (const auto& [name, value] : integers) PTSTRU(MSTRU, name, value, LPU, ierr);
    PTTSTR(MSTRU, key::ARCLIM, ARCLIM, LPU, ierr);
    PTTSTR(MSTRU, key::dTWavCal, dTWavCal, LPU, ierr);
    if (ierr != 0) {
        switches_error(LPU, nullptr);
        IFLAG = -1;
    }
}

// ---------------------------------------------------------------------------------------------------
// Control-parameter reader
// ---------------------------------------------------------------------------------------------------
namespace {

// What passes from one step of the control-parameter reader to the next.
struct ControlReading {
    const std::int32_t* IDNOCC;
    RecordStore store;
    double* SURFPL;
    std::int32_t* MSTRU;
    int& IRSTLC;
    int& IRSTST;
    std::string* TITLE;
    int lpu;
    int lto;
    int ierr = 0;         // failed count lookups and named-value operations
    int bad = 0;          // stored values that were no 32-bit integers (every cursor counts here)
    int nload = 0;        // load count of the CZERIN, CPRAVAL and CDYNAMIC records
    std::string detail{}; // line written after the error line when a step fails

    RecordCursor first(int ID) { return RecordCursor::first(store, ID, lpu, bad); }
    RecordCursor first(const char* KEYWORD) { return RecordCursor::first(store, KEYWORD, lpu, bad); }
    int count(const char* KEYWORD) { return GTNOCC(KEYWORD, IDNOCC, lpu, ierr); }
    bool present(int ID) const { return IDNOCC[ID - 1] > 0; }
    void put(std::string_view NAME, int VALUE) { PTSTRU(MSTRU, NAME, VALUE, lpu, ierr); }
    void put_real(std::string_view NAME, double VALUE) { PTTSTR(MSTRU, NAME, VALUE, lpu, ierr); }
};

// Identifier numbers that the reader finds its records by (the positions of these keywords in the
// record identifier table).
constexpr int kCpropar = 1, kCzerin = 2, kCcomb = 3, kCnodes = 4, kCsave = 5, kCrestart = 6, kCprint = 7,
              kCpraval = 13, kHead = 15, kCfract = 23, kCunfal = 61, kDumpwork = 63, kCbifurc = 67,
              kCtfract = 69, kEigenval = 72, kSubstru = 84, kUtilflag = 86, kDynamic = 87, kStatic = 88,
              kBelpress = 95, kCorospri = 96, kPost70 = 124, kCdynamic = 506;

// POST70: the named values of the structure record cleared.
bool clear_named_values(ControlReading& R) {
    if (R.present(kPost70)) {
        // Words 1-2 (store type and capacity) are kept: clearing them made every later put of a
        // name outside the fixed table fail, so any run with POST70 ended in the input phase.
        const int nval = R.MSTRU[1];
        for (int w = 3; w <= nval; ++w) R.MSTRU[w - 1] = 0;
    }
    return true;
}

// CPROPAR: solver and interaction-surface accuracies, shape function, unloading, dent and spring-back.
bool read_cpropar(ControlReading& R) {
    SizCtl& s = SIZCTL;
    RecordCursor c = R.first(kCpropar);
    if (c.pos() == 0) return true;
    if (c.has(1) && std::fabs(c.real(1)) > 0.0) s.EPSSOL = c.real(1);
    if (c.has(2) && std::fabs(c.real(2)) > kSingle001)
        s.EPSINT = c.real(2);
    else
        s.EPSINT = kSingle001;
    const int k3 = c.integer(3), k5 = c.integer(5), k6 = c.integer(6), k8 = c.integer(8), k9 = c.integer(9);
    if (c.has(3) && k3 >= 1 && k3 <= 3) s.ISHAPE = k3;
    if (c.has(4)) s.SHPLVL = c.real(4);
    if (c.has(5) && k5 > 0) s.MXUNRC = k5;
    if (c.has(6) && (k6 == 0 || k6 == 1)) s.DENTSW = k6;
    if (c.has(7) && std::fabs(c.real(7)) > 0.0) s.CSTFSB = c.real(7);
    if (c.has(8) && (k8 == 0 || k8 == 1)) s.ISURF1 = k8;
    if (c.has(9) && (k9 == 0 || k9 == 1)) s.IDETER = k9;
    return true;
}

// The one-surface warning, twice on the screen and once in the listing, when CPROPAR asks for the
// one-surface model. The switch itself is no test: SURF2OFF sets it silently, and the control records
// are read more than once in a run, so a later reading would find it set and warn for SURF2OFF.
bool warn_one_surface(ControlReading& R) {
    RecordCursor c = R.first(kCpropar);
    if (c.pos() == 0 || !c.has(8) || c.integer(8) != 1 || SIZCTL.ISURF1 != 1) return true;
    const std::string w = "** WARNING ** One-Surface Model Defined under CPROPAR !! ";
    for (int u : {R.lto, R.lto, R.lpu}) {
        unit_write(u, "");
        unit_write(u, w);
        unit_write(u, "");
    }
    return true;
}

// DENT_OFF, SURF2OFF, DETEROFF, DETER_ON.
bool presence_switches(ControlReading& R) {
    SizCtl& s = SIZCTL;
    if (R.count("DENT_OFF") > 0) s.DENTSW = 0;
    if (R.count("SURF2OFF") > 0) s.ISURF1 = 1;
    if (R.count("DETEROFF") > 0) s.IDETER = 0;
    if (R.count("DETER_ON") > 0) s.IDETER = 2;
    return R.ierr == 0;
}

// DENT_TYP: the dent formulation.
bool read_dent_type(ControlReading& R) {
    RecordCursor d = R.first("DENT_TYP");
    const int e0 = R.ierr;
    R.put(key::IDNTYP, d.has(1) ? d.integer(1) : 0);
    return R.ierr == e0;
}

// CZERIN, CPRAVAL, CDYNAMIC: the header values and the load count.
bool read_load_headers(ControlReading& R) {
    SizCtl& s = SIZCTL;
    for (int id : {kCzerin, kCpraval, kCdynamic}) {
        RecordCursor c = R.first(id);
        if (c.pos() == 0) continue;
        const int mg = (c.n() - 4) / (id == kCzerin ? 5 : 6);
        // A record shorter than its four header values leaves the missing ones alone.
        s.NLOADS = c.has(1) ? std::max(mg, c.integer(1)) : mg;
        R.nload = mg;
        if (c.has(2)) s.NPCOLL = std::min(std::max(s.NPCOLL, c.integer(2)), 500);
        if (c.has(3) && std::fabs(c.real(3)) > kSingle001) s.STPMAX = c.real(3);
        if (c.has(4) && std::fabs(c.real(4)) > kSingle001) s.STPMIN = c.real(4);
    }
    return true;
}

// DYNAMIC, STATIC: the time-domain load description; DYNAMIC and CDYNAMIC: the dynamic switch.
bool read_load_description(ControlReading& R) {
    SizCtl& s = SIZCTL;
    MaxDim& m = MAXDIM;
    const bool dynamic = R.present(kDynamic);
    m.NEWLTY = (dynamic || R.present(kStatic)) ? 1 : 0;
    // a dynamic analysis: the time-based DYNAMIC records or the classic CDYNAMIC record
    s.IDYNSW = dynamic || R.present(kCdynamic) ? 1 : 0;
    R.put(key::NEWLTY, m.NEWLTY);
    if (m.NEWLTY == 1) {
        s.NPCOLL = 1000;
        s.STPMAX = 1.0;
        s.STPMIN = kSingle001;
    }
    return true;
}

// POSTCOLL: post-collapse steps and step scaling.
bool read_postcoll(ControlReading& R) {
    SizCtl& s = SIZCTL;
    RecordCursor p = R.first("POSTCOLL");
    if (p.pos() == 0) return true;
    if (p.has(1)) s.NPCOLL = p.integer(1);
    if (p.has(2)) s.STPMAX = p.real(2);
    if (p.has(3)) s.STPMIN = p.real(3);
    return true;
}

// EIGENVAL: eigenvalues asked for and their capacity.
bool read_eigenval(ControlReading& R) {
    SizCtl& s = SIZCTL;
    MaxDim& m = MAXDIM;
    RunSta& r = RUNSTA;
    m.NEIG = 0;
    int ieigsw = 0;
    int cap = 0;
    if (RecordCursor e = R.first(kEigenval); e.pos() > 0) {
        if (e.has(1) && e.real(1) < static_cast<double>(-0.1f)) {
            ieigsw = 1;
        } else {
            cap = 20;
            m.NEIG = 0;
            r.IBIFLC = 0;
            r.IBIFST = 0;
            if (s.IDYNSW == 0) {
                // the start time in ten-thousandths, plus 10
                if (m.NEWLTY == 1 && e.n() == 1) r.IBIFLC = e.integer(1, 10000.0) + 10;
                s.IBIFUR = -2;
                s.IDYNSW = 1;
            } else {
                s.IBIFUR = -1;
                if (m.NEWLTY == 1) {
                    r.IBIFLC = e.integer(1, 10000.0);
                    m.NEIG = e.integer(2);
                    cap = m.NEIG > 0 ? 2 * m.NEIG : 20;
                } else {
                    r.IBIFLC = e.integer(1);
                    r.IBIFST = e.integer(2);
                    m.NEIG = e.integer(3);
                }
            }
            cap = std::max(cap, m.NEIG);
        }
    }
    m.MXEIG = (cap == 0 && ieigsw == 1) ? 20 : cap;
    R.put(key::MXEIG, m.MXEIG);
    R.put(key::iEigenSW, ieigsw);
    return true;
}

// SUBSTRU: a super-element generation run.
bool read_substru(ControlReading& R) {
    SizCtl& s = SIZCTL;
    RecordCursor su = R.first(kSubstru);
    s.ISUPEL = su.pos() > 0 ? 1 : 0;
    if (su.pos() > 0) s.NSUBST = su.has(1) ? su.integer(1) : 1;
    return true;
}

// CNODES: the number of control nodes.
bool read_cnodes(ControlReading& R) {
    if (RecordCursor cn = R.first(kCnodes); cn.pos() > 0) SIZCTL.NCNODS = (cn.n() - 1) / 3;
    return true;
}

// CSAVE: the restart, result and print intervals.
bool read_csave(ControlReading& R) {
    SizCtl& s = SIZCTL;
    const bool timedomain = MAXDIM.NEWLTY == 1;
    int incrst = s.INCRST, incres = s.INCRES, incpri = 1;
    if (timedomain) incrst = 0, incres = 1, incpri = 1;
    if (RecordCursor cs = R.first(kCsave); cs.pos() > 0) {
        if (cs.has(1)) incrst = cs.integer(1);
        if (cs.has(2)) {
            incres = cs.integer(2);
            if (incres == 0 && !timedomain) incres = -1000;
        }
        if (cs.has(3)) incpri = cs.integer(3);
    }
    if (timedomain) {
        incrst = incrst != 0 ? 1 : 0;
        incres = incres != 0 ? 1 : 0;
        incpri = incpri != 0 ? 1 : 0;
    }
    s.INCRST = incrst;
    s.INCRES = incres;
    R.put(key::INCRST, incrst);
    R.put(key::INCRES, incres);
    R.put(key::INCPRI, incpri);
    return true;
}

// A value of a record as the user gave it, in its shortest form (1.5, 1e+09).
std::string as_given(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.10g", v);
    return b;
}

// CRESTART: the restart combination and step (or time).
bool read_crestart(ControlReading& R) {
    SizCtl& s = SIZCTL;
    R.IRSTLC = 0;
    R.IRSTST = 0;
    s.IRESTA = 0;
    RestartRequest& q = restart_request();
    q = RestartRequest{};
    if (RecordCursor cr = R.first(kCrestart); cr.pos() > 0) {
        // Any CRESTART record makes the run a restart: a restart point that cannot be (a step or
        // combination below 1, a time not above 0) goes to the recall as combination 0, which no
        // stored step has, and is refused there with the stored steps nearest to it. Taking it as a
        // new analysis would write over the stored result file.
        s.IRESTA = 1;
        if (MAXDIM.NEWLTY == 1) {
            q.by_time = true;
            if (cr.has(1)) {
                // a restart time in thousandths, negated
                const int ms = cr.integer(1, 1000.0);
                q.time = cr.real(1);
                if (q.time > 0.0) R.IRSTLC = -ms;
            }
            // a time-based run restarts at a time: further values are not read, which is said
            // (once, when the records are read with the listing open)
            if (cr.n() >= 2 && R.lpu != R.lto && unit_inquire(R.lpu).opened)
                for (const int unit : {R.lpu, R.lto}) {
                    unit_write(unit, "");
                    unit_write(unit, " *** WARNING: CRESTART in a time-based run reads the restart time only (" +
                                         as_given(cr.real(1)) + "): value 2 (" + as_given(cr.real(2)) +
                                         ") and any after it are not read");
                }
        } else {
            // the load combination and the step are whole numbers: 3.5 is no step of any run
            for (int k = 1; k <= std::min(cr.n(), 2); ++k) {
                const double v = cr.real(k);
                if (v == std::nearbyint(v) && std::fabs(v) <= 2.0e9) continue;
                R.detail = " CRESTART value " + std::to_string(k) + " (" + as_given(v) + "): the load combination " +
                           "and the step of a restart are whole numbers";
                if (R.lto != R.lpu) unit_write(R.lto, R.detail);
                return false;
            }
            q.lc = cr.integer(1);
            q.st = cr.integer(2);
            if (q.lc >= 1 && q.st >= 1) {
                R.IRSTLC = q.lc;
                R.IRSTST = q.st;
            }
        }
    }
    return true;
}

// CFRACT, CTFRACT, USERFRAC.
bool read_fracture(ControlReading& R) {
    SizCtl& s = SIZCTL;
    if (R.present(kCfract)) s.IFRACT = 1;
    if (R.present(kCtfract)) s.ITFRAC = 1;
    s.NUFRAC = R.count("USERFRAC");
    if (s.NUFRAC > 0) s.IFRACT = 1;
    return R.ierr == 0;
}

// SPARSE, SKYSOL: the equation solver.
bool choose_solver(ControlReading& R) {
    RunSta& r = RUNSTA;
    r.ISOLVR = 2;
    if (R.count("SPARSE") > 0) r.ISOLVR = 2;
    if (R.count("SKYSOL") > 0) r.ISOLVR = 1;
    return R.ierr == 0;
}

// SURFPLOT: at most 20 values for the caller.
bool read_surfplot(ControlReading& R) {
    RecordCursor sp = R.first("SURFPLOT");
    if (sp.pos() == 0) return true;
    if (sp.n() > 20) {
        R.detail = " Too many parameters specified at *SURFPLOT* : " + ed::I(sp.n() - 1, 5);
        return false;
    }
    for (int k = 1; k <= sp.n(); ++k) R.SURFPL[k - 1] = sp.real(k);
    return true;
}

// HEAD: three lines of 18 values of 4 characters.
bool read_head(ControlReading& R) {
    RecordCursor h = R.first(kHead);
    if (h.pos() == 0) return true;
    for (int i = 0; i < 3; ++i) {
        std::string line(72, ' ');
        for (int j = 1; j <= 18; ++j) {
            const int k = 18 * i + j;
            if (!h.has(k)) continue;
            const double v = h.real(k);
            char c4[4];
            std::memcpy(c4, &v, 4);
            for (int b = 0; b < 4; ++b) line[4 * (j - 1) + b] = c4[b] ? c4[b] : ' ';
        }
        std::string& t = R.TITLE[i];
        t.replace(0, std::min(t.size(), line.size()), line, 0, std::min(t.size(), line.size()));
    }
    return true;
}

// CPRINT: the three print values.
bool read_cprint(ControlReading& R) {
    SizCtl& s = SIZCTL;
    RecordCursor cp = R.first(kCprint);
    if (cp.pos() == 0) return true;
    const int k1 = cp.integer(1), k2 = cp.integer(2), k3 = cp.integer(3);
    if (cp.has(1) && k1 >= 0) s.IPRIN1 = k1;
    if (cp.has(2) && k2 >= 0) s.IPRIN2 = k2;
    if (cp.has(3) && k3 >= 0) s.IPRIN3 = k3;
    return true;
}

// CCOMB: the number of load combinations.
bool count_combinations(ControlReading& R) {
    SIZCTL.NLCOMB = R.IDNOCC[kCcomb - 1];
    return true;
}

// CUNFAL: its first value and the recalculations due to unloading.
bool read_cunfal(ControlReading& R) {
    SizCtl& s = SIZCTL;
    RecordCursor cu = R.first(kCunfal);
    if (cu.pos() == 0) return true;
    const int k1 = cu.integer(1), k2 = cu.integer(2);
    if (cu.has(1) && k1 >= 0) s.IUNFAL = k1;
    if (cu.has(2) && k2 > 0) s.MXUNRC = k2;
    return true;
}

// DUMPWORK: the step of the work-array dump.
bool read_dumpwork(ControlReading& R) {
    if (RecordCursor dw = R.first(kDumpwork); dw.pos() > 0) SIZCTL.IDUMPW = dw.integer(1);
    return true;
}

// CMAXSTEP (a restart keeps the stored size).
bool read_cmaxstep(ControlReading& R) {
    MaxDim& m = MAXDIM;
    RecordCursor cm = R.first("CMAXSTEP");
    if (SIZCTL.IRESTA != 0 || cm.pos() == 0) return true;
    if (cm.has(1)) m.MXSTEP = cm.integer(1);
    m.MXSTEP = std::clamp(m.MXSTEP, 512, 10000);
    m.MXFARR = 100 * m.MXSTEP + 50;
    return true;
}

// TMPLOCON: ITLOCO, and room for at least 2000 loads.
bool read_tmplocon(ControlReading& R) {
    RecordCursor tl = R.first("TMPLOCON");
    const int e0 = R.ierr;
    R.put(key::ITLOCO, tl.pos() == 0 ? 0 : (tl.has(1) ? tl.integer(1) : 1));
    if (tl.pos() > 0) MAXDIM.MXLDS = std::max(MAXDIM.MXLDS, 2000);
    return R.ierr == e0;
}

// CBIFURC: bifurcation analysis and where it starts.
bool read_cbifurc(ControlReading& R) {
    SizCtl& s = SIZCTL;
    RunSta& r = RUNSTA;
    RecordCursor cb = R.first(kCbifurc);
    if (cb.pos() == 0) return true;
    s.IBIFUR = 1;
    MAXDIM.MXEIG = 20;
    r.IBIFLC = 1;
    r.IBIFST = 1;
    if (cb.has(1)) r.IBIFLC = cb.integer(1);
    if (cb.has(2)) r.IBIFST = cb.integer(2);
    if (cb.has(3)) s.IBIFUR = cb.integer(3) == 1 ? 2 : 1;
    return true;
}

// UTILFLAG: MXUTIL, the first value in thousandths (1100 without it).
bool read_utilflag(ControlReading& R) {
    RecordCursor uf = R.first(kUtilflag);
    const int e0 = R.ierr;
    R.put(key::MXUTIL, uf.has(1) ? uf.truncated(1, 1000.0) : 1100);
    return R.ierr == e0;
}

// COROSPRI, BELPRESS, PRESSDAT.
bool read_pressure_switches(ControlReading& R) {
    SizCtl& s = SIZCTL;
    s.ICOROS = R.present(kCorospri) ? 1 : 0;
    s.IBPRES = R.present(kBelpress) ? 1 : 0;
    if (RecordCursor pd = R.first("PRESSDAT"); s.IBPRES == 1 && pd.has(1)) s.IBPRES = pd.integer(1);
    return true;
}

// -- the keyword records, in the order their named values are put --

// QUILMORE; the two times are kept between calls. False when the times do not fit the code.
bool read_quilmore(ControlReading& R) {
    RecordCursor q = R.first("QUILMORE");
    int iquilm = 0;
    if (q.pos() > 0) {
        iquilm = q.n() == 0 ? 99999999 : -q.integer(1);
        if (MAXDIM.NEWLTY == 1) {
            if (q.has(1)) CTRSAV->QUILT1 = q.real(1) * 100.0;
            if (q.has(2)) CTRSAV->QUILT2 = q.real(2) * 100.0;
            const double t1 = std::trunc(CTRSAV->QUILT1), t2 = std::trunc(CTRSAV->QUILT2);
            // the code packs both times into one integer; times that do not fit fail as too large
            if (!(t1 <= 9999 && t2 <= 99999 && t1 >= -9999 && t2 >= -99999)) return false;
            iquilm = -static_cast<int>(t2 * 10000 + t1);
        }
    }
    R.put(key::IQUILM, iquilm);
    return true;
}

// WAVCASE1, MAXWAVE, WAVMXSCL, MAXICE.
void read_wave_and_ice(ControlReading& R) {
    RecordCursor w1 = R.first("WAVCASE1");
    int lcwav = 0;
    if (w1.pos() > 0) lcwav = w1.n() == 0 ? -1 : -w1.integer(1);
    R.put(key::LC_WAV, lcwav);
    R.put(key::IWLTOT, w1.integer(2));

    RecordCursor mw = R.first("MAXWAVE");
    int iwavmax = 0, iwlform = 0, iwrwloa = 0;
    double dt = 0.0, et = 0.0;
    // only a positive first value starts a search; "MAXWAVE -1 lc" and "MAXWAVE -2 ..." choose the
    // wave case and the extra load cases of a search asked for elsewhere
    if (mw.pos() > 0 && mw.has(1) && mw.real(1) > 0) {
        iwavmax = mw.integer(1), dt = 0.5, et = 40.0, lcwav = 0;
        if (mw.has(2)) dt = mw.real(2);
        if (mw.has(3)) et = mw.real(3);
        if (mw.has(4)) iwrwloa = mw.integer(4);
        if (mw.has(5)) lcwav = mw.integer(5);
        if (mw.has(6)) iwlform = mw.integer(6);
    }
    R.put(key::IWAVMAX, iwavmax);
    R.put(key::IWLFORM, iwlform);
    R.put(key::IWRWLOA, iwrwloa);
    R.put(key::LC_WAV, lcwav);
    R.put_real(key::WAVMXDT, dt);
    R.put_real(key::WAVMXET, et);

    RecordCursor ws = R.first("WAVMXSCL");
    R.put_real(key::WavScal, ws.has(1) ? ws.real(1) : 1.0);

    RecordCursor mi = R.first("MAXICE");
    if (mi.pos() > 0) {
        R.put(key::ICEMAX, mi.has(1) ? mi.integer(1) : 1);
        R.put_real(key::dTIceMax, mi.has(2) ? mi.real(2) : 0.5);
        R.put_real(key::ETIceMax, mi.has(3) ? mi.real(3) : 100.0);
        R.put(key::IceWrite, mi.integer(4));
        R.put(key::LC_ICE, mi.integer(5));
        R.put(key::ICELFORM, mi.integer(6));
        R.put(key::iICEflag, 0);
    } else {
        R.put(key::ICEMAX, 0);
        R.put_real(key::dTIceMax, 0.0);
        R.put_real(key::ETIceMax, 0.0);
        R.put(key::IceWrite, 0);
        R.put(key::LC_ICE, 0);
        R.put(key::ICELFORM, 0);
        R.put(key::iICEflag, R.count("ICELOAD") > 0 ? 1 : 0);
    }
    R.put_real(key::rIceScal, 1.0);
}

// REL_VELO, DYNIMPCT, MULT_IMP, EQ_CORR and the program switch.
void read_dynamics_options(ControlReading& R) {
    RecordCursor rv = R.first("REL_VELO");
    R.put(key::IQUASI, rv.pos() > 0 ? 0 : 1);
    R.put(key::nMovAvg, rv.integer(1));

    R.put(key::IMPDYN, R.count("DYNIMPCT") > 0 ? 1 : 0);
    RecordCursor mu = R.first("MULT_IMP");
    R.put(key::iMultImp, mu.pos() == 0 ? 0 : (mu.has(1) ? mu.integer(1) : 1));

    RecordCursor eq = R.first("EQ_CORR");
    int ieqcor = eq.pos() == 0 ? 0 : (eq.has(1) ? eq.integer(1) : 1);
    if (R.count("CITER") > 0) ieqcor = 0;
    R.put(key::IEQCOR, ieqcor);
    R.put_real(key::EqcMax, eq.has(2) ? eq.real(2) : 1.0);
    R.put_real(key::EqcMin, eq.has(3) ? eq.real(3) : static_cast<double>(-0.01f));

    R.put(key::IDPROG, 0);
}

// TEMPCAP, JNT_FORM, QAL, SPRI_MOD, SOILUNLO, JNTFRACT, WRUPDCOO, INITEMP, INVISIBL, JNTCLASS.
void read_model_options(ControlReading& R) {
    R.put(key::ITPCAP, R.first("TEMPCAP").integer(1));
    int jntform = R.first("JNT_FORM").integer(1);
    R.put(key::JNTFORM, jntform);
    const int nqal = R.count("QAL");
    R.put(key::QAL, nqal);
    if (nqal > 0) {
        jntform = 1;
        R.put(key::JNTFORM, jntform);
    }
    const int isprmod = R.first("SPRI_MOD").integer(1);
    R.put(key::ISPRMOD, isprmod);
    const int sv = R.first("SOILUNLO").integer(1);
    int isoil = sv;
    if (isprmod > 0) {
        if (sv == 0 && R.count("PILE") > 0) isoil = -1;
    } else if (sv == 0) {
        isoil = 1;
    }
    R.put(key::ISOILUNL, isoil);
    R.put(key::JNTFRA, (R.count("JNTFRACT") > 0 && jntform == 1) ? 1 : 0);
    R.put(key::IWRUPC, R.first("WRUPDCOO").integer(1));
    R.put_real(key::TMPINI, R.first("INITEMP").real(1));
    RecordCursor inv = R.first("INVISIBL");
    R.put(key::NMAINV, inv.pos() > 0 ? inv.n() - 1 : 0);
    RecordCursor jc = R.first("JNTCLASS");
    const int jntclass = jc.pos() == 0 ? 0 : (jc.has(1) ? jc.integer(1) : 1);
    R.put(key::JntClass, jntclass);
    if (jc.pos() > 0 && jntclass > 0) R.put(key::MXITUNLO, 1);
}

// MAXIMPAC, MAXEVENT, INI_TIME: their values are kept between calls.
void read_kept_limits(ControlReading& R) {
    if (RecordCursor mp = R.first("MAXIMPAC"); mp.pos() > 0) {
        if (mp.has(1)) CTRSAV->MXSIREC = mp.integer(1);
        R.put(key::MXSIREC, CTRSAV->MXSIREC);
    }
    R.put(key::NSIREC, 0);
    if (RecordCursor me = R.first("MAXEVENT"); me.pos() > 0) {
        if (me.has(1)) CTRSAV->MXEVREC = me.integer(1);
        R.put(key::MXEVREC, CTRSAV->MXEVREC);
    }
    R.put(key::NEVREC, 0);
    if (RecordCursor it = R.first("INI_TIME"); it.pos() > 0) {
        R.put(key::INI_TIME, 1);
        if (it.has(1)) CTRSAV->T_INI = it.real(1);
        R.put_real(key::T_INI, CTRSAV->T_INI);
    }
}

// CODCHECK, HYDMASS, BEAMBUOY, ITERSKIP, BUCKMODE, FIRECHK, EIGFORCE, WAVEDATA, DISPMODE, SYSDAMP,
// ID_ADD, CHGCHILD.
bool read_check_and_output_options(ControlReading& R) {
    R.put(key::ICODCHCK, R.first("CODCHECK").integer(1));
    R.put(key::IHYDMASS, R.first("HYDMASS").integer(1));
    R.put(key::IBEABUOY, R.first("BEAMBUOY").integer(1));
    R.put(key::ITERSKIP, R.first("ITERSKIP").integer(1));
    RecordCursor bm = R.first("BUCKMODE");
    // the mode of the imperfection counts from 1 (0 asks for none); a negative one would be dropped
    // without a word
    if (bm.integer(1) < 0) {
        R.detail = "   BUCKMODE: the mode number must not be negative :" + ed::I(bm.integer(1), 10);
        return false;
    }
    R.put(key::IBUCMODE, bm.integer(1));
    R.put_real(key::BucFac, bm.has(2) ? bm.real(2) : 1.0);
    if (bm.pos() > 0) MAXDIM.MXEIG = std::max(MAXDIM.NEIG, 20);
    RecordCursor fc = R.first("FIRECHK");
    R.put(key::IFIRECHK, fc.integer(1));
    R.put_real(key::FIRECHKY, fc.real(2));
    R.put_real(key::FIRECHKE, fc.real(3));
    R.put_real(key::FIRECHKT, fc.real(4));
    R.put_real(key::EigFoFac, R.first("EIGFORCE").real(1));
    const int wd = R.count("WAVEDATA") > 0 ? 1 : 0;
    R.put(key::iCOBflag, wd);
    R.put(key::iCOGflag, wd);
    RecordCursor dm = R.first("DISPMODE");
    R.put(key::iDispMod, dm.has(1) ? dm.integer(1) : 1);
    R.put(key::iLineViz, dm.has(2) ? dm.integer(2) : 1);
    RecordCursor sd = R.first("SYSDAMP");
    R.put(key::iSysDamp, sd.pos() == 0 ? 0 : (sd.has(1) ? sd.integer(1) : 1));
    R.put(key::IADDEX, R.first("ID_ADD").integer(1));
    RecordCursor cc = R.first("CHGCHILD");
    R.put(key::iChgChld, cc.has(1) ? cc.integer(1) : 1);
    return true;
}

// The keyword records of the named-value table.
bool read_keyword_records(ControlReading& R) {
    if (!read_quilmore(R)) return false;
    read_wave_and_ice(R);
    read_dynamics_options(R);
    read_model_options(R);
    read_kept_limits(R);
    return read_check_and_output_options(R);
}

// SWITCHES, then MXSTA2 from its named value.
bool read_switches(ControlReading& R) {
    int iflag = 0;
    Pro_Switches(R.store.RW, R.store.IDFRST, R.store.IDLAST, R.MSTRU, R.lpu, iflag);
    if (iflag != 0) --R.ierr;
    MAXDIM.MXSTA2 = GTSTRU(R.MSTRU, key::MXSTA2, R.lpu, R.ierr);
    return R.ierr == 0;
}

// Capacities raised to the counts (never lowered), then the load count.
bool raise_capacities(ControlReading& R) {
    SizCtl& s = SIZCTL;
    MaxDim& m = MAXDIM;
    m.MXLCMB = std::max(m.MXLCMB, s.NLCOMB);
    m.MXLDS = std::max(m.MXLDS, s.NLOADS);
    m.MXCNDS = std::max(m.MXCNDS, s.NCNODS);
    s.NLOADS = R.nload;
    R.put(key::NLOADS, s.NLOADS);
    return true;
}

// Runs that need the skyline solver; the solver accuracy.
bool force_skyline(ControlReading& R) {
    const SizCtl& s = SIZCTL;
    if (s.IBIFUR != 0 || s.ISUPEL != 0 || s.ITFRAC != 0 || GTSTRU(R.MSTRU, key::IBUCMODE, R.lpu, R.ierr) > 0)
        RUNSTA.ISOLVR = 1;
    R.put_real(key::EPSSOL, s.EPSSOL);
    return true;
}

} // namespace

void CTRPAR(const std::int32_t* IDNOCC, const std::int32_t* IDFRST, const std::int32_t* IDLAST,
            const double* RW, double* SURFPL, std::int32_t* MSTRU, int& IRSTLC, int& IRSTST,
            std::string* TITLE, int& IERR) {
    using Step = bool (*)(ControlReading&);
    static constexpr Step kSteps[] = {
        clear_named_values,
        read_cpropar,
        warn_one_surface,
        presence_switches,
        read_dent_type,
        read_load_headers,
        read_load_description,
        read_postcoll,
        read_eigenval,
        read_substru,
        read_cnodes,
        read_csave,
        read_crestart,
        read_fracture,
        choose_solver,
        read_surfplot,
        read_head,
        read_cprint,
        count_combinations,
        read_cunfal,
        read_dumpwork,
        read_cmaxstep,
        read_tmplocon,
        read_cbifurc,
        read_utilflag,
        read_pressure_switches,
        read_keyword_records,
        read_switches,
        raise_capacities,
        force_skyline,
    };
    ControlReading R{.IDNOCC = IDNOCC,
                     .store = RecordStore{RW, IDFRST, IDLAST},
                     .SURFPL = SURFPL,
                     .MSTRU = MSTRU,
                     .IRSTLC = IRSTLC,
                     .IRSTST = IRSTST,
                     .TITLE = TITLE,
                     .lpu = LUNITS.LPU,
                     .lto = LUNITS.LTO};
    for (const Step step : kSteps) {
        const bool done = step(R);
        if (done && R.bad == 0) continue;
        // a stored value that was no 32-bit integer has been named by the cursor that read it and
        // counts as one more error of the reader
        R.ierr += R.bad;
        unit_write(R.lpu, "");
        unit_write(R.lpu, "");
        unit_write(R.lpu, " * ERROR   IN ROUTINE CTRPAR ** ");
        if (!R.detail.empty()) unit_write(R.lpu, R.detail);
        IERR = std::abs(R.ierr - 1);
        return;
    }
    IERR = std::abs(R.ierr);
}

} // namespace zerin

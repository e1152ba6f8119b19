#include "input/control_records.hpp"

#include "common/control_blocks.hpp"
#include "common/record_ids.hpp"
#include "input/counting.hpp"
#include "input/record_store.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "workarray/named_values.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace zerin {
namespace {

constexpr double kSingle001 = static_cast<double>(0.01f);

// Values the reader keeps between its calls.
struct CtrparSaved {
    int MXSIREC = 0;
    int MXEVREC = 0;
    double T_INI = 0.0;
    double QUILT1 = 0.0, QUILT2 = 0.0;
};
CtrparSaved g_saved;
int g_last_switch = 0; // value of the previous SWITCHES record

// The first record of an identifier, with its values addressed from 1.
struct Rec {
    const double* RW = nullptr;
    int p = 0; // 0: no record
    int n = 0;
    bool exists() const { return p > 0; }
    bool has(int k) const { return p > 0 && n >= k; }
    double x(int k) const { return has(k) ? RW[p + k] : 0.0; }
    int ki(int k) const { return has(k) ? knint(RW[p + k]) : 0; }
};

Rec first_by_id(const double* RW, const std::int32_t* IDFRST, int id) {
    Rec r;
    r.RW = RW;
    if (id >= 1) r.p = IDFRST[id - 1];
    if (r.p > 0) r.n = reccnt(RW, r.p);
    return r;
}

// Put operations that count their failures.
struct Puts {
    std::int32_t* S;
    int lpu;
    int& ierr;
    void i(const char* name, int v) { PTSTRU(S, name, v, lpu, ierr); }
    void r(const char* name, double v) { PTTSTR(S, name, v, lpu, ierr); }
};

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
    const int newlty = GTSTRU(MSTRU, "NEWLTY", LPU, ierr);
    int iSkipWav = 0, iDoppOff = 0, iEresUSW = 0, iDoubNod = 0, MXSTA2 = 10, iRLFCalc = -1, iWriStru = 0;
    double ARCLIM = 0.0, dTWavCal = 0.0;

    int id = 0, ierrid = 0;
    GTIDEN("SWITCHES", id, LPU, ierrid);
    if (ierrid != 0 || id <= 0) {
        switches_error(LPU, nullptr);
        IFLAG = -1;
        return;
    }
    const std::string too_few = "   Too few parameters given      : ";
    int ipos = 0;
    while (true) {
        NXIDRC(id, IDFRST, IDLAST, RW, ipos);
        if (ipos <= 0) break;
        const int n = reccnt(RW, ipos);
        if (n < 1) {
            switches_error(LPU, (too_few + ed::I(n, 10)).c_str());
            IFLAG = -1;
            return;
        }
        const int code = recint(RW, ipos, 1);
        if (n >= 2) g_last_switch = recint(RW, ipos, 2);
        const int c = g_last_switch;
        switch (code) {
        case 11:
            if (c == 1) iSkipWav = 1;
            if (c == 2) iDoppOff = 1;
            if (c == 11 && n >= 3) dTWavCal = recval(RW, ipos, 3);
            break;
        case 21:
            iEresUSW = c == 1 ? 0 : 1;
            break;
        case 31:
            if (n >= 2 && c == 1) iDoubNod = n >= 3 ? recint(RW, ipos, 3) : 1;
            break;
        case 41:
            if (n >= 2 && c == 1) {
                if (n < 3) {
                    switches_error(LPU, (too_few + ed::I(n, 10)).c_str());
                    IFLAG = -1;
                    return;
                }
                MXSTA2 = recint(RW, ipos, 3);
            }
            break;
        case 51:
            if (n >= 2 && (c == -1 || c == -2)) {
                if (n < 3) {
                    switches_error(LPU, (too_few + ed::I(n, 10)).c_str());
                    IFLAG = -1;
                    return;
                }
                if (c == -1) ARCLIM = recval(RW, ipos, 3);
                if (c == -2) {
                    const int k = recint(RW, ipos, 3);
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
    }

    Puts put{MSTRU, LPU, ierr};
    put.i("iSkipWav", iSkipWav);
    put.i("iDoppOff", iDoppOff);
    put.i("iEresUSW", iEresUSW);
    put.i("iDoubNod", iDoubNod);
    put.i("MXSTA2", MXSTA2);
    put.i("iRLFCalc", iRLFCalc);
    put.i("iWriStru", iWriStru);
    put.r("ARCLIM", ARCLIM);
    put.r("dTWavCal", dTWavCal);
    if (ierr != 0) {
        switches_error(LPU, nullptr);
        IFLAG = -1;
    }
}

void CTRPAR(const std::int32_t* IDNOCC, const std::int32_t* IDFRST, const std::int32_t* IDLAST,
            const double* RW, double* SURFPL, std::int32_t* MSTRU, int& IRSTLC, int& IRSTST,
            std::string* TITLE, int& IERR) {
    SizCtl& s = SIZCTL;
    MaxDim& m = MAXDIM;
    RunSta& r = RUNSTA;
    const int lpu = LUNITS.LPU;
    const int lto = LUNITS.LTO;
    int ierr = 0;
    Puts put{MSTRU, lpu, ierr};
    auto by_id = [&](int id) { return first_by_id(RW, IDFRST, id); };
    auto by_kw = [&](const char* kw) { return first_by_id(RW, IDFRST, idnum(kw)); };
    auto count = [&](const char* kw) { return GTNOCC(kw, IDNOCC, lpu, ierr); };
    auto fail = [&]() {
        unit_write(lpu, "");
        unit_write(lpu, "");
        unit_write(lpu, " * ERROR   IN ROUTINE CTRPAR ** ");
        IERR = std::abs(ierr - 1);
    };

    // -- POST70: clear the named values --
    if (IDNOCC[124 - 1] > 0) {
        // Words 1-2 (store type and capacity) are kept: clearing them made every later put of a
        // name outside the fixed table fail, so any run with POST70 ended in the input phase.
        const int nval = MSTRU[1];
        for (int w = 3; w <= nval; ++w) MSTRU[w - 1] = 0;
    }

    // -- CPROPAR --
    if (Rec c = by_id(1); c.exists()) {
        if (c.has(1) && std::fabs(c.x(1)) > 0.0) s.EPSSOL = c.x(1);
        if (c.has(2) && std::fabs(c.x(2)) > kSingle001)
            s.EPSINT = c.x(2);
        else
            s.EPSINT = kSingle001;
        if (c.has(3) && c.ki(3) >= 1 && c.ki(3) <= 3) s.ISHAPE = c.ki(3);
        if (c.has(4)) s.SHPLVL = c.x(4);
        if (c.has(5) && c.ki(5) > 0) s.MXUNRC = c.ki(5);
        if (c.has(6) && (c.ki(6) == 0 || c.ki(6) == 1)) s.DENTSW = c.ki(6);
        if (c.has(7) && std::fabs(c.x(7)) > 0.0) s.CSTFSB = c.x(7);
        if (c.has(8) && (c.ki(8) == 0 || c.ki(8) == 1)) s.ISURF1 = c.ki(8);
        if (c.has(9) && (c.ki(9) == 0 || c.ki(9) == 1)) s.IDETER = c.ki(9);
    }
    if (s.ISURF1 == 1) {
        const std::string w = "** WARNING ** One-Surface Model Defined under CPROPAR !! ";
        for (int u : {lto, lto, lpu}) {
            unit_write(u, "");
            unit_write(u, w);
            unit_write(u, "");
        }
    }

    // -- presence switches --
    if (count("DENT_OFF") > 0) s.DENTSW = 0;
    if (count("SURF2OFF") > 0) s.ISURF1 = 1;
    if (count("DETEROFF") > 0) s.IDETER = 0;
    if (count("DETER_ON") > 0) s.IDETER = 2;
    if (ierr != 0) return fail();

    // -- DENT_TYP --
    {
        Rec d = by_kw("DENT_TYP");
        const int e0 = ierr;
        put.i("IDNTYP", d.has(1) ? d.ki(1) : 0);
        if (ierr != e0) return fail();
    }

    // -- CZERIN, CPRAVAL: header values and load count --
    int nload = 0;
    for (int id : {2, 13}) {
        Rec c = by_id(id);
        if (!c.exists()) continue;
        const int mg = (c.n - 4) / (id == 2 ? 5 : 6);
        // A record shorter than its four header values leaves the missing ones alone.
        s.NLOADS = c.has(1) ? std::max(mg, c.ki(1)) : mg;
        nload = mg;
        if (c.has(2)) s.NPCOLL = std::min(std::max(s.NPCOLL, c.ki(2)), 500);
        if (c.has(3) && std::fabs(c.x(3)) > kSingle001) s.STPMAX = c.x(3);
        if (c.has(4) && std::fabs(c.x(4)) > kSingle001) s.STPMIN = c.x(4);
    }

    // -- DYNAMIC, STATIC --
    const bool dynamic = IDNOCC[87 - 1] > 0;
    m.NEWLTY = (dynamic || IDNOCC[88 - 1] > 0) ? 1 : 0;
    s.IDYNSW = dynamic ? 1 : 0;
    put.i("NEWLTY", m.NEWLTY);
    if (m.NEWLTY == 1) {
        s.NPCOLL = 1000;
        s.STPMAX = 1.0;
        s.STPMIN = kSingle001;
    }

    // -- POSTCOLL --
    if (Rec p = by_kw("POSTCOLL"); p.exists()) {
        if (p.has(1)) s.NPCOLL = p.ki(1);
        if (p.has(2)) s.STPMAX = p.x(2);
        if (p.has(3)) s.STPMIN = p.x(3);
    }

    // -- EIGENVAL --
    {
        m.NEIG = 0;
        int ieigsw = 0;
        int cap = 0;
        if (Rec e = by_id(72); e.exists()) {
            if (e.has(1) && e.x(1) < static_cast<double>(-0.1f)) {
                ieigsw = 1;
            } else {
                cap = 20;
                m.NEIG = 0;
                r.IBIFLC = 0;
                r.IBIFST = 0;
                if (s.IDYNSW == 0) {
                    if (m.NEWLTY == 1 && e.n == 1) r.IBIFLC = knint(e.x(1) * 10000.0) + 10;
                    s.IBIFUR = -2;
                    s.IDYNSW = 1;
                } else {
                    s.IBIFUR = -1;
                    if (m.NEWLTY == 1) {
                        r.IBIFLC = knint(e.x(1) * 10000.0);
                        m.NEIG = e.ki(2);
                        cap = m.NEIG > 0 ? 2 * m.NEIG : 20;
                    } else {
                        r.IBIFLC = e.ki(1);
                        r.IBIFST = e.ki(2);
                        m.NEIG = e.ki(3);
                    }
                }
                cap = std::max(cap, m.NEIG);
            }
        }
        m.MXEIG = (cap == 0 && ieigsw == 1) ? 20 : cap;
        put.i("MXEIG", m.MXEIG);
        put.i("IEIGENSW", ieigsw);
    }

    // -- SUBSTRU --
    {
        Rec su = by_id(84);
        s.ISUPEL = su.exists() ? 1 : 0;
        if (su.exists()) s.NSUBST = su.has(1) ? su.ki(1) : 1;
    }

    // -- CNODES --
    if (Rec cn = by_id(4); cn.exists()) s.NCNODS = (cn.n - 1) / 3;

    // -- CSAVE --
    {
        int incrst = s.INCRST, incres = s.INCRES, incpri = 1;
        if (m.NEWLTY == 1) incrst = 0, incres = 1, incpri = 1;
        if (Rec cs = by_id(5); cs.exists()) {
            if (cs.has(1)) incrst = cs.ki(1);
            if (cs.has(2)) {
                incres = cs.ki(2);
                if (incres == 0 && m.NEWLTY != 1) incres = -1000;
            }
            if (cs.has(3)) incpri = cs.ki(3);
        }
        if (m.NEWLTY == 1) {
            incrst = incrst != 0 ? 1 : 0;
            incres = incres != 0 ? 1 : 0;
            incpri = incpri != 0 ? 1 : 0;
        }
        s.INCRST = incrst;
        s.INCRES = incres;
        put.i("INCRST", incrst);
        put.i("INCRES", incres);
        put.i("INCPRI", incpri);
    }

    // -- CRESTART --
    IRSTLC = 0;
    IRSTST = 0;
    s.IRESTA = 0;
    if (Rec cr = by_id(6); cr.exists()) {
        if (m.NEWLTY == 1) {
            if (cr.has(1)) IRSTLC = -knint(cr.x(1) * 1000.0);
            s.IRESTA = 1;
        } else {
            IRSTLC = cr.ki(1);
            IRSTST = cr.ki(2);
            if (IRSTLC >= 0 && IRSTST >= 0) s.IRESTA = 1;
        }
    }

    // -- fracture --
    if (IDNOCC[23 - 1] > 0) s.IFRACT = 1;
    if (IDNOCC[69 - 1] > 0) s.ITFRAC = 1;
    s.NUFRAC = count("USERFRAC");
    if (s.NUFRAC > 0) s.IFRACT = 1;
    if (ierr != 0) return fail();

    // -- equation solver --
    r.ISOLVR = 2;
    if (count("SPARSE") > 0) r.ISOLVR = 2;
    if (count("SKYSOL") > 0) r.ISOLVR = 1;
    if (ierr != 0) return fail();

    // -- SURFPLOT --
    if (Rec sp = by_kw("SURFPLOT"); sp.exists()) {
        if (sp.n > 20) {
            unit_write(lpu, "");
            unit_write(lpu, "");
            unit_write(lpu, " * ERROR   IN ROUTINE CTRPAR ** ");
            unit_write(lpu, " Too many parameters specified at *SURFPLOT* : " + ed::I(sp.n - 1, 5));
            IERR = std::abs(ierr - 1);
            return;
        }
        for (int k = 1; k <= sp.n; ++k) SURFPL[k - 1] = sp.x(k);
    }

    // -- HEAD: three lines of 18 values of 4 characters --
    if (Rec h = by_id(15); h.exists()) {
        for (int i = 0; i < 3; ++i) {
            std::string line(72, ' ');
            for (int j = 1; j <= 18; ++j) {
                const int k = 18 * i + j;
                if (!h.has(k)) continue;
                const double v = h.x(k);
                char c4[4];
                std::memcpy(c4, &v, 4);
                for (int b = 0; b < 4; ++b) line[4 * (j - 1) + b] = c4[b] ? c4[b] : ' ';
            }
            std::string& t = TITLE[i];
            t.replace(0, std::min(t.size(), line.size()), line, 0, std::min(t.size(), line.size()));
        }
    }

    // -- CPRINT --
    if (Rec cp = by_id(7); cp.exists()) {
        if (cp.has(1) && cp.ki(1) >= 0) s.IPRIN1 = cp.ki(1);
        if (cp.has(2) && cp.ki(2) >= 0) s.IPRIN2 = cp.ki(2);
        if (cp.has(3) && cp.ki(3) >= 0) s.IPRIN3 = cp.ki(3);
    }

    // -- CCOMB, CUNFAL, DUMPWORK --
    s.NLCOMB = IDNOCC[3 - 1];
    if (Rec cu = by_id(61); cu.exists()) {
        if (cu.has(1) && cu.ki(1) >= 0) s.IUNFAL = cu.ki(1);
        if (cu.has(2) && cu.ki(2) > 0) s.MXUNRC = cu.ki(2);
    }
    if (Rec dw = by_id(63); dw.exists()) s.IDUMPW = dw.ki(1);

    // -- CMAXSTEP (a restart keeps the stored size) --
    if (Rec cm = by_kw("CMAXSTEP"); s.IRESTA == 0 && cm.exists()) {
        if (cm.has(1)) m.MXSTEP = cm.ki(1);
        m.MXSTEP = std::clamp(m.MXSTEP, 512, 10000);
        m.MXFARR = 100 * m.MXSTEP + 50;
    }

    // -- TMPLOCON --
    {
        Rec tl = by_kw("TMPLOCON");
        const int e0 = ierr;
        put.i("ITLOCO", !tl.exists() ? 0 : (tl.has(1) ? tl.ki(1) : 1));
        if (tl.exists()) m.MXLDS = std::max(m.MXLDS, 2000);
        if (ierr != e0) return fail();
    }

    // -- CBIFURC --
    if (Rec cb = by_id(67); cb.exists()) {
        s.IBIFUR = 1;
        m.MXEIG = 20;
        r.IBIFLC = 1;
        r.IBIFST = 1;
        if (cb.has(1)) r.IBIFLC = cb.ki(1);
        if (cb.has(2)) r.IBIFST = cb.ki(2);
        if (cb.has(3)) s.IBIFUR = cb.ki(3) == 1 ? 2 : 1;
    }

    // -- UTILFLAG --
    {
        Rec uf = by_id(86);
        const int e0 = ierr;
        put.i("MXUTIL", uf.has(1) ? static_cast<int>(std::trunc(uf.x(1) * 1000.0)) : 1100);
        if (ierr != e0) return fail();
    }

    // -- COROSPRI, BELPRESS, PRESSDAT --
    s.ICOROS = IDNOCC[96 - 1] > 0 ? 1 : 0;
    s.IBPRES = IDNOCC[95 - 1] > 0 ? 1 : 0;
    if (Rec pd = by_kw("PRESSDAT"); s.IBPRES == 1 && pd.has(1)) s.IBPRES = pd.ki(1);

    // -- keyword records --
    {
        // QUILMORE
        Rec q = by_kw("QUILMORE");
        int iquilm = 0;
        if (q.exists()) {
            iquilm = q.n == 0 ? 99999999 : -q.ki(1);
            if (m.NEWLTY == 1) {
                if (q.has(1)) g_saved.QUILT1 = q.x(1) * 100.0;
                if (q.has(2)) g_saved.QUILT2 = q.x(2) * 100.0;
                const double t1 = std::trunc(g_saved.QUILT1), t2 = std::trunc(g_saved.QUILT2);
                // the code packs both times into one integer; times that do not fit fail as too large
                if (t1 <= 9999 && t2 <= 99999 && t1 >= -9999 && t2 >= -99999) {
                    iquilm = -static_cast<int>(t2 * 10000 + t1);
                } else {
                    return fail();
                }
            }
        }
        put.i("IQUILM", iquilm);

        Rec w1 = by_kw("WAVCASE1");
        int lcwav = 0;
        if (w1.exists()) lcwav = w1.n == 0 ? -1 : -w1.ki(1);
        put.i("LC_WAV", lcwav);
        put.i("IWLTOT", w1.ki(2));

        Rec mw = by_kw("MAXWAVE");
        int iwavmax = 0, iwlform = 0, iwrwloa = 0;
        double dt = 0.0, et = 0.0;
        if (mw.exists()) {
            iwavmax = 1, dt = 0.5, et = 40.0, lcwav = 0;
            if (mw.has(1) && mw.x(1) > 0) {
                iwavmax = mw.ki(1);
                if (mw.has(2)) dt = mw.x(2);
                if (mw.has(3)) et = mw.x(3);
                if (mw.has(4)) iwrwloa = mw.ki(4);
                if (mw.has(5)) lcwav = mw.ki(5);
                if (mw.has(6)) iwlform = mw.ki(6);
            }
        }
        put.i("IWAVMAX", iwavmax);
        put.i("IWLFORM", iwlform);
        put.i("IWRWLOA", iwrwloa);
        put.i("LC_WAV", lcwav);
        put.r("WAVMXDT", dt);
        put.r("WAVMXET", et);

        Rec ws = by_kw("WAVMXSCL");
        put.r("WAVSCAL", ws.has(1) ? ws.x(1) : 1.0);

        Rec mi = by_kw("MAXICE");
        if (mi.exists()) {
            put.i("ICEMAX", mi.has(1) ? mi.ki(1) : 1);
            put.r("dTIceMax", mi.has(2) ? mi.x(2) : 0.5);
            put.r("ETIceMax", mi.has(3) ? mi.x(3) : 100.0);
            put.i("IceWrite", mi.ki(4));
            put.i("LC_ICE", mi.ki(5));
            put.i("ICELFORM", mi.ki(6));
            put.i("iICEflag", 0);
        } else {
            put.i("ICEMAX", 0);
            put.r("dTIceMax", 0.0);
            put.r("ETIceMax", 0.0);
            put.i("IceWrite", 0);
            put.i("LC_ICE", 0);
            put.i("ICELFORM", 0);
            put.i("iICEflag", count("ICELOAD") > 0 ? 1 : 0);
        }
        put.r("rIceScal", 1.0);

        Rec rv = by_kw("REL_VELO");
        put.i("IQUASI", rv.exists() ? 0 : 1);
        put.i("NMOVAVG", rv.ki(1));

        put.i("IMPDYN", count("DYNIMPCT") > 0 ? 1 : 0);
        Rec mu = by_kw("MULT_IMP");
        put.i("IMULTIMP", !mu.exists() ? 0 : (mu.has(1) ? mu.ki(1) : 1));

        Rec eq = by_kw("EQ_CORR");
        int ieqcor = !eq.exists() ? 0 : (eq.has(1) ? eq.ki(1) : 1);
        if (count("CITER") > 0) ieqcor = 0;
        put.i("IEQCOR", ieqcor);
        put.r("EqcMax", eq.has(2) ? eq.x(2) : 1.0);
        put.r("EqcMin", eq.has(3) ? eq.x(3) : static_cast<double>(-0.01f));

        put.i("IDPROG", 0);
        put.i("ITPCAP", by_kw("TEMPCAP").ki(1));
        int jntform = by_kw("JNT_FORM").ki(1);
        put.i("JNTFORM", jntform);
        const int nqal = count("QAL");
        put.i("QAL", nqal);
        if (nqal > 0) {
            jntform = 1;
            put.i("JNTFORM", jntform);
        }
        const int isprmod = by_kw("SPRI_MOD").ki(1);
        put.i("ISPRMOD", isprmod);
        {
            const int sv = by_kw("SOILUNLO").ki(1);
            int isoil = sv;
            if (isprmod > 0) {
                if (sv == 0 && count("PILE") > 0) isoil = -1;
            } else if (sv == 0) {
                isoil = 1;
            }
            put.i("ISOILUNL", isoil);
        }
        put.i("JNTFRA", (count("JNTFRACT") > 0 && jntform == 1) ? 1 : 0);
        put.i("IWRUPC", by_kw("WRUPDCOO").ki(1));
        put.r("TMPINI", by_kw("INITEMP").x(1));
        Rec inv = by_kw("INVISIBL");
        put.i("NMAINV", inv.exists() ? inv.n - 1 : 0);
        Rec jc = by_kw("JNTCLASS");
        const int jntclass = !jc.exists() ? 0 : (jc.has(1) ? jc.ki(1) : 1);
        put.i("JntClass", jntclass);
        if (jc.exists() && jntclass > 0) put.i("MXITUNLO", 1);
        if (Rec mp = by_kw("MAXIMPAC"); mp.exists()) {
            if (mp.has(1)) g_saved.MXSIREC = mp.ki(1);
            put.i("MXSIREC", g_saved.MXSIREC);
        }
        put.i("NSIREC", 0);
        if (Rec me = by_kw("MAXEVENT"); me.exists()) {
            if (me.has(1)) g_saved.MXEVREC = me.ki(1);
            put.i("MXEVREC", g_saved.MXEVREC);
        }
        put.i("NEVREC", 0);
        if (Rec it = by_kw("INI_TIME"); it.exists()) {
            put.i("INI_TIME", 1);
            if (it.has(1)) g_saved.T_INI = it.x(1);
            put.r("T_INI", g_saved.T_INI);
        }
        put.i("ICODCHCK", by_kw("CODCHECK").ki(1));
        put.i("IHYDMASS", by_kw("HYDMASS").ki(1));
        put.i("IBEABUOY", by_kw("BEAMBUOY").ki(1));
        put.i("ITERSKIP", by_kw("ITERSKIP").ki(1));
        Rec bm = by_kw("BUCKMODE");
        put.i("IBUCMODE", bm.ki(1));
        put.r("BUCFAC", bm.has(2) ? bm.x(2) : 1.0);
        if (bm.exists()) m.MXEIG = std::max(m.NEIG, 20);
        Rec fc = by_kw("FIRECHK");
        put.i("IFIRECHK", fc.ki(1));
        put.r("FIRECHKY", fc.x(2));
        put.r("FIRECHKE", fc.x(3));
        put.r("FIRECHKT", fc.x(4));
        put.r("EigFoFac", by_kw("EIGFORCE").x(1));
        const int wd = count("WAVEDATA") > 0 ? 1 : 0;
        put.i("iCOBflag", wd);
        put.i("iCOGflag", wd);
        Rec dm = by_kw("DISPMODE");
        put.i("iDispMod", dm.has(1) ? dm.ki(1) : 1);
        put.i("iLineViz", dm.has(2) ? dm.ki(2) : 1);
        Rec sd = by_kw("SYSDAMP");
        put.i("iSysDamp", !sd.exists() ? 0 : (sd.has(1) ? sd.ki(1) : 1));
        put.i("IADDEX", by_kw("ID_ADD").ki(1));
        Rec cc = by_kw("CHGCHILD");
        put.i("iChgChld", cc.has(1) ? cc.ki(1) : 1);
    }

    // -- SWITCHES --
    {
        int iflag = 0;
        Pro_Switches(RW, IDFRST, IDLAST, MSTRU, lpu, iflag);
        if (iflag != 0) --ierr;
        m.MXSTA2 = GTSTRU(MSTRU, "MXSTA2", lpu, ierr);
        if (ierr != 0) return fail();
    }

    // -- capacities and the load count --
    m.MXLCMB = std::max(m.MXLCMB, s.NLCOMB);
    m.MXLDS = std::max(m.MXLDS, s.NLOADS);
    m.MXCNDS = std::max(m.MXCNDS, s.NCNODS);
    s.NLOADS = nload;
    put.i("NLOADS", s.NLOADS);

    // -- solver forced to skyline --
    if (s.IBIFUR != 0 || s.ISUPEL != 0 || s.ITFRAC != 0 || GTSTRU(MSTRU, "IBUCMODE", lpu, ierr) > 0)
        r.ISOLVR = 1;
    put.r("EPSSOL", s.EPSSOL);
    IERR = std::abs(ierr);
}

} // namespace zerin

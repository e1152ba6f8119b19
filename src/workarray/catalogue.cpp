#include "workarray/catalogue.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "common/control_blocks.hpp"
#include "common/error_report.hpp"
#include "common/record_ids.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "platform/views.hpp"
#include "workarray/array_names.hpp"
#include "workarray/class_storage.hpp"
#include "workarray/dms.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "workarray/work_checks.hpp"
#include "workarray/workarray_value_keys.hpp"

namespace zerin {

std::int32_t STRPTR[kStrPtrSlots] = {};
std::int32_t ANAPTR[kAnaPtrSlots] = {};

void record_position(std::string_view NAME, int POS) {
    for (const ArrayNameEntry& e : kArrayNames) {
        if (e.name != NAME || e.slot < 1) continue;
        if (e.table == PosTable::Ana && e.slot <= kAnaPtrSlots) ANAPTR[e.slot - 1] = POS;
        if (e.table == PosTable::Str && e.slot <= kStrPtrSlots) STRPTR[e.slot - 1] = POS;
    }
}

namespace {

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kBig = std::int64_t{1} << 62;

// Product saturating at +-2^62, so that products of input-driven sizes never wrap.
std::int64_t mul(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r) || r > kBig || r < -kBig) return ((a < 0) != (b < 0)) ? -kBig : kBig;
    return r;
}

std::int32_t clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), kInt32Max));
}

// Switches read with the sizes that decide conditions and classes.
struct Flags {
    int IFIRECHK = 0, IFLUINT = 0, NKMM = 0, NNOD70 = 0, iWavMax = 0, iWinMax = 0, IceMax = 0, iSysDamp = 0,
        iDispMod = 0, nSprDamp = 0, nSprForc = 0, iSkipWav = 0, nBoatImp = 0, IMPDYN = 0, JntClass = 0,
        IPFPFRAC = 0;
};

// The size values of one catalogue call.
struct Sizes {
    std::array<std::int64_t, static_cast<std::size_t>(Sz::Count)> v{};
    Flags f;
    std::int64_t& operator[](Sz s) { return v[static_cast<std::size_t>(s)]; }
    std::int64_t operator[](Sz s) const { return v[static_cast<std::size_t>(s)]; }
};

// One named value read from the structure record: into a size, a switch, or nowhere. It is named by
// its declared key only: a text in its place does not compile, since a misspelt text would read an
// absent value as 0 and size an array too short.
struct NamedRead {
    constexpr NamedRead(const ValueKey& NAME, Sz SIZE = Sz::One, int Flags::*FLAG = nullptr)
        : name(NAME), size(SIZE), flag(FLAG) {}
    template <std::size_t N>
    NamedRead(const char (&)[N], Sz = Sz::One, int Flags::* = nullptr) = delete;
    ValueKey name;
    Sz size; // One: not a size
    int Flags::*flag;
};

// The named values in the order they are read.
constexpr NamedRead kReads[] = {
    {key::NELZON},
    {key::NNPZON},
    {key::NNPPIL},
    {key::NELPIL},
    {key::NMAPIL},
    {key::NGEPIL},
    {key::NECPIL},
    {key::NTRPIL},
    {key::NPILE, Sz::NPILE},
    {key::NSOIL, Sz::NSOIL},
    {key::MXSOIL, Sz::MXSOIL},
    {key::MXPILG, Sz::MXPILG},
    {key::MXPLDT, Sz::MXPLDT},
    {key::NPILDT, Sz::NPILDT},
    {key::NELSUB, Sz::NELSUB},
    {key::MXDNPR, Sz::MXDNPR},
    {key::NBLFIX, Sz::NBLFIX},
    {key::NWMPPD, Sz::NWMPPD},
    {key::NWPRDI, Sz::NWPRDI},
    {key::NWMPWL, Sz::NWMPWL},
    {key::NWWALO, Sz::NWWALO},
    {key::NPDOF, Sz::NPDOF},
    {key::MXWIPR, Sz::MXWIPR},
    {key::MXHYDP, Sz::MXHYDP},
    {key::NEL70, Sz::NEL70},
    {key::NNOD70, Sz::One, &Flags::NNOD70},
    {key::NAMD, Sz::NAMD},
    {key::MXENGP, Sz::MXENGP},
    {key::nDynRes, Sz::NDYNRES},
    {key::NWMDYNR, Sz::NWMDYNR},
    {key::NWRWDYNR, Sz::NWRWDYNR},
    {key::NWRWL, Sz::NWRWL},
    {key::NWRWL2, Sz::NWRWL2},
    {key::MXESUB, Sz::MXESUB},
    {key::NMAINV, Sz::NMAINV},
    {key::NSI, Sz::NSI},
    {key::NSIKEY, Sz::NSIKEY},
    {key::NWMMMST, Sz::NWMMMST},
    {key::NWMMSLV, Sz::NWMMSLV},
    {key::NELRES, Sz::NELRES},
    {key::NNPRES, Sz::NNPRES},
    {key::nConnect, Sz::nConnect},
    {key::NwMJCD, Sz::NwMJCD},
    {key::NwTJPD, Sz::NwTJPD},
    {key::MXSIREC, Sz::MXSIREC},
    {key::MXEVREC, Sz::MXEVREC},
    {key::MXEVTPR, Sz::MXEVTPR},
    {key::NSPRDAMP, Sz::One, &Flags::nSprDamp},
    {key::nSprForc, Sz::One, &Flags::nSprForc},
    {key::JntClass, Sz::One, &Flags::JntClass},
    {key::IPFPFRAC, Sz::One, &Flags::IPFPFRAC},
    {key::MxSprDmp, Sz::MxSprDmp},
    {key::MxSprFrc, Sz::MXSPRFRC},
    {key::nSkipNod, Sz::NSKIPNOD},
    {key::MXICEGPR, Sz::MXICEGPR},
    {key::MXGRUP, Sz::MXGRUP},
    {key::NwMMGRUP, Sz::NwMMGRUP},
    {key::NwMMGNOD, Sz::NwMMGNOD},
    {key::NwMEGR, Sz::NwMEGR},
    {key::nMovAvg, Sz::NMOVAVG},
    {key::MXSIRCPR, Sz::MXSIRCPR},
    {key::iFluInt, Sz::One, &Flags::IFLUINT},
    {key::NKMM, Sz::One, &Flags::NKMM},
    {key::NPREAC, Sz::NpReac},
    {key::NFATNP, Sz::nFatNp},
    {key::NVRKLOA, Sz::NVRKLOA},
    {key::MXVRKLOA, Sz::MXVRKLOA},
    {key::IFIRECHK, Sz::One, &Flags::IFIRECHK},
    {key::NwHydCof, Sz::NwHydCof},
    {key::nHydCof, Sz::nHydCof},
    {key::nSoilSu, Sz::nSoilSu},
    {key::nGapSpec, Sz::nGapSpec},
    {key::NwELSTRA, Sz::NwELSTRA},
    {key::LABLEN, Sz::LabLen},
    {key::NwBoImpD, Sz::NwBoImpD},
    {key::nCFDSect, Sz::nCFDSect},
    {key::nRiser, Sz::nRiser},
    {key::NwLoArr, Sz::NwLoArr},
    {key::NwTLoa, Sz::NwTLoa},
    {key::IWAVMAX, Sz::One, &Flags::iWavMax},
    {key::iWinMax, Sz::One, &Flags::iWinMax},
    {key::ICEMAX, Sz::One, &Flags::IceMax},
    {key::MXJNTOPT, Sz::MxJntOpt},
    {key::nUsrPart, Sz::nUsrPart},
    {key::NIPRES, Sz::NIPRES},
    {key::NwMIpPar, Sz::NwMIpPar},
    {key::NwTipRes, Sz::NwTIpRes},
    {key::iSysDamp, Sz::One, &Flags::iSysDamp},
    {key::NwElDamp, Sz::NwElDamp},
    {key::nCoeff, Sz::nCoeff},
    {key::MxCoefPr, Sz::MxCoefPr},
    {key::NwMpWiLo, Sz::NwMpWiLo},
    {key::NwWILO, Sz::NwWILO},
    {key::iDispMod, Sz::One, &Flags::iDispMod},
    {key::nBlade},
    {key::nBladElm, Sz::nBladElm},
    {key::MxMillPr, Sz::MXMILLPR},
    {key::NpMblade, Sz::NpMBlade},
    {key::NpTblade, Sz::NpTBlade},
    {key::MxEResTy, Sz::MxEResTy},
    {key::nDampDep, Sz::nDampDep},
    {key::MxDmpDep, Sz::MxDmpDep},
    {key::MxCtrlPr, Sz::MxCtrlPr},
    {key::nControl, Sz::nControl},
    {key::nIceLoad, Sz::nIceLoad},
    {key::NwIceLoa, Sz::NwIceLoa},
    {key::MxElIce, Sz::MxElIce},
    {key::nEResIce},
    {key::iSkipWav, Sz::One, &Flags::iSkipWav},
    {key::nWeldLin, Sz::nWeldLin},
    {key::MXWLDLIN, Sz::MXWLDLIN},
    {key::nF2Sdata, Sz::nF2Sdata},
    {key::NwF2Sdat, Sz::NwF2Sdat},
    {key::nBoatImp, Sz::One, &Flags::nBoatImp},
    {key::IMPDYN, Sz::One, &Flags::IMPDYN},
    {key::nDmpData, Sz::nDmpData},
    {key::MxDmpDat, Sz::MxDmpDat},
    {key::NWMWLELM, Sz::NwMWLELM},
    {key::nWghPack, Sz::nWghPack},
    {key::MxWghtPr, Sz::MxWghtPr},
    {key::nMag, Sz::nMag},
    {key::NwMagDat, Sz::NwMagDat},
    {key::nAccFld, Sz::nAccFld},
    {key::MxAccFld, Sz::MxAccFld},
    {key::nOccurs, Sz::nOccurs},
    {key::MxOccPr, Sz::MxOccPr},
    {key::NELSIZ, Sz::NELSIZ},
    {key::NNPSIZ, Sz::NNPSIZ},
    {key::NGESIZ, Sz::NGESIZ},
    {key::NMASIZ, Sz::NMASIZ},
    {key::NECSIZ, Sz::NECSIZ},
    {key::NTRSIZ, Sz::NTRSIZ},
    {key::NGPSIZ, Sz::NGPSIZ},
};

// The structure record, or nullptr (reported) when it is not booked.
std::int32_t* structure_record(std::int32_t* IW, int LPU, int& IERR) {
    const int pos = ARGTIP(IW, "MSTRU", LPU, IERR);
    return pos > 0 ? IW + (pos - 1) : nullptr;
}

// Reads the named values and the control-block words of the length rules.
void read_sizes(std::int32_t* mstru, Sizes& s, int LPU, int& IERR) {
    for (const NamedRead& r : kReads) {
        const int v = GTSTRU(mstru, r.name, LPU, IERR);
        if (r.size != Sz::One) s[r.size] = v;
        if (r.flag != nullptr) s.f.*r.flag = v;
    }
    const SizCtl& c = SIZCTL;
    const MaxDim& m = MAXDIM;
    s[Sz::One] = 1;
    s[Sz::MXELNP] = c.MXELNP;
    s[Sz::NWMNPC] = c.NWMNPC;
    s[Sz::NSHPCH] = c.NSHPCH;
    s[Sz::NDEPCY] = c.NDEPCY;
    s[Sz::NLDP] = c.NLDP;
    s[Sz::NMMCEQ] = c.NMMCEQ;
    s[Sz::NCEQ] = c.NCEQ;
    s[Sz::NLC] = c.NLC;
    s[Sz::NLDCS] = c.NLDCS;
    s[Sz::NIMPG] = c.NIMPG;
    s[Sz::MXLDCS] = c.MXLDCS;
    s[Sz::NSHELL] = c.NSHELL;
    s[Sz::NTOTBR] = c.NTOTBR;
    s[Sz::NJOINT] = c.NJOINT;
    s[Sz::MXTPEL] = c.MXTPEL;
    s[Sz::NROT] = c.NROT;
    s[Sz::NUFRAC] = c.NUFRAC;
    s[Sz::MXCNTP] = c.MXCNTP;
    s[Sz::NEQ] = c.NEQ;
    s[Sz::NTK] = c.NTK;
    s[Sz::MXTHPR] = m.MXTHPR;
    s[Sz::MXLDS] = m.MXLDS;
    s[Sz::MXTHST] = m.MXTHST;
    s[Sz::NTHIST] = m.NTHIST;
    s[Sz::MXLCMB] = m.MXLCMB;
    s[Sz::MXCNDS] = m.MXCNDS;
    s[Sz::MXLDPR] = m.MXLDPR;
    s[Sz::MXLSPC] = m.MXLSPC;
    s[Sz::MXGLPR] = m.MXGLPR;
    s[Sz::MXSTEP] = m.MXSTEP;
    s[Sz::MXMAPR] = m.MXMAPR;
    s[Sz::MXCATP] = m.MXCATP;
    s[Sz::MXHAPR] = m.MXHAPR;
    s[Sz::MXDPPR] = m.MXDPPR;
    s[Sz::MXGEPR] = m.MXGEPR;
    s[Sz::MXZYB] = m.MXZYB;
    s[Sz::MXRSCP] = m.MXRSCP;
    s[Sz::MXELRE] = m.MXELRE;
    s[Sz::MXADPR] = m.MXADPR;
    s[Sz::MXELHI] = m.MXELHI;
    s[Sz::MXEIG] = m.MXEIG;
    s[Sz::MXSTA1] = m.MXSTA1;
    s[Sz::MXSTA2] = m.MXSTA2;
    s[Sz::MXSTA3] = m.MXSTA3;
    s[Sz::MXELRX] = m.MXELRX;
    s[Sz::NWSOL] = RUNSTA.NWSOL;
    s[Sz::TNROTW] = s.f.IFLUINT > 0 ? 18 : 9;
    s[Sz::SHLVAL] = 9 * std::int64_t{c.NSHL3} + 12 * std::int64_t{c.NSHL4};
}

// The lengths of the environment loads' totals, kept with the restart data: the wave routine's
// (30 words per element and 6 per node) and the combination's, one slot of 6 (NNPEL + 1) words per
// routine (wave, wind, ice) and per load case that can hold such records (at most one case per
// record, at most NLDCS). The case-list sizes NWMPWL and NwMpWiLo count their records plus one.
void environment_totals(Sizes& s) {
    const std::int64_t sea = std::max<std::int64_t>(s[Sz::NWMPWL] - 1, 0),
                       wind = std::max<std::int64_t>(s[Sz::NwMpWiLo] - 1, 0);
    s[Sz::NWALOTO] = sea > 0 ? mul(30, s[Sz::NELSIZ]) + mul(6, s[Sz::NNPSIZ]) : 0;
    const std::int64_t cases = std::min(s[Sz::NLDCS], sea + wind + s[Sz::nIceLoad]);
    s[Sz::NENVLOTO] = cases > 0 ? mul(mul(6, s[Sz::NNPEL] + 1), cases + 3) : 0;
}

// The length of the big load step kept with the restart data of a run of time records: its row
// number, its two MLOADI and five MLOADR words, column 0 of CLOADI, DLOADI, TEMPI and PRESSI, the
// four TIMPCT and three MIMPCT words of the increment, DRPDIS and VRKLC (layout in the combination).
void big_step_length(Sizes& s) {
    s[Sz::NBIGSTEP] = MAXDIM.NEWLTY != 1
                          ? 0
                          : 8 + mul(6, s[Sz::NNPSIZ]) +
                                mul(7 + std::max<std::int64_t>(s[Sz::MXTPEL], 0), s[Sz::NELSIZ]) + 7 +
                                std::max<std::int64_t>(s[Sz::NPDOF], 0) + mul(2, s[Sz::MXLCMB]) + 1;
}

// The length of the turbines' state kept with the restart data: a flag and a count, the control
// records (nControl MxCtrlPr) and after them the built-in baseline controller's private state (209
// words), the
// packed occurrences ((nOccurs + 1) MxOccPr), seven words of named values and the armed gust, the
// magnets' data (NwMagDat), the damper dependencies (nDampDep MxDmpDep) and the spring-force records
// (MXSPRFRC NELSIZ, booked with spring forces or control records); 0 in a model without control
// records, magnets, spring forces and blade elements (layout in the controllers' restart code).
void controller_state_length(Sizes& s) {
    const std::int64_t springs =
        std::int64_t{s.f.nSprForc} + s[Sz::nControl] > 0 ? mul(s[Sz::MXSPRFRC], s[Sz::NELSIZ]) : 0;
    const bool any = s[Sz::nControl] > 0 || s[Sz::nMag] > 0 || springs > 0 || s[Sz::nBladElm] > 0;
    const std::int64_t records = mul(s[Sz::nControl], s[Sz::MxCtrlPr]);
    s[Sz::NCTRLSTA] = !any ? 0
                           : 2 + records + (records > 0 ? 209 : 0) + mul(s[Sz::nOccurs] + 1, s[Sz::MxOccPr]) +
                                 7 + s[Sz::NwMagDat] + mul(s[Sz::nDampDep], s[Sz::MxDmpDep]) + springs;
}

// The length of the classified joint springs kept with the restart data: a flag and a count, the
// curve materials (MXMAPR NMASIZ, the whole of TMAPA) and the joints' data (NwTJPD); 0 in a model
// without joints or without their classification during the run (layout in the joints' restart
// code).
void joint_state_length(Sizes& s) {
    s[Sz::NJNTSTAT] = s[Sz::NJOINT] > 0 && s.f.JntClass > 0
                          ? 2 + mul(s[Sz::MXMAPR], s[Sz::NMASIZ]) + std::max<std::int64_t>(s[Sz::NwTJPD], 0)
                          : 0;
}

// The length of the members' shares of the load vector kept with the restart data: a flag, a
// completeness word and 12 per element, in a run that may fracture members (CFRACT, CTFRACT or
// fracture by the plastic angle); 0 otherwise (layout in the fracture release).
void load_share_length(Sizes& s) {
    const bool fractures = SIZCTL.IFRACT != 0 || SIZCTL.ITFRAC != 0 || s.f.IPFPFRAC != 0;
    s[Sz::NFRSHARE] = fractures ? 2 + mul(12, s[Sz::NELSIZ]) : 0;
}

// The length of the member loads per hinge state kept with the restart data: a flag and 48 per
// element (layout in the beam element's energy terms); 0 without elements.
void member_state_load_length(Sizes& s) {
    s[Sz::NMLSTATE] = s[Sz::NELSIZ] > 0 ? 1 + mul(48, s[Sz::NELSIZ]) : 0;
}

// The length of the dampers' state kept with the restart data: a flag and a count, the damper table
// (MxSprDmp NELSIZ) and, in a dynamic run with element damping, the initial element stiffnesses
// (NWESEL); then PREVIOUS words for the damping matrix of the step before (C0DMPPRE, NTK words, or
// none); 0 when neither is kept (layout in the dampers' restart code).
void damper_state_length(Sizes& s, std::int64_t PREVIOUS) {
    const bool element = s[Sz::NwElDamp] > 0 && SIZCTL.IDYNSW > 0;
    const std::int64_t dampers =
        s.f.nSprDamp > 0
            ? mul(s[Sz::MxSprDmp], s[Sz::NELSIZ]) + (element ? std::max<std::int64_t>(s[Sz::NWESEL], 0) : 0)
            : 0;
    s[Sz::NDMPSTAT] = s.f.nSprDamp > 0 || PREVIOUS > 0 ? 2 + dampers + PREVIOUS : 0;
}

// Reports a length that cannot be booked in the words ARBOOK uses for a full work array.
void insufficient_space(std::string_view name, int LPU, int& IERR) {
    IERR -= 1;
    std::int32_t unit[10] = {LPU, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    TRCSTR(unit, -101, "*** ERROR IN ARBOOK ***\nInsufficient space for array " + std::string(name), "Store");
}

// Books NAME with a 64-bit length; a length beyond 32 bits cannot fit and fails as no space.
int book(std::int32_t* IW, std::string_view name, std::int64_t len, std::string_view cls,
         std::string_view type, int LPU, int& IERR) {
    if (len > kInt32Max) {
        insufficient_space(name, LPU, IERR);
        return 0;
    }
    int pos = 0;
    ARBOOK(IW, name, pos, static_cast<int>(std::max<std::int64_t>(len, -1)), cls, type, LPU, IERR);
    return pos;
}

// -- unified load table reserve --
// The reserve is added once to a counted size: the value written back is remembered under a
// second name, and a call that finds that value again (a second stage, or a restart that recalled
// the structure record) leaves it as it is.
// Reserve added once per count: a second extension made a restart book the table larger than
// its stored records, and the structure recall then failed.
void reserve(std::int32_t* mstru, ValueKey name, ValueKey mark, std::int64_t counted, std::int64_t extra,
             std::string_view array, Sizes& s, Sz size, int LPU, int& IERR) {
    const int marked = GTSTRU(mstru, mark, LPU, IERR);
    std::int64_t value = counted;
    if (!(marked > 0 && counted == marked)) value = counted + extra;
    if (value > kInt32Max) {
        insufficient_space(array, LPU, IERR);
        return;
    }
    s[size] = value;
    PTSTRU(mstru, name, static_cast<int>(value), LPU, IERR);
    PTSTRU(mstru, mark, static_cast<int>(value), LPU, IERR);
}

void extend_load_table(std::int32_t* mstru, Sizes& s, int ISTAGE, int LPU, int& IERR) {
    // A restart recalled the structure record of the run that booked the table: its sizes are the
    // booked lengths of the stored arrays and are taken as they are. A reserve added again would book
    // the table longer than its records on the file (a table reserved down to 0 entries, with no
    // nodal load, carries a mark of 0 that reads as no mark at all).
    if (ISTAGE == kStageRestart) return;
    const std::int64_t np_el = s[Sz::NNPSIZ] + s[Sz::NELSIZ];
    std::int64_t entries = np_el, values = mul(6, np_el);
    if (s.f.iWavMax > 0) {
        entries += mul(2, np_el);
        values += mul(12, np_el);
    }
    for (int sw : {s.f.iWinMax, s.f.IceMax}) {
        if (sw > 0) {
            entries += np_el;
            values += mul(6, np_el);
        }
    }
    if (s[Sz::nAccFld] > 0) {
        const std::int64_t acc = mul(mul(6, s[Sz::NNPSIZ]), s[Sz::nAccFld]);
        entries += acc;
        values += acc;
    }
    reserve(mstru, key::NwLoArr, key::NwLoArrX, s[Sz::NwLoArr], entries, "MLOANOS", s, Sz::NwLoArr, LPU,
            IERR);
    reserve(mstru, key::NwTLoa, key::NwTLoaX, s[Sz::NwTLoa], values, "TLOA", s, Sz::NwTLoa, LPU, IERR);
}

// -- one catalogue call --

struct Catalogue {
    std::int32_t* IW;
    double* RW;
    const std::int32_t* IDNOCC;
    int LPU;
    int& IERR;
    Sizes s;
    int spud_records = -1; // "MSPUD" + "SPUDMAT" records, counted when first needed
    int stage = 0;
    std::int32_t* mstru = nullptr;

    bool holds(When w) {
        const Flags& f = s.f;
        switch (w) {
        case When::Always:
            return true;
        case When::Impact:
            return s[Sz::NSI] > 0;
        case When::Dynamic:
            return SIZCTL.IDYNSW > 0;
        case When::SprDamp:
            return f.nSprDamp > 0;
        case When::SprForce:
            return std::int64_t{f.nSprForc} + s[Sz::nControl] > 0;
        case When::IceLoads:
            return s[Sz::nIceLoad] > 0;
        case When::FireCheck:
            return f.IFIRECHK != 0;
        case When::MovAvg:
            return s[Sz::NMOVAVG] > 0;
        case When::DynElDamp:
            return s[Sz::NwElDamp] > 0 && SIZCTL.IDYNSW > 0;
        case When::DynSysDamp:
            return SIZCTL.IDYNSW > 0 && f.iSysDamp > 0;
        case When::Wind:
            return s[Sz::NwWILO] > 0;
        case When::ElementLevel:
            if (s.f.NNOD70 != 0) return true;
            if (SIZCTL.NSPRNG == 0) return false;
            if (spud_records < 0) {
                // A restart reads no structure file: a count above 0 is kept in the structure
                // record (a name it does not hold reads as 0).
                int e = 0;
                if (stage == kStageRestart) {
                    spud_records = std::max(0, GTSTRU(mstru, key::NSPUDREC, LPU, e));
                } else {
                    spud_records = std::max(0, GTNOCC("MSPUD", IDNOCC, LPU, e)) +
                                   std::max(0, GTNOCC("SPUDMAT", IDNOCC, LPU, e));
                    if (spud_records > 0) PTSTRU(mstru, key::NSPUDREC, spud_records, LPU, e);
                }
            }
            return spud_records > 0;
        }
        return true;
    }

    std::int64_t length(const LenRule& r) {
        if (!holds(r.when)) return 0;
        std::int64_t v = mul(r.c, s[r.x] + r.xa);
        v = mul(v, s[r.y] + r.ya);
        v = mul(v, s[r.z] + r.za);
        return v + r.e;
    }

    // REXTRA: room for MX2DEL elements with mid-span hinges, at least 10.
    std::int64_t rextra_length() {
        const std::int64_t mxelrx = s[Sz::MXELRX];
        const std::int64_t free_words = std::int64_t{DMSGET(IW, 5)} - DMSGET(IW, 4);
        // A zero width leaves F at 0 instead of dividing by it.
        const std::int64_t f = mxelrx > 0 ? std::max<std::int64_t>(0, free_words / mxelrx / 4) : 0;
        std::int64_t mx2del = std::int64_t{SIZCTL.NBEAM} - s.f.NKMM;
        if (f < mx2del) mx2del = f;
        if (mx2del < 10) mx2del = 10;
        SIZCTL.MX2DEL = clamp32(mx2del);
        s[Sz::MX2DEL] = mx2del;
        return mul(mx2del, mxelrx);
    }

    // The class word of row E; false when IERR stops the catalogue before a record count.
    bool class_of(const ArrayNameEntry& e, std::string_view& cls) {
        cls = e.cls;
        bool applies = false;
        switch (e.rule) {
        case ClassRule::Fixed:
            break;
        case ClassRule::Qvis:
        case ClassRule::QvisOrBoat: {
            if (IERR != 0) return false;
            const int n = GTNOCC("QVISFULL", IDNOCC, LPU, IERR);
            if (n < 1) IERR = 0;
            applies = n >= 1 || (e.rule == ClassRule::QvisOrBoat && s.f.nBoatImp > 0);
            break;
        }
        case ClassRule::NoShell:
            applies = std::int64_t{SIZCTL.NSHELL} + s[Sz::NEL70] == 0;
            break;
        case ClassRule::SkipWave:
            applies = s.f.iSkipWav > 0;
            break;
        case ClassRule::DispMod:
            applies = s.f.iDispMod > 0;
            break;
        case ClassRule::SubModels:
            // the sub-model set-up books RWL with the restart data before the catalogue does; a
            // restart books it here first and must count it in the same families
            applies = s[Sz::NWRWL] > 0;
            break;
        case ClassRule::Impacts:
            applies = s.f.nBoatImp > 0 || s.f.IMPDYN == 1;
            break;
        case ClassRule::IceLoads:
            applies = s[Sz::nIceLoad] > 0;
            break;
        case ClassRule::SurfaceImpacts:
            applies = s[Sz::NSI] > 0;
            break;
        }
        if (applies) cls = e.alt;
        return true;
    }

    void after_booking(const ArrayNameEntry& e, int pos, std::int64_t len) {
        if (pos <= 0) return;
        switch (e.after) {
        case AfterBook::None:
        case AfterBook::SizeRextra:
            break;
        case AfterBook::FillOne: {
            const Ref1<std::int32_t> a = view1(IW, pos, len, "MNKEEP");
            for (std::int64_t i = 1; i <= len; ++i) a(i) = 1;
            break;
        }
        case AfterBook::FirstOne:
            if (len >= 1) IW[pos - 1] = 1;
            break;
        case AfterBook::Fill1e20: {
            const Ref1<double> a = view1(RW, pos, len, "KLV_RDIS");
            for (std::int64_t i = 1; i <= len; ++i) a(i) = 1.0E20;
            break;
        }
        case AfterBook::ShapeByElem:
            ARDIM(IW, e.name, clamp32(s[Sz::MXDNPR]), clamp32(s[Sz::NELSIZ]), LPU, IERR);
            break;
        }
    }

    // The words of the damping matrix of the step before that go with the restart data: the
    // iterations of a step weight it with -alpha, and a restart that formed it again from the
    // restart state (not the state of the stored run's last pass) would set the restarted run off
    // the uninterrupted one. Kept (NTK words) in a dynamic run with iterations, alpha not 0 and a
    // damping matrix that is not 0 (Rayleigh factors or dampers); the count goes with the structure
    // record, so that a restart books the state as it was stored.
    std::int64_t previous_damping_words() {
        int e = 0;
        if (stage == kStageRestart) return std::max(0, GTSTRU(mstru, key::NC0PREBK, LPU, e));
        // an iterating run has its Rayleigh factors as named values (set with iSysDamp)
        if (SIZCTL.IDYNSW <= 0 || SIZCTL.ITMAX < 1 || SIZCTL.ALFA == 0.0 || s.f.iSysDamp < 1 ||
            s[Sz::NTK] < 1)
            return 0;
        const bool damped = s.f.nSprDamp > 0 || GTTSTR(mstru, key::C0ALFA1, LPU, e) != 0.0 ||
                            GTTSTR(mstru, key::C0ALFA2, LPU, e) != 0.0;
        if (e != 0 || !damped) return 0;
        PTSTRU(mstru, key::NC0PREBK, clamp32(s[Sz::NTK]), LPU, e);
        return e == 0 ? s[Sz::NTK] : 0;
    }

    // Books every row of BY in table order; false when a check stops the catalogue.
    bool book_rows(Booker by) {
        for (const ArrayNameEntry& e : kArrayNames) {
            if (e.by != by) continue;
            std::string_view cls;
            if (!class_of(e, cls)) return false;
            const std::int64_t len = e.after == AfterBook::SizeRextra ? rextra_length() : length(e.len);
            const int pos = book(IW, e.name, len, cls, e.type, LPU, IERR);
            if (e.table == PosTable::Str) STRPTR[e.slot - 1] = pos;
            if (e.table == PosTable::Ana) ANAPTR[e.slot - 1] = pos;
            after_booking(e, pos, len);
        }
        return true;
    }

    void memory_report() {
        auto w = [&](const std::string& line) {
            if (LPU >= 1) unit_write(LPU, line);
        };
        for (int i = 0; i < 3; ++i) w("");
        w("     ------    A L L O C A T E D    D A T A    S P A C E    ------");
        w("");
        w("     ");
        w("     ");
        w("");
        w(std::string(15, ' ') + "Total  (mill)     " + ed::F(DMSGET(IW, 5) / 1.0e6, 8, 1));
        w(std::string(15, ' ') + "Used   (mill)     " + ed::F(DMSGET(IW, 4) / 1.0e6, 8, 1));
        w("");
        w(std::string(15, ' ') + "Max no. of elements to develop     ");
        w(std::string(15, ' ') + "plastic hinges at mid-span is      " + ed::I(SIZCTL.MX2DEL, 6));
    }

    // Steps up to the end; returns at the first check that stops the catalogue.
    void run(int ISTAGE) {
        std::int32_t* mstru = structure_record(IW, LPU, IERR);
        if (mstru == nullptr) return;
        read_sizes(mstru, s, LPU, IERR);
        if (IERR != 0) return;
        stage = ISTAGE;
        this->mstru = mstru;
        if (ISTAGE == kStageRestart) {
            // A restart counts no model: the shell counts come from the recalled structure record,
            // so that the shell arrays are booked with the lengths they were stored with.
            const std::int64_t nshl3 = GTSTRU(mstru, key::NSHL3, LPU, IERR);
            const std::int64_t nshl4 = GTSTRU(mstru, key::NSHL4, LPU, IERR);
            s[Sz::SHLVAL] = 9 * nshl3 + 12 * nshl4;
            // the time histories were booked with room for converted prescribed motions that the
            // model did not use all of: booked again with the rows they were stored with
            int e = 0;
            const int histories = GTSTRU(mstru, key::NTHISTBK, LPU, e);
            if (e == 0 && histories > s[Sz::NTHIST]) s[Sz::NTHIST] = histories;
        }
        // The model phase puts the number of dynamic-result channels it made into NDYNRES, fewer
        // than the channels counted for the records and the fatigue joints, with which their
        // positions were booked: the counted number is kept for a restart to book them alike.
        if (s[Sz::NDYNRES] > 0 || ISTAGE == kStageRestart) {
            int e = 0;
            if (ISTAGE == kStageRestart) {
                const int booked = GTSTRU(mstru, key::NDYNRBK, LPU, e);
                if (booked > 0) s[Sz::NDYNRES] = booked;
            } else if (ISTAGE == kStageModel) {
                PTSTRU(mstru, key::NDYNRBK, clamp32(s[Sz::NDYNRES]), LPU, e);
            }
        }

        // -- capacities in place of the counts while booking --
        if (s.f.IFIRECHK != 0) s[Sz::NMASIZ] += s[Sz::NELSIZ];
        s[Sz::NNPEL] = s[Sz::NNPSIZ] + s[Sz::NELSIZ];
        environment_totals(s);
        big_step_length(s);
        controller_state_length(s);
        joint_state_length(s);
        load_share_length(s);
        member_state_load_length(s);
        SIZCTL.NNP = clamp32(s[Sz::NNPSIZ]);
        SIZCTL.NEL = clamp32(s[Sz::NELSIZ]);
        SIZCTL.NMA = clamp32(s[Sz::NMASIZ]);
        SIZCTL.NGE = clamp32(s[Sz::NGESIZ]);
        SIZCTL.NECC = clamp32(s[Sz::NECSIZ]);
        SIZCTL.NTRANS = clamp32(s[Sz::NTRSIZ]);

        extend_load_table(mstru, s, ISTAGE, LPU, IERR);
        if (IERR != 0) return;

        if (ISTAGE != kStageAnalysis) {
            // -- model arrays --
            if (!book_rows(Booker::Model)) return;
            if (IERR != 0) return;
            const int ffa = DMSGET(IW, 4);
            RUNSTA.NIWCHK = ffa;
            RUNSTA.NRWCHK = ffa / 2 + 1;
            if (IWUCHK(IW, LPU) == 1) {
                IERR = -1;
                return;
            }
            if (ISTAGE == kStageModel) return;
        }

        // -- analysis arrays --
        s[Sz::NWESEL] = GTSTRU(mstru, key::NWESEL, LPU, IERR);
        s[Sz::NWEVEC] = GTSTRU(mstru, key::NWEVEC, LPU, IERR);
        damper_state_length(s, previous_damping_words()); // holds ESKEL0: after NWESEL
        if (!book_rows(Booker::Analysis)) return;
        RUNSTA.NRWCHK = ANAPTR[47 - 1];
        RUNSTA.NIWCHK = DMSGET(IW, 4);
        memory_report();
    }
};

} // namespace

void NEWMAN(std::int32_t* IW, double* RW, const std::int32_t* IDNOCC, int ISTAGE, int& IERR) {
    IERR = 0;
    const int lpu = LUNITS.LPU;
    // The counts are saved before anything can fail, so that every way out restores them.
    SizCtl& c = SIZCTL;
    const std::int32_t saved[6] = {c.NNP, c.NEL, c.NMA, c.NGE, c.NECC, c.NTRANS};
    DMSSET(IW, 0, 3);

    Catalogue cat{IW, RW, IDNOCC, lpu, IERR, {}};
    cat.run(ISTAGE);

    // -- end, also after every failure --
    c.NNP = saved[0];
    c.NEL = saved[1];
    c.NMA = saved[2];
    c.NGE = saved[3];
    c.NECC = saved[4];
    c.NTRANS = saved[5];
    DMSSET(IW, 1, 3);
    ARSTOR(IW, RW, "**Override NUMRAF backup*", 0, LUNITS.LUNRAF, lpu, IERR);
}

} // namespace zerin

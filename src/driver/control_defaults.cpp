/*
 * Puts the starting state of one run in place, in an order that matters. CTLDEF first has the kept
 * values reset, then fills the shared blocks LUNITS, SIZCTL, MAXDIM and RUNSTA through
 * set_defaults and set_block_defaults. Only afterwards does it write the structure record in the
 * work space, because some of those entries are copied from the blocks just filled. The texts, the
 * extension table and the index arrays belong to the caller and are overwritten in place.
 */
#include "driver/control_defaults.hpp"

#include "analysis/analysis_value_keys.hpp"
#include "common/files.hpp"
#include "driver/analysis_driver.hpp"
#include "driver/driver_value_keys.hpp"
#include "eigen/eigen_value_keys.hpp"
#include "elements/fibre/fibre_value_keys.hpp"
#include "input/input_value_keys.hpp"
#include "loads/common/common_value_keys.hpp"
#include "loads/hydro/hydro_value_keys.hpp"
#include "loads/ice/ice_value_keys.hpp"
#include "loads/impact/impact_value_keys.hpp"
#include "loads/mass/mass_value_keys.hpp"
#include "loads/wind/wind_value_keys.hpp"
#include "model/model_value_keys.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "print/print_value_keys.hpp"
#include "records/records_value_keys.hpp"
#include "results/results_value_keys.hpp"
#include "submodel/submodel_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "workarray/raf_library.hpp"
#include "writers/writers_value_keys.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

namespace zerin {

namespace {

// One entry of the table below: a key of the structure record and the integer CTLDEF puts under
// it. Some keys, such as MXADPR, LTI and LUNRAF, also have a member in a control block that is set
// separately, so a changed default has to be changed in both places.
struct NamedInt {
    ValueKey name;
    int value;
};

// Unit numbers and capacities that CTLDEF puts into the structure record (after the block values).
constexpr NamedInt kNamedDefaults[] = {
    {key::MXHYDP, 30},     {key::MXENGP, 5},      {key::MXESUB, 10},     {key::LTI, 5},
    {key::LTO, 6},         {key::LUNRAF, 10},     {key::LPUDMP, 64},     {key::LPUJNTCL, 65},
    {key::LWAVE1, 66},     {key::LWAVE2, 67},     {key::LWAVE3, 68},     {key::LPULOA, 69},
    {key::LPUDYN, 70},     {key::LPUTDC, 71},     {key::LPUUPD, 72},     {key::LPUWeld, 73},
    {key::LPUF2S, 74},     {key::LPUA2S, 75},     {key::LPUF31, 76},     {key::NmaPrJnt, 1},
    {key::MxSprDmp, 25},   {key::MXEVTPR, 3},     {key::MXSIREC, 10000}, {key::MXSIRCPR, 12},
    {key::MXEVREC, 10000}, {key::MXDRPACK, 1000}, {key::MXICEGPR, 40},   {key::MXICRES, 40},
    {key::MXITUNLO, 0},    {key::MXCURFLD, 3},    {key::iSealUpd, 1},    {key::LRUFEM, 7},
    {key::MxSprFrc, 25},   {key::LABLEN, 80},     {key::MXJNTOPT, 3},    {key::MxMillPr, 50},
    {key::NpMblade, 5},    {key::NpTblade, 100},  {key::MxEResTy, 6},    {key::MxElIce, 150},
    {key::MXADPR, 3},      {key::MXWLDLIN, 3},    {key::iEresUSW, 0},    {key::MxDmpDat, 50},
    {key::nDmpData, 0},    {key::MaxElLin, 4},    {key::MxWLELM, 2},     {key::iF2SMeth, 11},
    {key::MxWghtPr, 16},   {key::MxCtrlPr, 1200}, {key::MxAccFld, 10},   {key::MxOccPr, 10},
};

// Overwrites each text with blanks at its present length, so the caller must have sized the
// strings beforehand; an empty one stays empty. With n at 0 or below nothing is touched.
void blank_all(std::string* texts, int n) {
    for (int i = 0; i < n; ++i) texts[i].assign(texts[i].size(), ' ');
}

void set_defaults() {
    // -- LUNITS --
    LUNITS.LTO = 6;
    LUNITS.LPU = 17;
    LUNITS.LUNRAF = 10;
    LUNITS.LRUFEM = 7;
    LUNITS.LRUSTR = 8;
    LUNITS.LRUADD = 9;
    LUNITS.LTI = 5;
    LUNITS.LUNSPR = 15;
    LUNITS.LPUSTF = 11;
    LUNITS.LPUBIF = 12;
    // Has to follow the assignment of LPU above, as it hands on the number just set, 17.
    unit_set_listing(LUNITS.LPU); // what goes to a unit that is not open lands in the listing
}

// Assigns member by member instead of replacing the blocks whole, so a member not named here keeps
// the value it had. A new member that must start afresh in a second run needs its own line.
void set_block_defaults() {
    SizCtl& s = SIZCTL;
    s.NNP = s.NEL = s.NBEAM = s.NSPRNG = s.NSHELL = s.NIMPG = s.NDEL = s.NDAMEL = s.NMA = 0;
    s.ISPAR1 = 0;
    s.NGE = s.NLDCS = s.NLC = s.NTRANS = s.NROT = s.NECC = s.NLDP = s.NCEQ = s.NMMCEQ = s.NWMNPC = s.NQUAD =
        0;
    s.NEL70 = s.NNOD70 = s.LENS70 = s.NGMSPR = 0;
    s.NAMD = 0;
    s.NDEPCY = s.NTOTBR = s.NOLBRA = s.NOLGRP = s.NSURNP = 0;
    s.NLCOMB = s.NLOADS = s.NCNODS = 0;
    s.NEQ = s.NTK = s.NBW = 0;
    s.MXELNP = 10;
    s.MXLDCS = 10;
    s.MX2DEL = 0;
    s.IFRACT = 0;
    s.NEWFRA = s.NFRACT = 0;
    s.NJOINT = 0;
    s.NJNTNP = 0; // the joint sizing adds to it: a second analysis in one process would count twice
    s.NSHPCH = 0;
    s.ITFRAC = s.NUFRAC = 0;
    s.MXCNTP = 10;
    s.ISP512 = 512;
    s.MXTPEL = 3;
    // The literal is single precision and is then widened, so the stored number is about
    // 0.00999999978 and not the double 0.01. Writing 0.01 instead would shift the value slightly,
    // and results that depend on it could change; the same holds for the other casts below.
    s.STPMIN = static_cast<double>(0.01f);
    s.STPMAX = 1.0;
    s.SHPLVL = static_cast<double>(0.05f);
    s.CSTFSB = 999.0;
    s.EPSINT = static_cast<double>(0.1f);
    s.EPSSOL = static_cast<double>(1.0e-20f);
    s.NPCOLL = 5;
    s.ILDROW = 0;
    s.ISHAPE = 2;
    s.MXUNRC = 5;
    s.IUNFAL = 0;
    s.ISCLEV = 0;
    s.DENTSW = 1;
    s.IRSREC = 0;
    s.ISPAR2 = 0;
    s.ISPAR3 = 1;
    s.ISURF1 = 0;
    s.IMPCSW = 0;
    s.IDETER = 1;
    s.IBIFUR = 0;
    s.INCRST = 0;
    s.IRESTA = 0;
    s.IPRIN1 = 1;
    s.IPRIN2 = 2;
    s.IPRIN3 = 1;
    s.INCRES = -10;
    s.IDUMPW = 0;
    std::fill(std::begin(s.ISPARE), std::end(s.ISPARE), 0);

    MaxDim& m = MAXDIM;
    m.MXNPEL = 2;
    m.MXELIE = 2;
    m.MXELRE = 24;
    m.MXELRX = 606;
    m.MXMAPR = 83;
    m.MXGEPR = 20;
    m.MXLCMB = 128;
    m.MXLDS = 250;
    m.MXCNDS = 128;
    m.MXSTEP = 1024;
    m.MXLSPC = 256;
    m.MXELHI = 24;
    m.MXRSCP = 12;
    m.MXEIG = 18;
    m.MXGLPR = 37;
    m.MXLDPR = 5;
    m.MXHIPR = 120;
    // Derived from MXSTEP, which must therefore be set first: 100 * 1024 + 50 gives 102450.
    m.MXFARR = 100 * m.MXSTEP + 50;
    m.MXHAPR = 24;
    m.MXSPAR = 5;
    m.MXADPR = 3;
    m.MXCATP = 50;
    m.MXDPPR = 51;
    m.MXTHPR = 10;
    m.MXZYB = 6;
    m.MXWLPR = 1;
    m.MXSTA1 = m.MXSTA2 = m.MXSTA3 = 10;
    m.MXTHST = 2002;
    m.MXDNPR = 25;

    RunSta& r = RUNSTA;
    r.RDITOT = r.RDIMIN = r.ALEVEL = r.ALEVPR = r.DETVAL = r.DETPRV = 0.0;
    r.PRTVAL = r.DUNORM = r.DUNPRV = r.Wi = r.WINCR = 0.0;
    r.NNEGPV = r.NNEGPR = 0;
    r.ISPAR1 = 0;
    r.IRUNW1 = r.IRUNW2 = 0;
    r.NEVENT = 0;
    r.ISP200 = 200;
    r.ISTEPC = 0;
    r.LDACT = 0;
    // The load history's place and the iteration state start afresh in every run (a second analysis
    // in one process must not continue from the first one's combination, time or norms).
    r.TIME = 0.0;
    r.ILDCMB = r.NSTROW = r.IRSENT = r.IRSEND = r.IRSDON = r.IPASS = 0;
    // Loops by reference, so that the array itself is cleared and not a copy of each value.
    for (double& v : r.RLCIT) v = 0.0;
    r.SLAMIT = r.SCLITR = r.RITCTL = r.RESNRM = 0.0;
}

} // namespace

void CTLDEF(std::int32_t* IW, double* RW, int NIDS, int NFILES, int NTITLE, int NHIST, std::int32_t* IDNOCC,
            std::int32_t* IDLAST, std::int32_t* IDFRST, std::string* EXTENS, std::string* HISTRY,
            std::string* TITLE, std::string* FILES, std::string& RUNID, std::int32_t* IDATE,
            std::int32_t* ITIME) {
    // -- values kept between calls: a new run starts from their initial values --
    reset_run_state();

    // -- CPU-time references --
    TIMACC = TimAcc{};
    CPULIN(0);

    // -- date and time --
    DATSTR(IDATE);
    TIMSTR(ITIME);

    // -- random-access file library: listing first, then the bifurcation unit replaces it --
    RAFINI(LUNITS.LPU);
    RAFINI(LUNITS.LPUBIF);

    // -- run texts --
    blank_all(TITLE, NTITLE);
    blank_all(FILES, NFILES);
    RUNID.assign(RUNID.size(), ' ');
    blank_all(HISTRY, NHIST);

    // -- file extensions by unit --
    for (int u = 1; u <= kExtensionUnits; ++u) {
        // Units without a case below, such as 13 and 14, keep three blanks, so every entry has 3
        // characters.
        const char* e = "   ";
        if (u == 7 || u == 8 || u == 9)
            e = "fem";
        else if (u == 10)
            e = "raf";
        else if (u == 11 || u == 15)
            e = "dat";
        else if (u == 12)
            e = "bif";
        else if (u == 16)
            e = "dsp";
        else if (u == 17)
            e = "out";
        else if (u == 18)
            e = "com";
        // Units count from 1 and the table from 0: the extension "out" of unit 17 lands in
        // EXTENS[16]. The numbers tested above are literals, so they must be kept in step with
        // set_defaults, where LPU is 17, LUNRAF 10 and LPUBIF 12.
        EXTENS[u - 1] = e;
    }

    // -- unit numbers, then the library once more with them --
    set_defaults();
    RAFINI(LUNITS.LPU);
    RAFINI(LUNITS.LPUBIF);

    // -- block defaults --
    set_block_defaults();

    // -- record-store index --
    std::fill(IDNOCC, IDNOCC + NIDS, 0);
    std::fill(IDLAST, IDLAST + NIDS, 0);
    std::fill(IDFRST, IDFRST + NIDS, 0);

    // -- named values of the structure record; a failed put is not passed on --
    int ierr = 0;
    // Taken after set_defaults, so messages from the puts below go to the listing unit of this
    // run.
    const int lpu = LUNITS.LPU;
    // Leaving here skips only the structure record; the blocks, texts, extensions and index are
    // already set by then.
    if (ARGTIP(IW, "MSTRU", lpu, ierr) <= 0) return; // not booked: reported, nothing to put
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    // These six entries are read from the blocks, not from the table, so that record and blocks
    // agree: MXGEPR goes in as 20 and MXMAPR as 83. They rely on set_block_defaults having run.
    PTSTRU(mstru, key::MXGEPR, MAXDIM.MXGEPR, lpu, ierr);
    PTSTRU(mstru, key::MXMAPR, MAXDIM.MXMAPR, lpu, ierr);
    PTSTRU(mstru, key::MXTHPR, MAXDIM.MXTHPR, lpu, ierr);
    PTSTRU(mstru, key::MXDPPR, MAXDIM.MXDPPR, lpu, ierr);
    PTSTRU(mstru, key::MXTPEL, SIZCTL.MXTPEL, lpu, ierr);
    PTSTRU(mstru, key::MXDNPR, MAXDIM.MXDNPR, lpu, ierr);
    for (const NamedInt& v : kNamedDefaults) PTSTRU(mstru, v.name, v.value, lpu, ierr);
    // The only real value among these puts; it goes through PTTSTR, whereas the integers go
    // through PTSTRU.
    PTTSTR(mstru, key::F2SStScl, 1.12, lpu, ierr);
}

} // namespace zerin

// The array catalogue on a small main work array: every row booked with its number, type, class and
// length; input-dependent classes and lengths; fills; the memory report; lengths beyond 32 bits;
// the reserve of the unified load table across stages and a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/record_ids.hpp"
#include "support/listing.hpp"
#include "support/work_space.hpp"
#include "workarray/array_names.hpp"
#include "workarray/catalogue.hpp"
#include "workarray/dms.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

using testing::contains;

// The named values and block words that the driver's defaults and the counting pass leave.
void set_defaults() {
    SIZCTL = SizCtl{};
    MAXDIM = MaxDim{};
    RUNSTA = RunSta{};
    LUNITS = LUnits{};
    LUNITS.LPU = testing::Listing::LPU;
    LUNITS.LUNRAF = 10;
    SIZCTL.MXELNP = 10;
    SIZCTL.MXLDCS = 10;
    SIZCTL.MXTPEL = 3;
    SIZCTL.MXCNTP = 10;
    MaxDim& m = MAXDIM;
    m.MXNPEL = 2, m.MXELIE = 2, m.MXELRE = 24, m.MXELRX = 606, m.MXMAPR = 83, m.MXGEPR = 20, m.MXLCMB = 128;
    m.MXLDS = 250, m.MXCNDS = 128, m.MXSTEP = 1024, m.MXLSPC = 256, m.MXELHI = 24, m.MXRSCP = 12,
    m.MXEIG = 18;
    m.MXGLPR = 37, m.MXLDPR = 5, m.MXHIPR = 120, m.MXHAPR = 24, m.MXADPR = 3, m.MXCATP = 50, m.MXDPPR = 51;
    m.MXTHPR = 10, m.MXZYB = 6, m.MXWLPR = 1, m.MXSTA1 = m.MXSTA2 = m.MXSTA3 = 10, m.MXTHST = 2002;
    m.MXDNPR = 25, m.MXNAMS = 482;
    std::fill(std::begin(STRPTR), std::end(STRPTR), 0);
    std::fill(std::begin(ANAPTR), std::end(ANAPTR), 0);
}

struct NamedInt {
    const char* name;
    int value;
};
const NamedInt kNamedDefaults[] = {
    {"MXHYDP", 30},
    {"MXENGP", 5},
    {"MxESub", 10},
    {"MXDNPR", 25},
    {"MXSIREC", 10000},
    {"MXSIRCPR", 12},
    {"MXEVREC", 10000},
    {"MXEVTPR", 3},
    {"MXICEGPR", 40},
    {"MXSPRFRC", 25},
    {"MXSPRDMP", 25},
    {"LABLEN", 80},
    {"MXJNTOPT", 3},
    {"MXMILLPR", 50},
    {"NpMBlade", 5},
    {"NpTBlade", 100},
    {"MxEresTy", 6},
    {"MxElIce", 150},
    {"MXWLDLIN", 3},
    {"MxDmpDat", 50},
    {"MxWghtPr", 16},
    {"MxCtrlpr", 1200},
    {"MxAccFld", 10},
    {"MxOccPr", 10},
    // the counting pass of a small model: 10 nodes, 12 elements
    {"NNPSIZ", 10},
    {"NELSIZ", 12},
    {"NGESIZ", 3},
    {"NMASIZ", 2},
    {"NECSIZ", 1},
    {"NTRSIZ", 1},
    {"NwLoArr", 5},
    {"NwTLoa", 40},
    {"NWESEL", 144},
    {"NWEVEC", 60},
};

// A main work array of 4 million words, filled with garbage first so that zeroing shows, with
// MSTRU booked and opened as the driver does.
struct Catalogue : ::testing::Test {
    testing::WorkSpace ws{4000000};
    testing::Listing out{testing::Listing::LPU};
    std::vector<std::int32_t> idnocc = std::vector<std::int32_t>(static_cast<std::size_t>(NUMIDS()), 0);
    int ierr = 0;

    void SetUp() override {
        set_defaults();
        std::memset(ws.block.data(), 0x7f, ws.block.size() * sizeof(double));
        open_work(ws);
        SIZCTL.NNP = 7, SIZCTL.NEL = 9, SIZCTL.NMA = 1, SIZCTL.NGE = 2, SIZCTL.NECC = 0, SIZCTL.NTRANS = 0;
        SIZCTL.NEQ = 42, SIZCTL.NTK = 300, SIZCTL.NSHL3 = 1, SIZCTL.NSHL4 = 2, SIZCTL.NLDCS = 2;
        RUNSTA.NWSOL = 77;
    }
    void open_work(testing::WorkSpace& w) {
        int e = 0;
        testing::open_main_work_array(w, testing::Listing::LPU, e);
        int pos = 0;
        ARBOOK(w.IW(), "MSTRU", pos, 1810, "CTRL", "IN", testing::Listing::LPU, e);
        std::fill(w.IW() + pos - 1, w.IW() + pos - 1 + 1810, 0);
        STROPN(w.IW() + pos - 1, 1810, 1, 1, testing::Listing::LPU, e);
        for (const auto& v : kNamedDefaults)
            PTSTRU(w.IW() + pos - 1, v.name, v.value, testing::Listing::LPU, e);
        ANAPTR[74 - 1] = pos;
        ASSERT_EQ(e, 0);
    }
    std::int32_t* mstru() { return ws.IW() + DMSADR(ws.IW(), "MSTRU", 0) - 1; }
    void put(const char* name, int v) { PTSTRU(mstru(), name, v, testing::Listing::LPU, ierr); }
    int get(const char* name) { return GTSTRU(mstru(), name, testing::Listing::LPU, ierr); }
    void records(const char* keyword, int n) {
        int id = 0, e = 0;
        GTIDEN(keyword, id, 0, e);
        ASSERT_GT(id, 0);
        idnocc[static_cast<std::size_t>(id - 1)] = n;
    }
    void newman(int stage) { NEWMAN(ws.IW(), ws.RW(), idnocc.data(), stage, ierr); }
    const std::int32_t* record(std::string_view name) {
        return ws.IW() + DMSADR(ws.IW(), "KEYRAF", 0) - 1 + (DMSNUM(ws.IW(), name, 0) - 1) * 10;
    }
    int length(std::string_view name) { return record(name)[2]; }
    int cls(std::string_view name) { return record(name)[3]; }
};

int class_code(std::string_view word) {
    const struct {
        const char* w;
        int c;
    } t[] = {{"SKIP", 0}, {"SCRA", 0}, {"STRU", 1},  {"REST", 2},  {"POST", 3},
             {"S+RS", 4}, {"S+PO", 5}, {"CTRL", 11}, {"GLOB", 13}, {"EXCL", 50}};
    for (const auto& e : t)
        if (word == e.w) return e.c;
    return -1;
}

TEST(ArrayTable, RowsCountsAndSlotsAgreeWithTheCatalogue) {
    int model = 0, analysis = 0, driver = 0, other = 0, str = 0, ana = 0, lookup = 0;
    std::vector<int> seen(483, 0), str_slot(121, 0), ana_slot(97, 0);
    for (const auto& e : kArrayNames) {
        ASSERT_GE(e.number, 11);
        ASSERT_LE(e.number, 482);
        EXPECT_EQ(seen[static_cast<std::size_t>(e.number)]++, 0) << e.name;
        model += e.by == Booker::Model;
        analysis += e.by == Booker::Analysis;
        driver += e.by == Booker::Driver;
        other += e.by == Booker::Other;
        if (e.table == PosTable::Str) {
            EXPECT_EQ(str_slot[static_cast<std::size_t>(e.slot)]++, 0) << e.name;
        }
        if (e.table == PosTable::Ana) {
            EXPECT_EQ(ana_slot[static_cast<std::size_t>(e.slot)]++, 0) << e.name;
        }
        str += e.table == PosTable::Str;
        ana += e.table == PosTable::Ana;
        lookup += e.by != Booker::Other && e.table == PosTable::None && e.cls != "SCRA";
    }
    // with the wind, ice and wave totals, the environment combination's, the big load step, the
    // turbine controllers' state, the classified joint springs, the members' load shares, the
    // dampers and the member loads per hinge state, kept for a restart
    EXPECT_EQ(model + analysis, 404);
    EXPECT_EQ(driver, 5);
    EXPECT_EQ(other, 62);
    EXPECT_EQ(str, 114); // slots 1..114
    EXPECT_EQ(ana, 90);  // slots 1..92 but NUMRAF (46) and KEYRAF (48), which are not list names
    EXPECT_EQ(lookup, 197);
    EXPECT_EQ(array_entry(396)->name, "KLV_RDIS");
    EXPECT_EQ(array_entry(134), nullptr);
}

TEST_F(Catalogue, NewAnalysisBooksEveryRowZeroedWithItsRecord) {
    newman(kStageModel);
    ASSERT_EQ(ierr, 0) << out.text();
    newman(kStageAnalysis);
    ASSERT_EQ(ierr, 0) << out.text();
    int booked = 0;
    for (const auto& e : kArrayNames) {
        if (e.by != Booker::Model && e.by != Booker::Analysis) continue;
        ++booked;
        ASSERT_EQ(DMSNUM(ws.IW(), e.name, 0), e.number);
        const std::int32_t* r = record(e.name);
        EXPECT_EQ(r[0], e.type == "IN" ? 1 : 3) << e.name;
        EXPECT_EQ(r[7], e.type == "RE" ? 1 : 0) << e.name;
        if (e.rule == ClassRule::Fixed) { // input-dependent classes are checked apart
            EXPECT_EQ(r[3], class_code(e.cls)) << e.name;
        }
        const int pos = DMSADR(ws.IW(), e.name, 0);
        if (e.table == PosTable::Str) {
            EXPECT_EQ(STRPTR[e.slot - 1], pos) << e.name;
        }
        if (e.table == PosTable::Ana) {
            EXPECT_EQ(ANAPTR[e.slot - 1], pos) << e.name;
        }
        // all zero, except the arrays the catalogue fills
        const std::int64_t words = std::int64_t{r[2]} * r[1];
        const std::int32_t* w = r[1] == 1 ? ws.IW() + pos - 1 : ws.IW() + 2 * (pos - 1);
        std::int64_t nonzero = 0;
        for (std::int64_t i = 0; i < words; ++i) nonzero += w[i] != 0;
        if (e.after == AfterBook::None || e.after == AfterBook::SizeRextra ||
            e.after == AfterBook::ShapeByElem) {
            EXPECT_EQ(nonzero, 0) << e.name;
        }
    }
    EXPECT_EQ(booked, 404);
    EXPECT_EQ(STRPTR[109 - 1], 0); // MPETMP and HYDGEO are never booked
    EXPECT_EQ(STRPTR[114 - 1], 0);
}

TEST_F(Catalogue, LengthsByHand) {
    put("NPDOF", 3);
    SIZCTL.IDYNSW = 1;
    newman(kStageModel);
    newman(kStageAnalysis);
    ASSERT_EQ(ierr, 0) << out.text();
    const struct {
        const char* name;
        int len;
    } cases[] = {
        {"MNPEX", 10},  {"MADOF", 11},    {"MELNP", 100},    {"MELEX", 13},     {"MSI", 4},
        {"MHITFO", 0},  {"MIMPCT", 33},   {"TIMPCT", 77},    {"VRKLC", 257},    {"TMPDEP", 510},
        {"MEXDEP", 10}, {"CLOADI", 720},  {"DLOADI", 792},   {"TEMPI", 396},    {"PRESSI", 132},
        {"SKIE", 180},  {"TZERRA", 0},    {"MPAR", 25},      {"EIGENPAR", 100}, {"THIRES", 1},
        {"EIGPER", 18}, {"EIGMOD", 1080}, {"STATUS", 1000},  {"TBSO", 66},      {"TNROT", 90},
        {"MPSUB", 1},   {"TAMD", 0},      {"ICERRFIL", 256}, {"KLV_RDIS", 12},  {"MATYP", 2},
        {"ESKEL", 144}, {"RMASS", 144},   {"TFLE", 60},      {"TDULE", 0},      {"DR", 42},
        {"TK", 300},    {"SMASS", 300},   {"MSOL", 77},      {"VELNP", 60},     {"C0DAMP", 0},
        {"MLOTYP", 24}, {"ICGRUP", 0},    {"TGLRES", 37888}, {"REXTRA", 6060},
    };
    for (const auto& c : cases) EXPECT_EQ(length(c.name), c.len) << c.name;
}

// The eigenvectors hold 2 MXEIG vectors per equation, the ice block exists whenever ice loads do, and
// the packed occurrences carry a header record before one record per occurrence.
TEST_F(Catalogue, EigenvectorIceAndOccurrenceLengths) {
    const struct {
        int nIceLoad, nEResIce, nOccurs;
        int teivec, elicehit, occ_pack;
    } cases[] = {
        {0, 0, 0, 2 * 18 * 42, 0, 10},
        {2, 0, 3, 2 * 18 * 42, 150 * 12, 4 * 10},
        {0, 1, 1, 2 * 18 * 42, 0, 2 * 10},
    };
    for (const auto& c : cases) {
        SetUp();
        put("nIceLoad", c.nIceLoad);
        put("nEResIce", c.nEResIce);
        put("nOccurs", c.nOccurs);
        newman(kStageModel);
        newman(kStageAnalysis);
        ASSERT_EQ(ierr, 0) << out.text();
        EXPECT_EQ(length("TEIVEC"), c.teivec);
        EXPECT_EQ(length("ELICEHIT"), c.elicehit) << c.nIceLoad << " " << c.nEResIce;
        EXPECT_EQ(length("OCC_PACK"), c.occ_pack) << c.nOccurs;
    }
}

// The environment loads' totals kept with the restart data (10 nodes, 12 elements, 2 load cases):
// the wave routine's 30 words per element and 6 per node; the combination's slots of 6 (22 + 1)
// words, one per routine (3) and one per case that can hold sea, wind or ice records (at most the
// number of such records, at most the 2 load cases). The counted sizes of the sea and wind case
// lists are their record counts plus one: 1 means no record.
TEST_F(Catalogue, EnvironmentTotalsLengths) {
    const struct {
        int NWMPWL, NwMpWiLo, nIceLoad;
        int waloto, envloto;
    } cases[] = {
        {0, 0, 0, 0, 0},
        {1, 1, 0, 0, 0},
        {2, 1, 0, 30 * 12 + 6 * 10, 6 * 23 * (3 + 1)},
        {1, 4, 2, 0, 6 * 23 * (3 + 2)},
    };
    for (const auto& c : cases) {
        SetUp();
        put("NWMPWL", c.NWMPWL);
        put("NwMpWiLo", c.NwMpWiLo);
        put("nIceLoad", c.nIceLoad);
        newman(kStageModel);
        newman(kStageAnalysis);
        ASSERT_EQ(ierr, 0) << out.text();
        EXPECT_EQ(length("WALOTO"), c.waloto) << c.NWMPWL;
        EXPECT_EQ(length("ENVLOTO"), c.envloto) << c.NWMPWL << " " << c.NwMpWiLo << " " << c.nIceLoad;
        EXPECT_EQ(record("WALOTO")[3], 2); // class "REST"
        EXPECT_EQ(record("ENVLOTO")[3], 2);
    }
}

// The big load step kept with the restart data of a run of time records (10 nodes, 12 elements,
// MXTPEL 3, MXLCMB 128): 8 row words, column 0 of CLOADI (6 x 10), DLOADI (6 x 12), TEMPI (3 x 12)
// and PRESSI (12), 7 impact words, DRPDIS (NPDOF) and VRKLC (2 x 128 + 1); none in a run of load
// combinations.
TEST_F(Catalogue, BigStepLength) {
    const struct {
        int NEWLTY, NPDOF, len;
    } cases[] = {
        {0, 3, 0},
        {1, 0, 8 + 60 + 72 + 36 + 12 + 7 + 0 + 257},
        {1, 3, 8 + 60 + 72 + 36 + 12 + 7 + 3 + 257},
    };
    for (const auto& c : cases) {
        SetUp();
        MAXDIM.NEWLTY = c.NEWLTY;
        put("NPDOF", c.NPDOF);
        newman(kStageModel);
        newman(kStageAnalysis);
        ASSERT_EQ(ierr, 0) << out.text();
        EXPECT_EQ(length("BIGSTEP"), c.len) << c.NEWLTY << " " << c.NPDOF;
        EXPECT_EQ(record("BIGSTEP")[3], 2); // class "REST"
    }
}

// The turbines' state kept with the restart data holds the arrays it keeps whole at their booked
// lengths, the baseline controller's 209 words after control records and seven words of named values
// and the armed gust after a header of two: the controllers' restart code copies exactly that. None without
// control records, magnets, spring forces and blade elements.
TEST_F(Catalogue, ControllerStateLength) {
    const struct {
        int nControl, MxCtrlPr, nOccurs, MxOccPr, nMag, NwMagDat, nDampDep, MxDmpDep, nSprForc, nBladElm;
    } cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 2, 5, 0, 0},   // damper dependencies alone keep nothing
        {1, 300, 0, 4, 0, 0, 0, 0, 0, 0}, // a control record
        {2, 300, 3, 6, 1, 40, 2, 5, 0, 0},
        {0, 0, 0, 0, 1, 40, 0, 0, 0, 0}, // a magnet driven by a history
        {0, 0, 0, 0, 0, 0, 0, 0, 1, 0},  // spring forces driven by a history
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 8},  // a rotor's blade elements: the wake's named value
    };
    for (const auto& c : cases) {
        SetUp();
        put("nControl", c.nControl);
        put("MxCtrlPr", c.MxCtrlPr);
        put("nOccurs", c.nOccurs);
        put("MxOccPr", c.MxOccPr);
        put("nMag", c.nMag);
        put("NwMagDat", c.NwMagDat);
        put("nDampDep", c.nDampDep);
        put("MxDmpDep", c.MxDmpDep);
        put("nSprForc", c.nSprForc);
        put("nBladElm", c.nBladElm);
        newman(kStageModel);
        newman(kStageAnalysis);
        ASSERT_EQ(ierr, 0) << out.text();
        const bool any = c.nControl > 0 || c.nMag > 0 || c.nSprForc > 0 || c.nBladElm > 0;
        int kept = 2 + (length("CTRLDATA") > 0 ? 209 : 0) + 7;
        for (const char* a : {"CTRLDATA", "OCC_PACK", "TMAGDAT", "DAMPDEP", "SPRFRC"}) kept += length(a);
        EXPECT_EQ(length("CTRLSTAT"), any ? kept : 0)
            << c.nControl << " " << c.nMag << " " << c.nSprForc << " " << c.nBladElm;
        EXPECT_EQ(record("CTRLSTAT")[3], 2); // class "REST"
    }
}

// The classified joint springs kept with the restart data hold the curve materials and the joints'
// data whole after a header of two, as the joints' restart code copies them; none without joints or
// without their classification during the run.
TEST_F(Catalogue, JointStateLength) {
    const struct {
        int NJOINT, JntClass, NwTJPD;
    } cases[] = {{0, 0, 0}, {0, 1, 0}, {2, 0, 40}, {2, 1, 40}, {3, 5, 90}};
    for (const auto& c : cases) {
        SetUp();
        SIZCTL.NJOINT = c.NJOINT;
        put("JntClass", c.JntClass);
        put("NwTJPD", c.NwTJPD);
        newman(kStageModel);
        newman(kStageAnalysis);
        ASSERT_EQ(ierr, 0) << out.text();
        const bool kept = c.NJOINT > 0 && c.JntClass > 0;
        EXPECT_EQ(length("JNTSTAT"), kept ? 2 + length("TMAPA") + length("TJPD") : 0)
            << c.NJOINT << " " << c.JntClass;
        if (kept) {
            EXPECT_EQ(length("TJPD"), c.NwTJPD);
        }
        EXPECT_EQ(record("JNTSTAT")[3], 2); // class "REST"
    }
}

// The members' shares of the load vector kept with the restart data: a flag, a completeness word and
// 12 per element (MFRACT has one word per element), in a run that may fracture members; none otherwise.
TEST_F(Catalogue, LoadShareLength) {
    const struct { int IFRACT, ITFRAC, IPFPFRAC; } cases[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const auto& c : cases) {
        SetUp();
        SIZCTL.IFRACT = c.IFRACT;
        SIZCTL.ITFRAC = c.ITFRAC;
        put("IPFPFRAC", c.IPFPFRAC);
        newman(kStageModel);
        newman(kStageAnalysis);
        ASSERT_EQ(ierr, 0) << out.text();
        const bool kept = c.IFRACT + c.ITFRAC + c.IPFPFRAC > 0;
        EXPECT_EQ(length("FRASHARE"), kept ? 2 + 12 * length("MFRACT") : 0)
            << c.IFRACT << c.ITFRAC << c.IPFPFRAC;
        EXPECT_EQ(record("FRASHARE")[3], 2); // class "REST"
    }
}

// The dampers kept with the restart data: the damper table (MxSprDmp words per element) and, in a
// dynamic run with element damping, the initial element stiffnesses whole, after a header of two, as
// the dampers' restart code copies them; none without dampers.
TEST_F(Catalogue, DamperStateLength) {
    const struct {
        int nSprDamp, NwElDamp, IDYNSW;
    } cases[] = {{0, 0, 0}, {0, 144, 1}, {1, 0, 1}, {2, 144, 0}, {2, 144, 1}};
    for (const auto& c : cases) {
        SetUp();
        SIZCTL.IDYNSW = c.IDYNSW;
        put("nSprDamp", c.nSprDamp);
        put("MxSprDmp", 25);
        put("NwElDamp", c.NwElDamp);
        put("NWESEL", 288);
        newman(kStageModel);
        newman(kStageAnalysis);
        ASSERT_EQ(ierr, 0) << out.text();
        const bool element = c.NwElDamp > 0 && c.IDYNSW > 0;
        EXPECT_EQ(length("DMPSTAT"), c.nSprDamp > 0 ? 2 + length("SPRDMP") + (element ? 288 : 0) : 0)
            << c.nSprDamp << " " << c.NwElDamp << " " << c.IDYNSW;
        if (c.nSprDamp > 0) {
            EXPECT_EQ(length("SPRDMP"), 25 * length("MELDAMP"));
            EXPECT_EQ(length("ESKEL0"), element ? 288 : 0);
        }
        EXPECT_EQ(record("DMPSTAT")[3], 2); // class "REST"
    }
}

TEST_F(Catalogue, FillsShapeAndMemoryReport) {
    newman(kStageModel);
    newman(kStageAnalysis);
    ASSERT_EQ(ierr, 0);
    const int mnkeep = DMSADR(ws.IW(), "MNKEEP", 0);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(ws.IW()[mnkeep - 1 + i], 1);
    for (const char* p : {"MPSUB", "MPSUB2", "MPMEGR", "MPMGRP", "MPGNOD"})
        EXPECT_EQ(ws.IW()[DMSADR(ws.IW(), p, 0) - 1], 1) << p;
    const int klv = DMSADR(ws.IW(), "KLV_RDIS", 0);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(ws.RW()[klv - 1 + i], 1.0E20);
    EXPECT_EQ(record("TDENT")[8], 25 * 10000 + 12);
    // MX2DEL = NBEAM - NKMM = 0, raised to 10
    EXPECT_EQ(SIZCTL.MX2DEL, 10);
    EXPECT_EQ(RUNSTA.NRWCHK, DMSADR(ws.IW(), "REXTRA", 0));
    EXPECT_EQ(RUNSTA.NIWCHK, DMSGET(ws.IW(), 4));
    const auto l = out.lines();
    EXPECT_TRUE(contains(l, "     ------    A L L O C A T E D    D A T A    S P A C E    ------"));
    EXPECT_TRUE(contains(l, "               Total  (mill)          4.0"));
    char used[80];
    std::snprintf(used, sizeof used, "               Used   (mill)     %8.1f", DMSGET(ws.IW(), 4) / 1.0e6);
    EXPECT_TRUE(contains(l, used));
    EXPECT_TRUE(contains(l, "               Max no. of elements to develop     "));
    EXPECT_TRUE(contains(l, "               plastic hinges at mid-span is          10"));
    // the memory report belongs to the analysis stage only
    EXPECT_EQ(
        std::count(l.begin(), l.end(), std::string("               Max no. of elements to develop     ")), 1);
    // the book-keeping's family counts became the result-database layout
    const std::int32_t* numraf = ws.IW() + DMSADR(ws.IW(), "NUMRAF", 0) - 1;
    EXPECT_EQ(numraf[3], numraf[0]);
    EXPECT_EQ(numraf[4], numraf[1]);
    EXPECT_EQ(numraf[5], numraf[2]);
    EXPECT_EQ(DMSGET(ws.IW(), 3), 1); // no-clear switch back on
}

TEST_F(Catalogue, MidSpanHingeCountFollowsTheFreeSpace) {
    SIZCTL.NBEAM = 1000000;
    put("NKMM", 10);
    newman(kStageModel);
    newman(kStageAnalysis);
    // F = (capacity - first free address before REXTRA) / 606 / 4, below NBEAM - NKMM
    EXPECT_GT(SIZCTL.MX2DEL, 10);
    EXPECT_LT(SIZCTL.MX2DEL, 4000000 / 606 / 4 + 1);
    EXPECT_EQ(length("REXTRA"), SIZCTL.MX2DEL * 606);
    EXPECT_EQ(ierr, 0);
}

TEST_F(Catalogue, ClassesWithoutAndWithFullResults) {
    const char* names[] = {"MELHIN", "BSO", "YSO", "TDENT", "UBALNP", "VELNP", "ACCNP", "TMIDYS", "TMIDBS"};
    const int without[] = {11, 2, 2, 2, 0, 0, 0, 0, 0};
    newman(kStageModel);
    newman(kStageAnalysis);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(cls(names[i]), without[i]) << names[i];
    EXPECT_EQ(cls("ESKEL"), 0);  // no shells, no general matrix elements
    EXPECT_EQ(cls("WALOPR"), 1); // iSkipWav = 0
    EXPECT_EQ(cls("TNROT"), 0);  // iDispMod = 0
}

TEST_F(Catalogue, OneFullResultRecordMakesThemResults) {
    records("QVISFULL", 1);
    put("nBoatImp", 0);
    put("NEL70", 1);
    put("iSkipWav", 1);
    put("iDispMod", 1);
    newman(kStageModel);
    newman(kStageAnalysis);
    ASSERT_EQ(ierr, 0);
    for (const char* n : {"MELHIN", "BSO", "YSO", "TDENT", "UBALNP", "VELNP", "ACCNP", "TMIDYS", "TMIDBS"})
        EXPECT_EQ(cls(n), 3) << n;
    EXPECT_EQ(cls("ESKEL"), 1);
    EXPECT_EQ(cls("WALOPR"), 0);
    EXPECT_EQ(cls("TNROT"), 3);
}

TEST_F(Catalogue, BoatImpactMakesOnlyTheDentsResults) {
    put("nBoatImp", 2);
    newman(kStageModel);
    EXPECT_EQ(cls("TDENT"), 3);
    EXPECT_EQ(cls("BSO"), 2);
}

TEST_F(Catalogue, ImpactRecordsAndMassesGoWithEveryRestartStepOfAnImpactModel) {
    // static ship impacts, dynamic impacts (bodies that attach and leave), neither
    const struct {
        const char* name;
        int value, cls;
    } rows[] = {{"nBoatImp", 1, 4}, {"IMPDYN", 1, 4}, {"IMPDYN", 0, 1}};
    for (const auto& r : rows) {
        SetUp();
        put(r.name, r.value);
        newman(kStageModel);
        ASSERT_EQ(ierr, 0);
        for (const char* n : {"MIMPCT", "TIMPCT", "TNMASS", "MPMASS"})
            EXPECT_EQ(cls(n), r.cls) << n << " with " << r.name << " " << r.value;
    }
}

TEST_F(Catalogue, StaticRunBooksTheDynamicArraysEmpty) {
    put("NwElDamp", 8);
    put("iSysDamp", 1);
    newman(kStageModel);
    newman(kStageAnalysis);
    ASSERT_EQ(ierr, 0);
    for (const char* n : {"RMASS", "ESKEL0", "VELNP", "ACCNP", "DYNA", "DYNV", "DYNVPRE", "DYNAN", "DREFF",
                          "TOTLOA", "SMASS", "TKBCK", "TKPRE", "C0DAMP", "C0DMPPRE", "DYNWA", "VELINI"}) {
        EXPECT_EQ(length(n), 0) << n;
        EXPECT_GT(DMSNAT(ws.IW(), n, 3), 0) << n; // booked all the same
    }
}

TEST_F(Catalogue, SpudcanSpringsKeepTheElementLevelVectors) {
    SIZCTL.NSPRNG = 2;
    records("SPUDMAT", 1);
    newman(kStageModel);
    newman(kStageAnalysis);
    for (const char* n : {"TDULE", "TULE", "TDUPLE", "TUPLE"}) EXPECT_EQ(length(n), 60) << n;
}

TEST_F(Catalogue, CountsComeBackAfterSuccessAndFailure) {
    newman(kStageModel);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ((std::vector<int>{SIZCTL.NNP, SIZCTL.NEL, SIZCTL.NMA, SIZCTL.NGE, SIZCTL.NECC, SIZCTL.NTRANS}),
              (std::vector<int>{7, 9, 1, 2, 0, 0}));
    put("NNPSIZ", 100000000); // far beyond the work space
    newman(kStageAnalysis);
    EXPECT_LT(ierr, 0);
    EXPECT_EQ((std::vector<int>{SIZCTL.NNP, SIZCTL.NEL, SIZCTL.NMA, SIZCTL.NGE, SIZCTL.NECC, SIZCTL.NTRANS}),
              (std::vector<int>{7, 9, 1, 2, 0, 0}));
    EXPECT_EQ(DMSGET(ws.IW(), 3), 1);
}

// Products whose 32-bit value wraps to a small or zero length fail as no space instead of booking
// a short array.
TEST_F(Catalogue, LengthsBeyondThirtyTwoBitsFailAsNoSpace) {
    const struct {
        const char* name;
        const char* size1;
        int v1;
        const char* size2;
        int v2;
    } cases[] = {
        {"SKIE", "NPDOF", 364289, "NNPSIZ", 1965}, // 6 * NPDOF * NNPSIZ = 2^32 + 14
        {"MLOTYP", "", 0, "NELSIZ", 4},            // NLDCS * NELSIZ = 2^32 + 4
        {"CLOADI", "", 0, "NNPSIZ", 4},            // (MXLDCS + 2) * NNPSIZ * 6 = 6 * 2^32
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set_defaults();
        testing::WorkSpace w{4000000};
        testing::Listing l{testing::Listing::LPU};
        open_work(w);
        std::int32_t* m = w.IW() + DMSADR(w.IW(), "MSTRU", 0) - 1;
        int e = 0;
        if (*c.size1 != '\0') PTSTRU(m, c.size1, c.v1, testing::Listing::LPU, e);
        PTSTRU(m, c.size2, c.v2, testing::Listing::LPU, e);
        if (std::string(c.name) == "MLOTYP") SIZCTL.NLDCS = (1 << 30) + 1;
        if (std::string(c.name) == "CLOADI") SIZCTL.MXLDCS = (1 << 30) - 2;
        NEWMAN(w.IW(), w.RW(), idnocc.data(), kStageModel, e);
        EXPECT_LT(e, 0);
        EXPECT_TRUE(contains(l.lines(), std::string("Insufficient space for array ") + c.name));
        EXPECT_EQ(DMSNAT(w.IW(), c.name, 3), 0);
    }
}

// The load-table reserve is added once to a count: a second stage without a recount and a restart
// from the stored structure record keep the table's size.
TEST_F(Catalogue, LoadTableReserveIsAddedOncePerCount) {
    newman(kStageModel);
    EXPECT_EQ(get("NwLoArr"), 5 + 22);
    EXPECT_EQ(get("NwTLoa"), 40 + 132);
    newman(kStageAnalysis);
    EXPECT_EQ(length("MLOANOS"), 27);
    EXPECT_EQ(length("MPTLOA"), 28);
    EXPECT_EQ(length("TLOA"), 172);

    // a restart: a fresh work array with the structure record as stored, all stages at once
    std::vector<std::int32_t> stored(mstru(), mstru() + 1810);
    set_defaults();
    SIZCTL.NLDCS = 2;
    testing::WorkSpace w{4000000};
    open_work(w);
    std::int32_t* m = w.IW() + DMSADR(w.IW(), "MSTRU", 0) - 1;
    std::copy(stored.begin(), stored.end(), m);
    int e = 0;
    NEWMAN(w.IW(), w.RW(), idnocc.data(), kStageRestart, e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(GTSTRU(m, "NwLoArr", testing::Listing::LPU, e), 27);
    EXPECT_EQ(ARSIZE(w.IW(), "MLOANOS", testing::Listing::LPU, e), 27);
    EXPECT_EQ(ARSIZE(w.IW(), "TLOA", testing::Listing::LPU, e), 172);
}

// A restart counts no model and reads no structure file: the catalogue must book every array that
// the stored run stored with the length and in the families the stored run booked it, or the recall
// refuses the file. A model without nodal loads (the counting pass takes the table below its reserve
// down to 0 entries), spudcan springs, shells and sub-models.
TEST_F(Catalogue, RestartBooksTheLengthsAndFamiliesTheStoredRunBooked) {
    SIZCTL.NSPRNG = 2;
    records("SPUDMAT", 1);
    put("NSHL3", 1); // as the counting pass puts them
    put("NSHL4", 2);
    put("NWRWL", 12);
    newman(kStageModel);
    // the counting pass of a model without loads: no gravity takes one entry per node and element off
    put("NwLoArr", -22);
    put("NwTLoa", -132);
    int pos = 0, e = 0;
    ARBOOK(ws.IW(), "RWL", pos, 12, "S+RS", "DP", testing::Listing::LPU, e); // the sub-model set-up
    newman(kStageAnalysis);
    ASSERT_EQ(ierr, 0);
    const char* names[] = {"MLOANOS", "MPTLOA", "TLOA", "TULE", "TDULE", "TYSO", "TBSO", "RWL"};
    std::vector<int> lengths;
    for (const char* n : names) lengths.push_back(length(n));
    EXPECT_EQ(lengths, (std::vector<int>{0, 1, 0, 60, 60, 66, 66, 12}));
    const std::int32_t* nr = ws.IW() + DMSADR(ws.IW(), "NUMRAF", 0) - 1;
    const std::vector<int> families(nr, nr + 3);

    std::vector<std::int32_t> stored(mstru(), mstru() + 1810);
    set_defaults();
    SIZCTL.NLDCS = 2;
    SIZCTL.NSPRNG = 2; // recalled from the structure record; the shell counts are not
    testing::WorkSpace w{4000000};
    open_work(w);
    std::int32_t* m = w.IW() + DMSADR(w.IW(), "MSTRU", 0) - 1;
    std::copy(stored.begin(), stored.end(), m);
    const std::vector<std::int32_t> none(idnocc.size(), 0); // the restart input holds no model records
    NEWMAN(w.IW(), w.RW(), none.data(), kStageRestart, e);
    ASSERT_EQ(e, 0);
    for (std::size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(ARSIZE(w.IW(), names[i], testing::Listing::LPU, e), lengths[i]) << names[i];
    const std::int32_t* nr2 = w.IW() + DMSADR(w.IW(), "NUMRAF", 0) - 1;
    EXPECT_EQ(std::vector<int>(nr2, nr2 + 3), families);
}

TEST_F(Catalogue, LoadTableReserveFollowsARecountAndTheLoadGenerators) {
    put("iWavMax", 1);
    put("nAccFld", 2);
    newman(kStageModel);
    // 22 + 2*22 + 6*10*2 entries; 132 + 12*22 + 6*10*2 values
    EXPECT_EQ(get("NwLoArr"), 5 + 186);
    EXPECT_EQ(get("NwTLoa"), 40 + 516);
    put("NwLoArr", 9); // the model phase counted the table again
    newman(kStageAnalysis);
    EXPECT_EQ(length("MLOANOS"), 9 + 186);
    EXPECT_EQ(length("TLOA"), 40 + 516);
}

} // namespace
} // namespace zerin

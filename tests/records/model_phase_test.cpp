// The model phase on a real work space: a two-beam ZEF model read into the record store (inside the
// work array, as the driver keeps it), counted and catalogued; INPPRO with the program's routines
// and with recording fakes in place of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/record_ids.hpp"
#include "driver/program_services.hpp"
#include "input/control_records.hpp"
#include "input/counting.hpp"
#include "input/record_store.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "records/model_phase.hpp"
#include "records/node_numbering.hpp"
#include "records/record_standins.hpp"
#include "support/phase_run.hpp"
#include "support/work_space.hpp"
#include "workarray/array_names.hpp"
#include "workarray/catalogue.hpp"
#include "workarray/dms.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

using I = std::vector<std::int32_t>;

// Input side of a new analysis, up to the catalogue, on the two-beam model (records appended as
// extra lines).
struct PhaseRun : testing::ModelRun {
    // SECTION, when given, replaces the model's section and material lines.
    explicit PhaseRun(const std::string& extra = "", const std::string& section = "")
        : ModelRun(text(extra, section)) {}
    static std::string text(const std::string& extra, const std::string& section) {
        std::string text = testing::model_text("../records/data/two_beams.zef");
        if (!section.empty()) {
            const auto from = text.find("PIPE"), to = text.find("ELASTIC");
            text.replace(from, to - from, section);
        }
        return text + extra;
    }
    void present(const char* keyword) {
        int id = 0, e = 0;
        GTIDEN(keyword, id, 0, e);
        idnocc[id - 1] = 1;
    }
};

std::vector<std::string> calls;
void record_call(std::string_view name) {
    calls.emplace_back(name);
}
void nothing(ModelPhase&) {}
void fail(ModelPhase& M) {
    M.IERR = -1;
}

// Every routine of the table becomes a fake that does nothing; the trace records the calls.
void fake_everything() {
    for (InpproService& s : inppro_services()) s.fn = nothing;
    calls.clear();
    set_inppro_trace(record_call);
}

// The calls of a model without any optional record (ZEF form), in the order of the phase's steps.
const std::vector<std::string> kAbsent = {
    "DSHKEY",         "ZEFSTR",        "SURCPY",      "MKNMAS", // 1-4
    "MKELNP",         "UNILEN",        "ZERMAT",      "Mat_Type10",
    "PRODEP",         "PROTDP", // 6-11
    "Geo_Reorder",    "PROGE2",        "PROTHI",      "Pro_TimDepMat",
    "PROLOA",         "PROACT", // 12-15
    "ELMX2I",         "SESFIX",        "ZEFFIX",      "PRODSH",
    "Pro_ElmTrans",   "Pro_LocNMass", // 15-20
    "CHKNOD",         "CHKELM",        "PROT2I",      "PROLCT",
    "PROUFR",         "IPFPFRAC",      "PROEPR", // 21-24
    "SurfImp_1",      "SurfImp_2",     "PROCZE",      "ENDTIM",
    "PROITR",         "PRODYN",        "PROCOM", // 25-27
    "PROCNO",         "Pro_Eigen",     "Chk_IdleRecords", "PROIND",      "SPRTYP",
    "PROICO",         "Mk_MpEres", // 27-42
    "Mk_ICERES",      "Inp_LinDep",    "Inp_NonStru", "PROHIN",
    "PILEMAN",        "PROPDI", // 42-45
    "PDIHST",         "MKELNP",        "FIXFRE",      "ZEFSUR",
    "ZefSu2Ge",       "Pro_Wave",      "Pro_Wind", // 45-51
    "Pro_CFDSect",    "Pro_LoadElem",  "ProIntG",     "Pro_BeamType",
    "IEQCOR", // 53-55
    "Node_Numbering", "Support_Nodes", "Pro_Fatigue", "ProDynRes3",
    "SPRTR1",         "Sort_Orders",   "MKMPEV",      "MKMPES", // 58-63
    "MKMNOD",         "MKMPEH",        "NXELEM",      "Pro_Grup",
    "Pro_ChgProp",    "Pro_NonStru", // 63-71
    "Pro_Grout",      "Pro_BImpData",  "Pro_Weight",  "Pro_Hydro_and_Aero",
    "CHKGEO", // 71-75
    "Pro_Part_IpRes", "IpRes_Select",  "Fix_NodeRot", "CHKEL2",
    "Inp_2051",  // 76-84
    "MOD_0021"}; // 86

TEST(ModelPhase, TwoBeamModelRunsEveryStepAndSucceeds) {
    PhaseRun run;
    ASSERT_EQ(run.inppro(), 0) << run.listing();
    EXPECT_EQ(run.get("NNP"), 3);
    EXPECT_EQ(run.get("NEL"), 2);
    EXPECT_EQ(run.ints("MELTYP", 2), (I{15, 15}));
    EXPECT_EQ(run.ints("MNELNP_0", 3), (I{1, 2, 1}));
    EXPECT_NE(("\n" + run.listing()).find("\n\n1\n\n"), std::string::npos)
        << run.listing(); // page break, print level below 4
    int e = 0;
    EXPECT_EQ(GTTSTR(run.mstru, "UnitLen", 0, e), 1.0); // wall 0.02
    EXPECT_EQ(GTTSTR(run.mstru, "UnitFor", 0, e), 1.0); // yield 3.55e8
    EXPECT_EQ(run.listing().find("NOT YET AVAILABLE"), std::string::npos) << run.listing();
}

TEST(ModelPhase, InputOrderKeptOnlyForTheSparseSolverWithFatigueJointsOrFluidCoupling) {
    struct Case {
        const char* what;
        int isolvr, nfatnp, njoint, nshell, ifluid;
        bool keep;
    } cases[] = {
        {"skyline, fatigue joints", 1, 2, 3, 0, 0, false},
        {"skyline, fluid coupling", 1, 0, 0, 0, 1, false},
        {"sparse, fatigue nodes and joints", 2, 2, 3, 0, 0, true},
        {"sparse, fatigue nodes and shells", 2, 2, 0, 1, 0, true},
        {"sparse, joints without fatigue nodes", 2, 0, 3, 1, 0, false},
        {"sparse, fatigue nodes without joints or shells", 2, 2, 0, 0, 0, false},
        {"sparse, fluid coupling", 2, 0, 0, 0, 1, true},
        {"sparse, nothing", 2, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keep_input_order(c.isolvr, c.nfatnp, c.njoint, c.nshell, c.ifluid), c.keep) << c.what;
}

// Three more beams hang a chain 3 - 4 - 5 - 6 (external 6, 5, 4 after 1) before node 1: in input order
// the beam 4-1 spans three numbers; the profile-reducing order numbers the chain 6-5-4-1-2-3 straight
// through, so every beam then joins two consecutive internal numbers. Coordinates, external numbers,
// the copies of the input connectivity, the weld-line ends and the prescribed node follow the new
// numbers, with either solver (node 3 becomes node 1, node 1 node 3).
TEST(ModelPhase, NodesAreRenumberedAndEveryNodeListFollows) {
    const std::string chain = "NODE     4   -5.0  0.0  0.0\nNODE     5  -10.0  0.0  0.0\n"
                              "NODE     6  -15.0  0.0  0.0\nBEAM     3   4  1  1  1\n"
                              "BEAM     4   5  4  1  1\nBEAM     5   6  5  1  1\nWELDLINE 1 4 3\n"
                              "NODEDISP 1   3  3  -0.1\n";
    struct Case {
        const char* what;
        std::string records;
    } cases[] = {
        {"sparse solver", ""},
        {"skyline solver", "SKYSOL\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhaseRun run(chain + c.records);
        // the weld-line routines as they will be: their stand-in refuses the WELDLINE records
        for (InpproService& s : inppro_services())
            if (s.name == "MOD_4010") s.fn = nothing;
        ASSERT_EQ(run.inppro(), 0) << run.listing();
        const I moptnp = run.ints("MOPTNP", 6), mnpex = run.ints("MNPEX", 6);
        const I mnpc = run.ints("MNPC", 10);
        EXPECT_NE(moptnp, (I{1, 2, 3, 4, 5, 6}));
        for (int e = 0; e < 5; ++e) EXPECT_EQ(std::abs(mnpc[2 * e] - mnpc[2 * e + 1]), 1) << "beam " << e + 1;
        int err = 0;
        const double* coord = run.RW() + (ARGTIP(run.IW(), "TCOORD", 0, err) - 1);
        const double x_of[] = {0.0, 0.0, 5.0, 10.0, -5.0, -10.0, -15.0}; // by external number
        for (int i = 0; i < 6; ++i) EXPECT_EQ(coord[3 * i], x_of[mnpex[i]]) << "node " << mnpex[i];
        // the copies name the same nodes as the current lists
        EXPECT_EQ(run.ints("MNPC_0", 10), mnpc);
        EXPECT_EQ(run.ints("MNELNP_0", 6), run.ints("MNELNP", 6));
        auto internal = [&](int ext) {
            return int(std::find(mnpex.begin(), mnpex.end(), ext) - mnpex.begin()) + 1;
        };
        EXPECT_EQ(run.ints("MWELDLIN", 3), (I{internal(4), internal(3), 0}));
        const I mpprdi = run.ints("MPPRDI", 1);
        const double* predis = run.RW() + (ARGTIP(run.IW(), "PREDIS", 0, err) - 1);
        EXPECT_EQ(predis[mpprdi[0] - 1], internal(3)) << "the prescribed node";
    }
}

// The joint and shell tables hold their nodes in column 1 (the first NJOINT or NSHELL words) and
// elements in the next two columns: after the renumbering two joints of the chain, each with a brace
// from a node above it, name the new internal numbers of their nodes and keep their chord elements
// (elements are not renumbered).
TEST(ModelPhase, JointAndShellNodesFollowTheRenumbering) {
    const std::string chain = "NODE     4   -5.0  0.0  0.0\nNODE     5  -10.0  0.0  0.0\n"
                              "NODE     6  -15.0  0.0  0.0\nBEAM     3   4  1  1  1\n"
                              "BEAM     4   5  4  1  1\nBEAM     5   6  5  1  1\n"
                              "PIPE     2   0.2  0.01\nSKYSOL\n";
    struct Case {
        const char* what;
        std::string records;
        const char* table;
        I nodes;  // external numbers of the joint nodes (column 1)
        I chords; // internal chord elements (columns 2 and 3)
    } cases[] = {
        {"tubular joints at nodes 4 and 5",
         "NODE     7   -5.0  0.0  3.0\nNODE     8  -10.0  0.0  3.0\nBEAM     6   7  4  1  2\n"
         "BEAM     7   8  5  1  2\nCHJOINT  4   3  4\nCHJOINT  5   4  5\n",
         "MJNTDA",
         {4, 5},
         {3, 4, 4, 5}},
        {"shell joints at nodes 2 and 4",
         "NODE     7    5.0  0.0  3.0\nNODE     8   -5.0  0.0  3.0\nBEAM     6   7  2  1  2\n"
         "BEAM     7   8  4  1  2\nSHELL    2   1  2  0.5  0.02\nSHELL    4   3  4  0.5  0.02\n",
         "MCHELM",
         {2, 4},
         {1, 3, 2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhaseRun run(chain + c.records);
        ASSERT_EQ(run.inppro(), 0) << run.listing();
        const I mnpex = run.ints("MNPEX", 8);
        auto internal = [&](int ext) {
            return int(std::find(mnpex.begin(), mnpex.end(), ext) - mnpex.begin()) + 1;
        };
        // the nodes were given in the order of their external numbers: both joint nodes move
        EXPECT_NE(internal(c.nodes[0]), c.nodes[0]);
        EXPECT_NE(internal(c.nodes[1]), c.nodes[1]);
        const I table = run.ints(c.table, 6);
        EXPECT_EQ(I(table.begin(), table.begin() + 2), (I{internal(c.nodes[0]), internal(c.nodes[1])}));
        EXPECT_EQ(I(table.begin() + 2, table.end()), c.chords);
    }
}

// Support nodes about their mean position: node 1 of the two beams is fixed; CHG_BOUN fixes node 3 as
// well (mean x = (0 + 10) / 2 = 5) or frees every node (no support, reference point 0).
TEST(ModelPhase, SupportNodesAboutTheirMeanPosition) {
    struct Case {
        const char* records;
        int supports;
        double x;
        std::vector<double> table;
    } cases[] = {
        {"", 1, 0.0, {1, 0, 0, 0}},
        {"CHG_BOUN 1 1 1 0 0 0 1 3\n", 2, 5.0, {1, -5, 0, 0, 3, 5, 0, 0}},
        {"CHG_BOUN 0 0 0 0 0 0 0\n", 0, 0.0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        PhaseRun run(c.records);
        ASSERT_EQ(run.inppro(), 0) << run.listing();
        EXPECT_EQ(run.get("NPREAC"), c.supports);
        int e = 0;
        EXPECT_EQ(GTTSTR(run.mstru, "ReacXCoo", 0, e), c.x);
        EXPECT_EQ(GTTSTR(run.mstru, "ReacYCoo", 0, e), 0.0);
        EXPECT_EQ(GTTSTR(run.mstru, "ReacZCoo", 0, e), 0.0);
        const double* table = run.RW() + (ARGTIP(run.IW(), "REACNP", 0, e) - 1);
        EXPECT_EQ(std::vector<double>(table, table + c.table.size()), c.table);
        EXPECT_EQ(e, 0);
    }
}

// MAKEPASS 3 2 makes beam 2 passive: node 3, used by it alone, is skipped, fixed in all six codes and
// mapped to node 2, which takes its load: the force (0, 0, -1.0E5) and the moment of the force
// about node 2, d x F = (5, 0, 0) x (0, 0, -1.0E5) = (0, 5.0E5, 0); the phase reads NPASS back for
// the skipped nodes. A node mass on the skipped node goes to the kept node as it is. MAKEPASS -3 2 makes
// every other element (beam 1) passive: node 1 goes to node 2.
TEST(ModelPhase, PassiveElementsSkipTheirNodes) {
    struct Case {
        const char* records;
        int skipped, kept; // external numbers
    } cases[] = {{"MAKEPASS 3 2\n", 3, 2}, {"MAKEPASS -3 2\n", 1, 2}, {"NONSTRU 1 2\n", 3, 2}};
    const std::string mass = "NODEMASS 3 1000.0 1000.0 1000.0 10.0 10.0 10.0\n";
    for (const Case& c : cases) {
        PhaseRun run(mass + c.records);
        ASSERT_EQ(run.inppro(), 0) << run.listing();
        EXPECT_EQ(run.get("NPASS"), 1) << c.records;
        EXPECT_EQ(run.get("NSKIPNOD"), 1);
        EXPECT_EQ(run.ints("MSN2KN", 2), (I{c.skipped, c.kept}));
        EXPECT_EQ(run.ints("NBOUN", 18)[6 * (c.skipped - 1) + 1], 1);
        EXPECT_EQ(run.ints("NBOUN", 18)[6 * (c.skipped - 1) + 5], 1);
        EXPECT_NE(run.listing().find(" Number of Skipped Nodes :          1\n"), std::string::npos)
            << run.listing();
        int e = 0;
        const double* load =
            run.RW() + (ARGTIP(run.IW(), "CLOADI", 0, e) - 1) + 18; // load case 1 after block 0
        const std::vector<double> node2(load + 6, load + 12), node3(load + 12, load + 18);
        if (c.skipped == 3) {
            EXPECT_EQ(node2, (std::vector<double>{0, 0, -1.0E5, 0, 5.0E5, 0})) << c.records;
            EXPECT_EQ(node3, std::vector<double>(6, 0.0));
        } else {
            EXPECT_EQ(node3, (std::vector<double>{0, 0, -1.0E5, 0, 0, 0})) << c.records;
        }
        // the masses of a skipped node are added to its kept node as they are
        const double* m = run.RW() + (ARGTIP(run.IW(), "TNMASS", 0, e) - 1);
        const std::vector<double> on3{1000.0, 1000.0, 1000.0, 10.0, 10.0, 10.0};
        EXPECT_EQ(std::vector<double>(m + 6, m + 12), c.skipped == 3 ? on3 : std::vector<double>(6, 0.0));
        EXPECT_EQ(std::vector<double>(m + 12, m + 18), c.skipped == 3 ? std::vector<double>(6, 0.0) : on3);
    }
}

// The length unit from the thinnest wall and the force unit from the yield stress, in every case:
// a newton-metre monopile with 0.15 m walls keeps newtons.
TEST(ModelPhase, UnitsFromTheThinnestWallAndTheYieldStress) {
    struct Case {
        const char* section;
        double unitlen, unitfor;
    } cases[] = {
        {"PIPE 1 0.5 0.012\nMATERIAL 1 1 2.1E11 0.3 3.55E8 7850.0\n", 1.0, 1.0},
        {"PIPE 1 6.0 0.15\nMATERIAL 1 1 2.1E11 0.3 3.55E8 7850.0\n", 1.0, 1.0},
        {"PIPE 1 8.0 0.9\nMATERIAL 1 1 2.1E8 0.3 3.55E5 7.85\n", 1.0, 1000.0},
        {"PIPE 1 500.0 16.0\nMATERIAL 1 1 2.1E5 0.3 355.0 7.85E-9\n", 1000.0, 1.0},
    };
    for (const Case& c : cases) {
        PhaseRun run("", c.section);
        ASSERT_EQ(run.inppro(), 0) << run.listing();
        int e = 0;
        EXPECT_EQ(GTTSTR(run.mstru, "UnitLen", 0, e), c.unitlen) << c.section;
        EXPECT_EQ(GTTSTR(run.mstru, "UnitFor", 0, e), c.unitfor) << c.section;
    }
}

TEST(ModelPhase, CallOrderWithoutOptionalRecords) {
    PhaseRun run;
    fake_everything();
    ASSERT_EQ(run.inppro(), 0) << run.listing();
    EXPECT_EQ(calls, kAbsent);
}

// Each condition of the phase, present: the step's routines run, in their place.
TEST(ModelPhase, OptionalStepsRunWhenTheirRecordsExist) {
    struct Case {
        const char* what;
        void (*set)(PhaseRun&);
        std::vector<std::string> runs;
        const char* after; // the routine they follow
    } cases[] = {
        {"WELDLINE",
         [](PhaseRun& r) { r.present("WELDLINE"); },
         {"Pro_WeldLine", "MOD_4010", "MOD_4030"},
         "MKNMAS"},
        {"CHG_BOUN", [](PhaseRun& r) { r.present("CHG_BOUN"); }, {"Pro_ChgBou", "SPGBOU"}, "MKELNP"},
        {"NJOINT", [](PhaseRun& r) { r.put("NJOINT", 1); }, {"PROJNT"}, "PROIND"},
        {"NSHELL", [](PhaseRun& r) { r.put("NSHELL", 1); }, {"PROSHE"}, "PROIND"},
        {"nSprForc", [](PhaseRun& r) { r.put("nSprForc", 1); }, {"Pro_SprFrc"}, "SPRTYP"},
        {"NSPRDAMP", [](PhaseRun& r) { r.put("NSPRDAMP", 1); }, {"Pro_SprDmp", "MKELDP"}, "SPRTYP"},
        {"IDYNSW", [](PhaseRun&) { SIZCTL.IDYNSW = 1; }, {"ZEFIVE"}, "PROICO"},
        {"NELSUB", [](PhaseRun& r) { r.put("NELSUB", 1); }, {"PROVRK"}, "PROICO"},
        {"MAKEPASS", [](PhaseRun& r) { r.present("MAKEPASS"); }, {"MKPASS"}, "Pro_ChgProp"},
        {"F2S", [](PhaseRun& r) { r.present("F2S"); }, {"Pro_F2S"}, "IpRes_Select"},
        {"MAGNET", [](PhaseRun& r) { r.present("MAGNET"); }, {"Pro_Magnet"}, "IpRes_Select"},
        {"nAccFld", [](PhaseRun& r) { r.put("nAccFld", 1); }, {"Pro_AccField"}, "IpRes_Select"},
        {"nOccurs", [](PhaseRun& r) { r.put("nOccurs", 1); }, {"Pro_Occurrence"}, "IpRes_Select"},
        {"NPILE", [](PhaseRun& r) { r.put("NPILE", 1); }, {"Pile_Nodes"}, "IpRes_Select"},
        {"INPUFO 0", [](PhaseRun& r) { r.put("INPZEF", 0); }, {"REDSES", "ZEFIMP"}, "DSHKEY"},
    };
    for (const Case& c : cases) {
        PhaseRun run;
        c.set(run);
        fake_everything();
        EXPECT_EQ(run.inppro(), 0) << c.what << run.listing();
        SIZCTL.IDYNSW = 0;
        const auto at = std::find(calls.begin(), calls.end(), c.after);
        EXPECT_NE(at, calls.end()) << c.what;
        for (const std::string& name : c.runs) {
            const auto it = std::find(at, calls.end(), name);
            EXPECT_NE(it, calls.end()) << c.what << ": " << name;
        }
        for (const std::string& name : c.runs)
            EXPECT_EQ(std::find(kAbsent.begin(), kAbsent.end(), name) == kAbsent.end() ||
                          std::string(c.what) == "INPUFO 0",
                      true);
        if (std::string(c.what) == "INPUFO 0") {
            EXPECT_EQ(std::find(calls.begin(), calls.end(), "ZEFSTR"), calls.end());
        }
    }
}

TEST(ModelPhase, FailureEndsThePhaseWithFlagOne) {
    PhaseRun run;
    fake_everything();
    for (InpproService& s : inppro_services())
        if (s.name == "CHKNOD") s.fn = fail;
    EXPECT_EQ(run.inppro(), 1);
    EXPECT_EQ(calls.back(), "CHKNOD");
}

// A step whose routine is missing from the table (a misspelt name) is an internal fault in every
// build, not a step skipped without a word.
TEST(ModelPhase, RoutineMissingFromTheTableIsAnInternalFault) {
    ModelPhase m;
    EXPECT_THROW(inppro_call(m, "CHKNODE"), InternalFault);

    PhaseRun run;
    fake_everything();
    std::vector<InpproService>& table = inppro_services();
    table.erase(
        std::find_if(table.begin(), table.end(), [](const InpproService& s) { return s.name == "CHKNOD"; }));
    int flag = -99;
    EXPECT_THROW(INPPRO(run.IW(), run.RW(), run.idfrst.data(), run.idlast.data(), run.idnocc.data(), flag,
                        program_phase_services()),
                 InternalFault);
    EXPECT_EQ(calls.back(), "CHKNOD");
}

// The phase reaches named arrays through checked views: a missing array or one viewed with the
// wrong type is an internal fault naming it; only a look-up of an array that may be missing fails
// the phase instead.
TEST(ModelPhase, ArraysAreCheckedForTheirType) {
    PhaseRun run;
    ModelPhase m;
    m.IW = run.IW();
    m.RW = run.RW();
    m.LPU = testing::Listing::LPU;
    EXPECT_TRUE(m.reals("TMAPA"));
    EXPECT_TRUE(m.ints("MELTYP"));
    EXPECT_THROW(m.ints("TMAPA"), InternalFault);   // reals viewed as integers
    EXPECT_THROW(m.reals("MELTYP"), InternalFault); // integers viewed as reals
    EXPECT_THROW(m.ints("NOSUCHAR"), InternalFault);
    try {
        m.ints("NOSUCHAR");
    } catch (const InternalFault& f) {
        EXPECT_NE(std::string(f.what()).find("NOSUCHAR"), std::string::npos) << f.what();
    }
    EXPECT_TRUE(m.lookup("CTRLDATA"));
    EXPECT_EQ(m.IERR, 0);
    EXPECT_FALSE(m.lookup("NOSUCHAR"));
    EXPECT_EQ(m.IERR, -1);
}

// A record that a missing processor would read ends the phase with one line per keyword (the
// count when there are several records) at that processor, or before any routine runs when the
// work it asks for is not in the program; records that the program reads itself (the older NONSTRU
// forms, a MISOIEP of the ZEF reader) are not refused.
TEST(ModelPhase, StandInsRefuseTheRecordsTheyCannotRead) {
    struct Case {
        const char* records;              // lines added to the model
        std::vector<std::string> refused; // the refusal lines expected, in this order (empty: none)
        const char* stops;                // the routine the phase stops at
    } cases[] = {
        // work that cannot be carried out yet is refused before any routine runs
        {"POST70 1\n", {"POST70 (results of another program)"}, ""},
        // the current field is read by the sea-record processor
        {"CURFIELD 1 3 1 0.0 0.0 1.0\n", {}, ""},
        // the bifurcation analysis is read by the control-parameter reader
        {"CBIFURC 1 1\n", {}, ""},
        // the element load records are read by their processor
        {"BELTEMP 1 1 20.0\nBELPRESS 1 1.0E5\n", {}, ""},
        // records of the time-history, load-control and eigenvalue processors are read
        {"TIMEHIST 1 1 0.0 0.0 1.0 1.0\n", {}, ""},
        {"CITER 0.1\nCCOMB 1 1\n", {}, ""},
        {"NONSTRU 1 2\n", {}, ""},  // by element list: read by the non-structural processor
        {"NONSTRU -1 2\n", {}, ""}, // the list form is read by the phase
        {"SURFBOX 1 0.5 0.02 0.5 0.02 0.0\n", {}, ""},            // read by the surface reader
        {"MISOIEP 5 2.1E11 0.3 3.55E8 7850.0 0.0\n", {}, ""},     // read whole by the ZEF reader
        {"MISOIEP 5 2.1E11 0.3 3.55E8 7850.0 0.0 0.5\n", {}, ""}, // hardening data: the material processor
        // the hydrodynamic element data records and the integration-point results are read
        {"HYDROPAR 1 1 1.0\n", {}, ""},
        {"MKIPRES 1\n", {}, ""},
        // the maximum wind search is read whole
        {"MAXWIND 1 2.0 20.0\n", {}, ""},
        // the riser table is filled from the record
        {"RISERNOD 1 1 3\n", {}, ""},
    };
    for (const Case& c : cases) {
        PhaseRun run(c.records);
        calls.clear();
        set_inppro_trace(record_call);
        const int flag = run.inppro();
        const std::string t = run.listing();
        std::string want;
        for (const std::string& k : c.refused) want += "  *** NOT YET AVAILABLE IN THIS PROGRAM: " + k + "\n";
        if (c.refused.empty()) {
            EXPECT_EQ(flag, 0) << c.records << t;
            EXPECT_EQ(t.find("NOT YET AVAILABLE"), std::string::npos) << c.records << t;
            continue;
        }
        EXPECT_EQ(flag, 1) << c.records << t;
        EXPECT_NE(t.find(want), std::string::npos) << c.records << t;
        std::size_t lines = 0;
        for (std::size_t at = t.find("NOT YET AVAILABLE"); at != std::string::npos;
             at = t.find("NOT YET AVAILABLE", at + 1))
            ++lines;
        EXPECT_EQ(lines, c.refused.size()) << c.records << t; // each keyword once
        if (std::string(c.stops).empty()) {
            EXPECT_TRUE(calls.empty()) << c.records << " refused before " << calls.front();
            continue;
        }
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back(), c.stops) << c.records;
    }
}

// The material, dependency, invisible-material and fire-check records of the two-beam model go
// through the phase's own routines (the model's one material: MATERIAL 1).
TEST(ModelPhase, MaterialRecordsThroughThePhase) {
    struct Case {
        const char* records;
        int flag;
        const char* array; // an integer array checked after the phase (nullptr: none)
        I want;
        const char* text; // a text the listing holds (nullptr: no error line)
    } cases[] = {
        {"MSHIP 4\n", 0, "MEXSHP", {4}, nullptr},
        {"TEMPDEPY 3 0 1.0 100 0.9\nSTEELTDE\n", 0, "MATDEP", {2, 3, 4, 0}, nullptr}, // after the user curve
        {"TEMPDEPY 3 0 1.0 100 0.9\nSTEELTDE\nUSERTDEP 1 3 3\n", 0, "MATDEP", {1, 1, 1, 0}, nullptr},
        {"INVISIBL 1 1\n", 0, "MATINV", {1}, nullptr},
        {"INVISIBL 1\n",
         1,
         nullptr,
         {},
         "   Too few parameters given      :          1"}, // refused, not dropped
        {"FIRECHK 1\n", 0, nullptr, {}, nullptr},          // no temperature: nothing changes
        {"TIMEHIST 7 1 0.0 0.0 1.0 1.0\nTIMDEPMA 7 1\n",
         1,
         nullptr,
         {},
         "   Time Dependency not available for     :          1\n"},
        {"USERTDEP 9 1 1\n", 1, nullptr, {}, "   Nonexsisting external material number  :          9\n"},
    };
    for (const Case& c : cases) {
        PhaseRun run(c.records);
        EXPECT_EQ(run.inppro(), c.flag) << c.records << run.listing();
        if (c.array != nullptr) {
            EXPECT_EQ(run.ints(c.array, static_cast<int>(c.want.size())), c.want) << c.records;
        }
        if (c.text != nullptr) {
            EXPECT_NE(run.listing().find(c.text), std::string::npos) << run.listing();
        } else {
            EXPECT_EQ(run.listing().find("ERROR"), std::string::npos) << run.listing();
        }
    }
}

// The table of refused records: keywords the record identifier table knows, each refused by one
// routine only, every routine one the phase calls.
TEST(ModelPhase, RefusedRecordsTableIsConsistent) {
    std::vector<std::string_view> seen;
    for (const standin::RefusedRecord& r : standin::refused_records()) {
        EXPECT_GT(record_id(r.keyword), 0) << r.keyword;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), r.keyword), 0) << r.keyword << " refused twice";
        seen.push_back(r.keyword);
        const std::vector<InpproService>& table = inppro_services();
        EXPECT_NE(std::find_if(table.begin(), table.end(),
                               [&](const InpproService& s) { return s.name == r.routine; }),
                  table.end())
            << r.routine;
    }
}

TEST(ModelPhase, MissingWindArraysEndThePhaseBeforeTheControlRecords) {
    PhaseRun run;
    run.put("nControl", 1);
    int e = 0;
    ARFREE(run.IW(), "CTRLDATA", "NOCLEAN", 0, e); // the control data array is gone
    ASSERT_EQ(e, 0);
    fake_everything();
    EXPECT_EQ(run.inppro(), 1);
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "Pro_WinCtr"), calls.end());
    EXPECT_EQ(calls.back(), "Pro_Wind");
}

TEST(ModelPhase, ZoneElementsAreCountedOnce) {
    PhaseRun run("REFINE   3   1\n");
    ASSERT_EQ(run.get("NELZON"), 2);
    ASSERT_EQ(run.inppro(), 0) << run.listing();
    EXPECT_EQ(run.get("NEL"), 4); // 2 beams + 2 pieces, not 2 + 2 + 2
    EXPECT_EQ(run.get("NNP"), 5);
    EXPECT_EQ(run.get("NBEAM"), 4);
}

TEST(ModelPhase, ShortCombloadFailsWithFlagOne) {
    PhaseRun run("COMBLOAD 100 1\n");
    EXPECT_EQ(run.inppro(), 1);
    const std::string t = run.listing();
    EXPECT_NE(t.find("  *** ERROR IN CMBLOA ***\n\n\n   Error during read of *COMBLOAD*  input: \n"
                     "   Too few parameters given      :          2\n"),
              std::string::npos)
        << t;
}

// The small frame of examples/small_frame (one tube beam) with integration records for the X path.
struct XBeamRun : testing::ModelRun {
    explicit XBeamRun(const std::string& records)
        : ModelRun(testing::model_text("../../examples/small_frame/frame.fem", "CZERIN   1 0 0 0  0 1.0 1.0 1 0.1\n" + records)) {}
};

TEST(ModelPhase, IntegrationWordsOfAnXBeam) {
    struct Case {
        const char* records;
        I melint;
    };
    // INTGPIPE 1 5 16 without a list: 5 stations, 16 points around the tube, word 3 kept at 0;
    // BEAMTYPE 1 4 alone: the default words (-3, 8, 0), 3 stations and 8 points
    const Case cases[] = {{"INTGPIPE 1  5  16\n", {5, 16, 0}}, {"BEAMTYPE 1  4\n", {-3, 8, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        XBeamRun run(c.records);
        ASSERT_EQ(run.inppro(), 0) << run.listing();
        EXPECT_EQ(run.ints("MELINT", 3), c.melint);
        EXPECT_EQ(run.ints("MELMOD", 1), I{1}) << "the tube beam takes model word 1";
    }
}

TEST(ModelPhase, PointerMapsOfAnXBeam) {
    // BEAMTYPE 1 4: the one two-node tube beam gets model word 1; its maps by hand
    XBeamRun run("BEAMTYPE 1  4\n");
    ASSERT_EQ(run.inppro(), 0) << run.listing();
    EXPECT_EQ(run.ints("MPEVEC", 2), (I{1, 13})) << "element vector: 6 x 2 nodes = 12 words";
    EXPECT_EQ(run.ints("MPESEL", 2), (I{1, 145})) << "element matrix: 12 x 12 = 144 words";
    EXPECT_EQ(run.ints("MPELHI", 2), (I{1, 1139}))
        << "history: 52 + 34 x 3 + 8 x (2 x 20 x 3 + 3) = 1138 words";
    EXPECT_EQ(run.ints("MPSTRA", 2), (I{1, 13})) << "strain results of a beam: 12 words";
    EXPECT_EQ(run.ints("MIPPAR", 5), (I{8, 3, 0, 500, 1000}))
        << "nP 8, nS 3, stations at 0, 1000/2, 1000 thousandths of the length";
    EXPECT_EQ(run.ints("MPTIPRES", 2), (I{1, 25})) << "8 x 3 = 24 integration-point result records";
}

} // namespace
} // namespace zerin

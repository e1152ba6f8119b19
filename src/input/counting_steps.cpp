/*
 * Counts the records of a structural model's input, in SESAM or ZEF form, and turns the counts
 * into the array sizes and named values that are stored in the structure record. The steps share
 * one CountingPass and the global blocks SIZCTL and MAXDIM, and many add to what an earlier step
 * left there, so their order matters. Format and record counts come first, then the walks over
 * single records, then the derived sizes, and last the two groups of named values. A step returns
 * next to go on, reported when it has written its own message, and failed when a called routine or
 * a stored value gave an error.
 */
#include "input/counting_steps.hpp"

#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/error_report.hpp"
#include "common/record_ids.hpp"
#include "input/input_value_keys.hpp"
#include "input/record_sizing.hpp"
#include "input/zef_counting.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"
#include "workarray/workarray_value_keys.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zerin::counting {
namespace {

// A failure of the pass with a message: the error line, the message lines, the leaving line and
// three empty lines (no leaving line and no empty lines when LEAVING is null).
StepEnd fail_with(int LPU, std::initializer_list<std::string> lines, const char* leaving = "LEAVING PROPAR") {
    error_in(LPU, "PROPAR");
    for (const std::string& l : lines) unit_write(LPU, "      " + l);
    if (leaving) {
        unit_write(LPU, std::string("      ") + leaving);
        for (int i = 0; i < 3; ++i) unit_write(LPU, "");
    }
    return StepEnd::reported;
}

// A value of a record that names a table entry outside the pass's tables.
StepEnd bad_index(int LPU, const RecordCursor& c, const char* what, int value) {
    // The keyword may carry trailing blanks, which would show inside the quotes of the message.
    // For a name of blanks alone find_last_not_of gives npos, npos + 1 wraps to 0, and the erase
    // empties the string without going out of range.
    std::string name = c.keyword();
    name.erase(name.find_last_not_of(' ') + 1);
    return fail_with(LPU,
                     {"Error during read of \"" + name + "\" input", std::string(what) + ed::I(value, 10)});
}

// A flag per identifier number for the keywords KWS.
std::vector<char> id_set(std::initializer_list<const char*> kws) {
    // Identifier numbers index the table directly and start at 1, so it needs NUMIDS() + 1
    // entries; slot 0 stands for no identifier and in_set does not look at it.
    std::vector<char> v(NUMIDS() + 1, 0);
    for (const char* kw : kws) v[record_id(kw)] = 1;
    return v;
}

// The range test comes before the lookup, so a record with an identifier of 0 or beyond the table
// counts as outside the set instead of reading past the vector.
bool in_set(const std::vector<char>& set, int id) {
    return id > 0 && id < static_cast<int>(set.size()) && set[id];
}

// Nodes of a joint or shell list turned into internal numbers; false after MSG when one is missing.
bool to_internal(CountingPass& P, std::vector<std::int32_t>& nodes, const char* msg) {
    // The index is built at the first call and then shared by the joint and the shell list. The
    // node map must be complete by then, because entries written later would not be found.
    if (!P.tab.indexed) {
        // external number -> first internal number over the mapped nodes
        const int nmapped = std::min(P.fmt.zef ? P.get(key::NNP) : P.fmt.ngnode, kNodeMap);
        // A ZEF model takes its node count from the structure record and not from SIZCTL.NNP,
        // which set_sizes has raised by one node per ice load; those extra nodes have no external
        // number in the map.
        P.tab.node_index = NumberIndex(P.tab.nodemap.data(), nmapped);
        P.tab.indexed = true;
    }
    // The list is converted in place, so it must pass through here once: a second call would look
    // up internal numbers as if they were external. With a map of 101, 205, 310 the node 205
    // becomes 2.
    for (std::int32_t& nd : nodes) {
        const int pos = P.tab.node_index.find(nd);
        // Positions count from 1, which leaves 0 free to mean that the number is not in the map.
        // Nodes before the missing one are already converted, so the list is of no use after a
        // false return.
        if (pos == 0) {
            fail_with(P.LPU, {msg});
            return false;
        }
        nd = pos;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// State helpers
// ---------------------------------------------------------------------------------------------------

int CountingPass::count(std::initializer_list<const char*> KWS) {
    // Sums the occurrences over the given keywords. Errors collect in ierr and are not tested
    // here, so a step can make a row of calls and test ierr once at its end.
    int n = 0;
    for (const char* kw : KWS) n += GTNOCC(kw, IDNOCC, LPU, ierr);
    return n;
}

// Reads a named value from the structure record; as in count, an error shows in ierr and not in
// the returned number.
int CountingPass::get(std::string_view NAME) {
    return GTSTRU(MSTRU, NAME, LPU, ierr);
}

// Sizes are summed in 64 bits and brought down to 32 bits here. The name goes along so that a
// value too large is refused by name in ierr instead of wrapping.
std::int32_t CountingPass::to32(std::int64_t VALUE, std::string_view NAME) {
    return size32(VALUE, NAME, "PROPAR", LPU, ierr);
}

// Writes pass through to32, so the groups of named values can hand over 64-bit sums and products
// directly and test ierr after the last one.
void CountingPass::put(std::string_view NAME, std::int64_t VALUE) {
    PTSTRU(MSTRU, NAME, to32(VALUE, NAME), LPU, ierr);
}

RecordCursor CountingPass::every() {
    return RecordCursor::every(store, ISTART, LPU, bad);
}

// Notes one load or temperature case. LIMIT is the highest case number and MARKS is indexed by the
// number itself, so the table needs LIMIT + 1 entries. DISTINCT grows at the first meeting of a
// case: records for cases 1, 3 and 3 leave the highest number at 3 and DISTINCT at 2. A false
// return means that the message is already written.
bool CountingPass::meet(const RecordCursor& REC, int K, std::vector<char>& MARKS, int LIMIT, int& DISTINCT,
                        const char* WHAT) {
    // Load and temperature cases raise the same maximum, so a model whose highest number belongs
    // to a temperature case is still sized for that number.
    fmt.mxld = std::max(fmt.mxld, K);
    if (K < 1) return true; // load case 0 has no mark
    // the marks cover load cases 1..LIMIT: a larger number is refused, not marked past the table
    if (K > LIMIT) {
        bad_index(LPU, REC, WHAT, K);
        return false;
    }
    if (!MARKS[K]) MARKS[K] = 1, ++DISTINCT;
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Steps
// ---------------------------------------------------------------------------------------------------

StepEnd read_units(CountingPass& P) {
    P.lto = P.get(key::LTO);
    P.niwork = P.get(key::NIWORK);
    // ICFILE is booked by the driver before the input phase: without it the pass has a bug to report
    ar_ref<std::int32_t>(P.IW, P.RW, "ICFILE");
    if (P.ierr != 0) return StepEnd::failed;
    // SIZCTL is global and keeps its values between uses. NMA is added to by count_common_records,
    // and read_zef_counts fills NNOD70 and LENS70 for a ZEF model alone, so all four must start
    // from zero.
    SizCtl& s = SIZCTL;
    s.NLC = s.NNOD70 = s.LENS70 = s.NMA = 0;
    return StepEnd::next;
}

StepEnd count_kept_records(CountingPass& P) {
    KeptCounts& k = P.kept;
    k.nbehin = P.count({"BEAMHING"});
    k.nfluint = P.count({"FLUIDINT"});
    k.nbelpr = P.count({"BELPRESS"});
    k.nnetdr = P.count({"NET_DRAG"});
    k.ntdset = P.count({"TDSETNAM"});
    // Used later as a switch and not as a number: any value above 0 selects joint form 1 in
    // size_joints and at least 30 values in parameter_capacities.
    k.igrosw = P.count({"GROUTED", "JNTOPTIO"});
    k.nriser = P.count({"RISERNOD"});
    k.ncfd = P.count({"CFD_SECT"});
    k.npart = P.count({"PARTDATA"});
    k.nipres = P.count({"MKIPRES"});
    k.ncoeff = P.count({"W_COEFFS"});
    k.nbladelm = P.count({"BLADELEM"});
    k.ndampdep = P.count({"DAMPDEP"});
    k.ncontrol = P.count({"CONTROL"});
    k.nice = P.count({"ICELOAD"});
    k.nweld = P.count({"WELDLINE"});
    k.nf2s = P.count({"F2S"});
    k.nbimp = P.count({"BIMPACT"});
    k.naccfld = P.count({"ACCFIELD"});
    k.noccur = P.count({"OCCURREN"});
    k.itim22 = ITIM22();
    return P.ierr != 0 ? StepEnd::failed : StepEnd::next;
}

StepEnd hide_elastic(CountingPass& P) {
    return DELIDX("ELASTIC", P.IDNOCC, P.IDFRST, P.LPU) != 0 ? StepEnd::failed : StepEnd::next;
}

// One NODE record makes the model ZEF, and without NODE it is handled as SESAM, even when there is
// no GNODE either. The later steps branch on fmt.zef, so this must run before them. For ZEF,
// ZEFKEY does the counting and read_zef_counts picks the results up from the structure record.
StepEnd decide_format(CountingPass& P) {
    FormatCounts& f = P.fmt;
    f.zef = P.count({"NODE"}) > 0;
    f.ngnode = P.count({"GNODE"});
    if (!f.zef) return StepEnd::next;
    if (f.ngnode > 0) return fail_with(P.LPU, {"*SESAM* format and *ZEF* format are mixed! "}, nullptr);
    PTSTRU(P.MSTRU, key::INPZEF, 1, P.LPU, P.ierr);
    int ie = 0;
    ZEFKEY(P.MSTRU, P.IDNOCC, P.RW, P.IDFRST, P.IDLAST, P.ISTART, P.LPU, ie);
    if (ie != 0 || P.ierr != 0) return StepEnd::failed;
    // the load-case marks start empty here and the common walk counts the ZEF load cases (its load
    // keywords hold the ZEF ones): starting from the ZEF count as well counted each case twice
    f.mxld = P.get(key::MXLDCX);
    f.ndist = 0;
    // This is the starting value for the materials; count_common_records adds the kinds common to
    // both formats on top of it, so it has to be set before that step.
    SIZCTL.NMA = P.get(key::NMA);
    return StepEnd::next;
}

// Counts a SESAM model and does nothing for ZEF. Plain counts come first; the walk then fills the
// node map, the elements per node, the element totals by type, the distinct geometries and the
// case marks. It assigns fmt.mxld and NMA, so it must run before the common steps that raise them.
StepEnd count_sesam(CountingPass& P) {
    FormatCounts& f = P.fmt;
    if (f.zef) return StepEnd::next;
    SizCtl& s = SIZCTL;
    const int LPU = P.LPU;
    int ie = 0;
    std::vector<std::int32_t> ldlist(kZefLoadCases, 0);
    PDISIZ(P.MSTRU, P.IDNOCC, P.RW, P.ISTART, ldlist.data(), kZefLoadCases - 1, LPU, ie);
    if (ie != 0) return StepEnd::failed;
    f.mxld = P.get(key::MXLDCX);
    SESMIX(P.IDNOCC, P.lto, LPU, ie);
    if (ie != 0) return StepEnd::failed;
    s.NIMPG = P.count({"GIMPER", "BANANA"});
    f.nblfix = P.count({"BELFIX"});
    // every SESAM record kind that the material reader turns into a row: damping matrices and shim
    // materials were missing, so a model with them was refused for want of rows; the curve
    // materials split off the shims are added by the walk below
    s.NMA = P.count({"MGSPRNG", "MISOPL", "MISOSEL", "MGMASS", "MGDAMP", "MSHGLSP"});
    s.NNP = f.ngnode;
    s.NAMD = P.count({"AMDSTIFF", "AMDLOAD"});
    f.ntrans = P.count({"BNTRCOS"});
    // A first value: the walk raises it to the highest number found on a GUNIVEC record, so gaps
    // in the numbering are covered. Three records numbered 1, 2 and 7 give 7.
    f.nlc = P.count({"GUNIVEC"});
    s.NECC = P.count({"GECCEN"});
    if (P.ierr != 0) return StepEnd::failed;

    // -- the SESAM record walk --
    const int idgn = record_id("GNODE"), idel = record_id("GELMNT1"), idun = record_id("GUNIVEC"),
              idte = record_id("BEISTE"), idmi = record_id("MISOPL"), idsh = record_id("MSHGLSP");
    const std::vector<char> geo =
        id_set({"GELTH", "GLSEC", "GCHAN", "GBARM", "GUSYI", "GPIPE", "GIORH", "GBOX", "GBEAMG"});
    const std::vector<char> load = id_set({"BNLOAD", "BELOAD1", "BGRAV", "BNWALO", "BEWALO1", "BEUSLO"});
    std::vector<std::int32_t> geolist;
    std::unordered_map<int, char> geoseen;
    // The branches are exclusive. Values are read first and c.ok() is tested before a value is
    // used as an index; the test at the end of the loop body catches a bad value in the branches
    // that do not test it themselves.
    for (RecordCursor c = P.every(); c.next();) {
        const int id = c.id(), n = c.n();
        if (id == idgn) {
            const int i = c.integer(2), ext = c.integer(1);
            if (!c.ok()) return StepEnd::failed;
            if (i > kNodeMap) return fail_with(LPU, {"More than " + ed::I(kNodeMap, 6) + " nodes defined"});
            // an internal number below 1 would be written before the map
            if (i < 1) return bad_index(LPU, c, "Illegal internal node number: ", i);
            // The map is indexed by internal number less one and holds the external number, which
            // is the direction to_internal searches later.
            P.tab.nodemap[i - 1] = ext;
        } else if (id == idel) {
            // A record of fewer than 3 values has no type; 0 stands in for it and the switch below
            // takes it to its default branch.
            const int t = n >= 3 ? c.integer(3) : 0;
            if (!c.ok()) return StepEnd::failed;
            if (t == kGeneralMatrixType) {
                int e = 0;
                GEKEY1(c, P.tab.melcnt.data(), kNodeMap, LPU, e);
                if (e != 0) return StepEnd::failed;
            } else {
                // Values 5 to 8 are the nodes, at most four per record, and a value of 0 or less
                // is an unused place. A record of 6 values adds one element to each of two nodes.
                // The highest of these counts becomes MXELNP.
                for (int k = 5; k <= std::min(n, 8); ++k) {
                    const int node = c.integer(k);
                    if (!c.ok()) return StepEnd::failed;
                    if (node <= 0) continue;
                    // the element count per node covers kNodeMap nodes: a larger one is refused
                    if (node > kNodeMap) return bad_index(LPU, c, "Illegal internal node number: ", node);
                    ++P.tab.melcnt[node - 1];
                }
            }
            switch (t) {
            case kBeamType:
            case kTwoNodeSpringType:
                ++f.nbeam;
                break;
            case kSpringToGroundType:
            case kNonlinearSpringToGroundType:
                ++f.nsprng;
                break;
            case kPlateType:
                ++f.nquad;
                break;
            case kGeneralMatrixType:
                ++f.nel70;
                break;
            case kQuadShellType:
                ++f.nshl4;
                break;
            case kTriShellType:
                ++f.nshl3;
                break;
            case kMassElementType:
                ++f.ntype11;
                break;
            default:
                ILLVAL("PROPAR", "Illegal ELEM.-type value ", t, LPU);
            }
        } else if (in_set(geo, id)) {
            // All section kinds share one numbering, so a geometry number met on records of
            // different kinds still takes one place in the list.
            const int g = c.integer(1);
            if (!c.ok()) return StepEnd::failed;
            if (geoseen.count(g)) continue;
            // the geometry list holds kGeoList numbers: one more is refused, not written past it
            if (static_cast<int>(geolist.size()) >= kGeoList)
                return fail_with(LPU, {"More than " + ed::I(kGeoList, 6) + " geometries defined"});
            geoseen[g] = 1;
            geolist.push_back(g);
        } else if (id == idun) {
            f.nlc = std::max<std::int64_t>(f.nlc, c.integer(1));
        } else if (in_set(load, id)) {
            const int lc = c.integer(1);
            // A case number that could not be read is not passed to meet; the c.ok() test at the
            // end of the loop then ends the step as failed instead of reported.
            if (c.ok() &&
                !P.meet(c, lc, P.tab.ldmark, kLoadMarks, f.ndist, "Load case number above 10000 : "))
                return StepEnd::reported;
        } else if (id == idte) {
            const int tc = c.integer(1);
            if (c.ok() &&
                !P.meet(c, tc, P.tab.tpmark, kTempMarks, f.ntdist, "Temp. case number above 5000: "))
                return StepEnd::reported;
        } else if (id == idmi) {
            // Keeps the length of the longest MISOPL record, from which parameter_capacities
            // derives the room for a material row.
            f.mxmada = std::max(f.mxmada, n);
        } else if (id == idsh) {
            // one curve material per translational stiffness (values 5, 17, 28) the split keeps
            for (int k : {5, 17, 28})
                if (k <= n && std::fabs(c.real(k)) > 1e-10) ++s.NMA;
        }
        if (!c.ok()) return StepEnd::failed;
    }
    f.ngeo = static_cast<std::int64_t>(geolist.size());
    return StepEnd::next;
}

namespace {

// A buoyancy case with no wave, current or fluid record in the whole input: the sea is still water,
// which the sea loads take as one entry of a current of speed 0 (Pro_Wave) of this many words (the
// current's head and its empty profile, history, field and direction lists).
constexpr int kStillWaterWords = 11;
// Asked in two places that must agree: count_common_records books the extra wave and current
// entry, and load_special_data adds the words for its content. Changing the condition in one place
// alone would leave an entry without room or room without an entry.
bool still_water_buoyancy(CountingPass& P) {
    return P.count({"BUOYANCY"}) > 0 && P.count({"WAVEDATA", "CURRENT", "FLUIDINT"}) == 0;
}

} // namespace

// Counts the record kinds both formats share. It assigns kept.ndynres, to which
// walk_common_records adds channels, so it must run before that walk or the added channels are
// lost.
StepEnd count_common_records(CountingPass& P) {
    SizCtl& s = SIZCTL;
    MaxDim& m = MAXDIM;
    KeptCounts& k = P.kept;
    // Added to the material count of the format step and not assigned, so repeating this step
    // would count the same rows twice.
    s.NMA += P.count({"MSPUD", "MISOIEP", "MREF", "AMATRIX", "SPUDMAT"});
    if (!P.fmt.zef) s.NMA += P.count({"MATERIAL"});
    s.NSHELL = P.count({"SHELL"});
    s.NOLGRP = P.count({"OVERLAP"});
    s.NJOINT = P.count({"CHJOINT"});
    s.NDAMEL = P.count({"GELIMP"});
    s.NLDP = P.count({"BLINDP2"});
    s.NUFRAC = P.count({"USERFRAC"});
    s.NDEPCY = P.count({"TEMPDEPY", "TDEPFUNC"});
    s.NSHPCH = P.count({"MSHIP"});
    s.NSHIP = P.count({"BIMPACT"});
    // Time histories given as records are joined by the NTHINT ones already named in the structure
    // record.
    m.NTHIST = P.count({"TIMEHIST"}) + P.get(key::NTHINT);
    m.NLOHST = P.count({"LOADHIST"});
    k.nsubsh = P.count({"SUBSHELL"});
    // a buoyancy case in calm water (no wave, current or fluid record) takes one still-water entry
    k.nwmpwl = P.count({"WAVEDATA", "CURRENT", "FLUIDINT", "WINDFIEL", "WINDDATA"}) + 1 +
               (still_water_buoyancy(P) ? 1 : 0);
    k.nwmpwilo = P.count({"WINDDATA", "WINDFIEL"}) + 1;
    k.ndynres = P.count({"DYNRES_N", "DYNRES_E", "DYNRES_G"});
    k.nsi = P.count({"SI"});
    k.nsprdamp = P.count({"SPRIDAMP", "ELEMDAMP"});
    k.nsprforc = P.count({"SPRIFORC"});
    k.ngroupdef = P.count({"GROUPDEF"});
    k.nvrk = P.count({"VRK_LOAD"});
    k.nhydcof = P.count({"HYDROCOE"});
    k.ndmpdata = P.count({"DAMPDATA"});
    return P.ierr != 0 ? StepEnd::failed : StepEnd::next;
}

// Walks all records once more for what an occurrence count cannot tell: list contents, record
// lengths and case numbers. It uses the same marks as count_sesam, so a load case found on both
// BNLOAD and GRAVITY records counts once. It raises fmt.mxld, which the format steps assign, and
// therefore has to follow them.
StepEnd walk_common_records(CountingPass& P) {
    MaxDim& m = MAXDIM;
    FormatCounts& f = P.fmt;
    WalkSums& w = P.walk;
    WorkTables& t = P.tab;
    const int LPU = P.LPU;
    // These records carry their load case in value 1. AMDLOAD has it in value 4 and BUOYANCY may
    // have no value at all, so those two have branches of their own.
    const std::vector<char> loadx1 =
        id_set({"WINDDATA", "ACCFIELD", "COMBLOAD", "ICELOAD",  "WINDFIEL", "NODEACC",  "NODEVELO",
                "NODEDISP", "VRK_LOAD", "GRAVITY",  "SHELPRES", "SHELLOAD", "PRESSURE", "BEAMLOAD",
                "NODELOAD", "FLUIDINT", "WAVEDATA", "CURRENT",  "BIMPACT",  "BELPRESS", "DYNIMPCT"});
    const int idshell = record_id("SHELL"), idovl = record_id("OVERLAP"), idchj = record_id("CHJOINT"),
              idbl = record_id("BLINDP2"), idbt = record_id("BELTEMP"), idamdl = record_id("AMDLOAD"),
              idwave = record_id("WAVEDATA"), idvrk = record_id("VRK_LOAD"), idbuoy = record_id("BUOYANCY"),
              idwp = record_id("WINDPAR"), idwc = record_id("W_COEFFS"), idth = record_id("TIMEHIST"),
              iddn = record_id("DYNRES_N"), idde = record_id("DYNRES_E"), iddg = record_id("DYNRES_G"),
              idgd = record_id("GROUPDEF"), idfat = record_id("FATIGUE"), idhc = record_id("HYDROCOE"),
              idgap = record_id("JOINTGAP"), idbid = record_id("BIMPDATA"), idble = record_id("BLADELEM"),
              ideig = record_id("EIGENVAL"), idf2s = record_id("F2S"), idwgh = record_id("WEIGHT"),
              idmag = record_id("MAGNET"), idsub = record_id("SUBSHELL");
    const char* const above_lc = "Load case number above 10000 : ";
    const char* const above_tc = "Temp. case number above 5000: ";
    for (RecordCursor c = P.every(); c.next();) {
        const int id = c.id(), n = c.n();
        bool met = true; // false: a load case beyond the marks was reported
        if (id == idshell) {
            if (static_cast<int>(t.shlnod.size()) >= kShellList)
                return fail_with(LPU, {"More than 100 shell definitions"});
            t.shlnod.push_back(c.integer(1));
        } else if (id == idovl) {
            // The first value of the record is not part of the sum, so a record of 4 values adds
            // 3.
            w.overlap += n - 1;
        } else if (id == idchj) {
            if (static_cast<int>(t.jntnod.size()) >= kJointList)
                return fail_with(LPU, {"More than 1000 joint definitions"});
            // A record of fewer than 5 values takes the code of the CHJOINT record before it,
            // which is why lastjcode lives outside the loop. A fifth value of -5 gives 3, -101
            // gives 1 and any other number outside the listed ones gives 0.
            if (n >= 5) {
                const int x5 = c.integer(5);
                w.lastjcode = (x5 == -4 || x5 == -5 || x5 == -6) ? 3 : (x5 == -101 ? 1 : 0);
            }
            // Node and code are pushed together so that both lists keep the same length and order.
            t.jntnod.push_back(c.integer(1));
            t.jntcod.push_back(w.lastjcode);
        } else if (id == idbl) {
            // Counts the non-zero entries among values 3 to 8, so one record adds 0 to 6;
            // set_sizes turns the sum into constraint equations.
            for (int k = 3; k <= std::min(n, 8); ++k) w.blindp += c.real(k) != 0.0 ? 1 : 0;
        } else if (id == idbt) {
            const int tc = c.integer(1);
            met = !c.ok() || P.meet(c, tc, t.tpmark, kTempMarks, f.ntdist, above_tc);
        } else if (id == idamdl) {
            const int lc = c.integer(4);
            met = !c.ok() || P.meet(c, lc, t.ldmark, kLoadMarks, f.ndist, above_lc);
        } else if (in_set(loadx1, id)) {
            const int lc = c.integer(1);
            met = !c.ok() || P.meet(c, lc, t.ldmark, kLoadMarks, f.ndist, above_lc);
            if (id == idwave && c.rounded(2) == 7) w.irrwsw = 1; // type 1.1 is an Airy wave
            if (id == idvrk && n - 1 > w.mxvrk) w.mxvrk = n + 2;
        } else if (id == idbuoy) {
            // An empty BUOYANCY record is accepted and names no load case, so value 1 is asked for
            // when there is one.
            if (n >= 1) {
                const int lc = c.integer(1);
                met = !c.ok() || P.meet(c, lc, t.ldmark, kLoadMarks, f.ndist, above_lc);
            }
        } else if (id == idsub) {
            w.mxesub = std::max(w.mxesub, n - 1);
        } else if (id == idwp) {
            w.mxwipr = std::max(w.mxwipr, n - 1);
        } else if (id == idwc) {
            if (c.integer(2) <= 6) {
                if (n - 1 > w.lowlen) w.lowlen = n + 1;
            } else if (n - 1 > w.highlen) {
                w.highlen = n + 5;
            }
        } else if (id == idth) {
            m.MXTHST = std::max(m.MXTHST, n + 2);
        } else if (id == iddn || id == idde || id == iddg) {
            // Each result record takes its own n values and 3 words more. A DYNRES_E record of
            // type 12 stands for several channels; DynRes_Mult01 gives their words and number,
            // which are added on top of the record itself.
            w.dynwords += n + 3;
            const int k1 = c.integer(1);
            if (id == idde && k1 == 12) {
                int words = 0, chans = 0, e = 0;
                DynRes_Mult01(c, words, chans, LPU, e);
                if (e != 0) return StepEnd::failed;
                w.dynwords += words;
                P.kept.ndynres += chans;
                ++w.ndynrmlt;
            }
            if (id == iddg && (k1 == 7 || k1 == 8 || k1 == 11)) w.istobsh = 1;
        } else if (id == idgd) {
            w.groupsum += n;
        } else if (id == idfat) {
            // a record of fewer than 3 values names no node; one without any value is no record
            if (n < 1)
                return fail_with(LPU, {"Error during read of \"FATIGUE\" input",
                                       "Value no  1, the joint parameter, is missing"});
            // The first two values are not nodes. A record of 5 values adds 3 fatigue points, and
            // one of 1 or 2 values adds none instead of lowering the sum.
            w.nfatnp += std::max(n - 2, 0);
        } else if (id == idhc) {
            const int k2 = c.integer(2);
            if (k2 == 2 || k2 == 3) w.nwhydcof = n + 1;
        } else if (id == idgap) {
            // A short JOINTGAP record still takes one entry; from 3 values on it takes n - 2, so 3
            // values give 1 and 6 values give 4.
            w.ngap += n < 3 ? 1 : n - 2;
        } else if (id == idbid) {
            w.nwboimp += n + 1;
        } else if (id == idble) {
            w.nblade = std::max(w.nblade, c.integer(2));
        } else if (id == ideig) {
            // The -2 form gives its count in value 2 and twice that number is stored. The last
            // such record in the input sets MXEIG.
            if (c.integer(1) == -2) {
                // 64 bits: twice a large count is refused by name instead of wrapping
                m.MXEIG = P.to32(2 * std::int64_t{c.integer(2)}, "MXEIG");
                if (P.ierr != 0) return StepEnd::failed;
            }
        } else if (id == idf2s) {
            w.nwf2s += n + 1;
        } else if (id == idwgh) {
            if (c.integer(1) < 30) w.nwgh += n - 3;
        } else if (id == idmag) {
            if (c.integer(2) == 1) ++w.nmag;
        }
        if (!met) return StepEnd::reported;
        if (!c.ok()) return StepEnd::failed;
    }
    return StepEnd::next;
}

// Takes over the counts that ZEFKEY left in the structure record, into the same fields count_sesam
// fills, so that the later steps need not know the format. The material count is not read again
// here, because count_common_records has already added to it.
StepEnd read_zef_counts(CountingPass& P) {
    FormatCounts& f = P.fmt;
    if (!f.zef) return StepEnd::next;
    SizCtl& s = SIZCTL;
    s.NIMPG = P.get(key::NIMPG);
    s.NAMD = P.get(key::NAMD);
    s.NNP = P.get(key::NNP);
    f.ntrans = P.get(key::NTRANS);
    f.nlc = P.get(key::NLC);
    s.NECC = P.get(key::NECC);
    f.mxmada = P.get(key::MXMADA);
    f.nbeam = P.get(key::NBEAM);
    f.nsprng = P.get(key::NSPRNG);
    f.nquad = P.get(key::NQUAD);
    f.nel70 = P.get(key::NEL70);
    s.NNOD70 = P.get(key::NNOD70);
    s.LENS70 = P.get(key::LENS70);
    f.nshl3 = P.get(key::NSHL3);
    f.nshl4 = P.get(key::NSHL4);
    f.ntri6 = P.get(key::NTRI6);
    f.nbuoy = P.get(key::NBUOY);
    f.nbuoy4 = P.get(key::NBUOY4);
    f.nlinsp = P.get(key::NLINSP);
    f.ngeo = P.get(key::NGE);
    f.nelzon = P.get(key::NELZON);
    f.nnpzon = P.get(key::NNPZON);
    const int idoub = P.get(key::iDoubNod);
    if (P.ierr != 0) return StepEnd::failed;
    const int LPU = P.LPU;
    int ie = 0;
    // The error code is tested between the calls, so a later routine is not started on data that
    // an earlier one has rejected.
    ZEFMXX("UNITVEC", P.RW, P.IDFRST, P.IDLAST, LPU, ie);
    if (ie == 0) ZEFMXX("NODTRANS", P.RW, P.IDFRST, P.IDLAST, LPU, ie);
    if (ie != 0) return StepEnd::failed;
    // ZEFKEY has refused more nodes than the map holds
    ZEFNPX(P.RW, P.IDFRST, P.IDLAST, std::min(s.NNP, kNodeMap), P.tab.nodemap.data(), idoub, LPU, ie);
    if (ie == 0)
        ZEFMEL(P.tab.melcnt.data(), P.IDNOCC, P.RW, P.IDFRST, P.IDLAST, P.ISTART, kNodeMap, idoub, LPU, ie);
    return ie != 0 ? StepEnd::failed : StepEnd::next;
}

// Moves the 64-bit counts into the 32-bit size block and forms the totals. Both walks and
// read_zef_counts must be done by now. NNP is raised in place by the ice loads, so the step may
// run once per pass.
StepEnd set_sizes(CountingPass& P) {
    SizCtl& s = SIZCTL;
    FormatCounts& f = P.fmt;
    s.NBEAM = P.to32(f.nbeam, "NBEAM");
    s.NSPRNG = P.to32(f.nsprng, "NSPRNG");
    s.NQUAD = P.to32(f.nquad, "NQUAD");
    s.NEL70 = P.to32(f.nel70, "NEL70");
    s.NSHL3 = P.to32(f.nshl3, "NSHL3");
    s.NSHL4 = P.to32(f.nshl4, "NSHL4");
    s.NGE = P.to32(f.ngeo, "NGE");
    s.NLC = P.to32(f.nlc, "NLC");
    s.NTRANS = P.to32(f.ntrans, "NTRANS");
    // The ZEF counting names these in the structure record itself; a SESAM model's counts stood only
    // in the size block, so the model dump found no local systems, node transformations or
    // eccentricities to write.
    P.put(key::NLC, s.NLC);
    P.put(key::NTRANS, s.NTRANS);
    P.put(key::NECC, s.NECC);
    const int npdof = P.get(key::NPDOF);
    // Each non-zero BLINDP2 entry adds one constraint equation and 13 matrix words. With NPDOF 12
    // and 4 entries NCEQ is 16 and NMMCEQ is 12 + 52 = 64.
    s.NCEQ = P.to32(npdof + P.walk.blindp, "NCEQ");
    s.NMMCEQ = P.to32(npdof + 13 * P.walk.blindp, "NMMCEQ");
    if (P.ierr != 0) return StepEnd::failed;
    // The highest case number decides here. Case 0 leaves it at 0, so a model with loads in case 0
    // alone is refused as well.
    if (f.mxld < 1) return fail_with(P.LPU, {"No loadcases defined"}, "leaving PROPAR");
    // The tables are sized by the highest case number, not by the number of cases in use; the
    // latter goes to NLDCS1 and NTEMP1 below. Cases 1 and 50 give 50 here and 2 there.
    s.MXLDCS = s.NLDCS = s.NLCOMB = f.mxld;
    MAXDIM.MXLCMB = P.to32(std::int64_t{f.mxld} + 32, "MXLCMB");
    s.NOLBRA = P.to32(P.walk.overlap, "NOLBRA");
    s.NTRAN1 = s.NTRANS;
    // Sums the elements of all kinds. An ice load brings an element, a node and a geometry of its
    // own, so kept.nice enters this total and the two that follow.
    s.NEL = P.to32(f.nbeam + f.nsprng + s.NSHELL + f.nquad + f.nel70 + f.nshl3 + f.nshl4 + f.ntri6 + f.nbuoy +
                       f.nbuoy4 + f.nlinsp + f.ntype11 + P.kept.nice,
                   "NEL");
    s.NNP = P.to32(std::int64_t{s.NNP} + P.kept.nice, "NNP");
    s.NGE = P.to32(std::int64_t{s.NGE} + P.kept.nice, "NGE");
    s.NLDCS1 = f.ndist;
    s.NTEMP1 = f.ntdist;
    s.NLC1 = s.NLC;
    return P.ierr != 0 ? StepEnd::failed : StepEnd::next;
}

StepEnd check_commands(CountingPass& P) {
    int ie = 0;
    Chk_MixCmd(P.IDNOCC, P.lto, P.LPU, ie);
    return ie != 0 ? StepEnd::failed : StepEnd::next;
}

// Finds the largest number of elements that meet in one node. It comes after set_sizes, because it
// needs NNP and because the impact springs are added to the finished NEL.
StepEnd elements_per_node(CountingPass& P) {
    SizCtl& s = SIZCTL;
    if (P.fmt.zef) {
        s.MXELNP = P.get(key::MXELNP);
    } else {
        int mx = 0;
        for (int i = 0; i < std::min(s.NNP, kNodeMap); ++i) mx = std::max(mx, P.tab.melcnt[i]);
        s.MXELNP = mx;
    }
    if (P.count({"DYNIMPCT"}) > 0) {
        // An impact spring can be attached to the node that already has the most elements, so one
        // more place is needed.
        ++s.MXELNP;
        int ie = 0;
        const int nel0 = s.NEL;
        DSHKEY(P.IDFRST, P.IDLAST, P.RW, P.LPU, ie);
        if (ie != 0) return StepEnd::failed;
        // DSHKEY raises SIZCTL.NEL itself; the difference is the number of springs, which
        // connection_words needs for their nodes.
        P.kept.ndynimp = s.NEL - nel0;
    }
    return P.ierr != 0 ? StepEnd::failed : StepEnd::next;
}

// Turns the joint nodes into internal numbers, chooses the joint form and lets JNTKEY size the
// joints from the elements at each node. Without joints it leaves the sizes as they are and writes
// no named values.
StepEnd size_joints(CountingPass& P) {
    if (SIZCTL.NJOINT <= 0) return StepEnd::next;
    if (!to_internal(P, P.tab.jntnod, "Nonexistent joint capacity check node  ")) return StepEnd::reported;
    int jcode = 0;
    // The last positive code in input order wins: codes 3, 0, 1 give 1, and codes 3, 0, 0 give 3.
    for (int c : P.tab.jntcod)
        if (c > 0) jcode = c;
    const int jntform = P.get(key::JNTFORM);
    // Grouted members or joint options force form 1, next comes a positive JNTFORM from the
    // structure record, and the code from the CHJOINT records is the fallback.
    P.sz.ijform = P.kept.igrosw > 0 ? 1 : (jntform > 0 ? jntform : jcode);
    std::int32_t nmaprjnt = 0;
    int ie = 0;
    JNTKEY(P.tab.jntnod.data(), P.tab.melcnt.data(), P.sz.ijform, nmaprjnt, P.LPU, ie);
    P.sz.nmaprjnt = nmaprjnt;
    if (ie != 0) return fail_with(P.LPU, {"Error return from JNTKEY"});
    // the model phase reads the joint counts by name
    P.put(key::NJOINT, SIZCTL.NJOINT);
    P.put(key::NJNTNP, SIZCTL.NJNTNP);
    return P.ierr != 0 ? StepEnd::failed : StepEnd::next;
}

// The counterpart of size_joints for the shell list, sharing its node index and the same counts of
// elements per node.
StepEnd size_shells(CountingPass& P) {
    if (SIZCTL.NSHELL <= 0) return StepEnd::next;
    if (!to_internal(P, P.tab.shlnod, "Nonexistent shell node  ")) return StepEnd::reported;
    int ie = 0;
    UPKEY1(P.tab.shlnod.data(), P.tab.melcnt.data(), P.LPU, ie);
    if (ie != 0) return fail_with(P.LPU, {"Error return from UPKEY1"});
    // the model phase reads the shell-joint counts by name
    P.put(key::NSHELL, SIZCTL.NSHELL);
    P.put(key::NSURNP, SIZCTL.NSURNP);
    return P.ierr != 0 ? StepEnd::failed : StepEnd::next;
}

// Adds up the node lists of all elements, each kind with its number of nodes. It needs NSURNP and
// NJNTNP from the shell and joint steps and the impact springs from elements_per_node. Ten beams,
// 2 springs to ground and 3 quadrilateral plates take 20 + 2 + 12 = 34 words.
StepEnd connection_words(CountingPass& P) {
    SizCtl& s = SIZCTL;
    const FormatCounts& f = P.fmt;
    s.NWMNPC = P.to32(2 * f.nbeam + f.nsprng + s.NSHELL + s.NSURNP + 4 * f.nquad + s.NNOD70 + 3 * f.nshl3 +
                          4 * f.nshl4 + 2 * f.nelzon + 6 * f.ntri6 + f.nbuoy + 4 * f.nbuoy4 + 4 * f.nlinsp +
                          f.ntype11 + P.kept.nice + 2 * s.NJNTNP + // two nodes per joint element
                          2 * P.kept.ndynimp, // and per impact spring: the node lists have room for them
                      "NWMNPC");
    // One per element, except that the SHELL definitions counted in NEL are taken out and their
    // NSURNP entries put in their place.
    s.NROT = P.to32(std::int64_t{s.NEL} - s.NSHELL + s.NSURNP + f.nelzon, "NROT");
    return P.ierr != 0 ? StepEnd::failed : StepEnd::next;
}

// Asks the load services how much room their data takes. The services find units and sizes in
// loaunt by position, so the order of its eight entries must stay as it is. NEL and NNP have to be
// final for the structure, since they are passed along.
StepEnd load_special_data(CountingPass& P) {
    SizCtl& s = SIZCTL;
    const std::int64_t nelzon = P.fmt.nelzon;
    std::int32_t loaunt[8] = {P.get(key::LTI),
                              P.lto,
                              P.get(key::LWAVE1),
                              P.get(key::LWAVE2),
                              P.get(key::LWAVE3),
                              P.to32(nelzon + s.NEL, "NELLOA"),
                              P.to32(nelzon + s.NNP, "NNPLOA"),
                              P.niwork};
    const int LPU = P.LPU;
    int ie = 0;
    const int nwloa = ZERIN_SERVICE(P.SERVICES, LOASIZ)(P.RW, P.ISTART, LPU, loaunt, ie);
    const std::int32_t* icfile = ar_ref<std::int32_t>(P.IW, P.RW, "ICFILE").data();
    P.sz.nwwind = ZERIN_SERVICE(P.SERVICES, LoaSiz_Wind)(P.RW, icfile, P.ISTART, LPU, loaunt, ie);
    P.sz.nwice = ZERIN_SERVICE(P.SERVICES, LoaSiz_Ice)(P.RW, P.ISTART, LPU, ie);
    if (ie != 0 || P.ierr != 0) return StepEnd::failed;
    // Ten words per wave, current and wind entry come on top of what the services ask for. With
    // 500 words from LOASIZ, 2 entries, no wind words and still water the total is 500 + 20 + 0 +
    // 11 = 531.
    P.sz.nwwalo = P.to32(std::int64_t{nwloa} + 10LL * P.kept.nwmpwl + P.sz.nwwind +
                             (still_water_buoyancy(P) ? kStillWaterWords : 0),
                         "NWWALO");
    return StepEnd::next;
}

// Raises the room per geometry, material and element result to what the record kinds present need.
// MXGEPR must be settled first, because nxrelp is derived from it. MXELRE is added to in place, so
// the step may run once.
StepEnd parameter_capacities(CountingPass& P) {
    MaxDim& m = MAXDIM;
    if (P.count({"SURFARBI", "ARBITOPN"}) > 0) {
        m.MXGEPR = 1000;
        PTSTRU(P.MSTRU, key::MXGEPR, m.MXGEPR, P.LPU, P.ierr);
    }
    // Unlike the assignment above, this and the next case raise MXGEPR where it is too small, so
    // they cannot cut back the 1000 set for an arbitrary section.
    if (P.count({"COMPOSIT"}) > 0 && m.MXGEPR < 50) {
        m.MXGEPR = 50;
        PTSTRU(P.MSTRU, key::MXGEPR, m.MXGEPR, P.LPU, P.ierr);
    }
    if (P.count({"WINGPROF"}) > 0 && m.MXGEPR < 25) {
        m.MXGEPR = 25;
        PTSTRU(P.MSTRU, key::MXGEPR, m.MXGEPR, P.LPU, P.ierr);
    }
    int& nxrelp = P.sz.nxrelp;
    // With MXGEPR 25 this gives 51 values. The cases below take the larger need and do not add to
    // it, since they share the same room.
    if (P.get(key::ITPCAP) > 0) nxrelp = 2 * m.MXGEPR + 1;
    if (SIZCTL.IBPRES > 0) nxrelp = std::max(nxrelp, 7);
    if (P.kept.igrosw > 0) nxrelp = std::max(nxrelp, 30);
    // a spudcan keeps its path without iterations with the stored steps (restarts take it from there)
    if (P.count({"MSPUD", "SPUDMAT"}) > 0) nxrelp = std::max(nxrelp, 8);
    m.MXELRE += nxrelp;
    if (P.count({"DISCSOIL"}) > 0) m.MXMAPR = std::max(m.MXMAPR, 100);
    m.MXMAPR = std::max(m.MXMAPR, 3 * P.fmt.mxmada / 2);
    // A pile run writes the soil record of every curve material behind its points in the same row:
    // a curve of p points (its record gives MXMADA = 2p + 9) takes 8 + 2p words and its soil record up
    // to 2(p + 1) + 2 more (all points on the positive side, as in a Q-z curve, and the extension).
    if (P.count({"PILE"}) > 0 && P.fmt.mxmada >= 9) {
        // With MXMADA 29 the curve has p = 10 points and needs 8 + 20 + 22 + 2 = 52 words, more
        // than the 3 * 29 / 2 = 43 from the rule above. Below 9 the formula would give a negative
        // p, hence the test.
        const int p = (P.fmt.mxmada - 9) / 2;
        m.MXMAPR = std::max(m.MXMAPR, 8 + 2 * p + 2 * (p + 1) + 2);
    }
    return StepEnd::next;
}

// Sizes the stored time-series results. It uses MXELNP after the impact spring was added, NWMNPC
// from connection_words and the final MXGEPR, so it has to follow those steps.
StepEnd dynamic_result_storage(CountingPass& P) {
    const SizCtl& s = SIZCTL;
    LaterSizes& z = P.sz;
    // Each fatigue point takes 3 channels and 21 description words for each element that can meet
    // at its node. With 10 requested channels, 2 points and MXELNP 4 there are 10 + 24 = 34
    // channels, and the words grow by 168.
    z.z = P.kept.ndynres + 3LL * P.walk.nfatnp * s.MXELNP;
    z.wds = P.walk.dynwords + 21LL * P.walk.nfatnp * s.MXELNP;
    const std::int64_t mxdrpack = P.get(key::MXDRPACK);
    // 64 bits: the product of the pack size, the channels and the model size overflows 32 bits
    z.nwrwdynr = ((z.z + 1) * mxdrpack + 81 * z.z + z.wds + 9001) / 2 + 2LL * MAXDIM.MXGEPR * s.NGE +
                 3LL * s.NNP + 2LL * s.NEL + s.NWMNPC + 100000;
    return StepEnd::next;
}

// Finds how many result values one element stores. The services are called with null arrays and
// the word SIZE to get their number of values, and just for the features the model uses.
StepEnd element_result_channels(CountingPass& P) {
    const KeptCounts& k = P.kept;
    LaterSizes& z = P.sz;
    const int LPU = P.LPU;
    // Without shell elements or sub-shells nothing is stored for shells; with them it is 5 values,
    // or 23 as soon as there is one weld line.
    z.nereshl = (k.nsubsh == 0 && P.fmt.nshl3 + P.fmt.nshl4 == 0) ? 0 : (k.nweld > 0 ? 23 : 5);
    int ie = 0;
    if (k.nbladelm > 0) ZERIN_SERVICE(P.SERVICES, LOA_2001)(nullptr, nullptr, "SIZE", z.nereswin, LPU, ie);
    if (k.nsprdamp > 0) ZERIN_SERVICE(P.SERVICES, DMP_2001)(nullptr, nullptr, "SIZE", z.neresdmp, LPU, ie);
    if (k.nsprforc > 0 || k.ncontrol > 0)
        ZERIN_SERVICE(P.SERVICES, CTR_2001)(nullptr, nullptr, "SIZE", z.nerescte, LPU, ie);
    if (k.nice > 0) ZERIN_SERVICE(P.SERVICES, LOA_3002)(nullptr, nullptr, "SIZE", z.neresice, LPU, ie);
    if (P.get(key::iEresUSW) >= 1)
        ZERIN_SERVICE(P.SERVICES, ICEres_Zer)(nullptr, nullptr, "SIZE", z.nereszer, LPU, ie);
    if (ie != 0 || P.ierr != 0) return StepEnd::failed;
    z.nelres = z.nereshl + z.nereswin + z.neresdmp + z.nerescte + z.neresice + z.nereszer;
    z.nwmwlelm = std::int64_t{k.nweld} * P.get(key::MaxElLin) * P.get(key::MxWLELM);
    return StepEnd::next;
}

// Writes the values that must stand in the structure record before the pile sizing, because PILSIZ
// is handed that record and pile_capacities reads its results back from there.
StepEnd put_first_group(CountingPass& P) {
    const SizCtl& s = SIZCTL;
    const MaxDim& m = MAXDIM;
    const KeptCounts& k = P.kept;
    const LaterSizes& z = P.sz;
    const std::pair<ValueKey, std::int64_t> group[] = {
        {key::NELLOA, P.fmt.nelzon + s.NEL},
        {key::NNPLOA, P.fmt.nnpzon + s.NNP},
        {key::NELSUB, k.nsubsh},
        {key::NBLFIX, P.fmt.nblfix},
        {key::NWMPWL, k.nwmpwl},
        {key::NWWALO, z.nwwalo},
        {key::NLOHST, m.NLOHST},
        {key::MXWIPR, P.walk.mxwipr},
        {key::NXRELP, z.nxrelp},
        {key::NEL70, s.NEL70},
        {key::NNOD70, s.NNOD70},
        {key::NAMD, s.NAMD},
        {key::MXELNP, s.MXELNP},
        {key::MXMAPR, m.MXMAPR},
        {key::MXELRE, m.MXELRE},
        {key::NBEHIN, k.nbehin},
        {key::NmaPrJnt, P.sz.nmaprjnt}, // materials reserved per joint (0 without joints)
        {key::nDynRes, z.z},
        {key::NWMDYNR, z.wds},
        {key::NWRWDYNR, z.nwrwdynr},
        {key::MXLDCS, P.fmt.mxld},
    };
    // An error does not stop the loop; ierr is tested once after the writes, before the checks
    // that rely on these values.
    for (const auto& [name, value] : group) P.put(name, value);
    // the parameters of a sub-model: ten at least, as many as the longest SUBSHELL record gives
    if (k.nsubsh >= 1) P.put(key::MXESUB, std::max(10, P.walk.mxesub));
    if (P.ierr != 0) return StepEnd::failed;
    int ie = 0;
    Chk_WaLo(P.RW, P.ISTART, P.LPU, ie);
    if (ie == 0) PILSIZ(P.MSTRU, P.IDNOCC, P.RW, P.ISTART, P.LPU, ie);
    return ie != 0 ? StepEnd::failed : StepEnd::next;
}

// Adds the room for the pile elements and nodes. NEL and NNP stay as the counts of the structure,
// while NELSIZ and NNPSIZ are the capacities that include the zone and pile parts. NWMNPC and NROT
// are raised in place, so the step may run once.
StepEnd pile_capacities(CountingPass& P) {
    SizCtl& s = SIZCTL;
    MaxDim& m = MAXDIM;
    LaterSizes& z = P.sz;
    const std::int64_t nelpil = P.get(key::NELPIL), nnppil = P.get(key::NNPPIL);
    z.ngepil = P.get(key::NGEPIL);
    z.nmapil = P.get(key::NMAPIL);
    z.necpil = P.get(key::NECPIL);
    z.ntrpil = P.get(key::NTRPIL);
    // Read back because the record has been through PILSIZ since put_first_group wrote it, and the
    // value there is the one to go on with.
    s.MXELNP = P.get(key::MXELNP);
    z.nelsiz = s.NEL + P.fmt.nelzon + nelpil;
    z.nnpsiz = s.NNP + P.fmt.nnpzon + nnppil;
    z.mxgrup = 2 * z.necpil + P.kept.ngroupdef + P.kept.ntdset;
    // A pile element connects two nodes, so 5 pile elements add 10 words to the node lists, and 5
    // to NROT below.
    s.NWMNPC = P.to32(s.NWMNPC + 2 * nelpil, "NWMNPC");
    s.NROT = P.to32(s.NROT + nelpil, "NROT");
    // One table serves both kinds of coefficient record: the longer layout as it is, or 7 times
    // the larger of the short layout and the wind parameters. Lengths 40, 5 and 6 give max(40, 42)
    // = 42.
    z.mxcoefpr = std::max<std::int64_t>(P.walk.highlen, 7LL * std::max(P.walk.lowlen, P.walk.mxwipr));
    z.mxdmpdep = std::max(m.MXMAPR, m.MXTHST) + 2;
    m.MXLDS = std::max(m.MXLDS, m.NLOHST);
    return StepEnd::next;
}

// Writes the remaining counts and capacities once the pile sizes are known. Names in pairs such as
// NEL and NELSIZ hold the present count and the room to reserve, so an array must be sized by the
// second one.
StepEnd put_second_group(CountingPass& P) {
    const SizCtl& s = SIZCTL;
    const MaxDim& m = MAXDIM;
    const KeptCounts& k = P.kept;
    const WalkSums& w = P.walk;
    const LaterSizes& z = P.sz;
    const std::pair<ValueKey, std::int64_t> group[] = {
        {key::NEL, s.NEL},
        {key::NNP, s.NNP},
        {key::NMA, s.NMA},
        {key::NGE, s.NGE},
        {key::NECC, s.NECC},
        {key::NWMNPC, s.NWMNPC},
        {key::NTRANS, s.NTRANS},
        {key::NSHPCH, s.NSHPCH}, // the ship-impact readers find the curves by it
        {key::NELSIZ, z.nelsiz},
        {key::NNPSIZ, z.nnpsiz},
        {key::NGESIZ, s.NGE + z.ngepil},
        {key::NMASIZ, s.NMA + z.nmapil},
        {key::NECSIZ, s.NECC + z.necpil},
        {key::NTRSIZ, s.NTRANS + z.ntrpil},
        {key::NGPSIZ, z.ngepil},
        {key::NSI, k.nsi},
        {key::NELRES, z.nelres},
        {key::NNPRES, z.nereshl},
        {key::NSPRDAMP, k.nsprdamp},
        {key::nSprForc, k.nsprforc},
        {key::MXGRUP, z.mxgrup},
        {key::NwMMGNOD, z.mxgrup * z.nnpsiz},
        {key::NwMMGRUP, w.groupsum + k.ntdset},
        // 64 bits: groups times elements overflows 32 bits on large models
        {key::NwMEGR, z.mxgrup * z.nelsiz},
        {key::iFluInt, k.nfluint},
        {key::IFPIPE, k.nbelpr},
        {key::iNetDrag, k.nnetdr},
        {key::IRRWSW, w.irrwsw},
        {key::NFATNP, w.nfatnp},
        {key::iStoBsh, w.istobsh},
        {key::NVRKLOA, k.nvrk},
        {key::MXVRKLOA, w.mxvrk},
        {key::NwHydCof, w.nwhydcof},
        {key::nHydCof, k.nhydcof},
        {key::ITIM22, k.itim22},
        {key::nSesSet, k.ntdset},
        {key::nGapSpec, w.ngap},
        {key::NTHIST, m.NTHIST},
        {key::MXTHST, m.MXTHST},
        {key::NSHL3, s.NSHL3},
        {key::NSHL4, s.NSHL4},
        {key::IGROSW, k.igrosw},
        {key::NIMPG, s.NIMPG},
        {key::NLDCS, s.NLDCS},
        {key::JNTFORM, z.ijform},
        {key::NwBoImpD, w.nwboimp},
        {key::nRiser, k.nriser},
        {key::nCFDSect, k.ncfd},
        {key::nUsrPart, k.npart},
        {key::NIPRES, k.nipres},
        {key::nCoeff, k.ncoeff},
        {key::MxCoefPr, z.mxcoefpr},
        {key::NwMpWiLo, k.nwmpwilo},
        {key::NwWILO, z.nwwind},
        {key::nBlade, w.nblade},
        {key::nBladElm, k.nbladelm},
        {key::nEResShl, z.nereshl},
        {key::nEResWin, z.nereswin},
        {key::nEResDmp, z.neresdmp},
        {key::nEResCtr, z.nerescte},
        {key::nEResZer, z.nereszer},
        {key::nDampDep, k.ndampdep},
        {key::MxDmpDep, z.mxdmpdep},
        {key::nControl, k.ncontrol},
        {key::nIceLoad, k.nice},
        {key::NwIceLoa, z.nwice},
        {key::nEResIce, z.neresice},
        {key::MXEIG, m.MXEIG},
        {key::nWeldLin, k.nweld},
        {key::nF2Sdata, k.nf2s},
        {key::NwF2Sdat, w.nwf2s},
        {key::nDynrMlt, w.ndynrmlt},
        {key::nBoatImp, k.nbimp},
        {key::nDmpData, k.ndmpdata},
        {key::NWMWLELM, z.nwmwlelm},
        {key::nWghPack, w.nwgh},
        {key::nMag, w.nmag},
        {key::NwMagDat, (8LL * s.NNP + 100) * w.nmag},
        {key::nAccFld, k.naccfld},
        {key::nOccurs, k.noccur},
    };
    // The products in the list are formed in 64 bits and narrowed in put, so one that does not fit
    // is refused by name and the step ends as failed.
    for (const auto& [name, value] : group) P.put(name, value);
    return P.ierr != 0 ? StepEnd::failed : StepEnd::next;
}

} // namespace zerin::counting

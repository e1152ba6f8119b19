// The steps of the counting pass and what passes from one to the next. PROPAR keeps only their
// order and the failure protocol; each step reads what earlier steps left in the state, adds its
// own counts, and says whether the pass goes on.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "common/number_index.hpp"
#include "input/counting.hpp"
#include "input/record_cursor.hpp"
#include "platform/zeroed_table.hpp"

namespace zerin::counting {

/// Work-table sizes of the pass.
inline constexpr int kNodeMap = 200000;  // node map and element count per node
inline constexpr int kGeoList = 20000;   // distinct SESAM geometry numbers
inline constexpr int kLoadMarks = 10000; // load case numbers
inline constexpr int kTempMarks = 5000;  // temperature case numbers
inline constexpr int kJointList = 1000;  // CHJOINT records
inline constexpr int kShellList = 100;   // SHELL records

/// How a step ends.
enum class StepEnd {
    next,    // the pass goes on
    failed,  // the pass fails with its error line alone
    reported // the pass fails; the step has written its error line and message
};

/// Record counts taken once and used by later steps.
struct KeptCounts {
    int nbehin = 0, nfluint = 0, nbelpr = 0, nnetdr = 0, ntdset = 0, igrosw = 0, nriser = 0, ncfd = 0,
        npart = 0, nipres = 0, ncoeff = 0, nbladelm = 0, ndampdep = 0, ncontrol = 0, nice = 0, nweld = 0,
        nf2s = 0, nbimp = 0, naccfld = 0, noccur = 0;
    int ndynimp = 0; // two-node springs the DYNIMPCT records will add
    int itim22 = 0;  // the date stamp
    // model counts common to both formats, kept for the sizes
    int nsubsh = 0, nwmpwl = 0, nwmpwilo = 0, nsi = 0, nsprdamp = 0, nsprforc = 0, ngroupdef = 0, nvrk = 0,
        nhydcof = 0, ndmpdata = 0;
    std::int64_t ndynres = 0; // DYNRES records, then their channels
};

/// The pass's work tables (cleared at its start).
struct WorkTables {
    ZeroedTable<std::int32_t> nodemap = ZeroedTable<std::int32_t>(kNodeMap); // external number per node
    ZeroedTable<std::int32_t> melcnt = ZeroedTable<std::int32_t>(kNodeMap);  // elements per node
    std::vector<char> ldmark = std::vector<char>(kLoadMarks + 1, 0);         // load cases met
    std::vector<char> tpmark = std::vector<char>(kTempMarks + 1, 0);         // temperature cases met
    std::vector<std::int32_t> jntnod, jntcod; // joint nodes (internal after the joint step), joint codes
    std::vector<std::int32_t> shlnod;         // shell nodes (internal after the shell step)
    NumberIndex node_index;                   // external node number -> first internal number
    bool indexed = false;                     // node_index built
};

/// Element and model counts of the format (SESAM walk or ZEF counting), in 64 bits until sized.
struct FormatCounts {
    bool zef = false; // a NODE record exists
    int ngnode = 0;   // GNODE records
    int mxld = 0;     // largest load case number
    int ndist = 0;    // distinct load cases
    int ntdist = 0;   // distinct temperature cases
    std::int64_t ntype11 = 0, nbeam = 0, nsprng = 0, nquad = 0, nel70 = 0, nshl3 = 0, nshl4 = 0, ngeo = 0,
                 nlc = 0, ntrans = 0, ntri6 = 0, nbuoy = 0, nbuoy4 = 0, nlinsp = 0, nelzon = 0, nnpzon = 0;
    int mxmada = 0, nblfix = 0;
};

/// Sums of the common record walk.
struct WalkSums {
    std::int64_t overlap = 0, blindp = 0, dynwords = 0, groupsum = 0, nfatnp = 0, ngap = 0, nwboimp = 1,
                 nwf2s = 0, nwgh = 0;
    int irrwsw = 0, mxvrk = 0, mxwipr = 0, lowlen = 0, highlen = 0, istobsh = 0, nwhydcof = 0, nblade = 0,
        ndynrmlt = 0, nmag = 0, lastjcode = 0;
    int mxesub = 0; // values of the longest SUBSHELL record less one
};

/// Sizes of the later steps that the named-value groups put.
struct LaterSizes {
    int ijform = 0;                            // joint formulation
    int nmaprjnt = 0;                          // materials reserved per joint
    int nwwind = 0, nwice = 0;                 // wind and ice special-data words
    std::int32_t nwwalo = 0;                   // wave and wind special-data words
    int nxrelp = 0;                            // element parameters
    std::int64_t z = 0, wds = 0, nwrwdynr = 0; // dynamic-result channels, words and restart words
    int nereshl = 0, nereswin = 0, neresdmp = 0, nerescte = 0, neresice = 0, nereszer = 0, nelres = 0;
    std::int64_t nwmwlelm = 0; // weld-line element words
    std::int64_t nelsiz = 0, nnpsiz = 0, ngepil = 0, nmapil = 0, necpil = 0, ntrpil = 0, mxgrup = 0,
                 mxcoefpr = 0, mxdmpdep = 0;
};

/// What passes from one step of the counting pass to the next.
struct CountingPass {
    std::int32_t* IDNOCC;
    std::int32_t* IDFRST;
    const std::int32_t* IDLAST;
    std::int32_t* MSTRU;
    std::int32_t* IW;
    double* RW;
    int ISTART;
    const CountingServices& SERVICES;
    RecordStore store; // the record store for the cursors
    int LPU;
    int ierr = 0; // failed named-value operations, count lookups and sizes beyond 32 bits
    int bad = 0;  // stored values that were no 32-bit integers (every cursor of the pass counts here)
    int lto = 0, niwork = 0;
    KeptCounts kept{};
    WorkTables tab{};
    FormatCounts fmt{};
    WalkSums walk{};
    LaterSizes sz{};

    /// Records of the keywords KWS (GTNOCC; an unknown keyword counts in ierr).
    int count(std::initializer_list<const char*> KWS);
    /// Named integer NAME of MSTRU.
    int get(std::string_view NAME);
    /// Puts NAME, refused by name when beyond 32 bits.
    void put(std::string_view NAME, std::int64_t VALUE);
    /// VALUE as a 32-bit count; beyond 32 bits it is reported by NAME and counted in ierr.
    std::int32_t to32(std::int64_t VALUE, std::string_view NAME);
    /// Cursor over every stored record from ISTART.
    RecordCursor every();
    /// A load case K of the record REC met: the largest number raised, the mark set once; false after
    /// a report when K lies beyond the marks.
    bool meet(const RecordCursor& REC, int K, std::vector<char>& MARKS, int LIMIT, int& DISTINCT,
              const char* WHAT);
};

/// Screen unit, work-space size and ICFILE; the model counters to 0.
StepEnd read_units(CountingPass& P);
/// Record counts kept for later, the date stamp.
StepEnd count_kept_records(CountingPass& P);
/// ELASTIC records removed from the index, so that no later reader sees them.
StepEnd hide_elastic(CountingPass& P);
/// ZEF or SESAM; in a ZEF model the ZEF counting and its load cases.
StepEnd decide_format(CountingPass& P);
/// SESAM model: prescribed motion, mixing check, record counts and the SESAM record walk.
StepEnd count_sesam(CountingPass& P);
/// Model counts common to both formats.
StepEnd count_common_records(CountingPass& P);
/// The common record walk: shells, joints, constraints, load cases and special-data lengths.
StepEnd walk_common_records(CountingPass& P);
/// ZEF model: the counts of the ZEF counting read back, node map and element count per node.
StepEnd read_zef_counts(CountingPass& P);
/// Sizes of SIZCTL and MAXDIM from the counts; no load case fails the pass.
StepEnd set_sizes(CountingPass& P);
/// The forbidden-command check.
StepEnd check_commands(CountingPass& P);
/// Largest number of elements at a node; dynamic-impact sizing.
StepEnd elements_per_node(CountingPass& P);
/// Joint nodes to internal numbers and the joint sizing.
StepEnd size_joints(CountingPass& P);
/// Shell nodes to internal numbers and the shell sizing.
StepEnd size_shells(CountingPass& P);
/// Words of the element-node connection list and rotations.
StepEnd connection_words(CountingPass& P);
/// Words of wave, wind and ice special data from the load-type sizing.
StepEnd load_special_data(CountingPass& P);
/// Geometry, element and material parameter capacities.
StepEnd parameter_capacities(CountingPass& P);
/// Dynamic-result channels and words.
StepEnd dynamic_result_storage(CountingPass& P);
/// Element result channels of the result-channel groups.
StepEnd element_result_channels(CountingPass& P);
/// First group of named values; load-case kind check and pile sizing.
StepEnd put_first_group(CountingPass& P);
/// Capacities including piles.
StepEnd pile_capacities(CountingPass& P);
/// Second group of named values.
StepEnd put_second_group(CountingPass& P);

} // namespace zerin::counting

#include "records/idle_records.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "common/error_report.hpp"
#include "input/record_store.hpp"

namespace zerin {
namespace {

// A record and the records that make it act: it acts when the model has at least one of them.
struct IdleRule {
    const char* keyword;
    const char* partners[6]; // nullptr ends the list
    const char* acts;        // the kind of run or model it acts in, as the warning says it
};

constexpr const char* kSea =
    "models with sea records (WAVEDATA, CURRENT, FLUIDINT, BUOYANCY or SURFLEV)";

constexpr IdleRule kRules[] = {
    // the time integration of a dynamic run: a static run has no velocities, accelerations or damping
    {"CDYNPAR", {"DYNAMIC", "CDYNAMIC", nullptr}, "dynamic runs only (DYNAMIC or CDYNAMIC records)"},
    {"RAYLDAMP", {"DYNAMIC", "CDYNAMIC", nullptr}, "dynamic runs only (DYNAMIC or CDYNAMIC records)"},
    {"DAMPRATI", {"DYNAMIC", "CDYNAMIC", nullptr}, "dynamic runs only (DYNAMIC or CDYNAMIC records)"},
    {"SPRIDAMP", {"DYNAMIC", "CDYNAMIC", nullptr}, "dynamic runs only (DYNAMIC or CDYNAMIC records)"},
    {"INI_VELO", {"DYNAMIC", "CDYNAMIC", nullptr}, "dynamic runs only (DYNAMIC or CDYNAMIC records)"},
    // the system damping matrix joins the equations of motion only
    {"SYSDAMP", {"DYNAMIC", "CDYNAMIC", nullptr}, "dynamic runs only (DYNAMIC or CDYNAMIC records)"},
    // the channels of the .dyn file are written at the steps of a dynamic run
    {"DYNRES_N", {"DYNAMIC", "CDYNAMIC", nullptr}, "dynamic runs only (DYNAMIC or CDYNAMIC records)"},
    {"DYNRES_E", {"DYNAMIC", "CDYNAMIC", nullptr}, "dynamic runs only (DYNAMIC or CDYNAMIC records)"},
    {"DYNRES_G", {"DYNAMIC", "CDYNAMIC", nullptr}, "dynamic runs only (DYNAMIC or CDYNAMIC records)"},
    // records that act through another record
    {"DAMPDATA", {"ELEMDAMP", nullptr, nullptr}, "models whose ELEMDAMP records name its sets"},
    {"JNTCLASS", {"CHJOINT", nullptr, nullptr}, "models with joints (CHJOINT records)"},
    // the factor on the forces of an eigenvalue solution: a run that solves none writes none
    {"EIGFORCE", {"CBIFURC", "EIGENVAL", "BUCKMODE", nullptr},
     "runs with eigenvalue solutions (CBIFURC, EIGENVAL or BUCKMODE records)"},
    // the hydrodynamic data of the members: read by the sea loads only (waves, currents, the fluid
    // coupling, buoyancy, surface levels); wind and ice loads take coefficients of their own
    {"HYDROPAR", {"WAVEDATA", "CURRENT", "FLUIDINT", "BUOYANCY", "SURFLEV", nullptr}, kSea},
    {"M_GROWTH", {"WAVEDATA", "CURRENT", "FLUIDINT", "BUOYANCY", "SURFLEV", nullptr}, kSea},
    {"WAVE_INT", {"WAVEDATA", "CURRENT", "FLUIDINT", "BUOYANCY", "SURFLEV", nullptr}, kSea},
    {"CURRBLOC", {"WAVEDATA", "CURRENT", "FLUIDINT", "BUOYANCY", "SURFLEV", nullptr}, kSea},
};

// A record that names a time history (TIMEHIST) by its number: the value that holds the number, and
// the codes the record's other values must have for that form of the record to name one (value 0:
// no condition).
struct HistoryUse {
    const char* keyword;
    int value;              // the value holding the history number
    int when[2];            // values that select the form naming a history (0: none)
    double code[2];         // ... and the codes they must hold
};

// Every record that takes a history by its number. The loads of a case, wave, wind and ice cases
// among them, and the prescribed motions follow the history their case gets from LOADHIST; a
// CURRENT or CURRHIST holds its own (time, factor) pairs, and a CONTROL record drives springs by a
// controller, not a history.
constexpr HistoryUse kHistoryUses[] = {
    {"LOADHIST", 2, {0, 0}, {0, 0}},      // a load combination's (or case's) factor in time
    {"WINDHIST", 2, {0, 0}, {0, 0}},      // the wind's factor in one direction
    {"BUOYHIST", 1, {0, 0}, {0, 0}},      // the buoyancy's factor
    {"INTFLUID", 3, {0, 0}, {0, 0}},      // the filling degree of a member's contents
    {"DAMPRATI", 5, {0, 0}, {0, 0}},      // the damping ratios' factors
    {"DAMPRATI", 6, {0, 0}, {0, 0}},
    {"SPRIFORC", 3, {0, 0}, {0, 0}},      // a spring's applied force
    {"DAMPDEP", 2, {1, 0}, {1, 0}},       // dependency type 1: a damper parameter's factor
    {"TIMDEPMA", 1, {0, 0}, {0, 0}},      // a material's values in time
    {"WEIGHT", 2, {1, 0}, {50, 0}},       // option 50: the time a weight package is present
    {"MAGNET", 5, {2, 3}, {2, 21}},       // a magnet's dependency of type 21: its torque's factor
    {"MATERIAL", 7, {2, 0}, {12, 0}},     // a gap link's (type 12) or slack link's (type 13) length
    {"MATERIAL", 7, {2, 0}, {13, 0}},
};


// The TIMEHIST type that asks for the histories to be dumped: a request, not a history.
constexpr double kDumpRequest = 999.0;

// X as a whole number (within the round-off the record cursor allows); false when it has a fraction.
bool whole(double X, long long& N) {
    if (!std::isfinite(X) || std::fabs(X) > 2.0e9) return false;
    const double r = std::nearbyint(X);
    if (std::fabs(X - r) > 1.0e-9 * std::max(1.0, std::fabs(X))) return false;
    N = static_cast<long long>(r);
    return true;
}

// The history numbers that the records of kHistoryUses name.
std::set<long long> named_histories(const RecordStore& S) {
    std::set<long long> named;
    int ierr = 0; // values are read as reals: no cursor message
    for (const HistoryUse& u : kHistoryUses) {
        RecordCursor c(S, u.keyword, 0, ierr);
        while (c.next()) {
            bool form = c.has(u.value);
            for (int i = 0; i < 2 && form; ++i)
                if (u.when[i] > 0) form = c.has(u.when[i]) && c.real(u.when[i]) == u.code[i];
            long long h = 0;
            if (form && whole(c.real(u.value), h) && h >= 1) named.insert(h);
        }
    }
    return named;
}

// The warning lines for the TIMEHIST records whose number no record names.
void unused_history_lines(const RecordStore& S, std::vector<std::string>& LINES) {
    if (RecordCursor::count(S, "TIMEHIST") == 0) return;
    const std::set<long long> named = named_histories(S);
    int ierr = 0;
    RecordCursor c(S, "TIMEHIST", 0, ierr);
    while (c.next()) {
        long long h = 0;
        if (c.n() < 1 || !whole(c.real(1), h) || h < 1) continue; // refused by the history reader
        if (c.has(2) && c.real(2) == kDumpRequest) continue;
        if (named.count(h) > 0) continue;
        // the keywords of kHistoryUses, once each
        LINES.push_back(" *** WARNING: TIMEHIST " + std::to_string(h) +
                        " is named by no record that follows a time history");
        LINES.push_back("     (LOADHIST, WINDHIST, BUOYHIST, INTFLUID, DAMPRATI, SPRIFORC, DAMPDEP, TIMDEPMA,");
        LINES.push_back("     WEIGHT, MAGNET or a link MATERIAL): nothing follows it, and the run does not use it");
        if (std::string place = record_place(c.pos()); !place.empty()) LINES.push_back(place);
    }
}

// The warning lines for the JOINTGAP records at a node where no joint (CHJOINT, value 1) is: the gap
// is looked up by the joint at its node and brace. A fatigue joint (FATIGUE) reads the gaps at its
// own nodes, given in other forms: with FATIGUE records nothing is warned.
void idle_gap_lines(const RecordStore& S, std::vector<std::string>& LINES) {
    if (RecordCursor::count(S, "JOINTGAP") == 0 || RecordCursor::count(S, "FATIGUE") > 0) return;
    std::set<long long> joints;
    int ierr = 0;
    RecordCursor j(S, "CHJOINT", 0, ierr);
    while (j.next())
        if (long long node = 0; j.has(1) && whole(j.real(1), node)) joints.insert(node);
    RecordCursor c(S, "JOINTGAP", 0, ierr);
    while (c.next()) {
        long long node = 0;
        if (!c.has(2) || !whole(c.real(2), node) || joints.count(node) > 0) continue;
        LINES.push_back(" *** WARNING: JOINTGAP at node " + std::to_string(node) +
                        " acts in models with a joint at its node (CHJOINT records):");
        LINES.push_back("     this model has none there, and does not use it");
        if (std::string place = record_place(c.pos()); !place.empty()) LINES.push_back(place);
    }
}

} // namespace

std::vector<std::string> idle_record_lines(const RecordStore& S) {
    std::vector<std::string> lines;
    if (RecordCursor::count(S, "CRESTART") > 0) return lines;
    for (const IdleRule& r : kRules) {
        if (RecordCursor::count(S, r.keyword) == 0) continue;
        bool acts = false;
        for (const char* p : r.partners)
            if (p != nullptr && RecordCursor::count(S, p) > 0) acts = true;
        if (acts) continue;
        const std::string_view first = r.partners[0];
        const bool by_kind = first == "DYNAMIC";
        lines.push_back(std::string(" *** WARNING: ") + r.keyword + " acts in " + r.acts + ":");
        lines.push_back(by_kind ? "     this is a static run, which does not use it"
                                : "     this model has none, and does not use it");
    }
    idle_gap_lines(S, lines);
    unused_history_lines(S, lines);
    if (!lines.empty()) lines.insert(lines.begin(), "");
    return lines;
}

void Chk_IdleRecords(const RecordStore& S, int LPU) {
    const std::vector<std::string> lines = idle_record_lines(S);
    if (!lines.empty()) listing_and_screen(LPU, lines);
}

namespace {

void a_Chk_IdleRecords(ModelPhase& M) {
    Chk_IdleRecords(M.store(), M.LPU);
}

} // namespace

std::vector<InpproService> idle_record_routines() {
    return {{"Chk_IdleRecords", a_Chk_IdleRecords}};
}

} // namespace zerin

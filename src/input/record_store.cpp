#include "input/record_store.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "common/record_ids.hpp"
#include "common/value_ranges.hpp"
#include "input/expressions.hpp"
#include "input/line_reader.hpp"
#include "input/skipped_records.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "platform/views.hpp"

namespace zerin {

namespace {

constexpr int kHeadId = 15;  // HEAD: the three title lines
constexpr int kCzerinId = 2; // CZERIN: echoed with five values per continuation line
constexpr int kCnodesId = 4; // CNODES: echoed with three values per continuation line
constexpr int kTitleLength = 72;
constexpr int kLineLength = 132;

// -- the physical ranges of the spring, damper, joint, soil and control records --
// Their readers take the values as given: every value of these records keeps the magnitude band
// (a value whose square is still a real may overflow in the products of the model), and the values
// below keep the narrower range of their kind. They are checked as each record is stored, so the
// message names the record, its line and the value's place in it.
const char* const kBandRecords[] = {
    // springs, dampers, joints, piles and soil
    "SPRIDAMP", "DAMPDATA", "ELEMDAMP", "SYSDAMP", "MSPUD", "SPUDMAT", "SOILCHAR", "SOILDIAM", "DISCSOIL",
    "PILGROUP", "PILEGEO", "PILE_D-T", "PILE", "CHJOINT", "JNT_FORM", "JNTOPTIO", "JNTCLASS", "GROUTED",
    "SHELL", "SPRIFORC", "JOINTGAP", "SI_STIFF", "AMDSTIFF", "LINESPRI", "TEMPDEPY",
    // the control of the run: accuracies, iterations, steps, eigenvalues, restart, dynamics
    "CPROPAR", "CZERIN", "CPRAVAL", "CDYNAMIC", "CCOMB", "CNODES", "CSAVE", "CRESTART", "CPRINT", "CUNFAL",
    "CITER", "LITER", "DUMPWORK", "CBIFURC", "CMAXSTEP", "EIGENVAL", "CDYNPAR", "UTILFLAG", "TMPLOCON",
    "RAYLDAMP", "LUMPMASS", "POSTCOLL", "QUILMORE", "TIMEHIST", "LOADHIST", "MAXWAVE", "MAXWIND", "WAVMXSCL", "MAXICE",
    "INI_TIME", "INITEMP", "DAMPRATI", "EIGFORCE", "BUCKMODE", "ITERSKIP", "SWITCHES", "EQ_CORR", "FIRECHK",
    "WRUPDCOO", "MAXIMPAC", "MAXEVENT", "DISPMODE", "CHGCHILD", "INI_VELO",
    // materials no reader of the classic format takes, fracture parameters (a crack opening of 1e-300
    // broke a member as it yielded, without a word), sea data of every element, eccentricities, local
    // axes' vectors and prescribed motions (a value of 1e-300 would print without its exponent letter,
    // one of 1e300 as asterisks in the model's dump)
    "ELASTIC", "MFRACT", "M_GROWTH", "ECCENT", "UNITVEC", "NODEDISP", "NODEVELO", "NODEACC", "SOILDISP", "SOILACC", "BNDISPL",
    // the current's own history, its turn with depth and its field (a time or direction of 1e300 ran
    // to a wrong answer without a word)
    "CURRHIST", "CURDIROF", "CURFIELD",
    // the net drag's divisor and coefficients
    "NET_DRAG",
    // the tower and rotor parameters (a value of 1e300 printed as asterisks at status 0)
    "TOWERPAR"};
struct NarrowRange {
    const char* keyword;
    int first, last; // value positions; last 0: to the record's end
    ValueKind kind;
    int step = 1; // every STEP-th value from FIRST (2: the second value of each pair)
};
const NarrowRange kNarrowRanges[] = {
    {"SPRIDAMP", 2, 2, ValueKind::Damping},   // the dashpot coefficient
    {"DAMPDATA", 3, 0, ValueKind::Damping},   // dashpot coefficients, factors a and b of a M + b K
    {"JOINTGAP", 1, 1, ValueKind::Length},    // the gap between the braces
    {"TEMPDEPY", 3, 0, ValueKind::Factor, 2}, // the factor of each (temperature, factor) pair
    {"ELASTIC", 2, 2, ValueKind::Modulus},    // Young's modulus, Poisson's ratio, density
    {"ELASTIC", 3, 3, ValueKind::PoissonRatio},
    {"ELASTIC", 4, 4, ValueKind::Density},
    {"M_GROWTH", 2, 0, ValueKind::Thickness, 2}, // the thickness of each (z, thickness) pair
    {"NET_DRAG", 2, 3, ValueKind::Coefficient},  // the net drag's axial and transverse coefficients
};

// Values whose reader refuses them against a narrower range of its own, with its own message.
struct OwnCheck {
    const char* keyword;
    int position;
};
const OwnCheck kOwnChecks[] = {
    {"CDYNPAR", 1},  // alpha: between -1/3 and 0
    {"DAMPRATI", 3}, // the two frequencies: positive, in the band
    {"DAMPRATI", 4},
};

// The records above by identifier: whether each is one, its narrower ranges and own checks.
struct RangedRecords {
    std::vector<char> band = std::vector<char>(kRecordIndexSize + 1, 0);
    std::vector<std::pair<int, const NarrowRange*>> narrow; // (identifier, range)
    std::vector<std::pair<int, int>> own;                   // (identifier, value position)
};
const RangedRecords& ranged_records() {
    static const RangedRecords t = [] {
        RangedRecords r;
        for (const char* kw : kBandRecords) {
            const int id = record_id(kw);
            ZERIN_ASSERT(id > 0 && id <= kRecordIndexSize, "a ranged record is no record identifier");
            r.band[id] = 1;
        }
        for (const NarrowRange& n : kNarrowRanges) r.narrow.emplace_back(record_id(n.keyword), &n);
        for (const OwnCheck& o : kOwnChecks) r.own.emplace_back(record_id(o.keyword), o.position);
        return r;
    }();
    return t;
}

} // namespace

std::string ranged_record_fault(int ID, int N, const double* V) {
    const RangedRecords& t = ranged_records();
    if (ID <= 0 || ID > kRecordIndexSize || t.band[ID] == 0) return {};
    for (const auto& [id, r] : t.narrow) {
        if (id != ID) continue;
        for (int k = r->first; k <= (r->last == 0 ? N : std::min(r->last, N)); k += r->step)
            if (std::string f = value_range_fault(k, V[k - 1], r->kind); !f.empty()) return f;
    }
    for (int k = 1; k <= N; ++k) {
        const bool own = std::find(t.own.begin(), t.own.end(), std::pair{ID, k}) != t.own.end();
        if (std::string f = value_range_fault(k, V[k - 1], ValueKind::Magnitude); !own && !f.empty())
            return f;
    }
    return {};
}

namespace {

// -- the values a record's reader takes --
// Records of a fixed layout and the number of values their readers take (an element: its number,
// nodes, material, section, local system and one eccentricity per node).
const std::pair<const char*, int> kFixedLayouts[] = {
    {"NODE", 10},     {"NODELOAD", 8}, {"GRAVITY", 4},   {"BEAMLOAD", 10}, {"PRESSURE", 6},  {"NODEMASS", 7},
    {"ECCENT", 4},    {"UNITVEC", 4},  {"NODTRANS", 10}, {"PIPE", 6},      {"IHPROFIL", 12}, {"BOX", 8},
    {"GENBEAM", 10},  {"PLTHICK", 2},  {"LSECTION", 6},  {"GBEAMG", 14},   {"ELASTIC", 5},   {"SPRIDIAG", 7},
    {"SPRIFULL", 37}, {"BEAM", 8},     {"SPRNG2GR", 5},  {"MEMBRANE", 11}, {"QUADSHEL", 11}, {"TRISHELL", 9},
    {"TRISH6", 15},   {"SOLID8", 10},  {"BUOYELEM", 4},  {"BUOYELM4", 7},  {"LINESPRI", 7},  {"BLADE", 8},
    // control and time records, thermal loads: their optional values end the layout
    {"CMAXSTEP", 1},  {"CPRINT", 3},   {"CDYNPAR", 3},   {"DAMPRATI", 6},  {"DYNAMIC", 8},   {"STATIC", 7},
    {"EIGENVAL", 2},  {"BELTEMP", 5}};

struct TakenValues {
    int count = -1;      // values the reader takes; -1: not known
    bool padded = false; // a SESAM record: zeros after them fill its last line of four fields
};

// The values the reader of a record of identifier ID (values V[0..N-1]) takes: the fixed layouts
// above, and the records whose own values say how many follow (load groups, control-node triples,
// curve points, SESAM counts). A SESAM record with complex values (value 3 = 1) is left alone: its
// imaginary parts follow its real ones.
TakenValues taken_values(int ID, int N, const double* V) {
    struct Ids {
        std::vector<std::pair<int, int>> fixed;
        int czerin, cpraval, cdynamic, cnodes, hypelast, elplcurv, bemass1, bnload, bgrav, bnwalo, bewalo1,
            beuslo, gnode, gcoord, bnbcd, bnmass, hydropar, api_soil, pilegeo, pile_dt, soilchar, current,
            tempdepy, m_growth;
    };
    static const Ids ids = [] {
        Ids i;
        for (const auto& [kw, most] : kFixedLayouts) i.fixed.emplace_back(record_id(kw), most);
        i.czerin = record_id("CZERIN"), i.cpraval = record_id("CPRAVAL"), i.cdynamic = record_id("CDYNAMIC");
        i.cnodes = record_id("CNODES"), i.hypelast = record_id("HYPELAST"),
        i.elplcurv = record_id("ELPLCURV");
        i.bemass1 = record_id("BEMASS1"), i.bnload = record_id("BNLOAD"), i.bgrav = record_id("BGRAV");
        i.bnwalo = record_id("BNWALO"), i.bewalo1 = record_id("BEWALO1"), i.beuslo = record_id("BEUSLO");
        i.gnode = record_id("GNODE"), i.gcoord = record_id("GCOORD"), i.bnbcd = record_id("BNBCD");
        i.bnmass = record_id("BNMASS");
        i.hydropar = record_id("HYDROPAR"), i.api_soil = record_id("API_SOIL"), i.pilegeo = record_id("PILEGEO");
        i.pile_dt = record_id("PILE_D-T"), i.soilchar = record_id("SOILCHAR"), i.current = record_id("CURRENT");
        i.tempdepy = record_id("TEMPDEPY"), i.m_growth = record_id("M_GROWTH");
        return i;
    }();
    for (const auto& [id, most] : ids.fixed)
        if (id == ID) return {most, false};
    const auto v = [&](int k) { return k >= 1 && k <= N ? V[k - 1] : 0.0; };
    // a count read from the record: a whole number not below 0, else the reader refuses the record
    const auto count = [&](int k) {
        const double x = v(k);
        return x >= 0.0 && x <= 1.0e6 && x == std::floor(x) ? static_cast<int>(x) : -1;
    };
    const bool complex = v(3) == 1.0;
    // -- the load groups of the classic load-control records, the control nodes, curve points --
    if (ID == ids.czerin) return {N > 4 ? 4 + 5 * ((N - 4) / 5) : -1, false};
    if (ID == ids.cpraval || ID == ids.cdynamic) return {N > 4 ? 4 + 6 * ((N - 4) / 6) : -1, false};
    if (ID == ids.cnodes) return {N > 1 ? 1 + 3 * ((N - 1) / 3) : -1, false};
    if (ID == ids.hypelast || ID == ids.elplcurv || ID == ids.tempdepy)
        return {N > 1 ? 1 + 2 * ((N - 1) / 2) : -1, false};
    if (ID == ids.m_growth) return {N > 1 ? 2 * (N / 2) : -1, false}; // (z, thickness) pairs
    // -- hydrodynamic coefficients (the global form), soil materials, piles and soils, currents --
    if (ID == ids.hydropar) return {v(1) >= 0.0 ? 5 : -1, false};
    if (ID == ids.api_soil) return {v(2) == 3.0 ? 15 : 18, false}; // sand; clay (cyclic values after)
    if (ID == ids.pilegeo) return {v(2) == 2.0 && count(5) >= 1 ? 5 + 2 * count(5) : 4, false};
    if (ID == ids.pile_dt) return {N > 2 ? 2 + 4 * ((N - 2) / 4) : -1, false};
    if (ID == ids.soilchar && (v(2) == 1.0 || v(2) == 2.0)) {
        const int per = v(2) == 1.0 ? 5 : 3; // top, bottom and three curves, or an API_SOIL material
        return {N > 6 ? 6 + per * ((N - 6) / per) : -1, false};
    }
    if (ID == ids.current && N > 5) {
        // the profile's (z, factor) pairs, then 99999 and the history's (time, factor) pairs
        int taken = 5;
        bool history = false;
        for (int k = 6; k <= N;) {
            if (!history && v(k) == 99999.0) {
                history = true, taken = k++;
                continue;
            }
            if (k + 1 > N) break;
            taken = k + 1, k += 2;
        }
        return {taken, false};
    }
    // -- SESAM records --
    if (ID == ids.gnode || ID == ids.gcoord) return {4, true};
    if (ID == ids.bnbcd || ID == ids.bnmass) return {8, true};
    if (ID == ids.bgrav) return {7, true};
    if (ID == ids.bnload) return {complex ? -1 : 12, true};
    if (ID == ids.bnwalo && !complex && count(4) >= 0) return {4 + std::min(count(4), 6), true};
    if (ID == ids.bewalo1 && !complex && count(4) >= 1) return {5 + 4 * count(4), true};
    if (ID == ids.beuslo && !complex && count(6) >= 1) return {8 + count(6), true};
    if (ID == ids.bemass1 && count(4) >= 0) {
        // the old layout has one more value before the points
        const int first = v(5) > 0.001 && v(6) < v(5) - 1e-6 ? 6 : 5;
        return {first - 1 + 4 * count(4), true};
    }
    return {};
}

// The load-control records that ask for what they do not hold, with the lines that say so (empty
// when the record is sound): a count of control nodes (CNODES) that is negative or above the whole
// triples that follow it, a load-level head (CZERIN, CPRAVAL, CDYNAMIC) that declares more load
// combinations than whole groups follow it (typed so, or a file cut while it was written), and a
// time record (STATIC, DYNAMIC) whose end time is not after the end time before it (PREV, 0 before
// the first record; it moves to each time record's end time). Either would run no step of what it
// asks, or a step of no length.
std::vector<std::string> load_control_fault(int ID, int N, const double* V, double& PREV) {
    static const int czerin = record_id("CZERIN"), cpraval = record_id("CPRAVAL"),
                     cdynamic = record_id("CDYNAMIC"), stat = record_id("STATIC"), dyn = record_id("DYNAMIC"),
                     cnodes = record_id("CNODES");
    const auto v = [&](int k) { return k >= 1 && k <= N ? V[k - 1] : 0.0; };
    // the control nodes' count (the triples after it are counted, but a negative count is no count
    // of nodes the record could have meant)
    if (ID == cnodes && N >= 1) {
        if (v(1) < 0.0)
            return {"   Value no  1 =" + ed::E(v(1), 14, 5, 3, 1) +
                    " : the number of control nodes may not be negative"};
        // a count above the whole triples that follow: the record was cut, or a triple lost a value
        const int triples = (N - 1) / 3, rest = (N - 1) % 3;
        if (!(v(1) > triples) || !std::isfinite(v(1))) return {};
        std::vector<std::string> l{"   The record declares" + ed::I(static_cast<int>(std::min(v(1), 1.0e9)), 6) +
                                   " control nodes: it holds" + ed::I(triples, 4) +
                                   " whole triples (node, degree of freedom, weight)"};
        if (rest > 0) l.push_back("   Its last triple has" + ed::I(rest, 2) + " of its 3 values: the file may be cut");
        return l;
    }
    if (ID == czerin || ID == cpraval || ID == cdynamic) {
        const int group = ID == czerin ? 5 : 6;
        const int groups = N > 4 ? (N - 4) / group : 0, rest = N > 4 ? (N - 4) % group : 0;
        const double declared = v(1);
        // the head's two counts: load combinations and post-collapse steps (a negative count was
        // taken as none, the record then meaning something else than written)
        for (const auto& [k, what] : {std::pair{1, "load combinations"}, std::pair{2, "post-collapse steps"}})
            if (N >= k && v(k) < 0.0)
                return {"   Value no" + ed::I(k, 3) + " =" + ed::E(v(k), 14, 5, 3, 1) + " : the number of " +
                        what + " of the head may not be negative"};
        if (!(declared > groups) || !std::isfinite(declared)) return {};
        const std::string count = ed::I(static_cast<int>(std::min(declared, 1.0e9)), 6);
        std::vector<std::string> l{"   The head declares" + count + " load combinations: the record holds" +
                                   ed::I(groups, 4) + " whole groups of" + ed::I(group, 2) + " values"};
        if (rest > 0)
            l.push_back("   Its last group has" + ed::I(rest, 2) + " of its" + ed::I(group, 2) +
                        " values: the file may be cut");
        return l;
    }
    if ((ID != stat && ID != dyn) || N < 1) return {};
    const double before = PREV;
    PREV = v(1);
    if (v(1) > before || !std::isfinite(v(1))) return {};
    return {"   End time                      :" + ed::F(v(1), 14, 3),
            std::string(before > 0.0 ? "   End time of the record before :" : "   Start of the analysis         :") +
                ed::F(before, 14, 3),
            "   A time record must end after the one before it (the first one after time 0)"};
}

// -- where each stored record was read --
// One entry per record in store order: its position (rising: a store read again from an earlier
// position drops the entries from there on), the line of its keyword and its file. Three small
// words a record; the messages of the readers after the read-in look their record up here.
struct RecordLines {
    std::vector<std::int32_t> pos;
    std::vector<std::int32_t> line;
    std::vector<std::uint16_t> file; // index into files
    std::vector<std::uint16_t> id;   // identifier number
    std::vector<std::int32_t> key;   // first value when a whole number (kNoKey otherwise)
    std::vector<std::string> files;  // the files read, in order
    int current = 0;                 // the record a cursor stands on now (0: none)
};
RunBlock<RecordLines> RECLIN;

// The key of a record without a whole first value.
constexpr std::int32_t kNoKey = std::numeric_limits<std::int32_t>::min();

// A new file: the records READIN stores next were read from FILE.
void note_file(std::string_view file) {
    RECLIN->files.emplace_back(file);
}

// The record of identifier ID at P starts in line LINE of the last file noted.
void note_record(int p, int line, int id) {
    RecordLines& r = *RECLIN;
    if (!r.pos.empty() && p <= r.pos.back()) {
        const std::size_t keep =
            static_cast<std::size_t>(std::lower_bound(r.pos.begin(), r.pos.end(), p) - r.pos.begin());
        r.pos.resize(keep), r.line.resize(keep), r.file.resize(keep), r.id.resize(keep), r.key.resize(keep);
    }
    if (r.files.empty() || r.files.size() > 0xFFFF) return; // no file noted: nothing to say
    r.pos.push_back(p);
    r.line.push_back(line);
    r.file.push_back(static_cast<std::uint16_t>(r.files.size() - 1));
    r.id.push_back(static_cast<std::uint16_t>(id));
    r.key.push_back(kNoKey);
}

// The record at P, now complete, has N values, the first X: that is its key (an element's, node's
// or section's number) when whole.
void note_record_key(int p, int n, double x) {
    RecordLines& r = *RECLIN;
    if (r.pos.empty() || r.pos.back() != p || n < 1) return;
    if (x == std::trunc(x) && std::fabs(x) < 2.0e9) r.key.back() = static_cast<std::int32_t>(x);
}

void write(int lpu, std::string_view text) {
    if (lpu > 0) unit_write(lpu, text);
}

// Message and echo lines are assembled in one buffer kept from call to call: once it has grown to
// the longest line, a line costs no heap block. Each line is written before the next is begun.
std::string& line_buffer() {
    static std::string buffer;
    buffer.clear();
    return buffer;
}

// The parts as one line, in the line buffer.
template <class... Parts> std::string_view joined(const Parts&... parts) {
    std::string& line = line_buffer();
    (line.append(std::string_view(parts)), ...);
    return line;
}

// Writes the parts as one line on LPU (nothing when LPU <= 0).
template <class... Parts> void write_line(int lpu, const Parts&... parts) {
    if (lpu > 0) unit_write(lpu, joined(parts...));
}

// The text without its trailing blanks, in place. Item texts are blank-padded to 80 columns:
// whole words of eight blanks are passed over first, then single blanks. (Texts are far shorter
// than 2**32 characters.)
std::string_view trimmed(std::string_view s) {
    constexpr std::uint64_t kEightBlanks = 0x2020202020202020ULL;
    const char* text = s.data();
    std::size_t e = s.size();
    for (std::uint64_t w = 0; e >= 8; e -= 8) {
        std::memcpy(&w, &item_at(text, static_cast<unsigned>(e - 8)), sizeof w);
        if (w != kEightBlanks) break;
    }
    while (e > 0 && item_at(text, static_cast<unsigned>(e - 1)) == ' ') --e;
    return e == 0 ? std::string_view() : std::string_view(text, e);
}

// Four title characters held in the first bytes of a stored real, blanks after them.
double pack4(std::string_view text) {
    char bytes[sizeof(double)];
    std::memset(bytes, ' ', sizeof bytes);
    std::memcpy(bytes, text.data(), text.size() < 4 ? text.size() : 4);
    double v = 0.0;
    std::memcpy(&v, bytes, sizeof v);
    return v;
}

// The four title characters of a stored real, to OUT.
void unpack4(double v, char* out) {
    char bytes[sizeof(double)];
    std::memcpy(bytes, &v, sizeof bytes);
    std::memcpy(out, bytes, 4);
}

bool known(int id) {
    return id >= 1 && id <= kRecordIndexSize;
}

// The index entry of a known identifier (IDFRST, IDLAST).
int index_entry(const int* index, int id) {
    return item_at(index, static_cast<unsigned>(id - 1));
}

// The stored value at 1-based position P of RV, as RV[P - 1]: a position the store does not hold
// stays a report of the address sanitizer, even below the store. Read outside the fuzzer's
// comparison tracing (the view accessors' rule): the checks of the index run, untraced.
ZERIN_VIEW_ACCESS double stored_value(const double* RV, int p) {
    return RV[p - 1];
}

// Integer word of a stored record (identifier, count, key); -1 when it is no 32-bit integer.
int word(const Ref1<const double>& rv, int p) {
    std::int32_t n = 0;
    return nint_checked(rv(p), n) ? n : -1;
}

// Position after the record at P whose count is N. A negative count (no count: the store is
// broken there) is taken unsigned, so the position lies past any store and a walk ends at it: one
// test for both ends of a walk.
std::int64_t after(int p, int n) {
    return static_cast<std::int64_t>(p) + static_cast<std::uint32_t>(n) + 2;
}

// Record after the one at P, or 0 past LAST.
int next_record(const Ref1<const double>& rv, int p, int last) {
    const std::int64_t q = after(p, word(rv, p + 1));
    return q > last ? 0 : static_cast<int>(q);
}

// Search of the records of ID from the record at START (inclusive) to LAST for value VALNO == KEY.
// Each record's identifier and count are read once (the step to the next record uses the count),
// and a step that passes LAST (or a count that is no count) ends the search, so the loop tests no
// bound of its own.
int search(const Ref1<const double>& rv, int id, int key, int valno, int start, int last) {
    if (start == 0 || start > last) return 0;
    for (int p = start;;) {
        const int rid = word(rv, p);
        const int n = word(rv, p + 1);
        if (rid == id && n >= valno) {
            std::int32_t v = 0;
            if (nint_checked(rv(p + 1 + valno), v) && v == key) return p;
        }
        const std::int64_t q = after(p, n);
        if (q > last) return 0;
        p = static_cast<int>(q);
    }
}

// Extent of the store a walker may read: up to the last record of ID and its values.
std::int64_t walk_extent(const int* IDLAST, const double* RV, int id) {
    const int last = index_entry(IDLAST, id);
    std::int32_t n = 0;
    if (last <= 0 || !nint_checked(item_at(RV, static_cast<unsigned>(last)), n) || n < 0) return last + 1;
    return static_cast<std::int64_t>(last) + 1 + n;
}

// Next record of ID from the record at START (inclusive) to LAST; 0 when none.
int search_any(const Ref1<const double>& rv, int id, int start, int last) {
    if (start == 0 || start > last) return 0;
    for (int p = start;;) {
        if (word(rv, p) == id) return p;
        const int n = word(rv, p + 1);
        const std::int64_t q = after(p, n);
        if (q > last) return 0;
        p = static_cast<int>(q);
    }
}

// The first lines of a READIN error: the routine, the record's keyword, the line and the file.
void error_head(int lpu, std::string_view keyword, int line, std::string_view file) {
    write(lpu, "");
    write(lpu, "  *** ERROR IN READIN ***");
    write_line(lpu, "   Error during read of *", trimmed(keyword), "* in line", ed::I(line, 6), " of file ",
               file);
}

// Ew.d text of a stored value for the echo (E16.8 or E13.5). Echoed records repeat their values
// (zeros, equal coordinates and properties, the same numbers in record after record): the texts of
// recent values are kept, 64 per form, placed by a hash of the value's bits, and reused.
// A text is formatted in place in its slot: no heap block per value.
std::string_view echo_field(double v, int w, int d) {
    constexpr int kWidest = 16;
    struct Field {
        std::uint64_t bits = 0;
        int w = 0; // 0: no value kept here yet
        int d = 0;
        char text[kWidest];
    };
    constexpr int kFieldBits = 6;
    static Field kept[2][1 << kFieldBits];
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    Field& f = item_at(kept[w == 16 ? 0 : 1],
                       static_cast<unsigned>((bits * 0x9E3779B97F4A7C15ULL) >> (64 - kFieldBits)));
    if (f.w != w || f.bits != bits || f.d != d) {
        const int width = w < kWidest ? w : kWidest; // the echo's fields are 13 or 16 wide
        ed::E(f.text, v, width, d);
        f.bits = bits;
        f.w = width;
        f.d = d;
    }
    return std::string_view(f.text, static_cast<std::size_t>(f.w > 0 ? f.w : 0));
}

// True when the lines of a message for LPU would be dropped unread (the null device): the message
// is then not built, and one empty line is written in its stead, so that the unit's state and
// error check are those of the message's writes.
bool dropped(int lpu) {
    if (lpu <= 0 || !unit_discards(lpu)) return false;
    unit_write(lpu, {});
    return true;
}

} // namespace

void READIN(std::string_view FILNAM, int* IDNOCC, int* IDFRST, int* IDLAST, int& ISTORE, double* RV,
            int LASTRV, int IPRIN3, int& NLINES, int LPUSCR, int LPU, int LUNIT, int& IERR) {
    Ref1<double> rv(RV, LASTRV, "stored input records");
    Ref1<int> nocc(IDNOCC, kRecordIndexSize, "IDNOCC");
    Ref1<int> frst(IDFRST, kRecordIndexSize, "IDFRST");
    Ref1<int> last(IDLAST, kRecordIndexSize, "IDLAST");
    // The control file is read before the listing is opened: a message for the listing then goes
    // to the screen, since writing to the unit would create a stray "fort.N" nobody reads.
    const bool listing_open = LPU > 0 && unit_inquire(LPU).opened;
    const int lpu = listing_open ? LPU : LPUSCR;
    const std::string_view file = FILNAM.substr(0, FILNAM.find(' '));

    int cur = 0;       // identifier of the current record, 0 when none
    int rec = 0;       // its position
    int item = 0;      // items taken for it
    bool skip = false; // in a SESAM header record
    int stored = 0;    // lines of this file that belong to stored records
    bool full = false;
    // The keyword of the current record, looked up when a message first needs it and kept while
    // the record goes on (a record with many faulty items names it once per item).
    int keyword_id = -1;
    std::string keyword;
    auto cur_keyword = [&]() -> std::string_view {
        if (keyword_id != cur) {
            keyword = record_keyword(cur);
            keyword_id = cur;
        }
        return keyword;
    };
    // -- at a record's end: its values in their ranges, and values past those its reader takes said,
    // not dropped without a word --
    int rec_line = 0;   // line of the current record's keyword
    int unended_no = 0; // a last line without its line end: its number and text
    std::string unended;
    double time_before = 0.0; // end time of the last time record of the file
    auto record_end = [&]() {
        if (cur <= 0 || skip) return;
        if (const int n = static_cast<int>(rv(rec + 1)); n >= 1) note_record_key(rec, n, rv(rec + 2));
        if (const std::vector<std::string> f =
                load_control_fault(cur, static_cast<int>(rv(rec + 1)), &rv(rec + 2), time_before);
            !f.empty()) {
            for (const int u : {lpu, LPUSCR != lpu ? LPUSCR : 0}) {
                if (u <= 0 || dropped(u)) continue;
                error_head(u, cur_keyword(), rec_line, file);
                for (const std::string& l : f) write(u, l);
            }
            IERR -= 1;
            return;
        }
        if (const std::string f = ranged_record_fault(cur, static_cast<int>(rv(rec + 1)), &rv(rec + 2));
            !f.empty()) {
            if (!dropped(lpu)) {
                error_head(lpu, cur_keyword(), rec_line, file);
                write(lpu, f);
            }
            IERR -= 1;
        }
        {
            const int n = static_cast<int>(rv(rec + 1));
            const TakenValues t = taken_values(cur, n, &rv(rec + 2));
            const int most = t.count;
            if (most < 0 || n <= most) return;
            const double* values = &rv(rec + 2);
            if (t.padded && std::all_of(values + most, values + n, [](double x) { return x == 0.0; })) return;
            // on the listing (the screen while it is not open) and on the screen
            for (const int u : {lpu, LPUSCR != lpu ? LPUSCR : 0}) {
                if (u <= 0 || dropped(u)) continue;
                unit_write(u, "");
                write_line(u, "  *** WARNING **  ", trimmed(cur_keyword()), " record in line",
                           ed::I(rec_line, 6), " of file ", file, ":", ed::I(n, 4),
                           " values, its reader takes", ed::I(most, 3));
                write_line(u, "      value", ed::I(most + 1, 3), " =", ed::E(rv(rec + 2 + most), 14, 5, 3, 1),
                           n > most + 1 ? " and the values after it are" : " is", " not used");
            }
        }
    };
    // Where the store begins: its first record, or where this file's records begin when none is
    // stored yet (the store is one block from its start to its end mark). Only the overflow message
    // needs it, so the index is scanned then; records stored since entry lie above ISTORE at entry.
    const int entry_store = ISTORE;
    auto start = [&] {
        int p = entry_store;
        for (int k = 1; k <= kRecordIndexSize; ++k)
            if (frst(k) > 0 && frst(k) < p) p = frst(k);
        return p;
    };

    // The read-in space is bounded by the driver: a store that would pass it is an input error.
    // (room and put run for every value: inlined, the references they reach are not checked again
    // on every call by the undefined-behaviour sanitizer, a comparison a fuzzing build traces)
    auto room = [&](int words) __attribute__((always_inline)) {
        if (static_cast<std::int64_t>(ISTORE) + words + 1 <= LASTRV) return true;
        if (!full) {
            if (!dropped(lpu)) {
                error_head(lpu, cur_keyword(), RDRCTL.line_count, file);
                const std::int64_t space = static_cast<std::int64_t>(LASTRV) - start() + 1;
                write_line(lpu, "   The stored input records need more than the read-in space of",
                           ed::I(space, 11), " reals: give a larger work space");
            }
            IERR -= 1;
        }
        full = true;
        return false;
    };
    auto put = [&](double v) __attribute__((always_inline)) {
        rv(ISTORE) = v;
        ISTORE += 1;
        rv(rec + 1) += 1.0;
    };
    auto end_mark = [&]() {
        if (static_cast<std::int64_t>(ISTORE) + 1 > LASTRV) {
            room(0);
            return;
        }
        rv(ISTORE) = 0.0;
        rv(ISTORE + 1) = 0.0;
    };
    // The line read starts with a blank or a tab (a keyword starts in column 1).
    auto indented = []() {
        return !RDRCHR.raw_line.empty() && (RDRCHR.raw_line[0] == ' ' || RDRCHR.raw_line[0] == '\t');
    };
    auto count_line = [&]() {
        ++stored;
        ++NLINES;
        if (IPRIN3 == 0 && LPUSCR > 0 && (stored == 1 || stored % 100 == 0))
            WRSTLN(LPUSCR, joined("                reading  file  ", file, "  line ", ed::I(stored, 5)));
    };

    if (LUNIT <= 0) {
        end_mark();
        return;
    }
    note_file(file);
    INIFII(LUNIT, LPUSCR > 0 ? LPUSCR : lpu, IERR);

    // Item texts, sized once: a line takes its words without allocating.
    std::string w32(32, ' ');
    std::string w(80, ' ');
    std::string raw_title; // a title line as read
    while (!full) {
        FIINXL();
        if (FIISTS() != 0 || FIIATE()) break;
        const int line_no = RDRCTL.line_count;
        const int cut = RDRCTL.cut_column;
        if (unit_line_unended(LUNIT)) { // the file's last line, without its line end
            unended_no = line_no;
            unended = RDRCHR.input.substr(0, 60);
        }
        bool belongs = false;

        // -- a word first: a new record, a header record or an unknown word --
        const bool is_name = FIITKN();
        if (is_name || FIITKT()) {
            if (is_name)
                FIIVLN(w32);
            else
                FIIVLT(w32);
            const std::string_view word = std::string_view(w32).substr(0, 8);
            int k = 0;
            int e = 0;
            // Header records are skipped quietly with every line that belongs to them. On a unit
            // that drops its lines the lookup's message is not built: one empty line stands for it.
            const int id_lpu = skip ? -1 : lpu;
            const bool quiet = id_lpu > 0 && unit_discards(id_lpu);
            GTIDEN(word, k, quiet ? -1 : id_lpu, e);
            if (quiet && e != 0) unit_write(id_lpu, {});
            if (k > 0) {
                record_end();
                rec_line = line_no;
                skip = false;
                cur = 0;
                if (!room(2)) break;
                rec = ISTORE;
                note_record(rec, line_no, k);
                rv(rec) = k;
                rv(rec + 1) = 0.0;
                ISTORE += 2;
                last(k) = rec;
                if (frst(k) == 0) frst(k) = rec;
                nocc(k) += 1;
                cur = k;
                item = 0;
                belongs = true;
            } else if (e != 0 && cur != 0 && !skip && indented()) {
                // An indented line continues its record: a word first there is a mistyped or
                // non-numeric value, not a new keyword (keywords begin in column 1), and taking it
                // as one would drop the record's remaining values without a word.
                if (LPUSCR > 0 && !dropped(LPUSCR)) {
                    unit_write(LPUSCR, "");
                    write_line(LPUSCR, "  *** Continuation line", ed::I(line_no, 6),
                               " starts with a word: ", trimmed(w32));
                    write_line(LPUSCR, "      given under identificator   : ", cur_keyword());
                }
                if (listing_open && !dropped(LPU)) {
                    error_head(LPU, cur_keyword(), line_no, file);
                    write_line(LPU, "   Continuation line starts with a word : ", trimmed(w32));
                }
                IERR -= 1;
                cur = 0;
            } else {
                cur = 0;
                if (e == 0) {
                    skip = true;
                } else if (!skip) {
                    note_skipped_record(kUnknownKeywords, w32);
                    if (LPUSCR > 0 && !dropped(LPUSCR)) {
                        unit_write(LPUSCR, "");
                        write_line(LPUSCR, "  *** Unknown identificator: ", trimmed(w32));
                    }
                    if (listing_open && !dropped(LPU)) {
                        write(LPU, "");
                        write_line(LPU, " ****   ", word, "  Unknown identificator");
                        write(LPU, "");
                    }
                }
            }
        } else {
            // -- a number first: the line continues the current record (when there is one) --
            belongs = cur != 0 && reader_real_ahead();
        }
        if (!belongs) continue;

        if (cur == kHeadId) {
            // -- the title: columns 9 to 80 of this line and of the next two, as written --
            if (!room(54)) break;
            // the three lines are read first, then stored
            static_assert(kReaderMaxLine >= 8 + kTitleLength, "a read line holds a title line");
            char titles[3][kTitleLength];
            std::memcpy(titles[0], RDRCHR.raw_line.data() + 8, kTitleLength);
            count_line();
            for (int t = 1; t < 3; ++t) {
                reader_next_raw(raw_title, 80);
                std::memcpy(titles[t], raw_title.data() + 8, kTitleLength);
                count_line();
                // A title line that starts with a keyword in column 1 is most likely a record that a
                // HEAD of fewer than three lines has taken as its title: said, as it stays a title.
                const std::string_view first(raw_title.data(), std::min<std::size_t>(8, raw_title.size()));
                const std::size_t end = first.find(' ');
                int id = 0, ie = 0;
                if (!first.empty() && first[0] != ' ' && end != 0) GTIDEN(first.substr(0, end), id, -1, ie);
                if (id > 0 && ie == 0) {
                    const std::string_view word = first.substr(0, end);
                    for (const int u : {LPUSCR, listing_open ? LPU : -1}) {
                        if (u <= 0 || dropped(u)) continue;
                        unit_write(u, "");
                        write_line(u, "  *** WARNING: HEAD takes the line", ed::I(RDRCTL.line_count, 6),
                                   " as title line", ed::I(t + 1, 2), "; it starts with the keyword ", word);
                        write_line(u, "      A HEAD record is three lines: the keyword's line and two more");
                    }
                }
            }
            for (const char* t : titles)
                for (int c = 0; c < kTitleLength; c += 4) put(pack4(std::string_view(t + c, 4)));
            // The title is complete: a line of numbers after it would start the title again.
            cur = 0;
            continue;
        }

        // -- the values of the line --
        while (!FIIATL()) {
            ++item;
            double v = 0.0;
            if (FIITKI()) {
                v = FIIVLI();
            } else if (FIITKR()) {
                v = FIIVLR();
            } else if (const bool name = FIITKN(); name || reader_take_text_after_refusals()) {
                if (name)
                    FIIVLN(w);
                else
                    FIIVLT(w);
                int perr = 0;
                // the item's own characters (the padding after them is blank)
                const std::string_view text = trimmed(std::string_view(w).substr(0, reader_last_fit()));
                v = CPar2N(cur, text, item, perr);
                if (perr != 0) {
                    IERR -= 1;
                    if (LPUSCR > 0 && !dropped(LPUSCR)) {
                        unit_write(LPUSCR, "");
                        write_line(LPUSCR, "  *** Unknown parameter no", ed::I(item, 2), "      : ", text);
                        write_line(LPUSCR, "      given under identificator   : ", cur_keyword());
                    }
                    // the cause in the listing too: the run's end points there
                    if (listing_open && !dropped(LPU)) {
                        error_head(LPU, cur_keyword(), line_no, file);
                        write_line(LPU, "   Unknown parameter no", ed::I(item, 2), "      : ", text);
                    }
                    continue;
                }
            } else {
                break;
            }
            if (!room(1)) break;
            put(v);
        }
        if (full) break;
        count_line();
        if (cut > 0) {
            // Text beyond column 132 is never read: say so instead of losing its values.
            if (!dropped(lpu)) {
                error_head(lpu, cur_keyword(), line_no, file);
                write_line(lpu, "   Text after column", ed::I(kLineLength, 4), " is not read");
            }
            IERR -= 1;
        }
    }
    if (!full) record_end();
    // a last line without its line end: the file may have been cut inside its last value
    if (unended_no > 0)
        for (const int u : {lpu, LPUSCR != lpu ? LPUSCR : 0}) {
            if (u <= 0 || dropped(u)) continue;
            unit_write(u, "");
            write_line(u, "  *** WARNING **  The last line of file ", file,
                       " has no line end: the file may be cut");
            write_line(u, "      line", ed::I(unended_no, 6), " : ", trimmed(unended));
        }
    end_mark();
}

RecordOrigin record_origin(int IPOS) {
    const RecordLines& r = *RECLIN;
    const auto at = std::lower_bound(r.pos.begin(), r.pos.end(), IPOS);
    if (at == r.pos.end() || *at != IPOS) return {};
    const std::size_t k = static_cast<std::size_t>(at - r.pos.begin());
    return {r.files[r.file[k]], r.line[k], r.id[k]};
}

void note_current_record(int IPOS) {
    RECLIN->current = IPOS;
}

std::string current_record_place(int ID) {
    const int p = RECLIN->current;
    if (p <= 0 || ID <= 0 || record_origin(p).id != ID) return {};
    return record_place(p);
}

std::string record_place(int IPOS) {
    const RecordOrigin o = record_origin(IPOS);
    if (o.line <= 0) return {};
    std::string s = "   The record is in line" + ed::I(o.line, 6);
    if (!o.file.empty()) s.append(" of file ").append(o.file);
    return s;
}

std::vector<std::string> keyed_record_places(const std::vector<std::string_view>& KEYWORDS, int KEY,
                                             int MOST) {
    std::vector<int> ids;
    for (const std::string_view k : KEYWORDS)
        if (const int id = record_id(k); id > 0) ids.push_back(id);
    std::vector<std::string> places;
    const RecordLines& r = *RECLIN;
    for (std::size_t k = 0; k < r.pos.size() && static_cast<int>(places.size()) < MOST; ++k)
        if (r.key[k] == KEY && std::find(ids.begin(), ids.end(), r.id[k]) != ids.end())
            if (std::string place = record_place(r.pos[k]); !place.empty()) places.push_back(std::move(place));
    return places;
}

std::string first_record_place(std::string_view KEYWORD) {
    const int id = record_id(KEYWORD);
    const RecordLines& r = *RECLIN;
    for (std::size_t k = 0; id > 0 && k < r.pos.size(); ++k)
        if (r.id[k] == id) return record_place(r.pos[k]);
    return {};
}

void NXIDRC(int ID, const int* IDFRST, const int* IDLAST, const double* RV, int& IPOS) {
    if (!known(ID)) {
        IPOS = 0;
        return;
    }
    if (IPOS == 0) {
        IPOS = index_entry(IDFRST, ID);
        return;
    }
    const int last = index_entry(IDLAST, ID);
    if (IPOS >= last) {
        IPOS = 0;
        return;
    }
    const Ref1<const double> rv(RV, walk_extent(IDLAST, RV, ID), "stored input records");
    IPOS = search_any(rv, ID, next_record(rv, IPOS, last), last);
}

void FNDREC(int ID, int KEY, const int* IDFRST, const int* IDLAST, const double* RV, int& IPOS) {
    if (!known(ID) || index_entry(IDFRST, ID) == 0) {
        IPOS = 0;
        return;
    }
    const int last = index_entry(IDLAST, ID);
    const Ref1<const double> rv(RV, walk_extent(IDLAST, RV, ID), "stored input records");
    const int start = IPOS == 0 ? index_entry(IDFRST, ID) : next_record(rv, IPOS, last);
    IPOS = search(rv, ID, KEY, 1, start, last);
}

void FNDRCW(int ID, int KEY, const int* IDFRST, const int* IDLAST, const double* RV, int& IPOS) {
    if (!known(ID) || index_entry(IDFRST, ID) == 0) {
        IPOS = 0;
        return;
    }
    const int first = index_entry(IDFRST, ID);
    const int last = index_entry(IDLAST, ID);
    const Ref1<const double> rv(RV, walk_extent(IDLAST, RV, ID), "stored input records");
    const int start = IPOS == 0 ? first : next_record(rv, IPOS, last);
    int p = search(rv, ID, KEY, 2, start, last);
    if (p == 0 && start != first) p = search(rv, ID, KEY, 2, first, last);
    IPOS = p;
}

void ECCO(const double* RV, int ISTART, int LPU, int& IERR) {
    IERR = 0;
    auto val = [RV](int p) { return stored_value(RV, p); };
    int p = ISTART;
    std::string name(8, ' ');
    int named_id = 0; // the identifier whose keyword NAME holds (0: none yet)
    // On a unit that drops its lines the echo is still formatted, but only its first line is
    // written (as an empty one): the unit's state and error check are those of all its writes.
    const bool gone = LPU > 0 && unit_discards(LPU);
    bool wrote = false;
    auto emit = [&](std::string_view line) {
        if (!gone) {
            write(LPU, line);
        } else if (!wrote) {
            unit_write(LPU, {});
            wrote = true;
        }
    };
    for (;;) {
        std::int32_t id = 0;
        std::int32_t n = 0;
        if (!nint_checked(val(p), id) || !nint_checked(val(p + 1), n) || n < 0) {
            IERR = -1;
            return;
        }
        if (id == 0) return;
        // consecutive records of one identifier (the usual order) look their keyword up once
        if (id != named_id) {
            int gerr = 0;
            GTCHID(id, name, LPU, gerr);
            if (gerr != 0 || id < 0) {
                IERR = -1;
                return;
            }
            named_id = id;
        }
        const int v1 = p + 2; // first value
        if (id == kHeadId) {
            // the stored characters of each title line, as many as were stored
            char titles[3][kTitleLength];
            std::size_t used[3] = {0, 0, 0};
            for (int k = 0; k < n && k < 54; ++k) {
                unpack4(val(v1 + k), titles[k / 18] + used[k / 18]);
                used[k / 18] += 4;
            }
            const std::string_view indent = "         ";
            emit(joined(" ", name, std::string_view(titles[0], used[0])));
            emit(joined(indent, std::string_view(titles[1], used[1])));
            emit(joined(indent, std::string_view(titles[2], used[2])));
        } else {
            // first line: at most FIRST values (E16.8); then PER values a line, E16.8 or E13.5
            int first = 4;
            int per = 4;
            int width = 16;
            int digits = 8;
            if (id == kCzerinId) {
                per = 5;
                width = 13;
                digits = 5;
            } else if (id == kCnodesId) {
                first = 1;
                per = 3;
            }
            std::string& line = line_buffer();
            line.append(" ").append(name);
            for (int k = 0; k < n && k < first; ++k) line.append(echo_field(val(v1 + k), 16, 8));
            emit(line);
            for (int k = first; k < n; k += per) {
                line.assign(9, ' ');
                for (int j = k; j < n && j < k + per; ++j)
                    line.append(echo_field(val(v1 + j), width, digits));
                emit(line);
            }
        }
        p = v1 + n;
    }
}

} // namespace zerin

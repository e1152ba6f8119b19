#include "records/prescribed_motion.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/error_report.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "common/number_index.hpp"
#include "common/time_history.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "records/record_conventions.hpp"
#include "workarray/array_access.hpp"
#include "workarray/workarray_value_keys.hpp"

namespace zerin {
namespace {

enum Kind { kDisplacement = 1, kVelocity = 2, kAcceleration = 3 };

// the families in the order a load case takes them; the node families by kind first
constexpr std::string_view kAllFamilies[] = {"NODEDISP", "NODEVELO", "NODEACC",
                                             "SOILDISP", "SOILACC",  "BNDISPL"};

const std::string kLoadCase = "   Load Case Number                : ";
const std::string kNode = "   Node      Number                : ";

// One run of PROPDI: the tables it fills and the fault forms it writes.
struct Packer {
    const RecordStore& S;
    int NLDCS;
    Ref1<std::int32_t> MPMPPD;
    Ref1<std::int32_t> MPPRDI;
    std::int64_t MXPRDI;
    Ref1<double> PREDIS;
    std::int64_t MXPRED;
    int LPU;
    int& IERR;

    // The error line, the read-error header of KEYWORD and the details; the flag set.
    void fail(std::string_view KEYWORD, std::initializer_list<std::string> DETAILS) {
        error_in(LPU, "PROPDI");
        read_error(LPU, KEYWORD, DETAILS);
        IERR = -1;
    }
    // The error line alone.
    void fail_alone() {
        error_in(LPU, "PROPDI");
        IERR = -1;
    }
    void mixed_kinds(std::string_view KEYWORD, int L) {
        fail(KEYWORD, {"   Prescribed displacement, velocity or acceleration",
                       "   can NOT be specified with same Load Case Number",
                       value_line("   Occured for Load Case Number              : ", L)});
    }
    void illegal_code(std::string_view KEYWORD, int CODE, int L, const int* NODE) {
        if (NODE != nullptr)
            fail(KEYWORD, {value_line("   Illegal Constraint Dof Code     : ", CODE),
                           value_line(kLoadCase, L), value_line(kNode, *NODE)});
        else // a soil record names no node
            fail(KEYWORD,
                 {value_line("   Illegal Constraint Dof Code     : ", CODE), value_line(kLoadCase, L)});
    }
    void inconsistent(std::string_view KEYWORD, int L, const int* NODE) {
        if (NODE != nullptr)
            fail(KEYWORD, {"   Inconsitency betwwen Dof code and data specified", value_line(kLoadCase, L),
                           value_line(kNode, *NODE)});
        else
            fail(KEYWORD, {"   Inconsitency betwwen Dof code and data specified", value_line(kLoadCase, L)});
    }

    // Appends one entry of load case L; false (fault written) when the room counted for the
    // tables is used up.
    bool store(std::string_view KEYWORD, int L, int NODE, int KIND, int* FLAGS, int COUNT,
               const double* VALUES) {
        FLAGS[6] = KIND;
        FLAGS[7] = FLAGS[8] = 0;
        int code = 0, ndig = 9;
        DIGINT(FLAGS, code, 1, ndig);
        const int e = MPMPPD(L + 1);
        const int p = MPPRDI(e);
        if (e + 1 > MXPRDI || std::int64_t{p} + COUNT + 1 > MXPRED) {
            fail(KEYWORD, {"   More prescribed data than counted for the tables",
                           value_line("   Occured for Load Case Number              : ", L)});
            return false;
        }
        PREDIS(p) = NODE;
        PREDIS(p + 1) = code;
        for (int k = 0; k < COUNT; ++k) PREDIS(p + 1 + k + 1) = VALUES[k];
        MPMPPD(L + 1) = e + 1;
        MPPRDI(e + 1) = p + COUNT + 2;
        return true;
    }
};

// The up to six values of a record from value FIRST on (0 beyond the record).
std::array<double, 6> six_from(const RecordCursor& c, int FIRST) {
    std::array<double, 6> v{};
    for (int k = 0; k < 6; ++k) v[k] = c.real(FIRST + k);
    return v;
}

// Every record of the six kinds must name a load case 1 .. NLDCS: one outside would never be
// found by the case loop and its motion would be lost without a word.
bool cases_in_range(Packer& P) {
    const int start = P.IERR;
    for (std::string_view kw : kAllFamilies) {
        RecordCursor c(P.S, kw, P.LPU, P.IERR);
        while (c.next()) {
            const int L = c.integer(1);
            if (P.IERR != start) return false;
            if (c.n() < 1 || L < 1 || L > P.NLDCS) {
                P.fail(kw, {value_line("   Illegal Load Case Number          : ", L)});
                return false;
            }
        }
    }
    return true;
}

} // namespace

void PDIDOF(int ICODE, const double* NEXT, int* FLAGS, int& COUNT, double* VALUES) {
    std::fill(FLAGS, FLAGS + 9, 0);
    std::fill(VALUES, VALUES + 6, 0.0);
    double slot[6] = {};
    COUNT = 0;
    int digits[6] = {}, ndig = 6, code = ICODE;
    if (ICODE < 0 || ICODE > 999999) { // a seventh digit or a sign names no degree of freedom
        COUNT = -1;
        return;
    }
    DIGINT(digits, code, 2, ndig);
    for (int d : digits) {
        if (d == 0) continue;
        if (d > 6 || FLAGS[d - 1] != 0) {
            COUNT = -1;
            return;
        }
        FLAGS[d - 1] = 1;
        slot[d - 1] = NEXT[COUNT];
        ++COUNT;
    }
    int k = 0;
    for (int d = 0; d < 6; ++d)
        if (FLAGS[d] != 0) VALUES[k++] = slot[d];
}

void PDISOI(int NNP, Ref1<const std::int32_t> MSOILN, Ref1<const double> TCOORD, double Z_Mud, int ITYPE,
            double A, double B, int& COUNT, std::int32_t* NODES, int ROOM) {
    COUNT = 0;
    if (!MSOILN) return;
    const int mark = nint_code(A);
    for (int i = 1; i <= NNP; ++i) {
        if (MSOILN(i) == 0) continue;
        bool take = false;
        if (ITYPE == 1) {
            const double d = TCOORD(3 * (i - 1) + 3) - Z_Mud;
            take = B <= d && d <= A;
        } else if (ITYPE == 2) {
            take = MSOILN(i) == mark;
        }
        if (!take) continue;
        if (COUNT < ROOM) NODES[COUNT] = i;
        ++COUNT;
    }
}

void PDIBND(const std::int32_t* IBOUN, const double* V7, int* FLAGS, int& COUNT, double* VALUES) {
    std::fill(FLAGS, FLAGS + 9, 0);
    std::fill(VALUES, VALUES + 6, 0.0);
    COUNT = 0;
    for (int k = 0; k < 6; ++k)
        if (IBOUN[k] == 2) {
            FLAGS[k] = 1;
            VALUES[COUNT++] = V7[k];
        }
}

void PDiBOU(Ref1<const std::int32_t> MPMPPD, Ref1<const std::int32_t> MPPRDI, Ref1<const double> PREDIS,
            int NLDCS, int NNP, Ref1<std::int32_t> NBOUN, int LPU, int& IERR) {
    (void)LPU;
    (void)IERR; // the entries were checked when they were stored: nothing to report
    for (int L = 1; L <= NLDCS; ++L)
        for (int e = MPMPPD(L); e < MPMPPD(L + 1); ++e) {
            const int p = MPPRDI(e);
            const int node = nint_code(PREDIS(p));
            int code = nint_code(PREDIS(p + 1)), digits[9] = {}, ndig = 9;
            ZERIN_REQUIRE(node >= 1 && node <= NNP, "prescribed entry with a node outside the model");
            DIGINT(digits, code, 2, ndig);
            for (int k = 0; k < 6; ++k)
                if (digits[k] == 1) NBOUN(6 * (node - 1) + k + 1) = 2;
        }
}

void PROPDI(const RecordStore& S, int NLDCS, Ref1<const std::int32_t> MNPEX, int NNP,
            Ref1<std::int32_t> NBOUN, Ref1<std::int32_t> MPMPPD, Ref1<std::int32_t> MPPRDI,
            std::int64_t MXPRDI, Ref1<double> PREDIS, std::int64_t MXPRED, Ref1<const std::int32_t> MSOILN,
            Ref1<const double> TCOORD, double Z_Mud, Ref1<std::int32_t> MSCRA, int LPU, int& IERR) {
    Packer P{S, NLDCS, MPMPPD, MPPRDI, MXPRDI, PREDIS, MXPRED, LPU, IERR};
    if (!cases_in_range(P) || NLDCS < 1) return;
    std::fill(MPMPPD.at(1), MPMPPD.at(NLDCS + 2), 1);
    std::fill(MSCRA.at(1), MSCRA.at(NLDCS + 1), 0);
    MPPRDI(1) = 1;
    const NumberIndex nodes(MNPEX, NNP);
    std::vector<std::int32_t> selected(kMaxSoilNodes);
    const int start = IERR;
    int flags[9];
    double values[6];
    int count = 0;

    std::vector<std::int64_t> given; // node and degree of freedom of the case's node records
    for (int L = 1; L <= NLDCS; ++L) {
        bool seen[4] = {}; // by kind: displacement, velocity, acceleration seen
        given.clear();
        // one node per record
        for (int kind = kDisplacement; kind <= kAcceleration; ++kind) {
            const std::string_view kw = kAllFamilies[kind - 1];
            RecordCursor c(S, kw, LPU, IERR);
            while (c.find(L)) {
                for (int other = kDisplacement; other < kind; ++other)
                    if (seen[other]) return P.mixed_kinds(kw, L);
                seen[kind] = true;
                MSCRA(L) = kind;
                const int n = c.n();
                if (n < 4) return P.fail(kw, {value_line("   Too few parameters given      : ", n)});
                const int ext = c.integer(2), code = c.integer(3);
                if (IERR != start) return;
                if (ext < 1) return P.fail(kw, {value_line("   Illegal Node  ID number : ", ext)});
                const int node = nodes.find(ext);
                if (node < 1) return P.fail(kw, {value_line("   Nonexisiting  Node ID number : ", ext)});
                const std::array<double, 6> next = six_from(c, 4);
                PDIDOF(code, next.data(), flags, count, values);
                if (count < 1) return P.illegal_code(kw, code, L, &ext);
                if (count != n - 3) return P.inconsistent(kw, L, &ext);
                // two records for one degree of freedom of a case would both be applied
                for (int d = 0; d < 6; ++d) {
                    if (flags[d] == 0) continue;
                    const std::int64_t key = 6LL * (node - 1) + d;
                    if (std::find(given.begin(), given.end(), key) != given.end())
                        return P.fail(kw, {value_line("   Degree of freedom prescribed twice: ", d + 1),
                                           value_line(kLoadCase, L), value_line(kNode, ext)});
                    given.push_back(key);
                }
                if (!P.store(kw, L, node, kind, flags, count, values)) return;
            }
        }
        // every soil node of a depth range or of a mark
        for (int kind : {kDisplacement, kAcceleration}) {
            const std::string_view kw = kind == kDisplacement ? "SOILDISP" : "SOILACC";
            RecordCursor c(S, kw, LPU, IERR);
            while (c.find(L)) {
                // MSCRA(L) is the kind of every entry of the case: no other kind may come before
                for (int other = kDisplacement; other <= kAcceleration; ++other)
                    if (other != kind && seen[other]) return P.mixed_kinds(kw, L);
                seen[kind] = true;
                MSCRA(L) = kind;
                const int n = c.n();
                const int type = c.integer(2);
                if (IERR != start) return;
                if (type != 1 && type != 2) return P.fail_alone();
                const int at = type == 1 ? 5 : 4; // position of the dof code
                if (n < at + 1) return P.fail(kw, {value_line("   Too few parameters given      : ", n)});
                const int code = c.integer(at);
                if (IERR != start) return;
                const std::array<double, 6> next = six_from(c, at + 1);
                PDIDOF(code, next.data(), flags, count, values);
                if (count < 1) return P.illegal_code(kw, code, L, nullptr);
                if (count != n - at) return P.inconsistent(kw, L, nullptr);
                int found = 0;
                PDISOI(NNP, MSOILN, TCOORD, Z_Mud, type, c.real(3), c.real(4), found, selected.data(),
                       kMaxSoilNodes);
                if (found > kMaxSoilNodes) return P.fail_alone();
                for (int k = 0; k < found; ++k) {
                    int f[9];
                    std::copy(flags, flags + 9, f);
                    if (!P.store(kw, L, selected[k], kind, f, count, values)) return;
                }
            }
        }
        // SESAM boundary displacements: the degrees of freedom already of code 2
        {
            const std::string_view kw = "BNDISPL";
            RecordCursor c(S, kw, LPU, IERR);
            bool first = true;
            while (c.find(L)) {
                if (first && (seen[kDisplacement] || seen[kVelocity] || seen[kAcceleration]))
                    return P.fail(kw, {"   Prescribed displacement, velocity or acceleration",
                                       "   defined through NODEDISP, NODEVELO, NODEACC",
                                       "   can NOT be specified through *BNDISPL*",
                                       "   using same Load Case Number",
                                       value_line("   Occured for Load Case Number              : ", L)});
                first = false;
                const int n = c.n();
                if (n < 12) return P.fail(kw, {value_line("   Too few parameters given      : ", n)});
                const int kind = c.integer(2), node = c.integer(5);
                c.integer(3); // the complex switch: not used, but a fraction (0.5) is no switch
                if (IERR != start) return;
                // the kind becomes one digit of the entry's code
                if (kind < kDisplacement || kind > kAcceleration)
                    return P.fail(kw, {value_line("   Illegal Prescribed Type       : ", kind),
                                       value_line(kLoadCase, L)});
                MSCRA(L) = kind;
                if (node < 1 || node > NNP)
                    return P.fail(kw, {value_line("   Nonexisiting  Node ID number : ", node)});
                const std::array<double, 6> v7 = six_from(c, 7);
                PDIBND(NBOUN.at((6LL * (node - 1)) + 1), v7.data(), flags, count, values);
                if (count < 1)
                    return P.fail(kw, {"   Illegal Constraint Dof Code  !!", value_line(kLoadCase, L),
                                       value_line("   Node      Number  (internal)    : ", node)});
                if (!P.store(kw, L, node, kind, flags, count, values)) return;
            }
        }
        std::fill(MPMPPD.at(L + 2), MPMPPD.at(NLDCS + 2), MPMPPD(L + 1));
    }
    PDiBOU(MPMPPD, MPPRDI, PREDIS, NLDCS, NNP, NBOUN, LPU, IERR);
}

// -- histories --

void TRPINT(const double* SRC, double* TGT, int M) {
    if (M < 1) return;
    TGT[0] = SRC[0];
    TGT[1] = 0.0;
    for (int k = 1; k < M; ++k) {
        const double t0 = SRC[2 * (k - 1)], v0 = SRC[2 * (k - 1) + 1];
        const double t1 = SRC[2 * k], v1 = SRC[2 * k + 1];
        TGT[2 * k] = t1;
        TGT[2 * k + 1] = TGT[2 * (k - 1) + 1] + 0.5 * (v1 + v0) * (t1 - t0);
    }
}

namespace {

// Type and point count copied; false for a history that is not a table of points.
bool table_head(const double* SRC, double* TGT, int& M) {
    TGT[0] = SRC[0];
    TGT[1] = SRC[1];
    M = nint_code(SRC[1]);
    return nint_code(SRC[0]) == 1;
}

} // namespace

bool PDIVEL(const double* SRC, double* TGT) {
    int m = 0;
    if (!table_head(SRC, TGT, m)) return false;
    TRPINT(SRC + 2, TGT + 2, m);
    return true;
}

bool PDIACC(const double* SRC, double* TGT) {
    int m = 0;
    if (!table_head(SRC, TGT, m)) return false;
    // the acceleration table itself, integrated twice wherever a step asks for its displacement:
    // displacements tabulated at the table's points would move the support on straight lines
    // between them, with jumps of velocity at the points instead of the accelerations between
    TGT[0] = kAccelerationHistoryType;
    std::copy(SRC + 2, SRC + 2 + 2LL * std::max(m, 0), TGT + 2);
    return true;
}

void PDIHST(Ref1<std::int32_t> LOAHST, int NLOHST, Ref1<const std::int32_t> MCOMB, Ref1<double> TIMHST,
            int MXTHST, Ref1<std::int32_t> MEXHST, int& NTHIST, Ref1<const std::int32_t> MSCRA, int LPU,
            int& IERR) {
    if (NLOHST < 1) return;
    // rows in use: those before the first free one (all of them when none is free)
    int c = 0;
    while (c < NTHIST && MEXHST(c + 1) != 0) ++c;
    if (c < 1) return;
    auto fail = [&](std::initializer_list<std::string> DETAILS) {
        error_in(LPU, "PDIHST");
        if (DETAILS.size() > 0) {
            unit_write(LPU, "");
            unit_write(LPU, "");
            for (const std::string& d : DETAILS) unit_write(LPU, d);
        }
        IERR = -1;
    };
    for (int j = 1; j <= NLOHST; ++j) {
        std::int32_t* pair = LOAHST.at((2LL * (j - 1)) + 1);
        // the kind of the combination: that of its load cases which prescribe motion
        int kind = 0;
        for (int w = 0; w < 3; ++w) {
            const int lc = MCOMB(4LL * (pair[0] - 1) + w + 1);
            if (lc < 1) continue;
            const int k = MSCRA(lc);
            if (k == 0) continue;
            if (kind != 0 && k != kind) return fail({value_line("   Illegal Prescribed Type       : ", k)});
            kind = k;
        }
        if (kind <= kDisplacement) continue;
        const int row = pair[1];
        const std::int32_t converted = -MEXHST(row);
        int found = 0;
        for (int r = 1; r <= c && found == 0; ++r)
            if (MEXHST(r) == converted) found = r;
        if (found > 0) {
            pair[1] = found;
            continue;
        }
        ++c;
        if (c > NTHIST)
            return fail({"   Number of histories out of order",
                         value_line("   Counted histories             : ", c),
                         value_line("   Max histories calculated      : ", NTHIST)});
        if (kind != kVelocity && kind != kAcceleration)
            return fail({value_line("   Illegal Prescribed Type       : ", kind)});
        MEXHST(c) = converted;
        const double* src = TIMHST.at((std::int64_t{MXTHST} * (row - 1)) + 1);
        double* tgt = TIMHST.at((std::int64_t{MXTHST} * (c - 1)) + 1);
        if (!(kind == kVelocity ? PDIVEL(src, tgt) : PDIACC(src, tgt))) return fail({});
        pair[1] = c;
    }
    NTHIST = c;
}

void PDIKND(Ref1<const std::int32_t> MPMPPD, Ref1<const std::int32_t> MPPRDI, Ref1<const double> PREDIS,
            int NLDCS, Ref1<std::int32_t> MSCRA) {
    for (int L = 1; L <= NLDCS; ++L) {
        MSCRA(L) = 0;
        if (MPMPPD(L + 1) <= MPMPPD(L)) continue;
        int code = nint_code(PREDIS(MPPRDI(MPMPPD(L)) + 1));
        int dig[9] = {}, ndig = 9;
        DIGINT(dig, code, 2, ndig);
        MSCRA(L) = dig[6];
    }
}

void restart_prescribed_histories(ModelPhase& M) {
    const int nldcs = M.geti(key::NLDCS);
    if (MAXDIM.NLOHST < 1 || MAXDIM.NTHIST < 1 || nldcs < 1 || M.geti(key::NPDOF) < 1) return;
    if (!M.book("MSCRA", nldcs, "SKIP", "IN")) return;
    PDIKND(M.ints("MPMPPD"), M.ints("MPPRDI"), M.reals("PREDIS"), nldcs, M.ints("MSCRA"));
    int nthist = MAXDIM.NTHIST;
    PDIHST(M.ints("LOAHST"), MAXDIM.NLOHST, M.ints("MCOMB"), M.reals("TIMHST"), MAXDIM.MXTHST,
           M.ints("MEXHST"), nthist, M.ints("MSCRA"), M.LPU, M.IERR);
    MAXDIM.NTHIST = nthist;
    M.release("MSCRA", "CLEAN");
}

namespace {

// The records that give loads in a load case (word 1 the case).
constexpr std::string_view kLoadFamilies[] = {"NODELOAD", "BNLOAD",   "BEAMLOAD", "BELOAD1", "PRESSURE",
                                              "BEUSLO",   "SHELPRES", "SHELLOAD", "BELTEMP", "GRAVITY",
                                              "BGRAV",    "BELPRESS", "WAVEDATA", "CURRENT", "BUOYANCY",
                                              "FLUIDINT", "WINDFIEL", "WINDDATA", "ICELOAD"};
// The records that may prescribe a velocity or an acceleration.
constexpr std::string_view kRateFamilies[] = {"NODEVELO", "NODEACC", "SOILACC", "BNDISPL"};

std::string record_of(const RecordStore& S, std::span<const std::string_view> FAMILIES, int L, int LPU) {
    for (std::string_view kw : FAMILIES) {
        int e = 0;
        RecordCursor c(S, kw, LPU, e);
        if (c.find(L)) return std::string(kw);
    }
    return {};
}

void refuse(int LPU, int& IERR, const std::string& ROUTINE, const std::string& KEYWORD,
            std::initializer_list<std::string> DETAILS) {
    std::string key = KEYWORD;
    key.resize(std::max<std::size_t>(key.size(), 8), ' ');
    std::vector<std::string> lines{"", "  *** ERROR IN " + ROUTINE + " ***", "", "",
                                   "   Error during read of *" + key + "*  input: "};
    lines.insert(lines.end(), DETAILS);
    listing_and_screen(LPU, lines);
    IERR = -1;
}

} // namespace

void Chk_MotionUse(const RecordStore& S, Ref1<const std::int32_t> LOAHST, int NLOHST,
                   Ref1<const std::int32_t> MCOMB, int NLDCS, Ref1<const std::int32_t> MSCRA, int NEWLTY,
                   int LPU, int& IERR) {
    // a run of load levels has no time: a velocity or an acceleration has nothing to be integrated
    // over and would act as a displacement of its value times the load level
    if (NEWLTY != 1) {
        std::string_view run;
        for (std::string_view kw : {"CZERIN", "CPRAVAL", "CDYNAMIC"})
            if (run.empty() && RecordCursor::count(S, kw) > 0) run = kw;
        if (!run.empty()) {
            for (int L = 1; L <= NLDCS; ++L) {
                if (MSCRA(L) <= kDisplacement) continue;
                const std::string kw = record_of(S, kRateFamilies, L, LPU);
                const std::string what = MSCRA(L) == kVelocity ? "velocity" : "acceleration";
                return refuse(LPU, IERR, "PDIHST", kw.empty() ? "NODEVELO" : kw,
                              {"   Load case" + ed::I(L, 6) + " prescribes a " + what + " by " + kw +
                                   ", but " + std::string(run) + " is a run of load levels",
                               "   without time: a " + what +
                                   " would act as a displacement of its value times the load level.",
                               "   Prescribe a displacement (NODEDISP), or run the case with time records",
                               "   (DYNAMIC, TIMEHIST and LOADHIST)."});
            }
        }
        return;
    }
    // the history of a combination that prescribes a velocity or an acceleration is integrated to
    // displacements; the loads of the combination follow the same history row, so they would be
    // scaled by the integrated motion instead of their own history
    for (int j = 1; j <= NLOHST; ++j) {
        const int comb = LOAHST(2LL * (j - 1) + 1);
        if (comb < 1) continue;
        std::string motion, load;
        int motion_case = 0, load_case = 0, kind = 0;
        for (int w = 1; w <= 3; ++w) {
            const int lc = MCOMB(4LL * (comb - 1) + w);
            if (lc < 1 || lc > NLDCS) continue;
            if (MSCRA(lc) > kDisplacement && motion.empty()) {
                motion = record_of(S, kRateFamilies, lc, LPU);
                motion_case = lc;
                kind = MSCRA(lc);
            }
            if (load.empty()) {
                load = record_of(S, kLoadFamilies, lc, LPU);
                load_case = lc;
            }
        }
        if (motion.empty() || load.empty()) continue;
        const std::string what = kind == kVelocity ? "velocity" : "acceleration";
        return refuse(LPU, IERR, "PDIHST", load,
                      {"   Load case" + ed::I(load_case, 6) + " of " + load + " is applied with load case" +
                           ed::I(motion_case, 6) + " of " + motion + ",",
                       "   a prescribed " + what + " whose history is integrated to displacements: the",
                       "   loads would follow the integrated motion instead of their own history.",
                       "   Give the loads a load case of their own with its own LOADHIST."});
    }
}

// -- the model phase's adapters --

namespace {

void a_PROPDI(ModelPhase& M) {
    if (!M.lookup("MPMPPD") || !M.lookup("MPPRDI") || !M.lookup("PREDIS")) return;
    const Ref1<std::int32_t> msoiln = ar_opt<std::int32_t>(M.IW, M.RW, "MSOILN");
    PROPDI(M.store(), M.geti(key::NLDCS), M.ints("MNPEX"), M.geti(key::NNP), M.ints("NBOUN"),
           M.ints("MPMPPD"), M.ints("MPPRDI"), ar_info(M.IW, "MPPRDI").len, M.reals("PREDIS"),
           ar_info(M.IW, "PREDIS").len, msoiln, M.reals("TCOORD"), M.getr(key::Z_Mud), M.ints("MSCRA"), M.LPU,
           M.IERR);
}

void a_PDIHST(ModelPhase& M) {
    if (M.lookup("MPMPPD") && M.geti(key::NLDCS) > 0) {
        Chk_MotionUse(M.store(), ar_opt<const std::int32_t>(M.IW, M.RW, "LOAHST"), MAXDIM.NLOHST,
                      ar_opt<const std::int32_t>(M.IW, M.RW, "MCOMB"), M.geti(key::NLDCS), M.ints("MSCRA"),
                      MAXDIM.NEWLTY, M.LPU, M.IERR);
        if (M.IERR != 0) return;
    }
    if (MAXDIM.NLOHST < 1 || MAXDIM.NTHIST < 1) return; // no pair or no history table booked
    int nthist = MAXDIM.NTHIST;
    PDIHST(M.ints("LOAHST"), MAXDIM.NLOHST, M.ints("MCOMB"), M.reals("TIMHST"), MAXDIM.MXTHST,
           M.ints("MEXHST"), nthist, M.ints("MSCRA"), M.LPU, M.IERR);
    // the history table was booked with room for a converted history per pair: a restart books it
    // with the rows it was stored with, not with the rows in use
    if (nthist < MAXDIM.NTHIST) M.puti(key::NTHISTBK, MAXDIM.NTHIST);
    MAXDIM.NTHIST = nthist;
}

} // namespace

std::vector<InpproService> prescribed_motion_routines() {
    return {{"PROPDI", a_PROPDI}, {"PDIHST", a_PDIHST}};
}

} // namespace zerin

/*
 * Reads the joint and shell records of the model phase into tables, turning external node,
 * element, geometry and material numbers into internal ones. JointReader goes through CHJOINT
 * first, because the later readers find a joint by the node stored there; surface sizes,
 * plasticity, formulations and options follow, and a fault ends the sequence. PROSHE likewise
 * needs its SHELL records before OVERLAP, and OVLGRP stores the overlap groups. NODELM and NELNOD
 * answer the connectivity questions of the joint checks. The adapters at the end fetch arrays and
 * counts from ModelPhase or hand over to routines held in its services.
 */
#include "records/joint_records.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "common/control_blocks.hpp"
#include "common/element_words.hpp"
#include "common/text_utils.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "records/model_phase.hpp"
#include "records/record_conventions.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"

namespace zerin {
namespace {

namespace ju = joint_user_word;

// One reader's fault: the routine's error line, the record line and the detail lines; IERR := -1.
bool fault(int LPU, const char* ROUTINE, const char* RECORD, std::initializer_list<std::string> DETAILS,
           int& IERR) {
    // The constant false lets a caller report and leave in one statement, as in return fault(...).
    error_in(LPU, ROUTINE);
    quoted_read_error(LPU, RECORD, DETAILS);
    IERR = -1;
    return false;
}

// A fault that writes the routine's error line alone.
bool bare_fault(int LPU, const char* ROUTINE, int& IERR) {
    error_in(LPU, ROUTINE);
    IERR = -1;
    return false;
}

// "   Line(s) "KEY"  missing" after the error line.
bool missing(int LPU, const char* ROUTINE, const char* KEY, int& IERR) {
    error_in(LPU, ROUTINE);
    unit_write(LPU, "");
    unit_write(LPU, "");
    unit_write(LPU, std::string("   Line(s) \"") + KEY + "\"  missing");
    IERR = -1;
    return false;
}

// One pass over the joint records of one model. It holds references to the store, the model and
// the error flag, so these must outlive it. Its reading methods return false once a fault has set
// IERR_ to -1, and run() then stops.
class JointReader {
public:
    JointReader(const RecordStore& S, JointRecordModel& J, int LPU, int& IERR)
        : S_(S), J_(J), LPU_(LPU), IERR_(IERR) {}

    void run() {
        const int nj = J_.NJOINT;
        // Records write just the words they give, so the tables are cleared first: option words
        // and brace rows that no record touches stay 0.
        std::fill_n(view_head(J_.MJNTDA, 5LL * nj), 5LL * nj, 0);
        std::fill_n(view_head(J_.MJNTOPT, std::int64_t{J_.MXJNTOPT} * nj), std::int64_t{J_.MXJNTOPT} * nj, 0);
        std::fill_n(view_head(J_.USJOIN, 100LL * nj), 100LL * nj, 0.0);
        if (!joints() || !surface_sizes() || !plasticity()) return;
        // The rule of a joint selects its formulation: -1 to -3 give 0, -4 to -6 give 3 and -101
        // gives 1. With another rule MJNTFORM keeps the value it came in with. This must run
        // before formulations(), whose JNT_FORM records override it.
        for (int j = 1; j <= nj; ++j) {
            const int rule = da(j, 5);
            if (rule == -1 || rule == -2 || rule == -3) J_.MJNTFORM(j) = 0;
            if (rule == -4 || rule == -5 || rule == -6) J_.MJNTFORM(j) = 3;
            if (rule == -101) J_.MJNTFORM(j) = 1;
        }
        if (!formulations()) return;
        options();
    }

private:
    const RecordStore& S_;
    JointRecordModel& J_;
    int LPU_;
    int& IERR_;
    int last_material_ = 0; // material index of the last brace given a positive number

    // MJNTDA is stored by columns (node, chord 1, chord 2, geometry, rule), with NJOINT words in
    // each. With 3 joints, da(2, 5) is word 4 * 3 + 2 = 14.
    std::int32_t& da(int j, int c) { return J_.MJNTDA(std::int64_t{c - 1} * J_.NJOINT + j); }
    int ext_node(int n) const { return J_.MNPEX(n); }
    int ext_elem(int e) const { return J_.MELEX(e); }
    // the joint whose node is the internal node N; 0 when none
    int joint_at(int N) {
        // The test N >= 1 matters because callers pass the result of find_external unchecked: a
        // failed lookup must not match a table word that is still 0.
        for (int j = 1; j <= J_.NJOINT; ++j)
            if (N >= 1 && da(j, 1) == N) return j;
        return 0;
    }
    bool not_connected(const char* RECORD, int IEL, int NODE) {
        return fault(LPU_, "PROJNT", RECORD,
                     {value_line("   Element number                        : ", ext_elem(IEL)),
                      value_line("   is not connected to node number       : ", ext_node(NODE))},
                     IERR_);
    }
    bool chj(std::initializer_list<std::string> D) { return fault(LPU_, "PROJNT", "CHJOINT", D, IERR_); }

    // Takes one CHJOINT record per joint in input order, so the record's position is the joint
    // number. The checks run before the five columns are written, and a joint that fails them
    // leaves its row of MJNTDA at 0.
    bool joints() {
        const int start = IERR_;
        RecordCursor c(S_, "CHJOINT", LPU_, IERR_);
        for (int j = 1; j <= J_.NJOINT; ++j) {
            if (!c.next()) return missing(LPU_, "PROJNT", "CHJOINT ", IERR_);
            const int n = c.n();
            const int node_id = c.integer(1), c1_id = c.integer(2), c2_id = c.integer(3);
            // Geometry and rule are optional: a record of three values gets no geometry and rule
            // -1.
            const int geo_id = n > 3 ? c.integer(4) : 0;
            const int rule = n > 4 ? c.integer(5) : -1;
            // Compared with the value at entry, so an error flag raised before this reader does
            // not by itself stop it. Whatever code the failed read left is turned into -1.
            if (IERR_ != start) return (IERR_ = -1), false;
            // The first option word marks that the rule was given in the record and is not the
            // default -1.
            if (n > 4) J_.MJNTOPT(std::int64_t{J_.MXJNTOPT} * (j - 1) + 1) = 1;
            const int node = find_external(node_id, J_.MNPEX, J_.NNP);
            const int c1 = find_external(c1_id, J_.MELEX, J_.NEL);
            const int c2 = find_external(c2_id, J_.MELEX, J_.NEL);
            // A geometry number of 0 means none, and rule -3 ignores the geometry even when it is
            // given. In both cases -1 is stored in column 4 and the lookup fault below is skipped.
            const bool with_geo = n > 3 && geo_id != 0 && rule != -3;
            const int geo = with_geo ? find_external(geo_id, J_.MEXGEO, J_.NGE) : -1;
            if (node < 1)
                return chj({value_line("   Incorrect node for joint specification: ", j),
                            value_line("   Input node number (external no)       : ", node_id)});
            if (c1 < 1)
                return chj({value_line("   Incorrect chord-1 for joint specification: ", j),
                            value_line("   Input element number (external no)       : ", c1_id)});
            if (c2 < 1)
                return chj({value_line("   Incorrect chord-2 for joint specification: ", j),
                            value_line("   Input element number (external no)       : ", c2_id)});
            if (with_geo && geo < 1)
                return chj({value_line("   Incorrect geometry for joint specification: ", j),
                            value_line("   Input geometry number (external no)       : ", geo_id)});
            // A node may carry one joint only, since joint_at returns the first match and a second
            // joint at the node could never be reached by the later records.
            for (int i = 1; i < j; ++i)
                if (da(i, 1) == node)
                    return chj({value_line("   Doubly defined joint specification    : ", j),
                                value_line("   Input node number already used        : ", node_id)});
            // The count must be exactly 1: this rejects a chord that does not touch the node, a
            // chord without nodes (-1) and one that names the node twice.
            if (NODELM(node, c1, J_.MNPC, J_.MPMNPC) != 1) return not_connected("CHJOINT", c1, node);
            if (NODELM(node, c2, J_.MNPC, J_.MPMNPC) != 1) return not_connected("CHJOINT", c2, node);
            if (NELNOD(node, J_.NEL, J_.MNPC, J_.MPMNPC) < 3)
                return chj({value_line("   Less than 3 elements connected to node    : ", node_id)});
            da(j, 1) = node;
            da(j, 2) = c1;
            da(j, 3) = c2;
            da(j, 4) = geo;
            da(j, 5) = rule;
            // The two extra readers use the record the cursor still stands on, so they must run
            // before the next c.next().
            if ((rule == -4 || rule == -6) && !extra_data(c, j)) return false;
            if ((rule == -3 || rule == -101) && !brace_rows(c, j, rule, node)) return false;
        }
        return true;
    }

    bool too_long(int j) { return chj({value_line("   Too many values for joint number        : ", j)}); }

    bool extra_data(RecordCursor& c, int j) {
        const int n = c.n();
        if (n - 5 > kJointExtraWords) return too_long(j);
        // Joint j owns kJointExtraWords consecutive words. Value 6 of the record goes to the first
        // of them (x + 1), value 7 to the second; words without a value are not written here.
        const std::int64_t x = std::int64_t{kJointExtraWords} * (j - 1);
        for (int v = 6; v <= n; ++v) J_.XDATAJNT(x + v - 5) = c.real(v);
        return true;
    }

    // The brace rows of a user-defined joint (rule -3) or of a joint with brace materials (-101).
    bool brace_rows(RecordCursor& c, int j, int rule, int node) {
        const int start = IERR_;
        const int n = c.n();
        const bool user = rule == -3;
        // Rule -3 has five exponents in values 6 to 10, the brace count in value 11, then five
        // values per brace (number and four capacities). Rule -101 has the count in value 6, then
        // two values per brace (number and material).
        const int first = user ? 12 : 7, per = user ? 5 : 2;
        const int nb = c.integer(user ? 11 : 6);
        if (IERR_ != start) return (IERR_ = -1), false;
        // Values needed are those before the first brace plus per * nb: two braces take 11 + 10 =
        // 21 values under rule -3 and 6 + 4 = 10 under rule -101. Surplus values are ignored.
        if (nb < 0 || n < first - 1 + per * nb)
            return chj({value_line("   Data missing for USER-defined joint number: ", j)});
        // The joint's block in USJOIN has 100 words, and this limit on the rows keeps the writes
        // below inside it.
        if (nb > kJointUserRows) return too_long(j);
        const Ref1<double> rows = J_.USJOIN.sub(100LL * (j - 1) + 1, 100);
        for (int k = 1; k <= nb; ++k) {
            const int v = first + per * (k - 1);
            const int brace_id = c.integer(v);
            const int mat_id = user ? 0 : c.integer(v + 1);
            if (IERR_ != start) return (IERR_ = -1), false;
            const int brace = find_external(brace_id, J_.MELEX, J_.NEL);
            if (brace < 1)
                return chj({value_line("   Incorrect brace at USER-joint number     : ", j),
                            value_line("   Input brace element  (external no)       : ", brace_id)});
            if (NODELM(node, brace, J_.MNPC, J_.MPMNPC) != 1) return not_connected("CHJOINT", brace, node);
            // The word constants of joint_user_word count from 0 while Ref1 counts from 1, hence
            // the + 1 at each access. Indices such as the brace are stored as reals in this table.
            const Ref1<double> row = rows.sub(std::int64_t{ju::kRowWords} * (k - 1) + 1, ju::kRowWords);
            row(ju::kBrace + 1) = brace;
            if (user) {
                // The exponents are given once per joint but copied into the row of each brace, so
                // that a row can be used by itself.
                for (int w = 0; w < 5; ++w) row(ju::kExponents + 1 + w) = c.real(6 + w);
                for (int w = 0; w < 4; ++w) row(ju::kAxialCapacity + 1 + w) = c.real(v + 1 + w);
                continue;
            }
            // a negative material repeats the last one given; before any it names none
            int mat = mat_id < 0 ? last_material_ : find_external(mat_id, J_.MEXMAT, J_.NMA);
            // Only a positive number that was found is remembered, as its internal index. The
            // memory lasts across joints: materials 7, -1 give both braces material 7, and a later
            // joint starting with -1 gets it too. A number of 0 is always a fault.
            if (mat_id > 0 && mat >= 1) last_material_ = mat;
            if (mat_id == 0 || mat < 1)
                return chj({value_line("   Incorrect Material for joint specification: ", j),
                            value_line("   Input material number (external no)       : ", mat_id)});
            row(ju::kModel + 1) = 3.0;
            row(ju::kMaterial + 1) = mat;
        }
        return true;
    }

    bool surface_sizes() {
        // PK2REA packs the two parameters into one real, so SRSJNT needs a single word per joint.
        // Joints that no JSURFSIZ record names keep the pair 0.5 and 1.0.
        double packed = 0.0, a = 0.5, b = 1.0;
        PK2REA(packed, a, b, 1);
        std::fill_n(view_head(J_.SRSJNT, J_.NJOINT), J_.NJOINT, packed);
        const int start = IERR_;
        RecordCursor c(S_, "JSURFSIZ", LPU_, IERR_);
        while (c.next()) {
            const int n = c.n();
            if (n < 2)
                return fault(LPU_, "PROJNT", "JSURFSIZ",
                             {value_line("   Too few parameters given              : ", n)}, IERR_);
            double p1 = c.real(1), p2 = c.real(2);
            if (p2 > 10.0)
                return fault(LPU_, "PROJNT", "JSURFSIZ",
                             {"   Illegal Bounding Surface Parameter    : " + ed::F(p2, 12, 3)}, IERR_);
            PK2REA(packed, p1, p2, 1);
            // Without a node list the pair goes to every joint, including those set by earlier
            // records. Records take effect in input order, so a general one belongs before those
            // for single nodes.
            if (n == 2) {
                std::fill_n(view_head(J_.SRSJNT, J_.NJOINT), J_.NJOINT, packed);
                continue;
            }
            for (int v = 3; v <= n; ++v) {
                const int id = c.integer(v);
                if (IERR_ != start) return (IERR_ = -1), false;
                // A node that is unknown and a node that is known but has no joint both come back
                // as 0 and share one message.
                const int j = joint_at(find_external(id, J_.MNPEX, J_.NNP));
                if (j < 1)
                    return fault(LPU_, "PROJNT", "JSURFSIZ",
                                 {value_line("   Incorrect node number                 : ", id)}, IERR_);
                J_.SRSJNT(j) = packed;
            }
        }
        return true;
    }

    bool plasticity() {
        // the default table: six (p, q) pairs of the joint force components
        std::array<double, 12> dflt{};
        const int sw = J_.ISURF1;
        // With ISURF1 = 0 the default q is already in the divided form that the records reach
        // further down. With ISURF1 = 1 the defaults stay at 0. The constant 0.002f is widened
        // from single precision, so its value differs slightly from the double 0.002.
        if (sw == 0)
            for (int k = 0; k < 6; ++k) {
                dflt[2 * k] = static_cast<double>(0.002f);
                dflt[2 * k + 1] = 125.0;
            }
        auto put = [&](int j, const std::array<double, 12>& T) {
            // The same twelve values fill words 1 to 12 and 13 to 24 of the joint's block. Blocks
            // are MXHAPR words apart, which is why a_PROJNT insists on at least 24.
            double* h = view_span(J_.HAPJNT, std::int64_t{J_.MXHAPR} * (j - 1) + 1, 24);
            std::copy(T.begin(), T.end(), h);
            std::copy(T.begin(), T.end(), h + 12);
        };
        auto node_fault = [&](int ID) {
            return fault(LPU_, "PROJNT", "JNTPLAS ",
                         {value_line("   Joint node number                     : ", ID)}, IERR_);
        };
        // Another switch value is reported against the first joint's node, or 0 without joints,
        // before any table is written.
        if (sw != 0 && sw != 1) return node_fault(J_.NJOINT >= 1 ? ext_node(da(1, 1)) : 0);
        // every joint starts from the default table, and so does every record
        for (int j = 1; j <= J_.NJOINT; ++j) put(j, dflt);
        const int start = IERR_;
        RecordCursor c(S_, "JNTPLAS", LPU_, IERR_);
        while (c.next()) {
            const int n = c.n();
            const int id = c.integer(1);
            if (IERR_ != start) return (IERR_ = -1), false;
            const int j = joint_at(find_external(id, J_.MNPEX, J_.NNP));
            if (j < 1) return node_fault(id);
            // Starting from the defaults means that a second record for the same joint replaces
            // the first and does not add to it.
            std::array<double, 12> t = dflt;
            // Besides the node, a record gives one p for the six components, one pair (p, q) for
            // the six, or all twelve values as p, q, p, q and so on. Any other length is a fault.
            if (n == 2) {
                for (int k = 0; k < 6; ++k) t[2 * k] = c.real(2);
            } else if (n == 3) {
                for (int k = 0; k < 6; ++k) t[2 * k] = c.real(2), t[2 * k + 1] = c.real(3);
            } else if (n == 13) {
                for (int k = 0; k < 12; ++k) t[k] = c.real(2 + k);
            } else {
                return bare_fault(LPU_, "PROJNT", IERR_);
            }
            for (int k = 0; k < 6; ++k) {
                double& p = t[2 * k];
                double& q = t[2 * k + 1];
                if (sw == 0) {
                    // The conditions are negated so that a NaN fails too. The lower limit on p,
                    // tested in single precision, also keeps the division below away from zero.
                    if (!(static_cast<float>(p) > 1.0e-5f) || !(q > 0.0))
                        return bare_fault(LPU_, "PROJNT", IERR_);
                    // From here on q holds the quotient: p = 0.002 with q = 0.25 is stored as
                    // 0.002 and 125.
                    q /= p;
                } else if (!(p >= 0.0) || !(std::abs(q) <= 1.0e-20)) {
                    return node_fault(id);
                }
            }
            put(j, t);
        }
        return true;
    }

    // JNT_FORM and JNTOPTIO: a value for every joint (one value) or for the listed joint nodes.
    template <class Set> bool per_joint(const char* KEYWORD, const char* RECORD, bool (*USE)(int), Set set) {
        const int start = IERR_;
        RecordCursor c(S_, KEYWORD, LPU_, IERR_);
        while (c.next()) {
            const int n = c.n();
            if (n < 1) continue;
            const int value = c.integer(1);
            if (IERR_ != start) return (IERR_ = -1), false;
            // A value the caller has no use for drops the whole record without a message, and its
            // node numbers are not even looked up.
            if (!USE(value)) continue;
            // As with the surface sizes, later records win, so a value for all joints overwrites
            // those set for single nodes before it.
            if (n == 1) {
                for (int j = 1; j <= J_.NJOINT; ++j) set(j, value);
                continue;
            }
            for (int v = 2; v <= n; ++v) {
                const int id = c.integer(v);
                if (IERR_ != start) return (IERR_ = -1), false;
                const int j = joint_at(find_external(id, J_.MNPEX, J_.NNP));
                if (j < 1)
                    return fault(LPU_, "PROJNT", RECORD,
                                 {value_line("   Incorrect node number                 : ", id)}, IERR_);
                set(j, value);
            }
        }
        return true;
    }

    bool formulations() {
        return per_joint(
            "JNT_FORM", "JNT_FORM", [](int) { return true; }, [&](int j, int f) { J_.MJNTFORM(j) = f; });
    }

    bool options() {
        // Option 1 is stored as 1 and option 2 as -1 in the joint's second option word, so 0 still
        // means that no record chose. MXJNTOPT must be at least 2, or the word would belong to the
        // next joint.
        return per_joint(
            "JNTOPTIO", "JNTOPTION", [](int o) { return o == 1 || o == 2; },
            [&](int j, int o) { J_.MJNTOPT(std::int64_t{J_.MXJNTOPT} * (j - 1) + 2) = o == 1 ? 1 : -1; });
    }
};

} // namespace

// Number of times NODE occurs among the nodes of element IEL, or -1 when the element has none.
// MPMNPC(IEL) is the first word of the element in MNPC and MPMNPC(IEL + 1) the one after its last:
// with MPMNPC = 1, 3, 6, element 2 owns words 3 to 5.
int NODELM(int NODE, int IEL, Ref1<const std::int32_t> MNPC, Ref1<const std::int32_t> MPMNPC) {
    const int first = MPMNPC(IEL), after = MPMNPC(IEL + 1);
    if (after <= first) return -1;
    const std::int32_t* nodes = view_span(MNPC, first, after - first);
    return static_cast<int>(std::count(nodes, nodes + (after - first), NODE));
}

// Counts how often NODE occurs in the connectivity of elements 1 to NEL, without looking at
// element borders. An element that names the node twice therefore counts twice.
int NELNOD(int NODE, int NEL, Ref1<const std::int32_t> MNPC, Ref1<const std::int32_t> MPMNPC) {
    if (NEL < 1) return 0;
    // The entry after the last element points one past its nodes, so it also gives the total
    // number of words.
    const int words = MPMNPC(NEL + 1) - 1;
    ZERIN_REQUIRE(words >= 0, "connectivity counted beyond the elements that exist");
    const std::int32_t* nodes = view_head(MNPC, words);
    return static_cast<int>(std::count(nodes, nodes + words, NODE));
}

void PROJNT(const RecordStore& S, JointRecordModel& J, int LPU, int& IERR) {
    // A new reader per call means that the remembered brace material never carries over from an
    // earlier call.
    JointReader(S, J, LPU, IERR).run();
}

bool OVLGRP(int I, int NSHELL, const std::int32_t* BRACES, int N, Ref1<std::int32_t> NGROUP,
            Ref1<std::int32_t> MSHEBR) {
    const int g = NGROUP(I) + 1;
    if (g > kShellGroups || N > kShellGroupBraces) return false;
    NGROUP(I) = g;
    // Column g holds the brace count of group g and column g + 10 * m its brace m: brace 2 of
    // group 3 is in column 23, which for shell 2 of 4 is word 22 * 4 + 2 = 90. The step of 10
    // keeps groups apart only while kShellGroups is at most 10.
    auto col = [&](int c) -> std::int32_t& { return MSHEBR(std::int64_t{c - 1} * NSHELL + I); };
    col(g) = N;
    for (int m = 1; m <= N; ++m) col(g + 10 * m) = BRACES[m - 1];
    return true;
}

// Fills one row per SHELL record, then attaches the OVERLAP groups to the shells by node. It stops
// at the first fault, and what was stored before it stays.
void PROSHE(const RecordStore& S, ShellRecordModel& H, int LPU, int& IERR) {
    const int start = IERR;
    const int ns = H.NSHELL;
    auto shell = [&](std::initializer_list<std::string> D) {
        return fault(LPU, "PROSHE", "SHELL  ", D, IERR);
    };
    auto overlap = [&](std::initializer_list<std::string> D) {
        return fault(LPU, "PROSHE", "OVERLAP", D, IERR);
    };
    {
        RecordCursor c(S, "SHELL", LPU, IERR);
        for (int i = 1; i <= ns; ++i) {
            if (!c.next()) return (void)missing(LPU, "PROSHE", "SHELL   ", IERR);
            const int n = c.n();
            const int node_id = c.integer(1), c1_id = c.integer(2), c2_id = c.integer(3);
            if (IERR != start) return (void)(IERR = -1);
            const int node = find_external(node_id, H.MNPEX, H.NNP);
            const int c1 = find_external(c1_id, H.MELEX, H.NEL);
            const int c2 = find_external(c2_id, H.MELEX, H.NEL);
            if (node < 1)
                return (void)shell({value_line("   Incorrect node for shell specification: ", i),
                                    value_line("   Input node number (external no)       : ", node_id)});
            if (c1 < 1)
                return (void)shell({value_line("   Incorrect chord-1 for shell specification: ", i),
                                    value_line("   Input element number (external no)       : ", c1_id)});
            if (c2 < 1)
                return (void)shell({value_line("   Incorrect chord-2 for shell specification: ", i),
                                    value_line("   Input element number (external no)       : ", c2_id)});
            // MCHELM has three columns of NSHELL words (node, chord 1, chord 2) and SHEDAT two. In
            // SHEDAT, -1 marks a value the record did not give.
            H.MCHELM(i) = node;
            H.MCHELM(ns + i) = c1;
            H.MCHELM(2LL * ns + i) = c2;
            H.SHEDAT(i) = n > 3 ? c.real(4) : -1.0;
            H.SHEDAT(ns + i) = n > 4 ? c.real(5) : -1.0;
        }
    }
    if (H.NOVERLAP < 1) return;
    if (ns < 1) return (void)overlap({"   OVERLAP is impossible without any SHELL definitions"});
    RecordCursor c(S, "OVERLAP", LPU, IERR);
    std::vector<std::int32_t> braces;
    for (int k = 1; k <= H.NOVERLAP; ++k) {
        if (!c.next()) return (void)missing(LPU, "PROSHE", "OVERLAP ", IERR);
        const int n = c.n();
        const int node_id = c.integer(1);
        if (IERR != start) return (void)(IERR = -1);
        const int node = find_external(node_id, H.MNPEX, H.NNP);
        if (node < 1)
            return (void)overlap({value_line("   Incorrect node for overlap specification: ", k),
                                  value_line("   Input node number (external no)         : ", node_id)});
        // The overlap belongs to the first shell defined at its node. The shell's position i then
        // selects its chords and its group count.
        int i = 0;
        for (int s = 1; s <= ns && i == 0; ++s)
            if (H.MCHELM(s) == node) i = s;
        if (i == 0)
            return (void)overlap(
                {"   Incorrect node" + ed::I(node_id, 8) + " for overlap spec.: " + ed::I(k, 10),
                 "   SHELL specification missing at the node."});
        braces.clear();
        for (int v = 2; v <= n; ++v) {
            const int id = c.integer(v);
            if (IERR != start) return (void)(IERR = -1);
            const int e = find_external(id, H.MELEX, H.NEL);
            if (e < 1)
                return (void)overlap({value_line("   Incorrect brace for overlap specification: ", k),
                                      value_line("   Input brace number (external no)         : ", id)});
            // A chord of the same shell cannot also be one of its overlapping braces.
            if (e == H.MCHELM(ns + i) || e == H.MCHELM(2LL * ns + i))
                return (void)overlap(
                    {"   Incorrect brace" + ed::I(id, 8) + " for overlap spec.: " + ed::I(k, 10),
                     "   The element is specified as chord for the same node"});
            braces.push_back(e);
        }
        if (!OVLGRP(i, ns, braces.data(), static_cast<int>(braces.size()), H.NGROUP, H.MSHEBR))
            return (void)overlap({value_line("   Too many overlap groups or braces at node : ", node_id)});
    }
}

namespace {

void a_PROJNT(ModelPhase& M) {
    JointRecordModel J;
    J.NNP = M.geti(key::NNP);
    // PROJNT scans the connectivity up to this count, so it must match the elements that MNPC and
    // MPMNPC describe at this point.
    J.NEL = M.NELINP + M.NDIEL; // the elements that exist before the expansions
    J.NGE = M.geti(key::NGE);
    J.NMA = M.geti(key::NMA);
    J.NJOINT = M.NJOINT;
    J.MXHAPR = MAXDIM.MXHAPR;
    J.ISURF1 = SIZCTL.ISURF1;
    J.MXJNTOPT = M.geti(key::MXJNTOPT);
    // If one of these arrays is absent the adapter returns without reading anything and leaves
    // IERR alone.
    for (const char* name : {"MJNTFORM", "MJNTOPT", "XDATAJNT"})
        if (!M.lookup(name)) return;
    J.MNPEX = M.ints("MNPEX");
    J.MELEX = M.ints("MELEX");
    J.MEXGEO = M.ints("MEXGEO");
    J.MEXMAT = M.ints("MEXMAT");
    J.MNPC = M.ints("MNPC");
    J.MPMNPC = M.ints("MPMNPC");
    J.MJNTDA = M.ints("MJNTDA");
    J.MJNTOPT = M.ints("MJNTOPT");
    J.MJNTFORM = M.ints("MJNTFORM");
    J.XDATAJNT = M.reals("XDATAJNT");
    J.USJOIN = M.reals("USJOIN");
    J.SRSJNT = M.reals("SRSJNT");
    J.HAPJNT = M.reals("HAPJNT");
    ZERIN_REQUIRE(J.MXHAPR >= 24, "joint plasticity table shorter than 24 words");
    PROJNT(M.store(), J, M.LPU, M.IERR);
}

void a_PROSHE(ModelPhase& M) {
    ShellRecordModel H;
    H.NNP = M.geti(key::NNP);
    H.NEL = M.NELINP + M.NDIEL;
    H.NSHELL = M.NSHELL;
    H.NOVERLAP = M.nocc("OVERLAP");
    H.MNPEX = M.ints("MNPEX");
    H.MELEX = M.ints("MELEX");
    // Without shells these references stay unset. That is harmless to PROSHE, which then skips the
    // SHELL loop and returns before it touches them.
    if (H.NSHELL >= 1) {
        H.MCHELM = M.ints("MCHELM");
        H.MSHEBR = M.ints("MSHEBR");
        H.SHEDAT = M.reals("SHEDAT");
    }
    // The counts start at 0 as OVLGRP requires. At least one word is kept so that the reference
    // has storage behind it even without shells.
    std::vector<std::int32_t> groups(static_cast<std::size_t>(std::max(H.NSHELL, 1)), 0);
    H.NGROUP = Ref1<std::int32_t>(groups.data(), static_cast<std::int64_t>(groups.size()), "NGROUP");
    // At most the first 100 counts are handed on, also when PROSHE ended with a fault.
    PROSHE(M.store(), H, M.LPU, M.IERR);
    // the shell-joint expansion takes the group counts from the phase's first list
    for (int i = 0; i < H.NSHELL && i < 100; ++i) M.LIST1[i] = groups[static_cast<std::size_t>(i)];
}

// The connection tables and the expansion: the routines live with the joint elements.
// The connection-table kernels read the element count of each joint node and the joint table's five
// columns, and fill the tables JNT_Size sized.
void a_JNT_Size(ModelPhase& M) {
    // Must run before a_JNT_MkMPs, which uses NCONCT, NWMJCD and NWTJPD as the lengths of its
    // tables.
    const int nnp = M.geti(key::NNP);
    ZERIN_SERVICE(*M.SERVICES, JNT_Size)
    (M.NJOINT, nnp, view_head(M.ints("MNELNP"), nnp), view_head(M.ints("MJNTDA"), 5LL * M.NJOINT), M.NCONCT,
     M.NWMJCD, M.NWTJPD, M.LTJCR, M.LPU, M.IERR);
}

void a_JNT_MkMPs(ModelPhase& M) {
    const int nnp = M.geti(key::NNP);
    // The views are cut to the sizes found earlier. MPMJCD and MPTJPD get one word more than there
    // are connections and joints.
    ZERIN_SERVICE(*M.SERVICES, JNT_MkMPs)
    (M.NJOINT, nnp, view_head(M.ints("MNELNP"), nnp), view_head(M.ints("MJNTDA"), 5LL * M.NJOINT), M.NCONCT,
     M.NWMJCD, M.NWTJPD, view_head(M.ints("MJCD"), M.NWMJCD), view_head(M.ints("MPMJCD"), M.NCONCT + 1LL),
     view_head(M.ints("MPTJPD"), M.NJOINT + 1LL), view_head(M.reals("TJPD"), M.NWTJPD), M.LPU, M.IERR);
}

void a_JNTEXP(ModelPhase& M) {
    // Gets the whole phase instead of single arrays, as do the three adapters below.
    ZERIN_SERVICE(*M.SERVICES, JNTEXP)(M);
}

void a_UPKEY2(ModelPhase& M) {
    ZERIN_SERVICE(*M.SERVICES, UPKEY2)(M);
}

void a_EXPADA(ModelPhase& M) {
    ZERIN_SERVICE(*M.SERVICES, EXPADA)(M);
}

void a_Jnt_Grout00(ModelPhase& M) {
    ZERIN_SERVICE(*M.SERVICES, Jnt_Grout00)(M);
}

} // namespace

std::vector<InpproService> joint_record_routines() {
    return {{"PROJNT", a_PROJNT},       {"PROSHE", a_PROSHE}, {"JNT_Size", a_JNT_Size},
            {"JNT_MkMPs", a_JNT_MkMPs}, {"JNTEXP", a_JNTEXP}, {"Jnt_Grout00", a_Jnt_Grout00},
            {"UPKEY2", a_UPKEY2},       {"EXPADA", a_EXPADA}};
}

} // namespace zerin

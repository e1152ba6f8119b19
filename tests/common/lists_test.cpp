// Integer lists, position arrays, signed orderings, identifiers, digit codes, orderings and curves.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/lists.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

using IVec = std::vector<int>;
const double kListsNaN = std::numeric_limits<double>::quiet_NaN();

// Closing the unit comes first, so that text it still holds reaches the file before the stream
// reads it. An empty file makes the insertion set the fail bit of ss, but str() still returns "",
// which the renumbering case without repeats relies on. A file that cannot be opened gives "" as
// well.
std::string listing_lists(int lun, const std::string& file) {
    unit_close(lun, true);
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// ASSERT_EQ needs a void function and, on failure, leaves only this helper, so the calling test
// carries on. Replace matters because the parameterised cases reopen one file name and compare its
// whole text.
void open_listing(int lun, const std::string& file) {
    UnitOpen spec;
    spec.file = file;
    spec.status = UnitStatus::Replace;
    ASSERT_EQ(unit_open(lun, spec), 0);
}

// -- position arrays --

TEST(Lists, PositionArrayAccess) {
    // items: (7, 8, 7) (empty) (9)
    const IVec mp = {1, 4, 4, 5};
    // Item i occupies the 1-based positions mp(i) to mp(i+1) - 1, so mp has one entry more than
    // there are items. Item 1 is 1..3, item 2 is 4..3 and thus empty, and item 3 is 4..4.
    const IVec list = {7, 8, 7, 9};
    EXPECT_EQ(LENPTR(1, mp.data()), 3);
    EXPECT_EQ(LENPTR(2, mp.data()), 0);
    // The position counts within the item: mp(1) + 2 - 1 = 2, and the second list entry is 8.
    EXPECT_EQ(PTRVAL(1, 2, mp.data(), list.data()), 8);
    EXPECT_EQ(PTRVAL(3, 1, mp.data(), list.data()), 9);
    // Item or position numbers below 1 give 0 instead of indexing in front of the arrays.
    EXPECT_EQ(PTRVAL(0, 1, mp.data(), list.data()), 0);
    EXPECT_EQ(PTRVAL(1, 0, mp.data(), list.data()), 0);
    EXPECT_EQ(PTRVAL(-1, 1, mp.data(), list.data()), 0);
    // The result is a position within the item, 0 when absent. The list comes before the position
    // array here, the reverse of PTRVAL; both are int pointers, so the compiler does not notice a
    // swap.
    EXPECT_EQ(LOCPTR(1, 7, list.data(), mp.data()), 1); // first of two
    EXPECT_EQ(LOCPTR(1, 8, list.data(), mp.data()), 2);
    EXPECT_EQ(LOCPTR(1, 0, list.data(), mp.data()), 0);
    // 9 is in the list but belongs to item 3, so the search must stop at the end of item 1.
    EXPECT_EQ(LOCPTR(1, 9, list.data(), mp.data()), 0);
    EXPECT_EQ(LOCPTR(2, 7, list.data(), mp.data()), 0);
    EXPECT_EQ(LOCPTR(0, 7, list.data(), mp.data()), 0);
    int ipi = 0, ipr = 0;
    // Item 2 starts at 4, so the real position is 100 + 4 - 1 = 103. The integer position is 2 *
    // 103 - 1 = 205, the first of two integers when a pair of them fills one real.
    VRKPOS(2, mp.data(), 100, ipi, ipr);
    EXPECT_EQ(ipr, 103);
    EXPECT_EQ(ipi, 205);
}

TEST(Lists, NodalValuesOfAnItem) {
    const IVec mp = {1, 3, 4};
    const IVec list = {3, 1, 2};
    const std::vector<double> vn = {1, 2, 10, 20, 100, 200}; // 2 values per node
    std::vector<double> w(4, -1.0);
    int ierr = 0;
    // Item 1 holds nodes 3 and 1. With 2 values per node, node 3 starts at vn[4], so w receives
    // 100, 200 and then 1, 2: the order of the item, not of the node numbers.
    NODVAL(1, list.data(), mp.data(), vn.data(), w.data(), 2, 6, ierr);
    EXPECT_EQ(w, (std::vector<double>{100, 200, 1, 2}));
    EXPECT_EQ(ierr, 0);
    open_listing(44, "lists_nodval.txt");
    std::vector<double> w2(4, -1.0);
    // Item 0 is refused: ierr becomes -1, the message goes to the given unit, and the -1.0 fill
    // shows that the output array is left untouched.
    NODVAL(0, list.data(), mp.data(), vn.data(), w2.data(), 2, 44, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(w2, std::vector<double>(4, -1.0));
    EXPECT_EQ(listing_lists(44, "lists_nodval.txt"), "\n\n * ERROR   IN ROUTINE NODVAL *\n");
}

// -- searches and counts --

TEST(Lists, SearchesAndCounts) {
    const IVec l = {4, -2, 4, 7, -5, 0};
    EXPECT_EQ(LOCINT(4, l.data(), 6), 1);
    EXPECT_EQ(LOCINT(7, l.data(), 6), 4);
    EXPECT_EQ(LOCINT(8, l.data(), 6), 0);
    EXPECT_EQ(LOCINT(4, l.data(), 0), 0);
    // The comparison is strict: -2 and -5 count, while the 0 in the list does not.
    EXPECT_EQ(ICNTLT(0, l.data(), 6), 2);
    EXPECT_EQ(ICNTLT(5, l.data(), 6), 5);
    EXPECT_EQ(NumOccur(4, l.data(), 6), 2);
    EXPECT_EQ(NumOccur(9, l.data(), 6), 0);
    const IVec a = {4, 2, 4, 7, 2};
    IVec b(5, -1);
    int nb = 99;
    // The first occurrence of each value is kept in list order, without sorting. Starting nb at 99
    // shows that the count is set rather than added to, also for the empty list below.
    UNQLST(a.data(), 5, b.data(), nb);
    EXPECT_EQ(nb, 3);
    EXPECT_EQ(IVec(b.begin(), b.begin() + 3), (IVec{4, 2, 7}));
    UNQLST(a.data(), 0, b.data(), nb);
    EXPECT_EQ(nb, 0);
}

TEST(Lists, SignedOrdering) {
    const IVec l = {5, -1, 3, -4};
    IVec iord(4, 0);
    int nneg = 0, ierr = 0;
    // Positive values rank first, ascending, then negative ones from nearest zero downwards. Here
    // that is 3, 5, -1, -4, and iord holds their positions 3, 1, 2, 4.
    SGNORD(4, nneg, l.data(), iord.data(), 6, ierr);
    EXPECT_EQ(nneg, 2);
    EXPECT_EQ(iord, (IVec{3, 1, 2, 4}));
    const int want[] = {3, 1, 2, 4};
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(KTHPOS(l.data(), 4, k), want[k - 1]) << "K " << k;
    EXPECT_EQ(KTHPOS(l.data(), 4, 5), 0);
    EXPECT_EQ(KTHPOS(l.data(), 4, 0), 0);
    // a zero entry: no rank for it, its slot stays unwritten; KTHPOS gives 0
    const IVec z = {2, 0, -3, 1};
    IVec iz(4, -9);
    SGNORD(4, nneg, z.data(), iz.data(), 6, ierr);
    EXPECT_EQ(nneg, 1);
    EXPECT_EQ(iz, (IVec{4, 1, -9, 3}));
    EXPECT_EQ(KTHPOS(z.data(), 4, 1), 0);
    // equal values share one rank: the later position wins it in SGNORD, the first in KTHPOS
    const IVec e = {6, 6, -2};
    IVec ie(3, -9);
    // A rank counts strictly smaller values, so both sixes get rank 1 and rank 2 goes to nobody;
    // its slot keeps -9. The -2 takes rank 3 - 1 + 1 = 3.
    SGNORD(3, nneg, e.data(), ie.data(), 6, ierr);
    EXPECT_EQ(ie, (IVec{2, -9, 3}));
    EXPECT_EQ(KTHPOS(e.data(), 3, 1), 1);
}

// The ranks of the signed ordering by their definition (counting for every entry), against which
// SGNORD is checked on lists with repeats, zeros and the extreme values.
TEST(Lists, SgnordMatchesTheCountingDefinition) {
    // The fixed seed repeats the same lists on every run with a given standard library, so a
    // reported trial number can be reproduced.
    std::mt19937 rng(7);
    const int extremes[] = {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 1, -1, 0};
    for (int trial = 0; trial < 300; ++trial) {
        // Lengths run from 0 to 39, which includes the empty list.
        const int n = trial % 40;
        const int span = trial % 3 == 0 ? 5 : 1000; // small spans give many repeats
        std::uniform_int_distribution<int> v(-span, span);
        IVec l(n);
        for (int& x : l) x = v(rng);
        if (n > 2 && trial % 7 == 0) l[trial % n] = extremes[trial % 5];
        int nneg = 0, ierr = 0;
        IVec got(n, -7);
        SGNORD(n, nneg, l.data(), got.data(), 6, ierr);
        // The fill must equal that of got, because slots without a rank (zeros and repeats) are
        // compared too.
        IVec want(n, -7);
        int negs = 0;
        for (int x : l) negs += x < 0;
        for (int c = 0; c < n; ++c) {
            const int d = l[c];
            int r = 0;
            if (d > 0) {
                r = 1;
                for (int e : l) r += e > 0 && e < d;
            } else if (d < 0) {
                // Negative ranks fill the end of the list, leaving any gap for zeros before them:
                // with n = 4 and one negative value, its rank is 4.
                r = n - negs + 1;
                for (int e : l) r += e > d && e < 0;
            }
            // A later equal value overwrites the earlier position, which gives the rule that the
            // last repeat wins.
            if (r > 0) want[r - 1] = c + 1;
        }
        EXPECT_EQ(nneg, negs);
        EXPECT_EQ(got, want) << "trial " << trial;
    }
}

// -- identifiers --

TEST(Lists, NumoccCheckReportsEachOffendingPosition) {
    open_listing(45, "lists_numocc.txt");
    IVec ids = {10, 20, 10};
    int ierr = 5;
    // With a positive third argument, NUMOCC checks for exactly that many occurrences. Both
    // positions of the repeated 10 are reported, hence two identical blocks and ierr = -2.
    NUMOCC(ids.data(), 3, 1, 45, ierr);
    EXPECT_EQ(ierr, -2);
    const std::string block = "     ERROR IN *NUMOCC* \n"
                              " ID is defined more than once \n"
                              " ID                     :        10\n"
                              " First location of ID   :         1\n"
                              " Number of identical IDs:         2\n"
                              " Legal number of same ID:         1\n";
    EXPECT_EQ(listing_lists(45, "lists_numocc.txt"), block + block);
    ierr = 5;
    NUMOCC(ids.data(), 3, 2, 45, ierr); // 20 occurs once, not twice
    EXPECT_EQ(ierr, -1);
    // The nonzero preset proves that a clean list resets ierr to 0 rather than leaving it alone.
    ierr = 5;
    IVec ok = {1, 2, 3};
    NUMOCC(ok.data(), 3, 1, 45, ierr);
    EXPECT_EQ(ierr, 0);
    unit_close(45, false);
}

struct Renumber {
    IVec ids;
    IVec want;
    std::string text;
    int ierr = 0;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the identifiers of a
// failing case instead of the raw bytes of the struct.
void PrintTo(const Renumber& c, std::ostream* os) {
    for (int v : c.ids) *os << v << ' ';
}

constexpr int kIntMin = std::numeric_limits<int>::min();

// The error block of a repeat of ID (as printed, 10 columns) with no free identifier left.
std::string no_free_id(const std::string& id) {
    return "     ERROR IN *NUMOCC* \n"
           " ID is defined more than once \n"
           " ID                     :" +
           id +
           "\n"
           " No free ID above       :2147483647\n";
}

class NumoccRenumber : public ::testing::TestWithParam<Renumber> {};

TEST_P(NumoccRenumber, RepeatsGetFreshIdentifiers) {
    const Renumber& c = GetParam();
    open_listing(46, "lists_renum.txt");
    IVec ids = c.ids;
    int ierr = 0;
    // The -1 selects renumbering in place, so the test works on a copy of the constant parameter.
    NUMOCC(ids.data(), int(ids.size()), -1, 46, ierr);
    EXPECT_EQ(ids, c.want);
    EXPECT_EQ(listing_lists(46, "lists_renum.txt"), c.text);
    EXPECT_EQ(ierr, c.ierr);
    if (ierr != 0) return; // a copy without a free identifier keeps its own
    // no generated identifier repeats one in use
    for (std::size_t i = 0; i < ids.size(); ++i)
        for (std::size_t j = i + 1; j < ids.size(); ++j) EXPECT_NE(ids[i], ids[j]);
}

// New numbers continue from the base that IDBASE gives for the largest identifier: 20 gives 1000,
// so the first new one is 1001; 5000 gives 10000, then 10001 and 10002. Numbers too wide for their
// field print as asterisks: ten digits in the 9 columns of the renumbering line, or the smallest
// integer with its sign in the 10 columns of the error block.
INSTANTIATE_TEST_SUITE_P(
    Lists, NumoccRenumber,
    ::testing::Values(
        Renumber{{10, 20, 10}, {10, 20, 1001}, "\n Doubly Def. ID:       10 New ID Generated:     1001\n"},
        // four-digit identifiers: base 10^4, not 1000 (1001 is in use here)
        Renumber{{1001, 5000, 1001, 1001},
                 {1001, 5000, 10001, 10002},
                 "\n Doubly Def. ID:     1001 New ID Generated:    10001\n"
                 "\n Doubly Def. ID:     1001 New ID Generated:    10002\n"},
        Renumber{
            {123456, 7, 7}, {123456, 7, 1000001}, "\n Doubly Def. ID:        7 New ID Generated:  1000001\n"},
        Renumber{{123456789, 5, 5},
                 {123456789, 5, 123456790},
                 "\n Doubly Def. ID:        5 New ID Generated:123456790\n"},
        Renumber{{3, 1, 2}, {3, 1, 2}, ""},
        // at the top of the 32-bit range: the last free identifiers, then an error, never a wrap
        Renumber{{2147483000, 9, 9},
                 {2147483000, 9, 2147483001},
                 "\n Doubly Def. ID:        9 New ID Generated:*********\n"},
        Renumber{{2147483646, 7, 7, 7},
                 {2147483646, 7, 2147483647, 7},
                 "\n Doubly Def. ID:        7 New ID Generated:*********\n" + no_free_id("         7"),
                 -1},
        Renumber{{kIntMin, 4, kIntMin}, {kIntMin, 4, kIntMin}, no_free_id("**********"), -1}));

TEST(Lists, IdentifierBaseIsAlwaysAboveTheLargest) {
    // With limits 9 and 4 the result is the next power of ten above the value, at least 1000. For
    // 123456789 that power would need ten digits, so the value itself is returned, and a fresh
    // identifier must therefore start at base + 1.
    const std::pair<int, int> cases[] = {
        {0, 1000},     {7, 1000},       {999, 1000},           {1000, 10000},
        {9999, 10000}, {10000, 100000}, {99999999, 100000000}, {123456789, 123456789}};
    for (auto [ival, want] : cases) EXPECT_EQ(IDBASE(ival, 9, 4), want) << ival;
    // other digit limits: never below 10^d
    EXPECT_EQ(IDBASE(55, 4, 3), 100);                 // MAXD not above MIND + 1: m = d
    EXPECT_EQ(IDBASE(55, 9, 5), 10000);               // 10^(MIND-1) above a two-digit value
    EXPECT_EQ(IDBASE(2000000000, 11, 4), 2000000000); // 10^10 does not fit: the value itself
}

// -- digit codes --

TEST(Lists, DigitsAndDegreeOfFreedomCodes) {
    int dig[10];
    int num = 1234567, ndig = 6;
    // Mode 2 splits the number into ndig slots, and the first slot takes whatever is left over:
    // 1234567 in six slots gives 12, 3, 4, 5, 6, 7.
    DIGINT(dig, num, 2, ndig);
    EXPECT_EQ(IVec(dig, dig + 6), (IVec{12, 3, 4, 5, 6, 7}));
    num = -5;
    DIGINT(dig, num, 2, ndig);
    EXPECT_EQ(IVec(dig, dig + 6), IVec(6, 0));
    ndig = 0; // corrected to 6 and written back
    int d3[6] = {0, 0, 1, 0, 3, 5};
    // Mode 1 goes the other way and joins the digits into num: 1000 + 3 * 10 + 5 = 1035.
    DIGINT(d3, num, 1, ndig);
    EXPECT_EQ(ndig, 6);
    EXPECT_EQ(num, 1035);
    ndig = 12;
    num = 7;
    // A count of 12 is cut to 10 and written back, which is why dig has ten elements.
    DIGINT(dig, num, 2, ndig);
    EXPECT_EQ(ndig, 10);
    EXPECT_EQ(IVec(dig, dig + 10), (IVec{0, 0, 0, 0, 0, 0, 0, 0, 0, 7}));

    struct Case {
        int code;
        IVec want;
    };
    const Case cases[] = {{135, {1, 3, 5}}, {100000, {1}}, {0, {}},
                          {-12, {}},        {11, {1, 1}},  {123456, {1, 2, 3, 4, 5, 6}}};
    for (const Case& c : cases) {
        // The -1 fill shows that DOFDEC also writes zeros into the slots after the last decoded
        // digit.
        IVec list(6, -1);
        int n = -1, ierr = 0;
        DOFDEC(c.code, n, list.data(), 6, ierr);
        ASSERT_EQ(n, int(c.want.size())) << c.code;
        IVec full = c.want;
        full.resize(6, 0);
        EXPECT_EQ(list, full) << c.code;
    }
}

// -- ordering of reals --

TEST(Lists, OrderedIndices) {
    struct Case {
        std::vector<double> v;
        int m, mode;
        IVec want;
    };
    const double big = 1e35;
    // Mode -1 sorts ascending and 1 descending; equal values keep their list order either way. For
    // 3, 1, 2, 1 ascending, the three slots get positions 2, 4, 3.
    const Case cases[] = {
        {{3, 1, 2, 1}, 3, -1, {2, 4, 3}},
        {{3, 1, 2, 1}, 4, 1, {1, 3, 2, 4}},
        {{3, 1}, 4, -1, {2, 1, 0, 0}}, // slots beyond N stay 0
        // values at or beyond +-1e35 and NaN still give every slot a valid index; NaN last
        {{big, kListsNaN, -big, 2}, 4, -1, {3, 4, 1, 2}},
        {{big, kListsNaN, -big, 2}, 4, 1, {1, 4, 3, 2}},
        {{kListsNaN, kListsNaN, 1}, 3, -1, {3, 1, 2}},
        {{-std::numeric_limits<double>::infinity(), 0.0, -0.0}, 3, -1, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        IVec idx(c.m, -1);
        ORDIDX(c.v.data(), idx.data(), int(c.v.size()), c.m, c.mode);
        EXPECT_EQ(idx, c.want);
    }
}

// -- matrices, sections, curves, steps --

TEST(Lists, ReverseColumns) {
    std::vector<double> a = {1, 2, 3, 4, 5, 6}, w(6);
    // The matrix is stored by columns, 2 rows by 3 columns. Whole columns change places while the
    // order inside each stays, and w is work space of the same size.
    REVCOL(a.data(), w.data(), 2, 3);
    EXPECT_EQ(a, (std::vector<double>{5, 6, 3, 4, 1, 2}));
}

TEST(Lists, SmallestSectionDimension) {
    const IVec typ = {1, 2, 7, 10, 3};
    // records of 4 words: type 1 -> word 3, 2/3 -> word 4, 10 -> word 1, 7 repeats the one before
    const std::vector<double> prop = {9, 9, 0.5, 9, 9, 9, 9, 0.3, 1, 1, 1, 1, 0.4, 9, 9, 9, 9, 9, 9, 0.6};
    // The records contribute 0.5, 0.3, 0.3 again for type 7, 0.4 and 0.6. The ones in the type 7
    // record are not read as its dimension.
    EXPECT_DOUBLE_EQ(MINPRP(typ.data(), prop.data(), 5, 4), 0.3);
    const IVec t1 = {1};
    const std::vector<double> p1 = {0, 0, 0, 0};
    // A zero dimension comes back as the small positive 1e-10, whereas no records at all give
    // 1e20.
    EXPECT_DOUBLE_EQ(MINPRP(t1.data(), p1.data(), 1, 4), 1e-10);
    EXPECT_DOUBLE_EQ(MINPRP(t1.data(), p1.data(), 0, 4), 1e20);
}

TEST(Lists, PointCurveInterpolation) {
    const std::vector<double> c = {0, 0, 1, 10, 3, 20}; // (0,0) (1,10) (3,20)
    struct Case {
        double x, want;
    };
    // Outside the points the nearest segment is extended: at 5 the last slope is 5, so 20 + 2 * 5
    // = 30, and at -1 the first slope of 10 gives -10.
    const Case cases[] = {{1, 10}, {0.5, 5}, {2, 15}, {3, 20}, {5, 30}, {-1, -10}, {0, 0}};
    for (const Case& k : cases) EXPECT_DOUBLE_EQ(CRVINT(k.x, c.data(), 3), k.want) << k.x;
    // Fewer than two points define no segment, so a fixed marker value is returned and can be
    // compared exactly.
    EXPECT_EQ(CRVINT(0.5, c.data(), 1), -9.99e30);
    EXPECT_EQ(CRVINT(0.5, c.data(), 0), -9.99e30);
    std::vector<double> rec(14, 0.0);
    // The 3 matches the number of curve values, which lie two words apart at indices 8, 10 and 12.
    rec[7] = 3;
    rec[8] = -2;
    rec[10] = 4.5;
    rec[12] = 1;
    EXPECT_EQ(CRVMAX(rec.data()), 4.5);
    rec[10] = -1;
    rec[12] = -3;
    EXPECT_EQ(CRVMAX(rec.data()), 0.0); // never below 0
}

TEST(Lists, OutputSteps) {
    struct Case {
        int nstep, istep, icode, jcode, iforce, kcode, want;
    };
    // A positive nstep selects its multiples: 10 passes for 5, 7 does not. With -5, step 10 still
    // passes, and step 7 passes when jcode is 7 or when icode and kcode are both 3. With nstep 0,
    // iforce decides.
    const Case cases[] = {
        {0, 5, 0, 0, 1, 0, 1},  {0, 5, 0, 0, 0, 0, 0},  {5, 10, 0, 0, 0, 1, 1}, {5, 7, 0, 0, 0, 1, 0},
        {-5, 7, 0, 7, 0, 1, 1}, {-5, 7, 0, 0, 0, 1, 0}, {-5, 7, 3, 0, 0, 3, 1}, {-5, 10, 0, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        int iout = -1;
        OUTSTP(c.nstep, iout, c.istep, c.icode, c.jcode, c.iforce, c.kcode);
        EXPECT_EQ(iout, c.want) << c.nstep << " " << c.istep;
    }
}

} // namespace
} // namespace zerin

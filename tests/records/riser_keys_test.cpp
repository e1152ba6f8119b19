// Riser keys: the KOLVEKEY, KOLVEMOD and KOLVEDAT records, and the vortex-induced-vibration mode signs
// along a riser written into the element blocks of a Qirel wave record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/riser_keys.hpp"
#include "small_model.hpp"

namespace zerin::testing {
namespace {

// A vertical riser of four beams from z 0 down to -100 (nodes every 25 m) and a spring-like element.
struct Riser : SmallModel {
    Riser() {
        const int pipe = section(1, 1, {0.0, 0.5, 0.02});
        int top = node(0, 0, 0);
        for (int k = 1; k <= 4; ++k) {
            const int next = node(0, 0, -25.0 * k);
            element(k, 15, {top, next}, pipe);
            top = next;
        }
        element(5, 18, {1, 5}, pipe);
    }
};

// The signs at words 17 and 27 of the five element blocks (0 where nothing was written).
std::vector<double> signs(const std::vector<double>& spec) {
    std::vector<double> s;
    for (int e = 0; e < 5; ++e) s.insert(s.end(), {spec[30 * e + 16], spec[30 * e + 26]});
    return s;
}

TEST(RiserKeys, ModeSignsAlongTheRiser) {
    Riser m;
    const std::vector<double> plus(8, 1.0);
    const double table[] = {-100, 4.0, 0, 4.0}; // sin 4 < 0
    struct Case {
        const char* what;
        double viv;
        int n1, n2;
        std::vector<double> want; // beams 1 to 4, then the other element
    } const cases[] = {
        // two half waves over 100 m: + on the upper half, - on the lower, the ends and the middle +1
        {"VIVMode 2", 2.0, 0, 0, {1, 1, 1, 1, 1, -1, -1, 1, 0, 0}},
        {"VIVMode 1", 1.0, 0, 0, {1, 1, 1, 1, 1, 1, 1, 1, 0, 0}},
        {"VIVMode 0", 0.0, 0, 0, {1, 1, 1, 1, 1, 1, 1, 1, 0, 0}},
        {"VIVMode -1 writes nothing", -1.0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"mode table 1", 2.0, 2, 0, {-1, -1, -1, -1, -1, -1, -1, -1, 0, 0}},
        {"only mode table 2", 2.0, 0, 3, {1, 1, 1, 1, 1, 1, 1, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<double> spec(150, 0.0);
        int e = 0;
        Loai05c(m.nel(), m.mnpc.data(), m.mpmnpc.data(), m.meltyp.data(), m.tcoord.data(), spec.data(), c.viv,
                table, c.n1, c.n2, 999, Listing::LPU, e);
        EXPECT_EQ(e, 0) << c.what;
        EXPECT_EQ(signs(spec), c.want) << c.what;
    }
    // without beams there is no riser
    SmallModel none;
    none.element(1, 18, {none.node(0, 0, 0), none.node(0, 0, -1)}, none.section(1, 1, {0, 1, 0}));
    std::vector<double> spec(30, 0.0);
    int e = 0;
    Listing out;
    Loai05c(1, none.mnpc.data(), none.mpmnpc.data(), none.meltyp.data(), none.tcoord.data(), spec.data(), 2.0,
            table, 0, 0, 999, Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(out.text(), "\n  *** ERROR IN Loai05c ***\n");
}

// A wave record of TYPE whose special data (NS words after its length word) hold the element blocks
// from their word 5.
std::vector<double> qirel(int type, int ns) {
    std::vector<double> r{double(type), 1.0, 8.0, 0.0, 0.0, 0.0, 100.0, 0.0, double(ns), 0.0, 0.0, 5.0};
    r.resize(9 + static_cast<std::size_t>(ns), 0.0);
    return r;
}

TEST(RiserKeys, SignsGoToTheFirstQirelRecord) {
    Riser m;
    Store st;
    st.put("VIVMODE", 2.0);
    const std::vector<double> want{1, 1, 1, 1, 1, -1, -1, 1, 0, 0};
    {
        std::vector<double> r = qirel(5, 3 + 150);
        int e = 0;
        Loai05b(r.data(), 1, st.get(), m.view(), nullptr, 0, 0, 999, Listing::LPU, e);
        EXPECT_EQ(e, 0);
        EXPECT_EQ(signs(std::vector<double>(r.begin() + 12, r.end())), want);
    }
    {
        // a record of another type is left alone
        std::vector<double> r = qirel(1, 3 + 150);
        const std::vector<double> before = r;
        int e = 0;
        Loai05b(r.data(), 1, st.get(), m.view(), nullptr, 0, 0, 999, Listing::LPU, e);
        EXPECT_EQ(r, before);
    }
    {
        // blocks that would run past the record's special data are refused
        std::vector<double> r = qirel(5, 100);
        int e = 0;
        Listing out;
        Loai05b(r.data(), 1, st.get(), m.view(), nullptr, 0, 0, 999, Listing::LPU, e);
        EXPECT_EQ(e, -1);
        EXPECT_EQ(out.text(), "\n  *** ERROR IN Loai05b ***\n");
    }
}

TEST(RiserKeys, KeysIntoNamedValues) {
    Riser m;
    {
        // twelve values: the filter 2 with a period of 20 s cuts at 0.5
        Store st;
        std::vector<double> v{1, 0.5, 1.0e6, 1.2, 30, 2.0, 20.0, 45, 1, 0.9, 0.4, 2};
        int e = 0;
        const RecordStoreBuilder s = RecordStoreBuilder().add("KOLVEKEY", v);
        Pro_KolveKey(s.view(), nullptr, 0, m.view(), st.get(), Listing::LPU, e);
        EXPECT_EQ(e, 0);
        EXPECT_FLOAT_EQ(st.r("KlvCutFq"), 0.5f);
        EXPECT_EQ(st.i("iKlvFilt"), 2);
        EXPECT_EQ(st.i("iKlvDamp"), 1);
        EXPECT_FLOAT_EQ(st.r("KLVAODCF"), 0.9f);
        EXPECT_FLOAT_EQ(st.r("VIVDRAG"), 1.0f); // default
        EXPECT_FLOAT_EQ(st.r("KlvTens1"), 1.0e6f);
        // a moving average switches the filter off
        Store st2;
        st2.puti("nMovAvg", 1);
        const std::string screen = capture_text(
            6, [&] { Pro_KolveKey(s.view(), nullptr, 0, m.view(), st2.get(), Listing::LPU, e); });
        EXPECT_EQ(screen, " LowPass Filtering Switched Off \n");
        EXPECT_TRUE(st2.has("KlvCutFq"));
        EXPECT_EQ(st2.r("KlvCutFq"), 0.0);
    }
    {
        // no riser records: no strakes, both tensions the store's KLVTENS
        Store st;
        st.put("KLVTENS", 150.0);
        int e = 0;
        Pro_KolveKey(RecordStoreBuilder().view(), nullptr, 0, m.view(), st.get(), Listing::LPU, e);
        EXPECT_EQ(e, 0);
        EXPECT_TRUE(st.has("iStrake"));
        EXPECT_EQ(st.i("iStrake"), 0);
        EXPECT_FLOAT_EQ(st.r("KlvTens1"), 150.0f);
        EXPECT_FLOAT_EQ(st.r("KlvTens2"), 150.0f);
    }
    {
        Store st;
        int e = 0;
        Pro_KolveKey(RecordStoreBuilder().add("KOLVEDAT", {1, 100, 200}).view(), nullptr, 0, m.view(),
                     st.get(), Listing::LPU, e);
        EXPECT_FLOAT_EQ(st.r("KlvTens1"), 100.0f);
        EXPECT_FLOAT_EQ(st.r("KlvTens2"), 200.0f);
        Pro_KolveKey(RecordStoreBuilder().add("KOLVEDAT", {2, 1}).view(), nullptr, 0, m.view(), st.get(),
                     Listing::LPU, e);
        EXPECT_EQ(st.i("iStrake"), 1);
        EXPECT_EQ(e, 0);
    }
}

TEST(RiserKeys, ModeTables) {
    Riser m;
    Store st;
    int e = 0;
    // pairs from the top down, kept reversed; each table printed after the records
    const std::string screen = capture_text(6, [&] {
        Pro_KolveKey(RecordStoreBuilder().add("KOLVEMOD", {2, 0, 1.0, -100, 2.0}).view(), nullptr, 0,
                     m.view(), st.get(), Listing::LPU, e);
    });
    EXPECT_EQ(e, 0);
    EXPECT_EQ(screen, "    -100.000       2.000\n       0.000       1.000\n");
    std::vector<double> many{1};
    for (int k = 0; k < 1000; ++k) many.insert(many.end(), {-double(k), 1.0});
    struct Case {
        RecordStoreBuilder records;
        const char* lines;
    } const cases[] = {
        {RecordStoreBuilder().add("KOLVEMOD", {1, 0, 1.0}),
         "   Error during read of *KOLVEMOD*  input: \n   Too few parameters given      :          3\n"},
        // only tables 1 and 2 exist
        {RecordStoreBuilder().add("KOLVEMOD", {3, 0, 1.0, -100, 2.0}),
         "   Error during read of \"KOLVEMOD\" input \n   Illegal mode table number     :          3\n"},
        {RecordStoreBuilder().add("KOLVEMOD", many),
         "   Error during read of *KOLVEMOD*  input: \n   Number of points exceeds max of  :        999\n"},
        {RecordStoreBuilder().add("KOLVEKEY", {}),
         "   Error during read of *KOLVEKEY*  input: \n   Too few parameters given      :          0\n"},
        {RecordStoreBuilder().add("KOLVEDAT", {2}),
         "   Error during read of *KOLVEDAT*  input: \n   Too few parameters given      :          1\n"},
    };
    for (const Case& c : cases) {
        Listing out;
        int ierr = 0;
        capture_text(
            6, [&] { Pro_KolveKey(c.records.view(), nullptr, 0, m.view(), st.get(), Listing::LPU, ierr); });
        EXPECT_EQ(ierr, -1) << c.lines;
        EXPECT_NE(out.text().find("\n  *** ERROR IN Pro_KolveKey ***\n"), std::string::npos) << out.text();
        EXPECT_NE(out.text().find(c.lines), std::string::npos) << out.text();
    }
}

} // namespace
} // namespace zerin::testing

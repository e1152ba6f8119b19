// List-directed reading of reals: separators, repeats, empty values, the slash, and the faults.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/list_input.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

// Unit 44 connected to a file holding TEXT while the object lives.
struct ListFile {
    static constexpr int kUnit = 44;
    explicit ListFile(const std::string& text) {
        std::ofstream("list_input.dat") << text;
        UnitOpen spec;
        spec.file = "list_input.dat";
        spec.status = UnitStatus::Old;
        spec.action = UnitAction::Read;
        EXPECT_EQ(unit_open(kUnit, spec), 0);
    }
    ~ListFile() {
        unit_close(kUnit, false);
        std::remove("list_input.dat");
    }
};

TEST(ListInput, ValuesRepeatsEmptyValuesAndTheSlash) {
    struct Case {
        const char* text;
        int n;
        std::vector<double> expected; // -1: the item kept its value
        int count;
    };
    const Case cases[] = {
        {"1.5 2,3\n 2*4.0 , ,7 / 9\n", 8, {1.5, 2, 3, 4, 4, -1, 7, -1}, 7},
        {"1.0D2,-2.5e-1\n\n  +3\n", 3, {100, -0.25, 3}, 3},
        {"3*, 5\n", 4, {-1, -1, -1, 5}, 4},
        {"1 2 3 4 5\n", 3, {1, 2, 3}, 3}, // the rest of the line is not read
        {",,2\n", 3, {-1, -1, 2}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ListFile f(c.text);
        std::vector<double> v(c.n, -1.0);
        const ListRead r = read_list_reals(ListFile::kUnit, v.data(), c.n);
        EXPECT_EQ(r.status, ListRead::Ok);
        EXPECT_EQ(r.count, c.count);
        EXPECT_EQ(v, c.expected);
    }
}

TEST(ListInput, Faults) {
    std::vector<double> v(3, -1.0);
    {
        const ListFile f("1 2\n");
        const ListRead r = read_list_reals(ListFile::kUnit, v.data(), 3);
        EXPECT_EQ(r.status, ListRead::TooFew);
        EXPECT_EQ(r.count, 2);
    }
    {
        const ListFile f("1 x2 3\n");
        const ListRead r = read_list_reals(ListFile::kUnit, v.data(), 3);
        EXPECT_EQ(r.status, ListRead::NotANumber);
        EXPECT_EQ(r.word, "x2");
    }
    {
        const ListFile f("");
        EXPECT_EQ(read_list_reals(ListFile::kUnit, v.data(), 1).status, ListRead::TooFew);
    }
    std::remove("fort.87"); // a unit never opened reads fort.87, which is not there
    EXPECT_EQ(read_list_reals(87, v.data(), 1).status, ListRead::NoFile);
}

} // namespace
} // namespace zerin

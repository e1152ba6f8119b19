// The plate element routine: which words it answers itself, which it hands on, and its reports.
#include "elements/shell/plate_element.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/framework/instruction_words.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::Listing;

struct Call {
    int ierr = 0;
    int ndof = -7;
    std::vector<double> ek = std::vector<double>(4, 9.0);
    void operator()(std::string_view word) {
        PLATE(nullptr, nullptr, word, 1, 0, ndof, ek.data(), nullptr, Listing::LPU, ierr);
    }
};

TEST(Plate, WordsAnsweredWithoutThePlateComputations) {
    struct Case {
        const char* word;
        double ek0; // first word of the real argument afterwards
    };
    const Case cases[] = {
        {"**Any scaling here ?**", 1.0},             // no limit on the step: 1.0
        {"**Transfer gravity load to nodes**", 9.0}, // nothing changes
        {"**Elastic unloading ?**", 9.0},            // plates have no unloading check
        {"**Scale increments and update total**", 9.0},
    };
    for (const Case& c : cases) {
        Listing l;
        Call call;
        call(instr_word(c.word));
        EXPECT_EQ(call.ierr, 0) << c.word;
        EXPECT_EQ(call.ek[0], c.ek0) << c.word;
        EXPECT_EQ(call.ek[1], 9.0) << c.word;
        EXPECT_EQ(call.ndof, -7) << c.word;
        EXPECT_TRUE(l.lines().empty()) << c.word;
    }
}

TEST(Plate, UnknownWordsAreReportedWholeAndAreNoError) {
    // the words are compared on their whole length: a longer word that starts like a known one is unknown
    for (const char* w : {"**Jump**", "**Any scaling here ?** twice"}) {
        Listing l;
        Call call;
        call(instr_word(w));
        EXPECT_EQ(call.ierr, 0) << w;
        EXPECT_EQ(call.ek[0], 9.0) << w;
        EXPECT_EQ(l.lines(), (std::vector<std::string>{"** UNKNOWN INSTRUCTION: **", instr_word(w)})) << w;
    }
}

TEST(Plate, AComputationThatFailsIsReportedWithTheWordAndTheElement) {
    for (const char* w : {"**Calculate stiffness**", "**Calculate full increment**", "**Update status**"}) {
        Listing l;
        Call call;
        call(instr_word(w));
        EXPECT_EQ(call.ierr, -1) << w << ": the computation's own decrement only";
        const auto lines = l.lines();
        ASSERT_EQ(lines.size(), 3u) << w;
        EXPECT_EQ(lines[0], "  *** NOT YET AVAILABLE IN THIS PROGRAM: PLATE ELEMENT");
        EXPECT_EQ(lines[1], "*** ERROR IN PLATE  ***");
        EXPECT_NE(lines[2].find(w), std::string::npos) << lines[2];
        EXPECT_NE(lines[2].find("element:1"), std::string::npos) << lines[2];
    }
}

} // namespace
} // namespace zerin

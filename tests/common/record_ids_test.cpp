// The record identifier lookup: the indexed GTIDEN against a plain walk of the table through GTCHID,
// for every slot and for words that nearly match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "common/record_ids.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::Listing;

// The first 8 characters, blank-padded: the part of a word the lookup compares.
std::string padded8(const std::string& s) {
    std::string out = s.substr(0, 8);
    out.resize(8, ' ');
    return out;
}

// Reference lookup: the first slot whose name (from GTCHID) equals the padded word, skipping blank
// slots and the slot of eight zero bytes; 0 when none.
int walk_table(const std::string& word) {
    const std::string key = padded8(word);
    for (int k = 1; k <= NUMIDS(); ++k) {
        std::string name;
        int ierr = 0;
        GTCHID(k, name, -1, ierr);
        if (name == std::string(8, ' ') || name == std::string(8, '\0')) continue;
        if (name == key) return k;
    }
    return 0;
}

TEST(RecordIdLookup, EverySlotIsFoundWhereTheTableWalkFindsIt) {
    const std::vector<int> blank = {49, 58, 75, 507, 508, 509, 510};
    int usable = 0;
    for (int k = 1; k <= NUMIDS(); ++k) {
        std::string name;
        int gerr = 0;
        GTCHID(k, name, -1, gerr);
        ASSERT_EQ(gerr, 0);
        ASSERT_EQ(name.size(), 8u) << k;
        int id = -1, ierr = 5;
        GTIDEN(name, id, -1, ierr);
        const bool is_blank = std::find(blank.begin(), blank.end(), k) != blank.end();
        if (is_blank || k == 160) {
            // Blank slots and slot 160 (eight zero bytes) never match.
            EXPECT_EQ(name, k == 160 ? std::string(8, '\0') : std::string(8, ' ')) << k;
            EXPECT_EQ(id, 0) << k;
            EXPECT_EQ(ierr, -1) << k;
            continue;
        }
        ++usable;
        EXPECT_EQ(ierr, 0) << name;
        EXPECT_EQ(id, walk_table(name)) << name;
        EXPECT_EQ(id, k == 255 ? 224 : k) << name; // slot 255 repeats MOVBYU of slot 224
    }
    EXPECT_EQ(usable, 510 - 7 - 1);
}

struct Word {
    std::string text;
    int id;     // expected identifier number
    int ierr;   // expected error: 0, or -1 for an unknown word
    bool check; // compare with the table walk (header words are not in the table)
};

void PrintTo(const Word& w, std::ostream* os) {
    *os << '"';
    for (char c : w.text)
        *os << (c == '\0' ? std::string("\\0") : c == '\t' ? std::string("\\t") : std::string(1, c));
    *os << '"';
}

class NearMisses : public ::testing::TestWithParam<Word> {};

TEST_P(NearMisses, IndexAgreesWithTheTable) {
    const Word& w = GetParam();
    int id = -1, ierr = 5;
    GTIDEN(w.text, id, -1, ierr);
    EXPECT_EQ(id, w.id);
    EXPECT_EQ(ierr, w.ierr);
    if (w.check) {
        EXPECT_EQ(id, walk_table(w.text));
    }
}

INSTANTIATE_TEST_SUITE_P(
    RecordIdLookup, NearMisses,
    ::testing::Values(
        // known words, written in full, with trailing blanks, or longer and cut to 8 characters
        Word{"NODE", 131, 0, true}, Word{"NODE    ", 131, 0, true}, Word{"NODE    X", 131, 0, true},
        Word{"NODELOADS", 150, 0, true}, Word{"OCCURRENCE", 505, 0, true}, Word{"CPROPAR", 1, 0, true},
        Word{"ACCFIELD", 504, 0, true}, Word{"PILE_D-T", 199, 0, true}, Word{"MOVBYU", 224, 0, true},
        Word{"BAR", 146, 0, true}, Word{"SI", 361, 0, true},
        // the case is compared as written: the reader raises it before the lookup
        Word{"node", 0, -1, true}, Word{"Node", 0, -1, true}, Word{"date", 0, -1, false},
        // no abbreviation, no leading blank, no other padding character
        Word{"NOD", 0, -1, true}, Word{"NODEX", 0, -1, true}, Word{" NODE", 0, -1, true},
        Word{"NODE\t", 0, -1, true}, Word{std::string("NODE\0", 5), 0, -1, true},
        Word{"NODELAOD", 0, -1, true},
        // blank words and slot 160's eight zero bytes never match
        Word{"", 0, -1, true}, Word{"        ", 0, -1, true}, Word{std::string(8, '\0'), 0, -1, true},
        // SESAM header words: number 0 without an error
        Word{"DATE", 0, 0, false}, Word{"DATE:", 0, 0, false}, Word{"PROGRAM:", 0, 0, false},
        Word{"COMPUTER", 0, 0, false}, Word{"USER:", 0, 0, false}, Word{"SCONCEPT", 0, 0, false},
        Word{"TDSECT", 0, 0, false}, Word{"NAME", 0, 0, false}, Word{"FILENAME", 0, 0, false},
        Word{"FILENAMES", 0, 0, false}, Word{"DAT", 0, -1, false}, Word{"TDSECTS", 0, -1, false}));

TEST(RecordIdLookup, UnknownWordIsNamedOnItsFirstEightCharacters) {
    struct Case {
        std::string word;
        std::string shown;
    };
    const Case cases[] = {{"NOD", "NOD     "}, {"NODELAODS", "NODELAOD"}, {"", "        "}};
    for (const Case& c : cases) {
        Listing lis;
        int id = -1, ierr = 0;
        GTIDEN(c.word, id, lis.lun(), ierr);
        EXPECT_EQ(ierr, -1);
        EXPECT_EQ(lis.text(), "\n  *** ERROR IN GTIDEN ***\n      PARAMETER NOT FOUND:" + c.shown +
                                  "\n      LEAVING GTIDEN\n\n\n\n")
            << c.word;
    }
    Listing quiet;
    int id = -1, ierr = 0;
    GTIDEN("DATE", id, quiet.lun(), ierr); // a header word is no error and writes nothing
    EXPECT_EQ(quiet.text(), "");
}

TEST(RecordIdLookup, CountOfStoredRecordsByKeyword) {
    std::vector<std::int32_t> nocc(1000, 0);
    nocc[131 - 1] = 7;
    Listing lis;
    int ierr = 0;
    EXPECT_EQ(GTNOCC("NODE", nocc.data(), lis.lun(), ierr), 7);
    EXPECT_EQ(GTNOCC("BEAM", nocc.data(), lis.lun(), ierr), 0);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(lis.text(), "");
    // an unknown word and a header word are both refused, each with one error
    EXPECT_EQ(GTNOCC("NOD", nocc.data(), lis.lun(), ierr), -1);
    EXPECT_EQ(GTNOCC("DATE", nocc.data(), lis.lun(), ierr), 0);
    EXPECT_EQ(ierr, -2);
    EXPECT_EQ(lis.text(),
              "\n  *** ERROR IN GTIDEN ***\n      PARAMETER NOT FOUND:NOD     \n      LEAVING GTIDEN\n\n\n\n"
              "\n*** ERROR IN GTNOCC ***\n"
              "\n*** ERROR IN GTNOCC ***\n");
}

} // namespace
} // namespace zerin

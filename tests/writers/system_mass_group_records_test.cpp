// UNITVEC, NODTRANS, ECCENT, NODEMASS, AddmBeam and group records; the blank squeezing of names.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/listing.hpp"
#include "writers/system_mass_group_records.hpp"

namespace zerin {
namespace {

using testing::capture_unit;
using Lines = std::vector<std::string>;
// Must be both the captured unit and the one handed to the writers, or the expected lines would be
// missing from the capture.
constexpr int kSystemMassGroupRecordsLu = 33;

TEST(SystemRecords, UnitVectorsAscendingAndTransformationsRowByRow) {
    // IDs are given in descending order so that the sorting shows. Each must stay with its own
    // vector: ID 8 owns (0, 0, 1) and ID 2 owns (1, 0, 0).
    const std::vector<int> mexloc{8, 2}, mextra{4};
    const std::vector<double> zloc{0, 0, 1, 1, 0, 0};
    // With nine different values a transposed matrix would be noticed: the first row is words 1, 4
    // and 7, not 1, 2 and 3.
    const std::vector<double> rntran{1, 2, 3, 4, 5, 6, 7, 8, 9}; // column by column
    std::vector<int> order(2);
    int ierr = 0;
    const Lines l = capture_unit(kSystemMassGroupRecordsLu, [&] {
        ZWRTRA(2, mexloc.data(), zloc.data(), 1, mextra.data(), rntran.data(), order.data(),
               kSystemMassGroupRecordsLu, ierr);
    });
    EXPECT_EQ(l, (Lines{"'", "'            Loc-Coo           dx             dy             dz ",
                        " UNITVEC           2          1.000          0.000          0.000",
                        " UNITVEC           8          0.000          0.000          1.000", "'",
                        "'           Node_Trans                 Matrix  ",
                        " NODTRANS          4          1.000          4.000          7.000",
                        std::string(20, ' ') + "          2.000          5.000          8.000",
                        std::string(20, ' ') + "          3.000          6.000          9.000"}));
}

TEST(SystemRecords, EccentricitiesOfZeroLengthLeftOut) {
    const std::vector<int> mexecc{6, 3};
    std::vector<double> ecc(18, 0.0);
    // Nine words are stored per eccentricity, so the second starts at index 9; indices 9, 10 and
    // 11 are its x, y and z, and these are what the record shows.
    ecc[9] = 0.5, ecc[11] = -0.25; // eccentricity 2 (ID 3); eccentricity 1 (ID 6) is zero
    int ierr = 0;
    const Lines l = capture_unit(kSystemMassGroupRecordsLu, [&] {
        ZWRECC(2, mexecc.data(), ecc.data(), 9, kSystemMassGroupRecordsLu, ierr);
    });
    EXPECT_EQ(l, (Lines{"'", "'            Ecc-ID             Ex             Ey             Ez",
                        " ECCENT            3          0.500          0.000         -0.250"}));
}

struct MassCase {
    const char* what;
    std::vector<double> m;
    // Empty means that nothing at all is written, not even the headings.
    Lines records;
};

TEST(MassRecords, OneValueTwoLinesOrNone) {
    // Three equal translations with zero rotations shorten to one value. The last case has nonzero
    // words, but 1 - 1 = 0, and it is the sum that decides whether a record appears.
    const MassCase cases[] = {
        {"equal translations", {2, 2, 2, 0, 0, 0}, {" NODEMASS         12              2.00000E+00"}},
        {"unequal translations",
         {2, 2, 3, 0, 0, 0},
         {" NODEMASS         12              2.00000E+00    2.00000E+00    3.00000E+00",
          std::string(30, ' ') + "    0.00000E+00    0.00000E+00    0.00000E+00"}},
        {"sum zero", {1, -1, 0, 0, 0, 0}, {}},
    };
    for (const MassCase& c : cases) {
        const std::vector<int> mnpex{12}, melex{1};
        // Zero added mass keeps AddmBeam lines out of the capture, so the comparison sees the
        // nodal part alone.
        const std::vector<double> adma{0, 0, 0};
        // One word for each node and each element together, here 1 + 1; the other mass tests size
        // it the same way.
        std::vector<int> order(2);
        int ierr = 0;
        const Lines l = capture_unit(kSystemMassGroupRecordsLu, [&] {
            ZWRMAS(1, 1, mnpex.data(), melex.data(), c.m.data(), adma.data(), 3, order.data(),
                   kSystemMassGroupRecordsLu, ierr);
        });
        Lines want;
        if (!c.records.empty())
            want = {"'", "'            Node ID                             M A S S                "};
        want.insert(want.end(), c.records.begin(), c.records.end());
        EXPECT_EQ(l, want) << c.what;
    }
}

TEST(MassRecords, AddedMassesNegativeIdsAfterPositive) {
    const std::vector<int> mnpex{1}, melex{-2, 9, -1};
    // The nodal masses are zero, so their block and its headings are absent. The added masses lie
    // three per element, and each triple must follow its ID through the sorting: 2, 0, 0 belongs
    // to element 9.
    const std::vector<double> tnmass(6, 0.0), adma{1, 1, 1, 2, 0, 0, 3, 0, 0};
    std::vector<int> order(4);
    int ierr = 0;
    const Lines l = capture_unit(kSystemMassGroupRecordsLu, [&] {
        ZWRMAS(1, 3, mnpex.data(), melex.data(), tnmass.data(), adma.data(), 3, order.data(),
               kSystemMassGroupRecordsLu, ierr);
    });
    // Positive IDs come first, then the negative ones by growing magnitude, -1 before -2, which is
    // neither the input order nor plain ascending order.
    EXPECT_EQ(l, (Lines{"'", "'             Add Mass_X     Add Mass_Y     Add Mass_Z      Elem_ID    ",
                        " AddmBeam     2.00000E+00    0.00000E+00    0.00000E+00         9",
                        " AddmBeam     3.00000E+00    0.00000E+00    0.00000E+00        -1",
                        " AddmBeam     1.00000E+00    1.00000E+00    1.00000E+00        -2"}));
}

// Node 4 has a valid ID and a nonzero mass, yet no record of it appears: the error lines are the
// whole output, so the IDs are checked before anything is written.
TEST(MassRecords, AnIdOfZeroStops) {
    const std::vector<int> mnpex{4, 0}, melex{1};
    const std::vector<double> tnmass(12, 1.0), adma(3, 0.0);
    std::vector<int> order(3);
    int ierr = 0;
    const Lines l = capture_unit(kSystemMassGroupRecordsLu, [&] {
        ZWRMAS(2, 1, mnpex.data(), melex.data(), tnmass.data(), adma.data(), 3, order.data(),
               kSystemMassGroupRecordsLu, ierr);
    });
    EXPECT_EQ(l, (Lines{"", "  *** ERROR IN ZWRMAS ***"}));
    EXPECT_EQ(ierr, -1);
}

// Names are held with one character per 32-bit word, so a name of mx characters takes mx words.
std::vector<std::int32_t> words(const std::string& s) {
    return {s.begin(), s.end()};
}

TEST(GroupRecords, SqueezedNamesAndSixIdsPerLine) {
    // group 1 (ID 41): 13 elements and a name with leading, inner and trailing blank runs;
    // group 2 (ID 42): no elements; group 3: no entry, not written
    const int mx = 20;
    // Each name fills exactly mx = 20 characters, blanks included. A shorter literal would shift
    // the start of all the names after it.
    std::string names = "  DECK   LEG   A    ";
    names += "Empty one           ";
    names += "                    ";
    const std::vector<int> ic = words(names);
    // Both pointer arrays count from 1 and have one entry more than there are groups; a group runs
    // from its pointer to just before the next. In mpmegr, 1 and 14 give group 1 the elements 1 to
    // 13, and 14 and 14 give group 2 none; in mpmgrp, 3 and 3 leave group 3 without an entry.
    const std::vector<int> mpmgrp{1, 2, 3, 3}, mmgrup{41, 42}, mpmegr{1, 14, 14, 14};
    std::vector<int> megr, melex;
    for (int e = 1; e <= 13; ++e) {
        megr.push_back(e);
        // External IDs are offset by 100, so an internal number written by mistake would be seen.
        melex.push_back(100 + e);
    }
    int ierr = 0;
    const Lines l = capture_unit(kSystemMassGroupRecordsLu, [&] {
        ZWrGrup(3, mpmgrp.data(), mmgrup.data(), mpmegr.data(), megr.data(), ic.data(), mx, melex.data(),
                kSystemMassGroupRecordsLu, ierr);
    });
    const std::string pad(12, ' ');
    // The 13 IDs split into 6, 6 and 1. The extra blank before DECK is what squeezing leaves of
    // the leading run. A group without elements has its name line marked with # and no GroupDef
    // line.
    EXPECT_EQ(l, (Lines{"", "", " Name  Group        41   DECK LEG A", " GroupDef           41  Elem ",
                        pad + "       101       102       103       104       105       106",
                        pad + "       107       108       109       110       111       112",
                        pad + "       113", "", "", "#Name  Group        42  Empty one"}));
}

TEST(GroupRecords, SqueezeKeepsOneBlankOfEveryRun) {
    std::vector<std::int32_t> t = words("  A   B  C   ");
    // Works in place on a fixed length: the 13 characters shrink to the 7 of " A B C " and the
    // freed 6 at the end are filled with blanks.
    SQZBLK(t.data(), static_cast<int>(t.size()));
    EXPECT_EQ(std::string(t.begin(), t.end()), " A B C " + std::string(6, ' '));
}

} // namespace
} // namespace zerin

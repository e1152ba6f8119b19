// The updated-coordinates file: NODE records of the current coordinates only, as many digits as give the
// coordinates back, the screen line, the scratch arrays released; no file for a structure given in
// SESAM records, which cannot read NODE records.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "writers/side_files_fixture.hpp"
#include "writers/updated_coordinates.hpp"

namespace zerin {
namespace {

using Lines = std::vector<std::string>;
constexpr const char* kUpdatedCoordinatesFile = "run1_Updated_Coords.fem";

struct Case {
    const char* what;
    int inpzef;
    Lines file;
    Lines screen;
};

struct UpdatedCoords : testing::SideFiles, ::testing::WithParamInterface<Case> {
    void SetUp() override {
        prefix("run1");
        seti("NNP", 3);
        seti("INPZEF", GetParam().inpzef);
        seti("LPUUPD", 72);
        put("MNPEX", std::vector<int>{30, 10, 20});
        // current coordinates: input plus displacement, not the input coordinates
        // (node 30 is 0.4 mm off its third decimal: written with the digits that give it back)
        put("TCOORD", std::vector<double>{1.0, 2.0, 3.2504, 0.0, 0.0, -0.5, 4.0, 0.0, 9.0});
        put("NBOUN", std::vector<int>{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 9, 9, 9, 9, 9, 9});
        // an older, longer file of the same name must not keep its tail
        std::ofstream(kUpdatedCoordinatesFile)
            << "old line 1\nold line 2\nold line 3\nold line 4\nold line 5\nold line 6\n";
    }
    void TearDown() override { std::remove(kUpdatedCoordinatesFile); }
};

TEST_P(UpdatedCoords, FileHoldsTheNodeRecordsOfTheCurrentCoordinates) {
    WriUpdCoo(ws.IW(), ws.RW(), kLpu, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(file_lines(kUpdatedCoordinatesFile), GetParam().file);
    EXPECT_EQ(screen.lines(), GetParam().screen);
    EXPECT_EQ(ar_len(ws.IW(), "TSCRA"), 0);
    EXPECT_EQ(ar_len(ws.IW(), "MSCRA"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Models, UpdatedCoords,
    ::testing::Values(
        Case{"zef",
             1,
             {"'", "'            Node ID            X              Y              Z    Boundary code",
              // node 20 has codes adding up to 54: no record
              " NODE             10          0.000          0.000         -0.500   1 1 1 1 1 1",
              " NODE             30          1.000          2.000         3.2504"},
             {"", " Writing Updated Coords to File :   run1_Updated_Coords.fem"}},
        // the older file is left as it was: nothing is written or announced
        Case{"sesam",
             0,
             {"old line 1", "old line 2", "old line 3", "old line 4", "old line 5", "old line 6"},
             {"", " Updated coordinates are written for structures given in ZEF records only: no file written"}}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.what); });

} // namespace
} // namespace zerin

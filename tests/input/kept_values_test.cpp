// Values the readers keep from one call to the next live in named blocks: within a run they carry
// over (the input phase reads the control records twice, the counting pass reads the switches
// again), and reset_run_state() clears them, so a second analysis reads as the first did.
#include "input/control_records.hpp"
#include "input/record_sizing.hpp"
#include "platform/run_state.hpp"

#include "store_util.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zerin::test {
namespace {

using Records = std::vector<std::pair<const char*, std::vector<double>>>;

enum class Reader { control, prescribed_motion, piles };

struct Result {
    double value = 0.0;                // the named value asked for
    std::vector<std::int32_t> mstru{}; // the whole structure record
};

// One call of READER on a store of RECORDS; the named value NAME (a real when REAL) and every word of
// the structure record it wrote.
Result read(Reader reader, const Records& records, const char* name, bool real) {
    Store s;
    for (const auto& [kw, values] : records) s.add(kw, values);
    Mstru ms;
    int ierr = 0;
    switch (reader) {
    case Reader::control: {
        double surf[20] = {};
        int lc = 0, st = 0;
        std::vector<std::string> title(3, std::string(72, ' '));
        CTRPAR(s.idnocc.data(), s.idfrst.data(), s.idlast.data(), s.rw.data(), surf, ms.data(), lc, st,
               title.data(), ierr);
        break;
    }
    case Reader::prescribed_motion: {
        std::vector<std::int32_t> list(10, 0);
        PDISIZ(ms.data(), s.idnocc.data(), s.rw.data(), 1, list.data(), 10, 0, ierr);
        break;
    }
    case Reader::piles:
        PILSIZ(ms.data(), s.idnocc.data(), s.rw.data(), 1, 0, ierr);
        break;
    }
    EXPECT_EQ(ierr, 0) << name;
    return {real ? ms.getr(name) : ms.geti(name), ms.w};
}

TEST(KeptValues, CarryOverWithinARunAndClearBetweenRuns) {
    struct Case {
        const char* what;
        Reader reader;
        Records first, second; // the second store takes the kept value when its record gives none
        const char* name;
        bool real;
        double fresh;   // the second store read at the start of a run
        double carried; // the second store read after the first in the same run
    };
    const std::vector<double> soil16 = {1, 3, -30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<double> layers2 = soil16;
    layers2[1] = 1; // (16 - 6) / 5 = 2 layers
    const std::vector<double> soil9(9, 0.0), soil30(30, 0.0);
    const Case cases[] = {
        // SWITCHES 21 without a value takes the value of the previous SWITCHES record: 1 gives 0
        {"switch value",
         Reader::control,
         {{"SWITCHES", {11, 1}}},
         {{"SWITCHES", {21}}},
         "iEresUSW",
         false,
         1,
         0},
        {"ship impacts", Reader::control, {{"MAXIMPAC", {7}}}, {{"MAXIMPAC", {}}}, "MXSIREC", false, 0, 7},
        {"events", Reader::control, {{"MAXEVENT", {9}}}, {{"MAXEVENT", {}}}, "MXEVREC", false, 0, 9},
        {"initial time", Reader::control, {{"INI_TIME", {2.5}}}, {{"INI_TIME", {}}}, "T_INI", true, 0.0, 2.5},
        // times 1 and 2 in hundredths: -(200 * 10000 + 100)
        {"quilmore times",
         Reader::control,
         {{"STATIC", {}}, {"QUILMORE", {1, 2}}},
         {{"STATIC", {}}, {"QUILMORE", {}}},
         "IQUILM",
         false,
         0,
         -2000100},
        // soil factor 1 pile x 9/3 = 3; m = 4 kept from the first store: NPDOF (m - 2) x 3
        {"soil-motion values",
         Reader::prescribed_motion,
         {{"SOILCHAR", soil9}, {"PILE", {1}}, {"SOILDISP", {1, 2, 0, 0, 0, 0}}},
         {{"SOILCHAR", soil9}, {"PILE", {1}}, {"SOILDISP", {1, 5, 0, 0}}},
         "NPDOF",
         false,
         -6,
         6},
        // the largest soil-layer count 30/3 = 10 is kept: NWPRDI = 4 values x factor (3 or 10)
        {"soil layers of motion",
         Reader::prescribed_motion,
         {{"SOILCHAR", soil30}, {"PILE", {1}}, {"SOILDISP", {1, 2, 0, 0, 0, 0}}},
         {{"SOILCHAR", soil9}, {"PILE", {1}}, {"SOILDISP", {1, 2, 0, 0, 0, 0}}},
         "NWPRDI",
         false,
         12,
         40},
        // NNPPIL = (layers + 1) x 1 segment x 1 pile
        {"pile layers",
         Reader::piles,
         {{"SOILCHAR", layers2}},
         {{"PILE", {1}}, {"PILEGEO", {1, 1}}, {"SOILCHAR", soil16}},
         "NNPPIL",
         false,
         1,
         3},
        // NECPIL = segments x 1 pile
        {"pile segments",
         Reader::piles,
         {{"PILEGEO", {1, 2, 0, 0, 4}}},
         {{"PILE", {1}}, {"PILEGEO", {1, 3}}},
         "NECPIL",
         false,
         0,
         4},
    };
    for (const Case& c : cases) {
        reset_blocks();
        const Result alone = read(c.reader, c.second, c.name, c.real);
        EXPECT_EQ(alone.value, c.fresh) << c.what;

        reset_blocks();
        read(c.reader, c.first, c.name, c.real);
        const Result carried = read(c.reader, c.second, c.name, c.real);
        EXPECT_EQ(carried.value, c.carried) << c.what;

        reset_blocks();
        read(c.reader, c.first, c.name, c.real);
        reset_run_state();
        const Result again = read(c.reader, c.second, c.name, c.real);
        EXPECT_EQ(again.value, c.fresh) << c.what;
        EXPECT_EQ(again.mstru, alone.mstru) << c.what;
    }
}

} // namespace
} // namespace zerin::test

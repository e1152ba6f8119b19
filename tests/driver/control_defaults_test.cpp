/*
 * Each test starts from values that differ from the defaults, runs CTLDEF once and checks what it
 * left in the control blocks, the text and index arrays and MSTRU. CtldefRun does the filling and
 * the call in its constructor, so building one is the whole set-up. Results are then read from its
 * members or from the global blocks MAXDIM, SIZCTL, RUNSTA and LUNITS, which hold what the latest
 * construction wrote. The library test also captures two output units, to see which of them an
 * error message reaches.
 */
#include "../input/store_util.hpp"
#include "driver/control_defaults.hpp"
#include "platform/units.hpp"
#include "support/listing.hpp"
#include "workarray/array_names.hpp"
#include "workarray/dms.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "workarray/raf_library.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zerin {
namespace {

struct CtldefRun {
    test::MainWork ws;
    // The other two index arrays are copies of idnocc, so idnocc has to stay declared first; the
    // 7s let a zero found later count as written by CTLDEF.
    std::vector<std::int32_t> idnocc = std::vector<std::int32_t>(510, 7), idlast = idnocc, idfrst = idnocc;
    std::vector<std::string> ext = std::vector<std::string>(kExtensionUnits);
    std::vector<std::string> hist = std::vector<std::string>(128, std::string(80, 'x'));
    std::vector<std::string> title = std::vector<std::string>(3, std::string(72, 'x'));
    std::vector<std::string> files = std::vector<std::string>(5, std::string(256, 'x'));
    std::string runid = std::string(72, 'x');
    std::int32_t date[8] = {}, time[8] = {};
    // Points into the storage of ws, so ws must be declared before it and the pointer is good only
    // while this object lives.
    std::int32_t* mstru = ws.mstru;

    CtldefRun() {
        // a leftover value from an earlier run must not survive
        SIZCTL.NPCOLL = 77;
        MAXDIM.MXSTEP = 3;
        // The counts 510, 5, 3 and 128 must match the lengths of the index, files, title and hist
        // vectors above.
        CTLDEF(ws.IW(), nullptr, 510, 5, 3, 128, idnocc.data(), idlast.data(), idfrst.data(), ext.data(),
               hist.data(), title.data(), files.data(), runid, date, time);
    }
};

TEST(Ctldef, BlockDefaults) {
    CtldefRun r;
    EXPECT_EQ(MAXDIM.MXSTEP, 1024);
    EXPECT_EQ(MAXDIM.MXFARR, 102450);
    EXPECT_EQ(SIZCTL.NPCOLL, 5);
    EXPECT_EQ(SIZCTL.MXUNRC, 5);
    EXPECT_EQ(SIZCTL.IDETER, 1);
    EXPECT_EQ(SIZCTL.DENTSW, 1);
    EXPECT_EQ(SIZCTL.INCRES, -10);
    // This and STPMIN are the single-precision values of 1e-20 and 0.01 widened to double; the
    // comparison is exact, so a default written as a double literal would fail.
    EXPECT_EQ(SIZCTL.EPSSOL, 9.999999682655225e-21);
    EXPECT_EQ(SIZCTL.STPMIN, 0.009999999776482582);
    EXPECT_EQ(SIZCTL.IPRIN2, 2);
    EXPECT_EQ(MAXDIM.MXEIG, 18);
    EXPECT_EQ(MAXDIM.MXTHST, 2002);
    EXPECT_EQ(RUNSTA.ISP200, 200);
    EXPECT_EQ(LUNITS.LPU, 17);
    EXPECT_EQ(LUNITS.LPUBIF, 12);
    EXPECT_EQ(LUNITS.LRUFEM, 7);
}

// Extensions are indexed by unit number minus one. For the texts the last element is checked,
// which shows that the whole array was blanked.
TEST(Ctldef, ExtensionsTextsAndIndex) {
    CtldefRun r;
    EXPECT_EQ(r.ext[12 - 1], "bif");
    EXPECT_EQ(r.ext[17 - 1], "out");
    EXPECT_EQ(r.ext[13 - 1], "   ");
    EXPECT_EQ(r.ext[8 - 1], "fem");
    EXPECT_EQ(r.ext[15 - 1], "dat");
    EXPECT_EQ(r.title[2], std::string(72, ' '));
    EXPECT_EQ(r.files[4], std::string(256, ' '));
    EXPECT_EQ(r.hist[127], std::string(80, ' '));
    EXPECT_EQ(r.runid, std::string(72, ' '));
    EXPECT_EQ(r.idnocc[509], 0);
    EXPECT_EQ(r.idfrst[0], 0);
    // date YY-MM-DD, one character per word
    EXPECT_EQ(r.date[2] & 0xff, '-');
    EXPECT_EQ(r.time[2] & 0xff, ':');
}

TEST(Ctldef, RafLibraryEndsOnBifurcationUnit) {
    // the library's messages go to unit 12, not to the listing 17
    testing::Listing bif(12), lis(17);
    {
        // The inner block ends the run before the two captured units are read.
        CtldefRun r;
        const std::int32_t one = 1;
        int ierr = 0;
        RAFPIN(&one, 1, 1, 55, ierr); // unit 55 holds no library file: an error message
        EXPECT_LT(ierr, 0);
    }
    EXPECT_NE(bif.text().find("ERROR"), std::string::npos) << bif.text();
    EXPECT_EQ(lis.text(), "");
}

TEST(Ctldef, NamedValues) {
    CtldefRun r;
    test::expect_named(r.mstru,
                       {{"LPUJNTCL", 65}, {"MXGEPR", 20}, {"MXDNPR", 25}, {"MXCTRLPR", 1200}, {"LPUF31", 76}},
                       {{"F2SStScl", 1.12}});
}

} // namespace
} // namespace zerin

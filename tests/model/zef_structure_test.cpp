// The ZEF reader on a real work space: input files read into the record store, the counting pass,
// the catalogue's model stage, the load tables booked as the model phase books them, then ZEFSTR;
// checked through the named arrays and the array dump.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "driver/program_services.hpp"
#include "input/control_records.hpp"
#include "input/counting.hpp"
#include "input/record_store.hpp"
#include "model/zef_element_data.hpp"
#include "model/zef_structure.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "support/listing.hpp"
#include "support/record_store_util.hpp"
#include "support/work_space.hpp"
#include "workarray/array_access.hpp"
#include "workarray/array_dump.hpp"
#include "workarray/array_names.hpp"
#include "workarray/catalogue.hpp"
#include "workarray/dms.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

using testing::Listing;
using Store = testing::RecordStoreBuilder;
using I = std::vector<std::int32_t>;

constexpr int kWords = 4000000;

// One run of the input side of an analysis on a 4-million-word work space, up to the ZEF reader.
struct ZefRun : testing::WorkSpace {
    std::vector<double> store = std::vector<double>(100000, 0.0); // the record store
    I idnocc = I(kRecordIndexSize), idfrst = I(kRecordIndexSize), idlast = I(kRecordIndexSize);
    std::int32_t* mstru = nullptr;
    int ierr = 0;

    // Driver set-up, the file read into the store, counting pass and catalogue stage 1.
    explicit ZefRun(const std::string& file) : WorkSpace(kWords) {
        int e = 0;
        mstru = testing::driver_set_up(*this, Listing::LPU, kRecordIndexSize, idnocc.data(), idfrst.data(),
                                       idlast.data(), e);
        EXPECT_EQ(e, 0);
        std::vector<std::string> title(3);

        const std::string path = std::string(ZERIN_TEST_DATA) + "/zef/" + file;
        UnitOpen in;
        in.file = path;
        in.status = UnitStatus::Old;
        EXPECT_EQ(unit_open(43, in), 0) << path;
        int istore = 1, nlines = 0;
        READIN(path, idnocc.data(), idfrst.data(), idlast.data(), istore, store.data(),
               static_cast<int>(store.size()), 1, nlines, -1, Listing::LPU, 43, ierr);
        unit_close(43, true);
        EXPECT_EQ(ierr, 0) << "READIN";
        double surfpl[20] = {};
        int irstlc = 0, irstst = 0;
        CTRPAR(idnocc.data(), idfrst.data(), idlast.data(), store.data(), surfpl, mstru, irstlc, irstst,
               title.data(), ierr);
        EXPECT_EQ(ierr, 0) << "CTRPAR";
        PROPAR(idnocc.data(), idfrst.data(), idlast.data(), mstru, IW(), store.data(), 1, ierr,
               program_counting_services());
        EXPECT_EQ(ierr, 0) << "PROPAR";
        NEWMAN(IW(), RW(), idnocc.data(), kStageModel, ierr);
        EXPECT_EQ(ierr, 0) << "NEWMAN";
        // the ZEF load tables, as the model phase books them before the reader
        const int mxldcs = get("MXLDCS"), nnploa = get("NNPLOA"), nelloa = get("NELLOA");
        const std::pair<const char*, int> tables[] = {{"CONLOA", 6 * nnploa * mxldcs},
                                                      {"DISLOA", 6 * nelloa * mxldcs},
                                                      {"SURLOA", 6 * nelloa * mxldcs},
                                                      {"VOLMLO", 3 * mxldcs}};
        int pos = 0;
        for (const auto& [name, len] : tables) ARBOOK(IW(), name, pos, len, "SKIP", "RE", Listing::LPU, ierr);
        EXPECT_EQ(ierr, 0) << "load tables";
    }
    int get(const char* name) {
        int e = 0;
        return GTSTRU(mstru, name, 0, e);
    }
    void put(const char* name, int v) {
        int e = 0;
        PTSTRU(mstru, name, v, 0, e);
    }
    int zefstr(int iconv = 0) {
        ierr = 0;
        ZEFSTR(IW(), RW(), idfrst.data(), idlast.data(), store.data(), mstru, iconv, Listing::LPU, ierr);
        return ierr;
    }
    std::int32_t* ip(const char* name) { return ar_ref<std::int32_t>(IW(), RW(), name).data(); }
    Ref1<std::int32_t> iv(const char* name) { return ar_ref<std::int32_t>(IW(), RW(), name); }
    double* rp(const char* name) { return ar_ref<double>(IW(), RW(), name).data(); }
    I ints(const char* name, int n) { return I(ip(name), ip(name) + n); }
    std::vector<double> reals(const char* name, int from, int n) {
        return std::vector<double>(rp(name) + from - 1, rp(name) + from - 1 + n);
    }
};

// frame.zef: beam 101 from node 1 (0,0,0) to node 2 (9,0,0), divided in three; beam 102 from node 2
// to node 3 whose sixth value names node 12; node 12 given twice 1e-11 apart.
TEST(ZefReader, FrameModelThroughTheWholeInputSide) {
    Listing out;
    ZefRun run("frame.zef");
    ASSERT_EQ(run.zefstr(), 0) << out.text();
    const int nnp = run.get("NNP"), nel = run.get("NEL");
    EXPECT_EQ(nnp, 7); // five nodes read, two made by the division
    EXPECT_EQ(nel, 4);
    EXPECT_EQ(run.ints("MNPEX", nnp), (I{1, 2, 3, 12, -5, 10101, 10102}));
    EXPECT_TRUE(out.has("\n   *** WARNING **  Doubly defined node  :         12\n"));
    EXPECT_EQ(run.ints("MELEX", nel), (I{101, 102, 10102, 10103}));
    EXPECT_EQ(run.ints("MELTYP", nel), (I{15, 49, 15, 15}));
    EXPECT_EQ(run.ints("MELLOC", 2), (I{0, -12}));
    EXPECT_TRUE(
        out.has("   Special Local Coord reference:        -12\n   For Element                  :        102\n"
                "   Consider the ELMTRANS  option. "));
    // beam 101 now ends at the first new node; the pieces run 10101-10102 and 10102-node 2
    EXPECT_EQ(run.ints("MNPC", 8), (I{1, 6, 2, 3, 6, 7, 7, 2}));
    const auto xyz = run.reals("TCOORD", 16, 6);
    EXPECT_NEAR(xyz[0], 3.0, 1e-12); // x = 1/3 of the 9 m span
    EXPECT_NEAR(xyz[3], 6.0, 1e-12); // x = 2/3
    EXPECT_EQ(run.ints("NBOUN", 6), (I{1, 1, 1, 1, 1, 1}));
    // references stay external for the model phase to convert
    EXPECT_EQ(run.ints("MELMAT", nel), (I{1, 1, 1, 1}));
    EXPECT_EQ(run.ints("MELGEO", nel), (I{7, 7, 7, 7}));
    const auto geo = run.reals("TCRGEO", 1, 6);
    const double want_geo[6] = {0.46, 0.5, 0.02, 0, 0, 0};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(geo[k], want_geo[k], 1e-15) << k;
    EXPECT_EQ(run.reals("RNTRAN", 1, 9), (std::vector<double>{1, 4, 7, 2, 5, 8, 3, 6, 9}));
    EXPECT_EQ(run.reals("TNMASS", 7, 6), (std::vector<double>{2, 3, 2, 0, 0, 0}));
    // the line load from -3 to -6 along beam 101: each piece's ends lie on that line
    const int nelloa = run.get("NELLOA");
    ASSERT_GE(nelloa, nel);
    const double* dis = run.rp("DISLOA");
    const int piece[3] = {1, 3, 4};
    const double want[3][2] = {{-3, -4}, {-4, -5}, {-5, -6}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(dis[6 * (piece[k] - 1) + 2], want[k][0], 1e-12) << k;
        EXPECT_NEAR(dis[6 * (piece[k] - 1) + 5], want[k][1], 1e-12) << k;
    }
    EXPECT_EQ(run.ints("MEXLOA", 1), (I{1}));
    EXPECT_EQ(run.rp("CONLOA")[6 * 2 + 2], -1000.0);

    // the model phase reads the end fixations itself
    Store hinges;
    hinges.add("BEAMHING", {0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1});
    int ierr = 0;
    ZEFFIX(hinges.view(), run.get("NWMNPC"), nel, run.iv("MELEX"), run.iv("MPMNPC"), run.iv("MELTYP"),
           run.iv("MELFIX"), Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(run.ints("MELFIX", 8), (I{111, 111, 0, 0, 111, 111, 111, 111}));

    // the array dump shows the model arrays
    const std::string dump = "zef_frame_dump.txt"; // in the test process's own folder
    UnitOpen o;
    o.file = dump;
    o.status = UnitStatus::Replace;
    ASSERT_EQ(unit_open(44, o), 0);
    ARDUMP(run.IW(), run.RW(), "DUMP", 44);
    std::ifstream f(dump);
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string d = ss.str();
    std::remove(dump.c_str());
    for (const char* name : {"TCOORD  ", "MNPEX   ", "MELEX   ", "MELTYP  ", "MNPC    ", "TCRGEO  "})
        EXPECT_NE(d.find(std::string("Array name: ") + name), std::string::npos) << name;
    EXPECT_NE(d.find("Array name: TCOORD   - double    struct and rest. array - "), std::string::npos);
    EXPECT_NE(d.find("  0.90000E+01  0.00000E+00  0.00000E+00  0.10000E+02"), std::string::npos);
    EXPECT_NE(d.find("\n  0.46000E+00  0.50000E+00  0.20000E-01  0.00000E+00"), std::string::npos);
    EXPECT_NE(d.find("\n          15          49          15          15"), std::string::npos);
}

// An eccentric beam divided while the references are still external: the end points and pieces use
// the offset of eccentricity 5 (the stored references are turned back to external numbers after).
TEST(ZefReader, EccentricBeamIsDividedWithItsOffset) {
    Listing out;
    ZefRun run("eccentric.zef");
    ASSERT_EQ(run.zefstr(), 0) << out.text();
    EXPECT_EQ(run.ints("MELECC", 6), (I{0, 0, 0, 0, 0, 5}));
    // the new nodes lie on the line from (0,0,0) to the offset end (9,0,3)
    const auto xyz = run.reals("TCOORD", 7, 6);
    const double want[6] = {3, 0, 1, 6, 0, 2};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(xyz[k], want[k], 1e-12) << k;
    // and the line load still runs from -3 to -6 over the pieces
    const double* dis = run.rp("DISLOA");
    EXPECT_NEAR(dis[2], -3.0, 1e-12);
    EXPECT_NEAR(dis[5], -4.0, 1e-12);
    EXPECT_NEAR(dis[6 * 2 + 5], -6.0, 1e-12);
}

// Bad records stop the reader at the failing step with the reader's own lines and the trace line.
struct FailCase {
    const char* file;
    int iconv;
    const char* text;
};

class ZefReaderFails : public ::testing::TestWithParam<FailCase> {};

TEST_P(ZefReaderFails, StopsWithTheReadersMessage) {
    const FailCase& c = GetParam();
    Listing out;
    ZefRun run(c.file);
    EXPECT_EQ(run.zefstr(c.iconv), -1);
    EXPECT_TRUE(out.has(c.text)) << out.text();
    EXPECT_TRUE(out.has("*** ERROR IN ZEFSTR ***"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ZefReaderFails,
    ::testing::Values(FailCase{"geo_twice.zef", 0,
                               "  *** ERROR IN ZEFGEO ***\n\n\n   Error during read of *PIPE    *  input: \n"
                               "   Geometry is doubly defined    :          7\n"},
                      FailCase{"bad_node.zef", 0,
                               "  *** ERROR IN ZEFELM ***\n\n\n   Error during read of *BEAM    *  input: \n"
                               "   Illegal element node number\n"
                               "   Element number              :          1\n"
                               "   Node number                 :          5\n"},
                      FailCase{"bad_material.zef", 1,
                               "\n\n   Error return from  *EXTINT*         \n"
                               "   Incorrect material number for element       :          2\n"
                               "   Material number                             :          3\n"}));

TEST(ZefReader, NodeListLimitNamesTheExternalNode) {
    Listing out;
    ZefRun run("frame.zef");
    run.put("MXELNP", 1); // node 2 carries two beams
    EXPECT_EQ(run.zefstr(), -1);
    EXPECT_TRUE(out.has("  *** ERROR IN MKELNP ***"));
    EXPECT_TRUE(out.has("   Node causing the error              2"));
}

// The flooding flags are read only for the program that books them: without them the reader reports
// the failed lookup and stops. The arrays the catalogue books are never missing; one that is missing
// is a fault of the program.
TEST(ZefReader, MissingArrays) {
    {
        Listing out;
        ZefRun run("frame.zef");
        run.put("IDPROG", 10);
        EXPECT_EQ(run.zefstr(), -1);
        EXPECT_TRUE(out.has("     Pointer requested for an undefined array (MELFLD)\n"
                            "     Detected by a DMS-routine called with label     0\n\n"
                            "  *** ERROR IN ARPOIN ***\n*** ERROR IN ZEFSTR ***\n"))
            << out.text();
    }
    Listing out;
    ZefRun run("frame.zef");
    int e = 0;
    ARFREE(run.IW(), "MELDIV", "NOCLEAN", Listing::LPU, e);
    ASSERT_EQ(e, 0);
    EXPECT_THROW(run.zefstr(), InternalFault);
}

// Pinned as the readers are described: with fewer materials than thermal parameter records only the
// thermal numbers are read and no material record at all.
TEST(ZefReader, MoreThermalRecordsThanMaterialsReadNoMaterial) {
    Listing out;
    ZefRun run("thermal.zef");
    run.put("NMA", 1);
    run.put("NTHERM", 2);
    EXPECT_EQ(DMSNAT(run.IW(), "MEXMAT", 1), 2);
    ASSERT_EQ(run.zefstr(), 0) << out.text();
    EXPECT_EQ(run.get("NMA"), 2);
    EXPECT_EQ(run.ints("MEXMAT", 2), (I{5, 6}));
    EXPECT_EQ(run.ints("MATYP", 2), (I{0, 0}));
    // and MEXMAT too short for the thermal numbers is refused instead of written past
    ZefRun big("thermal.zef");
    big.put("NMA", 1);
    big.put("NTHERM", 3);
    EXPECT_EQ(big.zefstr(), -1);
}

// Pinned as the element records are described: TRISH6 is stored as type 25 (the three-node
// shell's code) with all six nodes.
TEST(ZefReader, SixNodeShellIsStoredAsType25WithSixNodes) {
    Listing out;
    ZefRun run("trish6.zef");
    ASSERT_EQ(run.zefstr(), 0) << out.text();
    EXPECT_EQ(run.ints("MELTYP", 1), (I{25}));
    EXPECT_EQ(run.ints("MPMNPC", 2), (I{1, 7}));
    EXPECT_EQ(run.ints("MNPC", 6), (I{1, 2, 3, 5, 6, 4}));
}

} // namespace
} // namespace zerin

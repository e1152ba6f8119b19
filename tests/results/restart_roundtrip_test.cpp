// A new run's structure store followed by a restart's recall of it into a fresh work array: the
// size words come back into the control blocks, every array is booked by the catalogue and the
// structure and control data are read again. Also the recall from a file without a stored run.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/record_ids.hpp"
#include "results/restart_recall.hpp"
#include "results/structure_store.hpp"
#include "support/listing.hpp"
#include "support/work_space.hpp"
#include "workarray/array_access.hpp"
#include "workarray/catalogue.hpp"
#include "workarray/named_values.hpp"
#include "workarray/raf_library.hpp"

namespace zerin {
namespace {

constexpr int kRaf = 43;

// The driver's set-up of a work array with the sizes the counting pass of a small model leaves.
struct RunWork {
    testing::WorkSpace ws{4000000};
    std::vector<std::int32_t> idnocc = std::vector<std::int32_t>(static_cast<std::size_t>(NUMIDS()), 0),
                              idfrst = idnocc, idlast = idnocc;
    std::int32_t* mstru = nullptr;
    int ierr = 0;

    RunWork() {
        mstru = testing::driver_set_up(ws, testing::Listing::LPU, NUMIDS(), idnocc.data(), idfrst.data(),
                                       idlast.data(), ierr);
        LUNITS.LUNRAF = kRaf;
        const std::pair<const char*, int> sizes[] = {
            {"NNPSIZ", 10}, {"NELSIZ", 12}, {"NGESIZ", 3},  {"NMASIZ", 2},   {"NECSIZ", 1},
            {"NTRSIZ", 1},  {"NwLoArr", 5}, {"NwTLoa", 40}, {"NWESEL", 144}, {"NWEVEC", 60}};
        for (const auto& [n, v] : sizes) PTSTRU(mstru, n, v, testing::Listing::LPU, ierr);
    }
};

TEST(RestartRoundTrip, SizesBookingsAndStructureComeBack) {
    testing::Listing out(testing::Listing::LPU);
    const std::string file = "restart_roundtrip.raf";
    std::filesystem::remove(file);
    RAFINI(testing::Listing::LPU);
    {
        RunWork a;
        SIZCTL.NNP = 7, SIZCTL.NEL = 9, SIZCTL.NMA = 1, SIZCTL.NGE = 2, SIZCTL.NLDCS = 2, SIZCTL.NEQ = 42;
        NEWMAN(a.ws.IW(), a.ws.RW(), a.idnocc.data(), 1, a.ierr);
        ASSERT_EQ(a.ierr, 0);
        NEWMAN(a.ws.IW(), a.ws.RW(), a.idnocc.data(), 4, a.ierr);
        ASSERT_EQ(a.ierr, 0);
        ar_ref<double>(a.ws.IW(), a.ws.RW(), "TCOORD")(1) = 3.25;
        // pointer arrays as a stored structure holds them (the restart checks them): elements
        // without nodes and load cases without loads, every pointer at the start of its list
        for (const auto& [name, n] : {std::pair<const char*, int>{"MPMNPC", SIZCTL.NEL},
                                      {"MPMPWILO", SIZCTL.NLDCS}, {"MPMPPD", SIZCTL.NLDCS}}) {
            const auto p = ar_opt<std::int32_t>(a.ws.IW(), a.ws.RW(), name);
            if (p)
                for (int k = 1; k <= n + 1; ++k) p(k) = 1;
        }
        std::string name = file;
        RAFNEW(kRaf, name, "N", MAXDIM.MXFARR, a.ierr);
        ASSERT_EQ(a.ierr, 0);
        std::string head[4], files[5], hist[128];
        for (auto& s : head) s.assign(72, ' ');
        for (auto& s : files) s.assign(256, ' ');
        for (auto& s : hist) s.assign(76, ' ');
        const std::int32_t date[8] = {'2', '6', '-', '1', '2', '-', '1', '3'};
        STOSTR(a.ws.IW(), a.ws.RW(), head, files, hist, 4, 5, 128, "", date, date, a.ierr);
        ASSERT_EQ(a.ierr, 0) << out.text();
        RAFCLS(kRaf, a.ierr);
    }
    // the restart: fresh control blocks and work array, the file opened again
    RunWork b;
    SIZCTL.IRESTA = 1;
    EXPECT_EQ(SIZCTL.NNP, 0);
    std::string name = file;
    RAFOLD(kRaf, name, b.ierr);
    ASSERT_EQ(b.ierr, 0);
    int ierr = 0;
    RECSTR(b.ws.IW(), b.ws.RW(), nullptr, nullptr, nullptr, 0, 0, 0, b.idnocc.data(), ierr);
    EXPECT_EQ(ierr, 0) << out.text();
    EXPECT_EQ(SIZCTL.NNP, 7);
    EXPECT_EQ(SIZCTL.NEL, 9);
    EXPECT_EQ(SIZCTL.NEQ, 42);
    EXPECT_EQ(ar_ref<double>(b.ws.IW(), b.ws.RW(), "TCOORD")(1), 3.25);
    int e = 0;
    RAFCLA(e);
    std::filesystem::remove(file);
}

TEST(RestartRoundTrip, AFileWithoutAStoredRunFails) {
    testing::Listing out(testing::Listing::LPU);
    const std::string file = "restart_empty.raf";
    std::filesystem::remove(file);
    RAFINI(testing::Listing::LPU);
    RunWork b;
    std::string name = file;
    RAFNEW(kRaf, name, "N", 1000, b.ierr);
    int ierr = 0;
    RECSTR(b.ws.IW(), b.ws.RW(), nullptr, nullptr, nullptr, 0, 0, 0, b.idnocc.data(), ierr);
    EXPECT_EQ(ierr, -48);
    EXPECT_TRUE(out.has("     Restore storage size parameters failed\n"
                        "     Detected by routine -RECSTR- called at or near label    901"));
    int e = 0;
    RAFCLA(e);
    std::filesystem::remove(file);
}

} // namespace
} // namespace zerin

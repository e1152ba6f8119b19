// Storing and recalling arrays by class on a result database: record numbers by class and step,
// single precision of "RE" arrays, the layout lock, the restart check, library opening, rebuilding
// the book-keeping from a stored file, class moves between work arrays, and the mended faults.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/text_utils.hpp"
#include "support/listing.hpp"
#include "support/work_space.hpp"
#include "workarray/class_storage.hpp"
#include "workarray/raf_library.hpp"

namespace zerin {
namespace {

using testing::contains;
using testing::Listing;
using testing::WorkSpace;

constexpr int kClassStorageLpu = 41; // listing
constexpr int kRafMsg = 42;          // library messages
constexpr int kRaf = 43;             // the result database

// Listed names that nothing in these tests books itself (the scratch buffer is left out).
std::vector<std::string> listed_names(int n) {
    std::vector<std::string> out;
    const std::string_view* list = ARRAY_NAME_LIST();
    for (int k = 11; k <= 475 && static_cast<int>(out.size()) < n; ++k) {
        std::string name(list[k - 1].substr(0, static_cast<std::size_t>(LENNBL(list[k - 1]))));
        if (!name.empty() && name != "MSCRA") out.push_back(name);
    }
    return out;
}

// A main work array with the predefined list and an open result database of capacity 300.
struct ClassStorage : ::testing::Test {
    WorkSpace ws{200000};
    Listing out{kClassStorageLpu};
    Listing msg{kRafMsg};
    std::string file;
    int ierr = 0;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        file = std::string("cls_") + info->name() + ".raf";
        std::filesystem::remove(file);
        open_work_array(ws);
        RAFINI(kRafMsg);
        std::string name = file;
        int e = 0;
        RAFNEW(kRaf, name, "U", 300, e);
        ASSERT_EQ(e, 0);
    }
    void TearDown() override {
        int e = 0;
        RAFCLA(e);
        std::filesystem::remove(file);
    }
    void open_work_array(WorkSpace& w) {
        int e = 0;
        testing::open_main_work_array(w, kClassStorageLpu, e);
        ASSERT_EQ(e, 0);
    }
    int book(const std::string& name, int len, const char* cls, const char* type, WorkSpace* w = nullptr) {
        int pos = 0;
        ARBOOK((w ? w : &ws)->IW(), name, pos, len, cls, type, kClassStorageLpu, ierr);
        return pos;
    }
    const std::int32_t* numraf(WorkSpace* w = nullptr) {
        std::int32_t* IW = (w ? w : &ws)->IW();
        return IW + (DMSNAT(IW, "NUMRAF", 3) - 1);
    }
    /// Books MNPEX (array number 11) of 3 items, stores the structure data and returns the stored key
    /// record (10 words an array), the item count of MNPEX in its third word.
    std::vector<std::int32_t> store_three_items_of_mnpex() {
        book("MNPEX", 3, "STRU", "IN");
        ARSTOR(ws.IW(), ws.RW(), "**Store structure data **", 0, kRaf, kClassStorageLpu, ierr);
        EXPECT_EQ(ierr, 0);
        std::vector<std::int32_t> keys(4850);
        int e = 0;
        RAFGIN(keys.data(), 4850, 102, kRaf, e);
        EXPECT_EQ(keys[(11 - 1) * 10 + 2], 3);
        return keys;
    }
    /// Gives MNPEX the item count LEN in the stored key record KEYS, then recalls the structure data
    /// into OTHER, a fresh work space; returns the recall's error counter.
    int recall_with_stored_length(std::vector<std::int32_t>& keys, int len, WorkSpace& other) {
        keys[(11 - 1) * 10 + 2] = len;
        int e = 0;
        RAFPIN(keys.data(), 4850, 102, kRaf, e);
        EXPECT_EQ(e, 0);
        ierr = 0;
        INIDMS(other.IW(), other.n, ARRAY_NAME_LIST(), kArrayListLength, 8, kRaf, kClassStorageLpu, ierr);
        EXPECT_EQ(ierr, 0);
        ARRECL(other.IW(), other.RW(), "**Recall structure data**", 0, kRaf, kClassStorageLpu, ierr);
        return ierr;
    }
    // Current element count of array IREC on the file, or the library's failure code.
    int stored_ints(int irec, int n) {
        std::vector<std::int32_t> v(static_cast<std::size_t>(n));
        int e = 0;
        RAFGIN(v.data(), n, irec, kRaf, e);
        return e;
    }
};

// -- storing by class and step --

// "RE" arrays: the results of a step go to the file in single precision and come back rounded; the
// results of a step that also stores restart data (an ExactReals guard) and every other class keep
// their doubles, from which a restart goes on exactly. A recall reads each record as it was written.
// A step stored again (a restart step, then the results of an analysis at the same step) writes its
// records in the form they already have: the file refuses to change an array's type.
TEST_F(ClassStorage, StepStoredAgainKeepsTheFormOfItsRecords) {
    const int pu = book("U", 4, "POST", "RE");
    ASSERT_EQ(ierr, 0);
    for (int i = 0; i < 4; ++i) ws.RW()[pu - 1 + i] = 1.0 / 3.0 + i;
    {
        const ExactReals restart_step;
        ARSTOR(ws.IW(), ws.RW(), "**Store result data    **", 1, kRaf, kClassStorageLpu, ierr);
    }
    ARSTOR(ws.IW(), ws.RW(), "**Store result data    **", 1, kRaf, kClassStorageLpu, ierr);
    ARSTO1(ws.IW(), ws.RW(), "U", 1, kRaf, kClassStorageLpu, ierr);
    ArFool_R(ws.IW(), ws.RW(), "U", ws.RW() + pu - 1, 1, kRaf, kClassStorageLpu, ierr);
    ARSTOR(ws.IW(), ws.RW(), "**Store result data    **", 2, kRaf, kClassStorageLpu, ierr);
    {
        const ExactReals restart_step;
        ARSTOR(ws.IW(), ws.RW(), "**Store result data    **", 2, kRaf, kClassStorageLpu, ierr);
    }
    EXPECT_EQ(ierr, 0);
    std::int32_t* keyraf = ws.IW() + DMSNAT(ws.IW(), "KEYRAF", 3) - 1;
    int nu = 0, e = 0;
    ARNUMB(ws.IW(), "U", nu, kClassStorageLpu, e);
    EXPECT_EQ(RAFTYP(kRaf, ARRECN(nu, 1, numraf(), keyraf)), 3);
    EXPECT_EQ(RAFTYP(kRaf, ARRECN(nu, 2, numraf(), keyraf)), 2);
}

TEST_F(ClassStorage, ResultArraysAreNarrowedOtherArraysAndRestartStepsKeepTheirDoubles) {
    const int pu = book("U", 10, "POST", "RE");
    const int pc = book("TCOORD", 10, "STRU", "RE");
    ASSERT_EQ(ierr, 0);
    const auto value = [](int i) { return 0.1 * (i + 1) + 1.0 / 3.0; }; // no value exact as a real
    for (int i = 0; i < 10; ++i) ws.RW()[pu - 1 + i] = ws.RW()[pc - 1 + i] = value(i);
    ARSTOR(ws.IW(), ws.RW(), "**Store structure data **", 0, kRaf, kClassStorageLpu, ierr);
    ARSTOR(ws.IW(), ws.RW(), "**Store result data    **", 1, kRaf, kClassStorageLpu, ierr);
    {
        const ExactReals restart_step;
        ARSTOR(ws.IW(), ws.RW(), "**Store result data    **", 2, kRaf, kClassStorageLpu, ierr);
    }
    // the guard has ended
    ARSTOR(ws.IW(), ws.RW(), "**Store result data    **", 3, kRaf, kClassStorageLpu, ierr);
    ASSERT_EQ(ierr, 0);

    // the records' forms: 10 reals (type 2) or 10 doubles (type 3)
    std::int32_t* keyraf = ws.IW() + DMSNAT(ws.IW(), "KEYRAF", 3) - 1;
    int nu = 0, nc = 0, e = 0;
    ARNUMB(ws.IW(), "U", nu, kClassStorageLpu, e);
    ARNUMB(ws.IW(), "TCOORD", nc, kClassStorageLpu, e);
    const int tcoord = ARRECN(nc, 0, numraf(), keyraf);
    const int u[4] = {0, ARRECN(nu, 1, numraf(), keyraf), ARRECN(nu, 2, numraf(), keyraf),
                      ARRECN(nu, 3, numraf(), keyraf)};
    EXPECT_EQ(tcoord, 104); // after NUMRAF, KEYRAF, IARRNM
    EXPECT_EQ(RAFTYP(kRaf, tcoord), 3);
    EXPECT_EQ(RAFTYP(kRaf, u[1]), 2);
    EXPECT_EQ(RAFTYP(kRaf, u[2]), 3);
    EXPECT_EQ(RAFTYP(kRaf, u[3]), 2);
    std::vector<float> r(10);
    RAFGRE(r.data(), 10, u[1], kRaf, e);
    ASSERT_EQ(e, 0);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(r[i], static_cast<float>(value(i)));

    // recalled into a work array rebuilt from the file, each in the precision it was stored in
    WorkSpace other{200000};
    INIDMS(other.IW(), other.n, ARRAY_NAME_LIST(), kArrayListLength, 8, kRaf, kClassStorageLpu, ierr);
    ASSERT_EQ(ierr, 0);
    const auto recall = [&](const char* name, int step) {
        int p = 0;
        ARREC1(other.IW(), other.RW(), name, p, step, kRaf, kClassStorageLpu, ierr);
        EXPECT_EQ(ierr, 0) << name << " " << step;
        return std::vector<double>(other.RW() + p - 1, other.RW() + p - 1 + 10);
    };
    const std::vector<double> c = recall("TCOORD", 0), u1 = recall("U", 1), u2 = recall("U", 2);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(c[i], value(i)) << i;
        EXPECT_EQ(u1[i], static_cast<double>(static_cast<float>(value(i)))) << i;
        EXPECT_NE(u1[i], value(i)) << i;
        EXPECT_EQ(u2[i], value(i)) << i;
    }
}

TEST_F(ClassStorage, ResultGroupOfStepTwoGoesToItsBlockOnly) {
    // N4 = 40 (3 book-keeping + 36 STRU + 1 S+PO), N5 = 12 (the S+PO + 11 POST), N6 = 30 (REST)
    const auto names = listed_names(79);
    int i = 0;
    const int spo = book(names[i++], 3, "S+PO", "IN");
    ws.IW()[spo - 1] = 77;
    for (int k = 0; k < 36; ++k) book(names[i++], 2, "STRU", "IN");
    for (int k = 0; k < 11; ++k) book(names[i++], 2, "POST", "DP");
    for (int k = 0; k < 30; ++k) book(names[i++], 2, "REST", "IN");
    ASSERT_EQ(ierr, 0);
    const std::int32_t* nr = numraf();
    ASSERT_EQ(nr[0], 40);
    ASSERT_EQ(nr[1], 12);
    ASSERT_EQ(nr[2], 30);

    ARSTOR(ws.IW(), ws.RW(), "**Store result data    **", 2, kRaf, kClassStorageLpu, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(nr[3], 40); // the first store fixed the layout
    EXPECT_EQ(nr[4], 12);
    EXPECT_EQ(nr[5], 30);
    // records 183..194: the result family of step 2 (100 + 40 + 42 + 1 .. 12)
    std::int32_t v[3] = {};
    int e = 0;
    RAFGIN(v, 3, 183, kRaf, e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(v[0], 77);
    for (int rec = 184; rec <= 194; ++rec) {
        double d[2];
        RAFGDP(d, 2, rec, kRaf, e);
        EXPECT_EQ(e, 0) << rec;
    }
    // the manager's own arrays go with every group; nothing else
    EXPECT_EQ(stored_ints(101, 20), 0);
    for (int rec : {104, 140, 141, 182, 195, 224, 225}) EXPECT_EQ(stored_ints(rec, 1), -1048) << rec;
}

TEST_F(ClassStorage, NewArrayAfterTheLayoutLockFailsUntilOverride) {
    book("MNPEX", 4, "STRU", "IN");
    book("DUL", 4, "POST", "DP");
    ARSTOR(ws.IW(), ws.RW(), "**Store structure data **", 0, kRaf, kClassStorageLpu, ierr);
    ASSERT_EQ(ierr, 0);
    book("UL", 4, "POST", "DP"); // a new result array after the layout was fixed
    ASSERT_EQ(ierr, 0);
    ARSTOR(ws.IW(), ws.RW(), "**Store result data    **", 1, kRaf, kClassStorageLpu, ierr);
    EXPECT_EQ(ierr, -1);
    const auto lines = out.lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "**** ERROR IN ARSTOR        ****");
    EXPECT_EQ(lines.back(), "**** ERROR IN *NUMRAF* data ****");
    ierr = 0;
    ARSTO1(ws.IW(), ws.RW(), "UL", 1, kRaf, kClassStorageLpu, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.lines().back(), "**** ERROR IN *NUMRAF* data ****");

    ierr = 0;
    ARSTOR(ws.IW(), ws.RW(), "**Override NUMRAF backup*", 0, kRaf, kClassStorageLpu, ierr);
    ARSTOR(ws.IW(), ws.RW(), "**Store result data    **", 1, kRaf, kClassStorageLpu, ierr);
    EXPECT_EQ(ierr, 0);
}

TEST_F(ClassStorage, UnknownInstructionsFail) {
    ARSTOR(ws.IW(), ws.RW(), "**Store everything     **", 0, kRaf, kClassStorageLpu, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.lines().back(), "**** UNKNOWN INSTRUCTON ****Store everything     **");
    ierr = 0;
    ARRECL(ws.IW(), ws.RW(), "**Recall everything    **", 0, kRaf, kClassStorageLpu, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.lines().back(), "Unknown Instruction      : **Recall everything    **");
    WorkSpace other{50000};
    open_work_array(other);
    ierr = 0;
    ArMove_2(ws.IW(), other.IW(), "**Copy all data       ** ", kClassStorageLpu, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.lines().back(), "**** UNKNOWN INSTRUCTON ****Copy all data       ** ");
}

// -- single arrays --

TEST_F(ClassStorage, SingleArraysSkipWhatIsNotThereAndKeepTheStatusWord) {
    const int pos = book("MNPEX", 3, "STRU", "IN");
    ws.IW()[pos - 1] = 5;
    ws.IW()[pos + 1] = 7;
    ARSTOR(ws.IW(), ws.RW(), "**Override NUMRAF backup*", 0, kRaf, kClassStorageLpu, ierr);
    const std::size_t before = out.lines().size();
    // blank, undefined and never-booked names store nothing and say nothing
    for (const char* name : {"", "NOSUCH", "MXAFNP"})
        ARSTO1(ws.IW(), ws.RW(), name, 0, kRaf, kClassStorageLpu, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(out.lines().size(), before);
    EXPECT_EQ(stored_ints(104, 3), -1048);

    // an earlier failure of the data-management layer survives the call (it used to be reset to 0)
    for (int status : {0, -2}) {
        DMSSET(ws.IW(), status, 1);
        int e = 0;
        ARSTO1(ws.IW(), ws.RW(), "MNPEX", 0, kRaf, kClassStorageLpu, e);
        EXPECT_EQ(DMSSTA(ws.IW()), status);
        if (status == 0) {
            EXPECT_EQ(e, 0);
        }
    }
    std::int32_t v[3] = {};
    int e = 0;
    RAFGIN(v, 3, 104, kRaf, e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(v[0], 5);
    EXPECT_EQ(v[2], 7);
}

TEST_F(ClassStorage, ArFoolStoresTheCallersDoublesUnderTheArraysRecord) {
    book("TCOORD", 3, "STRU", "RE");
    book("YLOC", 2, "STRU", "DP");
    book("MNPEX", 2, "STRU", "IN");
    ARSTOR(ws.IW(), ws.RW(), "**Override NUMRAF backup*", 0, kRaf, kClassStorageLpu, ierr);
    const double buf[3] = {1.0 / 3.0, 2.5, -7.0};
    ArFool_R(ws.IW(), ws.RW(), "TCOORD", buf, 0, kRaf, kClassStorageLpu, ierr);
    ArFool_R(ws.IW(), ws.RW(), "YLOC", buf, 0, kRaf, kClassStorageLpu, ierr);
    ASSERT_EQ(ierr, 0);
    // a structure array keeps its doubles on the file, "RE" as well as "DP"
    double c[3], d[2];
    int e = 0;
    RAFGDP(c, 3, 104, kRaf, e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(c[0], 1.0 / 3.0);
    RAFGDP(d, 2, 105, kRaf, e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(d[0], 1.0 / 3.0);
    EXPECT_EQ(d[1], 2.5);

    ArFool_R(ws.IW(), ws.RW(), "MNPEX", buf, 0, kRaf, kClassStorageLpu, ierr);
    EXPECT_EQ(ierr, -1);
    const auto lines = out.lines();
    EXPECT_EQ(lines[lines.size() - 2], "**** ERROR IN ArFool_R *****");
    EXPECT_EQ(lines.back(), " ERROR DURING STORING OF ARRAY: MNPEX");
    EXPECT_EQ(stored_ints(106, 2), -1048);
}

// -- restart check --

TEST_F(ClassStorage, RestartCheckReportsTheDifferingCount) {
    book("MNPEX", 4, "STRU", "IN");
    book("DUL", 4, "POST", "DP");
    ARSTOR(ws.IW(), ws.RW(), "**Store structure data **", 0, kRaf, kClassStorageLpu, ierr);
    ASSERT_EQ(ierr, 0);
    ARINI3(ws.IW(), kRaf, kClassStorageLpu, ierr);
    EXPECT_EQ(ierr, 0);

    book("UL", 4, "POST", "DP"); // result count 1 -> 2
    const std::size_t before = out.lines().size();
    ARINI3(ws.IW(), kRaf, kClassStorageLpu, ierr);
    EXPECT_EQ(ierr, -1);
    const auto lines = out.lines();
    const std::vector<std::string> expected = {" ***** ERROR IN CMPARE *******",
                                               " ARRAY NAME:NUMRAF",
                                               "         I :         2",
                                               "         J :         1",
                                               " MATRIX 1  :         1",
                                               " MATRIX 2  :         2",
                                               "",
                                               "  *** ERROR IN ARINI3 ***"};
    ASSERT_EQ(lines.size(), before + expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(lines[before + k], expected[k]) << k;
}

// A restart books its arrays in one pass, so their first bookings can come in another order than in
// the stored run, whose model phase booked some of them later. The restart check takes the file's
// record numbers: the recall reads each array's own record (it read the other array's before).
TEST_F(ClassStorage, RestartTakesTheRecordNumbersOfTheFile) {
    int pos = book("MNPEX", 3, "STRU", "IN");
    for (int i = 0; i < 3; ++i) ws.IW()[pos - 1 + i] = 1 + i;
    pos = book("MELEX", 3, "STRU", "IN");
    for (int i = 0; i < 3; ++i) ws.IW()[pos - 1 + i] = 7 + i;
    ARSTOR(ws.IW(), ws.RW(), "**Store structure data **", 0, kRaf, kClassStorageLpu, ierr);
    ASSERT_EQ(ierr, 0);

    WorkSpace again{200000};
    open_work_array(again);
    book("MELEX", 3, "STRU", "IN", &again);
    book("MNPEX", 3, "STRU", "IN", &again);
    ASSERT_EQ(ierr, 0);
    ARINI3(again.IW(), kRaf, kClassStorageLpu, ierr);
    ASSERT_EQ(ierr, 0);
    for (const char* name : {"MNPEX", "MELEX"}) {
        int p = 0;
        ARREC1(again.IW(), again.RW(), name, p, 0, kRaf, kClassStorageLpu, ierr);
        ASSERT_EQ(ierr, 0) << name;
        const int first = std::string(name) == "MNPEX" ? 1 : 7;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(again.IW()[p - 1 + i], first + i) << name << " " << i;
    }

    // A run whose stored arrays are other ones than the file's is refused by name.
    WorkSpace other{200000};
    open_work_array(other);
    book("MNPEX", 3, "STRU", "IN", &other);
    book("TCOORD", 3, "STRU", "IN", &other);
    ARINI3(other.IW(), kRaf, kClassStorageLpu, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(contains(out.lines(), "      Array not stored as in this run : TCOORD"));
}

TEST_F(ClassStorage, CompareCountsEveryDifference) {
    const std::int32_t a[6] = {1, 2, 3, 4, 5, 6}, b[6] = {1, 0, 3, 4, 5, 9};
    ierr = 5;
    CMPARE("X", a, b, 3, 2, kClassStorageLpu, ierr);
    EXPECT_EQ(ierr, -2);
    EXPECT_TRUE(contains(out.lines(), "         I :         3")); // a(3,2) = 6, b(3,2) = 9
    EXPECT_TRUE(contains(out.lines(), "         J :         2"));
    CMPARE("X", a, a, 3, 2, kClassStorageLpu, ierr);
    EXPECT_EQ(ierr, 0);
}

// -- opening library files --

TEST_F(ClassStorage, OpeningFailuresNameTheirCause) {
    struct Case {
        const char* mode;
        const char* name;
        std::string last;
    };
    const Case cases[] = {
        {"OLD", "cls_missing.raf", "Error Opening raf_file   : cls_missing.raf"},
        {"NEW", "   ", "No File name Specified"},
        {"OLD", "", "No File name Specified"},
    };
    std::filesystem::remove("cls_missing.raf");
    for (const Case& c : cases) {
        ierr = 0;
        INIRAF(c.mode, c.name, 100, 44, kClassStorageLpu, kRafMsg, ierr);
        EXPECT_EQ(ierr, -1) << c.name;
        const auto lines = out.lines();
        EXPECT_EQ(lines[lines.size() - 2], "*** ERROR IN INIRAF ***") << c.name;
        EXPECT_EQ(lines.back(), c.last) << c.name;
    }
    EXPECT_FALSE(std::filesystem::exists("cls_missing.raf"));

    // all ten library files in use (the database and nine more)
    std::vector<std::string> extra;
    for (int u = 50; u < 59; ++u) {
        extra.push_back("cls_extra" + std::to_string(u) + ".raf");
        ierr = 0;
        INIRAF("NEW", extra.back(), 10, u, kClassStorageLpu, kRafMsg, ierr);
        ASSERT_EQ(ierr, 0) << u;
    }
    INIRAF("NEW", "cls_eleventh.raf", 10, 59, kClassStorageLpu, kRafMsg, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.lines().back(), "Problems with Raf Book Keeping System"); // the trace drops trailing blanks
    int e = 0;
    RAFCLA(e);
    for (const auto& f : extra) std::filesystem::remove(f);
    std::filesystem::remove("cls_eleventh.raf");
}

TEST_F(ClassStorage, OpenOldReopensAStoredDatabase) {
    book("MNPEX", 2, "STRU", "IN");
    ARSTOR(ws.IW(), ws.RW(), "**Store structure data **", 0, kRaf, kClassStorageLpu, ierr);
    ASSERT_EQ(ierr, 0);
    INIRAF("OLD", file, 0, kRaf, kClassStorageLpu, kRafMsg, ierr); // closes the unit first, then reopens
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(stored_ints(101, 20), 0);
}

// -- rebuilding the book-keeping from a stored file --

TEST_F(ClassStorage, RecalledGroupRebuildsArraysFromTheFile) {
    const int a = book("MNPEX", 3, "STRU", "IN");
    const int d = book("YLOC", 2, "S+RS", "DP");
    book("DUL", 2, "POST", "DP");
    ws.IW()[a - 1] = 11;
    ws.IW()[a + 1] = 13;
    ws.RW()[d] = -4.25;
    ARSTOR(ws.IW(), ws.RW(), "**Store structure data **", 0, kRaf, kClassStorageLpu, ierr);
    ASSERT_EQ(ierr, 0);

    WorkSpace other{200000};
    INIDMS(other.IW(), other.n, ARRAY_NAME_LIST(), kArrayListLength, 8, kRaf, kClassStorageLpu, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(numraf(&other)[3], 5); // the stored layout
    EXPECT_EQ(numraf(&other)[4], 1);
    EXPECT_EQ(numraf(&other)[5], 1);
    EXPECT_EQ(DMSNAT(other.IW(), "MSCRA", 3), 0); // the scratch buffer is given back
    ARRECL(other.IW(), other.RW(), "**Recall structure data**", 0, kRaf, kClassStorageLpu, ierr);
    ASSERT_EQ(ierr, 0);
    int e = 0;
    const int a2 = ARGTIP(other.IW(), "MNPEX", kClassStorageLpu, e);
    const int d2 = ARGTIP(other.IW(), "YLOC", kClassStorageLpu, e);
    ASSERT_EQ(e, 0);
    EXPECT_EQ(other.IW()[a2 - 1], 11);
    EXPECT_EQ(other.IW()[a2 + 1], 13);
    EXPECT_EQ(other.RW()[d2], -4.25);
    EXPECT_EQ(DMSNAT(other.IW(), "DUL", 3), 0); // a result array has no structure record
}

TEST_F(ClassStorage, StoredSizesAreCheckedBeforeTheyBookAnything) {
    // record 101 written by hand: word 7 record width, word 8 array count, word 10 base record
    struct Case {
        int w7, w8, w10;
    };
    const Case cases[] = {{10, 485, 99},  {11, 485, 100},       {10, 0, 100},
                          {10, 486, 100}, {10, 200000000, 100}, {2000000, 2000000, 100}};
    for (const Case& c : cases) {
        std::int32_t rec[20] = {1, 0, 0, 5, 0, 0, c.w7, c.w8, 8, c.w10};
        int e = 0;
        RAFPIN(rec, 20, 101, kRaf, e);
        ASSERT_EQ(e, 0);
        WorkSpace other{50000};
        ierr = 0;
        INIDMS(other.IW(), other.n, ARRAY_NAME_LIST(), kArrayListLength, 8, kRaf, kClassStorageLpu, ierr);
        EXPECT_EQ(ierr, -1) << c.w7 << " " << c.w8;
        const auto lines = out.lines();
        EXPECT_EQ(lines[lines.size() - 2], "*** ERROR IN ARINI1 ***");
        EXPECT_EQ(lines.back(), "*** ERROR IN INIDMS ***");
        EXPECT_EQ(DMSNAT(other.IW(), "MSCRA", 3), 0) << c.w7 << " " << c.w8;
        EXPECT_EQ(numraf(&other)[3], 0); // the stored layout is not taken
    }
}

TEST_F(ClassStorage, StoredKeyRecordOfTheWrongLengthIsRefused) {
    std::int32_t rec[20] = {3, 0, 0, 3, 0, 0, 10, 485, 8, 100};
    std::vector<std::int32_t> keys(4850 - 10, 0); // shorter than 10 x 485
    int e = 0;
    RAFPIN(rec, 20, 101, kRaf, e);
    RAFPIN(keys.data(), static_cast<int>(keys.size()), 102, kRaf, e);
    ASSERT_EQ(e, 0);
    WorkSpace other{50000};
    INIDMS(other.IW(), other.n, ARRAY_NAME_LIST(), kArrayListLength, 8, kRaf, kClassStorageLpu, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(contains(out.lines(), "*** ERROR IN GTARAF ***"));
    EXPECT_EQ(DMSNAT(other.IW(), "MSCRA", 3), 0);
}

TEST_F(ClassStorage, StoredLengthsOutOfReachFailTheRecallCleanly) {
    // the stored record of MNPEX claims far more items than any work array holds, or fewer than none
    std::vector<std::int32_t> keys = store_three_items_of_mnpex();
    for (int len : {100000000, -5}) {
        WorkSpace other{50000};
        EXPECT_EQ(recall_with_stored_length(keys, len, other), -1) << len;
        EXPECT_EQ(DMSNAT(other.IW(), "MNPEX", 3), 0) << len;
        EXPECT_TRUE(contains(out.lines(), "*** ERROR IN ARRECL ***")) << len;
    }
}

TEST_F(ClassStorage, EmptyArraysStoreAndRecallAsEmpty) {
    // a model without nodal loads books its load table with no entries: stored and recalled as empty
    const int a = book("MNPEX", 2, "STRU", "IN");
    book("YLOC", 0, "S+RS", "DP");
    ws.IW()[a] = 7;
    ARSTOR(ws.IW(), ws.RW(), "**Store structure data **", 0, kRaf, kClassStorageLpu, ierr);
    ASSERT_EQ(ierr, 0);
    WorkSpace other{200000};
    INIDMS(other.IW(), other.n, ARRAY_NAME_LIST(), kArrayListLength, 8, kRaf, kClassStorageLpu, ierr);
    ASSERT_EQ(ierr, 0);
    ARRECL(other.IW(), other.RW(), "**Recall structure data**", 0, kRaf, kClassStorageLpu, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(ar_len(other.IW(), "YLOC"), 0);
    int e = 0;
    EXPECT_EQ(other.IW()[ARGTIP(other.IW(), "MNPEX", kClassStorageLpu, e)], 7);
}

TEST_F(ClassStorage, RecallOfAnotherLengthSaysBothLengths) {
    std::vector<std::int32_t> keys = store_three_items_of_mnpex();
    for (int len : {0, 2, 4}) { // the recalling run books MNPEX with LEN items
        WorkSpace other{50000};
        EXPECT_EQ(recall_with_stored_length(keys, len, other), -1) << len;
        EXPECT_TRUE(contains(out.lines(), "Occured during recall  of: MNPEX")) << len;
        EXPECT_TRUE(
            contains(out.lines(), "The result file holds 3 values of this array, the restart expects " +
                                      std::to_string(len) + ": the restart cannot continue from this file"))
            << len;
    }
}

// -- class groups between work arrays --

TEST_F(ClassStorage, MoveRestartGroupLeavesNoRestartArrayBehind) {
    const int r = book("DUL", 2, "REST", "DP");
    const int s = book("YLOC", 3, "S+RS", "IN");
    book("MNPEX", 2, "STRU", "IN");
    book("UL", 2, "POST", "DP");
    ws.RW()[r] = 3.5;
    ws.IW()[s + 1] = 9;
    WorkSpace other{200000};
    open_work_array(other);

    ArMove_2(ws.IW(), other.IW(), "**Move restart data   ** ", kClassStorageLpu, ierr);
    ASSERT_EQ(ierr, 0);
    for (const char* gone : {"DUL", "YLOC"}) EXPECT_EQ(DMSNAT(ws.IW(), gone, 3), 0) << gone;
    for (const char* kept : {"MNPEX", "UL"}) EXPECT_GT(DMSNAT(ws.IW(), kept, 3), 0) << kept;
    int e = 0;
    EXPECT_EQ(other.RW()[ARGTIP(other.IW(), "DUL", kClassStorageLpu, e)], 3.5);
    EXPECT_EQ(other.IW()[ARGTIP(other.IW(), "YLOC", kClassStorageLpu, e) + 1], 9);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(DMSNAT(other.IW(), "MNPEX", 3), 0);

    // a copy leaves the source alone
    ArMove_2(ws.IW(), other.IW(), "**Copy result data    ** ", kClassStorageLpu, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_GT(DMSNAT(ws.IW(), "UL", 3), 0);
    EXPECT_GT(DMSNAT(other.IW(), "UL", 3), 0);
}

} // namespace
} // namespace zerin

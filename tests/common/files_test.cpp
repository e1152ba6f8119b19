// Opening files by codes, the program's directory, prompts, date and time words.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "common/files.hpp"
#include "platform/system.hpp"
#include "platform/units.hpp"
#include "support/listing.hpp"

namespace zerin {

namespace {

// Checks the routines that open files by number codes or by name, along with those that find the
// program's directory, write prompts and read the clock. Most tests create real files in the
// working directory, open them on a unit, compare the returned error value and the captured
// listing, then close the unit before the next open. FILOPN and OPNSEQ take the name as given,
// while OPNPGD and OPNENV put a directory in front of it. Reports are captured on unit 42, and the
// tests of quiet failure pass unit 0 or -1 or expect an empty listing.
constexpr int kFilesLpu = 42; // listing unit of these tests

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened yields an empty
// string.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces whatever the file held. The directory must already exist, because ofstream does not
// create one.
void spit(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Returns the output as one string with its newlines, so a test can also see whether the last line
// was ended.
std::string listing(const std::function<void()>& F) {
    return testing::capture_text(kFilesLpu, F);
}

// FILOPN begins its reports with three empty lines; the messages of OPNPGD and OPNENV do not.
const std::string kBlank3 = "\n\n\n";

TEST(Files, IllegalUnitOpensNothing) {
    // These values lie on both sides of the legal range: zero, one with three digits, and a
    // negative one.
    for (int lun : {0, 100, -5}) {
        int ierr = 0;
        const std::string out =
            listing([&] { FILOPN("files_bad_unit.txt", lun, 1, 0, 1, 0, 0, 1, kFilesLpu, ierr); });
        EXPECT_EQ(ierr, -901);
        std::string num = std::to_string(lun);
        // The unit number is right-aligned in five columns, so 100 gets two blanks in front and -5
        // gets three.
        EXPECT_EQ(out, kBlank3 + " *** ERROR DURING OPENING OF FILE UNIT" + std::string(5 - num.size(), ' ') +
                           num + "\n     ILLEGAL FILE UNIT\n");
        ierr = 0;
        FILOPN("files_bad_unit.txt", lun, 1, 0, 1, 0, 0, 1, 0, ierr); // LPU 0: silent
        EXPECT_EQ(ierr, -901);
    }
    EXPECT_FALSE(std::filesystem::exists("files_bad_unit.txt"));
}

TEST(Files, IllegalRecordLength) {
    int ierr = 0;
    // Access code 20 takes its record length from the caller, and 0 is refused before anything is
    // connected. The argument before the listing unit is 0 here, yet the error is still printed:
    // that flag governs only the report of a successful open.
    const std::string out =
        listing([&] { FILOPN("files_recl.bin", 51, 1, 20, 0, 0, 0, 0, kFilesLpu, ierr); });
    EXPECT_EQ(ierr, -902);
    EXPECT_EQ(out,
              kBlank3 + " *** ERROR DURING OPENING OF FILE UNIT   51\n     ILLEGAL RECORD LENGTH =    0\n");
    EXPECT_FALSE(unit_inquire(51).opened);
}

TEST(Files, DirectAccessRecordLengths) {
    struct Case {
        int iacc, iform, lrec;
        UnitAccess access;
        UnitForm form;
        std::int64_t bytes;
    };
    // Form code 0 follows the access: unformatted for direct, formatted for sequential. Lengths
    // are given in words of four bytes, so 3 becomes 12 bytes. Access code 30 ignores the 0 and
    // uses 128 words, 512 bytes. Sequential files have no record length, so the 7 is dropped.
    const Case cases[] = {
        {20, 1, 256, UnitAccess::Direct, UnitForm::Formatted, 1024},   // 4*LREC characters
        {20, 2, 256, UnitAccess::Direct, UnitForm::Unformatted, 1024}, // LREC words
        {20, 0, 3, UnitAccess::Direct, UnitForm::Unformatted, 12},
        {30, 0, 0, UnitAccess::Direct, UnitForm::Unformatted, 512}, // 128 words
        {0, 0, 7, UnitAccess::Sequential, UnitForm::Formatted, 0},
        {0, 2, 0, UnitAccess::Sequential, UnitForm::Unformatted, 0},
    };
    for (const Case& c : cases) {
        // Status code 3 means a new file, and the open would fail if the previous round's file
        // were still there.
        std::filesystem::remove("files_direct.bin");
        // A starting value other than 0 shows that FILOPN itself sets 0 on success, unlike OPNSEQ,
        // which leaves the variable alone.
        int ierr = 5;
        FILOPN("files_direct.bin", 52, 3, c.iacc, c.iform, 0, c.lrec, 0, -1, ierr);
        ASSERT_EQ(ierr, 0) << c.iacc << " " << c.iform;
        UnitInfo info = unit_inquire(52);
        EXPECT_TRUE(info.opened);
        EXPECT_EQ(info.access, c.access);
        EXPECT_EQ(info.form, c.form);
        EXPECT_EQ(info.recl_bytes, c.bytes);
        unit_close(52, false);
    }
}

TEST(Files, CharacteristicsOfAnOpenedFile) {
    std::filesystem::remove("files_chars.bin");
    int ierr = 0;
    // The report gives the length as passed, 256 words, not the 1024 bytes kept for the unit.
    std::string out = listing([&] { FILOPN("files_chars.bin", 53, 3, 20, 0, 1, 256, 1, kFilesLpu, ierr); });
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(out, kBlank3 + "     FILE  files_chars.bin\n"
                             "     IS OPENED ON UNIT NO.  53\n"
                             "     FILE CHARACTERISTICS :\n"
                             "          STATUS =NEW    \n"
                             "          ACCESS =DIRECT    \n"
                             "          FORM   =UNFORMATTED\n"
                             "          LENGTH =  256 WORDS/BYTES PER RECORD (SECTOR)\n");
    unit_close(53, false);

    // Status code 7 accepts a file whether or not it exists. The BLANK line appears for this
    // formatted file but not for the unformatted one above, although both calls pass 1 for it.
    out = listing([&] { FILOPN("files_chars.txt", 53, 7, 0, 0, 1, 0, 1, kFilesLpu, ierr); });
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(out, kBlank3 + "     FILE  files_chars.txt\n"
                             "     IS OPENED ON UNIT NO.  53\n"
                             "     FILE CHARACTERISTICS :\n"
                             "          STATUS =UNKNOWN\n"
                             "          ACCESS =SEQUENTIAL\n"
                             "          FORM   =FORMATTED  \n"
                             "          LENGTH =    0 WORDS/BYTES PER RECORD (SECTOR)\n"
                             "          BLANK  =ZERO\n");
    unit_close(53, false);

    // Status code 4 opens a scratch file: the name is neither used nor printed, and no file called
    // "ignored" appears.
    out = listing([&] { FILOPN("ignored", 53, 4, 30, 0, 0, 0, 1, kFilesLpu, ierr); });
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(out, kBlank3 + "     A SCRATCH FILE IS OPENED ON UNIT NO.  53\n"
                             "     FILE CHARACTERISTICS :\n"
                             "          STATUS =SCRATCH\n"
                             "          ACCESS =DIRECT    \n"
                             "          FORM   =UNFORMATTED\n"
                             "          LENGTH =  128 WORDS/BYTES PER RECORD (SECTOR)\n");
    EXPECT_TRUE(unit_inquire(53).scratch);
    EXPECT_FALSE(std::filesystem::exists("ignored"));
    unit_close(53);
}

TEST(Files, FailedOpenGivesMinusTheStatus) {
    std::filesystem::remove("files_missing.txt");
    int ierr = 0;
    std::string out = listing([&] { FILOPN("files_missing.txt", 54, 2, 0, 0, 0, 0, 1, kFilesLpu, ierr); });
    // The system's error number comes back negated, which keeps it apart from the routine's own
    // -901 and -902.
    EXPECT_EQ(ierr, -ENOENT);
    // The expected text is built from ENOENT and strerror, so it follows the platform's number and
    // wording.
    EXPECT_EQ(out, kBlank3 + " *** ERROR DURING OPENING OF FILE UNIT   54\n     ERROR CODE =" +
                       std::string(5 - std::to_string(ENOENT).size(), ' ') + std::to_string(ENOENT) +
                       "  (SYSTEM PARAMETER)\n     FILE  files_missing.txt: " + std::strerror(ENOENT) + "\n");
    EXPECT_FALSE(unit_inquire(54).opened);

    spit("files_exists.txt", "x\n");
    // Unit -1 silences the message, but the error value is still returned.
    FILOPN("files_exists.txt", 54, 3, 0, 0, 0, 0, 0, -1, ierr); // NEW on an existing file
    EXPECT_EQ(ierr, -EEXIST);
    std::filesystem::remove("files_exists.txt");
}

// An existing text file opened by name is input: a write sent to its unit by mistake (or by a
// standard stream that the file's descriptor replaced) must not reach the file.
TEST(Files, ExistingTextFileIsOpenedForReadingOnly) {
    spit("files_input.fem", "NODE 1 0 0 0\n");
    int ierr = 0;
    OPNSEQ("files_input.fem", 55, 1, ierr);
    ASSERT_EQ(ierr, 0);
    // Empties the record of failed writes left by earlier tests, so that the count of 1 at the end
    // belongs to the write below.
    units_take_failures();
    EXPECT_EQ(unit_write(55, "prompt text"), EBADF);
    std::string line;
    EXPECT_EQ(unit_read(55, line), 0);
    EXPECT_EQ(line, "NODE 1 0 0 0");
    unit_close(55);
    EXPECT_EQ(slurp("files_input.fem"), "NODE 1 0 0 0\n");
    EXPECT_EQ(units_take_failures().size(), 1u); // the refused write is not lost silently
    std::filesystem::remove("files_input.fem");
}

// A name that cannot be opened for writing fails to open, with the file and the reason, instead of
// being connected for reading with every later write lost.
TEST(Files, DirectoryCannotBeOpenedAsAFile) {
    std::filesystem::create_directories("files_dir");
    int ierr = 0;
    std::string out = listing([&] { FILOPN("files_dir", 56, 1, 0, 1, 0, 0, 0, kFilesLpu, ierr); });
    // POSIX lets a directory be opened read-only and gives EISDIR when write access is asked for,
    // so falling back to reading would have hidden this failure.
    EXPECT_EQ(ierr, -EISDIR);
    EXPECT_FALSE(unit_inquire(56).opened);
    EXPECT_NE(out.find("     FILE  files_dir: " + std::string(std::strerror(EISDIR)) + "\n"),
              std::string::npos)
        << out;
    std::filesystem::remove("files_dir");
}

TEST(Files, SequentialOpenShortForm) {
    std::filesystem::remove("files_seq.txt");
    int ierr = 7;
    // OPNSEQ reports a failure as plain -1 and prints nothing. The caller must set the error
    // variable beforehand, because success leaves it unchanged, as the 7 below shows.
    OPNSEQ("files_seq.txt", 55, 1, ierr); // must exist: fails silently
    EXPECT_EQ(ierr, -1);
    EXPECT_FALSE(unit_inquire(55).opened);
    EXPECT_FALSE(std::filesystem::exists("files_seq.txt"));

    ierr = 7;
    OPNSEQ("files_seq.txt     ", 55, 0, ierr); // old or new; trailing blanks are not part of the name
    EXPECT_EQ(ierr, 7);
    unit_write(55, "line one");
    unit_close(55);
    // Finding the text under the unpadded name proves that the blanks were removed before the file
    // was created.
    EXPECT_EQ(slurp("files_seq.txt"), "line one\n");

    OPNSEQ("files_seq.txt", 55, 1, ierr);
    EXPECT_EQ(ierr, 7);
    std::string line;
    EXPECT_EQ(unit_read(55, line), 0);
    EXPECT_EQ(line, "line one");
    unit_close(55, false);
}

// The caller's string keeps its length: a long one is filled up with blanks, a short one receives
// only the first characters of the path.
TEST(Files, ProgramPathAndDirectory) {
    const std::string exe = executable_path();
    ASSERT_FALSE(exe.empty());
    std::string t(300, '#');
    PGMPTH(t);
    EXPECT_EQ(t, exe + std::string(300 - exe.size(), ' '));
    std::string shortt(5, '#');
    PGMPTH(shortt);
    EXPECT_EQ(shortt, exe.substr(0, 5));

    std::string d(300, '#');
    PGMDIR(d);
    // The directory keeps its final slash, so a file name can be appended directly.
    const std::string dir = exe.substr(0, exe.rfind('/') + 1);
    EXPECT_EQ(d, dir + std::string(300 - dir.size(), ' '));
}

TEST(Files, DirectoryAndNameParts) {
    struct Case {
        const char* path;
        const char* dir;  // DIRPRT
        const char* name; // FILNAM
    };
    // Both routines work in place and pad to the original length: "/x/y.txt" has eight characters,
    // so "/x/" gets five blanks and "y.txt" three. The last separator of either kind divides the
    // path, as in "a\b/c". Without a separator the directory is blank, and a path that ends in one
    // is left unchanged by both.
    const Case cases[] = {
        {"C:\\prog\\bin\\app.exe  ", "C:\\prog\\bin\\         ", "app.exe              "},
        {"C:\\data\\run1\\model.fem", "C:\\data\\run1\\         ", "model.fem             "},
        {"model.fem", "         ", "model.fem"},
        {"a/b/  ", "a/b/  ", "a/b/  "},
        {"/x/y.txt", "/x/     ", "y.txt   "},
        {"a\\b/c", "a\\b/ ", "c    "},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        std::string t = c.path;
        DIRPRT(t);
        EXPECT_EQ(t, c.dir) << c.path;
        t = c.path;
        FILNAM(t);
        EXPECT_EQ(t, c.name) << c.path;
    }
}

TEST(Files, DataFileFromTheProgramDirectory) {
    std::string exe = executable_path();
    const std::filesystem::path dir = std::filesystem::path(exe).parent_path();
    // Two files share a name but differ in content, so the line read back tells which of them was
    // opened.
    spit((dir / "files_pgd_data.txt").string(), "program directory\n");
    std::filesystem::create_directories("files_pgd_other");
    spit("files_pgd_other/files_pgd_data.txt", "other directory\n");

    // The directory part of the name is dropped: the file beside the program is opened.
    int ierr = 3;
    std::string out = listing(
        [&] { OPNPGD("$(ZERIN_HOME)", "files_pgd_other/files_pgd_data.txt    ", kFilesLpu, 56, ierr); });
    EXPECT_EQ(out, "");
    EXPECT_EQ(ierr, 3);
    std::string line;
    EXPECT_EQ(unit_read(56, line), 0);
    EXPECT_EQ(line, "program directory");
    unit_close(56);

    ierr = 0;
    // Backslashes are recognised as well, and the message shows the path that was tried beside the
    // program, not the name passed in.
    out = listing([&] { OPNPGD("$(ZERIN_HOME)", "C:\\data\\files_pgd_none.txt", kFilesLpu, 56, ierr); });
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out, " -----------------------------------------\n Can not open : " +
                       (dir / "files_pgd_none.txt").string() +
                       "\n -----------------------------------------\n");
    EXPECT_FALSE(unit_inquire(56).opened);

    std::filesystem::remove(dir / "files_pgd_data.txt");
    std::filesystem::remove_all("files_pgd_other");
}

TEST(Files, PromptIsCutTo80AndLeavesTheLineOpen) {
    std::string prompt;
    for (int k = 0; k < 100; ++k) prompt.push_back(static_cast<char>('0' + k % 10));
    // The leading blank comes on top of the 80 characters. The expected text has no newline at its
    // end, so the answer can be typed on the same line.
    EXPECT_EQ(listing([&] { WRPRMT(kFilesLpu, prompt); }), " " + prompt.substr(0, 80));
    EXPECT_EQ(listing([&] { WRPRMT(kFilesLpu, "Name ? "); }), " Name ? ");
    WRPRMT(-1, prompt); // no unit: harmless
}

// The characters of eight date or time words, checking the three blanks of each word.
std::string word_chars(const std::int32_t* w) {
    std::string s;
    for (int k = 0; k < 8; ++k) {
        char b[4];
        // Copying the bytes in memory order makes the check independent of the machine's byte
        // order: the character must be the first byte in memory.
        std::memcpy(b, &w[k], 4);
        EXPECT_EQ(std::string(b + 1, 3), "   ") << "word " << k + 1;
        s.push_back(b[0]);
    }
    return s;
}

TEST(Files, DateAndTimeWords) {
    std::int32_t w[8];
    // The flag chooses between date and time. Years keep their last two digits, and single digits
    // get a leading zero, so each result fills exactly eight words.
    datetime_words(2031, 3, 5, 7, 4, 59, false, w);
    EXPECT_EQ(word_chars(w), "31-03-05");
    datetime_words(2031, 3, 5, 7, 4, 59, true, w);
    EXPECT_EQ(word_chars(w), "07:04:59");
    datetime_words(1999, 12, 31, 23, 59, 0, false, w);
    EXPECT_EQ(word_chars(w), "99-12-31");

    // The clock's words have the same layout.
    DATSTR(w);
    std::string s = word_chars(w);
    EXPECT_EQ(s[2], '-');
    EXPECT_EQ(s[5], '-');
    TIMSTR(w);
    s = word_chars(w);
    EXPECT_EQ(s[2], ':');
    EXPECT_EQ(s[5], ':');
    int y, mo, d, h, mi, sec;
    DATTIM(y, mo, d, h, mi, sec);
    EXPECT_GE(y, 2000);
    EXPECT_TRUE(mo >= 1 && mo <= 12 && d >= 1 && d <= 31 && h >= 0 && h <= 23);
}

TEST(Files, CpuTimeDifference) {
    // With 0 as the reference the result is the CPU time used so far, which then serves as the
    // reference for the second call.
    const float t0 = CPUDIF(0.0f);
    EXPECT_GE(t0, 0.0f);
    // volatile keeps the compiler from removing the loop, so some CPU time is really spent between
    // the two calls.
    volatile double sink = 0.0;
    for (int k = 0; k < 2000000; ++k) sink = sink + 1e-9 * k;
    const float dt = CPUDIF(t0);
    EXPECT_GE(dt, 0.0f);
    EXPECT_LT(dt, 10.0f);
}

} // namespace
} // namespace zerin

namespace zerin {
namespace {

TEST(Files, EnvironmentDirectoryOpensDataFilesOnly) {
    std::filesystem::create_directories("files_env_home/etc");
    spit("files_env_home/etc/data.txt", "home data\n");
    const std::string home = (std::filesystem::current_path() / "files_env_home").string();
    // The value ends in a slash, so a name with a leading slash would give two if the parts were
    // simply joined.
    setenv("ZERIN_HOME", (home + "/").c_str(), 1);
    // either slash between directory and name; the name's leading slash is not doubled
    for (const char* name : {"/etc/data.txt", "etc/data.txt"}) {
        int ierr = 0;
        EXPECT_EQ(listing([&] { OPNENV("$(ZERIN_HOME)", name, 0, 56, ierr); }), "");
        EXPECT_EQ(ierr, 0) << name;
        std::string line;
        EXPECT_EQ(unit_read(56, line), 0);
        EXPECT_EQ(line, "home data");
        unit_close(56);
    }
    // a directory, another variable, an unset variable: quiet failure for unit 0, a message otherwise
    struct Case {
        const char* dir;
        const char* name;
    } const refused[] = {{"$(ZERIN_HOME)", "/etc"}, {"$(HOME)", "/etc/data.txt"}, {"$(ZERIN_HOME", "x"}};
    // The last entry lacks its closing parenthesis and is refused even though the variable is set
    // at this point.
    for (const Case& c : refused) {
        int ierr = 0;
        EXPECT_EQ(listing([&] { OPNENV(c.dir, c.name, 0, 56, ierr); }), "");
        EXPECT_EQ(ierr, -1) << c.dir << c.name;
        EXPECT_FALSE(unit_inquire(56).opened);
    }
    // Must come after the loop above, whose first case has to fail on the directory and not on a
    // missing variable.
    unsetenv("ZERIN_HOME");
    int ierr = 0;
    const std::string out = listing([&] { OPNENV("$(ZERIN_HOME)", "/etc/data.txt", kFilesLpu, 56, ierr); });
    EXPECT_EQ(ierr, -1);
    // With no value for the variable there is no directory to show, so the message holds just the
    // name as passed.
    EXPECT_EQ(out, " -----------------------------------------\n Can not open : /etc/data.txt\n"
                   " -----------------------------------------\n");
    std::filesystem::remove_all("files_env_home");
}

} // namespace
} // namespace zerin

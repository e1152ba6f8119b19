/*
 * Writes the start-up text of a run as fixed rows on a unit. HEADIN reads two edition codes from
 * MSTRU and then either hands over to BANKLV, BANPEN or BANWTA, or writes the standard banner
 * itself; one combination of codes does both. Those three differ only in the edition they pass to
 * edition_banner, which records values in MSTRU before it writes a picture. edition_picture builds
 * that picture as a list of rows, so layout stays apart from output. MSTRU is the only state
 * carried between calls, and it has to hold the edition codes before HEADIN runs for an edition to
 * be chosen.
 */
#include "input/banners.hpp"

#include "common/files.hpp"
#include "input/input_value_keys.hpp"
#include "input/line_reader.hpp"
#include "platform/units.hpp"
#include "workarray/named_values.hpp"

#include <algorithm>
#include <array>
#include <vector>

namespace zerin {
namespace {

constexpr std::array<const char*, 6> kLabels = {"Z E R I N      ", "K O L V E      ", "P e n t h o r n",
                                                "Q u a n d e l  ", "W e n d o      ", "T a v l o      "};

// Indexed by the last digit of the second, so the table needs exactly ten entries; entry 0 is
// blank.
constexpr std::array<const char*, 10> kMotto = {
    "                                        ", "      D O N 'T      P A N I C           ",
    "   ... GOES FOR THE LIMIT ...           ", "   ... RUNNING  FOR  YOU  ...           ",
    "   ... SORRY TO KEEP YOU WAITING ...    ", "      HAVE  A  NICE  DAY  ...           ",
    "      D O N 'T      P A N I C           ", "   ... NOT TODAY, ASK AGAIN LATER ...   ",
    "   ... PLAY IT AGAIN, SAM ...           ", "       RUNNING  LIKE  H...              ",
};

// The program name in block letters of X, with a bar on each side across the middle.
constexpr std::array<const char*, 14> kNamePicture = {
    "               XXXXXXXX  XXXXXXXX  XXXXXXX   XXXXXX  XX      XX",
    "               XXXXXXXX  XXXXXXXX  XXXXXXX   XXXXXX  XXX     XX",
    "                     XX  XX        XX    XX    XX    XXX     XX",
    "                    XX   XX        XX    XX    XX    XXXX    XX",
    "                    XX   XX        XX    XX    XX    XXXX    XX",
    "                   XX    XX        XX    XX    XX    XX XX   XX",
    "XXXXXXXXXXXXX     XX     XXXXXXXX  XXXXXXX     XX    XX  XX  XX  XXXXXXXXXXXXX",
    "XXXXXXXXXXXXX     XX     XXXXXXXX  XXXXXXX     XX    XX  XX  XX  XXXXXXXXXXXXX",
    "                 XX      XX        XXXX        XX    XX   XX XX",
    "                XX       XX        XX XX       XX    XX    XXXX",
    "                XX       XX        XX  XX      XX    XX    XXXX",
    "               XX        XX        XX  XX      XX    XX     XXX",
    "               XXXXXXXX  XXXXXXXX  XX   XX   XXXXXX  XX     XXX",
    "               XXXXXXXX  XXXXXXXX  XX    XX  XXXXXX  XX      XX",
};

// Letters of the edition names, 5 columns by 7 rows.
struct Glyph {
    char c;
    // Each row must be five characters wide, or the letters that follow it in a word shift
    // sideways.
    std::array<const char*, 7> rows;
};
// Holds just the letters of KOLVE and PENTHORN; a word with another letter needs that letter added
// here.
constexpr Glyph kFont[] = {
    {'K', {"*   *", "*  * ", "* *  ", "**   ", "* *  ", "*  * ", "*   *"}},
    {'O', {" *** ", "*   *", "*   *", "*   *", "*   *", "*   *", " *** "}},
    {'L', {"*    ", "*    ", "*    ", "*    ", "*    ", "*    ", "*****"}},
    {'V', {"*   *", "*   *", "*   *", "*   *", "*   *", " * * ", "  *  "}},
    {'E', {"*****", "*    ", "*    ", "**** ", "*    ", "*    ", "*****"}},
    {'P', {"**** ", "*   *", "*   *", "**** ", "*    ", "*    ", "*    "}},
    {'N', {"*   *", "**  *", "* * *", "*  **", "*   *", "*   *", "*   *"}},
    {'T', {"*****", "  *  ", "  *  ", "  *  ", "  *  ", "  *  ", "  *  "}},
    {'H', {"*   *", "*   *", "*   *", "*****", "*   *", "*   *", "*   *"}},
    {'R', {"**** ", "*   *", "*   *", "**** ", "* *  ", "*  * ", "*   *"}},
};

// Linear search of kFont; null means the font lacks the character, which block_word turns into a
// blank cell.
const Glyph* glyph(char c) {
    for (const Glyph& g : kFont)
        if (g.c == c) return &g;
    return nullptr;
}

// One row of exactly 80 characters: LEFT, then TEXT from column 1 + INDENT.
std::string row80(std::string_view left, std::string_view text = {}, int indent = 20) {
    std::string r(80, ' ');
    // Each replace swaps in as many characters as it removes, so the row stays at 80 and longer
    // input is cut off. TEXT is placed second and overwrites LEFT where they overlap.
    r.replace(0, std::min<std::size_t>(left.size(), 80), left.substr(0, 80));
    if (!text.empty() && indent < 80)
        r.replace(static_cast<std::size_t>(indent), std::min<std::size_t>(text.size(), 80u - indent),
                  text.substr(0, 80u - indent));
    return r;
}

// Rows of WORD in block letters of the font, each font row repeated until HEIGHT rows are filled.
std::vector<std::string> block_word(std::string_view word, int height) {
    std::vector<std::string> rows;
    for (int r = 0; r < height; ++r) {
        // Integer scaling spreads the 7 font rows over HEIGHT. With HEIGHT 10 the rows used are
        // 0,0,1,2,2,3,4,4,5,6; with 13 each row appears twice except the last.
        const int fr = r * 7 / height;
        std::string line;
        for (char c : word) {
            const Glyph* g = glyph(c);
            // A missing letter gives five blanks, keeping the columns aligned. With the two-blank
            // gap each letter takes 7 columns, so KOLVE is 35 wide and PENTHORN 56.
            line += g != nullptr ? g->rows[static_cast<std::size_t>(fr)] : "     ";
            line += "  ";
        }
        rows.push_back(line);
    }
    return rows;
}

// Reads exactly eight words and keeps the low byte of each, so W must point to at least eight;
// used for both the date and the time.
std::string chars_of(const std::int32_t* w) {
    std::string s(8, ' ');
    for (int i = 0; i < 8; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>(w[i] & 0xFF);
    return s;
}

void empty_lines(int lun, int n) {
    for (int i = 0; i < n; ++i) unit_write(lun, "");
}

void name_picture(int lun) {
    // Column 1 follows the Fortran print convention, where "1" asks for a new page. The picture
    // rows below get a leading blank so that their X characters stay out of that column.
    unit_write(lun, "1");
    empty_lines(lun, 3);
    for (const char* r : kNamePicture) unit_write(lun, std::string(" ") + r);
}

// Shared ending of the mode 2 banners, both standard and edition; the only place where IDATE and
// ITIME are read.
void initiated_lines(int lun, const std::int32_t* IDATE, const std::int32_t* ITIME) {
    unit_write(lun, std::string(15, ' ') + "         - Analysis initiated at -         ");
    unit_write(lun, std::string(27, ' ') + chars_of(IDATE) + "   " + chars_of(ITIME));
    empty_lines(lun, 2);
}

// -- edition banners --

enum Edition { kKolve, kPenthorn, kWind };

// Fixed data of one edition; the version and release printed come from here and not from the
// caller.
struct EditionData {
    const char* version;
    const char* release;
    int ikolve;  // 0: not written
    int icforh;  // on entry
    int icforh1; // in mode 1
};
// Indexed by Edition, so the entries must keep the order of the enumerators: kKolve, kPenthorn,
// kWind.
constexpr EditionData kEditions[] = {
    {"240", "08-04-01", 240, 1, 12}, {"1.0", "02-09-15", 0, 2, 12}, {"110", "10-01-01", 110, 6, 6}};

std::vector<std::string> edition_picture(Edition e) {
    std::vector<std::string> p;
    if (e == kKolve) {
        const char* stars[4] = {"  *", "   **", "  ***", "    *"};
        int k = 0;
        // Every call takes the next of the four left margins, so the star pattern runs on without
        // a break through text and empty rows. Call it exactly once per row.
        auto star = [&] { return std::string_view(stars[k++ % 4]); };
        for (int i = 0; i < 4; ++i) p.push_back(row80(star()));
        // Starts at column 25 and ends at column 59 of the 80, clear of the star margin, which is
        // at most five characters wide.
        for (const std::string& r : block_word("KOLVE", 10)) p.push_back(row80(star(), r, 24));
        for (int i = 0; i < 3; ++i) p.push_back(row80(star()));
        p.push_back(row80(star(), "- K O L V E -", 32));
        p.push_back(row80(star()));
        p.push_back(row80(star(), "Dynamic 3D Riser Collision Analysis", 22));
        p.push_back(row80(star()));
        p.push_back(row80(star(), "Made by the ZERIN developers", 26));
        while (p.size() < 26) p.push_back(row80(star()));
    } else if (e == kPenthorn) {
        p.push_back(row80(""));
        // The 13 letter rows and the 7 rows around them make 20, which the loop at the end pads to
        // 21.
        for (const std::string& r : block_word("PENTHORN", 13)) p.push_back(row80("", r, 10));
        p.push_back(row80(""));
        p.push_back(row80("", "- Penthorn -", 33));
        p.push_back(row80(""));
        p.push_back(row80("", "Ultimate Strength of Offshore Frames", 22));
        p.push_back(row80(""));
        p.push_back(row80("", "www.zerin.invalid", 31));
        while (p.size() < 21) p.push_back(row80(""));
    } else {
        // The star moves one column to the right per row and jumps back after six rows, giving
        // three full slants and four rows of a fourth.
        for (int i = 0; i < 22; ++i)
            p.push_back(row80(std::string(static_cast<std::size_t>(2 + (i % 6)), ' ') + "*"));
        // The first 10 characters keep the star, whose index is at most 7, and the text starts
        // further right. Rows 6, 9, 12 and 15 exist because the loop above made 22.
        p[6] = row80(p[6].substr(0, 10), "- T a v l o -", 33);
        p[9] = row80(p[9].substr(0, 10), "Made together with the ZERIN partners", 21);
        p[12] = row80(p[12].substr(0, 10), "Wind Turbine Analysis", 29);
        p[15] = row80(p[15].substr(0, 10), "ZERIN Partners", 33);
    }
    return p;
}

// Values are recorded in MSTRU for every MODE, even one that writes no line. Modes 0 and 2 print
// the picture with different spacing, and mode 2 adds the start time.
void edition_banner(Edition e, int MODE, int LUN, const std::int32_t* IDATE, const std::int32_t* ITIME,
                    std::int32_t* MSTRU) {
    const EditionData& d = kEditions[e];
    // Zero marks an edition without this value; Penthorn therefore leaves IKOLVE as it was.
    if (d.ikolve != 0) PTSTRU(MSTRU, key::IKOLVE, d.ikolve, 0);
    PTSTRU(MSTRU, key::ICFORH, d.icforh, 0);
    const std::string version = d.version, release = d.release;
    if (MODE == 0) {
        for (const std::string& r : edition_picture(e)) unit_write(LUN, r);
        empty_lines(LUN, 2);
        unit_write(LUN, std::string(20, ' ') + " Version " + version + "  /  Release " + release);
        empty_lines(LUN, 2);
    } else if (MODE == 1) {
        // Must come after the put above, which it replaces: Kolve in mode 1 ends with ICFORH 12,
        // and a later call in mode 0 or 2 sets it back to 1. Mode 1 writes nothing on LUN.
        PTSTRU(MSTRU, key::ICFORH, d.icforh1, 0);
    } else if (MODE == 2) {
        for (const std::string& r : edition_picture(e)) unit_write(LUN, r);
        empty_lines(LUN, 3);
        unit_write(LUN, std::string(15, ' ') + "       Version " + version + " / Release " + release);
        empty_lines(LUN, 1);
        initiated_lines(LUN, IDATE, ITIME);
    }
}

} // namespace

std::string program_label(int NUMBER) {
    return kLabels[static_cast<std::size_t>(NUMBER >= 1 && NUMBER <= 6 ? NUMBER - 1 : 0)];
}

std::string motto_line(int ISEC) {
    // In C++ the remainder takes the sign of ISEC, so 10 is added before the second remainder: -3
    // gives 7, and 47 gives 7 as well.
    const int k = ((ISEC % 10) + 10) % 10;
    return kMotto[static_cast<std::size_t>(k)];
}

void BANKLV(int MODE, int LUN, std::string_view, std::string_view, const std::int32_t* IDATE,
            const std::int32_t* ITIME, std::int32_t* MSTRU) {
    edition_banner(kKolve, MODE, LUN, IDATE, ITIME, MSTRU);
}

void BANPEN(int MODE, int LUN, std::string_view, std::string_view, const std::int32_t* IDATE,
            const std::int32_t* ITIME, std::int32_t* MSTRU) {
    edition_banner(kPenthorn, MODE, LUN, IDATE, ITIME, MSTRU);
}

void BANWTA(int MODE, int LUN, std::string_view, std::string_view, const std::int32_t* IDATE,
            const std::int32_t* ITIME, std::int32_t* MSTRU) {
    edition_banner(kWind, MODE, LUN, IDATE, ITIME, MSTRU);
}

void HEADIN(int MODE, int LUN, std::string_view RELEASE, std::string_view VERSION, const std::int32_t* IDATE,
            const std::int32_t* ITIME, std::int32_t* MSTRU) {
    // -- choice of banner by the edition code --
    const int kiid = GTSTRU(MSTRU, key::KIIDPROG, 0);
    const int kpos7 = GTSTRU(MSTRU, key::KIIPOS7, 0);
    // This case does not return. The call in mode 1 only records the Kolve values, without output,
    // and the standard banner of the caller's MODE follows. The other editions replace the
    // standard banner entirely, and codes not listed here go straight to it.
    if (kiid == 1 && kpos7 == 1) {
        BANKLV(1, LUN, RELEASE, VERSION, IDATE, ITIME, MSTRU);
    } else if (kiid == 2) {
        return BANKLV(MODE, LUN, RELEASE, VERSION, IDATE, ITIME, MSTRU);
    } else if (kiid == 3) {
        return BANPEN(MODE, LUN, RELEASE, VERSION, IDATE, ITIME, MSTRU);
    } else if (kiid == 6) {
        return BANWTA(MODE, LUN, RELEASE, VERSION, IDATE, ITIME, MSTRU);
    }

    // -- the standard banner --
    const std::string b20(20, ' '), b15(15, ' ');
    const std::string maker = "        ZERIN Structural Engineering     ";
    if (MODE == 0) {
        empty_lines(LUN, 15);
        unit_write(LUN, b20 + "           - Z E R I N -                 ");
        empty_lines(LUN, 1);
        unit_write(LUN, b20 + "        Progressive Collapse             ");
        unit_write(LUN, b20 + "    Analysis of Frame Structures         ");
        empty_lines(LUN, 1);
        // RELEASE and VERSION are views, so they are turned into strings before being joined with
        // +.
        unit_write(LUN, b20 + "  Version " + std::string(VERSION) + "  /  Release " + std::string(RELEASE));
        unit_write(LUN, b20 + maker);
        empty_lines(LUN, 3);
    } else if (MODE == 1) {
        empty_lines(LUN, 4);
        name_picture(LUN);
        empty_lines(LUN, 3);
    } else if (MODE == 2) {
        name_picture(LUN);
        empty_lines(LUN, 3);
        unit_write(LUN,
                   b15 + "       Version " + std::string(VERSION) + " / Release " + std::string(RELEASE));
        unit_write(LUN, b15 + maker);
        empty_lines(LUN, 1);
        initiated_lines(LUN, IDATE, ITIME);
    }
}

// Only the seconds of the clock reading pick the motto, so repeated calls within one second write
// the same line, and seconds ending in 0 write a blank one.
void WRMESS(int LUN, int& IERR) {
    IERR = 0;
    int y, mo, d, h, mi, s;
    DATTIM(y, mo, d, h, mi, s);
    std::string text = std::string(20, ' ') + motto_line(s);
    // The 20 leading blanks and the 40-character motto make 60; this pads the line to 72.
    text.resize(72, ' ');
    WRSTLN(LUN, text);
}

} // namespace zerin

#include "records/group_names.hpp"

#include <algorithm>
#include <array>
#include <functional>

#include "common/files.hpp"
#include "common/lists.hpp"
#include "common/text_utils.hpp"
#include "input/line_reader.hpp"
#include "input/mixed_records.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/record_conventions.hpp"

namespace zerin {
namespace {

constexpr int kFileName = 256; // characters per file name in ICFILE
constexpr int kItems = 100;    // items of a keyword line with its continuation lines
constexpr int kMaxSets = 10000;

// The items of one keyword line as the line reader gives them.
struct Items {
    int n = 0;
    std::array<int, kItems + 1> type{};
    std::array<double, kItems + 1> value{};
    std::array<std::string, kItems + 1> text;
    /// Text of item K (1-based) without trailing blanks; blank for a number.
    std::string word(int k) const {
        const std::string& t = text[static_cast<std::size_t>(k - 1)];
        return t.substr(0, static_cast<std::size_t>(LENNBL(t)));
    }
    /// Item K as an integer (nearest, halves away from zero); 0 for a word or beyond 32 bits.
    int integer(int k) const {
        std::int32_t v = 0;
        return nint_checked(value[static_cast<std::size_t>(k - 1)], v) ? v : 0;
    }
};

bool ends_in_fem(std::string_view name) {
    const int len = LENNBL(name);
    if (len < 3) return false;
    std::string tail(name.substr(static_cast<std::size_t>(len - 3), 3));
    UPCASE(tail);
    return tail == "FEM";
}

bool begins_with(const std::string& word, std::string_view prefix) {
    std::string w = word.substr(0, prefix.size());
    UPCASE(w);
    return w == prefix;
}

// Walks the input files among the first three of ICFILE whose names end in "fem": every line that
// begins with KEYWORD (compared on NCHAR characters) is read with its continuation lines (at least
// LEAST items) and handed to LINE, which answers false to stop the walk. Answers false after a fault
// of the files or of the reader (the reader has written its lines), true otherwise.
bool walk_files(const std::int32_t* ICFILE, int LRUFEM, std::string_view KEYWORD, int NCHAR, int LEAST,
                int LPU, const std::function<bool(const Items&)>& LINE, bool& stopped) {
    stopped = false;
    Items it;
    for (auto& t : it.text) t.assign(16, ' ');
    for (int k = 1; k <= 3; ++k) {
        std::string file(kFileName, ' ');
        int ierr = 0;
        INT2CH(file, ICFILE + static_cast<std::ptrdiff_t>(k - 1) * kFileName, kFileName, LPU, ierr);
        if (ierr != 0) return false;
        if (LENNBL(file) == 0 || !ends_in_fem(file)) continue;
        file.resize(static_cast<std::size_t>(LENNBL(file)));
        OPNSEQ(file, LRUFEM, 1, ierr);
        if (ierr == 0) INIFII(LRUFEM, 6, ierr);
        if (ierr != 0) {
            unit_close(LRUFEM, true);
            return false;
        }
        FIIPRM(0, 11); // names keep the case in which they are written
        bool ok = true;
        for (;;) {
            int nchar = NCHAR;
            FNDIDN(KEYWORD, nchar, "Forward", LPU, ierr);
            if (ierr != 0) {
                ok = false;
                break;
            }
            if (nchar == 0) break;
            it.n = LEAST;
            std::string next;
            GEN_RDMIX(it.n, it.type, it.value, it.text, next, LPU, ierr);
            if (ierr != 0) {
                ok = false;
                break;
            }
            if (it.n > kItems) { // room for 100 items: a longer line is refused, not cut
                unit_write(LPU, "");
                unit_write(LPU, "   More than" + ed::I(kItems, 4) + " items in a " + std::string(KEYWORD) +
                                    " line of " + file);
                ok = false;
                break;
            }
            // the record ran to the end of the file: a new search would step back onto its last line
            const bool at_end = FIIATE();
            if (it.n > 0 && !LINE(it)) {
                stopped = true;
                break;
            }
            if (at_end) break;
        }
        unit_close(LRUFEM, true);
        if (!ok) return false;
        if (stopped) return true;
    }
    return true;
}

void warning(int LPU, std::string_view KEYWORD, const std::string& line) {
    std::string key(KEYWORD);
    key.resize(8, ' ');
    unit_write(LPU, "");
    unit_write(LPU, "   Warning during read of *" + key + "*  input: ");
    unit_write(LPU, line);
}

// The NAME lines of one kind (second word beginning with PREFIX): ROUTINE's fault lines, the
// target found by FIND (0: none; its detail line NOTFOUND), the name handed to PUT.
void name_pass(std::string_view ROUTINE, std::string_view PREFIX, const std::function<int(int)>& find,
               std::string_view NOTFOUND, const std::function<bool(int, const std::string&)>& put,
               const std::int32_t* ICFILE, int LRUFEM, int LPU, int& IERR) {
    auto alone = [&] {
        error_in(LPU, ROUTINE);
        IERR = -1;
        return false;
    };
    auto fail = [&](const std::string& line) {
        error_in(LPU, ROUTINE);
        quoted_read_error(LPU, "NAME            ", line);
        IERR = -1;
        return false;
    };
    bool stopped = false;
    const bool ok = walk_files(
        ICFILE, LRUFEM, "NAME", 4, 3, LPU,
        [&](const Items& it) {
            if (it.n <= 3) return fail(detail_line("   Too few parameters specified          : ", it.n - 2));
            if (!begins_with(it.word(2), PREFIX)) return true;
            const int id = it.integer(3);
            const int target = find(id);
            if (target < 1) return fail(detail_line(NOTFOUND, id));
            std::string name = it.word(4);
            for (int k = 5; k <= it.n; ++k)
                if (!it.word(k).empty()) name += " " + it.word(k);
            if (name.size() > 40) name.resize(40);
            return put(target, name) || alone();
        },
        stopped);
    if (!ok) alone();
}

} // namespace

void Pro_SesSet(const RecordStore& S, int NEL, int& NELGRP, const GroupArrays& G, const std::int32_t* ICFILE,
                int LRUFEM, int LPU, int& IERR) {
    auto alone = [&] {
        error_in(LPU, "Pro_SesSet");
        IERR = -1;
    };
    // -- the set table from the TDSETNAM lines --
    std::vector<std::pair<int, std::string>> sets;
    bool stopped = false;
    std::string bad;
    const bool ok = walk_files(
        ICFILE, LRUFEM, "TDSETNAM", 8, 6, LPU,
        [&](const Items& it) {
            const int nfield = it.integer(2);
            if (sets.size() >= kMaxSets) {
                bad = "   More than" + ed::I(kMaxSets, 6) + " sets named by TDSETNAM lines";
                return false;
            }
            if (nfield < 1 || nfield + 2 > it.n) {
                bad = detail_line("   Set name beyond the items of the line : ", nfield);
                return false;
            }
            sets.emplace_back(it.integer(3), it.word(nfield + 2));
            return true;
        },
        stopped);
    if (!ok) return alone();
    if (stopped) {
        alone();
        unit_write(LPU, bad);
        return;
    }
    // -- one group per set that has an element-set record --
    const int before = NELGRP;
    int g = NELGRP;
    for (const auto& [number, name] : sets) {
        RecordCursor c(S, "GSETMEMB", LPU, IERR);
        bool found = false, other = false;
        while (c.find(number, 2)) {
            if (c.n() < 6) {
                alone();
                quoted_read_error(LPU, "GSETMEMB        ",
                                  detail_line("   Too few parameters specified          : ", c.n() - 1));
                return;
            }
            if (c.integer(4) == 2) {
                found = true;
                break;
            }
            other = true;
        }
        if (!c.ok()) return alone();
        if (!found) {
            warning(LPU, "GSETMEMB",
                    detail_line(other ? "   Set is no element set, no group made  : "
                                      : "   Set without members, no group made    : ",
                                number));
            continue;
        }
        if (g + 1 > G.MXGRUP || G.MPMGRP(g + 1) > G.NwMMGRUP) {
            alone();
            unit_write(LPU, detail_line("   Too many group entries for the space  : ", G.MXGRUP));
            return;
        }
        g += 1;
        G.MMGRUP(G.MPMGRP(g)) = number;
        G.MPMGRP(g + 1) = G.MPMGRP(g) + 1;
        const int last = std::min(c.integer(1), c.n());
        std::int64_t p = G.MPMEGR(g);
        int dropped = 0;
        for (int k = 6; k <= last; ++k) {
            const int e = c.integer(k);
            if (e < 1 || e > NEL) {
                ++dropped;
                continue;
            }
            if (p > G.NwMEGR) {
                alone();
                unit_write(LPU, detail_line("   Too many group entries for the space  : ", G.NwMEGR));
                return;
            }
            G.MEGR(p++) = e;
        }
        if (!c.ok()) return alone();
        if (dropped > 0)
            warning(LPU, "GSETMEMB", detail_line("   Members that are no element, dropped  : ", dropped));
        G.MPMEGR(g + 1) = static_cast<std::int32_t>(p);
        std::string label = name;
        label.resize(static_cast<std::size_t>(std::max(G.MXICEGPR, 0)), ' ');
        if (LENNBL(name) > G.MXICEGPR) return alone();
        set_name_slot(G.ICEGR, G.MXICEGPR, g, label);
    }
    NELGRP = g;
    if (g == before || LPU <= 0) return;
    const std::string blank52(52, ' ');
    for (const char* line : {"", " ===================================================",
                             " = Element Group(s) decoded from TDSETNAM/GSETMEM. =",
                             " = Refer to the Group Id below in connection with  =",
                             " = input to Zerin.                                 =",
                             " ===================================================", ""})
        unit_write(LPU, *line == '\0' ? blank52 : std::string(line));
    unit_write(LPU, "           Group ID       Set Name");
    for (int h = before + 1; h <= g; ++h) {
        const std::string name = name_slot(G.ICEGR, G.MXICEGPR, h);
        unit_write(LPU, ed::X(9) + ed::I(G.MMGRUP(G.MPMGRP(h)), 8) + ed::X(10) +
                            name.substr(0, static_cast<std::size_t>(LENNBL(name))));
    }
}

void Pro_Name_Grup(int NELGRP, const GroupArrays& G, const std::int32_t* ICFILE, int LRUFEM, int LPU,
                   int& IERR) {
    name_pass(
        "Pro_Name_Grup", "GR", [&](int id) { return Get_Group02(id, G.MPMGRP, G.MMGRUP, NELGRP); },
        "   Nonexsisting Group ID                 : ",
        [&](int g, const std::string& name) {
            if (static_cast<int>(name.size()) > G.MXICEGPR) return false;
            set_name_slot(G.ICEGR, G.MXICEGPR, g, name);
            return true;
        },
        ICFILE, LRUFEM, LPU, IERR);
}

void Pro_Name_Part(int NP, std::int32_t* ICPARTID, const std::int32_t* IDS, const std::int32_t* ICFILE,
                   int LRUFEM, int LPU, int& IERR) {
    name_pass(
        "Pro_Name_Part", "PART", [&](int id) { return id > 0 && NP > 0 ? LOCINT(id, IDS, NP) : 0; },
        "   Nonexisting Part  ID                  : ",
        [&](int p, const std::string& name) {
            set_name_slot(ICPARTID, 40, p, name);
            return true;
        },
        ICFILE, LRUFEM, LPU, IERR);
}

} // namespace zerin

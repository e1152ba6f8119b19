/*
 * Turns pressures given on a surface mesh at a sequence of times into the special data of a type 6
 * load record, and returns a sea-surface elevation from them. The input is either a surface file
 * with a separate pressure file, or one VTF file that holds both. LOAI06 first runs the readers in
 * counting mode to size the record and keeps the counts in L06SAV. Its later INIT call opens a
 * second work array inside the record, where LOAI06a runs the same readers again to store the
 * data. SEAL06 finds that array through the record, and Load06d interpolates the elevation in time
 * at one surface point.
 */
#include "loads/sea/external_fluid/pressure_field.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/error_report.hpp"
#include "common/files.hpp"
#include "common/geometry.hpp"
#include "common/nearest_integer.hpp"
#include "common/number_index.hpp"
#include "common/text_utils.hpp"
#include "common/value_ranges.hpp"
#include "input/input_value_keys.hpp"
#include "input/line_reader.hpp"
#include "input/mixed_records.hpp"
#include "loads/sea/load_types.hpp"
#include "loads/sea/sea_value_keys.hpp"
#include "platform/console.hpp"
#include "platform/edit.hpp"
#include "platform/list_input.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "workarray/work_checks.hpp"

namespace zerin {
namespace {

constexpr int kMaxSteps = 1000;       // steps of a VTF file
constexpr int kValueStoreWords = 160; // the second work array's named-value store
constexpr int kMaxItems = 1100;       // items of one VTF line (2048 columns hold at most 1024)
constexpr int kLineLength = 2048;     // columns of a VTF line

// What SIZE found, kept for INIT.
struct Loai06Saved {
    int fmt = 0; // 1 old format, 2 VTF
    // Counts in order: time steps, faces, surface points, point entries over all faces together,
    // and parts. INIT books its arrays from these numbers, and the readers compare them with the
    // files again on the storing pass.
    int nstep = 0, nsel = 0, nsnp = 0, nwmenc = 0, npart = 0;
    std::int64_t length = 0; // special data, in doubles
    bool valid = false;
};
RunBlock<Loai06Saved> L06SAV;

// A reader's fault: its error line, the detail lines, IERR := -1.
void reader_fault(int IOUT, const char* NAME, std::initializer_list<std::string> details, int& IERR) {
    error_in(IOUT, NAME);
    for (const std::string& d : details) unit_write(IOUT, d);
    // Set to -1 rather than counted down: the loops over vtf_next end in the same way at the end
    // of the file and on a fault, and their callers tell the two apart by testing for exactly -1.
    IERR = -1;
}

// Adds up the arrays that LOAI06a books, with every integer counted as a full double: 7 per step
// and point is PRESS (6) plus ELV (1), 5 per face is ELMDCO (3), MPMENC and MELEX, and 4 per point
// is TCOORD (3) plus MNPEX. The constant leaves room for S(1), the extra MPMENC entry, the value
// store and the array book-keeping. With 2 steps, 3 points, 1 face of 3 entries and no parts the
// length is 42 + 2 + 5 + 3 + 0 + 12 + 10001 = 10065. A new array in LOAI06a needs its term here.
std::int64_t length_of(const Loai06Saved& s) {
    const std::int64_t steps = s.nstep, points = s.nsnp;
    return 7 * steps * points + steps + 5 * std::int64_t{s.nsel} + s.nwmenc + 2 * std::int64_t{s.npart} +
           4 * points + 10001;
}

// Asks PROMPT on the screen and opens the named file on LUN; false (with NAME's fault) when the
// answers end: a batch run must not ask for ever.
bool open_asked_file(const char* PROMPT, int LTI, int LTO, int LUN, int IOUT, int& IERR) {
    std::string name;
    if (ask_open_file(LTI, LTO, PROMPT, LUN, name)) return true;
    load_type_fault(IOUT, "LOAI06", "No file name given (end of input)");
    --IERR;
    return false;
}

// Reads N list-directed reals from LUN; false with NAME's fault when the file ends or holds a word.
bool read_reals(int LUN, double* V, std::int64_t N, const char* NAME, const char* WHAT, int IOUT, int& IERR) {
    const ListRead r = read_list_reals(LUN, V, static_cast<int>(N));
    if (r.status == ListRead::Ok && r.count >= N) return true;
    if (r.status == ListRead::NotANumber)
        reader_fault(IOUT, NAME, {std::string("   Not a number in the ") + WHAT + ": " + r.word}, IERR);
    else
        reader_fault(IOUT, NAME,
                     {std::string("   Too few values in the ") + WHAT + ": " + std::to_string(r.count) +
                      " of " + std::to_string(N)},
                     IERR);
    return false;
}

// A whole number read as a real: its value, or false when it is none.
bool whole(double v, int& out) {
    // The negated comparison also turns away a NaN, and the 2.0e9 limit keeps the conversion
    // inside the range of int. OUT stays untouched on failure, so callers that ignore the result
    // keep the value they set beforehand.
    if (!(std::fabs(v) < 2.0e9) || v != std::nearbyint(v)) return false;
    out = static_cast<int>(v);
    return true;
}

// The items of one VTF line.
struct VtfLine {
    std::vector<int> type = std::vector<int>(kMaxItems);
    std::vector<double> value = std::vector<double>(kMaxItems);
    std::vector<std::string> text = std::vector<std::string>(kMaxItems, std::string(16, ' '));
    // Number of items on the line; a negative count marks the end of the file and 0 a line without
    // items.
    int n = 0;
    // item k (1-based) in upper case, trailing blanks dropped
    std::string word(int k) const {
        // There is no check of k against n here, unlike in is_word and number, so a caller must
        // know that the item exists. The text fields are padded with blanks, which would spoil
        // comparisons with a whole keyword if they stayed.
        std::string w = text[static_cast<std::size_t>(k - 1)];
        UPCASE(w);
        w.resize(static_cast<std::size_t>(std::max(LENNBL(w), 0)));
        return w;
    }
    bool is_word(int k) const { return k <= n && type[static_cast<std::size_t>(k - 1)] == kMixWord; }
    // An item past the end of the line reads as 0. For a word the result is whatever the line
    // reader left in the value array, so callers test is_word where that matters.
    double number(int k) const { return k <= n ? value[static_cast<std::size_t>(k - 1)] : 0.0; }
    bool starts(const char* key) const { return n >= 1 && is_word(1) && word(1).rfind(key, 0) == 0; }
};

// Starts the line reader on the VTF file and checks its heading; false with the fault of NAME.
bool vtf_start(int LUN, VtfLine& L, const char* NAME, int IOUT, int& IERR) {
    // Rewinding here lets the geometry reader, the counting pass and the storing pass each start
    // from the top of the same open file.
    unit_rewind(LUN);
    int e = 0;
    INIFII_2(kLineLength, 8, LUN, IOUT, e);
    if (e == 0) Vtf_RdMix(L.n, L.type, L.value, L.text, LUN, IOUT, e);
    if (e != 0) {
        reader_fault(IOUT, NAME, {"   Cannot read the VTF file on unit: " + std::to_string(LUN)}, IERR);
        return false;
    }
    if (L.n < 1 || !L.starts("*VTF-1.00")) {
        reader_fault(IOUT, NAME, {"   Illegal File Heading: " + (L.n >= 1 ? L.word(1) : std::string())},
                     IERR);
        return false;
    }
    return true;
}

// Item K of the VTF line just read as a number into V (0 when the line ends before it); false with
// the fault of NAME, which names the file, the line and the text, when the item is a word (a typing
// slip, a NaN or an inf is the file's fault, never a zero) or a number outside the input range.
bool vtf_value(const VtfLine& L, int K, double& V, int LUN, const char* NAME, int IOUT, int& IERR) {
    // V is cleared before any check, so a missing item and a faulty one both leave 0 behind.
    V = 0.0;
    if (K > L.n) return true;
    if (!L.is_word(K)) {
        const double x = L.number(K);
        // a coordinate or a pressure beyond the range every input value keeps (0, or 1e-100 to 1e100
        // in magnitude) overflows the loads built from it, or is a typing slip in the exponent
        if (std::string f = value_range_fault(K, x, ValueKind::Magnitude); !f.empty()) {
            reader_fault(
                IOUT, NAME,
                {"   In " + unit_inquire(LUN).file + ", line " + std::to_string(RDRCTL.line_count) + ":", f},
                IERR);
            return false;
        }
        V = x;
        return true;
    }
    std::string t = L.text[static_cast<std::size_t>(K - 1)];
    t.resize(static_cast<std::size_t>(std::max(LENNBL(t), 0)));
    reader_fault(IOUT, NAME,
                 {"   Not a number in " + unit_inquire(LUN).file + ", line " +
                  std::to_string(RDRCTL.line_count) + ": " + t},
                 IERR);
    return false;
}

// Reads the next VTF line; false at the end of the file or on a read fault (IERR then -1).
bool vtf_next(int LUN, VtfLine& L, const char* NAME, int IOUT, int& IERR) {
    int e = 0;
    Vtf_RdMix(L.n, L.type, L.value, L.text, LUN, IOUT, e);
    if (e != 0) {
        reader_fault(IOUT, NAME, {"   Read error in the VTF file"}, IERR);
        return false;
    }
    return L.n >= 0;
}

} // namespace

// -- the column interval of a table --

void ColIntWgt(double X, const double* TAB, int NC, int NR, int JC, int& K, double& W) {
    // K = 1 .. NR-1 means X lies between rows K and K+1, and W is the weight of row K+1. A
    // negative K means X is at or beyond an end: -1 at the first row, -NR at the last, with W left
    // at 0. For rows 0, 2, 6 and X = 3 the search stops at g = 3, so K = 2 and W = (3 - 2) / 4 =
    // 0.25.
    K = 0;
    W = 0.0;
    if (NR < 1) return;
    // The table is stored row after row with NC values each, and JC picks the column, both counted
    // from 1. A plain list of times is the case NC = JC = 1.
    const auto at = [&](int row) { return TAB[static_cast<std::int64_t>(row - 1) * NC + (JC - 1)]; };
    if (X >= at(NR)) {
        K = -NR;
        return;
    }
    if (X <= at(1)) {
        K = -1;
        return;
    }
    int g = 2;
    while (g < NR && X > at(g)) ++g;
    K = g - 1;
    // Two rows with practically the same value give W = 0 instead of a division by zero.
    const double d = std::fabs(at(K + 1) - at(K));
    W = d <= 1e-35 ? 0.0 : std::fabs(X - at(K)) / d;
}

// -- packing of the pressure arrays --

void PressVec(double* P, std::int64_t N) {
    // last point first: the vector of point k lands on words 3k-2 .. 3k, never below a pressure
    // still to be read
    for (std::int64_t k = N; k >= 1; --k) {
        // The pressure is saved before the zeros go in, because for k = 1 the vector's first word
        // is the pressure's own place. Two pressures a, b become 0 0 a 0 0 b: the pressure is the
        // third component of each vector.
        const double p = P[k - 1];
        P[3 * k - 3] = 0.0;
        P[3 * k - 2] = 0.0;
        P[3 * k - 1] = p;
    }
}

// Keeps the first LDTO words of each of N groups of LDFROM words, in place. LDTO must not exceed
// LDFROM: running forward, a write then never passes a word still to be read. From 6 to 3, group 1
// moves from words 6..8 to 3..5. Words past N * LDTO keep their old content.
void CompactLd(double* A, int LDFROM, int LDTO, std::int64_t N) {
    for (std::int64_t j = 0; j < N; ++j)
        for (int i = 0; i < LDTO; ++i) A[j * LDTO + i] = A[j * LDFROM + i];
}

// The sixth word of each group must be copied to ELV before the compaction, which overwrites it:
// the second group's vector lands on words 3..5 and so on the first group's scalar. PRESS then
// holds three words per point and step.
void PressSplit(double* PRESS, double* ELV, int NSNP, int NSTEP) {
    const std::int64_t n = std::int64_t{NSNP} * NSTEP;
    for (std::int64_t k = 0; k < n; ++k) ELV[k] = PRESS[6 * k + 5];
    CompactLd(PRESS, 6, 3, n);
}

// -- the old surface file --

void RDMGEO(std::int32_t* MMENC, std::int32_t* MPMENC, int& NSEL, int& NSNP, std::int32_t* MPART, int& NPART,
            int& NWMENC, int IOP, double* TCOORD, int LUN, int IOUT, int& IERR) {
    // IOP 1 returns the four counts and touches no array, so null pointers are fine there. IOP 2
    // expects those counts back as input and fills arrays sized from them.
    const char* me = "RDMGEO";
    unit_rewind(LUN);
    double head[4] = {};
    if (!read_reals(LUN, head, 4, me, "surface file counts", IOUT, IERR)) return;
    int c[4];
    for (int k = 0; k < 4; ++k)
        if (!whole(head[k], c[k]))
            return reader_fault(IOUT, me, {"   Illegal count in the surface file: " + ed::G(head[k], 14, 6)},
                                IERR);
    // at least one point and one face, each face of one entry or more
    if (c[0] < 0 || c[1] < 1 || c[2] < 1 || c[3] < c[2])
        return reader_fault(IOUT, me,
                            {"   Illegal counts NPART, NSNP, NSEL, NWMENC: " + ed::I(c[0], 10) +
                             ed::I(c[1], 10) + ed::I(c[2], 10) + ed::I(c[3], 10)},
                            IERR);
    if (IOP == 1) {
        NPART = c[0], NSNP = c[1], NSEL = c[2], NWMENC = c[3];
        return;
    }
    // The caller's arrays were booked from the earlier counts, so different ones would write past
    // their ends.
    if (c[0] != NPART || c[1] != NSNP || c[2] != NSEL || c[3] != NWMENC)
        return reader_fault(IOUT, me, {"   The surface file changed since it was counted"}, IERR);
    // -- the part pairs, the coordinates and the face entries: one list-directed read --
    unit_rewind(LUN);
    // The second read starts at the top again, so the four counts are part of the list and the
    // data begin at v[4].
    const std::int64_t n = 4 + 2 * std::int64_t{NPART} + 3 * std::int64_t{NSNP} + NWMENC;
    std::vector<double> v(static_cast<std::size_t>(n));
    if (!read_reals(LUN, v.data(), n, me, "surface file", IOUT, IERR)) return;
    const double* pairs = v.data() + 4;
    for (int p = 0; p < NPART; ++p) {
        int f1 = 0, f2 = 0;
        // Parts give their first and last face, counted from 1. A part without faces is refused
        // here, whereas the VTF reader accepts one.
        if (!whole(pairs[2 * p], f1) || !whole(pairs[2 * p + 1], f2) || f1 < 1 || f2 < f1 || f2 > NSEL)
            return reader_fault(IOUT, me,
                                {"   Illegal faces of part: " + ed::I(p + 1, 8) + ed::G(pairs[2 * p], 14, 6) +
                                 ed::G(pairs[2 * p + 1], 14, 6)},
                                IERR);
        MPART[2 * p] = f1;
        MPART[2 * p + 1] = f2;
    }
    std::copy(pairs + 2 * NPART, pairs + 2 * NPART + 3 * std::int64_t{NSNP}, TCOORD);
    // -- the faces: a run of point numbers ended by its last one given negative --
    const double* entries = pairs + 2 * NPART + 3 * std::int64_t{NSNP};
    int faces = 0;
    // MPMENC holds the 1-based place in MMENC where each face starts, plus one closing entry. The
    // entries 1 2 -3 3 4 5 -1 give MMENC = 1 2 3 3 4 5 1 and MPMENC = 1 4 8, so face f has
    // MPMENC[f] - MPMENC[f-1] points, here 3 and 4.
    MPMENC[0] = 1;
    for (int i = 1; i <= NWMENC; ++i) {
        int p = 0;
        // every entry names a surface point, and no face follows the last one counted
        if (!whole(entries[i - 1], p) || p == 0 || std::abs(p) > NSNP || faces == NSEL)
            return reader_fault(
                IOUT, me, {"   Illegal face entry " + ed::I(i, 8) + ": " + ed::G(entries[i - 1], 14, 6)},
                IERR);
        MMENC[i - 1] = std::abs(p);
        if (p < 0) MPMENC[++faces] = i + 1;
    }
    // The second condition catches entries left over after the last closed face, that is, a final
    // run without its negative end.
    if (faces != NSEL || MPMENC[NSEL] - 1 != NWMENC)
        return reader_fault(IOUT, me, {"   Faces found: " + ed::I(faces, 8) + ", given: " + ed::I(NSEL, 8)},
                            IERR);
}

// -- the VTF geometry --

void Vtf_rGeo(int IOP, int& NSNP, int& NSEL, int& NWMENC, int& NPART, std::int32_t* MNPEX, double* TCOORD,
              std::int32_t* MELEX, std::int32_t* MPMENC, std::int32_t* MMENC, std::int32_t* MPART, int LUN,
              int IOUT, int& IERR) {
    const char* me = "Vtf_rGeo";
    const bool store = IOP == 2;
    // On the storing pass the four counts come in as the room in the arrays. On the counting pass
    // they serve as output only and are assigned at the very end, so a fault leaves them
    // unchanged.
    const int room_points = NSNP, room_faces = NSEL, room_entries = NWMENC, room_parts = NPART;
    if (store) {
        std::fill(MNPEX, MNPEX + room_points, 0);
        std::fill(MELEX, MELEX + room_faces, 0);
        std::fill(MPART, MPART + 2 * std::int64_t{room_parts}, 0);
        std::fill(MMENC, MMENC + room_entries, 0);
        std::fill(MPMENC, MPMENC + room_faces + 1, 0);
        std::fill(TCOORD, TCOORD + 3 * std::int64_t{room_points}, 0.0);
        MPMENC[0] = 1;
    }
    VtfLine L;
    if (!vtf_start(LUN, L, me, IOUT, IERR)) return;
    int points = 0, faces = 0, entries = 0, parts = 0;
    int block = 0; // 0 none, 1 points, 2 faces of part `parts`
    // Maps a point number of the file to its position in TCOORD. It grows as the points are read,
    // so on the storing pass a face can name only points that stand before it in the file.
    NumberIndex index;
    const auto changed = [&] {
        reader_fault(IOUT, me, {"   The VTF file changed since it was counted"}, IERR);
    };
    while (vtf_next(LUN, L, me, IOUT, IERR)) {
        if (L.n == 0) continue;
        if (L.is_word(1)) {
            const std::string key = L.word(1);
            // The geometry ends at the first step section; everything from there on is left to
            // Vtf_rRes.
            if (key.rfind("*GLVIEW", 0) == 0) break;
            if (key.rfind("%", 0) == 0) continue; // an attribute
            // Any other keyword closes the open block, so the number lines of sections such as
            // *RESULTS are passed over. Attribute lines with % have already been skipped above and
            // leave the block open.
            block = 0;
            if (key.rfind("*NODES", 0) == 0) block = 1;
            if (key.rfind("*INDEXEDFACESET", 0) == 0) {
                int id = 0;
                // Part numbers must run 1, 2, 3 ... in file order. A missing number reads as 0 and
                // fails the same test.
                if (!whole(L.number(2), id) || L.is_word(2) || id != parts + 1)
                    return reader_fault(
                        IOUT, me, {"   Part ID vs counted parts conflict for ID:" + ed::I(id, 8)}, IERR);
                if (store && parts == room_parts) return changed();
                ++parts;
                // First and last face of the part. The last starts one below the first, which
                // stands for an empty part, and moves up with each face: a part opened after 10
                // faces starts as 11, 10 and becomes 11, 11 with its first face.
                if (store) MPART[2 * (parts - 1)] = faces + 1, MPART[2 * parts - 1] = faces;
                block = 2;
            }
            continue;
        }
        if (block == 1) {
            // a point: its number and up to three coordinates
            int id = 0;
            if (!whole(L.number(1), id))
                return reader_fault(IOUT, me, {"   Illegal Node Number: " + ed::G(L.number(1), 14, 6)}, IERR);
            // The room is tested before the write, since a file that has grown since the counting
            // pass would otherwise overrun the arrays before the final comparison of the counts.
            if (store && points == room_points) return changed();
            ++points;
            if (store) {
                MNPEX[points - 1] = id;
                index.add(id, points);
                // Coordinates the line does not give stay at the 0 set at the start.
                for (int k = 0; k < 3 && k + 2 <= L.n; ++k)
                    if (!vtf_value(L, k + 2, TCOORD[3 * std::int64_t{points - 1} + k], LUN, me, IOUT, IERR))
                        return;
            }
        } else if (block == 2) {
            // a face: its number and at least two point numbers, stored in reverse order
            const int np = L.n - 1;
            if (np < 2)
                return reader_fault(IOUT, me,
                                    {"   Illegal Elemet Type specified under part:" + ed::I(parts, 8)}, IERR);
            // Both limits matter: the number of faces can be unchanged while the faces themselves
            // have more points.
            if (store && (faces == room_faces || entries + np > room_entries)) return changed();
            ++faces;
            if (store) {
                int id = 0;
                // The result is ignored on purpose: a face number that is not whole is stored as 0
                // and does not stop the reading.
                whole(L.number(1), id);
                MELEX[faces - 1] = id;
                for (int k = 0; k < np; ++k) {
                    int pid = 0;
                    const int j = L.is_word(k + 2) || !whole(L.number(k + 2), pid) ? 0 : index.find(pid);
                    if (j == 0)
                        return reader_fault(
                            IOUT, me, {"   Illegal Node Number specified under part:" + ed::I(parts, 8)},
                            IERR);
                    // Filling the face's run from its far end reverses the order of its points and
                    // with it the sense of the face: a line naming points 7 8 9 is stored as the
                    // positions of 9, 8, 7.
                    MMENC[entries + np - 1 - k] = j;
                }
                MPMENC[faces] = MPMENC[faces - 1] + np;
                MPART[2 * parts - 1] = faces;
            }
            // Moved on only after the face is stored, because the write above uses it as the start
            // of the face's run.
            entries += np;
        }
    }
    // The loop also ends when vtf_next meets a read fault, which has already been reported. The
    // test relies on callers passing in an IERR of 0.
    if (IERR == -1) return;
    if (points < 1 || faces < 1)
        return reader_fault(
            IOUT, me,
            {"   No surface in the VTF file: points" + ed::I(points, 8) + ", faces" + ed::I(faces, 8)}, IERR);
    if (store &&
        (points != room_points || faces != room_faces || entries != room_entries || parts != room_parts))
        return changed();
    NSNP = points, NSEL = faces, NWMENC = entries, NPART = parts;
}

// -- the VTF results --

void Vtf_rRes(int IOP, int& NSTEP, int NSNP, const std::int32_t* MNPEX, double* TIMS, double* PRESS6, int LUN,
              int IOUT, int& IERR) {
    // messages of the results reader stand under the geometry reader's error line
    const char* me = "Vtf_rGeo";
    VtfLine L;
    if (!vtf_start(LUN, L, me, IOUT, IERR)) return;
    // -- count pass: the steps of the vector and scalar sections, their blocks and times --
    constexpr double kNoTime = std::numeric_limits<double>::quiet_NaN();
    // Entry k of each pair of lists belongs to the k-th step of the vector section (0) or of the
    // scalar section (1): the number of the results block that holds its values, and its time. A
    // NaN marks a step that gave no time.
    std::vector<int> block[2] = {std::vector<int>(kMaxSteps, 0), std::vector<int>(kMaxSteps, 0)};
    std::vector<double> time[2] = {std::vector<double>(kMaxSteps, kNoTime),
                                   std::vector<double>(kMaxSteps, kNoTime)};
    int count[2] = {0, 0};
    int section = -1; // 0 vector, 1 scalar, -1 none
    bool want_block = false;
    while (vtf_next(LUN, L, me, IOUT, IERR)) {
        if (L.n == 0) continue;
        if (!L.is_word(1)) {
            // The first number line after %STEP names the step's results block; number lines after
            // it, up to the next %STEP, are ignored.
            if (section >= 0 && want_block) {
                int b = 0;
                whole(L.number(1), b);
                block[section][count[section] - 1] = b;
                want_block = false;
            }
            continue;
        }
        const std::string key = L.word(1);
        if (key.rfind("*", 0) == 0) {
            section = key.rfind("*GLVIEWVECTOR", 0) == 0 ? 0 : key.rfind("*GLVIEWSCALAR", 0) == 0 ? 1 : -1;
            want_block = false;
        } else if (section >= 0 && key == "%STEP") {
            int s = 0;
            // The step's own number is only checked for its range. Steps are placed by their order
            // in the section, so a first %STEP 5 still fills entry 1.
            if (!whole(L.number(2), s) || L.is_word(2) || s < 1 || s > kMaxSteps ||
                count[section] == kMaxSteps)
                return reader_fault(
                    IOUT, me, {"   Max number of Steps Exceeded ! Limit is :" + ed::I(kMaxSteps, 8)}, IERR);
            ++count[section];
            want_block = true;
        } else if (section >= 0 && key == "%STEPNAME" && count[section] > 0) {
            // %STEPNAME "TIME t": the second item a quote and TIME, the third the time and a quote
            const std::string tag = L.n >= 2 ? L.word(2) : std::string();
            std::string t = L.n >= 3 ? L.text[2] : std::string();
            t.resize(static_cast<std::size_t>(std::max(LENNBL(t), 0)));
            if (!t.empty() && t.back() == '"') t.pop_back();
            double v = 0.0;
            // The closing quote usually makes the third item a word such as 3.5", so it is taken
            // from the text with the quote removed; an item already read as a number is used as it
            // is.
            const bool number = L.n >= 3 && (L.is_word(3) ? list_read_real(t, v) : (v = L.number(3), true));
            if (tag != "\"TIME" || !number)
                return reader_fault(IOUT, me, {"   Illegal step name of step: " + ed::I(count[section], 8)},
                                    IERR);
            time[section][count[section] - 1] = v;
        }
    }
    if (IERR == -1) return;
    // Step k of one section is paired with step k of the other, and both fill the same row of
    // PRESS6, so the counts must agree.
    if (count[0] != count[1])
        return reader_fault(IOUT, me,
                            {"   Different number of steps for vec/scl ",
                             "   No of steps specified for vectors    :" + ed::I(count[0], 8),
                             "   No of steps specified for scalar     :" + ed::I(count[1], 8)},
                            IERR);
    if (count[0] < 1) return reader_fault(IOUT, me, {"   No steps in the VTF file"}, IERR);
    // -- the time axis: every step has a time, rising from step to step --
    std::vector<double> t(static_cast<std::size_t>(count[0]));
    for (int k = 0; k < count[0]; ++k) {
        // The vector section's time goes first, and the scalar section's is used only where that
        // one is missing. Two different times for one step are not compared. The rising order is
        // what the interval search of ColIntWgt depends on.
        t[k] = std::isnan(time[0][k]) ? time[1][k] : time[0][k];
        if (std::isnan(t[k]) || (k > 0 && !(t[k] > t[k - 1])))
            return reader_fault(IOUT, me, {"   Step times missing or not rising at step: " + ed::I(k + 1, 8)},
                                IERR);
    }
    if (IOP != 2) {
        NSTEP = count[0];
        return;
    }
    if (count[0] != NSTEP)
        return reader_fault(IOUT, me, {"   The VTF file changed since it was counted"}, IERR);
    std::copy(t.begin(), t.end(), TIMS);
    // Points that a results block leaves out keep zero vectors and scalars.
    std::fill(PRESS6, PRESS6 + 6 * std::int64_t{NSNP} * NSTEP, 0.0);
    // -- store pass: each results block goes to the step that names it --
    if (!vtf_start(LUN, L, me, IOUT, IERR)) return;
    const NumberIndex index(MNPEX, NSNP);
    int step = 0, dim = 0; // step (1-based) and dimension of the block read; 0 none
    int blockno = 0;
    while (vtf_next(LUN, L, me, IOUT, IERR)) {
        if (L.n == 0) continue;
        if (L.is_word(1)) {
            const std::string key = L.word(1);
            if (key.rfind("*", 0) == 0) {
                // Each section starts with no step chosen, so number lines before a %DIM are
                // skipped. The block number stays at -1 outside *RESULTS, which makes a %DIM there
                // without effect.
                step = dim = 0;
                blockno = -1;
                if (key == "*RESULTS") whole(L.number(2), blockno);
            } else if (key == "%DIM" && blockno >= 0) {
                int d = 0;
                whole(L.number(2), d);
                if (d != 1 && d != 3)
                    return reader_fault(IOUT, me, {"   Illegal %DIM of results block: " + ed::I(blockno, 8)},
                                        IERR);
                dim = d;
                // Vectors (dimension 3) are looked up among the blocks named by the vector section
                // and scalars among those of the scalar section. Only the first NSTEP entries are
                // searched, as the rest are unused zeros. If several steps name the same block,
                // the first of them alone receives it.
                const std::vector<int>& list = block[d == 3 ? 0 : 1];
                const auto at = std::find(list.begin(), list.begin() + NSTEP, blockno);
                step = at == list.begin() + NSTEP ? 0 : static_cast<int>(at - list.begin()) + 1;
            }
            continue;
        }
        if (step == 0) continue; // a block no step names
        int id = 0;
        const int j = whole(L.number(1), id) ? index.find(id) : 0;
        if (j == 0)
            return reader_fault(IOUT, me, {"   Nonexisting Node no Speficied: " + ed::G(L.number(1), 14, 6)},
                                IERR);
        // Six words per point, points within steps: for NSNP = 4, step 2 and position 3 start at
        // word 6 * (4 + 2) = 36. The vector takes words 0 to 2 and the scalar word 5, where
        // PressSplit picks it up.
        double* w = PRESS6 + 6 * (std::int64_t{step - 1} * NSNP + (j - 1));
        if (dim == 3) {
            for (int k = 0; k < 3; ++k)
                if (!vtf_value(L, k + 2, w[k], LUN, me, IOUT, IERR)) return;
        } else if (!vtf_value(L, 2, w[5], LUN, me, IOUT, IERR)) {
            return;
        }
    }
}

// -- the second work array --

void LOAI06a(std::int32_t* IW, double* RW, int FMT, int NSTEP, int NSEL, int NSNP, int NWMENC, int NPART,
             const std::int32_t* UNITS, int IOUT, int& IERR) {
    int e = 0;
    const std::int64_t steps = NSTEP, points = NSNP;
    book_zeroed(IW, "MSTRU", kValueStoreWords, "STRU", "IN", IOUT, e);
    book_zeroed(IW, "TIMS", steps, "STRU", "RE", IOUT, e);
    // Six words are booked although three remain in use at the end: the VTF reader needs the
    // scalar beside the vector, and the old format uses the surplus as reading space.
    book_zeroed(IW, "PRESS", 6 * steps * points, "STRU", "RE", IOUT, e);
    book_zeroed(IW, "ELV", steps * points, "STRU", "RE", IOUT, e);
    book_zeroed(IW, "MPMENC", NSEL + 1, "STRU", "IN", IOUT, e);
    book_zeroed(IW, "MMENC", NWMENC, "STRU", "IN", IOUT, e);
    book_zeroed(IW, "TCOORD", 3 * points, "STRU", "RE", IOUT, e);
    book_zeroed(IW, "ELMDCO", 3 * std::int64_t{NSEL}, "STRU", "RE", IOUT, e);
    book_zeroed(IW, "MPART", 2 * std::int64_t{NPART}, "STRU", "IN", IOUT, e);
    book_zeroed(IW, "MNPEX", points, "STRU", "IN", IOUT, e);
    book_zeroed(IW, "MELEX", NSEL, "STRU", "IN", IOUT, e);
    const auto fail = [&] {
        error_in(IOUT, "LOAI06a");
        --IERR;
    };
    if (e != 0) return fail();
    double* tims = ar_ref<double>(IW, RW, "TIMS").data();
    double* press = ar_ref<double>(IW, RW, "PRESS").data();
    double* elv = ar_ref<double>(IW, RW, "ELV").data();
    std::int32_t* mpmenc = ar_ref<std::int32_t>(IW, RW, "MPMENC").data();
    std::int32_t* mmenc = ar_ref<std::int32_t>(IW, RW, "MMENC").data();
    double* tcoord = ar_ref<double>(IW, RW, "TCOORD").data();
    // The old format allows a surface without parts. RDMGEO then never writes through this
    // pointer.
    std::int32_t* mpart = ar_opt<std::int32_t>(IW, RW, "MPART").data();
    std::int32_t* mnpex = ar_ref<std::int32_t>(IW, RW, "MNPEX").data();
    std::int32_t* melex = ar_ref<std::int32_t>(IW, RW, "MELEX").data();
    const int lwave1 = UNITS[2], lwave2 = UNITS[3];
    if (FMT == 1) {
        int nsel = NSEL, nsnp = NSNP, npart = NPART, nwmenc = NWMENC;
        RDMGEO(mmenc, mpmenc, nsel, nsnp, mpart, npart, nwmenc, 2, tcoord, lwave1, IOUT, e);
        if (e != 0) return fail();
        // the pressure file: NSTEP, the times, then every point of step 1, of step 2 ...
        unit_rewind(lwave2);
        const std::int64_t n = 1 + steps + steps * points;
        // PRESS itself serves as the buffer for the whole pressure file. With at least one step
        // and one point, 1 + steps + steps * points never exceeds its 6 * steps * points words; 2
        // steps and 3 points need 9 of 36.
        if (!read_reals(lwave2, press, n, "LOAI06a", "pressure file", IOUT, e)) return fail();
        int nstep = 0;
        if (!whole(press[0], nstep) || nstep != NSTEP) {
            unit_write(IOUT, "  The pressure file changed since it was counted");
            return fail();
        }
        // The times must leave the buffer before the pressures are moved down over them.
        for (int k = 0; k < NSTEP; ++k) {
            tims[k] = press[1 + k];
            if (k > 0 && !(tims[k] > tims[k - 1])) {
                error_in(IOUT, "LOAI06a");
                unit_write(IOUT, "  Pressure file times not rising at step: " + ed::I(k + 1, 8));
                --IERR;
                return;
            }
        }
        // The target lies below the source, so the forward copy is sound although the two overlap.
        // PressVec then spreads the pressures into vectors. Nothing in this branch writes ELV.
        std::copy(press + 1 + steps, press + n, press);
        PressVec(press, steps * points);
    } else {
        int nsnp = NSNP, nsel = NSEL, nwmenc = NWMENC, npart = NPART, nstep = NSTEP;
        Vtf_rGeo(2, nsnp, nsel, nwmenc, npart, mnpex, tcoord, melex, mpmenc, mmenc, mpart, lwave1, IOUT, e);
        // The results reader needs the point numbers that the geometry reader has just put in
        // MNPEX, so the order is fixed.
        if (e == 0) Vtf_rRes(2, nstep, NSNP, mnpex, tims, press, lwave1, IOUT, e);
        if (e != 0) return fail();
        PressSplit(press, elv, NSNP, NSTEP);
    }
    // The counts and units are stored with the arrays, so that later calls need only the record;
    // pressure_field reads NSNP and NSTEP back from here.
    Ref1<std::int32_t> st = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    STROPN(st, kValueStoreWords, 1, 1, IOUT, e);
    const std::pair<ValueKey, int> values[] = {
        {key::NSTEP, NSTEP},     {key::NSEL, NSEL},       {key::NSNP, NSNP},
        {key::NWMENC, NWMENC},   {key::LTI, UNITS[0]},    {key::LTO, UNITS[1]},
        {key::LWAVE1, UNITS[2]}, {key::LWAVE2, UNITS[3]}, {key::LWAVE3, UNITS[4]}};
    for (const auto& [name, v] : values) PTSTRU(st, name, v, IOUT, e);
    if (e != 0) return fail();
}

// -- the load-type routine --

void LOAI06(double* R, std::string_view MSG, int& NSIZE, const std::int32_t* UNITS, int IOUT, int& IERR) {
    NSIZE = 0;
    const int type = nint_code(R[0]);
    if (type != 6) {
        load_type_fault(IOUT, "LOAI06", "Illegal Load Type      : " + ed::I(type, 10));
        --IERR;
        return;
    }
    const char first = MSG.empty() ? ' ' : MSG[0];
    const int lti = UNITS[0], lto = UNITS[1], lwave1 = UNITS[2], lwave2 = UNITS[3];
    const auto fail = [&] {
        error_in(IOUT, "LOAI06");
        --IERR;
    };
    if (first == 'S') {
        *L06SAV = Loai06Saved{};
        // The counts are collected in a local copy and saved only after the length has passed its
        // test. As the saved block was cleared first, a SIZE that fails leaves it invalid and INIT
        // refuses to go on.
        Loai06Saved s;
        unit_write_open(lto, "Give Format. (1: Old, 2: New)       :  ");
        std::int64_t answer = 0;
        const ListRead r = read_list_integer(lti, answer);
        if (r.status != ListRead::Ok) {
            load_type_fault(IOUT, "LOAI06",
                            r.status == ListRead::NotANumber ? "Format not given as a number: " + r.word
                                                             : std::string("No format given (end of input)"));
            --IERR;
            return;
        }
        // Any whole number other than 1 selects the VTF format.
        s.fmt = answer == 1 ? 1 : 2;
        int e = 0;
        if (s.fmt == 1) {
            if (!open_asked_file("Give Surface Geometry File Name     :  ", lti, lto, lwave1, IOUT, IERR))
                return;
            RDMGEO(nullptr, nullptr, s.nsel, s.nsnp, nullptr, s.npart, s.nwmenc, 1, nullptr, lwave1, IOUT, e);
            unit_rewind(lwave1);
            if (e != 0) return fail();
            if (!open_asked_file("Give Pressure File Name             :  ", lti, lto, lwave2, IOUT, IERR))
                return;
            double nstep = 0.0;
            // Only the leading step count is read now; the times and pressures follow at INIT.
            if (!read_reals(lwave2, &nstep, 1, "LOAI06", "pressure file", IOUT, e)) return fail();
            unit_rewind(lwave2);
            if (!whole(nstep, s.nstep) || s.nstep < 1) {
                load_type_fault(IOUT, "LOAI06", "Illegal number of steps: " + ed::G(nstep, 14, 6));
                --IERR;
                return;
            }
        } else {
            if (!open_asked_file("Give VTF Geometry & Pressure File   :  ", lti, lto, lwave1, IOUT, IERR))
                return;
            Vtf_rGeo(1, s.nsnp, s.nsel, s.nwmenc, s.npart, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, lwave1, IOUT, e);
            if (e == 0) Vtf_rRes(1, s.nstep, s.nsnp, nullptr, nullptr, nullptr, lwave1, IOUT, e);
            if (e != 0) return fail();
        }
        // the whole history goes into the work space: its length must fit there (in 64 bits: the
        // product of steps and points passes 32 bits for large surfaces)
        s.length = length_of(s);
        const std::int64_t room = UNITS[7] > 0 ? UNITS[7] : std::numeric_limits<std::int32_t>::max();
        // The limit is half the 32-bit range because INIT states the length of the second work
        // array in 4-byte words, 2 (L - 1). The largest length let through, 1073741823, gives
        // 2147483644, which still fits an int.
        if (s.length > std::min<std::int64_t>(room, std::numeric_limits<std::int32_t>::max() / 2)) {
            load_type_fault(IOUT, "LOAI06",
                            "Pressure files need more words than the work space: " +
                                std::to_string(s.length));
            --IERR;
            return;
        }
        s.valid = true;
        *L06SAV = s;
        NSIZE = static_cast<int>(s.length);
        load_type_screen(lto,
                         "Required special Data space for Wave Load" + ed::I(6, 4) + ": " + ed::I(NSIZE, 8));
        return;
    }
    if (first != 'I') {
        load_type_fault(IOUT, "LOAI06", "Illegal Message        : " + ed::A(MSG.substr(0, 4), 4));
        --IERR;
        return;
    }
    // INIT asks for nothing: it relies on the files opened on these units during SIZE and on the
    // counts of the latest SIZE, so a record's INIT has to come before another record of this type
    // is sized.
    const Loai06Saved s = *L06SAV;
    if (!s.valid) {
        load_type_fault(IOUT, "LOAI06", "No pressure files were read when the record was sized");
        --IERR;
        return;
    }
    NSIZE = static_cast<int>(s.length);
    const int i0 = LOASPC(R);
    // LOASPC gives the 1-based place of S(1), which receives the length. SEAL06 looks at this word
    // to see whether the special data exist.
    R[i0 - 1] = static_cast<double>(s.length);
    // the second work array takes the special data after S(1): 2 (L - 1) words
    std::int32_t* iw = reinterpret_cast<std::int32_t*>(R + i0);
    int e = 0;
    AROPEN(iw, static_cast<int>(2 * (s.length - 1)), nullptr, 8, 30, 1, IOUT, e);
    if (e == 0) LOAI06a(iw, R + i0, s.fmt, s.nstep, s.nsel, s.nsnp, s.nwmenc, s.npart, UNITS, IOUT, e);
    if (e != 0) return fail();
    load_type_screen(lto, "Special Data generated for FSI Pressure Loading");
}

// -- the elevation --

void Load06d(double T, const double* X, const double* TIMS, const double* ELV, const double* TCOORD,
             int NSTEP, int NSNP, double& E) {
    E = 0.0;
    int k = 0;
    double w = 0.0;
    ColIntWgt(T, TIMS, 1, NSTEP, 1, k, w);
    if (k <= 0) return; // at or outside the stored times
    const int j = NearestPt(X, TCOORD, NSNP);
    if (j < 1) return;
    // Linear in time, but with no interpolation in space: the nearest surface point supplies the
    // value. Row k + 1 starts at k * NSNP. For times 0, 2, 6 and T = 3, k = 2 and w = 0.25, so E
    // is a quarter of step 3 plus three quarters of step 2.
    E = w * ELV[std::int64_t{k} * NSNP + (j - 1)] + (1.0 - w) * ELV[std::int64_t{k - 1} * NSNP + (j - 1)];
}

// Looks the arrays up by name and sets ok only if the counts were read without error, are at least
// 1, and all four arrays are present at the length they imply. Callers must test ok before using
// the pointers.
PressureField pressure_field(std::int32_t* IA, double* A, int IOUT) {
    PressureField f;
    const Ref1<std::int32_t> st = ar_opt<std::int32_t>(IA, A, "MSTRU");
    if (!st) return f;
    int e = 0;
    f.NSNP = GTSTRU(st.data(), key::NSNP, IOUT, e);
    f.NSTEP = GTSTRU(st.data(), key::NSTEP, IOUT, e);
    const std::int64_t steps = f.NSTEP, points = f.NSNP;
    // every array as long as the counts say
    const auto array = [&](const char* name, std::int64_t n) {
        // The length is compared before the pointer is handed out, so an array shorter than the
        // counts promise appears as null and clears ok.
        return ar_len(IA, name) >= n ? ar_opt<double>(IA, A, name).data() : nullptr;
    };
    f.TIMS = array("TIMS", steps);
    f.PRESS = array("PRESS", 3 * steps * points);
    f.ELV = array("ELV", steps * points);
    f.TCOORD = array("TCOORD", 3 * points);
    f.ok = e == 0 && steps >= 1 && points >= 1 && f.TIMS && f.PRESS && f.ELV && f.TCOORD;
    return f;
}

void Load06c(std::int32_t* IA, double* A, double T, const double* X, double& E, int IOUT, int& IERR) {
    E = 0.0;
    const PressureField f = pressure_field(IA, A, IOUT);
    if (!f.ok) {
        error_in(IOUT, "Load06c");
        --IERR;
        return;
    }
    Load06d(T, X, f.TIMS, f.ELV, f.TCOORD, f.NSTEP, f.NSNP, E);
}

double SEAL06(double T, const double* R, const double* P, int LPU, int& IERR) {
    const int type = nint_code(R[0]);
    if (type != 6) {
        load_type_fault(LPU, "SEAL06", "Illegal Load Type      : " + ed::I(type, 10));
        --IERR;
        return 0.0;
    }
    // The same address serves as the integer and the real view of the second work array, which
    // begins just after S(1); a[-1] is therefore S(1). The const_cast is needed because the lookup
    // functions take pointers to non-const data.
    double* a = const_cast<double*>(R) + LOASPC(R);
    double E = 0.0;
    int e = 0;
    if (a[-1] < 1.0) {
        // a record whose special data were never built holds no work array to look into
        error_in(LPU, "Load06c");
        e = -1;
    } else {
        Load06c(reinterpret_cast<std::int32_t*>(a), a, T, P, E, LPU, e);
    }
    if (e != 0) {
        error_in(LPU, "SEAL06");
        --IERR;
    }
    // After an error this is still the 0 set at the start, so a caller has to look at IERR to tell
    // it from a true zero elevation.
    return E;
}

} // namespace zerin

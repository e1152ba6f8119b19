/*
 * Writes the content or the sizes of a work array as text lines to a listing unit. Both writers
 * construct a Walk over the book-keeping arrays NUMRAF and KEYRAF, visit the array numbers from 11
 * up, skip those not booked and ask locate for each position. ARWRIT prints the arrays as it meets
 * them, while ArWrit_Info2 first collects sizes, ranks them with IVRANK and then prints totals and
 * a table. OPNDMP must have opened the unit before either runs on a dump file, because a completed
 * writer closes it. A failure inside a writer lowers IERR by one and returns at once.
 */
#include "workarray/array_dump.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/files.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "workarray/dms.hpp"
#include "workarray/named_arrays.hpp"

namespace zerin {
namespace {

// Type texts by type code 1..3 and class texts by class code.
std::string type_text(int code) {
    // Each text is 13 characters wide, the blank one for an unknown code included, so the columns
    // after it stay aligned.
    switch (code) {
    case 1:
        return " - integer   ";
    case 2:
        return " - single    ";
    case 3:
        return " - double    ";
    default:
        return std::string(13, ' ');
    }
}

std::string class_text(int code) {
    // The texts are all 25 characters wide for the same reason; an unknown class prints as blanks
    // instead of stopping the dump.
    switch (code) {
    case 0:
        return "scratch array -          ";
    case 1:
        return "structure array -        ";
    case 11:
        return "control array -          ";
    case 13:
        return "global array -           ";
    case 2:
        return "restart array -          ";
    case 3:
        return "result  array -          ";
    case 4:
        return "struct and rest. array - ";
    case 5:
        return "struct and result array -";
    case 50:
        return "exclusive stored array - ";
    case 51:
        return "*AR* book-keeping array- ";
    default:
        return std::string(25, ' ');
    }
}

// Lines of values, ten per line.
template <class F> void ten_per_line(int n, int lpu, F item) {
    // A line goes out after each tenth item and after the last one: 23 items give lines of 10, 10
    // and 3, while 20 items give two lines and no empty third. With n = 0 nothing is written.
    std::string line;
    for (int i = 0; i < n; ++i) {
        line += item(i);
        if ((i + 1) % 10 == 0 || i + 1 == n) {
            listing_write(lpu, line);
            line.clear();
        }
    }
}

// The book-keeping of a work array and its booked arrays, as both writers walk them.
struct Booked {
    int number;
    std::string name; // padded or cut to the printed name length
    // Copied in this order from the first four words of the array's KEYRAF record; len counts
    // items, so the size in words is len * wpi.
    int type, wpi, len, cls;
};

// Raw pointers into IW, found once at construction: a Walk must not be kept across a call that can
// move or release the book-keeping arrays. When ok is false both pointers are null, and count,
// name_length and booked must not be called.
struct Walk {
    const std::int32_t* numraf = nullptr;
    const std::int32_t* keyraf = nullptr;
    bool ok = false;
    explicit Walk(std::int32_t* IW) {
        // DMSADR gives 1-based positions, hence the - 1 below; a position of zero or less counts
        // as not found.
        const int pn = DMSADR(IW, "NUMRAF", 0), pk = DMSADR(IW, "KEYRAF", 0);
        ok = pn > 0 && pk > 0;
        if (ok) {
            numraf = IW + (pn - 1);
            keyraf = IW + (pk - 1);
        }
    }
    int count() const { return numraf[7]; }
    int name_length() const { return numraf[8] > 0 ? numraf[8] : 6; }
    // Array K when it is booked (words per item positive and not 10, a name, a record).
    bool booked(std::int32_t* IW, int k, Booked& b) const {
        const int w = DMSATT(IW, 7, k);
        if (w <= 0 || w == 10) return false;
        std::string name(8, ' ');
        int nchar = 0;
        DMSNAM(IW, k, 0, name, nchar);
        if (nchar <= 0) return false;
        // KEYRAF holds one record per array number, numraf[6] words apart. With records of 5
        // words, for example, array 12 starts at offset 11 * 5 = 55. The 64-bit product keeps a
        // large table from overflowing int.
        const std::int32_t* r = keyraf + static_cast<std::int64_t>(k - 1) * numraf[6];
        if (r[1] == 0) return false;
        name.resize(static_cast<std::size_t>(name_length()), ' ');
        b = {k, name, r[0], r[1], r[2], r[3]};
        return true;
    }
};

// Number and position of a booked array; false (reported as ROUTINE) when either fails.
bool locate(std::int32_t* IW, const Booked& b, const char* routine, int LPU, int& IERR, int& pos) {
    int n = 0, e = 0;
    // The book-keeping is searched by the name without its padding. For an all-blank name
    // find_last_not_of gives npos, and npos + 1 wraps to 0, so the name becomes empty.
    std::string name = b.name.substr(0, b.name.find_last_not_of(' ') + 1);
    ARNUMB(IW, name, n, 0, e);
    // The position is asked for only when the number was found; e then carries the outcome of
    // whichever call ran last, so the next test covers both.
    if (e == 0 && n > 0) ARPOIN(IW, name, pos, 0, e);
    if (e == 0 && n > 0) return true;
    std::string name8 = name;
    name8.resize(8, ' ');
    listing_write(LPU, std::string("**** ERROR IN ") + routine + " *****");
    listing_write(LPU, "* ARRAY-NAME: " + name8);
    IERR -= 1;
    return false;
}

} // namespace

void OPNDMP(int IUNIT, int LPU, int& IERR) {
    WRPRMT(LPU, "      Complete arraydump file name:  ");
    std::string name;
    if (unit_read(5, name) != 0) {
        // No answer on the keyboard: nothing to open.
        IERR = -1;
        listing_write(LPU, "**** ERROR IN OPNDMP *****");
        return;
    }
    if (name.size() > 72) name.resize(72);
    FILOPN(name, IUNIT, 1, 0, 1, 0, 0, 0, LPU, IERR);
    if (IERR != 0) listing_write(LPU, "**** ERROR IN OPNDMP *****");
}

void ARPRSP(const float* A, int N, int LPU) {
    ten_per_line(N, LPU, [&](int i) { return ed::E(A[i], 13, 5); });
}

void ARPRDP(const double* D, int N, int LPU) {
    ten_per_line(N, LPU, [&](int i) {
        const double v = D[i];
        // A double outside the range of float has no defined conversion, so the bounds are tested
        // first. A NaN fails both comparisons and prints as 0 too.
        const float f = (v > -1.0e35 && v < 1.0e35) ? static_cast<float>(v) : 0.0f;
        return ed::E(f, 13, 5);
    });
}

int IWUSED(const std::int32_t* IW) {
    return DMSGET(IW, 4);
}

void IVRANK(const int* V, int* ORDER, int N, int M, int MODE) {
    // Clearing all M entries first leaves zeros behind the ranked ones when M > N; callers must
    // skip index 0.
    std::fill(ORDER, ORDER + std::max(M, 0), 0);
    std::vector<bool> taken(static_cast<std::size_t>(std::max(N, 0)), false);
    const int n = std::min(M, N);
    // Selection by repeated search, about min(M,N) * N steps. The strict comparison keeps the
    // lower index first among equals: V = 5, 9, 9 with MODE 1 gives ORDER = 2, 3, 1. A MODE other
    // than 1 ranks by rising value.
    for (int i = 0; i < n; ++i) {
        int best = -1;
        for (int j = 0; j < N; ++j) {
            if (taken[static_cast<std::size_t>(j)]) continue;
            if (best < 0 || (MODE == 1 ? V[j] > V[best] : V[j] < V[best])) best = j;
        }
        taken[static_cast<std::size_t>(best)] = true;
        ORDER[i] = best + 1;
    }
}

void ARWRIT(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    Walk walk(IW);
    if (!walk.ok) {
        listing_write(LPU, "**** ERROR IN ARWRIT *****");
        IERR -= 1;
        return;
    }
    const bool values = walk.numraf[10] >= 0;
    for (int k = 11; k <= walk.count(); ++k) {
        Booked b;
        if (!walk.booked(IW, k, b)) continue;
        int pos = 0;
        // One array that cannot be located ends the whole dump, without the end line and with the
        // unit still open.
        if (!locate(IW, b, "ARWRIT", LPU, IERR, pos)) return;
        listing_write(LPU, "Array name: " + b.name + type_text(b.type) + class_text(b.cls));
        listing_write(LPU, "Size      :" + ed::I(b.len, 10));
        listing_write(LPU, "Qur-no    :" + ed::I(b.number, 10));
        listing_write(LPU, "Pointer   :" + ed::I(pos, 10));
        if (!values) continue;
        if (b.type == 3) {
            // The position counts items of the array's own kind: 101 means RW[100] for doubles but
            // IW[100] for the two one-word types.
            ARPRDP(RW + (pos - 1), b.len, LPU);
        } else if (b.type == 2) {
            std::vector<float> f(static_cast<std::size_t>(std::max(b.len, 0)));
            // The words are copied as bytes because reading std::int32_t storage through a float
            // pointer would break the aliasing rules.
            if (!f.empty()) std::memcpy(f.data(), IW + (pos - 1), f.size() * sizeof(float));
            ARPRSP(f.data(), b.len, LPU);
        } else {
            ten_per_line(b.len, LPU, [&](int i) { return ed::I(IW[pos - 1 + i], 12); });
        }
    }
    listing_write(LPU, "End dumpfile");
    if (LPU >= 1) unit_close(LPU, true);
}

void ARDUMP(std::int32_t* IW, double* RW, std::string_view TEXT, int LPU) {
    (void)TEXT;
    int ierr = 0;
    ARWRIT(IW, RW, LPU, ierr);
    // ARWRIT sets ierr only on its early returns, which leave the unit open, so this line still
    // follows its own message.
    if (ierr != 0) listing_write(LPU, "**** ERROR IN ARDUMP *****");
}

void ArWrit_Info2(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    (void)RW;
    Walk walk(IW);
    if (!walk.ok) {
        listing_write(LPU, "**** ERROR IN ArWrit_Info2 *****");
        IERR -= 1;
        return;
    }
    // Sized by the work array's own count of array numbers: a fixed table of 1000 words would be
    // overrun by a second work array with more numbers.
    const int count = walk.count();
    std::vector<int> size(static_cast<std::size_t>(count), 0);
    std::vector<int> order(100, 0);
    double accum = 0.0;
    int active = 0;
    // -- sizes of the booked arrays --
    for (int k = 11; k <= count; ++k) {
        Booked b;
        if (!walk.booked(IW, k, b)) continue;
        int pos = 0;
        if (!locate(IW, b, "ArWrit_Info2", LPU, IERR, pos)) return;
        // Sizes are compared in words of IW, not items: 500000 doubles at 2 words each count as
        // 1000000 words, printed as 1.000 MWords. The product is formed in 64 bits before it
        // enters the sum.
        const std::int64_t words = static_cast<std::int64_t>(b.len) * b.wpi;
        // Slot k - 1 belongs to array k, so the 1-based indices IVRANK returns are array numbers.
        // Unbooked numbers keep size 0.
        size[static_cast<std::size_t>(k - 1)] = static_cast<int>(words);
        accum += static_cast<double>(words);
        active += 1;
    }
    IVRANK(size.data(), order.data(), count, 100, 1);
    // -- totals --
    const double mw = 1.0e6;
    const double cap = DMSGET(IW, 5);
    listing_write(LPU, "");
    listing_write(LPU, "  Number of Active Arrays    :" + ed::I(active, 9));
    listing_write(LPU, "  Number of Arrays in List   :" + ed::I(100, 9));
    listing_write(LPU, "  Accum Array Size   [MWords]:" + ed::F(accum / mw, 9, 3));
    listing_write(LPU, "  Total size of IW   [MWords]:" + ed::F(cap / mw, 9, 3));
    listing_write(LPU, "  Used  part of IW   [MWords]:" + ed::F(IWUSED(IW) / mw, 9, 3));
    listing_write(LPU, "  Free  part of IW   [MWords]:" + ed::F(IWFREE(IW) / mw, 9, 3));
    listing_write(LPU, "");
    listing_write(LPU, "");
    listing_write(LPU, " ------------------------------------------");
    listing_write(LPU, " ---       S O R T E D    P R I N T     ---");
    listing_write(LPU, " ------------------------------------------");
    listing_write(LPU, "");
    listing_write(LPU, " Name       Type                MWord  FractOfUsed  FractOfAvail");
    // -- the ranked arrays --
    for (int k : order) {
        // With fewer than 100 booked arrays the ranking also holds zero-size numbers and padding
        // zeros; this test drops the padding, the numbers up to 10 and those without words per
        // item.
        if (k <= 10 || DMSATT(IW, 7, k) <= 0) continue;
        std::string name(8, ' ');
        int nchar = 0;
        DMSNAM(IW, k, 0, name, nchar);
        name.resize(static_cast<std::size_t>(walk.name_length()), ' ');
        const std::int32_t* r = walk.keyraf + static_cast<std::int64_t>(k - 1) * walk.numraf[6];
        const double s = size[static_cast<std::size_t>(k - 1)];
        // An empty work array has no accumulated size to take a fraction of.
        const double of_used = accum > 0.0 ? 100.0 * s / accum : 0.0;
        listing_write(LPU, name + type_text(r[0]) + ". Size :" + ed::F(s / mw, 8, 3) + " (" +
                               ed::F(of_used, 8, 3) + "%)" + " (" + ed::F(100.0 * s / cap, 8, 3) + "%)");
    }
    listing_write(LPU, "");
    listing_write(LPU, "");
    listing_write(LPU, "End dumpfile");
    if (LPU >= 1) unit_close(LPU, true);
}

} // namespace zerin

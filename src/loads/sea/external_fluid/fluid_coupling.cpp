/*
 * Couples a beam model to the surface mesh of an outside solver: it reads the mesh, builds two
 * transfer maps and hands out displacements during the analysis. LOAI10 first sizes the special
 * data, then opens a second work array inside the load record, which FSIOPN fills. FSII04 takes
 * the beams once to count and once to store the weights of their surface points; FSII11 follows
 * with the weights that carry beam displacements to those points. During the analysis FSID00
 * passes on nodal values through FSI1D01 or mapped surface values through FSID01. The store MSTRU
 * holds the counts and units these steps share.
 */
#include "loads/sea/external_fluid/fluid_coupling.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/error_report.hpp"
#include "common/files.hpp"
#include "common/geometry.hpp"
#include "common/nearest_integer.hpp"
#include "common/text_utils.hpp"
#include "common/transformations.hpp"
#include "input/input_value_keys.hpp"
#include "loads/sea/external_fluid/fluid_forces.hpp"
#include "loads/sea/external_fluid/pressure_field.hpp"
#include "loads/sea/load_types.hpp"
#include "loads/sea/sea_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/class_storage.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "workarray/work_checks.hpp"

namespace zerin {
namespace {

constexpr int kStoreValues = 85;                   // named values of the coupling's own store
constexpr int kStoreWords = 3 * kStoreValues + 10; // its words
constexpr int kMaxEntries = 500;                   // face-point entries of one beam
// Laid out for kMaxEntries points: 3 x 500 coordinates in words 1-1500, xi in 1501-2000 and the
// transverse pairs in 2001-3000. A larger kMaxEntries needs this size and the offsets kXi and
// kPair moved with it.
constexpr int kScratchReals = 4000;                // coordinates, xi, transverse pairs, weights
constexpr int kBeam = 15;                          // element type code of a beam

// What SIZE found for INIT: the special-data length and the surface file (one per analysis).
struct Loai10Saved {
    int L = 0;
    std::string file;
};
// Carries the result of the SIZE call over to the INIT call. The next SIZE of a surface coupling
// overwrites it, so INIT has to come before that.
RunBlock<Loai10Saved> L10SAV;

// The coupling's own store in the second work array; nullptr when it is not there.
std::int32_t* coupling_store(std::int32_t* IA, double* A) {
    return ar_opt<std::int32_t>(IA, A, "MSTRU").data();
}

// -- the per-beam scratch of FSII04, words of TSCRA --
constexpr int kCoord = 1, kXi = 1501, kPair = 2001;

} // namespace

// -- load-type routine --

void LOAI10(double* R, std::string_view MSG, int& SIZE, const std::int32_t* LOAUNT, int LPU, int& IERR) {
    // A fault of the type, the message or the SIZE step leaves SIZE at 0 and lowers IERR by one.
    SIZE = 0;
    const int type = nint_code(R[0]);
    const char first = MSG.empty() ? ' ' : MSG[0];
    if (type != 10) {
        load_type_fault(LPU, "LOAI10", "Illegal Load Type      : " + ed::I(type, 10));
        --IERR;
        return;
    }
    if (first != 'S' && first != 'I') {
        load_type_fault(LPU, "LOAI10", "Illegal Message        : " + ed::A(MSG.substr(0, 4), 4));
        --IERR;
        return;
    }
    const int option = nint_code(R[3]);
    const int lwave1 = LOAUNT[2];
    if (first == 'S') {
        if (option == 1) {
            SIZE = 10;
        } else {
            // -- the surface file: its counts give the room of the second work array --
            std::string name;
            if (!ask_open_file(LOAUNT[0], LOAUNT[1], "Give Surface Geometry File Name     :  ", lwave1,
                               name)) {
                load_type_fault(LPU, "LOAI10", "No Surface Geometry File given (end of input)");
                --IERR;
                return;
            }
            int nsel = 0, nsnp = 0, npart = 0, nwmenc = 0, e = 0;
            // With null arrays and mode 1 only the counts come back; FSIOPN reads the mesh itself
            // with mode 2 once the arrays are booked.
            RDMGEO(nullptr, nullptr, nsel, nsnp, nullptr, npart, nwmenc, 1, nullptr, lwave1, LPU, e);
            // in 64 bits, and the second work array of 2 L words must stay within 32 bits
            const std::int64_t L = 10LL * nwmenc + 120LL * npart + 130LL * nsnp + 110LL * nsel + 10010;
            // For 400 node entries, 10 parts, 100 points and 100 faces L = 4000 + 1200 + 13000 +
            // 11000 + 10010 = 39210 doubles. The limit is on 2 L because the work array is counted
            // in 32-bit words, two to a double, and that count is passed as an int.
            if (e == 0 && 2 * L > 2147483647LL) {
                unit_write(LPU, "  Special data of the surface : " + std::to_string(L) + " words, too many");
                e = -1;
            }
            if (e != 0) {
                error_in(LPU, "LOAI10");
                --IERR;
                return;
            }
            L10SAV->L = static_cast<int>(L);
            L10SAV->file = name;
            SIZE = L10SAV->L;
        }
        load_type_screen(LOAUNT[1],
                         "Required special Data space for Wave Load" + ed::I(10, 4) + ": " + ed::I(SIZE, 8));
        return;
    }
    // -- INIT --
    double* S = R + (LOASPC(R) - 1); // S(1) is S[0]
    if (option == 1) {
        SIZE = 10;
        S[0] = 10;
        // The units go to S[1] to S[3]. FSID00 later takes S[2], which is LOAUNT[3], as the unit
        // of the displacement file, so this order must stay in step with it.
        for (int k = 1; k <= 3; ++k) S[k] = LOAUNT[1 + k];
    } else {
        const int L = L10SAV->L;
        SIZE = L;
        int e = 0;
        if (L < 1) {
            // INIT of a surface coupling whose SIZE did not read a surface file
            unit_write(LPU, "  No Surface Geometry File read for the coupling");
            e = -1;
        }
        if (e == 0) {
            S[0] = L;
            // The same memory under two views: ia for the integer arrays and S + 1 for the real
            // ones. FSID00 forms this pair again from the load record, so both places must use the
            // same offset.
            auto* ia = reinterpret_cast<std::int32_t*>(S + 1);
            AROPEN(ia, 2 * L, nullptr, 8, 30, 1, LPU, e);
            if (e == 0) OPNSEQ(L10SAV->file, lwave1, 1, e);
            if (e == 0) FSIOPN(ia, S + 1, nint_code(R[1]), nint_code(R[2]), LOAUNT, LPU, e);
        }
        if (e != 0) {
            error_in(LPU, "LOAI10");
            --IERR;
            return;
        }
    }
    load_type_screen(LOAUNT[1], "Special Data generated for FSI Loading");
}

// Fills the second work array in the order in which the sizes become known: the counts of the
// file, then the surface arrays, then the face lists, whose length comes from a counting call of
// FSII01. After a first fault the reading, listing and storing steps are skipped, and IERR falls
// by one however many faults e has gathered.
void FSIOPN(std::int32_t* IA, double* A, int NEL, int NNP, const std::int32_t* UNITS, int IOUT, int& IERR) {
    int e = 0;
    const int lun = UNITS[2];
    int nsel = 0, nsnp = 0, npart = 0, nwmenc = 0, nwmfsc = 0;
    if (NEL < 1 || NNP < 1) {
        unit_write(IOUT, "  Elements and nodes of the coupling : " + ed::I(NEL, 10) + ed::I(NNP, 10));
        e = -1;
    }
    // -- the store and the counts of the surface file --
    book_zeroed(IA, "MSTRU", kStoreWords, "STRU", "IN", IOUT, e);
    if (e == 0) STROPN(coupling_store(IA, A), kStoreWords, 1, 1, IOUT, e);
    if (e == 0) RDMGEO(nullptr, nullptr, nsel, nsnp, nullptr, npart, nwmenc, 1, nullptr, lun, IOUT, e);
    // -- the surface --
    book_zeroed(IA, "MPMENC", std::int64_t{nsel} + 1, "STRU", "IN", IOUT, e);
    book_zeroed(IA, "MMENC", nwmenc, "STRU", "IN", IOUT, e);
    book_zeroed(IA, "TCOORD", 3LL * nsnp, "STRU", "RE", IOUT, e);
    book_zeroed(IA, "MPART", 2LL * npart, "STRU", "IN", IOUT, e);
    if (e == 0)
        RDMGEO(ar_ref<std::int32_t>(IA, A, "MMENC").data(), ar_ref<std::int32_t>(IA, A, "MPMENC").data(),
               nsel, nsnp, ar_ref<std::int32_t>(IA, A, "MPART").data(), npart, nwmenc, 2,
               ar_ref<double>(IA, A, "TCOORD").data(), lun, IOUT, e);
    // -- the faces of each structural element --
    if (e == 0)
        FSII01(nullptr, nullptr, NEL, ar_ref<std::int32_t>(IA, A, "MPART").data(), npart, nwmfsc, 1, IOUT, e);
    book_zeroed(IA, "MPMFSC", std::int64_t{NEL} + 1, "STRU", "IN", IOUT, e);
    // The list of starts booked before this has one word more than there are elements, so the
    // faces of element k run from start k to start k + 1 less one, for the last element too.
    book_zeroed(IA, "MMFSC", std::max(nwmfsc, 1), "STRU", "IN", IOUT, e);
    if (e == 0)
        FSII01(ar_ref<std::int32_t>(IA, A, "MMFSC").data(), ar_ref<std::int32_t>(IA, A, "MPMFSC").data(), NEL,
               ar_ref<std::int32_t>(IA, A, "MPART").data(), npart, nwmfsc, 2, IOUT, e);
    if (e == 0) {
        std::int32_t* st = coupling_store(IA, A);
        // NWTWC1 must start at 0, since FSII04 adds to it beam by beam in its counting round.
        // LWAVE3 is the unit FSID01 writes the surface displacements to.
        const std::pair<ValueKey, int> values[] = {
            {key::NEL, NEL},        {key::NNP, NNP},       {key::NPART, npart},   {key::NSEL, nsel},
            {key::NSNP, nsnp},      {key::NWMENC, nwmenc}, {key::NWMFSC, nwmfsc}, {key::NWTWC1, 0},
            {key::LTI, UNITS[0]},   {key::LTO, UNITS[1]},  {key::LWAVE1, lun},    {key::LWAVE2, UNITS[3]},
            {key::LWAVE3, UNITS[4]}};
        for (const auto& [name, v] : values) PTSTRU(st, name, v, IOUT, e);
    }
    if (e != 0) {
        error_in(IOUT, "FSIOPN");
        --IERR;
    }
}

// Gives the faces of part k to structural element k; elements beyond NPART get an empty range, and
// more parts than elements is a fault. IOP 1 only counts into NWMFSC, so both lists may be null;
// another IOP fills them and needs MMFSC as long as that count and MPMFSC with NEL + 1 words. A
// fault sets IERR to -1 rather than lowering it.
void FSII01(std::int32_t* MMFSC, std::int32_t* MPMFSC, int NEL, const std::int32_t* MPART, int NPART,
            int& NWMFSC, int IOP, int IOUT, int& IERR) {
    if (NEL < NPART || NPART < 1) {
        error_in(IOUT, "FSII01");
        unit_write(IOUT, "  Parts of the surface : " + ed::I(NPART, 10) +
                             ", structural elements : " + ed::I(NEL, 10));
        IERR = -1;
        return;
    }
    // the faces are listed part after part: a part whose last face comes before its first would
    // make the list longer than counted
    std::int64_t count = 0;
    for (int k = 1; k <= NPART; ++k) {
        const int f1 = MPART[2 * (k - 1)], f2 = MPART[2 * (k - 1) + 1];
        if (f2 < f1) {
            error_in(IOUT, "FSII01");
            unit_write(IOUT, "  Faces of part " + ed::I(k, 8) + " : " + ed::I(f1, 10) + ed::I(f2, 10));
            IERR = -1;
            return;
        }
        count += f2 - f1 + 1;
    }
    // The count is summed in 64 bits and cut to the largest int, so that a huge face range cannot
    // wrap round to a small or negative length.
    if (IOP == 1) {
        NWMFSC = static_cast<int>(std::min<std::int64_t>(count, 2147483647LL));
        return;
    }
    // Parts with faces 1-3 and 4-5 and NEL = 3 give MMFSC = 1, 2, 3, 4, 5 and MPMFSC = 1, 4, 6, 6;
    // the equal last two starts mean that element 3 has no faces.
    MPMFSC[0] = 1;
    int next = 1;
    for (int k = 1; k <= NEL; ++k) {
        if (k <= NPART)
            for (int f = MPART[2 * (k - 1)]; f <= MPART[2 * (k - 1) + 1]; ++f) MMFSC[next++ - 1] = f;
        MPMFSC[k] = next;
    }
}

// -- the surface points of one beam --

void FSII03(const std::int32_t* MMFSC, const std::int32_t* MPMFSC, const std::int32_t* MMENC,
            const std::int32_t* MPMENC, int IEL, std::int32_t* PTS, int MAXE, int& N, int IOUT, int& IERR) {
    // Works in two passes. The first adds up the entries with their repeats and refuses more than
    // MAXE before anything is written, so PTS cannot overflow in the second. Two four-node faces
    // with a common edge count as 8 entries but leave 6 points, so a beam can be refused although
    // its distinct points would fit.
    N = 0;
    std::int64_t entries = 0;
    for (int j = MPMFSC[IEL - 1]; j < MPMFSC[IEL]; ++j) {
        const int face = MMFSC[j - 1];
        entries += MPMENC[face] - MPMENC[face - 1];
    }
    if (entries > MAXE) {
        error_in(IOUT, "FSII03");
        unit_write(IOUT, "  Surface point entries of element " + ed::I(IEL, 8) + " : " + ed::I(entries, 10) +
                             ", at most " + ed::I(MAXE, 6));
        IERR = -1;
        return;
    }
    for (int j = MPMFSC[IEL - 1]; j < MPMFSC[IEL]; ++j) {
        const int face = MMFSC[j - 1];
        for (int k = MPMENC[face - 1]; k < MPMENC[face]; ++k) {
            const int p = MMENC[k - 1];
            // Keeps the points in the order of first occurrence. The search is linear over the
            // points found so far, which the limit on the entries keeps short.
            if (std::find(PTS, PTS + N, p) == PTS + N) PTS[N++] = p;
        }
    }
}

// Puts N points into the axes of the beam that runs from X(1-3) to X(4-6): XI is the distance
// along it as a fraction of its length, Q holds the two transverse offsets. XI is not limited here
// and may fall below 0 or above 1; FSII05 judges that.
void FSII02(const double* X, const double* T, const double* P, int N, double* XI, double* Q, int IOUT,
            int& IERR) {
    const double L = DISTPP(X, X + 3);
    // Written as a negation so that a length that is not a number is refused along with zero; the
    // division by L below depends on it.
    if (!(L > 0.0)) {
        error_in(IOUT, "FSII02");
        IERR = -1;
        return;
    }
    // T is stored by columns, so row i is T[i], T[i + 3], T[i + 6]. With a beam from the origin to
    // (10, 0, 0), T the identity and a point at (2.5, 1, 0), XI is 0.25 and Q is (1, 0).
    for (int k = 0; k < N; ++k) {
        const double d[3] = {P[3 * k] - X[0], P[3 * k + 1] - X[1], P[3 * k + 2] - X[2]};
        double l[3];
        for (int i = 0; i < 3; ++i) l[i] = T[i] * d[0] + T[i + 3] * d[1] + T[i + 6] * d[2];
        XI[k] = l[0] / L;
        Q[2 * k] = l[1];
        Q[2 * k + 1] = l[2];
    }
}

// Lets a point overhang either beam end by about 5 percent of the length and stops at the first
// one beyond. The limits are single-precision values widened to double: 1.05f is slightly below
// 1.05, so an XI of exactly 1.05 in double precision is refused. An XI that is not a number fails
// both comparisons and is a fault too.
void FSII05(const double* XI, int N, int IOUT, int& IERR) {
    const double lo = static_cast<double>(-0.05f), hi = static_cast<double>(1.05f);
    for (int k = 0; k < N; ++k) {
        if (XI[k] >= lo && XI[k] <= hi) continue;
        error_in(IOUT, "FSII05");
        unit_write(IOUT, "   Distance from beam_end to load       ");
        unit_write(IOUT, "   is greater than the beam_length      ");
        unit_write(IOUT, "   or negative !!!                      ");
        unit_write(IOUT, "   Distance from beam end ( x/L ) :  " + ed::ES(XI[k], 12, 5));
        IERR = -1;
        return;
    }
}

// Sorts positions by XI and then rewrites the three arrays from copies, so that XI[k], NUM[k] and
// the pair at Q[2k] still belong to one point. XI = 0.7, 0.2, 0.5 gives the order 1, 2, 0. Points
// with equal XI keep their former order. The coordinates in the caller's scratch are not moved and
// no longer match NUM afterwards.
void FsiSortPts(double* XI, std::int32_t* NUM, double* Q, int N) {
    std::vector<int> order(static_cast<std::size_t>(std::max(N, 0)));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return XI[a] < XI[b]; });
    const std::vector<double> xi(XI, XI + N), q(Q, Q + 2 * N);
    const std::vector<std::int32_t> num(NUM, NUM + N);
    for (int k = 0; k < N; ++k) {
        const int o = order[static_cast<std::size_t>(k)];
        XI[k] = xi[static_cast<std::size_t>(o)];
        NUM[k] = num[static_cast<std::size_t>(o)];
        Q[2 * k] = q[2 * static_cast<std::size_t>(o)];
        Q[2 * k + 1] = q[2 * static_cast<std::size_t>(o) + 1];
    }
}

// Meant for two rounds over the elements. With MODE 0 a beam adds its weights to NWTWC1; with MODE
// 1 the first beam books the map at that size and turns MODE to 2 for the beams after it. The
// second round must take the elements in ascending order, because each start is derived from the
// beam stored last. Other element types return before MODE is looked at, so the first element need
// not be a beam.
void FSII04(std::int32_t* IA, double* A, int IEL, int ITYPE, int& MODE, const double* X, const double* T,
            int IOUT, int& IERR) {
    if (ITYPE != kBeam) return;
    int e = 0, n = 0;
    std::int32_t* st = coupling_store(IA, A);
    const int NEL = st != nullptr ? GTSTRU(st, key::NEL, IOUT, e) : 0;
    if (st == nullptr || IEL < 1 || IEL > NEL) {
        unit_write(IOUT, "  Element " + ed::I(IEL, 10) + " outside the coupling's elements" + ed::I(NEL, 10));
        e = -1;
    }
    // -- 1. scratch: point numbers, and coordinates, xi and transverse pairs --
    book_zeroed(IA, "MSCRA", kMaxEntries, "SCRA", "IN", IOUT, e);
    book_zeroed(IA, "TSCRA", kScratchReals, "SCRA", "RE", IOUT, e);
    // Noted before the later steps can raise e, so that the scratch is released in step 8 even
    // when one of them fails.
    bool booked = e == 0;
    Ref1<std::int32_t> pts;
    Ref1<double> ts;
    if (e == 0) {
        pts = ar_ref<std::int32_t>(IA, A, "MSCRA");
        ts = ar_ref<double>(IA, A, "TSCRA");
        // -- 2. the element's points, once each; 3. in the element axes; 4. sorted along it --
        FSII03(ar_ref<std::int32_t>(IA, A, "MMFSC").data(), ar_ref<std::int32_t>(IA, A, "MPMFSC").data(),
               ar_ref<std::int32_t>(IA, A, "MMENC").data(), ar_ref<std::int32_t>(IA, A, "MPMENC").data(), IEL,
               pts.data(), kMaxEntries, n, IOUT, e);
    }
    if (e == 0) {
        const Ref1<double> xyz = ar_ref<double>(IA, A, "TCOORD");
        for (int k = 1; k <= n; ++k)
            for (int c = 1; c <= 3; ++c) ts(kCoord + 3 * (k - 1) + c - 1) = xyz(3 * (pts(k) - 1) + c);
        FSII02(X, T, ts.at(kCoord), n, ts.at(kXi), ts.at(kPair), IOUT, e);
    }
    if (e == 0) FsiSortPts(ts.at(kXi), pts.data(), ts.at(kPair), n);
    // Beams with 3 and 5 points add 6 and 10, so NWTWC1 ends at 16, which becomes the length of
    // MMSNOD and TTWC1. The reach of the points is not checked in this round, only when the map is
    // filled.
    if (e == 0 && MODE == 0) {
        // -- 5. counting: two weights per point --
        PTSTRU(st, key::NWTWC1, GTSTRU(st, key::NWTWC1, IOUT, e) + 2 * n, IOUT, e);
    } else if (e == 0) {
        // -- 6. the force-transfer map: booked at the first element, then looked up --
        const int nw = GTSTRU(st, key::NWTWC1, IOUT, e);
        // MODE becomes 2 even if a booking fails, so a later beam does not book the arrays a
        // second time. LastTWC1 = 0 means that no beam has been stored yet.
        if (MODE == 1) {
            book_zeroed(IA, "MPTWC1", std::int64_t{NEL} + 1, "STRU", "IN", IOUT, e);
            book_zeroed(IA, "MMSNOD", std::max(nw, 1), "STRU", "IN", IOUT, e);
            book_zeroed(IA, "TTWC1", std::max(nw, 1), "STRU", "RE", IOUT, e);
            if (e == 0) ar_ref<std::int32_t>(IA, A, "MPTWC1")(1) = 1;
            PTSTRU(st, key::LastTWC1, 0, IOUT, e);
            MODE = 2;
        }
        // -- 7. every point within the beam's reach --
        if (e == 0) {
            ts = ar_ref<double>(IA, A, "TSCRA");
            FSII05(ts.at(kXi), n, IOUT, e);
        }
        if (e == 0) {
            // each element's entries start where the elements before it ended; for every point
            // the weights of the two beam nodes
            const Ref1<std::int32_t> mp = ar_ref<std::int32_t>(IA, A, "MPTWC1");
            const Ref1<std::int32_t> mm = ar_ref<std::int32_t>(IA, A, "MMSNOD");
            const Ref1<double> tw = ar_ref<double>(IA, A, "TTWC1");
            pts = ar_ref<std::int32_t>(IA, A, "MSCRA");
            const int last = GTSTRU(st, key::LastTWC1, IOUT, e);
            const int start = last < 1 ? 1 : mp(last + 1);
            // Gives the elements skipped since the last beam an empty range. If beam 1 has 3
            // points, element 2 is no beam and beam 3 has 2 points, beam 1 leaves mp(2) = 7; beam
            // 3 then sets mp(2) = mp(3) = 7, fills entries 7 to 10 and sets mp(4) = 11.
            for (int j = last + 1; j <= IEL; ++j) mp(j) = start;
            // The room was fixed by the counting round; a beam that brings more points now than it
            // did then would write past the end of the map.
            if (start - 1 + 2 * n > nw) {
                unit_write(IOUT, "  Force-transfer map exceeded at element " + ed::I(IEL, 10));
                e = -1;
            } else {
                // A point takes two entries in a row, first the weight of the beam's first node,
                // then that of the second. For xi = 0.25 they are 0.75 and 0.25. The pair adds up
                // to 1 also for an overhanging point: xi = 1.02 gives -0.02 and 1.02.
                for (int k = 1; k <= n; ++k) {
                    const double xi = ts(kXi + k - 1);
                    mm(start + 2 * k - 2) = pts(k);
                    mm(start + 2 * k - 1) = pts(k);
                    tw(start + 2 * k - 2) = 1.0 - xi;
                    tw(start + 2 * k - 1) = xi;
                }
                mp(IEL + 1) = start + 2 * n;
                PTSTRU(st, key::LastTWC1, IEL, IOUT, e);
            }
        }
    }
    // -- 8. the scratch goes, the last booked first --
    if (booked) {
        // A counter of its own, so that the release does not start with a fault already held in e.
        int r = 0;
        ARFREE(IA, "TSCRA", "NOCLEAN", IOUT, r);
        ARFREE(IA, "MSCRA", "NOCLEAN", IOUT, r);
        if (r != 0) e = -1;
    }
    if (e != 0) {
        error_in(IOUT, "FSII04");
        --IERR;
    }
}

// -- the displacement-transfer map --

int FsiPtElem(int P, const std::int32_t* MMENC, const std::int32_t* MPMENC, int NSEL,
              const std::int32_t* MMFSC, const std::int32_t* MPMFSC, int NEL) {
    // Goes from point to element through two lists: the first place of P in MMENC gives the face
    // whose range holds it, and the first place of that face in MMFSC gives the element. A point
    // on the border of two beams therefore goes to the face listed first. A link that is not found
    // gives 0.
    auto owner = [](int pos, const std::int32_t* MP, int n) {
        // the range MP(k) .. MP(k + 1) - 1 that holds POS
        const std::int32_t* it = std::upper_bound(MP, MP + n + 1, pos);
        // The search finds the first start beyond POS, and the number of starts before it is the
        // range wanted. With starts 1, 4, 6, 6 and POS = 5 that is 2. Empty ranges are passed
        // over, and a POS from 6 on gives 4, which is more than n = 3 and so returns 0.
        const int k = static_cast<int>(it - MP);
        return k >= 1 && k <= n ? k : 0;
    };
    auto first_position = [](int value, const std::int32_t* M, int n) {
        const std::int32_t* it = std::find(M, M + n, value);
        return it == M + n ? 0 : static_cast<int>(it - M) + 1;
    };
    const int at = first_position(P, MMENC, MPMENC[NSEL] - 1);
    const int face = at > 0 ? owner(at, MPMENC, NSEL) : 0;
    if (face == 0) return 0;
    const int in = first_position(face, MMFSC, MPMFSC[NEL] - 1);
    return in > 0 ? owner(in, MPMFSC, NEL) : 0;
}

// Interpolates displacement component C (1 to 3) linearly between the same components of nodes K1
// and K2; the other ten entries, rotations included, get weight 0. Node K has the degrees of
// freedom 6K - 5 to 6K. K1 = 2, K2 = 5, C = 3 and XI = 0.25 put 0.75 on number 9 and 0.25 on
// number 27.
void FsiDofCoef(int K1, int K2, int C, double XI, std::int32_t* DOF, double* W) {
    for (int j = 0; j < 6; ++j) {
        DOF[j] = 6 * K1 - 5 + j;
        DOF[6 + j] = 6 * K2 - 5 + j;
        W[j] = j == C - 1 ? 1.0 - XI : 0.0;
        W[6 + j] = j == C - 1 ? XI : 0.0;
    }
}

// Builds the displacement map as rows of a sparse matrix, one row for each component of each
// surface point: the starts in MPTWC2, the degrees of freedom in MMFDOF, the weights in TTWC2. It
// runs after the last FSII04 call, whose map it also closes. The starts are formed first because
// the last one gives the length of the other two arrays. A fault sets IERR to -1.
void FSII11(std::int32_t* IA, double* A, const FsiModel& M, int IOUT, int& IERR) {
    int e = 0;
    auto fail = [&](const std::string& detail) {
        error_in(IOUT, "FSII11");
        if (!detail.empty()) unit_write(IOUT, detail);
        IERR = -1;
    };
    std::int32_t* st = coupling_store(IA, A);
    if (st == nullptr) return fail("  The coupling has no surface");
    const int nsnp = GTSTRU(st, key::NSNP, IOUT, e), nsel = GTSTRU(st, key::NSEL, IOUT, e);
    const int nel = GTSTRU(st, key::NEL, IOUT, e);
    if (e != 0 || nel > M.NEL)
        return fail("  Elements of the coupling " + ed::I(nel, 10) + ", of the model " + ed::I(M.NEL, 10));
    // the force-transfer map's starts run on to the last element
    if (Ref1<std::int32_t> mp = ar_opt<std::int32_t>(IA, A, "MPTWC1")) {
        // If beam 3 was the last one stored, with mp(4) = 11, and there are 6 elements, mp(5) to
        // mp(7) become 11, so elements 4 to 6 read as empty.
        const int last = GTSTRU(st, key::LastTWC1, IOUT, e);
        for (int j = last + 2; j <= nel + 1; ++j) mp(j) = mp(last + 1);
    }
    // -- 1. to 3. the element of every point and the count of its entries --
    book_zeroed(IA, "MPTWC2", 3LL * nsnp + 1, "STRU", "IN", IOUT, e);
    if (e != 0) return fail("");
    std::vector<int> element(static_cast<std::size_t>(nsnp) + 1, 0);
    {
        const Ref1<std::int32_t> mp2 = ar_ref<std::int32_t>(IA, A, "MPTWC2");
        const std::int32_t* mmenc = ar_ref<std::int32_t>(IA, A, "MMENC").data();
        const std::int32_t* mpmenc = ar_ref<std::int32_t>(IA, A, "MPMENC").data();
        const std::int32_t* mmfsc = ar_ref<std::int32_t>(IA, A, "MMFSC").data();
        const std::int32_t* mpmfsc = ar_ref<std::int32_t>(IA, A, "MPMFSC").data();
        mp2(1) = 1;
        for (int p = 1; p <= nsnp; ++p) {
            const int el = FsiPtElem(p, mmenc, mpmenc, nsel, mmfsc, mpmfsc, nel);
            if (el == 0) return fail("  Surface point without element : " + ed::I(p, 10));
            element[static_cast<std::size_t>(p)] = el;
            // A point on a beam gets 12 entries for each of its three components, a point on
            // another element none. With point 1 on a beam and point 2 not, the starts are 1, 13,
            // 25, 37, 37, 37, 37 and the total is 36.
            const int len = M.MELTYP[el - 1] == kBeam ? 12 : 0;
            for (int c = 1; c <= 3; ++c) mp2(3 * (p - 1) + c + 1) = mp2(3 * (p - 1) + c) + len;
        }
    }
    // -- 4. and 5. the degrees of freedom and weights of every point component --
    const int total = ar_ref<std::int32_t>(IA, A, "MPTWC2")(3LL * nsnp + 1) - 1;
    book_zeroed(IA, "MMFDOF", std::max(total, 1), "STRU", "IN", IOUT, e);
    book_zeroed(IA, "TTWC2", std::max(total, 1), "STRU", "RE", IOUT, e);
    if (e != 0) return fail("");
    const Ref1<std::int32_t> mp2 = ar_ref<std::int32_t>(IA, A, "MPTWC2");
    const Ref1<std::int32_t> dof = ar_ref<std::int32_t>(IA, A, "MMFDOF");
    const Ref1<double> w = ar_ref<double>(IA, A, "TTWC2");
    const Ref1<double> xyz = ar_ref<double>(IA, A, "TCOORD");
    static const double kNoEcc[9] = {};
    for (int p = 1; p <= nsnp; ++p) {
        const int el = element[static_cast<std::size_t>(p)];
        if (M.MELTYP[el - 1] != kBeam) continue;
        double x[60] = {}, t12[12] = {}, xi = 0.0, q[2];
        COOELM(el, x, M.MNPC, M.MPMNPC, M.MELECC, M.TCOORD, M.ECC != nullptr ? M.ECC : kNoEcc, 9, 20, IOUT,
               e);
        if (e == 0) BTRAN1(el, M.MELLOC, M.ZLOC, x, t12, IOUT, e);
        // The same projection as in FSII04, for one point at a time. XI is not held against the
        // beam's ends here; that check belongs to the filling of the force map.
        if (e == 0) FSII02(x, t12, xyz.at(3 * (p - 1) + 1), 1, &xi, q, IOUT, e);
        if (e != 0) return fail("  Beam of surface point " + ed::I(p, 10) + " : element " + ed::I(el, 10));
        const int k1 = M.MNPC[M.MPMNPC[el - 1] - 1], k2 = M.MNPC[M.MPMNPC[el - 1]];
        for (int c = 1; c <= 3; ++c) {
            const int at = mp2(3 * (p - 1) + c);
            FsiDofCoef(k1, k2, c, xi, dof.at(at), w.at(at));
        }
    }
}

// -- during the analysis --

void FsiNodeRot(int NNP, const std::int32_t* MELNP, int MXELNP, const double* TROT, double* ROT) {
    // Takes the axes of the first element listed for a node in MELNP, which has MXELNP words per
    // node; the other elements at the node have no influence.
    std::fill(ROT, ROT + 9LL * NNP, 0.0);
    for (int n = 1; n <= NNP; ++n) {
        double* r = ROT + 9LL * (n - 1);
        const int el = MELNP != nullptr && MXELNP > 0 ? MELNP[std::int64_t{MXELNP} * (n - 1)] : 0;
        if (el < 1) {
            // a node without element has no axes to take: the identity
            r[0] = r[4] = r[8] = 1.0;
            continue;
        }
        const double* t = TROT + 9LL * (el - 1);
        // rows 2, 3, 1 of T (by columns: column j holds T(1..3, j))
        for (int j = 0; j < 3; ++j) {
            // The first element axis becomes the third one. The rows are shifted in a cycle, which
            // keeps a right-handed triad right-handed where a swap of two rows would not. If T is
            // the identity, a vector (x, y, z) is turned into (y, z, x).
            r[3 * j] = t[3 * j + 1];
            r[3 * j + 1] = t[3 * j + 2];
            r[3 * j + 2] = t[3 * j];
        }
    }
}

// Multiplies the sparse map by the displacement vector, one row for each value of SURDIS. The
// starts and the degrees of freedom count from 1, hence the - 1 in the subscripts. An empty row,
// as for a point that is not on a beam, gives 0.
void FsiSurfDis(const std::int32_t* MPTWC2, const std::int32_t* MMFDOF, const double* TTWC2, const double* U,
                int N, double* SURDIS) {
    for (int i = 1; i <= N; ++i) {
        double s = 0.0;
        for (int k = MPTWC2[i - 1]; k < MPTWC2[i]; ++k) s += TTWC2[k - 1] * U[MMFDOF[k - 1] - 1];
        SURDIS[i - 1] = s;
    }
}

// TNROT is split in two halves and the coupling uses the second. A length of 1800 gives the offset
// 900 and room for 100 nodes of nine values. fsi_ini_fin writes there and fsi_step_output reads
// there, so both must go through this function.
long long fsi_rotations_offset(long long LEN) {
    return LEN / 2;
}

// MODE 2 sends messages: 30 with three translations per node, 39 with the 99 values of W, 40 with
// nine rotation values per node. Another MODE writes the six components of each node as text to
// unit LUN and uses neither W nor ROT, so ROT may then be null.
void FSI1D01(const double* U, int NNP, int MODE, const double* ROT, double* W, int LUN, int IOUT, int& IERR) {
    if (NNP < 1) {
        error_in(IOUT, "FSI1D01");
        unit_write(IOUT, "  Nodes of the coupling : " + ed::I(NNP, 10));
        --IERR;
        return;
    }
    if (MODE == 2) {
        std::vector<double> tr(3 * static_cast<std::size_t>(NNP));
        for (int n = 0; n < NNP; ++n)
            for (int c = 0; c < 3; ++c) tr[3 * static_cast<std::size_t>(n) + c] = U[6LL * n + c];
        int e = 0;
        FsiSendStub(30, 3 * NNP, tr.data(), e);
        // Message 39 is left out once 30 has failed, while 40 is sent in either case and has its
        // own counter. However many of them fail, IERR falls by one.
        if (e >= 0) FsiSendStub(39, 99, W, e);
        int e40 = 0;
        FsiSendStub(40, 9 * NNP, ROT, e40);
        if (e < 0 || e40 < 0) {
            error_in(IOUT, "FSI1D01");
            --IERR;
        }
        return;
    }
    // the displacement file of an outside solver: "fort.LUN" unless the unit is open already
    if (unit_open_default(LUN) != 0) {
        error_in(IOUT, "FSI1D01");
        unit_write(IOUT, "  Cannot open the displacement file on unit : " + ed::I(LUN, 4));
        --IERR;
        return;
    }
    for (int n = 0; n < NNP; ++n) {
        // One line per node with six fields of 13 columns and 5 decimals; a component smaller than
        // 0.000005 in size is written as zero.
        std::string line;
        for (int c = 0; c < 6; ++c) line += ed::F(U[6LL * n + c], 13, 5);
        unit_write(LUN, line);
    }
    unit_write(kScreenUnit, " Writing Displacement completed ");
}

// Maps U to the surface points in a scratch array and writes the 3 x NSNP values to unit LWAVE3.
// FSII11 must have built the map before; without MPTWC2 nothing is written and IERR is lowered.
// The scratch is released even if opening the unit or writing fails.
void FSID01(std::int32_t* IA, double* A, const double* U, int IOUT, int& IERR) {
    int e = 0;
    std::int32_t* st = coupling_store(IA, A);
    const int nsnp = st != nullptr ? GTSTRU(st, key::NSNP, IOUT, e) : 0;
    const int lun = st != nullptr ? GTSTRU(st, key::LWAVE3, IOUT, e) : 0;
    if (st == nullptr || !ar_opt<std::int32_t>(IA, A, "MPTWC2")) e = -1; // no transfer map built
    book_zeroed(IA, "SURDIS", 3LL * nsnp, "SCRA", "RE", IOUT, e);
    if (e == 0) {
        double* s = ar_ref<double>(IA, A, "SURDIS").data();
        FsiSurfDis(ar_ref<std::int32_t>(IA, A, "MPTWC2").data(), ar_ref<std::int32_t>(IA, A, "MMFDOF").data(),
                   ar_ref<double>(IA, A, "TTWC2").data(), U, 3 * nsnp, s);
        if (unit_open_default(lun) != 0) e = -1;
        if (e == 0) XWRI03(s, 3 * nsnp, lun, e);
        ARFREE(IA, "SURDIS", "NOCLEAN", IOUT, e);
    }
    if (e != 0) {
        error_in(IOUT, "FSID01");
        --IERR;
    }
}

// Words 3, 4 and 5 of the load record give the number of nodes, the option and the mode. Option 1
// hands on DU by node, while the surface path maps U. Missing rotations are a fault only for mode
// 2, the one mode that sends them.
void FSID00(double* R, const double* U, const double* DU, const double* ROT, int IOUT, int& IERR) {
    const int nnp = nint_code(R[2]), option = nint_code(R[3]), mode = nint_code(R[4]);
    double* S = R + (LOASPC(R) - 1);
    int e = 0;
    if (option == 1) {
        double W[99] = {};
        if (mode == 2 && ROT == nullptr) {
            unit_write(IOUT, "  No node rotations for the coupling");
            e = -1;
        } else {
            FSI1D01(DU, nnp, mode, ROT, W, nint_code(S[2]), IOUT, e);
        }
    } else {
        FSID01(reinterpret_cast<std::int32_t*>(S + 1), S + 1, U, IOUT, e);
    }
    if (e != 0) {
        error_in(IOUT, "FSID00");
        --IERR;
    }
}

// Closes the initial phase: it records the current time as T_INI, forms the node rotations the
// later steps send, sends the displacements with mode 2 and stores TCOORD and U. INI_TIME is set
// to 2 last and only if all of this succeeded, whereas T_INI is written before the checks. A fault
// sets IERR to -1.
void fsi_ini_fin(std::int32_t* IA, double* A, int IOUT, int& IERR) {
    int e = 0;
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IA, A, "MSTRU");
    const double time = GTTSTR(mstru, key::Time, IOUT, e);
    const int nnp = GTSTRU(mstru, key::NNP, IOUT, e);
    PTTSTR(mstru, key::T_INI, time, IOUT, e);
    const Ref1<double> tnrot = ar_opt<double>(IA, A, "TNROT");
    const Ref1<double> u = ar_opt<double>(IA, A, "U");
    const long long len = ar_len(IA, "TNROT"), off = fsi_rotations_offset(len);
    // the coupling's half of TNROT must hold the nine values of every node
    if (e != 0 || !tnrot || !u || len - off < 9LL * nnp || nnp < 1) e = -1;
    if (e == 0) {
        double* rot = tnrot.data() + off;
        FsiNodeRot(nnp, ar_opt<std::int32_t>(IA, A, "MELNP").data(), SIZCTL.MXELNP,
                   ar_ref<double>(IA, A, "TROT").data(), rot);
        // The fifth word carries the time, and the words after it stay 0. The unit number 0 in the
        // call is not used, since mode 2 opens no file.
        double W[99] = {4.0, 0.0, 0.0, 1.0, time};
        FSI1D01(u.data(), nnp, 2, rot, W, 0, IOUT, e);
    }
    if (e == 0) ARSTO1(IA, A, "TCOORD", 0, LUNITS.LUNRAF, IOUT, e);
    if (e == 0) ARSTO1(IA, A, "U", RUNSTA.LSTSTO, LUNITS.LUNRAF, IOUT, e);
    mstru = ar_ref<std::int32_t>(IA, A, "MSTRU"); // storing the arrays books a buffer
    if (e == 0) PTSTRU(mstru, key::INI_TIME, 2, IOUT, e);
    if (e != 0) {
        error_in(IOUT, "fsi_ini_fin");
        IERR = -1;
    }
}

// IPFSI is the word of WALOPR, counted from 1, where the coupling's load record begins, so it has
// to lie within that array. Without TNROT a null pointer is passed on, and FSID00 decides whether
// its mode can do without rotations. Faults found here are reported under the name FSID00.
void fsi_step_output(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    int e = 0;
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    const int ip = GTSTRU(mstru, key::IPFSI, LPU, e);
    const Ref1<double> walopr = ar_opt<double>(IW, RW, "WALOPR");
    if (e != 0 || !walopr || ip < 1 || ip > ar_len(IW, "WALOPR")) {
        error_in(LPU, "FSID00");
        --IERR;
        return;
    }
    const Ref1<double> tnrot = ar_opt<double>(IW, RW, "TNROT");
    const double* rot = tnrot ? tnrot.data() + fsi_rotations_offset(ar_len(IW, "TNROT")) : nullptr;
    FSID00(walopr.at(ip), ar_ref<double>(IW, RW, "U").data(), ar_ref<double>(IW, RW, "DU").data(), rot, LPU,
           IERR);
}

} // namespace zerin

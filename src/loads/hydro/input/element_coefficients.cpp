/*
 * Stores coefficient sets and builds from them one record of MxCoefPr words per selected element.
 * Pro_Coeffs reads the W_COEFFS sets into COEFFS before it handles any ELMCOEFF record, because
 * those look the sets up by identifier. Sets of pairs and combinations are joined by combine,
 * while blade sets are interpolated at the element's position by Pro_Coeffs3, which takes its
 * curves from Pro_Coeffs4. Pro_Coeffs2 then copies the result into the element's record and puts
 * the surface type and two reference dimensions in front. A fault ends the work and leaves what
 * was already written.
 */
#include "loads/hydro/input/element_coefficients.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/geometry.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "common/text_utils.hpp"
#include "loads/hydro/input/hydro_data.hpp"
#include "model/cross_sections.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

constexpr int kBuffer = 9999; // words of the working records
constexpr const char* kForId = "   For Coefficient ID            : ";

// The reference dimensions of the last type-6 element whose section gave them.
struct CoeffSaved {
    double dims[2] = {0.0, 0.0};
};
RunBlock<CoeffSaved> COEFSV;

// Columns of a polar row of a blade set of TYPE (7: angle, Cl, Cd; 8: and Cm).
int columns(int TYPE) {
    return TYPE == 8 ? 4 : 3;
}

// The pairs of set S (types 1 to 5): count and first pair.
struct Pairs {
    int m = 0;
    const double* first = nullptr;
};
Pairs pairs_of(const double* S) {
    // The pointer leads into the set itself, so the result is valid only while COEFFS stays
    // unchanged.
    return {nint_code(S[2]), S + 3};
}

// The combined record of the kind buffers 1 .. 5: 0, 0, 0, the counts of kinds 5, 1, 2, 4, the pairs.
std::vector<double> combine(const std::array<Pairs, 5>& kinds) {
    // The three leading zeros keep places that Pro_Coeffs2 fills. An absent kind has count 0 and a
    // null pointer, which is an empty range and adds no words. A lone type-1 set of two pairs
    // gives 0, 0, 0, then the counts 0, 2, 0, 0, then its four numbers.
    std::vector<double> comb{0.0, 0.0, 0.0};
    constexpr int kOrder[] = {5, 1, 2, 4};
    for (int k : kOrder) comb.push_back(kinds[k - 1].m);
    for (int k : kOrder) comb.insert(comb.end(), kinds[k - 1].first, kinds[k - 1].first + 2 * kinds[k - 1].m);
    return comb;
}

} // namespace

void Pro_Coeffs(const RecordStore& RA, const HydroModel& E, const HydroServices& SV, const double* WINPAR,
                int MXWIPR, double* COEFFS, int MxCoefPr, int nCoeff, double* ELMCOEFF, std::int32_t* MSCRA,
                const BladeTables& B, int LTO, int& IERR) {
    const RecordFault F{LTO, "*** ERROR IN Pro_Coeffs ***"};
    auto failed = [&] {
        F.error();
        IERR = -1;
    };
    // the record line and its details, each a text and a value
    auto fault = [&](std::string_view kw,
                     std::initializer_list<std::pair<std::string_view, long long>> lines) {
        F.error();
        F.starred(kw);
        for (const auto& [text, v] : lines) F.line(text, v);
        IERR = -1;
    };
    if (MxCoefPr > kBuffer) {
        F.error();
        F.text("   Local Buffer too small               ");
        F.line("   Buffer Size                   : ", kBuffer);
        F.line("   Needed Size                   : ", MxCoefPr);
        IERR = -1;
        return;
    }
    // -- every element starts with its section's wind parameters --
    auto rec = [&](int e) { return ELMCOEFF + static_cast<std::int64_t>(e - 1) * MxCoefPr; };
    // The maximum with 0 keeps a negative MxCoefPr from giving a range that ends before it begins.
    std::fill(ELMCOEFF, ELMCOEFF + static_cast<std::int64_t>(std::max(MxCoefPr, 0)) * E.NEL, 0.0);
    for (int e = 1; e <= E.NEL && WINPAR != nullptr; ++e) {
        const int g = E.MELGEO[e - 1];
        if (g < 1 || g > E.NGE) continue;
        const double* wp = WINPAR + static_cast<std::int64_t>(g - 1) * MXWIPR;
        // The shorter record length limits the copy, and words past it stay 0. Elements without a
        // valid section keep an all-zero record, as do all elements when WINPAR is null.
        std::copy(wp, wp + std::min(MxCoefPr, MXWIPR), rec(e));
    }
    // -- W_COEFFS: the sets, in input order --
    auto set = [&](int s) { return COEFFS + static_cast<std::int64_t>(s - 1) * MxCoefPr; };
    int nsets = 0;
    // Gives the 1-based number of a stored set, or 0. Only the first nsets sets are searched, so a
    // combination can name only sets that stand before it in the input.
    auto find = [&](int id) {
        int found = 0;
        for (int s = 1; s <= nsets; ++s)
            if (nint_code(set(s)[0]) == id) found = s;
        return found;
    };
    int cursor = 0;
    RecordCursor w(RA, "W_COEFFS", LTO, cursor);
    while (w.next()) {
        const int n = w.n();
        const int id = w.integer(1), type = n >= 2 ? w.integer(2) : 0;
        if (!w.ok()) return failed();
        if (n < 3) return fault("W_COEFFS", {{"   Too few parameters given      : ", n}, {kForId, id}});
        // The last word stored below is s[n] at most, so this limit also keeps the set inside its
        // MxCoefPr words.
        if (n > MxCoefPr - 4)
            return fault("W_COEFFS", {{"   Too many parameters given     : ", n}, {kForId, id}});
        if (id < 1) return fault("W_COEFFS", {{"   Illegal Coefficient ID        : ", id}});
        if (find(id) > 0) return fault("W_COEFFS", {{"   Cofficient Doubly Defined     : ", id}});
        if (type < 1 || type > 8)
            return fault("W_COEFFS", {{"   Illegal Coefficient Type      : ", type}, {kForId, id}});
        if (nsets >= nCoeff) return failed(); // the counting pass books one set per record
        double* s = set(nsets + 1);
        std::fill(s, s + MxCoefPr, 0.0);
        s[0] = id;
        s[1] = type;
        if (type <= 5) {
            // Integer division drops an unpaired last value: n = 7 gives m = 2, and values 3 to 6
            // are stored.
            const int m = (n - 2) / 2;
            if (m < 1) return fault("W_COEFFS", {{"   Too few parameters given      : ", n}, {kForId, id}});
            s[2] = m;
            for (int j = 0; j < 2 * m; ++j) s[3 + j] = w.real(3 + j);
        } else if (type == 6) {
            s[2] = n - 2;
            for (int j = 3; j <= n; ++j) {
                const int member = w.integer(j);
                const int k = member >= 1 ? find(member) : 0;
                if (!w.ok()) return failed();
                if (k < 1)
                    return fault("W_COEFFS", {{"   Nonexistent Coefficient ID    : ", member},
                                              {"   Specified under Combine ID    : ", id}});
                // A member is kept as the 1-based position of its first word in COEFFS, not as its
                // identifier: set 3 with MxCoefPr = 50 gives 2 * 50 + 1 = 101. The ELMCOEFF pass
                // subtracts the 1 again.
                s[j] = static_cast<double>(static_cast<std::int64_t>(k - 1) * MxCoefPr + 1);
            }
        } else {
            const int r = w.integer(3), p = n >= 4 ? w.integer(4) : 0;
            if (!w.ok()) return failed();
            // A station takes its position and p rows. Type 7 with r = 2 and p = 10 needs 2 * (3 *
            // 10 + 1) = 62 values after the first four, so n must be exactly 66.
            const std::int64_t need = static_cast<std::int64_t>(r) * (columns(type) * std::int64_t{p} + 1);
            // a blade set needs a station and a polar point to be interpolated at all
            if (r < 1 || p < 1 || n - 4 < need)
                return fault("W_COEFFS", {{"   Too few parameters given      : ", n}, {kForId, id}});
            if (n - 4 > need)
                return fault("W_COEFFS", {{"   Too many parameters given     : ", n}, {kForId, id}});
            s[2] = r;
            s[3] = p;
            // Value j goes to word j - 1, which puts the first station at s[4], where Pro_Coeffs3
            // expects it.
            for (int j = 5; j <= n; ++j) s[j - 1] = w.real(j);
        }
        // Only from here on can find() see the set, so a combination cannot contain itself and a
        // refused record registers nothing.
        ++nsets;
    }
    // -- ELMCOEFF: sets to elements --
    std::vector<double> comb;
    std::vector<int> chosen;
    RecordCursor a(RA, "ELMCOEFF", LTO, cursor);
    while (a.next()) {
        const int n = a.n();
        const int id = a.integer(1), lt = n >= 2 ? a.integer(2) : 0;
        if (!a.ok()) return failed();
        if (n < 2) return fault("ELMCOEFF", {{"   Too few parameters given      : ", n}, {kForId, id}});
        const int k = id >= 1 ? find(id) : 0;
        if (k < 1) return fault("ELMCOEFF", {{"   Illegal Coefficient ID        : ", id}});
        const double* s = set(k);
        const int type = nint_code(s[1]);
        // -- the combined record of a set of pairs or of a combination --
        std::array<Pairs, 5> kinds{};
        if (type <= 5) {
            kinds[type - 1] = pairs_of(s);
        } else if (type == 6) {
            for (int j = 0; j < nint_code(s[2]); ++j) {
                const double* member = COEFFS + (static_cast<std::int64_t>(s[3 + j]) - 1);
                const int mt = nint_code(member[1]);
                // Each kind has one place, so of two members of the same type the later one
                // counts. Members that are themselves combinations or blade sets are passed over.
                if (mt >= 1 && mt <= 5) kinds[mt - 1] = pairs_of(member);
            }
        }
        if (type <= 6) comb = combine(kinds);
        // -- the selected elements, in list order --
        chosen.clear();
        // With identifiers, a positive lt means a list of sections and its size does not matter;
        // alone, it is the surface type to select. So lt = 1 followed by 12 and 15 takes sections
        // 12 and 15, while lt = 1 by itself takes the elements of surface type 1. Values -1 to -5
        // pass the list on as kind -lt, and 0 selects nothing.
        if (lt > 0 && n > 2) {
            for (int j = 3; j <= n; ++j) {
                const int gid = a.integer(j);
                if (!a.ok()) return failed();
                const int g = gid >= 1 ? LOCINT(gid, E.MEXGEO, E.NGE) : 0;
                if (g < 1) return fault("ELMCOEFF", {{"   Nonexistent Geometry    ID    : ", gid}});
                for (int e = 1; e <= E.NEL; ++e)
                    if (E.MELGEO[e - 1] == g) chosen.push_back(e);
            }
        } else if (lt > 0) {
            for (int e = 1; e <= E.NEL; ++e)
                if (E.section_type(e) == lt) chosen.push_back(e);
        } else if (lt < -5) {
            return fault("ELMCOEFF", {{"   Illegal List Type             : ", lt}});
        } else if (lt < 0) {
            std::vector<double> ids;
            for (int j = 3; j <= n; ++j) ids.push_back(a.real(j));
            int nout = 0, e = 0;
            Pro_IDs2Elm(-lt, ids.data(), n - 2, "ELMCOEFF", E, SV, MSCRA, nout, LTO, e);
            if (e != 0) return failed();
            // The result is copied out of the caller's scratch array, of which only the first nout
            // entries are meaningful.
            chosen.assign(MSCRA, MSCRA + nout);
        }
        // -- each element's own record --
        for (int e : chosen) {
            int ierr = 0;
            if (type >= 7) {
                // the polars are taken at the blade element's radial position: a blade set on an
                // element that is no blade element has none
                const int b = B.MEL2BLAD != nullptr ? B.MEL2BLAD[e - 1] : 0;
                if (b < 1 || b > B.nBladElm)
                    return fault("ELMCOEFF",
                                 {{"   No blade element for element  : ", E.MELEX[e - 1]}, {kForId, id}});
                const int np = nint_code(s[3]);
                // Seven leading words and np pairs per curve: np = 10 gives 47 words for type 7
                // and 67 for type 8. This is redone for each element, since the interpolated
                // curves depend on its position.
                comb.assign(7 + 2 * static_cast<std::size_t>(np) * (type == 8 ? 3 : 2), 0.0);
                // MPTBLADE holds 1-based starts, and the position is the third word from there: a
                // start of 21 reads TBLADE[22].
                Pro_Coeffs3(B.TBLADE[B.MPTBLADE[b - 1] - 1 + 2], s, comb.data(), LTO, ierr);
                if (ierr != 0) return failed();
            }
            // Pro_Coeffs2 copies MxCoefPr words whatever the record's length, so a shorter one
            // must be extended with zeros to avoid reading past its end.
            comb.resize(std::max<std::size_t>(comb.size(), MxCoefPr), 0.0);
            // The whole record is replaced, the section's wind parameters included, so when two
            // ELMCOEFF records select the same element the later one counts.
            Pro_Coeffs2(e, ELMCOEFF, comb.data(), E, MxCoefPr, LTO, ierr);
            if (ierr != 0) return failed();
        }
    }
}

// Finds the stations on either side of XI and blends their curves linearly into COMB. The search
// relies on station positions that ascend. COMB must have room for seven words and 2 * p words per
// curve.
void Pro_Coeffs3(double XI, const double* SET, double* COMB, int LTO, int& IERR) {
    const int type = nint_code(SET[1]);
    const int c = columns(type);
    const int r = nint_code(SET[2]), p = nint_code(SET[3]);
    // For type 7 with p = 10 a station has 31 words, so station 2 begins at SET + 35.
    const int words = c * p + 1; // a station: its position and P rows
    auto station = [&](int k) { return SET + 4 + static_cast<std::int64_t>(k - 1) * words; };
    unit_write(kScreenUnit, "nRadius      :" + ed::list(std::int32_t{r}));
    unit_write(kScreenUnit, "nPoint       :" + ed::list(std::int32_t{p}));
    unit_write(kScreenUnit, "Xi           :" + ed::list(XI));
    for (int k = 1; k <= r; ++k)
        unit_write(kScreenUnit, " iPack & Xi :" + ed::list(std::int32_t{k}) + ed::list(station(k)[0]));
    // -- the stations around XI --
    int low = 1, high = 1;
    // Beyond either end the nearest station is used unchanged, with no extrapolation. For stations
    // at 10, 20 and 30, XI = 25 gives low 2, high 3 and weight 0.5; XI = 35 gives 3 and 3; XI = 5
    // gives 1 and 1. Equal numbers also avoid a division by zero in the weight.
    if (XI >= station(r)[0]) {
        low = high = r;
    } else if (XI > station(1)[0]) {
        high = 2;
        while (high < r && station(high)[0] < XI) ++high;
        low = high - 1;
    }
    unit_write(kScreenUnit, "Xi, iLow  & iHigh :" + ed::list(XI) + ed::list(std::int32_t{low}) +
                                ed::list(std::int32_t{high}));
    // -- curves of columns 2, 3 and 4: one station, or two weighted --
    const double wgt = high == low ? 0.0 : (XI - station(low)[0]) / (station(high)[0] - station(low)[0]);
    std::vector<double> lo(2 * static_cast<std::size_t>(p)), hi(lo.size());
    // Only the values are weighted; the angles are those of the lower station, so the result is
    // meaningful when both stations list the same angles row by row. Values 1.0 and 1.2 with
    // weight 0.25 give 1.05. The result is returned as a copy, which frees the two buffers for the
    // next column.
    auto curve = [&](int col) {
        int e = 0;
        Pro_Coeffs4(station(low) + 1, p, c, col, 1.0, lo.data(), LTO, e);
        if (high != low) {
            Pro_Coeffs4(station(high) + 1, p, c, col, 1.0, hi.data(), LTO, e);
            for (int i = 0; i < p; ++i) lo[2 * i + 1] = (1.0 - wgt) * lo[2 * i + 1] + wgt * hi[2 * i + 1];
        }
        if (e != 0) IERR = -1;
        return lo;
    };
    // The layout is that of combine, with counts for kinds 5, 1, 2 and 4. Column 3 therefore goes
    // in as kind 1, column 2 as kind 2 and column 4 as kind 4, and the loop below must append them
    // in this order.
    const double head[7] = {0, 0, 0, 0, double(p), double(p), type == 8 ? double(p) : 0.0};
    double* out = std::copy(head, head + 7, COMB);
    for (int col : {3, 2, 4}) {
        if (col == 4 && type != 8) break;
        const std::vector<double> v = curve(col);
        out = std::copy(v.begin(), v.end(), out);
    }
}

// Writes the element's final record from COMB, which must hold at least MxCoefPr words. The
// dimensions stay 0 for an element without a section and for surface types that have no case here.
void Pro_Coeffs2(int IEL, double* ELMCOEFF, const double* COMB, const HydroModel& E, int MxCoefPr, int LTO,
                 int& IERR) {
    double* rec = ELMCOEFF + static_cast<std::int64_t>(IEL - 1) * MxCoefPr;
    std::copy(COMB, COMB + MxCoefPr, rec);
    const int st = E.section_type(IEL);
    const double* geo = E.section(IEL);
    double d2 = 0.0, d3 = 0.0;
    if (geo != nullptr) {
        switch (st) {
        case 1:
            d2 = d3 = geo[1];
            break;
        case 2:
            d2 = geo[0];
            d3 = geo[2];
            break;
        case 3:
            d2 = geo[0];
            d3 = geo[4];
            break;
        case 6: {
            const int form = nint_code(geo[1]);
            if (form == 1) {
                COEFSV->dims[0] = COEFSV->dims[1] = geo[2];
            } else if (form == 2) {
                // Form 2 varies linearly along the element, so its value at mid-length is taken:
                // geo[2] = 2.0 and geo[3] = 0.1 over L = 10 give 2.5. L is the distance between
                // the first two nodes, whose numbers are 1-based.
                const std::int32_t* n = E.MNPC + (E.MPMNPC[IEL - 1] - 1);
                const double L = DISTPP(E.TCOORD + 3 * static_cast<std::int64_t>(n[0] - 1),
                                        E.TCOORD + 3 * static_cast<std::int64_t>(n[1] - 1));
                COEFSV->dims[0] = COEFSV->dims[1] = geo[2] + geo[3] * L / 2.0;
            }
            // Any other form leaves COEFSV as it was, so the outcome then depends on the order in
            // which elements are handled.
            d2 = COEFSV->dims[0];
            d3 = COEFSV->dims[1];
            break;
        }
        case 9:
            // width first, height second, as the wind loads read them
            SecExtent(geo, d2, d3, LTO, IERR);
            break;
        default:
            break;
        }
    }
    // These come after the copy, which would otherwise overwrite them with the leading words of
    // COMB.
    rec[0] = st;
    rec[1] = d2;
    rec[2] = d3;
}

// Extracts column K, counted from 1 with the angle as column 1, as P pairs of angle and scaled
// value. CURVE needs 2 * P words. With C = 3 and K = 3 the second pair comes from ROWS[3] and
// ROWS[5].
void Pro_Coeffs4(const double* ROWS, int P, int C, int K, double FACTOR, double* CURVE, int LTO, int& IERR) {
    // A column past the row's end would pick up words of the next row.
    if (C < K) {
        unit_write(LTO, "");
        unit_write(LTO, "  *** ERROR IN Pro_Coeffs4 ***");
        IERR = -1;
        return;
    }
    for (int i = 0; i < P; ++i) {
        CURVE[2 * i] = ROWS[static_cast<std::int64_t>(i) * C];
        CURVE[2 * i + 1] = FACTOR * ROWS[static_cast<std::int64_t>(i) * C + (K - 1)];
    }
}

// Measures the box around the section's points, parallel to the section axes. The first word of
// SECREC packs the point and segment counts, which size the buffers before the record is unpacked.
void SecExtent(const double* SECREC, double& WIDTH, double& HEIGHT, int, int&) {
    double header = SECREC[0], a = 0.0, b = 0.0;
    PK2REA(header, a, b, 2);
    int npt = std::max(nint_code(a), 0), nseg = std::max(nint_code(b), 0);
    // The spare entries keep the buffers from being empty when a count is 0.
    std::vector<double> xy(2 * static_cast<std::size_t>(npt) + 2), t(static_cast<std::size_t>(nseg) + 1);
    std::vector<std::int32_t> ij(2 * static_cast<std::size_t>(nseg) + 2);
    SecPtPk(const_cast<double*>(SECREC), xy.data(), t.data(), ij.data(), npt, nseg, 2); // mode 2 only reads
    double xmax = -1e20, xmin = 1e20, ymax = -1e20, ymin = 1e20;
    for (int k = 0; k < npt; ++k) {
        xmax = std::max(xmax, xy[2 * k]);
        xmin = std::min(xmin, xy[2 * k]);
        ymax = std::max(ymax, xy[2 * k + 1]);
        ymin = std::min(ymin, xy[2 * k + 1]);
    }
    // Points (0, 0), (0.3, 0.5) and (-0.1, 0.2) give a width of 0.4 and a height of 0.5.
    WIDTH = xmax - xmin;
    HEIGHT = ymax - ymin;
}

} // namespace zerin

#include "model/surface_geometry.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "model/cross_sections.hpp"
#include "model/zef_structure.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

constexpr int kMaxSurfacePoints = 20; // points and plate lines of an arbitrary surface section

std::string geo_line(int ID) {
    return "   For geometry ID               : " + ZefRecords::num(ID);
}

// One surface family: its keyword, its type code and its least number of values.
struct SurfaceFamily {
    const char* keyword;
    int code;
    int least;
};
constexpr SurfaceFamily kFamilies[] = {
    {"SURFPIPE", 1, 3},
    {"SURFIH", 2, 7},
    {"SURFBOX", 3, 6},
    {"SURFLSEC", 5, 3},
    // an arbitrary section reads its two counts before anything else: it needs at least them
    {"SURFARBI", 9, 3},
};

// The values of the current record from the family's code into the zeroed column COL; false when
// the record is rejected (its lines written).
bool surface_column(ZefRecords& r, int code, int ID, int MXGEPR, double* COL, int LPU) {
    const int n = r.n();
    switch (code) {
    case 1: { // tube: inner diameter, outer diameter, wall, two optional factors
        const double D = r.v(2), T = r.v(3);
        if (!(D > 1e-30 && T > 1e-30 && D - 2.0 * T > 0.0))
            return r.fail({"   Illegal geometry parameter(s) for   geometry number: " + ZefRecords::num(ID)});
        const double v[5] = {D - 2.0 * T, D, T, r.v(4), r.v(5)};
        std::copy(v, v + std::min(5, MXGEPR), COL);
        return true;
    }
    case 2: // I or H profile and box: the values as given, up to the row's own length
    case 3: {
        const int words = std::min({code == 2 ? 8 : 7, n - 1, MXGEPR});
        for (int w = 1; w <= words; ++w) COL[w - 1] = r.v(w + 1);
        return true;
    }
    case 5: { // L-section: height, web, flange width, flange thickness, side
        ZERIN_REQUIRE(MXGEPR >= 13, "surface L-section needs 13 words a column");
        const double H = r.v(2), T = r.v(3);
        const double B = n >= 4 ? r.v(4) : H, TF = n >= 5 ? r.v(5) : T;
        const int side = n >= 6 ? r.iv(6) : 0;
        const double h = T / 2.0;
        const double v[8] = {side == 0 ? B - h : h, side == 0 ? h : B - h, h, h, H, TF, T, 0.0};
        std::copy(v, v + 8, COL);
        int ierr = 0;
        LSECSC(COL, COL + 8, LPU, ierr);
        double work[kPropRow] = {};
        if (ierr == 0) CROUSI(COL, work, LPU, ierr);
        if (ierr != 0) return r.fail_line();
        return true;
    }
    default: { // arbitrary thin-walled section: points (y, z) and plate lines (i, j, thickness)
        const int np = r.iv(2), nl = r.iv(3);
        if (np + nl + 1 > MXGEPR)
            return r.fail({"   Too many parameters given     : " + ZefRecords::num(n), geo_line(ID)});
        if (np > kMaxSurfacePoints)
            return r.fail({"   Too many nodes specified      : " + ZefRecords::num(np),
                           "   Max number avaialble          : " + ZefRecords::num(kMaxSurfacePoints),
                           geo_line(ID)});
        if (nl > kMaxSurfacePoints)
            return r.fail({"   Too many lines specified      : " + ZefRecords::num(nl),
                           "   Max number avaialble          : " + ZefRecords::num(kMaxSurfacePoints),
                           geo_line(ID)});
        if (np < 0 || nl < 0 || n - 3 < 2 * np + 3 * nl)
            return r.fail({"   Too few parameters given      : " + ZefRecords::num(n), geo_line(ID)});
        std::array<double, 2 * kMaxSurfacePoints> xy{};
        std::array<double, kMaxSurfacePoints> t{};
        std::array<std::int32_t, 2 * kMaxSurfacePoints> ij{};
        for (int i = 0; i < 2 * np; ++i) xy[i] = r.v(4 + i);
        for (int s = 0; s < nl; ++s) {
            const int v0 = 4 + 2 * np + 3 * s;
            ij[2 * s] = r.iv(v0);
            ij[2 * s + 1] = r.iv(v0 + 1);
            t[s] = r.v(v0 + 2);
        }
        int npt = np, nseg = nl;
        SecPtPk(COL, xy.data(), t.data(), ij.data(), npt, nseg, 1);
        return true;
    }
    }
}

} // namespace

namespace {
// Word w of the re-laid row is former word kFrom[w] (the record's slot, 1-based).
constexpr int kFrom[9] = {1, 2, 3, 4, 7, 8, 9, 10, 6};
} // namespace

void general_section_layout(double* ROW) {
    const double old[10] = {ROW[0], ROW[1], ROW[2], ROW[3], ROW[4], ROW[5], ROW[6], ROW[7], ROW[8], ROW[9]};
    for (int w = 0; w < 9; ++w) ROW[w] = old[kFrom[w] - 1];
    ROW[9] = 0.0;
}

void general_section_record(const double* ROW, double* V) {
    // slot s of the record row (1 to 10, slot 5 has no value) holds value s + 1; slots 6 to 10 are
    // values 6 to 10, written as V[4] to V[8]
    for (int w = 0; w < 9; ++w) {
        const int slot = kFrom[w];
        V[slot <= 4 ? slot - 1 : slot - 2] = ROW[w];
    }
}

void ZEFSUR(const RecordStore& S, int NGE, int MXGEPR, Ref1<const std::int32_t> MEXGEO,
            Ref1<std::int32_t> MSUTYP, Ref1<double> TSUGEO, int LPU, int& IERR) {
    ZefRecords r(S, "ZEFSUR", LPU, IERR);
    for (const SurfaceFamily& f : kFamilies) {
        if (!r.kind(f.keyword)) return;
        for (int k = 1; k <= NGE && r.next(); ++k) {
            const int start = IERR;
            const int n = r.n();
            const int ID = r.iv(1);
            if (IERR != start) return (void)r.fail_line(); // no 32-bit number: the cursor's lines
            if (n < f.least)
                return (void)r.fail(
                    {"   Too few parameters given      : " + ZefRecords::num(n), geo_line(ID)});
            if (ID < 1) return (void)r.fail({"   Illegal geometry ID number    : " + ZefRecords::num(ID)});
            const int g = LOCINT(ID, MEXGEO, NGE);
            if (g < 1 || g > NGE)
                return (void)r.fail({"   Nonexisting Geo ID            : " + ZefRecords::num(ID)});
            MSUTYP(g) = f.code;
            std::vector<double> col(MXGEPR, 0.0);
            if (!surface_column(r, f.code, ID, MXGEPR, col.data(), LPU)) return;
            if (IERR != start) return (void)r.fail_line();
            std::copy(col.begin(), col.end(), TSUGEO.at((static_cast<std::int64_t>(g - 1) * MXGEPR) + 1));
        }
    }
}

void ZefSu2Ge(int NGE, int MXGEPR, Ref1<const std::int32_t> MEXGEO, Ref1<std::int32_t> MGETYP,
              Ref1<double> TCRGEO, Ref1<const std::int32_t> MSUTYP, Ref1<const double> TSUGEO, int MXZYB,
              Ref1<double> TZYB, Ref1<double> TGEPA, int ISWTCH, int LPU, int& IERR) {
    ZERIN_REQUIRE(MXGEPR >= 10 && MXZYB >= 6, "general section needs 10 words a row and 6 factors");
    for (int i = 1; i <= NGE; ++i) {
        if (MSUTYP(i) != 6) continue;
        const double* su = TSUGEO.at((static_cast<std::int64_t>(i - 1) * MXGEPR) + 1);
        std::int32_t k = 0, m = -1;
        // the start word names the word before it, which names the section of the factors: both
        // must lie inside the column and the model, or the row would be read from elsewhere
        const bool start_ok = nint_checked(su[0], k) && k >= 2 && k <= MXGEPR;
        if (!start_ok || !nint_checked(su[k - 2], m) || m < 0 || m > NGE) {
            unit_write(LPU, "");
            unit_write(LPU, "  *** ERROR IN ZefSu2Ge ***");
            unit_write(LPU, "   Illegal start word or factor section for geometry ID: " +
                                ZefRecords::num(MEXGEO(i)));
            IERR = -1;
            return;
        }
        double* cr = TCRGEO.at((static_cast<std::int64_t>(i - 1) * MXGEPR) + 1);
        double* pa = TGEPA.at((static_cast<std::int64_t>(i - 1) * MXGEPR) + 1);
        std::fill(cr, cr + MXGEPR, 0.0);
        std::fill(pa, pa + MXGEPR, 0.0);
        std::copy(su + (k - 1), su + MXGEPR, cr);
        MGETYP(i) = 4;
        if (ISWTCH != 1) continue;
        general_section_layout(cr);
        std::copy(cr, cr + MXGEPR, pa);
        double* zy = TZYB.at((static_cast<std::int64_t>(i - 1) * MXZYB) + 1);
        if (m == 0) {
            const double y = static_cast<double>(0.8f), z = static_cast<double>(0.6f);
            const double d[6] = {y, y, 1.0, z, z, 1.0};
            std::copy(d, d + 6, zy);
        } else {
            const double* from = TZYB.at((static_cast<std::int64_t>(m - 1) * MXZYB) + 1);
            std::copy(from, from + MXZYB, zy);
        }
    }
}

} // namespace zerin

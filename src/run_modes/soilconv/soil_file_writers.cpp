/*
 * Turns unit soil curves into the curve materials of piles and writes them with one soil block per
 * diameter. G2ZERIN drives the work: for each accepted diameter the curves are scaled into work
 * arrays, stripped of repeated points and appended to one material table, and the soil block that
 * refers to them goes out at once. The materials follow only after the last diameter, so the table
 * and its running count are shared by all diameters. Material IDs link the two parts of the
 * output. Errors set the status to -1, which no routine here resets.
 */
#include "run_modes/soilconv/soil_file_writers.hpp"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/constants.hpp"
#include "common/geometry.hpp"
#include "common/nearest_integer.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "platform/views.hpp"
#include "writers/section_material_records.hpp"

namespace zerin {
namespace {

// Capacities of the writers: materials of one run, points of one curve's work buffer, and the
// materials the material writer takes.
constexpr int kMaxMaterials = 2000;
constexpr int kMaxPoints = 100;
// The table can hold more than this, so a run can write its SOILCHAR blocks and still be refused
// by G2Z_WMAT at the end.
constexpr int kMaxWritten = 1000;

// Constants the converter holds in single precision: pi as 3.14159, the 1 % tolerance of repeated
// points and the smallest scale factor printed in fixed form.
const double kRepeatTolerance = static_cast<double>(0.01f);
// Widened to double, this single-precision value lies slightly above 0.001, so a factor of exactly
// 0.001 in double precision compares below it and selects the exponent form.
const double kFixedFormFactor = static_cast<double>(0.001f);

// LINE on the output unit LU and on the screen: a failed conversion deletes its output file, so the
// screen is where the reason stays.
void both(int LU, const std::string& LINE) {
    unit_write(LU, LINE);
    if (LU != kScreenUnit) unit_write(kScreenUnit, LINE);
}

// The error head of the writers: an empty line and "  *** ERROR IN <ROUTINE> ***".
void error_head(int LU, const char* ROUTINE) {
    both(LU, "");
    both(LU, std::string("  *** ERROR IN ") + ROUTINE + " ***");
}

// An error head followed by an empty line and TEXT.
void error_lines(int LU, const char* ROUTINE, const std::string& TEXT) {
    error_head(LU, ROUTINE);
    both(LU, "");
    both(LU, TEXT);
}

// Nearest integer of X, halves away from zero; X finite and well inside 64 bits.
std::int64_t nint64(double X) {
    return std::llround(X);
}

// The soil ID of diameter D: NINT(D), or NINT(1000 D) when that is below 5.
std::int64_t soil_id(double D) {
    // A diameter of 36 gives ID 36, while 2.5 rounds to 3, is below 5 and gives 2500, which keeps
    // small diameters such as 2.5 and 2.6 apart.
    const std::int64_t m = nint64(D);
    return m < 5 ? nint64(1000.0 * D) : m;
}

bool fits_id(std::int64_t ID) {
    return ID >= INT32_MIN && ID <= INT32_MAX;
}

// One curve of the (NPT, MXDIAM, NLAY) arrays: point i of slot J of layer L.
struct CurveArrays {
    int NPT, MXDIAM, NLAY;
    Ref2<const double> view(const double* A, const char* NAME) const {
        return Ref2<const double>(A, NPT, static_cast<std::int64_t>(MXDIAM) * NLAY, NAME);
    }
    // Layer and diameter slot are folded into one 1-based column: with 15 slots, slot 2 of layer 3
    // is column 2 + 15 * 2 = 32.
    std::int64_t column(int J, int L) const { return J + static_cast<std::int64_t>(MXDIAM) * (L - 1); }
};

} // namespace

void G2ZERIN(int NDCONV, int NPT, int MXDIAM, int NLAY, const double* PYP, const double* PYD,
             const double* TZP, const double* DIAM, const double* TZD, const double* QZP, const double* QZD,
             const double* DEPTH, double F, double ZMUD, double FFAC, double LFAC, int IFORM, int IDADD,
             int LU, int& ISTAT) {
    const int LREC = kSoilMaterialWords;
    // room for one more diameter's materials beyond the limit tested before each diameter
    const int room = kMaxMaterials + 3 * NLAY;
    std::vector<std::int32_t> ids(static_cast<std::size_t>(room)), types(static_cast<std::size_t>(room));
    std::vector<double> recs(static_cast<std::size_t>(room) * LREC);
    const std::size_t nwork = 2 * static_cast<std::size_t>(NPT) * static_cast<std::size_t>(NLAY);
    std::vector<double> wpy(nwork), wtz(nwork), wqz(nwork);
    int nmat = 0;
    for (int J = 1; J <= NDCONV; ++J) {
        // Exactly 2000 materials still pass, and the next diameter may then add 3 * NLAY, which is
        // what the extra room holds. The return skips G2Z_WMAT, so no materials are written.
        if (nmat > kMaxMaterials) {
            error_lines(LU, "G2ZERIN", "  *** Number of Materials Exceeds Max of " + ed::I(kMaxMaterials, 4));
            ISTAT = -1;
            return;
        }
        const double D = DIAM[J - 1];
        // A diameter given in millimetres makes IDs beyond 32 bits: refused, never wrapped into
        // other IDs.
        const bool finite = std::isfinite(D) && std::fabs(D) < 1.0e12;
        // The finite test must come first because rounding needs a bounded value; below 1e12 even
        // 1000 m stays within 64 bits. Material IDs grow with layer and kind, so checking the
        // first layer's p-y and the last layer's Q-z covers those between.
        if (!finite || !fits_id(soil_id(D)) || !fits_id(G2Z_MTID(D, 1, 1, IDADD)) ||
            !fits_id(G2Z_MTID(D, NLAY, 3, IDADD))) {
            error_lines(LU, "G2ZERIN",
                        "  *** Diameter" + ed::E(D, 12, 4, 0, 1) + " gives IDs beyond the integer range");
            ISTAT = -1;
            // Only this diameter is dropped; the others are still converted, but the status stays
            // -1.
            continue;
        }
        const auto isoil = static_cast<int>(soil_id(D));
        G2Z_SCAL(J, NLAY, D, NPT, MXDIAM, PYP, PYD, TZP, TZD, QZP, QZD, wpy.data(), wtz.data(), wqz.data());
        // Taken before G2Z_MATR advances nmat, so G2Z_SOIL sees only the IDs of this diameter.
        const int first = nmat;
        G2Z_MATR(nmat, ids.data(), types.data(), recs.data(), LREC, NLAY, NPT, IDADD, wpy.data(), wtz.data(),
                 wqz.data(), D, LU, ISTAT);
        G2Z_SOIL(isoil, D, ZMUD, LFAC, FFAC, DEPTH, ids.data() + first, NLAY, F, LU);
    }
    int wstat = 0;
    G2Z_WMAT(nmat, LREC, ids.data(), types.data(), recs.data(), IFORM, LU, wstat);
    if (wstat != 0) {
        error_head(LU, "G2ZERIN");
        ISTAT = -1;
    }
}

void G2Z_SCAL(int J, int NLAY, double D, int NPT, int MXDIAM, const double* PYP, const double* PYD,
              const double* TZP, const double* TZD, const double* QZP, const double* QZD, double* WPY,
              double* WTZ, double* WQZ) {
    const CurveArrays c{NPT, MXDIAM, NLAY};
    const double tip_area = kPi5Sp * D * D / 4.0;
    struct Kind {
        Ref2<const double> p, d;
        double factor;
        double* work;
    };
    // Force per area becomes force per length with the width D or the circumference, and a force
    // with the tip area. For D = 2 the factors are 2, about 6.28 and about 3.14. Displacements are
    // copied unscaled.
    const Kind kinds[3] = {{c.view(PYP, "PYP"), c.view(PYD, "PYD"), D, WPY},
                           {c.view(TZP, "TZP"), c.view(TZD, "TZD"), kPi5Sp * D, WTZ},
                           {c.view(QZP, "QZP"), c.view(QZD, "QZD"), tip_area, WQZ}};
    for (const Kind& k : kinds) {
        const Ref2<double> w(k.work, 2, static_cast<std::int64_t>(NPT) * NLAY, "work curve");
        for (int L = 1; L <= NLAY; ++L) {
            const std::int64_t col = c.column(J, L);
            for (int i = 1; i <= NPT; ++i) {
                const std::int64_t point = i + static_cast<std::int64_t>(NPT) * (L - 1);
                w(1, point) = k.p(i, col) * k.factor;
                w(2, point) = k.d(i, col);
            }
        }
    }
}

void G2Z_MATR(int& NMAT, std::int32_t* IDS, std::int32_t* TYPES, double* RECS, int LREC, int NLAY, int NPT,
              int IDADD, const double* WPY, const double* WTZ, const double* WQZ, double D, int LU,
              int& ISTAT) {
    if (NPT > kMaxPoints) {
        error_lines(LU, "G2Z_MATR", "  *** Number of Points Exceeds Max of " + ed::I(kMaxPoints, 4));
        ISTAT = -1;
        return;
    }
    const double* work[3] = {WPY, WTZ, WQZ};
    double buffer[2 * kMaxPoints];
    for (int L = 1; L <= NLAY; ++L) {
        // Kind runs fastest, so the ID of kind K in layer L sits at 3 (L - 1) + K within the
        // diameter's group; G2Z_SOIL relies on this order.
        for (int K = 1; K <= 3; ++K) {
            ++NMAT;
            IDS[NMAT - 1] = static_cast<std::int32_t>(G2Z_MTID(D, L, K, IDADD));
            TYPES[NMAT - 1] = 2; // a curve material
            for (double& b : buffer) b = 0.0;
            int np = NPT;
            G2Z_DUPL(work[K - 1] + 2 * static_cast<std::int64_t>(NPT) * (L - 1), buffer, np);
            // Eight leading words plus two per point allow 25 points in 58 words. The test uses
            // the count after G2Z_DUPL, so a longer curve still fits if enough points repeat.
            ZERIN_REQUIRE(8 + 2 * np <= LREC,
                          "curve of " + std::to_string(np) + " points in a soil material");
            const Ref1<double> rec(RECS + static_cast<std::int64_t>(NMAT - 1) * LREC, LREC, "soil material");
            rec(1) = K < 3 ? 4.0 : 2.0; // 4 p-y and t-z curves, 2 Q-z curves
            for (int w = 2; w <= 7; ++w) rec(w) = 0.0;
            rec(8) = np;
            for (int k = 1; k <= 2 * np; ++k) rec(8 + k) = buffer[k - 1];
        }
    }
}

std::int64_t G2Z_MTID(double D, int L, int K, int IDADD) {
    std::int64_t m = nint64(D);
    if (m < 100) m = nint64(1000.0 * D);
    // For D = 1.2, m is 1200, and the Q-z curve of layer 2 gets 1200023 plus IDADD. Up to layer 99
    // the part 10 L + K stays below 1000, so different values of m cannot share an ID.
    return 1000 * m + 10 * static_cast<std::int64_t>(L) + K + IDADD;
}

void G2Z_DUPL(const double* CIN, double* COUT, int& NP) {
    if (NP < 1) return;
    COUT[0] = CIN[0];
    COUT[1] = CIN[1];
    int kept = 1;
    for (int i = 2; i <= NP; ++i) {
        const double p = CIN[2 * (i - 1)], d = CIN[2 * (i - 1) + 1];
        // Comparing with the last kept point, not the previous input point, stops small steps from
        // adding up unseen: at equal displacement, 100, 100.6, 101.2 keeps the first and third. A
        // plateau with growing displacement keeps its points, since both values must repeat.
        const double* last = COUT + 2 * (kept - 1);
        if (RELEQL(p, last[0], kRepeatTolerance) == 1 && RELEQL(d, last[1], kRepeatTolerance) == 1) continue;
        COUT[2 * kept] = p;
        COUT[2 * kept + 1] = d;
        ++kept;
    }
    NP = kept;
}

void G2Z_SOIL(int ISOIL, double D, double ZMUD, double LFAC, double FFAC, const double* DEPTH,
              const std::int32_t* IDS, int NLAY, double F, int LU) {
    unit_write(LU, "'");
    unit_write(LU, "'            Soil_ID  Type  Z_mud      D_ref     F_Fac     L_Fac ");
    std::string rec = " SOILCHAR " + ed::I(ISOIL, 7) + ed::I(1, 7);
    // One small factor switches all four values to exponent form, because three decimals would
    // lose most of its digits.
    const bool fixed = LFAC >= kFixedFormFactor && FFAC >= kFixedFormFactor;
    for (const double v : {ZMUD, D, FFAC, LFAC}) rec += fixed ? ed::F(v, 10, 3) : ed::E_read(v, 12, 3);
    unit_write(LU, rec);
    unit_write(LU, "'");
    unit_write(LU, "'                           Z_top      Z_bott    P-Y       T-Z       Q-Z ");
    const double zmud = std::fabs(ZMUD);
    for (int L = 1; L <= NLAY; ++L) {
        // Depths are measured from the mudline level without its sign, and F sets the direction.
        // With ZMUD = -100, F = -1 and bottoms 105 and 112, the layers run from 0 to -5 and from
        // -5 to -12.
        const double top = L == 1 ? 0.0 : (DEPTH[L - 2] - zmud) * F;
        const double bottom = (DEPTH[L - 1] - zmud) * F;
        std::string line = ed::X(20) + ed::F(top, 12, 2) + ed::F(bottom, 12, 2);
        for (int K = 0; K < 3; ++K) line += ed::I(IDS[3 * (L - 1) + K], 10);
        unit_write(LU, line);
    }
}

void G2Z_WMAT(int NMAT, int LREC, const std::int32_t* IDS, const std::int32_t* TYPES, const double* RECS,
              int IFORM, int LU, int& ISTAT) {
    if (NMAT > kMaxWritten) {
        error_lines(LU, "G2Z_WMAT", "  *** Number of Materials Exceeds Max of " + ed::I(kMaxWritten, 4));
        ISTAT = -1;
        return;
    }
    if (IFORM == 1) {
        G2Z_SESM(IDS, RECS, NMAT, LREC, TYPES, LU);
    } else if (IFORM == 2) {
        std::vector<std::int32_t> scratch(static_cast<std::size_t>(NMAT) + 1);
        int ierr = 0;
        ZWRMAT(NMAT, LREC, IDS, TYPES, RECS, scratch.data(), LU, ierr);
        if (ierr != 0) {
            error_head(LU, "G2Z_WMAT");
            ISTAT = -1;
        }
    } else {
        error_head(LU, "G2Z_WMAT");
        ISTAT = -1;
    }
}

void G2Z_SESM(const std::int32_t* IDS, const double* RECS, int NMAT, int LREC, const std::int32_t* TYPES,
              int LU) {
    const auto e16 = [](double v) { return ed::E_read(v, 16, 8); };
    for (int m = 1; m <= NMAT; ++m) {
        if (TYPES[m - 1] != 2) continue;
        const Ref1<const double> rec(RECS + static_cast<std::int64_t>(m - 1) * LREC, LREC, "soil material");
        unit_write(LU, "MISOPL  " + e16(IDS[m - 1]) + e16(rec(1)) + e16(0.0) + e16(0.0));
        unit_write(LU, ed::X(8) + e16(0.0) + e16(0.0) + e16(0.0) + e16(0.0));
        const int n = nint_code(rec(8));
        unit_write(LU, ed::X(8) + ed::I(n, 8));
        // Pairs start at word 9, right after the count in word 8, as G2Z_MATR stored them:
        // resistance first, then displacement.
        for (int k = 1; k <= n; ++k) unit_write(LU, ed::X(8) + e16(rec(7 + 2 * k)) + e16(rec(8 + 2 * k)));
    }
}

} // namespace zerin

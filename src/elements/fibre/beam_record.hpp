// The history record of a beam of kind 1, 3 or 5 (reals; integers held as reals): word 1 minus the
// record length until the first stiffness, 2-7 the block starts (11, 41, P4, P5, P6, P7), 8-10 the
// record length + 1, 11-13 NIS (signed), NIP, NCOMP, 14 the initial length, 15-16 area and torsion
// constant, 17-22 the initial end points, 23-28 the end offsets, 29-37 the initial element axes,
// 38-40 kind words, from 41 the station table (position and weight of each station, then 20
// derivative values per station), from P4 the section points (y, z, weight), from P5 state block A
// (6 station words per station, then NCOMP words per point, point fastest, then station), from P6
// the 12 end forces, from P7 state block B laid out as block A.
#pragma once

#include <cmath>
#include <cstdlib>

#include "common/nearest_integer.hpp"

namespace zerin {

/// Words of a history record of NIS stations, NIP points and NCOMP words per point.
constexpr int beam_record_length(int NIS, int NIP, int NCOMP) {
    const int n = NIS < 0 ? -NIS : NIS;
    return NIP * (2 * NCOMP * n + 3) + 34 * n + 52;
}

/// A view of one history record (1-based words).
struct BeamRecord {
    double* h;
    /// Word K.
    double& w(int K) const { return h[K - 1]; }
    /// Word K rounded to the nearest integer.
    int iw(int K) const { return nint_code(h[K - 1]); }
    /// Address of word K.
    double* at(int K) const { return h + (K - 1); }
    int nis() const { return std::abs(iw(11)); }
    int nip() const { return iw(12); }
    int ncomp() const { return iw(13); }
    double* stations() const { return at(41); }
    double* points() const { return at(iw(4)); }
    double* blockA() const { return at(iw(5)); }
    double* forces() const { return at(iw(6)); }
    double* blockB() const { return at(iw(7)); }
    /// Point state of point P (1-based) at station S (1-based) in BLOCK.
    double* state(double* BLOCK, int S, int P) const {
        return BLOCK + 6 * nis() + ((S - 1) * nip() + (P - 1)) * ncomp();
    }
};

/// Writes words 2-13 of a record of NIS stations, NIP points, NCOMP words; word 1 = -length.
inline void beam_record_layout(double* H, int NIS, int NIP, int NCOMP) {
    const int n = NIS < 0 ? -NIS : NIS;
    const int p4 = 41 + 22 * n, p5 = p4 + 3 * NIP, p6 = p5 + 6 * n + n * NIP * NCOMP, p7 = p6 + 12;
    const int p8 = p7 + 6 * n + n * NIP * NCOMP;
    const double v[13] = {-double(p8 - 1), 11,          41,           double(p4), double(p5),
                          double(p6),      double(p7),  double(p8),   double(p8), double(p8),
                          double(NIS),     double(NIP), double(NCOMP)};
    for (int k = 0; k < 13; ++k) H[k] = v[k];
}

} // namespace zerin

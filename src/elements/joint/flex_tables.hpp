// Influence coefficients of a cylindrical shell under point loads (the chord wall of a tubular joint),
// tabulated over the shell's D/T, the axial distance X and the circumferential angle Phi between the
// load point and the response point, and their trilinear lookup. Ten tables of NDT x NX x NFI single
// precision values, D/T varying fastest, then X, then Phi; each axis is a geometric grid given by an
// axis descriptor of ten values [unused, DTMAX, XMAX, FIMAX, DT1, QDT, X1, QX, FI1, QFI].
//
// The coefficient values themselves are constant data that the program does not hold yet: while they
// are absent `flex_tables()` returns nullptr and the joint flexibility element refuses to compute.
#pragma once

#include <array>
#include <cstdint>

namespace zerin {

/// Grid sizes of a coefficient table: D/T, X and Phi points.
inline constexpr int kFlexNDT = 8, kFlexNX = 20, kFlexNFI = 15;
/// Values in one coefficient table.
inline constexpr int kFlexTableSize = kFlexNDT * kFlexNX * kFlexNFI;

/// The coefficient block: grid sizes, the axis descriptor of the lookup and the ten tables.
struct FlexTables {
    std::array<std::int32_t, 3> DIMS{kFlexNDT, kFlexNX, kFlexNFI}; // NDT, NX, NFI
    std::array<float, 10> AXIS{};                                  // axis descriptor of the lookup
    std::array<const float*, 10> TABLE{};                          // tables 1 to 10 (kFlexTableSize each)
};

/// The axis descriptor of the coefficient block: D/T 10 to 164.99, X 0 to 5.0, Phi 0 to 3.14.
inline constexpr std::array<float, 10> kFlexAxis{0.1f, 164.99084f,  5.0f, 3.14f,       10.0f,
                                                 1.2f, 0.09773434f, 1.1f, 0.11224314f, 1.1f};

/// The coefficient block in use; nullptr while the program holds no coefficient values.
const FlexTables* flex_tables();
/// Makes T the block in use until the next reset of the run state (nullptr: none).
void set_flex_tables(const FlexTables* T);

/// Value (i, j, k) (1-based) of a table of the given grid sizes.
float flex_at(const float* TABLE, const std::int32_t* DIMS, int I, int J, int K);

/// Trilinear interpolation of TABLE at (DT, X, PHI); arguments beyond a grid end take the end
/// interval with weight 0 or 1, so no value outside the table is ever read.
double INTPOL(const std::int32_t* DIMS, // in  NDT, NX, NFI
              const float* AXIS,        // in  axis descriptor (10)
              const float* TABLE,       // in  one coefficient table
              double DT,                // in  D/T of the shell
              double X,                 // in  axial distance (>= 0)
              double PHI);              // in  angle, 0 to 3.1415

/// Distance and signs of a point pair: X = |DX|, Phi folded onto 0..3.1415, SX and SPSI (+-1).
void flex_pair(double DX, double DPSI, double& X, double& PHI, double& SX, double& SPSI);

/// Four values of tables FIRST..FIRST+3 for a point pair (DX, DPSI) on a shell of D/T DT: the first
/// unsigned, the second times SPSI, the third times SX, the fourth times SPSI.
void TABRAD(const FlexTables& T, int FIRST, double DX, double DPSI, double DT, double* OUT);
/// Three values of tables FIRST..FIRST+2 for a point pair: the first unsigned, the second times
/// SX*SPSI, the third unsigned.
void TABRA3(const FlexTables& T, int FIRST, double DX, double DPSI, double DT, double* OUT);

} // namespace zerin

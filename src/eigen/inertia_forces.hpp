// The modal inertia-force file: after a bifurcation analysis every stored mode, scaled as the stored
// mode shapes (largest component +1), is multiplied by the system mass matrix and by the factor
// EigFoFac and written as load case k (k = mode number) of ZEF NODELOAD records into
// <prefix>_EigForce.fem on unit 29.
#pragma once

#include <cstdint>

namespace zerin {

/// Unit of the inertia-force file.
inline constexpr int kEigForceUnit = 29;

/// Writes the inertia-force file. Without a mass matrix (a static analysis) the file is skipped with a
/// listing warning. On failure the error word is decreased by 1.
void Eig_Force(std::int32_t* IW, double* RW, int LPU, int& IERR);

} // namespace zerin

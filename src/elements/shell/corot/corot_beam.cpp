// Co-rotational shell library: two-node beam kernels.
#include "elements/shell/corot/corot_beam.hpp"

namespace zerin::corot {

namespace {

// Zeroes the 12 x 12 matrix.
void zero12(double* const* K) {
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) K[i][j] = 0.0;
}

// Sets K(i,j) and its mirror, freedoms counted from 1.
void put(double* const* K, int i, int j, double v) {
    // This assigns rather than adds, so a second call for the same pair replaces the first value;
    // on the diagonal both writes hit one entry.
    K[i - 1][j - 1] = v;
    K[j - 1][i - 1] = v;
}

// Axial and torsion terms shared by both kernels.
void axial_torsion(double E, double G, double A, double L, double J, double* const* K) {
    // Each row sums to zero, so equal axial displacements or equal twists at both nodes produce no
    // force.
    put(K, 1, 1, E * A / L), put(K, 7, 7, E * A / L), put(K, 1, 7, -E * A / L);
    put(K, 4, 4, G * J / L), put(K, 10, 10, G * J / L), put(K, 4, 10, -G * J / L);
}

} // namespace

void k_beam_cubic(double E, double G, double A, double Asy, double Asz, double L, double J, double Iy,
                  double Iz, double* const* K) {
    zero12(K);
    // Both ratios need the unreduced inertias, so they come before the divisions below. The
    // leading minus makes them positive for a negative shear area; otherwise they go unused.
    const double phiy = -12.0 * E * Iz / (L * L * Asy * G);
    const double phiz = -12.0 * E * Iy / (L * L * Asz * G);
    // Reducing the by-value inertia puts 1/(1 + phi) into every bending term of this plane at
    // once.
    if (Asy < 0.0) Iz /= 1.0 + phiy;
    if (Asz < 0.0) Iy /= 1.0 + phiz;
    axial_torsion(E, G, A, L, J, K);
    const double L2 = L * L, L3 = L2 * L;
    put(K, 2, 2, 12.0 * E * Iz / L3), put(K, 8, 8, 12.0 * E * Iz / L3), put(K, 2, 8, -12.0 * E * Iz / L3);
    put(K, 2, 6, 6.0 * E * Iz / L2), put(K, 2, 12, 6.0 * E * Iz / L2);
    put(K, 6, 8, -6.0 * E * Iz / L2), put(K, 8, 12, -6.0 * E * Iz / L2);
    put(K, 6, 6, 4.0 * E * Iz / L), put(K, 12, 12, 4.0 * E * Iz / L), put(K, 6, 12, 2.0 * E * Iz / L);
    put(K, 3, 3, 12.0 * E * Iy / L3), put(K, 9, 9, 12.0 * E * Iy / L3), put(K, 3, 9, -12.0 * E * Iy / L3);
    // Signs are opposite to the v-thz coupling because a positive thy tilts the axis towards
    // negative w.
    put(K, 3, 5, -6.0 * E * Iy / L2), put(K, 3, 11, -6.0 * E * Iy / L2);
    put(K, 5, 9, 6.0 * E * Iy / L2), put(K, 9, 11, 6.0 * E * Iy / L2);
    put(K, 5, 5, 4.0 * E * Iy / L), put(K, 11, 11, 4.0 * E * Iy / L), put(K, 5, 11, 2.0 * E * Iy / L);
    // Shear deformation: (4 + phi)EI/((1 + phi)L) on the diagonal, (2 - phi)EI/((1 + phi)L) off it.
    if (Asz < 0.0) {
        // Iy is already reduced here. With phiz = 1 it is half the input, so the diagonal goes
        // from 2 to 2.5 EI/L and the coupling from 1 to 0.5 EI/L.
        const double s = phiz * E * Iy / L;
        put(K, 5, 5, K[4][4] + s), put(K, 11, 11, K[10][10] + s), put(K, 5, 11, K[4][10] - s);
    }
    if (Asy < 0.0) {
        const double s = phiy * E * Iz / L;
        put(K, 6, 6, K[5][5] + s), put(K, 12, 12, K[11][11] + s), put(K, 6, 12, K[5][11] - s);
    }
}

// Shear comes from the midpoint strain (v2 - v1)/L - (thz1 + thz2)/2, and bending from the
// difference of end rotations. Shear areas keep their sign here.
void k_beam_lin(double E, double G, double A, double Asy, double Asz, double L, double J, double Iy,
                double Iz, double* const* K) {
    zero12(K);
    axial_torsion(E, G, A, L, J, K);
    put(K, 2, 2, G * Asy / L), put(K, 8, 8, G * Asy / L), put(K, 2, 8, -G * Asy / L);
    put(K, 2, 6, G * Asy / 2.0), put(K, 2, 12, G * Asy / 2.0);
    put(K, 6, 8, -G * Asy / 2.0), put(K, 8, 12, -G * Asy / 2.0);
    // Shear depends on the sum of the rotations and bending on their difference, so only the
    // bending part changes sign in the coupling term.
    put(K, 6, 6, L * G * Asy / 4.0 + E * Iz / L), put(K, 12, 12, L * G * Asy / 4.0 + E * Iz / L);
    put(K, 6, 12, L * G * Asy / 4.0 - E * Iz / L);
    put(K, 3, 3, G * Asz / L), put(K, 9, 9, G * Asz / L), put(K, 3, 9, -G * Asz / L);
    put(K, 3, 5, -G * Asz / 2.0), put(K, 3, 11, -G * Asz / 2.0);
    put(K, 5, 9, G * Asz / 2.0), put(K, 9, 11, G * Asz / 2.0);
    put(K, 5, 5, L * G * Asz / 4.0 + E * Iy / L), put(K, 11, 11, L * G * Asz / 4.0 + E * Iy / L);
    put(K, 5, 11, L * G * Asz / 4.0 - E * Iy / L);
}

} // namespace zerin::corot

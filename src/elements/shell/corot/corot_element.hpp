// Co-rotational shell library: the single entry. For one element in its current configuration it
// computes the tangent stiffness and internal forces in global axes: frame and deformational
// displacements, the kernel of the element kind, then the consistency terms and transformations.
// Element kinds: 20 cubic two-node beam, 21 linear two-node beam, 30 to 39 three-node shells,
// 40 four-node shell. Kinds 30 (stress resultants through the material routine) and 31 (linear
// elastic, material kind 1 only) have triangle kernels, kind 40 the quadrilateral kernel (stress
// resultants); the other shell kinds, and 31 with another material kind, answer NoKernel and leave
// K and f as the caller supplied them.
#pragma once

#include "elements/shell/corot/corot_numerics.hpp"

namespace zerin::corot {

/// One element as the library reads it (NN nodes).
struct CorElementData {
    int elem_type;        // element kind
    int mat_mode;         // material kind: 1 elastic, 6 stress resultants
    const int* ecc_flag;  // NN: 1 = node carries an eccentricity offset
    const int* skew_flag; // NN: 1 = node freedoms in its own axes
    const double* mat;    // 9 material values (two-node kinds: [0] E, [1] G)
    const double* sect;   // 6: thickness, or A, Asy, Asz, J, Iy, Iz
    const double* orient; // 3: orientation vector of a two-node element
    const double* X0;     // 3*NN initial coordinates, global axes
    const double* ecc;    // 3*NN eccentricities in the node's rotated axes
};
/// The current motion of the element's nodes and the history of its stress points.
struct CorState {
    const double* u;         // 3*NN translations, global axes
    const double* Rn;        // 9*NN nodal rotation matrices, by rows
    const double* const* Tn; // NN addresses of node axes (9, by rows)
    double* hist_yield;      // inout 5 words per stress point
    double* hist_force;      // inout 6 words per stress point
    double* hist_strain;     // inout strain history
};
/// Temperatures and the material factors at them (by default: no thermal strains, unit factors).
struct CorThermal {
    int thermal = 0;               // non-zero: thermal strains enter
    double efac = 1.0;             // factor on E
    double yfac = 1.0;             // factor on the yield and hardening stresses
    double xfac = 1.0;             // factor on the thermal expansion
    const double* temps = nullptr; // NN nodal temperatures (read by the shell kernels)
};

/// Tangent stiffness K (ND x ND by rows, ND = 6 per node) and internal forces f of one element in
/// global axes. The message buffer is cleared at entry and holds the texts of any failure.
CorStatus corElement(int update,              // in   non-zero: kernels commit the new state
                     const CorElementData& E, // in   the element
                     const CorState& S,       // inout motion and stress-point history
                     const CorThermal& T,     // in   temperatures and factors
                     double* Re,              // out  9: current element frame
                     double* f,               // out  ND internal forces, global axes
                     double* K);              // out  ND*ND tangent stiffness by rows

} // namespace zerin::corot

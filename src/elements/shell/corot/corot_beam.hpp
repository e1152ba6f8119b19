// Co-rotational shell library: two-node beam kernels. Both return the 12 x 12 linear elastic
// stiffness in the element frame (freedoms u, v, w, thx, thy, thz of node 1, then node 2), written
// through 12 row addresses after zeroing the whole matrix.
#pragma once

namespace zerin::corot {

/// Cubic beam; a negative shear area switches on shear deformation in its plane (magnitude used).
void k_beam_cubic(double E, double G, double A, double Asy, double Asz, double L, double J, double Iy,
                  double Iz, double* const* K);
/// Shear-flexible beam with linear interpolation and one-point integration (shear areas as given).
void k_beam_lin(double E, double G, double A, double Asy, double Asz, double L, double J, double Iy,
                double Iz, double* const* K);

} // namespace zerin::corot

// Rayleigh damping factors: the a and b of a*M + b*K whose modal damping ratio is XI1 at the
// frequency F1 and XI2 at F2. Kept with the common services because both the dynamic control
// input and the damping of the time integration need it.
#pragma once

namespace zerin {

/// A := 2 w1 w2 (XI2 w1 - XI1 w2) / (w1^2 - w2^2), B := 2 (XI1 w1 - XI2 w2) / (w1^2 - w2^2) with
/// w = 6.283185 F. The caller gives two different frequencies (equal ones divide by zero).
void RAYCOF(double& A,  // out mass-proportional factor, 1/s
            double& B,  // out stiffness-proportional factor, s
            double XI1, // in  damping ratio at F1
            double XI2, // in  damping ratio at F2
            double F1,  // in  frequency 1, Hz
            double F2); // in  frequency 2, Hz

} // namespace zerin

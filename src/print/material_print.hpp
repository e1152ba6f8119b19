// Mass, damping and material pages of the input echo: lumped masses and structural damping of a
// dynamic analysis, the material tables by material type and the ship load-indentation curves.
#pragma once

#include <cstdint>

#include "print/echo_model.hpp"

namespace zerin {

/// Lumped masses of the NMASS nodes listed in MPMASS, in external-number order (nothing when 0).
void PRILMS(int NEL,                    // in    elements (not read)
            int NNP,                    // in    nodes
            int NMASS,                  // in    entries of MPMASS
            const std::int32_t* MPMASS, // in    internal nodes with masses
            const std::int32_t* NPSO,   // in    rank -> internal node
            const std::int32_t* MNPEX,  // in    external node numbers
            const double* TNMASS,       // in    six masses per node
            int LPU,                    // in    listing unit
            int& IERR);                 // inout error count (never changed)
/// Structural damping coefficients.
void PRIDMP(double ALPHA1, double ALPHA2, int LPU, int& IERR);
/// Temperature-dependency references: nothing is printed.
void PRITDP(int LPU, int& IERR);
/// Material, hardening, spring-material, curve, fracture and spring-characteristic tables; user
/// fracture (NUFRAC >= 1) goes to PRIUFR.
void print_materials(const EchoModel& m, int IFRACT, int NUFRAC, int LPU, int& IERR);
/// Ship load-indentation curves in external-number order (nothing when NSHPCH < 1).
void print_ship_curves(const EchoModel& m, int LPU);

} // namespace zerin

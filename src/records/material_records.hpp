// The material records of the analysis input: elastic-plastic materials with their hardening and
// fracture parameters, reference materials of nonlinear springs, ship-impact load-indentation curves
// and spudcan materials; the defaults every elastic-plastic material carries; and the turning of
// materials without a yield stress into elastic-plastic ones.
#pragma once

#include <cstdint>
#include <vector>

#include "records/phase_state.hpp"

namespace zerin {

/// Completes the material table from the material records (MISOIEP, MPLASMON, MPLASCYC, MFRACT,
/// TFRACT, MREF, MSHIP, MSPUD, SPUDMAT); derives the force unit when it is unknown.
void ZERMAT(int NMA,                   // in    material slots (MEXMAT 0 marks a free one)
            const RecordStore& S,      // in    record store
            int ISURF1,                // in    one-surface switch (0 or 1)
            int MXMAPR,                // in    reals per material row of TMAPA
            int MXHAPR,                // in    reals per material row of THAPA (24 used)
            int NEL,                   // in    elements (unused)
            Ref1<std::int32_t> MEXMAT, // inout external material numbers
            Ref1<std::int32_t> MATYP,  // inout material types
            Ref1<double> FRACPA,       // out   fracture parameters, 8 per material
            int ICYCDF,                // in    1: cyclic hardening defaults; 0: cyclic = monotonic
            Ref1<double> TMAPA,        // inout material parameters
            Ref1<double> THAPA,        // out   hardening parameters
            Ref1<std::int32_t> MEXSHP, // out   ship-impact curve numbers (NSHPCH)
            Ref1<double> TSHPCH,       // out   ship-impact curves, 5 reals each
            double& UnitLen,           // in    model length units per metre (0: unknown)
            double& UnitFor,           // inout force unit in newtons (0: unknown)
            int NSHPCH,                // in    ship-impact curves booked
            int LPU,                   // in    listing unit
            int& IERR);                // inout error flag
/// Default constants of an elastic-plastic material: item 6 = -1, items 7 to 14 from the yield stress
/// (item 3); the rates among them (items 7, 9, 11, 13) from the yield stress in N/m^2.
void ELPDEF(double* ROW,           // inout the material's TMAPA row (at least 14 reals)
            double STRESS = 1.0);  // in    the model's stress unit in N/m^2 (1: N and m, or unknown)
/// The model's stress unit in N/m^2 from its length and force units (1 when either is unknown).
double stress_unit(double UnitLen, // in    model length units per metre (0: unknown)
                   double UnitFor); // in    force unit in newtons (0: unknown)
/// Default fracture parameters (8) and hardening parameters (24) of an elastic-plastic material of
/// E-modulus EMOD and yield stress FY; a switch other than 0 or 1 is a fault (IERR decremented).
void ZerMat_03(int ISURF1,   // in    one-surface switch
               int ICYCDF,   // in    1: cyclic defaults; 0: cyclic = monotonic
               double EMOD,  // in    E-modulus
               double FY,    // in    yield stress
               double* FRAC, // out   the material's 8 fracture parameters
               double* HARD, // out   the material's 24 hardening parameters
               int LPU,      // in    listing unit
               int& IERR);   // inout error flag
/// Every material of type 10 becomes elastic-plastic (type 1) with yield stress = E-modulus, with a
/// warning naming it.
void Mat_Type10(int NMA,                         // in    materials
                int MXMAPR,                      // in    reals per material row
                Ref1<const std::int32_t> MEXMAT, // in    external material numbers
                Ref1<std::int32_t> MATYP,        // inout material types
                Ref1<double> TMAPA,              // inout material parameters
                double UnitLen,                  // in    model length units per metre (0: unknown)
                double UnitFor,                  // in    force unit in newtons (0: unknown)
                int LPU);                        // in    listing unit

/// This family's part of the model phase's routine table (ZERMAT, Mat_Type10).
std::vector<InpproService> material_record_routines();

} // namespace zerin

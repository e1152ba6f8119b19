// Dampers of spring and beam elements: the numbered damping data sets (DAMPDATA), damper
// parameters set directly on springs (SPRIDAMP), data sets attached to beams (ELEMDAMP) and the
// dependencies of damper parameters on time histories, material curves or controllers (DAMPDEP);
// then the pointers of the per-element damping matrices.
//
// SPRDMP holds MXSPRDMP reals per element: word 1 the damper kind (0 none, 1.0 set by SPRIDAMP,
// the damping type of an ELEMDAMP set), word P + 1 damper parameter P, word P + 13 the dependency
// that drives parameter P. Dependency d is DAMPDEP(MPDMPDEP(d) ...): its type, then its data.
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// The tables Pro_SprDmp reads and writes.
struct DamperTables {
    int NEL = 0;                          // elements
    Ref1<const std::int32_t> MELEX;       // external element numbers
    Ref1<const std::int32_t> MELMAT;      // material index per element
    Ref1<const std::int32_t> MELTYP;      // element type per element
    int MXSPRDMP = 0;                     // words per element of SPRDMP
    int NMA = 0;                          // materials
    Ref1<const std::int32_t> MATYP;       // material type per material
    Ref1<const std::int32_t> MEXMAT;      // external material numbers
    Ref1<const double> TMAPA;             // MXMAPR parameters per material
    int MXMAPR = 0;
    Ref1<double> SPRDMP;              // damper words per element
    Ref1<std::int32_t> MPDMPDEP;      // nDampDep + 1 pointers into DAMPDEP
    Ref1<double> DAMPDEP;             // dependency data
    int nDampDep = 0;                 // dependencies counted
    std::int64_t NWDAMPDEP = 0;       // room of DAMPDEP
    Ref1<std::int32_t> MSCRA;         // scratch element list, NEL words
    int MXTHST = 0;                   // reals per history
    Ref1<const std::int32_t> MEXHST;
    Ref1<const double> TIMHST;
    int NTHIST = 0;   // histories
    int nControl = 0; // controllers
    int nDmpData = 0; // damping data sets counted
    int MxDmpDat = 0; // words per set
    Ref1<double> DAMPDATA;
    Ref1<std::int32_t> MEXDAMP;      // identifier per set
    Ref1<std::int32_t> MELDAMP;      // 1 per damped element
    int NSPRDAMP = 0;                // SPRIDAMP and ELEMDAMP records counted
};

/// Reads the DAMPDATA, SPRIDAMP, ELEMDAMP and DAMPDEP records into the tables and sets MELDAMP
/// (nothing when NSPRDAMP < 1). IERR := -1 at the first fault.
void Pro_SprDmp(const RecordStore& S,  // in    record store
                const DamperTables& T, // inout the tables
                int LPU,               // in    listing unit
                int& IERR);            // inout error flag

/// MPELDAMP := start of each element's damping matrix in a packed store, (6 n)^2 words for a
/// damped element of n nodes, none for the others; all 1 when ISYSDAMP is 0.
void MKELDP(int NEL,                         // in    elements
            Ref1<const std::int32_t> MPMNPC, // in    first node of each element, NEL + 1
            int MXSPRDMP,                    // in    words per element of SPRDMP
            Ref1<const double> SPRDMP,       // in    damper words per element
            Ref1<std::int32_t> MPELDAMP,     // out   NEL + 1 pointers
            int ISYSDAMP,                    // in    system damping switch
            int LPU,                         // in    listing unit
            int& IERR);                      // inout error flag

/// This family's part of the model phase's routine table.
std::vector<InpproService> spring_damper_routines();

} // namespace zerin

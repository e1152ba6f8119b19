// Final element types of beams and springs by the type of their material, default local systems of
// springs to ground, and node references in the local-system words of springs (MELLOC: a negative
// value is minus the external node number before SPRTR1, minus the internal node index after it).
#pragma once

#include <cstdint>
#include <vector>

#include "records/phase_state.hpp"

namespace zerin {

/// Types of the first NEL elements by material type: beam + type 3 -> 491; beam + type 15 -> 494 with
/// model word 4; spring to ground + type 3 -> 48; spring to ground + type 8 or 9 -> 181.
void SPRTYP(int NBEAM, int NSPRNG, Ref1<std::int32_t> MELTYP, Ref1<const std::int32_t> MELMAT,
            Ref1<const std::int32_t> MATYP, Ref1<std::int32_t> MELMOD, int NEL);
/// Every spring to ground (type 18 or 48) without a local system gets MELLOC = minus the external
/// number of its first node.
void SprGrd_Local(int NEL, Ref1<const std::int32_t> MELTYP, Ref1<const std::int32_t> MNPC,
                  Ref1<const std::int32_t> MPMNPC, Ref1<std::int32_t> MELLOC, Ref1<const std::int32_t> MNPEX);
/// Node references of springs (types 18, 48, 49) from minus the external number to minus the internal
/// index; an unknown node writes " * ERROR   IN ROUTINE SPRTR1 *", IERR -= 1, and ends the pass.
void SPRTR1(int NEL, Ref1<const std::int32_t> MELTYP, Ref1<std::int32_t> MELLOC,
            Ref1<const std::int32_t> MNPEX, int NNP, int LPU, int& IERR);

/// This family's part of the model phase's routine table.
std::vector<InpproService> spring_type_routines();

} // namespace zerin

// Print of the group definitions in the input echo: per group its display name, what it was
// defined from, its elements, its nodes and which of its nodes stay in the structural model.
#pragma once

#include <cstdint>

#include "records/groups.hpp"

namespace zerin {

/// Writes the group block of the listing on LPU (nothing when NELGRP < 1). External numbers from
/// MELEX and MNPEX; MNKEEP(n) = 1 for a node that stays in the structural model.
void Pri_Grup(const GroupArrays& G, const std::int32_t* MELEX, const std::int32_t* MNPEX, int NELGRP,
              const std::int32_t* MNKEEP, int LPU, int& IERR);
/// Finds the group arrays, MELEX, MNPEX and MNKEEP by name and calls Pri_Grup; a missing array or a
/// failure writes " * ERROR   IN ROUTINE Pri_Grup00 *" and subtracts 1 from IERR.
void Pri_Grup00(std::int32_t* IW, double* RW, int LPU, int& IERR);

} // namespace zerin

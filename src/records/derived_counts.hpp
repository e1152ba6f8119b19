// Element data that no single record gives: the fracture-angle switch, the equilibrium-correction
// default, the sort orders of the external numbers and the count of elements with a model word.
#pragma once

#include <cstdint>
#include <vector>

#include "records/phase_state.hpp"

namespace zerin {

/// 1 when one of the NEL fracture angles PFPANG is above 1e-10, else 0.
int IPFPFRAC(int NEL, Ref1<const double> PFPANG);
/// True when the equilibrium correction defaults to -1: no iterations (ITMAX 0) and a beam of model
/// word 1, 3 or 5 or a line spring (type 241) among the NEL elements.
bool IEQCOR(int NEL, Ref1<const std::int32_t> MELTYP, Ref1<const std::int32_t> MELMOD, int ITMAX);
/// ORDER(k) := position in EX(1..N) of the k-th external number in the signed ordering (positives
/// ascending, then -1, -2, ...); COUNT_NEG false passes no negative numbers (for lists known positive).
void sort_order(Ref1<const std::int32_t> EX, int N, Ref1<std::int32_t> ORDER, bool COUNT_NEG, int LPU,
                int& IERR);
/// The number of the NEL elements whose model word MELMOD is at least 1.
int NXELEM(int NEL, Ref1<const std::int32_t> MELMOD);

/// This family's part of the model phase's routine table.
std::vector<InpproService> derived_count_routines();

} // namespace zerin

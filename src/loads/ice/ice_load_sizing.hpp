// Room of the ice-load table that the counting pass books: a fixed row per ICELOAD record.
#pragma once

namespace zerin {

/// Words of ice-load data: 100 for every ICELOAD record from ISTART on.
int LoaSiz_Ice(const double* RW, int ISTART, int LPU, int& IERR);

} // namespace zerin

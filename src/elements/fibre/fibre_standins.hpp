// Stand-in of the fibre beam until its subsystem lands: the point layout of the segmented section.
// It fails with "not yet available" when it is reached, so that no run computes with a section that
// is not there.
#pragma once

namespace zerin::standin {

/// Section points of a segmented section: reported as not yet available (IERR decremented).
void SEGIPT(const double* DIM, int NIP, double* PTS, int LPU, int& IERR);

} // namespace zerin::standin

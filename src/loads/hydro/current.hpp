// The current record (load type 1001) and the current velocity at a point and a time. The record:
// 1001, speed, 0, direction (degrees from x towards y), 0, still-water level, depth, then four counted
// parts, each a count word and its data: the depth profile (N1 pairs z relative to the level, speed
// factor; z ascending), the time history (N2 pairs time, factor), the current field (N3 words: the
// coordinate plane, words per field point w, field points c, then c points of w words: two coordinates
// and a speed factor) and the direction profile (N4 pairs z, direction increment in radians).
#pragma once

namespace zerin {

/// Word number of the count word of part K (1 profile, 2 history, 3 field, 4 directions) of the
/// current record R; 0 for any other K or a record that is not a current.
int CurrRecPos(const double* R, int K);

/// Current velocity U(1..3) of the current record R at P and time T: the speed times the profile,
/// history and field factors along the direction plus the direction profile; no vertical part. A
/// record of another type or a field of an unknown plane: the error lines, IERR decremented and U
/// unchanged.
void CURR01(const double* R, // in    current record
            const double* P, // in    point x, y, z
            double T,        // in    time, s
            double* U,       // out   velocity, 3 words
            int LPU,         // in    listing unit
            int& IERR);      // inout error counter

/// Current-field factor at (A, B) by inverse distance from the four nearest of the C field points
/// (W words each, from TABLE); a point at (A, B) gives its factor unweighted. Each of the four slots
/// that no point filled writes " Imin : " and its number on the screen.
void CurrFieldFac(double A, double B,
                  double& FAC,         // out   factor
                  const double* TABLE, // in    field points, C times W words
                  int W, int C,        // in    words per point, points
                  int LPU, int& IERR);

} // namespace zerin

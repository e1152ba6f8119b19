// The level of the contents in a straight circular tube of diameter D and length L, inclined at the
// angle a to the horizontal and filled to the volume fraction f: the height h of the contents' free
// surface above the lowest point of the tube (0 empty, D cos a + L sin a full). Closed forms where the
// surface cuts the wall along the whole length, a search on the volume where it meets an end face; the
// volumes of partly filled pieces are integrated along the tube over filled circle segments.
//
// The regime routines set IERR := -1 and return 0 when a is below 1e-8 or above 1.57095999 or f lies
// outside their regime; the dispatchers do not look at that flag. A search that does not meet its
// volume returns its last estimate with a report on the screen.
#pragma once

namespace zerin {

/// Height of the contents' surface above the lowest point of the tube; a is taken as asin(|sin a|) and
/// f clamped to 0 .. 1.
double Cyl_FillHeight(double D, // in    diameter
                      double L, // in    length
                      double A, // in    inclination, radians
                      double F, // in    filling degree (volume fraction)
                      int LTO); // in    listing unit
/// Height for a horizontal tube.
double Cyl_FillHor(double D, double L, double F, int LTO, int& IERR);
/// Height for a tube with D / tan a <= L (the surface reaches the wall along the whole length between
/// its two end regimes).
double Cyl_FillLong(double D, double L, double A, double F, int LTO, int& IERR);
/// Height for a tube with D / tan a > L.
double Cyl_FillShort(double D, double L, double A, double F, int LTO, int& IERR);
/// Long tube, the contents a wedge at the lower end.
double Cyl_FillLongEnd(double D, double L, double A, double F, int LTO, int& IERR);
/// Long tube, the surface meeting the wall along the whole length.
double Cyl_FillLongMid(double D, double L, double A, double F, int LTO, int& IERR);
/// Long tube, an empty wedge at the upper end.
double Cyl_FillLongTop(double D, double L, double A, double F, int LTO, int& IERR);
/// Short tube, a wedge shorter than the tube.
double Cyl_Fill02a(double D, double L, double A, double F, int LTO, int& IERR);
/// Short tube, the surface meeting both end faces.
double Cyl_Fill02b(double D, double L, double A, double F, int LTO, int& IERR);
/// Short tube, an empty wedge at the upper end.
double Cyl_FillShortTop(double D, double L, double A, double F, int LTO, int& IERR);
/// Filled area of a circle of diameter 1 filled to the relative height X.
double Cyl_SegArea(double X);
/// Volume of a piece of tube of length LEN whose fill height falls linearly from max(P, Q) to
/// min(P, Q), by the trapezoid rule over N stations (100 when N <= 0).
double Cyl_FillVol(double P, double Q, double LEN, double D, int N, int LTO, int& IERR);

} // namespace zerin

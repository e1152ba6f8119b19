// Measures of rings and the largest outer dimension of a cross-section from its dimensions as read.
#pragma once

namespace zerin {

/// Area of a ring of outer diameter D and inner diameter DI; 0 unless D > DI.
double RingArea(double D, double DI);
/// Second moment of area of a ring; 0 unless D > DI.
double RingInert(double D, double DI);
/// Largest outer dimension of a section from its dimensions record (TCRGEO row) and section type;
/// -9.9999e23 for a type without one.
double GEODIM(const double* DIM, // in   dimensions record of the section
              int ITYPE);        // in   section type (1 tube, 2 I, 3 box, 4 general, 5)

} // namespace zerin

// API-type soils turned into curve soils: a soil column of format 2 names one soil material
// (API_SOIL or DISCSOIL) per layer; its converted column (ID negated, format 1) names, per layer, the
// p-y, t-z and, where a pile tip lies in the layer, q-z curve materials generated from it.
//
// Converted column: word 1 -(ID), 2 format 1, 3 to 6 as the source, then per layer i the top and
// bottom (words 5i + 2, 5i + 3) and the external numbers of its p-y, t-z and q-z curves (5i + 4 ..
// 5i + 6, 0 for none). Curve materials (type 2): word 1 = 4 (p-y, t-z) or 2 (q-z); q-z only: word 2
// = -9999, word 3 the plug switch, words 4 and 5 the tip diameter and wall thickness; word 8 the
// point count n, words 9 .. 8 + 2n the points. The curves of layer i made from soil material M are
// numbered -(1000 M + 10 i + k), k = 1 p-y, 2 t-z, 3 q-z; a number some material has already becomes
// 100 x number - j, j = 1, 2, ... until it is free.
#pragma once

namespace zerin {

struct PileModel;

/// Converts every API-type soil among the first NSOIL soil columns into the next free column;
/// NSOIL grows by one per converted soil. The first failure writes " * ERROR   IN ROUTINE PILS08 *"
/// after the lines of PILS09 and counts IERR down.
void PILS08(int& NSOIL,          // inout soil columns filled
            PileModel& P,        // inout materials, soil columns, piles and their tips (P.TIPS)
            int NPILE,           // in    piles read
            int LPU, int& IERR); // in listing unit; inout error counter
/// Converts the API-type soil of column S into column C, with the curve report on the listing.
/// A fault writes " *** ERROR   IN ROUTINE PILS09 *" and its lines and counts IERR down.
void PILS09(int C,               // in    the new column
            int S,               // in    the source column
            PileModel& P,        // inout model
            int NPILE,           // in    piles read
            int LPU, int& IERR); // in listing unit; inout error counter

} // namespace zerin

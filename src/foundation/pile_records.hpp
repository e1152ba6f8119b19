// The pile and soil input processor PROPIL: the PILEGEO, PILE_D-T, SOILDIAM, SOILCHAR, API_SOIL,
// DISCSOIL, PILGROUP and PILE records read in that order, checked and copied into the pile arrays;
// then the API-type soils turned into curve soils and every pile generated (pile_discretisation).
// The diameter and wall thickness of a pile at a height (DTLOOK) and at its tip (PILTIP).
#pragma once

#include "input/record_cursor.hpp"

namespace zerin {

struct PileModel;

/// Reads the pile and soil records into the pile arrays of P and generates the piles; the counts
/// it stores (NEL ... NTRANS, NWMNPC, NELPIL ... NTRPIL, NELGRP) are named values of P.MSTRU. The
/// soil springs are of type 49 when SOILDISP or SOILACC records exist, else 48. A fault writes
/// "*** ERROR IN PROPIL ***" and its lines and sets IERR to -1; the arrays keep what was written.
void PROPIL(const RecordStore& S, // in    record store
            PileModel& P,         // inout model and pile arrays
            int LPU,              // in    listing unit
            int& IERR);           // inout error counter

/// D and T of the group of a diameter-thickness table that holds HEIGHT (measured upwards from the
/// table's reference elevation). Groups (upper bound, lower bound, D, t) are valid up to the first
/// whose D is 1e-10 or less: at or above the first upper bound the first group, at or below the
/// last valid lower bound the last valid group, else the first group from the top with
/// upper > HEIGHT >= lower (the last valid one when none has it). No valid group: D = T = 0.
void DTLOOK(double& D,            // out   diameter
            double& T,            // out   wall thickness
            const double* GROUPS, // in    the first group (word 3 of the table's column)
            int NGROUP,           // in    groups the column holds
            double HEIGHT);       // in    height above the reference elevation
/// Tip diameter, tip wall thickness and tip elevation of a pile into TIP(1..3): D and t from the
/// PILE_D-T table of its PILEGEO record at the tip height when there is one, else the record's own.
void PILTIP(const double* GEO,    // in    the pile's PILEGEO column
            const double* PIL_DT, // in    the PILE_D-T tables, MXPLDT reals each
            int MXPLDT,           // in    words per table
            int NPILDT,           // in    tables
            double* TIP,          // out   D, t, z of the tip
            const double* XTIP);  // in    coordinates of the tip node
/// Column of the PILE_D-T table of PILEGEO record ID among the NPILDT tables (0: none).
int dt_table(int ID, const double* PIL_DT, int MXPLDT, int NPILDT);
/// Number of valid groups of a table: those before the first whose value 3 (D) is 1e-10 or less.
int valid_groups(const double* GROUPS, int NGROUP);

} // namespace zerin

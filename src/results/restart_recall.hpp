// Recall of a restart from the result database: the size words, the booking of every array and the
// structure and control data (RECSTR, in place of the counting pass of a new run); then, after the
// new control input, the global data, the restart step's result and restart data with the elements'
// extra-data blocks, and the deletion of everything stored after the restart step (RECRES), so that
// the continued run appends its steps where the earlier run left off.
#pragma once

#include <cstdint>
#include <string>

namespace zerin {

/// Recalls sizes, bookings, structure and control data. IERR 0, or -48 after its message.
/// Books every array: fetch positions again.
void RECSTR(std::int32_t* IW,                 // inout work array
            double* RW,                       // inout the same work array as doubles
            const std::string* CHEAD,         // in    run headings (not read)
            const std::string* CFILES,        // in    file names (not read)
            const std::string* CHHIST,        // in    run history (not read)
            int NHEAD, int NFILES, int NHIST, // in line counts (not read)
            const std::int32_t* IDNOCC,       // in    records per identifier (the catalogue's argument)
            int& IERR);                       // out   0 or -48
/// Recalls the global data, the restart step of the request and its data, and deletes the later
/// steps from the file. The middle arguments receive the restart step's values. IERR 0, -48 (after
/// its message) or -51 (an unknown restart step). Books and releases: fetch positions again.
void RECRES(std::int32_t* IW, // inout work array
            double* RW,       // inout the same work array as doubles
            int& IRSTST,      // inout requested step
            int& IRSTLC,      // inout requested load combination
            double& CSP,      // out   stiffness parameter of the restart step
            double& ENRGY1,   // out   reference energy
            double& TOL,      // out   solution accuracy
            int& IGOVEL,      // out   scaling element
            int& IGOVCD,      // out   scaling reason
            int& ISTEP,       // out   restored step number
            int& NZSTF,       // out   unstable steps in a row up to the restart step
            int& IERR);       // out   0, -48 or -51
/// After the restart's control input: natural modes that ASKED (a new request of the restart's
/// EIGENVAL records) at a time the restart has passed are not computed, which is said on the listing
/// and the screen; modes still to run find room on the result file for the count this run booked.
void restart_modes(std::int32_t* IW, // inout work array
                   double* RW,       // inout the same work array as doubles
                   bool ASKED);      // in    the restart's records made a new request
     // in the restart step
/// First array number of the result database after the step blocks up to step LSTSTO.
int first_array_after(std::int32_t* IW, double* RW, int LSTSTO);

} // namespace zerin

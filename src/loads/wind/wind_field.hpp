// Line loads at a section point under a pre-generated wind field (type-20 wind record): the mean
// wind with its power-law profile and ramp, the fluctuating field read from the node file written
// from the pre-generated file, and the load-history factor of the record.
#pragma once

#include <set>
#include <string_view>

namespace zerin {

/// The elements already reported without wind parameters, and whether the screen has been told.
struct WindparNotes {
    bool noted = false;
    std::set<int> reported;
};
/// Tells of element IEL without wind parameters ("WINDPAR"; it gets no wind load), once per element:
/// on the first such element " At least one element did NOT have WINDPAR set", " properly Zero load
/// is assumed", " See .err for element specifications" on the screen and the heading on the
/// transcript unit 94 (the caller opens it), then "Internal element number: " and the element there.
void note_missing_windpar(WindparNotes& N, int IEL);

/// Line force Q and line moment X (global) at end K of element IEL at P (velocity V, acceleration A,
/// 6 each; X(1) the twist on entry) from the type-20 record WREC; COEF the element's coefficient
/// record, TROT its transformation. Elements without wind parameters are listed on unit 94 (the
/// caller opens it). Errors are listed and decrement IERR.
void LOAD20(double TPREV, double TIME, double* WREC, const double* P, const double* V, const double* A,
            double* X, int IEL, int K, const double* COEF, const double* TROT, double* Q, int LUNIT,
            int& IERR);
/// Node extraction of a pre-generated wind field: the NNODE field nodes XYZ (3 each) located in the
/// grid of NY x NZ points (spacing DY, DZ) whose origin is ORIGIN and whose axes are the columns of
/// DIR (3 x 3, column by column: global = DIR * field); for each of the NSTEP time steps, record k + 1
/// of unit IN (3 floats per grid point, y fastest) is interpolated bilinearly at every node, turned to
/// global axes and written as record k of unit OUT (3 floats per node). Nodes outside the grid get
/// zero and are listed on unit ERR. Errors are listed and decrement IERR.
void NODEWIND(int NNODE, const double* XYZ, const double* ORIGIN, const double* DIR, int NY, int NZ,
              double DY, double DZ, int NSTEP, int IN, int OUT, int ERR, int LUNIT, int& IERR);
/// Element-node index table: WHAT "el" stores R + P at position Q of IA, "node" stores R at position
/// P + R (positions 1-based); any other word is an error.
void ELNO(std::string_view WHAT, int* IA, int P, int Q, int R, int LUNIT, int& IERR);
/// Work record of a field node (6 integers): WHAT "write" stores I1, I2 and REC(4), "read" gives them
/// back; any other word is an error.
void WORKRW(std::string_view WHAT, int* WORK, int& I1, int& I2, int* REC, int LUNIT, int& IERR);
/// Coefficient print of the field nodes' mean states at TIME on unit LUNIT.
void COEFPRI(double TIME, int LUNIT);
/// Load-history factor at T of the N (time, factor) pairs TAB.
double WindHistFactor(double T, const double* TAB, int N);

} // namespace zerin

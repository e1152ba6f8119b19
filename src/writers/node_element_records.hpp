// ZEF records of the nodes and elements held in the work space: NODE, every element family, the
// rotor blade element data, the beam-end fixations and the flooded members. Each writer writes to
// the unit LU it is given (the open model file) and ends with its error line and IERR = -1 when an
// ID cannot be ordered; what was written stays.
#pragma once

#include <cstdint>

namespace zerin {

/// NODE records in ascending node ID; an ID that is not positive stops the writer.
void ZWRNOD(int NNP, const std::int32_t* MNPEX, const double* TCOORD, const std::int32_t* NBOUN,
            std::int32_t* ORDER, int LU, int& IERR);
/// Element records, family by family in ascending element ID (SCR1, SCR2: NEL words of scratch).
void ZWRELM(int NEL, const std::int32_t* MELTYP, const std::int32_t* MELMAT, const std::int32_t* MELGEO,
            const std::int32_t* MELECC, const std::int32_t* MELLOC, const std::int32_t* MNPC,
            const std::int32_t* MPMNPC, const std::int32_t* MELEX, const std::int32_t* MNPEX,
            const std::int32_t* MEXGEO, const std::int32_t* MEXMAT, const std::int32_t* MEXECC,
            const std::int32_t* MEXLOC, std::int32_t* SCR1, std::int32_t* SCR2, const std::int32_t* MEXTRA,
            int LU, int& IERR);
/// BLADELEM records of the beams whose section is a wing profile, in internal order.
void zwrbladelm(int NEL, const std::int32_t* MELEX, const std::int32_t* MELTYP, const std::int32_t* MELGEO,
                int NGE, int MXGEPR, const std::int32_t* MGETYP, const double* TCRGEO, int LU, int& IERR);
/// BEAMHING records of the two-node elements that are not fixed at both ends.
void ZWRFIX(int NEL, const std::int32_t* MELFIX, const std::int32_t* MNPC, const std::int32_t* MPMNPC,
            const std::int32_t* MELEX, int LU, int& IERR);
/// FLOODED records: the IDs of the flooded members, six per line, ascending.
void ZWRFLD(int NEL, const std::int32_t* MELFLD, const std::int32_t* MELEX, std::int32_t* ORDER,
            std::int32_t* LIST, int LU, int& IERR);

} // namespace zerin

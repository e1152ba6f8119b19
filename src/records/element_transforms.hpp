// Transformation references of elements (ELMTRANS: a node of the model or one of the element's own
// end nodes, into MELTRANS) and the element whose transformation a node's mass uses (LOCNMASS, into
// MLOCNMAS). Both address elements by a list type: 1 element numbers, 2 material numbers, 3 cross-
// section numbers, 4 every element.
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// The element tables the two record kinds read.
struct TransformModel {
    int NEL = 0, NNP = 0, NMA = 0, NGE = 0;
    Ref1<const std::int32_t> MELEX;
    Ref1<const std::int32_t> MNPEX;
    Ref1<const std::int32_t> MEXMAT;
    Ref1<const std::int32_t> MELMAT;
    Ref1<const std::int32_t> MEXGEO;
    Ref1<const std::int32_t> MELGEO;
    Ref1<const std::int32_t> MATYP;
    Ref1<const std::int32_t> MNPC;
    Ref1<const std::int32_t> MPMNPC;
    Ref1<const double> TCOORD; // three coordinates per node
};

/// MELTRANS from the ELMTRANS records (> 0 reference node index, -1/-2 the element's own first or
/// second node, 0 none); then a beam with a reference whose ends lie closer than 0.05 m (0.05 x
/// UNITLN model units; 0.05 when UNITLN is unknown) becomes a two-node spring (49) unless its material
/// is of type 15. The first fault writes "*** ERROR IN Pro_ElmTrans ***" and its detail, IERR := -1.
void Pro_ElmTrans(const RecordStore& S, const TransformModel& T, Ref1<std::int32_t> MELTRANS,
                  Ref1<std::int32_t> MELTYP, double UNITLN, int LPU, int& IERR);
/// MLOCNMAS from the LOCNMASS records, with one screen line per assigned node. The first fault writes
/// "*** ERROR IN Pro_LocNMass ***" and its detail, IERR := -1.
void Pro_LocNMass(const RecordStore& S, const TransformModel& T, Ref1<std::int32_t> MLOCNMAS, int LPU,
                  int& IERR);

/// This family's part of the model phase's routine table.
std::vector<InpproService> element_transform_routines();

} // namespace zerin

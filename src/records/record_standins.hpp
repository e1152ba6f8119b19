// Stand-ins for the record processors and model-preparation routines that the model phase calls
// and that are not yet in the program. Each does the least its callers rely on (mostly nothing,
// reporting success through M.IERR left at 0); when a processor arrives, its adapter in the
// model phase's routine table replaces the stand-in.
#pragma once

#include "records/model_phase.hpp"

namespace zerin::standin {

/// Stand-in: weld-line records: none read.
void Pro_WeldLine(ModelPhase& M);
/// Stand-in: joint weld lines: nothing to set up.
void MOD_4010(ModelPhase& M);
/// Stand-in: weld-line checks: no fault reported.
void MOD_4030(ModelPhase& M);
/// Stand-in: boundary-change records: codes keep their input values.
void Pro_ChgBou(ModelPhase& M);
/// Stand-in: material records: the structure's materials and the units stay as read.
void ZERMAT(ModelPhase& M);
/// Stand-in: materials of type 10 stay as read.
void Mat_Type10(ModelPhase& M);
/// Stand-in: temperature-dependency records: none read.
void PRODEP(ModelPhase& M);
/// Stand-in: material temperature dependencies: none read.
void PROTDP(ModelPhase& M);
/// Stand-in: general-beam section constants stay in input order.
void Geo_Reorder(ModelPhase& M);
/// Stand-in: geometry records: the section rows stay as read.
void PROGE2(ModelPhase& M);
/// Stand-in: time-history records: none read.
void PROTHI(ModelPhase& M);
/// Stand-in: time-dependent material records: none read.
void Pro_TimDepMat(ModelPhase& M);
/// Stand-in: element load records: none read.
void PROLOA(ModelPhase& M);
/// Stand-in: element activation records: none read.
void PROACT(ModelPhase& M);
/// Stand-in: ice-load records: none read.
void Pro_IceLoad(ModelPhase& M);
/// Stand-in: SESAM end-fixation records: MELFIX keeps 111111.
void SESFIX(ModelPhase& M);
/// Stand-in: dynamic ship impact records: nothing generated.
void PRODSH(ModelPhase& M);
/// Stand-in: element-transformation records: none read.
void Pro_ElmTrans(ModelPhase& M);
/// Stand-in: local node-mass records: none read.
void Pro_LocNMass(ModelPhase& M);
/// Stand-in: total-to-increment records: none read.
void PROT2I(ModelPhase& M);
/// Stand-in: load-case time records: none read.
void PROLCT(ModelPhase& M);
/// Stand-in: user fracture records: none read.
void PROUFR(ModelPhase& M);
/// Stand-in: fracture switch of the pressure field: left as it is.
void IPFPFRAC(ModelPhase& M);
/// Stand-in: external-pressure records: none read.
void PROEPR(ModelPhase& M);
/// Stand-in: surface impact, first pass: no contact data.
void SurfImp_1(ModelPhase& M);
/// Stand-in: surface impact, second pass: no contact data.
void SurfImp_2(ModelPhase& M);
/// Stand-in: load control records: the control block keeps the input phase's values.
void PROCZE(ModelPhase& M);
/// Stand-in: load-history check: accepted.
void Chk_LoaHst(ModelPhase& M);
/// Stand-in: iteration records: ITMAX keeps the control block's value.
void PROITR(ModelPhase& M);
/// Stand-in: dynamic parameter records: none read.
void PRODYN(ModelPhase& M);
/// Stand-in: combination records: none read.
void PROCOM(ModelPhase& M);
/// Stand-in: control-node records: none read.
void PROCNO(ModelPhase& M);
/// Stand-in: eigenvalue records: none read.
void Pro_Eigen(ModelPhase& M);
/// Stand-in: initial-deformation records: no pattern, no load, size 0.
void PROIND(ModelPhase& M);
/// Stand-in: joint records: none read.
void PROJNT(ModelPhase& M);
/// Stand-in: joint-gap records: none read.
void Pro_JntGap(ModelPhase& M);
/// Stand-in: shell input: the two lists stay zero.
void PROSHE(ModelPhase& M);
/// Stand-in: element types stay as read.
void SPRTYP(ModelPhase& M);
/// Stand-in: spring-to-ground local systems: none set.
void SprGrd_Local(ModelPhase& M);
/// Stand-in: spring-force records: none read.
void Pro_SprFrc(ModelPhase& M);
/// Stand-in: spring-damping records: none read.
void Pro_SprDmp(ModelPhase& M);
/// Stand-in: element damping pointers: left as they are.
void MKELDP(ModelPhase& M);
/// Stand-in: initial-condition records: none read.
void PROICO(ModelPhase& M);
/// Stand-in: initial-velocity records: none read.
void ZEFIVE(ModelPhase& M);
/// Stand-in: invisible-material records: none read.
void Pro_Invis(ModelPhase& M);
/// Stand-in: shell sub-model records: none read.
void PROVRK(ModelPhase& M);
/// Stand-in: element result channels: none.
void Mk_MpEres(ModelPhase& M);
/// Stand-in: element result names: none.
void Mk_ICERES(ModelPhase& M);
/// Stand-in: node result names: none.
void Mk_ICNRES(ModelPhase& M);
/// Stand-in: hinge-control records: none read.
void PROHIN(ModelPhase& M);
/// Stand-in: piles: none generated.
void PILEMAN(ModelPhase& M);
/// Stand-in: prescribed-motion records: none read.
void PROPDI(ModelPhase& M);
/// Stand-in: prescribed-motion histories: none converted.
void PDIHST(ModelPhase& M);
/// Stand-in: free rotations: none fixed.
void FIXFRE(ModelPhase& M);
/// Stand-in: joint connections: no connection (all sizes 0).
void JNT_Size(ModelPhase& M);
/// Stand-in: joint pointer maps: left empty.
void JNT_MkMPs(ModelPhase& M);
/// Stand-in: joint expansion: no braces added.
void JNTEXP(ModelPhase& M);
/// Stand-in: surface geometries to sections: none.
void ZefSu2Ge(ModelPhase& M);
/// Stand-in: wind parameters of sections: none read.
void PROWIP(ModelPhase& M);
/// Stand-in: wave and current records: none read.
void Pro_Wave(ModelPhase& M);
/// Stand-in: wind records: none read.
void Pro_Wind(ModelPhase& M);
/// Stand-in: rotor records: none read.
void Pro_MillDat(ModelPhase& M);
/// Stand-in: wind-turbine control records: none read.
void Pro_WinCtr(ModelPhase& M);
/// Stand-in: CFD sections and riser nodes: none read.
void Pro_CFDSect(ModelPhase& M);
/// Stand-in: fluid-structure coupling: none set up.
void FSII10(ModelPhase& M);
/// Stand-in: linear-element records: none read.
void Pro_LoadElem(ModelPhase& M);
/// Stand-in: section integration records: none read.
void ProIntG(ModelPhase& M);
/// Stand-in: beam-type records: none read.
void Pro_BeamType(ModelPhase& M);
/// Stand-in: equilibrium-correction default: left as it is.
void IEQCOR(ModelPhase& M);
/// Stand-in: shell-joint expansion: nothing expanded.
void UPKEY2(ModelPhase& M);
/// Stand-in: shell expansion data: NSHSIZ stays 0.
void EXPADA(ModelPhase& M);
/// Stand-in: node numbering and reaction nodes: input order kept, no reaction nodes.
void Reac_Nodes(ModelPhase& M);
/// Stand-in: fatigue-check nodes and dynamic-result channels: none.
void Fat_Dynres(ModelPhase& M);
/// Stand-in: spring transformations: none.
void SPRTR1(ModelPhase& M);
/// Stand-in: sort orders of nodes, elements, materials, geometries: not built.
void Sort_Orders(ModelPhase& M);
/// Stand-in: element vector pointers: not built.
void MKMPEV(ModelPhase& M);
/// Stand-in: element selection pointers: not built.
void MKMPES(ModelPhase& M);
/// Stand-in: element node lists: not built.
void MKMNOD(ModelPhase& M);
/// Stand-in: element history pointers and counts: not built.
void MKMPEH(ModelPhase& M);
/// Stand-in: per-joint quality arrays: none.
void Qal_Joints(ModelPhase& M);
/// Stand-in: shell sub-model mesh parameters: none.
void VRKPAR(ModelPhase& M);
/// Stand-in: shell sub-model set-up: none.
void VRK000(ModelPhase& M);
/// Stand-in: element-removal data: none.
void NXELEM(ModelPhase& M);
/// Stand-in: group records: the number of element groups stays as counted.
void Pro_Grup(ModelPhase& M);
/// Stand-in: property-change records: none read.
void Pro_ChgProp(ModelPhase& M);
/// Stand-in: passive-model records: NPASS stays.
void MKPASS(ModelPhase& M);
/// Stand-in: non-structural records of the groups: IVIZPASS and NPASS stay.
void Pro_NonStru(ModelPhase& M);
/// Stand-in: grout records: none read.
void Pro_Grout(ModelPhase& M);
/// Stand-in: grouted joints: no material added.
void Jnt_Grout00(ModelPhase& M);
/// Stand-in: material sort order: not rebuilt.
void Sort_Materials(ModelPhase& M);
/// Stand-in: boat impact records: none read.
void Pro_BImpData(ModelPhase& M);
/// Stand-in: weight records: none read.
void Pro_Weight(ModelPhase& M);
/// Stand-in: hydrodynamic and aerodynamic input: none.
void Pro_Hydro_and_Aero(ModelPhase& M);
/// Stand-in: element-load-to-node-load records: NDL2NL stays 0.
void Prodl2nl(ModelPhase& M);
/// Stand-in: user parts: none read.
void Pro_Part_IpRes(ModelPhase& M);
/// Stand-in: integration-point result selection: none.
void IpRes_Select(ModelPhase& M);
/// Stand-in: fire check of melted elements: nothing passive.
void FireChk(ModelPhase& M);
/// Stand-in: passive model: nothing skipped.
void Pass00(ModelPhase& M);
/// Stand-in: F2S records: none read.
void Pro_F2S(ModelPhase& M);
/// Stand-in: magnet records: none read.
void Pro_Magnet(ModelPhase& M);
/// Stand-in: acceleration-field records: none read.
void Pro_AccField(ModelPhase& M);
/// Stand-in: occurrence records: iActOcc stays 0.
void Pro_Occurrence(ModelPhase& M);
/// Stand-in: pile nodes: none.
void Pile_Nodes(ModelPhase& M);
/// Stand-in: node rotations: none fixed.
void Fix_NodeRot(ModelPhase& M);
/// Stand-in: unified load table: not counted.
void Inp_2051(ModelPhase& M);

} // namespace zerin::standin

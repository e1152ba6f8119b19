#include "workarray/array_names.hpp"

#include <array>

namespace zerin {
namespace {

using enum Sz;
using enum When;

struct Slot {
    PosTable t = PosTable::None;
    int k = 0;
};
constexpr Slot str(int k) {
    return {PosTable::Str, k};
}
constexpr Slot ana(int k) {
    return {PosTable::Ana, k};
}

// c * (x + xa) * (y + ya) * (z + za) + e
constexpr LenRule L(int c, Sz x, int xa, Sz y = One, int ya = 0, Sz z = One, int za = 0, int e = 0) {
    LenRule r;
    r.c = c;
    r.x = x;
    r.xa = xa;
    r.y = y;
    r.ya = ya;
    r.z = z;
    r.za = za;
    r.e = e;
    return r;
}
// c * x * y * z
constexpr LenRule n(int c, Sz x = One, Sz y = One, Sz z = One) {
    return L(c, x, 0, y, 0, z, 0);
}
constexpr LenRule n(Sz x, Sz y = One, Sz z = One) {
    return n(1, x, y, z);
}
// x + a
constexpr LenRule p(Sz x, int a) {
    return L(1, x, a);
}
constexpr LenRule when(When w, LenRule r) {
    r.when = w;
    return r;
}

constexpr ArrayNameEntry row(Booker by, int no, std::string_view name, std::string_view type,
                             std::string_view cls, LenRule len, Slot s, AfterBook after) {
    ArrayNameEntry e{no, name};
    e.by = by;
    e.type = type;
    e.cls = cls;
    e.len = len;
    e.table = s.t;
    e.slot = s.k;
    e.after = after;
    return e;
}
// A model array of the catalogue.
constexpr ArrayNameEntry M(int no, std::string_view name, std::string_view type, std::string_view cls,
                           LenRule len, Slot s = {}, AfterBook after = AfterBook::None) {
    return row(Booker::Model, no, name, type, cls, len, s, after);
}
// An analysis array of the catalogue.
constexpr ArrayNameEntry A(int no, std::string_view name, std::string_view type, std::string_view cls,
                           LenRule len, Slot s = {}, AfterBook after = AfterBook::None) {
    return row(Booker::Analysis, no, name, type, cls, len, s, after);
}
// An array the driver books itself.
constexpr ArrayNameEntry D(int no, std::string_view name, std::string_view type, std::string_view cls,
                           LenRule len, Slot s = {}) {
    return row(Booker::Driver, no, name, type, cls, len, s, AfterBook::None);
}
// An array booked elsewhere, or by nobody.
constexpr ArrayNameEntry O(int no, std::string_view name, Slot s = {}) {
    return row(Booker::Other, no, name, {}, {}, {}, s, AfterBook::None);
}
// The class word becomes CLS under RULE.
constexpr ArrayNameEntry alt(ArrayNameEntry e, ClassRule rule, std::string_view cls) {
    e.rule = rule;
    e.alt = cls;
    return e;
}

constexpr auto FillOne = AfterBook::FillOne;
constexpr auto FirstOne = AfterBook::FirstOne;

} // namespace

const ArrayNameEntry kArrayNames[kArrayNameCount] = {
    // -- model arrays: nodes, elements, groups and result selections --
    M(11, "MNPEX", "IN", "STRU", n(NNPSIZ), str(1)),
    M(12, "MXAFNP", "IN", "CTRL", n(NNPSIZ), str(2)),
    M(13, "MNELNP", "IN", "STRU", n(NNPSIZ), str(3)),
    M(379, "MNELNP_0", "IN", "STRU", n(NNPSIZ)),
    M(14, "MELNP", "IN", "STRU", n(MXELNP, NNPSIZ), str(4)),
    M(378, "MELNP_0", "IN", "STRU", n(MXELNP, NNPSIZ)),
    M(15, "MEQN", "IN", "STRU", n(6, NNPSIZ), str(5)),
    M(16, "NPSO", "IN", "STRU", n(NNPSIZ), str(6)),
    M(17, "MADOF", "IN", "STRU", p(NNPSIZ, 1), str(7)),
    M(18, "MNT", "IN", "STRU", n(NNPSIZ), str(8)),
    M(19, "MOPTNP", "IN", "STRU", n(NNPSIZ), ana(53)),
    M(286, "MPDOFS", "IN", "STRU", n(NPDOF)),
    M(357, "MNKEEP", "IN", "SKIP", n(NNPSIZ), {}, FillOne),
    M(361, "MFATNP", "IN", "SKIP", n(nFatNp)),
    M(372, "MSOILN", "IN", "SKIP", n(NNPSIZ)),
    M(425, "MLOCNMAS", "IN", "STRU", n(NNPSIZ)),
    M(22, "MELEX", "IN", "STRU", p(NELSIZ, 1), str(9)),
    M(23, "MELTYP", "IN", "STRU", p(NELSIZ, 1), str(10)),
    M(24, "MELMAT", "IN", "STRU", p(NELSIZ, 1), str(11)),
    M(25, "MELLOC", "IN", "STRU", p(NELSIZ, 1), str(12)),
    M(26, "MELGEO", "IN", "STRU", p(NELSIZ, 1), str(13)),
    M(49, "MELMOD", "IN", "STRU", p(NELSIZ, 1)),
    M(34, "MELADD", "IN", "STRU", n(NELSIZ), str(100)),
    M(353, "MPIRRW", "IN", "STRU", p(NELSIZ, 1)),
    M(249, "MELBUC", "IN", "REST", n(NELSIZ), ana(65)),
    M(21, "MELDIV", "IN", "REST", n(NELSIZ), str(113)),
    M(71, "MDL2NL", "IN", "SCRA", n(NELSIZ)),
    M(311, "MELINT", "IN", "STRU", n(3, NELSIZ)),
    M(380, "MELGROUT", "IN", "STRU", n(NELSIZ)),
    M(424, "MELTRANS", "IN", "STRU", n(NELSIZ)),
    M(452, "MELDAMP", "IN", "STRU", n(NELSIZ)),
    alt(M(36, "MPMASS", "IN", "STRU", n(NNPSIZ), str(101)), ClassRule::Impacts, "S+RS"),
    M(31, "MNPC", "IN", "STRU", n(NWMNPC), str(18)),
    M(376, "MNPC_0", "IN", "STRU", n(NWMNPC)),
    M(32, "MELECC", "IN", "STRU", n(NWMNPC), str(19)),
    M(157, "MPSUB", "IN", "STRU", p(NELSUB, 1), ana(90), FirstOne),
    M(162, "MPSUB2", "IN", "STRU", p(NELSUB, 1), {}, FirstOne),
    M(156, "MELSUB", "IN", "STRU", n(NELSUB), ana(89)),
    M(177, "TELSUB", "RE", "SCRA", n(NELSUB, MXESUB)),
    M(280, "MELFIX", "IN", "STRU", n(NWMNPC)),
    M(281, "MEXFIX", "IN", "STRU", n(NBLFIX)),
    M(169, "MATINV", "IN", "STRU", n(NMAINV)),
    M(320, "MSI", "IN", "STRU", L(4, NSI, 1)),
    // the hit lists and forces of the surface impacts change every step: stored with every restart
    // step too, HITFOR with the impact state of the structure record after its two lists
    alt(M(325, "MHITFO", "IN", "STRU", when(Impact, n(2, NNPSIZ))), ClassRule::SurfaceImpacts, "S+RS"),
    alt(M(324, "HITFOR", "RE", "STRU",
          when(Impact, L(12, NNPSIZ, 0, One, 0, One, 0, kSurfaceImpactStateWords))),
        ClassRule::SurfaceImpacts, "S+RS"),
    M(333, "MSIREC", "IN", "GLOB", when(Impact, n(MXSIREC))),
    M(334, "TSIREC", "RE", "GLOB", when(Impact, n(MXSIREC, MXSIRCPR))),
    M(337, "MEVREC", "IN", "GLOB", n(MXEVREC, MXEVTPR)),
    M(338, "TEVREC", "RE", "GLOB", n(MXEVREC, MXEVTPR)),
    M(339, "PFPANG", "RE", "STRU", n(NELSIZ)),
    M(343, "ICGRUP", "IN", "STRU", n(MXGRUP, MXICEGPR)),
    M(130, "ICEGR", "IN", "STRU", n(MXGRUP, MXICEGPR)),
    M(92, "MEGR", "IN", "STRU", n(NwMEGR)),
    M(347, "MMGNOD", "IN", "STRU", n(NwMMGNOD)),
    M(345, "MMGRUP", "IN", "STRU", n(NwMMGRUP)),
    M(95, "MPMEGR", "IN", "STRU", p(MXGRUP, 1), {}, FirstOne),
    M(344, "MPMGRP", "IN", "STRU", p(MXGRUP, 1), {}, FirstOne),
    M(346, "MPGNOD", "IN", "STRU", p(MXGRUP, 1), {}, FirstOne),
    M(328, "TELRES", "RE", "POST", n(NELRES, NWMNPC)),
    M(327, "MELRES", "IN", "STRU", n(NELRES)),
    M(326, "ICERES", "IN", "STRU", n(40, NELRES)),
    M(422, "MPERES", "IN", "STRU", p(MxEResTy, 1)),
    M(356, "TNPRES", "RE", "POST", n(NNPRES, NNPSIZ)),
    M(355, "MNPRES", "IN", "STRU", n(NNPRES)),
    M(354, "ICNRES", "IN", "STRU", n(40, NNPRES)),
    M(335, "SPRDMP", "RE", "SKIP", when(SprDamp, n(MxSprDmp, NELSIZ))),
    M(426, "MPDMPDEP", "IN", "STRU", p(nDampDep, 1)),
    M(427, "DAMPDEP", "RE", "STRU", n(nDampDep, MxDmpDep)),
    M(454, "DAMPDATA", "RE", "STRU", n(nDmpData, MxDmpDat)),
    M(453, "MEXDAMP", "IN", "STRU", n(nDmpData)),
    M(371, "SPRFRC", "RE", "SKIP", when(SprForce, n(MXSPRFRC, NELSIZ))),
    M(432, "CTRLDATA", "RE", "STRU", n(nControl, MxCtrlPr)),
    M(466, "WGHTDATA", "RE", "STRU", n(nWghPack, MxWghtPr)),
    M(467, "TMOVMASS", "RE", "POST", n(6, nWghPack)),
    M(468, "MMOVMASS", "IN", "POST", n(nWghPack)),
    M(471, "TMAGDAT", "RE", "STRU", n(NwMagDat)),
    M(469, "MEXMAG", "IN", "STRU", n(nMag)),
    M(470, "MPMAGDAT", "IN", "STRU", p(nMag, 1)),

    // -- model arrays: materials, sections, loads and element data --
    alt(M(27, "MELHIN", "IN", "CTRL", n(3, NELSIZ), str(14)), ClassRule::Qvis, "POST"),
    M(28, "MELIMP", "IN", "STRU", n(NELSIZ), str(15)),
    M(29, "MELSO", "IN", "STRU", n(NELSIZ), str(16)),
    M(30, "MPMNPC", "IN", "STRU", p(NELSIZ, 1), str(17)),
    M(377, "MPMNPC_0", "IN", "STRU", p(NELSIZ, 1)),
    M(33, "MELPAS", "IN", "STRU", n(NELSIZ), str(20)),
    M(247, "MELACT", "IN", "CTRL", n(NELSIZ), ana(55)),
    M(35, "MELPRS", "IN", "CTRL", n(NELSIZ), str(102)),
    M(274, "MELNOD", "IN", "CTRL", n(NELSIZ), str(105)),
    M(37, "MATYP", "IN", "STRU", n(NMASIZ), str(21)),
    M(38, "MEXMAT", "IN", "STRU", n(NMASIZ), str(22)),
    M(39, "MASORT", "IN", "STRU", n(NMASIZ), str(23)),
    M(40, "MEXSHP", "IN", "STRU", n(NSHPCH), ana(56)),
    M(41, "MSHPSO", "IN", "STRU", n(NSHPCH), ana(57)),
    M(251, "MPTAMD", "IN", "STRU", n(NAMD, NEL70), str(103)),
    M(275, "MEXDEP", "IN", "STRU", p(NDEPCY, 10), str(106)),
    M(277, "MATDEP", "IN", "STRU", n(NMASIZ, MXTHPR), str(108)),
    M(142, "CTRLOA", "RE", "CTRL", n(10, MXLDS), ana(85)),
    M(143, "LOAHST", "IN", "CTRL", n(2, MXLDS), ana(86)),
    M(144, "TIMHST", "RE", "STRU", n(MXTHST, NTHIST), ana(87)),
    M(148, "MEXHST", "IN", "STRU", n(NTHIST), ana(88)),
    M(42, "MGETYP", "IN", "STRU", n(NGESIZ), str(24)),
    M(125, "MSUTYP", "IN", "STRU", n(NGESIZ)),
    M(43, "MEXGEO", "IN", "STRU", n(NGESIZ), str(25)),
    M(44, "MGESOR", "IN", "STRU", n(NGESIZ), str(26)),
    M(45, "NBOUN", "IN", "STRU", n(6, NNPSIZ), str(27)),
    M(46, "MTCEQ", "IN", "STRU", n(8, NLDP), str(28)),
    M(47, "MMCEQ", "IN", "STRU", n(NMMCEQ), str(29)),
    M(48, "MPMCEQ", "IN", "STRU", p(NCEQ, 1), str(30)),
    M(50, "MCOMB", "IN", "CTRL", n(4, MXLCMB), str(31)),
    M(51, "MLOADI", "IN", "CTRL", n(2, MXLDS), str(32)),
    M(52, "MCNODI", "IN", "CTRL", n(2, MXCNDS), str(33)),
    M(54, "IEXNP", "IN", "STRU", n(NECSIZ), str(34)),
    M(55, "MEXECC", "IN", "STRU", n(NECSIZ), str(35)),
    M(56, "MEXLOC", "IN", "STRU", n(NLC), str(110)),
    M(57, "MEXTRA", "IN", "STRU", n(NTRSIZ), str(112)),
    M(62, "MEXLOA", "IN", "STRU", n(NLDCS), str(111)),
    M(267, "MLOTYP", "IN", "STRU", n(NLDCS, NELSIZ)),
    M(375, "ICLOTY", "IN", "STRU", n(LabLen, NLDCS)),
    M(283, "MPMPPD", "IN", "STRU", p(NLDCS, 1)),
    M(284, "MPPRDI", "IN", "STRU", n(NWMPPD)),
    M(291, "MPMPWL", "IN", "STRU", p(NLDCS, 1)),
    M(413, "MPMPWILO", "IN", "STRU", p(NLDCS, 1)),
    M(292, "MPWALO", "IN", "STRU", n(NWMPWL)),
    M(412, "MPWILO", "IN", "STRU", n(NwMpWiLo)),
    M(318, "MPDYNR", "IN", "STRU", p(NDYNRES, 1)),
    M(319, "MDYNR", "IN", "STRU", n(NWMDYNR)),
    M(88, "RWDYNR", "DP", "SCRA", n(NWRWDYNR)),
    M(440, "MXWAMXLO", "IN", "STRU", n(NLDCS)),
    M(441, "MXWIMXLO", "IN", "STRU", n(NLDCS)),
    M(472, "ACCFIELD", "RE", "STRU", n(nAccFld, MxAccFld)),
    M(473, "MACCF_LC", "IN", "STRU", n(NLDCS)),
    M(474, "OCCURS", "RE", "STRU", n(nOccurs, MxOccPr)),
    M(475, "OCC_PACK", "RE", "STRU", L(1, nOccurs, 1, MxOccPr)),
    M(58, "MEXIMP", "IN", "STRU", n(NIMPG), str(37)),
    M(59, "MIMPTY", "IN", "STRU", n(NIMPG), str(38)),
    // the impact records change as impacts start and end (and bodies attach and leave): kept with
    // every restart step when the model has impacts
    alt(M(60, "MIMPCT", "IN", "STRU", L(3, MXLDCS, 1), str(36)), ClassRule::Impacts, "S+RS"),
    M(61, "NDTRAN", "IN", "STRU", n(NNPSIZ), str(39)),
    M(63, "MPAR", "IN", "STRU", n(25), str(40)),
    M(439, "EIGENPAR", "RE", "STRU", n(100)),
    M(65, "MSHPAR", "IN", "STRU", n(3, NSHELL), str(41)),
    M(66, "MBRGRP", "IN", "STRU", n(NTOTBR), str(42)),
    M(67, "MPBRDA", "IN", "STRU", n(NSHELL), str(43)),
    M(68, "MSHEBR", "IN", "STRU", n(100, NSHELL), str(44)),
    M(69, "MCHELM", "IN", "STRU", n(3, NSHELL), str(45)),
    M(70, "MNENOD", "IN", "STRU", n(2, NSHELL), str(46)),
    M(386, "MJNTFORM", "IN", "STRU", n(NJOINT)),
    M(72, "MJNTDA", "IN", "STRU", n(5, NJOINT), str(47)),
    M(370, "MJNGAP", "IN", "STRU", n(3, nGapSpec)),
    M(395, "MJNTOPT", "IN", "STRU", n(MxJntOpt, NJOINT)),
    M(305, "MPQAL", "IN", "STRU", p(NJOINT, 1)),
    M(306, "MPDIV", "IN", "STRU", p(NJOINT, 1)),
    M(307, "TQAL", "RE", "STRU", n(100, NJOINT)),
    M(308, "TDIV", "RE", "STRU", n(10, NJOINT)),
    M(309, "TRC", "RE", "STRU", n(10, NJOINT)),
    M(74, "MNFNP", "IN", "STRU", n(NNPSIZ), str(48)),
    M(75, "MEVENT", "IN", "POST", n(12, NELSIZ), str(49)),
    M(77, "MMFAIL", "IN", "POST", n(NELSIZ), str(50)),
    M(78, "MPXTRA", "IN", "REST", n(NELSIZ), str(51)),
    M(79, "MMFOLD", "IN", "REST", n(NELSIZ), str(52)),
    M(80, "MMFC", "IN", "POST", n(3, NELSIZ), str(53)),
    M(82, "MMFCO", "IN", "POST", n(3, NELSIZ), str(96)),
    M(84, "MCYCL", "IN", "POST", n(6, NELSIZ), str(95)),
    M(81, "MFRACT", "IN", "POST", n(NELSIZ), str(54)),
    M(76, "MNUNLO", "IN", "REST", n(NELSIZ), str(97)),
    M(83, "MPESEL", "IN", "REST", p(NELSIZ, 1), str(55)),
    M(252, "MPEVEC", "IN", "STRU", p(NELSIZ, 1), str(104)),
    M(85, "MPELHI", "IN", "STRU", p(NELSIZ, 1), ana(92)),
    M(374, "MPSTRA", "IN", "STRU", p(NELSIZ, 1)),
    M(397, "MELPART", "IN", "STRU", p(NELSIZ, 1)),
    M(398, "MPARTINF", "IN", "STRU", n(10, nUsrPart)),
    M(399, "ICPARTID", "IN", "STRU", n(40, nUsrPart)),
    M(401, "MPMIPPAR", "IN", "STRU", p(NELSIZ, 1)),
    M(403, "MPTIPRES", "IN", "STRU", p(NELSIZ, 1)),
    M(404, "ICIRES", "IN", "STRU", n(40, NIPRES)),
    M(407, "MPELDAMP", "IN", "STRU", p(NELSIZ, 1)),
    M(268, "MSC", "IN", "SKIP", n(6, NNPSIZ), ana(73)),
    M(87, "MLSPEC", "IN", "CTRL", n(MXLDPR, MXLSPC), str(56)),
    M(89, "MGLRES", "IN", "GLOB", n(MXGLPR, MXSTEP), str(57)),
    // stored with every restart step too: the coordinates move with the nodes in each step, and a
    // restart takes them as they were at its step (as ECC, which follows the nodes' rotations)
    M(91, "TCOORD", "RE", "S+RS", n(3, NNPSIZ), str(58)),
    M(93, "YLOC", "RE", "S+PO", n(3, NELSIZ), str(59)),
    M(97, "TMAPA", "RE", "STRU", n(MXMAPR, NMASIZ), str(61)),
    M(253, "TAMD", "RE", "STRU", n(MXCATP, NAMD), ana(60)),
    M(98, "THAPA", "RE", "STRU", n(MXHAPR, NMASIZ), str(62)),
    M(99, "FRACPA", "RE", "STRU", n(8, NMASIZ), str(63)),
    M(100, "TSHPCH", "RE", "STRU", n(5, NSHPCH), ana(58)),
    M(276, "TMPDEP", "RE", "STRU", L(1, NDEPCY, 10, MXDPPR), str(107)),
    M(103, "TGEPA", "RE", "STRU", n(MXGEPR, NGESIZ), str(64)),
    M(104, "TZYB", "RE", "STRU", n(MXZYB, NGESIZ), str(65)),
    M(105, "TCRGEO", "DP", "STRU", n(MXGEPR, NGESIZ), str(66)),
    M(126, "TSUGEO", "DP", "STRU", n(MXGEPR, NGESIZ)),
    M(299, "WINPAR", "RE", "SCRA", n(MXWIPR, NGESIZ)),
    M(409, "COEFFS", "RE", "STRU", n(MxCoefPr, nCoeff)),
    M(410, "ELMCOEFF", "RE", "STRU", n(MxCoefPr, NELSIZ)),
    M(416, "MBLADE", "IN", "STRU", n(NpMBlade, nBladElm)),
    M(418, "MPMBLADE", "IN", "STRU", p(nBladElm, 1)),
    M(419, "MPTBLADE", "IN", "STRU", p(nBladElm, 1)),
    M(421, "MEL2BLAD", "IN", "STRU", n(NELSIZ)),
    M(417, "TBLADE", "RE", "POST", n(NpTBlade, nBladElm)),
    M(420, "WMILLDAT", "RE", "STRU", n(MXMILLPR)),
    M(433, "MPMPICLO", "IN", "STRU", p(NLDCS, 1)),
    M(434, "MPICELOA", "IN", "STRU", p(nIceLoad, 1)),
    // with ice loads the ice record carries the floe's position, velocity and contact forces, and
    // the element blocks its contact and failure state: both change at every evaluation, so they
    // are stored with every restart step too and a restart takes them from the restart step
    alt(M(435, "TICELOAD", "RE", "STRU", n(NwIceLoa)), ClassRule::IceLoads, "S+RS"),
    alt(M(436, "ELICEHIT", "RE", "STRU", when(IceLoads, n(MxElIce, NELSIZ))), ClassRule::IceLoads, "S+RS"),
    M(443, "MWELDLIN", "IN", "STRU", n(MXWLDLIN, nWeldLin)),
    M(444, "MELWELD", "IN", "STRU", n(NELSIZ)),
    M(447, "MPF2SDAT", "IN", "STRU", p(nF2Sdata, 1)),
    M(448, "F2SDATA", "RE", "STRU", n(NwF2Sdat)),
    M(462, "MWLELM", "IN", "STRU", n(NwMWLELM)),
    M(463, "MPMWLELM", "IN", "STRU", p(NELSIZ, 1)),

    // -- model arrays: load input, element state, masses and foundations --
    M(108, "ECC", "RE", "S+RS", n(9, NECSIZ), str(67)),
    M(110, "ZLOC", "RE", "STRU", n(3, NLC), str(68)),
    M(111, "RNTRAN", "RE", "STRU", n(9, NTRSIZ), str(69)),
    // The input load cases are structure data: a restart does not read the model again, and
    // without them its load steps would apply no load.
    M(114, "CLOADI", "RE", "STRU", L(6, MXLDCS, 2, NNPSIZ), str(70)),
    M(115, "DLOADI", "RE", "STRU", L(6, MXLDCS, 1, NELSIZ), str(71)),
    M(116, "GLOADI", "RE", "STRU", n(3, MXLDCS), str(72)),
    M(117, "TEMPI", "RE", "STRU", L(1, MXLDCS, 1, MXTPEL, 0, NELSIZ), str(73)),
    M(243, "PRESSI", "RE", "STRU", L(1, MXLDCS, 1, NELSIZ), ana(34)),
    M(248, "TIMELC", "RE", "STRU", n(MXLDCS), ana(36)),
    alt(M(118, "TIMPCT", "RE", "STRU", L(7, MXLDCS, 1), str(74)), ClassRule::Impacts, "S+RS"),
    alt(M(101, "WALOPR", "DP", "STRU", n(NWWALO), ana(45)), ClassRule::SkipWave, "SKIP"),
    M(414, "WILOPR", "DP", "STRU", n(NwWILO)),
    M(282, "TWLHYD", "RE", "STRU", n(MXHYDP, NELSIZ)),
    M(365, "HYCOTB", "RE", "STRU", n(nHydCof, NwHydCof)),
    M(366, "MEXHYC", "IN", "STRU", n(nHydCof)),
    M(285, "PREDIS", "RE", "STRU", n(NWPRDI)),
    M(287, "DRPDIS", "RE", "SKIP", n(NPDOF)),
    M(288, "RPDIS", "RE", "SKIP", n(NPDOF)),
    M(298, "DRPD", "RE", "SKIP", n(NPDOF)),
    M(289, "RPVEL", "RE", "REST", n(NPDOF)),
    M(290, "RPACC", "RE", "REST", n(NPDOF)),
    M(293, "SKIE", "RE", "SKIP", n(6, NPDOF, NNPSIZ)),
    M(294, "SMIE", "RE", "SKIP", n(6, NPDOF, NNPSIZ)),
    M(408, "SCIE", "RE", "SKIP", n(6, NPDOF, NNPSIZ)),
    M(336, "PRELFO", "RE", "SKIP", n(6, NWMNPC)),
    M(122, "TIMPER", "RE", "STRU", n(5, NIMPG), str(76)),
    M(123, "RINDEF", "RE", "STRU", n(12, NELSIZ), str(77)),
    M(124, "RSCPAR", "RE", "STRU", n(MXRSCP, NELSIZ), str(78)),
    M(127, "MLOADR", "RE", "CTRL", n(5, MXLDS), str(79)),
    M(128, "MCNODR", "RE", "CTRL", n(MXCNDS), str(80)),
    M(129, "TLCOMB", "RE", "CTRL", n(5, MXLCMB), str(81)),
    M(363, "VRKLC", "RE", "SKIP", L(2, MXLCMB, 0, One, 0, One, 0, 1)),
    M(131, "BRDATA", "RE", "STRU", n(5, NTOTBR), str(82)),
    M(132, "SHEDAT", "RE", "STRU", n(4, NSHELL), str(83)),
    M(133, "CLOADT", "RE", "POST", n(6, NNPSIZ), str(84)),
    M(135, "TRLA", "RE", "SKIP", n(54, NELSIZ), str(85)),
    M(136, "DINIT", "RE", "REST", n(3, NELSIZ), str(86)),
    M(137, "DCUR", "RE", "REST", n(3, NELSIZ), str(87)),
    alt(M(138, "BSO", "RE", "REST", n(12, NELSIZ), str(88)), ClassRule::Qvis, "POST"),
    M(139, "DBSO", "RE", "SKIP", n(12, NELSIZ), str(89)),
    alt(M(140, "YSO", "RE", "REST", n(12, NELSIZ), str(90)), ClassRule::Qvis, "POST"),
    M(141, "DYSO", "RE", "SKIP", n(12, NELSIZ), str(91)),
    M(145, "LAMBDA", "RE", "SKIP", n(3, NELSIZ), str(92)),
    M(146, "LAMINC", "RE", "SKIP", n(3, NELSIZ), str(98)),
    M(147, "LAMBAC", "RE", "POST", n(3, NELSIZ), str(99)),
    M(149, "TTCC", "RE", "SKIP", n(NMMCEQ), str(93)),
    M(151, "TROT", "RE", "STRU", n(9, NROT), str(94)),
    M(423, "TROT_INI", "RE", "STRU", n(9, NROT)),
    alt(M(310, "TNROT", "RE", "SKIP", n(TNROTW, NNPSIZ)), ClassRule::DispMod, "POST"),
    M(438, "TNROTMNT", "RE", "SKIP", n(9, NNPSIZ)),
    M(153, "DUL", "RE", "SKIP", n(12, NELSIZ), ana(1)),
    M(154, "UL", "RE", "POST", n(12, NELSIZ), ana(2)),
    M(315, "ULPRE", "RE", "REST", n(12, NELSIZ)),
    M(316, "UPLPRE", "RE", "REST", n(12, NELSIZ)),
    M(152, "DULENG", "RE", "SCRA", n(12, NELSIZ)),
    M(163, "EKH", "RE", "SKIP", n(12, NELSIZ), ana(5)),
    M(172, "DYNWA", "RE", "POST", when(Dynamic, n(6, NNPSIZ)), ana(38)),
    M(109, "VELINI", "RE", "SCRA", when(Dynamic, n(7, NNPSIZ))),
    M(96, "ADMA", "RE", "STRU", n(MXADPR, NELSIZ), ana(42)),
    // the masses and the mass-node list take and lose the bodies of dynamic impacts
    alt(M(166, "TNMASS", "RE", "STRU", n(6, NNPSIZ), ana(44)), ClassRule::Impacts, "S+RS"),
    M(391, "USERMASS", "RE", "STRU", n(6, NNPSIZ)),
    M(392, "ELMBUOY", "RE", "POST", n(4, NELSIZ)),
    M(393, "COGMASS", "RE", "SKIP", n(4, NNPSIZ)),
    M(358, "THYDMA", "RE", "SKIP", n(6, NNPSIZ)),
    M(359, "MHYDMA", "IN", "SKIP", n(NNPSIZ)),
    M(352, "AVGVEL", "RE", "SKIP", when(MovAvg, n(6, NNPSIZ))),
    M(350, "TMVAVG", "RE", "SKIP", n(NMOVAVG)),
    M(349, "UMVAVG", "RE", "SKIP", n(6, NMOVAVG, NNPSIZ)),
    M(351, "MSWAP", "IN", "SKIP", n(NMOVAVG)),
    M(165, "RELPA", "RE", "POST", n(MXELRE, NELSIZ), ana(6)),
    M(167, "DLOADT", "RE", "REST", n(6, NELSIZ), ana(7)),
    M(367, "CUMDLO", "RE", "POST", n(6, NELSIZ)),
    M(168, "TEMPT", "RE", "POST", n(MXTPEL, NELSIZ), ana(8)),
    M(244, "PRESST", "RE", "POST", n(NELSIZ), ana(35)),
    M(364, "CHKTMP", "RE", "SKIP", when(FireCheck, n(MXTPEL, NELSIZ))),
    M(170, "DUPL", "RE", "SKIP", n(12, NELSIZ), ana(9)),
    M(171, "UPL", "RE", "POST", n(12, NELSIZ), ana(10)),
    alt(M(173, "TDENT", "RE", "REST", n(MXDNPR, NELSIZ), ana(11), AfterBook::ShapeByElem),
        ClassRule::QvisOrBoat, "POST"),
    M(174, "TIMPFO", "RE", "REST", n(7), ana(12)),
    M(250, "TSEADA", "RE", "REST", n(5), ana(59)),
    M(245, "TZERRA", "RE", "CTRL", n(NUFRAC, MXCNTP), str(75)),
    M(246, "USJOIN", "RE", "STRU", n(100, NJOINT), ana(54)),
    M(387, "XDATAJNT", "RE", "STRU", n(100, NJOINT)),
    M(388, "BOIMPDAT", "RE", "STRU", n(NwBoImpD)),
    M(300, "MPILE", "IN", "STRU", n(10, NPILE)),
    M(304, "MEL2PI", "IN", "STRU", n(2, NELSIZ)),
    M(301, "PILGEO", "RE", "STRU", n(MXPILG, NGPSIZ)),
    M(302, "PIL_DT", "RE", "STRU", n(MXPLDT, NPILDT)),
    M(368, "SOILSU", "RE", "STRU", n(MXPLDT, nSoilSu)),
    M(303, "SOILDA", "RE", "STRU", n(MXSOIL, NSOIL)),
    M(431, "PILGRDAT", "RE", "STRU", n(50, NSOIL)),
    M(73, "MPILEX", "IN", "SCRA", n(NPILE)),
    M(231, "MNP2PI", "IN", "SCRA", n(NNPSIZ)),
    M(86, "PILREA", "RE", "SCRA", n(6, NPILE)),
    M(362, "VRKLOA", "RE", "STRU", n(MXVRKLOA, NVRKLOA)),
    M(390, "MRISNODE", "IN", "STRU", n(10, nRiser)),
    M(389, "CFDSECT", "RE", "STRU", n(10, nCFDSect)),
    M(394, "ICERRFIL", "IN", "STRU", n(256)),
    M(396, "KLV_RDIS", "RE", "POST", n(NELSIZ), {}, AfterBook::Fill1e20),

    // -- analysis arrays --
    A(321, "MMMST", "IN", "STRU", n(NWMMMST)),
    A(322, "MMSLV", "IN", "STRU", n(NWMMSLV)),
    A(323, "TSIKEY", "RE", "STRU", n(NSIKEY)),
    A(329, "MJCD", "IN", "STRU", n(NwMJCD)),
    A(330, "MPMJCD", "IN", "STRU", p(nConnect, 1)),
    A(331, "MPTJPD", "IN", "STRU", p(NJOINT, 1)),
    A(332, "TJPD", "RE", "STRU", n(NwTJPD)),
    A(340, "MPTJCR", "IN", "SKIP", p(nConnect, 1)),
    A(360, "REACNP", "RE", "STRU", n(4, NpReac)),
    A(400, "MIPPAR", "IN", "STRU", n(NwMIpPar)),
    alt(A(155, "RWL", "DP", "STRU", n(NWRWL), ana(91)), ClassRule::SubModels, "S+RS"),
    A(161, "RWL2", "DP", "POST", n(NWRWL2)),
    A(342, "MSN2KN", "IN", "STRU", n(2, NSKIPNOD)),
    A(269, "MSOL", "IN", "STRU", n(NWSOL), ana(79)),
    A(94, "ELHIST", "RE", "S+RS", n(MXELHI), str(60)),
    A(373, "ELSTRA", "RE", "POST", n(NwELSTRA)),
    A(402, "TIPRES", "RE", "POST", n(NwTIpRes, NIPRES)),
    alt(A(178, "ESKEL", "RE", "STRU", n(NWESEL), ana(13)), ClassRule::NoShell, "SKIP"),
    A(164, "RMASS", "RE", "STRU", when(Dynamic, n(NWESEL)), ana(41)),
    A(465, "ESKEL0", "RE", "SKIP", when(DynElDamp, n(NWESEL))),
    A(406, "ELDAMP", "RE", "SKIP", n(NwElDamp)),
    A(159, "DQL", "RE", "SKIP", n(NWEVEC), ana(3)),
    A(160, "QL", "RE", "SKIP", n(NWEVEC), ana(4)),
    A(256, "TDFLE", "RE", "SKIP", n(NWEVEC), ana(63)),
    A(257, "TFLE", "RE", "POST", n(NWEVEC), ana(64)),
    A(313, "TFLPRE", "RE", "REST", n(NWEVEC)),
    A(254, "TDULE", "RE", "SKIP", when(ElementLevel, n(NWEVEC)), ana(61)),
    A(255, "TULE", "RE", "POST", when(ElementLevel, n(NWEVEC)), ana(62)),
    A(258, "TDUPLE", "RE", "SKIP", when(ElementLevel, n(NWEVEC)), ana(71)),
    A(259, "TUPLE", "RE", "POST", when(ElementLevel, n(NWEVEC)), ana(72)),
    A(180, "DU", "RE", "SKIP", n(6, NNPSIZ), ana(14)),
    A(181, "U", "RE", "POST", n(6, NNPSIZ), ana(15)),
    A(314, "UPRE", "RE", "REST", n(6, NNPSIZ)),
    A(348, "URES", "RE", "SCRA", n(6, NNPSIZ)),
    A(272, "TBSO", "RE", "REST", n(2, SHLVAL), ana(83)),
    A(273, "TDBSO", "RE", "SKIP", n(2, SHLVAL), ana(84)),
    A(270, "TYSO", "RE", "REST", n(2, SHLVAL), ana(81)),
    A(271, "TDYSO", "RE", "SKIP", n(2, SHLVAL), ana(82)),
    A(183, "DR", "RE", "SKIP", n(NEQ), ana(16)),
    A(184, "DR2", "RE", "SKIP", n(NEQ), ana(17)),
    A(411, "DRDAMP", "RE", "SKIP", n(NEQ)),
    A(185, "R", "RE", "REST", n(NEQ), ana(18)),
    A(186, "DRNO", "RE", "SKIP", n(NEQ), ana(19)),
    A(187, "RNO", "RE", "REST", n(NEQ), ana(20)),
    A(188, "REAC", "RE", "POST", n(6, NNPSIZ), ana(21)),
    A(189, "DREAC", "RE", "SKIP", n(6, NNPSIZ), ana(22)),
    A(312, "PREAC", "RE", "REST", n(6, NNPSIZ)),
    A(381, "MPLOADS", "IN", "STRU", p(NLDCS, 1)),
    A(382, "MLOANOS", "IN", "STRU", n(NwLoArr)),
    A(383, "MLOADTYP", "IN", "STRU", n(NwLoArr)),
    A(384, "MPTLOA", "IN", "STRU", p(NwLoArr, 1)),
    A(385, "TLOA", "RE", "STRU", n(NwTLoa)),
    alt(A(121, "UBALNP", "RE", "SKIP", n(6, NNPSIZ), ana(78)), ClassRule::Qvis, "POST"),
    alt(A(119, "VELNP", "RE", "SKIP", when(Dynamic, n(6, NNPSIZ)), ana(76)), ClassRule::Qvis, "POST"),
    alt(A(120, "ACCNP", "RE", "SKIP", when(Dynamic, n(6, NNPSIZ)), ana(77)), ClassRule::Qvis, "POST"),
    A(175, "DYNA", "RE", "REST", when(Dynamic, n(NEQ)), ana(32)),
    A(176, "DYNV", "RE", "REST", when(Dynamic, n(NEQ)), ana(33)),
    A(428, "DYNVPRE", "RE", "SKIP", when(Dynamic, n(NEQ))),
    A(179, "DYNAN", "RE", "REST", when(Dynamic, n(NEQ)), ana(37)),
    A(182, "DREFF", "RE", "REST", when(Dynamic, n(NEQ)), ana(39)),
    A(235, "TOTLOA", "RE", "REST", when(Dynamic, n(NEQ)), ana(40)),
    A(200, "SMASS", "RE", "SKIP", when(Dynamic, n(NTK)), ana(43)),
    A(190, "RDIINC", "RE", "SKIP", n(NEQ), ana(23)),
    A(191, "RLOINC", "RE", "SKIP", n(NEQ), ana(24)),
    A(192, "RDITRY", "RE", "SKIP", n(NEQ), ana(25)),
    A(193, "RNOINC", "RE", "SKIP", n(NEQ), ana(26)),
    A(194, "TK", "RE", "SKIP", n(NTK), ana(27)),
    A(429, "TKBCK", "RE", "SKIP", when(Dynamic, n(NTK))),
    A(430, "TKPRE", "RE", "SKIP", when(Dynamic, n(NTK))),
    A(405, "C0DAMP", "RE", "SKIP", when(DynSysDamp, n(NTK))),
    A(464, "C0DMPPRE", "RE", "SKIP", when(DynSysDamp, n(NTK))),
    A(195, "DUI", "RE", "SKIP", n(NEQ), ana(28)),
    A(196, "TEIVEC", "RE", "SKIP", n(2, MXEIG, NEQ), ana(51)),
    A(198, "TEIVNO", "RE", "SKIP", n(6, MXEIG, NNPSIZ), ana(52)),
    A(197, "TLSPEC", "RE", "CTRL", n(MXLDPR, MXLSPC), ana(29)),
    A(199, "TGLRES", "RE", "GLOB", n(MXGLPR, MXSTEP), ana(30)),
    A(317, "ACMENG", "RE", "GLOB", n(MXENGP, MXSTEP)),
    A(20, "STATUS", "RE", "GLOB", n(MXSTA1, MXSTA2, MXSTA3), ana(75)),
    A(236, "TMIDU", "RE", "POST", n(6, NELSIZ), ana(66)),
    A(237, "TMIDPL", "RE", "POST", n(6, NELSIZ), ana(67)),
    A(238, "TMIDFO", "RE", "POST", n(6, NELSIZ), ana(68)),
    alt(A(260, "TMIDYS", "RE", "SKIP", n(6, NELSIZ), ana(69)), ClassRule::Qvis, "POST"),
    alt(A(261, "TMIDBS", "RE", "SKIP", n(6, NELSIZ), ana(70)), ClassRule::Qvis, "POST"),
    // the wind-load totals, 6 per node and element: kept with the restart data, since the stored
    // evaluation counter says which totals they are (booked before the extra space, which takes
    // what is left)
    A(415, "WILOTO", "RE", "REST", when(Wind, n(6, NNPEL))),
    // the ice-load totals likewise, with their stored evaluation counter
    A(437, "TICELOTO", "RE", "REST", when(IceLoads, n(6, NNPEL))),
    // the wave-load totals likewise, with their stored evaluation counter, and the environment
    // combination's totals per routine and per case, whose differences are the loads of a step
    A(297, "WALOTO", "RE", "REST", n(NWALOTO)),
    A(476, "ENVLOTO", "RE", "REST", n(NENVLOTO)),
    // the big load step of the time records that the current step belongs to (its row of the load
    // history, its increment blocks and prescribed increments): a restart from a step that an event
    // or a limit cut short of the big step's end goes on with the same big step
    A(477, "BIGSTEP", "RE", "REST", n(NBIGSTEP)),
    // the turbines' state (control records, the built-in controller's private state, the occurrences,
    // the magnets, damper dependencies and spring forces they drive, the rotor wake's named value): a
    // restart goes on with the turbines as the stored run left them at its step, not as they were set
    // up before the first step or stood at the stored run's end
    A(478, "CTRLSTAT", "RE", "REST", n(NCTRLSTA)),
    // the joint springs as the classification of the run's steps rewrote them (their curve
    // materials and the joints' capacity data): a restart goes on with them, not with the springs
    // as they were set up before the first step
    A(479, "JNTSTAT", "RE", "REST", n(NJNTSTAT)),
    // what the element loads of each two-node member have put into the load vector so far, which
    // a fracture of the member takes out again: a restart before a fracture needs the shares of
    // the steps before the restart
    A(480, "FRASHARE", "RE", "REST", n(NFRSHARE)),
    // the member loads each classic beam has carried in each of its hinge states, which the energy of
    // the steps after a hinge forms needs: a restart needs those of the steps before it
    A(482, "MLSTATE", "RE", "REST", n(NMLSTATE)),
    // the dampers' table (kinds, coefficients, dependencies, the forces last applied, the power) and
    // the initial element stiffnesses the Rayleigh dampers of the initial stiffness use: set up by
    // the model phase, which a restart skips
    A(481, "DMPSTAT", "RE", "REST", n(NDMPSTAT)),
    A(232, "REXTRA", "RE", "SKIP", n(MX2DEL, MXELRX), ana(47), AfterBook::SizeRextra),
    A(279, "EIGPER", "RE", "EXCL", n(MXEIG), ana(50)),
    A(278, "EIGMOD", "RE", "EXCL", n(6, MXEIG, NNPSIZ), ana(49)),
    A(239, "THIRES", "RE", "REST", n(1), ana(31)),

    // -- booked by the driver --
    D(90, "ICGRES", "IN", "STRU", n(40, MXGLPR)),
    D(102, "ICTEXT", "IN", "CTRL", n(5120), ana(80)),
    D(240, "MSTRU", "IN", "CTRL", n(1810), ana(74)),
    D(296, "ICRPRE", "IN", "STRU", n(256)),
    D(369, "ICFILE", "IN", "STRU", n(2560)),

    // -- booked elsewhere (MPETMP and HYDGEO by nobody; their slots stay 0) --
    O(53, "VRKSCR"),
    O(64, "WAVMX"),
    O(106, "SRSJNT"),
    O(107, "HAPJNT"),
    O(112, "HYDGEO", str(114)),
    O(113, "MPETMP", str(109)),
    O(150, "MSORT"),
    O(158, "MESHPR"),
    O(201, "XUL"),
    O(202, "XUS"),
    O(203, "XDUL1"),
    O(204, "XUL1"),
    O(205, "XDUL2"),
    O(206, "XUL2"),
    O(207, "XDFL1"),
    O(208, "XFL1"),
    O(209, "XDFL2"),
    O(210, "XFL2"),
    O(211, "XDQ1"),
    O(212, "XQ1"),
    O(213, "XDQ2"),
    O(214, "XQ2"),
    O(215, "XEK1"),
    O(216, "XEK2"),
    O(217, "XEKA"),
    O(218, "XEKB"),
    O(219, "XDUPS"),
    O(220, "XUPS"),
    O(221, "XROTL"),
    O(222, "XROTR"),
    O(223, "XDEF1"),
    O(224, "XDEF2"),
    O(225, "XBSOM"),
    O(226, "XDBSO"),
    O(227, "XYSOM"),
    O(228, "XDYSOM"),
    O(229, "XEKHM"),
    O(230, "MPARNT"),
    O(233, "MSCRA"),
    O(234, "TSCRA"),
    O(241, "TDIAG"),
    O(242, "TSSSI"),
    O(262, "TSCRA2"),
    O(263, "CONLOA"),
    O(264, "DISLOA"),
    O(265, "SURLOA"),
    O(266, "VOLMLO"),
    O(295, "ELK"),
    O(341, "TJCR"),
    O(442, "WINMX"),
    O(445, "MPF2S"),
    O(446, "F2S"),
    O(449, "RHSIDE"),
    O(450, "MPA2S"),
    O(451, "A2S"),
    O(455, "MHOT"),
    O(456, "MPMEDC"),
    O(457, "MEDC"),
    O(458, "MLINP"),
    O(459, "MNELED"),
    O(460, "MELED"),
    O(461, "TNROTBCK"),
};

namespace {

struct ByNumber {
    std::array<std::string_view, kArrayListLength> names{};
    std::array<const ArrayNameEntry*, kArrayListLength> rows{};
};

const ByNumber& by_number() {
    static const ByNumber table = [] {
        ByNumber t;
        for (const auto& e : kArrayNames) {
            if (e.number < 1 || e.number > kArrayListLength) continue;
            t.names[static_cast<std::size_t>(e.number - 1)] = e.name;
            t.rows[static_cast<std::size_t>(e.number - 1)] = &e;
        }
        return t;
    }();
    return table;
}

} // namespace

const std::string_view* ARRAY_NAME_LIST() {
    return by_number().names.data();
}

const ArrayNameEntry* array_entry(int K) {
    if (K < 1 || K > kArrayListLength) return nullptr;
    return by_number().rows[static_cast<std::size_t>(K - 1)];
}

} // namespace zerin

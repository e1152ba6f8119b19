// The predefined list of array names of the main work array, with what the array catalogue needs to
// book each of them. An array's number is its position in the list (11 to 482); positions 1 to 10
// and 134 are blank. The book-keeping arrays NUMRAF, KEYRAF and IARRNM take the numbers
// 483, 484 and 485 after the list.
//
// The table holds the catalogue's arrays in their booking order (model arrays, then analysis
// arrays), then the arrays the driver books itself, then the arrays booked elsewhere; each row
// carries its number, type word, class word (with the input rule that may change it), length rule,
// position-table slot and what the catalogue does to it right after booking.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin {

/// Number of positions of the predefined list.
inline constexpr int kArrayListLength = 482;

/// Size values of the length rules: named values of the structure record and words of the
/// control blocks, gathered once per catalogue call. One is the constant 1.
enum class Sz : std::uint8_t {
    One,
    // capacities
    NNPSIZ,
    NELSIZ,
    NMASIZ,
    NGESIZ,
    NECSIZ,
    NTRSIZ,
    NGPSIZ,
    // model counts and widths
    MXELNP,
    NPDOF,
    nFatNp,
    NWMNPC,
    NELSUB,
    MXESUB,
    NBLFIX,
    NMAINV,
    NSI,
    MXSIREC,
    MXSIRCPR,
    MXEVREC,
    MXEVTPR,
    MXGRUP,
    MXICEGPR,
    NwMEGR,
    NwMMGNOD,
    NwMMGRUP,
    NELRES,
    NNPRES,
    MxEResTy,
    MxSprDmp,
    nDampDep,
    MxDmpDep,
    nDmpData,
    MxDmpDat,
    MXSPRFRC,
    nControl,
    MxCtrlPr,
    nWghPack,
    MxWghtPr,
    NwMagDat,
    nMag,
    NSHPCH,
    NAMD,
    NEL70,
    NDEPCY,
    MXTHPR,
    MXLDS,
    MXTHST,
    NTHIST,
    NLDP,
    NMMCEQ,
    NCEQ,
    MXLCMB,
    MXCNDS,
    NLC,
    NLDCS,
    LabLen,
    NWMPPD,
    NWMPWL,
    NwMpWiLo,
    NDYNRES,
    NWMDYNR,
    NWRWDYNR,
    nAccFld,
    MxAccFld,
    nOccurs,
    MxOccPr,
    NIMPG,
    MXLDCS,
    NSHELL,
    NTOTBR,
    NJOINT,
    nGapSpec,
    MxJntOpt,
    nUsrPart,
    NIPRES,
    MXLDPR,
    MXLSPC,
    MXGLPR,
    MXSTEP,
    MXMAPR,
    MXCATP,
    MXHAPR,
    MXDPPR,
    MXGEPR,
    MXZYB,
    MXWIPR,
    MxCoefPr,
    nCoeff,
    NpMBlade,
    nBladElm,
    NpTBlade,
    MXMILLPR,
    nIceLoad,
    NwIceLoa,
    MxElIce,
    MXWLDLIN,
    nWeldLin,
    nF2Sdata,
    NwF2Sdat,
    NwMWLELM,
    MXTPEL,
    NWWALO,
    NwWILO,
    MXHYDP,
    nHydCof,
    NwHydCof,
    NWPRDI,
    MXRSCP,
    NROT,
    NMOVAVG,
    MXELRE,
    MXADPR,
    MXDNPR,
    NUFRAC,
    MXCNTP,
    NwBoImpD,
    NPILE,
    NSOIL,
    MXSOIL,
    MXPILG,
    MXPLDT,
    NPILDT,
    nSoilSu,
    NVRKLOA,
    MXVRKLOA,
    nRiser,
    nCFDSect,
    // analysis sizes
    NWMMMST,
    NWMMSLV,
    NSIKEY,
    NwMJCD,
    nConnect,
    NwTJPD,
    NpReac,
    NwMIpPar,
    NWRWL,
    NWRWL2,
    NSKIPNOD,
    NWSOL,
    MXELHI,
    NwELSTRA,
    NwTIpRes,
    NWESEL,
    NWEVEC,
    NwElDamp,
    NEQ,
    NTK,
    NwLoArr,
    NwTLoa,
    MXEIG,
    MXENGP,
    MXSTA1,
    MXSTA2,
    MXSTA3,
    MX2DEL,
    MXELRX,
    // derived: reals per node of TNROT (9, or 18 with IFLUINT > 0); shell values 9*NSHL3 + 12*NSHL4;
    // nodes and elements NNPSIZ + NELSIZ; the wave-load totals 30 NELSIZ + 6 NNPSIZ (0 without sea
    // records); the environment combination's totals 6 (NNPEL + 1) per routine and per case that can
    // carry sea, wind or ice records (0 without any); the big load step of the time records (0 in a
    // run of load combinations); the turbines' state (0 without control records, magnets, spring forces and
    // blades); the classified joint springs (0 without joints classified during the run); the members' shares
    // of the load vector (0 without fractures); the dampers' table (0 without dampers)
    TNROTW,
    SHLVAL,
    NNPEL,
    NWALOTO,
    NENVLOTO,
    NBIGSTEP,
    NCTRLSTA,
    NJNTSTAT,
    NFRSHARE,
    NDMPSTAT,
    NMLSTATE,
    Count
};

/// Condition of a length rule; when it does not hold the length is 0.
enum class When : std::uint8_t {
    Always,
    Impact,       // NSI > 0
    Dynamic,      // IDYNSW > 0
    SprDamp,      // nSprDamp > 0
    SprForce,     // nSprForc + nControl > 0
    IceLoads,     // nIceLoad > 0
    FireCheck,    // IFIRECHK not 0
    MovAvg,       // NMOVAVG > 0
    DynElDamp,    // NwElDamp > 0 and IDYNSW > 0
    DynSysDamp,   // IDYNSW > 0 and iSysDamp > 0
    ElementLevel, // NNOD70 > 0, or NSPRNG > 0 with "MSPUD" or "SPUDMAT" records
    Wind          // NwWILO > 0 (wind records)
};

/// Length in items: c * (x + xa) * (y + ya) * (z + za) + e when the condition holds, else 0.
struct LenRule {
    std::int32_t c = 1;
    Sz x = Sz::One;
    std::int32_t xa = 0;
    Sz y = Sz::One;
    std::int32_t ya = 0;
    Sz z = Sz::One;
    std::int32_t za = 0;
    std::int32_t e = 0;
    When when = When::Always;
};

/// Who books the array.
enum class Booker : std::uint8_t {
    Other,   // another subsystem (scratch arrays, loads, joints, eigen analyses ...) or nobody
    Driver,  // the analysis driver
    Model,   // the catalogue, model arrays (stage 1 and the first part of stage 11)
    Analysis // the catalogue, analysis arrays (stage 4 and the second part of stage 11)
};

/// Input rule that replaces the class word by the row's alternative class word.
enum class ClassRule : std::uint8_t {
    Fixed,
    Qvis,          // with "QVISFULL" records
    QvisOrBoat,    // with "QVISFULL" records or nBoatImp > 0
    NoShell,       // when NSHELL + NEL70 = 0
    SkipWave,      // when iSkipWav > 0
    DispMod,       // when iDispMod > 0
    SubModels,     // when the sub-models hold state (NWRWL > 0)
    Impacts,       // with ship impacts, static (nBoatImp > 0) or dynamic (IMPDYN = 1)
    IceLoads,      // when the model has ice loads (nIceLoad > 0)
    SurfaceImpacts // when the model has surface impacts (NSI > 0)
};

/// Words after the two hit-force lists of HITFOR (12 per node of MHITFO's capacity) that keep, with
/// the restart data of a step, the surface-impact state the structure record holds between steps.
inline constexpr int kSurfaceImpactStateWords = 6;

/// Array-position table that receives the position.
enum class PosTable : std::uint8_t { None, Str, Ana };

/// What the catalogue does right after booking the array.
enum class AfterBook : std::uint8_t {
    None,
    FillOne,     // every word 1
    FirstOne,    // word 1 := 1 (pointer arrays)
    Fill1e20,    // every real 1.0E20
    ShapeByElem, // shape recorded as MXDNPR by NELSIZ
    SizeRextra   // length decided at booking from the free space
};

/// One array of the predefined list.
struct ArrayNameEntry {
    int number;            // array number, 11..482
    std::string_view name; // up to 8 characters
    Booker by = Booker::Other;
    std::string_view type = {}; // "IN", "RE", "DP" (rows booked by the catalogue or the driver)
    std::string_view cls = {};  // class word
    LenRule len = {};
    PosTable table = PosTable::None;
    int slot = 0; // slot of the position table, 1-based
    ClassRule rule = ClassRule::Fixed;
    std::string_view alt = {}; // class word when the rule applies
    AfterBook after = AfterBook::None;
};

/// Number of arrays of the predefined list.
inline constexpr int kArrayNameCount = 471;

/// The named arrays of the predefined list: the catalogue's in booking order, then the driver's,
/// then the others by number.
extern const ArrayNameEntry kArrayNames[kArrayNameCount];

/// The list by position: element k-1 holds the name of array number k ("" for a blank position).
const std::string_view* ARRAY_NAME_LIST();

/// The table row of array number K (nullptr for a blank position or a number outside 1..482).
const ArrayNameEntry* array_entry(int K);

} // namespace zerin

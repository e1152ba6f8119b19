// What every hydrodynamic input record shares: the model tables the records refer to, the routines of
// the model input that turn identifier lists into elements (they sit above this layer, so the caller
// hands them in), the level of an element relative to the still water, the fault lines on the listing
// and the element selection of the side records.
//
// TWLHYD holds MXHYDP reals per element; word w of element e is TWLHYD((e-1)*MXHYDP + w). The words:
// 1 hydrodynamic diameter (0 dry, -1e-6 no hydrodynamic data, minus the element number: excluded),
// 2 Cd, 3 Cm, 4 Cl (a quarter of the area of a four-node buoyancy element), 5 buoyancy diameter,
// 6 inner diameter, 7 integration points, 8 buoyancy history, 9 pressure-field selection, 10-12 net
// drag, 13 buoyancy-element code, 14 current blockage factor, 15 buoyancy formulation, 16 contents
// density, 17-18 contents filling, 19 marine growth, 20 water density, 23 flooded, 24 coefficient-set
// switch, 25 fill ratio, 26 wave kinematics reduction factor, 27 buoyancy level.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "input/record_cursor.hpp"

namespace zerin {

/// Words of an element's hydrodynamic parameters.
enum HydroWord : int {
    kHydDiameter = 1,
    kHydCd = 2,
    kHydCm = 3,
    kHydCl = 4,
    kHydBuoyDiam = 5,
    kHydInnerDiam = 6,
    kHydIntPoints = 7,
    kHydBuoyHist = 8,
    kHydPressure = 9,
    kHydNetDrag = 10,
    kHydBuoyCode = 13,
    kHydBlockage = 14,
    kHydBuoyForm = 15,
    kHydContents = 16,
    kHydFilling = 17,
    kHydFillHist = 18,
    kHydGrowth = 19,
    kHydWaterDens = 20,
    kHydFlooded = 23,
    kHydCoeffSet = 24,
    kHydFillRatio = 25,
    kHydKinReduct = 26,
    kHydBuoyLevel = 27,
};

/// Element types the hydrodynamic data know.
enum : int {
    kHydBeam = 15,   // beam
    kHydBuoy1 = 101, // one-node buoyancy element
    kHydBuoy4 = 104, // four-node buoyancy element
};

/// The element, section, material and group tables the hydrodynamic records refer to. Arrays by their
/// first item; indices kept in them are 1-based.
struct HydroModel {
    int NEL = 0, NNP = 0, NGE = 0, NMA = 0, NELGRP = 0;
    int MXGEPR = 0;                       // words of a surface-geometry record
    const std::int32_t* MELTYP = nullptr; // element types
    const std::int32_t* MELEX = nullptr;  // external element numbers
    const std::int32_t* MNPC = nullptr;   // element nodes
    const std::int32_t* MPMNPC = nullptr; // NEL+1 starts of the element nodes
    const std::int32_t* MELECC = nullptr; // eccentricity number of each element node
    const std::int32_t* MELGEO = nullptr; // section of each element
    const std::int32_t* MEXGEO = nullptr; // external section numbers
    const std::int32_t* MSUTYP = nullptr; // surface type of each section
    const std::int32_t* MELMAT = nullptr; // material of each element
    const std::int32_t* MEXMAT = nullptr; // external material numbers
    const std::int32_t* MPMEGR = nullptr; // NELGRP+1 starts of the group element lists
    const std::int32_t* MEGR = nullptr;   // group element lists
    const std::int32_t* MPMGRP = nullptr; // NELGRP+1 starts of the group definitions
    const std::int32_t* MMGRUP = nullptr; // group definitions (the group's ID first)
    const double* TCOORD = nullptr;       // node coordinates, 3 per node
    const double* ECC = nullptr;          // eccentricity records, 9 reals each
    const double* TSUGEO = nullptr;       // surface-geometry records, MXGEPR reals each

    /// Surface-geometry record of element E's section (nullptr when E has no section).
    const double* section(int E) const;
    /// Surface type of element E's section (0 when it has none).
    int section_type(int E) const;
};

/// The routines of the model input that the records call.
struct HydroServices {
    /// Outer dimension of a section from its surface-geometry record and surface type.
    double (*GEODIM)(const double* GEO, int TYPE) = nullptr;
    /// The elements of N external element numbers (N = 0: every element) into LIST.
    void (*Pro_Elm2ElmNo)(const double* VALUES, int N, std::string_view KEYWORD, const std::int32_t* MELEX,
                          int NEL, int& NOUT, std::int32_t* LIST, int MXOUT, int LPU, int& IERR) = nullptr;
    /// The elements of N material numbers.
    void (*Pro_Mat2ElmNo)(const double* VALUES, int N, std::string_view KEYWORD, const std::int32_t* MEXMAT,
                          const std::int32_t* MELMAT, int NMA, int NEL, int& NOUT, std::int32_t* LIST,
                          int MXOUT, int LPU, int& IERR) = nullptr;
    /// The elements of N section numbers.
    void (*Pro_Geo2ElmNo)(const double* VALUES, int N, std::string_view KEYWORD, const std::int32_t* MEXGEO,
                          const std::int32_t* MELGEO, int NGE, int NEL, int& NOUT, std::int32_t* LIST,
                          int MXOUT, int LPU, int& IERR) = nullptr;
    /// The distinct elements of N group numbers.
    void (*Pro_Grup2ElmNo)(const double* VALUES, int N, std::string_view KEYWORD, const std::int32_t* MMGRUP,
                           const std::int32_t* MPMGRP, const std::int32_t* MPMEGR, const std::int32_t* MEGR,
                           int NELGRP, int NEL, int& NOUT, std::int32_t* LIST, int MXOUT, int LPU,
                           int& IERR) = nullptr;
    /// Index of the first group whose definition begins with ID; 0 when none.
    int (*Get_Group02)(int ID, const std::int32_t* MPMGRP, const std::int32_t* MMGRUP, int N) = nullptr;
};

/// Level of an element relative to the still-water level SURLEV, from its first two nodes with their
/// eccentricities: Z1, Z2 and the mean ZM. A one-node element has both levels at its node.
struct ElementLevel {
    double Z1 = 0.0, Z2 = 0.0, ZM = 0.0;
};

/// Node coordinates of elements with their eccentricities, in a buffer sized once.
class ElementCoordinates {
public:
    explicit ElementCoordinates(const HydroModel& M);
    /// Coordinates of element E's nodes (3 per node); false after COOELM's fault lines.
    bool get(int E, int LPU);
    /// Coordinate I (1 x, 2 y, 3 z) of node K of the last element.
    double x(int K, int I) const { return xyz_[3 * (K - 1) + (I - 1)]; }
    /// Number of nodes of the last element.
    int nodes() const { return nodes_; }
    /// Levels of the last element's first two nodes above SURLEV.
    ElementLevel level(double SURLEV) const;

private:
    const HydroModel& m_;
    std::vector<double> xyz_;
    int nodes_ = 0;
};

/// The detail line of a record with too few values, in the two wordings of the readers.
inline constexpr std::string_view kTooFewGiven = "   Too few parameters given      : ";
inline constexpr std::string_view kTooFewSpecified = "   Too few parameters specified          : ";
/// The least diameter (and fill ratio) taken as present: a wet element has a diameter above it.
inline constexpr double kWet = 1e-9;

/// The fault lines of one routine on the listing. ERRLINE is the routine's own error line as it words
/// it ("*** ERROR IN NAME ***").
struct RecordFault {
    int LPU;
    std::string_view ERRLINE;
    /// An empty line, then the error line indented by two blanks.
    void error() const;
    /// Two empty lines, then "   Error during read of *KEYWORD*  input: " (the keyword padded to 8).
    void starred(std::string_view KEYWORD) const;
    /// Two empty lines, then "   Error during read of "KEYWORD" input ".
    void quoted(std::string_view KEYWORD) const;
    /// TEXT followed by V right-aligned in 10 columns.
    void line(std::string_view TEXT, long long V) const;
    /// TEXT alone.
    void text(std::string_view TEXT) const;
};

/// How the side records name their elements.
enum class IdKind { elements, materials, geometries, groups, all, illegal };

/// The rules of one family of side records for their identifier lists.
struct IdRules {
    bool EMPTY_ALL = false; // a list without identifiers selects every element
    bool COUNT_NEL = false; // element lists may not hold more identifiers than elements
};

/// Hands every element that the N identifiers IDS of kind KIND select to EACH, identifier by
/// identifier. A bad identifier, a list longer than its table or an illegal kind (KINDVALUE is the
/// kind as given) writes ERR's error line, the record line of KEYWORD (quoted form) and the detail,
/// and returns false; elements handed over before it keep what EACH did.
bool each_selected(IdKind KIND, int KINDVALUE, const std::int32_t* IDS, int N, IdRules RULES,
                   const HydroModel& M, const HydroServices& SV, std::string_view KEYWORD,
                   const RecordFault& ERR, const std::function<void(int)>& EACH);

/// The values FIRST .. n of the record at C as integers (the cursor's checked rule); false when one
/// is no 32-bit integer (the cursor wrote its lines).
bool record_ints(RecordCursor& C, int FIRST, std::vector<std::int32_t>& OUT);

} // namespace zerin

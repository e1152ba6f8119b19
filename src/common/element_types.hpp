// Element type codes of the element type array MELTYP, named once for every routine that tests an
// element's type, with the name each code goes by.
#pragma once

namespace zerin {

/// Element type codes (values of MELTYP). Readers store the first group; SPRTYP turns beams and
/// springs to ground with a spring material into the codes of the second; the rest are made by the
/// program itself.
enum ElementType : int {
    kPlateType = 9,              // plate (MEMBRANE, SESAM 9)
    kMassElementType = 11,       // one-node mass element (SESAM, carried but not analysed)
    kBeamType = 15,              // beam
    kSpringToGroundType = 18,    // linear spring to ground
    kOneNodeElementType = 19,    // one-node element (SESAM, carried but not analysed)
    kSolidType = 21,             // eight-node solid (SOLID8, carried but not analysed)
    kCurvedBeamType = 23,        // three-node curved beam (SESAM): stored as a beam of its end nodes
    kQuadShellType = 24,         // quadrilateral shell
    kTriShellType = 25,          // triangular shell
    kSixNodeShellType = 26,      // six-node shell (SESAM)
    kEightNodeShellType = 28,    // eight-node shell (SESAM)
    kTwoNodeBeamType = 40,       // two-node element made a beam (SESAM)
    kTwoNodeSpringType = 49,     // two-node nonlinear spring
    kGeneralMatrixType = 70,     // general matrix element (SUPERELM)
    kBuoyancyElementType = 101,  // one-node buoyancy element (BUOYELEM)
    kBuoyancyElement4Type = 104, // four-node buoyancy element (BUOYELM4)
    kBladeType = 202,            // rotor blade element (BLADE)
    kLineSpringType = 241,       // line spring (also its polygon type in a mesh)
    // -- made by SPRTYP from the element's material --
    kNonlinearSpringToGroundType = 48, // nonlinear spring to ground (spring to ground, reference material)
    kSpudcanType = 181,                // spudcan (spring to ground with a spudcan material)
    kBeamSpringType = 491,             // beam turned into a two-node spring by a reference material
    kBeamCurveSpringType = 494,        // beam turned into a spring by a material of type 15 (model word 4)
    // -- made by the program --
    kLinkBeamType = 16,     // link beam (rigid link of a sub-model's edges)
    kJointElementType = 20, // tubular-joint flexibility element
    kIceFeatureType = 301,  // ice feature carrying a floe's drift
};

/// One element type with its name.
struct ElementTypeName {
    int code;
    const char* name;
};
/// Every element type code with its name.
inline constexpr ElementTypeName kElementTypeNames[] = {
    {kPlateType, "plate"},
    {kMassElementType, "mass element"},
    {kBeamType, "beam"},
    {kSpringToGroundType, "linear spring to ground"},
    {kOneNodeElementType, "one-node element"},
    {kSolidType, "eight-node solid"},
    {kCurvedBeamType, "three-node curved beam"},
    {kQuadShellType, "quadrilateral shell"},
    {kTriShellType, "triangular shell"},
    {kSixNodeShellType, "six-node shell"},
    {kEightNodeShellType, "eight-node shell"},
    {kTwoNodeBeamType, "two-node element made a beam"},
    {kTwoNodeSpringType, "two-node nonlinear spring"},
    {kGeneralMatrixType, "general matrix element"},
    {kBuoyancyElementType, "buoyancy element"},
    {kBuoyancyElement4Type, "four-node buoyancy element"},
    {kBladeType, "blade element"},
    {kLineSpringType, "line spring"},
    {kNonlinearSpringToGroundType, "nonlinear spring to ground"},
    {kSpudcanType, "spudcan"},
    {kBeamSpringType, "beam turned into a spring"},
    {kBeamCurveSpringType, "beam turned into a curve spring"},
    {kLinkBeamType, "link beam"},
    {kJointElementType, "tubular-joint flexibility element"},
    {kIceFeatureType, "ice feature"},
};

/// The name of element type CODE, or nullptr for a code that is no element type.
constexpr const char* element_type_name(int CODE) {
    for (const ElementTypeName& t : kElementTypeNames)
        if (t.code == CODE) return t.name;
    return nullptr;
}

/// True for the nonlinear springs whose forces follow force-deformation curves per degree of freedom
/// (to ground, two-node, and beams turned into springs by a reference material); a linear spring's
/// material is a stiffness matrix, not a list of curves.
constexpr bool is_curve_spring(int CODE) {
    return CODE == kNonlinearSpringToGroundType || CODE == kTwoNodeSpringType || CODE == kBeamSpringType;
}

/// True for the types of the spring family routine (curve springs, line springs and beams turned
/// into curve springs).
constexpr bool is_spring_family(int CODE) {
    return is_curve_spring(CODE) || CODE == kLineSpringType || CODE == kBeamCurveSpringType;
}

inline constexpr int kTubeSection = 1; // section type code (MGETYP) of a tube

/// True for the material kinds (MATYP) of a beam's own material.
inline bool is_beam_material(int kind) {
    return kind == 1 || kind == 10 || kind == 12 || kind == 13;
}

} // namespace zerin

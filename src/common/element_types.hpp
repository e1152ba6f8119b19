// Element type codes of the element type array MELTYP, for the routines that test an element's type.
#pragma once

namespace zerin {

inline constexpr int kBeamType = 15;        // beam element
inline constexpr int kBeam491Type = 491;    // beam type code of the X path
inline constexpr int kLinkBeamType = 16;    // link beam (rigid link of a sub-model's edges)
inline constexpr int kQuadType = 24;        // four-node shell
inline constexpr int kTriType = 25;         // three-node shell
inline constexpr int kLineSpringType = 241; // line spring (also its polygon type in a mesh)

inline constexpr int kTubeSection = 1; // section type code (MGETYP) of a tube

/// True for the material kinds (MATYP) of a beam's own material.
inline bool is_beam_material(int kind) {
    return kind == 1 || kind == 10 || kind == 12 || kind == 13;
}

} // namespace zerin

// The named arrays the spring routines read for every element (the family routine and the spring
// stiffness routines of the element types): one kept view per array, found at its first use and again
// only after some array was booked or released (see PassView), so that a call costs no directory
// lookups and an array a path never reads is never looked up. A routine called per element keeps one
// in a named block.
#pragma once

#include <cstdint>

#include "workarray/array_access.hpp"

namespace zerin {

struct SpringArrays {
    PassView<double> DQL{"DQL"};
    PassView<double> DU{"DU"};
    PassView<double> DUL{"DUL"};
    PassView<double> ECC{"ECC"};
    PassView<double> ELHIST{"ELHIST"};
    PassView<double> ESKEL{"ESKEL"};
    PassView<std::int32_t> MATYP{"MATYP"};
    PassView<std::int32_t> MELECC{"MELECC"};
    PassView<std::int32_t> MELEX{"MELEX"};
    PassView<std::int32_t> MELGEO{"MELGEO"};
    PassView<std::int32_t> MELLOC{"MELLOC"};
    PassView<std::int32_t> MELMAT{"MELMAT"};
    PassView<std::int32_t> MELMOD{"MELMOD"};
    PassView<std::int32_t> MELNP{"MELNP"};
    PassView<std::int32_t> MELTYP{"MELTYP"};
    PassView<std::int32_t> MFRACT{"MFRACT"};
    PassView<std::int32_t> MJCD{"MJCD"};
    PassView<std::int32_t> MNELNP{"MNELNP"};
    PassView<std::int32_t> MNPC{"MNPC"};
    PassView<std::int32_t> MNPEX{"MNPEX"};
    PassView<std::int32_t> MNT{"MNT"};
    PassView<std::int32_t> MPELHI{"MPELHI"};
    PassView<std::int32_t> MPESEL{"MPESEL"};
    PassView<std::int32_t> MPEVEC{"MPEVEC"};
    PassView<std::int32_t> MPMJCD{"MPMJCD"};
    PassView<std::int32_t> MPMNPC{"MPMNPC"};
    PassView<std::int32_t> MSTRU{"MSTRU"};
    PassView<double> RELPA{"RELPA"};
    PassView<double> RNTRAN{"RNTRAN"};
    PassView<double> TCOORD{"TCOORD"};
    PassView<double> TCRGEO{"TCRGEO"};
    PassView<double> TFLE{"TFLE"};
    PassView<double> TMAPA{"TMAPA"};
    PassView<double> TROT{"TROT"};
    PassView<double> U{"U"};
    PassView<double> UL{"UL"};
    PassView<double> UPL{"UPL"};
};

} // namespace zerin

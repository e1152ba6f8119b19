// The named arrays that the routines of a pass read for every element (the beam element's stiffness
// and forces, the surface search of its hinge positions, the geometry update and corotated frames
// of the element loops, the hinge states of the status update, the tube checks, the mid-element
// values, the fibre beams): one kept view per array, found at its first use and again only after some array
// was booked or released (see PassView), so an array a path never reads is never looked up. A routine that is
// itself called per element keeps one in a named block; one with its own element loop makes one before the
// loop. The list is also laid out with another kind of view (VIEW, made from the array's name) where a
// routine keeps its views under another rule.
#pragma once

#include <cstdint>

#include "workarray/array_access.hpp"

namespace zerin {

template <template <class> class VIEW> struct BeamArraysOf {
    using I32 = std::int32_t;
    VIEW<double> BSO{"BSO"};
    VIEW<double> CLOADI{"CLOADI"};
    VIEW<double> CLOADT{"CLOADT"};
    VIEW<double> CUMDLO{"CUMDLO"};
    VIEW<double> DBSO{"DBSO"};
    VIEW<double> DCUR{"DCUR"};
    VIEW<double> DINIT{"DINIT"};
    VIEW<double> DLOADI{"DLOADI"};
    VIEW<double> DLOADT{"DLOADT"};
    VIEW<double> DQL{"DQL"};
    VIEW<double> DR{"DR"};
    VIEW<double> DREAC{"DREAC"};
    VIEW<double> DRPD{"DRPD"};
    VIEW<double> DU{"DU"};
    VIEW<double> DUI{"DUI"};
    VIEW<double> DUL{"DUL"};
    VIEW<double> DUPL{"DUPL"};
    VIEW<double> DYSO{"DYSO"};
    VIEW<double> ECC{"ECC"};
    VIEW<double> EKH{"EKH"};
    VIEW<double> ELHIST{"ELHIST"};
    VIEW<double> ELSTRA{"ELSTRA"};
    VIEW<double> ESKEL{"ESKEL"};
    VIEW<I32> IEXNP{"IEXNP"};
    VIEW<double> LAMBAC{"LAMBAC"};
    VIEW<double> LAMBDA{"LAMBDA"};
    VIEW<double> LAMINC{"LAMINC"};
    VIEW<I32> MATDEP{"MATDEP"};
    VIEW<I32> MATYP{"MATYP"};
    VIEW<I32> MCHELM{"MCHELM"};
    VIEW<I32> MCYCL{"MCYCL"};
    VIEW<I32> MELACT{"MELACT"};
    VIEW<I32> MELECC{"MELECC"};
    VIEW<I32> MELEX{"MELEX"};
    VIEW<I32> MELFIX{"MELFIX"};
    VIEW<I32> MELGEO{"MELGEO"};
    VIEW<I32> MELGROUT{"MELGROUT"};
    VIEW<I32> MELHIN{"MELHIN"};
    VIEW<I32> MELIMP{"MELIMP"};
    VIEW<I32> MELINT{"MELINT"};
    VIEW<I32> MELLOC{"MELLOC"};
    VIEW<I32> MELMAT{"MELMAT"};
    VIEW<I32> MELMOD{"MELMOD"};
    VIEW<I32> MELNP{"MELNP"};
    VIEW<I32> MELPAS{"MELPAS"};
    VIEW<I32> MELPRS{"MELPRS"};
    VIEW<I32> MELTRANS{"MELTRANS"};
    VIEW<I32> MELTYP{"MELTYP"};
    VIEW<I32> MEXECC{"MEXECC"};
    VIEW<I32> MEXHST{"MEXHST"};
    VIEW<I32> MFRACT{"MFRACT"};
    VIEW<I32> MGETYP{"MGETYP"};
    VIEW<I32> MIMPCT{"MIMPCT"};
    VIEW<I32> MLOTYP{"MLOTYP"};
    VIEW<I32> MMFAIL{"MMFAIL"};
    VIEW<I32> MMFC{"MMFC"};
    VIEW<I32> MMFCO{"MMFCO"};
    VIEW<I32> MNELNP{"MNELNP"};
    VIEW<I32> MNENOD{"MNENOD"};
    VIEW<I32> MNFNP{"MNFNP"};
    VIEW<I32> MNPC{"MNPC"};
    VIEW<I32> MNPEX{"MNPEX"};
    VIEW<I32> MNT{"MNT"};
    VIEW<I32> MPELHI{"MPELHI"};
    VIEW<I32> MPESEL{"MPESEL"};
    VIEW<I32> MPEVEC{"MPEVEC"};
    VIEW<I32> MPMCEQ{"MPMCEQ"};
    VIEW<I32> MPMNPC{"MPMNPC"};
    VIEW<I32> MPSTRA{"MPSTRA"};
    VIEW<I32> MSTRU{"MSTRU"};
    VIEW<I32> MPXTRA{"MPXTRA"};
    VIEW<I32> MTCEQ{"MTCEQ"};
    VIEW<I32> MXAFNP{"MXAFNP"};
    VIEW<I32> NBOUN{"NBOUN"};
    VIEW<double> PRESSI{"PRESSI"};
    VIEW<double> PRESST{"PRESST"};
    VIEW<double> REAC{"REAC"};
    VIEW<double> RELPA{"RELPA"};
    VIEW<double> REXTRA{"REXTRA"};
    VIEW<double> RINDEF{"RINDEF"};
    VIEW<double> RPDIS{"RPDIS"};
    VIEW<double> RSCPAR{"RSCPAR"};
    VIEW<double> TCOORD{"TCOORD"};
    VIEW<double> TCRGEO{"TCRGEO"};
    VIEW<double> TDENT{"TDENT"};
    VIEW<double> TDFLE{"TDFLE"};
    VIEW<double> TEMPI{"TEMPI"};
    VIEW<double> TEMPT{"TEMPT"};
    VIEW<double> TFLE{"TFLE"};
    VIEW<double> TFLPRE{"TFLPRE"};
    VIEW<double> TGEPA{"TGEPA"};
    VIEW<double> THAPA{"THAPA"};
    VIEW<double> TIMHST{"TIMHST"};
    VIEW<double> TIMPCT{"TIMPCT"};
    VIEW<double> TIMPFO{"TIMPFO"};
    VIEW<double> TMAPA{"TMAPA"};
    VIEW<double> TMIDBS{"TMIDBS"};
    VIEW<double> TMIDFO{"TMIDFO"};
    VIEW<double> TMIDPL{"TMIDPL"};
    VIEW<double> TMIDU{"TMIDU"};
    VIEW<double> TMIDYS{"TMIDYS"};
    VIEW<double> TMPDEP{"TMPDEP"};
    VIEW<double> TNROT{"TNROT"};
    VIEW<double> TRLA{"TRLA"};
    VIEW<double> TROT{"TROT"};
    VIEW<double> TROT_INI{"TROT_INI"};
    VIEW<double> TSHPCH{"TSHPCH"};
    VIEW<double> TTCC{"TTCC"};
    VIEW<double> TZYB{"TZYB"};
    VIEW<double> U{"U"};
    VIEW<double> UL{"UL"};
    VIEW<double> ULPRE{"ULPRE"};
    VIEW<double> UPL{"UPL"};
    VIEW<double> URES{"URES"};
    VIEW<double> YLOC{"YLOC"};
    VIEW<double> YSO{"YSO"};
    VIEW<double> ZLOC{"ZLOC"};
};

using BeamArrayViews = BeamArraysOf<PassView>;

} // namespace zerin

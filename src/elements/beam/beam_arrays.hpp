// The named arrays that the routines of a pass read for every element (the beam element's stiffness
// and forces, the surface search of its hinge positions, the geometry update and corotated frames
// of the element loops, the hinge states of the status update, the tube checks, the mid-element
// values): one kept view per array, found at its first use and again only after some array was
// booked or released (see PassView), so an array a path never reads is never looked up. A routine
// that is itself called per element keeps one in a named block; one with its own element loop makes
// one before the loop.
#pragma once

#include <cstdint>

#include "workarray/array_access.hpp"

namespace zerin {

struct BeamArrayViews {
    using I32 = std::int32_t;
    PassView<double> BSO{"BSO"};
    PassView<double> CLOADI{"CLOADI"};
    PassView<double> CLOADT{"CLOADT"};
    PassView<double> CUMDLO{"CUMDLO"};
    PassView<double> DBSO{"DBSO"};
    PassView<double> DCUR{"DCUR"};
    PassView<double> DINIT{"DINIT"};
    PassView<double> DLOADI{"DLOADI"};
    PassView<double> DLOADT{"DLOADT"};
    PassView<double> DQL{"DQL"};
    PassView<double> DR{"DR"};
    PassView<double> DREAC{"DREAC"};
    PassView<double> DRPD{"DRPD"};
    PassView<double> DU{"DU"};
    PassView<double> DUI{"DUI"};
    PassView<double> DUL{"DUL"};
    PassView<double> DUPL{"DUPL"};
    PassView<double> DYSO{"DYSO"};
    PassView<double> ECC{"ECC"};
    PassView<double> EKH{"EKH"};
    PassView<double> ELHIST{"ELHIST"};
    PassView<double> ESKEL{"ESKEL"};
    PassView<I32> IEXNP{"IEXNP"};
    PassView<double> LAMBAC{"LAMBAC"};
    PassView<double> LAMBDA{"LAMBDA"};
    PassView<double> LAMINC{"LAMINC"};
    PassView<I32> MATDEP{"MATDEP"};
    PassView<I32> MCHELM{"MCHELM"};
    PassView<I32> MCYCL{"MCYCL"};
    PassView<I32> MELACT{"MELACT"};
    PassView<I32> MELECC{"MELECC"};
    PassView<I32> MELEX{"MELEX"};
    PassView<I32> MELFIX{"MELFIX"};
    PassView<I32> MELGEO{"MELGEO"};
    PassView<I32> MELGROUT{"MELGROUT"};
    PassView<I32> MELHIN{"MELHIN"};
    PassView<I32> MELIMP{"MELIMP"};
    PassView<I32> MELLOC{"MELLOC"};
    PassView<I32> MELMAT{"MELMAT"};
    PassView<I32> MELMOD{"MELMOD"};
    PassView<I32> MELNP{"MELNP"};
    PassView<I32> MELPAS{"MELPAS"};
    PassView<I32> MELPRS{"MELPRS"};
    PassView<I32> MELTRANS{"MELTRANS"};
    PassView<I32> MELTYP{"MELTYP"};
    PassView<I32> MEXECC{"MEXECC"};
    PassView<I32> MFRACT{"MFRACT"};
    PassView<I32> MGETYP{"MGETYP"};
    PassView<I32> MIMPCT{"MIMPCT"};
    PassView<I32> MLOTYP{"MLOTYP"};
    PassView<I32> MMFAIL{"MMFAIL"};
    PassView<I32> MMFC{"MMFC"};
    PassView<I32> MMFCO{"MMFCO"};
    PassView<I32> MNELNP{"MNELNP"};
    PassView<I32> MNENOD{"MNENOD"};
    PassView<I32> MNFNP{"MNFNP"};
    PassView<I32> MNPC{"MNPC"};
    PassView<I32> MNPEX{"MNPEX"};
    PassView<I32> MNT{"MNT"};
    PassView<I32> MPELHI{"MPELHI"};
    PassView<I32> MPESEL{"MPESEL"};
    PassView<I32> MPEVEC{"MPEVEC"};
    PassView<I32> MPMCEQ{"MPMCEQ"};
    PassView<I32> MPMNPC{"MPMNPC"};
    PassView<I32> MPXTRA{"MPXTRA"};
    PassView<I32> MTCEQ{"MTCEQ"};
    PassView<I32> MXAFNP{"MXAFNP"};
    PassView<I32> NBOUN{"NBOUN"};
    PassView<double> PRESSI{"PRESSI"};
    PassView<double> PRESST{"PRESST"};
    PassView<double> REAC{"REAC"};
    PassView<double> RELPA{"RELPA"};
    PassView<double> REXTRA{"REXTRA"};
    PassView<double> RINDEF{"RINDEF"};
    PassView<double> RPDIS{"RPDIS"};
    PassView<double> RSCPAR{"RSCPAR"};
    PassView<double> TCOORD{"TCOORD"};
    PassView<double> TCRGEO{"TCRGEO"};
    PassView<double> TDENT{"TDENT"};
    PassView<double> TDFLE{"TDFLE"};
    PassView<double> TEMPI{"TEMPI"};
    PassView<double> TEMPT{"TEMPT"};
    PassView<double> TFLE{"TFLE"};
    PassView<double> TGEPA{"TGEPA"};
    PassView<double> THAPA{"THAPA"};
    PassView<double> TIMPCT{"TIMPCT"};
    PassView<double> TIMPFO{"TIMPFO"};
    PassView<double> TMAPA{"TMAPA"};
    PassView<double> TMIDBS{"TMIDBS"};
    PassView<double> TMIDFO{"TMIDFO"};
    PassView<double> TMIDPL{"TMIDPL"};
    PassView<double> TMIDU{"TMIDU"};
    PassView<double> TMIDYS{"TMIDYS"};
    PassView<double> TMPDEP{"TMPDEP"};
    PassView<double> TNROT{"TNROT"};
    PassView<double> TRLA{"TRLA"};
    PassView<double> TROT{"TROT"};
    PassView<double> TROT_INI{"TROT_INI"};
    PassView<double> TSHPCH{"TSHPCH"};
    PassView<double> TTCC{"TTCC"};
    PassView<double> TZYB{"TZYB"};
    PassView<double> U{"U"};
    PassView<double> UL{"UL"};
    PassView<double> UPL{"UPL"};
    PassView<double> URES{"URES"};
    PassView<double> YLOC{"YLOC"};
    PassView<double> YSO{"YSO"};
};

} // namespace zerin

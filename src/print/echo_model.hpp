// The model as the input echo reads it: counts and the first items of the model arrays, gathered
// once by the echo driver from the work space (or filled by hand in tests). Arrays are passed by
// their first item; an array that is not booked is nullptr and is only read when its count says it
// holds data. All indices kept in the arrays are 1-based.
#pragma once

#include <cstdint>

namespace zerin {

/// Counts and arrays of the model that the pages of the input echo print.
struct EchoModel {
    // -- counts --
    int NNP = 0, NEL = 0, NBEAM = 0, NSPRNG = 0, NQUAD = 0, NEL70 = 0, NLDCS = 0, NECC = 0, NGE = 0, NMA = 0;
    int NLDP = 0, NIMPG = 0, NSHPCH = 0, NLCOMB = 0, NCNODS = 0, MXTPEL = 0, MXELNP = 0;
    int MXGEPR = 0, MXZYB = 0, MXMAPR = 0, MXHAPR = 0, MXLSPC = 0, MXCNDS = 0;
    int ISURF1 = 0; // 1: elasto-plastic transition not performed
    // -- nodes --
    const std::int32_t* NPSO = nullptr;   // rank -> internal node (external-number order)
    const std::int32_t* MNPEX = nullptr;  // external node number (-1: generated for a damaged element)
    const double* TCOORD = nullptr;       // x, y, z per node
    const std::int32_t* NBOUN = nullptr;  // six boundary codes per node
    const std::int32_t* MNELNP = nullptr; // connected elements per node
    const std::int32_t* MELNP = nullptr;  // MXELNP connected elements per node
    const std::int32_t* MXAFNP = nullptr; // hinge count per node
    const std::int32_t* MEQN = nullptr;   // six equation numbers per node
    // -- elements --
    const std::int32_t* MELSO = nullptr; // rank -> internal element
    const std::int32_t *MELEX = nullptr, *MELTYP = nullptr, *MELMAT = nullptr, *MELGEO = nullptr;
    const std::int32_t *MELLOC = nullptr, *MELPAS = nullptr, *MELMOD = nullptr;
    const std::int32_t *MPMNPC = nullptr, *MNPC = nullptr, *MELECC = nullptr;
    const std::int32_t *MEXMAT = nullptr, *MEXGEO = nullptr, *MEXLOC = nullptr, *MEXTRA = nullptr;
    const std::int32_t* MEXECC = nullptr;
    const std::int32_t *MELACT = nullptr, *MELGROUT = nullptr, *MELHIN = nullptr, *MELIMP = nullptr;
    const std::int32_t *MELTRANS = nullptr, *MLOCNMAS = nullptr;
    const double* TROT = nullptr; // 3 x 3 per element, by columns
    const double* ECC = nullptr;  // nine words per eccentricity
    // -- imperfections, linear dependencies --
    const std::int32_t *MEXIMP = nullptr, *MIMPTY = nullptr;
    const double* TIMPER = nullptr;                         // five reals per group
    const std::int32_t* MTCEQ = nullptr;                    // eight integers per dependency
    const std::int32_t *MPMCEQ = nullptr, *MMCEQ = nullptr; // constraint equations
    // -- sections, materials, ship curves --
    const std::int32_t *MGESOR = nullptr, *MGETYP = nullptr;
    const double *TGEPA = nullptr, *TZYB = nullptr;
    const std::int32_t *MASORT = nullptr, *MATYP = nullptr;
    const double *TMAPA = nullptr, *THAPA = nullptr, *FRACPA = nullptr;
    const double* TZERRA = nullptr; // user fracture records of MXCNTP reals
    int MXCNTP = 0;
    const std::int32_t *MSHPSO = nullptr, *MEXSHP = nullptr;
    const double* TSHPCH = nullptr; // five reals per curve
    // -- input loads --
    const double *GLOADI = nullptr, *CLOADI = nullptr, *DLOADI = nullptr, *TEMPI = nullptr;
    const std::int32_t* MIMPCT = nullptr; // three integers per load case, from block 0
    const double* TIMPCT = nullptr;       // seven reals per load case, from block 0
};

} // namespace zerin

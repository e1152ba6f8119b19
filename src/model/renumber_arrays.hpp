// The counts and arrays of the model that the profile-reducing node renumbering permutes or maps,
// shared by the renumbering and the model phase that hands them over.
#pragma once

namespace zerin {

/// The counts of the renumbering.
struct RenumberCounts {
    int NNP;    // nodes
    int MXELNP; // words per node of MELNP
    int NLDCS;  // load cases (CLOADI holds NLDCS+1 blocks)
    int NEL;    // elements
    int NLDP;   // linear dependencies (rows of MTCEQ)
    int NCNODS; // control-node pairs in MCNODI
    int NMASS;  // entries of MPMASS
};
/// The model arrays the renumbering permutes (node-ordered) or maps (node references), each from its
/// first word.
struct RenumberArrays {
    int* MNPC;         // inout element nodes: mapped
    const int* MPMNPC; // in    first word of each element in MNPC (NEL+1 words)
    int* MNPEX;        // inout external node numbers, 1 per node
    int* MXAFNP;       // inout 1 per node
    int* MNELNP;       // inout elements at each node
    int* MELNP;        // inout MXELNP words per node
    int* NPSO;         // inout 1 per node
    int* NBOUN;        // inout 6 words per node
    int* MTCEQ;        // inout 8 words per dependency; word 1 the slave node, word 2 the master element
    int* MCNODI;       // inout NCNODS pairs (node, dof)
    int* MPMASS;       // inout NMASS node numbers
    int* NDTRAN;       // inout 1 per node
    double* TCOORD;    // inout 3 per node
    double* CLOADI;    // inout 6 per node, NLDCS+1 blocks of 6*NNP
    double* TNMASS;    // inout 6 per node (permuted when NMASS > 0)
};
} // namespace zerin

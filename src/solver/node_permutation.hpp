// Renumbering of the model's nodes after input: OPTNOD finds a profile-reducing node order and, when
// it makes the node profile strictly smaller, permutes every node-ordered array and maps every
// stored node reference through it. External numbers (MNPEX) move with their nodes, so input and
// output keep the user's numbers. NEWNUM(n) / MOPTNP(n) is the new number of old node n.
#pragma once

#include "model/renumber_arrays.hpp"

namespace zerin {

/// The connectivity as it was before joint and shell expansion (copies taken by the model phase).
/// Null pointers: the copies do not exist and are left alone.
struct PreExpansionNodes {
    int NEL0 = 0;            // elements of the copies (MPMNPC_0 has NEL0+1 words)
    int* MNPC_0 = nullptr;   // element nodes: mapped through the new numbers
    int* MPMNPC_0 = nullptr; // element pointers: read only
    int* MNELNP_0 = nullptr; // elements per node, 1 word per node: permuted
    int* MELNP_0 = nullptr;  // elements of each node, MXELNP words per node: permuted
};

/// Reorders an integer array of NW words per node: node i's block moves to block NEWNUM(i).
void PRMNDI(int NW, int NNOD, const int* NEWNUM,
            int* IA,             // inout NW*NNOD words
            int* IWORK,          // ws    NW*NNOD words
            int LPU, int& IERR); // out 0
/// PRMNDI for an array of double-precision reals.
void PRMNDR(int NW, int NNOD, const int* NEWNUM, double* A,
            double* WORK, // ws NW*NNOD words
            int LPU, int& IERR);
/// PRMNDR for NB consecutive blocks of NW*NNOD reals, each block reordered by itself.
void PRMNDB(int NW, int NNOD, int NB, const int* NEWNUM, double* A,
            double* WORK, // ws NW*NNOD*NB words
            int LPU, int& IERR);
/// LIST(i) := NEWNUM(LIST(i)), i = 1..N; entries below 1 stay as they are.
void RENNOD(int NNOD, // in  not read
            int N, int* LIST, const int* NEWNUM,
            int LPU,    // in  not read
            int& IERR); // out 0
/// Permutes a 1-word-per-node array and maps the entries above 0 of LIST(1..N) through NEWNUM.
void RENARR(int NNOD, const int* NEWNUM,
            int* IWORK, // ws   NNOD words
            int* IA,    // inout NNOD words, node-ordered
            int* LIST, int N,
            int LPU,   // in  not read
            int IDUM); // in  not read
/// Maps the first two words (the two end nodes) of N rows of NW words through NEWNUM; entries
/// below 1 stay as they are.
void RENCON(int N, int NW, int* TABLE, const int* NEWNUM, int IDUM1, int IDUM2);
/// Profile-reducing renumbering of the model's nodes after input, applied only when it helps.
void OPTNOD(const RenumberCounts& N, // in    counts
            const RenumberArrays& A, // inout the arrays that follow the new order
            int* MSCRA,              // ws    integer scratch
            int& LMSCRA,             // inout available; out used (unchanged)
            double* TSCRA,           // ws    real scratch
            int& LTSCRA,             // inout available; out 6*NNP*(NLDCS+1)
            int* MOPTNP,             // out   new number of each node (identity when not applied)
            int LPU,                 // in    listing unit
            int& IERR,               // out   -1 on failure; nothing is then permuted
            const PreExpansionNodes* PRE = nullptr); // in    the pre-expansion copies, when they exist

} // namespace zerin

// Node numbers held inside record data follow the profile-reducing renumbering of the nodes: the
// nodes of the prescribed-motion entries and the joint nodes of the joint connection records.
#pragma once

#include <cstdint>

#include "platform/views.hpp"

namespace zerin {

/// Replaces the node of every prescribed-motion entry of load cases 1..NLDCS by its new number
/// MOPTNP(node), stored as a real.
void PDiOPT(Ref1<const std::int32_t> MPMPPD, // in    NLDCS + 1 first entries per case
            Ref1<const std::int32_t> MPPRDI, // in    first word in PREDIS per entry
            Ref1<double> PREDIS,             // inout entries: node, code, values
            int NLDCS,                       // in    load cases
            int NNP,                         // in    nodes: every stored number lies in 1..NNP
            Ref1<const std::int32_t> MOPTNP, // in    new number of each node
            int LPU,                         // in    listing unit (not used)
            int& IERR);                      // inout error flag (not used)
/// IERR := 0; replaces word 2 (the joint node) of each of the NCONCT connection records of MJCD by
/// its new number MOPTNP(node).
void REMJCD(int NNP,                         // in    nodes: every stored number lies in 1..NNP
            int NCONCT,                      // in    connections
            Ref1<std::int32_t> MJCD,         // inout connection records
            Ref1<const std::int32_t> MPMJCD, // in    first word of each record
            Ref1<const std::int32_t> MOPTNP, // in    new number of each node
            int LPU,                         // in    listing unit (not used)
            int& IERR);                      // out   error flag
} // namespace zerin

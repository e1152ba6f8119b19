// Element groups: the GROUPDEF and GROUPNOD records into the group arrays (after the SESAM sets and
// before the group names of the input text), the search of a group by its ID, the node list of an
// element list, and the four conversions that every record processor uses to turn a list of
// element, material, geometry or group IDs into internal element numbers.
//
// Group g owns MEGR(MPMEGR(g) .. MPMEGR(g+1)-1) (its elements), MMGRUP(MPMGRP(g) .. MPMGRP(g+1)-1)
// (its definition: ID, kind, the kind's values; the set number of a set group; empty for the groups
// made before the group records) and MMGNOD(MPGNOD(g) .. MPGNOD(g+1)-1) (its nodes). Names are 40
// characters, one per word, in the slot of MXICEGPR words at (g-1)*MXICEGPR+1 of ICGRUP and ICEGR.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// The group arrays and the room booked for them.
struct GroupArrays {
    std::int32_t* MPMGRP = nullptr; // MXGRUP+1 starts of the definition lists
    std::int32_t* MMGRUP = nullptr; // definition lists
    std::int32_t* ICGRUP = nullptr; // generated labels
    std::int32_t* ICEGR = nullptr;  // display names
    std::int32_t* MPGNOD = nullptr; // MXGRUP+1 starts of the node lists
    std::int32_t* MMGNOD = nullptr; // node lists
    std::int32_t* MPMEGR = nullptr; // MXGRUP+1 starts of the element lists
    std::int32_t* MEGR = nullptr;   // element lists
    std::int64_t MXGRUP = 0, NwMEGR = 0, NwMMGRUP = 0, NwMMGNOD = 0; // room of the arrays above
    int MXICEGPR = 40;                                               // words per name slot
};

/// The element, node, material and geometry tables the group records refer to.
struct ElementTables {
    int NNP = 0, NEL = 0, NMA = 0, NGE = 0;
    const std::int32_t* MNPEX = nullptr;  // external node numbers
    const std::int32_t* MELEX = nullptr;  // external element numbers
    const std::int32_t* MEXMAT = nullptr; // external material numbers
    const std::int32_t* MEXGEO = nullptr; // external geometry numbers
    std::int32_t* MELMAT = nullptr;       // material index per element
    std::int32_t* MELGEO = nullptr;       // geometry index per element
    const std::int32_t* MNPC = nullptr;   // element node lists
    const std::int32_t* MPMNPC = nullptr; // NEL+1 starts of the node lists
};

/// Two empty lines, "   Error during read of \"KEYWORD\" input " (keyword padded to 8), then DETAIL.
void quoted_read_error(int LPU, std::string_view KEYWORD, const std::string& DETAIL);
/// A detail line: TEXT and VALUE right-aligned in 10 columns.
std::string detail_line(std::string_view TEXT, std::int64_t VALUE);
/// The text of name slot G (MXICEGPR words from (G-1)*MXICEGPR+1, one character per word).
std::string name_slot(const std::int32_t* IC, int MXICEGPR, int G);
/// Clears name slot G and writes the first MXICEGPR characters of TEXT into it.
void set_name_slot(std::int32_t* IC, int MXICEGPR, int G, std::string_view TEXT);

/// Index of the first group among 1 .. N whose definition list is not empty and begins with ID; 0
/// when none, or when ID is 0 or negative.
int Get_Group02(int ID, const std::int32_t* MPMGRP, const std::int32_t* MMGRUP, int N);
/// Appends to NODES (count NOUT, set to 0 first) the distinct nodes of the K elements of ELEMS, in
/// element order and connectivity order. No room beyond MXOUT nodes: IERR := -1 (no message).
void Grup_MemList(int K, const std::int32_t* ELEMS, int& NOUT, std::int32_t* NODES, std::int64_t MXOUT,
                  const std::int32_t* MNPC, const std::int32_t* MPMNPC, int LPU, int& IERR);

/// The elements with the N element IDs of VALUES (duplicates kept); N = 0: every element. A bad ID
/// or no room in OUTLIST (MXOUT) writes the conversion's lines and IERR := -1.
void Pro_Elm2ElmNo(const double* VALUES, int N, std::string_view KEYWORD, const std::int32_t* MELEX, int NEL,
                   int& NOUT, std::int32_t* OUTLIST, int MXOUT, int LPU, int& IERR);
/// The elements of the N material IDs, each in element order; N = 0: every element.
void Pro_Mat2ElmNo(const double* VALUES, int N, std::string_view KEYWORD, const std::int32_t* MEXMAT,
                   const std::int32_t* MELMAT, int NMA, int NEL, int& NOUT, std::int32_t* OUTLIST, int MXOUT,
                   int LPU, int& IERR);
/// The elements of the N geometry IDs, each in element order; N = 0: every element.
void Pro_Geo2ElmNo(const double* VALUES, int N, std::string_view KEYWORD, const std::int32_t* MEXGEO,
                   const std::int32_t* MELGEO, int NGE, int NEL, int& NOUT, std::int32_t* OUTLIST, int MXOUT,
                   int LPU, int& IERR);
/// The distinct elements of the groups of the N group IDs (the last group with each ID); N = 0: the
/// distinct elements of all groups. NELGRP <= 0: an empty list.
void Pro_Grup2ElmNo(const double* VALUES, int N, std::string_view KEYWORD, const GroupArrays& G, int NELGRP,
                    int& NOUT, std::int32_t* OUTLIST, int MXOUT, int LPU, int& IERR);

/// Builds every group: the SESAM sets (text of the input files ICFILE re-read on LRUFEM), the
/// GROUPDEF records, the node lists with the GROUPNOD records, and the group names. NELGRP in: the
/// groups that exist already; out: all groups. The first fault ends it with IERR := -1.
void Pro_Grup(const RecordStore& S, int nSesSet, const std::int32_t* ICFILE, int LRUFEM, const GroupArrays& G,
              const ElementTables& T, int& NELGRP, int LPU, int& IERR);

/// The group arrays of the model phase, with the room of their bookings.
GroupArrays group_arrays(const ModelPhase& M);
/// The element, node, material and geometry tables of the model phase.
ElementTables element_tables(const ModelPhase& M);

/// This family's part of the model phase's routine table.
std::vector<InpproService> group_routines();

} // namespace zerin

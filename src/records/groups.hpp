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
    Ref1<std::int32_t> MPMGRP; // MXGRUP+1 starts of the definition lists
    Ref1<std::int32_t> MMGRUP; // definition lists
    Ref1<std::int32_t> ICGRUP; // generated labels
    Ref1<std::int32_t> ICEGR;  // display names
    Ref1<std::int32_t> MPGNOD; // MXGRUP+1 starts of the node lists
    Ref1<std::int32_t> MMGNOD; // node lists
    Ref1<std::int32_t> MPMEGR; // MXGRUP+1 starts of the element lists
    Ref1<std::int32_t> MEGR;   // element lists
    std::int64_t MXGRUP = 0, NwMEGR = 0, NwMMGRUP = 0, NwMMGNOD = 0; // room of the arrays above
    int MXICEGPR = 40;                                               // words per name slot
};

/// The element, node, material and geometry tables the group records refer to.
struct ElementTables {
    int NNP = 0, NEL = 0, NMA = 0, NGE = 0;
    Ref1<const std::int32_t> MNPEX;  // external node numbers
    Ref1<const std::int32_t> MELEX;  // external element numbers
    Ref1<const std::int32_t> MEXMAT; // external material numbers
    Ref1<const std::int32_t> MEXGEO; // external geometry numbers
    Ref1<std::int32_t> MELMAT;       // material index per element
    Ref1<std::int32_t> MELGEO;       // geometry index per element
    Ref1<const std::int32_t> MNPC;   // element node lists
    Ref1<const std::int32_t> MPMNPC; // NEL+1 starts of the node lists
};

/// Two empty lines, "   Error during read of \"KEYWORD\" input " (keyword padded to 8), then DETAIL.
void quoted_read_error(int LPU, std::string_view KEYWORD, const std::string& DETAIL);
/// A detail line: TEXT and VALUE right-aligned in 10 columns.
std::string detail_line(std::string_view TEXT, std::int64_t VALUE);
/// The text of name slot G (MXICEGPR words from (G-1)*MXICEGPR+1, one character per word).
std::string name_slot(const std::int32_t* IC, int MXICEGPR, int G);
/// Clears name slot G and writes the first MXICEGPR characters of TEXT into it.
void set_name_slot(std::int32_t* IC, int MXICEGPR, int G, std::string_view TEXT);
/// name_slot and set_name_slot over a view, which must hold slot G.
inline std::string name_slot(Ref1<const std::int32_t> IC, int MXICEGPR, int G) {
    return name_slot(view_head(IC, static_cast<std::int64_t>(MXICEGPR) * G), MXICEGPR, G);
}
inline void set_name_slot(Ref1<std::int32_t> IC, int MXICEGPR, int G, std::string_view TEXT) {
    set_name_slot(view_head(IC, static_cast<std::int64_t>(MXICEGPR) * G), MXICEGPR, G, TEXT);
}

/// Index of the first group among 1 .. N whose definition list is not empty and begins with ID; 0
/// when none, or when ID is 0 or negative.
int Get_Group02(int ID, const std::int32_t* MPMGRP, const std::int32_t* MMGRUP, int N);
/// Get_Group02 over views: MPMGRP must hold the N + 1 starts.
inline int Get_Group02(int ID, Ref1<const std::int32_t> MPMGRP, Ref1<const std::int32_t> MMGRUP, int N) {
    return Get_Group02(ID, view_head(MPMGRP, N + 1), MMGRUP.data(), N);
}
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

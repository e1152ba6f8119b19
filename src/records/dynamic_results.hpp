// The dynamic-result channels: the time series of node, element and global results that a dynamic
// analysis writes to the ".dyn" file. CNTSTP sizes the series from the load-control blocks,
// DynRes_Pack the number of steps buffered per channel, DynRes_Read turns the DYNRES_N, DYNRES_E and
// DYNRES_G records into channel definitions and ProDynRes4 adds the force channels of the braces of
// the fatigue joints. A channel definition is a run of words of MDYNR found through the position
// array MPDYNR (MPDYNR(1) = 1):
//   node    1, type, external node, internal node, degree of freedom
//           (type 4 also: external and internal second node, value 5 of the record)
//   element 2, type, external element, internal element, element end, force component
//           (with a reference element: its internal number)
//   global  3, type
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// Number of load steps of the load-control blocks (10 reals each, at most NROW): the sum over the
/// blocks, while a block's time T is at least 1e-20, of the nearest integer of T / D with D its
/// increment. An increment below 1e-35 writes its line on the screen and ends the run (RunAbort).
int CNTSTP(const double* CTRLOA, // in    load-control blocks
           int NROW);            // in    blocks held
/// Steps buffered per channel in a channel work space of W free words: 8 (W - 4 NGE MXGEPR) / 10
/// divided by NDYNRES + 1, rounded down to a multiple of 1000, 100 or 10 above those values. May
/// be below 1 when the space is too small; the caller must then fail.
int DynRes_Pack(std::int64_t W, // in    free words of the channel work space
                int NGE,        // in    geometries
                int MXGEPR,     // in    words per geometry
                int NDYNRES);   // in    channels booked
/// Appends the channels of every DYNRES_N, then DYNRES_E, then DYNRES_G record to MPDYNR/MDYNR
/// after the COUNT channels there (MPDYNR(1) = 1 is set when COUNT is 0); COUNT := channels in all,
/// NODYNVIZ := 1 when a DYNRES_G record has type -1, else 0. More
/// channels than NBOOKED or more words than NWMDYNR fail before anything is written past them.
/// IERR := -1 at the first fault; channels made before it stay.
void DynRes_Read(const RecordStore& S,               // in    record store
                 int NNP,                            // in    nodes
                 const std::int32_t* MNPEX,          // in    external node numbers
                 int NEL,                            // in    elements
                 const std::int32_t* MELEX,          // in    external element numbers
                 const std::int32_t* MELTYP,         // in    element types
                 int NBOOKED,                        // in    channels booked (MPDYNR has NBOOKED + 1 words)
                 int NWMDYNR,                        // in    words of MDYNR
                 std::int32_t* MPDYNR,               // inout positions of the channels in MDYNR
                 std::int32_t* MDYNR,                // out   channel definitions
                 int& COUNT,                         // out   channels made
                 int& NODYNVIZ,                      // out   1: no dynamic visualisation
                 const ModelPhaseServices& SERVICES, // in the multi-force channels (type 12)
                 int LPU,                            // in    listing unit
                 int& IERR);                         // inout error flag
/// Appends, for every joint connection c = 1..NCONNECT (joint node word 2, brace element word 3 of
/// its MJCD record), three element channels of type 2 at the brace end that holds the joint node,
/// components 1, 5 and 6. Limits and faults as DynRes_Read.
void ProDynRes4(int NCONNECT,               // in    joint connections
                const std::int32_t* MPMJCD, // in    positions of the connection records in MJCD
                const std::int32_t* MJCD,   // in    connection records
                const std::int32_t* MELEX,  // in    external element numbers
                const std::int32_t* MNPC,   // in    element nodes
                const std::int32_t* MPMNPC, // in    positions of the element nodes
                int NBOOKED,                // in    channels booked
                int NWMDYNR,                // in    words of MDYNR
                std::int32_t* MPDYNR,       // inout positions of the channels
                std::int32_t* MDYNR,        // inout channel definitions
                int& COUNT,                 // inout channels made
                int LPU,                    // in    listing unit
                int& IERR);                 // inout error flag

/// The arrays of the channel work space in the order of their numbers (30 list positions).
const std::string_view* dynres_array_names();
/// Number of list positions of the channel work space.
inline constexpr int kDynResArrays = 30;

/// Sets up the channel work space in RWDYNR and the dynamic-result file: books MSTRU, MPDYNR, MDYNR,
/// ICDYNR and the series buffer DYNRES, copies the model arrays the channels need when multi-force
/// channels or fatigue joints exist, makes the brace channels of the fatigue joints (ProDynRes4)
/// and the channels of the records (ProDynRes2). NDYNRES := the channels made. IERR := -1 on a
/// fault, after "*** ERROR IN ProDynRes3 ***".
/// The model the channels are made of.
struct ChannelModel {
    const std::int32_t* ICRPRE = nullptr; // run prefix, 256 characters one per word
    int NNP = 0;                          // nodes
    int NEL = 0;                          // elements
    const std::int32_t* MNPEX = nullptr;  // external node numbers
    const std::int32_t* MELEX = nullptr;  // external element numbers
    const std::int32_t* MNPC = nullptr;   // element nodes
    const std::int32_t* MPMNPC = nullptr; // positions of the element nodes
    const std::int32_t* MELTYP = nullptr; // element types
    std::int32_t* IWFAT = nullptr;        // fatigue joint work space (NFATNP >= 1)
    int NFATNP = 0;                       // fatigue joints
    std::int32_t* IW = nullptr;           // main work array (arrays to copy)
};
/// The channel work space and the file it goes to.
struct ChannelSpace {
    double* RWDYNR = nullptr; // out the channel work space
    int NWRWDYNR = 0;         // length of RWDYNR in 4-byte words
    int NWMDYNR = 0;          // words of the channel definitions
    int MXDRST = 0;           // series length
    int LPUDYN = 0;           // unit of the dynamic-result file
};
void ProDynRes3(const RecordStore& S,               // in    record store
                const ChannelModel& M,              // in
                const ChannelSpace& W,              // in
                int& NDYNRES,                       // inout channels booked; out channels made
                int& NODYNVIZ,                      // out   1: no dynamic visualisation
                const ModelPhaseServices& SERVICES, // in   label and multi-force channel services
                int LPU,                            // in    listing unit
                int& IERR);                         // inout error flag
/// The channels of the records in the work space IWD after the COUNT channels made before, then the file
/// "<prefix>.dyn" with the channel labels, the work space's named values and its structure arrays. IERR := -1
/// on a fault.
void ProDynRes2(const RecordStore& S, const std::int32_t* ICRPRE, int NNP, int NEL, const std::int32_t* MNPEX,
                const std::int32_t* MELEX, const std::int32_t* MELTYP, std::int32_t* IWD, int MXDRST,
                int NDRPACK, int& NODYNVIZ, int LPUDYN, const ModelPhaseServices& SERVICES, int LPU,
                int& IERR);

/// This family's part of the model phase's routine table.
std::vector<InpproService> dynamic_result_routines();

} // namespace zerin

// The counting pass: walks the stored input records once, before any model array exists, and sets
// every count and capacity that the array catalogue needs, in SIZCTL and MAXDIM and as named values
// of the structure record. Record stores and positions are 1-based, in reals; index arrays have one
// word per identifier number. Stored values used as integers are read through the record cursor: a
// value that is NaN or beyond 32 bits is an input error naming the record, and the pass fails.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zerin {

class RecordCursor;

/// Removes KEYWORD from the index: its count and first-record position become 0. Returns 0, or
/// the lookup's error value after a report on LPU.
int DELIDX(std::string_view KEYWORD, std::int32_t* IDNOCC, std::int32_t* IDFRST, int LPU);
/// Today's date as year*10000 + month*100 + day.
int ITIM22();
/// Writes "*ERROR* in routine NAME", TEXT and "Illegal value     =" IVALUE; counts no error.
void ILLVAL(std::string_view NAME, std::string_view TEXT, int IVALUE, int LPU);
/// Writes "*ERROR* in routine NAME", TEXT and "Illegal value     =" RVALUE in 1PE12.4 (one digit
/// before the point, so 1E-3 reads "  1.0000E-03"); counts no error. TEXT is written as given.
void ILLVLR(std::string_view NAME, std::string_view TEXT, double RVALUE, int LPU);
/// Words and channels of a DYNRES_E record whose first value is 12 (one channel set per digit of
/// its dof code); IERR := -1 for any other first value or a value that is no integer.
void DynRes_Mult01(RecordCursor& REC, // in  cursor standing on the record
                   int& NWORDS,       // out words
                   int& NCHAN,        // out channels
                   int LPU,           // in  listing unit
                   int& IERR);        // out 0 or -1
/// Answers of later subsystems that the counting pass asks for: the words of special data of the
/// load records and the "SIZE" message of the element result-channel groups. The driver's table
/// names the program's routines; an entry nobody filled is an internal fault.
struct CountingServices {
    using ChannelGroup = void (*)(std::int32_t* ICERES, const std::int32_t* MPERES, std::string_view MSG,
                                  int& NCOUNT, int LPU, int& IERR);
    int (*LOASIZ)(const double* RW, int ISTART, int LPU, const std::int32_t* LOAUNT, int& IERR) = nullptr;
    int (*LoaSiz_Wind)(const double* RW, const std::int32_t* ICFILE, int ISTART, int LPU,
                       const std::int32_t* LOAUNT, int& IERR) = nullptr;
    int (*LoaSiz_Ice)(const double* RW, int ISTART, int LPU, int& IERR) = nullptr;
    ChannelGroup LOA_2001 = nullptr;   // rotor-blade channels
    ChannelGroup DMP_2001 = nullptr;   // damper power channels
    ChannelGroup CTR_2001 = nullptr;   // controlled-spring force channels
    ChannelGroup LOA_3002 = nullptr;   // ice-load channels
    ChannelGroup ICEres_Zer = nullptr; // dent-depth channel
};

/// Counting pass: sets the counts and capacities of the model from the stored input records.
/// IERR stays 0 on success and becomes -1 on failure.
void PROPAR(std::int32_t* IDNOCC,              // inout records per identifier (ELASTIC removed)
            std::int32_t* IDFRST,              // inout first record per identifier
            const std::int32_t* IDLAST,        // in    last record per identifier
            std::int32_t* MSTRU,               // inout structure record
            std::int32_t* IW,                  // in    work space, integer view
            double* RW,                        // in    work space, real view (the record store)
            int ISTART,                        // in    first stored record, 1-based, in reals
            int& IERR,                         // out   0 or -1
            const CountingServices& SERVICES); // in the sizing routines of later subsystems
/// Default of ITERSKIP after the record processors: 9 with shells (of the model or of shell
/// sub-models), nonlinear piles or line springs when no ITERSKIP record gave a value.
void ITSKDF(std::int32_t* MSTRU, int LPU, int& IERR);

/// Stores a 64-bit size as a 32-bit count; above INT32_MAX reports NAME on LPU and decreases IERR.
std::int32_t size32(std::int64_t VALUE, std::string_view NAME, std::string_view ROUTINE, int LPU, int& IERR);

} // namespace zerin

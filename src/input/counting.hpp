// The counting pass: walks the stored input records once, before any model array exists, and sets
// every count and capacity that the array catalogue needs, in SIZCTL and MAXDIM and as named values
// of the structure record. Record stores and positions are 1-based, in reals; index arrays have one
// word per identifier number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zerin {

/// Removes KEYWORD from the index: its count and first-record position become 0. Returns 0, or
/// the lookup's error value after a report on LPU.
int DELIDX(std::string_view KEYWORD, std::int32_t* IDNOCC, std::int32_t* IDFRST, int LPU);
/// Today's date as year*10000 + month*100 + day.
int ITIM22();
/// Writes "*ERROR* in routine NAME", TEXT and "Illegal value     =" IVALUE; counts no error.
void ILLVAL(std::string_view NAME, std::string_view TEXT, int IVALUE, int LPU);
/// Words and channels of a DYNRES_E record whose first value is 12 (one channel set per digit of
/// its dof code); IERR := -1 for any other first value.
void DynRes_Mult01(const double* REC, // in  the record's values x1..xn (REC[0] = x1)
                   int N,             // in  n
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
/// Default of ITERSKIP after the record processors: 9 with shells, nonlinear piles or line
/// springs when no ITERSKIP record gave a value.
void ITSKDF(std::int32_t* MSTRU, int LPU, int& IERR);

/// Nearest integer of a stored real (halves away from zero), saturated to 32 bits.
std::int32_t knint(double X);
/// Integer value of value K (1-based) of the record at IPOS; 0 when the record has fewer values.
std::int32_t recint(const double* RW, int IPOS, int K);
/// Value K (1-based) of the record at IPOS; 0.0 when the record has fewer values.
double recval(const double* RW, int IPOS, int K);
/// Value count n of the record at IPOS.
int reccnt(const double* RW, int IPOS);
/// Identifier number of the record at IPOS.
int recid(const double* RW, int IPOS);
/// Identifier number of an 8-character keyword (0 when it is not in the table).
int idnum(std::string_view KEYWORD);
/// Calls F(position, identifier, n) for every stored record from ISTART up to identifier 0.
template <class F> void walk_all(const double* RW, int ISTART, F f) {
    for (int p = ISTART; p > 0 && recid(RW, p) != 0; p += reccnt(RW, p) + 2)
        f(p, recid(RW, p), reccnt(RW, p));
}
/// Next record of identifier ID after IPOS (from the first when 0); IPOS := 0 when none.
void next_of_id(int ID, const std::int32_t* IDFRST, const std::int32_t* IDLAST, const double* RW, int& IPOS);
/// Calls F(position, n) for every record of KEYWORD in store order.
template <class F>
void walk_id(std::string_view KEYWORD, const std::int32_t* IDFRST, const std::int32_t* IDLAST,
             const double* RW, F f) {
    const int id = idnum(KEYWORD);
    if (id <= 0) return;
    for (int p = 0;;) {
        next_of_id(id, IDFRST, IDLAST, RW, p);
        if (p <= 0) return;
        f(p, reccnt(RW, p));
    }
}
/// Writes an empty line and "  *** ERROR IN NAME ***" to LPU.
void error_line(int LPU, std::string_view NAME);
/// Stores a 64-bit size as a 32-bit count; above INT32_MAX reports NAME on LPU and decreases IERR.
std::int32_t size32(std::int64_t VALUE, std::string_view NAME, std::string_view ROUTINE, int LPU, int& IERR);

} // namespace zerin

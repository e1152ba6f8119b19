// Start-up banners: the two screen banners and the listing banner of a run, the three edition
// banners they may hand over to, the one-line motto, and the program labels of the run text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zerin {

/// Program label NUMBER (1..6; any other value gives label 1), 15 characters.
std::string program_label(int NUMBER);

/// Writes the banner of MODE (0 first screen, 1 second screen, 2 listing) on LUN, or hands over
/// to the edition banner that the named values KIIDPROG and KIIPOS7 of MSTRU select.
void HEADIN(int MODE,                  // in    0, 1 or 2; any other mode writes nothing
            int LUN,                   // in    unit
            std::string_view RELEASE,  // in    release text, 8 characters
            std::string_view VERSION,  // in    version text, 3 characters
            const std::int32_t* IDATE, // in    8 words, one character each (YY-MM-DD)
            const std::int32_t* ITIME, // in    8 words, one character each (HH:MM:SS)
            std::int32_t* MSTRU);      // inout structure record (edition values)
/// Kolve edition banner; records IKOLVE and ICFORH (RELEASE and VERSION are not used).
void BANKLV(int MODE, int LUN, std::string_view RELEASE, std::string_view VERSION, const std::int32_t* IDATE,
            const std::int32_t* ITIME, std::int32_t* MSTRU);
/// Penthorn edition banner; records ICFORH.
void BANPEN(int MODE, int LUN, std::string_view RELEASE, std::string_view VERSION, const std::int32_t* IDATE,
            const std::int32_t* ITIME, std::int32_t* MSTRU);
/// Wind-turbine edition banner; records IKOLVE and ICFORH.
void BANWTA(int MODE, int LUN, std::string_view RELEASE, std::string_view VERSION, const std::int32_t* IDATE,
            const std::int32_t* ITIME, std::int32_t* MSTRU);
/// Writes the motto of the current second as a status line on LUN; IERR := 0.
void WRMESS(int LUN, int& IERR);
/// The motto line of second ISEC (index ISEC mod 10), 40 characters.
std::string motto_line(int ISEC);

} // namespace zerin

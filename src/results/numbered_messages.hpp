// Numbered warnings and errors of the result storage: one message of a fixed catalogue, framed by a
// warning or error header and, for errors, by the line naming the detecting routine and label.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace zerin {

/// Writes message |NUMBER| of the catalogue on LUNIT: a warning for NUMBER > 0, an error (with the
/// routine line) for NUMBER < 0; nothing when NUMBER is 0 or LUNIT is not positive. The items are
/// TEXT, I1 and I2 (I2(1..I1) for the messages that list I1 values of I2).
void NPMERR(std::string_view NAME,            // in  detecting routine
            int NUMBER,                       // in  signed message number
            int I1,                           // in  first integer item (or the count of I2 values)
            std::span<const std::int32_t> I2, // in  second integer item, or the I1 values
            std::string_view TEXT,            // in  text item
            int LABEL,                        // in  label near the detection; 0 = none
            int LUNIT);                       // in  unit
/// NPMERR with a single integer I2.
void NPMERR(std::string_view NAME, int NUMBER, int I1, int I2, std::string_view TEXT, int LABEL, int LUNIT);

/// The storage routines' failure: message 48 ("TEXT failed") from routine NAME at LABEL, error
/// word := -48.
void storage_failed(std::string_view NAME, std::string_view TEXT, int LABEL, int LUNIT, int& IERR);

} // namespace zerin

// The predefined list of array names of the main work array: an array's number is its position
// in the list (11 to 475); positions 1 to 10, 134 and 476 to 480 are blank. The book-keeping
// arrays NUMRAF, KEYRAF and IARRNM take the numbers 481, 482 and 483 after the list.
#pragma once

#include <string_view>

namespace zerin {

/// Number of positions of the predefined list.
inline constexpr int kArrayListLength = 480;

/// One array of the predefined list.
struct ArrayNameEntry {
    int number;            // array number, 11..475
    std::string_view name; // up to 8 characters
};

/// The named arrays of the predefined list, by ascending number.
extern const ArrayNameEntry kArrayNames[464];

/// The list by position: element k-1 holds the name of array number k ("" for a blank position).
const std::string_view* ARRAY_NAME_LIST();

} // namespace zerin

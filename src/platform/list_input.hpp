// List-directed reading of real numbers from a numbered unit: values separated by blanks, commas
// and line ends; "r*c" stands for r copies of c; an empty value (two commas, or "r*" alone) leaves
// its item as it was; "/" ends the list and leaves the items after it as they were.
#pragma once

#include <cstdint>
#include <string>

namespace zerin {

/// What a list-directed read found.
struct ListRead {
    enum Status { Ok, NoFile, TooFew, NotANumber };
    Status status = Ok;
    int count = 0;    // items taken (values and empty values) before the end or the fault
    std::string word; // the word that is not a number
};

/// Reads the N reals V(1..N) from unit LUN (a unit never opened reads an existing "fort.LUN").
ListRead read_list_reals(int LUN, double* V, int N);
/// Reads one integer V from unit LUN: blank lines are passed over; the first word must be an optional
/// sign and at most 18 digits (NotANumber with the word otherwise, TooFew at the end of input).
ListRead read_list_integer(int LUN, std::int64_t& V);

} // namespace zerin

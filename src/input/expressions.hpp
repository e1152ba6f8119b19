// Real items of an input line (numbers, PI, SIN/COS, chains of operators applied left to right)
// and the named parameters that may stand for a value of a stored record.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin {

/// Takes a real number or expression at the reader's position; false with the state unchanged.
bool FIITKR();
/// True when FIITKR would take a real item at the reader's position; the state is not changed.
bool reader_real_ahead();
/// Value of the last real item.
double FIIVLR();
/// Value of the named parameter NAME for item ITEM of records of identifier ID; 0 and IERR
/// decreased by 1 (messages on the screen) when it cannot be resolved.
int CPar2N(int ID,                // in: record identifier number, 1 to 510
           std::string_view NAME, // in: the word as written in the record
           int ITEM,              // in: item number in the record, from 1
           int& IERR);            // inout: error counter

/// The named-parameter table: MPMP (per identifier 1..511, start in MPMC2N; equal neighbours mean
/// none), MPMC2N (per identifier start plus item number: start of the item's triples in MC2N, the
/// next word the end) and MC2N (triples: two name keys, value). All 1-based.
struct NamedParameterTable {
    const std::int32_t* MPMP;
    const std::int32_t* MPMC2N;
    const std::int32_t* MC2N;
};

/// Sets the table CPar2N searches: nullptr the program's own (tests hand in another).
void set_named_parameter_table(const NamedParameterTable* table);

} // namespace zerin

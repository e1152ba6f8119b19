// Named-value store: integer and real values under names of up to 8 characters inside one integer
// array. The program's store is the structure record MSTRU (1810 words, 600 values, names folded
// to upper case, unknown names created on write and read as 0). Every value takes one word; a real
// is kept in single precision (limited to +-1.0e38) and read back rounded to 6 significant digits.
//
// Layout of a store S of N words, n = (N - 10) / 3: S(1) store type (negative: own directory),
// S(2) = n, S(r) the value of identifier r; directory header at S(n+1..n+5): capacity, message
// unit, count, case option, open option; name keys of identifier r at S(n+4+2r), S(n+5+2r).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/views.hpp"

namespace zerin {

/// True when the store takes NAME as a name: 1 to 8 characters, each from '!' to '~'.
constexpr bool legal_value_name(std::string_view NAME) {
    if (NAME.empty() || NAME.size() > 8) return false;
    for (const char c : NAME)
        if (c < '!' || c > '~') return false;
    return true;
}

/// Called only where a name fixed in the code is not one the store takes: the call is not a
/// constant expression, so the program does not compile (declared, never defined).
void value_name_the_store_refuses();

/// The name of a named value fixed in the code. It is checked when the program is compiled: a name
/// the store refuses (empty, longer than 8 characters, a blank or a character outside '!' to '~')
/// does not compile. Declared once as a constant and used by every routine that writes or reads the
/// value, a misspelt key does not compile either, where a misspelt text would read an absent value
/// as 0. It reads as the name's text wherever the store takes a name.
class ValueKey {
public:
    /// The name NAME (a text fixed in the code).
    template <std::size_t N>
    consteval ValueKey(const char (&NAME)[N]) : ValueKey(std::string_view(NAME, N - 1), {}) {}
    /// The name made of PREFIX and SUFFIX: a family of values named by one prefix.
    consteval ValueKey(std::string_view PREFIX, std::string_view SUFFIX) {
        if (PREFIX.size() + SUFFIX.size() > 8) value_name_the_store_refuses();
        for (const char c : PREFIX) text_[size_++] = c;
        for (const char c : SUFFIX) text_[size_++] = c;
        if (!legal_value_name(name())) value_name_the_store_refuses();
    }
    constexpr std::string_view name() const { return {text_, size_}; }
    constexpr operator std::string_view() const { return name(); }

private:
    char text_[8] = {};
    std::size_t size_ = 0;
};

/// Opens a store of N words with case option ICASE and open option IOPEN.
void STROPN(std::int32_t* S, // out  the store, N words
            int N,           // in   size in words (at least 16)
            int ICASE,       // in   1: names are folded to upper case
            int IOPEN,       // in   non-zero: unknown names are created on write, read as 0
            int LPU,         // in   message unit of the directory
            int& IERR);      // inout error counter
/// Integer value of NAME.
int GTSTRU(std::int32_t* S, std::string_view NAME, int LPU, int& IERR);
/// GTSTRU of NAME in the model's store MSTRU of the work space (a missing name reported on LPU).
int mstru_value(std::int32_t* IW, double* RW, std::string_view NAME, int LPU);
/// Stores the integer IVALUE under NAME.
void PTSTRU(std::int32_t* S, std::string_view NAME, int IVALUE, int LPU, int& IERR);
/// Real value of NAME, rounded to 6 significant digits.
double GTTSTR(std::int32_t* S, std::string_view NAME, int LPU, int& IERR);
/// Stores the real RVALUE under NAME (single precision, limited to +-1.0e38).
void PTTSTR(std::int32_t* S, std::string_view NAME, double RVALUE, int LPU, int& IERR);
/// RVALUE as GTTSTR reads it back after PTTSTR stored it.
double stored_real(double RVALUE);
/// Whether the store S of LEN words is whole as STROPN and IDADD leave one: its directory and its
/// names lie within the LEN words and agree with its capacity. A store read back from a file that
/// fails this is damaged, and looking up a name in it would read outside the store.
bool store_intact(const std::int32_t* S, std::int64_t LEN);
/// The words of the store viewed by S, checked to lie inside the view (a store with its own
/// directory holds 3 S(2) + 10 words).
std::int32_t* store_words(Ref1<std::int32_t> S);
/// STROPN of a store of N words at the start of the view S.
inline void STROPN(Ref1<std::int32_t> S, int N, int ICASE, int IOPEN, int LPU, int& IERR) {
    STROPN(S.sub(1, N).data(), N, ICASE, IOPEN, LPU, IERR);
}
/// GTSTRU, PTSTRU, GTTSTR, PTTSTR of the store viewed by S.
inline int GTSTRU(Ref1<std::int32_t> S, std::string_view NAME, int LPU, int& IERR) {
    return GTSTRU(store_words(S), NAME, LPU, IERR);
}
inline void PTSTRU(Ref1<std::int32_t> S, std::string_view NAME, int IVALUE, int LPU, int& IERR) {
    PTSTRU(store_words(S), NAME, IVALUE, LPU, IERR);
}
inline double GTTSTR(Ref1<std::int32_t> S, std::string_view NAME, int LPU, int& IERR) {
    return GTTSTR(store_words(S), NAME, LPU, IERR);
}
inline void PTTSTR(Ref1<std::int32_t> S, std::string_view NAME, double RVALUE, int LPU, int& IERR) {
    PTTSTR(store_words(S), NAME, RVALUE, LPU, IERR);
}
/// GTSTRU, GTTSTR, PTSTRU and PTTSTR in an open store (the model's MSTRU, as every store the program
/// opens: an absent name reads as 0 and is created on write), where they cannot fail and so ask for
/// no error word. A failure (a store that is not open, or one whose directory is full of names) can
/// only be a bug: an internal fault in checked builds, after the store's own lines.
int GTSTRU(std::int32_t* S, std::string_view NAME, int LPU);
double GTTSTR(std::int32_t* S, std::string_view NAME, int LPU);
void PTSTRU(std::int32_t* S, std::string_view NAME, int IVALUE, int LPU);
void PTTSTR(std::int32_t* S, std::string_view NAME, double RVALUE, int LPU);
inline int GTSTRU(Ref1<std::int32_t> S, std::string_view NAME, int LPU) {
    return GTSTRU(store_words(S), NAME, LPU);
}
inline double GTTSTR(Ref1<std::int32_t> S, std::string_view NAME, int LPU) {
    return GTTSTR(store_words(S), NAME, LPU);
}
inline void PTSTRU(Ref1<std::int32_t> S, std::string_view NAME, int IVALUE, int LPU) {
    PTSTRU(store_words(S), NAME, IVALUE, LPU);
}
inline void PTTSTR(Ref1<std::int32_t> S, std::string_view NAME, double RVALUE, int LPU) {
    PTTSTR(store_words(S), NAME, RVALUE, LPU);
}
/// Adds NAME to the directory DIR (word n+1 of a store); NUMBER := its identifier, 0 on failure.
void IDADD(std::int32_t* DIR, std::string_view NAME, int& NUMBER);
/// Identifier of NAME in the directory DIR; 0 when absent.
int IDXIST(std::int32_t* DIR, std::string_view NAME);
/// Keys of the first L (<= 8) characters of NAME; each -1 when a character is illegal.
void IDCODE(std::string_view NAME, int L, int& K1, int& K2);
/// Slot (1..200) of the first six characters of NAME in the fixed name table; 0 when none.
int STRFIX(std::string_view NAME);
/// MODE 1: REALS(1..N) := widened single-precision WORDS; else WORDS := narrowed REALS.
void RSCONV(std::int32_t* WORDS, double* REALS, int N, int MODE);
/// Texts to integer words: row r of IA (NCHAR words) holds the character codes of TEXTS(r).
void CH2INT(const std::string_view* TEXTS, std::int32_t* IA, int NCHAR, int NROW, int LPU, int& IERR);

} // namespace zerin

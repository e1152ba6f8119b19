// Instruction words sent to element routines: 40-character texts, the word padded with blanks. A
// routine recognises a word by its leading characters, normally exactly the literal's length.
#pragma once

#include <string>
#include <string_view>

namespace zerin {

/// Length of every instruction word.
inline constexpr int kInstrLen = 40;

/// WORD padded with blanks (or cut) to the 40 characters of an instruction word.
inline std::string instr_word(std::string_view WORD) {
    std::string w(WORD.substr(0, kInstrLen));
    w.resize(kInstrLen, ' ');
    return w;
}

/// True when the leading characters of CINSTR are LIT.
inline bool instr_is(std::string_view CINSTR, std::string_view LIT) {
    return CINSTR.substr(0, LIT.size()) == LIT;
}

} // namespace zerin

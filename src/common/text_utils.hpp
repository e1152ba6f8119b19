// Fixed-length blank-padded texts and numbers held as text. A text's declared length is the
// size of its std::string; output texts keep their size and are blank-padded or cut to it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zerin {

/// Position of the last non-blank character; 0 for an all-blank or empty text.
int LENNBL(std::string_view TEXT);
/// TEXT without its trailing blanks (its first LENNBL(TEXT) characters).
std::string_view rtrim(std::string_view TEXT);
/// Position of the first non-blank character; 0 for an all-blank or empty text.
int IFNBLK(std::string_view TEXT);
/// Changes a-z to A-Z in place.
void UPCASE(std::string& TEXT);
/// True when C is not a decimal digit.
bool NOTDIG(char C);
/// TEXT1 := trimmed TEXT1 followed by TEXT2, cut or padded to TEXT1's length.
void TXJOIN(std::string& TEXT1, std::string_view TEXT2);
/// TEXT := the characters of ICH(1..N) (low byte of each word) up to the first zero word.
void INT2CH(std::string& TEXT, const std::int32_t* ICH, int N, int LPU, int& IERR);
/// RESULT := trimmed TEXT followed by INUM with exactly NDIG digits (leading zeros).
void CHARIN(std::string& RESULT, std::string_view TEXT, int INUM, int NDIG, int LPU, int& IERR);
/// RESULT := trimmed TEXT followed by the digits of INUM.
void CHARIU(std::string& RESULT, std::string_view TEXT, int INUM, int LPU, int& IERR);
/// MODE 1: TEXT -> INUM; MODE 2: INUM -> TEXT, in base IBASE (2..36).
void BASNCV(int& INUM, std::string& TEXT, int MODE, int IBASE);
/// Value of a digit character 0-9, A-Z (either case); -999 for any other character.
int DIGVAL(char C);
/// Digit character of a value 0..35; a blank for any other value.
char VALDIG(int IVAL);
/// MODE 1: IVAL := sum IDIG(k)*IBASE^(NDIG-k); MODE 2: IDIG(1..NDIG) := digits of IVAL >= 0,
/// NDIG set to their count (at most 99; IDIG must hold 99 words).
void BASDIG(int& IVAL, int* IDIG, int MODE, int& NDIG, int IBASE);
/// Rounds X in place to about six significant digits.
void RND6SD(double& X);
/// MODE 1: the two halves of W := A and B as floats; MODE 2: A, B := the two halves of W.
void PK2REA(double& W, double& A, double& B, int MODE);

} // namespace zerin

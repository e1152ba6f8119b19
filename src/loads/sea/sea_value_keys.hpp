// Keys of the named values written in loads/sea/ (or, for a value whose writers lie in higher
// folders, read here and above). A key is spelled as the name it stores, once for every routine that
// writes or reads it: a misspelt key does not compile, where a misspelt text would read an absent
// value as 0 (see ValueKey).
#pragma once

#include "workarray/named_values.hpp"

namespace zerin::key {

// Declares one compile-time constant per named value, each built from its own name as text, so
// that the routines writing and reading a value share one spelling. No value is stored here, only
// the keys. Being inline, the constants can be included in many source files and still be one
// object each. The list runs alphabetically without regard to case, and a new key must have the
// same spelling in its identifier and its quoted text.
inline constexpr ValueKey aSeaSurf{"aSeaSurf"};
inline constexpr ValueKey DEP{"DEP"};
// Differs from DEP in both identifier and text, so the two are separate keys and neither can stand
// in for the other.
inline constexpr ValueKey Depth{"Depth"};
inline constexpr ValueKey DIA{"DIA"};
inline constexpr ValueKey dT{"dT"};
inline constexpr ValueKey dXSurf{"dXSurf"};
inline constexpr ValueKey dYSurf{"dYSurf"};
inline constexpr ValueKey EndTime{"EndTime"};
inline constexpr ValueKey EXPON{"EXPON"};
inline constexpr ValueKey FHIGH{"FHIGH"};
inline constexpr ValueKey FLOW{"FLOW"};
inline constexpr ValueKey HS{"HS"};
inline constexpr ValueKey IAMP{"IAMP"};
inline constexpr ValueKey IDIR{"IDIR"};
inline constexpr ValueKey IEXCOD{"IEXCOD"};
inline constexpr ValueKey IKIN{"IKIN"};
inline constexpr ValueKey ILOAD{"ILOAD"};
inline constexpr ValueKey IMCFCM{"IMCFCM"};
inline constexpr ValueKey IOPADD{"IOPADD"};
inline constexpr ValueKey IOU{"IOU"};
inline constexpr ValueKey IPFSI{"IPFSI"};
inline constexpr ValueKey iPrompt{"iPrompt"};
inline constexpr ValueKey IRAN{"IRAN"};
inline constexpr ValueKey ISOW{"ISOW"};
inline constexpr ValueKey ISURCH{"ISURCH"};
inline constexpr ValueKey ISURF{"ISURF"};
inline constexpr ValueKey ITD{"ITD"};
inline constexpr ValueKey ITS{"ITS"};
inline constexpr ValueKey IWACUR{"IWACUR"};
// This key and the next differ by a trailing S alone; both compile, so the compiler does not catch
// a mix-up.
inline constexpr ValueKey iWavSto{"iWavSto"};
inline constexpr ValueKey iWavStoS{"iWavStoS"};
inline constexpr ValueKey LastTWC1{"LastTWC1"};
inline constexpr ValueKey MxWavSto{"MxWavSto"};
inline constexpr ValueKey ND{"ND"};
inline constexpr ValueKey nGridLoc{"nGridLoc"};
inline constexpr ValueKey nGridTot{"nGridTot"};
inline constexpr ValueKey NINP{"NINP"};
inline constexpr ValueKey NipLoc{"NipLoc"};
inline constexpr ValueKey NipTot{"NipTot"};
inline constexpr ValueKey NP{"NP"};
inline constexpr ValueKey NPART{"NPART"};
// Shares all but its first letter with aSeaSurf, and both are valid keys.
inline constexpr ValueKey nSeaSurf{"nSeaSurf"};
inline constexpr ValueKey NSEL{"NSEL"};
inline constexpr ValueKey NSNP{"NSNP"};
inline constexpr ValueKey NSPCP{"NSPCP"};
inline constexpr ValueKey NSTEP{"NSTEP"};
inline constexpr ValueKey NTSNO{"NTSNO"};
inline constexpr ValueKey NW{"NW"};
inline constexpr ValueKey nWavSto{"nWavSto"};
// Here too a single trailing letter, the L of the next key, separates two valid keys.
inline constexpr ValueKey nWKstep{"nWKstep"};
inline constexpr ValueKey nWKstepL{"nWKstepL"};
inline constexpr ValueKey NWMENC{"NWMENC"};
inline constexpr ValueKey NWMFSC{"NWMFSC"};
inline constexpr ValueKey NWORK{"NWORK"};
inline constexpr ValueKey NWTWC1{"NWTWC1"};
inline constexpr ValueKey PARSUR{"PARSUR"};
inline constexpr ValueKey Phase{"Phase"};
inline constexpr ValueKey PM{"PM"};
inline constexpr ValueKey SEACOR{"SEACOR"};
inline constexpr ValueKey SURCUR{"SURCUR"};
inline constexpr ValueKey SurLev{"SurLev"};
inline constexpr ValueKey THETA{"THETA"};
inline constexpr ValueKey Time{"Time"};
inline constexpr ValueKey TP{"TP"};
inline constexpr ValueKey WavDir{"WavDir"};
inline constexpr ValueKey WavH{"WavH"};
inline constexpr ValueKey WavPer{"WavPer"};
inline constexpr ValueKey WKSimMax{"WKSimMax"};
inline constexpr ValueKey X1Surf{"X1Surf"};
inline constexpr ValueKey X2Surf{"X2Surf"};
// The underscore belongs to the stored text, unlike in X1Surf and X2Surf, which have none.
inline constexpr ValueKey X_Coord{"X_Coord"};
inline constexpr ValueKey Y1Surf{"Y1Surf"};
inline constexpr ValueKey Y2Surf{"Y2Surf"};
inline constexpr ValueKey Y_Coord{"Y_Coord"};
inline constexpr ValueKey ZCUT{"ZCUT"};
inline constexpr ValueKey Z_Coord{"Z_Coord"};

} // namespace zerin::key

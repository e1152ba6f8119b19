// History record lengths of the shells and of the integrated beams, until the element framework
// provides them: the lengths in words by material type, section type and integration words.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// History length of a quadrilateral shell of model word 1: 850 for material types 1 and 10, else -1.
int EHSIZE(int MATTYP);
/// History length of a triangular shell by its model word ISECT (1: 544 for material types 1 and 10,
/// else -1; 2: 1367; 3: 191); any other ISECT returns the previous call's result.
int EHSECT(int MATTYP, int ISECT);
/// History length of an integrated beam: 52 + 34 nS + nP (2 a nS + 3) from its three integration
/// words MELINT3, section type ISECTY, material type MATTYP and model word MODE; -1 when the
/// material type or (below model word 3) the section type has no integrated form.
int EHIPSZ(const std::int32_t* MELINT3, int ISECTY, int MATTYP, int MODE);

} // namespace zerin::standin

// Lengths of the element history records that the input processing books: the quadrilateral and
// triangular shells by material kind and section, the integrated beams by integration words.
#pragma once

#include <cstdint>

namespace zerin {

/// History words of a quadrilateral shell: 850 for material kinds 1 and 10, -1 for any other kind.
int EHSIZE(int KIND);
/// History words of a triangular shell of section form ISECT (1: 544 for kinds 1 and 10, else -1;
/// 2: 1367; 3: 191); -1 for any other section form.
int EHSECT(int KIND, int ISECT);
/// History words of an integrated beam, c (2 a b + 3) + 34 b + 52 with b stations, c section points
/// and a words per point and station; -1 when the kind or (below mode 3) the section type has none.
int EHIPSZ(const std::int32_t* MELINT3, // in  the element's three integration words
           int ISECTY,                  // in  section type
           int KIND,                    // in  material kind
           int MODE);                   // in  model word (3 and above: one point per station)

} // namespace zerin

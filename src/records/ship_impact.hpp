// Dynamic ship impact: the default spring characteristic between a ship node and the struck node.
#pragma once

namespace zerin {

/// KIND 1: the material column MATPAR (items 1-based) becomes the default impact spring: items 1
/// and 8 = 2.0; items 9 to 12 = -b, -100, b, 100 with b = VALUE x 3947.835271177367 x 100. Any
/// other kind leaves the column as it is.
void DSHSPR(double* MATPAR, int KIND, double VALUE);

} // namespace zerin

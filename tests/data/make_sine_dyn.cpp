// Writes sine.dyn, the dynamic-result file of the end-to-end cases of the dynamic-results mode, in
// the current folder: one channel "Nodal   Displacement  Node        101 Dof  3" holding
// 2 sin(2 pi t) at the times (k - 1) 0.0625 s, k = 1 ... 1024, stored 1000 steps a record (the
// second record holds 24 steps, then zeros). Run: make_sine_dyn (from tests/data).
#include <cstdio>

#include "run_modes/dynres/dyn_file_maker.hpp"

int main() {
    if (!zerin::testing::write_dyn_file("sine.dyn", zerin::testing::sine_spec())) {
        std::fprintf(stderr, "sine.dyn could not be written\n");
        return 1;
    }
    return 0;
}

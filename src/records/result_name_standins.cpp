/*
 * Blanks N names of 40 one-character words each; the error flag stays untouched.
 */
#include "records/result_name_standins.hpp"

#include <algorithm>

namespace zerin::standin {

void Mk_ICIRES(int N, std::int32_t* ICIRES, int, int&) {
    if (N < 1) return;
    std::fill(ICIRES, ICIRES + 40LL * N, static_cast<std::int32_t>(' '));
}

} // namespace zerin::standin

#include "model/load_table_standins.hpp"

namespace zerin::standin {

// The unified load table is not yet in the program: a stand-in.
void Inp_2050(std::int32_t*, double*, int, int&) {}

} // namespace zerin::standin

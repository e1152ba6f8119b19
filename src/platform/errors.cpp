/*
 * Turns a detected fault into an InternalFault exception; the two view functions, built only with
 * ZERIN_CHECKED, word the message first.
 */
#include "platform/errors.hpp"

#include <string>

#include "platform/views.hpp"

namespace zerin {

void internal_fault(const std::string& msg, const char* file, int line) { throw InternalFault(msg, file, line); }

#ifdef ZERIN_CHECKED
void view_fault(const char* name, std::int64_t i, std::int64_t j, std::int64_t n, std::int64_t m, bool stale) {
    std::string what = std::string("work-space view ") + name + ": ";
    if (stale) {
        what += "position held across a booking or release (fetch it again)";
    } else if (j == 0) {
        // With j at 0 only the first index is reported: i = 7 and n = 5 give "index 7 outside
        // 1..5".
        what += "index " + std::to_string(i) + " outside 1.." + std::to_string(n);
    } else {
        what += "index (" + std::to_string(i) + "," + std::to_string(j) + ") outside (1.." + std::to_string(n) +
                ",1.." + std::to_string(m) + ")";
    }
    // The recorded file and line are those of this throw, so the name and indices in the text are
    // what lead to the access.
    throw InternalFault(what, __FILE__, __LINE__);
}

void view_part_fault(const char* name, std::int64_t i, std::int64_t count, std::int64_t n, bool stale) {
    // view_fault throws, so the range message below is only for a view that is not stale.
    if (stale) view_fault(name, i, 0, n, 0, true);
    throw InternalFault(std::string("work-space view ") + name + ": " + std::to_string(count) +
                            " items from " + std::to_string(i) + " outside 1.." + std::to_string(n),
                        __FILE__, __LINE__);
}
#endif

} // namespace zerin

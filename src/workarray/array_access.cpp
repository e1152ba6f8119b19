#include "workarray/array_access.hpp"

namespace zerin::detail {

void array_fault(const char* name, const ArrayInfo& info, int want) {
    static constexpr const char* kTypes[] = {"?", "IN", "SP", "RE/DP"};
    const int t = info.type >= 0 && info.type <= 3 ? info.type : 0;
    std::string what = std::string("named array ") + name;
    if (info.pos <= 0) {
        what += " is not booked";
    } else {
        what += " holds " + std::string(kTypes[t]) + " items of " + std::to_string(info.wpi) +
                " word(s), viewed as " + kTypes[want];
    }
    internal_fault(what, __FILE__, __LINE__);
}

} // namespace zerin::detail

#include "platform/edit.hpp"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace zerin::ed {

std::string I(std::int64_t v, int w, int m) {
    std::string digits = std::to_string(static_cast<unsigned long long>(v));
    if (v < 0) digits = std::to_string(static_cast<unsigned long long>(-(v + 1)) + 1ULL);
    if (m >= 0 && static_cast<int>(digits.size()) < m) digits.insert(0, static_cast<std::size_t>(m) - digits.size(), '0');
    if (m == 0 && v == 0) digits.clear();
    if (v < 0) digits.insert(0, 1, '-');
    if (static_cast<int>(digits.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
    return std::string(static_cast<std::size_t>(w) - digits.size(), ' ') + digits;
}

std::string A(std::string_view s, int w) {
    if (w <= 0) return {};
    if (static_cast<int>(s.size()) >= w) return std::string(s.substr(0, static_cast<std::size_t>(w)));
    return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + std::string(s);
}

std::string A(std::string_view s) { return std::string(s); }

std::string X(int n) { return std::string(n > 0 ? static_cast<std::size_t>(n) : 0u, ' '); }

std::string L(bool v, int w) { return w <= 0 ? std::string() : X(w - 1) + (v ? "T" : "F"); }

std::string cfmt(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    va_list ap2;
    va_copy(ap2, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, ap);
    va_end(ap);
    std::string out(n > 0 ? static_cast<std::size_t>(n) : 0u, '\0');
    if (n > 0) std::vsnprintf(out.data(), out.size() + 1, fmt, ap2);
    va_end(ap2);
    return out;
}

} // namespace zerin::ed

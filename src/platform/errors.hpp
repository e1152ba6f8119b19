// Faults that only a bug can cause, and the one exception that ends a whole run.
#pragma once

#include <stdexcept>
#include <string>

namespace zerin {

/// A broken internal invariant: reported by the entry function with file and line, non-zero exit.
class InternalFault : public std::logic_error {
public:
    InternalFault(const std::string& what, const char* file, int line)
        : std::logic_error(what), file_(file), line_(line) {}
    const char* file() const noexcept { return file_; }
    int line() const noexcept { return line_; }

private:
    const char* file_;
    int line_;
};

/// Ends the whole run from deep inside; only the entry function catches it, closes the units
/// and exits with the carried code.
class RunAbort : public std::runtime_error {
public:
    explicit RunAbort(int code, const std::string& why = "run aborted")
        : std::runtime_error(why), code_(code) {}
    int code() const noexcept { return code_; }

private:
    int code_;
};

/// Throws InternalFault; out of line so that the assertion macro stays small.
[[noreturn]] void internal_fault(const std::string& msg, const char* file, int line);

/// Entry NAME of a service table (a struct of function pointers filled with designated
/// initialisers); an entry nobody filled is an internal fault in every build.
template <class F> F need_service(F f, const char* table, const char* name, const char* file, int line) {
    if (f == nullptr)
        internal_fault(std::string("service table ") + table + " has no entry " + name, file, line);
    return f;
}

} // namespace zerin

// A check that stays in every build (for faults that must never be skipped silently).
#define ZERIN_REQUIRE(cond, msg)                                                                             \
    do {                                                                                                     \
        if (!(cond))                                                                                         \
            ::zerin::internal_fault(std::string("requirement failed: ") + #cond + ": " + (msg), __FILE__,    \
                                    __LINE__);                                                               \
    } while (0)

// Entry NAME of the service table TABLE, checked in every build: ZERIN_SERVICE(S, LOASIZ)(args).
#define ZERIN_SERVICE(TABLE, NAME) ::zerin::need_service((TABLE).NAME, #TABLE, #NAME, __FILE__, __LINE__)

#ifdef ZERIN_CHECKED
#define ZERIN_ASSERT(cond, msg)                                                                              \
    do {                                                                                                     \
        if (!(cond))                                                                                         \
            ::zerin::internal_fault(std::string("assertion failed: ") + #cond + ": " + (msg), __FILE__,      \
                                    __LINE__);                                                               \
    } while (0)
#else
// The condition still compiles (and so stays correct) but is never evaluated.
#define ZERIN_ASSERT(cond, msg)                                                                              \
    do {                                                                                                     \
        if (false && !(cond)) (void)(msg);                                                                   \
    } while (0)
#endif

#include "platform/run_state.hpp"

#include <utility>
#include <vector>

namespace zerin {

namespace {

// The registry is built during static initialisation, so it is reached through a function: the
// blocks of other files may register before this file's own statics are initialised.
std::vector<std::function<void()>>& registry() {
    static std::vector<std::function<void()>> blocks;
    return blocks;
}

} // namespace

void register_run_block(std::function<void()> RESET) {
    registry().push_back(std::move(RESET));
}

void reset_run_state() {
    for (const auto& reset : registry()) reset();
}

} // namespace zerin

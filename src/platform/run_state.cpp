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

struct StepBlock {
    std::function<std::any()> keep;
    std::function<void(const std::any&)> recall;
};
std::vector<StepBlock>& step_registry() {
    static std::vector<StepBlock> blocks;
    return blocks;
}

} // namespace

void register_step_block(std::function<std::any()> KEEP, std::function<void(const std::any&)> RECALL) {
    step_registry().push_back({std::move(KEEP), std::move(RECALL)});
}

std::vector<std::any> keep_step_blocks() {
    std::vector<std::any> kept;
    kept.reserve(step_registry().size());
    for (const StepBlock& b : step_registry()) kept.push_back(b.keep());
    return kept;
}

void recall_step_blocks(const std::vector<std::any>& KEPT) {
    const std::vector<StepBlock>& blocks = step_registry();
    for (std::size_t i = 0; i < blocks.size() && i < KEPT.size(); ++i) blocks[i].recall(KEPT[i]);
}

void register_run_block(std::function<void()> RESET) {
    registry().push_back(std::move(RESET));
}

void reset_run_state() {
    for (const auto& reset : registry()) reset();
}

} // namespace zerin

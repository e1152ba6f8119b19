/*
 * Keeps one entry per kind of skipped record in a shared list, searched linearly by kind. Noting a
 * record creates its entry on first use, so no set-up call is needed. The count and the summary
 * only read the list and answer 0 or empty text for a kind never noted.
 */
#include "input/skipped_records.hpp"

#include <algorithm>
#include <vector>

#include "platform/run_state.hpp"

namespace zerin {
namespace {

constexpr std::size_t kWordsShown = 10;

// One kind of skipped record: how many, and its distinct keywords in the order met.
struct SkippedKind {
    std::string kind;
    int count = 0;
    std::vector<std::string> words;
};

struct SkippedRecords {
    std::vector<SkippedKind> kinds;
};

RunBlock<SkippedRecords> SKIPPD;

// The pointer aims into the vector, so it holds only until the next new kind is added.
const SkippedKind* find_kind(std::string_view KIND) {
    for (const SkippedKind& k : SKIPPD->kinds)
        if (k.kind == KIND) return &k;
    return nullptr;
}

std::string keyword_of(std::string_view W) {
    const std::size_t b = W.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    // For "  FOO " b is 2 and the last non-blank 4, so the length is 3.
    return std::string(W.substr(b, W.find_last_not_of(' ') - b + 1));
}

} // namespace

void note_skipped_record(std::string_view KIND, std::string_view WORD) {
    auto it = std::find_if(SKIPPD->kinds.begin(), SKIPPD->kinds.end(),
                           [&](const SkippedKind& k) { return k.kind == KIND; });
    if (it == SKIPPD->kinds.end()) {
        SKIPPD->kinds.push_back(SkippedKind{std::string(KIND), 0, {}});
        // push_back may reallocate and invalidate the iterator, so it is taken afresh.
        it = SKIPPD->kinds.end() - 1;
    }
    ++it->count;
    const std::string w = keyword_of(WORD);
    // A repeated keyword raises only the count: FOO, FOO, BAR give count 3 and two words.
    if (std::find(it->words.begin(), it->words.end(), w) == it->words.end()) it->words.push_back(w);
}

int skipped_record_count(std::string_view KIND) {
    const SkippedKind* k = find_kind(KIND);
    return k == nullptr ? 0 : k->count;
}

std::string skipped_record_summary(std::string_view KIND) {
    const SkippedKind* k = find_kind(KIND);
    if (k == nullptr || k->count == 0) return {};
    std::string s = k->count == 1 ? "1 record with " : std::to_string(k->count) + " records with ";
    s += std::string(KIND) + (k->count == 1 ? " was skipped:" : " were skipped:");
    for (std::size_t i = 0; i < std::min(k->words.size(), kWordsShown); ++i) s += " " + k->words[i];
    // Depends on distinct keywords, not on the count.
    if (k->words.size() > kWordsShown) s += " ...";
    return s;
}

} // namespace zerin

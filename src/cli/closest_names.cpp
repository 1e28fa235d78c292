/*
 * Ranks candidate names against a typed name for suggestions. Both are folded with FoldName, and
 * each candidate scores its edit distance to the typed text, or zero when it contains that text. A
 * stable sort by score keeps the first `count` positions, and ClosestNames maps those positions
 * back to the candidate strings.
 */
#include "cli/closest_names.h"

#include "core/text/name_folding.h"

#include <algorithm>
#include <numeric>

namespace quantora {
namespace {

// Levenshtein distance kept in one row: row[j] holds the cost for b's first j bytes, and
// `diagonal` carries the previous row's value at j-1. For "kg" against "kgs" it returns 1.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

std::vector<std::size_t> ClosestIndices(const std::vector<std::string>& candidates,
                                        std::string_view wanted, std::size_t count) {
    const std::string folded = FoldName(wanted);
    struct Scored {
        std::size_t score;
        std::size_t index;
    };
    std::vector<Scored> scored;
    scored.reserve(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const std::string name = FoldName(candidates[i]);
        std::size_t score = EditDistance(folded, name);
        // An empty typed name is found in every name, so without this check every candidate would
        // score zero.
        if (!folded.empty() && name.find(folded) != std::string::npos) {
            score = 0; // the typed text is part of the name: "gallon" for "gallon (US)"
        }
        scored.push_back({score, i});
    }
    // The stable sort keeps candidates with equal scores in their given order.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const Scored& a, const Scored& b) { return a.score < b.score; });
    std::vector<std::size_t> closest;
    for (std::size_t i = 0; i < scored.size() && closest.size() < count; ++i) {
        closest.push_back(scored[i].index);
    }
    return closest;
}

std::vector<std::string> ClosestNames(const std::vector<std::string>& candidates,
                                      std::string_view wanted, std::size_t count) {
    std::vector<std::string> closest;
    for (const std::size_t index : ClosestIndices(candidates, wanted, count)) {
        closest.push_back(candidates[index]);
    }
    return closest;
}

} // namespace quantora

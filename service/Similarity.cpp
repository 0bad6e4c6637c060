/*
 * Computes a normalised Levenshtein similarity between two code-point strings, with two empty
 * texts counted as equal.
 */
#include "service/Similarity.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace quillora::service {

double Similarity(std::u32string_view a, std::u32string_view b) {
    const std::size_t longer = std::max(a.size(), b.size());
    if (longer == 0) {
        return 1.0;
    }
    // One row of the edit-distance table at a time.
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            // Deletion, insertion, or a substitution that costs 1 only when the characters differ;
            // "kitten" against "sitting" ends at distance 3, giving 1 - 3/7, about 0.57.
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return 1.0 - static_cast<double>(row[b.size()]) / static_cast<double>(longer);
}

}  // namespace quillora::service

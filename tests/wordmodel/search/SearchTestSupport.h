#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "wordmodel/search/FindPattern.h"

namespace quillora::wordmodel::testing {

// Compiles findText or fails the calling test.
inline CFindPattern CompileOrFail(std::u16string_view findText, const FindOptions& options) {
    CFindPattern pattern;
    const FindError error = pattern.Compile(findText, options);
    EXPECT_EQ(error, FindError::None) << "find text did not compile";
    return pattern;
}

// The texts of every hit, searching on after each one as repeated Find.Execute calls do.
inline std::vector<std::u16string> AllHits(const CFindPattern& pattern, std::u16string_view text) {
    std::vector<std::u16string> hits;
    for (auto hit = pattern.FindNext(text, 0, text.size()); hit;
         hit = pattern.FindNext(text, hit->m_span.m_end, text.size())) {
        hits.emplace_back(text.substr(hit->m_span.m_start, hit->m_span.Length()));
    }
    return hits;
}

inline FindOptions Wildcards() {
    FindOptions options;
    options.m_matchWildcards = true;
    return options;
}

}  // namespace quillora::wordmodel::testing

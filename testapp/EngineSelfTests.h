#pragma once

#include <string>
#include <vector>

// Small checks of the libraries the engine is built on, run from the engine-test menu; each
// returns the text the window shows.
namespace quillora::testapp {

// A range of positions, both ends included.
struct TextRange {
    int start = 0;
    int end = 0;
};

// {"json": [{"int": 1, "double": 1.0, "bool": true, "HelloWorld": "hello"}]}, written compactly.
std::u16string JsonSampleText();

// Sorts the ranges by start, merges each range that starts no later than the current group's end
// into that group, and lists every group with its members.
std::u16string MergedRangesText(std::vector<TextRange> ranges);

// The five ranges the menu command merges.
std::vector<TextRange> SampleRanges();

}  // namespace quillora::testapp

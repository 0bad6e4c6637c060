#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wordmodel/search/Sentences.h"

namespace quillora::wordmodel {
namespace {

std::vector<std::u16string> SentenceTexts(std::u16string_view text) {
    std::vector<std::u16string> texts;
    for (const TextSpan& sentence : FindSentences(text)) {
        texts.emplace_back(text.substr(sentence.m_start, sentence.Length()));
    }
    return texts;
}

TEST(SentencesTest, SplitsLikeWordSentences) {
    struct Case {
        const char* behaviour;
        std::u16string text;
        std::vector<std::u16string> expected;
    };
    const std::vector<Case> cases = {
        {"a sentence keeps its trailing spaces; the paragraph mark ends the last one",
         u"Hello world. How are you?  Fine.\r",
         {u"Hello world. ", u"How are you?  ", u"Fine.\r"}},
        {"a paragraph mark ends a sentence without a full stop",
         u"Title\rBody text.\r",
         {u"Title\r", u"Body text.\r"}},
        {"spaces before the paragraph mark stay in the sentence", u"End.  \r", {u"End.  \r"}},
        {"each empty paragraph is a sentence", u"\r\r", {u"\r", u"\r"}},
        {"Chinese full stops and exclamation marks", u"你好。世界！\r", {u"你好。", u"世界！\r"}},
        {"an end-of-cell mark ends a sentence",
         u"Cell one\x07Next one.",
         {u"Cell one\x07", u"Next one."}},
        {"closing quotation marks stay with their sentence",
         u"He said \"Go.\" Then he left.\r",
         {u"He said \"Go.\" ", u"Then he left.\r"}},
        {"a story without a closing mark", u"One. Two", {u"One. ", u"Two"}},
        {"an empty story has no sentences", u"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behaviour);
        EXPECT_EQ(SentenceTexts(c.text), c.expected);
    }
}

TEST(SentencesTest, FindsTheSentenceHoldingAPosition) {
    const std::vector<TextSpan> sentences = FindSentences(u"A b. C d. E.");  // 0-5, 5-10, 10-12
    ASSERT_EQ(sentences.size(), 3u);
    const std::vector<std::pair<std::size_t, std::ptrdiff_t>> cases = {
        {0, 0}, {4, 0}, {5, 1}, {9, 1}, {10, 2}, {11, 2}, {12, 2}, {99, 2}};
    for (const auto& [position, expected] : cases) {
        EXPECT_EQ(SentenceIndexAt(sentences, position), expected) << "position " << position;
    }
    EXPECT_EQ(SentenceIndexAt({}, 0), -1);
}

}  // namespace
}  // namespace quillora::wordmodel

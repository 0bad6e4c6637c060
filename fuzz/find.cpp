// Word's find and replacement texts as a user types them, run through the document model's Find
// over a story the input also gives: options, start, direction, wrap and replace mode first.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "wordmodel/core/Story.h"
#include "wordmodel/core/StoryFind.h"

namespace {

namespace word = quillora::word;
using quillora::wordmodel::CStory;
using quillora::wordmodel::CStoryFind;
using quillora::wordmodel::FindSettings;
using quillora::wordmodel::FindStart;

// A subject long enough for every construct, short enough that each input runs quickly (a
// replacement costs the length of its paragraph).
constexpr std::size_t kMaxStoryUnits = 512;

// Bytes to UTF-16: a byte below 0xFF is that code point (so dictionary words and the special
// codes stay plain ASCII); 0xFF and two bytes after it are any code unit, lone surrogates and
// full-width forms included.
std::u16string Text(FuzzedDataProvider& input, std::size_t maxLength) {
    const std::string bytes = input.ConsumeRandomLengthString(maxLength);
    std::u16string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == 0xFF && i + 2 < bytes.size()) {
            text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i + 1]) << 8 |
                                                 static_cast<unsigned char>(bytes[i + 2])));
            i += 2;
        } else {
            text.push_back(byte);
        }
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    FindSettings settings;
    settings.m_options.m_matchCase = input.ConsumeBool();
    settings.m_options.m_matchWholeWord = input.ConsumeBool();
    settings.m_options.m_matchWildcards = input.ConsumeBool();
    settings.m_options.m_matchByte = input.ConsumeBool();
    settings.m_forward = input.ConsumeBool();
    settings.m_wrap = input.PickValueInArray({word::wdFindStop, word::wdFindContinue});
    const auto replace =
        input.PickValueInArray({word::wdReplaceNone, word::wdReplaceOne, word::wdReplaceAll});
    const auto startFraction = input.ConsumeIntegral<std::uint8_t>();
    const auto endFraction = input.ConsumeIntegral<std::uint8_t>();
    settings.m_text = Text(input, 256);
    settings.m_replacementText = Text(input, 256);

    CStory story;
    story.Replace(0, 0, Text(input, kMaxStoryUnits));
    const std::int32_t length = story.Length();
    const std::int32_t start = length * startFraction / 256;
    const std::int32_t end = start + (length - start) * endFraction / 256;

    CStoryFind find;
    FindStart from{{start, end}, false};
    for (int search = 0; search < 2; ++search) {
        const auto result = find.Execute(story, settings, from, replace);
        if (result.m_span.m_start < 0 || result.m_span.m_end < result.m_span.m_start ||
            result.m_span.m_end > story.Length()) {
            __builtin_trap();  // a hit outside the story
        }
        from = {result.m_span, true};
    }
    return 0;
}

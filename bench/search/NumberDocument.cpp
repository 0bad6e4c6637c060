#include "NumberDocument.h"

#include <random>

namespace quillora::bench {

std::u16string MakeNumberStory(std::size_t characterCount, std::size_t numberCount) {
    std::mt19937 random(20181225);
    std::uniform_int_distribution<int> letters(3, 6);
    std::uniform_int_distribution<int> digits(1, 5);
    std::uniform_int_distribution<int> letter(0, 25);
    std::uniform_int_distribution<int> digit(0, 9);
    std::u16string story;
    story.reserve(characterCount);
    std::size_t lineLength = 0;
    const auto appendWord = [&] {
        const int length = letters(random);
        for (int i = 0; i < length; ++i) {
            story.push_back(static_cast<char16_t>(u'a' + letter(random)));
        }
        lineLength += static_cast<std::size_t>(length);
    };
    const auto appendSeparator = [&] {
        story.push_back(lineLength > 80 ? u'\r' : u' ');
        lineLength = lineLength > 80 ? 0 : lineLength + 1;
    };
    for (std::size_t n = 0; n < numberCount; ++n) {
        appendWord();
        appendSeparator();
        const int length = digits(random);
        for (int i = 0; i < length; ++i) {
            story.push_back(static_cast<char16_t>(u'0' + digit(random)));
        }
        lineLength += static_cast<std::size_t>(length);
        appendSeparator();
    }
    while (story.size() < characterCount) {
        appendWord();
        appendSeparator();
    }
    story.resize(characterCount - 1);
    story.push_back(u'\r');  // a story always ends with a paragraph mark
    return story;
}

}  // namespace quillora::bench

#include "testapp/EngineSelfTests.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>

#include "platform/text/Convert.h"
#include "platform/text/Format.h"

namespace quillora::testapp {

std::u16string JsonSampleText() {
    rapidjson::Document document(rapidjson::kObjectType);
    auto& allocator = document.GetAllocator();
    rapidjson::Value item(rapidjson::kObjectType);
    item.AddMember("int", 1, allocator);
    item.AddMember("double", 1.0, allocator);
    item.AddMember("bool", true, allocator);
    item.AddMember("HelloWorld", "hello", allocator);
    rapidjson::Value list(rapidjson::kArrayType);
    list.PushBack(item, allocator);
    document.AddMember("json", list, allocator);

    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return text::Utf8ToUtf16(std::string_view(buffer.GetString(), buffer.GetSize()));
}

std::u16string MergedRangesText(std::vector<TextRange> ranges) {
    std::stable_sort(ranges.begin(), ranges.end(),
                     [](const TextRange& a, const TextRange& b) { return a.start < b.start; });
    struct Group {
        TextRange span;
        std::vector<TextRange> members;
    };
    std::vector<Group> groups;
    for (const TextRange& range : ranges) {
        if (!groups.empty() && range.start <= groups.back().span.end) {
            Group& group = groups.back();
            group.span.end = std::max(group.span.end, range.end);
            group.members.push_back(range);
        } else {
            groups.push_back({range, {range}});
        }
    }

    std::u16string out;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const Group& group = groups[g];
        out += text::Format(u"[%d]start:%d,end:%d", static_cast<int>(g + 1), group.span.start,
                            group.span.end);
        out += u"\r\n";
        for (std::size_t m = 0; m < group.members.size(); ++m) {
            out += text::Format(u"        *%d start:%d,end:%d\r\n", static_cast<int>(m + 1),
                                group.members[m].start, group.members[m].end);
        }
        out += u"\r\n";
    }
    return out;
}

std::vector<TextRange> SampleRanges() {
    return {{35, 40}, {25, 38}, {45, 50}, {15, 20}, {65, 70}};
}

}  // namespace quillora::testapp

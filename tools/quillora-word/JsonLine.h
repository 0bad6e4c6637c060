#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace quillora::wordcli {

// One JSON object written on one line, members in the order they are added.
class CJsonLine {
public:
    CJsonLine();
    ~CJsonLine();
    CJsonLine(const CJsonLine&) = delete;
    CJsonLine& operator=(const CJsonLine&) = delete;

    CJsonLine& AddText(std::string_view name, std::u16string_view text);
    CJsonLine& AddNumber(std::string_view name, std::int64_t number);
    CJsonLine& AddFlag(std::string_view name, bool flag);
    // The finished object, without line end.
    std::string Text();

private:
    struct Writer;
    std::unique_ptr<Writer> m_writer;
};

}  // namespace quillora::wordcli

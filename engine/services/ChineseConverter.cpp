#include "engine/services/ChineseConverter.h"

#include <opencc/opencc.h>

#include <mutex>

#include "platform/text/Convert.h"

namespace quillora::engine {

namespace {

// Loading the tables takes a while, so each converter is opened once and kept for the process.
class COpenCc {
public:
    explicit COpenCc(const char* configuration) : m_handle(opencc_open(configuration)) {}
    ~COpenCc() {
        if (IsOpen()) {
            opencc_close(m_handle);
        }
    }
    COpenCc(const COpenCc&) = delete;
    COpenCc& operator=(const COpenCc&) = delete;

    std::optional<std::string> Convert(const std::string& utf8) {
        if (!IsOpen()) {
            return std::nullopt;
        }
        std::lock_guard lock(m_mutex);
        char* converted = opencc_convert_utf8(m_handle, utf8.data(), utf8.size());
        if (converted == nullptr) {
            return std::nullopt;
        }
        std::string result(converted);
        opencc_convert_utf8_free(converted);
        return result;
    }

private:
    bool IsOpen() const { return m_handle != reinterpret_cast<opencc_t>(-1); }

    opencc_t m_handle;
    std::mutex m_mutex;
};

}  // namespace

std::optional<std::u16string> ConvertChineseScript(std::u16string_view text, ChineseScript target) {
    static COpenCc toSimplified("t2s.json");
    static COpenCc toTraditional("s2t.json");
    COpenCc& converter = target == ChineseScript::Simplified ? toSimplified : toTraditional;
    std::optional<std::string> converted = converter.Convert(quillora::text::Utf16ToUtf8(text));
    if (!converted) {
        return std::nullopt;
    }
    return quillora::text::Utf8ToUtf16(*converted);
}

}  // namespace quillora::engine

#include "common/Log.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>

#include "platform/text/Convert.h"
#include "platform/win/Folders.h"
#include "platform/win/Module.h"

namespace quillora {
namespace {

// Past this size the file is set aside and a new one begun, so a log never grows without bound.
constexpr long kRotationThreshold = 1048576;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Constant-initialized, so that a load hook running before this file's dynamic initializers
// (static constructors run in link order) finds them ready and keeps what it stored.
constinit std::unique_ptr<std::FILE, FileCloser> g_file;
constinit std::u16string g_folder;
// Boundaries log escaping exceptions from whatever thread they run on.
constinit std::mutex g_mutex;

// Any address inside this deliverable names the file it was loaded from.
void AnchorOfThisModule() {}

std::u16string LogFileName(std::u16string_view suffix) {
    return u"log_" + win::GetModuleBaseName(reinterpret_cast<const void*>(&AnchorOfThisModule)) +
           std::u16string(suffix) + u".log";
}

std::filesystem::path NativePath(const std::u16string& path) {
    return std::filesystem::path(text::Utf16ToUtf8(path));
}

LogTime LocalTimeNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millisecond =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    return {local.tm_year + 1900,
            local.tm_mon + 1,
            local.tm_mday,
            local.tm_hour,
            local.tm_min,
            local.tm_sec,
            static_cast<int>(millisecond)};
}

// The file's bytes: UTF-16 little endian, each line feed preceded by a carriage return.
std::string EncodeRecord(std::u16string_view record) {
    std::string bytes;
    bytes.reserve(record.size() * 2 + 8);
    auto put = [&bytes](char16_t unit) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    };
    for (const char16_t unit : record) {
        if (unit == u'\n') {
            put(u'\r');
        }
        put(unit);
    }
    return bytes;
}

std::FILE* OpenLocked(std::u16string_view fallbackFolder);

// The full file is renamed log_<name>_1.log (replacing the one before) and a new file begun.
void Rotate() {
    g_file.reset();
    std::error_code error;
    std::filesystem::rename(NativePath(g_folder + u"/" + LogFileName(u"")),
                            NativePath(g_folder + u"/" + LogFileName(u"_1")), error);
    OpenLocked(g_folder);
}

}  // namespace

std::u16string GetLogFolder() {
    const std::u16string data = win::GetLocalAppDataFolder();
    if (data.empty()) {
        return {};
    }
    std::u16string folder = data + u"/quillora/officePlugins/log";
    if (!win::IsDirectory(folder)) {
        win::CreateDeepDirectory(folder);
    }
    return folder;
}

namespace {

std::FILE* OpenLocked(std::u16string_view fallbackFolder) {
    if (g_file) {
        return g_file.get();
    }
    std::u16string folder = GetLogFolder();
    if (folder.empty()) {
        folder = fallbackFolder;
    }
    g_folder = folder;
    if (folder.empty()) {
        return nullptr;
    }
    const std::u16string path = folder + u"/" + LogFileName(u"");
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(text::Utf16ToUtf8(path).c_str(), "a+b"));
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) {
        return nullptr;
    }
    if (std::ftell(file.get()) == 0) {
        std::fwrite("\xFF\xFE", 1, 2, file.get());
        std::fflush(file.get());
    }
    g_file = std::move(file);
    return g_file.get();
}

}  // namespace

std::FILE* LogOpen(std::u16string_view fallbackFolder) {
    std::lock_guard lock(g_mutex);
    return OpenLocked(fallbackFolder);
}

void LogClose() {
    std::lock_guard lock(g_mutex);
    g_file.reset();
}

std::u16string FormatLogTimeStamp(const LogTime& time) {
    return text::Format(u"[%4d-%02d-%02d %02d:%02d:%02d.%03d]", time.year, time.month, time.day,
                        time.hour, time.minute, time.second, time.millisecond);
}

int LogWriteText(std::u16string_view message) {
    std::lock_guard lock(g_mutex);
    if (!g_file && !g_folder.empty()) {
        // The standard folder first, as at the first open; the remembered one when it is gone.
        OpenLocked(g_folder);
    }
    if (!g_file) {
        return 0;
    }
    if (std::ftell(g_file.get()) > kRotationThreshold) {
        Rotate();
        if (!g_file) {
            return 0;
        }
    }
    const std::string bytes =
        EncodeRecord(FormatLogTimeStamp(LocalTimeNow()) + std::u16string(message));
    std::fwrite(bytes.data(), 1, bytes.size(), g_file.get());
    std::fflush(g_file.get());
    return 0;
}

}  // namespace quillora

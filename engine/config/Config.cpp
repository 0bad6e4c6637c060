#include "quillora/Config.h"

#include "platform/win/Folders.h"

namespace {

constexpr std::u16string_view kDataFolder = u"/quillora/officePlugins";

}  // namespace

CConfig* CConfig::m_pInstance = nullptr;

CConfig::CConfig() {
    m_general.SetLanguage(quillora::win::GetUserDefaultUILanguage());
    ReadConfigFile();
}

CConfig::CConfig(const CConfig& other) = default;

CConfig& CConfig::operator=(const CConfig& other) = default;

CConfig::~CConfig() = default;

CConfig* CConfig::GetConfig() {
    // A function-local static is made once even when threads race for it; a constructor that
    // throws leaves it to the next call.
    static CConfig* const instance = m_pInstance = new CConfig();
    return instance;
}

std::u16string CConfig::GetConfigFilePath() const {
    return GetDataFilePath(u"config.json");
}

std::u16string CConfig::GetProductFilePath() const {
    return GetDataFilePath(u"product.json");
}

std::u16string CConfig::GetDbFilePath() const {
    return GetDataFilePath(u"config.db3");
}

std::u16string CConfig::GetDictFilePath(quillora::win::LANGID language) const {
    return GetDataFilePath(language == quillora::win::kLangChinesePRC ? u"dict_zh_CN.json"
                                                                      : u"dict_en_US.json");
}

std::u16string CConfig::GetFolder(std::u16string_view tail) {
    std::u16string folder = quillora::win::GetLocalAppDataFolder();
    folder += tail;
    if (!IsPathExit(folder)) {
        CreateDeepDirectory(folder);
    }
    return folder;
}

std::u16string CConfig::GetDataFilePath(std::u16string_view fileName) {
    std::u16string path = GetFolder(kDataFolder);
    path += u'/';
    path += fileName;
    return path;
}

int CConfig::IsPathExit(std::u16string_view path) {
    return quillora::win::IsDirectory(path) ? 1 : 0;
}

int CConfig::CreateDeepDirectory(std::u16string_view path) {
    return quillora::win::CreateDeepDirectory(path);
}

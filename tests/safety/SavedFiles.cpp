/*
 * Gives each saved-file kind a save function and a read function. The save writes version 0 or 1
 * through the product's own code, and the read maps the file back to 0, 1 or nullopt. A version is
 * a configured language, a DWORD in the registry store, or the first paragraph's text of a .docx.
 * The table is built once and looked up by name. The configuration and .docx saves keep
 * process-wide state (the singleton, a static document), so the first call in a process sets up
 * what later ones reuse.
 */
#include "tests/safety/SavedFiles.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "platform/com/Registry.h"
#include "platform/json/Json.h"
#include "quillora/Config.h"
#include "tests/support/FileBytes.h"
#include "wordmodel/core/FieldList.h"
#include "wordmodel/core/Story.h"
#include "wordmodel/docx/DocxFile.h"

namespace quillora::safetytest {
namespace {

// Indexed by version: a save of version 0 writes the first language and version 1 the second, and
// the read compares against the same table.
constexpr win::LANGID kConfigLanguages[] = {win::kLangEnglishUS, win::kLangChinesePRC};
constexpr char16_t kRegistryKey[] = u"Software\\Quillora\\KilledSaves";
constexpr char16_t kRegistryValue[] = u"Version";
// Indexed by version, as with kConfigLanguages.
const std::u16string kDocxTexts[] = {u"The first version of the document.",
                                     u"A second and longer version of the whole document."};

// Where the read looks for the configuration, relative to the folder given as LOCALAPPDATA.
const std::filesystem::path kConfigFile = "quillora/officePlugins/config.json";

// The configuration singleton reads LOCALAPPDATA once, at its first use.
void SaveConfig(const std::filesystem::path& folder, int version) {
    // Must come before GetConfig's first use. After that, the folder passed to later calls in the
    // process no longer moves the file.
    setenv("LOCALAPPDATA", folder.c_str(), 1);
    CConfig* config = CConfig::GetConfig();
    config->GetGeneralConfig()->SetLanguage(kConfigLanguages[version]);
    config->WriteConfigFile();
}

std::optional<int> ReadConfigVersion(const std::filesystem::path& folder) {
    const std::string bytes = testsupport::ReadFileBytes(folder / kConfigFile);
    rapidjson::Document document;
    // Each failure below gives nullopt: bytes that don't parse, a non-object, a missing or
    // non-object "general", or a missing or non-integer "language". A language matching neither
    // version does too, so a torn file reads as not whole.
    if (json::Parse(bytes, document).IsError() || !document.IsObject()) {
        return std::nullopt;
    }
    const auto general = document.FindMember("general");
    if (general == document.MemberEnd() || !general->value.IsObject()) {
        return std::nullopt;
    }
    const auto language = general->value.FindMember("language");
    if (language == general->value.MemberEnd() || !language->value.IsInt()) {
        return std::nullopt;
    }
    for (int version = 0; version < 2; ++version) {
        if (language->value.GetInt() == kConfigLanguages[version]) {
            return version;
        }
    }
    return std::nullopt;
}

// Each save and read makes a fresh store on the same file, so nothing is cached between them.
com::CRegistryStore StoreIn(const std::filesystem::path& folder) {
    return com::CRegistryStore(folder / "registry.json");
}

void SaveRegistry(const std::filesystem::path& folder, int version) {
    const com::HRESULT hr = StoreIn(folder).Edit([&](com::CRegistryTree& tree) {
        tree.SetValue(com::RegistryRoot::CurrentUser, kRegistryKey, kRegistryValue,
                      static_cast<com::DWORD>(version));
        return com::S_OK;
    });
    if (com::Failed(hr)) {
        throw std::runtime_error("the registry store refused a save");
    }
}

std::optional<int> ReadRegistryVersion(const std::filesystem::path& folder) {
    com::CRegistryTree tree;
    if (com::Failed(StoreIn(folder).Read(&tree))) {
        return std::nullopt;
    }
    const auto version =
        tree.GetDword(com::RegistryRoot::CurrentUser, kRegistryKey, kRegistryValue);
    // Only 0 and 1 are ever saved, so a missing value or any larger one means the file is not
    // whole.
    if (!version || *version > 1) {
        return std::nullopt;
    }
    return static_cast<int>(*version);
}

// A document opened from a file, with its fields and the file.
struct OpenedDocument {
    wordmodel::CStory m_story;
    // Built from m_story, so m_story must stay declared first. m_file, declared last, is opened
    // into both and into m_error.
    wordmodel::CFieldList m_fields{m_story};
    std::string m_error;
    std::unique_ptr<wordmodel::docx::CDocxFile> m_file;

    explicit OpenedDocument(const std::filesystem::path& path)
        : m_file(wordmodel::docx::CDocxFile::Open(path, m_story, m_fields, &m_error)) {}

    std::u16string FirstParagraph() const {
        const wordmodel::Span paragraph = m_story.ParagraphAt(0);
        // Ends one before m_end, the same bound SaveDocx replaces, so the read compares exactly
        // the text that was written.
        return m_story.Text(paragraph.m_start, paragraph.m_end - 1);
    }
};

// The document every save starts from, made by a real producer.
std::filesystem::path SourceDocument() {
    return std::filesystem::path(QUILLORA_DOCX_FIXTURES) / "libreoffice.docx";
}

void SaveDocx(const std::filesystem::path& folder, int version) {
    // Opened once per process and edited in place for every save. A failed open stays failed, so
    // every call throws its error message.
    static OpenedDocument document(SourceDocument());
    if (!document.m_file) {
        throw std::runtime_error(document.m_error);
    }
    const wordmodel::Span paragraph = document.m_story.ParagraphAt(0);
    document.m_story.Replace(paragraph.m_start, paragraph.m_end - 1, kDocxTexts[version]);
    const std::string problem =
        document.m_file->Save(folder / "document.docx", document.m_story, document.m_fields);
    if (!problem.empty()) {
        throw std::runtime_error(problem);
    }
}

std::optional<int> ReadDocxVersion(const std::filesystem::path& folder) {
    // A fresh document per read, independent of the static one the saves edit.
    const OpenedDocument document(folder / "document.docx");
    if (!document.m_file) {
        return std::nullopt;
    }
    for (int version = 0; version < 2; ++version) {
        if (document.FirstParagraph() == kDocxTexts[version]) {
            return version;
        }
    }
    return std::nullopt;
}

}  // namespace

const std::vector<SavedFileKind>& SavedFileKinds() {
    // Built on first call; the pointers FindSavedFileKind returns into it stay valid for the whole
    // process.
    static const std::vector<SavedFileKind> kinds = {
        {"config", kConfigFile, SaveConfig, ReadConfigVersion},
        {"registry", "registry.json", SaveRegistry, ReadRegistryVersion},
        {"docx", "document.docx", SaveDocx, ReadDocxVersion},
    };
    return kinds;
}

// An unknown name gives nullptr, which the save loop treats as a usage error.
const SavedFileKind* FindSavedFileKind(const std::string& name) {
    for (const SavedFileKind& kind : SavedFileKinds()) {
        if (kind.m_name == name) {
            return &kind;
        }
    }
    return nullptr;
}

}  // namespace quillora::safetytest

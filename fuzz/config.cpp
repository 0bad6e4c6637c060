// The engine's files in the data folder, which a user or another program may have edited:
// config.json, product.json and the catalogue files, each parsed the way the engine reads it and
// applied to a fresh configuration.
#include "quillora/Config.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/json/JsonFile.h"

namespace {

// A configuration as the engine starts with it, made once in an empty data folder.
const CConfig& Pristine() {
    static const CConfig* const config = [] {
        static std::string folder = "/tmp/quillora-fuzz-config-XXXXXX";
        if (mkdtemp(folder.data()) == nullptr || setenv("LOCALAPPDATA", folder.c_str(), 1) != 0) {
            std::abort();
        }
        return new CConfig();
    }();
    return *config;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CConfig& pristine = Pristine();
    quillora::engine::JsonDocument document;
    if (!quillora::engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size),
                                     document)) {
        return 0;
    }
    CConfig config(pristine);
    config.ParseConfigFile(document, *config.GetLogin(), *config.GetGeneralConfig());
    config.ParseProductFile(document, *config.GetProduct());
    config.ParseDictFile(document, *config.GetTranslateConfig());
    config.GetTranslateConfig()->Init();
    return 0;
}

// The engine's files in the data folder, which a user or another program may have edited:
// config.json, product.json and the catalogue files, each parsed the way the engine reads it and
// applied to a fresh configuration.
#include "quillora/Config.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/json/JsonFile.h"

namespace {

std::string g_dataFolder = "/tmp/quillora-fuzz-config-XXXXXX";

// A configuration as the engine starts with it, made once in an empty data folder that goes
// when the fuzzer exits.
const CConfig& Pristine() {
    static const CConfig* const config = [] {
        if (mkdtemp(g_dataFolder.data()) == nullptr ||
            setenv("LOCALAPPDATA", g_dataFolder.c_str(), 1) != 0) {
            std::abort();
        }
        std::atexit([] { std::filesystem::remove_all(g_dataFolder); });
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

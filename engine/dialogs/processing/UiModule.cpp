#include "engine/dialogs/processing/UiModule.h"

namespace quillora::engine {

namespace {

// Set up while the library is loaded, so that the loading thread counts as the main thread.
class CEngineUiModule {
public:
    CEngineUiModule() { m_module.Init(); }
    ~CEngineUiModule() { m_module.Term(); }
    CEngineUiModule(const CEngineUiModule&) = delete;
    CEngineUiModule& operator=(const CEngineUiModule&) = delete;

    quillora::ui::CAppModule& Module() { return m_module; }

private:
    quillora::ui::CAppModule m_module;
};

CEngineUiModule g_uiModule;

}  // namespace

quillora::ui::CAppModule& EngineUiModule() {
    return g_uiModule.Module();
}

}  // namespace quillora::engine

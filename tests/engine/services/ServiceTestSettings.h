#pragma once

#include "engine/config/ServiceSettings.h"

namespace quillora::testsupport {

// Puts the engine's service settings back as they were when the test ends.
class CServiceSettingsGuard {
public:
    CServiceSettingsGuard() : m_saved(engine::ServiceSettings()) {}
    ~CServiceSettingsGuard() { engine::ServiceSettings() = m_saved; }
    CServiceSettingsGuard(const CServiceSettingsGuard&) = delete;
    CServiceSettingsGuard& operator=(const CServiceSettingsGuard&) = delete;

private:
    engine::CServiceSettings m_saved;
};

}  // namespace quillora::testsupport

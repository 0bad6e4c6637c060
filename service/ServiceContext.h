/*
 * Gathers what the request handlers share: references to the settings and long-lived services,
 * which must outlive it, and the two throttles it holds by value.
 */
#pragma once

#include "service/Accounts.h"
#include "service/Corpora.h"
#include "service/MachineTranslator.h"
#include "service/Settings.h"
#include "service/Throttles.h"
#include "service/Translation.h"

namespace quillora::service {

// What the request handlers share.
struct ServiceContext {
    const ServiceSettings& settings;
    CAccounts& accounts;
    CCorpora& corpora;
    CMachineTranslator& engine;
    CTranslationService& translation;
    CSignInThrottle signIns;
    CRequestLimiter limiter;
};

}  // namespace quillora::service

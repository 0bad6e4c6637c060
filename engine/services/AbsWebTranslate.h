#pragma once

#include "engine/services/HttpClient.h"
#include "quillora/Translate.h"

namespace quillora::engine {

// A translator that talks to an online service through its own HTTP client.
class CAbsWebTranslate : public ITranslate {
protected:
    CHttpClient m_client;
};

}  // namespace quillora::engine

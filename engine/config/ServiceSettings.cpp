#include "engine/config/ServiceSettings.h"

namespace quillora::engine {

CServiceSettings& ServiceSettings() {
    static CServiceSettings settings;
    return settings;
}

}  // namespace quillora::engine

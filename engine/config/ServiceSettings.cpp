#include "engine/config/ServiceSettings.h"

CServiceSettings& ServiceSettings() {
    static CServiceSettings settings;
    return settings;
}

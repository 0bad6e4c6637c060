#include "engine/services/ServiceSettings.h"

CServiceSettings& ServiceSettings() {
    static CServiceSettings settings;
    return settings;
}

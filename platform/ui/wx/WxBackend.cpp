#include "platform/ui/Backend.h"
namespace quillora::ui::detail { std::unique_ptr<IBackend> CreateWxBackend() { return nullptr; } }

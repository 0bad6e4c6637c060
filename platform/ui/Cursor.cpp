#include "platform/ui/Cursor.h"

#include <atomic>

#include "platform/ui/Backend.h"

namespace quillora::ui {
namespace {
std::atomic<CursorKind> g_cursor{CursorKind::Arrow};
}  // namespace

CursorKind SetCursor(CursorKind cursor) {
    const CursorKind previous = g_cursor.exchange(cursor);
    if (previous != cursor) {
        detail::Backend().ShowCursor(cursor);
    }
    return previous;
}

CursorKind GetCursor() {
    return g_cursor.load();
}

}  // namespace quillora::ui

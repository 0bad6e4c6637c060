#include "platform/office/Bitmap.h"

#include <cassert>

namespace quillora::office {

CBitmap::CBitmap(int width, int height, Rgba fill)
    : m_width(width > 0 && height > 0 ? width : 0),
      m_height(width > 0 && height > 0 ? height : 0),
      m_bytes(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4) {
    Fill(fill);
}

std::size_t CBitmap::Offset(int x, int y) const {
    assert(x >= 0 && x < m_width && y >= 0 && y < m_height);
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
            static_cast<std::size_t>(x)) *
           4;
}

Rgba CBitmap::Pixel(int x, int y) const {
    const std::size_t at = Offset(x, y);
    return {m_bytes[at], m_bytes[at + 1], m_bytes[at + 2], m_bytes[at + 3]};
}

void CBitmap::SetPixel(int x, int y, Rgba colour) {
    const std::size_t at = Offset(x, y);
    m_bytes[at] = colour.r;
    m_bytes[at + 1] = colour.g;
    m_bytes[at + 2] = colour.b;
    m_bytes[at + 3] = colour.a;
}

void CBitmap::Fill(Rgba colour) {
    for (std::size_t at = 0; at < m_bytes.size(); at += 4) {
        m_bytes[at] = colour.r;
        m_bytes[at + 1] = colour.g;
        m_bytes[at + 2] = colour.b;
        m_bytes[at + 3] = colour.a;
    }
}

void CBitmap::FillHatch(HatchStyle style, Rgba colour) {
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const int column = x % 8;
            const int row = y % 8;
            bool onLine = false;
            switch (style) {
                case HatchStyle::DiagonalCross:
                    onLine = column == row || column == 7 - row;
                    break;
            }
            if (onLine) {
                SetPixel(x, y, colour);
            }
        }
    }
}

std::optional<CBitmap> CBitmap::Copy(int x, int y, int width, int height) const {
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || width > m_width - x ||
        height > m_height - y) {
        return std::nullopt;
    }
    CBitmap copy(width, height);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        const auto source = m_bytes.begin() + static_cast<std::ptrdiff_t>(Offset(x, y + row));
        std::copy(source, source + static_cast<std::ptrdiff_t>(rowBytes),
                  copy.m_bytes.begin() + static_cast<std::ptrdiff_t>(copy.Offset(0, row)));
    }
    return copy;
}

CBitmap CBitmap::FlattenOnto(Rgba background) const {
    CBitmap flat(m_width, m_height);
    const auto blend = [](unsigned top, unsigned bottom, unsigned alpha) {
        return static_cast<std::uint8_t>((top * alpha + bottom * (255 - alpha) + 127) / 255);
    };
    for (std::size_t at = 0; at < m_bytes.size(); at += 4) {
        const unsigned alpha = m_bytes[at + 3];
        flat.m_bytes[at] = blend(m_bytes[at], background.r, alpha);
        flat.m_bytes[at + 1] = blend(m_bytes[at + 1], background.g, alpha);
        flat.m_bytes[at + 2] = blend(m_bytes[at + 2], background.b, alpha);
        flat.m_bytes[at + 3] = 255;
    }
    return flat;
}

std::optional<CBitmap> CutCell(const CBitmap& strip, int column, int row, int cellSize) {
    if (column < 0 || row < 0 || cellSize <= 0 || column > (strip.Width() / cellSize) - 1 ||
        row > (strip.Height() / cellSize) - 1) {
        return std::nullopt;
    }
    return strip.Copy(column * cellSize, row * cellSize, cellSize, cellSize);
}

}  // namespace quillora::office

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Export.h"

namespace quillora::office {

// One pixel, straight (not premultiplied) alpha.
struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// Patterns of hatch brushes.
enum class HatchStyle {
    DiagonalCross,  // both diagonals, as HS_DIAGCROSS
};

// An image in memory, 32 bits per pixel in R, G, B, A order, rows from the top.
class QPLATFORM_API CBitmap {
public:
    CBitmap() = default;
    // A bitmap of the given size filled with `fill` (transparent black unless told).
    CBitmap(int width, int height, Rgba fill = {});

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Empty() const { return m_width == 0 || m_height == 0; }
    // The pixel at (x, y); (x, y) must lie inside the bitmap.
    Rgba Pixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba colour);
    // Fills the whole bitmap with one colour.
    void Fill(Rgba colour);
    // Draws a hatch pattern of `colour` over the bitmap, repeating every 8 pixels from the
    // top-left corner as a hatch brush does; pixels between the lines keep their colour.
    void FillHatch(HatchStyle style, Rgba colour);
    // The pixels, 4 bytes each, row by row.
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

    // A copy of the rectangle at (x, y); nullopt when it does not lie inside the bitmap.
    std::optional<CBitmap> Copy(int x, int y, int width, int height) const;
    // The bitmap drawn over an opaque `background`, as converting to a device bitmap with a
    // background colour does: every pixel becomes opaque.
    CBitmap FlattenOnto(Rgba background) const;

    friend bool operator==(const CBitmap&, const CBitmap&) = default;

private:
    std::size_t Offset(int x, int y) const;

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_bytes;
};

// The cell (column, row) of an image strip cut into `cellSize` x `cellSize` squares; nullopt
// when the strip has no such cell.
QPLATFORM_API std::optional<CBitmap> CutCell(const CBitmap& strip, int column, int row,
                                             int cellSize = 16);

}  // namespace quillora::office

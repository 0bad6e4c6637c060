#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/office/Bitmap.h"
#include "platform/office/Png.h"

namespace quillora::office {
namespace {

std::string ReadData(const char* name) {
    std::ifstream in(std::string(QUILLORA_OFFICE_TEST_DATA) + "/" + name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// strip.png: 40 x 32, cells of 16 x 16 coloured red, green (row 0) and blue, half-transparent
// white (row 1); each cell's top-left pixel is a transparent marker (red = column * 10 + row);
// the 8 pixels on the right are a grey that belongs to no whole cell.
CBitmap Strip() {
    CBitmap strip;
    EXPECT_EQ(DecodePng(ReadData("strip.png"), &strip), com::S_OK);
    return strip;
}

TEST(PngTest, DecodesRgbaImages) {
    const CBitmap strip = Strip();
    ASSERT_EQ(strip.Width(), 40);
    ASSERT_EQ(strip.Height(), 32);
    EXPECT_EQ(strip.Pixel(1, 1), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(strip.Pixel(17, 30), (Rgba{255, 255, 255, 128}));
    EXPECT_EQ(strip.Pixel(39, 0), (Rgba{9, 9, 9, 255}));
}

TEST(PngTest, DecodesPaletteWithTransparency) {
    CBitmap image;
    ASSERT_EQ(DecodePng(ReadData("palette.png"), &image), com::S_OK);
    EXPECT_EQ(image.Pixel(0, 0), (Rgba{10, 20, 30, 255}));
    EXPECT_EQ(image.Pixel(1, 0), (Rgba{200, 100, 50, 64}));
}

TEST(PngTest, RejectsWhatIsNotAPng) {
    const std::string png = ReadData("strip.png");
    for (const std::string& bytes : {std::string(), std::string("GIF89a"), png.substr(0, 40),
                                     png.substr(0, png.size() - 30)}) {
        CBitmap image(1, 1, {1, 2, 3, 4});
        EXPECT_EQ(DecodePng(bytes, &image), com::E_INVALIDARG) << bytes.size();
        EXPECT_EQ(image.Pixel(0, 0), (Rgba{1, 2, 3, 4}));  // untouched
    }
}

// strip.png with its header claiming another size (the header's checksum made to match).
std::string StripClaiming(std::uint32_t width, std::uint32_t height) {
    std::string png = ReadData("strip.png");
    constexpr std::size_t kHeaderType = 12;  // after the signature and the chunk's length
    for (int i = 0; i < 4; ++i) {
        png[kHeaderType + 4 + i] = static_cast<char>(width >> (24 - 8 * i));
        png[kHeaderType + 8 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    const auto* header = reinterpret_cast<const Bytef*>(png.data() + kHeaderType);
    const uLong crc = crc32(0, header, 4 + 13);
    for (int i = 0; i < 4; ++i) {
        png[kHeaderType + 17 + i] = static_cast<char>(crc >> (24 - 8 * i));
    }
    return png;
}

// Decodes in a child process whose address space may grow by no more than 256 MiB, so that an
// attempt to allocate what the header claims fails there instead of passing unnoticed.
int DecodeWithinBudget(const std::string& png) {
    const pid_t child = ::fork();
    if (child == 0) {
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t limit = static_cast<rlim_t>(pages) * ::sysconf(_SC_PAGESIZE) + (256u << 20);
        const rlimit budget{limit, limit};
        ::setrlimit(RLIMIT_AS, &budget);
        try {
            CBitmap image;
            ::_exit(DecodePng(png, &image) == com::E_INVALIDARG ? 0 : 1);
        } catch (...) {
            ::_exit(2);
        }
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(PngTest, RefusesHugeClaimedSizesBeforeAllocating) {
    CBitmap image;
    ASSERT_EQ(DecodePng(StripClaiming(40, 32), &image), com::S_OK);  // the patching is sound
    // 206 bytes once claimed 32767 x 32767 pixels and had 4 GiB allocated for them.
    EXPECT_EQ(DecodeWithinBudget(StripClaiming(32767, 32767)), 0);
}

TEST(CutCellTest, CutsWholeCellsOnly) {
    const CBitmap strip = Strip();
    struct Case {
        int column;
        int row;
        bool exists;
        Rgba body;
    };
    const Case cases[] = {
        {0, 0, true, {255, 0, 0, 255}},
        {1, 0, true, {0, 255, 0, 255}},
        {0, 1, true, {0, 0, 255, 255}},
        {1, 1, true, {255, 255, 255, 128}},
        {2, 0, false, {}},  // only 8 pixels left: no whole cell
        {0, 2, false, {}},
        {-1, 0, false, {}},
        {0, -1, false, {}},
    };
    for (const Case& c : cases) {
        const auto cell = CutCell(strip, c.column, c.row);
        ASSERT_EQ(cell.has_value(), c.exists) << c.column << "," << c.row;
        if (!cell) {
            continue;
        }
        EXPECT_EQ(cell->Width(), 16);
        EXPECT_EQ(cell->Height(), 16);
        const Rgba marker{static_cast<std::uint8_t>(c.column * 10 + c.row), 7, 7, 0};
        EXPECT_EQ(cell->Pixel(0, 0), marker);
        EXPECT_EQ(cell->Pixel(15, 15), c.body);
        EXPECT_EQ(cell->Pixel(1, 0), c.body);
    }
}

TEST(BitmapTest, FlatteningOntoABackgroundMakesEveryPixelOpaque) {
    const CBitmap cell = *CutCell(Strip(), 1, 1);
    const CBitmap flat = cell.FlattenOnto({0, 0, 0, 255});
    EXPECT_EQ(flat.Pixel(0, 0), (Rgba{0, 0, 0, 255}));        // transparent: the background
    EXPECT_EQ(flat.Pixel(5, 5), (Rgba{128, 128, 128, 255}));  // half white over black
    const CBitmap opaque = *CutCell(Strip(), 0, 0);
    EXPECT_EQ(opaque.FlattenOnto({0, 0, 255, 255}).Pixel(5, 5), (Rgba{255, 0, 0, 255}));
}

TEST(BitmapTest, DiagonalCrossHatchRepeatsEveryEightPixels) {
    CBitmap swatch(16, 10);
    const Rgba grey{0xCC, 0xCC, 0xCC, 255};
    swatch.FillHatch(HatchStyle::DiagonalCross, grey);
    for (int y = 0; y < swatch.Height(); ++y) {
        for (int x = 0; x < swatch.Width(); ++x) {
            const bool onLine = x % 8 == y % 8 || x % 8 == 7 - y % 8;
            EXPECT_EQ(swatch.Pixel(x, y), onLine ? grey : Rgba{}) << x << "," << y;
        }
    }
}

TEST(BitmapTest, CopyStaysInsideTheBitmap) {
    const CBitmap bitmap(4, 3, {1, 1, 1, 1});
    EXPECT_TRUE(bitmap.Copy(0, 0, 4, 3).has_value());
    EXPECT_TRUE(bitmap.Copy(3, 2, 1, 1).has_value());
    EXPECT_FALSE(bitmap.Copy(3, 2, 2, 1).has_value());
    EXPECT_FALSE(bitmap.Copy(0, 0, 0, 1).has_value());
    EXPECT_TRUE(CBitmap(0, 5).Empty());
}

}  // namespace
}  // namespace quillora::office

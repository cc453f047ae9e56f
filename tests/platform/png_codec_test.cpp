#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ImageHeader.h"
#include "platform/PngCodec.h"
#include "platform/Storage.h"

namespace ww::image {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(const fs::path& file) {
    const auto bytes = storage::ReadFile(file, kMaxFileBytes);
    return bytes ? *bytes : std::vector<std::uint8_t>{};
}

TEST(PngCodec, WritesAndReadsBackEveryPixel) {
    const int w = 5, h = 3, pitch = 7 * 4;  // rows padded, as SDL's surfaces may be
    std::vector<std::uint32_t> rows(static_cast<std::size_t>(7) * h, 0xDEADBEEFu);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) rows[y * 7 + x] = 0x01000000u * (40 * x + y) + 0x00123456u * x;
    const fs::path file = fs::path(::testing::TempDir()) / "png-codec-roundtrip.png";
    std::string error;
    ASSERT_TRUE(WritePngFile(file, rows.data(), w, h, pitch, &error)) << error;
    const auto read = ReadPngFile(file, &error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->width, w);
    ASSERT_EQ(read->height, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(read->argb[y * w + x], rows[y * 7 + x]) << x << "," << y;
    fs::remove(file);
}

// The other kinds of PNG come out as the samples stored, 8 bits each, whatever gamma the file
// declares: the seeds of the fuzz corpus are a palette with transparency, a 16-bit grey with
// alpha and a 1-bit grey.
TEST(PngCodec, ReadsEveryKindAsStored) {
    const fs::path seeds = fs::path(WW_SOURCE_ASSETS) / ".." / "fuzz" / "corpus" / "png";
    struct Case {
        const char* file;
        std::vector<std::uint32_t> argb;
    };
    const std::vector<Case> cases = {
        {"palette-trns.png",
         {0x00FF0000u, 0x8000FF00u, 0xFF0000FFu, 0x8000FF00u, 0xFF0000FFu, 0x8000FF00u, 0x00FF0000u,
          0x00FF0000u}},
        {"grey16-alpha.png", {0xFF121212u, 0x80ABABABu, 0xFF121212u, 0x80ABABABu}},
        {"grey1.png",
         {0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u, 0xFF000000u, 0xFFFFFFFFu,
          0xFF000000u}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto read = ReadPngFile(seeds / c.file, &error);
        ASSERT_TRUE(read) << c.file << ": " << error;
        EXPECT_EQ(read->argb, c.argb) << c.file;
    }
}

TEST(PngCodec, RefusesDamagedFilesWithAReason) {
    const auto good = Bytes(fs::path(WW_SOURCE_ASSETS) / "images" / "window-icon.png");
    ASSERT_GT(good.size(), 100u);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"the header only", {good.begin(), good.begin() + 33}});
    cases.push_back({"cut in its pixels", {good.begin(), good.begin() + good.size() / 2}});
    auto flipped = good;
    flipped[good.size() / 2] ^= 0x5A;  // inside the compressed pixels: their checksum fails
    cases.push_back({"a changed byte", flipped});
    auto wider = good;
    wider[19] ^= 0x01;  // the width in the header, no longer matching its checksum
    cases.push_back({"a header that lies", wider});
    auto huge = good;
    huge[16] = 0x7F;  // a width of two billion pixels is refused before anything is decoded
    cases.push_back({"too large", huge});
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(DecodePng(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    std::string error;
    EXPECT_TRUE(DecodePng(good, &error)) << error;
}

}  // namespace
}  // namespace ww::image

// A clip's length comes from libvorbisfile and is bounded by the packets the file holds: a
// forged last page, checksum and all, cannot make a short clip last for hours.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <vector>

#include "platform/Audio.h"
#include "platform/OggLength.h"
#include "platform/Storage.h"
#include "support/TestEnv.h"

namespace ww {
namespace {

// Ogg's page checksum: CRC-32, polynomial 0x04C11DB7, not reflected, starting at 0.
std::uint32_t OggCrc(const std::uint8_t* data, size_t size) {
    std::uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        crc ^= static_cast<std::uint32_t>(data[i]) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 0x80000000u ? crc << 1 ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// The last page of `ogg` made to claim `granule` samples, with a checksum that holds.
std::vector<std::uint8_t> WithLastGranule(std::vector<std::uint8_t> ogg, std::uint64_t granule) {
    size_t last = std::string::npos;
    for (size_t i = 0; i + 27 <= ogg.size(); ++i) {
        if (std::memcmp(ogg.data() + i, "OggS", 4) == 0) last = i;
    }
    EXPECT_NE(last, std::string::npos);
    for (int b = 0; b < 8; ++b) ogg[last + 6 + b] = static_cast<std::uint8_t>(granule >> (8 * b));
    std::memset(ogg.data() + last + 22, 0, 4);
    const std::uint32_t crc = OggCrc(ogg.data() + last, ogg.size() - last);
    for (int b = 0; b < 4; ++b) ogg[last + 22 + b] = static_cast<std::uint8_t>(crc >> (8 * b));
    return ogg;
}

TEST(OggLength, ComesFromTheStreamAndIsBoundedByItsPackets) {
    const auto clip = storage::ReadFile(std::string(WW_SOURCE_ASSETS) + "/sounds/buy.ogg");
    ASSERT_TRUE(clip);
    const float real = audio::OggLengthOfBytes(*clip);
    ASSERT_NEAR(real, 0.495f, 0.01f) << "as sox reads it";

    std::vector<std::uint8_t> truncated(clip->begin(), clip->begin() + clip->size() / 2);
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        float atLeast, atMost;
    } cases[] = {
        {"forged to claim a day", WithLastGranule(*clip, 44100ull * 86400), real, real * 1.5f},
        {"forged to claim 2^62 samples", WithLastGranule(*clip, 1ull << 62), real, real * 1.5f},
        {"forged to claim less", WithLastGranule(*clip, 4410), 0.09f, 0.11f},
        {"cut in half", truncated, 0.0f, real},
        {"not Ogg", std::vector<std::uint8_t>(4096, 'x'), 0.0f, 0.0f},
        {"empty", {}, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        const float length = audio::OggLengthOfBytes(c.bytes);
        EXPECT_GE(length, c.atLeast) << c.name;
        EXPECT_LE(length, c.atMost) << c.name;
    }
}

TEST(OggLength, AFileThatIsNoClipHasNoLengthAndNeverBlocks) {
    test::TempFolders folders;
    const auto fifo = folders.root / "word.ogg";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(audio::OggLengthSeconds(fifo), 0.0f);
    EXPECT_EQ(audio::OggLengthSeconds(folders.root / "missing.ogg"), 0.0f);
}

}  // namespace
}  // namespace ww

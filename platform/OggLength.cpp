/*
 * Measures a clip in two passes over the same bytes. vorbisfile first opens them through the
 * MemorySource callbacks and gives the declared time, the long block sizes and the sample rates.
 * libogg then walks the pages again to count packets, which sets an upper bound on the time. The
 * smaller of the two is the answer, and 0 stands for every failure, so a caller cannot tell a
 * missing file from one that is no Vorbis.
 */
#include "platform/OggLength.h"

#include <ogg/ogg.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Audio.h"
#include "platform/Storage.h"

namespace ww::audio {
namespace {

// The callbacks keep `at` within 0..bytes.size(), so the subtraction in ReadMemory cannot wrap.
struct MemorySource {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

// Follows fread: whole items are copied and their number returned, so a tail shorter than one item
// stays unread and gives 0.
size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
    auto& memory = *static_cast<MemorySource*>(source);
    if (size == 0) return 0;
    const size_t items = std::min(count, (memory.bytes.size() - memory.at) / size);
    if (items == 0) return 0;
    std::memcpy(out, memory.bytes.data() + memory.at, items * size);
    memory.at += items * size;
    return items;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto& memory = *static_cast<MemorySource*>(source);
    const auto size = static_cast<ogg_int64_t>(memory.bytes.size());
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(memory.at);
    if (whence == SEEK_END) base = size;
    // Compares before adding, so a huge offset cannot overflow. With 100 bytes and `at` 40,
    // SEEK_CUR takes -40 to 60; 61 is refused and the position stays.
    if (offset < -base || offset > size - base) return -1;
    memory.at = static_cast<size_t>(base + offset);
    return 0;
}

long TellMemory(void* source) {
    return static_cast<long>(static_cast<MemorySource*>(source)->at);
}

// Packets on pages whose checksum holds, in every logical stream.
long long CountPackets(std::span<const std::uint8_t> bytes) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    long long packets = 0;
    constexpr size_t kChunk = 64 * 1024;
    for (size_t at = 0; at < bytes.size(); at += kChunk) {
        const size_t n = std::min(kChunk, bytes.size() - at);
        char* buffer = ogg_sync_buffer(&sync, static_cast<long>(n));
        if (buffer == nullptr) break;
        std::memcpy(buffer, bytes.data() + at, n);
        ogg_sync_wrote(&sync, static_cast<long>(n));
        ogg_page page;
        // A negative result means bytes were skipped to find the next page, so the loop goes on; 0
        // means more data is needed.
        for (int result; (result = ogg_sync_pageout(&sync, &page)) != 0;) {
            if (result > 0) packets += std::max(0, ogg_page_packets(&page));
        }
    }
    ogg_sync_clear(&sync);
    return packets;
}

}  // namespace

float OggLengthOfBytes(std::span<const std::uint8_t> bytes) {
    MemorySource source{bytes, 0};
    // There is no close callback, since the bytes belong to the caller.
    const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    OggVorbis_File file;
    if (ov_open_callbacks(&source, &file, nullptr, 0, callbacks) != 0) return 0.0f;
    const double declared = ov_time_total(&file, -1);
    // Each audio packet gives at most half a long block of samples.
    long longBlock = 0;
    long lowestRate = 0;
    for (long link = 0; link < ov_streams(&file); ++link) {
        vorbis_info* info = ov_info(&file, static_cast<int>(link));
        if (info == nullptr || info->rate <= 0) continue;
        longBlock = std::max<long>(longBlock, vorbis_info_blocksize(info, 1));
        // The longest block with the lowest rate gives the most generous bound when chained
        // streams differ. Zero means no rate has been seen yet.
        lowestRate = lowestRate == 0 ? info->rate : std::min(lowestRate, info->rate);
    }
    ov_clear(&file);
    // Written as a negation so that NaN fails too, as do vorbisfile's negative error codes.
    if (!(declared > 0.0) || !std::isfinite(declared) || longBlock <= 0 || lowestRate <= 0) {
        return 0.0f;
    }
    // For example, 100 packets with 2048-sample long blocks at 44100 Hz carry at most 100 * 1024 /
    // 44100, about 2.32 s, even if an hour is declared.
    const double carried = static_cast<double>(CountPackets(bytes)) *
                           static_cast<double>(longBlock / 2) / static_cast<double>(lowestRate);
    return static_cast<float>(std::min(declared, carried));
}

float OggLengthSeconds(const std::filesystem::path& path) {
    const auto bytes = storage::ReadFile(path, kMaxOggBytes);
    return bytes ? OggLengthOfBytes(*bytes) : 0.0f;
}

}  // namespace ww::audio

// The HTTP date reader must answer "no date" or an instant for any bytes, never crash; what it
// reads must write back in the fixed form and read again as the same instant.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/HttpDate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto seconds = ww::net::ParseHttpDate(text, 2026);
    // A leap second at the end of 9999 is the one instant that lies past the four-digit years.
    if (seconds && *seconds <= 253402300799) {
        if (ww::net::ParseHttpDate(ww::net::FormatHttpDate(*seconds), 2026) != seconds)
            std::abort();
    }
    return 0;
}

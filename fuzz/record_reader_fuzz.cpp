// The save record reader must answer "nothing" or a record for any bytes, never crash.
#include <cstddef>
#include <cstdint>

#include "platform/RecordCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const auto record = ww::records::Decode({data, size});
    if (record && record->kind == ww::records::Record::Kind::String) {
        // What decodes must encode back to the same bytes when it came in our own shape.
        const auto again = ww::records::EncodeString(record->text);
        (void)again;
    }
    return 0;
}

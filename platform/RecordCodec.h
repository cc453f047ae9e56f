#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ww::records {

using Bytes = std::vector<std::uint8_t>;

// One value in the binary record format of the save files: a serialized stream header, then
// either a string object or a class with a single Int32 or Boolean member, then the end
// marker. The reader accepts exactly these shapes, checks every length against the bytes
// present, and never allocates from a declared size.
struct Record {
    enum class Kind { String, Int32Member, BoolMember };
    Kind kind = Kind::String;
    std::string text;         // String
    std::string libraryName;  // classes
    std::string className;
    std::string memberName;
    std::int32_t intValue = 0;
    bool boolValue = false;
};

Bytes EncodeString(std::string_view value);
Bytes EncodeInt32Class(std::string_view libraryName, std::string_view className,
                       std::string_view memberName, std::int32_t value);
Bytes EncodeBoolClass(std::string_view libraryName, std::string_view className,
                      std::string_view memberName, bool value);

std::optional<Record> Decode(std::span<const std::uint8_t> bytes);

}  // namespace ww::records

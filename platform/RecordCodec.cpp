/*
 * Writes and reads single-value records as a flat run of bytes. The encoders push fields through a
 * Writer in a fixed order, and Decode pulls them back through a Reader in that same order, so a
 * change to one side needs the matching change to the other. Ids tie the pieces together: the
 * object must carry the root id from the header, and the class must name the library declared
 * before it. Decode gives nothing at the first mismatch.
 */
#include "platform/RecordCodec.h"

namespace ww::records {
namespace {

// The byte that opens each part of the stream; these values are the format itself and must not be
// renumbered.
enum RecordType : std::uint8_t {
    kSerializedStreamHeader = 0,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
};
enum : std::uint8_t { kBinaryTypePrimitive = 0, kPrimitiveBoolean = 1, kPrimitiveInt32 = 8 };

// The encoders write these fixed ids. Decode takes other ids as well, provided they agree with
// each other.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kHeaderId = -1;
constexpr std::int32_t kLibraryId = 2;

class Writer {
  public:
    void Byte(std::uint8_t b) { out_.push_back(b); }
    // Lowest byte first, whatever the machine's byte order. The shifts work on an unsigned copy,
    // so negative values keep their bit pattern.
    void Int32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    void String(std::string_view s) {
        // Length in 7-bit groups, lowest first, high bit on every byte but the last.
        auto length = static_cast<std::uint32_t>(s.size());
        // A length of 300 becomes AC 02: the low seven bits, 2C, with the high bit set, then 2.
        // The loop runs at least once, so an empty string still writes a single 0 byte.
        do {
            std::uint8_t group = length & 0x7F;
            length >>= 7;
            if (length) group |= 0x80;
            out_.push_back(group);
        } while (length);
        out_.insert(out_.end(), s.begin(), s.end());
    }
    // 17 bytes: the type, the root id, the header id, then major version 1 and minor version 0,
    // which Decode insists on.
    void Header() {
        Byte(kSerializedStreamHeader);
        Int32(kRootId);
        Int32(kHeaderId);
        Int32(1);
        Int32(0);
    }
    // Moves the buffer out, so it is the last call on a Writer.
    Bytes Take() { return std::move(out_); }

  private:
    Bytes out_;
};

// Every read returns false when the bytes run out, and `pos_` never passes the end, so the
// subtractions below cannot wrap. A failed String may already have moved past its length, so a
// caller must give up rather than try another read.
class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool Byte(std::uint8_t& b) {
        if (pos_ >= bytes_.size()) return false;
        b = bytes_[pos_++];
        return true;
    }
    bool Int32(std::int32_t& v) {
        if (bytes_.size() - pos_ < 4) return false;
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(bytes_[pos_ + i]) << (8 * i);
        pos_ += 4;
        v = static_cast<std::int32_t>(u);
        return true;
    }
    bool String(std::string& s) {
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            std::uint8_t group = 0;
            if (i == 5 || !Byte(group)) return false;
            // Four groups carry 28 bits, so the fifth may add three more. The test also refuses a
            // fifth byte with its high bit set, which would announce a sixth.
            if (i == 4 && group > 0x07) return false;  // more than 31 bits
            length |= static_cast<std::uint32_t>(group & 0x7F) << (7 * i);
            if (!(group & 0x80)) break;
        }
        // Checked before the assign, so a false length allocates nothing.
        if (length > bytes_.size() - pos_) return false;
        s.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return true;
    }
    bool Expect(std::uint8_t expected) {
        std::uint8_t b = 0;
        return Byte(b) && b == expected;
    }
    bool AtEnd() const { return pos_ == bytes_.size(); }

  private:
    std::span<const std::uint8_t> bytes_;
    size_t pos_ = 0;
};

// The library record goes first because the class refers to it by id. `primitive` is written as
// the member's type and also picks the width of the value: one byte for a Boolean, four for
// anything else.
Bytes EncodeClass(std::string_view libraryName, std::string_view className,
                  std::string_view memberName, std::uint8_t primitive, std::int32_t intValue) {
    Writer w;
    w.Header();
    w.Byte(kBinaryLibrary);
    w.Int32(kLibraryId);
    w.String(libraryName);
    w.Byte(kClassWithMembersAndTypes);
    w.Int32(kRootId);
    w.String(className);
    w.Int32(1);
    w.String(memberName);
    w.Byte(kBinaryTypePrimitive);
    w.Byte(primitive);
    w.Int32(kLibraryId);
    if (primitive == kPrimitiveBoolean) {
        w.Byte(intValue ? 1 : 0);
    } else {
        w.Int32(intValue);
    }
    w.Byte(kMessageEnd);
    return w.Take();
}

}  // namespace

// "Hi" takes 26 bytes: 17 of header, the type, a 4-byte id, the length, two letters and the end
// marker.
Bytes EncodeString(std::string_view value) {
    Writer w;
    w.Header();
    w.Byte(kBinaryObjectString);
    w.Int32(kRootId);
    w.String(value);
    w.Byte(kMessageEnd);
    return w.Take();
}

Bytes EncodeInt32Class(std::string_view libraryName, std::string_view className,
                       std::string_view memberName, std::int32_t value) {
    return EncodeClass(libraryName, className, memberName, kPrimitiveInt32, value);
}

Bytes EncodeBoolClass(std::string_view libraryName, std::string_view className,
                      std::string_view memberName, bool value) {
    return EncodeClass(libraryName, className, memberName, kPrimitiveBoolean, value ? 1 : 0);
}

std::optional<Record> Decode(std::span<const std::uint8_t> bytes) {
    Reader r(bytes);
    std::int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
    // The chain stops at the first failed read, so no field is compared before it has been read.
    // The header id is read to step over it, but any value passes.
    if (!r.Expect(kSerializedStreamHeader) || !r.Int32(rootId) || !r.Int32(headerId) ||
        !r.Int32(major) || !r.Int32(minor) || major != 1 || minor != 0) {
        return std::nullopt;
    }
    std::uint8_t type = 0;
    if (!r.Byte(type)) return std::nullopt;
    Record record;
    if (type == kBinaryObjectString) {
        std::int32_t objectId = 0;
        if (!r.Int32(objectId) || objectId != rootId || !r.String(record.text)) return std::nullopt;
        record.kind = Record::Kind::String;
    } else if (type == kBinaryLibrary) {
        std::int32_t libraryId = 0, objectId = 0, memberCount = 0, memberLibrary = 0;
        std::uint8_t binaryType = 0, primitive = 0;
        // The order of these reads is the layout EncodeClass writes. A member count other than 1
        // is refused, because Record has room for a single member.
        if (!r.Int32(libraryId) || !r.String(record.libraryName) ||
            !r.Expect(kClassWithMembersAndTypes) || !r.Int32(objectId) || objectId != rootId ||
            !r.String(record.className) || !r.Int32(memberCount) || memberCount != 1 ||
            !r.String(record.memberName) || !r.Byte(binaryType) ||
            binaryType != kBinaryTypePrimitive || !r.Byte(primitive) || !r.Int32(memberLibrary) ||
            memberLibrary != libraryId) {
            return std::nullopt;
        }
        if (primitive == kPrimitiveInt32) {
            record.kind = Record::Kind::Int32Member;
            if (!r.Int32(record.intValue)) return std::nullopt;
        } else if (primitive == kPrimitiveBoolean) {
            record.kind = Record::Kind::BoolMember;
            std::uint8_t value = 0;
            if (!r.Byte(value)) return std::nullopt;
            // Any nonzero byte counts as true, though the encoder writes 1.
            record.boolValue = value != 0;
        } else {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    // Bytes after the end marker make the whole record invalid.
    if (!r.Expect(kMessageEnd) || !r.AtEnd()) return std::nullopt;
    return record;
}

}  // namespace ww::records

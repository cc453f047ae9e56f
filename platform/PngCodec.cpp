/*
 * Turns PNG bytes into ARGB words and back. Reading takes the size from the header first, refuses
 * what is too large, allocates the pixels, and then lets DecodeInto fill them through libpng's row
 * interface. Writing uses libpng's simplified png_image interface instead, so the two directions
 * set up the byte order separately. Failures come back as an empty result or false, with a text
 * for the caller if it asked for one.
 */
#include "platform/PngCodec.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/ImageHeader.h"
#include "platform/Storage.h"

namespace ww::image {

namespace {

// Callers may pass a null `error` when they do not want the reason.
void SetError(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
}

// On a little-endian machine an ARGB word lies in memory as B, G, R, A.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;
// Used when writing; DecodeInto reaches the same layout with row transforms. The word 0xFF102030
// lies as 30 20 10 FF on a little-endian machine.
constexpr png_uint_32 kArgbFormat = kLittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

// A view of the caller's bytes, with `at` never beyond `size`.
struct MemoryReader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at;
};

// A plain array, because a std::string here would put a destructor or an allocation in the way of
// the jump. It lives in DecodePng's frame, so the text outlasts DecodeInto.
struct ErrorText {
    char text[200];
};

// libpng expects exactly `count` bytes. png_error does not return, so the copy runs only when they
// are all there.
void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (reader->size - reader->at < count) png_error(png, "the file ends too soon");
    std::memcpy(out, reader->data + reader->at, count);
    reader->at += count;
}

// libpng requires that an error handler does not return, hence the jump to the setjmp in
// DecodeInto. A longer message is cut to 199 characters.
void OnError(png_structp png, png_const_charp message) {
    auto* error = static_cast<ErrorText*>(png_get_error_ptr(png));
    std::snprintf(error->text, sizeof error->text, "%s", message);
    png_longjmp(png, 1);
}

// Warnings are dropped and decoding goes on; without this handler libpng would print them.
void OnWarning(png_structp, png_const_charp) {}

// libpng reports errors by jumping back here: nothing in this function has a destructor, so
// nothing is skipped. Every sample becomes 8 bits as stored (no gamma applied), every picture
// ARGB with straight alpha, as the pictures were drawn.
bool DecodeInto(std::span<const std::uint8_t> bytes, Size size, std::uint32_t* out,
                ErrorText* error) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, error, OnError, OnWarning);
    if (png == nullptr) {
        std::snprintf(error->text, sizeof error->text, "no memory to read it");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(error->text, sizeof error->text, "no memory to read it");
        return false;
    }
    MemoryReader reader{bytes.data(), bytes.size(), 0};
    // Every later libpng error lands here. `png` and `info` are set before setjmp and left
    // unchanged until the jump, so their values still hold for the cleanup.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, ReadBytes);
    png_set_user_limits(png, static_cast<png_uint_32>(kMaxSidePx),
                        static_cast<png_uint_32>(kMaxSidePx));
    png_read_info(png, info);
    // `out` was allocated from the size PngSize found, so libpng must agree with it before any row
    // is written.
    if (png_get_image_width(png, info) != static_cast<png_uint_32>(size.width) ||
        png_get_image_height(png, info) != static_cast<png_uint_32>(size.height)) {
        png_error(png, "its size is given twice, differently");
    }
    const int type = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    // These transforms bring each colour type to 8-bit RGB, with alpha where the file has it. Type
    // and depth are those of the file, not of the transformed rows. A 1-bit gray sample of 1, for
    // example, becomes 255 and is then repeated for red, green and blue.
    if (depth == 16) png_set_strip_16(png);
    if (depth < 8) png_set_packing(png);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    const bool hasAlpha =
        (type & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS);
    if (kLittleEndian) {
        png_set_bgr(png);
        // A picture without alpha gets an opaque fourth byte, placed where this byte order keeps
        // A.
        if (!hasAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    } else {
        png_set_swap_alpha(png);
        if (!hasAlpha) png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    }
    // Must come before png_read_update_info, which fixes the row layout. An interlaced picture
    // takes 7 passes, any other takes 1.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Rows are written at a spacing of width * 4 bytes, so any other length would run past the row
    // or leave gaps.
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(size.width) * 4) {
        png_error(png, "its pixels are of a kind the game cannot read");
    }
    // Each pass revisits the same rows, since an interlaced pass adds its pixels to those the
    // earlier passes left there.
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < size.height; ++y) {
            png_read_row(
                png, reinterpret_cast<png_bytep>(out + static_cast<std::size_t>(y) * size.width),
                nullptr);
        }
    }
    // Reads on to the end chunk, so a file cut off after its pixels still counts as damaged.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

std::optional<Pixels> DecodePng(std::span<const std::uint8_t> bytes, std::string* error) {
    const std::optional<Size> size = PngSize(bytes);
    if (!size) {
        SetError(error, "not a PNG file");
        return std::nullopt;
    }
    // Checked before the allocation, so a few header bytes cannot claim a huge buffer.
    if (const std::string refusal = RefusalOfSize(*size); !refusal.empty()) {
        SetError(error, "the picture " + refusal);
        return std::nullopt;
    }
    Pixels pixels;
    pixels.width = size->width;
    pixels.height = size->height;
    pixels.argb.assign(static_cast<std::size_t>(size->width) * size->height, 0);
    ErrorText problem{};
    // On failure some rows may already be filled; they are dropped with `pixels`.
    if (!DecodeInto(bytes, *size, pixels.argb.data(), &problem)) {
        SetError(error, std::string("a damaged PNG file (") + problem.text + ")");
        return std::nullopt;
    }
    return pixels;
}

std::optional<Pixels> ReadPngFile(const std::filesystem::path& file, std::string* error) {
    std::string why;
    const auto bytes = storage::ReadFile(file, kMaxFileBytes, &why);
    if (!bytes) {
        // An empty `why` is taken to mean that the file does not exist.
        SetError(error, why.empty() ? std::string("no such file") : why);
        return std::nullopt;
    }
    return DecodePng(*bytes, error);
}

bool WritePngFile(const std::filesystem::path& file, const std::uint32_t* argb, int width,
                  int height, int pitchBytes, std::string* error) {
    // A pitch below width * 4 would make rows overlap: a width of 100 needs at least 400 bytes.
    if (argb == nullptr || width <= 0 || height <= 0 || pitchBytes < width * 4) {
        SetError(error, "no picture to write");
        return false;
    }
    png_image image;
    // png_image must start zeroed, since libpng and png_image_free look at its internal pointer.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = kArgbFormat;
    // The row stride is counted in components (bytes here), not pixels.
    if (png_image_write_to_file(&image, file.c_str(), 0, argb, pitchBytes, nullptr) == 0) {
        SetError(error, std::string("cannot write ") + file.string() + ": " + image.message);
        png_image_free(&image);
        return false;
    }
    png_image_free(&image);
    return true;
}

}  // namespace ww::image

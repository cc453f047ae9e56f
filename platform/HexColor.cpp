/*
 * Reads a hash sign and six or eight hex digits into a colour, writing the result only once the
 * whole text has been accepted.
 */
#include "platform/HexColor.h"

namespace ww {

bool ParseHexColor(std::string_view text, Color& color) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    unsigned value = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        value <<= 4;
        if (c >= '0' && c <= '9')
            value |= c - '0';
        else if (c >= 'a' && c <= 'f')
            value |= c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            value |= c - 'A' + 10;
        else
            return false;
    }
    if (text.size() == 7) {
        color = Color::Hex(value);
    } else {
        // "#FF000080" leaves 0xFF0000 after the shift, and the low byte 0x80 becomes alpha
        // 128/255.
        color = Color::Hex(value >> 8, (value & 0xFF) / 255.0f);
    }
    return true;
}

}  // namespace ww

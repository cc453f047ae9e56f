#include "platform/Locale.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace ww::locale {
namespace {

std::string& LanguageOverride() {
    static std::string code;
    return code;
}
char& SeparatorOverride() {
    static char separator = 0;
    return separator;
}

// "de_DE.UTF-8" -> "de"; "" / "C" / "POSIX" -> "".
std::string LanguageOf(const char* value) {
    if (!value) return {};
    std::string text(value);
    if (const size_t colon = text.find(':'); colon != std::string::npos) text.resize(colon);
    if (text.empty() || text == "C" || text.starts_with("C.") || text == "POSIX") return {};
    std::string code;
    for (char c : text) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code.size() >= 2 && code.size() <= 3 ? code : std::string{};
}

std::string FirstLanguage(std::initializer_list<const char*> variables) {
    for (const char* variable : variables) {
        std::string code = LanguageOf(std::getenv(variable));
        if (!code.empty()) return code;
    }
    return {};
}

}  // namespace

std::string DeviceLanguageCode() {
    if (!LanguageOverride().empty()) return LanguageOverride();
    std::string code = FirstLanguage({"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"});
    return code.empty() ? "en" : code;
}

char DecimalSeparator() {
    if (SeparatorOverride()) return SeparatorOverride();
    const std::string code = FirstLanguage({"LC_ALL", "LC_NUMERIC", "LANG"});
    // Languages whose usual number format writes a decimal comma.
    static const std::set<std::string> comma = {
        "de", "fr", "es", "pt", "it", "nl", "ru", "pl", "cs", "sk", "sv", "da", "nb",
        "nn", "no", "fi", "tr", "el", "id", "vi", "uk", "ro", "hu", "hr", "sl", "sr",
        "bg", "lt", "lv", "et", "ca", "eu", "gl", "az", "kk", "be", "is"};
    return comma.contains(code) ? ',' : '.';
}

void OverrideLanguageCode(std::string code) {
    LanguageOverride() = std::move(code);
}
void OverrideDecimalSeparator(char separator) {
    SeparatorOverride() = separator;
}

std::string FormatDouble(double value) {
    char buffer[64];
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
        return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    std::string text(buffer);
    for (char& c : text) {
        if (c == '.') c = DecimalSeparator();
    }
    return text;
}

bool ParseDouble(const std::string& text, double& value) {
    std::string normal = text;
    // Trim the spaces a number text may carry.
    while (!normal.empty() && std::isspace(static_cast<unsigned char>(normal.back())))
        normal.pop_back();
    size_t start = 0;
    while (start < normal.size() && std::isspace(static_cast<unsigned char>(normal[start])))
        ++start;
    normal = normal.substr(start);
    if (normal.empty()) return false;
    int separators = 0;
    for (char& c : normal) {
        if (c == ',' || c == '.') {
            c = '.';
            ++separators;
        } else if (!std::isdigit(static_cast<unsigned char>(c)) && c != '-' && c != '+' &&
                   c != 'E' && c != 'e') {
            return false;
        }
    }
    if (separators > 1) return false;
    char* end = nullptr;
    const double parsed = std::strtod(normal.c_str(), &end);
    if (end != normal.c_str() + normal.size() || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

}  // namespace ww::locale

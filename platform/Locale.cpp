#include "platform/Locale.h"

#include <algorithm>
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

bool IsPosixLocale(const std::string& value) {
    return value == "C" || value.starts_with("C.") || value == "POSIX";
}

// Chinese written with three letters (ISO 639-3 and -2): Mandarin, Cantonese, Hakka, Min Nan,
// Literary Chinese and the others of the macrolanguage all read as "zh".
bool IsChinese(const std::string& code) {
    static const std::set<std::string> chinese = {"zho", "chi", "cmn", "yue", "hak", "nan",
                                                  "lzh", "wuu", "gan", "hsn", "cdo", "cjy",
                                                  "cpx", "czh", "czo", "mnp"};
    return chinese.contains(code);
}

// "de_DE.UTF-8" -> "de"; "cmn_TW" -> "zh"; "" -> "". A three-letter code is kept as it is.
std::string LanguageOf(const std::string& value) {
    std::string code;
    for (const char c : value) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (IsChinese(code)) return "zh";
    return code.size() >= 2 && code.size() <= 3 ? code : std::string{};
}

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The locale that decides a category, as POSIX has it: LC_ALL over the category's own variable
// over LANG; the first that is set and not empty.
std::string LocaleFor(const char* category) {
    for (const char* name : {"LC_ALL", category, "LANG"}) {
        std::string value = Variable(name);
        if (!value.empty()) return value;
    }
    return {};
}

}  // namespace

std::string DeviceLanguageCode() {
    if (!LanguageOverride().empty()) return LanguageOverride();
    const std::string messages = LocaleFor("LC_MESSAGES");
    // C and POSIX are the POSIX choice of English; as with gettext, LANGUAGE does not override it.
    if (IsPosixLocale(messages)) return "en";
    // LANGUAGE is a list of preferences, "fr:de"; the first we can read wins.
    const std::string list = Variable("LANGUAGE");
    for (size_t start = 0; start <= list.size();) {
        const size_t colon = std::min(list.find(':', start), list.size());
        const std::string code = LanguageOf(list.substr(start, colon - start));
        if (!code.empty()) return code;
        start = colon + 1;
    }
    const std::string code = LanguageOf(messages);
    return code.empty() ? "en" : code;
}

char DecimalSeparator() {
    if (SeparatorOverride()) return SeparatorOverride();
    const std::string numeric = LocaleFor("LC_NUMERIC");
    const std::string code = IsPosixLocale(numeric) ? "en" : LanguageOf(numeric);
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

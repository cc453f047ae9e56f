#pragma once

#include <string>

namespace ww::locale {

// The language code of the device, lower case: two letters, or three where the language has
// no two-letter code, and "zh" for every Chinese. Read from LANGUAGE (its first usable entry),
// then LC_ALL, LC_MESSAGES, LANG; "en" when nothing is set, and when the locale is C or POSIX
// (the POSIX choice of English, which LANGUAGE does not override).
std::string DeviceLanguageCode();
// The decimal separator of the device's number format ('.' or ','), from LC_ALL, LC_NUMERIC,
// LANG.
char DecimalSeparator();

// Tests and the driver may pin both.
void OverrideLanguageCode(std::string code);    // empty: back to the environment
void OverrideDecimalSeparator(char separator);  // 0: back to the environment

// Double to text as the device writes it: up to 15 significant digits, no grouping, the
// device's separator, whole numbers as plain digits.
std::string FormatDouble(double value);
// Text to double; either separator is read, so a value saved under another locale reads back.
bool ParseDouble(const std::string& text, double& value);

}  // namespace ww::locale

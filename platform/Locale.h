#pragma once

#include <string>

namespace ww::locale {

// The two-letter language code of the device, lower case ("en" when nothing is set or the
// locale is C/POSIX). Read from LANGUAGE, LC_ALL, LC_MESSAGES, LANG in that order.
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

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ww::net {

// Reads an HTTP date in the three forms that HTTP recipients must accept, and nothing else:
//   IMF-fixdate  "Sun, 06 Nov 1994 08:49:37 GMT"
//   RFC 850      "Sunday, 06-Nov-94 08:49:37 GMT"
//   asctime      "Sun Nov  6 08:49:37 1994"
// Names are matched with their exact case, every field has its exact width, the day exists in
// its month and the day name is that day's. A two-digit year is the one of the century that
// does not lie more than 50 years after `referenceYear` (the reader's own year).
// Returns seconds since 1970-01-01 00:00:00 UTC.
std::optional<std::int64_t> ParseHttpDate(std::string_view text, int referenceYear);

// The IMF-fixdate form of an instant (whole seconds since 1970, UTC) of the years 0 to 9999.
std::string FormatHttpDate(std::int64_t seconds);

}  // namespace ww::net

/*
 * Installs a recording opener, then checks that OpenUrl passes on the http and https addresses
 * that name a host, and refuses the malformed and foreign ones in the table without calling the
 * opener.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Services.h"
#include "support/TestEnv.h"

namespace ww {
namespace {

TEST(OpenUrl, OnlyWebAddressesReachTheOpener) {
    test::TempFolders folders;
    std::vector<std::string> opened;
    services::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/app?id=1", true},
        {"HTTP://example.org", true},
        {"file:///etc/passwd", false},
        {"-incognito", false},
        {"--new-window=https://example.org", false},
        {"javascript:alert(1)", false},
        {"https:example.org", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"ftp://example.org", false},
        {"", false},
    };
    for (const auto& [url, opens] : cases) {
        opened.clear();
        EXPECT_EQ(services::OpenUrl(url), opens) << url;
        EXPECT_EQ(opened.size(), opens ? 1u : 0u) << url;
    }
    EXPECT_TRUE(folders.Logged("only http: and https: addresses"));
    // The opener captures the local list by reference, so it must be removed before the test ends.
    services::SetUrlOpener(nullptr);
}

}  // namespace
}  // namespace ww

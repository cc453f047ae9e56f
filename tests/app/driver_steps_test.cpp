#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Driver.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "support/TestEnv.h"

namespace ww {
namespace {

TEST(DriverSteps, AWaitIsBoundedSoEveryScriptEnds) {
    test::TempFolders folders;
    const std::pair<const char*, Driver::Status> cases[] = {
        {"wait 0.5", Driver::Status::Running}, {"wait 3600", Driver::Status::Running},
        {"wait 3601", Driver::Status::Failed}, {"wait 1e30", Driver::Status::Failed},
        {"wait inf", Driver::Status::Failed},  {"wait nan", Driver::Status::Failed},
        {"wait -1", Driver::Status::Failed},   {"wait", Driver::Status::Failed},
    };
    for (const auto& [line, status] : cases) {
        Scene scene;
        Driver driver;
        driver.LoadText(line);
        EXPECT_EQ(driver.Step(scene, nullptr), status) << line;
        if (status == Driver::Status::Failed) {
            EXPECT_NE(driver.Error().find("from 0 to 3600"), std::string::npos) << driver.Error();
        }
    }
}

TEST(DriverSteps, KeysGoOutByTheirNamesAndTypedTextAsKeysAndCharacters) {
    struct Case {
        const char* line;
        std::vector<std::string> keys;
        std::vector<std::string> texts;
        const char* error;  // part of the message, or empty when the line passes
    } cases[] = {
        {"key Escape", {"Escape"}, {}, ""},
        {"key escape", {"Escape"}, {}, ""},
        {"key Shift+Tab", {"Shift+Tab"}, {}, ""},
        {"key PageDown", {"PageDown"}, {}, ""},
        {"key NoSuchKey", {}, {}, "no key is named \"NoSuchKey\""},
        {"key", {}, {}, "key needs a name"},
        {"type r k", {"R", "Space", "K"}, {"r", " ", "k"}, ""},
        {"type 1", {"1"}, {"1"}, ""},
        {"type 가방", {}, {"가방"}, ""},
        {"type a가b", {"A", "B"}, {"a", "가", "b"}, ""},
        {"type", {}, {}, "type needs text"},
        {"type \xff", {}, {}, "UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> keys, texts;
        const Subscription k =
            input::SubscribeKey([&](const std::string& n) { keys.push_back(n); });
        const Subscription t =
            input::SubscribeText([&](const std::string& s) { texts.push_back(s); });
        Scene scene;
        Driver driver;
        driver.LoadText(c.line);
        const Driver::Status status = driver.Step(scene, nullptr);
        if (*c.error) {
            EXPECT_EQ(status, Driver::Status::Failed);
            EXPECT_NE(driver.Error().find(c.error), std::string::npos) << driver.Error();
        } else {
            EXPECT_EQ(status, Driver::Status::Finished) << driver.Error();
        }
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(texts, c.texts);
    }
}

}  // namespace
}  // namespace ww

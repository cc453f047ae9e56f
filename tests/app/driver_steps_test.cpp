/*
 * Feeds single `wait` lines to a driver and checks the status of its first step and the error
 * text.
 */
#include <gtest/gtest.h>

#include "app/Driver.h"
#include "platform/Scene.h"
#include "support/TestEnv.h"

namespace ww {
namespace {

TEST(DriverSteps, AWaitIsBoundedSoEveryScriptEnds) {
    test::TempFolders folders;
    // Both the limit 3600 itself and values that are no finite number are covered, as is a missing
    // number.
    const std::pair<const char*, Driver::Status> cases[] = {
        {"wait 0.5", Driver::Status::Running}, {"wait 3600", Driver::Status::Running},
        {"wait 3601", Driver::Status::Failed}, {"wait 1e30", Driver::Status::Failed},
        {"wait inf", Driver::Status::Failed},  {"wait nan", Driver::Status::Failed},
        {"wait -1", Driver::Status::Failed},   {"wait", Driver::Status::Failed},
    };
    for (const auto& [line, status] : cases) {
        // A new scene and driver for each case keep one failure from affecting the next.
        Scene scene;
        Driver driver;
        driver.LoadText(line);
        EXPECT_EQ(driver.Step(scene, nullptr), status) << line;
        if (status == Driver::Status::Failed) {
            EXPECT_NE(driver.Error().find("from 0 to 3600"), std::string::npos) << driver.Error();
        }
    }
}

}  // namespace
}  // namespace ww

/*
 * Reports a failed request and checks its four effects: the loading overlay goes, the error popup
 * opens, the error log gains an entry and a line is written. The second test does the same with a
 * bare runtime, where only the line remains.
 */
#include "shell/services/FailedRequest.h"

#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "shell/services/AppStatusManager.h"
#include "shell/services/ErrorLogger.h"

namespace Vornak {
namespace {

// The popup layer and status overlay of "Main", with an error log that sends nothing.
class FailedRequestTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // The sender is replaced before the component exists, so no entry can go out through the
        // real one.
        ErrorLogger::SetSender([](Entities::LogData, std::function<void(std::string)>) {});
        runtime.Scenes().ActiveScene()->Add("ErrorLogger").AddComponent<ErrorLogger>();
        runtime.Step();
    }
    void TearDown() override {
        // The sender is set on the class and not on this component, so it has to be reset or it
        // would stay for later tests.
        ErrorLogger::SetSender(nullptr);
        PopupFixture::TearDown();
    }
};

TEST_F(FailedRequestTest, HidesTheOverlayShowsTheErrorPopupLogsTheErrorAndWritesALine) {
    AppStatusManager& overlay = *AppStatusManager::Instance();
    overlay.ShowStatus(AppStatusType::Loading);
    // Input has to be blocked beforehand, or the later check would prove nothing about Report.
    ASSERT_TRUE(overlay.BlocksInput());
    int confirmed = 0;

    FailedRequest::Report("Guess", "Event is started", [&] { ++confirmed; });

    EXPECT_FALSE(overlay.IsShown(AppStatusType::Loading));
    EXPECT_FALSE(overlay.BlocksInput()) << "the popup can be answered";
    EXPECT_TRUE(Popup().isPopupOpen);
    EXPECT_EQ(Header(), "OOH! NEAR MISS!") << "the error form";
    EXPECT_EQ(Popup().bodyText->color, Popup().redErrorColor);
    auto log = ErrorLogger::Instance()->errorLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Method, "Guess");
    EXPECT_EQ(log[0].Messsage, "Event is started");
    EXPECT_TRUE(engine::Log::Contains("Guess failed: Event is started"));

    runtime.RunFor(0.4);
    TapOutside();
    Settle();
    EXPECT_TRUE(Popup().isPopupOpen) << "an error popup ignores the outside tap";
    TapYes();
    Settle();
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(Popup().isPopupOpen);
}

TEST(FailedRequestAlone, WithoutOverlayPopupOrErrorLogOnlyTheLineIsWritten) {
    engine::Log::SetConsole(false);
    // Earlier tests may have left lines in the shared log, so it is emptied before looking for
    // this one.
    engine::Log::ClearRing();
    engine::Runtime runtime;
    FailedRequest::Report("GetTopTen", "timeout");
    EXPECT_TRUE(engine::Log::Contains("GetTopTen failed: timeout"));
}

}  // namespace
}  // namespace Vornak

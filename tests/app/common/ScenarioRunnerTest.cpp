#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "app/common/GameSession.h"
#include "app/common/ObjectPath.h"
#include "app/common/Scenario.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace pd {
namespace {

TEST(ScenarioTokens, QuotesEscapesAndComments) {
    std::vector<Token> t;
    std::string error;
    ASSERT_TRUE(tokenizeLine(R"(expect text /A/B "say \"hi\" # not a comment"  # a comment)", t, error));
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[3].text, "say \"hi\" # not a comment");
    EXPECT_TRUE(t[3].quoted);
    EXPECT_FALSE(tokenizeLine(R"(type /A "open)", t, error));
    EXPECT_EQ(error, "unclosed quote");

    EXPECT_EQ(Token{"12"}.value().kind, Value::Kind::Int);
    EXPECT_EQ(Token{"2.5"}.value().kind, Value::Kind::Float);
    EXPECT_EQ(Token{"true"}.value().kind, Value::Kind::Bool);
    EXPECT_EQ((Token{"12", true}).value().kind, Value::Kind::String);
}

class ScenarioRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        options.dataFolder = ::testing::TempDir() + "policeday-scenario-" + std::to_string(getpid());
        options.dataRoot = POLICEDAY_SOURCE_DIR "/data";
        options.freshData = true;
    }
    void TearDown() override { std::filesystem::remove_all(options.dataFolder); }
    // Runs lines and returns what the runner printed.
    std::string run(const std::vector<std::string>& lines, int& status) {
        GameSession session(options);
        ScenarioRunner runner(session);
        std::fflush(stdout);
        ::testing::internal::CaptureStdout();
        status = runner.runLines("t.scn", lines);
        return ::testing::internal::GetCapturedStdout();
    }
    SessionOptions options;
};

TEST_F(ScenarioRunnerTest, FailedExpectationsAreCountedAndTheRunGoesOn) {
    int status = 0;
    std::string out = run({"launch", "expect scene \"Main Menu\"", "expect scene \"Splash\"", "run 10.1s",
                           "expect text /Canvas/PlayButton \"Play\"", "expect store Cash absent"},
                          status);
    EXPECT_NE(out.find("t.scn:2: expected scene \"Main Menu\", found \"Splash\""), std::string::npos) << out;
    EXPECT_NE(out.find("3 passed, 1 failed"), std::string::npos) << out;
    EXPECT_EQ(status, 1);
}

TEST_F(ScenarioRunnerTest, ScriptErrorsStopTheRun) {
    int status = 0;
    std::string out = run({"launch", "click /Nowhere/Button", "expect scene \"Splash\""}, status);
    EXPECT_NE(out.find("t.scn:2: script error: path /Nowhere/Button resolves to nothing"), std::string::npos) << out;
    EXPECT_NE(out.find("0 passed, 1 failed"), std::string::npos) << out;
    EXPECT_EQ(status, 1);
    out = run({"launch", "jump 3"}, status);
    EXPECT_NE(out.find("unknown command 'jump'"), std::string::npos) << out;
}

TEST_F(ScenarioRunnerTest, PathsByRootAndByField) {
    GameSession session(options);
    session.launch();
    session.engine().scenes().loadScene("Main Menu");
    session.frame();
    Engine& e = session.engine();
    PathResult byRoot = resolveObjectPath(e, "/Canvas/PlayButton/Text");
    ASSERT_NE(byRoot.object, nullptr) << byRoot.error;
    EXPECT_EQ(byRoot.object->name(), "Text");
    PathResult byField = resolveObjectPath(e, "Menu_.loading/LoadingText");
    ASSERT_NE(byField.object, nullptr) << byField.error;
    EXPECT_EQ(byField.object->path(), "/Canvas/Loading/LoadingText");
    PathResult byIndex = resolveObjectPath(e, "Menu_.loading/1");
    ASSERT_NE(byIndex.object, nullptr) << byIndex.error;
    EXPECT_EQ(byIndex.object->name(), "LoadingText");
    EXPECT_EQ(resolveObjectPath(e, "Menu_.nothing").object, nullptr);
    EXPECT_EQ(resolveObjectPath(e, "NoSuchClass.field").error, "no registered class 'NoSuchClass'");
    EXPECT_EQ(resolveObjectPath(e, "/Canvas/999").object, nullptr);
}

}  // namespace
}  // namespace pd

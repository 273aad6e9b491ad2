/*
 * Checks the scenario language from single tokens up to whole scripts played against a real
 * GameSession, by what is printed and which status comes back. The fixture supplies a scratch data
 * folder, and its run() builds a new session and runner for a list of lines under the name t.scn,
 * so expected messages start with that name and a line number counted from 1. Status 0 means every
 * expectation passed, 1 a failed expectation or a script error, and 2 a file that could not be
 * used. Further tests start the headless program through a shell and resolve object paths directly
 * on a running engine.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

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
    // The four are expect, text, /A/B and the quoted string. A # inside quotes is plain text,
    // while the one after the closing quote starts a comment and yields no token.
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[3].text, "say \"hi\" # not a comment");
    EXPECT_TRUE(t[3].quoted);
    EXPECT_FALSE(tokenizeLine(R"(type /A "open)", t, error));
    EXPECT_EQ(error, "unclosed quote");

    EXPECT_EQ(Token{"12"}.value().kind, Value::Kind::Int);
    EXPECT_EQ(Token{"2.5"}.value().kind, Value::Kind::Float);
    EXPECT_EQ(Token{"true"}.value().kind, Value::Kind::Bool);
    // Quotes force a string even when the text looks like a number. The extra parentheses are for
    // the preprocessor, which would otherwise split the macro's arguments at the comma inside the
    // braces.
    EXPECT_EQ((Token{"12", true}).value().kind, Value::Kind::String);
}

TEST(ScenarioTokens, NumbersAreWrittenOutOrTheyAreWords) {
    // A number here is digits with an optional sign and point. Exponents, hex, trailing letters
    // and the names nan and inf, which the C library's parsers would accept, stay words.
    const std::pair<const char*, Value::Kind> cases[] = {
        {"-3", Value::Kind::Int},           {"2.", Value::Kind::Float},
        {"nan", Value::Kind::String},       {"inf", Value::Kind::String},
        {"-inf", Value::Kind::String},      {"1e5", Value::Kind::String},
        {"0x10", Value::Kind::String},      {"12abc", Value::Kind::String},
        {"99999999999999999999", Value::Kind::Float},  // past the integers, still its size
    };
    for (const auto& [text, kind] : cases) EXPECT_EQ(Token{text}.value().kind, kind) << text;
}

class ScenarioRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test of the fixture in this process uses the same folder name. That works because
        // they run one after another and TearDown removes the folder between them.
        options.dataFolder = ::testing::TempDir() + "policeday-scenario-" + std::to_string(getpid());
        options.dataRoot = POLICEDAY_SOURCE_DIR "/data";
        options.freshData = true;
    }
    void TearDown() override { std::filesystem::remove_all(options.dataFolder); }
    // Runs lines and returns what the runner printed.
    std::string run(const std::vector<std::string>& lines, int& status) {
        // Session and runner live for this call only, so two runs in one test share the data
        // folder and the process's static state but no session.
        GameSession session(options);
        ScenarioRunner runner(session);
        // Text still in the stdio buffer would otherwise be written after the redirection and turn
        // up in the captured output.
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

TEST_F(ScenarioRunnerTest, MalformedNumbersAndCountsAreScriptErrors) {
    const std::string runUsage = "run takes seconds (2.5s) or whole frames (30f), found ";
    const std::string storeUsage = "store values are integers or quoted strings: ";
    // Form is checked before size: 1e300s is refused for its exponent, not for its length. The
    // limits are probed just outside: 86400.1s is a tenth of a second over a day, and 2147483648
    // is one more than a 32-bit signed integer holds. A count of twenty digits must still get the
    // limit message rather than wrap round to a small number.
    const std::pair<std::string, std::string> cases[] = {
        {"run nan", runUsage + "'nan'"},
        {"run inf", runUsage + "'inf'"},
        {"run nans", runUsage + "'nans'"},
        {"run 1e300s", runUsage + "'1e300s'"},
        {"run 2.5f", runUsage + "'2.5f'"},
        {"run -1s", runUsage + "'-1s'"},
        {"run 86400.1s", "run is limited to a day of game time"},
        {"run 99999999999999999999f", "run is limited to a day of game time"},
        {"store set Cash 99999999999999999999",
         storeUsage + "stored integers run from -2147483648 to 2147483647, found 99999999999999999999"},
        {"store set Cash 2147483648", storeUsage + "stored integers run from -2147483648 to 2147483647, found 2147483648"},
        {"store set Cash 12.5", storeUsage + "expected a whole number, found '12.5'"},
        {"touch began nan 10", "touch position: expected a number such as 2 or 2.5, found 'nan'"},
        {"ads latency inf", "usage: ads latency SECONDS"},
        {"expect timescale nan", "expected a number such as 2 or 2.5, found 'nan'"},
    };
    for (const auto& [line, message] : cases) {
        int status = 0;
        // The bad line sits between a launch that works and an expectation that would pass, so
        // each case fails for that line alone.
        std::string out = run({"launch", line, "expect scene \"Splash\""}, status);
        EXPECT_NE(out.find("t.scn:2: script error: " + message), std::string::npos) << line << "\n" << out;
        EXPECT_NE(out.find("0 passed, 1 failed"), std::string::npos) << line << "\n" << out;
        EXPECT_EQ(status, 1) << line;
    }
}

TEST_F(ScenarioRunnerTest, AFileWithNoCommandOrAFolderIsAnError) {
    // This folder lies beside the data folder, not in it, so TearDown does not remove it and the
    // test does so at its end.
    const std::string folder = options.dataFolder + "-files";
    // On Linux a directory can be opened for reading much like a file, so it needs a message of
    // its own. Making it also creates the parent that the files below are written into.
    std::filesystem::create_directories(folder + "/folder.scn");
    std::ofstream(folder + "/empty.scn").close();
    std::ofstream(folder + "/comments.scn") << "# nothing to do\n\n   # still nothing\n";
    const std::pair<std::string, std::string> cases[] = {
        {"empty.scn", "script error: the scenario holds no command"},
        {"comments.scn", "script error: the scenario holds no command"},
        {"folder.scn", "is a folder, not a scenario file"},
        {"missing.scn", "cannot open the scenario file"},
    };
    for (const auto& [file, message] : cases) {
        GameSession session(options);
        ScenarioRunner runner(session);
        std::fflush(stdout);
        ::testing::internal::CaptureStdout();
        int status = runner.runFile(folder + "/" + file);
        std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(status, 2) << file;
        EXPECT_NE(out.find(file + ": " + message), std::string::npos) << out;
        EXPECT_NE(out.find("0 passed, 1 failed"), std::string::npos) << out;
    }
    std::filesystem::remove_all(folder);
}

TEST_F(ScenarioRunnerTest, CommandsBeforeTheFirstLaunchPrepareIt) {
    int status = 0;
    // Nothing here says launch: the load starts the game, straight into Main Menu, with the stored
    // keys and the network setting already in place. The five expectations are the scene, Cash,
    // PlayerName, the deleted key and the panel. Cash is the largest integer the store takes.
    std::string out = run({"store clear", "store set Cash 2147483647", "store set PlayerName \"Kim\"",
                           "store set CheckLanguage 1", "store set First 1", "store set Obsolete 3",
                           "store delete Obsolete", "network false", "load \"Main Menu\"",
                           "expect scene \"Main Menu\"", "expect store Cash 2147483647",
                           "expect store PlayerName \"Kim\"", "expect store Obsolete absent", "run 1f",
                           "expect active /Canvas/NoInternetPanel"},
                          status);
    EXPECT_NE(out.find("5 passed, 0 failed"), std::string::npos) << out;
    EXPECT_EQ(status, 0);

    // A relaunch starts from the default network again.
    out = run({"network false", "launch", "load \"Main Menu\"", "run 1f", "expect active /Canvas/NoInternetPanel",
               "launch", "load \"Main Menu\"", "run 1f", "expect inactive /Canvas/NoInternetPanel"},
              status);
    EXPECT_NE(out.find("2 passed, 0 failed"), std::string::npos) << out;

    // What a file prepared and never launched does not reach the next file.
    {
        GameSession session(options);
        // Each file gets a runner of its own while the session is shared, so a value left waiting
        // by a.scn could reach b.scn only through the session or its store.
        ScenarioRunner(session).runLines("a.scn", {"store set Cash 4242"});
        EXPECT_EQ(ScenarioRunner(session).runLines("b.scn", {"launch", "expect store Cash absent"}), 0);
    }

    // Unlike load, an expectation does not start the game.
    out = run({"expect scene \"Splash\""}, status);
    EXPECT_NE(out.find("t.scn:1: script error: the game is not running; start with 'launch'"), std::string::npos) << out;
    out = run({"load \"Nowhere\""}, status);
    EXPECT_NE(out.find("t.scn:1: script error: scene 'Nowhere' is not in the build"), std::string::npos) << out;
    EXPECT_EQ(status, 1);
}

// A front end hears of each launch, whichever command made it, once its first scene is live.
TEST_F(ScenarioRunnerTest, EveryLaunchReachesTheLaunchListener) {
    GameSession session(options);
    std::vector<std::string> scenes;
    session.setLaunchListener([&](Engine& e) { scenes.push_back(e.scenes().activeScene()->name()); });
    ScenarioRunner runner(session);
    std::fflush(stdout);
    ::testing::internal::CaptureStdout();
    // The load launches into Main Menu and the launch then starts over in Splash, so the listener
    // must fire twice, in that order. The frame after them adds no entry.
    int status = runner.runLines("t.scn", {"load \"Main Menu\"", "launch", "run 1f"});
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Main Menu", "Splash"}));
}

// The headless front end's --frames: a whole count up to a day of game time.
TEST(HeadlessFrames, ACountThatIsNoNumberOrTooLargeIsRefused) {
    const std::string data = ::testing::TempDir() + "policeday-frames-" + std::to_string(getpid());
    // A day is 86400 seconds at 60 frames each, 5184000 frames, so 5184001 is the first count
    // refused for size.
    const std::pair<std::string, std::string> cases[] = {
        {"abc", "--frames takes a whole number of frames, not 'abc'"},
        {"-5", "--frames takes a whole number of frames, not '-5'"},
        {"1e9", "--frames takes a whole number of frames, not '1e9'"},
        {"5184001", "--frames 5184001 is over the limit of 5184000 frames (a day of game time)"},
        {"99999999999999999999", "over the limit of 5184000 frames"},
    };
    for (const auto& [count, message] : cases) {
        // popen reads only standard output, so the shell folds stderr into it to bring the refusal
        // into the same pipe.
        std::string command = std::string(POLICEDAY_HEADLESS_BIN) + " --data " + data + " --frames " + count + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        int status = pclose(pipe);
        // pclose returns a wait status, not the exit code, which has to be taken out of it.
        EXPECT_EQ(WEXITSTATUS(status), 2) << count;
        EXPECT_NE(out.find(message), std::string::npos) << out;
    }
    std::filesystem::remove_all(data);
}

TEST_F(ScenarioRunnerTest, PathsByRootAndByField) {
    GameSession session(options);
    session.launch();
    // A launch begins in Splash, so the menu is loaded and given one frame before its objects are
    // looked up.
    session.engine().scenes().loadScene("Main Menu");
    session.frame();
    Engine& e = session.engine();
    PathResult byRoot = resolveObjectPath(e, "/Canvas/PlayButton/Text");
    ASSERT_NE(byRoot.object, nullptr) << byRoot.error;
    EXPECT_EQ(byRoot.object->name(), "Text");
    // A path without a leading slash starts from a field of a registered class, and the rest goes
    // down through children by name.
    PathResult byField = resolveObjectPath(e, "Menu_.loading/LoadingText");
    ASSERT_NE(byField.object, nullptr) << byField.error;
    EXPECT_EQ(byField.object->path(), "/Canvas/Loading/LoadingText");
    // A number picks a child by its index; index 1 is the same LoadingText found by name above.
    PathResult byIndex = resolveObjectPath(e, "Menu_.loading/1");
    ASSERT_NE(byIndex.object, nullptr) << byIndex.error;
    EXPECT_EQ(byIndex.object->name(), "LoadingText");
    EXPECT_EQ(resolveObjectPath(e, "Menu_.nothing").object, nullptr);
    EXPECT_EQ(resolveObjectPath(e, "NoSuchClass.field").error, "no registered class 'NoSuchClass'");
    // An index with no child behind it gives a null object, just as an unknown name does.
    EXPECT_EQ(resolveObjectPath(e, "/Canvas/999").object, nullptr);
}

}  // namespace
}  // namespace pd

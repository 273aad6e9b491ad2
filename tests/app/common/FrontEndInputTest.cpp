// What the front end does with a data folder or an option it cannot use:
// it says so on stderr and exits non-zero, and a second copy of the game
// stays off a folder that one is already playing on.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/common/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/FileDataFolderLock.h"
#include "engine/platform/Settings.h"
#include "engine/store/ProgressStore.h"
#include "tests/app/common/HeadlessRun.h"

namespace pd {
namespace {

namespace fs = std::filesystem;

// Checks how the game turns down folders, options and settings files it cannot use. The fixture
// gives each test a folder of its own, named after the process and the test, and removes it
// afterwards. Most tests write a short scenario there, start a headless run with run(), and judge
// it by its exit status and error text. The two-session test builds GameSession objects in this
// process instead, and the settings test at the end works without the fixture.
class FrontEndInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = ::testing::TempDir() + "policeday-frontend-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Process ids come round again, so a folder left behind by an aborted run could have the
        // same name; it is emptied before use.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    HeadlessResult run(std::vector<std::string> arguments) {
        return runHeadless(arguments, root_ + "/stderr.txt");
    }
    std::string scenario(const std::string& text) {
        const std::string path = root_ + "/run.scn";
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before the path is handed out. The file name is fixed, so a second call in one test
        // replaces the first script.
        std::ofstream(path) << text;
        return path;
    }

    std::string root_;
    const std::string dataRoot_ = POLICEDAY_SOURCE_DIR "/data";
};

TEST_F(FrontEndInputTest, UnusableFoldersAndOptionsEndTheRunWithAReason) {
    const std::string file = root_ + "/a-file";
    std::ofstream(file) << "not a folder";
    const std::string script = scenario("launch\nrun 2f\n");
    struct Case {
        // The expected status separates two kinds of refusal: 1 for a data folder that turns out
        // to be unusable, 2 for an option whose value is rejected.
        std::vector<std::string> arguments;
        int status;
        std::string says;
    } const cases[] = {
        {{"--data", file, "--data-root", dataRoot_, "--autoplay"}, 1, "it is a file, not a folder"},
        {{"--data", "", "--data-root", dataRoot_, script}, 2, "--data needs a folder name"},
        {{"--data", root_ + "/d", "--data-root", "", script}, 2, "--data-root needs a folder name"},
        {{"--data", root_ + "/d", "--data-root", dataRoot_, "--set", "random.seed", script}, 2, "--set takes NAME=VALUE"},
        {{"--data", root_ + "/d", "--data-root", dataRoot_, "--set", "=5", script}, 2, "--set takes NAME=VALUE"},
    };
    for (const Case& c : cases) {
        HeadlessResult result = run(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.says;
        EXPECT_NE(result.errors.find(c.says), std::string::npos) << result.errors;
    }
    // Three of the cases name this folder along with a bad option, so a store in it would mean
    // that a run had started before its options were checked.
    EXPECT_FALSE(fs::exists(root_ + "/d/progress.db")) << "nothing ran";
}

TEST_F(FrontEndInputTest, WarningsReachStderrInScenarioRunsWithoutAnyVariable) {
    ::unsetenv("POLICEDAY_LOG");
    // The folder exists but is empty, so the option itself is accepted and the run meets the
    // absent settings and translations later. Those are reported but do not fail it: the status is
    // still 0.
    const std::string emptyRoot = root_ + "/no-data";
    fs::create_directories(emptyRoot);
    HeadlessResult result = run({"--data", root_ + "/d", "--data-root", emptyRoot, scenario("launch\nrun 2f\n")});
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_NE(result.errors.find("[warning] Settings file " + emptyRoot + "/settings.json could not be read"),
              std::string::npos)
        << result.errors;
    EXPECT_NE(result.errors.find("[error] Translations"), std::string::npos) << result.errors;
    EXPECT_EQ(result.errors.find("Unlock Level no"), std::string::npos) << "info lines stay out of a quiet run";
}

TEST_F(FrontEndInputTest, ASecondCopyOnTheSameFolderRefusesToRunAndTouchesNothing) {
    const std::string folder = root_ + "/shared";
    fs::create_directories(folder);
    {
        // The first copy, here in the test process, holds the folder and
        // has progress there.
        FileDataFolderLock first;
        std::string reason;
        // The lock is taken by the test process, which is why the refusal below has to name this
        // process's own id. It is held until the outer block ends, across both child runs.
        ASSERT_EQ(first.acquire(folder, reason), DataFolderLock::Result::Acquired) << reason;
        {
            ProgressStore store;
            ASSERT_TRUE(store.open(folder));
            store.setInt("Cash", 12300);
        }
        // The second set of arguments adds --fresh-data: the refusal has to come before that
        // option takes effect, or the Cash read back below would be gone.
        for (const std::vector<std::string>& second :
             {std::vector<std::string>{"--data", folder, "--data-root", dataRoot_, "--autoplay"},
              std::vector<std::string>{"--data", folder, "--data-root", dataRoot_, "--fresh-data", "--autoplay"}}) {
            HeadlessResult result = run(second);
            EXPECT_EQ(result.status, 1);
            EXPECT_NE(result.errors.find("another copy of the game (process " + std::to_string(::getpid()) +
                                         ") is already running on the data folder " + folder),
                      std::string::npos)
                << result.errors;
        }
        ProgressStore store;
        ASSERT_TRUE(store.open(folder));
        EXPECT_EQ(store.getInt("Cash"), 12300) << "not overwritten, not cleared by --fresh-data";
    }
    // Once the first copy is gone the folder is free again.
    HeadlessResult result = run({"--data", folder, "--data-root", dataRoot_, scenario("launch\nrun 2f\n")});
    EXPECT_EQ(result.status, 0) << result.errors;
}

TEST_F(FrontEndInputTest, ASecondSessionInOneProcessKeepsToMemory) {
    SessionOptions options;
    options.dataFolder = root_ + "/one";
    options.dataRoot = dataRoot_;
    // This session stays alive to the end of the test, so the folder is still taken when the
    // second one asks for it.
    GameSession first(options);
    ASSERT_TRUE(first.folderUsable()) << first.folderError();
    Log::setEcho(false);
    GameSession second(options);
    Log::setEcho(true);
    EXPECT_FALSE(second.folderUsable());
    // A refused folder does not prevent a launch; the session runs on with a store that has no
    // file.
    second.launch();
    EXPECT_EQ(second.engine().store().filePath(), "");
    second.shutdown();
}

TEST(SettingsFile, DeepOrHugeFilesLeaveTheDefaultsInPlace) {
    const std::string folder = ::testing::TempDir() + "policeday-settings-" + std::to_string(::getpid());
    fs::create_directories(folder);
    const std::string deep = folder + "/deep.json";
    {
        std::ofstream out(deep);
        out << "{\"a\":";
        // One brace is opened before the loop and 20000 in it, and 20001 are closed after the
        // value. The JSON is well formed, so its depth is the only ground for refusing it.
        for (int i = 0; i < 20000; ++i) out << "{\"a\":";
        out << "1";
        for (int i = 0; i < 20001; ++i) out << "}";
    }
    const std::string huge = folder + "/huge.json";
    // The string value alone is as long as the limit, and the 8 characters around it push the file
    // over.
    std::ofstream(huge) << "{\"a\":\"" << std::string(Settings::kMaxFileBytes, 'x') << "\"}";
    const std::string fine = folder + "/fine.json";
    std::ofstream(fine) << R"({"a": {"b": [1, 2], "c": 0.5}})";

    Log::setEcho(false);
    // Marks where the log stands now, so that only lines written after this point can satisfy the
    // two checks below.
    std::size_t before = Log::lineCount();
    Settings settings;
    EXPECT_FALSE(settings.loadFile(deep));
    EXPECT_TRUE(Log::containsSince("nesting deeper than", before));
    EXPECT_FALSE(settings.loadFile(huge));
    EXPECT_TRUE(Log::containsSince("is larger than", before));
    // Neither refused file may leave a partly read key behind. The same object then loads the good
    // file, so a refusal does not spoil it for later use.
    EXPECT_TRUE(settings.all().empty());
    EXPECT_TRUE(settings.loadFile(fine));
    Log::setEcho(true);
    // Nested objects are reached by dotted keys, while an array comes back as its JSON text
    // without blanks: [1, 2] in the file reads as [1,2].
    EXPECT_EQ(settings.getString("a.b"), "[1,2]");
    EXPECT_EQ(settings.getNumber("a.c"), 0.5);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace pd

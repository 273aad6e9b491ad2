// A phone OS kills a backgrounded game without warning. These tests kill a
// real child process with SIGKILL and check that every frame it committed is
// there on the next launch (WAL with synchronous=NORMAL).

#include "engine/store/ProgressStore.h"

#include "engine/core/Log.h"
#include "tests/engine/store/StoreTestHelpers.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <string>

namespace pd {
namespace {

using namespace testing_store;

// A child process that runs `body` and can report numbers to the parent; it
// never returns into the test framework, and it exits by itself should the
// parent go away (its hold pipe reads end-of-file) or hang.
class Child {
public:
    explicit Child(const std::function<void(Child&)>& body) {
        if (::pipe(report_) != 0 || ::pipe(hold_) != 0) {
            ADD_FAILURE() << "pipe failed";
            return;
        }
        pid_ = ::fork();
        if (pid_ < 0) {
            ADD_FAILURE() << "fork failed";
            return;
        }
        if (pid_ == 0) {
            ::close(report_[0]);
            ::close(hold_[1]);
            ::alarm(60);
            body(*this);
            ::_exit(0);
        }
        ::close(report_[1]);
        ::close(hold_[0]);
    }
    ~Child() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(report_[0]);
        ::close(hold_[1]);
    }

    // In the child.
    void report(std::uint32_t value) {
        if (::write(report_[1], &value, sizeof value) != sizeof value) ::_exit(4);
    }
    [[noreturn]] void waitForTheEnd() {
        char byte;
        while (::read(hold_[0], &byte, 1) < 0 && errno == EINTR) {
        }
        ::_exit(3);
    }

    // In the parent: false at end-of-file (the child died).
    bool receive(std::uint32_t& value) {
        std::size_t got = 0;
        auto* bytes = reinterpret_cast<char*>(&value);
        while (got < sizeof value) {
            ssize_t n = ::read(report_[0], bytes + got, sizeof value - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            got += static_cast<std::size_t>(n);
        }
        return true;
    }
    // Returns true when the child ended by that very SIGKILL.
    bool killNow() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    int report_[2] = {-1, -1};
    int hold_[2] = {-1, -1};
    pid_t pid_ = -1;
};

TEST(ProgressStoreCrashTest, AKeyCommittedAtTheEndOfAFrameSurvivesSigkill) {
    TempFolder folder;
    Child child([&](Child& self) {
        Log::setEcho(false);
        ProgressStore store;
        if (!store.open(folder.path())) ::_exit(2);
        // One frame: the level selection stores the level and the season.
        store.setInt("CurentLevel", 3);
        store.setString("Mode", "Winter");
        store.commitPending(); // what the engine does at the end of the frame
        // The next frame's write, not yet committed when the kill comes.
        store.setInt("Cash", 999);
        self.report(1);
        self.waitForTheEnd();
    });
    std::uint32_t ready = 0;
    ASSERT_TRUE(child.receive(ready)) << "the child died before committing";
    // The commit sits in the WAL (no checkpoint has run): the next open must
    // replay it.
    EXPECT_TRUE(fs::exists(folder.db() + "-wal"));
    ASSERT_TRUE(child.killNow());

    const std::size_t mark = Log::lineCount();
    ProgressStore store;
    ASSERT_TRUE(store.open(folder.path()));
    EXPECT_EQ(store.getInt("CurentLevel"), 3);
    EXPECT_EQ(store.getString("Mode"), "Winter");
    EXPECT_FALSE(store.hasKey("Cash")); // only committed frames persist
    EXPECT_TRUE(logLinesSince(mark, "progress store").empty());
}

TEST(ProgressStoreCrashTest, AKillAtAnyMomentKeepsEveryFrameReportedCommitted) {
    TempFolder folder;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        // The child plays frames as fast as it can, each writing a few keys
        // and committing, and reports each committed frame number. It picks
        // up where the previous (killed) child's file left off.
        Child child([&](Child& self) {
            Log::setEcho(false);
            ProgressStore store;
            if (!store.open(folder.path())) ::_exit(2);
            for (int frame = store.getInt("Frame") + 1;; ++frame) {
                store.setInt("Frame", frame);
                store.setInt("Cash", frame * 10);
                store.setString("Slot" + std::to_string(frame % 7), std::string(64 + frame % 300, 'z'));
                store.commitPending();
                self.report(static_cast<std::uint32_t>(frame));
            }
        });
        std::uint32_t committed = 0;
        for (int i = 0; i < 150 + round * 37; ++i) ASSERT_TRUE(child.receive(committed));
        ASSERT_TRUE(child.killNow()); // somewhere in the middle of a later frame

        const std::size_t mark = Log::lineCount();
        ProgressStore store;
        ASSERT_TRUE(store.open(folder.path()));
        EXPECT_GE(store.getInt("Frame"), static_cast<int>(committed));
        EXPECT_EQ(store.getInt("Cash"), store.getInt("Frame") * 10); // one frame is all or nothing
        EXPECT_TRUE(logLinesSince(mark, "progress store").empty()); // never corrupt
    }
}

} // namespace
} // namespace pd

#pragma once
// A running game with every scene registered and the real translation
// table, for driving one screen the way a player would: open it, press its
// buttons by path, step frames.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/common/ObjectPath.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/screens/PopupView.h"

namespace pd::testing {

class ScreenTest : public ::testing::Test {
protected:
    ScreenTest() {
        Log::setEcho(false);
        engine.localization().load(std::string(POLICEDAY_SOURCE_DIR) + "/data/i18n/terms.csv");
        registerContent(engine);
        PopupView::internet = true;  // each test is a run of its own
    }

    // Opens a scene as the loader does and runs its first frame, so its
    // start-up has happened.
    void open(const std::string& scene) {
        ASSERT_TRUE(engine.scenes().loadScene(scene));
        engine.scenes().endOfFrame();
        step();
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.step(1.0 / 60);
    }
    void run(double seconds) { step(static_cast<int>(seconds * 60 + 0.5)); }

    // A store backed by a file in a fresh folder, for what a flush does.
    void openStoreOnDisk() {
        folder_ = ::testing::TempDir() + "screens-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        ASSERT_TRUE(store.open(folder_));
    }

    GameObject* find(const std::string& path) { return resolveObjectPath(engine, path).object; }
    // A missing object fails the test (gtest reports the exception).
    GameObject& at(const std::string& path) {
        PathResult found = resolveObjectPath(engine, path);
        if (!found.object) throw std::runtime_error("nothing at " + path + ": " + found.error);
        return *found.object;
    }
    bool active(const std::string& path) {
        GameObject* o = find(path);
        return o && o->activeInHierarchy();
    }
    Button& button(const std::string& path) {
        auto* b = at(path).getComponent<Button>();
        if (!b) throw std::runtime_error(path + " has no button");
        return *b;
    }
    // A player's press: fails the test when the button cannot be pressed.
    void click(const std::string& path) { EXPECT_TRUE(button(path).press()) << path << " is not pressable"; }
    std::string text(const std::string& path) {
        std::string shown;
        if (GameObject* o = find(path)) shownText(*o, shown);
        return shown;
    }
    std::string scene() { return engine.scenes().activeScene()->name(); }
    bool logged(const std::string& text, std::size_t since) { return Log::containsSince(text, since); }

    Engine engine;
    ProgressStore& store = engine.store();

private:
    std::string folder_;
};

}  // namespace pd::testing

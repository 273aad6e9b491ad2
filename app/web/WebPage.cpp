#include "app/web/WebPage.h"

#include <cstdio>
#include <sstream>
#include <vector>

#include "app/common/ObjectPath.h"
#include "app/common/Scenario.h"
#include "app/web/PersistentStorage.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace pd {

namespace {

// Files other than the store (the reminder's schedule, the device
// identifier) change rarely; a flush this often keeps them too.
constexpr double kFlushEverySeconds = 5.0;

// The full-screen ad's close button, and the level's pause panel and pause
// button as the keyboard's Escape finds them.
constexpr const char* kAdCloseButton = "/Test Ad/Close";
constexpr const char* kResumeButton = "/Canvas/PausePanel/ResumeButton";
constexpr const char* kPauseButton = "/Canvas/PauseButton";

bool pressIfShown(Engine& engine, const char* path) {
    GameObject* object = resolveObjectPath(engine, path).object;
    Button* button = object && object->activeInHierarchy() ? object->getComponent<Button>() : nullptr;
    return button && button->press();
}

// The screen's back button: an active button named as the screens name
// theirs, nearest the root first.
Button* findBackButton(GameObject& object) {
    if (!object.activeInHierarchy()) return nullptr;
    if (object.name() == "Back" || object.name() == "BackButton")
        if (Button* button = object.getComponent<Button>()) return button;
    for (const auto& child : object.children())
        if (Button* found = findBackButton(*child)) return found;
    return nullptr;
}

}  // namespace

WebPage::WebPage(SessionOptions session, GameWindow::Options window, PersistentStorage& storage)
    : session_(std::move(session)), window_(session_, std::move(window)), storage_(storage) {}

WebPage::~WebPage() = default;

bool WebPage::start(std::string& error) {
    if (window_.open(error) != GameWindow::OpenResult::Opened) return false;
    window_.beginPlay();
    console_ = std::make_unique<ScenarioRunner>(session_);
    // The console's "launch" starts the game again in the same canvas.
    ScenarioRunner::addCommand("launch", [this](ScenarioRunner& r, const std::vector<Token>&, std::string&) {
        window_.beginPlay();
        flushedCommits_ = 0;
        r.logCursor() = 0;
        return true;
    });
    // Where an element is on the virtual 1280 x 720 screen (origin bottom
    // left), so a test can tap it as a player would.
    ScenarioRunner::addCommand("where", [](ScenarioRunner& r, const std::vector<Token>& a, std::string& error) {
        if (a.size() != 1) {
            error = "where PATH";
            return false;
        }
        PathResult found = resolveObjectPath(r.session().engine(), a[0].text);
        RectTransform* rect = found.object ? found.object->getComponent<RectTransform>() : nullptr;
        if (!rect) {
            error = found.object ? a[0].text + " has no rectangle" : found.error;
            return false;
        }
        Rect on = rect->screenRect();
        char line[96];
        std::snprintf(line, sizeof line, " %.1f %.1f %.1f %.1f", on.x, on.y, on.width, on.height);
        r.print("where " + a[0].text + line);
        return true;
    });
    // Where an object stands in the world and which way it faces (degrees
    // about the vertical), so a test can see the player walk.
    ScenarioRunner::addCommand("position", [](ScenarioRunner& r, const std::vector<Token>& a, std::string& error) {
        if (a.size() != 1) {
            error = "position PATH";
            return false;
        }
        PathResult found = resolveObjectPath(r.session().engine(), a[0].text);
        if (!found.object) {
            error = found.error;
            return false;
        }
        Vec3 at = found.object->transform().position();
        float yaw = found.object->transform().rotation().eulerAngles().y;
        char line[128];
        std::snprintf(line, sizeof line, " %.3f %.3f %.3f %.1f", at.x, at.y, at.z, yaw);
        r.print("position " + a[0].text + line);
        return true;
    });
    // What the last drawn frame showed, in words (scene, texts, buttons).
    ScenarioRunner::addCommand("shown", [this](ScenarioRunner& r, const std::vector<Token>&, std::string&) {
        r.print(window_.lastFrame().describe());
        return true;
    });
    return true;
}

void WebPage::frame() {
    if (!session_.running()) return;
    if (!window_.playFrame()) {
        window_.endPlay();
        storage_.flush();
        return;
    }
    ++frames_;
    textEntry_.follow();
    sinceFlush_ += 1.0 / 60.0;
    flushAfterCommit();
}

void WebPage::flushAfterCommit() {
    if (!session_.running()) return;
    std::uint64_t commits = session_.engine().store().commitCount();
    if (commits != flushedCommits_ || sinceFlush_ >= kFlushEverySeconds) {
        flushedCommits_ = commits;
        sinceFlush_ = 0;
        storage_.flush();
    }
}

void WebPage::visibilityChanged(bool hidden) {
    if (!session_.running() || hidden == hidden_) return;
    hidden_ = hidden;
    Engine& engine = session_.engine();
    // A phone leaving the game loses focus, then pauses; coming back, the
    // reverse. Both commit the store, which is flushed at once: a hidden
    // page may be closed without another frame.
    if (hidden) {
        engine.applicationFocus(false);
        engine.applicationPause(true);
    } else {
        engine.applicationPause(false);
        engine.applicationFocus(true);
    }
    flushedCommits_ = ~std::uint64_t(0);
    flushAfterCommit();
}

std::uint64_t WebPage::commits() { return session_.running() ? session_.engine().store().commitCount() : 0; }

bool WebPage::back() {
    if (!session_.running()) return false;
    Engine& engine = session_.engine();
    Scene* scene = engine.scenes().activeScene();
    if (!scene) return false;
    // First that applies: a full-screen ad closes, as a phone's back key
    // closes one; the pause panel closes; the screen's own back button (a
    // menu's, the level's wardrobe's); the level pauses.
    if (pressIfShown(engine, kAdCloseButton) || pressIfShown(engine, kResumeButton)) return true;
    for (const auto& root : scene->roots())
        if (Button* button = findBackButton(*root)) return button->press();
    return pressIfShown(engine, kPauseButton);
}

bool WebPage::textFieldAt(double cssX, double cssY) { return session_.running() && TextEntry::fieldAt(cssX, cssY); }

std::string WebPage::command(const std::string& lines) {
    if (!console_) return "the game has not started";
    std::vector<std::string> split;
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) split.push_back(line);
    // Frames the console runs are played, not drawn: "run 3h" must not take
    // three hours of software rendering.
    window_.setRenderEveryFrame(false);
    int status = console_->runLines("console", split);
    window_.setRenderEveryFrame(true);
    flushAfterCommit();
    return status == 0 ? "ok" : "failed";
}

}  // namespace pd

/*
 * Plays the game from its launch through ten missions in each of two seasons, without a person or
 * a window, and turns the outcome into an exit status. The menus are walked by pressing buttons
 * found by path and stepping frames until the expected scene is active, while the play inside a
 * mission is left to MissionPilot. Both work on the same session, so game time moves on only when
 * one of them steps a frame. Every step that goes wrong is printed as MISSED and counted, and a
 * single miss makes the run fail.
 */
#include "app/headless/Autoplay.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "app/common/GameSession.h"
#include "app/common/ObjectPath.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "app/headless/MissionPilot.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Button.h"
#include "game/gameplay/GameManager.h"

namespace pd {
namespace {

// Presses buttons and waits for scenes on the way between missions. Its methods return false on a
// miss, so the caller can chain them with && and stop at the first one.
class Autopilot {
public:
    explicit Autopilot(GameSession& session) : session_(session) {}

    std::string sceneName() {
        Scene* s = session_.engine().scenes().activeScene();
        return s ? s->name() : std::string();
    }

    // Steps frames until the scene is `name`, at most `seconds` of game time.
    bool reach(const std::string& name, double seconds) {
        // Counted at 60 frames to the second: 10 seconds allow at most 600 frames.
        long limit = static_cast<long>(seconds * 60);
        for (long i = 0; i < limit && sceneName() != name; ++i) session_.frame();
        // Asked again because the loop may also end at its limit, on the very frame that brought
        // the scene.
        bool ok = sceneName() == name;
        // A player looks before tapping: the new screen's first frames set its buttons up.
        for (int i = 0; ok && i < 30; ++i) session_.frame();
        std::printf("%s screen \"%s\" at %.2f s\n", ok ? "reached" : "MISSED", name.c_str(),
                    session_.engine().time().time());
        if (!ok) ++missed_;
        return ok;
    }

    bool press(const std::string& path) {
        PathResult p = resolveObjectPath(session_.engine(), path);
        Button* b = p.object ? p.object->getComponent<Button>() : nullptr;
        // Three things count as a miss: no object at the path, an object without a Button, and a
        // button that refuses the press.
        if (!b || !b->press()) {
            std::printf("MISSED button %s (%s)\n", path.c_str(), p.object ? "not pressable" : p.error.c_str());
            ++missed_;
            return false;
        }
        std::printf("pressed %s\n", path.c_str());
        return true;
    }

    // Summer is locked until its video: a player taps the lock first.
    bool unlockSeason(const std::string& season) {
        PathResult p = resolveObjectPath(session_.engine(), "/Canvas/" + season + "Button");
        Button* b = p.object ? p.object->getComponent<Button>() : nullptr;
        // A missing button passes as well: the caller presses the same path next, and that press
        // reports it, so the miss is counted once.
        if (!b || b->interactable) return true;
        if (!press("/Canvas/" + season + "Button/Lock")) return false;
        for (int i = 0; i < 30; ++i) session_.frame();
        return true;
    }

    int missed() const { return missed_; }
    // For a miss that happens outside this class, such as a mission not won.
    void noteMiss() { ++missed_; }

private:
    GameSession& session_;
    int missed_ = 0;
};

}  // namespace

// Every mission, index 0 to 9, in winter and then in summer, each from the
// main menu through the season and level choice, as a player would.
int runAutoplay(GameSession& session) {
    auto started = std::chrono::steady_clock::now();
    session.launch();
    Autopilot pilot(session);
    MissionPilot missions(session);
    std::printf("reached splash\n");
    int won = 0;
    // Holds whenever a mission begins: the main menu is the active scene. Once it is false both
    // loops run out, since the next step would press buttons on the wrong screen.
    bool onMenu = pilot.reach("Main Menu", 12);
    for (const char* season : {"Winter", "Summer"}) {
        for (int level = 0; level < 10 && onMenu; ++level) {
            const std::string label = std::string(season) + " level " + std::to_string(level);
            // The order is the path through the screens, and && stops at the first miss. Levels
            // count from 0 but their buttons from 1, so level 0 is pressed as Level1.
            if (!(pilot.press("/Canvas/PlayButton") && pilot.reach("Mode Selection", 10) &&
                  pilot.unlockSeason(season) && pilot.press(std::string("/Canvas/") + season + "Button") && pilot.reach("CharacterCustomization", 10) &&
                  pilot.press("/Canvas/PlayButton") && pilot.reach("LevelSelection", 10) &&
                  pilot.press("/Canvas/Levels/Level" + std::to_string(level + 1)) && pilot.reach("GamePlayMain", 10))) {
                onMenu = false;
                break;
            }
            // Looked up for each mission, after its scene has been reached. The limit is the
            // level's own time plus ten seconds, so 120 becomes 130; without a manager or an entry
            // for the level it is 300.
            const GameManager* manager = GameManager::instance.get();
            const double limit = manager && static_cast<std::size_t>(level) < manager->times.size()
                                     ? manager->times[static_cast<std::size_t>(level)] + 10.0
                                     : 300.0;
            MissionPilot::Outcome outcome = missions.play(label, limit);
            if (outcome == MissionPilot::Outcome::Won) {
                ++won;
                std::printf("%s: won with %.1f s left\n", label.c_str(), static_cast<double>(missions.timeLeft()));
                // The way back depends on the outcome: a win leaves by the button on the win
                // panel, anything else by the one on the play screen.
                onMenu = pilot.press("/Canvas/GameWinPanel/MenuButton") && pilot.reach("Main Menu", 10);
            } else {
                std::printf("MISSED %s: %s with %.1f s left\n", label.c_str(),
                            outcome == MissionPilot::Outcome::Failed ? "failed" : "not finished",
                            static_cast<double>(missions.timeLeft()));
                // A lost mission already fails the run, yet the next one is still played if the
                // menu can be reached, so one run shows every mission that goes wrong.
                pilot.noteMiss();
                onMenu = pilot.press("/Canvas/MenuButton") && pilot.reach("Main Menu", 10);
            }
        }
    }
    ProgressStore& store = session.engine().store();
    std::printf("autoplay: %d of 20 missions won; Cash %d, UnlockedLevel %d\n", won, store.getInt("Cash"),
                store.getInt("UnlockedLevel"));
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Unscaled game time against real time gives the speed: 3600 s played in 12 s prints 300x.
    double game = session.engine().time().unscaledTime();
    std::printf("autoplay: %.1f s of game time in %.3f s (%.0fx)\n", game, wall, wall > 0 ? game / wall : 0.0);
    session.shutdown();
    // Twenty wins are not enough alone: a miss anywhere on the way, even in the menus, also gives
    // 1.
    return pilot.missed() == 0 && won == 20 ? 0 : 1;
}

}  // namespace pd

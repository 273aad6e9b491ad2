/*
 * Runs a fresh game session through one fixed script and calls the given check at each named
 * state. The script holds the placeholder LANGUAGE, which becomes the index of the requested
 * language before the text is split into lines. The commands check, show and hide are registered
 * before the runner starts, because the script relies on them, and they reach the engine through
 * the runner's session. A run that returns status zero gives back an empty string, any other a
 * short message. The session uses a temporary folder that is deleted before and after the run.
 */
#include "tests/content/InterfaceWalk.h"

#include <sstream>
#include <unistd.h>

#include <filesystem>

#include "app/common/GameSession.h"
#include "app/common/ObjectPath.h"
#include "app/common/Scenario.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace pd::testing {

namespace {

// The index of each language button on the main menu's prompt.
int languageIndex(const std::string& language) {
    // The position in this list is the number the script stores as the language, so the order
    // matters: "French" gives 2 and the script line becomes "store set language 2".
    const char* order[] = {"English", "Spanish", "French", "German", "Portuguese", "Turkish"};
    for (int i = 0; i < 6; ++i)
        if (language == order[i]) return i;
    // A name that matches no entry gets 0, the same index as English. The comparison is exact,
    // capitals included.
    return 0;
}

// "check NAME" hands the state to the test; "show PATH" and "hide PATH"
// open and close a panel as the game's own code would.
const char* kWalk = R"(
launch
store clear
# The rate-us pop-up would cover every screen after the first; it gets a
# state of its own below.
store set MGRU 1
run 10.2s
check "main menu, language prompt"
click /Prompts/LanguagePanel/Window/Buttons/English
run 2s
check "main menu, name prompt"
type /Prompts/InputFieldPanel/Window/NameField "Alex"
click /Prompts/InputFieldPanel/Window/OkButton
run 10f
show /Prompts/SoundPanel
check "main menu, sound prompt"
hide /Prompts/SoundPanel
store set language LANGUAGE
store set Cash 250
store set UnlockedLevel 3
load "Main Menu"
run 3s
check "main menu, returning player"
# Every promotion the menu may carry at once.
show "/Inhouse_Ads(Clone)/0/InHouse0"
show "/Inhouse_Ads(Clone)/0/InHouse1"
show "/Inhouse_Ads(Clone)/0/InHouse2"
show "/Ban(Clone)/Strip"
show /Canvas/InHouseHolder
check "main menu, every promotion"
call PopupView.OnRatePopUp
run 2f
check "rate-us pop-up"
click /NativePopup/Window/LaterButton
run 2f
show /Canvas/NoInternetPanel
check "main menu, offline"
hide /Canvas/NoInternetPanel
click /Canvas/PlayButton
run 3s
ads close
run 10f
check "mode selection"
click /Canvas/WinterButton
run 4s
check "wardrobe shop"
click /Canvas/CustomizationPanel/Categories/ShirtsTab
run 2f
click /Canvas/CustomizationPanel/ShirtsPanel/Item4
run 2f
check "wardrobe shop, an item picked"
click /Canvas/CustomizationPanel/BuyButton
run 2f
check "wardrobe shop, not enough cash"
click /Canvas/NotEnoughCashPanel/Window/OkButton
click /Canvas/PlayButton
run 4s
ads close
run 10f
check "level selection"
store set Mode "Summer"
store set CurentLevel 0
load "GamePlayMain"
run 3s
check "level, cutscene"
run 8s
check "level, brief"
click /Canvas/MainObjectivePanel/OkButton
run 10f
check "level, hud"
show GameManager.CustomizationPanel
show /Canvas/CustomizationPanel/ItemScreen
run 2f
click /Canvas/CustomizationPanel/ItemScreen/Shirts3
run 2f
check "level, wardrobe"
hide GameManager.CustomizationPanel
show GameManager.PausePanel
check "level, pause"
hide GameManager.PausePanel
show GameManager.SkipPanel
check "level, skip"
hide GameManager.SkipPanel
show GameManager.GameFailedPanel
check "level, failed"
hide GameManager.GameFailedPanel
show GameManager.ExtraTimePanel
check "level, extra time"
hide GameManager.ExtraTimePanel
show GameManager.GameWinPanel
check "level, won"
hide GameManager.GameWinPanel
store set Mode "Winter"
store set CurentLevel 1
load "GamePlayMain"
run 9s
click /Canvas/MainObjectivePanel/OkButton
move GameManager.Player to GameManager.car1/CarEnter1
run 10f
click GameManager.Actionbtn
run 5s
check "level, driving"
store set CurentLevel 5
load "GamePlayMain"
run 9s
click /Canvas/MainObjectivePanel/OkButton
show GameManager.IdChoosePanel
show /Canvas/IdChoosePanel/WrongCard
check "level, identity cards"
hide /Canvas/IdChoosePanel/WrongCard
hide /Canvas/IdChoosePanel/Cards
show /Canvas/IdChoosePanel/Result
check "level, identity result"
hide GameManager.IdChoosePanel
call AddsCalling.Show_Ads
run 10f
check "test ad"
)";

}  // namespace

std::string walkInterface(const std::string& language, const StateCheck& check) {
    // Language and process id are both in the name, so walks that run side by side in different
    // processes keep separate data.
    std::string folder = std::filesystem::temp_directory_path().string() + "/policeday-walk-" + language + "-" +
                         std::to_string(getpid());
    std::filesystem::remove_all(folder);
    SessionOptions options;
    options.dataFolder = folder;
    options.dataRoot = POLICEDAY_SOURCE_DIR "/data";
    options.freshData = true;
    GameSession session(options);

    // Fills `error` only when the lookup fails, so a command can return false at once on null and
    // the reason is already set.
    auto objectAt = [](ScenarioRunner& r, const Token& path, std::string& error) -> GameObject* {
        PathResult found = resolveObjectPath(r.session().engine(), path.text);
        if (!found.object) error = found.error;
        return found.object;
    };
    // The command holds `check` by reference, so it may only run while this call of walkInterface
    // lasts. Each walk registers it anew with its own callback.
    ScenarioRunner::addCommand("check", [&check](ScenarioRunner& r, const std::vector<Token>& a, std::string& error) {
        if (a.size() != 1) {
            error = "check NAME";
            return false;
        }
        check(r.session().engine(), a[0].text);
        // The step counts as passed whatever the callback found, since it returns nothing. The
        // callback has to gather its own faults.
        r.pass();
        return true;
    });
    // `show` is captured by value because the loop variable is gone by the time the script runs
    // either command.
    for (bool show : {true, false})
        ScenarioRunner::addCommand(show ? "show" : "hide",
                                   [show, objectAt](ScenarioRunner& r, const std::vector<Token>& a, std::string& error) {
                                       if (a.size() != 1) {
                                           error = "show|hide PATH";
                                           return false;
                                       }
                                       GameObject* o = objectAt(r, a[0], error);
                                       if (!o) return false;
                                       o->setActive(show);
                                       // Runs one frame at once, so a check on the next script
                                       // line sees the game after an update with the new state.
                                       r.session().frame();
                                       return true;
                                   });

    std::string script = kWalk;
    const std::string index = std::to_string(languageIndex(language));
    // The search is case-sensitive, so the store key "language" stays as it is. The 8 is the
    // length of the placeholder, and the loop ends because a digit never brings the word back.
    for (std::size_t at; (at = script.find("LANGUAGE")) != std::string::npos;) script.replace(at, 8, index);
    std::vector<std::string> lines;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) lines.push_back(line);

    Log::setEcho(false);
    ScenarioRunner runner(session);
    int status = runner.runLines("interface walk", lines);
    // The session ends before its folder is removed, so it is no longer running when its data
    // disappears.
    session.shutdown();
    std::filesystem::remove_all(folder);
    if (status == 0) return {};
    return "the walk failed: " + std::to_string(runner.failed()) + " expectations";
}

}  // namespace pd::testing

// Screenshots of the game's screens, taken by the windowed game itself
// under a private X server. Each picture must show something, the words the
// screen should show must be among the texts it drew, and the two seasons
// must look different.

#include <gtest/gtest.h>

#include <map>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "tests/app/game/WindowRun.h"

namespace pd {
namespace {

using testing::Picture;

// One picture and what it must prove. The name has to match a screenshot line of the script, as it
// leads to both the .png and the .png.txt beside it. The scene is compared whole, while a text may
// be just a part of a drawn one.
struct Shot {
    std::string name;
    std::string scene;
    std::vector<std::string> texts;  // must each be drawn (a drawn text containing it)
};

// What the screenshots folder holds after the run, for people too.
std::string folder() {
    // Made once, on the first call, and the same from then on: the script, the pictures and the
    // tests that read them must agree on one folder, and a second fresh one would hold no
    // pictures.
    static const std::string f = testing::freshOutputFolder("screenshots");
    return f;
}

// Distinct colours in a coarse grid: a blank or single-colour picture has 1.
int distinctColours(const Picture& p) {
    // Every seventh pixel both ways is enough to tell a blank screen: 183 x 103 samples at 1280 x
    // 720.
    std::set<std::uint32_t> colours;
    for (int y = 0; y < p.height; y += 7)
        for (int x = 0; x < p.width; x += 7) {
            const std::uint8_t* px = &p.rgb[(std::size_t(y) * std::size_t(p.width) + std::size_t(x)) * 3];
            // The five high bits of each channel make a 15-bit key, so near shades count as one:
            // 200 and 207 both give 25, while 208 gives 26. Slight noise on a flat picture then
            // adds few colours.
            colours.insert(std::uint32_t(px[0] >> 3) << 10 | std::uint32_t(px[1] >> 3) << 5 | std::uint32_t(px[2] >> 3));
        }
    return static_cast<int>(colours.size());
}

// Mean gap per colour byte, 0 to 255: pixels (10, 20, 30) and (13, 20, 24) differ by (3 + 0 + 6) /
// 3 = 3. Pictures that are empty or of unequal size give 0, which reads as no difference, so the
// season test fails on them rather than passing.
double meanDifference(const Picture& a, const Picture& b) {
    if (a.rgb.size() != b.rgb.size() || a.rgb.empty()) return 0;
    double sum = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i) sum += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
    return sum / double(a.rgb.size());
}

// Reads the text file that lies beside a picture, one "key: value" per line. Values under the key
// text are gathered in order in drawnTexts, which is added to and not cleared; any other key goes
// into the map, where a repeated key keeps its last value. A caller that asks the map for an
// absent key with [] gets an empty string, which atoi turns into 0.
std::map<std::string, std::string> facts(const std::string& text, std::vector<std::string>& drawnTexts) {
    std::map<std::string, std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        // The first ": " splits the line, so a value may hold more of them; lines without one are
        // passed over.
        std::size_t colon = line.find(": ");
        if (colon == std::string::npos) continue;
        std::string key = line.substr(0, colon), value = line.substr(colon + 2);
        // Only what follows the first " | " is taken as the drawn text; what stands before it is
        // dropped.
        if (key == "text") drawnTexts.push_back(value.substr(value.find(" | ") + 3));
        else out[key] = value;
    }
    return out;
}

// One launch plays the whole script, so order matters: the store carries over from step to step.
// UnlockedLevel 3 is set for the mission screen and put back to 0 with CurentLevel, so that Play
// then opens level 0. Store values are written before the load that is to use them. CurentLevel
// counts from 0, so CurentLevel 1 is mission 2. Language 5 stays set to the end, which is why the
// fail panel's expected texts are Turkish. DIR stands for the output folder and is filled in by
// SetUpTestSuite.
const char* kScript = R"(
# A fresh store: the main menu opens with the language prompt.
launch
store clear
# App-open ads come back at every later screen and would cover the one under test.
ads fill false "pd-test/app-open"
# The player has rated the game: no rate-us pop-up over the later screens.
store set MGRU 1
run 10.2s
expect scene "Main Menu"
expect active /Prompts/LanguagePanel
screenshot "DIR/main_menu.png"

click /Prompts/LanguagePanel/Window/Buttons/English
run 10f
click /Canvas/PlayButton
run 3s
expect scene "Mode Selection"
# Play came before any ad had loaded, and leaving the menu keeps the
# app-open ad for a real return: the season screen opens as it is.
expect no ad
run 10f
screenshot "DIR/mode_selection.png"

click /Canvas/WinterButton
run 3s
expect scene "CharacterCustomization"
run 1s
click /Canvas/CustomizationPanel/Categories/ShirtsTab
run 2f
click /Canvas/CustomizationPanel/ShirtsPanel/Item2
run 1s
screenshot "DIR/wardrobe_shop.png"

# Three missions done: ticks on them, a star on the fourth, locks after.
store set UnlockedLevel 3
store set CurentLevel 3
click /Canvas/PlayButton
run 4s
expect scene "LevelSelection"
ads close
run 10f
screenshot "DIR/level_selection.png"
store set UnlockedLevel 0
store set CurentLevel 0

# Level 0 in winter opens with its wake-up cutscene.
click /Canvas/PlayButton
run 1s
expect scene "GamePlayMain"
run 2s
screenshot "DIR/cutscene.png"
run 8s
click /Canvas/MainObjectivePanel/OkButton
run 10f
screenshot "DIR/level0_winter.png"

store set Mode "Summer"
load "GamePlayMain"
run 9s
click /Canvas/MainObjectivePanel/OkButton
run 10f
screenshot "DIR/level0_summer.png"

click /Canvas/PauseButton
run 10f
ads close
run 10f
expect active GameManager.PausePanel
screenshot "DIR/pause_panel.png"
click /Canvas/PausePanel/ResumeButton
run 10f

# Breakfast, then the wardrobe with one shirt picked.
move GameManager.Player to /Levels/Level1/BreakfastTasks/MakeBreakFast
run 3f
click GameManager.Actionbtn
run 3.1s
move GameManager.Player to /Levels/Level1/BreakfastTasks/TrayPickSpot/Tray_Pick
run 3f
click GameManager.Actionbtn
move GameManager.Player to /Levels/Level1/Kitchen/Table/Tray_Point
run 3f
click GameManager.Actionbtn
run 3.1s
move GameManager.Player to /Env/Home/Customize
run 3f
click GameManager.Actionbtn
run 10f
expect active GameManager.CustomizationPanel
click /Canvas/CustomizationPanel/ItemScreen/Shirts2
run 10f
screenshot "DIR/level_wardrobe.png"

# Level 1: into car 1 and away.
store set Mode "Winter"
store set CurentLevel 1
load "GamePlayMain"
run 9s
click /Canvas/MainObjectivePanel/OkButton
move GameManager.Player to GameManager.car1/CarEnter1
run 10f
click GameManager.Actionbtn
run 5s
click /Canvas/CarControls/HornButton
key down Up
run 2s
expect field CarController.canControl true
screenshot "DIR/car_driving.png"
key up Up

# Winning shows the panel and an interstitial over it; the player closes the ad.
# Mission 2 is the furthest one reached, so the win opens mission 3.
store set UnlockedLevel 1
call GameManager.LevelCompletefunction
run 30f
ads close
run 5f
expect active GameManager.GameWinPanel
screenshot "DIR/win_panel.png"

run 3s
call AddsCalling.Show_Ads
run 10f
expect active "/Test Ad"
screenshot "DIR/test_ad.png"

# The places of the missions, as a player reaches them.
ads close
run 5f
store set Mode "Summer"
store set CurentLevel 0
load "GamePlayMain"
run 9s
click /Canvas/MainObjectivePanel/OkButton
move GameManager.Player to /Levels/Level1/BreakfastTasks/MakeBreakFast
run 1s
screenshot "DIR/breakfast.png"

store set Mode "Winter"
store set CurentLevel 1
load "GamePlayMain"
run 9s
click /Canvas/MainObjectivePanel/OkButton
move GameManager.Player to /Levels/Level2/OfficeRoom
run 1s
screenshot "DIR/police_station.png"

# Out of the car at the station the officer and the view face its door.
store set CurentLevel 1
load "GamePlayMain"
run 9s
click /Canvas/MainObjectivePanel/OkButton
move GameManager.Player to GameManager.car1/CarEnter1
run 10f
click GameManager.Actionbtn
run 5s
move GameManager.car1 to /Levels/Level2/CarStop
run 2s
click GameManager.CarExitBtn
run 3s
screenshot "DIR/out_of_car.png"

store set CurentLevel 2
load "GamePlayMain"
run 12s
click /Canvas/MainObjectivePanel/OkButton
move GameManager.Player to GameManager.car1/CarEnter1
run 10f
click GameManager.Actionbtn
run 5s
move GameManager.car1 to /Levels/Level3/Level3CarStop
run 2s
screenshot "DIR/market.png"

store set Mode "Summer"
store set CurentLevel 6
load "GamePlayMain"
run 13s
click /Canvas/MainObjectivePanel/OkButton
move GameManager.Player to GameManager.car1/CarEnter1
run 10f
click GameManager.Actionbtn
run 5s
move GameManager.car1 to /Levels/Level7/CarStop
run 3s
screenshot "DIR/park_chase.png"

store set CurentLevel 7
load "GamePlayMain"
run 9s
click /Canvas/MainObjectivePanel/OkButton
move GameManager.Player to GameManager.car1/CarEnter1
run 10f
click GameManager.Actionbtn
run 5s
move GameManager.car1 to /Levels/Level8/CarStop
run 3s
screenshot "DIR/restaurant.png"


# A returning player's menu, then the menu and a mission in German and Turkish.
store set UnlockedLevel 3
store set Cash 1250
store set PlayerName "Alex"
store set Volume_ 1
load "Main Menu"
run 3s
screenshot "DIR/main_menu_returning.png"
store set language 3
load "Main Menu"
run 3s
run 1s
screenshot "DIR/main_menu_german.png"
store set CurentLevel 1
load "GamePlayMain"
run 9s
click /Canvas/MainObjectivePanel/OkButton
run 1s
screenshot "DIR/hud_german.png"
store set language 5
load "Main Menu"
run 3s
run 1s
screenshot "DIR/main_menu_turkish.png"
load "GamePlayMain"
run 9s
click /Canvas/MainObjectivePanel/OkButton
run 1s
screenshot "DIR/hud_turkish.png"

# Time runs out on mission 2 (in Turkish now): the fail panel says so.
store set Mode "Winter"
store set CurentLevel 1
load "GamePlayMain"
run 9s
click /Canvas/MainObjectivePanel/OkButton
run 152s
# The fail panel brings an interstitial; the player closes it.
ads close
run 10f
expect active GameManager.GameFailedPanel
screenshot "DIR/fail_panel.png"
)";

// One run of the game serves every test here: SetUpTestSuite plays the script once, and the tests
// only read the files it left and the result in run_. A step that goes wrong early can therefore
// fail several tests; the one on the script's end prints the run's output.
class Screenshots : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string script = kScript;
        for (std::size_t at; (at = script.find("DIR")) != std::string::npos;) script.replace(at, 3, folder());
        testing::writeFile(folder() + "/screens.scn", script);
        run_ = new testing::WindowRunResult(testing::runWindow(
            {"--data", folder() + "/data", "--fresh-data", "--quiet", "--script", folder() + "/screens.scn"}, 240));
    }
    static void TearDownTestSuite() {
        delete run_;
        run_ = nullptr;
    }
    // A skip in SetUp keeps the test's body from running, so on a machine without a display no
    // test goes on to look for pictures that were never taken.
    void SetUp() override {
        if (run_->skipped()) GTEST_SKIP() << "no display or OpenGL 3.3 here: " << run_->output;
    }
    static testing::WindowRunResult* run_;
};

testing::WindowRunResult* Screenshots::run_ = nullptr;

TEST_F(Screenshots, TheScriptRunsToTheEndWithEveryExpectationMet) {
    EXPECT_EQ(run_->status, 0) << run_->output;
    // The comma and blank before the 0 matter: "12 passed, 10 failed" does not match, though it
    // ends in "0 failed".
    EXPECT_NE(run_->output.find(" passed, 0 failed"), std::string::npos) << run_->output;
}

TEST_F(Screenshots, EachScreenShowsItsTexts) {
    // The texts follow from the state the script had set: 1250 is the Cash it stored, German comes
    // from language 3 and Turkish from 5, and Market Arrest is the mission opened by winning
    // mission 2.
    const Shot shots[] = {
        {"main_menu", "Main Menu", {"Choose your language", "Español", "Türkçe", "Play"}},
        {"mode_selection", "Mode Selection", {"Choose a season", "Winter"}},
        {"wardrobe_shop", "CharacterCustomization", {"Wardrobe", "Shirts", "Cash", "Buy", "300"}},
        {"level_selection", "LevelSelection", {"Select a mission", "Good Morning", "Home for Dinner"}},
        {"cutscene", "GamePlayMain", {"Don't worry, I will be there soon!!"}},
        {"level0_winter", "GamePlayMain", {"Pick up the box of bulbs."}},
        {"level0_summer", "GamePlayMain", {"Prepare your breakfast"}},
        {"car_driving", "GamePlayMain", {"Lights", "W / S to drive, A / D to steer"}},
        {"win_panel", "GamePlayMain", {"Mission complete!", "Next", "Reward", "+300", "Unlocked", "Market Arrest"}},
        {"test_ad", "GamePlayMain", {"Test Ad", "Close"}},
        {"pause_panel", "GamePlayMain", {"Paused", "Resume"}},
        {"level_wardrobe", "GamePlayMain", {"Wardrobe", "Worn", "Owned", "Buy"}},
        {"fail_panel", "GamePlayMain", {"Görev başarısız!", "Süre doldu!", "Ek süre"}},
        {"main_menu_returning", "Main Menu", {"Play", "1250", "Language"}},
        {"main_menu_german", "Main Menu", {"Spielen", "Sprache", "Datenschutz"}},
        {"hud_german", "GamePlayMain", {"Menü", "Neustart", "Aufgabe"}},
        {"main_menu_turkish", "Main Menu", {"Oyna", "Dil"}},
        {"hud_turkish", "GamePlayMain", {"Menü", "Duraklat", "Görev"}},
        {"breakfast", "GamePlayMain", {"Prepare your breakfast"}},
        {"police_station", "GamePlayMain", {"drive to the station"}},
        {"market", "GamePlayMain", {"You are under Arrest"}},
        {"park_chase", "GamePlayMain", {"Go towards the park"}},
        {"restaurant", "GamePlayMain", {"Enter the Restaurant!!"}},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        std::string base = folder() + "/" + shot.name + ".png";
        Picture picture = testing::readScreenshot(base);
        ASSERT_FALSE(picture.empty()) << "no readable " << base;
        EXPECT_EQ(picture.width, 1280);
        EXPECT_EQ(picture.height, 720);
        // Five coarse colours are the least that pass, so a flat background with one or two shades
        // on it still counts as blank.
        EXPECT_GT(distinctColours(picture), 4) << "looks blank";
        std::vector<std::string> drawn;
        auto f = facts(testing::readFile(base + ".txt"), drawn);
        EXPECT_EQ(f["scene"], shot.scene);
        EXPECT_FALSE(drawn.empty());
        // A full-screen ad left open would hide the screen under test.
        bool adShown = std::find(drawn.begin(), drawn.end(), "Test Ad") != drawn.end();
        // Checked both ways: the ad must be in its own shot and in no other one of the list.
        EXPECT_EQ(adShown, shot.name == "test_ad");
        for (const std::string& expected : shot.texts) {
            bool found = false;
            // Part of a drawn text will do, so "300" is met by "+300" or by a longer label that
            // holds it.
            for (const std::string& d : drawn) found = found || d.find(expected) != std::string::npos;
            EXPECT_TRUE(found) << "\"" << expected << "\" was not drawn";
        }
    }
}

// At the wheel the next place is a beacon on the ground ahead, not a pin
// in the air pushed down over the car; its distance label stays off the car.
TEST_F(Screenshots, AtTheWheelTheMarkerStandsOnTheGroundAndItsLabelKeepsOffTheCar) {
    std::vector<std::string> drawn;
    auto f = facts(testing::readFile(folder() + "/car_driving.png.txt"), drawn);
    // Counts are compared as strings, so an absent line, read as "", fails even where 0 is wanted.
    EXPECT_EQ(f["markers"], "1");
    EXPECT_EQ(f["pins"], "0") << "no pin in the air while driving";
    EXPECT_GE(std::atoi(f["beacons"].c_str()), 1) << "the place's beacon stands on the ground";
    int lx = 0, ly = 0, lw = 0, lh = 0, cx = 0, cy = 0, cw = 0, ch = 0;
    // An absent line gives sscanf an empty string and no fields, which fails here. Without this
    // stop the numbers would stay 0, and two rectangles of size 0 at the same corner do not
    // overlap, so the last check would pass for nothing.
    ASSERT_EQ(std::sscanf(f["driving label"].c_str(), "%d %d %d %d", &lx, &ly, &lw, &lh), 4) << "a distance label is drawn";
    ASSERT_EQ(std::sscanf(f["car on screen"].c_str(), "%d %d %d %d", &cx, &cy, &cw, &ch), 4);
    // Both are read as left, top, width, height, and an overlap needs all four comparisons.
    // Touching edges are allowed: with a label from 100 to 180 and a car starting at 180, cx < lx
    // + lw is 180 < 180, which is false.
    const bool overlaps = lx < cx + cw && cx < lx + lw && ly < cy + ch && cy < ly + lh;
    EXPECT_FALSE(overlaps) << "the label sits on the car";
}

// The camera that drew each 3D shot is the one the moment calls for, and
// the world it shows is there (the shop's turning model, the town).
TEST_F(Screenshots, WorldShotsAreSeenThroughTheRightCamera) {
    struct Case { const char* shot; const char* camera; int minimumShapes; };
    const Case cases[] = {{"wardrobe_shop", "ShopCamera", 4},
                          {"cutscene", "CutsceneCamera", 10},
                          {"level0_winter", "PlayerCamera", 10},
                          {"car_driving", "CarCamera1", 10}};
    for (const Case& c : cases) {
        std::vector<std::string> drawn;
        auto f = facts(testing::readFile(folder() + "/" + c.shot + ".png.txt"), drawn);
        // The name is looked for inside the fact, so a longer camera name or a path that holds it
        // passes too.
        EXPECT_NE(f["camera"].find(c.camera), std::string::npos) << c.shot << " was drawn by '" << f["camera"] << "'";
        EXPECT_GE(std::atoi(f["shapes"].c_str()), c.minimumShapes) << c.shot << ": the world is missing";
    }
}

// The minimap sits in the level's corner while the player plays, and steps
// aside with the markers while a cutscene draws.
TEST_F(Screenshots, TheLevelShowsItsMinimapExceptInCutscenes) {
    const std::pair<const char*, const char*> cases[] = {
        {"level0_winter", "1"}, {"car_driving", "1"}, {"hud_german", "1"}, {"cutscene", "0"}};
    for (const auto& [shot, minimaps] : cases) {
        std::vector<std::string> drawn;
        auto f = facts(testing::readFile(folder() + "/" + shot + ".png.txt"), drawn);
        // The cutscene wants a written "0": a missing line gives "" and fails, so the count must
        // be reported in cutscenes too.
        EXPECT_EQ(f["minimaps"], minimaps) << shot;
    }
}

// Leaving the car, the player looks where the next task is: its marker on
// screen, no edge arrow pointing behind.
TEST_F(Screenshots, OutOfTheCarTheViewFacesTheNextPlace) {
    std::vector<std::string> drawn;
    auto f = facts(testing::readFile(folder() + "/out_of_car.png.txt"), drawn);
    EXPECT_NE(f["camera"].find("PlayerCamera"), std::string::npos) << f["camera"];
    EXPECT_EQ(f["markers"], "1");
    EXPECT_EQ(f["arrows"], "0");
}

// Mean brightness (0..765) of the 5 x 5 pixels round (x, y).
int brightnessAround(const Picture& p, int x, int y) {
    // Needs a picture that is not empty, as width - 1 would otherwise be -1 and the clamp range
    // invalid; the caller asserts this first.
    int sum = 0, n = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            // At the border the edge pixels are counted again instead of reading outside: x = 0
            // takes columns 0, 0, 0, 1, 2, so n ends at 25 everywhere.
            int px = std::clamp(x + dx, 0, p.width - 1), py = std::clamp(y + dy, 0, p.height - 1);
            const std::uint8_t* c = &p.rgb[(std::size_t(py) * std::size_t(p.width) + std::size_t(px)) * 3];
            sum += c[0] + c[1] + c[2];
            ++n;
        }
    return sum / n;
}

// What each world shot must hold: people standing on their shadows, the
// mission's beacon on the ground, a car on its wheels, snow falling in
// winter and none in summer (-1: not checked). In the town the sun throws
// the shadows: where the player stands in view, the ground on the far side
// from the sun is darker than the ground beside the player in sun.
TEST_F(Screenshots, EachWorldShotShowsWhatItMust) {
    // people, beacons and wheels are least counts, and a negative beacons or wheels turns that
    // check off. snow has two outcomes: above 0 flakes are wanted, otherwise none are allowed.
    // sunShadow goes by the reported count of casters, while playerShadow measures the pixels of
    // the picture itself.
    struct Case { const char* shot; int people, beacons, wheels; int snow; bool sunShadow, playerShadow; };
    const Case cases[] = {
        {"wardrobe_shop", 1, -1, -1, 0, false, false}, {"level0_winter", 2, 1, -1, 1, true, true},
        {"level0_summer", 2, 1, -1, 0, true, true},    {"car_driving", 1, -1, 4, 1, true, false},
        {"breakfast", 2, 1, -1, 0, true, false},  // on the beacon's glowing ring        {"police_station", 2, -1, -1, 1, true, true},
        {"market", 1, -1, 4, 1, true, false},          {"park_chase", 1, -1, 4, 0, true, false},
        {"restaurant", 3, -1, 4, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        std::vector<std::string> drawn;
        auto f = facts(testing::readFile(folder() + "/" + c.shot + ".png.txt"), drawn);
        int people = std::atoi(f["people"].c_str()), shadows = std::atoi(f["shadows"].c_str());
        EXPECT_GE(people, c.people);
        EXPECT_GE(shadows, 1) << "people float without a shadow";
        if (c.sunShadow) {
            EXPECT_GT(std::atoi(f["shadow casters"].c_str()), 20) << "the sun casts no shadows here";
        }
        if (c.playerShadow) {
            int shadeX = 0, shadeY = 0, litX = 0, litY = 0;
            // The fact holds two points of the picture: first the one expected in shade, then the
            // one in sun. If it is absent nothing can be measured, so the test stops here.
            ASSERT_EQ(std::sscanf(f["shadow probe"].c_str(), "%d %d %d %d", &shadeX, &shadeY, &litX, &litY), 4)
                << "the player's shadow is out of sight";
            Picture picture = testing::readScreenshot(folder() + "/" + c.shot + ".png");
            ASSERT_FALSE(picture.empty());
            int shade = brightnessAround(picture, shadeX, shadeY), lit = brightnessAround(picture, litX, litY);
            // In whole numbers this asks for a shade below three quarters of lit: against 400, a
            // shade of 299 passes (1196 < 1200) and 300 does not. A plain less-than would be met
            // by small changes in the ground's colour.
            EXPECT_LT(shade * 4, lit * 3) << "no shadow beside the player's feet: " << shade << " against " << lit;
        }
        if (c.beacons >= 0) {
            EXPECT_GE(std::atoi(f["beacons"].c_str()), c.beacons) << "no beacon on the ground";
        }
        if (c.wheels >= 0) {
            EXPECT_GE(std::atoi(f["wheels"].c_str()), c.wheels);
        }
        // An absent line reads as 0, so it fails a winter shot but passes a summer one.
        int flakes = std::atoi(f["snowflakes"].c_str());
        if (c.snow > 0) {
            EXPECT_GT(flakes, 0) << "winter without falling snow";
        } else {
            EXPECT_EQ(flakes, 0) << "snow outside winter";
        }
    }
}

TEST_F(Screenshots, WinterHasFogAndLooksDifferentFromSummer) {
    std::vector<std::string> drawn;
    auto winter = facts(testing::readFile(folder() + "/level0_winter.png.txt"), drawn);
    auto summer = facts(testing::readFile(folder() + "/level0_summer.png.txt"), drawn);
    EXPECT_EQ(winter["fog"], "1");
    EXPECT_EQ(summer["fog"], "0");
    EXPECT_EQ(winter["camera"], summer["camera"]);  // the same view, so only the season differs
    double difference = meanDifference(testing::readScreenshot(folder() + "/level0_winter.png"),
                                       testing::readScreenshot(folder() + "/level0_summer.png"));
    // The scale is 0 to 255 per colour byte, so the average byte must differ by more than 5; an
    // empty picture gives 0 and fails here.
    EXPECT_GT(difference, 5.0) << "winter and summer look the same";
}

}  // namespace
}  // namespace pd

// The gameplay canvas. Child orders that the level controller addresses by
// index are noted where they are built.

#include "content/gameplay/GameplayBuilders.h"

#include "content/ui/UiFactory.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/gameplay/DrivePedals.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelLayout.h"
#include "game/gameplay/PlayerMovement.h"
#include "game/screens/ButtonEventsAssign.h"
#include "game/world/cutscenes/TimelineEvents.h"
#include "game/world/cutscenes/TimelineManager.h"

namespace pd::content::gameplay {

namespace {

const Color kPanel(0.05f, 0.08f, 0.15f, 0.85f);
const Color kGreen(0.15f, 0.6f, 0.25f);
const Color kRed(0.7f, 0.2f, 0.2f);

GameObject& hide(GameObject& o) {
    o.setActive(false);
    return o;
}

template <class Handler>
Button& wire(Button& button, GameManager& m, Handler handler) {
    button.onClick.persistent().add(m, [&m, handler] { (m.*handler)(); });
    return button;
}

void buildHud(GameObject& canvas, GameManager& m) {
    ui::button(canvas, "MenuButton", "Menu", ui::kTopLeft, {110, -50}, {180, 70})
        .onClick.persistent().add(m, &GameManager::Menu);
    ui::button(canvas, "RestartButton", "Restart", ui::kTopLeft, {310, -50}, {180, 70})
        .onClick.persistent().add(m, &GameManager::Restart);
    ui::button(canvas, "PauseButton", "Pause", ui::kTopRight, {-100, -50}, {160, 70})
        .onClick.persistent().add(m, &GameManager::Pause);
    ui::button(canvas, "SkipLevelButton", "Skip", ui::kTopRight, {-280, -50}, {160, 70})
        .onClick.persistent().add(m, &GameManager::SkipOpen);
    // Under the pause button: the top centre belongs to the in-house banner strip.
    m.timertxt = &ui::text(canvas, "Timer", "0", ui::kTopRight, {-190, -130}, {220, 70}, 44);

    // The task panel: MissionBrief's parent, raised and lowered by "up".
    GameObject& task = ui::box(canvas, "TaskPanel", ui::kTopLeft, {330, -140}, {620, 80}, kPanel);
    task.addComponent<Animator>();
    m.MissionBrief = &ui::text(task, "MissionBrief", "", ui::kCenter, {}, {600, 70}, 26);
    ui::button(canvas, "TaskButton", "Task", ui::kTopLeft, {700, -140}, {120, 70})
        .onClick.persistent().add(m, &GameManager::TaskInfoUpDown);

    GameObject& objective = hide(ui::panel(canvas, "MainObjectivePanel", kPanel));
    m.StartObjective = &ui::text(objective, "StartObjective", "", ui::kCenter, {0, 60}, {1000, 120}, 40);
    ui::button(objective, "OkButton", "OK", ui::kCenter, {0, -120}).onClick.persistent().addSetActive(objective, false);
    m.MainObjectivePanel = &objective;

    // Subtitles: the player's twelve dialogue lines, switched on by the cutscenes.
    GameObject& subtitles = ui::group(canvas, "Subtitles", ui::kBottom, {0, 120}, {1200, 80});
    for (int i = 0; i < 12; ++i)
        m.playerDialougesTexts.push_back(
            &ui::text(hide(ui::group(subtitles, "Line" + std::to_string(i))), "Text", "", ui::kCenter, {}, {1200, 80}, 30));
    for (const auto& line : m.playerDialougesTexts) line->gameObject().parent()->setActive(false);
}

void buildControls(GameObject& canvas, GameManager& m) {
    m.Actionbtn = &hide(wire(ui::button(canvas, "ActionButton", "Action", ui::kBottomRight, {-150, 260}, {200, 90}, kGreen),
                              m, &GameManager::ActionBtn_Fun).gameObject());
    m.doorBtn = &hide(wire(ui::button(canvas, "DoorButton", "Open", ui::kBottomRight, {-150, 380}, {200, 90}, kGreen), m,
                            &GameManager::Door_Fun).gameObject());
    Button& exit = ui::button(canvas, "CarExitButton", "Exit car", ui::kBottomRight, {-150, 380}, {200, 90}, kRed);
    exit.onClick.persistent().add(m, [&m] { m.ExitCarBtnFun(1); });
    exit.onClick.persistent().addSetActive(exit.gameObject(), false);
    m.CarExitBtn = &hide(exit.gameObject());

    // Walking controls: the stick's base and its knob (child 0), and the run button.
    GameObject& stick = ui::box(canvas, "GamePlayControls", ui::kBottomLeft, {180, 180}, {240, 240}, Color(1, 1, 1, 0.2f));
    expectChildAt(stick, layout::walkingControls::kStick, ui::box(stick, "Knob", ui::kCenter, {}, {100, 100}, Color(1, 1, 1, 0.5f)));
    m.GamePlayControls = &stick;
    Button& run = ui::button(canvas, "RunButton", "Run", ui::kBottomRight, {-150, 140}, {200, 90});
    run.onClick.persistent().add(m, [&m] {
        if (m.Player)
            if (auto* walker = m.Player->getComponent<PlayerMovement>()) walker->ToggleRun();
    });
    m.runBtn = &run.gameObject();

    // Driving controls: keys or the pedals below drive; the horn and the second car's exit are here.
    GameObject& drive = hide(ui::group(canvas, "CarControls", ui::kBottom, {0, 60}, {1280, 120}));
    wire(ui::button(drive, "HornButton", "Lights", ui::kBottomRight, {-150, 250}, {200, 90}), m, &GameManager::HornBtn_Fun);
    Button& exit2 = ui::button(drive, "CarExitButton2", "Exit car", ui::kBottomRight, {-380, 250}, {200, 90}, kRed);
    exit2.onClick.persistent().add(m, [&m] { m.ExitCarBtnFun(2); });
    ui::text(drive, "Hint", "W / S to drive, A / D to steer", ui::kBottom, {0, 20}, {800, 40}, 24);
    // Pedals and steering for touch screens, after the children above: held, not pressed.
    auto pedal = [&drive](const char* name, const char* symbol, Vec2 anchor, Vec2 position) {
        GameObject& box = ui::box(drive, name, anchor, position, {180, 110}, Color(1, 1, 1, 0.25f));
        ui::text(box, "Text", symbol, ui::kCenter, {}, {180, 110}, 48);
        return Ref<HoldButton>(&box.addComponent<HoldButton>());
    };
    DrivePedals& pedals = drive.addComponent<DrivePedals>();
    pedals.manager = &m;
    pedals.accelerate = pedal("AcceleratePedal", "\u25B2", ui::kBottomRight, {-110, 100});
    pedals.brake = pedal("BrakePedal", "\u25BC", ui::kBottomRight, {-310, 100});
    pedals.steerLeft = pedal("SteerLeftButton", "\u25C0", ui::kBottomLeft, {110, 100});
    pedals.steerRight = pedal("SteerRightButton", "\u25B6", ui::kBottomLeft, {310, 100});
    m.car_controls = &drive;
}

void buildOutcomePanels(GameObject& canvas, GameManager& m) {
    GameObject& win = hide(ui::panel(canvas, "GameWinPanel", kPanel));
    ui::text(win, "Title", "Mission complete!", ui::kCenter, {0, 150}, {800, 90}, 56);
    wire(ui::button(win, "NextButton", "Next", ui::kCenter, {0, 0}, {260, 90}, kGreen), m, &GameManager::Next);
    wire(ui::button(win, "RestartButton", "Restart", ui::kCenter, {-300, 0}), m, &GameManager::Restart);
    wire(ui::button(win, "MenuButton", "Menu", ui::kCenter, {300, 0}), m, &GameManager::Menu);
    wire(ui::button(win, "RateButton", "Rate Us", ui::kCenter, {0, -130}), m, &GameManager::RateUs);
    m.GameWinPanel = &win;

    GameObject& failed = hide(ui::panel(canvas, "GameFailedPanel", kPanel));
    ui::text(failed, "Title", "Mission failed!", ui::kCenter, {0, 150}, {800, 90}, 56);
    wire(ui::button(failed, "RestartButton", "Restart", ui::kCenter, {-150, 0}), m, &GameManager::Restart);
    wire(ui::button(failed, "MenuButton", "Menu", ui::kCenter, {150, 0}), m, &GameManager::Menu);
    Button& more = ui::button(failed, "ExtraTimeButton", "Extra time", ui::kCenter, {0, -130}, {260, 90}, kGreen);
    // Hide first: on the second time-out the offer is gone and GameOver shows the panel again.
    more.onClick.persistent().addSetActive(failed, false);
    more.onClick.persistent().add(m, &GameManager::ExtraTimeFunction);
    m.GameFailedPanel = &failed;

    GameObject& pause = hide(ui::panel(canvas, "PausePanel", kPanel));
    ui::text(pause, "Title", "Paused", ui::kCenter, {0, 150}, {800, 90}, 56);
    wire(ui::button(pause, "ResumeButton", "Resume", ui::kCenter, {0, 0}, {260, 90}, kGreen), m, &GameManager::Resume);
    wire(ui::button(pause, "RestartButton", "Restart", ui::kCenter, {-300, 0}), m, &GameManager::Restart);
    wire(ui::button(pause, "MenuButton", "Menu", ui::kCenter, {300, 0}), m, &GameManager::Menu);
    wire(ui::button(pause, "FreeCashButton", "Free Cash", ui::kCenter, {0, -130}), m, &GameManager::FreeCash_Fun);
    m.PausePanel = &pause;

    GameObject& skip = hide(ui::panel(canvas, "SkipPanel", kPanel));
    ui::text(skip, "Title", "Skip this mission?", ui::kCenter, {0, 150}, {800, 90}, 48);
    wire(ui::button(skip, "YesButton", "Yes", ui::kCenter, {-150, 0}, {220, 80}, kGreen), m, &GameManager::SkipYes);
    ui::button(skip, "NoButton", "No", ui::kCenter, {150, 0}).onClick.persistent().addSetActive(skip, false);
    m.SkipPanel = &skip;

    GameObject& extra = hide(ui::panel(canvas, "ExtraTimePanel", kPanel));
    ui::text(extra, "Title", "30 more seconds?", ui::kCenter, {0, 150}, {800, 90}, 48);
    wire(ui::button(extra, "YesButton", "Yes", ui::kCenter, {-150, 0}, {220, 80}, kGreen), m, &GameManager::ExtraTimeYes);
    wire(ui::button(extra, "NoButton", "No", ui::kCenter, {150, 0}), m, &GameManager::ExtraTimeNo);
    m.ExtraTimePanel = &extra;
}

// The result's Done completes the level with one press: armed as the
// result shows, hidden again by its press. The panel goes first, so the
// win is paid for one press only.
void armDoneOnce(GameObject& panel, GameObject& result, Button& done, GameManager& m) {
    done.gameObject().setActive(false);
    auto& once = result.addComponent<ButtonEventsAssign>();
    once.Button = &done;
    once.OnButtonClick.addSetActive(panel, false);
    once.OnButtonClick.add(m, &GameManager::LevelCompletefunction);
    auto& shown = result.addComponent<TimelineEvents>();
    shown.OnTimelineStart.add(once, &ButtonEventsAssign::AssignEvents);
    shown.OnTimelineEnd.add(once, &ButtonEventsAssign::CancelAssignEvents);
}

void buildIdentityCheck(GameObject& canvas, GameManager& m) {
    GameObject& panel = hide(ui::panel(canvas, "IdChoosePanel", kPanel));
    GameObject& cards = ui::group(panel, "Cards", ui::kCenter, {0, 40}, {900, 200});
    ui::text(panel, "Title", "Which identity card matches the one found upstairs?", ui::kCenter, {0, 220}, {1100, 60}, 30);
    ui::group(panel, "Frame", ui::kCenter, {0, 40}, {900, 200});
    GameObject& scanning = hide(ui::slider(panel, "Scanning", ui::kCenter, {0, -110}, {600, 30}).gameObject());
    GameObject& wrong = hide(ui::group(panel, "WrongCard", ui::kCenter, {0, -170}, {900, 60}));
    ui::text(wrong, "Text", "Not this one. Try another card.", ui::kCenter, {}, {900, 60}, 30, Color(1, 0.5f, 0.5f));
    GameObject& result = hide(ui::group(panel, "Result", ui::kCenter, {0, -200}, {900, 160}));
    ui::text(result, "Text", "Match found: the card belongs to the victim's neighbour.", ui::kCenter, {0, 40}, {1000, 60}, 30);
    armDoneOnce(panel, result, ui::button(result, "DoneButton", "Done", ui::kCenter, {0, -40}, {220, 80}, kGreen), m);
    expectChildAt(panel, layout::idPanel::kCards, cards);
    expectChildAt(panel, layout::idPanel::kScanningSlider, scanning);
    expectChildAt(panel, layout::idPanel::kWrongCard, wrong);
    expectChildAt(panel, layout::idPanel::kResult, result);
    for (int card = 1; card <= 3; ++card) {
        Button& b = ui::button(cards, "Card" + std::to_string(card), "Card " + std::to_string(card), ui::kCenter,
                               {static_cast<float>(card - 2) * 280.0f, 0}, {240, 160});
        b.onClick.persistent().addSetActive(scanning, true);
        b.onClick.persistent().add(m, [&m, card] { m.CheckId(card); });
    }
    m.IdChoosePanel = &panel;
}

void buildWardrobe(GameObject& canvas, GameManager& m) {
    GameObject& panel = hide(ui::group(canvas, "CustomizationPanel"));
    GameObject& screen = hide(ui::group(panel, "ItemScreen", ui::kLeft, {320, 0}, {600, 600}));
    const char* categories[] = {"Shirts", "Pents", "Tie", "Shoes", "Hats"};
    for (int row = 0; row < 5; ++row) {
        ui::text(screen, std::string(categories[row]) + "Label", categories[row], ui::kTopLeft,
                 {80, -50.0f - 110.0f * static_cast<float>(row)}, {160, 50}, 24);
        for (int item = 0; item < 5; ++item) {
            Button& b = ui::button(screen, std::string(categories[row]) + std::to_string(item), std::to_string(item + 1),
                                   ui::kTopLeft, {210.0f + 80.0f * static_cast<float>(item), -50.0f - 110.0f * static_cast<float>(row)},
                                   {70, 70});
            std::string category = categories[row];
            b.onClick.persistent().add(m, [&m, item, category] { m.Stuff_Fun(item, category); });
        }
    }
    ui::text(panel, "Title", "Wardrobe", ui::kTop, {0, -40}, {400, 60}, 40);
    ui::button(panel, "BackButton", "Back", ui::kTopLeft, {110, -130}, {180, 70})
        .onClick.persistent().add(m, &GameManager::CustomizeBackFunc);
    ui::group(panel, "Spare3");
    ui::group(panel, "Spare4");
    ui::group(panel, "Spare5");
    GameObject& wear = hide(wire(ui::button(panel, "WearButton", "Wear", ui::kBottomRight, {-150, 100}, {200, 80}, kGreen),
                                 m, &GameManager::Select_Stuff).gameObject());
    GameObject& buy = hide(wire(ui::button(panel, "BuyButton", "Buy", ui::kBottomRight, {-150, 100}, {200, 80}, kGreen), m,
                                &GameManager::Buy_Stuff).gameObject());
    GameObject& price = hide(ui::box(panel, "PriceTag", ui::kBottomRight, {-150, 200}, {200, 60}, kPanel));
    ui::text(price, "Price", "0", ui::kCenter, {}, {200, 60}, 28);
    GameObject& cash = ui::box(panel, "CashDisplay", ui::kTopRight, {-150, -130}, {240, 60}, kPanel);
    ui::text(cash, "Cash", "0", ui::kCenter, {}, {240, 60}, 28);
    using namespace layout::wardrobePanel;
    expectChildAt(panel, kItemScreen, screen);
    expectChildAt(panel, kWearButton, wear);
    expectChildAt(panel, kBuyButton, buy);
    expectChildAt(panel, kPriceTag, price);
    expectChildAt(panel, kCashDisplay, cash);
    m.CustomizationPanel = &panel;

    GameObject& shortOfCash = hide(ui::panel(canvas, "NotEnoughCashPanel", kPanel));
    ui::text(shortOfCash, "Text", "Not enough cash!", ui::kCenter, {0, 60}, {800, 80}, 44);
    ui::button(shortOfCash, "OkButton", "OK", ui::kCenter, {0, -80}).onClick.persistent().addSetActive(shortOfCash, false);
    m.NotEnoughCashPanel = &shortOfCash;
}

}  // namespace

void buildInterface(Scene& scene, GameManager& m) {
    GameObject& canvas = ui::canvas(scene, "Canvas");
    buildHud(canvas, m);
    buildControls(canvas, m);
    buildIdentityCheck(canvas, m);
    buildWardrobe(canvas, m);
    buildOutcomePanels(canvas, m);

    m.Fade = &hide(ui::panel(canvas, "Fade", Color(0, 0, 0, 0.6f)));
    if (TimelineManager* timelines = m.TimeLtlineController ? m.TimeLtlineController->getComponent<TimelineManager>() : nullptr) {
        Button& skip = ui::button(canvas, "SkipCutsceneButton", "Skip", ui::kBottomRight, {-120, 60}, {180, 70});
        skip.gameObject().setActive(false);
        timelines->SkipButton = &skip;
        timelines->Fade = m.Fade;
        timelines->CutscenesShowObject = {&skip.gameObject()};
        timelines->CutscenesHideObjects = {m.GamePlayControls, m.runBtn};
    }
    ui::LoadingPanel loading = ui::loadingPanel(canvas);
    m.loading = loading.panel;
}

}  // namespace pd::content::gameplay

// The gameplay canvas. Child orders that the level controller addresses by
// index are noted where they are built.

#include "content/gameplay/GameplayBuilders.h"

#include "content/gameplay/IdentityCards.h"
#include "content/screens/OutfitPalette.h"
#include "content/screens/ScreenText.h"
#include "content/ui/UiFactory.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/MapView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/TouchStick.h"
#include "game/gameplay/DrivePedals.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/OutcomeSummary.h"
#include "game/screens/MirroredText.h"
#include "game/screens/OutfitItemState.h"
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
const Color kCardPaper(0.93f, 0.9f, 0.82f);

// Switches the object off and returns the same reference, so a control can be built, hidden and
// stored in one expression. A hidden object still holds its place among its parent's children,
// which the index checks further down rely on.
GameObject& hide(GameObject& o) {
    o.setActive(false);
    return o;
}

// Makes a press call a GameManager method that needs no arguments, and returns the button so the
// call can sit inside a longer expression such as hide(...). The lambda keeps the manager by
// reference, so the manager must outlive any press.
template <class Handler>
Button& wire(Button& button, GameManager& m, Handler handler) {
    button.onClick.persistent().add(m, [&m, handler] { (m.*handler)(); });
    return button;
}

// Builds the overlay shared by walking and driving. What the manager has to change later (timer
// text, mission brief, objective panel, subtitle texts) is stored in its fields; the plain buttons
// need no field, as their presses are bound to its methods here.
void buildHud(GameObject& canvas, GameManager& m) {
    localizedButton(canvas, "MenuButton", "Menu", ui::kTopLeft, {110, -50}, {180, 70})
        .onClick.persistent().add(m, &GameManager::Menu);
    localizedButton(canvas, "RestartButton", "Restart", ui::kTopLeft, {310, -50}, {180, 70})
        .onClick.persistent().add(m, &GameManager::Restart);
    localizedButton(canvas, "PauseButton", "Pause", ui::kTopRight, {-105, -50}, {170, 70})
        .onClick.persistent().add(m, &GameManager::Pause);
    localizedButton(canvas, "SkipLevelButton", "Skip", ui::kTopRight, {-310, -50}, {210, 70})
        .onClick.persistent().add(m, &GameManager::SkipOpen);
    // The countdown under the pause button: the top middle is the in-house
    // banner's place on every screen.
    GameObject& clock = ui::box(canvas, "TimerPanel", ui::kTopRight, {-120, -140}, {200, 70}, kPanel);
    // The clock is for reading only, so its background must not catch touches meant for whatever
    // lies beneath it.
    clock.getComponent<Image>()->raycastTarget = false;
    Text& clockIcon = ui::text(clock, "Icon", theme::icon::kTimer, ui::kLeft, {32, 0}, {40, 40}, 34, theme::kMutedText);
    clockIcon.font = TextFont::Icon;
    // The wardrobe's own clock copies this text through MirroredText, so the field has to be set
    // before buildWardrobe runs.
    m.timertxt = &ui::text(clock, "Timer", "0", ui::kCenter, {20, 0}, {150, 66}, 44);
    m.timertxt->motion = Text::Motion::Countdown;

    // The task panel: MissionBrief's parent, raised and lowered by "up".
    GameObject& task = ui::box(canvas, "TaskPanel", ui::kTopLeft, {330, -140}, {620, 80}, kPanel);
    task.addComponent<Animator>();
    m.MissionBrief = &ui::text(task, "MissionBrief", "", ui::kCenter, {}, {600, 70}, 26);
    // The minimap on the left, clear of the task panel above and the stick below.
    GameObject& map = ui::box(canvas, "Minimap", ui::kTopLeft, {120, -300}, {200, 200}, Color(0.04f, 0.07f, 0.14f, 0.8f));
    map.getComponent<Image>()->raycastTarget = false;
    MapView& view = map.addComponent<MapView>();
    // The streets are looked up once, while the interface is being built, so Env must already
    // stand in the scene. Without a scene or an Env root the map keeps its default roads.
    if (Scene* scene = canvas.scene())
        if (GameObject* env = scene->findRoot("Env")) view.roads = env->findChild("Streets");
    localizedButton(canvas, "TaskButton", "Task", ui::kTopLeft, {740, -140}, {180, 70})
        .onClick.persistent().add(m, &GameManager::TaskInfoUpDown);

    GameObject& objective = ui::modal(canvas, "MainObjectivePanel", kPanel);
    m.StartObjective = &ui::text(objective, "StartObjective", "", ui::kCenter, {0, 60}, {1000, 120}, 40);
    // OK only closes the panel; the manager is not told of the press.
    localizedButton(objective, "OkButton", "OK", ui::kCenter, {0, -120}).onClick.persistent().addSetActive(objective, false);
    m.MainObjectivePanel = &objective;

    // Subtitles: the player's twelve dialogue lines, switched on by the cutscenes.
    GameObject& subtitles = ui::group(canvas, "Subtitles", ui::kBottom, {0, 140}, {1200, 80});
    // The list receives the text, but the object switched off is the group around it, so showing a
    // line means activating the text's parent. Entry i of the list belongs to group "Line" + i,
    // from Line0 to Line11.
    for (int i = 0; i < 12; ++i)
        m.playerDialougesTexts.push_back(
            &ui::text(hide(ui::group(subtitles, "Line" + std::to_string(i))), "Text", "", ui::kCenter, {}, {1200, 80}, 30));
    for (const auto& line : m.playerDialougesTexts) line->gameObject().parent()->setActive(false);
}

// Builds two sets of controls and gives the manager a pointer to each part it has to switch. The
// stick and the run button start switched on, while the action, door and car exit buttons and the
// whole CarControls group start hidden. The player should exist before this runs, or the stick is
// tied to no walker.
void buildControls(GameObject& canvas, GameManager& m) {
    m.Actionbtn = &hide(wire(localizedButton(canvas, "ActionButton", "Action", ui::kBottomRight, {-150, 260}, {200, 90}, kGreen),
                              m, &GameManager::ActionBtn_Fun).gameObject());
    // This button has the same place and size as CarExitButton below, so the two would cover each
    // other if both were shown. Both start hidden.
    m.doorBtn = &hide(wire(localizedButton(canvas, "DoorButton", "Open", ui::kBottomRight, {-150, 380}, {200, 90}, kGreen), m,
                            &GameManager::Door_Fun).gameObject());
    Button& exit = localizedButton(canvas, "CarExitButton", "Exit car", ui::kBottomRight, {-150, 380}, {200, 90}, kRed);
    // The argument tells the manager which exit button was pressed: 1 for this one, 2 for
    // CarExitButton2 inside the driving controls.
    exit.onClick.persistent().add(m, [&m] { m.ExitCarBtnFun(1); });
    // Added second, so the button hides itself after ExitCarBtnFun(1) has been called.
    // CarExitButton2 has no such step, as it lies inside CarControls and disappears with that
    // group.
    exit.onClick.persistent().addSetActive(exit.gameObject(), false);
    m.CarExitBtn = &hide(exit.gameObject());

    // Walking controls: the stick's base and its knob (child 0), and the run button.
    // Dark glass, as the pedals: seen on snow as well as on asphalt.
    GameObject& stick = ui::box(canvas, "GamePlayControls", ui::kBottomLeft, {180, 180}, {240, 240},
                                Color(0.06f, 0.08f, 0.14f, 0.3f));
    GameObject& knob = ui::box(stick, "Knob", ui::kCenter, {}, {100, 100}, Color(0.06f, 0.08f, 0.14f, 0.55f));
    // The knob has to be the stick's first child, so anything else added to the base must come
    // after it. A wrong position is logged.
    expectChildAt(stick, layout::walkingControls::kStick, knob);
    TouchStick& walkStick = stick.addComponent<TouchStick>();
    walkStick.knob = knob.getComponent<RectTransform>();
    walkStick.grip = knob.getComponent<Image>();  // off while driving (Player_Cnt_ActiveFalse)
    walkStick.travel = 90.0f;
    // The link is made once, here. If the player or its PlayerMovement is missing at this moment,
    // the stick is still built but no walker reads it.
    if (m.Player)
        if (auto* walker = m.Player->getComponent<PlayerMovement>()) walker->stick = &walkStick;
    m.GamePlayControls = &stick;
    Button& run = localizedButton(canvas, "RunButton", "Run", ui::kBottomRight, {-150, 140}, {200, 90});
    // Unlike the stick, the walker is looked up at each press, so a player assigned after the
    // interface was built is still found. A press switches running on or off; it does not have to
    // be held.
    run.onClick.persistent().add(m, [&m] {
        if (m.Player)
            if (auto* walker = m.Player->getComponent<PlayerMovement>()) walker->ToggleRun();
    });
    m.runBtn = &run.gameObject();

    // Driving controls: keys or the pedals below drive; the horn and the second car's exit are here.
    GameObject& drive = hide(ui::group(canvas, "CarControls", ui::kBottom, {0, 60}, {1280, 120}));
    wire(localizedButton(drive, "HornButton", "Lights", ui::kBottomRight, {-150, 250}, {200, 90}), m, &GameManager::HornBtn_Fun);
    Button& exit2 = localizedButton(drive, "CarExitButton2", "Exit car", ui::kBottomRight, {-380, 250}, {200, 90}, kRed);
    exit2.onClick.persistent().add(m, [&m] { m.ExitCarBtnFun(2); });
    // The keys' hint means nothing on a touch screen, where the pedals drive.
    Text& keysHint = localizedText(drive, "Hint", "W / S to drive, A / D to steer", ui::kBottom, {0, 20}, {800, 40}, 24);
    // The platform is asked once, at build time. The hint is hidden and not left out, so the group
    // has the same children on every platform.
    if (Engine::current().platform().touchScreen) keysHint.gameObject().setActive(false);
    // Pedals and steering for touch screens, after the children above: held, not pressed.
    auto pedal = [&drive](const char* name, const char* symbol, Vec2 anchor, Vec2 position) {
        // Dark glass with a white symbol: seen on snow as well as on asphalt.
        GameObject& box = ui::box(drive, name, anchor, position, {180, 110}, Color(0.06f, 0.08f, 0.14f, 0.45f));
        ui::text(box, "Text", symbol, ui::kCenter, {}, {180, 110}, 64).font = TextFont::Icon;
        return Ref<HoldButton>(&box.addComponent<HoldButton>());
    };
    // Gathers the four held buttons and the manager in one component on the group itself. The
    // pedals are built whether or not the platform has a touch screen; only the key hint depends
    // on that.
    DrivePedals& pedals = drive.addComponent<DrivePedals>();
    pedals.manager = &m;
    pedals.accelerate = pedal("AcceleratePedal", "\xEE\x8C\x96", ui::kBottomRight, {-110, 100});
    pedals.brake = pedal("BrakePedal", "\xEE\x8C\x93", ui::kBottomRight, {-310, 100});
    // The two steering buttons stand 200 apart and are 180 wide, which leaves 20 between them. The
    // brake and the accelerator on the right are spaced the same way.
    pedals.steerLeft = pedal("SteerLeftButton", "\xEE\x8C\x94", ui::kBottomLeft, {110, 100});
    pedals.steerRight = pedal("SteerRightButton", "\xEE\x8C\x95", ui::kBottomLeft, {310, 100});
    m.car_controls = &drive;
}

// Builds the win, fail, pause, skip and extra-time panels and stores each in the manager, which
// decides when to show it. Buttons that merely dismiss a panel switch it off directly; the others
// go through a manager method.
void buildOutcomePanels(GameObject& canvas, GameManager& m) {
    GameObject& win = ui::modal(canvas, "GameWinPanel", kPanel);
    localizedText(win, "Title", "Mission complete!", ui::kCenter, {0, 170}, {800, 90}, 56);
    wire(localizedButton(win, "NextButton", "Next", ui::kCenter, {0, 0}, {260, 90}, kGreen), m, &GameManager::Next);
    wire(localizedButton(win, "RestartButton", "Restart", ui::kCenter, {-300, 0}), m, &GameManager::Restart);
    wire(localizedButton(win, "MenuButton", "Menu", ui::kCenter, {300, 0}), m, &GameManager::Menu);
    wire(localizedButton(win, "RateButton", "Rate Us", ui::kCenter, {0, -190}, {260, 80}), m, &GameManager::RateUs);
    // The reward with its coin, and the mission it opened.
    OutcomeSummary& won = win.addComponent<OutcomeSummary>();
    // The amount also appears as the starting text "+300" of the Amount label below, so the two
    // have to change together.
    won.reward = 300;
    won.missionTitles = missionTitles();
    GameObject& reward = ui::group(win, "Reward", ui::kCenter, {0, 95}, {600, 50});
    localizedText(reward, "Label", "Reward", ui::kCenter, {-90, 0}, {220, 50}, theme::kBody + 4).alignment = TextAlignment::Right;
    Text& coin = ui::text(reward, "Coin", theme::icon::kCoin, ui::kCenter, {40, 0}, {44, 44}, 36, theme::kGold);
    coin.font = TextFont::Icon;
    won.line = &ui::text(reward, "Amount", "+300", ui::kCenter, {120, 0}, {120, 50}, theme::kHeading, theme::kGoldText);
    won.line->alignment = TextAlignment::Left;
    GameObject& unlocked = ui::group(win, "Unlocked", ui::kCenter, {0, -95}, {900, 50});
    localizedText(unlocked, "Label", "Unlocked", ui::kCenter, {-160, 0}, {300, 50}, theme::kBody, theme::kMutedText)
        .alignment = TextAlignment::Right;
    won.detail = &ui::text(unlocked, "Mission", "", ui::kCenter, {150, 0}, {300, 50}, theme::kBody);
    won.detail->alignment = TextAlignment::Left;
    // The whole row is handed over, not just the mission's name, so the label and the name can be
    // hidden together when there is nothing to announce.
    won.unlockedRow = &unlocked;
    m.GameWinPanel = &win;

    GameObject& failed = ui::modal(canvas, "GameFailedPanel", kPanel);
    localizedText(failed, "Title", "Mission failed!", ui::kCenter, {0, 150}, {800, 90}, 56);
    // The same component serves both outcomes. Here won is false, line holds the reason for the
    // failure, and the reward, detail and unlocked row are left at their defaults.
    OutcomeSummary& why = failed.addComponent<OutcomeSummary>();
    why.won = false;
    why.line = &ui::text(failed, "Reason", "", ui::kCenter, {0, 80}, {900, 50}, theme::kBody, theme::kMutedText);
    wire(localizedButton(failed, "RestartButton", "Restart", ui::kCenter, {-150, 0}), m, &GameManager::Restart);
    wire(localizedButton(failed, "MenuButton", "Menu", ui::kCenter, {150, 0}), m, &GameManager::Menu);
    Button& more = localizedButton(failed, "ExtraTimeButton", "Extra time", ui::kCenter, {0, -130}, {260, 90}, kGreen);
    // Hide first: on the second time-out the offer is gone and GameOver shows the panel again.
    more.onClick.persistent().addSetActive(failed, false);
    more.onClick.persistent().add(m, &GameManager::ExtraTimeFunction);
    m.GameFailedPanel = &failed;

    GameObject& pause = ui::modal(canvas, "PausePanel", kPanel);
    localizedText(pause, "Title", "Paused", ui::kCenter, {0, 150}, {800, 90}, 56);
    wire(localizedButton(pause, "ResumeButton", "Resume", ui::kCenter, {0, 0}, {260, 90}, kGreen), m, &GameManager::Resume);
    wire(localizedButton(pause, "RestartButton", "Restart", ui::kCenter, {-300, 0}), m, &GameManager::Restart);
    wire(localizedButton(pause, "MenuButton", "Menu", ui::kCenter, {300, 0}), m, &GameManager::Menu);
    wire(localizedButton(pause, "FreeCashButton", "Free Cash", ui::kCenter, {0, -130}, {260, 80}), m, &GameManager::FreeCash_Fun);
    m.PausePanel = &pause;

    GameObject& skip = ui::modal(canvas, "SkipPanel", kPanel);
    localizedText(skip, "Title", "Skip this mission?", ui::kCenter, {0, 150}, {800, 90}, 48);
    wire(localizedButton(skip, "YesButton", "Yes", ui::kCenter, {-150, 0}, {220, 80}, kGreen), m, &GameManager::SkipYes);
    // Declining to skip just closes the panel. In the extra-time panel below, both answers go to
    // the manager, because a refusal there has to be dealt with too.
    localizedButton(skip, "NoButton", "No", ui::kCenter, {150, 0}).onClick.persistent().addSetActive(skip, false);
    m.SkipPanel = &skip;

    GameObject& extra = ui::modal(canvas, "ExtraTimePanel", kPanel);
    // The 30 is wording only: no number of seconds is passed to ExtraTimeYes, so a change of the
    // time must be made there and in this text.
    localizedText(extra, "Title", "30 more seconds?", ui::kCenter, {0, 150}, {800, 90}, 48);
    wire(localizedButton(extra, "YesButton", "Yes", ui::kCenter, {-150, 0}, {220, 80}, kGreen), m, &GameManager::ExtraTimeYes);
    wire(localizedButton(extra, "NoButton", "No", ui::kCenter, {150, 0}), m, &GameManager::ExtraTimeNo);
    m.ExtraTimePanel = &extra;
}

// The result's Done completes the level with one press: armed as the
// result shows, hidden again by its press. The panel goes first, so the
// win is paid for one press only.
void armDoneOnce(GameObject& panel, GameObject& result, Button& done, GameManager& m) {
    // Done stays out of reach until the result is shown and AssignEvents arms it.
    done.gameObject().setActive(false);
    auto& once = result.addComponent<ButtonEventsAssign>();
    once.Button = &done;
    once.OnButtonClick.addSetActive(panel, false);
    once.OnButtonClick.add(m, &GameManager::LevelCompletefunction);
    // Both components sit on the result object, so arming follows that object: its start event
    // calls AssignEvents and its end event calls CancelAssignEvents, which keeps the press from
    // staying armed after the result is gone.
    auto& shown = result.addComponent<TimelineEvents>();
    shown.OnTimelineStart.add(once, &ButtonEventsAssign::AssignEvents);
    shown.OnTimelineEnd.add(once, &ButtonEventsAssign::CancelAssignEvents);
}

// Builds the card comparison. Pressing a card shows the scanning slider and passes the card's
// number to CheckId; the wrong-card note and the result wait hidden for the verdict. The level
// controller finds these parts by child index, so Title and Frame count as well, and a new child
// belongs after the result.
void buildIdentityCheck(GameObject& canvas, GameManager& m) {
    GameObject& panel = ui::modal(canvas, "IdChoosePanel", kPanel);
    GameObject& cards = ui::group(panel, "Cards", ui::kCenter, {0, 40}, {900, 200});
    // The question sits under the task panel's row, clear of it.
    localizedText(panel, "Title", "Which identity card matches the one found upstairs?", ui::kCenter, {0, 165}, {1100, 60}, 30);
    // The card found upstairs, on the left, to hold the three against.
    GameObject& frame = ui::group(panel, "Frame", ui::kCenter, {0, 40}, {900, 200});
    // Frame has the same centre and size as Cards, so positions in both can be compared directly.
    // The found card is kept apart from Cards because it is there to be looked at, not chosen.
    GameObject& found = ui::box(frame, "FoundCard", ui::kCenter, {-440, 0}, {220, 150}, kCardPaper);
    found.getComponent<Image>()->raycastTarget = false;
    drawIdCard(found, foundCardFace(), true);
    GameObject& scanning = hide(ui::slider(panel, "Scanning", ui::kCenter, {0, -110}, {600, 30}).gameObject());
    GameObject& wrong = hide(ui::group(panel, "WrongCard", ui::kCenter, {0, -170}, {900, 60}));
    localizedText(wrong, "Text", "Not this one. Try another card.", ui::kCenter, {}, {900, 60}, 30, Color(1, 0.5f, 0.5f));
    // The result takes the cards' place: the finding, the player's two
    // replies one under the other (filled from the dialogue lines as it
    // shows), then Done.
    GameObject& result = hide(ui::group(panel, "Result", ui::kCenter, {0, -30}, {1000, 320}));
    localizedText(result, "Text", "Match found: the card belongs to the victim's neighbour.", ui::kCenter, {0, 100}, {1000, 60}, 30);
    // The replies are named Reply1 and Reply2 and stand at y = 40 and y = -10. Being 46 high and
    // 50 apart, they leave a gap of 4.
    for (int line = 0; line < 2; ++line)
        ui::text(result, "Reply" + std::to_string(line + 1), "", ui::kCenter, {0, 40.0f - 50.0f * float(line)}, {1000, 46},
                 theme::kBody, theme::kMutedText);
    armDoneOnce(panel, result, localizedButton(result, "DoneButton", "Done", ui::kCenter, {0, -100}, {220, 80}, kGreen), m);
    // These checks only log a child that is out of place; they do not move it. The creation order
    // above is what makes the indices right.
    expectChildAt(panel, layout::idPanel::kCards, cards);
    expectChildAt(panel, layout::idPanel::kScanningSlider, scanning);
    expectChildAt(panel, layout::idPanel::kWrongCard, wrong);
    expectChildAt(panel, layout::idPanel::kResult, result);
    for (int card = 1; card <= 3; ++card) {
        // Cards 1, 2 and 3 land at x = -130, 130 and 390. They are 260 apart and 220 wide, so 40
        // stays free between neighbours, and the wider gap to the found card at -440 sets that one
        // apart.
        Button& b = localizedButton(cards, "Card" + std::to_string(card), "Card " + std::to_string(card), ui::kCenter,
                                    {130.0f + static_cast<float>(card - 2) * 260.0f, 0}, {220, 150}, kCardPaper);
        drawIdCard(b.gameObject(), idCardFace(card), false);
        // The button's own label is moved and recoloured to serve as the card's number, so no
        // second text is needed. If the label is not found, the card still works and is just left
        // as it was built.
        if (GameObject* label = b.gameObject().findChild("Text")) {
            // The card's number under its lines, in ink.
            if (auto* rect = label->getComponent<RectTransform>()) rect->place(ui::kCenter, {40, -44}, {120, 36});
            if (auto* number = label->getComponent<Text>()) {
                number->color = Color(0.1f, 0.12f, 0.2f);
                number->fontSize = 22;
            }
        }
        // The slider is switched on before CheckId is called, so the manager already finds it
        // active when it starts on the card.
        b.onClick.persistent().addSetActive(scanning, true);
        // The card number is captured by value, since the loop variable is gone by the time of a
        // press. Numbers start at 1, as on the labels.
        b.onClick.persistent().add(m, [&m, card] { m.CheckId(card); });
    }
    m.IdChoosePanel = &panel;
}

// Builds the dressing screen: five rows of five items, the Wear and Buy buttons, price, cash and a
// second countdown. Pressing an item tells the manager first and then the item's own
// OutfitItemState. Needs the manager's price lists and timer text to be ready, and keeps a fixed
// child order for the level controller.
void buildWardrobe(GameObject& canvas, GameManager& m) {
    // The panel shades the level behind it, so the controls there are out of
    // reach while the player dresses; the shade is light, so the officer in
    // the room stays in sight, and the countdown shows in its own place.
    GameObject& panel = ui::modal(canvas, "CustomizationPanel", Color(0.03f, 0.05f, 0.12f, 0.5f));
    GameObject& screen = hide(ui::box(panel, "ItemScreen", ui::kLeft, {335, -70}, {630, 490}, kPanel));
    struct Row { const char* category; const char* title; };
    // The category is a key: it goes into object names, the colour lookup and Stuff_Fun, so its
    // spelling must stay as it is. Only the title is shown to the player, so "Pents" appears as
    // "Trousers".
    const Row rows[] = {{"Shirts", "Shirts"}, {"Pents", "Trousers"}, {"Tie", "Ties"}, {"Shoes", "Shoes"}, {"Hats", "Hats"}};
    // The lists must stand in the same order as the rows above, because one row index is used for
    // both.
    const std::vector<int>* prices[] = {&m.ShirtsPrices, &m.PentsPrices, &m.TiePrices, &m.ShoesPrices, &m.HatsPrices};
    for (int row = 0; row < 5; ++row) {
        // Rows run from y = -55 for the shirts to y = -435 for the hats. Buttons are 80 high at a
        // step of 95, leaving 15 between rows.
        float y = -55.0f - 95.0f * static_cast<float>(row);
        localizedText(screen, std::string(rows[row].category) + "Label", rows[row].title, ui::kTopLeft, {82, y}, {134, 50}, 24)
            .alignment = TextAlignment::Left;
        for (int item = 0; item < 5; ++item) {
            // A swatch of the piece's own colour, its number, and its price
            // or state on a dark strip beneath, legible on every colour.
            Button& b = ui::button(screen, std::string(rows[row].category) + std::to_string(item), std::to_string(item + 1),
                                   ui::kTopLeft, {204.0f + 92.0f * static_cast<float>(item), y}, {88, 80},
                                   outfitColours(rows[row].category)[std::size_t(item)]);
            // A string of its own for the handler to copy, so the press does not depend on the
            // local rows table.
            std::string category = rows[row].category;
            b.onClick.persistent().add(m, [&m, item, category] { m.Stuff_Fun(item, category); });
            // Relies on ui::button naming its label "Text". The number moves to the top to make
            // room for the price strip at the bottom.
            GameObject& number = *b.gameObject().findChild("Text");
            number.getComponent<RectTransform>()->place(ui::kTop, {0, -20}, {70, 36});
            if (theme::isLightFace(b.gameObject().getComponent<Image>()->color)) number.getComponent<Text>()->color = theme::kDarkInk;
            auto& state = b.gameObject().addComponent<OutfitItemState>();
            state.category = category;
            state.index = item;
            // The price is copied now, so the manager's lists have to be filled before the
            // interface is built; later changes to them do not reach this field. An item beyond
            // the end of its list gets 0.
            state.price = prices[row]->size() > std::size_t(item) ? (*prices[row])[std::size_t(item)] : 0;
            GameObject& strip = ui::box(b.gameObject(), "Strip", ui::kBottom, {0, 16}, {80, 26}, Color(0.04f, 0.06f, 0.12f, 0.85f));
            // Without this the strip would catch presses on the lower part of the button.
            strip.getComponent<Image>()->raycastTarget = false;
            state.label = &ui::text(strip, "State", "", ui::kCenter, {}, {78, 26}, theme::kSmall);
            // Added after the Stuff_Fun handler, so Pick runs once the manager has already dealt
            // with the choice.
            b.onClick.persistent().add(state, &OutfitItemState::Pick);
        }
    }
    localizedText(panel, "Title", "Wardrobe", ui::kTopLeft, {240, -140}, {440, 60}, 40).alignment = TextAlignment::Left;
    // The right-hand column: the countdown on top, the cash, then the way back.
    localizedButton(panel, "BackButton", "Back", ui::kTopRight, {-150, -320}, {220, 76})
        .onClick.persistent().add(m, &GameManager::CustomizeBackFunc);
    // Empty groups that do nothing but take up child places, so that the Wear button and what
    // follows it land on the indices checked below. Removing one would shift them all.
    ui::group(panel, "Spare3");
    ui::group(panel, "Spare4");
    ui::group(panel, "Spare5");
    // Wear and Buy share one place and size, so they are meant to be shown one at a time. Both
    // start hidden, as does the price tag, until an item gives them a meaning.
    GameObject& wear = hide(wire(localizedButton(panel, "WearButton", "Wear", ui::kBottomRight, {-150, 100}, {220, 80}, kGreen),
                                 m, &GameManager::Select_Stuff).gameObject());
    GameObject& buy = hide(wire(localizedButton(panel, "BuyButton", "Buy", ui::kBottomRight, {-150, 100}, {220, 80}, kGreen),
                                m, &GameManager::Buy_Stuff).gameObject());
    GameObject& price = hide(ui::box(panel, "PriceTag", ui::kBottomRight, {-150, 190}, {220, 60}, kPanel));
    ui::text(price, "Price", "0", ui::kCenter, {}, {200, 60}, 28);
    GameObject& cash = ui::box(panel, "CashDisplay", ui::kTopRight, {-150, -230}, {240, 60}, kPanel);
    ui::text(cash, "Cash", "0", ui::kCenter, {20, 0}, {180, 60}, 28, theme::kGoldText).motion = Text::Motion::CountUp;
    ui::coinIcon(cash, ui::kLeft, {34, 0}, 36);
    // The countdown keeps running while the player dresses.
    GameObject& clock = ui::box(panel, "Countdown", ui::kTopRight, {-120, -140}, {200, 70}, kPanel);
    clock.getComponent<Image>()->raycastTarget = false;
    Text& clockIcon = ui::text(clock, "Icon", theme::icon::kTimer, ui::kLeft, {32, 0}, {40, 40}, 34, theme::kMutedText);
    clockIcon.font = TextFont::Icon;
    Text& clockText = ui::text(clock, "Timer", "", ui::kCenter, {20, 0}, {150, 66}, 44);
    clockText.motion = Text::Motion::Countdown;
    // Copies the HUD timer's text, so there is one countdown shown in two places and the two
    // cannot drift apart.
    clockText.gameObject().addComponent<MirroredText>().source = m.timertxt;
    using namespace layout::wardrobePanel;
    expectChildAt(panel, kItemScreen, screen);
    expectChildAt(panel, kWearButton, wear);
    expectChildAt(panel, kBuyButton, buy);
    expectChildAt(panel, kPriceTag, price);
    expectChildAt(panel, kCashDisplay, cash);
    m.CustomizationPanel = &panel;
    // After the rules' numbered children. First-time players met this panel
    // in the middle of a task with no word of what it wants.
    localizedText(panel, "Hint", "Pick what to wear, then press Back.", ui::kBottomLeft, {335, 24}, {630, 36}, 22,
                  theme::kMutedText);

    // A child of the canvas and not of the wardrobe, so its OK closes the message alone and leaves
    // the wardrobe open behind it.
    GameObject& shortOfCash = ui::modal(canvas, "NotEnoughCashPanel", kPanel);
    localizedText(shortOfCash, "Text", "Not enough cash!", ui::kCenter, {0, 60}, {800, 80}, 44);
    localizedButton(shortOfCash, "OkButton", "OK", ui::kCenter, {0, -80}).onClick.persistent().addSetActive(shortOfCash, false);
    m.NotEnoughCashPanel = &shortOfCash;
}

}  // namespace

// Builds the canvas part by part and fills the manager's interface fields. The HUD comes first
// because the wardrobe mirrors its timer, and the controls come before the cutscene links, which
// use the stick and the run button. The player and the timeline controller should already exist,
// since both are only linked here if found.
void buildInterface(Scene& scene, GameManager& m) {
    GameObject& canvas = ui::canvas(scene, "Canvas");
    buildHud(canvas, m);
    buildControls(canvas, m);
    buildIdentityCheck(canvas, m);
    buildWardrobe(canvas, m);
    buildOutcomePanels(canvas, m);

    // The level's opening fade is no dialog: the cutscene's Skip stays above it.
    m.Fade = &hide(ui::panel(canvas, "Fade", Color(0, 0, 0, 0.6f)));
    // Without a controller carrying a TimelineManager, the cutscene Skip button is not built at
    // all and the rest of the interface is unaffected.
    if (TimelineManager* timelines = m.TimeLtlineController ? m.TimeLtlineController->getComponent<TimelineManager>() : nullptr) {
        Button& skip = localizedButton(canvas, "SkipCutsceneButton", "Skip", ui::kBottomRight, {-120, 60}, {180, 70});
        skip.gameObject().setActive(false);
        timelines->SkipButton = &skip;
        timelines->Fade = m.Fade;
        // The Skip button is shown during cutscenes, and the stick and the run button are hidden.
        // Both lists are replaced, not extended, and the pointers are taken as they are now, so
        // buildControls must have set them.
        timelines->CutscenesShowObject = {&skip.gameObject()};
        timelines->CutscenesHideObjects = {m.GamePlayControls, m.runBtn};
    }
    ui::LoadingPanel loading = ui::loadingPanel(canvas);
    m.loading = loading.panel;
}

}  // namespace pd::content::gameplay

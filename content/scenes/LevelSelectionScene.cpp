/*
 * Lays out the mission picker as a backdrop with a heading and an interface whose buttons all
 * report to one LevelSelection component. A single pass over missionTitles() makes a button per
 * mission and fills LvlBtns, tasks and the LevelMarks list in step, so one index means the same
 * mission in all three. The selection is created before the widgets because their handlers refer
 * to it, and it is then given pointers to the parts it has to reach later.
 */
#include <array>

#include "content/scenes/Scenes.h"
#include "content/screens/ScreenText.h"
#include "content/ui/UiFactory.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/LevelMarks.h"
#include "game/screens/LevelSelection.h"

namespace pd::content {

void buildLevelSelectionBackdrop(Scene& scene) {
    GameObject& backdrop = ui::canvas(scene, "Backdrop", -1);
    ui::panel(backdrop, "Board", Color(0.2f, 0.3f, 0.45f));
    // Below the in-house banner strip along the top edge.
    localizedText(backdrop, "Title", "Select a mission", ui::kTop, {0, -105}, {640, 80}, 48);
}

void buildLevelSelectionInterface(Scene& scene) {
    GameObject& canvas = ui::canvas(scene, "Canvas");
    auto& selection = scene.createRoot("LevelManager").addComponent<LevelSelection>();
    GameObject& grid = ui::group(canvas, "Levels", ui::kCenter, {0, -5}, {1100, 400});
    LevelMarks& marks = canvas.addComponent<LevelMarks>();
    // The title table sets how many buttons there are. Five columns stand 220 apart around the
    // centre: index 7 is column 2, so x = -440 + 440 = 0, and as it is not below 5 it takes the
    // lower row at y = -90. The two rows have room for ten; index 10 would land on index 5.
    for (int i = 0; i < static_cast<int>(missionTitles().size()); ++i) {
        float x = -440.0f + static_cast<float>(i % 5) * 220.0f;
        float y = i < 5 ? 90.0f : -90.0f;
        // Locked until the selection opens it: child 0 the number, child 1
        // the title, child 2 the unlock badge.
        Button& b = ui::button(grid, "Level" + std::to_string(i + 1), std::to_string(i + 1), ui::kCenter, {x, y},
                               {200, 160});
        b.interactable = false;
        GameObject& level = b.gameObject();
        // Moves the number up from where the button put it, leaving the middle for the badge and
        // the bottom for the title. The lookup is not checked, so it relies on the button naming
        // its label "Text".
        level.findChild("Text")->getComponent<RectTransform>()->place(ui::kTop, {0, -38}, {200, 56});
        localizedText(level, "Title", missionTitles()[static_cast<std::size_t>(i)], ui::kBottom, {0, 30}, {196, 50}, 20);
        // A pill between the number and the title, so the mission it opens
        // stays readable.
        Button& badge = localizedButton(level, "Unlock", "Unlock", ui::kCenter, {0, -2}, {172, 40},
                                        Color(0.1f, 0.1f, 0.1f, 0.85f));
        // Created for every level and only hidden, so that the mark added later is child 3 on each
        // button.
        badge.gameObject().setActive(false);
        // The index is copied into the handler, so each button keeps its own mission after the
        // loop moves on. The selection is held by reference and has to outlive the handlers.
        badge.onClick.persistent().add(selection, [&selection, i] { selection.UnlockLevelOnWatch(i); },
                                       "UnlockLevelOnWatch");
        b.onClick.persistent().add(selection, [&selection, i] { selection.PlayLevel(i); }, "PlayLevel");
        // Child 3: done, next or locked, set by LevelMarks.
        Text& mark = ui::text(level, "Mark", "", ui::kTopRight, {-24, -24}, {36, 36}, 30);
        mark.font = TextFont::Icon;
        marks.marks.push_back(&mark);
        selection.LvlBtns.push_back(&b);
        selection.tasks.push_back(missionTitles()[static_cast<std::size_t>(i)]);
    }
    selection.levels = &grid;
    selection.description = &localizedText(canvas, "Description", "Complete a mission to open the next one",
                                           ui::kTop, {0, -172}, {900, 40}, 26);
    // Has the same anchor, offset and size as the Levels grid, so a position means the same spot
    // in both.
    selection.LvlImgs = &ui::group(canvas, "LevelImages", ui::kCenter, {0, -5}, {1100, 400});

    GameObject& badge = ui::box(canvas, "CashBadge", ui::kTopRight, {-170, -60}, {300, 80}, Color(0.1f, 0.15f, 0.25f));
    localizedText(badge, "Label", "Cash", ui::kLeft, {60, 0}, {110, 60}, 26);
    // The text is a copy of the balance stored at build time; a later change has to be written
    // through this pointer.
    selection.CashText = &ui::text(badge, "CashText", std::to_string(Engine::current().store().getInt("Cash")),
                                   ui::kRight, {-80, 0}, {150, 60}, 32, Color(1.0f, 0.85f, 0.2f));
    selection.CashText->motion = Text::Motion::CountUp;
    ui::coinIcon(badge, ui::kRight, {-165, 0});
    localizedButton(canvas, "FreeCashButton", "Free Cash", ui::kTopLeft, {170, -60}, {260, 80},
                    Color(0.85f, 0.55f, 0.1f))
        .onClick.persistent().add(selection, &LevelSelection::FreeCash_Fun);
    localizedButton(canvas, "RateButton", "Rate Us", ui::kBottom, {0, 70}, {240, 80})
        .onClick.persistent().add(selection, &LevelSelection::RateUs);
    Button& play = localizedButton(canvas, "PlayButton", "Play", ui::kBottomRight, {-150, 70}, {240, 90});
    play.onClick.persistent().add(selection, &LevelSelection::Play_Fun);
    selection.PlayBtn = &play.gameObject();
    localizedButton(canvas, "BackButton", "Back", ui::kBottomLeft, {130, 70}, {200, 80})
        .onClick.persistent().add(selection, &LevelSelection::BackButton);
    ui::LoadingPanel loading = localizedLoadingPanel(canvas);
    selection.loading = loading.panel;
    selection.LoadingText = loading.text;
}

}  // namespace pd::content

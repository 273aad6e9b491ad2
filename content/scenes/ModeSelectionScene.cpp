#include "content/scenes/Scenes.h"
#include "content/screens/ScreenText.h"
#include "content/ui/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/ModeSelection.h"

namespace pd::content {

namespace {

// A season's picture in its card's corner, after the children the screen counts.
void seasonIcon(Button& card, const char* glyph) {
    Text& icon = ui::text(card.gameObject(), "SeasonIcon", glyph, ui::kTopRight, {-34, -34}, {48, 48}, 44);
    icon.font = TextFont::Icon;
}

// The season's name sits above the card's middle, so the lock badge below
// it never hides it.
void raiseName(Button& card) {
    if (GameObject* name = card.gameObject().findChild("Text"))
        name->getComponent<RectTransform>()->place(ui::kCenter, {0, 15}, {320, 60});
}

}  // namespace

void buildModeSelectionBackdrop(Scene& scene) {
    GameObject& backdrop = ui::canvas(scene, "Backdrop", -1);
    ui::panel(backdrop, "Sky", Color(0.25f, 0.45f, 0.7f));
    // Below the in-house banner strip along the top edge.
    localizedText(backdrop, "Title", "Choose a season", ui::kTop, {0, -115}, {900, 90}, 50);
}

void buildModeSelectionInterface(Scene& scene) {
    GameObject& canvas = ui::canvas(scene, "Canvas");
    ModeSelection& mode = scene.createRoot("ModeManager").addComponent<ModeSelection>();

    // Episode 1, winter, is open from the start; it reads first, on the left.
    Button& winter = localizedButton(canvas, "WinterButton", "Winter", ui::kCenter, {-220, 0}, {340, 200},
                                     Color(0.22f, 0.52f, 0.85f));
    raiseName(winter);
    winter.onClick.persistent().add(mode, &ModeSelection::LoadWinter);
    localizedText(winter.gameObject(), "Episode", "Episode 1", ui::kTop, {0, -25}, {320, 40}, 24, theme::kMutedText);
    seasonIcon(winter, theme::icon::kSnow);
    // The same play button as under the summer card, so both cards read as
    // choices the same way.
    localizedButton(winter.gameObject(), "PlayButton", "Play", ui::kBottom, {0, -50}, {200, 70})
        .onClick.persistent()
        .add(mode, &ModeSelection::LoadWinter);

    // Episode 2, summer: locked until a rewarded video. Child 2 is the lock
    // badge (which offers the video), child 3 the card's own play button.
    Button& summer = localizedButton(canvas, "SummerButton", "Summer", ui::kCenter, {220, 0}, {340, 200},
                                     Color(0.95f, 0.7f, 0.2f));
    raiseName(summer);
    summer.interactable = false;
    summer.onClick.persistent().add(mode, &ModeSelection::LoadSummer);
    GameObject& episode2 = summer.gameObject();
    localizedText(episode2, "Episode", "Episode 2", ui::kTop, {0, -25}, {320, 40}, 24);
    Button& lock = localizedButton(episode2, "Lock", "Watch a video to unlock", ui::kBottom, {0, 42}, {310, 68},
                                   Color(0.2f, 0.2f, 0.25f));
    lock.onClick.persistent().add(mode, &ModeSelection::UnlockEpisodeTwo);
    Button& go = localizedButton(episode2, "PlayButton", "Play", ui::kBottom, {0, -50}, {200, 70});
    go.interactable = false;
    go.onClick.persistent().add(mode, &ModeSelection::LoadSummer);
    seasonIcon(summer, theme::icon::kSun);
    mode.episode2Btn = &episode2;

    localizedButton(canvas, "BackButton", "Back", ui::kBottomLeft, {130, 70}, {200, 80})
        .onClick.persistent().add(mode, &ModeSelection::Back);
    localizedButton(canvas, "RateButton", "Rate Us", ui::kBottomRight, {-150, 70}, {240, 80})
        .onClick.persistent().add(mode, &ModeSelection::Rate);
    ui::LoadingPanel loading = localizedLoadingPanel(canvas, true);
    mode.loading = loading.panel;
    mode.LoadingText = loading.text;
    mode.loadingSlider = loading.slider;
}

}  // namespace pd::content

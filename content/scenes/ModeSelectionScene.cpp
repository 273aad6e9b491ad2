/*
 * Builds the season selection screen: a backdrop, then one card per episode with back, rate and
 * loading controls. All clicks go to a ModeSelection component on its own root object. The summer
 * card starts locked, with a badge that asks for the unlock and a play button that is disabled
 * too. The component gets the whole card, so the order of the card's children matters.
 */
#include "content/scenes/Scenes.h"
#include "content/screens/ScreenText.h"
#include "content/ui/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/screens/ModeSelection.h"

namespace pd::content {

void buildModeSelectionBackdrop(Scene& scene) {
    GameObject& backdrop = ui::canvas(scene, "Backdrop", -1);
    ui::panel(backdrop, "Sky", Color(0.25f, 0.45f, 0.7f));
    localizedText(backdrop, "Title", "Choose a season", ui::kTop, {0, -80}, {900, 90}, 50);
}

void buildModeSelectionInterface(Scene& scene) {
    GameObject& canvas = ui::canvas(scene, "Canvas");
    ModeSelection& mode = scene.createRoot("ModeManager").addComponent<ModeSelection>();

    // Episode 1, winter, is open from the start.
    Button& winter = localizedButton(canvas, "WinterButton", "Winter", ui::kCenter, {220, 0}, {340, 200},
                                     Color(0.6f, 0.8f, 0.95f));
    winter.onClick.persistent().add(mode, &ModeSelection::LoadWinter);
    localizedText(winter.gameObject(), "Episode", "Episode 1", ui::kTop, {0, -25}, {320, 40}, 24);

    // Episode 2, summer: locked until a rewarded video. Child 2 is the lock
    // badge (which offers the video), child 3 the card's own play button.
    Button& summer = localizedButton(canvas, "SummerButton", "Summer", ui::kCenter, {-220, 0}, {340, 200},
                                     Color(0.95f, 0.7f, 0.2f));
    // Disabled together with the card's own play button below, as both call LoadSummer; unlocking
    // has to cover the two of them.
    summer.interactable = false;
    summer.onClick.persistent().add(mode, &ModeSelection::LoadSummer);
    GameObject& episode2 = summer.gameObject();
    // The button's label is child 0 and this text child 1, which gives the lock and the play
    // button their positions. Insert new children after those, not before.
    localizedText(episode2, "Episode", "Episode 2", ui::kTop, {0, -25}, {320, 40}, 24);
    Button& lock = localizedButton(episode2, "Lock", "Watch a video to unlock", ui::kCenter, {0, 0}, {320, 90},
                                   Color(0.2f, 0.2f, 0.25f));
    lock.onClick.persistent().add(mode, &ModeSelection::UnlockEpisodeTwo);
    Button& go = localizedButton(episode2, "PlayButton", "Play", ui::kBottom, {0, -50}, {200, 70});
    go.interactable = false;
    go.onClick.persistent().add(mode, &ModeSelection::LoadSummer);
    mode.episode2Btn = &episode2;

    localizedButton(canvas, "BackButton", "Back", ui::kBottomLeft, {130, 70}, {200, 80})
        .onClick.persistent().add(mode, &ModeSelection::Back);
    localizedButton(canvas, "RateButton", "Rate Us", ui::kBottomRight, {-150, 70}, {240, 80})
        .onClick.persistent().add(mode, &ModeSelection::Rate);
    // This screen asks for the slider, so loading.slider can be passed on with the panel and its
    // text.
    ui::LoadingPanel loading = localizedLoadingPanel(canvas, true);
    mode.loading = loading.panel;
    mode.LoadingText = loading.text;
    mode.loadingSlider = loading.slider;
}

}  // namespace pd::content

/*
 * Registers the game's content with the engine: the ranges for stored values first, then an entry
 * with a name, a number and its builder functions for each scene, and last the templates for ads
 * and notifications. No scene is built here, because the builders are handed over as functions for
 * the scene manager to call.
 */
#include "content/Content.h"

#include "content/scenes/SceneHooks.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/store/ProgressStore.h"
#include "game/state/SceneNames.h"
#include "game/state/StoredValueRanges.h"

namespace pd {

void registerContent(Engine& engine) {
    registerStoredValueRanges(engine.store());
    SceneManager& s = engine.scenes();
    // The numbers run from 0 to 7 without a gap or a repeat. Where a scene has two builders, the
    // backdrop or world comes before the interface.
    s.registerScene(scenes::kSplash, 0, content::buildSplash);
    s.registerScene(scenes::kMainMenu, 1, {content::buildMainMenuBackdrop, content::buildMainMenuInterface});
    s.registerScene(scenes::kModeSelection, 2,
                    {content::buildModeSelectionBackdrop, content::buildModeSelectionInterface});
    s.registerScene(scenes::kCharacterCustomization, 3,
                    {content::buildCharacterCustomizationBackdrop, content::buildCharacterCustomizationInterface});
    s.registerScene(scenes::kLevelSelection, 4,
                    {content::buildLevelSelectionBackdrop, content::buildLevelSelectionInterface});
    s.registerScene(scenes::kGamePlayMain, 5, {content::buildGamePlayMainWorld, content::buildGamePlayMainInterface});
    s.registerScene(scenes::kTest, 6, content::buildTest);
    s.registerScene(scenes::kNativeAdScene, 7, content::buildNativeAdScene);
    content::registerAdTemplates(engine);
    content::registerNotificationTemplate(engine);
}

}  // namespace pd

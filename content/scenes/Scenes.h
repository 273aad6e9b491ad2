#pragma once
// One builder per scene; each scene builds in two stages (what stands
// behind the interface, then the interface), which a background load runs
// one per frame.

namespace pd {
class Scene;
namespace content {

void buildSplash(Scene& scene);
void buildMainMenuBackdrop(Scene& scene);
void buildMainMenuInterface(Scene& scene);
void buildModeSelectionBackdrop(Scene& scene);
void buildModeSelectionInterface(Scene& scene);
void buildCharacterCustomizationBackdrop(Scene& scene);
void buildCharacterCustomizationInterface(Scene& scene);
void buildLevelSelectionBackdrop(Scene& scene);
void buildLevelSelectionInterface(Scene& scene);
void buildGamePlayMainWorld(Scene& scene);
void buildGamePlayMainInterface(Scene& scene);
void buildTest(Scene& scene);
void buildNativeAdScene(Scene& scene);

}  // namespace content
}  // namespace pd

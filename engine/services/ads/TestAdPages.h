#pragma once
// What the test network puts on screen, as ordinary interface objects in the
// persistent scene, so the windowed renderer draws them like any screen and
// a scenario presses their buttons like any other.

#include <functional>
#include <string>

#include "engine/services/ads/AdTypes.h"

namespace pd {
class GameObject;
class Scene;
}  // namespace pd

namespace pd::ads {

// Above every canvas of the game.
inline constexpr int kFullScreenSortOrder = 32000;
inline constexpr int kBannerSortOrder = 31000;

// "Test Ad": a full-screen page with a "Close" button (child "Close").
GameObject& buildFullScreenPage(Scene& scene, const std::string& rootName, const std::string& title,
                                const std::string& detail, std::function<void()> onClose,
                                const std::string& unitId = {});
// "Test Banner": a box of the banner's size at its position, tappable.
GameObject& buildBannerBox(Scene& scene, AdSize size, AdPosition position, const std::string& unitId,
                           std::function<void()> onClick);

}  // namespace pd::ads

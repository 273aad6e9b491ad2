#pragma once
// The child order of the gameplay scene's objects that the level controller
// reaches by index. The scene builder places each child at its named index
// and the level controller and the tests read it by the same name, so the
// layout is written down once.

#include <cstddef>

namespace pd::layout {

// A level node: child i of `GameManager::levels` holds level index i.
namespace level {
inline constexpr std::size_t kPlayerStart = 0;
inline constexpr std::size_t kCarStart = 1;
inline constexpr std::size_t kBreakfastTasks = 2;  // level 0: shown once the tree is decorated (at once in summer)
inline constexpr std::size_t kKitchen = 3;         // level 0
inline constexpr std::size_t kThiefArea = 3;       // level 6: shown when the car stops at the park
}  // namespace level

// Level 0's kitchen.
namespace kitchen {
inline constexpr std::size_t kTable = 4;  // shown when the tray is picked up
}

// The parent of the "Bulbs" zone (the Christmas task).
namespace christmasTask {
inline constexpr std::size_t kTreeGlow = 0;
inline constexpr std::size_t kTree = 1;  // the "ChristmasTree" zone
}

// The "ChristmasTree" zone.
namespace tree {
inline constexpr std::size_t kPlain = 0;
inline constexpr std::size_t kDecorated = 1;
}

// The wardrobe zone "Customize".
namespace wardrobeZone {
inline constexpr std::size_t kModel = 1;   // one child per category, named by it
inline constexpr std::size_t kCamera = 3;  // shown while the wardrobe is open
}

// `GameManager::CustomizationPanel`; the price tag's and the cash display's
// child 0 is their label.
namespace wardrobePanel {
inline constexpr std::size_t kItemScreen = 0;
inline constexpr std::size_t kWearButton = 6;
inline constexpr std::size_t kBuyButton = 7;
inline constexpr std::size_t kPriceTag = 8;
inline constexpr std::size_t kCashDisplay = 9;
inline constexpr std::size_t kLabel = 0;
}  // namespace wardrobePanel

// `GameManager::IdChoosePanel`.
namespace idPanel {
inline constexpr std::size_t kCards = 0;
inline constexpr std::size_t kScanningSlider = 3;
inline constexpr std::size_t kWrongCard = 4;
inline constexpr std::size_t kResult = 5;
}  // namespace idPanel

// `GameManager::playerCam`: the pivot's first child carries the camera.
namespace playerRig {
inline constexpr std::size_t kPivot = 0;
inline constexpr std::size_t kCamera = 0;
}

// The grandparent of a car camera (`carCam1`, `carCam2`).
namespace carRig {
inline constexpr std::size_t kWinterScenery = 1;  // hidden in summer
}

// A "Door" zone: its child 1 carries the door leaf's collider.
namespace door {
inline constexpr std::size_t kLeaf = 1;
}

// `GameManager::GamePlayControls`: its child 0 is the stick.
namespace walkingControls {
inline constexpr std::size_t kStick = 0;
}

}  // namespace pd::layout

#pragma once
// The screens of the game by scene name; the spaces are part of the names.

namespace pd::scenes {

inline constexpr const char* kSplash = "Splash";
inline constexpr const char* kMainMenu = "Main Menu";
inline constexpr const char* kModeSelection = "Mode Selection";
inline constexpr const char* kCharacterCustomization = "CharacterCustomization";
inline constexpr const char* kLevelSelection = "LevelSelection";
inline constexpr const char* kGamePlayMain = "GamePlayMain";
inline constexpr const char* kTest = "Test";
inline constexpr const char* kNativeAdScene = "NativeAdScene";

}  // namespace pd::scenes

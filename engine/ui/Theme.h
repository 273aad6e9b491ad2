#pragma once
// The interface's look in one place: colour roles, type scale, spacing and
// the fonts. Scene builders and the window's renderer both read it, so a
// restyle starts and ends here.

#include "engine/math/Color.h"

namespace pd::theme {

// Colour roles.
inline const Color kPrimary(0.16f, 0.42f, 0.86f);    // play, OK, the main action
inline const Color kSecondary(0.22f, 0.3f, 0.46f);   // the other buttons
inline const Color kGold(0.98f, 0.74f, 0.16f);       // money and rewards
inline const Color kGoldText(1.0f, 0.86f, 0.3f);
inline const Color kDanger(0.84f, 0.24f, 0.22f);     // failure, leaving
inline const Color kSuccess(0.2f, 0.66f, 0.32f);     // done, wear, resume
inline const Color kPanel(0.06f, 0.1f, 0.2f, 0.88f); // panels over the world
inline const Color kWindow(0.1f, 0.17f, 0.32f);      // prompt windows
inline const Color kShade(0.0f, 0.02f, 0.06f, 0.6f); // behind a prompt
inline const Color kText = Color::white();
inline const Color kMutedText(0.75f, 0.8f, 0.9f);
inline const Color kLocked(0.32f, 0.35f, 0.42f);
inline const Color kDarkInk(0.1f, 0.12f, 0.2f);

// What a text on `face` is written in: dark ink on a light face (a white or
// yellow swatch), the text colour elsewhere.
inline bool isLightFace(Color face) { return 0.3f * face.r + 0.55f * face.g + 0.15f * face.b > 0.62f; }

// Type scale at 1280 x 720; nothing is drawn smaller than kSmall.
inline constexpr int kSmall = 20;
inline constexpr int kBody = 26;
inline constexpr int kHeading = 36;
inline constexpr int kDisplay = 56;

// Shapes and spacing.
inline constexpr float kCornerShare = 0.2f;   // corner radius as a share of a button's height
inline constexpr float kPanelCorner = 18.0f;  // panels and windows
inline constexpr float kGap = 10.0f;
inline constexpr float kMargin = 20.0f;
inline constexpr float kShadowOffset = 5.0f;
inline constexpr float kShadowSpread = 8.0f;
inline constexpr float kShadowAlpha = 0.35f;
inline constexpr float kGradient = 0.12f;     // top lighter, bottom darker by this share
inline constexpr float kPressedSink = 3.0f;
inline constexpr float kRingWidth = 3.0f;     // around the item picked
inline constexpr double kPanelFadeSeconds = 0.2;
inline constexpr float kPanelRise = 28.0f;    // how far a panel's contents rise as it opens

// Fonts, from Debian's packages (scripts/setup.sh installs them).
inline constexpr const char* kTitleFont = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
inline constexpr const char* kBodyFont = "/usr/share/fonts/truetype/open-sans/OpenSans-Semibold.ttf";
inline constexpr const char* kIconFont = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
inline constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Icon glyphs of the icon font, as UTF-8.
namespace icon {
inline constexpr const char* kHome = "\xEE\xA2\x8A";      // U+E88A
inline constexpr const char* kRestart = "\xEE\x97\x95";   // U+E5D5
inline constexpr const char* kPause = "\xEE\x80\xB4";     // U+E034
inline constexpr const char* kPlay = "\xEE\x80\xB7";      // U+E037
inline constexpr const char* kSkip = "\xEE\x81\x84";      // U+E044
inline constexpr const char* kSoundOn = "\xEE\x81\x90";   // U+E050
inline constexpr const char* kSoundOff = "\xEE\x81\x8F";  // U+E04F
inline constexpr const char* kCart = "\xEE\xA3\x8C";      // U+E8CC
inline constexpr const char* kCoin = "\xEE\x89\xA3";      // U+E263
inline constexpr const char* kLock = "\xEE\xA2\x97";      // U+E897
inline constexpr const char* kStar = "\xEE\xA0\xB8";      // U+E838
inline constexpr const char* kCar = "\xEE\x94\xB1";       // U+E531
inline constexpr const char* kDoor = "\xEE\xAD\x8F";      // U+EB4F
inline constexpr const char* kHand = "\xEE\xA4\xA5";      // U+E925
inline constexpr const char* kBack = "\xEE\x97\x84";      // U+E5C4
inline constexpr const char* kCheck = "\xEE\x97\x8A";     // U+E5CA
inline constexpr const char* kClose = "\xEE\x97\x8D";     // U+E5CD
inline constexpr const char* kLanguage = "\xEE\xA2\x94";  // U+E894
inline constexpr const char* kPrivacy = "\xEF\x83\x9C";   // U+F0DC
inline constexpr const char* kApps = "\xEE\x97\x83";      // U+E5C3
inline constexpr const char* kVideo = "\xEE\x98\xBA";     // U+E63A
inline constexpr const char* kRun = "\xEE\x95\xA6";       // U+E566
inline constexpr const char* kLight = "\xEE\xBD\x96";     // U+EF56 (police light)
inline constexpr const char* kTask = "\xEE\xA1\x9D";      // U+E85D
inline constexpr const char* kShirt = "\xEF\x86\x9E";     // U+F19E
inline constexpr const char* kTrophy = "\xEE\xA8\xA3";    // U+EA23
inline constexpr const char* kTime = "\xEE\xA9\x9D";      // U+EA5D
inline constexpr const char* kGift = "\xEE\xA3\xB6";      // U+E8F6
inline constexpr const char* kTimer = "\xEE\x90\xA5";     // U+E425
inline constexpr const char* kSnow = "\xEE\xAC\xBB";      // U+EB3B
inline constexpr const char* kSun = "\xEE\x90\xB0";       // U+E430
}  // namespace icon

}  // namespace pd::theme

#pragma once
// What both ad test pages' buttons share: opening the panel-ad scene.

namespace pd::adtest {

// Loads "NativeAdScene", then reports the scene name the engine gives right
// after the request (the switch itself comes at the end of the frame).
void LoadNativeAdScene();

}  // namespace pd::adtest

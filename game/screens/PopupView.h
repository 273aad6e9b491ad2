#pragma once
// The game's use of the phone's pop-ups: the rate-us pop-up two seconds
// after its page opens (once the in-house holder has closed, never in a
// neutral build) and the no-internet message, at most once per run.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ProcessStatic.h"
#include "engine/services/popups/PopupListeners.h"

namespace pd {

class PopupView : public Component {
public:
    // True at the start of a run: the no-internet message is still due.
    static ProcessStatic<bool> internet;

    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

    void OnRatePopUp();
    void OnMessagePopUp();
    void ShowRNow();

    // The store page that rating opens: the Amazon Appstore deep link in an
    // Amazon build ("AmazonAds" 1), the Google Play page otherwise.
    static std::string storePageLink();

private:
    PopupSubscription rate_;
    PopupSubscription message_;
    PopupSubscription dialog_;
};

}  // namespace pd

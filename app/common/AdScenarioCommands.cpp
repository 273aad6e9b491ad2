// Scenario commands for the test ad network and the immediate-mode test
// pages: fill or fail loads, set their latency, close or reward the ad on
// screen, check which full-screen ad shows, press a drawn test button.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/common/GameSession.h"
#include "app/common/Scenario.h"
#include "app/common/ScenarioArgs.h"
#include "engine/services/ads/TestAdNetwork.h"
#include "engine/ui/Gui.h"

namespace pd {
namespace {

using Args = std::vector<Token>;

// Inclusive upper bound in seconds. The usage text in adsLatency spells the same number out, so
// the two change together.
constexpr double kMaxLatency = 3600.0;

// Returns null with `error` filled in when there is no current network. Handlers pass that on as
// false, which makes it a script error that stops the run instead of a counted failure.
ads::TestAdNetwork* network(std::string& error) {
    ads::TestAdNetwork* n = ads::TestAdNetwork::current();
    if (!n) error = "the test ad network needs a running game";
    return n;
}

// The fallback text is also a marker: expectNoAd compares against it literally, and the failure
// messages print it, so a new wording has to be changed there too.
std::string onScreen(const ads::TestAdNetwork& n) {
    auto kind = n.onScreenKind();
    return kind ? ads::kindName(*kind) : "no ad";
}

// Before the first launch, fill and latency hold from the launch on.
void onNetwork(ScenarioRunner& r, std::function<void(ads::TestAdNetwork&)> change) {
    // The network is looked up when the step runs, not when it is queued, because a step queued
    // before a launch is meant for the network of the coming run. `change` is captured by copy
    // since the step can outlive this call.
    r.session().applyNowOrAtLaunch([change](Engine&) {
        if (ads::TestAdNetwork* n = ads::TestAdNetwork::current()) change(*n);
    });
}

bool adsFill(ScenarioRunner& r, const Args& a, std::string& error) {
    if (a.empty() || (a[0].text != "true" && a[0].text != "false")) {
        error = "usage: ads fill true|false [\"UNIT\"]";
        return false;
    }
    const bool fill = a[0].text == "true";
    // With a unit, only that ad unit; without, every unit not set on its own.
    if (a.size() >= 2) onNetwork(r, [fill, unit = a[1].text](ads::TestAdNetwork& n) { n.setFillOverride(unit, fill); });
    else onNetwork(r, [fill](ads::TestAdNetwork& n) { n.setFillOverride(fill); });
    return true;
}

bool adsLatency(ScenarioRunner& r, const Args& a, std::string& error) {
    double seconds = -1;
    // The empty test comes first so that a[0] is not read from an empty list. The usage text
    // replaces whatever parseNumber left in `error`.
    if (a.empty() || !scenario::parseNumber(a[0], seconds, error) || seconds < 0 || seconds > kMaxLatency) {
        error = "usage: ads latency SECONDS (a number from 0 to 3600)";
        return false;
    }
    onNetwork(r, [seconds](ads::TestAdNetwork& n) { n.setLatencyOverride(seconds); });
    return true;
}

bool adsClose(ScenarioRunner& r, const Args&, std::string& error) {
    ads::TestAdNetwork* n = network(error);
    if (!n) return false;
    // Having nothing to close counts as a failed expectation and the scenario goes on; a
    // successful close adds nothing to the passed count.
    if (!n->closeOnScreen()) r.fail("an ad on screen to close", "none");
    return true;
}

bool adsReward(ScenarioRunner& r, const Args&, std::string& error) {
    ads::TestAdNetwork* n = network(error);
    if (!n) return false;
    if (!n->rewardOnScreen()) r.fail("a rewarded ad on screen", onScreen(*n));
    return true;
}

bool expectAd(ScenarioRunner& r, const Args& a, std::string& error) {
    // These words are compared with the text of kindName, so they must be spelled exactly as it
    // spells them. A word outside the list is a script error, which keeps a typo from looking like
    // an ad that did not show.
    static const std::vector<std::string> kinds = {"interstitial", "rewarded", "rewarded-interstitial", "app-open"};
    if (a.empty() || std::find(kinds.begin(), kinds.end(), a[0].text) == kinds.end()) {
        error = "usage: expect ad interstitial|rewarded|rewarded-interstitial|app-open";
        return false;
    }
    ads::TestAdNetwork* n = network(error);
    if (!n) return false;
    std::string shown = onScreen(*n);
    if (shown == a[0].text) r.pass();
    else r.fail("a " + a[0].text + " ad on screen", shown);
    return true;
}

bool expectNoAd(ScenarioRunner& r, const Args&, std::string& error) {
    ads::TestAdNetwork* n = network(error);
    if (!n) return false;
    std::string shown = onScreen(*n);
    if (shown == "no ad") r.pass();
    else r.fail("no ad on screen", "a " + shown + " ad");
    return true;
}

bool guiPress(ScenarioRunner& r, const Args& a, std::string& error) {
    if (a.empty()) {
        error = "usage: gui press \"LABEL\"";
        return false;
    }
    if (!Gui::pressByLabel(a[0].text)) r.fail("a drawn button \"" + a[0].text + "\"", "none");
    return true;
}

// The initializer runs the lambda during static initialization, which is how the commands get into
// the table without a call from elsewhere. Only fill and latency are open before a launch: they go
// through onNetwork, which can queue them, while the other ad commands need a network at once.
[[maybe_unused]] const bool registered = [] {
    ScenarioRunner::addCommand("ads fill", adsFill, CommandScope::BeforeLaunchToo);
    ScenarioRunner::addCommand("ads latency", adsLatency, CommandScope::BeforeLaunchToo);
    ScenarioRunner::addCommand("ads close", adsClose);
    ScenarioRunner::addCommand("ads reward", adsReward);
    ScenarioRunner::addCommand("expect ad", expectAd);
    ScenarioRunner::addCommand("expect no ad", expectNoAd);
    ScenarioRunner::addCommand("gui press", guiPress);
    return true;
}();

}  // namespace
}  // namespace pd

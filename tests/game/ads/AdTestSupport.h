#pragma once
// A small world for the ad components: an engine with a fast test network,
// the in-house objects the driver falls back to, and frame stepping by time.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/ads/TestAdNetwork.h"
#include "engine/store/ProgressStore.h"
#include "game/ads/AdmobScript.h"

namespace pd::testing {

class AdWorld : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    AdWorld() {
        engine.settings().set("ads.network.latency", "0.1");
        engine.settings().set("ads.network.rewardSeconds", "3");
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.step(kFrame);
    }
    void run(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5)); }

    AdmobScript& driver() {
        GameObject& object = engine.createObject("Admob(Clone)");
        AdmobScript& d = object.addComponent<AdmobScript>();
        frames(1);
        return d;
    }
    ads::TestAdNetwork& network() { return *ads::TestAdNetwork::current(); }
    void noFill(const std::string& unit) { engine.settings().set("ads.network.units." + unit + ".fill", "false"); }

    int flag(const char* key) { return engine.store().getInt(key); }
    void setFlag(const char* key, int value) { engine.store().setInt(key, value); }

    // "Ban(Clone)": child 0 the strip, child 1 the extra part.
    GameObject& inHouseBanner() {
        GameObject& ban = engine.createObject("Ban(Clone)");
        ban.createChild("Strip").setActive(false);
        ban.createChild("Extra");
        return ban;
    }
    // "Inhouse_Ads(Clone)" bringing the object "2" with its three panels.
    GameObject& inHousePanels() {
        GameObject& root = engine.createObject("Inhouse_Ads(Clone)");
        GameObject& two = root.createChild("2");
        for (const char* name : {"Panel0", "Panel1", "Panel2"}) two.createChild(name).setActive(false);
        return two;
    }

    std::size_t logMark() const { return Log::lineCount(); }
    int logCount(const std::string& text, std::size_t from) const {
        int n = 0;
        for (const std::string& line : Log::linesSince(from))
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }

    Engine engine;
};

}  // namespace pd::testing

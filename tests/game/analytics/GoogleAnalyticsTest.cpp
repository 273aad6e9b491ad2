// The screen-view reporter against a collection endpoint on 127.0.0.1: the
// received query is read back with a decoder of its own, independent of the
// game's escaping.

#include <gtest/gtest.h>

#if defined(CPPHTTPLIB_OPENSSL_SUPPORT)

#include <httplib.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "game/ads/AddIds.h"
#include "game/analytics/GoogleAnalytics.h"
#include "game/analytics/GoogleAnalytics_Amazon.h"
#include "game/analytics/GoogleAnalytics_Android.h"

namespace pd {
namespace {

using Query = std::vector<std::pair<std::string, std::string>>;

// Returns -1 for a character that is not a hex digit, which the decoder uses to leave a broken
// escape alone.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Turns each %XX into one byte and copies everything else. For "%2F" it computes 2 * 16 + 15 = 47,
// which is '/'. An escape that is cut short or has a bad digit is copied as it stands, because the
// length is checked before the two digits are read.
std::string percentDecoded(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && hexDigit(s[i + 1]) >= 0 && hexDigit(s[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Raw (still escaped) name/value pairs in the order they were sent.
Query rawPairs(const std::string& query) {
    Query pairs;
    std::size_t from = 0;
    // The comparison includes the end, so a trailing '&' still yields a last, empty pair, and an
    // empty query yields one empty pair. For "a=1&b=2" the start moves from 0 to 4 to 8, which is
    // past the length of 7 and ends the loop.
    while (from <= query.size()) {
        std::size_t amp = query.find('&', from);
        if (amp == std::string::npos) amp = query.size();
        const std::string part = query.substr(from, amp - from);
        const auto eq = part.find('=');
        // Splits at the first '=' only, so a later one stays in the value. A part without '='
        // becomes a name with an empty value.
        pairs.emplace_back(part.substr(0, eq), eq == std::string::npos ? "" : part.substr(eq + 1));
        from = amp + 1;
    }
    return pairs;
}

// Runs a local HTTP server on its own thread and records the target of each request. The test
// thread steps the engine, while the server's handler fills the list, so both sides take the mutex
// before touching it.
class GoogleAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        // Allows one request per connection, so no idle connection is kept open when the server is
        // stopped.
        server_.set_keep_alive_max_count(1);
        server_.Get("/collect", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            targets_.push_back(req.target);
            res.set_content("", "image/gif");
        });
        // The port is bound before the thread starts, because its number is needed for the
        // endpoint setting below. The system picks a free one, so parallel runs do not collide.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Polls for about two seconds at least before giving up, so a slow thread start does not
        // fail the test.
        for (int i = 0; i < 2000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(server_.is_running());

        engine.settings().set("analytics.endpoint", "http://127.0.0.1:" + std::to_string(port_) + "/");
        engine.platform().screenSize = {1920, 1080};
        // Holds a space, a slash and a two-byte UTF-8 letter, so the client identifier in the hit
        // shows how each of them is escaped.
        engine.platform().deviceIdentifier = "dev 42/\xC3\xBC";
        engine.scenes().registerScene("First", 0, [](Scene& s) { s.createRoot("GA").addComponent<GoogleAnalytics>(); });
        engine.scenes().registerScene("Second", 1, [](Scene& s) { s.createRoot("Other"); });
    }
    void TearDown() override {
        // The order matters: the thread stays in the listen call until the server is stopped, so
        // joining first would hang. The joinable check covers a set-up that failed before the
        // thread was started.
        server_.stop();
        if (thread_.joinable()) thread_.join();
        Log::setEcho(true);
    }

    // Loads the first scene and steps once so that the reporter has started. A failed assertion
    // here leaves only this helper, and the calling test goes on.
    void startFirstScene() {
        engine.scenes().loadScene(0);
        engine.scenes().endOfFrame();
        engine.step(1.0 / 60);
        ASSERT_TRUE(GoogleAnalytics::instance);
    }

    // Steps frames until `count` hits have arrived (bounded in frames and time).
    std::vector<std::string> received(std::size_t count) {
        // Two limits apply: ten seconds of real time and 3000 frames. On a timeout the hits
        // received so far are returned, which may be fewer than asked for, so callers check the
        // size before indexing.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int frame = 0; frame < 3000 && std::chrono::steady_clock::now() < deadline; ++frame) {
            {
                // The lock ends with this block, so the server can record a hit while the engine
                // steps and the thread sleeps.
                std::lock_guard lock(mutex_);
                if (targets_.size() >= count) return targets_;
            }
            engine.step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        std::lock_guard lock(mutex_);
        return targets_;
    }

    Engine engine;

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::vector<std::string> targets_;
};

std::string queryOf(const std::string& target) {
    // A non-fatal check, because a fatal one cannot be used in a function that returns a value. If
    // there is no '?', the result is the whole target, since the position wraps round to 0.
    EXPECT_EQ(target.rfind("/collect?", 0), 0u) << target;
    return target.substr(target.find('?') + 1);
}

TEST_F(GoogleAnalyticsTest, ScreenViewCarriesEveryParameterInOrderWithOnlyTheTextsEscaped) {
    // The scene must be started first: the reporter fills in its identifiers at start-up and would
    // overwrite the values set below.
    startFirstScene();
    GoogleAnalytics& ga = *GoogleAnalytics::instance;
    // Identifiers with characters that escaping would change show that they
    // travel as they are.
    ga.propertyID = "UA-1/2:3";
    ga.bundleID = "com.maker/game";
    ga.appName = "Police Day & Night";
    ga.appVersion = "10";
    ga.LogScreen("Complete Level : 3");

    auto hits = received(1);
    ASSERT_EQ(hits.size(), 1u);
    const Query raw = rawPairs(queryOf(hits[0]));
    // Both names and order are compared, still escaped. The '&' in the application name has to
    // arrive as %26, or it would split the query into an extra pair, while the identifiers keep
    // their slashes and colons.
    const Query expected{{"v", "1"},
                         {"ul", "6en-us"},
                         {"t", "appview"},
                         {"sr", "1920x1080"},
                         {"an", "Police%20Day%20%26%20Night"},
                         {"a", "448166238"},
                         {"tid", "UA-1/2:3"},
                         {"aid", "com.maker/game"},
                         {"cid", "dev%2042%2F%C3%BC"},
                         {"_u", ".sB"},
                         {"av", "10"},
                         {"_v", "ma1b3"},
                         {"cd", "Complete%20Level%20%3A%203"},
                         {"qt", "2500"},
                         {"z", "185"}};
    EXPECT_EQ(raw, expected);
    // Index 12 is the screen name and index 8 the client identifier. Decoding them must give back
    // the original texts, including both bytes of the UTF-8 letter.
    auto cd = raw[12];
    EXPECT_EQ(percentDecoded(cd.second), "Complete Level : 3");
    EXPECT_EQ(percentDecoded(raw[8].second), "dev 42/\xC3\xBC");
}

TEST_F(GoogleAnalyticsTest, EventHitSwapsLanguageTypeAndTheScreenName) {
    startFirstScene();
    GoogleAnalytics::instance->LogEvent("Level Menu", "Next/Skip");
    auto hits = received(1);
    ASSERT_EQ(hits.size(), 1u);
    Query raw = rawPairs(queryOf(hits[0]));
    std::vector<std::string> names;
    for (const auto& [name, value] : raw) names.push_back(name);
    // An event has 16 parameters where a screen view has 15: "ec" and "ea" take the place of "cd",
    // and the rest keep their order. That puts the two event texts at positions 12 and 13.
    EXPECT_EQ(names, (std::vector<std::string>{"v", "ul", "t", "sr", "an", "a", "tid", "aid", "cid", "_u", "av", "_v",
                                               "ec", "ea", "qt", "z"}));
    EXPECT_EQ(raw[1].second, "en-us");
    EXPECT_EQ(raw[2].second, "event");
    EXPECT_EQ(raw[12].second, "Level%20Menu");
    EXPECT_EQ(raw[13].second, "Next%2FSkip");
}

TEST_F(GoogleAnalyticsTest, IdentifiersComeFromAddIdsByStoreVariant) {
    struct Case {
        int amazonAds;
        std::string propertyID;
        int bundle;
    };
    // Only the value 1 selects the Amazon identifiers. The value 2 has to behave like 0, which
    // guards against a plain non-zero test.
    for (const Case& c : {Case{0, AddIds::propertyID, AddIds::Bundle}, Case{2, AddIds::propertyID, AddIds::Bundle},
                          Case{1, AddIds::AmazonPropertyID, AddIds::ABundle}}) {
        // A new engine for each case, so the stored variant is in place before the reporter starts
        // and nothing carries over from the case before.
        Engine local;
        local.store().setInt("AmazonAds", c.amazonAds);
        local.platform().screenSize = {800, 480};
        local.platform().deviceIdentifier = "abc";
        local.scenes().registerScene("First", 0, [](Scene& s) {
            GoogleAnalytics& ga = s.createRoot("GA").addComponent<GoogleAnalytics>();
            // A value set while the scene is built must lose to the one taken from AddIds at
            // start-up.
            ga.propertyID = "set in the scene";
        });
        local.scenes().loadScene(0);
        local.scenes().endOfFrame();
        local.step(1.0 / 60);
        ASSERT_TRUE(GoogleAnalytics::instance) << c.amazonAds;
        const GoogleAnalytics& ga = *GoogleAnalytics::instance;
        EXPECT_EQ(ga.propertyID, c.propertyID) << "AmazonAds " << c.amazonAds;
        EXPECT_EQ(ga.appVersion, std::to_string(c.bundle)) << "AmazonAds " << c.amazonAds;
        EXPECT_EQ(ga.bundleID, AddIds::Package);
        EXPECT_EQ(ga.appName, AddIds::AppName);
        EXPECT_EQ(ga.screenResolution(), "800x480");
        EXPECT_EQ(ga.clientIdentifier(), "abc");
    }
}

TEST_F(GoogleAnalyticsTest, AHitSentJustBeforeASceneChangeStillArrives) {
    startFirstScene();
    logScreenView("Level Selection");
    // The scene changes before a frame has run since the hit was sent, so the request is still
    // under way when the next scene loads. It has to finish on its own.
    ASSERT_TRUE(engine.scenes().loadScene("Second"));
    engine.step(1.0 / 60);
    ASSERT_EQ(engine.scenes().activeScene()->name(), "Second");
    auto hits = received(1);
    ASSERT_EQ(hits.size(), 1u);
    // The '&' on both sides means the whole parameter is matched, not just the start of a longer
    // value.
    EXPECT_NE(hits[0].find("&cd=Level%20Selection&"), std::string::npos) << hits[0];
}

TEST_F(GoogleAnalyticsTest, ASecondReporterLeavesAndTheFirstSurvivesSceneChanges) {
    engine.scenes().registerScene("Twice", 2, [](Scene& s) {
        s.createRoot("GA1").addComponent<GoogleAnalytics>();
        s.createRoot("GA2").addComponent<GoogleAnalytics>();
    });
    engine.scenes().loadScene("Twice");
    engine.scenes().endOfFrame();
    // After this step the first of the two reporters holds the instance and the second has removed
    // itself.
    engine.step(1.0 / 60);
    ASSERT_TRUE(GoogleAnalytics::instance);
    GoogleAnalytics* first = GoogleAnalytics::instance.get();
    EXPECT_EQ(first->gameObject().name(), "GA1");
    // Loading the scene again brings two more copies; both leave.
    engine.scenes().loadScene("Twice");
    // The first step brings in the reloaded scene, and the second lets its two copies leave.
    engine.step(1.0 / 60);
    engine.step(1.0 / 60);
    int live = 0;
    // All scenes in the search order are walked, because the survivor no longer belongs to the
    // scene that created it. Destroyed roots are left out, so a copy on its way out is not
    // counted.
    for (Scene* scene : engine.scenes().searchOrder())
        for (const auto& root : scene->roots())
            if (!root->isDestroyed() && root->getComponent<GoogleAnalytics>()) ++live;
    EXPECT_EQ(live, 1);
    EXPECT_EQ(GoogleAnalytics::instance.get(), first);
}

TEST_F(GoogleAnalyticsTest, WithoutAnEndpointHitsAreLoggedAndNotSent) {
    engine.settings().set("analytics.endpoint", "");
    startFirstScene();
    // Remembers the current end of the log, so lines written during start-up cannot satisfy the
    // checks below.
    const std::size_t from = Log::lineCount();
    logScreenView("Main Menu");
    EXPECT_TRUE(Log::containsSince(std::string(kAnalyticsHitLogPrefix) + "/collect?v=1&ul=6en-us&t=appview", from));
    // The first check matches the start of the logged hit and this one its end, with the note that
    // it was not sent. The request count then confirms that no request was opened.
    EXPECT_TRUE(Log::containsSince("&cd=Main%20Menu&qt=2500&z=185 (not sent", from));
    EXPECT_EQ(engine.http().activeCount(), 0u);
}

TEST_F(GoogleAnalyticsTest, StoreVariantReportersBlankTheOtherStoresTrackerInTheFirstScene) {
    struct Case {
        int amazonAds;
        int sceneIndex;
        bool androidKept;
        bool amazonKept;
    };
    // In scene 0 the reporter of the store not in use has its tracker blanked: "AmazonAds" 0 keeps
    // the Android one, and 1 keeps the Amazon one. In scene 1 both keep theirs even with the flag
    // at 1, so the scene index matters as well as the flag.
    for (const Case& c : {Case{0, 0, true, false}, Case{1, 0, false, true}, Case{1, 1, true, true}}) {
        Engine local;
        local.store().setInt("AmazonAds", c.amazonAds);
        auto build = [](Scene& s) {
            // The trackers are set while the scene is built, before either reporter starts, so a
            // blanked value can only come from its start-up.
            s.createRoot("Android").addComponent<GoogleAnalytics_Android>().propertyID = "UA-ANDROID";
            s.createRoot("Amazon").addComponent<GoogleAnalytics_Amazon>().propertyID = "UA-AMAZON";
        };
        local.scenes().registerScene("Zero", 0, build);
        local.scenes().registerScene("One", 1, build);
        local.scenes().loadScene(c.sceneIndex);
        local.scenes().endOfFrame();
        local.step(1.0 / 60);
        ASSERT_TRUE(GoogleAnalytics_Android::instance && GoogleAnalytics_Amazon::instance);
        // Names the case in a failure message, since the same two checks run for all three.
        const std::string label = "AmazonAds " + std::to_string(c.amazonAds) + ", scene " + std::to_string(c.sceneIndex);
        EXPECT_EQ(GoogleAnalytics_Android::instance->propertyID, c.androidKept ? "UA-ANDROID" : "00-00000000-0") << label;
        EXPECT_EQ(GoogleAnalytics_Amazon::instance->propertyID, c.amazonKept ? "UA-AMAZON" : "00-00000000-0") << label;
    }
}

}  // namespace
}  // namespace pd

#endif

// The more-apps rotation against a loopback server and the shipped file://
// descriptor: what gets cached, what is shown, and that nothing from outside
// can break the list already on screen.

#include <gtest/gtest.h>

#if defined(CPPHTTPLIB_OPENSSL_SUPPORT)

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/UrlEscape.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/BundleIdList.h"
#include "game/analytics/GoogleAnalytics_Android.h"
#include "game/analytics/MeasurementReporter.h"
#include "game/promotion/ItemContainer.h"
#include "game/promotion/MoreAppsHandler.h"
#include "game/promotion/MoreAppsListView.h"
#include "tests/engine/json/TestFolder.h"
#include "tests/engine/net/HttpTestSupport.h"

namespace pd {
namespace {

// The first eight bytes are the PNG signature and the rest is plain text. That is enough for the
// handler to accept it as an icon, and a digit added at the end tells the icons apart.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "icon-bytes-";

// Builds the JSON by joining strings and escapes nothing, so callers must pass text that is
// already fit for a JSON string. An empty `apps` gives an empty list, which is still a valid
// descriptor.
std::string descriptor(int version, const std::vector<std::array<std::string, 3>>& apps) {
    std::string list;
    for (const auto& [title, icon, id] : apps)
        list += std::string(list.empty() ? "" : ",") + "{\"AppTitle\":\"" + title + "\",\"IconUrl\":\"" + icon +
                "\",\"Id\":\"" + id + "\"}";
    return "{\"Version\":" + std::to_string(version) + ",\"AppsList-Android\":[" + list + "]}";
}

class MoreAppsHandlerTest : public ::testing::Test {
protected:
    // Starts a local server on its own thread and points the engine at a fresh data folder. Icons
    // 0 to 2 are served from the outset; each test adds its own descriptor.
    void SetUp() override {
        Log::setEcho(false);
        // The update check is remembered for the whole process. Without this reset only the first
        // test to run would download anything.
        MoreAppsHandler::resetUpdateCheck();
        // One request per connection, so a kept-alive connection does not occupy a server worker
        // between requests.
        server_.set_keep_alive_max_count(1);
        server_.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            // Requests are answered on the server's threads while the test may be changing the
            // routes through `serve`, so both sides take the lock.
            std::lock_guard lock(mutex_);
            auto it = routes_.find(req.path);
            if (it == routes_.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
        // The system picks a free port, so test runs side by side do not collide; `url` builds
        // addresses from it.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Listening blocks its thread, so the test polls until the server is up, for about two
        // seconds at most (2000 sleeps of 1 ms).
        for (int i = 0; i < 2000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(server_.is_running());

        engine.platform().persistentDataPath = data.path();
        // Kept short because one test talks to a server that never answers and has to wait for the
        // timeout.
        engine.settings().set("moreApps.timeoutSeconds", "1");
        for (int i = 0; i < 3; ++i) serve("/icon" + std::to_string(i) + ".png", kPng + std::to_string(i));
    }
    void TearDown() override {
        // Requests a test left running would hold the server's workers.
        engine.http().drain(2000);
        // The order counts: running requests end first, then the server stops, which lets the
        // thread return to be joined. Destroying a thread that is still joinable would end the
        // program, and the check covers a set-up that failed before starting it.
        server_.stop();
        if (thread_.joinable()) thread_.join();
        Log::setEcho(true);
    }

    // Serving a path again replaces its body, which is how a test publishes a newer descriptor at
    // the same address.
    void serve(const std::string& path, const std::string& body) {
        std::lock_guard lock(mutex_);
        routes_[path] = body;
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    std::vector<std::array<std::string, 3>> threeApps(const std::string& idPrefix = "com.maker.app") const {
        std::vector<std::array<std::string, 3>> apps;
        for (int i = 0; i < 3; ++i)
            apps.push_back({"App " + std::to_string(i), url("/icon" + std::to_string(i) + ".png"),
                            idPrefix + std::to_string(i)});
        return apps;
    }

    // A main-menu-like page: the handler, its list, and an Android reporter.
    void startPage(const std::string& configUrl) {
        // The builder runs again on every `startPage`, so `handler` and `listView` always point
        // into the newest page. No frame is stepped here; that is left to `runUntil`.
        engine.scenes().registerScene("Page", 1, [this, configUrl](Scene& s) {
            GameObject& canvas = s.createRoot("Canvas");
            GameObject& list = canvas.createChild("MoreApps");
            listView = &list.addComponent<MoreAppsListView>();
            listView->content = &list.createChild("Content");
            handler = &s.createRoot("Handler").addComponent<MoreAppsHandler>();
            handler->configFileUrl = configUrl;
            handler->logOn = true;
            handler->listView = listView;
            s.createRoot("GA").addComponent<GoogleAnalytics_Android>().propertyID = "UA-ANDROID";
            s.createRoot("Registry").addComponent<BundleIdList>();
        });
        engine.scenes().loadScene("Page");
        engine.scenes().endOfFrame();
    }

    // Steps frames until `done` (at most a few seconds).
    bool runUntil(const std::function<bool()>& done) {
        // Bounded both by real time and by frame count. The 1 ms sleep gives the network threads
        // time to work, and the condition is tested once more at the end in case it came true on
        // the last pass.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        for (int frame = 0; frame < 4000 && std::chrono::steady_clock::now() < deadline; ++frame) {
            engine.step(1.0 / 60);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Searches from the last `markLog`, or from the very start of the log if there was none. Mark
    // first when a line might already have been written by an earlier step.
    bool logged(const std::string& text) const { return Log::containsSince(text, logFrom_); }
    void markLog() { logFrom_ = Log::lineCount(); }
    // Runs a download to its end: its last log line (success or failure).
    bool runDownload(const std::string& lastLine) {
        return runUntil([&] { return logged(lastLine); });
    }

    // Null while the list is still empty, so it doubles as the condition to wait for. The pointer
    // goes stale once the list is rebuilt; ask again after each tap or download.
    ItemContainer* shownEntry() const {
        GameObject* content = listView->content.get();
        if (!content || content->childCount() == 0) return nullptr;
        return content->child(0)->getComponent<ItemContainer>();
    }
    // First load over HTTP, with the three apps.
    void firstLoad() {
        // Version 0 is enough here because the data folder holds no descriptor yet; against an
        // existing cache it would count as not new.
        serve("/apps.json", descriptor(0, threeApps()));
        startPage(url("/apps.json"));
        ASSERT_TRUE(runUntil([&] { return shownEntry() != nullptr; }));
    }
    // A second check in one process needs the reset. The log is marked before the check starts, so
    // that `runDownload` cannot be satisfied by a line from an earlier download.
    void downloadAgain(const std::string& configUrl) {
        MoreAppsHandler::resetUpdateCheck();
        handler->configFileUrl = configUrl;
        markLog();
        handler->CheckUpdates();
    }

    // Declared before the engine, so the folder object outlives everything that may write into it.
    test::TestFolder data{"pd-moreapps"};
    Engine engine;
    MoreAppsHandler* handler = nullptr;
    MoreAppsListView* listView = nullptr;

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, std::string> routes_;
    std::size_t logFrom_ = 0;
};

TEST_F(MoreAppsHandlerTest, FirstLoadCachesTheDescriptorAndTheIconAndShowsOneApp) {
    firstLoad();
    ItemContainer& entry = *shownEntry();
    EXPECT_EQ(entry.gameObject().name(), "Scroll View AppItem(Clone)");
    EXPECT_EQ(listView->entryCount(), 1u);
    EXPECT_TRUE(logged("Kestrova: First time file load"));
    EXPECT_TRUE(logged("Kestrova: data path: " + data.file("MoreAppsDescriptor.json")));
    EXPECT_EQ(data.read("MoreAppsDescriptor.json"), descriptor(0, threeApps()));
    ASSERT_EQ(entry.Id.rfind("com.maker.app", 0), 0u);
    // The prefix is 13 characters long, so what remains is the app's digit. The app shown is drawn
    // at random, and the expected title, icon and file name are all derived from this digit.
    const std::string index = entry.Id.substr(13);
    EXPECT_EQ(entry.title->text, "App " + index);
    EXPECT_EQ(entry.icon->sprite, data.file("MoreAppIcon_" + index + ".png"));
    EXPECT_EQ(data.read("MoreAppIcon_" + index + ".png"), kPng + index);
    EXPECT_TRUE(handler->isAlreadyUpdated);
    // The title is reported through the Android store's reporter.
    EXPECT_TRUE(logged(std::string(kAnalyticsHitLogPrefix)));
    // The space in "App 0" has to arrive escaped, giving "&cd=App%200&".
    EXPECT_TRUE(logged("tid=UA-ANDROID") && logged("&cd=App%20" + index + "&"));
}

TEST_F(MoreAppsHandlerTest, ALaterVisitInTheSameRunChecksNoMoreAndShowsTheCachedList) {
    firstLoad();
    // The server now offers other ids under a higher version, so a second download would show both
    // in the list and in the cached file.
    serve("/apps.json", descriptor(1, threeApps("com.newer.")));
    markLog();
    // Unlike `downloadAgain`, this does not reset the update check; that is what makes it a later
    // visit in the same run.
    startPage(url("/apps.json"));  // back on the menu
    ASSERT_TRUE(runUntil([&] { return shownEntry() != nullptr; }));
    EXPECT_FALSE(logged("Kestrova: Descriptor downloaded")) << "the update check runs once per process";
    EXPECT_EQ(shownEntry()->Id.rfind("com.maker.app", 0), 0u) << "the list this run cached";
    EXPECT_EQ(data.read("MoreAppsDescriptor.json"), descriptor(0, threeApps()));
}

TEST_F(MoreAppsHandlerTest, VersionZeroOnADeviceWithACacheKeepsTheCacheAndShowsIt) {
    // The cache holds version 3 and the server offers 0, with different id prefixes, so the id on
    // screen tells which list won.
    const std::string cached = descriptor(3, threeApps("com.cached."));
    data.write("MoreAppsDescriptor.json", cached);
    serve("/apps.json", descriptor(0, threeApps()));
    markLog();
    startPage(url("/apps.json"));
    ASSERT_TRUE(runDownload("Kestrova: Downloaded version is not new."));
    ASSERT_TRUE(runUntil([&] { return shownEntry() != nullptr; }));
    EXPECT_EQ(data.read("MoreAppsDescriptor.json"), cached);
    EXPECT_EQ(shownEntry()->Id.rfind("com.cached.", 0), 0u) << shownEntry()->Id;
}

TEST_F(MoreAppsHandlerTest, AFailedDownloadAtLaunchShowsTheCachedListWithItsIcons) {
    // Offline: neither the descriptor nor any icon can be fetched.
    std::vector<std::array<std::string, 3>> apps = threeApps("com.cached.");
    // The icon addresses lead nowhere, so the icons can only come from the files written below.
    for (auto& app : apps) app[1] = url("/gone.png");
    data.write("MoreAppsDescriptor.json", descriptor(3, apps));
    for (int i = 0; i < 3; ++i) data.write("MoreAppIcon_" + std::to_string(i) + ".png", kPng + "cached");
    markLog();
    startPage(url("/gone.json"));
    ASSERT_TRUE(runDownload("Kestrova: WWW error: HTTP status 404"));
    ASSERT_TRUE(runUntil([&] { return shownEntry() != nullptr; }));
    EXPECT_EQ(shownEntry()->Id.rfind("com.cached.", 0), 0u) << shownEntry()->Id;
    // `sprite` holds a full path; dropping the folder and the slash after it gives the name that
    // `data.read` takes.
    EXPECT_EQ(data.read(shownEntry()->icon->sprite.substr(data.path().size() + 1)), kPng + "cached");
}

TEST_F(MoreAppsHandlerTest, VersionOneReplacesTheCacheAndItsIconsOnceTheyHaveAllArrived) {
    data.write("MoreAppsDescriptor.json", descriptor(0, threeApps("com.old.")));
    // Four old icons against three new apps: files 0 to 2 must be overwritten and file 3, which no
    // app uses any more, removed.
    for (int i = 0; i < 4; ++i) data.write("MoreAppIcon_" + std::to_string(i) + ".png", "old icon");
    serve("/apps.json", descriptor(1, threeApps()));
    startPage(url("/apps.json"));
    // The cached list shows first, the new one once it is all in.
    ASSERT_TRUE(runUntil([&] { return shownEntry() != nullptr && shownEntry()->Id.rfind("com.maker.app", 0) == 0; }));
    EXPECT_EQ(data.read("MoreAppsDescriptor.json"), descriptor(1, threeApps()));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(data.read("MoreAppIcon_" + std::to_string(i) + ".png"), kPng + std::to_string(i));
    EXPECT_FALSE(data.exists("MoreAppIcon_3.png")) << "left from the longer old list";
}

TEST_F(MoreAppsHandlerTest, ANewListWhoseIconsDoNotAllArriveChangesNothing) {
    firstLoad();
    const std::string cached = data.read("MoreAppsDescriptor.json");
    const std::string shownId = shownEntry()->Id;
    const std::string shownIcon = data.read(shownEntry()->icon->sprite.substr(data.path().size() + 1));
    std::vector<std::array<std::string, 3>> apps = threeApps("com.new.");
    // The first two icons can be fetched and the third cannot. One failure is enough to reject the
    // whole list, so a new descriptor never sits beside a mixture of icons.
    apps[2][1] = url("/no-such-icon.png");
    serve("/new.json", descriptor(2, apps));
    downloadAgain(url("/new.json"));
    ASSERT_TRUE(runDownload("did not all arrive; the cached list and its icons stay"));
    EXPECT_EQ(data.read("MoreAppsDescriptor.json"), cached);
    ASSERT_NE(shownEntry(), nullptr);
    EXPECT_EQ(shownEntry()->Id, shownId);
    EXPECT_EQ(data.read(shownEntry()->icon->sprite.substr(data.path().size() + 1)), shownIcon);
    // New icons wait under these names until the set is complete, so a rejected list must not
    // leave them behind.
    for (const char* name : {"MoreAppIcon_0.png.new", "MoreAppIcon_1.png.new", "MoreAppIcon_2.png.new"})
        EXPECT_FALSE(data.exists(name)) << name;
}

TEST_F(MoreAppsHandlerTest, AnEmptyAppListClearsTheView) {
    firstLoad();
    // An empty list with a higher version is a valid update and not an error: the view is emptied
    // instead of keeping the old entry.
    serve("/empty.json", descriptor(1, {}));
    downloadAgain(url("/empty.json"));
    ASSERT_TRUE(runUntil([&] { return listView->entryCount() == 0; }));
    EXPECT_EQ(handler->_currentDesc->AppsCount, 0);
}

TEST_F(MoreAppsHandlerTest, BadDownloadsLeaveTheListAndTheCacheAsTheyWere) {
    firstLoad();
    const std::string cached = data.read("MoreAppsDescriptor.json");
    const std::string shownId = shownEntry()->Id;
    test::LoopbackSocket refusing(test::LoopbackSocket::Mode::Refuse);
    // Accepts no progress at all, so this case ends only through the one-second timeout from the
    // set-up.
    test::LoopbackSocket stalling(test::LoopbackSocket::Mode::Stall);
    serve("/notjson", "<html>Service Unavailable</html>");
    serve("/string-version", R"({"Version":"2","AppsList-Android":[]})");
    serve("/float-version", R"({"Version":1.5,"AppsList-Android":[]})");
    serve("/list-object", R"({"Version":2,"AppsList-Android":{"AppTitle":"x"}})");
    serve("/no-list", R"({"Version":2,"AppsList-iOS":[]})");
    serve("/number-id", R"({"Version":2,"AppsList-Android":[{"AppTitle":"x","IconUrl":"y","Id":5}]})");
    serve("/missing-icon", R"({"Version":2,"AppsList-Android":[{"AppTitle":"x","Id":"z"}]})");
    serve("/array", R"([{"Version":2}])");
    serve("/truncated", R"({"Version":2,"AppsList-Android":[{"AppTitle":"x")");
    // The brackets balance, but they nest 5000 deep. The parser has to report an ordinary error
    // and not exhaust the stack.
    serve("/deep", std::string(5000, '[') + std::string(5000, ']'));
    const std::string parseError = "Kestrova: Error parsing downloaded descriptor file";
    const std::pair<std::string, std::string> cases[] = {
        {url("/missing"), "Kestrova: WWW error: HTTP status 404"},
        {"http://" + refusing.address() + "/apps.json", "Kestrova: WWW error: "},
        {"http://" + stalling.address() + "/apps.json", "Kestrova: WWW error: "},
        {url("/notjson"), parseError},
        {url("/string-version"), parseError},
        {url("/float-version"), parseError},
        {url("/list-object"), parseError},
        {url("/no-list"), parseError},
        {url("/number-id"), parseError},
        {url("/missing-icon"), parseError},
        {url("/array"), parseError},
        {url("/truncated"), parseError},
        {url("/deep"), parseError},
        {"gopher://127.0.0.1/apps.json", "Kestrova: WWW error: "},
    };
    // The state to compare with is taken once, after the first load, so damage from any case would
    // also show in those that follow.
    for (const auto& [address, line] : cases) {
        downloadAgain(address);
        ASSERT_TRUE(runDownload(line)) << address;
        ASSERT_NE(shownEntry(), nullptr) << address;
        EXPECT_EQ(shownEntry()->Id, shownId) << address;
        EXPECT_EQ(data.read("MoreAppsDescriptor.json"), cached) << address;
    }
}

TEST_F(MoreAppsHandlerTest, AnIconThatIsNotAPngIsNotCachedAndTheEntryStillShows) {
    serve("/page.png", "<html>not an image</html>");
    std::vector<std::array<std::string, 3>> apps{{"Only", url("/page.png"), "com.maker.only"}};
    serve("/apps.json", descriptor(0, apps));
    markLog();
    startPage(url("/apps.json"));
    ASSERT_TRUE(runUntil([&] { return shownEntry() != nullptr; }));
    // The download itself succeeds; it is the content that is turned down. Only the icon is lost,
    // and the entry appears with its title.
    EXPECT_TRUE(logged("is not a PNG image"));
    EXPECT_TRUE(logged("Kestrova: Failded to load image"));
    EXPECT_FALSE(data.exists("MoreAppIcon_0.png"));
    EXPECT_EQ(shownEntry()->title->text, "Only");
}

TEST_F(MoreAppsHandlerTest, ADownloadedDescriptorCannotNameALocalFileAsAnIcon) {
    // The file begins with a proper PNG signature, so the image check would let it through. It can
    // only be refused because a descriptor fetched over HTTP names a local file.
    const std::string secret = data.write("secret.png", kPng + "private");
    std::vector<std::array<std::string, 3>> apps{{"Sly", "file://" + secret, "com.maker.sly"}};
    serve("/apps.json", descriptor(0, apps));
    markLog();
    startPage(url("/apps.json"));
    ASSERT_TRUE(runUntil([&] { return shownEntry() != nullptr; }));
    EXPECT_TRUE(logged("is a local file named by a downloaded descriptor"));
    EXPECT_FALSE(data.exists("MoreAppIcon_0.png"));
}

TEST_F(MoreAppsHandlerTest, WithEveryAppInstalledBothProbesWalkToTheirLimit) {
    // Looks for a seed whose first draw from 0 to 2 is 0, so the pick starts at app 0 whatever
    // numbers the generator gives for a particular seed.
    std::uint64_t seed = 1;
    while (Random(seed).range(0, 3) != 0) ++seed;
    engine.random().seed(seed);
    engine.settings().set("packages.installed", R"(["com.maker.app0","com.maker.app1","com.maker.app2"])");
    markLog();
    firstLoad();
    // Starting at 0, each installed app sends the search one further: 0, then 1, then 2. The
    // probes stop there, so app 2 is shown although it is installed too.
    EXPECT_TRUE(logged("up =>0 com.maker.app0"));
    EXPECT_TRUE(logged("b1 =>1 com.maker.app1"));
    EXPECT_TRUE(logged("b2 =>2"));
    EXPECT_TRUE(logged("Finalized 2 com.maker.app2"));
    EXPECT_EQ(shownEntry()->Id, "com.maker.app2");
}

TEST_F(MoreAppsHandlerTest, TheFirstFreeAppIsShownAndATapMovesOnToAnother) {
    std::uint64_t seed = 1;
    while (Random(seed).range(0, 3) != 0) ++seed;
    engine.random().seed(seed);
    // A bare id is accepted here as well as the JSON array used in the test above.
    engine.settings().set("packages.installed", "com.maker.app0");
    firstLoad();
    // App 0 is installed: the first probe moves on to app 1.
    EXPECT_EQ(shownEntry()->Id, "com.maker.app1");
    ItemContainer* first = shownEntry();
    markLog();
    first->Tap();
    EXPECT_EQ(handler->link, std::string(MoreAppsHandler::kGooglePlayPrefix) + "com.maker.app1");
    // The tapped app leaves the display list; the next pick joins both lists.
    ASSERT_TRUE(BundleIdList::instance);
    // No frame has been stepped since the tap, so the next app has already been picked within
    // `Tap`; the view follows later. `urls` keeps the tapped app first and the new pick second,
    // and only the new one counts as on display.
    const BundleIdList& registry = *BundleIdList::instance;
    ASSERT_EQ(registry.urls.size(), 2u);
    EXPECT_EQ(registry.urls[0], "com.maker.app1");
    ASSERT_EQ(registry.onlyOnDisplay.size(), 1u);
    EXPECT_EQ(registry.onlyOnDisplay[0], registry.urls[1]);
    // `first` is only compared as an address here, as the entry behind it may be gone by now.
    ASSERT_TRUE(runUntil([&] { return shownEntry() && shownEntry() != first; }));
    EXPECT_TRUE(logged("Finalized "));
    // Wherever the draw lands, the installed app is walked past.
    EXPECT_NE(shownEntry()->Id, "com.maker.app0");
}

TEST_F(MoreAppsHandlerTest, AnIdWithShellAndUrlCharactersOpensOnlyItsOwnEscapedStorePage) {
    const std::string id = R"(com.x&id=evil#top;$(touch /tmp/pd-pwned)|`id` 'q' "d"/..)";
    // `descriptor` does not escape, so the double quotes in the id are escaped here; it has no
    // other character that JSON needs escaped.
    std::string jsonId;
    for (char c : id) jsonId += c == '"' ? std::string("\\\"") : std::string(1, c);
    serve("/apps.json", descriptor(0, {{"Odd", url("/icon0.png"), jsonId}}));
    startPage(url("/apps.json"));
    ASSERT_TRUE(runUntil([&] { return shownEntry() != nullptr; }));
    ASSERT_EQ(shownEntry()->Id, id);

    struct Case {
        int amazonAds;
        std::string prefix;
    };
    // The stored "AmazonAds" value chooses the store: 0 gives the Google Play page, 1 the Amazon
    // address.
    for (const Case& c : {Case{0, "https://play.google.com/store/apps/details?id="}, Case{1, "amzn://apps/android?p="}}) {
        engine.store().setInt("AmazonAds", c.amazonAds);
        // Counted before the tap, so the test can tell that exactly one address was opened.
        const std::size_t opened = engine.platform().openedURLs().size();
        ASSERT_NE(shownEntry(), nullptr);
        shownEntry()->Tap();
        ASSERT_EQ(engine.platform().openedURLs().size(), opened + 1);
        const std::string link = engine.platform().openedURLs().back();
        ASSERT_EQ(link.rfind(c.prefix, 0), 0u) << link;
        const std::string value = link.substr(c.prefix.size());
        // One query value and nothing else: no separator, fragment or space survives.
        EXPECT_EQ(value.find_first_of("&#;$|`'\" /()"), std::string::npos) << value;
        // Unescaping gives back the whole id, so the characters were encoded and not just dropped.
        EXPECT_EQ(urlUnescape(value), id);
        EXPECT_EQ(handler->link, link);
        // The lone app comes round again.
        ASSERT_TRUE(runUntil([&] { return shownEntry() != nullptr; }));
    }
    // The id contains a command that would create this file if a shell ever ran it.
    EXPECT_FALSE(std::filesystem::exists("/tmp/pd-pwned"));
}

TEST_F(MoreAppsHandlerTest, ATapWhilePausedLeavesTheGameBarelyRunning) {
    firstLoad();
    // Pairs of time scale before and after the tap. Anything below 0.01 is raised to 0.01, so 0
    // and 0.001 both end there, while 1 stays as it is.
    const std::pair<float, float> cases[] = {{0.0f, 0.01f}, {0.001f, 0.01f}, {1.0f, 1.0f}};
    for (const auto& [before, after] : cases) {
        ASSERT_TRUE(runUntil([&] { return shownEntry() != nullptr; }));
        engine.time().setTimeScale(before);
        shownEntry()->Tap();
        EXPECT_FLOAT_EQ(engine.time().timeScale(), after) << "time scale " << before;
        EXPECT_FALSE(handler->timeCheck);
        // Back to normal speed, so the next wait for an entry does not run in a nearly stopped
        // game.
        engine.time().setTimeScale(1.0f);
    }
}

TEST_F(MoreAppsHandlerTest, RelativeIconAddressesResolveAgainstTheDescriptor) {
    std::string refusal;
    // A plain name replaces the last part of the base path, and the base's query is dropped; a
    // leading slash starts again from the host. A full address is kept, except that a local file
    // is refused for a descriptor from the web, even with its scheme in capitals. Refused and
    // empty icons both give an empty string.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"file:///games/data/moreapps/descriptor.json", "icon_0.png", "file:///games/data/moreapps/icon_0.png"},
        {"https://cdn.example/promo/apps.json?v=2", "img/a.png", "https://cdn.example/promo/img/a.png"},
        {"https://cdn.example/promo/apps.json", "/a.png", "https://cdn.example/a.png"},
        {"https://cdn.example", "a.png", "https://cdn.example/a.png"},
        {"https://cdn.example/apps.json", "http://other.example/a.png", "http://other.example/a.png"},
        {"file:///games/apps.json", "file:///games/a.png", "file:///games/a.png"},
        {"https://cdn.example/apps.json", "FILE:///etc/passwd", ""},
        {"https://cdn.example/apps.json", "", ""},
    };
    for (const auto& [base, icon, expected] : cases)
        EXPECT_EQ(MoreAppsHandler::resolveIconUrl(base, icon, refusal), expected) << base << " + " << icon;
}

// The shipped settings: a file:// descriptor under data/ with three apps.
TEST(MoreAppsDefault, TheShippedDescriptorShowsAnAppOffline) {
    Log::setEcho(false);
    MoreAppsHandler::resetUpdateCheck();
    test::TestFolder data("pd-moreapps-default");
    Engine engine;
    const std::string dataRoot = std::string(POLICEDAY_SOURCE_DIR) + "/data";
    engine.platform().persistentDataPath = data.path();
    engine.platform().dataRoot = dataRoot;
    ASSERT_TRUE(engine.settings().loadFile(dataRoot + "/settings.json"));
    registerContent(engine);
    ASSERT_TRUE(engine.scenes().loadScene("Main Menu"));
    engine.scenes().endOfFrame();
    ItemContainer* entry = nullptr;
    // At most 600 frames, or ten seconds of game time, and it stops as soon as an entry exists.
    for (int frame = 0; frame < 600 && !entry; ++frame) {
        engine.step(1.0 / 60);
        if (MoreAppsHandler::instance && MoreAppsHandler::instance->listView) {
            GameObject* content = MoreAppsHandler::instance->listView->content.get();
            if (content && content->childCount() > 0) entry = content->child(0)->getComponent<ItemContainer>();
        }
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(MoreAppsHandler::instance->_currentDesc->AppsCount, 3);
    const std::string icon = entry->icon->sprite;
    // Takes the single digit after the last underscore, which is enough for a list of three apps.
    // It links the cached file to the shipped icon it was copied from.
    const std::string index = icon.substr(icon.rfind('_') + 1, 1);
    std::ifstream shipped(dataRoot + "/moreapps/icon_" + index + ".png", std::ios::binary);
    std::ifstream cached(icon, std::ios::binary);
    std::stringstream a, b;
    a << shipped.rdbuf();
    b << cached.rdbuf();
    // Two files that both failed to open would compare as equal, so the shipped one must first be
    // seen to hold something.
    EXPECT_FALSE(a.str().empty());
    EXPECT_EQ(a.str(), b.str());
    Log::setEcho(true);
}

}  // namespace
}  // namespace pd

#endif

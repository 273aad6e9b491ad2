/*
 * Puts one promoted app at a time into the list view, working from a descriptor that is either
 * read from disk or fetched over HTTP. Both sources end the same way: the parsed descriptor is
 * moved into _currentDesc and Rotate then picks an item from it, so the assignment has to come
 * first. Work that waits on the network runs as routines on this component, and their
 * out-parameters live in the routine that awaits them. A new list passes through parsing and
 * staged icon files before it takes over the cached one. A tap comes back through OpenStorePage,
 * which starts the next rotation.
 */
#include "game/promotion/MoreAppsHandler.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/net/HttpClient.h"
#include "engine/net/UrlEscape.h"
#include "engine/services/packages/PackageManager.h"
#include "engine/store/ProgressStore.h"
#include "game/ads/BundleIdList.h"
#include "game/analytics/GoogleAnalytics_Amazon.h"
#include "game/analytics/GoogleAnalytics_Android.h"
#include "game/promotion/CacheFile.h"
#include "game/promotion/ItemContainer.h"
#include "game/promotion/MoreAppsListView.h"

namespace pd {

Ref<MoreAppsHandler> MoreAppsHandler::instance;
// Shared by all handlers of the process, so a second handler, for instance after a scene reload,
// does not check again until resetUpdateCheck() clears it.
ProcessStatic<bool> MoreAppsHandler::_updatesChecked{false};

namespace {

namespace fs = std::filesystem;

// Decides both the store link and the analytics object. Any stored value other than 1 selects the
// Google side.
bool amazonBuild() { return Engine::current().store().getInt("AmazonAds") == 1; }

// Shared by the descriptor and icon downloads, which differ only in the size setting and its
// default. Timeouts are configured in seconds and passed on in milliseconds, so the default of 10
// becomes 10000.
HttpOptions downloadOptions(const char* sizeSetting, double defaultBytes) {
    const Settings& settings = Engine::current().settings();
    HttpOptions options;
    options.connectTimeoutMs = static_cast<long>(settings.getNumber("moreApps.connectTimeoutSeconds", 10) * 1000);
    options.totalTimeoutMs = static_cast<long>(settings.getNumber("moreApps.timeoutSeconds", 20) * 1000);
    // A negative setting is raised to 0 first, because converting a negative double to an unsigned
    // type is undefined.
    options.maxResponseBytes = static_cast<std::size_t>(std::max(0.0, settings.getNumber(sizeSetting, defaultBytes)));
    return options;
}

// One GET, awaited across frames. Bound to `owner`: if it goes, so does the
// request, and the routine with it.
//
// The awaited expressions below hold no temporaries with destructors: g++ 12
// may destroy such a temporary twice when its full-expression suspends.
Routine fetch(const Object* owner, std::string url, HttpOptions options, HttpResponse& out) {
    // The callback holds its own share of this slot, so it can still write there if the routine's
    // frame has already been destroyed.
    auto result = std::make_shared<std::optional<HttpResponse>>();
    Engine::current().http().get(url, [result](const HttpResponse& r) { *result = r; }, owner, options);
    // Capturing a raw pointer keeps the waiting lambda trivially destructible, as the note above
    // requires. The slot stays alive because `result` sits in the routine's frame during the wait.
    const std::optional<HttpResponse>* arrived = result.get();
    co_await until([arrived] { return arrived->has_value(); });
    out = std::move(**result);
}

// Tests only the eight signature bytes, not whether the picture decodes. The length check comes
// first, so an empty or cut-off body is refused, and the explicit 8 leaves out the literal's
// terminating zero.
bool isPng(const std::string& bytes) {
    static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    return bytes.size() >= 8 && bytes.compare(0, 8, kSignature, 8) == 0;
}

// Returns the lower-cased text before the first colon, or nothing when that text cannot be a
// scheme. "HTTPS:" gives "https", while "icons/a:b.png" gives an empty string because of the slash
// and is therefore treated as a relative address.
std::string schemeOf(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = url[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        // The first character must be a letter; digits, plus, minus and dot are accepted only
        // after it.
        if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) return {};
        // Setting bit 0x20 turns an ASCII capital into its small letter, so 'H' (0x48) becomes 'h'
        // (0x68). Callers can then compare with "file" directly.
        scheme += static_cast<char>(letter ? (c | 0x20) : c);
    }
    return scheme;
}

bool contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

void MoreAppsHandler::awake() { instance = this; }

void MoreAppsHandler::start() {
    // The cached list shows at once, whatever the network does; the check
    // runs once per process and replaces it only with a complete new list.
    if (!_updatesChecked) CheckUpdates();
    // Started whether or not a check is under way. It ends by itself when a list is already on
    // show or no cache file exists.
    startRoutine(ShowCachedList());
    verbose("Kestrova: data path: " + descriptorCachePath());
}

void MoreAppsHandler::verbose(const std::string& line) const {
    if (logOn) Log::info(line);
}

std::string MoreAppsHandler::descriptorCachePath() const {
    return Engine::current().platform().persistentDataPath + "/" + kDescriptorFileName;
}

// The index is the item's position in the descriptor, so an icon file only makes sense together
// with the list it was stored for. Index 3 gives "MoreAppIcon_3.png".
std::string MoreAppsHandler::iconPath(int index) const {
    return Engine::current().platform().persistentDataPath + "/" + kIconFilePrefix + std::to_string(index) + ".png";
}

// The added ".new" keeps the name from ending in ".png", so removeIconsFrom passes staged files
// over.
std::string MoreAppsHandler::stagedIconPath(int index) const { return iconPath(index) + ".new"; }

// The flag is set before the download starts, so Rotate cannot start a second check meanwhile. It
// also stays set when the download fails, so start() does not retry in the same process.
void MoreAppsHandler::CheckUpdates() {
    _updatesChecked = true;
    startRoutine(DownloadDescriptor());
}

Routine MoreAppsHandler::DownloadDescriptor() {
    HttpResponse response;
    // The routine is kept in a named local instead of being awaited as a temporary, for the
    // compiler reason given at fetch. `response` lives in this frame and is filled by reference.
    Routine request = fetch(this, configFileUrl, downloadOptions("moreApps.maxDescriptorBytes", 256 * 1024), response);
    co_await request;
    if (!response.ok) {
        Log::error("Kestrova: WWW error: " + response.error);
        // Does nothing when a list is already up, so a failed download leaves the current entry
        // alone.
        Routine cached = ShowCachedList();
        co_await cached;
        co_return;
    }
    verbose("Kestrova: Descriptor downloaded");
    Routine page = UpdatePage(response.body);
    co_await page;
}

// Takes one of three ways once the text parses. Without a cache file the list is stored and used
// at once; with one, a Version of 1 or more goes through the staged icons, and a lower one falls
// back to the cached list. A text that does not parse leaves both the files and _currentDesc
// untouched.
Routine MoreAppsHandler::UpdatePage(const std::string& text) {
    auto parsed = std::make_unique<MoreAppsDescriptor>();
    std::string reason;
    if (!MoreAppsDescriptor::parse(text, *parsed, reason)) {
        Log::error("Kestrova: Error parsing downloaded descriptor file");
        Log::error("More apps: the descriptor from " + configFileUrl + " was rejected: " + reason +
                   "; the list shown stays as it is.");
        Routine cached = ShowCachedList();
        co_await cached;
        co_return;
    }
    const std::string cache = descriptorCachePath();
    std::error_code ec;
    // With an error code, exists() also returns false when the check itself fails, so that case is
    // handled like a first load.
    if (!fs::exists(cache, ec)) {
        verbose("Kestrova: First time file load");
        writeCacheFile(cache, text);
        _currentDesc = std::move(parsed);
        // No icons are fetched ahead on this path; Rotate downloads just the one it picks.
        Routine rotation = Rotate(false);
        co_await rotation;
        isAlreadyUpdated = true;
    } else if (parsed->Version >= 1) {
        // The cached list and its icons stay until the new list's icons have
        // all arrived: a download that breaks off half way changes nothing.
        bool complete = true;
        // `complete` is both the result of each download and the loop condition, so the first
        // failure ends the loop. An empty list never enters it, counts as complete, and later
        // makes Rotate clear the view.
        for (int i = 0; i < parsed->AppsCount && complete; ++i) {
            Routine icon = DownloadIconFile(parsed->Items[static_cast<std::size_t>(i)], stagedIconPath(i), complete);
            co_await icon;
        }
        if (!complete) {
            // Covers indexes that were never downloaded too, since removing a missing file is not
            // an error.
            for (int i = 0; i < parsed->AppsCount; ++i) fs::remove(stagedIconPath(i), ec);
            Log::error("More apps: the icons of the new list from " + configFileUrl +
                       " did not all arrive; the cached list and its icons stay.");
            Routine cached = ShowCachedList();
            co_await cached;
            co_return;
        }
        for (int i = 0; i < parsed->AppsCount; ++i) {
            // Both names are in the same folder, so the rename replaces the old icon without
            // copying its data.
            fs::rename(stagedIconPath(i), iconPath(i), ec);
            if (ec) Log::warning("More apps: could not put the new icon " + iconPath(i) + " in place: " + ec.message());
        }
        // If the earlier list had five items and this one has three, icons 3 and 4 are deleted
        // here. The descriptor is written only after the icon files have been dealt with, so a
        // stop before that point leaves the old descriptor on disk.
        removeIconsFrom(parsed->AppsCount);
        writeCacheFile(cache, text);
        _currentDesc = std::move(parsed);
        Routine rotation = Rotate(true);
        co_await rotation;
    } else {
        verbose("Kestrova: Downloaded version is not new.");
        Routine cached = ShowCachedList();
        co_await cached;
    }
}

Routine MoreAppsHandler::ShowCachedList() {
    if (_currentDesc) co_return;  // a list is on show already
    const std::string cache = descriptorCachePath();
    std::error_code ec;
    // Doubles as the existence test, since file_size reports a missing file through `ec`.
    const auto size = fs::file_size(cache, ec);
    if (ec) co_return;  // nothing cached yet
    // The same limit as for the download, applied before the file is read so that an oversized one
    // is never loaded into memory.
    const double limit = Engine::current().settings().getNumber("moreApps.maxDescriptorBytes", 256 * 1024);
    auto parsed = std::make_unique<MoreAppsDescriptor>();
    std::string reason;
    if (static_cast<double>(size) > limit) {
        reason = "it is larger than " + std::to_string(static_cast<long long>(limit)) + " bytes";
    } else {
        std::ifstream in(cache, std::ios::binary);
        // The extra parentheses around the first iterator stop the line from being read as a
        // function declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The returned bool is not needed: an empty `reason` is the sign of success for both this
        // call and the size check above.
        MoreAppsDescriptor::parse(text, *parsed, reason);
    }
    if (!reason.empty()) {
        Log::error("More apps: the cached descriptor " + cache + " was rejected: " + reason +
                   "; the page stays empty until a download brings a good one.");
        co_return;
    }
    verbose("More apps: showing the cached list from " + cache);
    // Nothing is awaited between the test at the top and this assignment, so no other routine's
    // turn falls in between.
    _currentDesc = std::move(parsed);
    Routine rotation = Rotate(true);
    co_await rotation;
}

void MoreAppsHandler::removeIconsFrom(int first) {
    // Icons of a longer earlier list, past the end of the new one.
    std::error_code ec;
    const std::string prefix = kIconFilePrefix;
    // If the folder cannot be opened, the iterator equals the end and the loop does not run.
    for (const auto& entry : fs::directory_iterator(Engine::current().platform().persistentDataPath, ec)) {
        const std::string name = entry.path().filename().string();
        // The 4 is the length of ".png", and the size test demands at least one character between
        // prefix and extension. For "MoreAppIcon_12.png", 18 characters with a prefix of 12, the
        // part cut out below is "12".
        if (name.rfind(prefix, 0) != 0 || name.size() <= prefix.size() + 4 || !name.ends_with(".png")) continue;
        const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        // Six digits at most keep the number within int, so stoi cannot throw.
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 6) continue;
        if (std::stoi(digits) >= first) fs::remove(entry.path(), ec);
    }
}

// `forced` has no influence on the choice of app; it only suppresses the update check at the end.
// Without a descriptor the routine returns before reaching that check.
Routine MoreAppsHandler::Rotate(bool forced) {
    if (!_currentDesc) {
        Log::error("Kestrova: desciptor is NULL");
        co_return;
    }
    const int count = _currentDesc->AppsCount;
    if (count == 0) {
        if (listView) listView->clear();
    } else {
        const std::vector<MoreAppsItem>& items = _currentDesc->Items;
        // The value is used directly as an index, so the upper bound has to be exclusive: the
        // items run from 0 to count - 1.
        int i = Engine::current().random().range(0, count);
        Log::info("count " + std::to_string(count));
        Log::info("up =>" + std::to_string(i) + " " + items[static_cast<std::size_t>(i)].Id);

        std::vector<std::string>& urls = promoted(false);
        std::vector<std::string>& onlyOnDisplay = promoted(true);

        // The step grows by one each move; when every app is installed or
        // already promoted, the walk ends after count + 1 moves and that app
        // is shown anyway.
        auto probe = [&](const std::vector<std::string>& seen, const char* label, bool withId) {
            // With four items and i at 1, steps of 1, 2 and 3 lead to 2, 0 and 3, the remainder
            // wrapping the index. The list lookup comes before the package query, so an app
            // already in `seen` is not queried.
            for (int k = 1; k - 1 <= count; ++k) {
                const std::string& id = items[static_cast<std::size_t>(i)].Id;
                if (!contains(seen, id) && !isAppInstalled(id)) break;
                i = (i + k) % count;
                Log::info(label + std::to_string(i) +
                          (withId ? " " + items[static_cast<std::size_t>(i)].Id : std::string()));
            }
        };
        probe(urls, "b1 =>", true);
        // Goes on from the index the first walk stopped at, because both calls change the same i.
        probe(onlyOnDisplay, "b2 =>", false);

        // A copy, because _currentDesc may be replaced while the icon download is awaited, which
        // would free the item.
        const MoreAppsItem item = items[static_cast<std::size_t>(i)];
        // Recorded before the await, so a rotation started during the download already counts this
        // app as promoted.
        promoted(false).push_back(item.Id);
        promoted(true).push_back(item.Id);
        Log::info("Finalized " + std::to_string(i) + " " + item.Id);

        bool loaded = false;
        Routine icon = DownloadIcon(i, loaded);
        co_await icon;
        // A failed download does not stop the entry: it is added with the same path, where an
        // earlier icon may still be stored.
        if (!loaded) Log::error("Kestrova: Failded to load image");

        if (listView) {
            listView->clear();
            // The callback outlives this routine, so it holds its own Ref and its own copy of the
            // id, and tests the Ref before calling.
            Ref<MoreAppsHandler> self(this);
            const std::string id = item.Id;
            listView->addEntry(iconPath(i), item.AppTitle, id, [self, id](const std::string& rootName) {
                if (self) self->OpenStorePage(id, rootName);
            });
        }
        report(item.AppTitle);
    }
    if (!forced && !_updatesChecked) CheckUpdates();
}

// Checks the index against the current list and leaves `loaded` false when there is nothing to
// fetch.
Routine MoreAppsHandler::DownloadIcon(int index, bool& loaded) {
    loaded = false;
    if (!_currentDesc || index < 0 || index >= _currentDesc->AppsCount) co_return;
    Routine download = DownloadIconFile(_currentDesc->Items[static_cast<std::size_t>(index)], iconPath(index), loaded);
    co_await download;
}

// The item and path are taken by value, so they stay valid if _currentDesc is replaced during the
// download. `loaded` is a reference and must outlive the routine; callers keep it in the frame
// that awaits.
Routine MoreAppsHandler::DownloadIconFile(MoreAppsItem item, std::string path, bool& loaded) {
    loaded = false;
    std::string refusal;
    const std::string url = resolveIconUrl(configFileUrl, item.IconUrl, refusal);
    if (url.empty()) {
        Log::error("Kestrova: WWW error: " + refusal);
        co_return;
    }
    HttpResponse response;
    Routine request = fetch(this, url, downloadOptions("moreApps.maxIconBytes", 1024 * 1024), response);
    co_await request;
    if (!response.ok) {
        Log::error("Kestrova: WWW error: " + response.error);
        co_return;
    }
    // Anything else would land in the cache under a .png name and be shown
    // as a picture; the previous icon is kept instead.
    if (!isPng(response.body)) {
        Log::error("Kestrova: WWW error: the icon at " + url + " is not a PNG image");
        co_return;
    }
    // The one place where `loaded` can become true. The target is not written before this point,
    // so a refused or failed download leaves the old file in place.
    loaded = writeCacheFile(path, response.body);
}

// Absolute icon addresses are returned unchanged unless refused. A relative one replaces the last
// part of the descriptor's path: "icons/a.png" next to "/promo/list.json?v=2" ends in
// "/promo/icons/a.png". On refusal the result is empty and `refusal` says why.
std::string MoreAppsHandler::resolveIconUrl(const std::string& descriptorUrl, const std::string& iconUrl,
                                            std::string& refusal) {
    refusal.clear();
    const std::string baseScheme = schemeOf(descriptorUrl);
    const std::string scheme = schemeOf(iconUrl);
    if (!scheme.empty()) {
        // A descriptor from the web may not point the game at its own files.
        if (scheme == "file" && baseScheme != "file") {
            refusal = "icon address " + iconUrl + " is a local file named by a downloaded descriptor";
            return {};
        }
        return iconUrl;
    }
    if (iconUrl.empty()) {
        refusal = "the icon address is empty";
        return {};
    }
    const auto hostStart = descriptorUrl.find("://");
    if (baseScheme.empty() || hostStart == std::string::npos) {
        refusal = "icon address " + iconUrl + " is relative and the descriptor address has no scheme";
        return {};
    }
    if (iconUrl.front() == '/') {
        // The search starts behind "://", so it finds the slash that ends the host. Without one
        // the position is npos and substr keeps the whole address.
        const auto pathStart = descriptorUrl.find('/', hostStart + 3);
        return descriptorUrl.substr(0, pathStart) + iconUrl;
    }
    // Query and fragment are cut off first, because a slash inside them would otherwise be taken
    // for the end of the folder.
    std::string base = descriptorUrl.substr(0, descriptorUrl.find_first_of("?#"));
    base = base.substr(0, base.rfind('/') + 1);
    // Without a path the last slash is the one in "://", leaving a base of only the scheme, so the
    // host is taken from the full address again.
    if (base.size() <= hostStart + 3) base = descriptorUrl + "/";
    return base + iconUrl;
}

// Installed here means that a launch intent was found. A query that fails counts as not installed,
// so the app remains a candidate for promotion.
bool MoreAppsHandler::isAppInstalled(const std::string& packageName) {
    Log::info(" ********LaunchOtherApp " + packageName);
    std::string failure;
    const bool installed = PackageManager(Engine::current().settings()).hasLaunchIntent(packageName, failure);
    if (!failure.empty()) {
        Log::warning("exception" + failure);
        return false;
    }
    return installed;
}

// Looks for the registry on each call and returns a reference, so callers change the chosen list
// itself.
std::vector<std::string>& MoreAppsHandler::promoted(bool onDisplay) {
    if (BundleIdList* registry = BundleIdList::instance.get())
        return onDisplay ? registry->onlyOnDisplay : registry->urls;
    Log::warningOnce("moreapps.registry",
                     "More apps: no BundleIdList in the scene; the handler keeps the promoted apps itself.");
    return onDisplay ? ownOnDisplay_ : ownUrls_;
}

// Callers pass ids and root names as well as titles; each is logged as a screen view. Without the
// matching analytics object nothing is sent.
void MoreAppsHandler::report(const std::string& title) const {
    if (amazonBuild()) {
        if (GoogleAnalytics_Amazon::instance) GoogleAnalytics_Amazon::instance->LogScreen(title);
    } else if (GoogleAnalytics_Android::instance) {
        GoogleAnalytics_Android::instance->LogScreen(title);
    }
}

void MoreAppsHandler::OpenStorePage(const std::string& id, const std::string& rootName) {
    Engine& engine = Engine::current();
    // The identifier comes from a download: escaped, it can only ever be
    // the value of the store's query key.
    if (amazonBuild()) {
        link = kAmazonPrefix + urlEscape(id);
        report(id);
    } else {
        link = kGooglePlayPrefix + urlEscape(id);
        report(id);
        report(rootName);
        Log::info(rootName);
    }
    engine.platform().openURL(link);
    // A paused game must run for the rotation to go on; it is left barely
    // moving afterwards rather than at its earlier scale.
    if (!timeCheck && engine.time().timeScale() < 1.0f) {
        // timeCheck notes that this call raised the scale, so only then is it set to 0.01 below. A
        // game already running at 1 or faster keeps its scale.
        engine.time().setTimeScale(1.0f);
        timeCheck = true;
    }
    // Removes each copy of the id, as Rotate can add the same one repeatedly. The id stays in the
    // other list, so the first walk still passes over this app.
    std::erase(promoted(true), id);
    startRoutine(Rotate(false));
    if (timeCheck) {
        engine.time().setTimeScale(0.01f);
        timeCheck = false;
    }
}

PD_REFLECT(MoreAppsHandler) {
    // _currentDesc and _updatesChecked are not registered, so the loaded list and the once-per-run
    // state cannot be reached by name.
    r.field("configFileUrl", &MoreAppsHandler::configFileUrl)
        .field("logOn", &MoreAppsHandler::logOn)
        .field("link", &MoreAppsHandler::link)
        .field("timeCheck", &MoreAppsHandler::timeCheck)
        .field("isAlreadyUpdated", &MoreAppsHandler::isAlreadyUpdated)
        .field("btnclick", &MoreAppsHandler::btnclick)
        .field("listView", &MoreAppsHandler::listView)
        .method("CheckUpdates", &MoreAppsHandler::CheckUpdates)
        .method("isAppInstalled", &MoreAppsHandler::isAppInstalled)
        .method("OpenStorePage", &MoreAppsHandler::OpenStorePage);
}

}  // namespace pd

#pragma once
// Promotes the maker's other apps: downloads their descriptor once per run,
// keeps it and the icons in the persistent data folder, and shows one app
// at a time in its list view, preferring apps that are neither installed nor
// already promoted. Tapping the entry opens the app's store page and moves
// the rotation on.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ProcessStatic.h"
#include "game/promotion/MoreAppsDescriptor.h"

namespace pd {

class MoreAppsListView;

class MoreAppsHandler : public Component {
public:
    static constexpr const char* kDescriptorFileName = "MoreAppsDescriptor.json";
    static constexpr const char* kIconFilePrefix = "MoreAppIcon_";
    static constexpr const char* kGooglePlayPrefix = "https://play.google.com/store/apps/details?id=";
    static constexpr const char* kAmazonPrefix = "amzn://apps/android?p=";

    static Ref<MoreAppsHandler> instance;
    std::string configFileUrl;
    bool logOn = false;
    std::string link;
    bool timeCheck = false;
    std::unique_ptr<MoreAppsDescriptor> _currentDesc;
    static ProcessStatic<bool> _updatesChecked;
    bool isAlreadyUpdated = false;
    std::string btnclick;  // the click sound of the layout; the code plays none

    // Where the entries go (set in the layout).
    Ref<MoreAppsListView> listView;

    void awake() override;
    void start() override;

    // The once-per-run check: marks it done and starts the descriptor download.
    void CheckUpdates();
    Routine DownloadDescriptor();
    // `text` belongs to the awaiting caller and outlives this routine.
    Routine UpdatePage(const std::string& text);
    Routine Rotate(bool forced);
    Routine DownloadIcon(int index, bool& loaded);
    // Shows the list cached on disk when none is on show: a later visit in
    // the same run, or a failed or not-new download.
    Routine ShowCachedList();
    bool isAppInstalled(const std::string& packageName);
    // The entry's tap: open the store page of `id`, then rotate.
    void OpenStorePage(const std::string& id, const std::string& rootName);

    std::string descriptorCachePath() const;
    std::string iconPath(int index) const;
    std::string stagedIconPath(int index) const;  // a new list's icon until the whole set is in
    // The icon address of an item, relative ones resolved against the
    // descriptor's own address; empty (with a reason) when refused.
    static std::string resolveIconUrl(const std::string& descriptorUrl, const std::string& iconUrl,
                                      std::string& refusal);

    // A fresh run (tests, a relaunch in the same process) checks again.
    static void resetUpdateCheck() { _updatesChecked = false; }

private:
    Routine DownloadIconFile(MoreAppsItem item, std::string path, bool& loaded);
    void removeIconsFrom(int first);
    void verbose(const std::string& line) const;
    void report(const std::string& title) const;
    // The registry's lists of promoted and shown apps, or this handler's
    // own when the scene has no registry.
    std::vector<std::string>& promoted(bool onDisplay);

    std::vector<std::string> ownUrls_;
    std::vector<std::string> ownOnDisplay_;
};

}  // namespace pd

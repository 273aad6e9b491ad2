#pragma once
// The downloaded list of the maker's other apps, as the more-apps rotation
// keeps it in memory. Parsing is strict: any missing key or value of the
// wrong kind makes the whole descriptor a parse failure, so a half-read list
// never replaces a good one.

#include <string>
#include <string_view>
#include <vector>

namespace pd {

struct MoreAppsItem {
    std::string AppTitle;
    std::string IconUrl;
    std::string Id;
};

struct MoreAppsDescriptor {
    static constexpr const char* kListKey = "AppsList";
    static constexpr const char* kAndroidSuffix = "-Android";
    // Declared for the other platform; this build reads the Android list.
    static constexpr const char* kIosSuffix = "-iOS";

    int AppsCount = 0;
    int Version = 0;
    std::vector<MoreAppsItem> Items;

    // False with a reason naming the key at fault.
    static bool parse(std::string_view text, MoreAppsDescriptor& out, std::string& error);
};

}  // namespace pd

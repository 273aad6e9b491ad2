#pragma once
// The list the more-apps rotation fills: clear it, add an entry. Entries are
// built under `content` (this object when unset) and are named as the
// in-house slots expect to find them.

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace pd {

class ItemContainer;

class MoreAppsListView : public Component {
public:
    static constexpr const char* kEntryName = "Scroll View AppItem(Clone)";

    Ref<GameObject> content;

    void clear();
    // `iconFile` is a file path; a missing file shows an empty picture.
    ItemContainer& addEntry(const std::string& iconFile, const std::string& title, const std::string& id,
                            std::function<void(const std::string& rootName)> onTap);
    std::size_t entryCount() const;

private:
    GameObject& contentObject();
};

}  // namespace pd

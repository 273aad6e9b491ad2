#include "game/promotion/MoreAppsListView.h"

#include "engine/core/Engine.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/services/localization/Localization.h"
#include "engine/services/localization/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/DOYU1.h"
#include "game/promotion/ItemContainer.h"

namespace pd {

namespace {
constexpr int kUiLayer = 5;

GameObject& element(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& o = parent.createChild(name);
    o.setLayer(kUiLayer);
    o.addComponent<RectTransform>().place(anchor, position, size);
    return o;
}
}  // namespace

GameObject& MoreAppsListView::contentObject() { return content ? *content : gameObject(); }

void MoreAppsListView::clear() {
    GameObject& list = contentObject();
    Engine& engine = Engine::current();
    // Detached first, so a new entry is the first child at once and not only
    // when the old ones are freed at the end of the frame.
    while (list.childCount() > 0) {
        // Taking the last child keeps the remaining indices valid, and the loop ends because
        // setParent(nullptr) lowers childCount() at once.
        GameObject& entry = *list.child(list.childCount() - 1);
        entry.setParent(nullptr, false);
        engine.destroy(entry);
    }
}

ItemContainer& MoreAppsListView::addEntry(const std::string& iconFile, const std::string& title,
                                          const std::string& id,
                                          std::function<void(const std::string& rootName)> onTap) {
    GameObject& entry = element(contentObject(), kEntryName, {0.5f, 1.0f}, {0, -60}, {520, 120});
    entry.addComponent<Image>().color = Color(0.12f, 0.16f, 0.25f);
    Button& button = entry.addComponent<Button>();

    Image& icon = element(entry, "Icon", {0.0f, 0.5f}, {60, 0}, {100, 100}).addComponent<Image>();
    icon.sprite = iconFile;
    icon.raycastTarget = false;
    Text& label = element(entry, "Title", {0.5f, 0.5f}, {60, 0}, {380, 100}).addComponent<Text>();
    // Our own games' names are in the translation table and follow a
    // language switch; others show as sent.
    Localization& words = Engine::current().localization();
    label.text = title;
    if (words.hasTranslation(title, words.language())) {
        // Added at run time, it is enabled before it has its term: write it now.
        LocalizedText& localized = label.gameObject().addComponent<LocalizedText>();
        localized.term = title;
        localized.refresh();
    }
    label.alignment = TextAlignment::Left;

    ItemContainer& item = entry.addComponent<ItemContainer>();
    item.icon = &icon;
    item.title = &label;
    item.Id = id;
    item.onTap = std::move(onTap);
    button.onClick.persistent().add(item, &ItemContainer::Tap);
    entry.addComponent<DOYU1>();  // no cross-promotion in family mode
    return item;
}

std::size_t MoreAppsListView::entryCount() const {
    // contentObject() is not const, so its fallback to this object is repeated here.
    const GameObject& list = content ? *content : gameObject();
    std::size_t count = 0;
    // An entry destroyed without being detached can still be a child until the frame ends, so it
    // is not counted.
    for (const auto& child : list.children())
        if (!child->isDestroyed()) ++count;
    return count;
}

PD_REFLECT(MoreAppsListView) {
    r.field("content", &MoreAppsListView::content)
        .property("entryCount", &MoreAppsListView::entryCount)
        .method("clear", &MoreAppsListView::clear);
}

}  // namespace pd

/*
 * Runs the wardrobe shop: previewing items on a model, buying and wearing them, and leaving for
 * the next or previous screen. Stuff_Fun handles a pick and remembers its category and index;
 * Select_Stuff and Buy_Stuff act on that remembered pair, so a pick has to come first. Ownership,
 * the worn item and the cash are kept in the progress store, and the labels are rewritten from
 * there. Missing scene objects are mostly skipped quietly, while a missing preview item or price
 * is logged.
 */
#include "game/screens/CharacterCustomization.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/store/ProgressStore.h"
#include "game/ads/AddsCalling.h"
#include "game/analytics/GoogleAnalytics.h"
#include "game/gameplay/Stuff_Checker.h"
#include "game/state/CashBalance.h"
#include "game/state/SceneNames.h"
#include "game/state/ScreenFlow.h"

namespace pd {

Ref<CharacterCustomization> CharacterCustomization::instance;

namespace {

// Positions of children inside CustomizationPanel. Reordering that panel in the scene means
// changing these numbers too.
constexpr std::size_t kSelectButton = 6;
constexpr std::size_t kBuyButton = 7;
constexpr std::size_t kPriceTag = 8;
constexpr std::size_t kCashDisplay = 9;

// The text is expected on the display's first child. The result is null when any link of that
// chain is missing, and callers then skip the write.
Text* textOf(GameObject* display) {
    GameObject* label = display ? display->child(0) : nullptr;
    return label ? label->getComponent<Text>() : nullptr;
}

// Item 2 of "Shirts" gives "ShirtsOwned2", where a stored 1 means owned. The bare category name is
// a separate key that holds the index of the worn item.
std::string ownedKey(const std::string& category, int item) { return category + "Owned" + std::to_string(item); }

}  // namespace

void CharacterCustomization::start() {
    instance = this;
    writeCash(cashImg.get());
    applyStoredVolume();
    if (GoogleAnalytics::instance) logScreenView("Character Customization");
    else Log::info("Google Analytics not working in Character Customization");
}

// The spellings must match exactly, since the same strings also name the preview holders and the
// store keys. Null marks a category that is not for sale; the pointer otherwise refers to this
// component's own list.
const std::vector<int>* CharacterCustomization::prices(const std::string& category) const {
    if (category == "Shirts") return &ShirtsPrices;
    if (category == "Pents") return &PentsPrices;
    if (category == "Tie") return &TiePrices;
    if (category == "Shoes") return &ShoesPrices;
    if (category == "Hats") return &HatsPrices;
    return nullptr;
}

GameObject* CharacterCustomization::panelChild(std::size_t index) const {
    return CustomizationPanel ? CustomizationPanel->child(index) : nullptr;
}

void CharacterCustomization::showPanelChild(std::size_t index, bool shown) const {
    if (GameObject* o = panelChild(index)) o->setActive(shown);
}

// Reads the balance from the store, so it has to be called after a change of cash to show it.
void CharacterCustomization::writeCash(GameObject* display) const {
    if (Text* text = textOf(display)) text->text = std::to_string(Engine::current().store().getInt("Cash"));
}

// `obj` serves as holder name, price category and store key prefix at once. The preview and the
// buttons are handled separately, so a missing holder is logged but the item can still be offered.
void CharacterCustomization::Stuff_Fun(int a, std::string obj) {
    GameObject* outfit = customizationObject ? customizationObject->child(1) : nullptr;
    GameObject* holder = outfit ? outfit->findChild(obj) : nullptr;
    if (holder) {
        // Everything in the holder is hidden first, so at most one item of the category shows. The
        // sign of `a` is tested before the cast, which would turn -1 into a huge index.
        for (const auto& item : holder->children()) item->setActive(false);
        if (GameObject* item = a >= 0 ? holder->child(static_cast<std::size_t>(a)) : nullptr) item->setActive(true);
        else Log::error("Wardrobe: the preview holder \"" + obj + "\" has no item " + std::to_string(a) + ".");
    } else {
        Log::error("Wardrobe: the preview model has no holder named \"" + obj + "\".");
    }
    // All three start hidden and the branches below show only what applies: select for an owned
    // item, buy with its price for one on sale, nothing otherwise.
    showPanelChild(kBuyButton, false);
    showPanelChild(kPriceTag, false);
    showPanelChild(kSelectButton, false);
    if (const std::vector<int>* list = prices(obj)) {
        // Ownership is tested before the price range, so an owned item can still be selected even
        // if the price list has no entry for it.
        if (Engine::current().store().getInt(ownedKey(obj, a)) == 1) {
            showPanelChild(kSelectButton, true);
        } else if (a < 0 || static_cast<std::size_t>(a) >= list->size()) {
            // A scene-authoring fault: an item the shop cannot price is not for sale.
            Log::error("Wardrobe: \"" + obj + "\" has no price for item " + std::to_string(a) + "; it is not offered.");
        } else {
            showPanelChild(kBuyButton, true);
            showPanelChild(kPriceTag, true);
            if (Text* price = textOf(panelChild(kPriceTag))) price->text = std::to_string((*list)[static_cast<std::size_t>(a)]);
        }
    }
    // Remembered even when the item was missing or had no price, which is why Buy_Stuff checks the
    // range again. The string is moved last because the code above still uses it.
    stuff_Index = a;
    stuff_name = std::move(obj);
}

void CharacterCustomization::Select_Stuff() {
    // Stores the index under the category name; categories without a price list are not written.
    // Ownership is not tested here, so this relies on the select button being shown for owned
    // items only.
    if (prices(stuff_name)) Engine::current().store().setInt(stuff_name, stuff_Index);
    showPanelChild(kSelectButton, false);
}

void CharacterCustomization::Buy_Stuff() {
    const std::vector<int>* list = prices(stuff_name);
    if (list && (stuff_Index < 0 || static_cast<std::size_t>(stuff_Index) >= list->size())) {
        Log::error("Wardrobe: \"" + stuff_name + "\" has no price for item " + std::to_string(stuff_Index) +
                   "; nothing bought.");
        // Dropping the list skips the purchase but still lets the cash display below be refreshed.
        list = nullptr;
    }
    if (list) {
        ProgressStore& store = Engine::current().store();
        int price = (*list)[static_cast<std::size_t>(stuff_Index)];
        // A balance equal to the price is enough.
        if (store.getInt("Cash") < price) {
            if (NotEnoughCashPanel) {
                NotEnoughCashPanel->setActive(true);
                if (GameObject* window = NotEnoughCashPanel->child(0))
                    if (GameObject* element = window->child(1)) element->setActive(true);
            }
        } else {
            // Buying also wears the item: the first write marks it as owned, the second makes it
            // the category's current choice.
            store.setInt(ownedKey(stuff_name, stuff_Index), 1);
            store.setInt(stuff_name, stuff_Index);
            addToCash(-price);
            showPanelChild(kBuyButton, false);
            showPanelChild(kPriceTag, false);
        }
    }
    // Done on each path, whether or not something was bought.
    writeCash(panelChild(kCashDisplay));
}

// Re-dressing from the store drops the preview of anything not bought or worn.
void CharacterCustomization::BackFromChildPanels() {
    if (!player) return;
    if (auto* outfit = player->getComponent<Stuff_Checker>()) outfit->WhenOnEnable();
    else Log::error("Wardrobe: the shop character " + player->path() + " carries no Stuff_Checker.");
}

void CharacterCustomization::FreeCash_Fun() {
    // Offline, the method ends here, with neither cash nor an ad.
    if (!Engine::current().platform().networkReachable()) return;
    addToCash(500);
    writeCash(cashImg.get());
    AddsCalling::Show_Rewarded_Ads();
}

void CharacterCustomization::RateUs() { AddsCalling::Show_Rating(); }

void CharacterCustomization::PlayGame() {
    if (loading) loading->setActive(true);
    // The load starts through now() after the delay, leaving the loading screen up in the
    // meantime; BackButton starts its load directly.
    invoke(&CharacterCustomization::now, 2.5f);
    AddsCalling::Show_Ads();
}

void CharacterCustomization::now() { startRoutine(Loading(scenes::kLevelSelection)); }

void CharacterCustomization::BackButton() {
    if (loading) loading->setActive(true);
    startRoutine(Loading(scenes::kModeSelection));
}

// The name is taken by value because the routine goes on after the method that started it has
// returned.
Routine CharacterCustomization::Loading(std::string levelName) {
    co_await loadInBackground(levelName, LoadingText, " %");
}

PD_REFLECT(CharacterCustomization) {
    r.field("CustomizationPanel", &CharacterCustomization::CustomizationPanel)
        .field("player", &CharacterCustomization::player)
        .field("customizationObject", &CharacterCustomization::customizationObject)
        .field("cashImg", &CharacterCustomization::cashImg)
        .field("NotEnoughCashPanel", &CharacterCustomization::NotEnoughCashPanel)
        .field("GiftStuff", &CharacterCustomization::GiftStuff)
        .field("ShirtsPrices", &CharacterCustomization::ShirtsPrices)
        .field("PentsPrices", &CharacterCustomization::PentsPrices)
        .field("TiePrices", &CharacterCustomization::TiePrices)
        .field("ShoesPrices", &CharacterCustomization::ShoesPrices)
        .field("HatsPrices", &CharacterCustomization::HatsPrices)
        .property("stuff_Index", &CharacterCustomization::pickedIndex)
        .property("stuff_name", &CharacterCustomization::pickedCategory)
        .field("loading", &CharacterCustomization::loading)
        .field("LoadingText", &CharacterCustomization::LoadingText)
        .method("Stuff_Fun", &CharacterCustomization::Stuff_Fun)
        .method("Select_Stuff", &CharacterCustomization::Select_Stuff)
        .method("Buy_Stuff", &CharacterCustomization::Buy_Stuff)
        .method("BackFromChildPanels", &CharacterCustomization::BackFromChildPanels)
        .method("BackButton", &CharacterCustomization::BackButton)
        .method("PlayGame", &CharacterCustomization::PlayGame)
        .method("now", &CharacterCustomization::now)
        .method("FreeCash_Fun", &CharacterCustomization::FreeCash_Fun)
        .method("RateUs", &CharacterCustomization::RateUs);
}

}  // namespace pd

/*
 * Switches on the child objects that match the outfit in the store. WhenOnEnable first hides the
 * items of all five categories, replaces a stored shirt or trousers index of 0 with 1, then shows
 * items by index; hats, ties and shoes also depend on the owned flags. Afterwards update looks at
 * which hats are active, not at the store, and toggles the bare-head hair to match.
 */
#include "game/gameplay/Stuff_Checker.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/store/ProgressStore.h"
#include "game/gameplay/Wardrobe.h"
#include "game/state/SceneNames.h"

namespace pd {

namespace {

void hideItems(const Ref<GameObject>& category) {
    if (!category) return;
    for (const auto& item : category->children()) item->setActive(false);
}

// Shows the item the store names; a stored index the model lacks is bad
// data from outside: logged, and the category stays bare.
void showItem(const Ref<GameObject>& category, const char* key, int index) {
    if (!category) return;
    // A negative index is caught before the cast, which would turn it into a huge unsigned value.
    GameObject* item = index >= 0 ? category->child(static_cast<std::size_t>(index)) : nullptr;
    if (!item) {
        Log::warningOnce(std::string("Stuff_Checker.") + key + std::to_string(index),
                         std::string("Stuff_Checker: stored \"") + key + "\" = " + std::to_string(index) +
                             " names no item of " + category->path() + "; nothing worn there.");
        return;
    }
    item->setActive(true);
}

bool inGameplayScene() {
    Scene* scene = Engine::current().scenes().activeScene();
    return scene && scene->name() == scenes::kGamePlayMain;
}

}  // namespace

void Stuff_Checker::onEnable() { WhenOnEnable(); }

void Stuff_Checker::WhenOnEnable() {
    ProgressStore& store = Engine::current().store();
    // showItem only switches items on, so without this pass the previous outfit would stay visible
    // together with the new one.
    for (const Ref<GameObject>* category : {&Shirts, &Pents, &Tie, &Shoes, &Hats}) hideItems(*category);

    // Shirt and trousers 0 are never worn: a 0 means the uniform, item 1.
    if (store.getInt("Shirts") == 0) store.setInt("Shirts", 1);
    if (store.getInt("Pents") == 0) store.setInt("Pents", 1);
    showItem(Shirts, "Shirts", store.getInt("Shirts"));
    showItem(Pents, "Pents", store.getInt("Pents"));

    // With any of hats 0 to 4 owned, the santa hat goes off in the gameplay scene; with none
    // owned, Winter mode puts it on there. In other scenes it is left untouched.
    if (wardrobe::ownsAny("Hats", 0, 4)) {
        showItem(Hats, "Hats", store.getInt("Hats"));
        if (inGameplayScene() && santaHat) santaHat->setActive(false);
    } else if (inGameplayScene() && store.getString("Mode") == "Winter" && santaHat) {
        santaHat->setActive(true);
    }
    if (wardrobe::ownsAny("Tie", 1, 4)) showItem(Tie, "Tie", store.getInt("Tie"));
    if (wardrobe::ownsAny("Shoes", 1, 4)) showItem(Shoes, "Shoes", store.getInt("Shoes"));
    // Item 0 needs no owned flag here. The tie must have been stored as 0, while for shoes a read
    // of 0 is enough.
    if (store.hasKey("Tie") && store.getInt("Tie") == 0) showItem(Tie, "Tie", 0);
    if (store.getInt("Shoes") == 0) showItem(Shoes, "Shoes", 0);
}

void Stuff_Checker::update() {
    if (!hair || !Hats) return;
    GameObject* bareHead = hair->child(1);
    if (!bareHead) return;
    bool hatOn = false;
    for (std::size_t i = 0; i < 4; ++i)
        if (GameObject* hat = Hats->child(i); hat && hat->activeSelf()) hatOn = true;
    bareHead->setActive(!hatOn);
}

PD_REFLECT(Stuff_Checker) {
    r.field("Shirts", &Stuff_Checker::Shirts)
        .field("Pents", &Stuff_Checker::Pents)
        .field("Tie", &Stuff_Checker::Tie)
        .field("Shoes", &Stuff_Checker::Shoes)
        .field("Hats", &Stuff_Checker::Hats)
        .field("hair", &Stuff_Checker::hair)
        .field("santaHat", &Stuff_Checker::santaHat)
        .method("WhenOnEnable", &Stuff_Checker::WhenOnEnable);
}

}  // namespace pd

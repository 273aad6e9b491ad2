#pragma once
// The wardrobe shop between the season choice and the level selection: pick
// an outfit piece to preview it, wear it when owned, buy it with cash.
// Ownership and the worn pieces live in the store under the same keys as the
// in-level wardrobe.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"

namespace pd {

class CharacterCustomization : public Component {
public:
    static Ref<CharacterCustomization> instance;

    // Children: 6 wear, 7 buy, 8 price tag (child 0 its text), 9 cash (child 0 its text).
    Ref<GameObject> CustomizationPanel;
    // The shop character; carries the outfit display.
    Ref<GameObject> player;
    // The preview model: child 1 holds a holder per category, one child per item.
    Ref<GameObject> customizationObject;
    Ref<GameObject> cashImg;  // child 0 is a cash text
    Ref<GameObject> NotEnoughCashPanel;
    std::vector<Ref<GameObject>> GiftStuff;
    std::vector<int> ShirtsPrices;
    std::vector<int> PentsPrices;
    std::vector<int> TiePrices;
    std::vector<int> ShoesPrices;
    std::vector<int> HatsPrices;
    std::shared_ptr<AsyncLoad> asynLoading;
    Ref<GameObject> loading;
    Ref<Text> LoadingText;

    void start() override;
    void Stuff_Fun(int a, std::string obj);
    void Select_Stuff();
    void Buy_Stuff();
    void BackFromChildPanels();
    void BackButton();
    void PlayGame();
    void now();
    void FreeCash_Fun();
    void RateUs();
    Routine Loading(std::string levelName);

    // The last pick; an empty name until the first one.
    int pickedIndex() const { return stuff_Index; }
    std::string pickedCategory() const { return stuff_name; }

private:
    // Null when `category` is none of the five.
    const std::vector<int>* prices(const std::string& category) const;
    GameObject* panelChild(std::size_t index) const;
    void showPanelChild(std::size_t index, bool shown) const;
    void writeCash(GameObject* display) const;

    int stuff_Index = 0;
    std::string stuff_name;
};

}  // namespace pd

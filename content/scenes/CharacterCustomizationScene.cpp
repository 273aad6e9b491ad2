#include <array>

#include "content/scenes/Scenes.h"
#include "content/screens/OutfitPalette.h"
#include "content/screens/ScreenText.h"
#include "content/ui/UiFactory.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/gameplay/Stuff_Checker.h"
#include "game/gameplay/Stuff_FuncWali.h"
#include "game/screens/CharacterCustomization.h"
#include "game/screens/ModelTurntable.h"
#include "game/screens/OutfitItemState.h"
#include "game/world/cameras/CamPosChecking.h"

namespace pd::content {
namespace {

struct Category {
    const char* name;   // holder name and store key
    const char* title;  // what the tab says
    Vec3 offset;        // where its pieces sit on the model
    Vec3 size;
    Shape shape;
};

const std::array<Category, 5> kCategories{{
    {"Shirts", "Shirts", {0, 1.2f, 0}, {0.56f, 0.6f, 0.32f}, Shape::Box},
    {"Pents", "Trousers", {0, 0.55f, 0}, {0.5f, 0.7f, 0.3f}, Shape::Box},
    {"Tie", "Ties", {0, 1.25f, -0.17f}, {0.08f, 0.42f, 0.02f}, Shape::Box},
    {"Shoes", "Shoes", {0, 0.07f, -0.03f}, {0.5f, 0.14f, 0.38f}, Shape::Box},
    {"Hats", "Hats", {0, 1.88f, 0}, {0.36f, 0.16f, 0.36f}, Shape::Cylinder},
}};

const Color kSkin(0.93f, 0.76f, 0.62f);

void shape(GameObject& o, Shape kind, Vec3 size, Color color, Vec3 offset = {}) {
    auto& r = o.addComponent<ShapeRenderer>();
    r.shape = kind;
    r.size = size;
    r.color = color;
    // The shift is kept in the renderer, not in the transform, so a piece's object stays at the
    // model's origin and turns with it around one axis.
    r.offset = offset;
}

// The shop character: child 0 the body, child 1 the outfit (a holder per
// category, an item per child), child 2 the head with its hair at child 1.
GameObject& buildModel(Scene& scene) {
    GameObject& model = scene.createRoot("Character");
    // Facing the shop camera, which looks north at it from the south; it
    // sways from there.
    model.transform().setEulerAngles({0, 180, 0});
    model.addComponent<ModelTurntable>();
    shape(model.createChild("Body"), Shape::Capsule, {0.46f, 1.5f, 0.28f}, kSkin, {0, 0.9f, 0});
    GameObject& outfit = model.createChild("Outfit");
    for (const Category& c : kCategories) {
        GameObject& holder = outfit.createChild(c.name);
        const std::array<Color, 5>& colours = outfitColours(c.name);
        for (std::size_t i = 0; i < colours.size(); ++i) {
            GameObject& item = holder.createChild("Item" + std::to_string(i));
            shape(item, c.shape, c.size, colours[i], c.offset);
            item.setActive(false);
        }
    }
    GameObject& head = model.createChild("Hair");
    shape(head.createChild("Head"), Shape::Sphere, {0.3f, 0.32f, 0.3f}, kSkin, {0, 1.7f, 0});
    shape(head.createChild("Hair"), Shape::Box, {0.31f, 0.08f, 0.31f}, Color(0.2f, 0.12f, 0.05f), {0, 1.84f, 0});
    // Dresses the model from the store whenever it comes on screen.
    auto& outfitDisplay = model.addComponent<Stuff_Checker>();
    outfitDisplay.Shirts = outfit.findChild("Shirts");
    outfitDisplay.Pents = outfit.findChild("Pents");
    outfitDisplay.Tie = outfit.findChild("Tie");
    outfitDisplay.Shoes = outfit.findChild("Shoes");
    outfitDisplay.Hats = outfit.findChild("Hats");
    outfitDisplay.hair = &head;
    return model;
}

// A category's item buttons and its way back to the tabs.
GameObject& itemPanel(GameObject& panel, GameObject& tabs, CharacterCustomization& shop, const Category& c,
                      const std::vector<int>& prices) {
    // Above the screen's own back button in the corner.
    GameObject& items = ui::box(panel, std::string(c.name) + "Panel", ui::kLeft, {190, 10}, {340, 500},
                                Color(0.1f, 0.12f, 0.2f, 0.9f));
    localizedText(items, "Title", c.title, ui::kTop, {-20, -40}, {220, 50}, 32);
    for (int i = 0; i < 5; ++i) {
        Button& b = ui::button(items, "Item" + std::to_string(i), std::to_string(i + 1), ui::kTop,
                               {0, -105.0f - 78.0f * static_cast<float>(i)}, {260, 66},
                               outfitColours(c.name)[static_cast<std::size_t>(i)]);
        auto& item = b.gameObject().addComponent<Stuff_FuncWali>();
        item.a = i;
        item.obj = c.name;
        // The number on the left, the price or owned / worn on the right.
        GameObject& number = *b.gameObject().findChild("Text");
        number.getComponent<RectTransform>()->place(ui::kLeft, {40, 0}, {60, 60});
        if (theme::isLightFace(b.gameObject().getComponent<Image>()->color)) number.getComponent<Text>()->color = theme::kDarkInk;
        auto& state = b.gameObject().addComponent<OutfitItemState>();
        state.category = c.name;
        state.index = i;
        state.price = prices[static_cast<std::size_t>(i)];
        state.label = &ui::text(b.gameObject(), "State", "", ui::kRight, {-80, 0}, {150, 56}, theme::kSmall + 2);
        state.label->alignment = TextAlignment::Right;
        b.onClick.persistent().add(state, &OutfitItemState::Pick);
        b.onClick.persistent().add(item, &Stuff_FuncWali::Stuff_Finaly);
    }
    // Closing the category is a cross in its corner, so it never reads as a
    // second way back from the screen.
    Button& back = ui::button(items, "BackButton", "", ui::kTopRight, {-32, -32}, {52, 52}, theme::kSecondary);
    ui::text(back.gameObject(), "Icon", theme::icon::kClose, ui::kCenter, {}, {44, 44}, 36).font = TextFont::Icon;
    back.onClick.persistent().add(shop, &CharacterCustomization::BackFromChildPanels);
    back.onClick.persistent().addSetActive(items, false);
    back.onClick.persistent().addSetActive(tabs, true);
    items.setActive(false);
    return items;
}

// The shop camera glides to the framing of the page that is open: child 0
// the camera, child 2 one anchor per page of the outfit panel (the tabs, then
// the five categories in their order). The camera keeps its heading, so each
// anchor's height is the part of the model it frames.
GameObject& buildCameraRig(Scene& scene) {
    GameObject& rig = scene.createRoot("ShopCameraRig");
    GameObject& camera = rig.createChild("ShopCamera");
    camera.transform().setPosition({0, 1.1f, -3.4f});
    camera.transform().lookAt({0, 1.0f, 0});
    camera.addComponent<CamPosChecking>();
    rig.createChild("Spare");
    GameObject& anchors = rig.createChild("PageAnchors");
    struct Framing { const char* page; Vec3 at; };
    const Framing framings[] = {{"Categories", {0, 1.1f, -3.4f}}, {"Shirts", {0, 1.2f, -2.0f}},
                                {"Pents", {0, 0.6f, -1.9f}},      {"Tie", {0, 1.3f, -1.7f}},
                                {"Shoes", {0, 0.15f, -1.7f}},     {"Hats", {0, 1.75f, -1.8f}}};
    for (const Framing& f : framings) anchors.createChild(f.page).transform().setPosition(f.at);
    return camera;
}

}  // namespace

void buildCharacterCustomizationBackdrop(Scene& scene) {
    GameObject& backdrop = ui::canvas(scene, "Backdrop", -1);
    ui::panel(backdrop, "Room", Color(0.35f, 0.3f, 0.28f));

    GameObject& camera = buildCameraRig(scene);
    camera.addComponent<Camera>().background = Color(0.35f, 0.3f, 0.28f);
    GameObject& light = scene.createRoot("Light");
    light.transform().setEulerAngles({40, 30, 0});
    light.addComponent<Light>();
    buildModel(scene);
}

void buildCharacterCustomizationInterface(Scene& scene) {
    GameObject& canvas = ui::canvas(scene, "Canvas");
    auto& shop = scene.createRoot("CustomizationManager").addComponent<CharacterCustomization>();
    GameObject* model = scene.findRoot("Character");
    shop.player = model;
    shop.customizationObject = model;
    shop.ShirtsPrices = {0, 0, 300, 600, 900};
    shop.PentsPrices = {0, 0, 300, 600, 900};
    shop.TiePrices = {0, 200, 400, 600, 800};
    shop.ShoesPrices = {0, 250, 500, 750, 1000};
    shop.HatsPrices = {300, 450, 600, 750, 900};

    // Children 0 the category tabs, 1 to 5 the category panels, 6 wear,
    // 7 buy, 8 the price tag, 9 the cash display.
    GameObject& panel = ui::group(canvas, "CustomizationPanel");
    panel.getComponent<RectTransform>()->stretch();
    // The page's title heads the left column, where the model never reaches.
    localizedText(canvas, "Title", "Wardrobe", ui::kTopLeft, {190, -50}, {340, 60}, 44);
    GameObject& tabs = ui::group(panel, "Categories", ui::kLeft, {190, 10}, {340, 500});
    std::array<GameObject*, 5> itemPanels{};
    const std::vector<int>* prices[] = {&shop.ShirtsPrices, &shop.PentsPrices, &shop.TiePrices, &shop.ShoesPrices,
                                        &shop.HatsPrices};
    for (std::size_t i = 0; i < kCategories.size(); ++i)
        itemPanels[i] = &itemPanel(panel, tabs, shop, kCategories[i], *prices[i]);
    Button& wear = localizedButton(panel, "SelectButton", "Wear", ui::kBottom, {0, 170}, {240, 80},
                                   Color(0.2f, 0.55f, 0.3f));
    wear.onClick.persistent().add(shop, &CharacterCustomization::Select_Stuff);
    Button& buy = localizedButton(panel, "BuyButton", "Buy", ui::kBottom, {0, 170}, {240, 80},
                                  Color(0.85f, 0.55f, 0.1f));
    buy.onClick.persistent().add(shop, &CharacterCustomization::Buy_Stuff);
    GameObject& tag = ui::box(panel, "PriceTag", ui::kBottom, {0, 260}, {240, 60}, Color(0.1f, 0.1f, 0.1f, 0.8f));
    ui::text(tag, "PriceText", "0", ui::kCenter, {}, {220, 56}, 32, Color(1.0f, 0.85f, 0.2f));
    // The balance as the scene opens; the shop rewrites it after each change.
    GameObject& cash = ui::box(panel, "CashDisplay", ui::kTopRight, {-170, -60}, {300, 80}, Color(0.1f, 0.15f, 0.25f));
    ui::text(cash, "CashText", std::to_string(Engine::current().store().getInt("Cash")), ui::kRight, {-80, 0},
             {150, 60}, 32, Color(1.0f, 0.85f, 0.2f)).motion = Text::Motion::CountUp;
    ui::coinIcon(cash, ui::kRight, {-165, 0});
    localizedText(cash, "Label", "Cash", ui::kLeft, {60, 0}, {110, 60}, 26);
    wear.gameObject().setActive(false);
    buy.gameObject().setActive(false);
    tag.setActive(false);
    for (std::size_t i = 0; i < kCategories.size(); ++i) {
        // Leaving a category also drops its offer.
        SceneEvent& back = itemPanels[i]->findChild("BackButton")->getComponent<Button>()->onClick.persistent();
        back.addSetActive(wear.gameObject(), false);
        back.addSetActive(buy.gameObject(), false);
        back.addSetActive(tag, false);
        Button& tab = localizedButton(tabs, std::string(kCategories[i].name) + "Tab", kCategories[i].title, ui::kTop,
                                      {0, -60.0f - 95.0f * static_cast<float>(i)}, {300, 80});
        tab.onClick.persistent().addSetActive(*itemPanels[i], true);
        tab.onClick.persistent().addSetActive(tabs, false);
    }
    shop.CustomizationPanel = &panel;
    shop.cashImg = &cash;
    if (GameObject* rig = scene.findRoot("ShopCameraRig"))
        if (auto* framing = rig->child(0)->getComponent<CamPosChecking>()) framing->CustomizationPanel = &panel;

    localizedButton(canvas, "FreeCashButton", "Free Cash", ui::kTopRight, {-170, -150}, {260, 80},
                    Color(0.85f, 0.55f, 0.1f))
        .onClick.persistent().add(shop, &CharacterCustomization::FreeCash_Fun);
    localizedButton(canvas, "RateButton", "Rate Us", ui::kBottom, {0, 70}, {240, 80})
        .onClick.persistent().add(shop, &CharacterCustomization::RateUs);
    localizedButton(canvas, "PlayButton", "Play", ui::kBottomRight, {-150, 70}, {240, 90})
        .onClick.persistent().add(shop, &CharacterCustomization::PlayGame);
    localizedButton(canvas, "BackButton", "Back", ui::kBottomLeft, {130, 70}, {200, 80})
        .onClick.persistent().add(shop, &CharacterCustomization::BackButton);

    GameObject& shortOfCash = promptPanel(canvas, "NotEnoughCashPanel", {620, 300});
    GameObject& window = *shortOfCash.findChild("Window");
    localizedText(window, "Message", "Not enough cash!", ui::kTop, {0, -80}, {560, 60}, 36);
    localizedButton(window, "OkButton", "OK", ui::kBottom, {0, 70}, {200, 80}).onClick.persistent().addSetActive(shortOfCash, false);
    shop.NotEnoughCashPanel = &shortOfCash;

    ui::LoadingPanel loading = localizedLoadingPanel(canvas);
    shop.loading = loading.panel;
    shop.LoadingText = loading.text;
}

}  // namespace pd::content

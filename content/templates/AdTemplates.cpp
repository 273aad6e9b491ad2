// The ad subsystem's resource templates. The code fixes only the names and
// child indices it touches (see the comments); the rest is this game's look.

#include "content/scenes/SceneHooks.h"
#include "content/screens/ScreenText.h"
#include "content/ui/UiFactory.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AddsCalling.h"
#include "game/ads/AdmobScript.h"
#include "game/ads/BigImageController.h"
#include "game/ads/DOYU.h"
#include "game/ads/GoAwayAtEscapeKey.h"
#include "game/state/load.h"

namespace pd::content {

namespace {

constexpr int kInterfaceLayer = 5;
const Color kPromoBlue(0.1f, 0.3f, 0.6f, 0.95f);

void makeCanvas(GameObject& root, int sortOrder) {
    root.setLayer(kInterfaceLayer);
    root.addComponent<Canvas>().sortOrder = sortOrder;
    root.addComponent<RectTransform>().stretch();
}

// The ad driver. Its six hooks are left unwired: nothing in this game
// listens to them.
void buildAdmob(GameObject& root) { root.addComponent<AdmobScript>(); }

// The in-house banner: child 0 the strip (its child 0 the strip's content),
// child 1 a further element revealed once per launch.
void buildBan(GameObject& root) {
    makeCanvas(root, 2);
    GameObject& strip = ui::group(root, "Strip", ui::kTop, {0, -30}, {320, 50});
    strip.setActive(false);
    Button& more = localizedButton(strip, "MoreGames", "More games from us", ui::kCenter, {}, {320, 50}, kPromoBlue);
    more.onClick.persistent().add([] { AddsCalling::More_Games(); }, "AddsCalling.More_Games");
    GameObject& extra = ui::box(root, "Extra", ui::kTop, {230, -30}, {120, 50}, Color(0.9f, 0.3f, 0.2f));
    localizedText(extra, "Text", "New!", ui::kCenter, {}, {120, 50}, 24);
    extra.setActive(false);
    root.addComponent<DOYU>();
    root.addComponent<GoAwayAtEscapeKey>();
}

// The big promotion image: its visible part is the element at 0 -> 0 -> 0.
void buildBig(GameObject& root) {
    makeCanvas(root, 10);
    GameObject& frame = ui::group(root, "Frame");
    GameObject& holder = ui::group(frame, "Holder");
    GameObject& image = ui::box(holder, "Big Image", ui::kCenter, {}, {760, 440}, kPromoBlue);
    localizedText(image, "Title", "Try our other police games!", ui::kCenter, {0, 40}, {700, 80}, 40);
    Button& close = localizedButton(image, "CloseButton", "Close", ui::kTopRight, {-80, -40}, {140, 60});
    close.onClick.persistent().addSetActive(image, false);
    image.addComponent<BigImageController>();
    image.setActive(false);
}

// The in-house panels: the object "2" holds three panels, the third one the
// stand-in for the panel banner; "IH_Complete" is the finished-panel set
// the big image may bring up (its children 1 and 3).
void buildInhouseAds(GameObject& root) {
    makeCanvas(root, 8);
    GameObject& two = ui::group(root, "2");
    // Each card: its game's picture on the left, the words on the right.
    struct Card { const char* title; const char* picture; };
    const Card cards[] = {{"Police Chase 3D", "moreapps/icon_0.png"},
                          {"City Patrol", "moreapps/icon_1.png"},
                          {"Our newest game", "moreapps/icon_2.png"}};
    for (int i = 0; i < 3; ++i) {
        // Two cards down the right-hand side between the free-cash button
        // and the more-apps list; the panel banner's stand-in left of centre.
        Vec2 anchor = i == 2 ? ui::kBottomLeft : ui::kRight;
        Vec2 position = i == 2 ? Vec2{170, 195} : Vec2{-190, i == 0 ? 75.0f : -95.0f};
        Vec2 size = i == 2 ? Vec2{300, 170} : Vec2{340, 150};
        GameObject& panel = ui::box(two, "InHouse" + std::to_string(i), anchor, position, size, kPromoBlue);
        float picture = size.y - 50.0f;
        ui::image(panel, "Picture", cards[i].picture, ui::kLeft, {20.0f + picture * 0.5f, 0}, {picture, picture},
                  Color::white())
            .raycastTarget = false;
        float words = size.x - picture - 50.0f;
        localizedText(panel, "Title", cards[i].title, ui::kRight, {-15.0f - words * 0.5f, 0}, {words, 90}, 26);
        panel.setActive(false);
    }
    GameObject& complete = ui::group(root, "IH_Complete");
    ui::group(complete, "Anchor");
    GameObject& done = ui::box(complete, "Complete", ui::kCenter, {}, {500, 300}, kPromoBlue);
    localizedText(done, "Title", "Thanks for playing our games!", ui::kCenter, {}, {480, 80}, 30);
    done.setActive(false);
    ui::group(complete, "Icon");
    GameObject& shade = ui::box(complete, "Shade", ui::kCenter, {}, {1280, 720}, Color(0, 0, 0, 0.4f));
    shade.setActive(false);
}

// The second ad network's holder of the Amazon build: that network is not
// part of this game, so the holder stays empty.
void buildAdC(GameObject& root) { root.setLayer(kInterfaceLayer); }

// A short "loading ad" note that removes itself after a few seconds: it
// sits just above the more-apps page, whose slot is waiting for its entry,
// and below the prompts and the big promotion image.
void buildAdLoad(GameObject& root) {
    makeCanvas(root, 9);
    // A clear gap above the page, so it never reads as lying on its entry.
    GameObject& overlay = ui::box(root, "Overlay", ui::kBottomRight, {-275, 190}, {220, 40}, Color(0, 0, 0, 0.6f));
    localizedText(overlay, "Text", "Loading ad...", ui::kCenter, {}, {220, 40}, 22);
    overlay.addComponent<load>();
}

}  // namespace

void registerAdTemplates(Engine& engine) {
    Templates& templates = engine.templates();
    templates.add("Admob", buildAdmob);
    templates.add("Ban", buildBan);
    templates.add("Big", buildBig);
    templates.add("Inhouse_Ads", buildInhouseAds);
    templates.add("AdC", buildAdC);
    templates.add("AdLoad", buildAdLoad);
}

}  // namespace pd::content

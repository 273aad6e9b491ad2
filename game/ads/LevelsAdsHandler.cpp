/*
 * Takes a level-list slot out of its scroll list and puts it back at its old index once its ad
 * entry is there. While the slot still has its parent, awake records the list, the probe and the
 * index; start then detaches the slot and begins a routine that checks the probe once a frame. The
 * return also blanks the loading note.
 */
#include "game/ads/LevelsAdsHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/ui/Graphic.h"
#include "game/ads/AdSceneQueries.h"

namespace pd {

void LevelsAdsHandler::awake() {
    adscene::setFlag("IHBR", 0);
    loadingNote_ = Engine::current().templates().instantiate("AdLoad");
    GameObject& slot = gameObject();
    m_ScrollRect = slot.parent() ? slot.parent()->getComponentInParent<ScrollList>() : nullptr;
    m_ScrollViewAdd = slot.getComponentInChildren<ScrollViewAdd>();
    // Must be read before start detaches the slot: the fourth sibling stores 3 and later goes back
    // to 3.
    c = static_cast<int>(slot.siblingIndex());
}

void LevelsAdsHandler::start() {
    gameObject().setParent(nullptr, false);
    if (!m_ScrollViewAdd)
        Log::warning("LevelsAdsHandler on " + gameObject().path() +
                     " has no ScrollViewAdd below it; the slot stays out of its list.");
    startRoutine(AdsLoadCheck());
}

Routine LevelsAdsHandler::AdsLoadCheck() {
    while (!m_ScrollViewAdd || !m_ScrollViewAdd->AdLoaded) co_await nextFrame();
    ReturnToList();
}

void LevelsAdsHandler::ReturnToList() {
    GameObject* content = m_ScrollRect ? m_ScrollRect->content() : nullptr;
    // Without a content object the slot stays detached and the note is left as it is.
    if (!content) {
        Log::warning("LevelsAdsHandler on " + gameObject().path() + " has no scroll list to return to.");
        return;
    }
    GameObject& slot = gameObject();
    slot.setParent(content, false);
    // A negative index becomes 0 first, since the cast would turn -1 into a huge one.
    adscene::placeAtSiblingIndex(slot, static_cast<std::size_t>(c < 0 ? 0 : c));
    slot.transform().localScale = Vec3::one();
    hideLoadingNote();
}

void LevelsAdsHandler::hideLoadingNote() {
    // Its pictures and words go; the object stays for the rest of its life.
    std::vector<GameObject*> open;
    if (GameObject* note = loadingNote_.get()) open.push_back(note);
    // Walks the note's whole tree with a stack; a null note leaves it empty, so nothing happens.
    while (!open.empty()) {
        GameObject* o = open.back();
        open.pop_back();
        for (const auto& component : o->components())
            if (auto* graphic = dynamic_cast<Graphic*>(component.get())) graphic->setEnabled(false);
        for (const auto& child : o->children()) open.push_back(child.get());
    }
}

PD_REFLECT(LevelsAdsHandler) {
    r.field("m_ScrollRect", &LevelsAdsHandler::m_ScrollRect)
        .field("m_ScrollViewAdd", &LevelsAdsHandler::m_ScrollViewAdd)
        .field("c", &LevelsAdsHandler::c);
}

}  // namespace pd

#pragma once
// A level-list ad slot: out of its list until its in-house item has
// arrived, then back at the place it had. The "Loading ad..." note it puts
// up stops showing once the item is there (the note itself lives out its
// few seconds).

#include "engine/core/Component.h"
#include "engine/ui/ScrollList.h"
#include "game/ads/ScrollViewAdd.h"

namespace pd {

class LevelsAdsHandler : public Component {
public:
    Ref<ScrollList> m_ScrollRect;
    Ref<ScrollViewAdd> m_ScrollViewAdd;
    int c = 0;

    void awake() override;
    // Leaves the list here rather than in awake: the engine is still walking
    // the list's children while their awakes run.
    void start() override;
    Routine AdsLoadCheck();

private:
    void ReturnToList();
    void hideLoadingNote();
    Ref<GameObject> loadingNote_;
};

}  // namespace pd

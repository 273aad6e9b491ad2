#pragma once
// Walks the fleeing thief along the children of `waypoints`, one marker per
// contact, and hands him to the TheifLoose cutscene from the third on.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pd {

class NavMeshAgent;

class FollowWays : public Component {
public:
    Ref<GameObject> waypoints;
    Ref<GameObject> target;

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

    int currentIndex() const { return index; }

private:
    int index = 0;
    Ref<NavMeshAgent> nav;
};

}  // namespace pd

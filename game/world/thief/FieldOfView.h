#pragma once
// The thief's eyes and legs. Five times a second it looks for targets in a
// view cone that obstacles can block; seeing one, it runs after it at 7;
// losing it, it stands and gives up after `LostTime`. Waypoint markers on
// its way make it pause and walk on.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vec.h"

namespace pd {

class Animator;
class Collider;
class NavMeshAgent;

class FieldOfView : public Component {
public:
    float viewRadius = 0.0f;
    float viewAngle = 0.0f;  // full width of the cone, degrees
    std::uint32_t targetMask = 0;
    std::uint32_t obstacleMask = 0;
    Ref<NavMeshAgent> nav;
    Ref<Animator> anim;
    std::vector<Ref<GameObject>> visibleTargets;
    Ref<GameObject> Target;
    Ref<Collider> colObj;  // the waypoint collider touched last
    Ref<GameObject> PlayerTarget;
    float LostTime = 5.0f;
    bool Lost = false;
    bool detect = false;

    // Before the first update; the first scan comes 0.2 s later.
    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

    // A horizontal unit vector, 0 degrees along +Z and 90 along +X; a local
    // angle is measured from the character's heading. For drawing the cone.
    Vec3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;
    void Re_Target();

private:
    Routine FindTargetsWithDelay(float delay);
    void FindVisibleTargets();
    Routine LostTarget();
    void Re_Enable_Col();
    void setSpeed(float speed);
    void setBool(const char* name, bool value);
};

}  // namespace pd

#pragma once
// Walks the player: w/a/s/d (letter keys go by their lower-case names) or the arrow keys, the "Horizontal"/"Vertical"
// axes or the on-screen stick move it relative to the view, Left Shift or
// the run button make it run. Movement goes through the player's rigid body
// so solid colliders stop it.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vec.h"
#include "engine/ui/TouchStick.h"

namespace pd {

class PlayerMovement : public Component {
public:
    float walkSpeed = 3.0f;  // metres per second
    float runSpeed = 6.5f;
    Ref<GameObject> view;    // movement is relative to this object's heading (the camera rig)
    Ref<TouchStick> stick;   // the on-screen stick
    bool running = false;    // the run button's state

    void fixedUpdate() override;

    // The run button toggles running.
    void ToggleRun();
    bool moving() const { return moving_; }

    // The view came round by itself (behind a walk) by these degrees. Until
    // the keys or the stick change, the walk leaves such turns out: a held
    // key keeps its world direction, so the view's turn never steers the
    // walk that turns the view. A turn the player makes (a drag) still does.
    void viewTurnedAutomatically(float degrees);
    // The flat heading the keys walk by this step.
    Vec3 basisForward() const;

private:
    Vec2 heldInput_;
    float automaticTurn_ = 0.0f;  // degrees since the input last changed
    bool moving_ = false;
    bool wasMoving_ = false;
    bool wasRunning_ = false;
};

}  // namespace pd

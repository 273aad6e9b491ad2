/*
 * Pans its object sideways after each frame's updates, easing dir toward the wanted direction
 * before moving by it.
 */
#include "game/world/cameras/move_camera.h"

#include "engine/core/Engine.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/math/Mathf.h"

namespace pd {

void move_camera::lateUpdate() {
    Engine& engine = Engine::current();
    const Input& input = engine.input();
    if (input.keyDown("Q")) dontTouchButtons = !dontTouchButtons;

    float wanted = 0.0f;
    // The automatic pan wins over the arrow keys while it is on.
    if (dontTouchButtons)
        wanted = 1.0f;
    else if (input.key("Left"))
        wanted = -1.0f;
    else if (input.key("Right"))
        wanted = 1.0f;

    const float deltaTime = engine.time().deltaTime();
    // At the default DragSpeed of 2, going from rest to full speed takes half a second and a full
    // reversal takes one second.
    dir = mathf::moveTowards(dir, wanted, deltaTime * DragSpeed);
    // A positive direction moves left: the pan follows the scenery, not the view.
    const Vec3 worldLeft{-1, 0, 0};
    float boost = input.key("Left Shift") ? 3.0f : 1.0f;
    transform().translate(worldLeft * (dir * boost * deltaTime * Speed));
}

PD_REFLECT(move_camera) {
    r.field("Speed", &move_camera::Speed)
        .field("DragSpeed", &move_camera::DragSpeed)
        .field("dir", &move_camera::dir)
        .field("dontTouchButtons", &move_camera::dontTouchButtons);
}

}  // namespace pd

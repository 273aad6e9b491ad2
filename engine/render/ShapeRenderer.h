#pragma once
// A simple solid shape drawn with the object's transform: the world of the
// game is boxes, spheres, capsules, cylinders and planes with colours.

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"

namespace pd {

enum class Shape { Box, Sphere, Capsule, Cylinder, Plane, Quad };

class ShapeRenderer : public Component {
public:
    Shape shape = Shape::Box;
    Color color = Color::white();
    Vec3 size = Vec3::one();   // local size before the transform's scale
    Vec3 offset;               // local offset from the object's origin
    bool castShadow = true;
    bool emissive = false;     // lamps, car lights: drawn without shading
};

}  // namespace pd

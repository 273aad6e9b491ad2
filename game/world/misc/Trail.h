#pragma once
// A row of arrow sprites on the ground turned into a running light: a
// dimming wave walks the sprites one every `Speed` seconds, and when it
// reaches sprite `NextRound` a lighting wave starts behind it, which in turn
// starts the next dimming wave at the same sprite. Trails of `NextRound`
// sprites or fewer dim once and stay dim.

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace pd {

class SpriteRenderer;

class Trail : public Component {
public:
    std::vector<Ref<SpriteRenderer>> Pair;  // filled at start, hierarchy order
    Color MainColor = Color::white();      // lit
    Color Alpha = Color::clear();          // dimmed
    float Speed = 0.5f;                    // seconds between neighbours
    int NextRound = 8;

    void start() override;

    // Reflection views of the colours.
    std::vector<float> mainColorValues() const { return {MainColor.r, MainColor.g, MainColor.b, MainColor.a}; }
    std::vector<float> alphaValues() const { return {Alpha.r, Alpha.g, Alpha.b, Alpha.a}; }

private:
    Routine Wave(bool lighting, float delay);
};

}  // namespace pd

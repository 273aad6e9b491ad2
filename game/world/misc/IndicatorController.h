#pragma once
// Puts an off-screen arrow on `t` for as long as this component is enabled
// on an active object: switching the object off takes the arrow away.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pd {

// Style index handed to the level's off-screen indicator; the look of each
// style is the indicator's configuration in the scene.
enum class IndicatorType : std::int32_t {
    Normal = 0,
    Other = 1,
    other1 = 2,
    other2 = 3,
    other3 = 4,
    other4 = 5,
};

class IndicatorController : public Component {
public:
    Ref<GameObject> t;
    IndicatorType type = IndicatorType::Normal;

    void onEnable() override;
    void onDisable() override;

    void ShowIndicator(Ref<GameObject> obj);
    void Remove(Ref<GameObject> obj);
};

}  // namespace pd

#pragma once
// Marks the object that carries the Firebase reporters; no behaviour.

#include "engine/core/Component.h"

namespace pd {

class firebaseAnalytics : public Component {};

}  // namespace pd

#pragma once
// Marks where a native ad would go; it has no behaviour of its own.

#include "engine/core/Component.h"

namespace pd {

class AdmobNative : public Component {};

}  // namespace pd

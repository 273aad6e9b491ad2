#pragma once
// Animation state as named bool parameters ("IsRun", "Holding", "up"). The
// renderer picks simple poses from them; tests read them.

#include <map>
#include <string>

#include "engine/core/Component.h"

namespace pd {

class Animator : public Component {
public:
    void setBool(const std::string& name, bool value) { bools_[name] = value; }
    bool getBool(const std::string& name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }
    void setFloat(const std::string& name, float value) { floats_[name] = value; }
    float getFloat(const std::string& name) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? 0.0f : it->second;
    }
    const std::map<std::string, bool>& bools() const { return bools_; }

private:
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
};

}  // namespace pd

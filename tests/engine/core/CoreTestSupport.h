#pragma once
// A component that writes each callback it receives into a shared journal,
// so a test can read the order of events as a list of strings.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace pd::testing {

using Journal = std::vector<std::string>;

class Recorder : public Component {
public:
    Recorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixed"); }
    void lateUpdate() override { note("late"); }
    void onGUI() override { note("gui"); }
    void onDestroy() override { note("destroy"); }
    void Ping() { note("ping"); }
    void note(const std::string& what) { journal_.push_back(label_ + ":" + what); }

private:
    Journal& journal_;
    std::string label_;
};

inline void stepFrames(Engine& engine, int frames, double dt = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i) engine.step(dt);
}

// Entries of the journal that start with `prefix`.
inline Journal filtered(const Journal& journal, const std::string& prefix) {
    Journal out;
    for (const auto& e : journal)
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

}  // namespace pd::testing

#pragma once
// An ordered list of parameterless calls, bound when a scene is built. A
// call whose target is gone is skipped, so a scene may wire objects that do
// not outlive it.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace pd {

class GameObject;

class SceneEvent {
public:
    // A member function of a live component.
    template <class C>
    void add(C& target, void (C::*method)()) {
        C* raw = &target;
        entries_.push_back({Ref<Object>(static_cast<Object*>(raw)), true, [raw, method] { (raw->*method)(); }, ""});
    }
    // Any call guarded by a target's liveness (a handler with an argument).
    void add(Object& target, std::function<void()> call, std::string label = {});
    // Switches an object on or off, as scenes often wire.
    void addSetActive(GameObject& target, bool active);
    // A free callable with no target (tests, builders).
    void add(std::function<void()> call, std::string label = {});

    // Runs the calls in order, on a copy, so listeners added by a call wait
    // for the next invocation.
    void invoke() const;
    void clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Ref<Object> target;
        bool hasTarget;
        std::function<void()> call;
        std::string label;
    };
    std::vector<Entry> entries_;
};

// A button's click event: listeners set by the scene stay apart from those
// added at run time, so removing the run-time listeners is exact.
class ClickEvent {
public:
    SceneEvent& persistent() { return persistent_; }
    const SceneEvent& persistent() const { return persistent_; }
    template <class C>
    void addListener(C& target, void (C::*method)()) { runtime_.add(target, method); }
    void addListener(std::function<void()> call) { runtime_.add(std::move(call)); }
    void removeAllListeners() { runtime_.clear(); }
    std::size_t runtimeListenerCount() const { return runtime_.size(); }
    void invoke() const {
        persistent_.invoke();
        runtime_.invoke();
    }

private:
    SceneEvent persistent_;
    SceneEvent runtime_;
};

}  // namespace pd

#pragma once
// Frame clock. deltaTime is the unscaled frame time times timeScale; delayed
// calls and routine waits run on the scaled clock.

#include <cstdint>

namespace pd {

class Time {
public:
    static constexpr double kFixedDeltaTime = 0.02;  // physics at 50 Hz

    float deltaTime() const { return static_cast<float>(deltaTime_); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
    float fixedDeltaTime() const { return static_cast<float>(kFixedDeltaTime); }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double fixedTime() const { return fixedTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    std::uint64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

private:
    friend class Engine;
    double deltaTime_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    float timeScale_ = 1.0f;
    std::uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace pd

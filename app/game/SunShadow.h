#pragma once
// The sun's shadow map: a depth texture the casters are drawn into from the
// sun each frame, then read with hardware depth comparison and linear
// filtering by every lit shader. Where the GL cannot make one, the world is
// drawn without it (the soft blob shadows stay).

#include <string>

#include "app/game/Mat4.h"
#include "app/game/ShaderProgram.h"

namespace pd {

class PartBatch;

class SunShadow {
public:
    static constexpr int kMapSize = 1024;
    // The texture unit the world's shaders read the map from (the interface keeps 0).
    static constexpr int kUnit = 1;

    SunShadow() = default;
    ~SunShadow();
    SunShadow(const SunShadow&) = delete;
    SunShadow& operator=(const SunShadow&) = delete;

    // False with the reason when the map cannot be made; the renderer goes on without it.
    bool create(std::string& error);
    bool ready() const { return framebuffer_ != 0; }

    // Binds the map as the target, cleared; what was bound comes back at end().
    void begin(const Mat4& lightViewProjection);
    // The batch's triangles from `firstIndex` on, `count` of them, already uploaded.
    void drawBatch(const PartBatch& batch, int firstIndex, int count);
    void end();
    void bindForReading() const;

private:
    unsigned framebuffer_ = 0, texture_ = 0;
    int previousFramebuffer_ = 0, previousViewport_[4] = {};
    ShaderProgram depth_;
    int viewProjection_ = -1;
};

}  // namespace pd

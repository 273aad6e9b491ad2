#pragma once
// Many small opaque parts (people, cars, furniture) drawn in one call: each
// part's unit mesh is placed on the CPU into one vertex stream with its
// colour, rebuilt every frame. A software renderer pays per draw call far
// more than per vertex, and a town's worth of models is thousands of parts.
// The triangles go into stretches the caller names (the passes that draw
// them), each by how it turns to the sun: the sun's pass gets only the faces
// it keeps, and the camera's reads the shadow map only where the sun reaches.

#include <vector>

#include "app/game/Mat4.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"

namespace pd {

class PartBatch {
public:
    PartBatch() = default;
    ~PartBatch();
    PartBatch(const PartBatch&) = delete;
    PartBatch& operator=(const PartBatch&) = delete;

    void create();
    static constexpr int kStretches = 5;
    static constexpr int kLeftOut = -1;
    // The stretch of each triangle by whether its face turns to the sun (the
    // faces the sun's map keeps) and whether the sun lights a corner of it
    // (the pixels that read the map; glowing parts it lights nowhere).
    struct Route {
        int towardLit = 0, towardDark = 0, awayLit = 0, awayDark = 0;
    };
    void clear() {
        data_.clear();
        for (auto& stretch : stretches_) stretch.clear();
        indices_.clear();
    }
    // `vertices` holds interleaved positions and normals and `indices` the
    // triangles' corners, as ShapeMeshes keeps them; `sunToward` points at the sun.
    void add(const std::vector<float>& vertices, const std::vector<unsigned>& indices, const Mat4& model, Color color,
             bool emissive, Vec3 sunToward, Route route);
    // Sends what was added to the GL, the stretches one after the other, for the draws that follow.
    void upload();
    // Where a stretch starts among the uploaded triangle corners
    // (`kStretches`: where the last ends).
    int first(int stretch) const { return stretchFirst_[stretch]; }
    // Draws `count` triangle corners from `firstIndex` on (the parts added
    // in that stretch); the caller has set the program.
    void drawRange(int firstIndex, int count) const;
    int vertexCount() const { return static_cast<int>(data_.size() / kFloats); }
    int indexCount() const { return static_cast<int>(indices_.size()); }

private:
    static constexpr int kFloats = 10;  // position, normal, colour with emissive as alpha
    std::vector<float> data_;
    std::vector<unsigned> stretches_[kStretches];
    std::vector<unsigned> indices_;  // the stretches joined, as uploaded
    int stretchFirst_[kStretches + 1] = {};
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
    std::size_t capacity_ = 0, indexCapacity_ = 0;
};

}  // namespace pd

#pragma once
// Many small opaque parts (people, cars, furniture) drawn in one call: each
// part's unit mesh is placed on the CPU into one vertex stream with its
// colour, rebuilt every frame. A software renderer pays per draw call far
// more than per vertex, and a town's worth of models is thousands of parts.

#include <vector>

#include "app/game/Mat4.h"
#include "engine/math/Color.h"

namespace pd {

class PartBatch {
public:
    PartBatch() = default;
    ~PartBatch();
    PartBatch(const PartBatch&) = delete;
    PartBatch& operator=(const PartBatch&) = delete;

    void create();
    void clear() {
        data_.clear();
        indices_.clear();
    }
    // `vertices` holds interleaved positions and normals and `indices` the
    // triangles' corners, as ShapeMeshes keeps them.
    void add(const std::vector<float>& vertices, const std::vector<unsigned>& indices, const Mat4& model, Color color,
             bool emissive);
    // Sends what was added to the GL, for the draws that follow.
    void upload();
    // Draws `count` triangle corners from `firstIndex` on (the parts added
    // in that stretch); the caller has set the program.
    void drawRange(int firstIndex, int count) const;
    int vertexCount() const { return static_cast<int>(data_.size() / kFloats); }
    int indexCount() const { return static_cast<int>(indices_.size()); }

private:
    static constexpr int kFloats = 10;  // position, normal, colour with emissive as alpha
    std::vector<float> data_;
    std::vector<unsigned> indices_;
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
    std::size_t capacity_ = 0, indexCapacity_ = 0;
};

}  // namespace pd

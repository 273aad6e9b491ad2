/*
 * Renders scene depth from the sun's view into a texture that shaders later compare against.
 * create() builds the depth shader, texture and framebuffer once; each frame then runs begin(),
 * any number of drawBatch() calls and end(), after which bindForReading() offers the result.
 * begin() keeps the caller's framebuffer and viewport in members for end(), so passes cannot be
 * nested.
 */
#include "app/game/SunShadow.h"

#include "app/game/GL.h"
#include "app/game/PartBatch.h"
#include "app/game/ShaderSources.h"

namespace pd {

SunShadow::~SunShadow() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
}

bool SunShadow::create(std::string& error) {
    if (!depth_.build(ShaderProgram::kDesktopVersion, shaders::depthVertex(), shaders::depthFragment(), error))
        return false;
    viewProjection_ = depth_.uniform("uViewProjection");

    glGenTextures(1, &texture_);
    // Worked on at its own unit, so whatever is bound on unit 0 stays bound.
    glActiveTexture(GL_TEXTURE0 + kUnit);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // 16-bit depth: a software renderer compares and filters it much faster
    // than 24-bit, and over the box's hundred-odd metres it still tells
    // depths 2 mm apart. WebGL 2 and desktop GL both take it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kMapSize, kMapSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 nullptr);
    GLint filter = GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a shader lookup returns how far the reference depth passes the test, and
    // linear filtering blends neighbouring results into softer edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glActiveTexture(GL_TEXTURE0);

    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    GLenum none = GL_NONE;
    // There is no colour attachment, so drawing and reading colour are both switched off; desktop
    // GL may otherwise call the framebuffer incomplete.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "the shadow map's framebuffer is incomplete (status " + std::to_string(status) + ")";
        glDeleteFramebuffers(1, &framebuffer_);
        // ready() looks at this handle, so zero marks the map as unavailable. The texture is left
        // to the destructor.
        framebuffer_ = 0;
        return false;
    }
    return true;
}

void SunShadow::begin(const Mat4& lightViewProjection) {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer_);
    glGetIntegerv(GL_VIEWPORT, previousViewport_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kMapSize, kMapSize);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Depth writes must be on before the clear, because glClear obeys the depth mask.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Pushed a little away from the sun, steeper faces more, so lit faces
    // do not shadow themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glEnable(GL_CULL_FACE);
    depth_.use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, lightViewProjection.m);
}

void SunShadow::drawBatch(const PartBatch& batch, int firstIndex, int count) {
    if (count <= 0) return;
    glFrontFace(GL_CCW);
    batch.drawRange(firstIndex, count);
}

// Puts back the framebuffer, viewport and polygon offset switch. Blending, depth test, culling and
// the shader stay as begin() set them, so the next pass has to choose its own.
void SunShadow::end() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glFrontFace(GL_CCW);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
    glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2], previousViewport_[3]);
}

void SunShadow::bindForReading() const {
    glActiveTexture(GL_TEXTURE0 + kUnit);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace pd

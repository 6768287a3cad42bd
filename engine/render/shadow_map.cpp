/*
 * Keeps two depth textures of equal size, each on its own depth-only framebuffer. The still layer
 * is redrawn whole after BeginStill or in part after BeginStillTiles; BeginLive then copies it
 * across and leaves the live layer bound for the moving casters. Create must have succeeded first,
 * and the Begin calls leave their framebuffer and viewport set.
 */
#include "engine/render/shadow_map.h"

namespace engine {

bool ShadowMap::Create(int size, std::string& error) {
    Destroy();
    size_ = size;
    return CreateLayer(still_, error) && CreateLayer(live_, error);
}

void ShadowMap::Destroy() {
    for (Layer* l : {&still_, &live_}) {
        // Zero means never made, so this also copes with a half-finished Create or a second call.
        if (l->fbo) {
            glDeleteFramebuffers(1, &l->fbo);
        }
        if (l->texture) {
            glDeleteTextures(1, &l->texture);
        }
        *l = {};
    }
    size_ = 0;
}

bool ShadowMap::CreateLayer(Layer& layer, std::string& error) const {
    glGenTextures(1, &layer.texture);
    glBindTexture(GL_TEXTURE_2D, layer.texture);
#ifdef __EMSCRIPTEN__
    // WebGL 2 takes a 24-bit depth texture only as unsigned integers.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
#else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
#endif
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup returns how the reference depth compares with the stored one, 1 where it is no
    // greater, as the shader's sampler2DShadow requires.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &layer.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, layer.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, layer.texture, 0);
#ifdef __EMSCRIPTEN__
    // OpenGL ES has no glDrawBuffer.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
#else
    glDrawBuffer(GL_NONE);
#endif
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!complete) {
        error = "the shadow map's framebuffer is not complete";
    }
    return complete;
}

void ShadowMap::BeginStill() const {
    glBindFramebuffer(GL_FRAMEBUFFER, still_.fbo);
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::BeginStillTiles() const {
    // Nothing is cleared here: old depths stay in the tiles to be redrawn until the caller clears
    // them.
    glBindFramebuffer(GL_FRAMEBUFFER, still_.fbo);
    glViewport(0, 0, size_, size_);
}

void ShadowMap::BeginLive() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, still_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, live_.fbo);
    // Depth can only be blitted with GL_NEAREST, and a scissor test left on would clip the copy.
    glBlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, live_.fbo);
    glViewport(0, 0, size_, size_);
}

}  // namespace engine

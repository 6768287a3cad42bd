// Shadow map: the sun's depth texture in two layers. The still layer holds the casters that have
// not moved and is redrawn only when they or the sun's view change; each frame it is copied into
// the live layer, which the moving casters are drawn over and the scene samples. Needs a
// current GL context.
#pragma once

#include <string>

#include "engine/render/gl_api.h"

namespace engine {

class ShadowMap {
  public:
    ShadowMap() = default;
    ~ShadowMap() { Destroy(); }
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // (Re)creates both layers at `size` x `size` texels; false with `error` set on failure.
    bool Create(int size, std::string& error);
    void Destroy();
    int size() const { return size_; }
    // The texture the scene samples (the live layer), with depth comparison on.
    GLuint texture() const { return live_.texture; }

    // Binds the still layer, cleared, as the target of depth drawing.
    void BeginStill() const;
    // Binds the still layer as it is, for drawing parts of it again.
    void BeginStillTiles() const;
    // Copies the still layer into the live one and binds the live one as the target.
    void BeginLive() const;

  private:
    struct Layer {
        GLuint texture = 0;
        GLuint fbo = 0;
    };
    bool CreateLayer(Layer& layer, std::string& error) const;
    Layer still_;
    Layer live_;
    int size_ = 0;
};

}  // namespace engine

#include "app/font_texture.h"

#include <cstdint>

#include "engine/render/gl_api.h"

namespace sinkhole {

unsigned UploadFontAtlas(ImFontAtlas& atlas) {
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
#ifdef __EMSCRIPTEN__
    // WebGL 2 has no texture swizzle: the browser takes the four-channel atlas.
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
#else
    atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
#endif
    // The font files read for baking are not needed once the glyphs are in the atlas.
    atlas.ClearInputData();
    GLint lastTexture = 0;
    GLint lastAlignment = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &lastTexture);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &lastAlignment);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
#ifdef __EMSCRIPTEN__
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
#else
    // The shader multiplies the vertex colour by the sampled texel: white, coverage as alpha.
    const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
#endif
    glPixelStorei(GL_UNPACK_ALIGNMENT, lastAlignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(lastTexture));
    // ImGui names textures by pointer-sized ids; a GL texture name is an integer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture)));
    // The driver holds its own copy; the atlas keeps only the glyphs' places in it.
    atlas.ClearTexData();
    return texture;
}

void DeleteFontAtlasTexture(unsigned texture) {
    if (texture != 0) {
        const GLuint t = texture;
        glDeleteTextures(1, &t);
    }
}

}  // namespace sinkhole

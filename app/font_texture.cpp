#include "app/font_texture.h"

#include <cstdint>

#include <epoxy/gl.h>

namespace sinkhole {

unsigned UploadFontAtlas(ImFontAtlas& atlas) {
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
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
    // The shader multiplies the vertex colour by the sampled texel: white, coverage as alpha.
    const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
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

#include "app/overlay.h"

#include <algorithm>

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "app/font_texture.h"
#include "engine/platform/window.h"
#include "engine/ui/glyph_coverage.h"
#include "lobby/localized_font_switch.h"

namespace sinkhole {

namespace {
// The HUD's sizes are chosen for a window this many points tall.
constexpr float kDesignHeight = 720.0f;
}  // namespace

std::unique_ptr<Overlay> Overlay::Create(engine::Window& window, const std::string& glyphText,
                                         std::string& error) {
    IMGUI_CHECKVERSION();
    std::unique_ptr<Overlay> o(new Overlay());
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of the overlay is stored between runs, and the player's cursor stays theirs.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    // ImGui lays out in window points, which a high-density display maps to several pixels.
    SDL_Window* sdlWindow = static_cast<SDL_Window*>(window.nativeWindow());
    int pointsWide = 0;
    int pointsHigh = 0;
    SDL_GetWindowSize(sdlWindow, &pointsWide, &pointsHigh);
    const float scale = std::clamp(static_cast<float>(pointsHigh) / kDesignHeight, 0.75f, 3.0f);
    o->sdlStarted_ = ImGui_ImplSDL2_InitForOpenGL(sdlWindow, window.glContext());
    if (!o->sdlStarted_) {
        error = "cannot start the overlay's SDL2 backend";
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    o->glStarted_ = ImGui_ImplOpenGL3_Init("#version 300 es");
#else
    o->glStarted_ = ImGui_ImplOpenGL3_Init("#version 330 core");
#endif
    if (!o->glStarted_) {
        error = "cannot start the overlay's OpenGL 3 backend";
        return nullptr;
    }
    // The backend uploads a four-channel copy of the atlas when it makes its device objects;
    // made now over ImGui's small built-in font, that texture gives way to the HUD's own.
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    o->fonts_.Load(scale, glyphText, CurrentTextFont());
    o->fontTexture_ = UploadFontAtlas(*io.Fonts);
    // A text typed later (the player's name) may use only what the atlas has pictures for.
    ImFont* regular = o->fonts_.uiRegular
                          ? o->fonts_.uiRegular
                          : (io.Fonts->Fonts.empty() ? nullptr : io.Fonts->Fonts[0]);
    ImFont* bold = o->fonts_.uiBold ? o->fonts_.uiBold : regular;
    engine::SetGlyphCoverage([regular, bold](char32_t c) {
        if (!regular || c > IM_UNICODE_CODEPOINT_MAX) {
            return false;
        }
        const auto glyph = static_cast<ImWchar>(c);
        return regular->FindGlyphNoFallback(glyph) && bold->FindGlyphNoFallback(glyph);
    });
    return o;
}

Overlay::~Overlay() {
    engine::SetGlyphCoverage({});
    DeleteFontAtlasTexture(fontTexture_);
    if (glStarted_) {
        ImGui_ImplOpenGL3_Shutdown();
    }
    if (sdlStarted_) {
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext();
}

void Overlay::ProcessEvent(const void* sdlEvent) {
    ImGui_ImplSDL2_ProcessEvent(static_cast<const SDL_Event*>(sdlEvent));
}

void Overlay::BeginFrame() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void Overlay::EndFrame() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace sinkhole

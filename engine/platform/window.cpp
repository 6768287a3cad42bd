/*
 * Opens the game's SDL window with its OpenGL context and turns SDL's events into steering, taps
 * and a quit signal. Open acquires SDL, the window and the context in that order, and the
 * destructor gives them back in reverse. Each PumpEvents call drains the queue: TakesFinger
 * filters touches, onEvent sees what is left, and HandleDevice updates the drag and gamepad state
 * that the axes are worked out from afterwards. The drawable size in pixels is shared by Clear and
 * SaveScreenshot, so whatever changes the window has to refresh it.
 */
#include "engine/platform/window.h"

#include <algorithm>
#include <vector>

#include <SDL.h>
#include <fmt/format.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/platform/driver_pinning.h"
#include "engine/platform/input.h"
#include "engine/platform/virtual_stick.h"
#include "engine/render/gl_api.h"

namespace engine {

// The tighter of the two ratios scales both sides: 1600 x 1200 in 1600 x 900 gives min(1, 0.75),
// so 1200 x 900. Truncating rather than rounding keeps the result inside the bounds, and the floor
// of 1 saves a very thin shape from vanishing: 4000 x 1 in 1000 x 1000 would otherwise get height
// 0.
Window::Size Window::FitInside(int w, int h, int boundsW, int boundsH) {
    if (w <= boundsW && h <= boundsH) {
        return {w, h};
    }
    const double scale =
        std::min(static_cast<double>(boundsW) / w, static_cast<double>(boundsH) / h);
    return {std::max(1, static_cast<int>(w * scale)), std::max(1, static_cast<int>(h * scale))};
}

// Each failure path releases what was acquired before it, so a null result leaves nothing open. On
// success the Window owns it all.
std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height,
                                     std::string& error, bool fitToScreen) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = fmt::format("cannot start video: {}", SDL_GetError());
        return nullptr;
    }
    SDL_Rect usable{};
    // A failed query or an empty area leaves the requested size as it is. Only display 0 is asked.
    if (fitToScreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 &&
        usable.h > 0) {
        const Size fitted = FitInside(width, height, usable.w, usable.h);
        width = fitted.width;
        height = fitted.height;
    }
#ifdef __EMSCRIPTEN__
    // WebGL 2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    // SDL reads these attributes, like the version above, while creating the window and the
    // context, so setting them later would have no effect on either. Clear relies on the depth and
    // stencil buffers asked for here.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* w =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!w) {
        // The message is taken before the cleanup, since further SDL calls may replace it.
        error = fmt::format("cannot open a window: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(w);
    if (!ctx) {
        error = fmt::format("cannot create an OpenGL 3.3 context: {}", SDL_GetError());
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    PinGraphicsDrivers();
    // Adaptive sync is not available everywhere; plain vsync is.
    if (SDL_GL_SetSwapInterval(-1) != 0) {
        // Reached when the driver refuses interval -1, SDL's value for adaptive sync.
        SDL_GL_SetSwapInterval(1);
    }
    // The constructor is private, which rules out std::make_unique. From here on the destructor
    // does the cleanup.
    std::unique_ptr<Window> win(new Window());
    win->window_ = w;
    win->context_ = ctx;
    // No gamepad support is no reason not to play; pads already plugged in arrive as
    // device-added events.
    win->gamepadStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Read back instead of copied from width and height, because the system may grant another
    // size.
    SDL_GL_GetDrawableSize(w, &win->width_, &win->height_);
    return win;
}

// The order matters: the pad is closed while its subsystem still runs, and the context goes before
// its window. The last call balances the SDL_InitSubSystem in Open, so it runs without a check.
Window::~Window() {
    if (gamepad_) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad_));
    }
    if (gamepadStarted_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    if (context_) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    }
    if (window_) {
        SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Only records state that outlives the frame; PumpEvents turns it into a stick position once the
// queue is empty.
void Window::HandleDevice(const void* sdlEvent) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    switch (e.type) {
        // Touch arrives as these too: SDL turns the first finger into the left button.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                dragging_ = true;
                // Press point and pointer start out equal, so a new drag begins at zero length
                // instead of jumping by the distance to an older pointer position.
                pressX_ = pointerX_ = e.button.x;
                pressY_ = pointerY_ = e.button.y;
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) {
                dragging_ = false;
            }
            break;
        case SDL_MOUSEMOTION:
            pointerX_ = e.motion.x;
            pointerY_ = e.motion.y;
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // In this event `which` is a device index, while in the removal event it is an
            // instance id. That is why the instance id is looked up and kept on opening. A pad
            // added while another is open is passed over.
            if (!gamepad_ && SDL_IsGameController(e.cdevice.which)) {
                if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                    gamepad_ = pad;
                    gamepadId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                }
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (gamepad_ && e.cdevice.which == gamepadId_) {
                SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad_));
                gamepad_ = nullptr;
                gamepadId_ = -1;
            }
            break;
        case SDL_WINDOWEVENT:
            // A release outside the window may never arrive.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                dragging_ = false;
            }
            break;
        default:
            break;
    }
}

// Remembers the first finger down whatever multiTouch says, so the switch can change during a
// touch. With it off, while finger A is held, B's events give false; if A lifts first, B stays
// ignored until it touches anew.
bool Window::TakesFinger(const void* sdlEvent) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    if (e.type != SDL_FINGERDOWN && e.type != SDL_FINGERUP && e.type != SDL_FINGERMOTION) {
        return true;
    }
    // Worked out before the release below clears fingerHeld_, so the held finger's own up event is
    // still taken.
    const bool held = fingerHeld_ && e.tfinger.fingerId == finger_;
    if (e.type == SDL_FINGERDOWN && !fingerHeld_) {
        fingerHeld_ = true;
        finger_ = e.tfinger.fingerId;
        return true;
    }
    if (e.type == SDL_FINGERUP && held) {
        fingerHeld_ = false;
    }
    return multiTouch || held;
}

// A quit request does not end the loop: the rest of the queue is still handled and the axes are
// still set. Taps are counted afresh on each call.
bool Window::PumpEvents(Input& input) {
    bool keepGoing = true;
    int taps = 0;
    SDL_Event e{};
    while (SDL_PollEvent(&e)) {
        // A refused finger event skips everything below: the tap count, the callback and the
        // device state.
        if (!TakesFinger(&e)) {
            continue;
        }
        // A finger also arrives as a mouse press from SDL's touch mouse: counted once.
        if (e.type == SDL_FINGERDOWN ||
            (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT &&
             e.button.which != SDL_TOUCH_MOUSEID)) {
            ++taps;
        }
        if (onEvent) {
            onEvent(&e);
        }
        HandleDevice(&e);
        switch (e.type) {
            case SDL_QUIT:
                keepGoing = false;
                break;
            case SDL_KEYDOWN:
                // Unlike the fullscreen keys below, Escape also counts when it is a key repeat.
                if (e.key.keysym.sym == SDLK_ESCAPE && quitOnEscape) {
                    keepGoing = false;
                }
                // Without the repeat check, holding the key down would flip the window back and
                // forth.
                if (!e.key.repeat &&
                    (e.key.keysym.sym == SDLK_F11 ||
                     (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0))) {
                    SetFullscreen(!fullscreen());
                }
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // Asks for pixels instead of using the event's own numbers, which are in
                    // window units and can differ from pixels on a scaled display.
                    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &width_, &height_);
                }
                break;
            default:
                break;
        }
    }
    // Keyboard steering: arrows or WASD drive the joystick axes.
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    // Each bracket is 0 or 1, so Right and D together still give 1, while Right against A gives 1
    // - 1 = 0.
    const float h = static_cast<float>((keys[SDL_SCANCODE_RIGHT] || keys[SDL_SCANCODE_D]) -
                                       (keys[SDL_SCANCODE_LEFT] || keys[SDL_SCANCODE_A]));
    const float v = static_cast<float>((keys[SDL_SCANCODE_UP] || keys[SDL_SCANCODE_W]) -
                                       (keys[SDL_SCANCODE_DOWN] || keys[SDL_SCANCODE_S]));
    Vector2 stick{h, v};
    // Opposite keys held together cancel to zero and so count as no keys, letting a drag or the
    // pad steer.
    if (h == 0.0f && v == 0.0f) {
        // A drag wins as long as the button is down, even at zero length, so resting a finger
        // holds the pad off.
        if (dragging_) {
            stick = DragToStick(static_cast<float>(pointerX_ - pressX_),
                                static_cast<float>(pointerY_ - pressY_), kDragRadius);
        } else if (gamepad_) {
            auto* pad = static_cast<SDL_GameController*>(gamepad_);
            // SDL axes run from -32768 to 32767, so full left comes out a hair beyond -1, at about
            // -1.00003.
            constexpr float kFull = 32767.0f;
            stick = GamepadToStick(
                static_cast<float>(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX)) /
                    kFull,
                static_cast<float>(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY)) /
                    kFull,
                kGamepadDeadZone);
        }
    }
    // Written on every call, zeros included, so letting go of everything brings the axes back to
    // rest.
    input.SetTapsBegan(taps);
    input.SetAxis("Horizontal", stick.x);
    input.SetAxis("Vertical", stick.y);
    return keepGoing;
}

// SDL's desktop flag contains the plain fullscreen bit, so testing for a nonzero overlap reports
// either kind of full screen.
bool Window::fullscreen() const {
    return (SDL_GetWindowFlags(static_cast<SDL_Window*>(window_)) &
            SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::SetFullscreen(bool on) {
    auto* w = static_cast<SDL_Window*>(window_);
    SDL_SetWindowFullscreen(w, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // The picture is drawn at the new size from the next frame, not after the event comes round.
    SDL_GL_GetDrawableSize(w, &width_, &height_);
}

// Setting the viewport here makes a resize take effect on the next frame. glClear obeys the
// scissor test and the write masks, so drawing code that leaves those changed would limit what
// gets cleared.
void Window::Clear(float r, float g, float b) {
    glViewport(0, 0, width_, height_);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Window::Present() {
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

// Call it after drawing and before Present, because the back buffer's content is undefined once
// swapped. The PNG writer's flip flag is global and stays on for later writes.
bool Window::SaveScreenshot(const std::string& path) const {
    std::vector<unsigned char> pixels(static_cast<size_t>(width_) * static_cast<size_t>(height_) *
                                      3);
    // The default alignment of 4 pads each row: at width 5 a row of 15 bytes would take 16,
    // skewing the picture and running past the end of the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
#ifdef __EMSCRIPTEN__
    // WebGL reads the picture only as RGBA; the alpha is dropped.
    std::vector<unsigned char> rgba(pixels.size() / 3 * 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (size_t i = 0, n = pixels.size() / 3; i < n; ++i) {
        std::copy_n(&rgba[i * 4], 3, &pixels[i * 3]);
    }
#else
    glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
#endif
    // OpenGL rows run bottom-up; PNG rows top-down.
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(path.c_str(), width_, height_, 3, pixels.data(), width_ * 3) != 0;
}

}  // namespace engine

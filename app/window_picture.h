// The game window's picture of one frame: the scene from the main camera (greyed while the
// match asks for it), the names over the holes, the warning lines when progress is not saved,
// the widget layer and the developer readouts, drawn with the overlay's fonts over the renderer's
// picture. The windowed run draws it in every frame's render step, and the window benchmark
// draws the same, so that it measures what a player's frame costs.
#pragma once

namespace engine {
class Renderer;
class Runtime;
class Window;
}  // namespace engine

namespace sinkhole {

class Overlay;
class WindowedFeedback;

struct WindowPicture {
    engine::Runtime& rt;
    engine::Window& window;
    engine::Renderer* renderer;  // null: a plain sky below the overlay
    Overlay& overlay;
    const WindowedFeedback& feedback;

    // After the frame's after-update step, when the camera rig has moved the main camera.
    void Draw() const;
};

}  // namespace sinkhole

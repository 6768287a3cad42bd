// Immediate-mode overlay: labels that behaviours describe afresh each time the overlay is drawn.
// A GuiBehaviour adds its labels in OnGUI; the windowed run collects them from every active one
// and paints them over the picture. Nothing is kept between frames.
#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/object/component.h"

namespace engine {

class Runtime;

struct GuiRect {
    int x = 0;  // pixels from the screen's top-left corner
    int y = 0;
    int width = 0;
    int height = 0;
};

// A label's text centred horizontally at the top of its rectangle.
struct GuiLabel {
    GuiRect rect;
    std::string text;
    int fontSize = 14;  // pixels
    Color color = Color::White();
};

class Gui {
  public:
    Gui(int screenWidth, int screenHeight) : width_(screenWidth), height_(screenHeight) {}
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    void Label(GuiRect rect, std::string text, int fontSize, Color color) {
        labels_.push_back({rect, std::move(text), fontSize, color});
    }
    const std::vector<GuiLabel>& labels() const { return labels_; }

  private:
    int width_;
    int height_;
    std::vector<GuiLabel> labels_;
};

class GuiBehaviour : public Component {
  public:
    // Each time the overlay is drawn, while the behaviour is active and enabled.
    virtual void OnGUI(Gui& gui) = 0;
};

// Every active GuiBehaviour's labels for a screen of that size, in creation order.
Gui CollectGui(const Runtime& rt, int screenWidth, int screenHeight);

}  // namespace engine

/*
 * Passes one Gui through each GuiBehaviour the runtime finds, so labels accumulate in visiting
 * order.
 */
#include "engine/ui/gui.h"

#include "engine/runtime.h"

namespace engine {

Gui CollectGui(const Runtime& rt, int screenWidth, int screenHeight) {
    Gui gui(screenWidth, screenHeight);
    for (GuiBehaviour* b : rt.FindObjectsOfType<GuiBehaviour>()) {
        b->OnGUI(gui);
    }
    return gui;
}

}  // namespace engine

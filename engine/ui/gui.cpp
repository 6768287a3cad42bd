#include "engine/ui/gui.h"

#include <vector>

#include "engine/object/kept_search.h"
#include "engine/runtime.h"

namespace engine {

Gui CollectGui(const Runtime& rt, int screenWidth, int screenHeight) {
    Gui gui(screenWidth, screenHeight);
    thread_local KeptSearch<GuiBehaviour> behaviours;
    // A copy: a behaviour's labels may come with objects made or destroyed.
    const std::vector<GuiBehaviour*> found = behaviours.Find(rt);
    for (GuiBehaviour* b : found) {
        b->OnGUI(gui);
    }
    return gui;
}

}  // namespace engine

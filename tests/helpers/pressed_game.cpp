// The game with keys already pressed when its window opens: each argument before "--" names a
// key (Escape, Return) whose press is waiting in the event queue before the game's first frame
// pumps it, or "Close" for the window's close button; the arguments after "--" are the game's
// own command line.
#include <cstring>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/app.h"

int main(int argc, char** argv) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        return 3;
    }
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        SDL_Event e{};
        if (std::strcmp(argv[i], "Close") == 0) {
            e.type = SDL_QUIT;
        } else {
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = SDL_GetKeyFromName(argv[i]);
        }
        if ((e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_UNKNOWN) || SDL_PushEvent(&e) != 1) {
            return 3;
        }
    }
    std::vector<char*> game{argv[0]};
    for (++i; i < argc; ++i) {
        game.push_back(argv[i]);
    }
    return sinkhole::RunApp(static_cast<int>(game.size()), game.data());
}

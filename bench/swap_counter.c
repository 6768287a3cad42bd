// Counts the frames a program presents, for bench/web_vs_native.mjs: preloaded (LD_PRELOAD) into
// a program that draws through SDL, it hands each SDL_GL_SwapWindow on to SDL and then writes one
// byte to the file descriptor that SWAP_COUNTER_FD names.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

typedef struct SDL_Window SDL_Window;
typedef void (*SwapWindow)(SDL_Window*);

void SDL_GL_SwapWindow(SDL_Window* window) {
    static SwapWindow sdl = NULL;
    static int fd = -2;
    if (!sdl) {
        sdl = (SwapWindow)dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    }
    if (fd == -2) {
        const char* named = getenv("SWAP_COUNTER_FD");
        fd = named ? atoi(named) : -1;
    }
    sdl(window);
    if (fd >= 0) {
        const char frame = '.';
        if (write(fd, &frame, 1) != 1) {
            fd = -1;
        }
    }
}

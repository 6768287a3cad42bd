/*
 * Copies SDL's locale list into strings, keeping its order.
 */
#include "engine/platform/system_language.h"

#include <SDL.h>

namespace engine {

std::vector<std::string> PreferredLocales() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) {
        return out;
    }
    // The list ends at an entry whose language is null.
    for (const SDL_Locale* l = locales; l->language; ++l) {
        std::string name = l->language;
        if (l->country) {
            name += std::string("_") + l->country;
        }
        out.push_back(std::move(name));
    }
    // SDL leaves freeing the list to the caller.
    SDL_free(locales);
    return out;
}

}  // namespace engine

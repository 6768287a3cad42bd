// Saves preferences in a loop until killed; the crash-safety test kills it mid-save.
// Usage: prefs_saver <folder>. Continues from the save counter "n" found in the folder, prints
// one line once the file has been read, then saves profile n+1, n+2, ... for ever. Every value
// of profile n is derived from n (see the test), and the profile's size changes with n so that a
// torn write would show. Exits with 3 if a save fails.
#include <cstdio>
#include <string>

#include "engine/platform/prefs.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: prefs_saver <folder>\n");
        return 2;
    }
    engine::Prefs prefs;
    prefs.Open(argv[1]);
    int n = prefs.GetInt("n", 0);
    std::printf("ready %d\n", n);
    std::fflush(stdout);
    for (;;) {
        ++n;
        prefs.DeleteAll();
        prefs.SetInt("n", n);
        prefs.SetString("a", "Player " + std::to_string(n));
        prefs.SetFloat("d", static_cast<float>(n) / 4.0f);
        const int keys = 1 + n % 64;
        for (int i = 0; i < keys; ++i) {
            prefs.SetInt("k" + std::to_string(i), n);
        }
        prefs.SetString("pad", std::string(static_cast<size_t>(64 * (n % 128)), 'x'));
        if (!prefs.Save()) {
            return 3;
        }
    }
}

// Ads: the advertising service's rewarded video as the game asks for it. On this platform no
// video plays: a request is logged and its completion action runs at once, as if the video had
// been watched to the end, unless `videosComplete` is off (then it never runs).
#pragma once

#include <functional>

namespace engine {

class Ads {
  public:
    bool videosComplete = true;
    int videosRequested = 0;

    static Ads& Instance();
    // Runs `onWatched` only when a video has been watched to the end.
    static void ShowRewardedVideo(const std::function<void()>& onWatched);
};

}  // namespace engine

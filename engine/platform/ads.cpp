/*
 * Counts and logs each rewarded-video request, then runs the completion action inside the same
 * call.
 */
#include "engine/platform/ads.h"

#include "engine/log/logger.h"
#include "engine/runtime.h"

namespace engine {

Ads& Ads::Instance() {
    return Runtime::Get().Service<Ads>();
}

void Ads::ShowRewardedVideo(const std::function<void()>& onWatched) {
    Ads& ads = Instance();
    ++ads.videosRequested;
    Log::Info("rewarded video");
    // Calling an empty std::function would throw.
    if (ads.videosComplete && onWatched) {
        onWatched();
    }
}

}  // namespace engine

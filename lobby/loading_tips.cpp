#include "lobby/loading_tips.h"

#include "engine/math/random.h"
#include "engine/platform/prefs.h"
#include "lobby/string_database.h"

namespace sinkhole {

namespace {
constexpr const char* kTipsKey = "TIPS";
}  // namespace

std::string NextLoadingTip(engine::Prefs& prefs, engine::RandomSource& random) {
    const auto& tips = StringDatabase::LIST_TIPS();
    const int count = static_cast<int>(tips.size());
    const int t = prefs.GetInt(kTipsKey, 0);
    // A counter below 0 can only come from an edited file; it is treated as past the list.
    if (t >= 0 && t < count) {
        prefs.SetInt(kTipsKey, t + 1);
        prefs.Save();
        return tips[static_cast<size_t>(t)];
    }
    return tips[static_cast<size_t>(random.Range(0, count))];
}

}  // namespace sinkhole

#include "core/migration.h"

#include "engine/platform/prefs.h"

namespace sinkhole {

using engine::PlayerPrefs;

void Migration::Awake() {
    if (!PlayerPrefs::HasKey(OLD_INSTALL_KEY)) {
        return;
    }
    PlayerPrefs::SetInt(LAUNCH_COUNT_KEY, 2);
    PlayerPrefs::DeleteKey(OLD_INSTALL_KEY);
    // Written at once, as every lasting change is: nothing else may save before the game ends.
    PlayerPrefs::Save();
}

}  // namespace sinkhole

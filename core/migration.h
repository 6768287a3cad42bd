// Migration: the one-time upgrade of an install that predates the launch counter, run when the
// component is created (place it in the first scene of a launch). Touches only the keys
// "first_launch" and "Brindlekit_AppLaunchCount" of the stored preferences.
#pragma once

#include "engine/object/component.h"

namespace sinkhole {

class Migration : public engine::Component {
  public:
    static constexpr const char* OLD_INSTALL_KEY = "first_launch";
    static constexpr const char* LAUNCH_COUNT_KEY = "Brindlekit_AppLaunchCount";

    // An older install is marked by "first_launch": it counts as launched before (2) and loses
    // the marker, so the migration acts at most once per install.
    void Awake() override;
};

}  // namespace sinkhole

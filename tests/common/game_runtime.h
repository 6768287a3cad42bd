// A runtime of the whole game on its shipped content, with every component type, its log kept
// in memory (or in `log`) and its preferences in `dataDir`: what a test of the real lobby or
// match starts from.
#pragma once

#include <memory>
#include <string>

#include "app/components.h"
#include "engine/log/logger.h"
#include "engine/platform/prefs.h"
#include "engine/runtime.h"

namespace testing_support {

inline std::unique_ptr<engine::Runtime> MakeGameRuntime(
    const std::string& dataDir,
    std::shared_ptr<engine::LogSink> log = std::make_shared<engine::MemorySink>()) {
    auto rt =
        std::make_unique<engine::Runtime>(engine::RuntimeOptions{.assetDir = SINKHOLE_ASSET_DIR});
    sinkhole::RegisterAllComponents(rt->content());
    rt->log().AddSink(std::move(log));
    rt->prefs().Open(dataDir);
    return rt;
}

}  // namespace testing_support

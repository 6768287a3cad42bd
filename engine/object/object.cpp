/*
 * Numbers objects from 1 and clears their shared life token on destruction.
 */
#include "engine/object/object.h"

namespace engine {

namespace {
std::uint64_t g_nextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<LifeToken>()), instanceId_(g_nextInstanceId++) {}

Object::~Object() {
    life_->alive = false;
}

}  // namespace engine

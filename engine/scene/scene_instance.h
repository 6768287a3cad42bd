// SceneInstance<T>: the one T of the current match, as a static Instance() accessor hands it
// out. It lives in the runtime's scene context: set when the T is created, and gone (null) once
// the scene that made the context unloads, so the objects of a new match never meet the last
// match's T, nor the old objects the new one.
#pragma once

#include "engine/object/object.h"
#include "engine/runtime.h"
#include "engine/scene/scene_context.h"

namespace engine {

template <class T>
class SceneInstance {
  public:
    static T* Get() {
        Runtime* rt = Runtime::Current();
        return rt ? rt->sceneContext().Get<Record>().ref.Get() : nullptr;
    }
    static void Set(T* instance) {
        Runtime::Get().sceneContext().Get<Record>().ref.Reset(instance);
    }

  private:
    struct Record {
        ObjectRef<T> ref;
    };
};

}  // namespace engine

// Runtime: the one place that owns every object, the clock, the scenes, the schedulers of
// routines and delayed invocations, and the engine services (physics, tweens, input, random,
// log, stored preferences). Frame() runs one frame in the documented order. Exactly one runtime
// is current at a time; static accessors (Time, Random, Log, ...) read the current one.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/object/game_object.h"
#include "engine/scene/scene_context.h"
#include "engine/time/time.h"

namespace engine {

class Scene;
class SceneManager;
class RoutineScheduler;
class InvokeScheduler;
class PhysicsWorld;
class TweenManager;
class Input;
class RandomSource;
class Logger;
class Prefs;
class Prefab;
class ContentRegistry;
class LayerTable;

struct RuntimeOptions {
    // Where scenes, prefabs and other content are read from.
    std::string assetDir;
    unsigned long long seed = 0;
};

class Runtime {
  public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();
    static Runtime& Get();

    // One frame of `dt` seconds of unscaled time:
    // 1. input is polled;
    // 2. fixed steps of fixedDeltaTime, as many as the accumulated time holds: FixedUpdate,
    //    routines waiting for a physics step, the physics step with its trigger callbacks;
    // 3. Start of components that have not started, then Update;
    // 4. asynchronous scene loads advance, routines whose wait is over resume, due delayed
    //    invocations run;
    // 5. tweens advance;
    // 6. LateUpdate, then the UI pass (widget events and layout) once a canvas exists;
    // 7. render hook (windowed runs only);
    // 8. objects marked for destruction this frame are destroyed.
    void Frame(float dt);
    void RunFrames(int n, float dt) {
        for (int i = 0; i < n; ++i) {
            Frame(dt);
        }
    }

    // Object creation and destruction.
    GameObject* CreateObject(const std::string& name, Scene* scene = nullptr);
    GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    void Destroy(GameObject* go);
    void Destroy(GameObject* go, float delaySeconds);
    // Moves a root object to the scene that survives single-mode loads.
    void DontDestroyOnLoad(GameObject* go);

    // Every live object, in creation order (objects still being built are included).
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& go : objects_) {
            if (!IsFindable(*go, includeInactive)) {
                continue;
            }
            if (T* c = go->GetComponent<T>()) {
                if (includeInactive || IsComponentActive(c)) {
                    return c;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& go : objects_) {
            if (!IsFindable(*go, includeInactive)) {
                continue;
            }
            for (T* c : go->GetComponents<T>()) {
                if (includeInactive || IsComponentActive(c)) {
                    out.push_back(c);
                }
            }
        }
        return out;
    }
    // Every object FindObjectsOfType looks into, once each, in the same order: for gathering
    // components of several types in one pass over the objects.
    template <class F>
    void ForEachFindableObject(F&& visit, bool includeInactive = false) const {
        for (const auto& go : objects_) {
            if (IsFindable(*go, includeInactive)) {
                visit(*go);
            }
        }
    }
    GameObject* Find(const std::string& name) const;

    // Pausing takes effect in the frame it is asked in, even from the input step.
    void SetPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }
    // A runtime that no camera draws for (a headless run) may skip work done only for the
    // picture, such as posing the joints of animated figures.
    void SetUnseen(bool unseen) { unseen_ = unseen; }
    bool unseen() const { return unseen_; }

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    SceneManager& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return *routines_; }
    InvokeScheduler& invokes() { return *invokes_; }
    PhysicsWorld& physics() { return *physics_; }
    TweenManager& tweens() { return *tweens_; }
    Input& input() { return *input_; }
    RandomSource& random() { return *random_; }
    // Draws that change only what is shown, never the match (see PresentationRandom).
    RandomSource& presentationRandom() { return *presentationRandom_; }
    Logger& log() { return *log_; }
    Prefs& prefs() { return *prefs_; }
    ContentRegistry& content() { return *content_; }
    LayerTable& layers() { return *layers_; }
    const RuntimeOptions& options() const { return options_; }

    // A record of type T that belongs to this runtime rather than to any scene: made on first
    // use, kept until the runtime ends (game state that outlives scene changes).
    template <class T>
    T& Service() {
        auto& slot = services_[std::type_index(typeid(T))];
        if (!slot) {
            slot = std::make_shared<T>();
        }
        return *std::static_pointer_cast<T>(slot);
    }
    template <class T>
    void ResetService() {
        services_.erase(std::type_index(typeid(T)));
    }

    // The records of the current match (see SceneContext): made fresh by each single-mode scene
    // load, shared by the scenes loaded on top of it, cleared when its scene unloads.
    SceneContext& sceneContext() { return sceneContext_; }

    // Hooks set by the application.
    std::function<void()> pollInput;
    std::function<void()> render;
    // Set by the UI layer when its first canvas wakes.
    std::function<void()> uiPass;

    // Internal: used by GameObject and Component.
    void RegisterComponent(Component* c);
    void NotifyAwakeAndEnable(Component& c);
    void OnObjectDeactivated(GameObject& go);
    GameObject* AdoptObject(std::unique_ptr<GameObject> go, Scene* scene);
    // Used by SceneManager: a single-mode load starts the context of `owner`; an unload ends
    // the context if the unloaded scene owns it; outside a frame an unload destroys at once.
    void BeginSceneContext(const Scene* owner);
    void EndSceneContext(const Scene& unloaded);
    void DestroyPendingNow() { DestroyPending(); }

  private:
    static bool IsFindable(const GameObject& go, bool includeInactive);
    // For a component of an object just found active in the hierarchy: its own switch alone
    // tells, which spares a second walk up the object's parents.
    template <class T>
    static bool IsComponentActive(T* c) {
        if constexpr (std::is_same_v<T, Transform>) {
            return true;
        } else {
            return c->enabled();
        }
    }
    void FixedStep();
    // The UI pass, render and destruction steps that close every frame, paused or not; makes
    // `previous` current again.
    void EndFrame(Runtime* previous);
    void DestroyPending();
    void DestroyNow(GameObject& go);

    RuntimeOptions options_;
    Runtime* previous_ = nullptr;
    Clock clock_;
    double fixedAccumulator_ = 0.0;
    bool paused_ = false;
    bool unseen_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // Components by the callbacks they still need or override, each in creation order; dead
    // ones leave at the end of the frame that destroyed them.
    std::vector<Component*> unstarted_;
    // GameObject::WakeChanges() when the last search of unstarted_ began.
    std::uint64_t startSearchedAt_ = ~std::uint64_t{0};
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> fixedUpdaters_;
    std::vector<ObjectRef<GameObject>> pendingDestroy_;
    std::unique_ptr<Logger> log_;
    std::unique_ptr<RandomSource> random_;
    std::unique_ptr<RandomSource> presentationRandom_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<LayerTable> layers_;
    std::unique_ptr<ContentRegistry> content_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<InvokeScheduler> invokes_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Input> input_;
    std::map<std::type_index, std::shared_ptr<void>> services_;
    SceneContext sceneContext_;
    const Scene* sceneContextOwner_ = nullptr;  // null: the context the runtime started with
};

// Shorthands on the current runtime, as game code reads them.
inline GameObject* Instantiate(const Prefab& p, Vector3 pos, Quaternion rot,
                               Transform* parent = nullptr) {
    return Runtime::Get().Instantiate(p, pos, rot, parent);
}
inline void Destroy(GameObject* go) {
    Runtime::Get().Destroy(go);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Runtime::Get().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Runtime::Get().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine

#include "engine/runtime.h"

#include <algorithm>
#include <cassert>
#include <filesystem>

#include "engine/log/logger.h"
#include "engine/math/random.h"
#include "engine/object/findable_changes.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/input.h"
#include "engine/platform/prefs.h"
#include "engine/scene/content.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/time/invoke_scheduler.h"
#include "engine/time/routine_scheduler.h"
#include "engine/tween/tween_manager.h"

namespace engine {

namespace {
Runtime* g_current = nullptr;
constexpr double kStepEpsilon = 1e-9;
// Frames longer than this run at most this many physics steps (the rest is dropped), so that a
// stall does not snowball.
constexpr int kMaxStepsPerFrame = 8;
// Layer names and collision matrix, in the asset folder.
constexpr const char* kLayerFile = "layers.json";
}  // namespace

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
    // The layer file is read before this runtime becomes current, so that a faulty file
    // (ContentError) leaves nothing half made behind.
    layers_ = std::make_unique<LayerTable>();
    content_ = std::make_unique<ContentRegistry>(options_.assetDir);
    if (!options_.assetDir.empty() && std::filesystem::exists(content_->Resolve(kLayerFile))) {
        layers_->Load(*content_, kLayerFile);
    }
    previous_ = g_current;
    g_current = this;
    log_ = std::make_unique<Logger>();
    random_ = std::make_unique<RandomSource>(options_.seed);
    presentationRandom_ =
        std::make_unique<RandomSource>(options_.seed, RandomSource::kPresentationStream);
    prefs_ = std::make_unique<Prefs>();
    routines_ = std::make_unique<RoutineScheduler>();
    invokes_ = std::make_unique<InvokeScheduler>();
    input_ = std::make_unique<Input>();
    tweens_ = std::make_unique<TweenManager>();
    physics_ = std::make_unique<PhysicsWorld>(*layers_);
    scenes_ = std::make_unique<SceneManager>(*this);
}

Runtime::~Runtime() {
    // Tear down while this runtime is still current: components may reach services.
    Runtime* saved = g_current;
    g_current = this;
    physics_->SetCallbacksEnabled(false);
    for (auto& go : objects_) {
        if (go->IsAlive() && !go->transform().parent()) {
            DestroyNow(*go);
        }
    }
    routines_.reset();
    sceneContext_.Clear();
    objects_.clear();
    unstarted_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    fixedUpdaters_.clear();
    scenes_.reset();
    physics_.reset();
    tweens_.reset();
    g_current = (saved == this) ? previous_ : saved;
}

Runtime* Runtime::Current() {
    return g_current;
}

Runtime& Runtime::Get() {
    assert(g_current && "no runtime is current");
    return *g_current;
}

GameObject* Runtime::AdoptObject(std::unique_ptr<GameObject> go, Scene* scene) {
    go->runtime_ = this;
    go->scene_ = scene ? scene : scenes_->GetActiveScene();
    if (!go->scene_) {
        go->scene_ = scenes_->DontDestroyOnLoadScene();
    }
    objects_.push_back(std::move(go));
    FindableChanges::NoteMadeOrDestroyed();
    return objects_.back().get();
}

GameObject* Runtime::CreateObject(const std::string& name, Scene* scene) {
    return AdoptObject(std::make_unique<GameObject>(name), scene);
}

GameObject* Runtime::Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                                 Transform* parent) {
    TreeBuilder builder(*this, prefab.source());
    GameObject* root = nullptr;
    try {
        Scene* scene = parent ? parent->gameObject().scene() : nullptr;
        root = builder.BuildPrefab(prefab, nullptr, scene);
        builder.Finish();
    } catch (const ContentError& e) {
        // Prefabs are checked when loaded, so this is a fault in a code-made template.
        Log::Info(e.what());
        builder.DiscardBuilt();
        return nullptr;
    }
    root->transform().SetLocalPosition(position);
    root->transform().SetLocalRotation(rotation);
    if (parent) {
        root->transform().SetParent(parent, true);
    }
    root->SetBuilding(false);
    root->RefreshActivation();
    return root;
}

GameObject* Runtime::Instantiate(const Prefab& prefab, Transform* parent) {
    TreeBuilder builder(*this, prefab.source());
    GameObject* root = nullptr;
    try {
        Scene* scene = parent ? parent->gameObject().scene() : nullptr;
        root = builder.BuildPrefab(prefab, parent, scene);
        builder.Finish();
    } catch (const ContentError& e) {
        Log::Info(e.what());
        builder.DiscardBuilt();
        return nullptr;
    }
    root->SetBuilding(false);
    root->RefreshActivation();
    return root;
}

void Runtime::Destroy(GameObject* go) {
    if (!go || !go->IsAlive() || go->destroying_) {
        return;
    }
    go->destroying_ = true;
    pendingDestroy_.emplace_back(go);
}

void Runtime::Destroy(GameObject* go, float delaySeconds) {
    if (!go) {
        return;
    }
    if (delaySeconds <= 0.0f) {
        Destroy(go);
        return;
    }
    // A delayed destruction is an invocation owned by the object's transform.
    ObjectRef<GameObject> ref(go);
    invokes_->Schedule(go->transform(), "__destroy", delaySeconds, -1.0f, [this, ref] {
        if (GameObject* g = ref.Get()) {
            Destroy(g);
        }
    });
}

void Runtime::DontDestroyOnLoad(GameObject* go) {
    if (!go) {
        return;
    }
    Transform* root = go->transform().root();
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject().scene_ = scenes_->DontDestroyOnLoadScene();
        for (Transform* c : t->children()) {
            stack.push_back(c);
        }
    }
}

GameObject* Runtime::Find(const std::string& name) const {
    for (const auto& go : objects_) {
        if (go->IsAlive() && go->name() == name && go->activeInHierarchy()) {
            return go.get();
        }
    }
    return nullptr;
}

bool Runtime::IsFindable(const GameObject& go, bool includeInactive) {
    if (!go.IsAlive()) {
        return false;
    }
    // Being active in the hierarchy already rules out an object with any part still being built,
    // and this runs for every object in every search: one walk up the parents is enough then.
    if (!includeInactive) {
        return go.activeInHierarchy();
    }
    // Objects still being built by a loader belong to no loaded scene yet.
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        if (t->gameObject().IsBuilding()) {
            return false;
        }
    }
    return true;
}

void Runtime::BeginSceneContext(const Scene* owner) {
    sceneContext_.Clear();
    sceneContextOwner_ = owner;
}

void Runtime::EndSceneContext(const Scene& unloaded) {
    if (sceneContextOwner_ == &unloaded) {
        sceneContext_.Clear();
        sceneContextOwner_ = nullptr;
    }
}

void Runtime::RegisterComponent(Component* c) {
    FindableChanges::NoteComponentAdded();
    unstarted_.push_back(c);
    ++GameObject::activationChanges_;
    ++GameObject::wakeChanges_;
    if (c->callbacks_ & kCallsUpdate) {
        updaters_.push_back(c);
    }
    if (c->callbacks_ & kCallsLateUpdate) {
        lateUpdaters_.push_back(c);
    }
    if (c->callbacks_ & kCallsFixedUpdate) {
        fixedUpdaters_.push_back(c);
    }
}

void Runtime::NotifyAwakeAndEnable(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Awake may have deactivated the object or disabled the component.
    if (c.enabled_ && !c.enabledCalled_ && c.gameObject_->activeInHierarchy()) {
        c.enabledCalled_ = true;
        c.OnEnable();
    }
}

void Runtime::OnObjectDeactivated(GameObject& go) {
    routines_->StopAllOnObject(go);
}

void Runtime::FixedStep() {
    clock_.inFixedStep = true;
    const float savedDelta = clock_.deltaTime;
    clock_.deltaTime = clock_.fixedDeltaTime;
    const size_t n = fixedUpdaters_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = fixedUpdaters_[i];
        if (c && c->started_ && c->IsAlive() && c->isActiveAndEnabled()) {
            c->FixedUpdate();
        }
    }
    routines_->ResumePhysicsWaiters();
    physics_->Step(clock_.fixedDeltaTime);
    clock_.fixedTime += clock_.fixedDeltaTime;
    clock_.deltaTime = savedDelta;
    clock_.inFixedStep = false;
}

void Runtime::Frame(float dt) {
    Runtime* saved = g_current;
    g_current = this;
    scenes_->SetInFrame(true);

    ++clock_.frameCount;
    clock_.unscaledDeltaTime = dt;
    clock_.unscaledTime += dt;
    clock_.deltaTime = dt * clock_.timeScale;

    // 1. Input.
    if (pollInput) {
        pollInput();
    }
    if (paused_) {
        clock_.deltaTime = 0.0f;
        EndFrame(saved);
        return;
    }

    // 2. Fixed steps. Game time advances step by step so that physics callbacks read the time
    // of their own step.
    const double frameStart = clock_.time;
    fixedAccumulator_ += clock_.deltaTime;
    int steps = 0;
    while (fixedAccumulator_ + kStepEpsilon >= clock_.fixedDeltaTime && steps < kMaxStepsPerFrame) {
        fixedAccumulator_ -= clock_.fixedDeltaTime;
        clock_.time = clock_.fixedTime + clock_.fixedDeltaTime;
        FixedStep();
        ++steps;
    }
    if (steps == kMaxStepsPerFrame) {
        fixedAccumulator_ = 0.0;
    }
    clock_.time = frameStart + clock_.deltaTime;

    // 3. Start, then Update. Components added during this pass start next frame; those not
    // added before it are not started, so Update skips them.
    // A component left unstarted by the last search stays so until something activates or
    // enables it; most frames nothing does.
    const size_t n = startSearchedAt_ == GameObject::WakeChanges() ? 0 : unstarted_.size();
    startSearchedAt_ = GameObject::WakeChanges();
    bool startedAny = false;
    for (size_t i = 0; i < n; ++i) {
        Component* c = unstarted_[i];
        if (c && !c->started_ && c->IsAlive() && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
            startedAny = true;
        }
    }
    if (startedAny) {
        unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(),
                                        [](const Component* c) { return c && c->started_; }),
                         unstarted_.end());
    }
    const size_t u = updaters_.size();
    for (size_t i = 0; i < u; ++i) {
        Component* c = updaters_[i];
        if (c && c->started_ && c->IsAlive() && c->isActiveAndEnabled()) {
            c->Update();
        }
    }

    // 4. Scene loads, routines, delayed invocations.
    scenes_->Advance();
    routines_->ResumeFrameWaiters(clock_.time, clock_.frameCount);
    invokes_->RunDue(clock_.time);

    // 5. Tweens.
    tweens_->Update(clock_.deltaTime, clock_.unscaledDeltaTime);

    // 6. LateUpdate.
    const size_t m = lateUpdaters_.size();
    for (size_t i = 0; i < m; ++i) {
        Component* c = lateUpdaters_[i];
        if (c && c->started_ && c->IsAlive() && c->isActiveAndEnabled()) {
            c->LateUpdate();
        }
    }
    EndFrame(saved);
}

void Runtime::EndFrame(Runtime* previous) {
    if (uiPass) {
        uiPass();
    }

    // 7. Render.
    if (render) {
        render();
    }

    // 8. Destruction.
    DestroyPending();
    scenes_->SetInFrame(false);
    g_current = previous;
}

void Runtime::DestroyNow(GameObject& go) {
    // Children first go inactive with their parent; callbacks run parent first.
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{&go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        order.push_back(g);
        const auto& ch = g->transform().children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) {
            stack.push_back(&(*it)->gameObject());
        }
    }
    for (GameObject* g : order) {
        g->destroying_ = true;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component& c = *g->components_[i];
            if (c.enabledCalled_) {
                c.enabledCalled_ = false;
                c.OnDisable();
            }
        }
    }
    for (GameObject* g : order) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component& c = *g->components_[i];
            if (c.awoken_) {
                c.OnDestroy();
            }
        }
    }
    go.transform().DetachFromParent();
    FindableChanges::NoteMadeOrDestroyed();
    for (GameObject* g : order) {
        for (auto& c : g->components_) {
            c->MarkDead();
        }
        static_cast<Component&>(g->transform_).MarkDead();
        g->MarkDead();
    }
}

void Runtime::DestroyPending() {
    // Destruction callbacks may destroy more objects; keep going until none are left.
    bool any = false;
    while (!pendingDestroy_.empty()) {
        auto pending = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& ref : pending) {
            if (GameObject* go = ref.Get()) {
                DestroyNow(*go);
                any = true;
            }
        }
    }
    if (!any) {
        return;
    }
    // Free the frames of routines whose owners died before the owners' memory goes.
    routines_->DropFinished();
    for (auto* list : {&unstarted_, &updaters_, &lateUpdaters_, &fixedUpdaters_}) {
        list->erase(std::remove_if(list->begin(), list->end(),
                                   [](const Component* c) { return !c || !c->IsAlive(); }),
                    list->end());
    }
    objects_.erase(
        std::remove_if(objects_.begin(), objects_.end(),
                       [](const std::unique_ptr<GameObject>& g) { return !g->IsAlive(); }),
        objects_.end());
}

}  // namespace engine

/*
 * Loads and unloads scenes, spreading the work of a load over several steps. LoadSceneAsync queues
 * a Pending; Advance takes the front one through StepLoad until its roots are built, then Activate
 * wakes them and marks the operation done, while a content error goes to Fail. LoadScene uses the
 * same queue with sync set, which lifts the budget per step. A loaded scene can be found by name
 * from Activate until DestroyScene, which set and clear loaded_. inFrame_ decides whether
 * destruction happens at once or waits for the end of the frame.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/log/logger.h"
#include "engine/object/game_object.h"
#include "engine/runtime.h"
#include "engine/scene/content.h"
#include "engine/scene/crowding.h"

namespace engine {

using nlohmann::json;

// Returns a list of its own, so DestroyScene can destroy the roots while going through it.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (const auto& go : Runtime::Get().Objects()) {
        if (go->scene() == this && !go->transform().parent() && go->IsAlive() &&
            !go->IsDestroying()) {
            out.push_back(go.get());
        }
    }
    return out;
}

// A false finding of clang-tidy 14 on the implicit members of a type holding an nlohmann::json:
// its exception analysis stops at no noexcept bound.
// NOLINTNEXTLINE(bugprone-exception-escape)
struct SceneManager::Pending {
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::shared_ptr<AsyncOperation> op;
    Scene* scene = nullptr;
    bool started = false;
    bool sync = false;
    json doc;
    size_t next = 0;   // next root description to build
    size_t total = 1;  // objects to build
    size_t builtCount = 0;
    std::unique_ptr<TreeBuilder> builder;
    std::vector<GameObject*> roots;
};

SceneManager::SceneManager(Runtime& rt) : rt_(rt) {
    dontDestroy_ = NewScene("DontDestroyOnLoad");
    dontDestroy_->loaded_ = true;
    active_ = NewScene("Untitled");
    active_->loaded_ = true;
}

// Defined here, where Pending is a complete type, because destroying pending_ deletes its entries.
SceneManager::~SceneManager() = default;

Scene* SceneManager::NewScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(name, nextHandle_++));
    return scenes_.back().get();
}

void SceneManager::RegisterBuilder(const std::string& name, Builder builder) {
    builders_[name] = std::move(builder);
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (const auto& s : scenes_) {
        if (s->name() == name && s->loaded_ && s.get() != dontDestroy_) {
            return s.get();
        }
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_) {
        if (s->loaded_ && s.get() != dontDestroy_) {
            out.push_back(s.get());
        }
    }
    return out;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                             LoadSceneMode mode) {
    auto p = std::make_unique<Pending>();
    p->name = name;
    p->mode = mode;
    p->op = std::make_shared<AsyncOperation>();
    auto op = p->op;
    pending_.push_back(std::move(p));
    return op;
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    auto op = LoadSceneAsync(name, mode);
    pending_.back()->sync = true;
    if (!inFrame_) {
        Advance();
    }
    // Inside a frame the operation is still waiting for Advance, so the result is null although
    // nothing has failed.
    return op->isDone() && op->error().empty() ? GetSceneByName(name) : nullptr;
}

void SceneManager::Fail(Pending& p, const std::string& msg) {
    lastError_ = msg;
    Log::Info(msg);
    if (p.builder) {
        p.builder->DiscardBuilt();
    }
    if (p.scene) {
        p.scene->unloading_ = true;
    }
    p.op->error_ = msg;
    // A failed load is marked done too, which ends the wait of a caller polling isDone and tells
    // Advance to drop the entry; a non-empty error sets it apart from success.
    p.op->done_ = true;
    p.op->progress_ = 1.0f;
}

bool SceneManager::StepLoad(Pending& p, size_t budget) {
    if (!p.started) {
        p.started = true;
        p.scene = NewScene(p.name);
        p.builder = std::make_unique<TreeBuilder>(rt_, "scenes/" + p.name + ".json");
        // A registered builder takes the place of the file. With an empty object list there is
        // nothing to build, so Activate follows at once and runs the builder.
        if (auto b = builders_.find(p.name); b != builders_.end()) {
            p.doc = json::object({{"objects", json::array()}});
            p.total = 1;
            return true;
        }
        try {
            p.doc = rt_.content().ReadJson("scenes/" + p.name + ".json");
        } catch (const ContentError& e) {
            Fail(p, e.what());
            return false;
        }
        if (!p.doc.is_object() || !p.doc.contains("objects") || !p.doc["objects"].is_array()) {
            Fail(p, fmt::format("scenes/{}.json: field \"objects\": expected an array", p.name));
            return false;
        }
        p.total = 0;
        for (const json& d : p.doc["objects"]) {
            p.total += TreeBuilder::CountObjects(d);
        }
        // An empty scene counts as one object, which keeps the progress division below from
        // dividing by zero.
        p.total = std::max<size_t>(p.total, 1);
        p.op->progress_ = 0.05f;
        return false;
    }
    const json& objs = p.doc["objects"];
    size_t spent = 0;
    try {
        // The budget is tested between roots, and a root is built whole, so a step can exceed it:
        // with a budget of 150 and roots of 100 objects each, two are built, 200 objects in all,
        // before the loop stops.
        while (p.next < objs.size() && spent < budget) {
            const size_t n = TreeBuilder::CountObjects(objs[p.next]);
            p.roots.push_back(p.builder->Build(objs[p.next], nullptr, p.scene));
            ++p.next;
            spent += n;
            p.builtCount += n;
        }
        if (p.next >= objs.size()) {
            p.builder->Finish();
            CheckBodiesNotCrowded(p.builder->built(), "scenes/" + p.name + ".json");
        }
    } catch (const ContentError& e) {
        Fail(p, e.what());
        return false;
    }
    // 200 of 300 objects give 0.6. The max keeps progress from falling below the 0.05 set after
    // reading, as 10 of 300 would give 0.03.
    p.op->progress_ = std::max(
        p.op->progress_, 0.9f * static_cast<float>(p.builtCount) / static_cast<float>(p.total));
    return p.next >= objs.size();
}

void SceneManager::Activate(Pending& p) {
    if (p.mode == LoadSceneMode::Single) {
        for (const auto& s : scenes_) {
            if (s.get() != p.scene && s.get() != dontDestroy_ && s->loaded_) {
                DestroyScene(*s);
            }
        }
        active_ = p.scene;
        // Before anything of the new scene wakes, so that it registers in its own context.
        rt_.BeginSceneContext(p.scene);
    }
    p.scene->loaded_ = true;
    // All roots leave the building state before the first is activated, so none wakes beside one
    // still marked as building.
    for (GameObject* root : p.roots) {
        root->SetBuilding(false);
    }
    for (GameObject* root : p.roots) {
        // Activating one root may destroy a later one, so each is tested just before its turn.
        if (root->IsAlive() && !root->IsDestroying()) {
            root->RefreshActivation();
        }
    }
    if (auto b = builders_.find(p.name); b != builders_.end()) {
        Scene* previous = active_;
        // Code in the builder that asks for the active scene gets the new one; an additive load
        // then puts the previous one back.
        active_ = p.scene;
        b->second(*p.scene);
        if (p.mode == LoadSceneMode::Additive) {
            active_ = previous;
        }
    }
    p.op->progress_ = 1.0f;
    p.op->done_ = true;
}

void SceneManager::DestroyScene(Scene& s) {
    s.loaded_ = false;
    s.unloading_ = true;
    for (GameObject* root : s.GetRootGameObjects()) {
        // Inside a frame the objects are destroyed at its end; until then they are inactive,
        // so that nothing of the unloaded scene runs beside the scene that replaces it.
        if (inFrame_) {
            root->SetActive(false);
        }
        rt_.Destroy(root);
    }
    if (!inFrame_) {
        rt_.DestroyPendingNow();
    }
    rt_.EndSceneContext(s);
    // The callers fill the gap: Activate sets the new scene after its loop, and UnloadScene falls
    // back to the first scene still loaded.
    if (active_ == &s) {
        active_ = nullptr;
    }
}

void SceneManager::UnloadScene(Scene* scene) {
    if (scene && scene != dontDestroy_) {
        DestroyScene(*scene);
        if (!active_) {
            auto loaded = LoadedScenes();
            active_ = loaded.empty() ? nullptr : loaded.front();
        }
    }
}

void SceneManager::Advance() {
    // Loads run one after another, in request order, as the engine we model does.
    while (!pending_.empty()) {
        Pending& p = *pending_.front();
        const size_t budget = p.sync ? SIZE_MAX : objectsPerFrame_;
        const bool built = StepLoad(p, budget);
        if (p.op->done_) {  // failed
            pending_.erase(pending_.begin());
            continue;
        }
        if (!built) {
            if (p.sync) {
                continue;
            }
            return;
        }
        // Copied because erasing the entry destroys p.
        const bool sync = p.sync;
        Activate(p);
        pending_.erase(pending_.begin());
        // An asynchronous load ends the call once activated, so the next one in the queue starts
        // with the next Advance.
        if (!sync) {
            return;
        }
    }
}

}  // namespace engine

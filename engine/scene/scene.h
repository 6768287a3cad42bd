// Scene: a named set of objects loaded together and unloaded together; SceneManager loads
// scenes from content files ("scenes/<name>.json") or from builders registered in code, in
// single or additive mode, synchronously or asynchronously with real progress.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class Runtime;
class TreeBuilder;

enum class LoadSceneMode { Single, Additive };

class Scene {
  public:
    Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    // Root objects of the scene, in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;

  private:
    friend class SceneManager;
    std::string name_;
    int handle_ = 0;
    bool loaded_ = false;
    bool unloading_ = false;
};

// Progress of an asynchronous load: progress goes from 0 to 0.9 while objects are built and
// reaches 1 with isDone once the scene is activated.
class AsyncOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // Non-empty when the load failed; the scene is then not loaded.
    const std::string& error() const { return error_; }

  private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool done_ = false;
    std::string error_;
};

class SceneManager {
  public:
    explicit SceneManager(Runtime& rt);
    ~SceneManager();

    using Builder = std::function<void(Scene&)>;
    // A scene made by code instead of a file (tests, the empty scene of a bare run).
    void RegisterBuilder(const std::string& name, Builder builder);

    // Completes within the current frame (at once when no frame is running); returns null and
    // logs one line when the scene cannot be loaded. The scenes a single-mode load replaces, and
    // the scenes UnloadScene unloads, end at once outside a frame; inside one they go inactive
    // at once and are destroyed at the frame's end.
    Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    void UnloadScene(Scene* scene);

    Scene* GetActiveScene() const { return active_; }
    void SetActiveScene(Scene* s) { active_ = s; }
    Scene* GetSceneByName(const std::string& name) const;
    std::vector<Scene*> LoadedScenes() const;
    Scene* DontDestroyOnLoadScene() const { return dontDestroy_; }
    // Objects built per frame by an asynchronous load.
    void SetObjectsPerFrame(size_t n) { objectsPerFrame_ = n ? n : 1; }
    // The last load error (one line naming file and field), or empty.
    const std::string& lastError() const { return lastError_; }

    // Frame step 4: advances pending loads.
    void Advance();
    // True while the runtime is inside Frame().
    void SetInFrame(bool f) { inFrame_ = f; }

  private:
    struct Pending;
    Scene* NewScene(const std::string& name);
    bool StepLoad(Pending& p, size_t budget);
    void Activate(Pending& p);
    void Fail(Pending& p, const std::string& msg);
    void DestroyScene(Scene& s);

    Runtime& rt_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Scene* dontDestroy_ = nullptr;
    std::map<std::string, Builder> builders_;
    std::vector<std::unique_ptr<Pending>> pending_;
    size_t objectsPerFrame_ = 150;
    int nextHandle_ = 1;
    bool inFrame_ = false;
    std::string lastError_;
};

}  // namespace engine

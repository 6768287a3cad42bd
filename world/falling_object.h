// FallingObject: a swallowable object of the map: its size requirements and point class, its
// registration with the match controller, its capture and destruction by a hole's pipe, its
// reward to the swallower and its return 30 s later at the pose it started with, and the swap
// of its renderers to the shared see-through material while it hides the player's hole.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/physics/bounds.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/field_visitor.h"

namespace sinkhole {

class Hole;

class FallingObject : public engine::Component {
  public:
    static constexpr float DELAY_TO_RESPAWN = 30.0f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void VisitFields(engine::FieldVisitor& v) override;

    int BotSizeRequired() const { return _botSizeRequired; }
    int SizeRequired() const { return _sizeRequired; }
    int Points() const { return _points; }
    bool IsTransparent() const { return _isTransparent; }
    bool IsDestroyed() const { return _isDestroyed; }
    engine::Transform& CachedTransform() const { return transform(); }
    // Cleared for traffic: a swallowed pedestrian or car does not come back.
    void SetCanRespawn(bool v) { _canRespawn = v; }
    bool CanRespawn() const { return _canRespawn; }

    void SetFallable(bool state);
    void DestroyObject();
    void Respawn();
    void SetAvtiveObj();
    // Wears `seeThrough` on every renderer (the see-through material of whoever asks: a tint of
    // the renderer's own colour, white keeping it, and the alpha it is seen through at), or its
    // own materials again.
    void SetTransparent(bool s, engine::Color seeThrough = {});

    // Listeners told when a hole's capture trigger starts or stops letting the object fall,
    // each with the name of who added it so that one subscription can be taken off again.
    struct FallableListener {
        std::string owner;
        std::function<void(bool)> fn;
    };
    std::vector<FallableListener> OnFallableStateChange;
    void AddFallableListener(std::string owner, std::function<void(bool)> fn) {
        OnFallableStateChange.push_back({std::move(owner), std::move(fn)});
    }
    // Removes the latest listener added by `owner`; false when it has none.
    bool RemoveFallableListener(const std::string& owner);
    // Hides the pedestrian or car carrying this object, or else the object itself.
    void DisableObject();
    // Carried by a pedestrian or a car.
    bool IsTraffic() const;

    // Content and test set-up.
    void SetSizeRequired(int s);
    void SetBotSizeRequired(int s);
    void SetPoints(int p);
    Hole* CapturedBy() const { return _capturedBy.Get(); }
    // Where the last respawn put the object (world units): its saved pose or a free spot
    // beside it.
    engine::Vector3 PlacedAt() const { return _placedAt; }

    // The world box around the object's solid colliders; false when it has none.
    bool SolidBox(engine::Bounds& box) const;

  private:
    // Whether the box moved by `offset` meets nothing solid but the object itself.
    bool SpotIsFree(const engine::Bounds& box, engine::Vector3 offset) const;
    void MoveToFreeSpot();
    // Keeps the match's listing of this object up to date with its values.
    void Relist() const;

    engine::Vector3 _savedPosition;
    engine::Quaternion _savedRotation;
    engine::Vector3 _placedAt;
    bool _poseSaved = false;
    int _botSizeRequired = 1;
    int _sizeRequired = 1;
    int _points = 1;
    engine::ObjectRef<Hole> _capturedBy;
    // Every renderer of the object at creation with its own material (its colour).
    struct BaseMaterial {
        engine::ObjectRef<engine::MeshRenderer> renderer;
        engine::Color material;
    };
    std::vector<BaseMaterial> _baseMaterials;
    bool _isTransparent = false;
    bool _isDestroyed = false;
    bool _canRespawn = true;
};

}  // namespace sinkhole

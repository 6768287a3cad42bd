// UISkinList and UISkinListElement: the lobby's skin picker, a page-snapping strip of round
// skin pictures, one element per skin in skin-number order. Skins from the lobby's free count
// on carry a lock marker that a watched rewarded video removes for the rest of the visit; only
// the chosen skin number is stored (by the lobby, in the profile).
#pragma once

#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/scene/field_visitor.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_snap.h"

namespace sinkhole {

class UISkinListElement : public engine::Component {
  public:
    struct EditorReferences {
        // Its first child is the lock marker (a video symbol).
        engine::ObjectRef<engine::Image> circleImage;
        engine::ObjectRef<engine::GameObject> selectedObject;
        engine::ObjectRef<engine::RectTransform> rectTransform;
        engine::ObjectRef<engine::Transform> containerTransform;
    } references;

    void VisitFields(engine::FieldVisitor& v) override;

    void SetSkin(const std::string& sprite);
    // Selecting a locked skin while the strip is shown asks for a video instead; watching it
    // unlocks the skin and marks it.
    void SetSelected(bool s);
    void SetZoom(bool s);
    engine::Color Color() const { return _color; }
    void SetColor(engine::Color c);
    // The lock marker, or null.
    engine::GameObject* LockMarker() const;

  private:
    engine::Color _color = engine::Color::White();
};

class UISkinList : public engine::Component {
  public:
    struct EditorReferences {
        engine::PrefabRef skinPrefab;                          // one element
        engine::ObjectRef<engine::Transform> content;          // where the elements go
        engine::ObjectRef<engine::HorizontalScrollSnap> snap;  // the strip's pages
    } references;

    void VisitFields(engine::FieldVisitor& v) override;
    void Update() override;

    // Builds the strip (hidden), one element per skin; `freeSkinCount` skins stay unlocked.
    void InitList(int freeSkinCount);
    void Show();
    void Hide();
    void SetSelectedSkin(int index);
    // The page the strip is snapped to, modulo the number of pages.
    int CurrentPage() const;
    const std::vector<UISkinListElement*>& elements() const { return _currentSkins; }

  private:
    std::vector<UISkinListElement*> _currentSkins;
};

}  // namespace sinkhole

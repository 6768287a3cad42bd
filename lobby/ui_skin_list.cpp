/*
 * Builds a horizontal strip of skin circles, one page per sprite of SkinManager, and shows which
 * is selected, which is locked and which page is in front. InitList has to run first: it fills
 * _currentSkins, which the other methods index by page, and leaves the list hidden. Show then
 * marks the stored skin and scrolls to it, and Update keeps the front page enlarged while the
 * player scrolls. Choosing a locked skin goes through a rewarded video before the skin is marked.
 */
#include "lobby/ui_skin_list.h"

#include <fmt/format.h>

#include "core/player_data.h"
#include "engine/log/logger.h"
#include "engine/object/game_object.h"
#include "engine/platform/ads.h"
#include "engine/runtime.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_helpers.h"
#include "records/skin_manager.h"

namespace sinkhole {

void UISkinListElement::VisitFields(engine::FieldVisitor& v) {
    v.Group("references", [this](engine::FieldVisitor& r) {
        r.Ref("circleImage", references.circleImage);
        r.Ref("selectedObject", references.selectedObject);
        r.Ref("rectTransform", references.rectTransform);
        r.Ref("containerTransform", references.containerTransform);
    });
}

// The lock is found by position, as the first child of the circle image, so the prefab must keep
// it first. Null means that the element has no lock to show.
engine::GameObject* UISkinListElement::LockMarker() const {
    const engine::Image* circle = references.circleImage.Get();
    if (!circle || circle->transform().childCount() == 0) {
        return nullptr;
    }
    return &circle->transform().GetChild(0)->gameObject();
}

void UISkinListElement::SetSkin(const std::string& sprite) {
    if (auto* circle = references.circleImage.Get()) {
        circle->sprite = sprite;
    }
}

void UISkinListElement::SetSelected(bool s) {
    engine::GameObject* lock = LockMarker();
    // Only a lock that is visible in the hierarchy asks for the video; one in a hidden list does
    // not. The mark is set in the callback, so the element stays unmarked until the video calls
    // back.
    if (s && lock && lock->activeInHierarchy()) {
        engine::ObjectRef<UISkinListElement> self(this);
        engine::Ads::ShowRewardedVideo([self] {
            if (UISkinListElement* me = self.Get()) {
                if (engine::GameObject* marker = me->LockMarker()) {
                    marker->SetActive(false);
                }
                if (auto* mark = me->references.selectedObject.Get()) {
                    mark->SetActive(true);
                }
            }
        });
        return;
    }
    if (auto* mark = references.selectedObject.Get()) {
        mark->SetActive(s);
    }
}

void UISkinListElement::SetZoom(bool s) {
    transform().SetLocalScale(engine::Vector3::One() * (s ? 1.0f : 0.75f));
}

void UISkinListElement::SetColor(engine::Color c) {
    _color = c;
    if (auto* circle = references.circleImage.Get()) {
        circle->color = c;
    }
}

void UISkinList::VisitFields(engine::FieldVisitor& v) {
    v.Group("references", [this](engine::FieldVisitor& r) {
        r.Field("skinPrefab", references.skinPrefab);
        r.Ref("content", references.content);
        r.Ref("snap", references.snap);
    });
}

void UISkinList::InitList(int freeSkinCount) {
    _currentSkins.clear();
    const SkinManager* skins = SkinManager::Instance();
    const size_t count = skins ? skins->sprites.size() : 0;
    engine::Transform* content = references.content.Get();
    if (references.skinPrefab && content) {
        for (size_t i = 0; i < count; ++i) {
            engine::GameObject* go =
                engine::Runtime::Get().Instantiate(*references.skinPrefab, content);
            auto* element = go ? go->GetComponent<UISkinListElement>() : nullptr;
            if (!element) {
                continue;
            }
            // Side by side, one page each, so that page i is skin i.
            if (auto* r = go->GetComponent<engine::RectTransform>()) {
                // For pages 200 wide, three skins sit at x 0, 200 and 400. The strip's width grows
                // with each pass and ends at 600.
                r->anchoredPosition.x = static_cast<float>(i) * r->sizeDelta.x;
                if (auto* strip = content->gameObject().GetComponent<engine::RectTransform>()) {
                    strip->sizeDelta.x = static_cast<float>(i + 1) * r->sizeDelta.x;
                }
            }
            element->SetSkin(skins->sprites[i]);
            // Passing false never reaches the video branch, so the order relative to the unlocking
            // below does not matter.
            element->SetSelected(false);
            element->SetZoom(false);
            go->SetActive(true);
            _currentSkins.push_back(element);
            // The index is zero-based and the count is not: a freeSkinCount of 2 unlocks skins 0
            // and 1.
            if (static_cast<int>(i) + 1 <= freeSkinCount) {
                if (engine::GameObject* lock = element->LockMarker()) {
                    lock->SetActive(false);
                }
            }
        }
    }
    engine::Log::Info(fmt::format("皮肤数量：{}", count));
    gameObject().SetActive(false);
}

void UISkinList::Show() {
    const int n = PlayerData::Instance().Skin();
    // Comes before SetActive(true) on purpose: with the list still hidden its locks are not active
    // in the hierarchy, so marking the stored skin starts no video.
    SetSelectedSkin(n);
    for (size_t i = 0; i < _currentSkins.size(); ++i) {
        _currentSkins[i]->SetZoom(static_cast<int>(i) == n);
    }
    if (auto* snap = references.snap.Get()) {
        snap->GoToScreen(n, false);
    }
    gameObject().SetActive(true);
    // Starts flat, with a height of 0, so that the list unfolds vertically; Hide runs the same way
    // back.
    transform().SetLocalScale({1, 0, 1});
    engine::DOScale(transform(), engine::Vector3::One(), 0.3f, true).SetEase(engine::Ease::OutBack);
}

void UISkinList::Hide() {
    engine::ObjectRef<UISkinList> self(this);
    engine::DOScale(transform(), {1, 0, 1}, 0.3f, true)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self] {
            if (UISkinList* me = self.Get()) {
                // Deactivated only when the tween is done, or the folding would not be seen.
                me->gameObject().SetActive(false);
            }
        });
}

void UISkinList::Update() {
    const int page = CurrentPage();
    for (size_t i = 0; i < _currentSkins.size(); ++i) {
        _currentSkins[i]->SetZoom(static_cast<int>(i) == page);
    }
}

void UISkinList::SetSelectedSkin(int index) {
    // Visits every element, so the old mark is cleared as the new one is set. An index outside the
    // list clears them all.
    for (size_t i = 0; i < _currentSkins.size(); ++i) {
        _currentSkins[i]->SetSelected(static_cast<int>(i) == index);
    }
}

int UISkinList::CurrentPage() const {
    const engine::HorizontalScrollSnap* snap = references.snap.Get();
    const int pages = snap ? snap->PageCount() : 0;
    if (pages <= 0) {
        return 0;
    }
    // The remainder keeps the sign of its left side in C++, so the page count is added before the
    // second one. With 5 pages, -1 becomes 4 and 7 becomes 2.
    return ((snap->CurrentPage() % pages) + pages) % pages;
}

}  // namespace sinkhole

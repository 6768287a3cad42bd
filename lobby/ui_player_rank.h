// UIPlayerRank: the lobby's rank widget: the medal of the player's rank, a bar filled with the
// progress through it, "progress / span" (or the top rank's word), and the rank-up popup in
// which the old medal gives way to the new one. Reads the rank table of PlayerManager.
#pragma once

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "records/localization_manager.h"
#include "records/player_manager.h"

namespace sinkhole {

// The top rank's word follows a change of language (LocalizedComponent).
class UIPlayerRank : public engine::Component,
                     public engine::ActionTarget,
                     public LocalizedComponent {
  public:
    struct EditorReferences {
        engine::ObjectRef<engine::Image> medalImage;
        engine::ObjectRef<engine::Image> xpBar;
        engine::ObjectRef<engine::Text> xpText;
        engine::ObjectRef<engine::GameObject> rankUpObject;
        engine::ObjectRef<engine::Transform> rankUpPopup;
        engine::ObjectRef<engine::Image> fadeImage;
        engine::ObjectRef<engine::Image> rankUpMedal;
        engine::ObjectRef<engine::Image> rankUpNextMedal;
        engine::ObjectRef<engine::Button> rankUpButton;
    } references;

    // Where a total stands: the rank entry it shows and its progress through it. Progress and
    // span are never negative and progress never passes span, whatever the total and the table.
    struct Bracket {
        bool top = false;  // the top rank: "MAX", a full bar, the last medal
        int rank = 0;      // entry whose medal and bar colour are shown
        // Wide enough for the distance between any two thresholds.
        long long progress = 0;
        long long span = 0;
    };
    static Bracket Lookup(const PlayerManager& table, int totalXp);

    void VisitFields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    bool InvokeAction(std::string_view action) override;
    const std::string& LocalizedPhrase() const override;
    void OnTranslationUpdate(const Phrase* translation) override;

    // Shows the total at once.
    void SetXp(int totalXp);
    // Moves from what is shown to the total with animation; a higher rank than the one shown
    // opens the popup once, from the medal shown to the total's.
    void UpdateXp(int totalXp);
    void ShowRankUp(const std::string& currentRankMedal, const std::string& nextRankMedal);
    void CALLBACK_BUTTON_HideRankUp();

  private:
    // Shows the bracket's medal and bar colour at once.
    void ShowBracket(const Bracket& b, const PlayerManager& table);

    float _fadeAlpha = 0.6f;  // the dimming background's configured alpha
    int _shownRank = -1;      // the rank entry on show; none before the first total
    bool _topShown = false;   // the label shows the top rank's word
};

}  // namespace sinkhole

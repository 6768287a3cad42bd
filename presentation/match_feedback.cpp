/*
 * Answers what happened in a match with sounds, particles and vibration. The event handler
 * vibrates at once for scored points but only queues swallows; LateUpdate drains that queue and
 * finds the rest by comparing the match's present state with values kept from the frame before.
 * While feedback is switched off, no comparison runs and new swallows are not queued.
 */
#include "presentation/match_feedback.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "core/game_manager.h"
#include "core/hole.h"
#include "core/mode_rules.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/platform/sound.h"
#include "engine/render/particle_system.h"
#include "engine/runtime.h"
#include "engine/scene/content.h"
#include "engine/scene/prefab.h"
#include "engine/time/time.h"
#include "presentation/vibration_utils.h"
#include "world/object_pool.h"

namespace sinkhole {

namespace {
constexpr const char* kDustPrefab = "prefabs/dust.json";
constexpr const char* kBurstPrefab = "prefabs/burst.json";
constexpr int kLevelUpParticles = 30;
constexpr int kKillParticles = 60;

std::shared_ptr<const engine::Prefab> LoadPrefab(const char* path) {
    try {
        return engine::Runtime::Get().content().LoadPrefab(path);
    } catch (const std::exception&) {
        return nullptr;  // broken effect content costs the effect, not the match
    }
}
}  // namespace

// Grades outside 1 to 20 take the nearest name: 0 gives pop_01, 7 gives pop_07 and 25 gives
// pop_20.
std::string MatchFeedback::PopName(int grade) {
    return fmt::format("pop_{:02d}", std::clamp(grade, 1, 20));
}

void MatchFeedback::OnEnable() {
    _events = MatchEvents::Current().Subscribe(
        MatchEvents::Role::Feedback, [this](const MatchEvent& event) {
            // The vibration answers the event directly; this handler does not look at the feedback
            // switch for it.
            if (std::holds_alternative<match_event::PlayerScored>(event)) {
                VibrationUtils::Vibrate(VibrationUtils::VibrationType::Medium);
            } else if (const auto* e = std::get_if<match_event::Swallowed>(&event)) {
                if (_listening) {
                    _swallowed.push_back(*e);
                }
            }
        });
}

void MatchFeedback::OnDisable() {
    _events.Reset();
    _listening = false;
}

void MatchFeedback::LateUpdate() {
    if (!engine::Runtime::Get().Service<FeedbackSwitch>().on) {
        _listening = false;
        return;
    }
    _listening = true;
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        // Swallows still queued when there is no game manager are dropped, so they do not sound in
        // a later match.
        _swallowed.clear();
        return;
    }
    Swallows();
    if (Hole* player = gm->CurrentHole()) {
        Player(*player);
    }
    Kills();
    const MatchPhase phase = gm->Phase();
    Countdown(phase);
    End(phase);
    // Stored last because Player, Countdown and End read _phase as the previous frame's phase;
    // storing it earlier would hide the changes they look for.
    _phase = phase;
}

void MatchFeedback::Swallows() {
    int pops = 0;
    // The queue is emptied before the loop, so each swallow is answered once and one raised
    // meanwhile waits for the next frame.
    for (const match_event::Swallowed& e : std::exchange(_swallowed, {})) {
        if (e.byPlayer && pops < kMaxPopsPerFrame) {
            engine::Sound::Play(PopName(e.grade));
            ++pops;
        }
        if (e.grade >= kDustGrade) {
            Dust(e.where, e.grade);
        }
    }
}

void MatchFeedback::Player(Hole& player) {
    if (_player.Get() != &player) {
        // A new match's hole: what it starts with is no news.
        _player.Reset(&player);
        _playerSize = player.Size();
        _playerDead = player.IsDead();
        _remaining = player.RemainingTime();
        return;
    }
    if (player.Size() > _playerSize) {
        engine::Sound::Play("level_up");
        Burst(player.transform().position(), player.HoleColor, kLevelUpParticles, 10.0f);
    }
    _playerSize = player.Size();
    if (player.IsDead() && !_playerDead) {
        engine::Sound::Play("gulp", 0.8f);
    }
    _playerDead = player.IsDead();
    const int remaining = player.RemainingTime();
    // A tick needs a new value from 5 down to 1, so a value held over many frames sounds once and
    // 0 is silent.
    if (remaining != _remaining && remaining > 0 && remaining <= kFinalSeconds &&
        _phase == MatchPhase::Playing) {
        engine::Sound::Play("final_tick");
    }
    _remaining = remaining;
}

void MatchFeedback::Kills() {
    GameManager* gm = GameManager::Instance();
    // Entries whose hole is gone are removed first, so the list does not grow from match to match.
    std::erase_if(_kills, [](const auto& k) { return !k.first; });
    for (const engine::ObjectRef<Hole>& ref : gm->Holes()) {
        Hole* h = ref.Get();
        if (!h) {
            continue;
        }
        auto it = std::find_if(_kills.begin(), _kills.end(),
                               [h](const auto& k) { return k.first.Get() == h; });
        if (it == _kills.end()) {
            // A hole seen for the first time only sets its baseline; kills it already has raise no
            // burst.
            _kills.emplace_back(engine::ObjectRef<Hole>(h), h->KillCount());
            continue;
        }
        if (h->KillCount() > it->second) {
            Burst(h->transform().position(), h->HoleColor, kKillParticles, 14.0f);
            if (h->isLocalPlayer) {
                engine::Sound::Play("gulp");
            }
        }
        it->second = h->KillCount();
    }
}

void MatchFeedback::Countdown(MatchPhase phase) {
    const double now = engine::Time::timeAsDouble();
    if (phase == MatchPhase::Countdown) {
        if (_phase != MatchPhase::Countdown) {
            // The elapsed time is 0 on this frame, so the loop below plays the first tick at once.
            // If a slow frame lands at 2.1 s with one tick played, it plays two more to catch up.
            _countdownSince = now;
            _ticks = 0;
        }
        // One tick as each of the countdown's seconds begins.
        while (static_cast<double>(_ticks) <= now - _countdownSince) {
            engine::Sound::Play("countdown_tick");
            ++_ticks;
        }
    } else if (phase == MatchPhase::Playing && _phase == MatchPhase::Countdown) {
        engine::Sound::Play("countdown_go");
    }
}

void MatchFeedback::End(MatchPhase phase) {
    // Acts only on the frame the phase turns to Ended, so the fanfare does not repeat.
    if (phase != MatchPhase::Ended || _phase == MatchPhase::Ended) {
        return;
    }
    const GameManager* gm = GameManager::Instance();
    const MatchResult* r = gm ? gm->Result() : nullptr;
    if (!r) {
        return;
    }
    // Where the mode's fanfare is for clearing, anything above zero cleared wins; elsewhere a draw
    // or first place does.
    const bool won =
        ModeRules::For(r->mode).fanfareForClearing ? r->cleared > 0.0f : r->draw || r->place == 1;
    engine::Sound::Play(won ? "fanfare_win" : "fanfare_lose");
}

void MatchFeedback::Dust(engine::Vector3 where, int grade) {
    // The pool is made for the first dust and reused after that; if the prefab does not load, the
    // next dust tries again.
    if (!_dust) {
        auto prefab = LoadPrefab(kDustPrefab);
        if (!prefab) {
            return;
        }
        engine::GameObject* go = engine::Runtime::Get().CreateObject("DustPool");
        go->SetActive(false);  // the pool fills when it wakes, with its template set
        ObjectPool* pool = go->AddComponent<ObjectPool>();
        pool->m_prefab = prefab;
        pool->m_poolSize = 8;
        pool->reallocationSize = 8;
        go->SetActive(true);
        _dust.Reset(pool);
    }
    engine::GameObject* dust = _dust->GetNext();
    if (!dust) {
        return;
    }
    dust->transform().SetPosition(where);
    if (auto* ps = dust->GetComponent<engine::ParticleSystem>()) {
        // Bigger objects throw up more, further.
        const float s = static_cast<float>(grade) / 20.0f;
        // Grade 4 gives s = 0.2: 18 particles at speed 7 and size 0.54. Grade 20 gives 50 at speed
        // 15 and size 1.5.
        ps->burst = 10 + static_cast<int>(40.0f * s);
        ps->speed = 5.0f + 10.0f * s;
        ps->size = 0.3f + 1.2f * s;
    }
}

// Creates a new object per call, where Dust draws on a pool. The second colour lies 60 % of the
// way from the given one to white.
void MatchFeedback::Burst(engine::Vector3 where, engine::Color c, int count, float speed) {
    auto prefab = LoadPrefab(kBurstPrefab);
    if (!prefab) {
        return;
    }
    engine::GameObject* go = engine::Runtime::Get().Instantiate(*prefab, where, {});
    if (auto* ps = go->GetComponent<engine::ParticleSystem>()) {
        ps->burst = count;
        ps->speed = speed;
        ps->color = c;
        ps->color2 = engine::Color::Lerp(c, engine::Color::White(), 0.6f);
    }
}

}  // namespace sinkhole

/*
 * Poses the transforms below an object from a clip. SetController loads the clip through the
 * runtime's shared library, Bind matches tracks to joints by name, Update advances time_, and
 * Sample writes rest pose plus clip values. Joints and their rest poses are captured once, at the
 * first Bind, so they must be read before a pose is written. Each joint's track points into clip_,
 * so a change of clip_ has to be followed by Bind.
 */
#include "engine/motion/animation_player.h"

#include <cmath>

#include "engine/log/logger.h"
#include "engine/motion/animation_clip.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime.h"
#include "engine/scene/field_visitor.h"
#include "engine/time/time.h"

namespace engine {

namespace {

// Depth first, parents before their children; t itself is left out, so the player's own object is
// never a joint.
void Collect(Transform& t, std::vector<Transform*>& out) {
    for (Transform* c : t.children()) {
        out.push_back(c);
        Collect(*c, out);
    }
}

}  // namespace

void AnimationPlayer::Awake() {
    SetController(controller);
}

void AnimationPlayer::SetController(const std::string& path) {
    controller = path;
    time_ = 0.0f;
    // Joints may still hold tracks of the old clip until Bind runs, which only tests those
    // pointers for null.
    clip_.reset();
    if (!path.empty()) {
        Runtime& rt = Runtime::Get();
        std::string error;
        clip_ = rt.Service<AnimationLibrary>().Load(rt.content(), path, &error);
        if (!error.empty()) {
            rt.log().Write(error);
        }
    }
    // Bind must come first so that Sample uses the new tracks; sampling here shows the first pose
    // without waiting for Update.
    Bind();
    Sample();
}

void AnimationPlayer::BindJoints() {
    // Every descendant may be a joint, inactive ones too: alternative looks share joint names.
    std::vector<Transform*> all;
    Collect(transform(), all);
    joints_.clear();
    for (Transform* t : all) {
        // The name is copied, so renaming an object later does not change which track it gets.
        joints_.push_back({ObjectRef<GameObject>(&t->gameObject()), t->gameObject().name(),
                           t->localRotation(), t->localPosition(), nullptr});
    }
    jointsBound_ = true;
}

void AnimationPlayer::Bind() {
    if (!jointsBound_) {
        BindJoints();
    }
    for (Joint& j : joints_) {
        const AnimationTrack* track = nullptr;
        if (clip_) {
            // Joints with the same name all receive the same track.
            if (auto it = clip_->tracks.find(j.name); it != clip_->tracks.end()) {
                track = &it->second;
            }
        }
        // A joint the new clip leaves alone goes back to rest.
        if (j.track && !track) {
            if (GameObject* go = j.object.Get()) {
                go->transform().SetLocalRotation(j.restRotation);
                go->transform().SetLocalPosition(j.restPosition);
            }
        }
        j.track = track;
    }
}

void AnimationPlayer::Update() {
    if (!clip_) {
        return;
    }
    // Time advances even when no pose is written, so the clip is at the right place once poses are
    // sampled again.
    time_ += Time::deltaTime() * speed;
    // Where nothing is drawn the poses serve nobody: the game's joints carry meshes, never
    // colliders.
    if (!Runtime::Get().unseen()) {
        Sample();
    }
}

void AnimationPlayer::Sample() {
    if (!clip_) {
        return;
    }
    float t = time_;
    if (clip_->loop) {
        // fmod keeps the sign of the time, which a negative speed can take below zero: with length
        // 2, a time of -0.5 stays -0.5 and becomes 1.5 below.
        t = std::fmod(t, clip_->length);
        if (t < 0.0f) {
            t += clip_->length;
        }
    } else if (t > clip_->length) {
        // Only the sampled time is held at the end; time_ itself keeps running.
        t = clip_->length;
    }
    for (const Joint& j : joints_) {
        GameObject* go = j.object.Get();
        if (!j.track || !go) {
            continue;
        }
        Transform& tr = go->transform();
        // A channel without keys leaves that part of the transform untouched.
        if (!j.track->rotation.empty()) {
            // Built from the rest rotation each time, so turns do not pile up from frame to frame;
            // a key of zero degrees gives the rest pose.
            tr.SetLocalRotation(j.restRotation *
                                Quaternion::Euler(AnimationTrack::Sample(j.track->rotation, t)));
        }
        if (!j.track->offset.empty()) {
            tr.SetLocalPosition(j.restPosition + AnimationTrack::Sample(j.track->offset, t));
        }
    }
}

void AnimationPlayer::VisitFields(FieldVisitor& v) {
    v.Field("controller", controller);
    v.Field("speed", speed);
}

}  // namespace engine

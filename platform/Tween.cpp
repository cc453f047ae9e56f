/*
 * Moves node scales, group alphas and button hover values towards their targets, one step per
 * Update. Starting a tween first removes the running one for that target, so each list holds at
 * most one entry per target. Entries keep plain pointers, so a target must outlive its tween or
 * have it killed first. Update handles scales, then fades with their completion actions, then
 * hovers.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/Node.h"
#include "platform/Widgets.h"

namespace ww {
namespace {

// Fast at first, slow at the end: t = 0.5 already gives 0.75.
float OutQuad(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t);
}
// Slow at both ends; the halves meet at 0.5. For example 0.25 gives 0.125 and 0.75 gives 0.875.
float InOutQuad(float t) {
    return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
}
Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

}  // namespace

void Tweens::ScaleTo(Node& node, Vec2 to, float duration, float delay, bool yoyoForever) {
    KillScale(node);
    // The scale stored here is provisional: Update reads it again once the delay is over. Negative
    // times become zero.
    scales_.push_back(
        {&node, node.scale, to, std::max(0.0f, duration), std::max(0.0f, delay), yoyoForever});
}

void Tweens::FadeTo(Group& group, float to, float duration, std::function<void()> onComplete) {
    // The replaced fade is dropped without running its completion action.
    KillFade(group);
    fades_.push_back({&group, group.alpha, to, std::max(0.0f, duration), std::move(onComplete)});
}

void Tweens::HoverTo(Button& button, float to, float duration) {
    KillHover(button);
    hovers_.push_back({&button, button.hover, to, std::max(0.0f, duration)});
}

void Tweens::KillScale(const Node& node) {
    std::erase_if(scales_, [&](const ScaleTween& t) { return t.node == &node; });
}

void Tweens::KillFade(const Group& group) {
    std::erase_if(fades_, [&](const FadeTween& t) { return t.group == &group; });
}

void Tweens::KillHover(const Button& button) {
    std::erase_if(hovers_, [&](const HoverTween& t) { return t.button == &button; });
}

bool Tweens::IsHovering(const Button& button) const {
    return std::any_of(hovers_.begin(), hovers_.end(),
                       [&](const auto& t) { return t.button == &button; });
}

bool Tweens::IsScaling(const Node& node) const {
    return std::any_of(scales_.begin(), scales_.end(),
                       [&](const auto& t) { return t.node == &node; });
}

bool Tweens::IsFading(const Group& group) const {
    return std::any_of(fades_.begin(), fades_.end(),
                       [&](const auto& t) { return t.group == &group; });
}

bool Tweens::IsMoving() const {
    if (!fades_.empty() || !hovers_.empty()) return true;
    for (const ScaleTween& t : scales_) {
        if (!t.yoyo || t.node->ActiveInHierarchy()) return true;
    }
    return false;
}

void Tweens::Update(float deltaSeconds) {
    // Scale tweens: delay, then ease; a yoyo one bounces between its ends forever.
    for (size_t i = 0; i < scales_.size();) {
        ScaleTween& t = scales_[i];
        float dt = deltaSeconds;
        if (t.delay > 0.0f) {
            // Time left over from the delay goes into the easing: a delay of 0.01 in a frame of
            // 0.016 leaves 0.006.
            const float used = std::min(t.delay, dt);
            t.delay -= used;
            dt -= used;
            if (t.delay > 0.0f) {
                ++i;
                continue;
            }
        }
        if (!t.started) {
            t.started = true;
            t.from = t.node->scale;  // the tween starts from the value at its start
        }
        t.elapsed += dt;
        if (t.yoyo) {
            // The floor keeps a zero duration from dividing by zero below.
            const float period = std::max(t.duration, 1e-4f);
            const float phase = std::fmod(t.elapsed, 2.0f * period);
            // One round trip takes two periods. With a period of 1 and 1.25 elapsed, u is 0.75 on
            // the way back, which eases to 0.875.
            const float u = phase < period ? phase / period : 2.0f - phase / period;
            t.node->scale = Lerp(t.from, t.to, InOutQuad(u));
            ++i;
            continue;
        }
        if (t.duration <= 0.0f || t.elapsed >= t.duration) {
            t.node->scale = t.to;
            // The next entry moves into this index, so i stays as it is.
            scales_.erase(scales_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        t.node->scale = Lerp(t.from, t.to, OutQuad(t.elapsed / t.duration));
        ++i;
    }
    // Fades are linear; completion actions run after the list is settled, since one may start
    // another fade.
    std::vector<std::function<void()>> completions;
    for (size_t i = 0; i < fades_.size();) {
        FadeTween& t = fades_[i];
        t.elapsed += deltaSeconds;
        if (t.duration <= 0.0f || t.elapsed >= t.duration) {
            t.group->alpha = t.to;
            // The action is moved out before the erase destroys its tween.
            if (t.onComplete) completions.push_back(std::move(t.onComplete));
            fades_.erase(fades_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        t.group->alpha = t.from + (t.to - t.from) * (t.elapsed / t.duration);
        ++i;
    }
    // A fade started here takes its first step in the next Update, but a hover started here is
    // stepped just below.
    for (auto& done : completions) done();
    // Hover looks ease out, like a scale tween.
    std::erase_if(hovers_, [&](HoverTween& t) {
        t.elapsed += deltaSeconds;
        const bool done = t.duration <= 0.0f || t.elapsed >= t.duration;
        // Testing for the end first keeps a zero duration out of the division.
        t.button->hover = done ? t.to : t.from + (t.to - t.from) * OutQuad(t.elapsed / t.duration);
        return done;
    });
}

}  // namespace ww

/*
 * Collects raw presses, moves and touches as they arrive and turns them into one steady picture
 * per frame. The writing calls change only raw state; BeginFrame lets the source write first, then
 * samples everything into the fields the queries read. A touch also drives mouse button 0 and the
 * pointer while it is the primary finger.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <utility>

namespace engine {

// Edges come from counts, not from comparing held states: a press and release since the last
// sample give down and up true with held false.
void InputSystem::Button::Sample() {
    down = presses > 0;
    up = releases > 0;
    held = rawHeld;
    presses = releases = 0;
}

void InputSystem::PressMouseButton(int button) {
    if (Valid(button)) mouse_[button].Press();
}

void InputSystem::ReleaseMouseButton(int button) {
    if (Valid(button)) mouse_[button].Release();
}

void InputSystem::PressKey(KeyCode key) {
    if (KeyValid(key)) keys_[Index(key)].Press();
}

void InputSystem::ReleaseKey(KeyCode key) {
    if (KeyValid(key)) keys_[Index(key)].Release();
}

InputSystem::RawTouch* InputSystem::FindTouch(int fingerId) {
    // Finished touches are passed over, so a finger that lands again before its old touch is
    // dropped gets an entry of its own.
    for (auto& t : rawTouches_)
        if (t.fingerId == fingerId && !t.ended && !t.canceled) return &t;
    return nullptr;
}

void InputSystem::BeginTouch(int fingerId, Vector2 pixels) {
    if (FindTouch(fingerId)) return;  // already down: a backend repeat, not a new touch
    RawTouch t;
    t.fingerId = fingerId;
    t.position = t.sampledPosition = pixels;
    rawTouches_.push_back(t);
    // Only a finger that begins while there is no primary one takes the role; when the primary
    // lifts, fingers already down do not inherit it.
    if (simulateMouseWithTouches && primaryFinger_ < 0) {
        primaryFinger_ = fingerId;
        rawPointer_ = pixels;
        mouse_[0].Press();
    }
}

void InputSystem::MoveTouch(int fingerId, Vector2 pixels) {
    RawTouch* t = FindTouch(fingerId);
    if (!t) return;
    t->position = pixels;
    if (fingerId == primaryFinger_) rawPointer_ = pixels;
}

void InputSystem::FinishTouch(int fingerId, bool canceled) {
    RawTouch* t = FindTouch(fingerId);
    if (!t) return;
    (canceled ? t->canceled : t->ended) = true;
    if (fingerId == primaryFinger_) {
        primaryFinger_ = -1;
        mouse_[0].Release();
    }
}

void InputSystem::EndTouch(int fingerId) { FinishTouch(fingerId, false); }
void InputSystem::CancelTouch(int fingerId) { FinishTouch(fingerId, true); }

// Cancelling the primary finger releases button 0 a second time, which counts nothing because
// Release ignores a button that is not held.
void InputSystem::ReleaseAll() {
    for (int b = 0; b < kMouseButtons; ++b) mouse_[b].Release();
    for (auto& k : keys_) k.Release();
    std::vector<int> fingers;
    for (const auto& t : rawTouches_)
        if (!t.ended && !t.canceled) fingers.push_back(t.fingerId);
    for (int f : fingers) CancelTouch(f);
}

void InputSystem::BeginFrame() {
    // Must come before the sampling, so that what the source writes counts in this same frame.
    if (source_) source_->Feed(*this);
    for (auto& b : mouse_) b.Sample();
    for (auto& k : keys_) k.Sample();
    pointer_ = rawPointer_;
    scroll_ = std::exchange(rawScroll_, Vector2{});

    touches_.clear();
    for (auto& t : rawTouches_) {
        Touch out;
        out.fingerId = t.fingerId;
        out.position = t.position;
        if (!t.reported) {
            // A touch that began and ended between two frames still shows its Began first.
            out.phase = TouchPhase::Began;
            t.reported = true;
        } else {
            out.deltaPosition = t.position - t.sampledPosition;
            if (t.canceled) out.phase = TouchPhase::Canceled;
            else if (t.ended) out.phase = TouchPhase::Ended;
            else out.phase = out.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        t.sampledPosition = t.position;
        touches_.push_back(out);
    }
    // A touch stays until its end has been shown. For a lone tap that begins and ends before frame
    // 1, that frame shows Began and keeps it, and frame 2 shows Ended and drops it.
    std::erase_if(rawTouches_, [this](const RawTouch& t) {
        if (!(t.ended || t.canceled)) return false;
        for (const Touch& seen : touches_)
            if (seen.fingerId == t.fingerId && (seen.phase == TouchPhase::Ended || seen.phase == TouchPhase::Canceled))
                return true;
        return false;
    });
}

}  // namespace engine

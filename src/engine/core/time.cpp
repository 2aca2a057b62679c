/*
 * Answers the static Time calls by forwarding them to the clock of the current engine, holding no
 * time state of its own.
 */
#include "engine/core/time.h"

#include "engine/core/engine.h"

namespace engine {
namespace {
// Asks for the current engine on each call, so no reference to a clock is kept from one engine to
// another.
Clock& C() { return Engine::Current().time(); }
}  // namespace

float Time::deltaTime() { return C().deltaTime(); }
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime(); }
float Time::time() { return C().time(); }
float Time::unscaledTime() { return C().unscaledTime(); }
float Time::realtimeSinceStartup() { return C().realtimeSinceStartup(); }
long long Time::frameCount() { return C().frameCount(); }
float Time::timeScale() { return C().timeScale(); }
void Time::SetTimeScale(float s) { C().SetTimeScale(s); }
int Time::targetFrameRate() { return C().targetFrameRate(); }
void Time::SetTargetFrameRate(int fps) { C().SetTargetFrameRate(fps); }
float Time::maximumDeltaTime() { return C().maximumDeltaTime(); }
void Time::SetMaximumDeltaTime(float s) { C().SetMaximumDeltaTime(s); }

}  // namespace engine

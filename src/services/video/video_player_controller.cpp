/*
 * Plays the video on the component's own object from a routine begun at start, waits out a fixed
 * time, then polls once a frame until playing stops.
 */
#include "services/video/video_player_controller.h"

#include "engine/log/log.h"
#include "engine/scene/scene_object.h"

namespace com::velmor::gameplay::service {

void VideoPlayerController::OnStart() {
    m_VideoPlayerReference = gameObject().GetComponent<engine::VideoPlayer>();
    StartRoutine(WaitForVideoEnd());
}

engine::SteppedRoutine VideoPlayerController::WaitForVideoEnd() {
    if (engine::VideoPlayer* player = m_VideoPlayerReference.get()) player->Play();
    else engine::Log::Error("VideoPlayerController: no VideoPlayer on " + gameObject().name, this);
    co_await engine::WaitForSeconds{kPrepareSeconds};
    while (m_VideoPlayerReference && m_VideoPlayerReference->isPlaying()) co_await engine::EndOfFrame{};
    // A missing or destroyed player also ends the loop, so listeners are told even when nothing
    // played.
    OnVideoEnd.Invoke();
}

}  // namespace com::velmor::gameplay::service

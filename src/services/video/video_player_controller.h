#pragma once
#include "engine/core/action_list.h"
#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/video/video_player.h"

namespace com::velmor::gameplay::service {

// Starts the video player of its own object when it starts, and tells OnVideoEnd once the
// video no longer plays (ended, paused or failed).
class VideoPlayerController : public engine::Component {
public:
    engine::ActionList<> OnVideoEnd;

    void OnStart() override;

private:
    // The player prepares and starts within this time, so playing is not polled before it.
    static constexpr float kPrepareSeconds = 2.5f;
    engine::SteppedRoutine WaitForVideoEnd();

    engine::Handle<engine::VideoPlayer> m_VideoPlayerReference;
};

}  // namespace com::velmor::gameplay::service

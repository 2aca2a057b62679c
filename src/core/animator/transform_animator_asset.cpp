#include "core/animator/transform_animator_asset.h"

#include <algorithm>
#include <exception>

#include "core/animator/transform_animation.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"

namespace com::velmor::core {

namespace {

// The request's routine, detached from any component: it belongs to the shared asset, not to
// a scene. It stops when the asset goes; a request that stops for any other reason leaves the
// asset's list, so its surviving transforms are free for the next request.
engine::SteppedRoutine DoAnimation(engine::Handle<TransformAnimatorAsset> asset,
                                   std::shared_ptr<ControllerForDynamicAnimation> request,
                                   std::function<void(bool finished)> finish) {
    bool finished = false;
    try {
        const TransformAnimation animation(*asset, request->GetAnimatedTransform());
        const float durationOfAnimationInMS = asset->durationOfAnimation * 1000.f;
        float remainingTime = durationOfAnimationInMS;
        while (remainingTime > 0.f && !request->IsAnyOfTransformIsDestroyed()) {
            animation.ApplyAt(*asset, 1.f - remainingTime / durationOfAnimationInMS);
            co_await engine::WaitForMilliseconds{TransformAnimatorAsset::kCycleLengthMilliseconds};
            if (!asset) co_return;
            remainingTime -= TransformAnimatorAsset::kCycleLengthMilliseconds;
        }
        // A transform may have gone during the last wait too.
        if (!request->IsAnyOfTransformIsDestroyed()) {
            animation.ApplyFinal(*asset);
            finished = true;
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Transform animation stopped: ") + e.what());
    } catch (...) {
        engine::Log::Error("Transform animation stopped by an unknown failure");
    }
    if (asset) finish(finished);
}

}  // namespace

void TransformAnimatorAsset::DoAnimate(const std::vector<engine::Transform*>& listOfTransforms,
                                       OnAnimationEndCallback OnAnimationEnd) {
    if (std::find(listOfTransforms.begin(), listOfTransforms.end(), nullptr) != listOfTransforms.end()) {
        engine::Log::Error("A transform to animate is missing. Failed To Execute the requested animation");
        return;
    }
    if (IsAnyTransformAlreadyAnimating(listOfTransforms)) {
        engine::Log::Warning(
            "One of the 'transform' is busy with another animation. Failed To Execute the requested animation");
        return;
    }
    engine::Handle<TransformAnimatorAsset> self(this);
    if (!self) {
        engine::Log::Error("A TransformAnimatorAsset must be shared (created as a resource) to animate");
        return;
    }
    auto request = std::make_shared<ControllerForDynamicAnimation>(listOfTransforms);
    // Listed before its routine starts: a request that ends within this call still leaves.
    _listOfDynamicAnimation.push_back(request);
    auto finish = [self, request = request.get(), end = std::move(OnAnimationEnd)](bool finished) {
        self->OnRemovingAnimationFromTheList(request, finished ? end : OnAnimationEndCallback{});
    };
    engine::Engine::Current().routines().Start(nullptr, DoAnimation(self, request, std::move(finish)));
}

bool TransformAnimatorAsset::IsAnyTransformAlreadyAnimating(const std::vector<engine::Transform*>& listOfTransforms) const {
    return std::any_of(_listOfDynamicAnimation.begin(), _listOfDynamicAnimation.end(), [&](const auto& request) {
        return std::any_of(listOfTransforms.begin(), listOfTransforms.end(),
                           [&](const engine::Transform* t) { return request->Contains(t); });
    });
}

void TransformAnimatorAsset::OnRemovingAnimationFromTheList(const ControllerForDynamicAnimation* dynamicAnimation,
                                                            const OnAnimationEndCallback& OnAnimationEnd) {
    std::erase_if(_listOfDynamicAnimation, [&](const auto& r) { return r.get() == dynamicAnimation; });
    if (OnAnimationEnd) OnAnimationEnd();
}

}  // namespace com::velmor::core

/*
 * Writes engine hooks to a journal that the test owns, and notes nothing while no journal is set.
 */
#include "support/hook_recorder.h"

#include <stdexcept>

#include "engine/core/statics.h"
#include "engine/scene/scene_object.h"

namespace testing_support {

std::vector<std::string>* HookRecorder::journal = nullptr;
ENGINE_STATIC_RESET({ testing_support::HookRecorder::journal = nullptr; });

void HookRecorder::Note(const std::string& hook) {
    // Noted before the throw, so a hook that fails still appears in the journal.
    if (journal) journal->push_back(tag + ":" + hook);
    if (hook == throwIn) throw std::runtime_error(tag + " failed in " + hook);
}

HookRecorder* AddRecorder(const std::string& tag, engine::SceneObject* parent, int priority) {
    auto* r = engine::SceneObject::Create(tag, parent)->AddComponent<HookRecorder>();
    r->tag = tag;
    r->priority = priority;
    return r;
}

}  // namespace testing_support

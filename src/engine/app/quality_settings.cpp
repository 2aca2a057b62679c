/*
 * Holds one sync count for the whole process, raises negative values to 0 and returns to 1 on a
 * static reset.
 */
#include "engine/app/quality_settings.h"

#include "engine/core/statics.h"

namespace engine {
namespace {
int syncIntervals = 1;
}  // namespace

ENGINE_STATIC_RESET({ syncIntervals = 1; });

int QualitySettings::vSyncCount() { return syncIntervals; }
void QualitySettings::SetVSyncCount(int intervals) { syncIntervals = intervals < 0 ? 0 : intervals; }

}  // namespace engine

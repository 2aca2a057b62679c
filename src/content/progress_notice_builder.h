#pragma once
#include "flow/progress_notice.h"

namespace content {

// The notice about saved progress: a small panel at the foot of the screen, above every other
// canvas, that lets touches through and lives across scene loads.
ProgressNotice* BuildProgressNotice();

}  // namespace content

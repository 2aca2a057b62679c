#include "content/level_loop_content.h"

namespace content {

void BuildLevelLoopContent(GameSceneParts& parts) { (void)parts; }

}  // namespace content

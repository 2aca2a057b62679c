#pragma once

// A small stand-in scene (water grid, ice, boat, bear, a title) shown while the game's own
// scenes are missing from the build, so the window never opens onto nothing.
void BuildDesktopTestScene();

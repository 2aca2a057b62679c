#pragma once
#include <string>

namespace render_testing {

// Makes sure the tests have an X display: the one in DISPLAY, or a private Xvfb started once
// for this test program (and stopped when it exits). False, with the reason, when there is
// neither. Also asks Mesa for its software renderer, which every machine has.
bool EnsureDisplay(std::string& why);
// Always a private Xvfb of this test program's own: for tests that move the X pointer or send
// keys, which on a shared display would reach other programs and other tests' windows.
bool EnsurePrivateDisplay(std::string& why);

}  // namespace render_testing

#pragma once

namespace BrivelSDK {

class GDPRMan;

// The consent screen of a first launch: shown from the start, before the menu's first tap,
// until the player has made a choice; nothing is uploaded until then. A stored choice skips
// it, and the designer switch `GDPRMan::showFlowOnFirstLaunch` turns it off.
class FirstLaunchConsent {
public:
    // Whether this start asks.
    static bool Applies(const GDPRMan& man);
    // Opens the screen on its Intro page with the module's result handling; false (with an
    // error line) when there is no screen to show.
    static bool Show(GDPRMan& man);
};

}  // namespace BrivelSDK

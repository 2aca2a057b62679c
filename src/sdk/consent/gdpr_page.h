#pragma once

namespace BrivelSDK {

// The consent screen's pages; the value is also the index of the page's panel.
enum class GDPRpage { Intro = 0, Benefits = 1, Options = 2, Warning = 3 };

}  // namespace BrivelSDK

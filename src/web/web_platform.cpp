#include "web/web_platform.h"

namespace web {

engine::Platform WebPlatform() {
    engine::Platform platform;
    platform.makeHttpClient = MakeFetchHttpClient;
    platform.openVideo = OpenPageVideo;
    platform.stackText = PageStackText;
    return platform;
}

}  // namespace web

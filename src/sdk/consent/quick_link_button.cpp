#include "sdk/consent/quick_link_button.h"

#include "engine/app/application.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace BrivelSDK {

namespace {
// The second part of the link split at dots ("https://www.partner.com/x" -> "partner"); a
// link with no dot names the button after itself.
std::string NameOf(const std::string& link) {
    const size_t first = link.find('.');
    if (first == std::string::npos) return link;
    const size_t second = link.find('.', first + 1);
    return link.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}
}  // namespace

void QuickLinkButton::SetLink(const std::string& newLink) {
    link = newLink;
    button = gameObject().GetComponent<engine::Button>();
    if (auto* label = gameObject().GetComponentInChildren<engine::Text>(true)) label->text = link;
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>())
        rect->sizeDelta.y = link.size() <= kShortLinkLength ? kShortHeight : kTallHeight;
    gameObject().name = NameOf(link);
    Init();
}

void QuickLinkButton::Init() {
    if (!button || link.empty()) {
        engine::Log::Error("Please set link properly!");
        return;
    }
    button->onClick.Clear();
    const std::string url = link;
    // Partner links are designer data but still leave the game: the opener refuses any but web links.
    button->onClick.Add([url] { engine::Application::OpenURL(url); });
}

}  // namespace BrivelSDK

#pragma once
#include "engine/core/resources.h"

namespace content {

// The consent screen: a dimmed card with four pages, the two answer buttons, the analytics and
// ads toggles, the partner links, and the small "Privacy" button that reopens it while a
// permission is refused.
struct ConsentScreen {
    static constexpr const char* kTemplateName = "GDPRCanvas";
    static constexpr const char* kReopenButton = "PrivacyReopen";
    static constexpr const char* kProceedButton = "ConsentProceed";
    static engine::TemplateObject Template();
    // One partner link button, sized by its QuickLinkButton.
    static engine::TemplateObject LinkTemplate();
};

}  // namespace content

/*
 * Turns an identifier into the spelling of its enumerator as a string literal, and falls through
 * to null when no case matches.
 */
#include "core/console/core_console_enums.h"

namespace com::velmor::coreconsole {

const char* ConfiguretionFileIDName(ConfiguretionFileID id) {
    switch (id) {
        case ConfiguretionFileID::DefaultSettings: return "DefaultSettings";
        case ConfiguretionFileID::GameEvent: return "GameEvent";
        case ConfiguretionFileID::NewCoreConsoleAsset: return "NewCoreConsoleAsset";
        case ConfiguretionFileID::none: return "none";
    }
    return nullptr;
}

}  // namespace com::velmor::coreconsole

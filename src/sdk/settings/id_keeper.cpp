/*
 * Picks iosID on an iPhone player and androidID on any other platform; validity concerns only the
 * picked one.
 */
#include "sdk/settings/id_keeper.h"

#include "engine/app/application.h"

namespace BrivelSDK {

namespace {
bool OnIos() { return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer; }
}  // namespace

std::string IDKeeper::id() const { return OnIos() ? iosID : androidID; }

bool IDKeeper::isValid() const { return !id().empty(); }

}  // namespace BrivelSDK

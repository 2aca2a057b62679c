#pragma once
#include <string>

namespace BrivelSDK {

// A pair of platform identifiers (ad units, app tokens); the running platform picks one.
// Desktop builds stand in for Android, the platform the game ships on first.
struct IDKeeper {
    std::string androidID;
    std::string iosID;

    IDKeeper() = default;
    IDKeeper(std::string androidID, std::string iosID) : androidID(std::move(androidID)), iosID(std::move(iosID)) {}

    std::string id() const;
    bool isValid() const;
    operator std::string() const { return id(); }
};

}  // namespace BrivelSDK

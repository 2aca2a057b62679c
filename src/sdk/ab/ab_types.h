#pragma once
#include <string>
#include <vector>

namespace BrivelSDK {

class HardAB;

// A test's identifier for typed reads; the game names its tests, the SDK defines none.
enum class ABtype : int {};

struct ABDisplayDefinitions {
    std::string value;         // the stored value
    std::string significance;  // what the value means to a tester; may be empty
    const std::string& Label() const { return significance.empty() ? value : significance; }
};

// One test as a designer lists it.
struct ABKeep {
    std::string title;  // the remote variable's name and the stem of the stored key
    ABtype ab_type{};
    bool disable_iOS = false;
    bool disable_Android = false;
    bool isVolatile = false;  // take the remote value anew on every build
    std::string editorDefaultValue;
    std::vector<ABDisplayDefinitions> displayDefinitions;
    HardAB* hardAB = nullptr;  // set when the table is built; owned by the table
};

}  // namespace BrivelSDK

/*
 * Prints which objects listen to the game's state changes, as numbered lists. Print goes through
 * the machine's general list and then each state's own, List numbers the targets of one list, and
 * Describe turns a target into text with the help of TypeName.
 */
#include "flow_report.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "flow/game_state.h"
#include "flow/game_states_control.h"

namespace {

std::string TypeName(const engine::Object& object) {
    // Through a reference to a polymorphic object, typeid gives the type of the actual object, not
    // engine::Object.
    const char* mangled = typeid(object).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it has to be released with free.
    std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && plain ? plain.get() : mangled;
}

// "UiPanelsControlAccordingToStates on UiControl", or what stands in for a listener without one.
std::string Describe(const engine::Object* target) {
    if (!target) return "(a callback of no object)";
    // Only a component has a scene object to name; other targets are described by type alone.
    const auto* component = dynamic_cast<const engine::Component*>(target);
    if (!component) return TypeName(*target);
    return TypeName(*target) + " on " + component->gameObject().name;
}

template <class... Args>
void List(const engine::ActionList<Args...>& list, std::ostream& out) {
    const auto targets = list.Targets();
    if (targets.empty()) out << "    (nothing)\n";
    int n = 0;
    for (const engine::Object* target : targets) out << "    " << ++n << ". " << Describe(target) << '\n';
}

}  // namespace

void FlowReport::Print(const GameStatesControl& machine, std::ostream& out) {
    out << "every state change (" << "GameStatesControl::actionOnNewStateIndex" << "):\n";
    List(machine.actionOnNewStateIndex, out);
    const std::pair<const char*, const engine::Handle<GameState>*> states[] = {
        {"initialization", &machine.initialization}, {"menuIdle", &machine.menuIdle},
        {"gameStart", &machine.gameStart},           {"levelStart", &machine.levelStart},
        {"gamePlay", &machine.gamePlay},             {"levelResult", &machine.levelResult},
        {"levelEnd", &machine.levelEnd}};
    for (const auto& [name, state] : states) {
        out << name << ":\n";
        // state points to the handle, so this tests whether the handle is empty.
        if (!*state) {
            out << "    (no such state in the scene)\n";
            continue;
        }
        List((*state)->actionOnStateTrigger, out);
    }
}

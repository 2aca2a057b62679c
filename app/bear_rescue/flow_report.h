#pragma once
#include <ostream>

class GameStatesControl;

// For each of the seven game states, what reacts to entering it, in the order it runs: the
// listeners of every state change first, then those of the state's own entry list.
class FlowReport {
public:
    static void Print(const GameStatesControl& machine, std::ostream& out);
};

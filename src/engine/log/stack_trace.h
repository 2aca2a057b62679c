#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The calling thread's stack as return addresses, innermost first. Taking one is a walk of the
// stack and nothing more; the names and places come from the debug information only when
// someone reads Text() (a person at the console, the log file), once per trace, and each place
// is looked up once per process. Copies share the text.
class StackTrace {
public:
    StackTrace() = default;
    // A trace known only as text (from elsewhere, or made by hand).
    explicit StackTrace(std::string text);

    // `skip` leaves out that many innermost frames besides Capture's own. Leading frames whose
    // names begin with one of `ownFrames` (a null-ended list that lives as long as the process)
    // are left out too, however many of them the compiler kept.
    static StackTrace Capture(int skip = 0, const char* const* ownFrames = nullptr);

    bool empty() const { return !state_; }
    // One frame a line: "function (at file:line)" where the debug information names the place,
    // "function ()" or the module and address otherwise.
    const std::string& Text() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

// The calling thread's stack as text at once (see StackTrace::Text).
std::string CaptureStackTrace(int skip = 0);

}  // namespace engine

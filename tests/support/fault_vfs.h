#pragma once
#include <functional>

namespace testing_support {

// An SQLite file layer over the platform's own through which a test watches or fails the
// store's file operations: a full disk, a failing sync, a kill in the middle of a write.
class FaultVfs {
public:
    static constexpr const char* kName = "bear-fault";
    enum class Op { Open, Write, Sync, Lock };
    // Decides each operation before it happens: SQLITE_OK lets it through, any other code fails
    // it with that code. Called on whichever thread does the operation.
    using Hook = std::function<int(Op op, const char* fileName)>;

    // Makes the layer known to SQLite (once per process); it passes everything through.
    static void Register();

    // Registers the layer and installs `hook` until the guard ends.
    class Guard {
    public:
        explicit Guard(Hook hook);
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
    };
};

}  // namespace testing_support

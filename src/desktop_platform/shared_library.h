#pragma once
#include <mutex>
#include <string>

namespace desktop_platform {

// A shared library opened on first use rather than at start, so a run that never needs it never
// loads it nor the libraries it brings. Opened once, by whichever thread asks first; a failure is
// kept, and every later call answers with it. Never closed: what it handed out runs its code.
// The file is fixed by the program (a path, or a soname the loader searches for).
class SharedLibrary {
public:
    // `role` names it in messages: "the HTTP library".
    SharedLibrary(std::string role, std::string file) : role_(std::move(role)), file_(std::move(file)) {}
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;
    virtual ~SharedLibrary() = default;

    // From any thread: opens and binds the library on the first call. False when it cannot
    // serve, with error() saying why.
    bool Load();
    // Why the library cannot serve, naming its file; empty while it can, and before Load.
    const std::string& error() const { return error_; }
    const std::string& file() const { return file_; }

protected:
    // Runs once, with the library open: looks up what the program uses. Returns why the library
    // cannot serve ("is not a video module"), or empty; a Find that failed is reported for it.
    virtual std::string Bind() = 0;
    // The library's symbol `name`, or null.
    void* Symbol(const char* name) const;
    // Sets `function` to the library's function `name`; the first one missing makes Load fail.
    template <typename Function>
    void Find(Function*& function, const char* name) {
        function = reinterpret_cast<Function*>(Symbol(name));
        if (!function && missing_.empty()) missing_ = name;
    }
    bool foundAll() const { return missing_.empty(); }

private:
    const std::string role_;
    const std::string file_;
    std::once_flag loaded_;
    void* handle_ = nullptr;
    std::string missing_;
    std::string error_;
};

}  // namespace desktop_platform

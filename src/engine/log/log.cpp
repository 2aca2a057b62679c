/*
 * Carries a line from the static Log calls through Emit to the current engine's Logger, which
 * builds one record and gives it to the sinks, then to the listeners. Threaded listeners run at
 * once on the writing thread; the others run at once on the main thread, while lines from other
 * threads are queued until DeliverQueued. The mutex guards the sinks and the queue and is let go
 * before listeners run, because a listener that logs takes it again. Without an engine, lines
 * other than Debug go straight to stderr.
 */
#include "engine/log/log.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>

#include "base/terminal_text.h"
#include "engine/core/engine.h"
#include "engine/log/stack_trace.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine {

const char* LogTypeName(LogType t) {
    switch (t) {
        case LogType::Debug: return "Debug";
        case LogType::Info: return "Info";
        case LogType::Warning: return "Warning";
        case LogType::Error: return "Error";
        case LogType::Exception: return "Exception";
    }
    return "Info";
}

namespace {
// The stack from the code that wrote the line: the log's own frames are left out, however
// many of them the compiler kept.
StackTrace WritersStack() {
    // These names must follow the functions they stand for: after a rename, the log's own frames
    // would no longer match. The null ends the list.
    static const char* const ownFrames[] = {"engine::(anonymous namespace)::WritersStack(", "engine::Logger::Write(",
                                            "engine::(anonymous namespace)::Emit(", "engine::Log::", nullptr};
    return StackTrace::Capture(0, ownFrames);
}

std::string ContextName(const Object* context) {
    if (!context) return {};
    if (auto* o = dynamic_cast<const SceneObject*>(context)) return o->name;
    if (auto* c = dynamic_cast<const Component*>(context)) return c->gameObject().name;
    return {};
}

// Messages quote names and text from files, and the sinks end on a terminal or in a file a
// terminal shows; listeners still hear the message as written.
std::string FormatLine(const LogRecord& r) {
    // A warning "low fuel" about an object named Truck becomes "[Warning] low fuel (Truck)".
    std::string line = std::string("[") + LogTypeName(r.type) + "] " + base::TerminalSafe(r.message, true);
    if (!r.contextName.empty()) line += " (" + base::TerminalSafe(r.contextName) + ")";
    return line;
}

void WriteStderr(const LogRecord& r) { std::fprintf(stderr, "%s\n", FormatLine(r).c_str()); }

// Lines written while this thread runs a log listener reach the sinks only: a listener that
// logs, or fails, must not hear itself again without end.
thread_local int listenerDepth = 0;
struct ListenerScope {
    ListenerScope() { ++listenerDepth; }
    ~ListenerScope() { --listenerDepth; }
};
}  // namespace

void StderrSink::Write(const LogRecord& record) { WriteStderr(record); }

FileSink::FileSink(const std::string& path, long maxBytes, int keptFiles)
    : path_(path), maxBytes_(maxBytes), keptFiles_(keptFiles) {
    file_ = std::fopen(path.c_str(), "a");
    if (file_ && maxBytes_ > 0 && std::ftell(file_) >= maxBytes_) Rotate();
}
FileSink::~FileSink() {
    if (file_) std::fclose(file_);
}
// Needs an open file, which both callers check, since closing a null one is undefined. May leave
// file_ null if reopening fails; Write then does nothing.
void FileSink::Rotate() {
    std::fclose(file_);
    std::error_code ec;
    const auto numbered = [&](int n) { return path_ + "." + std::to_string(n); };
    if (keptFiles_ <= 0) {
        std::filesystem::remove(path_, ec);
    } else {
        std::filesystem::remove(numbered(keptFiles_), ec);
        // Goes from the oldest down so that no move lands on a file still to be moved: with 3
        // kept, .3 is removed, .2 becomes .3, .1 becomes .2, and the current file becomes .1.
        for (int n = keptFiles_ - 1; n >= 1; --n)
            if (std::filesystem::exists(numbered(n), ec)) std::filesystem::rename(numbered(n), numbered(n + 1), ec);
        std::filesystem::rename(path_, numbered(1), ec);
    }
    // If the move failed, starting the file afresh still keeps it bounded.
    file_ = std::fopen(path_.c_str(), ec ? "w" : "a");
}
void FileSink::Write(const LogRecord& r) {
    if (!file_) return;
    std::fprintf(file_, "%s\n", FormatLine(r).c_str());
    // An info line carries a stack only because a console channel asked for it: the file
    // would pay for naming every one of them.
    if (!r.stackTrace.empty() && r.type >= LogType::Warning) std::fputs(r.stackTrace.Text().c_str(), file_);
    // Hands the line to the system at once, so it is not lost in the buffer if the process
    // crashes.
    std::fflush(file_);
    // Checked after the write, so a line is never split between files, and a file may pass the
    // limit by its last entry.
    if (maxBytes_ > 0 && std::ftell(file_) >= maxBytes_) Rotate();
}

// The thread that constructs the logger counts as the main thread from then on.
Logger::Logger() : mainThread_(std::this_thread::get_id()) {}

void Logger::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(mutex_);
    sinks_.push_back(std::move(sink));
}

void Logger::ClearSinks() {
    std::lock_guard lock(mutex_);
    sinks_.clear();
}

bool Logger::DebugEnabled() const {
    // Listeners are checked first, which can settle the answer without taking the lock.
    if (listenerLevel_ == LogType::Debug && (!logMessageReceived.Empty() || !logMessageReceivedThreaded.Empty()))
        return true;
    std::lock_guard lock(mutex_);
    for (const auto& s : sinks_)
        if (s->minimumLevel == LogType::Debug) return true;
    return false;
}

void Logger::Write(LogType type, std::string message, const Object* context) {
    LogRecord record;
    record.type = type;
    record.message = std::move(message);
    // The name is copied out now because a queued record may be delivered after the object is
    // gone.
    record.contextName = ContextName(context);
    const bool heard = listenerDepth == 0 && type >= listenerLevel_ &&
                       (!logMessageReceived.Empty() || !logMessageReceivedThreaded.Empty());
    // Walking the stack is costly, so it is done only for a line that a listener will hear and
    // that is severe enough. Sinks receive the same record and so see a stack only in those cases.
    if (heard && type >= stackTraceLevel_) record.stackTrace = WritersStack();
    {
        std::lock_guard lock(mutex_);
        for (const auto& s : sinks_)
            if (type >= s->minimumLevel) s->Write(record);
    }
    if (!heard) return;
    {
        ListenerScope scope;
        logMessageReceivedThreaded.Invoke(record.message, record.stackTrace, record.type);
    }
    if (std::this_thread::get_id() != mainThread_) {
        std::lock_guard lock(mutex_);
        // Only the main-thread listeners are still owed this line; the threaded ones have just
        // heard it.
        queued_.push_back(std::move(record));
        return;
    }
    ListenerScope scope;
    logMessageReceived.Invoke(record.message, record.stackTrace, record.type);
}

void Logger::DeliverQueued() {
    std::vector<LogRecord> pending;
    {
        std::lock_guard lock(mutex_);
        // Swapped out under the lock and delivered after it, so other threads can keep logging
        // meanwhile; what they queue waits for the next call.
        pending.swap(queued_);
    }
    ListenerScope scope;
    for (const auto& r : pending) logMessageReceived.Invoke(r.message, r.stackTrace, r.type);
}

namespace {
void Emit(LogType type, std::string_view message, const Object* context) {
    if (Engine::HasCurrent()) {
        Engine::Current().log().Write(type, std::string(message), context);
        return;
    }
    if (type == LogType::Debug) return;
    LogRecord r;
    r.type = type;
    r.message = std::string(message);
    r.contextName = ContextName(context);
    WriteStderr(r);
}
}  // namespace

void Log::Debug(std::string_view m, const Object* c) {
    // Asks first, so a debug line nobody wants costs no string copy or record.
    if (DebugEnabled()) Emit(LogType::Debug, m, c);
}
void Log::Info(std::string_view m, const Object* c) { Emit(LogType::Info, m, c); }
void Log::Warning(std::string_view m, const Object* c) { Emit(LogType::Warning, m, c); }
void Log::Error(std::string_view m, const Object* c) { Emit(LogType::Error, m, c); }
void Log::Exception(std::string_view m, const Object* c) { Emit(LogType::Exception, m, c); }
bool Log::DebugEnabled() { return Engine::HasCurrent() && Engine::Current().log().DebugEnabled(); }

void detail::ReportCallbackFailure(const char* where) {
    std::string what = "unknown failure";
    try {
        // Rethrows the exception being handled to learn its type, so this must be called from
        // inside a catch block; with none in flight, a bare throw ends the process. Anything not
        // derived from std::exception keeps the default text.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Exception(std::string(where) + ": " + what);
}

}  // namespace engine

#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/shared_action_list.h"
#include "engine/log/stack_trace.h"

namespace engine {

class Object;

// Ordered by severity.
enum class LogType { Debug = 0, Info = 1, Warning = 2, Error = 3, Exception = 4 };
const char* LogTypeName(LogType t);

struct LogRecord {
    std::string message;
    StackTrace stackTrace;
    LogType type = LogType::Info;
    std::string contextName;  // name of the context object, if one was given
};

// Where lines end up; each sink has its own minimum level.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogRecord& record) = 0;
    LogType minimumLevel = LogType::Info;
};

class StderrSink : public LogSink {
public:
    void Write(const LogRecord& record) override;
};

// Appends lines to a file, flushed per line so a crash loses nothing; warnings and worse carry
// their writer's stack when one was taken. With a size bound, a
// file that reaches it moves to PATH.1 (PATH.1 to PATH.2, and so on, the oldest dropped), so
// the log never holds more than about (keptFiles + 1) x maxBytes.
class FileSink : public LogSink {
public:
    explicit FileSink(const std::string& path, long maxBytes = 0, int keptFiles = 0);
    ~FileSink() override;
    bool ok() const { return file_ != nullptr; }
    void Write(const LogRecord& record) override;

private:
    void Rotate();

    std::string path_;
    long maxBytes_ = 0;
    int keptFiles_ = 0;
    std::FILE* file_ = nullptr;
};

// The engine log: sinks plus record notifications. Any thread may write and add or remove
// listeners; main-thread listeners hear lines from other threads at the start of the next
// frame, threaded listeners on the writing thread. Lines written from inside a listener go to
// the sinks only.
class Logger {
public:
    Logger();

    void Write(LogType type, std::string message, const Object* context = nullptr);
    void AddSink(std::shared_ptr<LogSink> sink);
    void ClearSinks();

    // Notifications: (message, stack trace, type). Listeners hear Info and up unless
    // listenerLevel is lowered to Debug. The trace is named only when a listener reads its text.
    SharedActionList<const std::string&, const StackTrace&, LogType> logMessageReceived;
    SharedActionList<const std::string&, const StackTrace&, LogType> logMessageReceivedThreaded;
    void SetListenerLevel(LogType level) { listenerLevel_ = level; }
    LogType listenerLevel() const { return listenerLevel_; }
    // Lines listeners hear carry the writer's stack trace from this level up (warnings by
    // default: a trace costs a walk of the stack and its debug information).
    void SetStackTraceLevel(LogType level) { stackTraceLevel_ = level; }
    LogType stackTraceLevel() const { return stackTraceLevel_; }

    // True when some sink or listener would take a debug line, so callers can skip formatting.
    bool DebugEnabled() const;

    void DeliverQueued();  // main thread, once per frame

private:
    mutable std::mutex mutex_;  // sinks and the queue
    std::vector<std::shared_ptr<LogSink>> sinks_;
    std::vector<LogRecord> queued_;
    std::thread::id mainThread_;
    std::atomic<LogType> listenerLevel_ = LogType::Info;
    std::atomic<LogType> stackTraceLevel_ = LogType::Warning;
};

// Static facade; with no engine running, lines go to stderr.
struct Log {
    static void Debug(std::string_view message, const Object* context = nullptr);
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Exception(std::string_view message, const Object* context = nullptr);
    static bool DebugEnabled();
};

}  // namespace engine

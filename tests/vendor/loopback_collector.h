#pragma once
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace testing_support {

// An event collector on the loopback address that records the ids it received and can be
// told to fail or to answer slowly, as a real one under strain would.
class LoopbackCollector {
public:
    // Listens on `port`, or on a free port when 0.
    explicit LoopbackCollector(int port = 0);
    ~LoopbackCollector();

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }
    int port() const { return port_; }

    void FailNext(int requests) { failNext_ = requests; }
    // Every request answered with a server error, until told otherwise.
    void FailAlways(bool fail) { failAlways_ = fail; }
    // Acknowledges with an answer that never ends, as a broken or hostile server would.
    void AnswerEndlessly(bool endless) { endless_ = endless; }
    void AnswerAfter(std::chrono::milliseconds delay) { delayMs_ = static_cast<int>(delay.count()); }

    std::set<std::string> ids() const;
    int batches() const { return batches_; }
    int requests() const { return requests_; }  // failed ones too
    int deliveries() const { return deliveries_; }  // events received, repeats included
    // Waits (a bounded time) until every id in `expected` arrived.
    bool WaitForAll(const std::set<std::string>& expected, std::chrono::milliseconds limit) const;

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> failNext_{0};
    std::atomic<bool> failAlways_{false};
    std::atomic<bool> endless_{false};
    std::atomic<int> requests_{0};
    std::atomic<bool> closing_{false};
    std::atomic<int> delayMs_{0};
    std::atomic<int> batches_{0};
    std::atomic<int> deliveries_{0};
    mutable std::mutex mutex_;
    std::set<std::string> ids_;
};

}  // namespace testing_support

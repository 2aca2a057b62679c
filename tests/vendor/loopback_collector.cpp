#include "loopback_collector.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

namespace testing_support {

LoopbackCollector::LoopbackCollector(int port) : server_(std::make_unique<httplib::Server>()) {
    // One request a connection: stopping must not wait out an idle keep-alive.
    server_->set_keep_alive_max_count(1);
    server_->Post("/events", [this](const httplib::Request& request, httplib::Response& response) {
        ++requests_;
        // A slow answer, cut short when the collector closes so no test waits it out.
        const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs_.load());
        while (!closing_ && std::chrono::steady_clock::now() < due) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (failAlways_.load()) {
            response.status = 500;
            return;
        }
        if (endless_.load()) {
            // Up to 1 GB, in chunks, until the client hangs up.
            response.set_chunked_content_provider("application/json", [](size_t offset, httplib::DataSink& sink) {
                static const std::string chunk(64 * 1024, ' ');
                return offset < (1u << 30) && sink.write(chunk.data(), chunk.size());
            });
            return;
        }
        if (failNext_.load() > 0) {
            // Used up only by requests that get this far: after FailNext(2) two get 503 and the
            // third is recorded, while FailAlways leaves the count alone.
            --failNext_;
            response.status = 503;
            return;
        }
        const auto body = nlohmann::json::parse(request.body, nullptr, false);
        if (body.is_discarded() || !body.contains("events")) {
            response.status = 400;
            return;
        }
        std::lock_guard lock(mutex_);
        for (const auto& e : body["events"]) {
            // A repeated id raises deliveries_ but leaves the set as it was.
            ids_.insert(e.value("id", ""));
            ++deliveries_;
        }
        ++batches_;
        response.set_content("{}", "application/json");
    });
    if (port == 0) port_ = server_->bind_to_any_port("127.0.0.1");
    else if (server_->bind_to_port("127.0.0.1", port)) port_ = port;
    if (port_ <= 0) {
        port_ = 0;  // the test sees a collector that never answers
        return;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    for (int waited = 0; !server_->is_running() && waited < 2000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackCollector::~LoopbackCollector() {
    // Raised first so that a handler still waiting out its delay leaves within about 2 ms; the
    // join then keeps the thread from outliving the members it uses.
    closing_ = true;
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::set<std::string> LoopbackCollector::ids() const {
    std::lock_guard lock(mutex_);
    return ids_;
}

bool LoopbackCollector::WaitForAll(const std::set<std::string>& expected, std::chrono::milliseconds limit) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        {
            // Locked only for the comparison, not during the sleep, or the handler could not add
            // the ids being awaited.
            std::lock_guard lock(mutex_);
            bool all = true;
            for (const std::string& id : expected) all = all && ids_.count(id);
            if (all) return true;
        }
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace testing_support

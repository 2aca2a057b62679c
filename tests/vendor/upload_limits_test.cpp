/*
 * Runs the event store, uploader, HTTP client and pipeline against their limits: back-off,
 * holding, answer size, time to stop and queue length. A test appends events through the fixture's
 * store, then builds an uploader or a pipeline on the same folder, so the folder is what joins the
 * two sides. Where a collector takes part, its switches for failing, stalling or answering
 * endlessly are set before the step they should affect, and the test then counts requests, unsent
 * events and log lines.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <future>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/net/http_client.h"
#include "loopback_collector.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"
#include "vendor/pipeline/event_store.h"
#include "vendor/pipeline/event_uploader.h"
#include "vendor/runtime/event_pipeline.h"

namespace {

using namespace std::chrono_literals;
using testing_support::LoopbackCollector;

// The retry times are short enough for several attempts to fit in a one-second test. The request
// timeout is far longer than any wait here, so a quick stop cannot be explained by a timeout
// running out.
vendor::UploadSettings Settings(const std::string& url) {
    vendor::UploadSettings s;
    s.collectorUrl = url;
    s.firstRetry = 200ms;
    s.longestRetry = 400ms;
    s.requestTimeout = 30s;
    s.idlePoll = 20ms;
    return s;
}

// This is the high-water mark of the whole process and never falls, so a difference of two
// readings shows only growth beyond the earlier peak. Linux reports it in kilobytes.
long PeakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class UploadLimitsTest : public testing_support::EngineTest {
protected:
    UploadLimitsTest() {
        std::string error;
        store = vendor::EventStore::Open(folder.path(), error);
    }
    // A failed ASSERT returns from this helper only, not from the calling test. An empty id from
    // the store means that the append failed.
    void Append(int count) {
        std::string error;
        for (int i = 0; i < count; ++i) ASSERT_FALSE(store->Append("analytics", "e", "{}", error).empty()) << error;
    }
    std::vector<std::string> Warnings() {
        RunFrames(1);  // lines from the uploader's thread arrive on the next frame
        return LinesOf(engine::LogType::Warning);
    }
    // Declared before the store so that it is destroyed after it: the store closes while its
    // folder still exists.
    testing_support::TempFolder folder;
    std::unique_ptr<vendor::EventStore> store;
};

// Each new event used to end the back-off wait: a failing collector got one request per event.
TEST_F(UploadLimitsTest, BackOffHoldsAgainstNewEventsAndAFailureIsLoggedOncePerChangeOfState) {
    LoopbackCollector collector;
    collector.FailAlways(true);
    Append(100);
    vendor::EventUploader uploader(folder.path(), Settings(collector.url()));
    uploader.Start();
    const auto end = std::chrono::steady_clock::now() + 1s;
    while (std::chrono::steady_clock::now() < end) {
        Append(1);
        // Waking after every append is the provocation: up to about 200 wakes in the second, none
        // of which may cut the back-off short.
        uploader.Wake();
        std::this_thread::sleep_for(5ms);
    }
    // Attempts at 0, 0.2, 0.6 and 1.0 s: the back-off of 200 ms, then 400 ms.
    EXPECT_LE(collector.requests(), 5);
    // The lower bound proves that retries do happen, so an uploader that gave up after one failure
    // would not pass.
    EXPECT_GE(collector.requests(), 2);
    const std::vector<std::string> failing = Warnings();
    ASSERT_EQ(failing.size(), 1u) << "one line while it keeps failing the same way";
    EXPECT_NE(failing[0].find("Analytics upload failed: the collector answered 500"), std::string::npos) << failing[0];

    collector.FailAlways(false);
    std::set<std::string> all;
    // The ids are gathered after the last append, so the set holds the first 100 events and those
    // added during the back-off.
    store->ForEach([&](const vendor::StoredEvent& e) { all.insert(e.id); });
    EXPECT_TRUE(collector.WaitForAll(all, 5s)) << "the new events joined the next attempts";
    uploader.Stop();
    EXPECT_EQ(Warnings().size(), 1u);
    EXPECT_TRUE(Logged("Analytics upload works again"));
}

TEST_F(UploadLimitsTest, AHeldUploaderSendsNothingUntilReleased) {
    LoopbackCollector collector;
    Append(10);
    vendor::EventUploader uploader(folder.path(), Settings(collector.url()));
    // Held before Start, because ten events are already waiting and the first attempt could
    // otherwise leave at once. The 150 ms that follow span about seven idle polls.
    uploader.SetHeld(true);
    uploader.Start();
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(collector.requests(), 0);
    uploader.SetHeld(false);
    std::set<std::string> all;
    store->ForEach([&](const vendor::StoredEvent& e) { all.insert(e.id); });
    EXPECT_TRUE(collector.WaitForAll(all, 5s));
}

// A 3 GB answer used to be kept whole in memory; a slow one held the exit for its timeout.
TEST_F(UploadLimitsTest, AnAnswerPastItsLimitIsCutOffAndQuittingNeverWaitsOutASlowServer) {
    LoopbackCollector collector;
    collector.AnswerEndlessly(true);
    const long before = PeakResidentKb();
    {
        const auto client = engine::MakeHttpClient();
        client->SetAnswerLimit(1u << 20);
        const engine::HttpResponse answer = client->PostJson(collector.url(), R"({"events": []})", 30s);
        EXPECT_FALSE(answer.succeeded());
        // The limit set above is 1u << 20, which is 1048576. The part received before the cut is
        // not handed out, hence the empty body.
        EXPECT_EQ(answer.error, "the answer is longer than 1048576 bytes");
        EXPECT_TRUE(answer.body.empty());
    }
    EXPECT_LT(PeakResidentKb() - before, 64 * 1024) << "a capped answer takes no more than a few MB";

    // The uploader's cap is small: an endless acknowledgement is none, the events stay unsent.
    Append(3);
    {
        vendor::EventUploader uploader(folder.path(), Settings(collector.url()));
        uploader.Start();
        // Polls for at most 2 s (200 times 10 ms) until the first failure is recorded.
        for (int i = 0; i < 200 && uploader.status().failuresInARow == 0; ++i) std::this_thread::sleep_for(10ms);
        EXPECT_NE(uploader.status().lastError.find("longer than 65536 bytes"), std::string::npos)
            << uploader.status().lastError;
    }
    EXPECT_EQ(store->CountUnsent(), 3);

    collector.AnswerEndlessly(false);
    collector.AnswerAfter(20s);
    vendor::EventUploader uploader(folder.path(), Settings(collector.url()));
    uploader.Start();
    // The count carries over: one request came from the bare client and at least one from the
    // first uploader, so the third shows that this uploader has reached the slow collector.
    for (int i = 0; i < 200 && collector.requests() < 3; ++i) std::this_thread::sleep_for(10ms);
    std::this_thread::sleep_for(50ms);  // the request is in flight
    const auto stopping = std::chrono::steady_clock::now();
    uploader.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, 2500ms) << "the request timeout is 30 s";
    collector.AnswerAfter(0ms);
}

TEST_F(UploadLimitsTest, TheUnsentQueueDropsItsOldestAnalyticsPastItsCapButNeverTheErasureRequest) {
    std::string error;
    ASSERT_TRUE(store->ForgetDevice(error)) << error;  // the erasure request, the oldest unsent
    Append(100);
    // There are 101 unsent events: the erasure request and 100 analytics. Keeping 10 drops 91, all
    // analytics, which leaves the request and the nine newest.
    EXPECT_EQ(store->DropOldestUnsent(10), 91);
    std::vector<vendor::StoredEvent> left = store->Unsent(100);
    ASSERT_EQ(left.size(), 10u);
    EXPECT_EQ(left[0].name, "forget_device");
    EXPECT_EQ(store->DropOldestUnsent(10), 0);

    vendor::UploadSettings settings;
    settings.unsentLimit = 50;
    vendor::EventPipeline pipeline(folder.path(), settings);
    for (int i = 0; i < 120; ++i) ASSERT_TRUE(pipeline.Record("analytics", "e", {{"i", i}}));
    // The store already held 10 events, so 130 would be waiting without a cap. The bound of 55
    // leaves room for a few events over the limit of 50 between trims.
    EXPECT_LE(store->CountUnsent(), 55);
    EXPECT_EQ(store->Unsent(1)[0].name, "forget_device");
    const std::vector<std::string> warnings = Warnings();
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings[0].find("oldest unsent events were dropped to keep at most 50"), std::string::npos) << warnings[0];
}

}  // namespace

/*
 * Runs the event uploader against a collector on the loopback address, in real time, and checks
 * that stored events arrive or stay stored. Tests append through their own EventStore while the
 * uploader is given only the folder, so the two meet in the files there. CountUnsent then tells
 * from the store's side what the collector's ids tell from the other.
 */
#include <gtest/gtest.h>

#include "desktop_platform/curl_http_client.h"
#include "loopback_collector.h"
#include "support/temp_folder.h"
#include "vendor/pipeline/event_store.h"
#include "vendor/pipeline/event_uploader.h"

namespace {

using namespace std::chrono_literals;
using testing_support::LoopbackCollector;

// Short waits let several retries fit into a fraction of a second. The tests depend on some of
// these values: the batch size for the expected number of batches, the request timeout for the
// slow collector.
vendor::UploadSettings QuickSettings(const std::string& url) {
    vendor::UploadSettings s;
    s.collectorUrl = url;
    s.batchSize = 7;
    s.firstRetry = 10ms;
    s.longestRetry = 80ms;
    s.requestTimeout = 300ms;
    s.idlePoll = 20ms;
    return s;
}

class EventUploaderTest : public ::testing::Test {
protected:
    EventUploaderTest() {
        std::string error;
        store = vendor::EventStore::Open(folder.path(), error);
    }
    std::set<std::string> Append(int count) {
        std::set<std::string> ids;
        std::string error;
        for (int i = 0; i < count; ++i) ids.insert(store->Append("analytics", "e", "{\"i\":" + std::to_string(i) + "}", error));
        return ids;
    }
    // Declared before `store`, so it is destroyed after it and the folder outlasts the open store.
    testing_support::TempFolder folder;
    std::unique_ptr<vendor::EventStore> store;
};

TEST_F(EventUploaderTest, SendsEveryEventInBatchesAndMarksThemSent) {
    LoopbackCollector collector;
    const auto ids = Append(30);
    vendor::EventUploader uploader(folder.path(), QuickSettings(collector.url()));
    uploader.Start();
    EXPECT_TRUE(collector.WaitForAll(ids, 5s));
    // Stopping first keeps the counts below from changing while they are compared.
    uploader.Stop();
    EXPECT_EQ(collector.ids(), ids);
    // 30 / 7 leaves a remainder: four full batches carry 28 events, so a fifth is needed. Smaller
    // batches or repeats may raise the number, hence "at least".
    EXPECT_GE(collector.batches(), 5);  // 30 events, 7 a batch
    EXPECT_EQ(store->CountUnsent(), 0);
    EXPECT_EQ(uploader.status().eventsSent, collector.deliveries());
}

// A collector that is down, answers errors, or answers too late loses nothing: every event
// arrives at least once, and the uploader's back-off keeps trying.
TEST_F(EventUploaderTest, LosesNothingWhileTheCollectorIsDownFailingOrSlow) {
    struct Case {
        const char* what;
        std::function<void(LoopbackCollector&)> strain;
    };
    // The slow case holds answers for 400 ms, longer than the 300 ms request timeout, so such an
    // answer comes too late for the uploader.
    const Case cases[] = {{"errors", [](LoopbackCollector& c) { c.FailNext(4); }},
                          {"slow", [](LoopbackCollector& c) { c.AnswerAfter(400ms); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackCollector collector;
        c.strain(collector);
        const auto ids = Append(10);
        vendor::EventUploader uploader(folder.path(), QuickSettings(collector.url()));
        uploader.Start();
        std::this_thread::sleep_for(150ms);
        collector.AnswerAfter(0ms);
        EXPECT_TRUE(collector.WaitForAll(ids, 5s));
        uploader.Stop();
        EXPECT_EQ(store->CountUnsent(), 0);
    }
    // Down: nothing listens until later, on the address the uploader was given.
    int port = 0;
    { port = LoopbackCollector().port(); }
    // The collector that chose the port has already been destroyed, so the uploader starts with a
    // well-formed address where nothing listens.
    const auto ids = Append(5);
    vendor::EventUploader uploader(folder.path(), QuickSettings("http://127.0.0.1:" + std::to_string(port) + "/events"));
    uploader.Start();
    std::this_thread::sleep_for(100ms);
    EXPECT_GT(uploader.status().failuresInARow, 0);
    EXPECT_FALSE(uploader.status().lastError.empty());
    EXPECT_EQ(store->CountUnsent(), 5);
    // The uploader is not restarted or woken; its own retries have to find the collector that now
    // listens on the same port.
    LoopbackCollector collector(port);
    // If the port could not be had again, waiting for the events would prove nothing, so the test
    // ends here.
    ASSERT_EQ(collector.port(), port);
    EXPECT_TRUE(collector.WaitForAll(ids, 5s));
}

TEST_F(EventUploaderTest, WithoutACollectorEverythingStaysStored) {
    Append(3);
    vendor::EventUploader uploader(folder.path(), QuickSettings(""));
    uploader.Start();
    uploader.Wake();
    // More than two idle polls of 20 ms, so the uploader has had its chance to send on its own as
    // well as on the Wake.
    std::this_thread::sleep_for(50ms);
    uploader.Stop();
    EXPECT_EQ(store->CountUnsent(), 3);
    EXPECT_EQ(uploader.status().eventsSent, 0);
}

// Without its HTTP library the uploader fails as against a collector that is down: the events
// stay stored, the status names the missing file, and the collector hears nothing.
TEST_F(EventUploaderTest, WithoutItsHttpLibraryTheEventsStayStoredAndTheStatusNamesTheFile) {
    LoopbackCollector collector;
    Append(4);
    const auto missing = std::make_shared<desktop_platform::CurlLibrary>("libbear-rescue-no-such-curl.so.4");
    // The client factory uses the missing library while a working collector listens, so zero
    // requests means that nothing was sent by another way.
    vendor::EventUploader uploader(folder.path(), QuickSettings(collector.url()),
                                   [missing] { return desktop_platform::MakeCurlHttpClient(missing); });
    uploader.Start();
    const auto until = std::chrono::steady_clock::now() + 5s;
    // Leaves as soon as a second failure shows that the first was retried; the 5 s limit only
    // keeps a broken run from hanging.
    while (uploader.status().failuresInARow < 2 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(10ms);
    uploader.Stop();
    EXPECT_GE(uploader.status().failuresInARow, 2) << "it keeps trying, with its back-off";
    EXPECT_NE(uploader.status().lastError.find("libbear-rescue-no-such-curl.so.4"), std::string::npos)
        << uploader.status().lastError;
    EXPECT_EQ(store->CountUnsent(), 4);
    EXPECT_EQ(collector.requests(), 0);
}

}  // namespace

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "desktop_platform/curl_http_client.h"
#include "desktop_platform/curl_library.h"
#include "support/desktop_platform/loaded_library.h"
#include "support/engine_fixture.h"

namespace {

using namespace std::chrono_literals;
using desktop_platform::CurlLibrary;
using desktop_platform::MakeCurlHttpClient;

// Nothing listens here: a request is refused at once, after curl has been loaded.
constexpr const char* kNobody = "http://127.0.0.1:1/events";

class CurlHttpClientTest : public testing_support::EngineTest {
protected:
    std::vector<std::string> Warnings() {
        RunFrames(1);  // lines from other threads arrive on the next frame
        return LinesOf(engine::LogType::Warning);
    }
};

bool CurlIsLoaded() { return testing_support::LoadedInThisProcess(CurlLibrary::System()->file()); }

// The game makes its clients at start; curl and the thirty libraries it brings come only with
// the first request.
TEST_F(CurlHttpClientTest, CurlIsLoadedAtTheFirstRequestNotWhenTheClientIsMade) {
    if (CurlIsLoaded() && testing_support::OtherTestsShareThisProcess())
        GTEST_SKIP() << "another test in this process may have loaded curl";
    const auto client = MakeCurlHttpClient();
    EXPECT_FALSE(CurlIsLoaded()) << "made, not used";
    client->Cancel();
    EXPECT_EQ(client->Get(kNobody, 1s).error, "the request was cancelled");
    EXPECT_FALSE(CurlIsLoaded()) << "a cancelled client never sends";
    const engine::HttpResponse answer = MakeCurlHttpClient()->Get(kNobody, 1s);
    EXPECT_EQ(answer.status, 0);
    EXPECT_FALSE(answer.error.empty());
    EXPECT_TRUE(CurlIsLoaded());
    EXPECT_EQ(Warnings(), std::vector<std::string>{}) << "a refused connection is the caller's to report";
}

// A library that is not there, or is not curl: every request of every client fails naming the
// file, nothing crashes, and the log says it once.
TEST_F(CurlHttpClientTest, AMissingOrForeignLibraryFailsEachRequestNamingTheFileAndIsLoggedOnce) {
    struct Case {
        std::string file, says;
    };
    const Case cases[] = {
        {"libbear-rescue-no-such-curl.so.4", "the HTTP library libbear-rescue-no-such-curl.so.4 cannot be loaded ("},
        // A real library of the system, without curl's functions.
        {"libm.so.6", "the HTTP library libm.so.6 cannot be used (it has no curl_global_init)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        logLines.clear();
        const auto library = std::make_shared<CurlLibrary>(c.file);
        for (int client = 0; client < 2; ++client) {
            const auto http = MakeCurlHttpClient(library);
            for (const engine::HttpResponse& answer :
                 {http->Get(kNobody, 1s), http->PostJson(kNobody, "{\"events\":[]}", 1s)}) {
                EXPECT_EQ(answer.status, 0);
                EXPECT_FALSE(answer.succeeded());
                EXPECT_EQ(answer.error.rfind(c.says, 0), 0u) << answer.error;
            }
        }
        const auto warnings = Warnings();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.says), std::string::npos) << warnings[0];
    }
}

// A curl that cannot hold a request to http and https (too old for the protocol list) would
// have sent it anyway, to whatever scheme the address named: the request now fails before it goes.
TEST_F(CurlHttpClientTest, ACurlThatRefusesAnOptionSendsNothing) {
    const auto http = MakeCurlHttpClient(std::make_shared<CurlLibrary>(BEAR_CURL_WITHOUT_PROTOCOL_LIST));
    for (const engine::HttpResponse& answer :
         {http->Get("file:///etc/passwd", 1s), http->PostJson(kNobody, "{\"events\":[]}", 1s)}) {
        EXPECT_EQ(answer.status, 0) << "it was sent";
        EXPECT_FALSE(answer.succeeded());
        EXPECT_EQ(answer.error, "the request could not be set up (An unknown option was passed in to libcurl)");
    }
}

}  // namespace

/*
 * Checks how RemoteConfig takes values from text, file and network, and how VendorSettings parses
 * ad placement and consent settings. The fetch test runs a real HTTP server on the loopback
 * address in a second thread and judges each refresh by what is left in the cache file.
 * RefreshCache works in the background, so each call is followed by WaitForRefresh before the file
 * is read or the server's answer is changed.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "desktop_platform/curl_http_client.h"
#include "engine/platform/platform.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"
#include "vendor/ad_mediation/remote_config.h"
#include "vendor/runtime/vendor_settings.h"

namespace {

// A file that cannot be opened gives an empty string, so a missing cache fails the comparison
// instead of throwing.
std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class RemoteConfigTest : public testing_support::EngineTest {};

TEST_F(RemoteConfigTest, OnlyAnObjectOfStringsReplacesTheValues) {
    vendor::RemoteConfig config;
    std::string error;
    // These two values are the baseline: the refusals below must leave them in place, even the one
    // that offers a number for the existing key gap.
    ASSERT_TRUE(config.LoadText(R"({"gap": "30", "hand": "True"})", error));
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"[1, 2]", "not a JSON object"}, {R"({"gap": 30})", "'gap' is not a string"}, {"{", "not a JSON object"}};
    for (const auto& [text, why] : refused) {
        EXPECT_FALSE(config.LoadText(text, error)) << text;
        EXPECT_EQ(error, why);
    }
    EXPECT_EQ(config.GetString("gap", "x"), "30") << "a refused text changes nothing";
    EXPECT_EQ(config.GetString("missing", "fallback"), "fallback");

    testing_support::TempFolder folder;
    // The result tells whether the file was there, not whether it was used: a missing file gives
    // false, an unparsable one gives true and a log line.
    EXPECT_FALSE(config.LoadFile(folder.File("none.json")));
    std::ofstream(folder.File("bad.json")) << "not json";
    EXPECT_TRUE(config.LoadFile(folder.File("bad.json")));
    EXPECT_TRUE(Logged("Remote config " + folder.File("bad.json") + " is ignored: not a JSON object"));
    EXPECT_EQ(config.GetString("hand", ""), "True");
}

TEST_F(RemoteConfigTest, AFetchedAnswerIsCachedForTheNextStartAndABadOneKeepsTheCache) {
    httplib::Server server;
    std::string answer = R"({"gap": "60"})";
    int status = 200;
    // The handler reads answer and status by reference, so they may change only while no fetch is
    // running.
    server.Get("/config", [&](const httplib::Request&, httplib::Response& response) {
        response.status = status;
        response.set_content(answer, "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/config";
    testing_support::TempFolder folder;
    const std::string cache = folder.File("remote_config.json");

    vendor::RemoteConfig config;
    config.RefreshCache(url, cache);
    config.WaitForRefresh();
    EXPECT_EQ(Read(cache), R"({"gap": "60"})");
    EXPECT_EQ(config.GetString("gap", ""), "") << "the running game keeps what it started with";

    // Each entry is wrong in one way: the first has a good status but an array for a body, the
    // second a proper object under status 500.
    const std::vector<std::pair<int, std::string>> bad = {{200, "[\"gap\"]"}, {500, R"({"gap": "5"})"}};
    for (const auto& [code, body] : bad) {
        status = code;
        answer = body;
        config.RefreshCache(url, cache);
        config.WaitForRefresh();
        EXPECT_EQ(Read(cache), R"({"gap": "60"})") << body;
    }
    // Without its HTTP library the game asks nobody, whoever would answer, and says why.
    status = 200;
    answer = R"({"gap": "5"})";
    const engine::Platform installed = *engine::InstalledPlatform();
    engine::Platform withoutCurl = installed;
    const auto missing = std::make_shared<desktop_platform::CurlLibrary>("libbear-rescue-no-such-curl.so.4");
    withoutCurl.makeHttpClient = [missing] { return desktop_platform::MakeCurlHttpClient(missing); };
    engine::InstallPlatform(withoutCurl);
    config.RefreshCache(url, cache);
    config.WaitForRefresh();
    // Put back only after the wait, so that the fetch has ended before the platform changes under
    // it.
    engine::InstallPlatform(installed);
    EXPECT_EQ(Read(cache), R"({"gap": "60"})");
    RunFrames(1);  // lines from the fetch's thread arrive on the next frame
    // Only the start of the line is compared, because the loader's own reason follows the last
    // bracket.
    const std::string said = "Remote config: no answer from " + url +
                             " (the HTTP library libbear-rescue-no-such-curl.so.4 cannot be loaded (";
    EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(), [&](const Line& l) { return l.text.starts_with(said); }))
        << said;
    // Stopping ends listen_after_bind, which the join waits for; the last refresh then meets a
    // port with no server.
    server.stop();
    serving.join();
    config.RefreshCache(url, cache);  // nobody answers
    config.WaitForRefresh();
    EXPECT_EQ(Read(cache), R"({"gap": "60"})");
}

TEST_F(RemoteConfigTest, AdPlacementAndConsentSettingsRefuseBadValuesAndKeepTheirDefaults) {
    std::vector<std::string> errors;
    // Each bad value is refused by itself: loadSeconds 2 is kept beside the fillRate of 1.5, which
    // ends as 1.0, and the link list loses its 7 but keeps its address.
    const vendor::VendorSettings s = vendor::VendorSettings::Parse(R"({
        "adPlacements": {"interstitialUnit": {"android": "a1", "ios": "i1"}, "rewardedUnit": "r1",
                         "fillRate": 1.5, "loadSeconds": 2, "interstitialFromLevel": -1,
                         "remoteConfigUrl": "file:///etc/passwd"},
        "consent": {"gameTitle": "Bear Rescue", "partnerLinks": ["https://a.example/p", 7]}})",
                                                                   "", errors);
    EXPECT_EQ(s.adPlacements.interstitialUnit.android, "a1");
    EXPECT_EQ(s.adPlacements.rewardedUnit.android, "");
    EXPECT_EQ(s.adPlacements.fillRate, 1.0);
    EXPECT_EQ(s.adPlacements.loadSeconds, 2.0);
    EXPECT_EQ(s.adPlacements.interstitialFromLevel, 3);
    EXPECT_EQ(s.adPlacements.remoteConfigUrl, "");
    EXPECT_EQ(s.consent.gameTitle, "Bear Rescue");
    EXPECT_EQ(s.consent.partnerLinks, std::vector<std::string>{"https://a.example/p"});
    const std::vector<std::string> mentions = {"rewardedUnit", "fillRate", "interstitialFromLevel", "remoteConfigUrl",
                                               "partnerLinks"};
    // Every refused setting has to be named in at least one error line, whatever the wording or
    // order.
    for (const std::string& word : mentions) {
        bool found = false;
        for (const std::string& e : errors) found = found || e.find(word) != std::string::npos;
        EXPECT_TRUE(found) << word;
    }
}

}  // namespace

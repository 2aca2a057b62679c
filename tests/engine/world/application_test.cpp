/*
 * Checks the engine's static Application interface: which links it agrees to open and who receives
 * them, how network reachability is answered, and where the version, platform and data folder come
 * from. The fixture puts a recording handler in place before each test, so an accepted link ends
 * up in a vector and a refused one shows only in the log. The handler and the installed Platform
 * are global state, so tests that swap the platform or an environment variable copy the old value
 * first and put it back at the end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/url_opener.h"
#include "engine/platform/platform.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class ApplicationTest : public testing_support::EngineTest {
protected:
    std::vector<std::string> opened;
    void SetUp() override {
        // The handler keeps a pointer to this test object, so it may be called only while the test
        // is alive. Returning true reports that the link was started.
        Application::SetUrlHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
};

TEST_F(ApplicationTest, OnlyWellFormedHttpHttpsAndMailtoLinksAreOpened) {
    struct Case { const char* url; bool allowed; };
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/a?b=c&d=e", true},
        {"mailto:support@example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"https://", false},
        {"https:///path-only", false},
        {"mailto:", false},
        {"example.com", false},
        {"", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--new-window", false},
        {"https://example.com/$(reboot)", true},  // handed over as one argument, never to a shell
    };
    for (const auto& c : cases) {
        // Both records are emptied for each case, because the checks below compare the whole list
        // and count exactly one warning.
        opened.clear();
        logLines.clear();
        EXPECT_EQ(Application::OpenURL(c.url), c.allowed) << c.url;
        if (c.allowed) {
            // The handler must get the link exactly as it was passed in: the upper-case scheme of
            // the third case is accepted but not rewritten.
            EXPECT_EQ(opened, std::vector<std::string>{c.url});
        } else {
            EXPECT_TRUE(opened.empty()) << c.url;
            // ASSERT rather than EXPECT, since the next line indexes the first warning and would
            // read past the end if there were none.
            ASSERT_EQ(LinesOf(LogType::Warning).size(), 1u) << c.url;
            // rfind with start position 0 can match only at the very beginning, so this is a
            // prefix test.
            EXPECT_EQ(LinesOf(LogType::Warning)[0].rfind("OpenURL refused", 0), 0u);
        }
    }
}

TEST_F(ApplicationTest, AHandlerThatCannotStartIsReportedAsAFailure) {
    // Replaces the fixture's handler. The link itself is acceptable, so the false result and the
    // log line come from the handler's answer, not from the check of the link.
    Application::SetUrlHandler([](const std::string&) { return false; });
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
    EXPECT_TRUE(Logged("OpenURL could not start a link handler for https://example.com"));
}

TEST_F(ApplicationTest, ReachabilityIsScriptedUntilTheOverrideIsCleared) {
    for (NetworkReachability r : {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
                                  NetworkReachability::ReachableViaLocalAreaNetwork}) {
        Application::SetInternetReachability(r);
        EXPECT_EQ(Application::internetReachability(), r);
    }
    Application::ClearInternetReachabilityOverride();
    // Then the installed platform's answer, and without one: not reachable.
    const Platform before = *InstalledPlatform();
    Platform platform;
    // Only this one callback is filled in, so the answer below can come from nowhere else.
    platform.networkReachability = [] { return NetworkReachability::ReachableViaCarrierDataNetwork; };
    InstallPlatform(platform);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    InstallPlatform({});
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    InstallPlatform(before);
}

// Without a handler of its own, an accepted link goes to the platform's opener; with none
// installed it is refused with a warning that says so.
TEST_F(ApplicationTest, AnAcceptedLinkGoesToThePlatformsOpenerWhenNoHandlerIsSet) {
    // A copy, not the pointer, since the installs below replace what is installed. The checks in
    // between are all EXPECTs, which carry on after a failure, so the restore at the end is still
    // reached.
    const Platform before = *InstalledPlatform();
    Application::SetUrlHandler(nullptr);
    Platform platform;
    platform.openUrl = [this](const std::string& url) {
        // The prefix tells this opener's entries from those of the fixture's handler, which would
        // record the bare link.
        opened.push_back("platform " + url);
        return true;
    };
    InstallPlatform(platform);
    EXPECT_TRUE(Application::OpenURL("https://example.com/a"));
    EXPECT_FALSE(Application::OpenURL("javascript:alert(1)")) << "the engine checks before the platform sees it";
    EXPECT_EQ(opened, std::vector<std::string>{"platform https://example.com/a"});
    InstallPlatform({});
    EXPECT_FALSE(Application::OpenURL("https://example.com/b"));
    EXPECT_TRUE(Logged("OpenURL: no link handler is available (this program installed none) for https://example.com/b"));
    InstallPlatform(before);
}

TEST_F(ApplicationTest, FactsHaveDefaultsAndAFreshEngineRestoresThem) {
    EXPECT_EQ(Application::version(), "1.0");
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(Application::isMobilePlatform());
    Application::SetVersion("1.2");
    Application::SetPlatform(RuntimePlatform::Android);
    EXPECT_EQ(Application::version(), "1.2");
    EXPECT_TRUE(Application::isMobilePlatform());
    {
        // Constructing an Engine is enough to reset the facts: the 1.2 set above reads as 1.0
        // again.
        Engine fresh;
        EXPECT_EQ(Application::version(), "1.0");
        EXPECT_EQ(Application::identifier(), "com.velmor.bearrescue");
    }
}

TEST_F(ApplicationTest, TheDataFolderFollowsXdgDataHomeAndCanBeOverridden) {
    // The process id keeps test runs going on side by side out of each other's folder.
    const auto base = std::filesystem::temp_directory_path() / ("bear-app-test-" + std::to_string(::getpid()));
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer getenv returned. Afterwards old serves only
    // to tell an unset variable from an empty one.
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", base.c_str(), 1);
    {
        Engine fresh;  // forget any folder already worked out
        EXPECT_EQ(Application::persistentDataPath(), (base / "bear-rescue").string());
        // Nothing in the test creates this folder, so asking for the path must have made it.
        EXPECT_TRUE(std::filesystem::is_directory(base / "bear-rescue"));
        Application::SetPersistentDataPath("/somewhere/else");
        EXPECT_EQ(Application::persistentDataPath(), "/somewhere/else");
    }
    if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
    std::filesystem::remove_all(base);
}

}  // namespace

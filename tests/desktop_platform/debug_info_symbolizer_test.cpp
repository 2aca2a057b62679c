#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop_platform/debug_info_symbolizer.h"
#include "engine/log/log.h"
#include "support/desktop_platform/loaded_library.h"
#include "support/engine_fixture.h"

using testing_support::LoadedInThisProcess;
using testing_support::OtherTestsShareThisProcess;

using namespace engine;

namespace {

// With the desktop's platform installed (as the game does), traces name functions and places.
class NamedTraceTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine().log().logMessageReceived.Add(
            [this](const std::string&, const StackTrace& st, LogType) { heard.push_back(st.Text()); });
    }
    std::vector<std::string> heard;
};

TEST_F(NamedTraceTest, AWarningCarriesTheStackOfItsWriterWithFunctionsAndPlaces) {
    Log::Warning("where am I");
    ASSERT_EQ(heard.size(), 1u);
    const std::string& trace = heard[0];
    // The first frame is the writer, named with its source place.
    const std::string first = trace.substr(0, trace.find('\n'));
    EXPECT_NE(first.find("AWarningCarriesTheStackOfItsWriter"), std::string::npos) << trace;
    EXPECT_NE(first.find(") (at "), std::string::npos) << trace;
    EXPECT_NE(first.find("debug_info_symbolizer_test.cpp:"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("CaptureStackTrace"), std::string::npos) << "the logger leaves itself out";
}

__attribute__((noinline)) void WhoCalls(StackTrace& out) {
    out = StackTrace::Capture();
    asm volatile("");  // not a tail call: this frame stays on the stack
}

TEST(NamedStackTraceTest, NamesTheCallerFirstAndLeavesTheCaptureOut) {
    StackTrace taken;
    WhoCalls(taken);
    const std::string& text = taken.Text();
    EXPECT_NE(text.substr(0, text.find('\n')).find("WhoCalls("), std::string::npos)
        << "the caller comes first: " << text;
    EXPECT_NE(text.find("NamesTheCallerFirstAndLeavesTheCaptureOut"), std::string::npos) << text;
    EXPECT_EQ(text.find("StackTrace::Capture"), std::string::npos) << "the capture leaves itself out";
}

TEST(DebugInfoSymbolizerTest, AnAddressOutsideEveryModuleKeepsTheAddress) {
    EXPECT_EQ(desktop_platform::DescribeFromDebugInfo(0x10), "? [0x10]");
    const std::string own = desktop_platform::DescribeFromDebugInfo(reinterpret_cast<std::uintptr_t>(&WhoCalls) + 1);
    EXPECT_NE(own.find("WhoCalls("), std::string::npos) << own;
    EXPECT_NE(own.find("debug_info_symbolizer_test.cpp:"), std::string::npos) << own;
}

// Most runs name no trace: libdw comes with the first address named, not with the program.
TEST(DebugInfoSymbolizerTest, TheLibraryIsLoadedWithTheFirstAddressNamed) {
    const auto library = desktop_platform::DebugInfoLibrary::System();
    if (LoadedInThisProcess(library->file()) && OtherTestsShareThisProcess())
        GTEST_SKIP() << "another test in this process may have named a trace";
    desktop_platform::DebugInfoSymbolizer symbolizer(library);
    EXPECT_FALSE(LoadedInThisProcess(library->file()));
    const std::string own = symbolizer.Describe(reinterpret_cast<std::uintptr_t>(&WhoCalls) + 1);
    EXPECT_NE(own.find("WhoCalls("), std::string::npos) << own;
    EXPECT_TRUE(LoadedInThisProcess(library->file()));
}

// Without a usable library every answer is empty, so the engine keeps the bare addresses, and
// stderr says why once (not the log: its lines carry traces, which would come back here).
TEST(DebugInfoSymbolizerTest, WithoutItsLibraryEveryAddressIsLeftBareAndStderrSaysWhyOnce) {
    struct Case {
        std::string file, says;
    };
    const Case cases[] = {
        {"libbear-rescue-no-such-dw.so.1", "the debug information library libbear-rescue-no-such-dw.so.1 cannot be loaded ("},
        {"libm.so.6", "the debug information library libm.so.6 cannot be used (it has no dwfl_begin)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        desktop_platform::DebugInfoSymbolizer symbolizer(std::make_shared<desktop_platform::DebugInfoLibrary>(c.file));
        testing::internal::CaptureStderr();
        EXPECT_EQ(symbolizer.Describe(reinterpret_cast<std::uintptr_t>(&WhoCalls) + 1), "");
        EXPECT_EQ(symbolizer.Describe(0x10), "");
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.rfind("Stack traces show bare addresses: " + c.says, 0), 0u) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
    }
}

}  // namespace

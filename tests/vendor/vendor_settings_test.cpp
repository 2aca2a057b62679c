/*
 * Checks how vendor settings are read from a base JSON text with a second text, the patch, laid
 * over it. Most tests start from one good base and spoil a single thing through the patch, then
 * look at the error lines and at which vendors and values survive. The outcomes differ by kind of
 * fault: a malformed vendor key takes out that vendor, a number out of range falls back to its
 * default, and an unreadable patch is dropped whole while the base stands.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "vendor/runtime/vendor_settings.h"

namespace {

using vendor::VendorSettings;

// A base in which every vendor is available with no error, so whatever a test sees go wrong comes
// from its patch. It has no pipeline section and no time limits, so those values are the defaults.
const std::string kGood = R"({
  "adMediation": {"sdkKey": "Qw7tRbN3ckZp0HvA2mXyE8sJd4LfUo9GiKq1VnTa6WzCe5Yx-Hb3Mg7RpLs2Du8Nf4Jk0Oh1Ta9Vc6Ei3Bw5Xq"},
  "productAnalytics": {},
  "attribution": {"testApplicationId": "com.example.test",
                  "appToken": {"android": "aaaabbbbcccc", "ios": "ddddeeeeffff"},
                  "testAppToken": {"android": "k7wq2m9xz4rb", "ios": "t3vn8p1hy6ds"},
                  "testEventToken": {"android": "x4kq7z", "ios": "m2rw5t"}},
  "social": {"appId": "1234"},
  "levelProgress": {}
})";

// Any name not matched above the last line answers for levelProgress, so a misspelt vendor would
// silently test that one.
bool Available(const VendorSettings& s, const std::string& vendor) {
    if (vendor == "adMediation") return s.adMediation.available;
    if (vendor == "productAnalytics") return s.productAnalytics.available;
    if (vendor == "attribution") return s.attribution.available;
    if (vendor == "social") return s.social.available;
    return s.levelProgress.available;
}

TEST(VendorSettingsTest, TheShippedFileAndAGoodOneGiveEveryVendorAndNoError) {
    const char* env = std::getenv("BEAR_SOURCE_DIR");
    // Without the variable, the root is found by going up from this source file:
    // /src/tests/vendor/name.cpp gives /src/tests/vendor, then /src/tests, then /src.
    const std::string root = env ? env : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().string();
    std::vector<std::string> errors;
    const VendorSettings shipped =
        VendorSettings::Load(std::string(root) + "/content/sdk/vendor_settings.json", "", errors);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    for (const char* v : {"adMediation", "productAnalytics", "attribution", "social", "levelProgress"})
        EXPECT_TRUE(Available(shipped, v)) << v;
    EXPECT_TRUE(shipped.upload.collectorUrl.empty()) << "nothing is sent unless a collector is set";
    EXPECT_EQ(shipped.adMediation.sdkKey.size(), 86u);
    EXPECT_EQ(shipped.attribution.testAppToken.android, "k7wq2m9xz4rb");
    EXPECT_DOUBLE_EQ(shipped.readyTimeLimitSeconds, 10.0);
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct BadCase {
    const char* name;
    const char* patch;
    const char* vendor;     // the one left out
    const char* mentioned;  // a piece of the one error line
};
class VendorSettingsBadTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(VendorSettingsBadTest, AMalformedKeyGivesOneErrorLineAndLeavesOnlyThatVendorOut) {
    const BadCase& c = GetParam();
    std::vector<std::string> errors;
    const VendorSettings s = VendorSettings::Parse(kGood, c.patch, errors);
    // An ASSERT, since the next lines index the first error. Exactly one line also means that a
    // single bad key sets off no follow-up complaints about the same vendor.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.mentioned), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("the game starts without it"), std::string::npos) << errors[0];
    // Both directions are checked at once: for ShortSdkKey, adMediation must be unavailable and
    // the other four available.
    for (const char* v : {"adMediation", "productAnalytics", "attribution", "social", "levelProgress"})
        EXPECT_EQ(Available(s, v), std::string(v) != c.vendor) << v;
}
// Patches merge by key at each level, so ShortEventToken replaces only the ios token and the
// android one stays good. A null removes what the base had, which is how the missing key and the
// missing section are made. SdkKeyWithSpace keeps the length of the good key and changes one
// character, so a length check alone would not catch it.
INSTANTIATE_TEST_SUITE_P(
    Keys, VendorSettingsBadTest,
    ::testing::Values(
        BadCase{"ShortSdkKey", R"({"adMediation": {"sdkKey": "Qw7t"}})", "adMediation", "sdkKey"},
        BadCase{"SdkKeyWithSpace",
                R"({"adMediation": {"sdkKey": "Qw7tRbN3ckZp0HvA2mXyE8sJd4LfUo9GiKq1VnTa6WzCe5Yx Hb3Mg7RpLs2Du8Nf4Jk0Oh1Ta9Vc6Ei3Bw5Xq"}})",
                "adMediation", "sdkKey"},
        BadCase{"SdkKeyMissing", R"({"adMediation": {"sdkKey": null}})", "adMediation", "sdkKey' is missing"},
        BadCase{"UnknownConsentState", R"({"adMediation": {"consentDialogState": "maybe"}})", "adMediation",
                "consentDialogState"},
        BadCase{"UpperCaseAppToken", R"({"attribution": {"appToken": {"android": "AAAABBBBCCCC"}}})",
                "attribution", "appToken.android"},
        BadCase{"ShortEventToken", R"({"attribution": {"testEventToken": {"ios": "m2rw5"}}})", "attribution",
                "testEventToken.ios"},
        BadCase{"TokenNotAPair", R"({"attribution": {"testAppToken": "k7wq2m9xz4rb"}})", "attribution",
                "testAppToken"},
        BadCase{"LettersInAppId", R"({"social": {"appId": "12ab"}})", "social", "appId"},
        BadCase{"SectionNotAnObject", R"({"productAnalytics": 3})", "productAnalytics", "not an object"},
        BadCase{"SectionMissing", R"({"levelProgress": null})", "levelProgress", "missing"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VendorSettingsTest, AFileThatIsNotJsonLeavesEveryVendorOutWithOneLine) {
    // The first two texts do not parse at all. The last two are valid JSON but not an object, and
    // must be refused just the same. One line is expected for the file, not one for each of the
    // five vendors.
    for (const char* text : {"", "{", "[1, 2]", "\"adMediation\""}) {
        std::vector<std::string> errors;
        const VendorSettings s = VendorSettings::Parse(text, "", errors);
        EXPECT_EQ(errors.size(), 1u) << text;
        for (const char* v : {"adMediation", "productAnalytics", "attribution", "social", "levelProgress"})
            EXPECT_FALSE(Available(s, v)) << text << " " << v;
    }
    std::vector<std::string> errors;
    // A file that cannot be opened is reported the same way, through the error list and with its
    // path, rather than by an exception.
    VendorSettings::Load("/nonexistent/vendor_settings.json", "", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot read /nonexistent/vendor_settings.json"), std::string::npos);
}

// A time or count past its range would hold the splash for ever or the uploader in a storm.
TEST(VendorSettingsTest, ATimeOutOfItsRangeIsOneErrorLineAndItsDefaultWithTheVendorKept) {
    std::vector<std::string> none;
    // The reference for every case below: the same base with no patch. It must parse without
    // errors, or the comparisons would be made against values that were themselves replaced.
    const VendorSettings defaults = VendorSettings::Parse(kGood, "", none);
    ASSERT_TRUE(none.empty());
    // The rows cover values at or below zero, a little too large, and so large that turning them
    // into a duration would overflow. The quoted "10" shows that a number written as text is
    // refused, not converted.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"({"readyTimeLimitSeconds": 1e308})", "readyTimeLimitSeconds"},
        {R"({"readyTimeLimitSeconds": 0})", "readyTimeLimitSeconds"},
        {R"({"readyTimeLimitSeconds": 121})", "readyTimeLimitSeconds"},
        {R"({"readyTimeLimitSeconds": "10"})", "readyTimeLimitSeconds"},
        {R"({"adMediation": {"initSeconds": 1e308}})", "initSeconds"},
        {R"({"adMediation": {"initSeconds": -1}})", "initSeconds"},
        {R"({"productAnalytics": {"authorizationSeconds": 61}})", "authorizationSeconds"},
        {R"({"social": {"initSeconds": 1e300}})", "initSeconds"},
        {R"({"pipeline": {"idlePollMs": 1e12}})", "idlePollMs"},
        {R"({"adPlacements": {"loadSeconds": 1e308}})", "loadSeconds"},
    };
    for (const auto& [patch, mentioned] : cases) {
        // Adds the patch to any failure message below, since the loop would otherwise not tell
        // which row failed.
        SCOPED_TRACE(patch);
        std::vector<std::string> errors;
        const VendorSettings s = VendorSettings::Parse(kGood, patch, errors);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(mentioned), std::string::npos) << errors[0];
        for (const char* v : {"adMediation", "productAnalytics", "attribution", "social", "levelProgress"})
            EXPECT_TRUE(Available(s, v)) << v;
        // All six values are compared whichever one the patch spoils: the bad one must be back at
        // its default and the other five must not have moved.
        EXPECT_DOUBLE_EQ(s.readyTimeLimitSeconds, defaults.readyTimeLimitSeconds);
        EXPECT_DOUBLE_EQ(s.adMediation.initSeconds, defaults.adMediation.initSeconds);
        EXPECT_DOUBLE_EQ(s.productAnalytics.authorizationSeconds, defaults.productAnalytics.authorizationSeconds);
        EXPECT_DOUBLE_EQ(s.social.initSeconds, defaults.social.initSeconds);
        EXPECT_EQ(s.upload.idlePoll, defaults.upload.idlePoll);
        EXPECT_DOUBLE_EQ(s.adPlacements.loadSeconds, defaults.adPlacements.loadSeconds);
    }
}

// Nested past any sane depth, a file used to overflow the stack in the merge at every start.
TEST(VendorSettingsTest, AFileNestedTooDeepOrTooLongIsRefusedWithOneLine) {
    // Three shapes of the same depth: arrays at the top level, arrays inside a known section, and
    // objects inside objects. Each is balanced, so the depth is the only thing wrong with it.
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    const std::string deepObject = R"({"pipeline": )" + std::string(50000, '[') + std::string(50000, ']') + "}";
    std::string objects;  // the shape that overflowed the merge: objects inside objects
    for (int i = 0; i < 50000; ++i) objects += R"({"a":)";
    objects += "1" + std::string(50000, '}');
    // 2u << 20 is 2097152 characters of padding in a single flat string, so only the length can be
    // the reason for refusing it.
    const std::string longFile = R"({"pad": ")" + std::string(2u << 20, 'x') + R"("})";
    // Pointers spare copies of these large texts, and let the address tell below which of the two
    // messages to expect.
    for (const std::string* patch : std::initializer_list<const std::string*>{&deep, &deepObject, &objects, &longFile}) {
        std::vector<std::string> errors;
        const VendorSettings s = VendorSettings::Parse(kGood, *patch, errors);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(patch == &longFile ? "longer than" : "nested deeper than 64 levels"), std::string::npos)
            << errors[0];
        EXPECT_TRUE(s.adMediation.available) << "the shipped settings still stand";
    }
    std::vector<std::string> errors;
    // Here the deep text is the base itself, so there is nothing to fall back on and the vendor is
    // out.
    const VendorSettings none = VendorSettings::Parse(deepObject, "", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_FALSE(none.adMediation.available);
    // Depth that a real file has stays readable, and brackets inside texts are only text.
    errors.clear();
    // The title holds 208 opening brackets, 8 written out and 200 added, well past 64 and never
    // closed. A depth count that did not skip quoted text would refuse this file.
    VendorSettings::Parse(kGood, R"({"consent": {"gameTitle": "[[[[{{{{)" + std::string(200, '[') + R"("}})", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST(VendorSettingsTest, TheDataFoldersFileSetsTheCollectorAndABadOneIsRefusedWholeOrByKey) {
    std::vector<std::string> errors;
    VendorSettings s = VendorSettings::Parse(
        kGood, R"({"pipeline": {"collectorUrl": "http://127.0.0.1:9/events", "firstRetryMs": 5, "batchSize": 7}})",
        errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(s.upload.collectorUrl, "http://127.0.0.1:9/events");
    EXPECT_EQ(s.upload.firstRetry.count(), 5);
    EXPECT_EQ(s.upload.batchSize, 7);

    // The list is still empty from the parse above, so the one line counted next belongs to this
    // text. A patch that is not JSON is dropped as a whole, while the base keeps its vendors.
    s = VendorSettings::Parse(kGood, "not json", errors);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(s.adMediation.available) << "the shipped settings still stand";

    // Each patch is valid JSON with one unusable value: a URL that is not HTTP, a zero batch, a
    // negative wait and a zero time limit. Only that key is refused.
    for (const char* bad : {R"({"pipeline": {"collectorUrl": "file:///etc/passwd"}})",
                            R"({"pipeline": {"batchSize": 0}})", R"({"pipeline": {"longestRetryMs": -5}})",
                            R"({"readyTimeLimitSeconds": 0})"}) {
        // Emptied for each patch, so that the count is of this patch's errors alone.
        errors.clear();
        s = VendorSettings::Parse(kGood, bad, errors);
        EXPECT_EQ(errors.size(), 1u) << bad;
        EXPECT_TRUE(s.upload.collectorUrl.empty()) << bad;
        // The base sets no batch size, so the expected value is the one a default-constructed
        // UploadSettings carries; the test need not repeat the number.
        EXPECT_EQ(s.upload.batchSize, vendor::UploadSettings{}.batchSize) << bad;
        EXPECT_DOUBLE_EQ(s.readyTimeLimitSeconds, 10.0) << bad;
    }
}

}  // namespace

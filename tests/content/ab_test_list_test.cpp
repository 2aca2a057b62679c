/*
 * Parses test lists from inline JSON and from the shipped file, checking that a malformed entry
 * costs only itself and one error line, while good entries keep their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ab_test_list.h"
#include "content/sdk_content.h"

namespace {

TEST(ABTestListTest, WellFormedTestsAreKeptAndEachMalformedOneIsLeftOutWithALine) {
    std::vector<std::string> errors;
    const auto tests = content::ABTestList::Parse(R"({"tests": [
        {"title": "gap", "type": 1, "volatile": true, "definitions": [{"value": "15", "significance": "control"}, {"value": "30"}]},
        {"type": 2},
        {"title": "hand", "type": "two"},
        {"title": "speed", "type": 3, "definitions": [{"significance": "no value"}]},
        {"title": "plain", "type": 4, "volatile": "yes"}
    ]})", errors);
    // Left out are the entry without a title, the one whose type is text and the one whose
    // definition has no value. A wrong volatile flag costs neither the test nor an error line.
    ASSERT_EQ(tests.size(), 2u);
    EXPECT_EQ(tests[0].title, "gap");
    EXPECT_TRUE(tests[0].isVolatile);
    ASSERT_EQ(tests[0].displayDefinitions.size(), 2u);
    EXPECT_EQ(tests[0].displayDefinitions[1].Label(), "30");
    EXPECT_EQ(tests[1].title, "plain");
    EXPECT_FALSE(tests[1].isVolatile) << "a flag that is not true or false stays off";
    EXPECT_EQ(errors.size(), 3u);

    errors.clear();
    // A root that is not an object gives no tests and a single line.
    EXPECT_TRUE(content::ABTestList::Parse("[]", errors).empty());
    EXPECT_EQ(errors.size(), 1u);
}

TEST(ABTestListTest, TheShippedTestsLoadWithoutComplaint) {
    std::vector<std::string> errors;
    const std::string folder = content::SdkContent::DefaultSettingsPath();
    // Keeps the path up to and including its last slash, so "a/b/c.json" becomes "a/b/" plus the
    // list's file name.
    const auto tests = content::ABTestList::Load(folder.substr(0, folder.rfind('/') + 1) + content::ABTestList::kFile, errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_FALSE(tests.empty());
}

}  // namespace

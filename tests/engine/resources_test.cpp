/*
 * Checks the engine's resource registry: assets are found by exact path plus type or by folder,
 * and templates are found by path and built into scene objects. Each test registers its entries
 * first and then queries them through the fixture's accessor.
 */
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

struct Settings : DataAsset {
    int volume = 0;
};
struct Other : DataAsset {};

class ResourcesTest : public testing_support::EngineTest {
protected:
    Resources& resources() { return engine().resources(); }
};

TEST_F(ResourcesTest, AssetsLoadByPathAndTypeAndByFolder) {
    auto quiet = std::make_shared<Settings>();
    quiet->volume = 1;
    resources().RegisterAsset("Config/Audio/Quiet", quiet);
    resources().RegisterAsset("Config/Loud", std::make_shared<Settings>());
    resources().RegisterAsset("Config/Other", std::make_shared<Other>());
    // This path begins with the letters "Config" but lies in another folder; a plain prefix match
    // would make LoadAll return three assets instead of two.
    resources().RegisterAsset("ConfigExtra/Stray", std::make_shared<Settings>());

    EXPECT_EQ(resources().Load<Settings>("Config/Audio/Quiet"), quiet);
    // Registering names the asset after the last part of its path.
    EXPECT_EQ(quiet->name, "Quiet");
    EXPECT_EQ(resources().Load<Settings>("Config/Other"), nullptr) << "wrong type";
    EXPECT_EQ(resources().Load<Settings>("Config/Missing"), nullptr);

    std::vector<std::string> names;
    for (auto& s : resources().LoadAll<Settings>("Config")) names.push_back(s->name);
    // Subfolders are searched too, and the entry of type Other is filtered out.
    EXPECT_EQ(names, (std::vector<std::string>{"Quiet", "Loud"}));
    EXPECT_EQ(resources().LoadAll<Settings>("Config/").size(), 2u);
}

TEST_F(ResourcesTest, TemplatesInstantiateByNameAndAMissingOneIsRefused) {
    resources().RegisterTemplate({"Props/Crate", [](SceneObject& root) { SceneObject::Create("lid", &root); }});
    resources().RegisterTemplate({"Props/Barrel", [](SceneObject&) {}});
    LoadTestScene([] {});
    SceneObject* crate = Instantiate(resources().LoadTemplate("Props/Crate"));
    ASSERT_NE(crate, nullptr);
    // Unlike an asset, an instantiated object carries the full template path as its name.
    EXPECT_EQ(crate->name, "Props/Crate");
    ASSERT_EQ(crate->children().size(), 1u);
    EXPECT_EQ(resources().LoadAllTemplates("Props").size(), 2u);

    // The result of the failed lookup goes straight into Instantiate, which must return null and
    // log instead of crashing.
    EXPECT_EQ(Instantiate(resources().LoadTemplate("Props/Nothing")), nullptr);
    EXPECT_TRUE(Logged("Instantiate: the template is missing"));
}

}  // namespace

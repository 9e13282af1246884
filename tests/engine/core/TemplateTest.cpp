// Templates and scene objects set authored fields by name; bad input names the file and the place.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Assets.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/SceneBuilder.hpp"
#include "engine/core/Templates.hpp"
#include "engine/core/World.hpp"

namespace engine {
namespace {

// The order has to match the name list given to SB_ENUM_NAMES below, as names are paired with
// values by position.
enum class Mood { Calm, Angry };

// A component with one field for each kind of value a template can set. The defaults differ from
// the values used in the tests, so a field that was not loaded shows up.
class Critter : public Component {
public:
    float speed = 1;
    int lives = 3;
    bool shy = false;
    std::string title;
    Mood mood = Mood::Calm;
    Vec2 home;
    Color tint;
    LayerMask mask;
    std::vector<int> path;
    Handle<Object> eye;
    // Written in JSON as the path of an object, like eye, but resolved to the Critter component on
    // that object.
    Handle<Critter> friendCritter;
    TemplateRef spawn;
    EventList onPoke;
    // Not registered below, so it is run-time state: templates cannot set it and copies do not
    // inherit it.
    int poked = 0;
    void Poke(int n) { poked += n; }
};
} // namespace
} // namespace engine
// Used at global scope with the qualified name, which is why the namespaces are closed before it
// and opened again after it.
SB_ENUM_NAMES(engine::Mood, "Calm", "Angry");
namespace engine {
namespace {
// The strings are the JSON keys, and a key that is not listed here is reported as an error. An
// event names its method with the component in front, as in "Critter.Poke".
SB_COMPONENT(Critter) {
    t.Field("speed", &Critter::speed);
    t.Field("lives", &Critter::lives);
    t.Field("shy", &Critter::shy);
    t.Field("title", &Critter::title);
    t.Field("mood", &Critter::mood);
    t.Field("home", &Critter::home);
    t.Field("tint", &Critter::tint);
    t.Field("mask", &Critter::mask);
    t.Field("path", &Critter::path);
    t.Field("eye", &Critter::eye);
    t.Field("friendCritter", &Critter::friendCritter);
    t.Field("spawn", &Critter::spawn);
    t.Field("onPoke", &Critter::onPoke);
    t.Method("Poke", &Critter::Poke);
}

// Gives each test an assets folder of its own. The assets directory and the loaded templates are
// shared by the whole process, so SetUp swaps them and TearDown must put them back.
class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder per test: ctest runs the tests of this file side by side.
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (auto& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        dir = std::filesystem::path(SB_BINARY_DIR) / "template-test-assets" / name;
        // Files left by an earlier run are removed first, so a test sees just what it writes
        // itself.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "templates");
        // The real project file supplies the layers that the templates refer to, such as "Enemies"
        // and "Solid". A missing source file throws here and fails the test at once.
        std::filesystem::copy_file(std::filesystem::path(SB_SOURCE_DIR) / "assets/project.json", dir / "project.json",
                                   std::filesystem::copy_options::overwrite_existing);
        // Has to be read before the directory is switched, or TearDown would restore the test
        // folder.
        saved = AssetsDir();
        SetAssetsDir(dir);
        // Tests reuse paths such as templates/bad.json with different content, so nothing loaded
        // earlier may carry over.
        Templates::Clear();
    }
    void TearDown() override {
        SetAssetsDir(saved);
        Templates::Clear();
    }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // loader opens it. Only the templates folder exists, and a path elsewhere would silently write
    // nothing.
    void Write(const std::string& path, const std::string& text) { std::ofstream(dir / path) << text; }
    std::filesystem::path dir, saved;
};

TEST_F(TemplateTest, EveryValueKindLoadsAndReferencesResolveAfterTheTree) {
    // Written first because the critter's spawn field names it, and a reference to a missing
    // template is a load error.
    Write("templates/egg.json", R"({"name": "Egg"})");
    Write("templates/critter.json", R"({
      "version": 1, "name": "Critter", "tag": "Enemy", "layer": "Enemies", "position": [1, 2, 0.5],
      "components": [{"type": "Critter", "speed": 2.5, "lives": 7, "shy": true, "title": "Bob",
                      "mood": "Angry", "home": [3, 4], "tint": "#ff000080", "mask": ["Solid", "Player"],
                      "path": [1, 2, 3], "eye": "Head/Eye", "friendCritter": "Buddy", "spawn": "templates/egg.json",
                      "onPoke": [{"target": "Buddy", "method": "Critter.Poke", "arg": 5}]}],
      "children": [{"name": "Head", "children": [{"name": "Eye"}]},
                   {"name": "Buddy", "components": [{"type": "Critter"}]}]})");
    World w;
    Object* o = w.Instantiate(TemplateRef{"templates/critter.json"});
    auto* c = o->GetComponent<Critter>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(o->tag(), "Enemy");
    EXPECT_EQ(o->layer(), Project::LayerIndex("Enemies"));
    EXPECT_FLOAT_EQ(c->speed, 2.5f);
    EXPECT_EQ(c->lives, 7);
    EXPECT_TRUE(c->shy);
    EXPECT_EQ(c->title, "Bob");
    EXPECT_EQ(c->mood, Mood::Angry);
    EXPECT_EQ(c->home, (Vec2{3, 4}));
    // The last two hex digits are 80, so alpha is 128 / 255 = 0.502, not exactly one half.
    EXPECT_NEAR(c->tint.a, 0.5f, 0.01f);
    EXPECT_TRUE(c->mask.Contains(Project::LayerIndex("Solid")));
    EXPECT_FALSE(c->mask.Contains(Project::LayerIndex("Enemies")));
    EXPECT_EQ(c->path, (std::vector<int>{1, 2, 3}));
    // The component is listed before the children it points to, so the path can be resolved only
    // once the whole tree exists.
    EXPECT_EQ(c->eye.Get(), o->Find("Head/Eye"));
    EXPECT_EQ(c->friendCritter.Get(), o->Find("Buddy")->GetComponent<Critter>());
    // Calls Poke(5) on Buddy, the target and argument both coming from the JSON.
    c->onPoke.Invoke();
    EXPECT_EQ(c->friendCritter->poked, 5);
    Object* egg = w.Instantiate(c->spawn, Vec3{9, 9, 0});
    EXPECT_EQ(egg->name(), "Egg");
    EXPECT_EQ(egg->Position2(), (Vec2{9, 9}));

    // A copy of a live object keeps its authored values and points at its own parts.
    Object* copy = w.Instantiate(*o);
    auto* cc = copy->GetComponent<Critter>();
    EXPECT_FLOAT_EQ(cc->speed, 2.5f);
    EXPECT_EQ(cc->eye.Get(), copy->Find("Head/Eye"));
    EXPECT_NE(cc->eye.Get(), c->eye.Get());
    cc->onPoke.Invoke();
    // The source's Buddy already stood at 5 when it was copied. A result of 5 and not 10 shows
    // that the count was not copied, and the next check shows that the event reached the copy's
    // own Buddy.
    EXPECT_EQ(cc->friendCritter->poked, 5);
    EXPECT_EQ(c->friendCritter->poked, 5);
}

// The variant's Critter entry merges into the one from the base: speed becomes 9, while lives
// keeps the base's 2 because the variant does not mention it.
TEST_F(TemplateTest, NestedTemplateTakesOverridesAndChildren) {
    Write("templates/base.json", R"({"name": "Base", "components": [{"type": "Critter", "speed": 1, "lives": 2}]})");
    Write("templates/variant.json",
          R"({"template": "templates/base.json", "name": "Variant", "components": [{"type": "Critter", "speed": 9}],
              "children": [{"template": "templates/base.json", "name": "Kid"}]})");
    World w;
    Object* o = w.Instantiate(TemplateRef{"templates/variant.json"});
    EXPECT_EQ(o->name(), "Variant");
    std::vector<Critter*> all;
    o->GetComponents(all);
    // Two components here would mean that the override had been added instead of merged.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_FLOAT_EQ(all[0]->speed, 9);
    EXPECT_EQ(all[0]->lives, 2);
    ASSERT_NE(o->Find("Kid"), nullptr);
}

// One faulty template and where the error must point. The place is a JSON pointer such as
// /components/0/lives, counted from 0. Text that does not parse has no such path, so its place is
// a byte position: in the malformed row the second comma is the 14th byte.
struct BadCase {
    const char* name;
    const char* json;
    const char* wantFile;
    const char* wantPlace;
};
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}
// TemplateTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BadTemplate : public TemplateTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadTemplate, NamesTheFileAndThePlace) {
    const auto& c = GetParam();
    Write("templates/bad.json", c.json);
    World w;
    try {
        w.Instantiate(TemplateRef{"templates/bad.json"});
        // Reached only if loading went through. An exception of another type is not caught here
        // and fails the test as well.
        FAIL() << "no error for " << c.name;
    } catch (const LoadError& e) {
        EXPECT_EQ(e.File(), c.wantFile) << e.what();
        EXPECT_EQ(e.Place(), c.wantPlace) << e.what();
        // rfind with position 0 can match only at the very start, so this is a starts-with check,
        // for example on "templates/bad.json: /layer: ".
        EXPECT_EQ(std::string(e.what()).rfind(std::string(c.wantFile) + ": " + c.wantPlace + ": ", 0), 0u)
            << "worded as every loader words a fault: " << e.what();
    }
    // A failed load must not leave a half-built object in the world.
    EXPECT_TRUE(w.Objects().empty() || w.FindByName("X") == nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadTemplate,
    ::testing::Values(
        BadCase{"misspelt component", R"({"name":"X","components":[{"type":"Critte"}]})", "templates/bad.json", "/components/0/type"},
        BadCase{"misspelt field", R"({"name":"X","components":[{"type":"Critter","sped":1}]})", "templates/bad.json", "/components/0/sped"},
        BadCase{"wrong value type", R"({"name":"X","components":[{"type":"Critter","lives":"three"}]})", "templates/bad.json", "/components/0/lives"},
        BadCase{"number out of range", R"({"name":"X","components":[{"type":"Critter","lives":1e12}]})", "templates/bad.json", "/components/0/lives"},
        BadCase{"unknown enum", R"({"name":"X","components":[{"type":"Critter","mood":"Happy"}]})", "templates/bad.json", "/components/0/mood"},
        BadCase{"unknown layer", R"({"name":"X","layer":"Nope"})", "templates/bad.json", "/layer"},
        BadCase{"list element", R"({"name":"X","components":[{"type":"Critter","path":[1,"b"]}]})", "templates/bad.json", "/components/0/path/1"},
        BadCase{"missing template", R"({"name":"X","components":[{"type":"Critter","spawn":"templates/none.json"}]})", "templates/bad.json", "/components/0/spawn"},
        BadCase{"missing nested template", R"({"name":"X","children":[{"template":"templates/none.json"}]})", "templates/bad.json", "/children/0/template"},
        BadCase{"dangling reference", R"({"name":"X","components":[{"type":"Critter","eye":"No/Such"}]})", "templates/bad.json", "/components/0/eye"},
        BadCase{"unknown method", R"({"name":"X","components":[{"type":"Critter","onPoke":[{"method":"Critter.Kick"}]}]})", "templates/bad.json", "/components/0/onPoke/0"},
        BadCase{"unknown key", R"({"name":"X","colour":"red"})", "templates/bad.json", "/colour"},
        BadCase{"name not a string", R"({"name": 5})", "templates/bad.json", "/name"},
        BadCase{"tag not a string", R"({"name":"X","tag":true})", "templates/bad.json", "/tag"},
        BadCase{"active not true or false", R"({"name":"X","active":1})", "templates/bad.json", "/active"},
        BadCase{"layer out of range", R"({"name":"X","layer":40})", "templates/bad.json", "/layer"},
        BadCase{"template not a path", R"({"name":"X","template":3})", "templates/bad.json", "/template"},
        BadCase{"children not a list", R"({"name":"X","children":{"a":{}}})", "templates/bad.json", "/children"},
        BadCase{"child not an object", R"({"name":"X","children":[{"name":"A"}, 2]})", "templates/bad.json", "/children/1"},
        BadCase{"unknown key of a child", R"({"name":"X","children":[{"name":"A","tga":"t"}]})", "templates/bad.json", "/children/0/tga"},
        BadCase{"not an object", R"([1])", "templates/bad.json", "/"},
        BadCase{"malformed JSON", R"({"name": "X",,})", "templates/bad.json", "byte 14"}),
    [](const auto& info) {
        // The row name becomes part of the test name, so rows need names that still differ once
        // spaces and signs are underscores.
        std::string n = info.param.name;
        for (auto& ch : n) if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(TemplateTest, SeveralComponentsOfOneTypeStaySeparate) {
    Write("templates/two.json", R"({"name": "Two", "components": [{"type": "Critter", "lives": 1}, {"type": "Critter", "lives": 2}]})");
    // The empty first entry is a placeholder: it changes nothing, but it makes the next entry
    // count as the second Critter.
    Write("templates/two_variant.json", R"({"template": "templates/two.json", "components": [{"type": "Critter"}, {"type": "Critter", "lives": 5}, {"type": "Critter", "lives": 9}]})");
    World w;
    std::vector<Critter*> cs;
    w.Instantiate(TemplateRef{"templates/two.json"})->GetComponents(cs);
    ASSERT_EQ(cs.size(), 2u);
    EXPECT_EQ(cs[0]->lives, 1);
    EXPECT_EQ(cs[1]->lives, 2);
    cs.clear();
    // The k-th of a type overrides the base's k-th; a third one is added.
    w.Instantiate(TemplateRef{"templates/two_variant.json"})->GetComponents(cs);
    ASSERT_EQ(cs.size(), 3u);
    // Lives 1 comes unchanged from the base, 5 replaces the base's 2, and 9 belongs to the added
    // third component.
    EXPECT_EQ(cs[0]->lives, 1);
    EXPECT_EQ(cs[1]->lives, 5);
    EXPECT_EQ(cs[2]->lives, 9);
}

// Following the reference blindly would recurse until the stack ran out, so the loader has to
// notice the loop and report it as a LoadError.
TEST_F(TemplateTest, SelfIncludingTemplateIsAnErrorNotACrash) {
    Write("templates/loop.json", R"({"template": "templates/loop.json"})");
    World w;
    EXPECT_THROW(w.Instantiate(TemplateRef{"templates/loop.json"}), LoadError);
}

} // namespace
} // namespace engine

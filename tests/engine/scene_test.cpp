/*
 * Writes small JSON scenes and prefabs into a temporary asset folder, loads them through a real
 * Runtime, and checks the objects, references and error texts that result. The fixture registers
 * Recorder and Holder as component types: Recorder logs lifecycle calls to a shared journal, while
 * Holder takes one field of each kind the loader has to convert. Failing loads must return null,
 * leave an exact message in lastError and leave no objects behind. Tests run a frame before
 * counting what is left, so that destruction has taken effect.
 */
#include <filesystem>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "common/recorder.h"
#include "common/temp_dir.h"
#include "engine/log/logger.h"
#include "engine/physics/physics_registration.h"
#include "engine/runtime.h"
#include "engine/scene/content.h"
#include "engine/scene/crowding.h"
#include "engine/scene/scene.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;
using testing_support::TempDir;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Holds typed content fields and references, as game components do.
class Holder : public Component {
  public:
    int count = 0;
    float speed = 1.0f;
    Vector3 offset;
    Color tint = Color::White();
    std::vector<int> levels;
    ObjectRef<Transform> target;
    std::vector<ObjectRef<Recorder>> recorders;
    PrefabRef prefab;
    struct EditorReferences {
        float sensitivity = 8.0f;
        ObjectRef<GameObject> node;
    } references;

    // The strings are the keys a scene file uses, and a key not visited here is reported as
    // unknown, as "cuont" is below. Ref takes "@id" strings, and Group opens a nested object whose
    // name is put before its fields' names in errors. Renaming a key breaks both the JSON and the
    // expected messages.
    void VisitFields(FieldVisitor& v) override {
        v.Field("count", count);
        v.Field("speed", speed);
        v.Field("offset", offset);
        v.Field("tint", tint);
        v.Field("levels", levels);
        v.Ref("target", target);
        v.Ref("recorders", recorders);
        v.Field("prefab", prefab);
        v.Group("references", [this](FieldVisitor& r) {
            r.Field("sensitivity", references.sensitivity);
            r.Ref("node", references.node);
        });
    }
};

struct SceneTest : ::testing::Test {
    TempDir assets;
    std::unique_ptr<Runtime> rt;
    Journal j;
    std::shared_ptr<MemorySink> log = std::make_shared<MemorySink>();

    void SetUp() override {
        // Set before anything is loaded, because recorders made from content have no other way of
        // being given this test's journal.
        Recorder::defaultJournal = &j;
        RuntimeOptions o;
        o.assetDir = assets.str();
        rt = std::make_unique<Runtime>(o);
        // The registered name is what a file's "type" must match; "Nope" fails below because
        // nothing registers it.
        rt->content().Register<Recorder>("Recorder");
        rt->content().Register<Holder>("Holder");
        rt->log().AddSink(log);
    }
    void TearDown() override {
        // The runtime goes first, while the journal still exists, in case recorders log as they
        // are destroyed. The static pointer is then cleared so that it does not outlive this
        // fixture's journal.
        rt.reset();
        Recorder::defaultJournal = nullptr;
    }
    // A scene with `n` recorder objects.
    void WriteBigScene(const std::string& name, int n) {
        // Builds the array by hand, with a comma before each entry but the first; n = 0 gives a
        // valid empty array.
        std::string objs;
        for (int i = 0; i < n; ++i) {
            objs +=
                (i ? "," : "") + std::string(R"({"name":"o","components":[{"type":"Recorder"}]})");
        }
        assets.Write("scenes/" + name + ".json", R"({"objects":[)" + objs + "]}");
    }
};

}  // namespace

TEST_F(SceneTest, LoadsObjectsFieldsAndReferences) {
    assets.Write("prefabs/thing.json",
                 R"({"name":"Thing","components":[{"type":"Recorder","label":"thing"}]})");
    // The references are harder than they look: "@child" is used before the child appears in the
    // file, and "@root" must find a Recorder listed after the Holder that refers to it. They can
    // therefore be resolved only once the objects and components exist. The last entry takes its
    // components from the prefab but overrides its name and position.
    assets.Write("scenes/Main.json", R"({"objects":[
      {"name":"Root","id":"root","tag":"Player","position":[1,2,3],"rotation":[0,90,0],
       "components":[{"type":"Holder","count":7,"speed":2.5,"offset":[0,1,0],"tint":"FF9A01",
                      "target":"@child","recorders":["@child","@root"],"prefab":"prefabs/thing.json",
                      "references":{"sensitivity":4,"node":"@child"}},
                     {"type":"Recorder","label":"root"}],
       "children":[{"name":"Child","id":"child","position":[0,0,1],
                    "components":[{"type":"Recorder","label":"child"}]}]},
      {"prefab":"prefabs/thing.json","name":"Placed","position":[5,0,0]}]})");
    Scene* s = rt->scenes().LoadScene("Main");
    ASSERT_NE(nullptr, s);
    auto* h = rt->FindObjectOfType<Holder>();
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(7, h->count);
    EXPECT_FLOAT_EQ(2.5f, h->speed);
    // The green byte of "FF9A01" is 9A, which is 154, scaled to the range 0 to 1.
    EXPECT_FLOAT_EQ(154.0f / 255.0f, h->tint.g);
    EXPECT_FLOAT_EQ(4.0f, h->references.sensitivity);
    EXPECT_EQ("Player", h->gameObject().tag());
    ASSERT_TRUE(h->target);
    EXPECT_EQ("Child", h->target->gameObject().name());
    EXPECT_EQ("Child", h->references.node->name());
    ASSERT_EQ(2u, h->recorders.size());
    EXPECT_EQ("root", h->recorders[1]->label);
    // Child world position: root at (1,2,3) turned 90 degrees, so local +z goes to +x.
    EXPECT_NEAR(2.0f, h->target->position().x, 1e-5f);
    // The field holds the prefab itself and not a copy placed in the scene: "thing" wakes only
    // once in the journal below, for the object "Placed".
    ASSERT_TRUE(h->prefab);
    GameObject* placed = rt->Find("Placed");
    ASSERT_NE(nullptr, placed);
    EXPECT_FLOAT_EQ(5.0f, placed->transform().position().x);
    // Every object was created and enabled once the scene was activated; none started yet.
    EXPECT_EQ((Journal{"root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable",
                       "thing:Awake", "thing:OnEnable"}),
              j);
    // Instantiating the referenced prefab at a pose.
    GameObject* copy = rt->Instantiate(*h->prefab, {0, 0, 9}, Quaternion::Identity());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ("Thing", copy->name());
    EXPECT_FLOAT_EQ(9.0f, copy->transform().position().z);
}

TEST_F(SceneTest, ContentErrorsNameFileObjectAndField) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // 200 nested arrays, well over the limit of 64. The string must outlive the table below, which
    // keeps only a pointer into it.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    // Each message leads from the outside in: file, object, component type in brackets, group if
    // there is one, field, and then what was expected and found. In the range cases,
    // 18446744073709551615 is 2^64 - 1, which would be -1 if cut to 32 bits; 4294967297 is 2^32 +
    // 1, which would become 1; and 1e39 is above the largest float, about 3.4e38. "-00001" has the
    // right length for a colour, so a length check alone would let it through.
    const Case cases[] = {
        {R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})",
         R"(scenes/Bad.json: object "A": unknown component type "Nope")"},
        {R"({"objects":[{"name":"A","components":[{"type":"Holder","count":"x"}]}]})",
         R"(scenes/Bad.json: object "A" (Holder): field "count": expected a whole number, found a string)"},
        {R"({"objects":[{"name":"A","components":[{"type":"Holder","cuont":1}]}]})",
         R"(scenes/Bad.json: object "A" (Holder): unknown field "cuont")"},
        {R"({"objects":[{"name":"A","components":[{"type":"Holder","target":"@ghost"}]}]})",
         R"(scenes/Bad.json: object "A" (Holder): field "target": no object with id "ghost")"},
        {R"({"objects":[{"name":"A","components":[{"type":"Holder","references":{"sensitivity":true}}]}]})",
         R"(scenes/Bad.json: object "A" (Holder): field "references": field "sensitivity": expected a number, found a boolean)"},
        {R"({"objects":[{"name":"A","layer":"NoSuchLayer"}]})",
         R"(scenes/Bad.json: object "A": field "layer": unknown layer "NoSuchLayer")"},
        {R"({"objects":[{"name":"A","position":[1,2]}]})",
         R"(scenes/Bad.json: object "A": field "position": expected an array of 3 numbers, found an array)"},
        {R"({"objects":[{"name":"A","prefab":"prefabs/missing.json"}]})",
         R"(scenes/Bad.json: object "A": prefabs/missing.json: cannot open file)"},
        {R"({"objects": [1, 2)", R"(scenes/Bad.json: not valid JSON)"},
        {R"({"objects": 3})", R"(scenes/Bad.json: field "objects": expected an array)"},
        {deep.c_str(), R"(scenes/Bad.json: nested deeper than 64 levels)"},
        // Values that would otherwise wrap, overflow or read as another colour.
        {R"({"objects":[{"name":"A","components":[{"type":"Holder","count":18446744073709551615}]}]})",
         R"(scenes/Bad.json: object "A" (Holder): field "count": expected a 32-bit whole number, found a number)"},
        {R"({"objects":[{"name":"A","components":[{"type":"Holder","levels":[1,4294967297]}]}]})",
         R"(scenes/Bad.json: object "A" (Holder): field "levels": expected an array of 32-bit whole numbers, found a number)"},
        {R"({"objects":[{"name":"A","components":[{"type":"Holder","speed":1e39}]}]})",
         R"(scenes/Bad.json: object "A" (Holder): field "speed": expected a number within float range, found a number)"},
        {R"({"objects":[{"name":"A","position":[0,-1e300,0]}]})",
         R"(scenes/Bad.json: object "A": field "position": expected numbers within float range, found a number)"},
        {R"({"objects":[{"name":"A","components":[{"type":"Holder","tint":"-00001"}]}]})",
         R"(scenes/Bad.json: object "A" (Holder): field "tint": expected a colour "RRGGBB", found a string)"},
    };
    for (const Case& c : cases) {
        assets.Write("scenes/Bad.json", c.text);
        // Cleared for each case so that the count below shows one failed load logs exactly one
        // line.
        log->lines.clear();
        EXPECT_EQ(nullptr, rt->scenes().LoadScene("Bad")) << c.text;
        EXPECT_EQ(c.expected, rt->scenes().lastError()) << c.text;
        ASSERT_EQ(1u, log->lines.size());
        // The frame gives objects built before the error was met time to be destroyed; a Holder
        // may already exist when its field turns out to be bad.
        rt->Frame(kDt);
        EXPECT_EQ(nullptr, rt->FindObjectOfType<Holder>(true)) << "nothing of a bad file survives";
    }
}

// Three small files whose copies multiply to 64,000 leaves: the load stops with one line instead
// of building them all.
TEST_F(SceneTest, MultiplyingPrefabCopiesStopAtTheObjectLimit) {
    // Makes a prefab whose 40 children are all the same JSON text. Nesting three of them gives 40
    // * 40 * 40 leaves, while each file stays small.
    auto copies = [](const std::string& name, const std::string& of) {
        std::string children;
        for (int i = 0; i < 40; ++i) {
            children += (i ? "," : "") + of;
        }
        return R"({"name":")" + name + R"(","children":[)" + children + "]}";
    };
    assets.Write("prefabs/leaves.json", copies("Leaves", R"({"name":"Leaf"})"));
    assets.Write("prefabs/branch.json", copies("Branch", R"({"prefab":"prefabs/leaves.json"})"));
    assets.Write("prefabs/tree.json", copies("Tree", R"({"prefab":"prefabs/branch.json"})"));
    assets.Write("scenes/Bad.json",
                 R"({"objects":[{"name":"Forest","prefab":"prefabs/tree.json"}]})");
    EXPECT_EQ(nullptr, rt->scenes().LoadScene("Bad"));
    // Only the prefab named by the scene appears in the path, not the branch and leaves files
    // between it and the object that passed the limit.
    EXPECT_EQ(
        R"(scenes/Bad.json: object "Forest": prefabs/tree.json: object "Leaf": more than 50000 objects in one build)",
        rt->scenes().lastError());
    rt->Frame(kDt);
    EXPECT_EQ(nullptr, rt->Find("Leaf")) << "nothing of a bad file survives";
    // The smaller prefabs are sound on their own.
    EXPECT_NE(nullptr, rt->content().LoadPrefab("prefabs/branch.json"));
}

TEST_F(SceneTest, AsyncLoadReportsRealProgressOverFrames) {
    WriteBigScene("Big", 1000);
    // 1,000 objects at 100 a frame need at least ten frames, which is the lower bound checked
    // after the loop.
    rt->scenes().SetObjectsPerFrame(100);
    auto op = rt->scenes().LoadSceneAsync("Big", LoadSceneMode::Additive);
    std::vector<float> seen;
    while (!op->isDone()) {
        rt->Frame(kDt);
        seen.push_back(op->progress());
        // Ends the test if the load never finishes; otherwise the loop would run for ever.
        ASSERT_LT(seen.size(), 100u);
    }
    EXPECT_GE(seen.size(), 10u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // Halfway through the frames the load must still be clearly unfinished, which rules out
    // progress that jumps to nearly 1 at the start and then waits.
    EXPECT_LT(seen[seen.size() / 2], 0.9f);
    EXPECT_FLOAT_EQ(1.0f, seen.back());
    EXPECT_EQ(1000u, rt->FindObjectsOfType<Recorder>().size());
    // Nothing of the scene was awake before the load finished.
    EXPECT_EQ(2000u, j.size());
}

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsSurvivors) {
    WriteBigScene("One", 2);
    WriteBigScene("Two", 3);
    rt->scenes().LoadScene("One");
    GameObject* keeper = rt->CreateObject("keeper");
    // Takes the object out of reach of the Single load below, which would otherwise remove it with
    // the scenes.
    rt->DontDestroyOnLoad(keeper);
    rt->scenes().LoadScene("Two", LoadSceneMode::Additive);
    EXPECT_EQ(5u, rt->FindObjectsOfType<Recorder>().size());
    rt->scenes().LoadScene("One", LoadSceneMode::Single);
    rt->Frame(kDt);
    // Two and not four: the Single load also replaces the copy of "One" that was already loaded,
    // not just the other scene.
    EXPECT_EQ(2u, rt->FindObjectsOfType<Recorder>().size());
    EXPECT_NE(nullptr, rt->Find("keeper"));
    EXPECT_EQ(nullptr, rt->scenes().GetSceneByName("Two"));
    EXPECT_EQ("One", rt->scenes().GetActiveScene()->name());
}

// Bodies piled onto one spot cost every pair of their shapes in every step: past a handful the
// file is refused, naming the first object over the limit.
TEST_F(SceneTest, BodiesPiledOntoOneSpotAreRefused) {
    // The fixture registers only its own two types, so without this "Rigidbody" would fail as an
    // unknown component before the crowding check mattered.
    RegisterPhysicsComponents(rt->content());
    // Puts n bodies along the x axis, spread apart; a spread of 0 puts them all at the origin.
    // Doubled braces in the format string come out as single JSON braces.
    auto pile = [](int n, float spread) {
        std::string objs;
        for (int i = 0; i < n; ++i) {
            objs += fmt::format(
                R"({}{{"name":"B{}","position":[{},0,0],"components":[{{"type":"Rigidbody"}}]}})",
                i ? "," : "", i, i * spread);
        }
        return R"({"objects":[)" + objs + "]}";
    };
    assets.Write("scenes/Pile.json", pile(kMaxBodiesAtOneSpot + 1, 0.0f));
    EXPECT_EQ(nullptr, rt->scenes().LoadScene("Pile"));
    // Names count from B0, so with a limit of n the first body over it is B followed by n. That is
    // why the same constant fills both places.
    EXPECT_EQ(fmt::format(R"(scenes/Pile.json: object "B{}": more than {} bodies at one spot )"
                          "(0.00, 0.00, 0.00)",
                          kMaxBodiesAtOneSpot, kMaxBodiesAtOneSpot),
              rt->scenes().lastError());
    rt->Frame(kDt);
    EXPECT_EQ(nullptr, rt->Find("B0")) << "nothing of a bad file survives";

    // As many, a step apart, and the limit itself at one spot are fine.
    assets.Write("scenes/Row.json", pile(100, 1.0f));
    // 100 bodies show that the limit is on bodies at one spot, not on bodies in a scene. The next
    // load then has exactly the limit and must pass, which fixes the comparison as "more than".
    EXPECT_NE(nullptr, rt->scenes().LoadScene("Row")) << rt->scenes().lastError();
    assets.Write("scenes/Full.json", pile(kMaxBodiesAtOneSpot, 0.0f));
    EXPECT_NE(nullptr, rt->scenes().LoadScene("Full")) << rt->scenes().lastError();
}

// Content reads files inside its own folder only, whatever a reference or a symlink says.
TEST_F(SceneTest, ReferencesOutsideTheContentFolderAreRefused) {
    // The links are made directly in the file system before any prefab is written, so their parent
    // folder has to exist first.
    std::filesystem::create_directories(assets.path() / "prefabs");
    std::filesystem::create_symlink("/etc/passwd", assets.path() / "prefabs/passwd.json");
    // Reading this device never reaches an end, so the path has to be refused before its content
    // is read; otherwise the test would hang or run out of memory.
    std::filesystem::create_symlink("/dev/zero", assets.path() / "prefabs/zero.json");
    assets.Write("prefabs/inside.json", R"({"name":"Inside"})");
    std::filesystem::create_symlink(assets.path() / "prefabs/inside.json",
                                    assets.path() / "prefabs/alias.json");
    struct Case {
        std::string text;
        const char* expected;
    };
    // Two different refusals are expected. Absolute paths and paths with ".." are turned down for
    // how they are written, while the two links look like ordinary relative paths and are turned
    // down for where they lead. Both are tried as an object's prefab and as a component's field,
    // since either can name a file.
    const Case cases[] = {
        {R"({"objects":[{"name":"A","prefab":"/etc/passwd"}]})",
         R"(scenes/Bad.json: object "A": /etc/passwd: content paths may not leave the asset folder)"},
        {R"({"objects":[{"name":"A","components":[{"type":"Holder","prefab":"/dev/zero"}]}]})",
         R"(scenes/Bad.json: object "A" (Holder): field "prefab": /dev/zero: content paths may not leave the asset folder)"},
        {R"({"objects":[{"name":"A","prefab":"prefabs/passwd.json"}]})",
         R"(scenes/Bad.json: object "A": prefabs/passwd.json: leads outside the asset folder)"},
        {R"({"objects":[{"name":"A","components":[{"type":"Holder","prefab":"prefabs/zero.json"}]}]})",
         R"(scenes/Bad.json: object "A" (Holder): field "prefab": prefabs/zero.json: leads outside the asset folder)"},
        {R"({"objects":[{"name":"A","prefab":"prefabs/../../x.json"}]})",
         R"(scenes/Bad.json: object "A": prefabs/../../x.json: content paths may not leave the asset folder)"},
    };
    for (const Case& c : cases) {
        assets.Write("scenes/Bad.json", c.text);
        EXPECT_EQ(nullptr, rt->scenes().LoadScene("Bad")) << c.text;
        EXPECT_EQ(c.expected, rt->scenes().lastError()) << c.text;
        rt->Frame(kDt);
    }
    // A symlink that stays inside the folder is followed.
    assets.Write("scenes/Good.json", R"({"objects":[{"prefab":"prefabs/alias.json"}]})");
    EXPECT_NE(nullptr, rt->scenes().LoadScene("Good")) << rt->scenes().lastError();
    // The scene entry gives no name, so finding this one shows that the content came from the file
    // behind the link.
    EXPECT_NE(nullptr, rt->Find("Inside"));
}

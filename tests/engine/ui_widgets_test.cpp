#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/logger.h"
#include "engine/object/game_object.h"
#include "engine/platform/screen.h"
#include "engine/runtime.h"
#include "engine/scene/content.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/image_fill.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scroll_snap.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A canvas of 1080 x 1920 reference units on a screen of the same size (one pixel per unit),
// unless a test changes the screen.
struct UiFixture : ::testing::Test {
    Runtime rt;
    GameObject* canvas = nullptr;
    UiSystem* ui = nullptr;

    void SetUp() override {
        canvas = rt.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        auto* scaler = canvas->AddComponent<CanvasScaler>();
        scaler->referenceResolution = {1080, 1920};
        ui = &UiSystem::Of(rt);
        Screen::Set(1080, 1920);
    }

    GameObject* Widget(const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
                       GameObject* parent = nullptr) {
        GameObject* go = rt.CreateObject(name);
        go->transform().SetParent(&(parent ? parent : canvas)->transform(), false);
        auto* r = go->AddComponent<RectTransform>();
        r->SetAnchors(anchor);
        r->anchoredPosition = pos;
        r->sizeDelta = size;
        return go;
    }
    ScreenRect Rect(GameObject* go) { return go->GetComponent<RectTransform>()->screenRect; }
    void Click(float x, float y) {
        ui->QueueEvent({UiEvent::Type::PointerDown, x, y});
        ui->QueueEvent({UiEvent::Type::PointerUp, x, y});
        rt.Frame(kFrame);
    }
};

void ExpectRect(const ScreenRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3);
    EXPECT_NEAR(r.y, y, 1e-3);
    EXPECT_NEAR(r.w, w, 1e-3);
    EXPECT_NEAR(r.h, h, 1e-3);
}

}  // namespace

TEST(CanvasScaler, ScalesWithTheScreenByMatchMode) {
    CanvasScaler s;
    s.referenceResolution = {1080, 1920};
    const struct {
        CanvasScaler::ScreenMatchMode mode;
        float match;
        Vector2 screen;
        float expected;
    } cases[] = {
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.0f, {540, 1920}, 0.5f},
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1.0f, {540, 1920}, 1.0f},
        // Halfway in log space: the geometric mean of the two ratios.
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, {1280, 720}, 0.6667f},
        {CanvasScaler::ScreenMatchMode::Expand, 0.0f, {1280, 720}, 0.375f},
        {CanvasScaler::ScreenMatchMode::Shrink, 0.0f, {1280, 720}, 1280.0f / 1080.0f},
    };
    for (const auto& c : cases) {
        s.screenMatchMode = c.mode;
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.ScaleFor(c.screen), c.expected, 1e-3);
    }
}

TEST_F(UiFixture, LayoutPlacesByAnchorsPivotAndScale) {
    // Centred 90 units below the top edge, 400 x 100.
    GameObject* top = Widget("Top", {0.5f, 1.0f}, {0, -90}, {400, 100});
    // Stretched across the bottom with 20 units of margin each side.
    GameObject* bar = Widget("Bar", {0, 0}, {0, 0}, {-40, 60});
    bar->GetComponent<RectTransform>()->anchorMax = {1, 0};
    bar->GetComponent<RectTransform>()->pivot = {0.5f, 0};
    // A child in the top widget's lower-left corner, doubled in size by its scale.
    GameObject* child = Widget("Child", {0, 0}, {0, 0}, {50, 50}, top);
    child->GetComponent<RectTransform>()->pivot = {0, 0};
    child->transform().SetLocalScale({2, 2, 1});
    rt.Frame(kFrame);
    ExpectRect(Rect(top), 340, 40, 400, 100);
    ExpectRect(Rect(bar), 20, 1860, 1040, 60);
    ExpectRect(Rect(child), 340, 40, 100, 100);

    // Half the screen: everything halves (match 0.5 of two equal ratios).
    Screen::Set(540, 960);
    rt.Frame(kFrame);
    ExpectRect(Rect(top), 170, 20, 200, 50);
}

// The layout keeps what it found on each object from one pass to the next: a component added
// later, an object put where another was, and a widget that gains its rectangle late are each
// laid out as found afresh.
TEST_F(UiFixture, LayoutSeesComponentsAddedAndObjectsReplacedBetweenPasses) {
    auto alphaOf = [&](const GameObject* go) {
        for (const UiNode& n : ui->nodes()) {
            if (n.object.Get() == go) {
                return n.alpha;
            }
        }
        return -1.0f;
    };
    GameObject* panel = Widget("Panel", {0.5f, 0.5f}, {0, 0}, {200, 200});
    GameObject* inner = Widget("Inner", {0.5f, 0.5f}, {0, 0}, {50, 50}, panel);
    rt.Frame(kFrame);
    EXPECT_FLOAT_EQ(1.0f, alphaOf(inner));
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    rt.Frame(kFrame);
    EXPECT_FLOAT_EQ(0.5f, alphaOf(inner));

    // Another panel where the first one was, without a group and with a plain child.
    rt.Destroy(panel);
    rt.Frame(kFrame);
    GameObject* next = Widget("Next", {0.5f, 0.5f}, {0, 0}, {300, 300});
    GameObject* plain = rt.CreateObject("Plain");
    plain->transform().SetParent(&next->transform(), false);
    rt.Frame(kFrame);
    EXPECT_FLOAT_EQ(1.0f, alphaOf(plain));
    // Without a rectangle it fills its parent; given one, it takes its own.
    ExpectRect(ui->nodes().back().screen, 390, 810, 300, 300);
    auto* r = plain->AddComponent<RectTransform>();
    r->SetAnchors({0.5f, 0.5f});
    r->sizeDelta = {10, 10};
    rt.Frame(kFrame);
    ExpectRect(Rect(plain), 535, 955, 10, 10);
}

TEST_F(UiFixture, RotationTurnsTheRectangleAboutItsPivot) {
    GameObject* arrow = Widget("Arrow", {0.5f, 0.5f}, {0, 0}, {100, 20});
    arrow->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    rt.Frame(kFrame);
    ExpectRect(Rect(arrow), 530, 910, 20, 100);
}

TEST(RichText, SplitsColourTagsAndKeepsTheRest) {
    const Color white = Color::White();
    const auto runs = ParseRichText("Eaten by <color=#FF0000>Bob</color>!", white);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "Eaten by ");
    EXPECT_EQ(runs[1].text, "Bob");
    EXPECT_EQ(HexRgb(runs[1].color), "FF0000");
    EXPECT_EQ(runs[2].color, white);

    const struct {
        const char* in;
        const char* plain;
    } cases[] = {
        {"<color=#00ff00>a<color=#0000FF>b</color>c</color>d", "abcd"},  // nested, lower case
        {"<color=#12>x</color>", "<color=#12>x</color>"},                // malformed: kept
        {"<b>x</b> </color>", "<b>x</b> </color>"},                      // other tags: kept
        {"<color=#FCE864>open", "open"},                                 // unclosed: to the end
        {"a < b", "a < b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlainText(ParseRichText(c.in, white)), c.plain) << c.in;
    }
    const auto nested = ParseRichText("<color=#00ff00>a<color=#0000FF>b</color>c</color>d", white);
    ASSERT_EQ(nested.size(), 4u);
    EXPECT_EQ(HexRgb(nested[2].color), "00FF00");
    // A fading label fades its coloured parts with it.
    const auto faded = ParseRichText("<color=#FF0000>x</color>", {1, 1, 1, 0.5f});
    EXPECT_FLOAT_EQ(faded[0].color.a, 0.5f);
}

TEST(TextLayout, BreaksAtWordsAndBetweenWideCharacters) {
    auto measure = [](std::string_view s) { return static_cast<float>(s.size()); };
    const std::vector<TextRun> latin{{"eat the small ones first", Color::White()}};
    const auto lines = BreakLines(latin, 10.0f, measure);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].runs[0].text, "eat the");
    EXPECT_FLOAT_EQ(lines[0].width, 7.0f);  // the space at the break takes no room
    // Three bytes per character: three fit in 10.
    const std::vector<TextRun> cjk{{"吃掉小的物体", Color::White()}};
    EXPECT_EQ(BreakLines(cjk, 10.0f, measure).size(), 2u);
    EXPECT_EQ(BreakLines(latin, 0.0f, measure).size(), 1u);
    EXPECT_EQ(BreakLines({{"a\nb", Color::White()}}, 0.0f, measure).size(), 2u);
}

TEST(ImageFill, CoversTheShareOfTheRectangle) {
    Image img;
    img.type = Image::Type::Filled;
    const UiRect square{{-50, -50}, {50, 50}};
    img.fillMethod = Image::FillMethod::Horizontal;
    img.fillAmount = 0.3f;
    auto bar = FillShape(img, square);
    EXPECT_FLOAT_EQ(bar[1].x, -20.0f);
    img.fillOrigin = 1;  // from the right
    EXPECT_FLOAT_EQ(FillShape(img, square)[0].x, 20.0f);

    img.fillMethod = Image::FillMethod::Radial360;
    img.fillOrigin = 2;  // from the top, clockwise
    for (float f : {0.125f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        img.fillAmount = f;
        EXPECT_NEAR(PolygonArea(FillShape(img, square)), f * 10000.0f, 1.0f) << f;
    }
    img.fillAmount = 0.25f;
    const auto quarter = FillShape(img, square);
    EXPECT_NEAR(quarter[1].x, 0.0f, 1e-3);       // starts straight up
    EXPECT_NEAR(quarter.back().x, 50.0f, 1e-3);  // ends pointing right
    EXPECT_NEAR(quarter.back().y, 0.0f, 1e-3);
    img.fillAmount = 0.0f;
    EXPECT_TRUE(FillShape(img, square).empty());
}

TEST_F(UiFixture, ClicksGoToTheTopmostInteractiveButton) {
    int lower = 0;
    int upper = 0;
    GameObject* a = Widget("Lower", {0.5f, 0.5f}, {0, 0}, {400, 400});
    a->AddComponent<Button>()->AddListener([&] { ++lower; });
    GameObject* group = Widget("Group", {0.5f, 0.5f}, {0, 0}, {200, 200});
    auto* g = group->AddComponent<CanvasGroup>();
    GameObject* b = Widget("Upper", {0.5f, 0.5f}, {0, 0}, {200, 200}, group);
    b->AddComponent<Button>()->AddListener([&] { ++upper; });
    rt.Frame(kFrame);

    Click(540, 960);  // both lie here: the later drawn one wins
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 0);
    Click(540 + 150, 960);  // only the lower one
    EXPECT_EQ(lower, 1);

    g->blocksRaycasts = false;  // presses pass through the group
    rt.Frame(kFrame);
    Click(540, 960);
    EXPECT_EQ(lower, 2);
    EXPECT_EQ(upper, 1);

    g->blocksRaycasts = true;
    g->interactable = false;  // seen, but not pressable; it still hides what is below
    rt.Frame(kFrame);
    Click(540, 960);
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 2);

    // A press that leaves the button before release is no click.
    ui->QueueEvent({UiEvent::Type::PointerDown, 540 + 150, 960});
    ui->QueueEvent({UiEvent::Type::PointerUp, 10, 10});
    rt.Frame(kFrame);
    EXPECT_EQ(lower, 2);
}

TEST_F(UiFixture, FocusMovesOverInteractiveButtonsAndSubmitPresses) {
    std::vector<std::string> clicked;
    for (const char* name : {"One", "Two", "Three"}) {
        GameObject* go = Widget(name, {0.5f, 0.5f}, {0, 0}, {10, 10});
        go->AddComponent<Button>()->AddListener([&clicked, name] { clicked.push_back(name); });
    }
    rt.Find("Two")->GetComponent<Button>()->interactable = false;
    rt.Frame(kFrame);
    for (auto t : {UiEvent::Type::Submit, UiEvent::Type::Submit, UiEvent::Type::NavigateNext,
                   UiEvent::Type::Submit, UiEvent::Type::NavigateNext, UiEvent::Type::Submit}) {
        ui->QueueEvent({t});
    }
    rt.Frame(kFrame);
    // The first submit only shows the focus; "Two" is skipped; the focus wraps around.
    EXPECT_EQ(clicked, (std::vector<std::string>{"One", "Three", "One"}));

    // A click leaves no focus behind: the next submit shows the focus again and presses nothing.
    Click(540, 960);
    ui->QueueEvent({UiEvent::Type::Submit});
    rt.Frame(kFrame);
    EXPECT_EQ(clicked, (std::vector<std::string>{"One", "Three", "One", "Three"}));
}

namespace {
// Lets a content file wire a button to a named action.
class Counter : public Component, public ActionTarget {
  public:
    int hits = 0;
    bool InvokeAction(std::string_view a) override {
        if (a != "CALLBACK_BUTTON_Hit") {
            return false;
        }
        ++hits;
        return true;
    }
};
}  // namespace

TEST_F(UiFixture, ContentWiresButtonsToNamedActions) {
    rt.content().Register<Counter>("Counter");
    RegisterUiComponents(rt.content());
    const auto desc = nlohmann::json::parse(R"({"name": "Screen", "components": [
        {"type": "Canvas"}, {"type": "Counter"}], "children": [
        {"name": "Hit", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Image", "color": "FCE864"},
          {"type": "Button", "onClickTarget": "@screen", "onClickAction": "CALLBACK_BUTTON_Hit"}]},
        {"name": "Miss", "active": false, "components": [
          {"type": "Button", "onClickTarget": "@screen", "onClickAction": "CALLBACK_BUTTON_None"}]}
        ], "id": "screen"})");
    auto log = std::make_shared<MemorySink>();
    rt.log().AddSink(log);
    GameObject* root = rt.Instantiate(*Prefab::FromJson("test", desc));
    ASSERT_NE(root, nullptr) << (log->lines.empty() ? "" : log->lines.back());
    canvas->SetActive(false);
    rt.Frame(kFrame);
    Click(5, 5);
    EXPECT_EQ(root->GetComponent<Counter>()->hits, 1);
    // The dump names the path and gives the rectangle, colour and fill.
    const auto dump = ui->Dump();
    bool found = false;
    for (const auto& w : dump["widgets"]) {
        if (w["path"] == "Screen/Hit") {
            found = true;
            EXPECT_EQ(w["rect"], nlohmann::json({0.0, 0.0, 1080.0, 1920.0}));
            EXPECT_EQ(w["fill"], 1.0);
            EXPECT_EQ(w["interactable"], true);
        }
        EXPECT_NE(w["path"], "Screen/Miss");  // inactive widgets are left out
    }
    EXPECT_TRUE(found);
}

TEST_F(UiFixture, ScrollSnapSettlesOnPages) {
    GameObject* view = Widget("View", {0.5f, 0.5f}, {0, 0}, {200, 100});
    GameObject* content = Widget("Content", {0, 0.5f}, {0, 0}, {1000, 100}, view);
    content->GetComponent<RectTransform>()->pivot = {0, 0.5f};
    for (int i = 0; i < 5; ++i) {
        Widget("Page" + std::to_string(i), {0, 0.5f}, {100.0f + 200.0f * i, 0}, {200, 100},
               content);
    }
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content.Reset(content->GetComponent<RectTransform>());
    auto* snap = view->AddComponent<HorizontalScrollSnap>();
    std::vector<int> pages;
    snap->onPageChange = [&pages](int p) { pages.push_back(p); };
    rt.Frame(kFrame);
    rt.Frame(kFrame);
    EXPECT_EQ(snap->PageCount(), 5);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-4);

    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->GetComponent<RectTransform>()->anchoredPosition.x, -400.0f, 1e-3);

    EXPECT_EQ(HorizontalScrollSnap::NearestPage(0.4f, 5), 2);
    EXPECT_EQ(snap->PageAfterDrag(0, 0.1f), 1);   // a short swipe turns the page
    EXPECT_EQ(snap->PageAfterDrag(2, 0.51f), 2);  // a nudge does not

    // Drag left by 130 pixels from page 0 and let go: it settles on page 1.
    scroll->SetHorizontalNormalizedPosition(0.0f);
    rt.Frame(kFrame);
    ui->QueueEvent({UiEvent::Type::PointerDown, 560, 960});
    ui->QueueEvent({UiEvent::Type::PointerMove, 500, 960});
    ui->QueueEvent({UiEvent::Type::PointerMove, 430, 960});
    ui->QueueEvent({UiEvent::Type::PointerUp, 430, 960});
    rt.RunFrames(30, kFrame);
    EXPECT_EQ(snap->CurrentPage(), 1);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.25f, 1e-3);
    snap->GoToScreen(9);  // past the end: the last page
    rt.RunFrames(30, kFrame);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f, 1e-3);
    EXPECT_EQ(pages, (std::vector<int>{1, 4}));
}

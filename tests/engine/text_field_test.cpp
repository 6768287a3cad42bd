// The text field takes the window's keyboard while it is being edited, and only then.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <SDL.h>

#include "engine/object/game_object.h"
#include "engine/runtime.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_sdl_events.h"

using namespace engine;

namespace {

struct TextFieldTest : ::testing::Test {
    Runtime rt;
    Text* label = nullptr;
    TextField* field = nullptr;
    std::string committed;
    int commits = 0;

    void SetUp() override {
        GameObject* go = rt.CreateObject("Name");
        label = go->AddComponent<Text>();
        label->text = "Player";
        field = go->AddComponent<TextField>();
        field->label.Reset(label);
        field->maxCharacters = 4;
        field->onCommit = [this](const std::string& text) {
            committed = text;
            ++commits;
        };
    }
    bool Key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        return TextFieldTakesSdlEvent(rt, &e);
    }
    bool Type(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strncpy(e.text.text, text, sizeof e.text.text - 1);
        return TextFieldTakesSdlEvent(rt, &e);
    }
    bool Press() {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        return TextFieldTakesSdlEvent(rt, &e);
    }
};

}  // namespace

// Typing goes up to the field's length in characters, not bytes; Backspace takes off a whole
// character; every key is the field's while it is edited (Space or Enter press no button), and
// Enter hands the text on and gives the label back to its owner.
TEST_F(TextFieldTest, TypedTextIsCommittedWithEnter) {
    EXPECT_FALSE(Type("a")) << "nothing is being edited";
    EXPECT_FALSE(Key(SDLK_RETURN));
    field->Begin("");
    EXPECT_EQ("|", label->text);
    EXPECT_TRUE(Type("Zo"));
    EXPECT_TRUE(Type("ë"));
    EXPECT_TRUE(Type("虎"));
    EXPECT_TRUE(Type("x")) << "a fifth character is taken and dropped";
    EXPECT_EQ("Zoë虎|", label->text);
    EXPECT_TRUE(Key(SDLK_BACKSPACE));
    EXPECT_TRUE(Key(SDLK_BACKSPACE));
    EXPECT_EQ("Zo|", label->text);
    EXPECT_TRUE(Key(SDLK_SPACE));
    EXPECT_TRUE(Key(SDLK_TAB));
    EXPECT_EQ(0, commits);
    EXPECT_TRUE(Key(SDLK_RETURN));
    EXPECT_EQ(1, commits);
    EXPECT_EQ("Zo", committed);
    EXPECT_FALSE(field->editing());
    EXPECT_EQ("Player", label->text);
    EXPECT_FALSE(Key(SDLK_RETURN)) << "the keyboard is the window's again";
}

// Escape, a press anywhere or the field going away end the editing with nothing handed on.
TEST_F(TextFieldTest, EscapeAPressOrHidingCancels) {
    field->Begin("Ann");
    EXPECT_EQ("Ann|", label->text);
    EXPECT_TRUE(Key(SDLK_ESCAPE));
    EXPECT_FALSE(field->editing());
    EXPECT_EQ("Player", label->text);

    field->Begin("Ann");
    EXPECT_FALSE(Press()) << "the press goes on to the widgets";
    EXPECT_FALSE(field->editing());

    field->Begin("Ann");
    field->gameObject().SetActive(false);
    EXPECT_FALSE(field->editing());
    EXPECT_EQ("Player", label->text);
    EXPECT_EQ(0, commits);
}

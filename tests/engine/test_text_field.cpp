#include "engine/text_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/interface.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/utf8.h"

namespace tl {
namespace {

// Two fields on a portrait screen, each showing itself in a text child.
class TextFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Object& ui = scene.Create("Interface");
    ui.Add<UiCanvas>();
    first = &AddField(ui, "First", 400.0f);
    second = &AddField(ui, "Second", 800.0f);
    scene.Frame(0.02f);
  }
  // Fields hang from the top centre: with a height of 120 the first spans 400 to 520 and the
  // second 800 to 920, so taps at 450 and 850 land inside them.
  UiTextField& AddField(Object& parent, const char* name, float top) {
    Object& object = scene.Create(name, &parent);
    UiRect& rect = object.Add<UiRect>();
    rect.anchor = {0.5f, 0.0f};
    rect.pivot = {0.5f, 0.0f};
    rect.offset = {0.0f, top};
    rect.size = {800.0f, 120.0f};
    UiTextField& field = object.Add<UiTextField>();
    field.placeholder = "Type here";
    field.display = &scene.Create("Text", &object).Add<UiText>();
    field.onChange = [this] { ++changes; };
    field.onSubmit = [this] { ++submits; };
    return field;
  }
  // Press and release each get a frame of their own, since the scene handles pointer input while
  // running a frame.
  void Tap(glm::vec2 point) {
    scene.PointerDown(point);
    scene.Frame(0.02f);
    scene.PointerUp(point);
    scene.Frame(0.02f);
  }

  Scene scene;
  UiTextField* first = nullptr;
  UiTextField* second = nullptr;
  int changes = 0;
  int submits = 0;
};

TEST_F(TextFieldTest, ATapFocusesOneFieldAndTypedKeysGoThere) {
  EXPECT_EQ(FocusedTextField(scene), nullptr);
  EXPECT_FALSE(TypeText(scene, "abc"));
  EXPECT_EQ(first->display->text, "Type here");

  Tap({540, 450});
  EXPECT_EQ(FocusedTextField(scene), first);
  EXPECT_TRUE(TypeText(scene, "ab"));
  EXPECT_TRUE(TypeText(scene, "c"));
  EXPECT_EQ(first->text, "abc");
  EXPECT_EQ(first->display->text, "abc|");
  // One change for each call that altered the text, not one for each character.
  EXPECT_EQ(changes, 2);

  Tap({540, 850});
  EXPECT_EQ(FocusedTextField(scene), second);
  EXPECT_FALSE(first->Focused());
  EXPECT_EQ(first->display->text, "abc");
  TypeText(scene, "x");
  EXPECT_EQ(first->text, "abc");
  EXPECT_EQ(second->text, "x");

  second->object().Hide();
  EXPECT_EQ(FocusedTextField(scene), nullptr) << "a hidden field takes no keys";
  EXPECT_FALSE(PressEditKey(scene, EditKey::Backspace));
}

TEST_F(TextFieldTest, BackspaceTakesWholeCharactersAndEnterSubmits) {
  first->Focus();
  TypeText(scene, "k\xC3\xA9\xE2\x82\xAC");  // k, e acute, euro sign
  ASSERT_EQ(first->text, "k\xC3\xA9\xE2\x82\xAC");
  PressEditKey(scene, EditKey::Backspace);
  EXPECT_EQ(first->text, "k\xC3\xA9");
  PressEditKey(scene, EditKey::Backspace);
  PressEditKey(scene, EditKey::Backspace);
  EXPECT_EQ(first->text, "");
  const int changesBefore = changes;
  PressEditKey(scene, EditKey::Backspace);
  EXPECT_EQ(changes, changesBefore) << "erasing nothing changes nothing";
  EXPECT_EQ(first->display->text, "|Type here") << "an empty field keeps its placeholder";
  EXPECT_EQ(first->display->colour, first->placeholderColour);
  PressEditKey(scene, EditKey::Enter);
  EXPECT_EQ(submits, 1);
  first->Blur();
  EXPECT_EQ(first->display->text, "Type here");
}

TEST_F(TextFieldTest, KeepsOnlyAcceptedCharactersUpToItsLength) {
  // Each row goes through both Type and SetText, which must apply the same rules.
  struct Case {
    const char* name;
    std::string typed;
    size_t maxLength;
    bool lettersOnly;
    std::string expected;
  };
  // In the last row 0xFF can never begin a character and 0xC3 lacks its second byte; both are
  // dropped, but the z after them is kept.
  const std::vector<Case> cases = {
      {"line breaks and tabs", "ab\ncd\te\r", 20, false, "abcde"},
      {"a paste longer than the field", "abcdefgh", 5, false, "abcde"},
      {"characters counted, not bytes", "\xC3\xA9\xC3\xA9\xC3\xA9", 2, false, "\xC3\xA9\xC3\xA9"},
      {"a filter", "A1-b_2 c", 20, true, "Abc"},
      {"malformed bytes", "a\xFF\xC3z", 20, false, "az"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    first->maxLength = c.maxLength;
    first->accepts =
        c.lettersOnly
            ? [](char32_t ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }
            : std::function<bool(char32_t)>();
    // Empties the field first, as text from the row before would count towards the length.
    first->SetText("");
    first->Type(c.typed);
    EXPECT_EQ(first->text, c.expected);
    first->SetText(c.typed);
    EXPECT_EQ(first->text, c.expected);
  }
}

TEST_F(TextFieldTest, APlatformFieldOverItLeavesTheDisplayEmpty) {
  first->drawsText = false;
  first->SetText("code");
  EXPECT_EQ(first->display->text, "");
  const int changesBefore = changes;
  first->SetText("code");
  EXPECT_EQ(changes, changesBefore) << "the same text again is no change";
}

TEST(Utf8, AppendedCharactersDecodeToThemselves) {
  // These include both sides of the points where the encoding grows: 0x7F takes one byte, 0x80
  // two, 0x800 three and 0x10000 four. They share one string, so decoding must also find where
  // each ends.
  const std::vector<uint32_t> characters = {0x41,  0x7F,   0x80,    0x7FF,
                                            0x800, 0xFFFD, 0x10000, 0x10FFFF};
  std::string text;
  for (uint32_t c : characters) AppendUtf8(c, text);
  std::vector<uint32_t> decoded;
  DecodeUtf8(text, decoded);
  EXPECT_EQ(decoded, characters);

  // Both ends of the surrogate range and the first value past the Unicode limit have no valid
  // encoding, so U+FFFD is written for them.
  for (uint32_t bad : {0xD800u, 0xDFFFu, 0x110000u}) {
    std::string one;
    AppendUtf8(bad, one);
    EXPECT_EQ(one, "\xEF\xBF\xBD") << bad;
  }
}

}  // namespace
}  // namespace tl

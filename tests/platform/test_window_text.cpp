// Text typed into the game window: characters go to the focused field, Backspace and Enter edit
// and submit it, Ctrl+V pastes what the window's clipboard holds, and the game's own shortcuts
// wait while a field has the keyboard.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/interface.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/sharing.h"
#include "engine/text_field.h"
#include "platform/desktop/window_game.h"
#include "window_harness.h"

namespace tl {
namespace {

// Opens a window on a scene with one text field filling it, and records what the field submits and
// how often the game's undo and escape callbacks run. The field starts without the keyboard; a
// test has to call Focus.
class WindowText : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!DisplayReachable(why)) GTEST_SKIP() << why;
    Object& object = scene.Create("Field");
    object.Add<UiRect>().fillParent = true;
    field = &object.Add<UiTextField>();
    field->onSubmit = [this] { submitted = field->text; };
    WindowOptions options;
    options.onUndo = [this](bool) { ++undos; };
    options.onEscape = [this] {
      ++escapes;
      // Reports the escape as handled, so the window stays open.
      return true;
    };
    window = OpenTestWindow(scene, options, why);
    ASSERT_TRUE(window) << why;
    IsolateFromDisplay(*window);
    ASSERT_TRUE(window->Step());
  }
  // Sends the press and the release, as a real keystroke would.
  void Key(int key, int mods = 0) {
    window->OnKey(key, GLFW_PRESS, mods);
    window->OnKey(key, GLFW_RELEASE, mods);
  }
  void Type(const std::u32string& characters) {
    for (char32_t c : characters) window->OnCharacter(static_cast<unsigned int>(c));
  }

  // The scene owns the field and is declared before the window, so it outlives the window that
  // refers to it.
  Scene scene;
  std::unique_ptr<GameWindow> window;
  UiTextField* field = nullptr;
  std::string submitted;
  int undos = 0;
  int escapes = 0;
};

TEST_F(WindowText, KeysAndThePastedClipboardEditTheFocusedField) {
  Type(U"ab");
  // With no field focused the shortcut goes to the game, which raises the undo count to 1.
  Key(GLFW_KEY_Z, GLFW_MOD_CONTROL);
  EXPECT_EQ(field->text, "") << "no field has the keyboard yet";
  EXPECT_EQ(undos, 1);

  field->Focus();
  Type(U"ab\u00e9");
  // The accented letter is two bytes in UTF-8, and one Backspace must remove both to leave "ab".
  Key(GLFW_KEY_BACKSPACE);
  EXPECT_EQ(field->text, "ab");

  scene.sharing().Copy("Cd-9");
  EXPECT_EQ(scene.sharing().outcome(), ShareOutcome::Copied);
  EXPECT_EQ(scene.sharing().Paste(), "Cd-9") << "the copy reached the window's clipboard";
  Key(GLFW_KEY_V, GLFW_MOD_CONTROL);
  EXPECT_EQ(field->text, "abCd-9");

  // The count stays at the 1 from before the field was focused, so neither shortcut got past the
  // field.
  Key(GLFW_KEY_Z, GLFW_MOD_CONTROL);
  Key(GLFW_KEY_Y, GLFW_MOD_CONTROL);
  EXPECT_EQ(undos, 1) << "the field's keys are not the game's undo";
  Key(GLFW_KEY_ENTER);
  EXPECT_EQ(submitted, "abCd-9");
  Key(GLFW_KEY_ESCAPE);
  EXPECT_EQ(escapes, 1) << "Escape still goes back through the menus";
}

}  // namespace
}  // namespace tl

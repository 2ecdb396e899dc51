#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <glm/glm.hpp>

#include "platform/frame_pacing.h"
#include "platform/game_host.h"
#include "platform/pointer_input.h"

struct GLFWwindow;

namespace tl {

class GameWindow;
class Scene;
class Renderer;

// How the game window opens and whom it tells about keys and frames.
struct WindowOptions {
  // Opens covering the monitor instead of as a window.
  bool fullscreen = false;
  // The window's size in screen units; nothing for the portrait default. Either is shrunk, keeping
  // its shape, to fit the monitor.
  std::optional<glm::ivec2> size;
  // Plays no sound: `RunWindow` then opens no sound device.
  bool mute = false;
  // The title bar text.
  std::string title = "Tidelands";
  // Called when Escape is pressed; returns whether it handled the key. Unhandled, Escape closes
  // the window.
  std::function<bool()> onEscape;
  // Called for Ctrl+Z or Z with `redo` false, and for Ctrl+Y, Ctrl+Shift+Z or Y with `redo` true.
  std::function<void(bool redo)> onUndo;
  // Called for the keys that play the board and move through the screens: the arrows, Tab and
  // Shift+Tab, Space and Enter, 1 to 4, Delete and Backspace, and H. Returns whether it used
  // the key.
  std::function<bool(GameKey)> onGameKey;
  // Asked after the window's events and after each frame; true closes the window as its close
  // button does (a menu's Quit, a quit signal).
  std::function<bool()> quitRequested;
  // Called after each frame is drawn and before it is shown, with the window's context current and
  // the framebuffer size in pixels (screenshots of the live window, tests).
  std::function<void(glm::ivec2)> onFrameDrawn;
  // Called once the window is to close, before it goes (where its size and fullscreen are kept).
  std::function<void(const GameWindow&)> onClosing;
  // Ends the process at once after `onClosing` (the save) with status 0: the window, the sound
  // device and the game screen go with the process rather than one by one. The program's own
  // run sets it; a caller that goes on after the window (a test) leaves it off.
  bool endProcessAfterClose = false;
  // The longest frame time handed to the scene, so a stall does not make the game jump.
  float maxFrameTime = 0.1f;
};

// The desktop window the game is played in: an OpenGL ES 3.0 context, the renderer, the pointer
// and the keys. Each `Step` is one frame, so a browser can call it as its frame function. One game
// window exists at a time (it owns the window library's setup).
class GameWindow {
 public:
  // Opens the window on `scene` with the renderer; null, with one line on `err`, when no window
  // or context can be made.
  static std::unique_ptr<GameWindow> Open(Scene& scene, WindowOptions options, std::ostream& err);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Runs one frame: handles window events, advances the scene by the clamped frame time, draws it
  // and shows it. The frame pacer may find frames with nothing new in them: those are stepped
  // without being drawn, waiting for input meanwhile, until one is drawn; over a board covered by
  // a menu or panel it comes back after one such wait (a quarter second at most) undrawn. While
  // paused it first waits for window events (a quarter second at most) and runs a frame, with no
  // game time, only when the window was resized or asks to be redrawn, or when two seconds have
  // passed since the last one.
  // Returns false once the window is to close; then it runs no frame.
  bool Step();

  // Switches between a window and covering the monitor the window stands on.
  void ToggleFullscreen();
  bool fullscreen() const;
  // The window's size in screen units, or while it covers the monitor the size it comes back to.
  glm::ivec2 windowedSize() const;
  // The size in screen units the window opened at, before any fullscreen.
  glm::ivec2 openedSize() const { return openedSize_; }
  // True while the window is unfocused or iconified: the scene gets no game time, sound is held.
  bool paused() const { return !focused_ || iconified_; }
  glm::ivec2 framebufferSize() const;
  GLFWwindow* handle() const { return window_; }

  // The window events, as the window library reports them; its callbacks call these.
  // A key went down or up with the modifier keys `mods` (the window library's bits) held. While
  // a text field has the keyboard, Backspace, Enter and Ctrl+V (paste) edit it, and of the game's
  // keys only Escape, Tab and F11 are the game's.
  void OnKey(int key, int action, int mods = 0);
  // A character was typed: it goes to the text field that has the keyboard, if any.
  void OnCharacter(unsigned int codepoint);
  // A button went down or up with the cursor at `windowPoint`.
  void OnMouseButton(int button, int action, glm::dvec2 windowPoint);
  void OnCursorPos(glm::dvec2 windowPoint);
  void OnFocus(bool focused);
  void OnIconify(bool iconified);
  // The window's picture was lost (uncovered, re-exposed) and must be drawn again.
  void OnRefresh();

 private:
  GameWindow(Scene& scene, WindowOptions options, GLFWwindow* window);
  // A key for the focused text field; true when the field took it.
  bool OnTextKey(int key, bool control);
  // Tells the pointer path the window's current sizes.
  void UpdatePointerSizes();
  // Holds or resumes the scene's sound when the paused state changed.
  void UpdateAudioHold();
  void InstallCallbacks();

  Scene& scene_;
  WindowOptions options_;
  GLFWwindow* window_;
  std::unique_ptr<Renderer> renderer_;
  PointerInput pointer_;
  bool focused_ = true;
  bool iconified_ = false;
  bool audioHeld_ = false;
  bool refreshWanted_ = false;
  glm::ivec2 lastDrawnSize_{0};
  double lastDrawnTime_ = 0.0;
  // Which frames are drawn while the game plays.
  FramePacer pacer_;
  double lastTime_ = 0.0;
  // Where the window stood before going fullscreen, to come back there.
  glm::ivec2 windowedPosition_{0};
  glm::ivec2 windowedSize_{0};
  glm::ivec2 openedSize_{0};
};

// Plays `scene` in a window until it is closed, with the sound device as the scene's audio (none
// when muted). Returns 0, or 1 with one line on `err` when no window can be made.
int RunWindow(Scene& scene, const WindowOptions& options, std::ostream& err);

}  // namespace tl

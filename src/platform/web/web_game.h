#pragma once

#include <emscripten/html5.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene.h"
#include "platform/frame_pacing.h"
#include "platform/pointer_input.h"
#include "platform/web/page_mirror.h"
#include "platform/web/page_text_entry.h"
#include "render/renderer.h"
#include "session/screen_mirror.h"

namespace tl {

// How the page asked the game to start.
struct WebOptions {
  // The level to play (0 to 49), or -1 for the saved one.
  int level = -1;
  // The level code from `?code=`, or empty: that level is played (resumed when it is the one
  // left in progress), or the code entry says what is wrong with it.
  std::string code;
  // Plays no sound: no sound device is opened.
  bool mute = false;
  // The language the page chose and fetched the catalog of (`?lang=`, the saved choice or the
  // browser's), "en" when none.
  std::string language = "en";
  // The canvas backing store is at most this many pixels per CSS pixel.
  double maxPixelRatio = 2.0;
  // The longest frame time handed to the scene, so a stall does not make the game jump.
  float maxFrameTime = 0.1f;
};

// The game in a browser page: a WebGL 2 context on the page's canvas, the canvas kept at its CSS
// size times the (capped) device pixel ratio, touch and mouse into the pointer path, the page's
// visibility pausing time and sound. A frame comes with a browser animation frame while something
// moves; while nothing needs drawing the page asks for none and wakes on input, a resize, the
// page shown again or the pacer's own timer.
class WebGame {
 public:
  // The game on the canvas `canvasSelector`; null, with the reason in `why`, when the page
  // cannot give it a WebGL 2 context.
  static std::unique_ptr<WebGame> Open(const char* canvasSelector, const WebOptions& options,
                                       std::string& why);
  ~WebGame();
  WebGame(const WebGame&) = delete;
  WebGame& operator=(const WebGame&) = delete;

  // Builds the game screen on the save folder's progress (`saveFolder` empty: nothing is kept),
  // opens the sound and hands the frame to the browser.
  void Start(const std::string& saveFolder);
  // One frame: follows the canvas size, then steps the game, draws it when the pacer asks and
  // arranges the next frame.
  void Frame();
  // Asks the browser for an animation frame, unless one is asked already or the page is hidden;
  // a waiting timer gives way to it.
  void WakeUp();
  // After the timer the pacer set: a covered board steps at once, anything else at the next
  // animation frame.
  void OnTimer();

  // The game's state for the page and its tests, as JSON: level, game time, frame counts, sizes,
  // the last frames' own work in milliseconds and the screen points of the palettes and cells.
  std::string StatusJson() const;

  // Pointer events in CSS pixels of the canvas, each finger under its own pointer number; the
  // scene follows the first pointer down, as on the desktop.
  void OnTouch(int eventType, const EmscriptenTouchEvent& event);
  void OnMouse(int eventType, const EmscriptenMouseEvent& event);
  // A key went down: Escape goes through the tutorial and the menus, Ctrl+Z or Z undoes, Ctrl+Y,
  // Ctrl+Shift+Z or Y redoes, and the arrows, Tab, Space, Enter, 1 to 4, Delete, Backspace and H
  // play the board and the screens as on the desktop; while the page's text input has the
  // keyboard, only Escape is the game's.
  // Returns whether the game used the key.
  bool OnKey(const EmscriptenKeyboardEvent& event);
  void OnVisibility(bool hidden);
  // The page's mirror of the screen asks for `action` (`value`: the control's index, the cell's
  // board position or the palette's slot); the next frame publishes what came of it.
  void OnMirror(MirrorAction action, int value);

 private:
  WebGame(std::string canvas, WebOptions options, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context);
  void InstallCallbacks();
  // Asks for the frame the pacer wants next: an animation frame at once, or a timer for its rest.
  void ScheduleNext(double nowMs);
  // Matches the canvas backing store to its CSS size and the pixel ratio; returns it in pixels.
  glm::ivec2 FitCanvas();
  // Canvas pixels per CSS pixel.
  glm::vec2 Density() const;
  // A CSS point of the canvas as the pointer path's window point, with its sizes up to date.
  glm::dvec2 PointerPoint(double cssX, double cssY);

  std::string canvas_;
  WebOptions options_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_;
  Scene scene_;
  std::unique_ptr<Renderer> renderer_;
  PointerInput pointer_;
  PageTextEntry textEntry_;
  // The screen in words for the page's screen-reader mirror, published when it changes.
  ScreenMirror mirror_;
  glm::dvec2 cssSize_{0.0};
  glm::dvec2 canvasOrigin_{0.0};
  glm::ivec2 backingSize_{0};
  // The touch that steers the pointer, or -1 while no finger is down.
  bool hidden_ = false;
  double lastTime_ = 0.0;
  uint64_t framesDrawn_ = 0;
  // Which frames are drawn.
  FramePacer pacer_;
  // The animation frame asked for and the pacer's timer, or 0 when none is waiting.
  long animationFrame_ = 0;
  long timer_ = 0;
  // The game's own work (frame step without waiting on the GPU) of the latest frames, in ms.
  std::vector<float> frameWork_;
  size_t nextWork_ = 0;
};

}  // namespace tl

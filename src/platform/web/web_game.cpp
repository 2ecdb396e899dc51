#include "platform/web/web_game.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <sys/stat.h>
#include <algorithm>
#include <cmath>

#include <cstdint>
#include <iostream>
#include <optional>
#include <string_view>
#include <utility>

#include "content/game_start.h"
#include "engine/audio.h"
#include "engine/json.h"
#include "engine/language_files.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "platform/frame_step.h"
#include "platform/game_host.h"
#include "platform/openal_audio.h"
#include "platform/web/audio_unlock.h"
#include "platform/web/save_folder.h"
#include "platform/web/screen_status.h"
#include "platform/web/web_device.h"
#include "platform/web/web_sharing.h"
#include "session/level_table.h"
#include "session/saved_progress.h"

namespace tl {
namespace {

// The pointer number of the first touch, as touch sources count their fingers from 1.
constexpr int kFirstTouch = 1;
// Frames whose own work the status reports.
constexpr size_t kWorkFrames = 120;
// The subset fonts the page's file system holds.
constexpr const char* kRegularFont = "/fonts/TidelandsSans.ttf";
constexpr const char* kBoldFont = "/fonts/TidelandsSans-Bold.ttf";
constexpr const char* kMonoFont = "/fonts/TidelandsSansMono.ttf";
// The Japanese font the page fetched for Japanese, else the one with the languages' names alone.
constexpr const char* kJapaneseFont = "/fonts/TidelandsCJK.otf";
constexpr const char* kLanguageNamesFont = "/fonts/TidelandsCJK-Names.otf";
// Where the page put the chosen language's catalog.
constexpr const char* kLocaleFolder = "/locale";

// Keeps the player's choice of language where the page reads it before the game loads, and
// loads the page again once the save has had a moment to reach the browser's storage.
// clang-format off
EM_JS(void, ReloadInLanguage, (const char* setting), {
  const code = UTF8ToString(setting);
  try {
    if (code) localStorage.setItem("tidelands-language", code);
    else localStorage.removeItem("tidelands-language");
  } catch (error) {
    console.warn("Tidelands: the language choice cannot be kept:", error);
  }
  setTimeout(() => location.reload(), 300);
});
// clang-format on

WebGame& GameOf(void* userData) {
  return *static_cast<WebGame*>(userData);
}

EM_BOOL TouchCallback(int eventType, const EmscriptenTouchEvent* event, void* userData) {
  GameOf(userData).OnTouch(eventType, *event);
  return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
}

EM_BOOL MouseCallback(int eventType, const EmscriptenMouseEvent* event, void* userData) {
  GameOf(userData).OnMouse(eventType, *event);
  return EM_TRUE;
}

// The game key of the page's key name `key` (the keyboard event's `key`), other than Escape and
// the undo keys.
std::optional<GameKey> PageGameKey(std::string_view key, bool shift) {
  if (key == "ArrowUp") return GameKey::Up;
  if (key == "ArrowDown") return GameKey::Down;
  if (key == "ArrowLeft") return GameKey::Left;
  if (key == "ArrowRight") return GameKey::Right;
  if (key == "Tab") return shift ? GameKey::Previous : GameKey::Next;
  if (key == " " || key == "Enter") return GameKey::Choose;
  if (key == "1") return GameKey::Forest;
  if (key == "2") return GameKey::Path;
  if (key == "3") return GameKey::River;
  if (key == "4") return GameKey::Village;
  if (key == "Delete" || key == "Backspace") return GameKey::SendBack;
  if (key == "h" || key == "H") return GameKey::Hint;
  return std::nullopt;
}

EM_BOOL KeyCallback(int, const EmscriptenKeyboardEvent* event, void* userData) {
  return GameOf(userData).OnKey(*event) ? EM_TRUE : EM_FALSE;
}

EM_BOOL VisibilityCallback(int, const EmscriptenVisibilityChangeEvent* event, void* userData) {
  GameOf(userData).OnVisibility(event->hidden);
  return EM_FALSE;
}

// Where the canvas's top-left corner stands on the page, in CSS pixels (past any safe area).
// clang-format off
EM_JS(double, CanvasLeft, (const char* selector), {
  return document.querySelector(UTF8ToString(selector)).getBoundingClientRect().left;
});
EM_JS(double, CanvasTop, (const char* selector), {
  return document.querySelector(UTF8ToString(selector)).getBoundingClientRect().top;
});
// clang-format on

EM_BOOL ResizeCallback(int, const EmscriptenUiEvent*, void* userData) {
  GameOf(userData).WakeUp();
  return EM_FALSE;
}

EM_BOOL AnimationFrameCallback(double, void* userData) {
  GameOf(userData).Frame();
  return EM_FALSE;  // the next frame is asked for by the frame itself
}

void TimerCallback(void* userData) {
  GameOf(userData).OnTimer();
}

}  // namespace

std::unique_ptr<WebGame> WebGame::Open(const char* canvasSelector, const WebOptions& options,
                                       std::string& why) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_TRUE;  // the canvas smooths the edges; no multisampled target
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
      emscripten_webgl_create_context(canvasSelector, &attributes);
  if (context <= 0) {
    why = "this browser cannot draw with WebGL 2";
    return nullptr;
  }
  emscripten_webgl_make_context_current(context);
  std::unique_ptr<WebGame> game(new WebGame(canvasSelector, options, context));
  RendererSetup setup;
  setup.regularFont = kRegularFont;
  setup.boldFont = kBoldFont;
  struct stat fetched;
  const char* japanese = stat(kJapaneseFont, &fetched) == 0 ? kJapaneseFont : kLanguageNamesFont;
  setup.regularFallbackFont = japanese;
  setup.boldFallbackFont = japanese;
  setup.monoFont = kMonoFont;
  setup.multisample = false;
  game->renderer_ = std::make_unique<Renderer>(setup);
  return game;
}

WebGame::WebGame(std::string canvas, WebOptions options, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context)
    : canvas_(std::move(canvas)),
      options_(options),
      context_(context),
      pointer_(scene_),
      textEntry_(scene_),
      frameWork_(kWorkFrames, 0.0f) {}

WebGame::~WebGame() {
  if (animationFrame_ != 0) emscripten_cancel_animation_frame(animationFrame_);
  if (timer_ != 0) emscripten_clear_timeout(timer_);
  SetPageSharing(nullptr);
  OnStoredByAnotherPage(nullptr);
  emscripten_webgl_make_context_current(context_);
  renderer_.reset();
  scene_.SetAudio(nullptr);
  emscripten_webgl_destroy_context(context_);
}

void WebGame::Start(const std::string& saveFolder) {
  GameStart start;
  // Every warning about the saved data reaches the browser's console, the level start's among them.
  start.warn = [](const std::string& line) { std::cerr << "tidelands: warning: " << line << '\n'; };
  start.dataFolder = saveFolder;
  start.clearStaleTemporaries = true;
  start.onSaved = FlushSaveFolder;
  // Analytics stay in memory: a file in the browser's storage would only grow.
  if (options_.level >= 0) start.level = StoredLevel(options_.level);
  start.localeFolder = kLocaleFolder;
  start.language = options_.language;
  SetLanguageChoiceHandler([](const std::string& setting) {
    FlushSaveFolder();
    ReloadInLanguage(setting.c_str());
  });
  // Each visit draws differently (music start, rock pieces, fireworks).
  start.seed = static_cast<uint64_t>(emscripten_get_now() * 1000.0) ^
               static_cast<uint64_t>(emscripten_date_now());
  scene_.SetAudio(OpenAudioDevice(std::cerr, options_.mute));
  ResumeSoundOnPlayerAction();
  auto sharing = std::make_unique<WebSharing>();
  SetPageSharing(sharing.get());
  scene_.SetSharing(std::move(sharing));
  scene_.SetDevice(std::make_unique<WebDevice>());
  if (options_.code.empty())
    StartGame(scene_, start);
  else
    StartGameWithCode(scene_, start, options_.code);
  // Another page of the game saved meanwhile: what only grows is kept, and saved at once.
  if (!saveFolder.empty()) {
    OnStoredByAnotherPage([this](const std::string& file) {
      const Preferences stored(file, {}, SavedKeys());
      KeepOtherGamesProgress(stored, scene_.preferences());
      scene_.preferences().Save();
    });
  }

  InstallCallbacks();
  hidden_ = EM_ASM_INT({ return document.hidden ? 1 : 0; }) != 0;
  if (hidden_) scene_.audio().PauseAll();
  lastTime_ = emscripten_get_now();
  WakeUp();
}

void WebGame::InstallCallbacks() {
  const char* canvas = canvas_.c_str();
  emscripten_set_touchstart_callback(canvas, this, EM_FALSE, TouchCallback);
  emscripten_set_touchmove_callback(canvas, this, EM_FALSE, TouchCallback);
  emscripten_set_touchend_callback(canvas, this, EM_FALSE, TouchCallback);
  emscripten_set_touchcancel_callback(canvas, this, EM_FALSE, TouchCallback);
  emscripten_set_mousedown_callback(canvas, this, EM_FALSE, MouseCallback);
  // Moves and the release are followed past the canvas's edge, as the desktop window does.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, MouseCallback);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, MouseCallback);
  emscripten_set_visibilitychange_callback(this, EM_FALSE, VisibilityCallback);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, KeyCallback);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, ResizeCallback);
}

void WebGame::WakeUp() {
  if (hidden_ || animationFrame_ != 0) return;
  if (timer_ != 0) {
    emscripten_clear_timeout(timer_);
    timer_ = 0;
  }
  animationFrame_ = emscripten_request_animation_frame(AnimationFrameCallback, this);
}

void WebGame::OnTimer() {
  timer_ = 0;
  if (pacer_.last().covered)
    Frame();
  else
    WakeUp();
}

void WebGame::ScheduleNext(double nowMs) {
  if (hidden_ || animationFrame_ != 0 || timer_ != 0) return;
  const double rest = pacer_.Rest(nowMs / 1000.0);
  if (rest <= 0.0)
    WakeUp();
  else
    timer_ = emscripten_set_timeout(TimerCallback, rest * 1000.0, this);
}

glm::ivec2 WebGame::FitCanvas() {
  emscripten_get_element_css_size(canvas_.c_str(), &cssSize_.x, &cssSize_.y);
  canvasOrigin_ = {CanvasLeft(canvas_.c_str()), CanvasTop(canvas_.c_str())};
  double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, options_.maxPixelRatio);
  glm::ivec2 wanted(static_cast<int>(std::lround(cssSize_.x * ratio)),
                    static_cast<int>(std::lround(cssSize_.y * ratio)));
  if (wanted != backingSize_) {
    emscripten_set_canvas_element_size(canvas_.c_str(), wanted.x, wanted.y);
    backingSize_ = wanted;
  }
  return backingSize_;
}

void WebGame::Frame() {
  animationFrame_ = 0;
  double now = emscripten_get_now();
  double elapsed = (now - lastTime_) / 1000.0;
  lastTime_ = now;
  glm::ivec2 size = FitCanvas();
  // A hidden page steps nothing and asks for nothing until it is shown again.
  if (hidden_) return;
  double workStart = emscripten_get_now();
  AdvanceFrame(scene_, size, elapsed, hidden_, options_.maxFrameTime);
  textEntry_.Follow(Density(), canvasOrigin_);
  if (mirror_.Follow(scene_, now / 1000.0)) PublishToPageMirror(mirror_.Description().c_str());
  // A frame that would show nothing new is left undrawn: the canvas keeps the last picture.
  const bool draw = pacer_.ShouldDraw(now / 1000.0, ReadActivity(scene_, pacer_.last()));
  ScheduleNext(now);
  if (!draw) return;
  renderer_->Render(scene_, size);
  frameWork_[nextWork_] = static_cast<float>(emscripten_get_now() - workStart);
  nextWork_ = (nextWork_ + 1) % frameWork_.size();
  if (++framesDrawn_ == 1)
    EM_ASM({
      if (Module["tidelandsFirstFrame"]) Module["tidelandsFirstFrame"]();
    });
}

glm::vec2 WebGame::Density() const {
  return cssSize_.x > 0.0 ? glm::vec2(backingSize_) / glm::vec2(cssSize_) : glm::vec2(1.0f);
}

glm::dvec2 WebGame::PointerPoint(double cssX, double cssY) {
  pointer_.SetSizes(glm::ivec2(glm::round(cssSize_)), backingSize_);
  return {cssX, cssY};
}

void WebGame::OnTouch(int eventType, const EmscriptenTouchEvent& event) {
  // Every finger goes to the pointer path under its own number; the scene follows the first.
  for (int i = 0; i < event.numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event.touches[i];
    if (!touch.isChanged) continue;
    const int finger = kFirstTouch + static_cast<int>(touch.identifier & 0x3fffffff);
    const glm::dvec2 at = PointerPoint(touch.targetX, touch.targetY);
    if (eventType == EMSCRIPTEN_EVENT_TOUCHSTART) {
      pointer_.Down(finger, at);
    } else if (eventType == EMSCRIPTEN_EVENT_TOUCHMOVE) {
      pointer_.Move(finger, at);
    } else {
      pointer_.Up(finger, at);
      mirror_.Touched();
    }
  }
  WakeUp();
}

void WebGame::OnMouse(int eventType, const EmscriptenMouseEvent& event) {
  // The press comes from the canvas; moves and the release from the window, in page coordinates.
  const bool onCanvas = eventType == EMSCRIPTEN_EVENT_MOUSEDOWN;
  const glm::dvec2 at =
      onCanvas ? PointerPoint(event.targetX, event.targetY)
               : PointerPoint(event.clientX - canvasOrigin_.x, event.clientY - canvasOrigin_.y);
  WakeUp();
  if (eventType == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    pointer_.Move(PointerInput::kMouse, at);
    return;
  }
  if (event.button != 0) return;
  if (eventType == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    pointer_.Down(PointerInput::kMouse, at);
  } else if (eventType == EMSCRIPTEN_EVENT_MOUSEUP) {
    pointer_.Up(PointerInput::kMouse, at);
    mirror_.Touched();
  }
}

bool WebGame::OnKey(const EmscriptenKeyboardEvent& event) {
  // A key may change the game or the page's text input: the next frame shows it.
  WakeUp();
  mirror_.Touched();
  const std::string_view key(event.key);
  if (key == "Escape") return PressGameKey(scene_, GameKey::Escape);
  if (textEntry_.HasKeyboard()) return false;
  const bool control = event.ctrlKey || event.metaKey;
  if (key == "z" || key == "Z")
    return PressGameKey(scene_, control && event.shiftKey ? GameKey::Redo : GameKey::Undo);
  if (key == "y" || key == "Y") return PressGameKey(scene_, GameKey::Redo);
  // The browser keeps its own shortcuts.
  if (control || event.altKey) return false;
  const std::optional<GameKey> game = PageGameKey(key, event.shiftKey);
  if (!game) return false;
  // Only the arrows repeat while held; a repeat of another key is kept from the page all the same.
  const bool arrow = *game == GameKey::Up || *game == GameKey::Down || *game == GameKey::Left ||
                     *game == GameKey::Right;
  if (event.repeat && !arrow) return true;
  return PressGameKey(scene_, *game);
}

void WebGame::OnVisibility(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  if (hidden_) {
    scene_.audio().PauseAll();
    if (timer_ != 0) emscripten_clear_timeout(timer_);
    timer_ = 0;
  } else {
    scene_.audio().ResumeAll();
    // The time spent hidden is not game time.
    lastTime_ = emscripten_get_now();
    WakeUp();
  }
}

void WebGame::OnMirror(MirrorAction action, int value) {
  const auto index = static_cast<size_t>(value < 0 ? 0 : value);
  switch (action) {
    case MirrorAction::Control:
      if (value >= 0) mirror_.PressControl(index);
      break;
    case MirrorAction::Cell:
      mirror_.ChooseCell(scene_, value);
      break;
    case MirrorAction::Palette:
      if (value >= 0) mirror_.ChoosePalette(scene_, index);
      break;
    case MirrorAction::Look:
      mirror_.LookAt(scene_, value);
      break;
    case MirrorAction::Totals:
      mirror_.SayTotals(scene_);
      break;
  }
  WakeUp();
}

std::string WebGame::StatusJson() const {
  JsonWriter json;
  json.BeginObject();
  json.Key("frames").Int(static_cast<int64_t>(framesDrawn_));
  json.Key("hidden").Bool(hidden_);
  json.Key("cssSize").BeginArray().Float(cssSize_.x).Float(cssSize_.y).EndArray();
  json.Key("canvasSize").BeginArray().Int(backingSize_.x).Int(backingSize_.y).EndArray();
  json.Key("frameWorkMs").BeginArray();
  for (size_t i = 0; i < frameWork_.size() && i < framesDrawn_; ++i) json.Float(frameWork_[i]);
  json.EndArray();

  WriteScreenStatus(json, scene_, Density());
  json.EndObject();
  return json.str();
}

}  // namespace tl

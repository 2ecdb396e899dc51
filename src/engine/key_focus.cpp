#include "engine/key_focus.h"

#include <algorithm>

#include "engine/interface.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/text_field.h"

namespace tl {
namespace {

// The controls the keys can act on: buttons and text fields.
bool IsControl(const Component& component) {
  return dynamic_cast<const UiButton*>(&component) || dynamic_cast<const UiTextField*>(&component);
}

PixelRect AreaOf(const Component& control, glm::vec2 screenSize) {
  const UiRect* rect = control.object().Get<UiRect>();
  return rect ? rect->ScreenRect(screenSize) : PixelRect{};
}

glm::vec2 MiddleOf(const PixelRect& area) {
  return {area.x + 0.5f * area.w, area.y + 0.5f * area.h};
}

// The shown pointer targets in hierarchy order, with their components.
std::vector<std::pair<PointerTarget*, Component*>> ShownTargets(const Scene& scene) {
  std::vector<std::pair<PointerTarget*, Component*>> targets;
  for (PointerTarget* target : scene.root().GetInChildren<PointerTarget>(false))
    if (auto* component = dynamic_cast<Component*>(target); component && !component->IsRemoved())
      targets.emplace_back(target, component);
  return targets;
}

// True when a press at the middle of `control` would reach it: no target drawn above it takes
// the press first.
bool Reaches(const std::vector<std::pair<PointerTarget*, Component*>>& targets,
             const Component& control, glm::vec2 screenSize) {
  const glm::vec2 middle = MiddleOf(AreaOf(control, screenSize));
  for (auto it = targets.rbegin(); it != targets.rend(); ++it)
    if (it->first->CatchesPointer(middle, screenSize)) return it->second == &control;
  return false;
}

}  // namespace

std::vector<Component*> KeyFocus::Reachable() const {
  const glm::vec2 screenSize = scene().screenSize();
  const auto targets = ShownTargets(scene());
  std::vector<std::pair<Component*, PixelRect>> found;
  for (const auto& [target, component] : targets)
    if (IsControl(*component) && Reaches(targets, *component, screenSize))
      found.emplace_back(component, AreaOf(*component, screenSize));
  // Reading order: rows from the top, each row left to right; a control whose middle lies
  // within the height of a row's first control stands in that row.
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.second.y < b.second.y; });
  std::vector<Component*> reachable;
  for (size_t first = 0; first < found.size();) {
    const PixelRect& head = found[first].second;
    size_t end = first + 1;
    while (end < found.size() && MiddleOf(found[end].second).y < head.y + head.h) ++end;
    std::stable_sort(found.begin() + static_cast<std::ptrdiff_t>(first),
                     found.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const auto& a, const auto& b) { return a.second.x < b.second.x; });
    for (size_t k = first; k < end; ++k) reachable.push_back(found[k].first);
    first = end;
  }
  return reachable;
}

Component* KeyFocus::MainAction(const std::vector<Component*>& reachable) {
  for (Component* control : reachable)
    if (const auto* button = dynamic_cast<const UiButton*>(control); button && button->mainAction)
      return control;
  return nullptr;
}

Component* KeyFocus::Focused() const {
  return focused_.get();
}

bool KeyFocus::Valid() const {
  const Component* control = focused_.get();
  if (!control) return worldInPlay && worldInPlay();
  return control->object().Shown() &&
         Reaches(ShownTargets(scene()), *control, scene().screenSize());
}

void KeyFocus::Restart() {
  focused_ = {};
  if (worldInPlay && worldInPlay()) return;
  const std::vector<Component*> reachable = Reachable();
  if (reachable.empty()) return;
  Component* chosen = reachable.front();
  if (UiTextField* field = FocusedTextField(scene());
      field && std::find(reachable.begin(), reachable.end(), field) != reachable.end()) {
    chosen = field;
  } else if (Component* main = MainAction(reachable)) {
    chosen = main;
  }
  focused_ = chosen;
}

void KeyFocus::Follow() {
  if (!Valid()) Restart();
  // A screen that opens over the focus (a panel over the board's buttons) takes it to its main
  // action.
  Component* main = MainAction(Reachable());
  if (main && main != lastMain_.get()) focused_ = main;
  lastMain_ = main;
}

void KeyFocus::KeyUsed() {
  showing_ = true;
  pointerSeen_ = scene().pointerPosition();
  pointerDownSeen_ = scene().pointerDown();
  const Component* before = focused_.get();
  Follow();
  startedByKey_ = focused_.get() != before;
  PlaceRing();
}

bool KeyFocus::Step(ScreenDirection direction) {
  Component* from = focused_.get();
  if (!from) return false;
  // The key that found the focus gone shows where it starts.
  if (startedByKey_) return true;
  const glm::vec2 screenSize = scene().screenSize();
  std::vector<Component*> others;
  std::vector<glm::vec2> middles;
  for (Component* control : Reachable()) {
    if (control == from) continue;
    others.push_back(control);
    middles.push_back(MiddleOf(AreaOf(*control, screenSize)));
  }
  const std::optional<size_t> next =
      StepToward(MiddleOf(AreaOf(*from, screenSize)), direction, middles);
  if (!next) return false;
  focused_ = others[*next];
  PlaceRing();
  return true;
}

void KeyFocus::Tab(bool back) {
  if (startedByKey_) return;
  // The stops in order; a null one is the world.
  std::vector<Component*> stops = Reachable();
  if (worldInPlay && worldInPlay()) stops.insert(stops.begin(), nullptr);
  if (stops.empty()) return;
  const auto at = std::find(stops.begin(), stops.end(), focused_.get());
  const size_t count = stops.size();
  const size_t index =
      at == stops.end()
          ? (back ? count - 1 : 0)
          : (static_cast<size_t>(at - stops.begin()) + (back ? count - 1 : 1)) % count;
  focused_ = stops[index];
  PlaceRing();
}

bool KeyFocus::PressFocused() {
  Component* control = focused_.get();
  auto* target = dynamic_cast<PointerTarget*>(control);
  if (!target) return false;
  target->OnPointerPress();
  target->OnPointerRelease(true);
  return true;
}

void KeyFocus::OnFrame(float) {
  if (!showing_) return;
  if (scene().pointerPosition() != pointerSeen_ || scene().pointerDown() != pointerDownSeen_) {
    showing_ = false;
    // A player back on the pointer plays the board with it: the next key starts there.
    if (worldInPlay && worldInPlay()) focused_ = {};
    PlaceRing();
    return;
  }
  Follow();
  PlaceRing();
}

void KeyFocus::PlaceRing() {
  Object* frame = ring.get();
  if (!frame) return;
  const Component* control = focused_.get();
  if (!showing_ || !control) {
    frame->Hide();
    return;
  }
  const UiRect* own = frame->Get<UiRect>();
  if (!own) return;
  const glm::vec2 screenSize = scene().screenSize();
  const float scale = std::max(own->Scale(screenSize), 1e-6f);
  const PixelRect base = own->ScreenRect(screenSize);
  const PixelRect area = AreaOf(*control, screenSize);
  // Each four children make one band of the ring, the first the outermost, each band inside the
  // one before; offsets are reference pixels from the ring object's corner.
  const size_t bands = frame->ChildCount() / 4;
  for (size_t band = 0; band < bands; ++band) {
    // The band's outer rectangle in screen pixels, kept on the screen for a control at its edge.
    const float out = (ringGap + ringWidth * static_cast<float>(bands - band)) * scale;
    const glm::vec2 low = glm::max(glm::vec2(area.x, area.y) - out, glm::vec2(0.0f));
    const glm::vec2 high = glm::min(glm::vec2(area.x + area.w, area.y + area.h) + out, screenSize);
    const glm::vec2 corner = (low - glm::vec2(base.x, base.y)) / scale;
    const glm::vec2 size = (high - low) / scale;
    const glm::vec4 edges[4] = {
        {corner.x, corner.y, size.x, ringWidth},
        {corner.x, corner.y + size.y - ringWidth, size.x, ringWidth},
        {corner.x, corner.y, ringWidth, size.y},
        {corner.x + size.x - ringWidth, corner.y, ringWidth, size.y},
    };
    for (size_t k = 0; k < 4; ++k) {
      if (UiRect* edge = frame->ChildAt(band * 4 + k).Get<UiRect>()) {
        edge->anchor = edge->pivot = glm::vec2(0.0f);
        edge->offset = {edges[k].x, edges[k].y};
        edge->size = {edges[k].z, edges[k].w};
      }
    }
  }
  frame->Show();
}

}  // namespace tl

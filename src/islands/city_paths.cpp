#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "engine/effects.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/text3d.h"
#include "islands/island.h"
#include "islands/type_looks.h"
#include "presentation/decoration.h"
#include "presentation/sound_manager.h"

namespace tl {

namespace {

// Effects stay this long; the production popup a shorter while.
constexpr float kPoofSeconds = 5.0f;
constexpr float kPopupSeconds = 1.0f;

// Routes are compared by the names of the islands on them; an island gone from the screen
// matches nothing, so a route through it is always replaced.
bool SameNames(const IslandList& a, const IslandList& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const Ref<Island>& x, const Ref<Island>& y) {
                      const Island* one = x.get();
                      const Island* two = y.get();
                      return one && two && one->object().name() == two->object().name();
                    });
}

// Shows the production popup of `island` with `text` above it for a moment.
void ShowPopup(Island& island, const std::string& text) {
  if (!island.populObject) return;
  Object& self = island.object();
  Scene& scene = self.scene();
  Object& popup = scene.Copy(*island.populObject, &self);
  popup.SetWorldPosition(self.WorldPosition());
  popup.Show();
  if (Object* sprite = popup.Find("Popup/Sprite"))
    if (Object* icon = sprite->Child(rules::IslandTypeName(island.type))) icon->Show();
  if (auto* label = popup.GetInChild<Text3D>(true)) label->text = text;
  scene.RemoveAfter(popup, kPopupSeconds);
}

}  // namespace

void Island::CheckPaths(const rules::CityRoute& route, std::span<Island* const> islands) {
  if (!isWorkshop) return;
  Object& self = object();
  Scene& screen = scene();

  if (!route.isProducing) {
    currentCityPath = std::make_shared<const IslandList>();
    for (const Ref<Object>& cart : cartObjects)
      if (Object* live = cart.get()) screen.Remove(*live);
    cartObjects = {};
    isProducing = false;
    SetWorkingLook(*this, false);
  } else {
    if (!isProducing) {
      if (poofParticle) {
        Object& poof = screen.Copy(*poofParticle, &self);
        poof.SetWorldPosition(self.WorldPosition() + glm::vec3(0.0f, 1.0f, 0.0f));
        poof.Show();
        screen.RemoveAfter(poof, kPoofSeconds);
      }
      if (SoundManager* sound = screen.FindSingle<SoundManager>()) sound->PowerUp();
      SetWorkingLook(*this, true);
    }
    isProducing = true;
    auto best = std::make_shared<IslandList>();
    best->reserve(route.currentCityPath.size());
    for (int32_t step : route.currentCityPath)
      best->emplace_back(islands[static_cast<size_t>(step)]);
    if (!currentCityPath || !SameNames(*best, *currentCityPath)) currentCityPath = std::move(best);
  }

  // A workshop that makes something but has no road to the city says so while that holds.
  if (Object* sign = self.Child("NoRoad")) sign->Show(production > 0 && !route.hasCityPath);

  currentProduction = isProducing ? production : 0;
  if (currentProduction != oldProduction) {
    const int32_t change = currentProduction - oldProduction;
    ShowPopup(*this, std::to_string(change >= 1 ? currentProduction : change));
  }
  oldProduction = currentProduction;
}

}  // namespace tl

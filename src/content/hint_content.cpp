#include "content/hint_content.h"

#include <string>

#include "board/hex_grid.h"
#include "content/interface_layout.h"
#include "content/landscape_frame.h"
#include "content/menu_parts.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/translation.h"
#include "session/hint_guide.h"
#include "session/main_activity.h"

namespace tl {

// Hint stands in the top right corner of portrait screens and at the foot of the landscape
// interface column, right of Pause; its status line shows under it in portrait, above it in
// landscape.
HintGuide& BuildHintControl(Scene& scene, Object& canvas, MainActivity& level, HexGrid& grid) {
  Object& holder = scene.Create("HintGuide");
  HintGuide& guide = holder.Add<HintGuide>();
  guide.mainActivity = &level;
  guide.hexGrid = &grid;

  Object& button = scene.Create("HintButton", &canvas);
  Object& face =
      PlaceTouchArea(scene, button, {{1.0f, 0.0f}, {1.0f, 0.0f}, {-40.0f, 24.0f}, {190.0f, 88.0f}},
                     {{0.0f, 1.0f}, {0.0f, 1.0f}, {176.0f, -28.0f}, {240.0f, 88.0f}});
  AddRoundedLook(face, kUiButtonColour, 44.0f);
  button.Add<UiButton>().onClick = [target = Ref<HintGuide>(&guide)] {
    if (HintGuide* live = target.get()) live->ShowHint();
  };
  Object& label = scene.Create("Label", &face);
  Place(label, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {190.0f, 88.0f}});
  AddMenuText(label, Tr("Hint"), 52.0f).colour = kUiButtonTextColour;

  Object& status = scene.Create("HintStatus", &canvas);
  PlaceShaped(status, {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 236.0f}, {960.0f, 70.0f}, 46.0f},
              {{0.0f, 1.0f},
               {0.5f, 1.0f},
               {0.5f * kLandscapeColumnWidth, -122.0f},
               {580.0f, 56.0f},
               36.0f});
  guide.statusText = &AddMenuText(status, "", 46.0f);
  guide.statusText->backing = kUiChipColour;
  status.Hide();
  return guide;
}

}  // namespace tl

#include "content/tutorial_content.h"

#include <string>
#include <vector>

#include "engine/interface.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "session/tutorial_manager.h"

namespace tl {
namespace {

// Places `object` in its parent's rectangle: `anchor` and `pivot` as fractions, in reference
// pixels.
UiRect& Place(Object& object, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 offset, glm::vec2 size) {
  auto& rect = object.Add<UiRect>();
  rect.anchor = anchor;
  rect.pivot = pivot;
  rect.offset = offset;
  rect.size = size;
  return rect;
}

}  // namespace

void BuildTutorialPanel(Scene& scene, TutorialManager& manager, Object& canvas) {
  Object& panel = scene.Create("Tutorial Panel", &canvas);
  Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {920.0f, 1180.0f});
  auto& background = panel.Add<UiPanel>();
  background.colour = glm::vec4(0.06f, 0.14f, 0.2f, 0.9f);
  background.blocksPointer = true;

  Object& image = scene.Create("Image", &panel);
  Place(image, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 60.0f}, {800.0f, 600.0f});
  auto& picture = image.Add<UiImage>();

  Object& text = scene.Create("Text", &panel);
  Place(text, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 700.0f}, {820.0f, 260.0f});
  auto& sentence = text.Add<UiText>();
  sentence.fontSize = 46.0f;

  Object& close = scene.Create("Close", &panel);
  Place(close, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -60.0f}, {360.0f, 120.0f});
  close.Add<UiPanel>().colour = glm::vec4(0.95f, 0.75f, 0.3f, 1.0f);
  // A weak handle: the button never calls into a holder that has gone.
  close.Add<UiButton>().onClick = [holder = Ref<TutorialManager>(&manager)] {
    if (holder) holder->CloseTutorial();
  };
  Object& label = scene.Create("Label", &close);
  label.Add<UiRect>().fillParent = true;
  auto& caption = label.Add<UiText>();
  caption.text = "OK";
  caption.colour = glm::vec4(0.1f, 0.1f, 0.1f, 1.0f);

  panel.Hide();
  manager.panel = Ref<Object>(&panel);
  manager.tutorialText = Ref<UiText>(&sentence);
  manager.tutorialImage = Ref<UiImage>(&picture);
  std::vector<Sprite> pictures;
  for (int n = 0; n < kTutorialPictures; ++n)
    pictures.push_back(Sprite{"tutorial_" + std::to_string(n)});
  manager.tutorialSprites = std::move(pictures);
}

}  // namespace tl

#include "content/tutorial_content.h"

#include <string>
#include <vector>

#include "content/interface_layout.h"
#include "content/landscape_frame.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/translation.h"
#include "session/tutorial_manager.h"

namespace tl {
namespace {

// On portrait screens (1080 x 1920 reference pixels) the panel stands over the middle of the
// board; on landscape ones (1600 x 900) it stands over the interface column left of the board,
// above Hint and Pause, so the board and the palettes stay in view.
// The pictures are 3 wide by 2 high.
const UiPlacement kPanelPortrait{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 80.0f}, {980.0f, 1060.0f}};
const UiPlacement kPanelLandscape{
    {0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f * kLandscapeColumnWidth, 16.0f}, {560.0f, 700.0f}};
const UiPlacement kImagePortrait{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 40.0f}, {900.0f, 600.0f}};
const UiPlacement kImageLandscape{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 24.0f}, {450.0f, 300.0f}};
const UiPlacement kTextPortrait{
    {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 668.0f}, {900.0f, 210.0f}, 46.0f};
const UiPlacement kTextLandscape{
    {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 336.0f}, {500.0f, 232.0f}, 36.0f};
const UiPlacement kClosePortrait{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -40.0f}, {380.0f, 140.0f}};
const UiPlacement kCloseLandscape{
    {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -20.0f}, {300.0f, kLandscapeTouchSize}};
// At the largest text size the picture gives the sentence room, keeping its shape.
const UiPlacement kImagePortraitLargest{
    {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 40.0f}, {660.0f, 440.0f}};
const UiPlacement kImageLandscapeLargest{
    {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 24.0f}, {330.0f, 220.0f}};
const UiPlacement kTextPortraitLargest{
    {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 500.0f}, {900.0f, 370.0f}};
const UiPlacement kTextLandscapeLargest{
    {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 256.0f}, {520.0f, 304.0f}};
const UiPlacement kLabelPortrait{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, 56.0f};
const UiPlacement kLabelLandscape{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, 46.0f};

}  // namespace

void BuildTutorialPanel(Scene& scene, TutorialManager& manager, Object& canvas) {
  Object& panel = scene.Create("Tutorial Panel", &canvas);
  PlaceShaped(panel, kPanelPortrait, kPanelLandscape);
  AddRoundedLook(panel, kUiPanelColour, 40.0f);
  // Invisible itself: the rounded picture is the panel's look; this only holds the pointer.
  auto& background = panel.Add<UiPanel>();
  background.colour = glm::vec4(0.0f);
  background.blocksPointer = true;

  Object& image = scene.Create("Image", &panel);
  PlaceShaped(image, kImagePortrait, kImageLandscape);
  MakeRoomForText(image, kImagePortraitLargest, kImageLandscapeLargest);
  auto& picture = image.Add<UiImage>();

  Object& text = scene.Create("Text", &panel);
  PlaceShaped(text, kTextPortrait, kTextLandscape);
  MakeRoomForText(text, kTextPortraitLargest, kTextLandscapeLargest);
  auto& sentence = text.Add<UiText>();
  sentence.fontSize = kTextPortrait.fontSize;

  Object& close = scene.Create("Close", &panel);
  PlaceShaped(close, kClosePortrait, kCloseLandscape);
  AddRoundedLook(close, kUiButtonColour, 34.0f);
  // A weak handle: the button never calls into a holder that has gone.
  auto& button = close.Add<UiButton>();
  button.onClick = [holder = Ref<TutorialManager>(&manager)] {
    if (holder) holder->DismissTutorial();
  };
  button.mainAction = true;
  Object& label = scene.Create("Label", &close);
  // Fills the button; the shaped placement only sets the letter height.
  PlaceShaped(label, kLabelPortrait, kLabelLandscape).fillParent = true;
  auto& caption = label.Add<UiText>();
  caption.text = Tr("OK");
  caption.fontSize = kLabelPortrait.fontSize;
  caption.bold = true;
  caption.colour = kUiButtonTextColour;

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

#pragma once

namespace tl {

class Object;
class Scene;
class TutorialManager;

// Number of tutorial pictures, "tutorial_0" to "tutorial_9" by picture number.
inline constexpr int kTutorialPictures = 10;

// Makes the hidden "Tutorial Panel" under `canvas` (a pointer-blocking panel with "Image", "Text"
// and a "Close" button that calls `CloseTutorial`) and links it and the ten pictures into
// `manager`.
void BuildTutorialPanel(Scene& scene, TutorialManager& manager, Object& canvas);

}  // namespace tl

#pragma once

#include "render/image.h"

namespace tl::pictures {

// How many tutorial pictures there are, numbered from 0.
inline constexpr int kTutorialPictureCount = 10;
// The size of every tutorial picture, 3 wide by 2 high.
inline constexpr int kTutorialPictureWidth = 720;
inline constexpr int kTutorialPictureHeight = 480;

// Tutorial picture `number` (0 to 9): a little board of island icons on the sea showing the idea
// its tutorial introduces. Any other number gives an empty picture.
Image TutorialPicture(int number);

}  // namespace tl::pictures

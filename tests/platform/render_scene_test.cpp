/*
 * Renders small scenes offscreen and judges the resulting pixels, renderer counters and PNG files.
 * Most tests build a TinyScene, change one thing about it, render it at kSize and sample colours
 * at places worked out from the camera or from interface rectangles. All tests draw through the
 * one renderer of the suite, so registered pictures and cached mesh buffers outlive the test that
 * made them; tests that depend on such state set it up or flush it themselves.
 */
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "content/shapes.h"
#include "engine/camera.h"
#include "engine/display.h"
#include "engine/effects.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/text3d.h"
#include "render/renderer.h"
#include "render/sprite_pictures.h"
#include "render_fixture.h"

namespace tl::testing {
namespace {

// A tenth of the 1600x900 reference the canvases use, so ten reference units make one pixel in the
// checks below.
constexpr glm::ivec2 kSize{160, 90};
// None of these three colours passes LooksLikeSea, since their blue never exceeds their red by
// 0.2; a sample can therefore tell object from sea.
const glm::vec4 kBoxColour{0.9f, 0.15f, 0.1f, 1.0f};
const glm::vec4 kPanelColour{0.55f, 0.1f, 0.65f, 1.0f};
const glm::vec4 kSpriteColour{1.0f, 0.9f, 0.1f, 1.0f};

// The tiny scene: a red box left of centre, a yellow hex sprite right of it, and in the top
// right corner a purple panel holding a white text.
struct TinyScene {
  Scene scene;
  // These point at objects and a component living in the scene above, so they are good only as
  // long as it is and the objects are not removed.
  Camera* camera = nullptr;
  Object* box = nullptr;
  Object* panel = nullptr;
  Object* label = nullptr;

  explicit TinyScene(glm::vec2 screen = glm::vec2(kSize)) {
    scene.SetScreenSize(screen);
    camera = &AddTopCamera(scene);
    box = &scene.Create("Box");
    box->localPosition = glm::vec3(-2.0f, 0.0f, 0.0f);
    box->Add<MeshDisplay>().mesh = shapes::Share(
        shapes::Box(glm::vec3(0.0f, 0.25f, 0.0f), glm::vec3(1.2f, 0.5f, 1.2f), glm::vec4(1.0f)),
        "box");
    box->Get<MeshDisplay>()->material.colour = kBoxColour;

    Object& cell = scene.Create("Cell");
    cell.localPosition = glm::vec3(2.0f, 0.02f, 0.0f);
    auto& sprite = cell.Add<SpriteDisplay>();
    sprite.sprite = Sprite{"cell_filled"};
    // A regular hexagon 2 units from corner to corner is 2 * 0.866 = 1.732 units between its flat
    // sides, which gives the sprite its proportions.
    sprite.size = glm::vec2(2.0f, 1.7320508f);
    sprite.colour = kSpriteColour;

    Object& canvas = scene.Create("Canvas");
    canvas.Add<UiCanvas>().referenceSize = glm::vec2(1600.0f, 900.0f);
    panel = &scene.Create("Panel", &canvas);
    auto& rect = panel->Add<UiRect>();
    // Anchor and pivot both at (1, 0) pin the panel's top right corner to the screen's, as y
    // counts down from the top. At kSize its 560x300 units cover 56x30 pixels: x from 104 to 160,
    // y from 0 to 30.
    rect.anchor = rect.pivot = glm::vec2(1.0f, 0.0f);
    rect.size = glm::vec2(560.0f, 300.0f);
    panel->Add<UiPanel>().colour = kPanelColour;
    label = &scene.Create("Label", panel);
    label->Add<UiRect>().fillParent = true;
    auto& text = label->Add<UiText>();
    text.text = "Hi 42";
    text.fontSize = 200.0f;
    text.colour = glm::vec4(1.0f);
  }

  glm::vec2 BoxTop() const {
    // The box is centred at height 0.25 and is 0.5 tall, so this is the middle of its top face.
    // The result is in interface pixels; a framebuffer of another density needs it scaled.
    return camera->WorldToScreenPoint(glm::vec3(-2.0f, 0.5f, 0.0f), scene.screenSize());
  }
};

using RenderSceneTest = RenderTest;

TEST_F(RenderSceneTest, DrawsTheSeaTheBoxTheSpriteAndThePanel) {
  TinyScene tiny;
  Image image = offscreen().RenderToImage(tiny.scene, kSize);
  ASSERT_EQ(image.width, kSize.x);
  ASSERT_EQ(image.height, kSize.y);

  int sea = 0;
  int black = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      glm::vec4 c = ColourAt(image, {x, y});
      sea += LooksLikeSea(c);
      black += Near(c, glm::vec4(0.0f), 0.02f);
    }
  // With 15 pixels to a unit, the panel takes 56 * 30 = 1680 pixels, the box about 18 * 18 = 324
  // and the sprite at most 30 * 26 = 780. That leaves some 11600 of 14400 for the sea, well over
  // the 7200 asked for.
  EXPECT_GT(sea, image.width * image.height / 2) << "the sea covers most of the view";
  EXPECT_EQ(black, 0) << "no part of the camera background shows through";

  glm::vec4 box = ColourAt(image, tiny.BoxTop());
  EXPECT_GT(box.r, 0.7f);
  EXPECT_LT(box.g, 0.35f);
  EXPECT_LT(box.b, 0.35f);

  // The filled hex is translucent yellow over the sea: much redder than the sea, still blended.
  glm::vec4 sprite = ColourAt(
      image, tiny.camera->WorldToScreenPoint(glm::vec3(2.0f, 0.0f, 0.0f), glm::vec2(kSize)));
  // The lower bound fails if the sprite is missing, the upper one if it is drawn opaque, as its
  // own red is 1.0.
  EXPECT_GT(sprite.r, 0.45f);
  EXPECT_LT(sprite.r, 0.85f);
  EXPECT_GT(sprite.r, sprite.b);

  EXPECT_TRUE(Near(ColourAt(image, {kSize.x - 2, 1}), kPanelColour, 0.03f));
  // The panel's left edge is at x = 104 and its bottom at y = 30: this sample at (105, 28) is just
  // inside the far corner, and the next one at x = 102 is just outside.
  EXPECT_TRUE(Near(ColourAt(image, {kSize.x - 55, 28}), kPanelColour, 0.03f));
  EXPECT_TRUE(LooksLikeSea(ColourAt(image, {kSize.x - 58, 10}))) << "left of the panel";
}

TEST_F(RenderSceneTest, TextPixelsLieInsideTheTextRectangle) {
  TinyScene tiny;
  Image image = offscreen().RenderToImage(tiny.scene, kSize);
  // The label fills its parent, so this is the panel's own rectangle.
  PixelRect rect = tiny.label->Get<UiRect>()->ScreenRect(glm::vec2(kSize));
  int inside = 0;
  int outside = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      glm::vec4 c = ColourAt(image, {x, y});
      // All three channels must be high: the panel fails on green, the sprite on blue, the box on
      // both and the sea on red, so only text is counted.
      if (c.g < 0.6f || c.r < 0.6f || c.b < 0.6f) continue;  // only near-white pixels
      (rect.Contains({x + 0.5f, y + 0.5f}) ? inside : outside)++;
    }
  // Without this lower bound a frame with no text at all would pass the check on outside pixels.
  EXPECT_GT(inside, 15);
  EXPECT_EQ(outside, 0);

  // Without its text the panel has no white pixels at all.
  tiny.label->Hide();
  Image plain = offscreen().RenderToImage(tiny.scene, kSize);
  int white = 0;
  for (int y = 0; y < plain.height; ++y)
    for (int x = 0; x < plain.width; ++x) {
      glm::vec4 c = ColourAt(plain, {x, y});
      white += c.r > 0.6f && c.g > 0.6f && c.b > 0.6f;
    }
  EXPECT_EQ(white, 0);
}

TEST_F(RenderSceneTest, HiddenObjectsAreNotDrawn) {
  struct Case {
    const char* name;
    bool hideBox;
    bool hideParent;
  };
  const Case cases[] = {
      {"shown", false, false}, {"hidden", true, false}, {"parent hidden", false, true}};
  for (const Case& c : cases) {
    // A new scene for each case keeps one case's hiding from reaching the next. The holder is
    // never moved, so BoxTop still names the right spot after the box gets its new parent.
    TinyScene tiny;
    Object& parent = tiny.scene.Create("Holder");
    tiny.box->SetParent(parent);
    if (c.hideBox) tiny.box->Hide();
    if (c.hideParent) parent.Hide();
    Image image = offscreen().RenderToImage(tiny.scene, kSize);
    bool red = ColourAt(image, tiny.BoxTop()).r > 0.7f;
    EXPECT_EQ(red, !c.hideBox && !c.hideParent) << c.name;
  }
}

TEST_F(RenderSceneTest, InterfaceFollowsTheScreenSizeOnADenseFramebuffer) {
  // The screen is 160x90 interface pixels drawn into 320x180 framebuffer pixels.
  TinyScene tiny{glm::vec2(kSize)};
  // Only the framebuffer doubles; the scene's screen size stays 160x90, so layout must not change.
  // The panel's corner at (104, 0) lands on framebuffer pixel (208, 0), which puts the first
  // sample at (210, 2) inside it and the second at (204, 4) to its left.
  Image image = offscreen().RenderToImage(tiny.scene, kSize * 2);
  PixelRect rect = tiny.panel->Get<UiRect>()->ScreenRect(glm::vec2(kSize));
  EXPECT_TRUE(Near(ColourAt(image, {rect.x * 2 + 2, rect.y * 2 + 2}), kPanelColour, 0.03f));
  EXPECT_TRUE(LooksLikeSea(ColourAt(image, {rect.x * 2 - 4, rect.y * 2 + 4})));
  glm::vec2 box = tiny.BoxTop() * 2.0f;
  EXPECT_GT(ColourAt(image, box).r, 0.7f);
}

TEST_F(RenderSceneTest, WithoutACameraOnlyTheInterfaceIsDrawn) {
  TinyScene tiny;
  // The sea is drawn through the camera too, so it must vanish along with the box. BoxTop can
  // still project through the hidden camera, as that only needs its placement.
  tiny.camera->object().Hide();
  Image image = offscreen().RenderToImage(tiny.scene, kSize);
  EXPECT_FALSE(LooksLikeSea(ColourAt(image, {10, 80})));
  EXPECT_LT(ColourAt(image, tiny.BoxTop()).r, 0.3f);
  EXPECT_TRUE(Near(ColourAt(image, {kSize.x - 2, 1}), kPanelColour, 0.03f));
}

TEST_F(RenderSceneTest, WorldOverlaysAppearWhereTheyStand) {
  enum class Kind { Line, Text, Burst };
  struct Case {
    const char* name;
    Kind kind;
  };
  const Case cases[] = {{"line", Kind::Line}, {"3D text", Kind::Text}, {"burst", Kind::Burst}};
  // On the view's vertical middle line and 1.5 units toward the bottom edge, which is about 22
  // pixels below the centre. Nothing else stands in this scene.
  const glm::vec3 spot(0.0f, 0.5f, 1.5f);
  for (const Case& c : cases) {
    Scene scene;
    scene.SetScreenSize(glm::vec2(kSize));
    Camera& camera = AddTopCamera(scene);
    Object& object = scene.Create(c.name);
    object.localPosition = spot;
    if (c.kind == Kind::Line) {
      auto& line = object.Add<LineDisplay>();
      // The points are relative to the object, so the line runs one unit to either side of the
      // spot.
      line.worldSpace = false;
      line.points = {glm::vec3(-1.0f, 0.0f, 0.0f), glm::vec3(1.0f, 0.0f, 0.0f)};
      line.startWidth = line.endWidth = 0.3f;
      line.startColour = line.endColour = glm::vec4(1.0f);
    } else if (c.kind == Kind::Text) {
      auto& text = object.Add<Text3D>();
      text.text = "88";
      text.size = 1.0f;
    } else {
      auto& burst = object.Add<ParticleEffect>();
      burst.kind = "puff";
      burst.count = 40;
      burst.lifetime = 2.0f;
      burst.colour = glm::vec4(1.0f);
    }
    // One step of 0.1 s lets the objects update before drawing, while the burst is still early in
    // its 2 s lifetime.
    scene.Frame(0.1f);
    Image image = offscreen().RenderToImage(scene, kSize);
    // The brightest red near the spot: glyphs and particles need not cover its very pixel.
    glm::vec2 centre = camera.WorldToScreenPoint(spot, glm::vec2(kSize));
    // The sea is poor in red and the overlays are white or bright, so the highest red in a 7x7
    // pixel window shows whether something was drawn there.
    float red = 0.0f;
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx)
        red = std::max(red, ColourAt(image, centre + glm::vec2(dx, dy)).r);
    EXPECT_GT(red, 0.6f) << c.name;
    // A far corner must still be sea, so an overlay that floods the whole picture fails.
    EXPECT_TRUE(LooksLikeSea(ColourAt(image, {5, 5}))) << c.name;
  }
}

TEST_F(RenderSceneTest, InterfaceImagesDrawRegisteredPicturesTinted) {
  Scene scene;
  scene.SetScreenSize(glm::vec2(kSize));
  Object& icon = scene.Create("Icon");
  auto& rect = icon.Add<UiRect>();
  rect.anchor = rect.pivot = glm::vec2(0.0f);
  rect.size = glm::vec2(400.0f);  // 40 pixels on this screen
  icon.Add<UiCanvas>().referenceSize = glm::vec2(1600.0f, 900.0f);
  auto& image = icon.Add<UiImage>();
  image.sprite = Sprite{"icon_render_test"};
  image.colour = glm::vec4(1.0f, 1.0f, 0.5f, 1.0f);
  // Makes a function that builds a 4x4 picture of one colour. The colour is captured by value, so
  // the function stays valid however late the renderer calls it.
  auto solid = [](glm::u8vec4 colour) {
    return [colour] {
      Image picture(4, 4);
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) picture.Set(x, y, colour);
      return picture;
    };
  };
  struct Case {
    const char* name;
    bool registered;
    glm::u8vec4 picture;
    glm::vec4 expected;
  };
  // The order matters: registrations stay in the renderer, so the fallback has to be seen before
  // the first one, and the last case must replace a picture that was already drawn under the same
  // name. Expected colours are picture times tint: (255, 0, 255) with a tint of (1, 1, 0.5) gives
  // (1, 0, 0.5).
  const Case cases[] = {
      // Unknown: the white fallback square, tinted.
      {"fallback", false, {}, {1.0f, 1.0f, 0.5f, 1.0f}},
      {"registered", true, {0, 255, 255, 255}, {0.0f, 1.0f, 0.5f, 1.0f}},
      {"replaced", true, {255, 0, 255, 255}, {1.0f, 0.0f, 0.5f, 1.0f}},
  };
  for (const Case& c : cases) {
    if (c.registered) offscreen().renderer().RegisterSprite("icon_render_test", solid(c.picture));
    Image frame = offscreen().RenderToImage(scene, kSize);
    EXPECT_TRUE(Near(ColourAt(frame, {20, 20}), c.expected, 0.02f)) << c.name;
  }
}

TEST_F(RenderSceneTest, RoundedPicturesLookTheSameDrawnInPieces) {
  // A "rounded_" picture is drawn as its rim plus a plain inside; the same picture under another
  // name is drawn whole. Shrunk, stretched and see-through, the two must match.
  struct Case {
    const char* name;
    glm::vec2 size;  // interface pixels on a 1600x900 reference
    glm::vec4 colour;
  };
  // At a tenth of the reference these are 60x30 pixels, the picture's own size, then 30x15, 150x80
  // and 60x30 again.
  const Case cases[] = {{"as made", {600.0f, 300.0f}, {0.2f, 0.3f, 0.6f, 1.0f}},
                        {"shrunk", {300.0f, 150.0f}, {0.9f, 0.7f, 0.2f, 1.0f}},
                        {"stretched", {1500.0f, 800.0f}, {0.2f, 0.8f, 0.4f, 1.0f}},
                        {"see-through", {600.0f, 300.0f}, {1.0f, 1.0f, 1.0f, 0.6f}}};
  // The name contains "rounded_" but does not begin with it, which keeps this copy from being
  // drawn in pieces.
  offscreen().renderer().RegisterSprite("whole_rounded_copy",
                                        [] { return pictures::RoundedRect(60, 30, 8.0f); });
  for (const Case& c : cases) {
    auto render = [&](const std::string& picture) {
      TinyScene tiny;
      // The card's parent is the canvas, so its size is in the same reference units as the
      // panel's.
      Object& card = tiny.scene.Create("Card", tiny.panel->parent());
      auto& rect = card.Add<UiRect>();
      rect.size = c.size;
      auto& image = card.Add<UiImage>();
      image.sprite = Sprite{picture};
      image.colour = c.colour;
      return offscreen().RenderToImage(tiny.scene, kSize);
    };
    const Image pieces = render("rounded_60x30_8");
    const Image whole = render("whole_rounded_copy");
    int differing = 0;
    for (int y = 0; y < kSize.y; ++y)
      for (int x = 0; x < kSize.x; ++x)
        differing += !Near(ColourAt(pieces, {x, y}), ColourAt(whole, {x, y}), 2.5f / 255.0f);
    EXPECT_EQ(differing, 0) << c.name;
  }
}

TEST_F(RenderSceneTest, SolidMeshesShowTheirFrontFacesHoweverPlaced) {
  // Only front faces are drawn: a mirrored or turned-over box must still show its top.
  struct Case {
    const char* name;
    glm::vec3 scale;
  };
  // One negative axis reverses the winding of the triangles, which would make front faces count as
  // back faces unless the renderer allows for it. Two negative axes restore it, being a half turn
  // about y. The box is symmetric about its own centre line, so its top must look the same in
  // every case.
  const Case cases[] = {{"as made", glm::vec3(1.0f)},
                        {"mirrored", glm::vec3(-1.0f, 1.0f, 1.0f)},
                        {"mirrored twice", glm::vec3(-1.0f, 1.0f, -1.0f)}};
  TinyScene plain;
  const glm::vec4 expected =
      ColourAt(offscreen().RenderToImage(plain.scene, kSize), plain.BoxTop());
  for (const Case& c : cases) {
    TinyScene tiny;
    tiny.box->localScale = c.scale;
    Image image = offscreen().RenderToImage(tiny.scene, kSize);
    EXPECT_TRUE(Near(ColourAt(image, tiny.BoxTop()), expected, 0.01f)) << c.name;
  }
}

TEST_F(RenderSceneTest, SeeThroughMeshesBlendWithWhatIsBehind) {
  TinyScene solid;
  Image solidImage = offscreen().RenderToImage(solid.scene, kSize);
  TinyScene faint;
  faint.box->Get<MeshDisplay>()->material.colour.a = 0.5f;
  Image faintImage = offscreen().RenderToImage(faint.scene, kSize);
  glm::vec4 opaque = ColourAt(solidImage, solid.BoxTop());
  glm::vec4 blended = ColourAt(faintImage, faint.BoxTop());
  // The blue bound below tells one layer from two. Suppose the sea's blue is 0.6 and the box's
  // 0.1: one half-transparent layer gives 0.35, a gain of 0.25, while a second layer from the far
  // faces would give 0.225, a gain of only 0.125, and fail.
  EXPECT_LT(blended.r, opaque.r - 0.15f);
  // Half the box's top over half the sea: the box's far faces do not darken it again.
  EXPECT_GT(blended.b, opaque.b + 0.15f);
  EXPECT_GT(blended.r, blended.g) << "still reddish";

  // Mirrored, the box shows the same front faces.
  TinyScene mirrored;
  mirrored.box->Get<MeshDisplay>()->material.colour.a = 0.5f;
  mirrored.box->localScale.x = -1.0f;
  Image mirroredImage = offscreen().RenderToImage(mirrored.scene, kSize);
  EXPECT_TRUE(Near(ColourAt(mirroredImage, mirrored.BoxTop()), blended, 0.01f));
}

TEST_F(RenderSceneTest, PlayingAnimationsSwayTheirMeshes) {
  auto render = [this](bool withSwitch, bool playing) {
    TinyScene tiny;
    // The box stands on height 0, so scaling by 6 makes it 3 units tall without lifting its base.
    // Seen from above, a lean shows as the top moving sideways.
    tiny.box->localScale = glm::vec3(1.0f, 6.0f, 1.0f);  // a tall box leans visibly
    if (withSwitch) {
      auto& animation = tiny.box->Add<AnimationSwitch>();
      animation.playing = playing;
      // No frame is run in this test, so the pose comes from the time set here.
      animation.time = 0.5f;
    }
    return offscreen().RenderToImage(tiny.scene, kSize).pixels;
  };
  const auto still = render(false, false);
  // Pixels are compared exactly, so even adding a stopped switch must not change a single one.
  EXPECT_EQ(render(true, false), still) << "a stopped animation poses nothing";
  EXPECT_NE(render(true, true), still);
}

TEST_F(RenderSceneTest, MeshBuffersAreSharedAndDroppedWithTheirMesh) {
  Scene scene;
  scene.SetScreenSize(glm::vec2(kSize));
  AddTopCamera(scene);
  auto mesh = shapes::Share(shapes::Box(glm::vec3(0.0f), glm::vec3(0.5f), glm::vec4(1.0f)), "b");
  Object& first = scene.Create("First");
  first.Add<MeshDisplay>().mesh = mesh;
  Object& second = scene.Create("Second");
  second.localPosition.x = 1.0f;
  second.Add<MeshDisplay>().mesh = mesh;
  // A weak pointer watches the mesh without keeping it alive. Once the local pointer is reset, the
  // two displays are what holds it.
  std::weak_ptr<const Mesh> watch = mesh;
  mesh.reset();

  // A frame of an empty scene lets go of meshes earlier tests left behind.
  Scene empty;
  offscreen().RenderToImage(empty, kSize);
  Renderer& renderer = offscreen().renderer();
  const size_t before = renderer.cachedMeshCount();
  EXPECT_EQ(before, 0u);
  offscreen().RenderToImage(scene, kSize);
  // Two displays of one mesh add a single cache entry; the counters below then show two meshes
  // drawn by one call.
  EXPECT_EQ(renderer.cachedMeshCount(), before + 1);
  EXPECT_EQ(renderer.stats().meshes, 2);
  EXPECT_EQ(renderer.stats().meshDrawCalls, 1) << "both boxes in one instanced call";

  scene.RemoveNow(first);
  scene.RemoveNow(second);
  scene.Frame(0.02f);
  // The mesh is gone although the renderer still has buffers for it, so the cache must not own
  // meshes. The buffers themselves are dropped by the next render, which is why the count is read
  // only after it.
  ASSERT_TRUE(watch.expired());
  offscreen().RenderToImage(scene, kSize);
  EXPECT_EQ(renderer.cachedMeshCount(), before);
}

TEST_F(RenderSceneTest, PngRoundTripKeepsSizeAndPixels) {
  TinyScene tiny;
  // The process id in the name keeps test programs running at the same time out of each other's
  // folder.
  auto folder = std::filesystem::temp_directory_path() / ("render_png_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "frame.png").string();
  std::string error;
  ASSERT_TRUE(offscreen().RenderToPng(tiny.scene, kSize, path, &error)) << error;

  std::ifstream file(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
  // The 8 byte signature and the 25 byte IHDR chunk (length 4, type 4, data 13, checksum 4) make
  // 33 bytes. Stopping here on a shorter file keeps the reads below in range.
  ASSERT_GT(bytes.size(), 33u);
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature, signature + 8, bytes.begin()));
  EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
  // PNG stores numbers with the highest byte first, so the width 160 is 00 00 00 A0. It sits at
  // offset 16, after the signature, the chunk's length and its type, and the height follows at 20.
  auto bigEndian = [&bytes](size_t at) {
    return (bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3];
  };
  EXPECT_EQ(bigEndian(16), kSize.x);
  EXPECT_EQ(bigEndian(20), kSize.y);

  Image decoded = ReadPngForTest(path);
  // A second render of the unchanged scene must equal the file byte for byte, alpha included, so
  // both drawing and PNG coding have to be exact.
  Image direct = offscreen().RenderToImage(tiny.scene, kSize);
  ASSERT_EQ(decoded.width, direct.width);
  ASSERT_EQ(decoded.height, direct.height);
  EXPECT_EQ(decoded.pixels, direct.pixels);

  // Nothing but the picture is left in the folder.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
  EXPECT_EQ(files, 1);
  std::filesystem::remove_all(folder);
}

TEST_F(RenderSceneTest, FailedWritesLeaveNoFileAndSaySo) {
  TinyScene tiny;
  auto folder =
      std::filesystem::temp_directory_path() / ("render_fail_" + std::to_string(getpid()));
  // Creates the parent folder as well as a folder bearing the name of a picture, which a write
  // cannot replace with a file.
  std::filesystem::create_directories(folder / "taken.png");
  struct Case {
    const char* name;
    std::string path;
    glm::ivec2 size;
  };
  // The first two cases fail on the path and the last two on the size: a width of 0, and a width
  // one past the largest the renderer takes.
  const Case cases[] = {
      {"missing folder", (folder / "no" / "such" / "frame.png").string(), kSize},
      {"a folder in the way", (folder / "taken.png").string(), kSize},
      {"empty size", (folder / "empty.png").string(), glm::ivec2(0, 90)},
      {"oversized", (folder / "huge.png").string(), glm::ivec2(offscreen().maxSize() + 1, 10)},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(offscreen().RenderToPng(tiny.scene, c.size, c.path, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_EQ(error.back(), '.') << c.name << ": " << error;
  }
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    left.push_back(entry.path().filename().string());
  // Only the folder made above may remain: no partial or temporary files, and no "no" folder, so
  // missing folders are not created on the way.
  EXPECT_EQ(left, std::vector<std::string>{"taken.png"});
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tl::testing

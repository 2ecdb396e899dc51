#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/hex_grid.h"
#include "content/board_content.h"
#include "content/game_start.h"
#include "content/interface_layout.h"
#include "content/palette_place.h"
#include "engine/camera.h"
#include "engine/display.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "session/main_activity.h"
#include "session/saved_progress.h"
#include "session/settings_store.h"
#include "session/tutorial_manager.h"

namespace tl {
namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr float kSqrt3 = 1.7320508f;

// Portrait phones from 9:16 to 9:21, landscape windows from 4:3 to 16:9 and landscape phones.
const glm::vec2 kScreens[] = {{1080.0f, 1920.0f}, {1080.0f, 2520.0f}, {1920.0f, 1080.0f},
                              {1280.0f, 720.0f},  {1280.0f, 800.0f},  {1024.0f, 768.0f},
                              {844.0f, 390.0f},   {1688.0f, 780.0f}};

bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Inside(const PixelRect& inner, glm::vec2 screen) {
  constexpr float kSlack = 0.5f;
  return inner.x >= -kSlack && inner.y >= -kSlack && inner.x + inner.w <= screen.x + kSlack &&
         inner.y + inner.h <= screen.y + kSlack;
}

std::string Describe(glm::vec2 screen) {
  return std::to_string(static_cast<int>(screen.x)) + "x" +
         std::to_string(static_cast<int>(screen.y));
}

// The game screen of one level on a screen of one size, run past the opening zoom.
struct LaidOutScreen {
  Scene scene;
  glm::vec2 screen;

  LaidOutScreen(int level, glm::vec2 size, int textSize = 100) : screen(size) {
    scene.SetScreenSize(size);
    StartGame(scene, {.level = StoredLevel(level)});
    if (textSize != 100) scene.FindSingle<SettingsStore>()->SetTextSize(textSize);
    Run(4.0f);
  }

  void Run(float seconds) {
    for (float t = 0.0f; t < seconds; t += kStep) scene.Frame(kStep);
  }
  MainActivity& Level() const { return *scene.FindSingle<MainActivity>(); }
  TutorialManager& Tutorials() const { return *scene.FindSingle<TutorialManager>(); }
  PixelRect RectOf(const Object& object) const { return object.Get<UiRect>()->ScreenRect(screen); }

  // Where each board cell (with an island on it) and each palette slot with its counter is drawn.
  std::vector<PixelRect> BoardAreas() const {
    std::vector<glm::vec3> centres;
    for (const CellRecord& cell : DescribeCells(*scene.FindSingle<HexGrid>()))
      centres.push_back(cell.position);
    for (size_t k = 0; k < rules::kPaletteCount; ++k)
      centres.push_back(PaletteSlotPosition(k, IsLandscape(screen)));
    const Camera& camera = *scene.mainCamera();
    std::vector<PixelRect> areas;
    for (size_t i = 0; i < centres.size(); ++i) {
      const bool palette = i >= centres.size() - rules::kPaletteCount;
      glm::vec2 lo(1e9f), hi(-1e9f);
      auto add = [&](glm::vec3 p) {
        const glm::vec2 at = camera.WorldToScreenPoint(p, screen);
        lo = glm::min(lo, at);
        hi = glm::max(hi, at);
      };
      for (float height : {-0.3f, 0.8f})
        for (glm::vec2 corner : {glm::vec2(-1.0f, 0.0f), glm::vec2(1.0f, 0.0f),
                                 glm::vec2(0.0f, -0.5f * kSqrt3), glm::vec2(0.0f, 0.5f * kSqrt3)})
          add(centres[i] + glm::vec3(corner.x, height, corner.y));
      // A palette's name stands in front of its cell, its sign and count badge above it.
      if (palette) {
        add(centres[i] + glm::vec3(0.0f, -0.4f, 1.8f));
        const Object* slot =
            scene.Find("PaletteGrid")
                ->Child(rules::IslandTypeName(
                    rules::kPaletteTypes[i + rules::kPaletteCount - centres.size()]));
        if (slot)
          for (const SpriteDisplay* look : slot->GetInChildren<SpriteDisplay>(true))
            for (glm::vec2 corner : {glm::vec2(-0.5f), glm::vec2(0.5f), glm::vec2(-0.5f, 0.5f),
                                     glm::vec2(0.5f, -0.5f)})
              add(look->object().WorldPosition() +
                  look->object().WorldRotation() * glm::vec3(corner * look->size, 0.0f));
      }
      areas.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    }
    return areas;
  }

  // How far the board's cells reach across and down the screen, in pixels.
  PixelRect BoardCells() const {
    const std::vector<PixelRect> areas = BoardAreas();
    return Around(std::vector<PixelRect>(areas.begin(), areas.end() - rules::kPaletteCount));
  }
  // The palette slots' areas, in the order forest, path, river, village.
  std::vector<PixelRect> PaletteAreas() const {
    const std::vector<PixelRect> areas = BoardAreas();
    return std::vector<PixelRect>(areas.end() - rules::kPaletteCount, areas.end());
  }

  static PixelRect Around(const std::vector<PixelRect>& areas) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const PixelRect& area : areas) {
      lo = glm::min(lo, glm::vec2(area.x, area.y));
      hi = glm::max(hi, glm::vec2(area.x + area.w, area.y + area.h));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }

  // The elements that stay on screen while playing: the level label and the shown rows.
  std::vector<const Object*> PlayingElements() const {
    std::vector<const Object*> elements{&Level().levelText->object()};
    for (const auto& row : Level().requirementsPanel->children())
      if (row->Shown()) elements.push_back(row.get());
    return elements;
  }
  // The controls a finger presses while playing.
  std::vector<const Object*> PlayingControls() const {
    return {scene.Find("Canvas/HintButton"), scene.Find("Canvas/PauseButton")};
  }
};

TEST(InterfaceLayout, TheBoardAndPalettesFitEveryScreen) {
  for (int textSize : kTextSizes)
    for (glm::vec2 size : kScreens) {
      SCOPED_TRACE(Describe(size) + " text " + std::to_string(textSize));
      LaidOutScreen screen(10, size, textSize);
      for (const PixelRect& area : screen.BoardAreas()) EXPECT_TRUE(Inside(area, size));
    }
}

TEST(InterfaceLayout, LabelAndRequirementsFitAndStayOffTheBoard) {
  // Level index 48 shows all five requirement rows (at every text size), level 0 one.
  for (int textSize : kTextSizes)
    for (int level : {0, 48})
      for (glm::vec2 size : kScreens) {
        if (level == 0 && textSize != 100) continue;
        SCOPED_TRACE(Describe(size) + " level " + std::to_string(level) + " text " +
                     std::to_string(textSize));
        LaidOutScreen screen(level, size, textSize);
        const std::vector<const Object*> elements = screen.PlayingElements();
        ASSERT_EQ(elements.size(), level == 0 ? 2u : 6u);
        const std::vector<PixelRect> board = screen.BoardAreas();
        for (size_t a = 0; a < elements.size(); ++a) {
          const PixelRect rect = screen.RectOf(*elements[a]);
          EXPECT_TRUE(Inside(rect, size)) << elements[a]->name();
          for (const PixelRect& cell : board)
            EXPECT_FALSE(Overlap(rect, cell)) << elements[a]->name();
          for (size_t b = a + 1; b < elements.size(); ++b)
            EXPECT_FALSE(Overlap(rect, screen.RectOf(*elements[b])))
                << elements[a]->name() << " and " << elements[b]->name();
        }
      }
}

// On a landscape screen the scene is short and wide: the board and the palettes, as far as they
// reach up and down, fill most of the screen's height, from a 16:9 window to a 19.5:9 phone.
TEST(InterfaceLayout, InLandscapeTheBoardAndPalettesFillMostOfTheHeight) {
  for (glm::vec2 size : {glm::vec2(1920.0f, 1080.0f), glm::vec2(1688.0f, 780.0f)}) {
    SCOPED_TRACE(Describe(size));
    LaidOutScreen screen(10, size);
    float top = size.y;
    float bottom = 0.0f;
    for (const PixelRect& area : screen.BoardAreas()) {
      top = std::min(top, area.y);
      bottom = std::max(bottom, area.y + area.h);
    }
    EXPECT_GT((bottom - top) / size.y, 0.9f);
  }
}

TEST(InterfaceLayout, PortraitRowsRunAcrossAndLandscapeRowsDown) {
  for (glm::vec2 size : kScreens) {
    SCOPED_TRACE(Describe(size));
    LaidOutScreen screen(48, size);
    const std::vector<const Object*> elements = screen.PlayingElements();
    const PixelRect first = screen.RectOf(*elements[1]);
    const PixelRect second = screen.RectOf(*elements[2]);
    if (IsLandscape(size)) {
      EXPECT_NEAR(second.x, first.x, 0.5f);
      EXPECT_GT(second.y, first.y + first.h);
    } else {
      EXPECT_NEAR(second.y, first.y, 0.5f);
      EXPECT_GT(second.x, first.x + first.w);
    }
  }
}

TEST(InterfaceLayout, ALevelsRowsAreCentredWhateverTheirNumber) {
  // Portrait: the shown rows, however many, are centred across the screen.
  for (int level : {0, 48}) {
    SCOPED_TRACE(level);
    LaidOutScreen screen(level, kScreens[0]);
    const std::vector<const Object*> elements = screen.PlayingElements();
    const PixelRect left = screen.RectOf(*elements[1]);
    const PixelRect right = screen.RectOf(*elements.back());
    EXPECT_NEAR(left.x, kScreens[0].x - (right.x + right.w), 1.0f);
  }
}

TEST(InterfaceLayout, PanelsFitAndStandBesideTheBoardInLandscape) {
  for (glm::vec2 size : kScreens) {
    SCOPED_TRACE(Describe(size));
    LaidOutScreen screen(0, size);
    Object& tutorial = *screen.Tutorials().panel;
    ASSERT_TRUE(tutorial.Shown()) << "level index 0 opens its tutorial";
    Object& complete = *screen.Level().levelCompletePanel;
    complete.Show();
    screen.scene.Frame(kStep);
    std::vector<const Object*> panels{&tutorial, complete.Child("Card")};
    for (const char* part : {"Image", "Text", "Close"}) panels.push_back(tutorial.Child(part));
    for (const char* part : {"Title", "Time", "Next"}) panels.push_back(complete.Child(part));
    for (const Object* panel : panels) {
      const PixelRect rect = screen.RectOf(*panel);
      EXPECT_TRUE(Inside(rect, size)) << panel->name();
      if (!IsLandscape(size)) continue;
      for (const PixelRect& cell : screen.BoardAreas())
        EXPECT_FALSE(Overlap(rect, cell)) << panel->name();
    }
  }
}

// In landscape the palettes stand in a column right of the board, top to bottom in their order,
// and the board alone takes most of the screen's height on every shape; the least share is the
// one a screen's shape allows beside the interface column.
struct LandscapeCase {
  glm::vec2 size;
  float leastHeightShare;
};

TEST(InterfaceLayout, InLandscapeThePalettesStandInAColumnAndTheBoardFillsTheHeight) {
  const LandscapeCase cases[] = {{{1920.0f, 1080.0f}, 0.9f}, {{1280.0f, 720.0f}, 0.9f},
                                 {{844.0f, 390.0f}, 0.9f},   {{1688.0f, 780.0f}, 0.9f},
                                 {{1280.0f, 800.0f}, 0.9f},  {{1024.0f, 768.0f}, 0.85f}};
  for (const LandscapeCase& c : cases) {
    SCOPED_TRACE(Describe(c.size));
    LaidOutScreen screen(48, c.size);
    const PixelRect board = screen.BoardCells();
    EXPECT_GE(board.h / c.size.y, c.leastHeightShare);
    const std::vector<PixelRect> palettes = screen.PaletteAreas();
    for (size_t k = 0; k < palettes.size(); ++k) {
      EXPECT_GT(palettes[k].x, board.x + board.w) << k;
      if (k > 0) {
        EXPECT_GT(palettes[k].y, palettes[k - 1].y + palettes[k - 1].h) << k;
      }
    }
    // The column stands beside the board's middle, not above or below it.
    const PixelRect column = LaidOutScreen::Around(palettes);
    EXPECT_GT(column.y, board.y);
    EXPECT_LT(column.y + column.h, board.y + board.h);
  }
}

// Hint and Pause stay on screen at their touch size, clear of the board, the palettes, the label,
// the goals and each other, and neither open card covers them (the tutorial card would take
// their presses).
TEST(InterfaceLayout, HintAndPauseStayClearOnEveryScreen) {
  for (int textSize : kTextSizes)
    for (glm::vec2 size : kScreens) {
      SCOPED_TRACE(Describe(size) + " text " + std::to_string(textSize));
      LaidOutScreen screen(0, size, textSize);
      const Object& tutorial = *screen.Tutorials().panel;
      ASSERT_TRUE(tutorial.Shown());
      const float scale = tutorial.Get<UiRect>()->Scale(size);
      const float least = (IsLandscape(size) ? kLandscapeTouchSize : kPortraitTouchSize) * scale;
      std::vector<const Object*> others = screen.PlayingElements();
      others.push_back(&tutorial);
      others.push_back(screen.Level().levelCompletePanel->Child("Card"));
      const std::vector<const Object*> controls = screen.PlayingControls();
      for (size_t a = 0; a < controls.size(); ++a) {
        ASSERT_NE(controls[a], nullptr);
        const PixelRect rect = screen.RectOf(*controls[a]);
        EXPECT_TRUE(Inside(rect, size)) << controls[a]->name();
        EXPECT_GE(std::min(rect.w, rect.h), least - 0.5f) << controls[a]->name();
        for (const PixelRect& area : screen.BoardAreas())
          EXPECT_FALSE(Overlap(rect, area)) << controls[a]->name();
        for (const Object* other : others)
          EXPECT_FALSE(Overlap(rect, screen.RectOf(*other)))
              << controls[a]->name() << " and " << other->name();
        for (size_t b = a + 1; b < controls.size(); ++b)
          EXPECT_FALSE(Overlap(rect, screen.RectOf(*controls[b])));
      }
    }
}

// An open card leaves each of the label and the goal rows whole in view or hides it whole: no
// row peeks out from under a card's edge.
TEST(InterfaceLayout, OpenCardsCoverTheLabelAndGoalsWholeOrNotAtAll) {
  auto covers = [](const PixelRect& outer, const PixelRect& inner) {
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack &&
           inner.y + inner.h <= outer.y + outer.h + kSlack;
  };
  for (glm::vec2 size : kScreens) {
    SCOPED_TRACE(Describe(size));
    // Level index 0 opens its tutorial, 48 shows all five goal rows.
    for (int level : {0, 48}) {
      LaidOutScreen screen(level, size);
      std::vector<const Object*> cards{screen.Level().levelCompletePanel->Child("Card")};
      if (level == 0) cards.push_back(screen.Tutorials().panel.get());
      for (const Object* card : cards) {
        const PixelRect outer = screen.RectOf(*card);
        for (const Object* element : screen.PlayingElements()) {
          const PixelRect inner = screen.RectOf(*element);
          EXPECT_TRUE(!Overlap(outer, inner) || covers(outer, inner))
              << card->name() << " over " << element->name() << " of level " << level;
        }
      }
    }
  }
}

// Presses and releases the pointer over the middle of `object`.
void Tap(LaidOutScreen& screen, const Object& object) {
  const PixelRect rect = screen.RectOf(object);
  const glm::vec2 middle(rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f);
  screen.scene.PointerDown(middle);
  screen.scene.Frame(kStep);
  screen.scene.PointerUp(middle);
  screen.scene.Frame(kStep);
}

TEST(InterfaceLayout, ThePanelsControlsAnswerTapsOnEveryScreen) {
  for (glm::vec2 size : kScreens) {
    SCOPED_TRACE(Describe(size));
    LaidOutScreen screen(0, size);
    Object& tutorial = *screen.Tutorials().panel;
    ASSERT_TRUE(tutorial.Shown());
    Tap(screen, *tutorial.Child("Close"));
    EXPECT_FALSE(tutorial.Shown());

    // The next-level control reloads the game screen, which makes a new level controller.
    Ref<MainActivity> before = &screen.Level();
    screen.Level().levelCompletePanel->Show();
    screen.scene.Frame(kStep);
    Tap(screen, *screen.Level().levelCompletePanel->Child("Next"));
    screen.scene.Frame(kStep);
    EXPECT_FALSE(before);
    EXPECT_NE(screen.scene.FindSingle<MainActivity>(), nullptr);
  }
}

TEST(InterfaceLayout, TurningTheScreenMovesTheInterfaceAndTheCamera) {
  LaidOutScreen screen(48, kScreens[0]);
  const Object& label = screen.Level().levelText->object();
  const PixelRect portrait = screen.RectOf(label);
  const glm::vec3 portraitCamera = screen.scene.mainCamera()->object().WorldPosition();
  const glm::vec2 turned(kScreens[0].y, kScreens[0].x);
  screen.screen = turned;
  screen.scene.SetScreenSize(turned);
  screen.scene.Frame(kStep);
  const PixelRect landscape = screen.RectOf(label);
  // Centred at the top in portrait; in the column left of the board in landscape.
  EXPECT_NEAR(portrait.x + portrait.w * 0.5f, kScreens[0].x * 0.5f, 1.0f);
  EXPECT_LT(landscape.x + landscape.w, turned.x * 0.3f);
  EXPECT_NE(screen.scene.mainCamera()->object().WorldPosition(), portraitCamera);
  for (const PixelRect& area : screen.BoardAreas()) EXPECT_TRUE(Inside(area, turned));
}

}  // namespace
}  // namespace tl

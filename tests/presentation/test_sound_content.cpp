/*
 * Checks the game's sound clips as raw samples and the sound manager built from them. The clips
 * come from one shared set, which the tests read for length, loudness and clean endings.
 * BuildSoundManager then puts a manager and its sources into a scene, and the tests check that
 * they use the shared clips and that only the looping ambience starts by itself.
 */
#include "content/sound_content.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object.h"
#include "engine/scene.h"
#include "presentation/sound_manager.h"

namespace tl {
namespace {

// Every clip of the game, with whether it loops.
std::vector<std::pair<std::shared_ptr<const AudioClip>, bool>> AllClips(const SoundClips& clips) {
  // Single clips are listed by hand, so a new one is checked only once it is added here; the two
  // lists below are taken in whole.
  std::vector<std::pair<std::shared_ptr<const AudioClip>, bool>> all{
      {clips.pop, false},   {clips.powerUp, false},  {clips.lastPlace, false},
      {clips.fuse, false},  {clips.levelWin, false}, {clips.music, true},
      {clips.nature, true}, {clips.water, true}};
  for (const auto& clip : clips.waterPlops) all.emplace_back(clip, false);
  for (const auto& clip : clips.bursts) all.emplace_back(clip, false);
  return all;
}

TEST(SoundContent, EveryClipIsAudibleAndWithinFullScale) {
  const SoundClips& clips = GameSoundClips();
  EXPECT_GE(clips.waterPlops.size(), 1u);
  EXPECT_EQ(clips.bursts.size(), 3u);
  for (const auto& [clip, loops] : AllClips(clips)) {
    // This has to stop the test, since the next line already reads the clip's name.
    ASSERT_NE(clip, nullptr);
    SCOPED_TRACE(clip->name);
    EXPECT_GT(clip->Length(), 0.1f);
    EXPECT_LT(clip->Length(), loops ? 30.0f : 2.5f);
    float peak = 0.0f;
    float steepest = 0.0f;
    for (size_t n = 0; n < clip->samples.size(); ++n) {
      ASSERT_TRUE(std::isfinite(clip->samples[n]));
      peak = std::max(peak, std::abs(clip->samples[n]));
      // The largest step between neighbouring samples is the measure for the loop's seam below: a
      // clip that jumps by at most 0.1 inside may jump by 0.15 from its end to its start.
      if (n > 0) steepest = std::max(steepest, std::abs(clip->samples[n] - clip->samples[n - 1]));
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.3f);
    // A loop runs on from its last sample to its first without a click.
    if (loops)
      EXPECT_LE(std::abs(clip->samples.front() - clip->samples.back()), steepest * 1.5f);
    else
      EXPECT_LT(std::abs(clip->samples.back()), 0.01f);
  }
}

TEST(SoundContent, ScreensShareTheClipsMadeOnce) {
  const SoundClips& first = GameSoundClips();
  const SoundClips& again = GameSoundClips();
  EXPECT_EQ(&first, &again);
  // Two separate runs of the game each build their own manager from the same clips.
  Scene one;
  Scene two;
  auto* a = BuildSoundManager(one).Get<SoundManager>();
  auto* b = BuildSoundManager(two).Get<SoundManager>();
  // Clips are compared by pointer, so two equal clips built separately would fail here.
  EXPECT_EQ(a->islandPop, b->islandPop);
  EXPECT_EQ(a->musicSource->clip, b->musicSource->clip);
  EXPECT_EQ(a->islandPop, first.pop);
}

TEST(SoundContent, TheManagerHasItsOwnSourceAndEveryDedicatedOne) {
  Scene scene;
  Object& object = BuildSoundManager(scene);
  auto& manager = *object.Get<SoundManager>();
  EXPECT_TRUE(object.keepsOnReload());
  EXPECT_EQ(object.parent(), &scene.root());
  EXPECT_NE(object.Get<AudioSource>(), nullptr);
  EXPECT_NE(manager.islandPop, nullptr);
  EXPECT_FALSE(manager.waterPlops.empty());

  struct Case {
    // A reference to the manager's own field, so the table is valid only as long as the manager
    // is.
    const Ref<AudioSource>& source;
    bool ambience;
  };
  const Case cases[] = {{manager.musicSource, true},      {manager.natureSource, true},
                        {manager.waterSource, true},      {manager.powerUpSource, false},
                        {manager.lastPlaceSource, false}, {manager.levelWinSource, false},
                        {manager.fuseSource, false}};
  for (const auto& c : cases) {
    // An unset source ends the test here, before the lines below reach through it.
    ASSERT_TRUE(c.source);
    SCOPED_TRACE(c.source->object().name());
    EXPECT_TRUE(c.source->object().IsDescendantOf(object));
    EXPECT_NE(c.source->clip, nullptr);
    EXPECT_EQ(c.source->loop, c.ambience);
    EXPECT_EQ(c.source->playOnStart, c.ambience);
  }
  // Sources set to play on start are checked only after a frame has run.
  scene.Frame(0.1f);
  EXPECT_TRUE(manager.musicSource->IsPlaying());
  EXPECT_FALSE(manager.fuseSource->IsPlaying());
}

}  // namespace
}  // namespace tl

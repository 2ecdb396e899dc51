#include "content/sound_content.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object.h"
#include "engine/scene.h"
#include "presentation/sound_manager.h"

namespace tl {
namespace {

// A clip of the game with what it must be: whether it loops and the range of its length.
struct ClipCase {
  std::shared_ptr<const AudioClip> clip;
  bool loops;
  float shortest;
  float longest;
};

std::vector<ClipCase> AllClips(const SoundClips& clips) {
  std::vector<ClipCase> all{
      {clips.pop, false, 0.08f, 0.3f},
      {clips.powerUp, false, 0.3f, 1.2f},
      {clips.lastPlace, false, 0.6f, 2.0f},
      // Lit with the last-place chime, it has burnt out when the fanfare starts a second later.
      {clips.fuse, false, 0.4f, 1.0f},
      {clips.levelWin, false, 1.2f, 3.5f},
      {clips.music, true, 20.0f, 40.0f},
      {clips.nature, true, 5.0f, 20.0f},
      {clips.water, true, 5.0f, 20.0f},
  };
  for (const auto& clip : clips.waterPlops) all.push_back({clip, false, 0.08f, 0.4f});
  // A firework object lives five seconds; its bang is over well before.
  for (const auto& clip : clips.bursts) all.push_back({clip, false, 0.8f, 2.5f});
  return all;
}

// Roughness of the sound around sample `centre` (taken around the loop): the energy of the
// second difference over a short window. A click or a jump in slope shows up as a high value.
double Roughness(const std::vector<float>& x, size_t centre) {
  constexpr size_t kHalf = 32;
  const size_t n = x.size();
  double energy = 0.0;
  for (size_t k = 0; k < 2 * kHalf; ++k) {
    const size_t at = (centre + n - kHalf + k) % n;
    const double d = x[(at + n - 1) % n] - 2.0 * x[at] + x[(at + 1) % n];
    energy += d * d;
  }
  return energy;
}

// How rough the loop point of `x` is compared to the clip itself: the seam's roughness divided
// by the 99th percentile of the roughness of windows all along the clip. Below 1 the seam sounds
// like any other moment of the clip.
double SeamRoughness(const std::vector<float>& x) {
  std::vector<double> along;
  for (size_t centre = 64; centre + 64 < x.size(); centre += 64)
    along.push_back(Roughness(x, centre));
  std::sort(along.begin(), along.end());
  const double typical = along[along.size() * 99 / 100];
  return Roughness(x, 0) / std::max(typical, 1e-12);
}

TEST(SoundContent, EveryClipHasHeadroomNoOffsetAndAFittingLength) {
  const SoundClips& clips = GameSoundClips();
  EXPECT_EQ(clips.waterPlops.size(), 4u);
  EXPECT_EQ(clips.bursts.size(), 3u);
  for (const ClipCase& c : AllClips(clips)) {
    ASSERT_NE(c.clip, nullptr);
    SCOPED_TRACE(c.clip->name);
    const std::vector<float>& x = c.clip->samples;
    EXPECT_EQ(c.clip->channels, 1);
    EXPECT_GE(c.clip->Length(), c.shortest);
    EXPECT_LE(c.clip->Length(), c.longest);
    float peak = 0.0f;
    for (float sample : x) {
      ASSERT_TRUE(std::isfinite(sample));
      peak = std::max(peak, std::abs(sample));
    }
    EXPECT_LE(peak, 0.9f);  // below full scale, with room for sounds that overlap
    EXPECT_GT(peak, 0.3f);
    const double mean = std::accumulate(x.begin(), x.end(), 0.0) / static_cast<double>(x.size());
    EXPECT_LT(std::abs(mean), 1e-4);
  }
}

TEST(SoundContent, OneShotsFadeInAndOut) {
  for (const ClipCase& c : AllClips(GameSoundClips())) {
    if (c.loops) continue;
    SCOPED_TRACE(c.clip->name);
    const std::vector<float>& x = c.clip->samples;
    const float peak = std::abs(*std::max_element(
        x.begin(), x.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }));
    EXPECT_LT(std::abs(x.front()), 0.01f * peak);
    EXPECT_LT(std::abs(x.back()), 0.01f * peak);
    // The last five milliseconds are a quiet tail, not a sound cut off.
    const size_t tail = static_cast<size_t>(0.005f * static_cast<float>(c.clip->sampleRate));
    float tailPeak = 0.0f;
    for (size_t n = x.size() - tail; n < x.size(); ++n)
      tailPeak = std::max(tailPeak, std::abs(x[n]));
    EXPECT_LT(tailPeak, 0.1f * peak);
  }
}

TEST(SoundContent, LoopsRunOnFromTheirEndIntoTheirStartWithoutAClick) {
  for (const ClipCase& c : AllClips(GameSoundClips())) {
    if (!c.loops) continue;
    SCOPED_TRACE(c.clip->name);
    EXPECT_LT(SeamRoughness(c.clip->samples), 1.0);
  }
}

TEST(SoundContent, TheSeamMeasureHearsALoopCutShort) {
  // The music cut just after its loudest sample: the seam now jumps from there to the start.
  std::vector<float> cut = GameSoundClips().music->samples;
  const auto loudest = std::max_element(cut.begin(), cut.end(),
                                        [](float a, float b) { return std::abs(a) < std::abs(b); });
  cut.erase(loudest + 1, cut.end());
  ASSERT_GT(cut.size(), 10000u);
  EXPECT_GT(SeamRoughness(cut), 1.0);
}

TEST(SoundContent, WaterPlopsSoundDistinct) {
  const auto& plops = GameSoundClips().waterPlops;
  // The largest normalised correlation of two clips over shifts of up to 10 ms.
  auto likeness = [](const std::vector<float>& a, const std::vector<float>& b) {
    const double energy = std::inner_product(a.begin(), a.end(), a.begin(), 0.0) *
                          std::inner_product(b.begin(), b.end(), b.begin(), 0.0);
    double best = 0.0;
    const long shift = 220;
    for (long s = -shift; s <= shift; ++s) {
      double sum = 0.0;
      for (long n = 0; n < static_cast<long>(a.size()); ++n) {
        const long m = n + s;
        if (m >= 0 && m < static_cast<long>(b.size())) sum += a[n] * b[m];
      }
      best = std::max(best, std::abs(sum) / std::sqrt(energy));
    }
    return best;
  };
  for (size_t i = 0; i < plops.size(); ++i)
    for (size_t j = i + 1; j < plops.size(); ++j) {
      SCOPED_TRACE(plops[i]->name + " and " + plops[j]->name);
      EXPECT_LT(likeness(plops[i]->samples, plops[j]->samples), 0.8);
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
    const Ref<AudioSource>& source;
    bool ambience;
  };
  const Case cases[] = {{manager.musicSource, true},      {manager.natureSource, true},
                        {manager.waterSource, true},      {manager.powerUpSource, false},
                        {manager.lastPlaceSource, false}, {manager.levelWinSource, false},
                        {manager.fuseSource, false}};
  for (const auto& c : cases) {
    ASSERT_TRUE(c.source);
    SCOPED_TRACE(c.source->object().name());
    EXPECT_TRUE(c.source->object().IsDescendantOf(object));
    EXPECT_NE(c.source->clip, nullptr);
    EXPECT_EQ(c.source->loop, c.ambience);
    EXPECT_EQ(c.source->playOnStart, c.ambience);
  }
  scene.Frame(0.1f);
  EXPECT_TRUE(manager.musicSource->IsPlaying());
  EXPECT_FALSE(manager.fuseSource->IsPlaying());
}

}  // namespace
}  // namespace tl

/*
 * Steps a runtime over the null backend by hand to check timers, frames, posted tasks, sounds and
 * the choice of language. The cases move the clock with advance and run_frames, so the expected
 * counts are exact, and the backend records sound calls in be.sounds for them to read.
 */
#include <gtest/gtest.h>

#include "platform/null/null_backend.hpp"
#include "platform/runtime.hpp"

using namespace platform;

namespace {
struct clock_fixture : ::testing::Test {
  // Declared before rt, which is built on it, so the backend is created first and destroyed last.
  null_backend be;
  runtime rt{be, runtime_options{}};
};
}  // namespace

TEST_F(clock_fixture, ATimerTicksAtItsPeriodAndAHandlerThatStopsItIsCalledOnce) {
  auto t = rt.make_timer(1500, "timer15");
  int ticks = 0, other = 0;
  t->bind("move_orvilogo_1", [&] {
    ++ticks;
    t->stop();
    t->unbind("move_orvilogo_1");
  });
  t->bind("other", [&] { ++other; });
  t->start();
  // One millisecond short of the period, then the missing one: the tick falls at exactly 1500.
  rt.advance(1499);
  EXPECT_EQ(ticks, 0);
  rt.advance(1);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(other, 1);  // the tick still reaches the handlers bound beside it
  EXPECT_FALSE(t->running());
  rt.advance(10000);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(other, 1);
  EXPECT_EQ(t->handler_count(), 1u);
}

TEST_F(clock_fixture, ARepeatingTimerKeepsItsPeriodAndFramesRunThirtyASecond) {
  auto t = rt.make_timer(200);
  int ticks = 0;
  t->bind("k", [&] { ++ticks; });
  t->start();
  auto root = container::create("root");
  rt.set_root(root);
  int frames = 0;
  root->bind(event_kind::frame, "f", [&](const event&) { ++frames; });
  rt.advance(1000);
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(frames, 30);
  // This counts frames, not milliseconds: 30 + 35 = 65.
  rt.run_frames(35);
  EXPECT_EQ(frames, 65);
}

TEST_F(clock_fixture, APostedTaskNeverRunsInsideTheCallThatPostedIt) {
  bool ran = false;
  rt.post([&] { ran = true; });
  EXPECT_FALSE(ran);
  // A turn of zero length still runs posted tasks.
  rt.advance(0);
  EXPECT_TRUE(ran);
  // A task that posts another leaves it for a later turn.
  int order = 0, inner = -1;
  // The first run_tasks only queues the inner task, leaving inner at -1; the second runs it and
  // sets 1.
  rt.post([&] { rt.post([&] { inner = ++order; }); });
  rt.run_tasks();
  EXPECT_EQ(inner, -1);
  rt.run_tasks();
  EXPECT_EQ(inner, 1);
}

TEST_F(clock_fixture, TheFirstFrameRunsStartUpOnce) {
  int runs = 0;
  rt.on_first_frame([&] { ++runs; });
  rt.run_frames(3);
  EXPECT_EQ(runs, 1);
}

TEST_F(clock_fixture, SoundsPlayThroughTheirTransformAndAChannelThatPlayedNothingStopsQuietly) {
  rt.assets().add({"op_sound", asset_kind::music, 0, 0, 1, {}});
  rt.assets().add({"ok_sound", asset_kind::sound, 0, 0, 1, {}});
  sound_transform music{0.5};
  auto op = rt.make_sound("op_sound");
  auto quiet = std::make_shared<sound_channel>();
  quiet->stop();
  EXPECT_TRUE(be.sounds.empty());
  auto ch = op->play(0, 9999, music);
  music.volume = 0.2;  // taken when the sound starts: the playing one keeps 0.5
  ASSERT_EQ(be.sounds.size(), 1u);
  EXPECT_EQ(be.sounds[0].asset, "op_sound");
  EXPECT_EQ(be.sounds[0].loops, 9999);
  EXPECT_DOUBLE_EQ(be.sounds[0].volume, 0.5);
  ch->stop();
  // A second stop must send nothing: the record holds one play and one stop.
  ch->stop();
  ASSERT_EQ(be.sounds.size(), 2u);
  EXPECT_EQ(be.sounds[1].op, "stop");
  EXPECT_EQ(be.sounds[1].channel, be.sounds[0].channel);
  EXPECT_TRUE(be.playing().empty());
  EXPECT_THROW(rt.make_sound("missing"), unknown_asset);
}

TEST(Locale, PlatformLocalesMapToTheGamesLanguageCodes) {
  struct row { const char* locale; const char* code; };
  // Encoding and @ suffixes are dropped, the Hant script without a region gives zh-TW, and an
  // empty locale or C falls back to en.
  const row rows[] = {
      {"zh_TW", "zh-TW"}, {"zh-Hant-TW", "zh-TW"}, {"zh-Hant", "zh-TW"}, {"zh-CN", "zh"},
      {"ja_JP", "ja"},    {"ja", "ja"},            {"ja_JP.UTF-8", "ja"}, {"en-US", "en"},
      {"ko", "ko"},       {"", "en"},              {"C", "en"},           {"de_DE@euro", "de"},
  };
  for (const auto& r : rows) EXPECT_EQ(language_from_locale(r.locale), r.code) << r.locale;
}

TEST_F(clock_fixture, TheDeviceLanguageComesFromTheOptionElseTheLocale) {
  be.locale = "zh_TW.UTF-8";
  EXPECT_EQ(rt.device_language(), "zh-TW");
  null_backend be2;
  // The third option is the language; when set, it wins over the backend's locale.
  runtime rt2(be2, runtime_options{"", "", "ja"});
  EXPECT_EQ(rt2.device_language(), "ja");
}

// Input through SDL events: presses and releases reach the same handlers as
// in the null back end, at logical coordinates, in a window of 1600 x 960 and
// in a letterboxed one; touches, keys, typed text and the life cycle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/null/null_backend.hpp"
#include "platform/runtime.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/sdl/sdl_testing.hpp"

using namespace platform;
namespace st = platform::sdl_testing;

namespace {

const std::string fixture_data = std::string(QUELLMAR_TEST_FIXTURES) + "/sdl";

runtime_options fixture_options() {
  runtime_options o;
  o.data_dir = fixture_data;
  return o;
}

// Needs no display, graphics card or sound device: SDL's offscreen driver and software renderer
// stand in. Only the window's size varies; the stage keeps its logical 800 x 480.
sdl_options window(int w, int h) {
  sdl_options o;
  o.video_driver = "offscreen";
  o.window_width = w;
  o.window_height = h;
  o.audio = false;
  o.software_renderer = true;
  return o;
}

// A stage with an OK button and a full-screen touch area under it; every
// handler writes what it saw.
struct scene {
  std::shared_ptr<container> root = container::create("root");
  // One line per handler call, such as "ok press btn_ok_mc3 400,240": the bound node, the kind of
  // event, the target's name and the logical point cut to whole numbers. Tests compare whole logs,
  // so the order of calls counts too.
  std::vector<std::string> seen;
  explicit scene(runtime& rt) {
    rt.assets().load_file(fixture_data + "/assets/manifest.json");
    rt.set_root(root);
    auto area = rt.make_clip("touch_area");
    // Added before the button and so beneath it: a press at 400,240 is logged by the button alone,
    // while one clear of the button falls to this area.
    root->add_child(area);
    auto ok = rt.make_clip("ok_button", "btn_ok_mc3");
    ok->set_position(350, 224);
    root->add_child(ok);
    // The casts give both entries the same pair type, which a braced list needs.
    for (auto& [node, name] : {std::pair{std::static_pointer_cast<display_object>(area), "area"},
                               {std::static_pointer_cast<display_object>(ok), "ok"}})
      for (auto kind : {event_kind::press, event_kind::release, event_kind::tap}) {
        // A plain copy, since a lambda cannot capture a structured binding before C++20; the
        // handler then owns its name once the loop is over.
        const std::string who = name;
        // Holds the scene's address, so the scene must stay where it is for as long as events are
        // dispatched.
        node->bind(kind, "log", [this, who](const event& e) {
          seen.push_back(who + " " + event_kind_name(e.kind) + " " + e.target->name() + " " +
                         std::to_string(static_cast<int>(e.stage_x)) + "," + std::to_string(static_cast<int>(e.stage_y)));
        });
      }
    // Bound on the root, so it hears a release whichever node was hit; its line follows the node's
    // own release and tap.
    root->bind(event_kind::release_anywhere, "log", [this](const event& e) {
      seen.push_back("anywhere " + std::to_string(static_cast<int>(e.stage_x)) + "," +
                     std::to_string(static_cast<int>(e.stage_y)));
    });
  }
};

}  // namespace

TEST(SdlInput, APressAndReleaseReachTheSameHandlersAsInTheNullBackEnd) {
  null_backend nb;
  runtime nrt(nb, fixture_options());
  // The null back end's log serves as the expected value, so no handler order is written out here.
  scene expected(nrt);
  nrt.pointer_down(400, 240);
  nrt.pointer_up(400, 240);
  nrt.pointer_down(20, 30);
  nrt.pointer_up(20, 30);
  // Without this, two empty logs would compare equal and the test would prove nothing.
  ASSERT_FALSE(expected.seen.empty());

  sdl_backend be(window(1600, 960));
  int w = 0, h = 0;
  be.output_size(w, h);
  ASSERT_EQ(w, 1600);
  ASSERT_EQ(h, 960);
  // 1600 / 800 and 960 / 480 both give 2, so the window points below are the logical ones doubled:
  // 800,480 is 400,240 and 40,60 is 20,30.
  EXPECT_DOUBLE_EQ(be.device_scale(), 2.0);
  runtime rt(be, fixture_options());
  scene got(rt);
  be.attach(rt);
  st::push_mouse_button(be.window_id(), true, 800, 480);
  st::push_mouse_button(be.window_id(), false, 800, 480);
  st::push_mouse_button(be.window_id(), true, 40, 60);
  st::push_mouse_button(be.window_id(), false, 40, 60);
  // Pushed events only wait in SDL's queue; this call hands them, in order, to the attached
  // runtime.
  be.pump_events();
  EXPECT_EQ(got.seen, expected.seen);
}

TEST(SdlInput, WindowPointsBecomeLogicalPointsInEveryWindowShape) {
  struct row {
    int win_w, win_h;  // the window
    int x, y;          // a point of the window
    int lx, ly;        // the logical point it is
  };
  // The scale is the smaller of width / 800 and height / 480, and what is left over is split into
  // two equal bars. For 1600 x 1200 that is min(2, 2.5) = 2: the picture is 960 high, 240 rows
  // remain, and y 600 becomes (600 - 120) / 2 = 240.
  const row rows[] = {
      {1600, 960, 800, 480, 400, 240},  {1600, 960, 1598, 958, 799, 479},
      {800, 480, 123, 456, 123, 456},
      {1600, 1200, 800, 600, 400, 240},  // bars above and below: 120 each
      {1600, 1200, 0, 120, 0, 0},
      {2000, 960, 1000, 480, 400, 240},  // bars left and right: 200 each
      {2000, 960, 200, 0, 0, 0},
  };
  for (const auto& r : rows) {
    sdl_backend be(window(r.win_w, r.win_h));
    runtime rt(be, fixture_options());
    scene s(rt);
    be.attach(rt);
    st::push_mouse_button(be.window_id(), true, r.x, r.y);
    be.pump_events();
    ASSERT_FALSE(s.seen.empty()) << r.win_w << "x" << r.win_h;
    // Only a press was pushed, so the first line is that press. The leading space keeps a longer x
    // from matching by its last digits.
    EXPECT_NE(s.seen[0].find(" " + std::to_string(r.lx) + "," + std::to_string(r.ly)), std::string::npos)
        << r.win_w << "x" << r.win_h << " at " << r.x << "," << r.y << ": " << s.seen[0];
  }
}

TEST(SdlInput, AFingerActsAsThePointerAndMouseEventsMadeFromTouchesAreLeftOut) {
  sdl_backend be(window(1600, 960));
  runtime rt(be, fixture_options());
  scene s(rt);
  be.attach(rt);
  // Finger positions are fractions of the window: 0.5,0.5 is logical 400,240 whatever the window's
  // size in pixels.
  st::push_finger(be.window_id(), "down", 0.5, 0.5);
  st::push_finger(be.window_id(), "down", 0.1, 0.1, 2);  // a second finger is ignored
  st::push_finger(be.window_id(), "up", 0.1, 0.1, 2);
  st::push_finger(be.window_id(), "up", 0.5, 0.5);
  be.pump_events();
  const std::vector<std::string> want = {"ok press btn_ok_mc3 400,240", "ok release btn_ok_mc3 400,240",
                                         "ok tap btn_ok_mc3 400,240", "anywhere 400,240"};
  // The whole log is compared, so a line from the second finger, which would fall at 80,48, or a
  // repeated press would fail it.
  EXPECT_EQ(s.seen, want);
}

TEST(SdlInput, BackAndEnterKeysTypedTextAndBackspaceReachTheGame) {
  sdl_backend be(window(800, 480));
  runtime rt(be, fixture_options());
  scene s(rt);
  be.attach(rt);
  std::vector<int> keys;
  rt.on_key_down([&](int k) { keys.push_back(k); });
  for (const char* k : {"escape", "ac_back", "return", "kp_enter", "a"}) st::push_key(be.window_id(), k);
  be.pump_events();
  // Five keys give four entries: escape and ac_back both mean back, both Enter keys mean enter,
  // and the letter is not reported as a key.
  EXPECT_EQ(keys, (std::vector<int>{key_back, key_back, key_enter, key_enter}));

  auto input = text_field::create("rename_input");
  input->set_input(true);
  input->set_size(180, 35);
  s.root->add_child(input);
  int changes = 0;
  input->bind(event_kind::change, "count", [&](const event&) { ++changes; });
  // Pumped before the check so that the back end has had its chance to react: an input field on
  // the stage without the focus must not start typing.
  be.pump_events();
  EXPECT_FALSE(be.text_input_active());
  rt.focus(input);
  be.pump_events();
  EXPECT_TRUE(be.text_input_active());
  st::push_text(be.window_id(), "魔王");
  st::push_text(be.window_id(), "x");
  st::push_key(be.window_id(), "backspace");
  st::push_key(be.window_id(), "backspace");
  be.pump_events();
  EXPECT_EQ(input->text(), "魔");
  // Each edit counts once: "魔王", "魔王x", "魔王", "魔". A backspace takes a whole character, not a
  // byte.
  EXPECT_EQ(changes, 4);
  input->remove_from_parent();  // off the screen: no more typing
  be.pump_events();
  EXPECT_FALSE(be.text_input_active());
}

TEST(SdlInput, FocusAndAppEventsActivateAndDeactivateOnceEachAndClosingQuits) {
  sdl_backend be(window(800, 480));
  runtime rt(be, fixture_options());
  scene s(rt);
  be.attach(rt);
  std::vector<std::string> life;
  rt.on_activate([&] { life.push_back("activate"); });
  rt.on_deactivate([&] { life.push_back("deactivate"); });
  for (const char* e : {"focus_lost", "focus_lost", "focus_gained", "background", "focus_lost", "foreground",
                        "focus_gained"})
    st::push_event(be.window_id(), e);
  be.pump_events();
  // Only a change of state is told. The second focus_lost is silent; background deactivates, so
  // the focus_lost after it is silent too; foreground activates, which leaves the last
  // focus_gained nothing to do.
  EXPECT_EQ(life, (std::vector<std::string>{"deactivate", "activate", "deactivate", "activate"}));
  EXPECT_FALSE(be.exit_requested());
  st::push_event(be.window_id(), "close");
  be.pump_events();
  EXPECT_TRUE(be.exit_requested());

  // A fresh back end, because the first already asks to exit. It has no runtime attached: quitting
  // does not depend on one.
  sdl_backend be2(window(800, 480));
  st::push_event(be2.window_id(), "quit");
  be2.pump_events();
  EXPECT_TRUE(be2.exit_requested());
}

TEST(SdlDevice, KeepAwakeWebAddressesAndLocale) {
  sdl_options o;
  o.headless = true;
  sdl_backend be(o);
  runtime rt(be, fixture_options());
  rt.keep_awake(true);
  EXPECT_TRUE(be.screen_saver_off());
  rt.keep_awake(false);
  EXPECT_FALSE(be.screen_saver_off());
  rt.open_url("https://example.com/quellmar");  // headless: noted, never opened
  EXPECT_EQ(be.opened_urls(), (std::vector<std::string>{"https://example.com/quellmar"}));
  // Whatever the system says, the game's language code comes out of it.
  const std::string lang = language_from_locale(be.preferred_locale());
  EXPECT_FALSE(lang.empty());
}

// A name that takes touches only where drawn measures its text with the fonts
// that draw it while the SDL back end is attached, and with the estimate after.
TEST(SdlInput, TextIsMeasuredWithTheDrawingFontsWhileTheBackEndIsAttached) {
  text_format f;
  f.size = 24;
  f.bold = true;
  // Taken before any back end is attached, as the value measure_text must return to once the block
  // below has ended.
  const double estimate = estimate_text_width("Lisboa", f);
  {
    sdl_backend be(window(800, 480));
    runtime rt(be, fixture_options());
    be.attach(rt);
    const double measured = measure_text("Lisboa", f);
    // Loose bounds, six letters at size 24 giving 24 to 144, so the test does not depend on which
    // face is installed.
    EXPECT_GT(measured, 24);
    EXPECT_LT(measured, 6 * 24);
    EXPECT_GT(measure_text("Lisboa Lisboa", f), measured);
  }
  // Exact equality is right here: the same estimate is worked out again from the same input.
  EXPECT_EQ(measure_text("Lisboa", f), estimate);
}

TEST(SdlInput, ACompositionShowsBesideTheTextUntilItIsCommittedAndItsEnterConfirmsNothing) {
  sdl_backend be(window(800, 480));
  runtime rt(be, fixture_options());
  scene s(rt);
  be.attach(rt);
  auto input = text_field::create("rename_input");
  input->set_input(true);
  input->set_size(180, 35);
  input->set_text("Ki");
  s.root->add_child(input);
  std::vector<int> field_keys;
  input->bind(event_kind::key_down, "keys", [&](const event& e) { field_keys.push_back(e.key); });
  rt.focus(input);
  // Lets the back end take note of the new focus before any composition arrives.
  be.pump_events();

  st::push_editing(be.window_id(), "まお", false);
  be.pump_events();
  EXPECT_EQ(input->composition(), "まお");
  EXPECT_EQ(input->text(), "Ki");
  // A long composition (over the 32 bytes of an event) arrives whole.
  const std::string long_kana = "まおうさまのしもべのなまえ";  // 13 characters, 39 bytes
  st::push_editing(be.window_id(), long_kana, true);
  st::push_key(be.window_id(), "return");     // the input method's own Enter
  st::push_key(be.window_id(), "backspace");  // and its own backspace
  // All three events go through in one pump, so the keys are judged against the composition that
  // came just before them.
  be.pump_events();
  EXPECT_EQ(input->composition(), long_kana);
  // Had the backspace reached the field, this would be "K".
  EXPECT_EQ(input->text(), "Ki");
  EXPECT_TRUE(field_keys.empty());

  // Committing does two things at once: it ends the composition and adds the text after "Ki".
  st::push_text(be.window_id(), "魔王");
  be.pump_events();
  EXPECT_EQ(input->composition(), "");
  EXPECT_EQ(input->text(), "Ki魔王");
  st::push_key(be.window_id(), "return");
  be.pump_events();
  // The same key now reaches the field, exactly once: the Enter pressed while composing was
  // dropped, not held back for later.
  EXPECT_EQ(field_keys, std::vector<int>{key_enter});
}

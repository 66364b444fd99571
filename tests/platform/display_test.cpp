#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/display.hpp"
#include "platform/null/null_backend.hpp"
#include "platform/runtime.hpp"

using namespace platform;

namespace {

struct stage_fixture : ::testing::Test {
  null_backend be;
  runtime rt{be, runtime_options{}};
  std::shared_ptr<container> root = container::create("root");
  void SetUp() override {
    rt.assets().add({"box", asset_kind::picture, 100, 50, 1, {}});
    rt.assets().add({"cover", asset_kind::picture, 800, 480, 1, {{"style", "cover"}}});
    rt.set_root(root);
  }
};

}  // namespace

TEST_F(stage_fixture, AddingANodeThatIsElsewhereMovesItToTheTopOfItsNewParent) {
  auto a = container::create("a"), b = container::create("b");
  root->add_child(a);
  root->add_child(b);
  auto n = rt.make_clip("box", "n");
  auto other = rt.make_clip("box", "other");
  a->add_child(n);
  b->add_child(other);
  b->add_child(n);
  EXPECT_EQ(n->parent(), b.get());
  EXPECT_EQ(a->num_children(), 0u);
  ASSERT_EQ(b->num_children(), 2u);
  EXPECT_EQ(b->children().back(), n);
  // Adding it again to the same parent moves it to the top as well.
  b->add_child(other);
  EXPECT_EQ(b->children().back(), other);
  EXPECT_EQ(b->num_children(), 2u);
  // A container cannot go inside its own child.
  a->add_child(b);
  b->add_child(root);
  EXPECT_EQ(root->parent(), nullptr);
}

TEST_F(stage_fixture, ATapReachesOnlyTheTopmostNodeAndAnInvisibleCoverBlocksWhatLiesUnder) {
  auto lower = rt.make_clip("box", "lower");
  auto upper = rt.make_clip("box", "upper");
  upper->set_position(50, 0);
  root->add_child(lower);
  root->add_child(upper);
  std::vector<std::string> hits;
  auto record = [&](const event& e) { hits.push_back(e.current->name() + "<" + e.target->name()); };
  lower->bind(event_kind::tap, "t", record);
  upper->bind(event_kind::tap, "t", record);
  root->bind(event_kind::tap, "t", record);

  rt.pointer_down(75, 25);
  rt.pointer_up(75, 25);
  EXPECT_EQ(hits, (std::vector<std::string>{"upper<upper", "root<upper"}));

  hits.clear();
  rt.pointer_down(25, 25);
  rt.pointer_up(25, 25);
  EXPECT_EQ(hits, (std::vector<std::string>{"lower<lower", "root<lower"}));

  // A cover that draws nothing (alpha 0) still takes the touch.
  auto cover = rt.make_clip("cover", "cover");
  cover->set_alpha(0);
  root->add_child(cover);
  hits.clear();
  rt.pointer_down(25, 25);
  rt.pointer_up(25, 25);
  EXPECT_EQ(hits, (std::vector<std::string>{"root<cover"}));

  // A node that is not visible takes nothing.
  cover->set_visible(false);
  hits.clear();
  rt.pointer_down(25, 25);
  rt.pointer_up(25, 25);
  EXPECT_EQ(hits, (std::vector<std::string>{"lower<lower", "root<lower"}));

  // Press on one node and release on another is no tap.
  hits.clear();
  rt.pointer_down(25, 25);
  rt.pointer_up(75, 25);
  EXPECT_TRUE(hits.empty());
}

// The release lands on the node the press found unless something changed in
// between: whatever the press's handler changes about where touches land, the
// release is over what lies there now, and a tap needs both on one node.
TEST_F(stage_fixture, AReleaseAfterAPressThatChangedTheTreeLandsOnWhatLiesThereNow) {
  struct change {
    const char* what;
    std::function<void(display_object& top, container& root, std::shared_ptr<display_object>& keep)> make;
  };
  const std::vector<change> changes = {
      {"nothing", [](display_object&, container&, std::shared_ptr<display_object>&) {}},
      {"touches off", [](display_object& top, container&, auto&) { top.set_mouse_enabled(false); }},
      {"hidden", [](display_object& top, container&, auto&) { top.set_visible(false); }},
      {"moved away", [](display_object& top, container&, auto&) { top.set_x(300); }},
      {"taken off", [](display_object& top, container&, auto&) { top.remove_from_parent(); }},
      {"masked off", [](display_object& top, container& root, auto& keep) {
         auto m = clip::create_from("box", 10, 10, 1, "mask");
         m->set_position(500, 400);
         root.add_child(m);
         top.set_mask(m);
         keep = m;
       }},
      {"its mask gone", [](display_object& top, container&, auto& keep) {
         keep.reset();  // the mask that kept the touch off `under` went with the last hold on it
         (void)top;
       }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    root->remove_all_children();
    auto under = rt.make_clip("box", "under");
    auto top = rt.make_clip("box", "top");
    root->add_child(rt.make_clip("cover", "floor"));  // takes every touch the others let through
    root->add_child(under);
    root->add_child(top);
    std::shared_ptr<display_object> keep;
    const bool mask_case = std::string(c.what) == "its mask gone";
    if (mask_case) {
      // `top` is out of the way; `under` is masked off at the point until its mask goes.
      top->set_x(300);
      auto m = clip::create_from("box", 10, 10, 1, "mask");
      m->set_position(500, 400);
      under->set_mask(m);
      keep = m;  // held, but in no tree
    }
    std::vector<std::string> heard;
    for (const auto& n : {under, top})
      for (event_kind k : {event_kind::press, event_kind::release, event_kind::tap})
        n->bind(k, "log", [&heard, k, n = n.get()](const event&) { heard.push_back(std::string(event_kind_name(k)) + " " + n->name()); });
    root->bind(event_kind::press, "change", [&](const event&) { c.make(mask_case ? *under : *top, *root, keep); });
    rt.pointer_down(20, 20);
    rt.pointer_up(20, 20);
    using log = std::vector<std::string>;
    if (std::string(c.what) == "nothing") EXPECT_EQ(heard, (log{"press top", "release top", "tap top"}));
    else if (mask_case) EXPECT_EQ(heard, (log{"release under"}));
    else EXPECT_EQ(heard, (log{"press top", "release under"}));
    root->unbind(event_kind::press, "change");
  }
}

TEST_F(stage_fixture, BindingAKeyTwiceCallsTheHandlerOnceAndUnbindingIsByKey) {
  auto b = rt.make_clip("box", "b");
  root->add_child(b);
  int calls = 0, released_anywhere = 0;
  b->bind(event_kind::tap, "wmap_act", [&](const event&) { ++calls; });
  b->bind(event_kind::tap, "wmap_act", [&](const event&) { ++calls; });
  root->bind(event_kind::release_anywhere, "stop", [&](const event&) { ++released_anywhere; });
  rt.pointer_down(10, 10);
  rt.pointer_up(10, 10);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(released_anywhere, 1);
  // A release over nothing at all still reaches the release-anywhere handler.
  rt.pointer_down(500, 400);
  rt.pointer_up(500, 400);
  EXPECT_EQ(released_anywhere, 2);
  b->unbind(event_kind::tap, "wmap_act");
  rt.pointer_down(10, 10);
  rt.pointer_up(10, 10);
  EXPECT_EQ(calls, 1);
}

// Frame and release-anywhere handlers are found without walking the tree: the
// ones that run are those of nodes in the stage's tree, in the tree's order
// (a parent before its children, children in their order), each once.
TEST_F(stage_fixture, EveryFrameAndReleaseAnywhereListenerOnTheStageRunsOnceInTheTreesOrder) {
  auto a = container::create("a"), b = container::create("b");
  auto a1 = rt.make_clip("box", "a1"), a2 = rt.make_clip("box", "a2");
  root->add_child(a);
  root->add_child(b);
  a->add_child(a1);
  a->add_child(a2);
  auto away = rt.make_clip("box", "away");  // in no tree at all
  auto gone = rt.make_clip("box", "gone");
  b->add_child(gone);
  for (event_kind kind : {event_kind::release_anywhere, event_kind::frame}) {
    SCOPED_TRACE(event_kind_name(kind));
    std::vector<std::string> heard;
    auto listen = [&](const std::shared_ptr<display_object>& n, const std::string& key) {
      n->bind(kind, key, [&heard, n = n.get(), key](const event&) { heard.push_back(n->name() + ":" + key); });
    };
    // Bound in an order unlike the tree's, one node twice under two keys and one key bound twice.
    listen(b, "b");
    listen(a2, "a2");
    listen(away, "away");
    listen(a1, "a1");
    listen(root, "root");
    listen(a1, "a1 again");
    listen(a2, "a2");
    listen(gone, "gone");
    auto once = [&] {
      heard.clear();
      if (kind == event_kind::frame) {
        rt.run_frames(1);
      } else {
        rt.pointer_down(700, 400);
        rt.pointer_up(700, 400);
      }
      return heard;
    };
    using names = std::vector<std::string>;
    EXPECT_EQ(once(), (names{"root:root", "a1:a1", "a1:a1 again", "a2:a2", "b:b", "gone:gone"}));
    // Moved: a2 now stands after b; a node dropped or unbound is heard no more.
    root->add_child(a2);
    gone->remove_from_parent();
    gone.reset();
    a1->unbind(kind, "a1");
    EXPECT_EQ(once(), (names{"root:root", "a1:a1 again", "b:b", "a2:a2"}));
    // A whole branch off the stage takes its listeners with it; back, they are heard again.
    a->remove_from_parent();
    EXPECT_EQ(once(), (names{"root:root", "b:b", "a2:a2"}));
    root->add_child_at(a, 0);
    away->unbind(kind, "away");
    root->add_child(away);
    EXPECT_EQ(once(), (names{"root:root", "a1:a1 again", "b:b", "a2:a2"}));
    for (const auto& n : std::vector<std::shared_ptr<display_object>>{root, a1, a2, b}) {
      n->unbind(kind, n->name());
      n->unbind(kind, "a1 again");
    }
    EXPECT_TRUE(once().empty());
    a->add_child(a1);
    a->add_child(a2);
    away->remove_from_parent();
    gone = rt.make_clip("box", "gone");
    b->add_child(gone);
  }
}

TEST_F(stage_fixture, TheLiveBindingsOfAKindCountEveryNodeShownOrNotUntilUnboundOrGone) {
  const std::size_t taps = display_object::live_bindings(event_kind::tap);
  const std::size_t frames = display_object::live_bindings(event_kind::frame);
  auto shown = rt.make_clip("box", "shown");
  root->add_child(shown);
  auto off_stage = rt.make_clip("box", "off_stage");
  shown->bind(event_kind::tap, "a", [](const event&) {});
  shown->bind(event_kind::tap, "a", [](const event&) {});  // the same key again: still one
  shown->bind(event_kind::tap, "b", [](const event&) {});
  off_stage->bind(event_kind::tap, "a", [](const event&) {});
  off_stage->bind(event_kind::frame, "tick", [](const event&) {});
  EXPECT_EQ(display_object::live_bindings(event_kind::tap), taps + 3);
  EXPECT_EQ(display_object::live_bindings(event_kind::frame), frames + 1);
  shown->unbind(event_kind::tap, "b");
  shown->unbind(event_kind::tap, "none");
  EXPECT_EQ(display_object::live_bindings(event_kind::tap), taps + 2);
  // A node that goes takes its bindings with it.
  off_stage.reset();
  EXPECT_EQ(display_object::live_bindings(event_kind::tap), taps + 1);
  EXPECT_EQ(display_object::live_bindings(event_kind::frame), frames);
}

TEST_F(stage_fixture, CountedBindingKeysNameWhatIsStillBoundAndForgetWhatIsGone) {
  display_object::count_binding_keys(true);
  auto a = rt.make_clip("box", "a");
  auto b = rt.make_clip("box", "b");
  a->bind(event_kind::tap, "get_message_num", [](const event&) {});
  a->bind(event_kind::tap, "get_message_num", [](const event&) {});
  b->bind(event_kind::tap, "get_message_num", [](const event&) {});
  b->bind(event_kind::press, "movemap", [](const event&) {});
  using counts = std::map<std::string, std::size_t>;
  EXPECT_EQ(display_object::live_binding_keys(), (counts{{"press:movemap", 1}, {"tap:get_message_num", 2}}));
  b->unbind(event_kind::press, "movemap");
  a.reset();
  EXPECT_EQ(display_object::live_binding_keys(), (counts{{"tap:get_message_num", 1}}));
  // Once the counting stops nothing is counted, and a binding that goes then is no fault.
  display_object::count_binding_keys(false);
  EXPECT_TRUE(display_object::live_binding_keys().empty());
  b.reset();
  EXPECT_TRUE(display_object::live_binding_keys().empty());
}

TEST_F(stage_fixture, AHandlerMayRemoveItsNodeAndUnbindItselfDuringDispatch) {
  auto b = rt.make_clip("box", "b");
  root->add_child(b);
  int calls = 0;
  b->bind(event_kind::press, "one", [&](const event&) {
    ++calls;
    b->unbind(event_kind::press, "two");
    b->remove_from_parent();
  });
  b->bind(event_kind::press, "two", [&](const event&) { ++calls; });
  rt.pointer_down(10, 10);
  rt.pointer_up(10, 10);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(b->parent(), nullptr);
}

TEST_F(stage_fixture, DraggingKeepsTheNodeWithinANormalisedRectangle) {
  auto layer = container::create("sp_a1");
  auto pic = rt.make_clip("box", "pic");
  layer->add_child(pic);
  root->add_child(layer);
  const rect bound{4356, 1790, -7199, -2821};
  struct step { double to_x, to_y, want_x, want_y; };
  const step steps[] = {
      {100, 100, 90, 90},         // follows the pointer from where it was taken
      {9000, 9000, 4356, 1790},   // right and down stop at the corner
      {-9000, -9000, -2843, -1031},  // left and up stop at the far corner
      {200, -5000, 190, -1031},
  };
  rt.pointer_down(10, 10);
  rt.start_drag(layer, bound);
  for (const auto& s : steps) {
    rt.pointer_move(s.to_x, s.to_y);
    EXPECT_DOUBLE_EQ(layer->x(), s.want_x) << s.to_x;
    EXPECT_DOUBLE_EQ(layer->y(), s.want_y) << s.to_y;
  }
  rt.stop_drag();
  rt.pointer_move(0, 0);
  EXPECT_DOUBLE_EQ(layer->x(), 190);
}

TEST_F(stage_fixture, AClipFromANameTheManifestLacksIsAnError) {
  EXPECT_THROW(rt.make_clip("no_such_picture"), unknown_asset);
  auto c = rt.make_clip("box");
  EXPECT_EQ(c->name(), "box");
  EXPECT_EQ(c->width(), 100);
  EXPECT_TRUE(clip::create_empty("x")->asset().empty());
}

TEST_F(stage_fixture, TheTreeDumpNamesKindsPositionsTextsAssetsAndEvents) {
  auto c = rt.make_clip("box", "button");
  c->set_position(190, 280);
  c->bind(event_kind::tap, "load_game", [](const event&) {});
  auto t = text_field::create("version_text");
  t->set_text("1.56");
  root->add_child(c);
  root->add_child(t);
  const auto j = root->dump();
  ASSERT_EQ(j["children"].size(), 2u);
  EXPECT_EQ(j["children"][0]["asset"], "box");
  EXPECT_EQ(j["children"][0]["x"], 190);
  EXPECT_EQ(j["children"][0]["events"][0], "tap:load_game");
  EXPECT_EQ(j["children"][1]["kind"], "text");
  EXPECT_EQ(j["children"][1]["text"], "1.56");
}

TEST_F(stage_fixture, ChangesBumpTheDisplayGenerationAndReadsDoNot) {
  auto c = rt.make_clip("box");
  root->add_child(c);
  auto g = display_generation();
  (void)c->x();
  (void)root->dump();
  c->set_x(0);  // no change
  EXPECT_EQ(display_generation(), g);
  c->set_x(5);
  EXPECT_GT(display_generation(), g);
}

TEST_F(stage_fixture, AClipStandsAtItsRegistrationPointForDrawingAndTouches) {
  rt.assets().load_json(nlohmann::json::parse(
      R"({"assets": {"icon": {"kind": "picture", "width": 30, "height": 30, "origin": [15, 20]}}})"));
  auto icon = rt.make_clip("icon", "po[000]");
  icon->set_position(400, 240);
  root->add_child(icon);
  platform::rect b;
  ASSERT_TRUE(icon->bounds_in_parent(b));
  EXPECT_DOUBLE_EQ(b.x, 385);
  EXPECT_DOUBLE_EQ(b.y, 220);
  EXPECT_EQ(hit_test(root, 386, 221), icon);
  EXPECT_EQ(hit_test(root, 420, 245), nullptr);
}

TEST_F(stage_fixture, AMaskedNodeTakesTouchesOnlyInsideItsMasksRectangleAndTheMaskTakesNone) {
  // A bar in a box, masked by a clip that stands in another box and moves.
  auto holder = container::create("holder");
  holder->set_position(100, 100);
  auto bar = rt.make_clip("box", "bar");  // 100 x 50 at stage (100, 100)
  holder->add_child(bar);
  auto under = rt.make_clip("cover", "under");
  root->add_child(under);
  root->add_child(holder);
  auto mask_box = container::create("mask_box");
  mask_box->set_position(50, 100);
  auto m = rt.make_clip("box", "bar_mask");
  mask_box->add_child(m);
  root->add_child(mask_box);
  bar->set_mask(m);

  struct probe {
    double mask_x;  // the mask's x in its box
    double sx, sy;
    const char* hit;
  };
  const probe probes[] = {
      {50, 110, 110, "bar"},    // mask over the whole bar
      {50, 190, 140, "bar"},
      {100, 140, 110, "under"},  // mask moved half off: the bar's left half is cut away
      {100, 160, 110, "bar"},
      {200, 190, 110, "under"},  // mask wholly off the bar
  };
  for (const auto& p : probes) {
    m->set_x(p.mask_x);
    auto h = hit_test(root, p.sx, p.sy);
    ASSERT_TRUE(h) << p.mask_x;
    EXPECT_EQ(h->name(), p.hit) << "mask at " << p.mask_x << ", touch at " << p.sx;
  }
  // The mask itself, even where nothing lies over it, takes no touch.
  m->set_x(300);
  EXPECT_EQ(hit_test(root, 360, 120)->name(), "under");
  // Taking the mask off lets the whole bar answer again; a mask that has gone masks nothing.
  bar->set_mask(nullptr);
  EXPECT_FALSE(m->is_mask());
  EXPECT_EQ(hit_test(root, 110, 110)->name(), "bar");
  bar->set_mask(m);
  mask_box->remove_all_children();
  m.reset();
  EXPECT_EQ(hit_test(root, 110, 110)->name(), "bar");
  rect r;
  EXPECT_FALSE(bar->mask_on_stage(r));
}

TEST_F(stage_fixture, TheDumpNamesAMaskedNodesMaskAndMarksTheMask) {
  auto bar = rt.make_clip("box", "bar");
  auto m = rt.make_clip("box", "bar_mask");
  root->add_child(bar);
  root->add_child(m);
  const auto g = display_generation();
  bar->set_mask(m);
  EXPECT_GT(display_generation(), g);
  const auto j = root->dump();
  EXPECT_EQ(j["children"][0]["mask"], "bar_mask");
  EXPECT_FALSE(j["children"][0].contains("is_mask"));
  EXPECT_EQ(j["children"][1]["is_mask"], true);
  EXPECT_FALSE(j["children"][1].contains("mask"));
}

TEST(TextFieldShrink, ALineWiderThanItsBoxIsDrawnAtTheLargestWholeSizeThatFitsAndNeverBelowItsFloor) {
  auto f = text_field::create("cell");
  text_format fmt;
  fmt.size = 24;
  f->set_format(fmt);
  f->set_size(100, 33);  // 96 inside the gutters, less 0.15 of the size for the ink's overhang
  // Ten Latin characters are estimated at 0.55 of the size each: 132 at 24, 88 at 16.
  f->set_text("ABCDEFGHIJ");
  EXPECT_EQ(f->drawn_size(), 24);  // a field that does not shrink keeps its size
  f->set_shrink_to_width(12);
  EXPECT_EQ(f->drawn_size(), 16);
  EXPECT_EQ(f->drawn_offset_y(), 4);
  f->set_text("ABCDE");
  EXPECT_EQ(f->drawn_size(), 24);
  EXPECT_EQ(f->drawn_offset_y(), 0);
  f->set_text("ABCDEFGHIJABCDEFGHIJ");
  EXPECT_EQ(f->drawn_size(), 12);  // the floor holds; the rest is cut or runs on
  // The back end's measure decides where one is installed.
  set_text_measure([](const std::string& s, const text_format& tf) { return s.size() * tf.size * 0.25; });
  EXPECT_EQ(f->drawn_size(), 18);  // 20 characters at 0.25: 120 at 24, 90 at 18 (room 93.3)
  set_text_measure({});
}

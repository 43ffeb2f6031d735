// The view's calls kept and drawn as the frame ends: a frame making the last
// frame's calls again draws nothing, and every frame, changed or not, reads
// pixel for pixel as the same calls drawn at once on an image that keeps
// nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/draw/gfx.h"

namespace {

using namespace platform;

// What one frame may vary, each a way a quiet screen stops being quiet.
struct Look {
  Color background = Color::hex(0x223344);
  double badge_x = 40;       // a plain picture
  double turned_angle = 30;  // a turned one, prepared once drawn again
  bool banner = true;        // a rectangle with text over it
  std::string text = "Dog Food: 65/65";
  Color bar = Color::hex(0xFFFF00);
  Color glow = Color::hex(0x80C0FF);  // what the layer holds
};

// One image and what it draws from.
struct Screen {
  std::unique_ptr<Gfx> gfx = Gfx::create_headless();
  const Sprite* badge = nullptr;
  const Font* font = nullptr;
  Layer* layer = nullptr;
  bool layer_drawn = false;
  Color layer_glow;

  explicit Screen(bool keep) {
    std::vector<std::uint32_t> pixels(40 * 30);
    for (std::size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = (i % 7 == 0 ? 0x40000000u : 0xFF000000u) | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    badge = gfx->sprite_from_pixels("badge", 40, 30, 1, pixels.data(), 20, 15);
    font = gfx->load_font("Lato", "Bold", 30);
    layer = gfx->layer_create(200, 120);
    gfx->keep_view_calls(keep);
  }

  // A frame as the loop makes one: a clear, the room's drawing, the end.
  void frame(const Look& look, const std::function<void(Gfx&)>& also = {}) {
    Gfx& g = *gfx;
    g.reset_target();
    g.clear(look.background);
    g.set_alpha(1);
    g.set_blend(Blend::normal);
    g.draw_sprite(badge, 0, look.badge_x, 60);
    g.draw_sprite_ext(badge, 0, 300, 200, 1.5, 1.5, look.turned_angle, Color::hex(0xFFC080), 0.8);
    g.set_color(look.bar);
    g.draw_rectangle(0, 400, 500, 407, false);
    g.draw_line(10, 450, 700, 470, 3);
    g.set_color(Color::hex(0xFF0000));
    g.draw_circle(600, 120, 40, false);
    g.draw_triangle(100, 600, 180, 640, 120, 700, true);
    g.draw_ellipse_color(400, 600, 560, 680, c_white, Color::hex(0x004080), false);
    g.draw_sprite_part_ext(badge, 0, 5, 5, 20, 10, 650, 700, 2, 2, c_white, 0.5);
    if (look.banner) {
      g.set_alpha(0.7);
      g.set_color(c_black);
      g.draw_rectangle(0, 800, 767, 900, false);
      g.set_alpha(1);
      g.set_color(c_white);
      g.set_font(font);
      g.set_halign(HAlign::center);
      g.draw_text(384, 820, look.text);
      g.set_halign(HAlign::left);
    }
    // A layer drawn over the view, filled again when its picture changes,
    // as a room's light is.
    if (!layer_drawn || !(layer_glow == look.glow)) {
      g.set_target(layer);
      g.clear(c_black, 0);
      g.set_color(look.glow);
      g.draw_circle(100, 60, 50, false);
      g.reset_target();
      layer_drawn = true;
      layer_glow = look.glow;
    }
    g.set_color(c_white);
    g.set_blend(Blend::additive);
    g.draw_layer(layer, 50, 1000, 0.9);
    g.set_blend(Blend::normal);
    if (also) also(g);
    g.frame_done();
  }
};

// Frames made on an image that keeps its calls and on one that does not.
struct Pair {
  Screen kept{true}, drawn{false};
  void frame(const Look& look, const std::function<void(Gfx&)>& also = {}) {
    kept.frame(look, also);
    drawn.frame(look, also);
  }
  bool same() { return kept.gfx->read_pixels() == drawn.gfx->read_pixels(); }
};

TEST(KeptCalls, AFrameOfTheLastFramesCallsDrawsNothingAndReadsAsDrawnAtOnce) {
  Pair pair;
  const Look look;
  // The first frames draw: the turned picture is drawn straight, then
  // prepared and drawn from that, a little unlike.
  for (int frame = 0; frame < 4; ++frame) {
    pair.frame(look);
    ASSERT_TRUE(pair.same()) << "frame " << frame;
  }
  // The turned picture is prepared as it is drawn again, in the second
  // frame; from the third on the screen stands still.
  EXPECT_EQ(pair.kept.gfx->frames_drawn(), 2u);
  EXPECT_EQ(pair.drawn.gfx->frames_drawn(), 4u);
  // Standing still for longer than a prepared picture is kept unused.
  Pair quiet;
  const auto no_layer_frame = [](Screen& screen, const Look& look) {
    Gfx& g = *screen.gfx;
    g.reset_target();
    g.clear(look.background);
    g.set_color(look.bar);
    g.draw_rectangle(0, 400, 500, 407, false);
    g.draw_sprite(screen.badge, 0, look.badge_x, 60);
    g.draw_sprite_ext(screen.badge, 0, 300, 200, 1.37, 1.37, look.turned_angle + 0.3, c_white, 0.8);
    g.set_font(screen.font);
    g.draw_text(20, 820, look.text);
    g.draw_layer(screen.layer, 50, 1000, 1);
    g.frame_done();
  };
  for (int frame = 0; frame < 60; ++frame) {
    no_layer_frame(quiet.kept, look);
    no_layer_frame(quiet.drawn, look);
  }
  EXPECT_TRUE(quiet.same());
  const std::uint64_t settled = quiet.kept.gfx->frames_drawn();
  EXPECT_EQ(settled, 2u);
  for (int frame = 0; frame < 700; ++frame) no_layer_frame(quiet.kept, look);
  EXPECT_EQ(quiet.kept.gfx->frames_drawn(), settled);
  // Long after, the prepared picture it draws from is still at hand.
  no_layer_frame(quiet.drawn, look);
  EXPECT_TRUE(quiet.same());
}

TEST(KeptCalls, AChangedCallDrawsTheFrameAsDrawingAtOnceWould) {
  const struct {
    const char* what;
    std::function<void(Look&)> change;
  } cases[] = {
      {"a picture moved", [](Look& l) { l.badge_x = 41; }},
      {"a picture turned a little", [](Look& l) { l.turned_angle = 30.5; }},
      {"calls left out", [](Look& l) { l.banner = false; }},
      {"another text", [](Look& l) { l.text = "Dog Food: 64/65"; }},
      {"another colour", [](Look& l) { l.bar = Color::hex(0xFFFF01); }},
      {"a clear of a new colour", [](Look& l) { l.background = Color::hex(0x223345); }},
      {"the same calls with a new layer", [](Look& l) { l.glow = Color::hex(0x80C0FE); }},
  };
  for (const auto& c : cases) {
    Pair pair;
    Look look;
    for (int frame = 0; frame < 5; ++frame) pair.frame(look);
    Look changed = look;
    c.change(changed);
    const std::uint64_t before = pair.kept.gfx->frames_drawn();
    pair.frame(changed);
    EXPECT_EQ(pair.kept.gfx->frames_drawn(), before + 1) << c.what;
    EXPECT_TRUE(pair.same()) << c.what;
    // And back, and standing still on either.
    pair.frame(look);
    EXPECT_TRUE(pair.same()) << c.what << ", back";
    for (int frame = 0; frame < 4; ++frame) pair.frame(changed);
    EXPECT_TRUE(pair.same()) << c.what << ", again";
  }
}

TEST(KeptCalls, ReadingTheImageInTheMiddleOfAFrameSeesWhatIsDrawnSoFar) {
  Pair pair;
  const Look look;
  for (int frame = 0; frame < 5; ++frame) pair.frame(look);
  // A still of the view taken after the frame's clear holds the last frame,
  // and one taken after drawing holds that drawing; both drawn on after.
  std::vector<std::uint32_t> halfway[2], begun[2];
  for (int which = 0; which < 2; ++which) {
    Gfx& g = *(which == 0 ? pair.kept : pair.drawn).gfx;
    g.reset_target();
    g.clear(Color::hex(0x102030));
    g.set_color(c_white);
    g.draw_circle(200, 200, 90, false);
    begun[which] = g.read_pixels();
    g.draw_rectangle(150, 150, 170, 400, false);
    g.frame_done();
  }
  EXPECT_EQ(begun[0], begun[1]);
  EXPECT_TRUE(pair.same());
  for (int frame = 0; frame < 5; ++frame) pair.frame(look);
  for (int which = 0; which < 2; ++which) {
    Gfx& g = *(which == 0 ? pair.kept : pair.drawn).gfx;
    Layer* still = g.layer_create(view_width, view_height);
    Layer* later = g.layer_create(view_width, view_height);
    g.reset_target();
    g.clear(Color::hex(0x102030));
    g.layer_capture_view(still);
    g.set_color(c_white);
    g.draw_rectangle(10, 10, 300, 300, false);
    g.layer_capture_view(later);
    g.draw_layer(still, 0, 0, 0.5);
    halfway[which] = g.read_pixels();
    g.draw_layer(later, 100, 100, 0.5);
    g.frame_done();
  }
  EXPECT_EQ(halfway[0], halfway[1]);
  EXPECT_TRUE(pair.same());
  // The frame after draws in full again, and then stands still.
  for (int frame = 0; frame < 3; ++frame) {
    pair.frame(look);
    EXPECT_TRUE(pair.same()) << frame;
  }
  const std::uint64_t settled = pair.kept.gfx->frames_drawn();
  pair.frame(look);
  EXPECT_EQ(pair.kept.gfx->frames_drawn(), settled);
  // A layer drawn into, even with the very calls it was filled with, is a
  // new picture: the frame that draws it is drawn.
  const auto refill = [&](Screen& screen) {
    screen.gfx->set_target(screen.layer);
    screen.gfx->clear(c_black, 0);
    screen.gfx->set_color(look.glow);
    screen.gfx->draw_circle(100, 60, 50, false);
    screen.gfx->reset_target();
  };
  refill(pair.kept);
  refill(pair.drawn);
  pair.frame(look);
  EXPECT_EQ(pair.kept.gfx->frames_drawn(), settled + 1);
  EXPECT_TRUE(pair.same());
}

TEST(KeptCalls, DrawingAfterTheFramesEndOrWithoutAClearIsDrawnAtOnce) {
  Pair pair;
  const Look look;
  const auto scribble = [](Gfx& g) {
    g.set_color(Color::hex(0x00FF00));
    g.draw_rectangle(5, 5, 60, 60, false);
    g.set_color(c_white);  // the state the frame's calls were made in
  };
  for (int frame = 0; frame < 3; ++frame) pair.frame(look);
  for (Screen* screen : {&pair.kept, &pair.drawn}) {
    // Drawn after the frame is done, with no clear first: onto the image
    // as it stands.
    scribble(*screen->gfx);
    screen->gfx->frame_done();
  }
  EXPECT_TRUE(pair.same());
  // The frame after is drawn, not taken for the one before the scribble.
  const std::uint64_t before = pair.kept.gfx->frames_drawn();
  pair.frame(look);
  EXPECT_EQ(pair.kept.gfx->frames_drawn(), before + 1);
  EXPECT_TRUE(pair.same());
}

}  // namespace

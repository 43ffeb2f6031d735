#pragma once
// Drawing. One class over SDL, in two forms. On the GPU, the game window's
// renderer draws into a 768 x 1366 view texture that is letterboxed onto the
// window. In software, everything is drawn into a 768 x 1366 image in memory
// by our own loops (software_canvas.h), with SDL's software renderer only for
// shapes; headless runs, tests and screenshots use that image alone, and a
// software window shows it letterboxed. A third form draws nothing, for
// measuring the runtime alone.
//
// Like the drawing state of a canvas, colour, opacity, font, alignment and
// blend mode stay as set until set again.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/draw/draw_calls.h"
#include "platform/draw/geometry.h"
#include "platform/draw/software/pending_clear.h"
#include "platform/draw/software/shown_frame.h"
#include "platform/draw/software/software_canvas.h"
#include "platform/draw/sprite.h"
#include "platform/text/text_cache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Vertex;
typedef struct _TTF_Font TTF_Font;

namespace platform {

inline constexpr int view_width = 768;
inline constexpr int view_height = 1366;

enum class Blend {
  normal,    // source over, by source opacity
  additive,  // colour added, weighted by source opacity
  multiply,  // destination colour multiplied by source colour
  cut,       // destination opacity multiplied by one minus source opacity, colour kept (needs custom blending)
};

enum class HAlign { left, center, right };
enum class VAlign { top, middle, bottom };

struct Font {
  std::string family;
  std::string style;
  std::string file;
  int size = 0;        // px
  int line_skip = 0;   // px from one baseline to the next
  int height = 0;      // px of one line
  TTF_Font* ttf = nullptr;
  std::shared_ptr<const std::string> bytes;  // the file's, which `ttf` reads (null: it reads the file)
};

// An off-screen drawing layer: a texture of the renderer, or on the
// software image a picture in memory with a renderer of its own for shapes.
struct Layer {
  int width = 0, height = 0;
  SDL_Texture* texture = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  PendingClear clear;  // of `surface`
  // Counts the layer's drawing: a new number whenever it may have been
  // drawn on, never the same for two layers.
  std::uint64_t drawn = 0;
};

class Gfx {
 public:
  // The software image with no display. Null if SDL cannot make one.
  static std::unique_ptr<Gfx> create_headless();
  // Drawing into a window (the backend owns window and renderer). Null on failure.
  static std::unique_ptr<Gfx> create_for_window(SDL_Window* window, bool software);
  // Shows this software image (from `create_headless`, with whatever
  // pictures it already holds) in the window from now on: straight onto the
  // window's own pixels when they are laid out as the image's, otherwise
  // through a software renderer of the window. False, nothing changed, when
  // neither can be made.
  bool show_in(SDL_Window* window);
  // Draws nothing; every call returns at once.
  static std::unique_ptr<Gfx> create_disabled();
  ~Gfx();
  Gfx(const Gfx&) = delete;
  Gfx& operator=(const Gfx&) = delete;

  bool enabled() const { return renderer_ != nullptr; }
  bool software() const { return software_; }
  bool supports(Blend mode) const;

  // Pictures. Pixels are 0xAARRGGBB, frames side by side (width × frames
  // wide, height tall). The collision box defaults to the whole frame.
  const Sprite* sprite_from_pixels(std::string name, int width, int height, int frames, const std::uint32_t* pixels,
                                   double xorigin, double yorigin);
  // An SVG document rasterised at width × height per frame; several frames are
  // several documents.
  const Sprite* sprite_from_svg(std::string name, int width, int height, const std::vector<std::string>& frames,
                                double xorigin, double yorigin);
  void set_sprite_bbox(const Sprite* sprite, Box box);
  // How a picture is scaled: mixing neighbouring pixels (the default, for
  // soft art) or each pixel as a block (flat art shown enlarged).
  void set_sprite_smooth(const Sprite* sprite, bool smooth);

  // Fonts, found through fontconfig by family and style ("Regular", "Bold").
  // Null, reported once on standard error, when the family is not installed.
  const Font* load_font(const std::string& family, const std::string& style, int size_px);
  // Loads and rasterises these letters of the font ahead, so the first
  // frames that use it lay out and draw their texts without doing so.
  void warm_font(const Font* font, std::string_view letters);

  // Drawing state.
  void set_color(Color color) { color_ = color; }
  Color color() const { return color_; }
  void set_alpha(double alpha) { alpha_ = alpha; }
  double alpha() const { return alpha_; }
  void set_font(const Font* font) { font_ = font; }
  const Font* font() const { return font_; }
  void set_halign(HAlign align) { halign_ = align; }
  HAlign halign() const { return halign_; }
  void set_valign(VAlign align) { valign_ = align; }
  VAlign valign() const { return valign_; }
  void set_blend(Blend mode) { blend_ = mode; }
  Blend blend() const { return blend_; }

  void clear(Color color, double alpha = 1);

  // An unseen frame (a step the loop makes without showing it): drawing on
  // the view does nothing, so the frame costs its steps alone. Drawing into
  // layers still happens, since a layer's pictures outlive the frame.
  void set_unseen(bool unseen) { unseen_ = unseen; }
  bool unseen() const { return unseen_; }

  // The software image only: from a clear of the view on, the calls that
  // draw on the view are kept, and drawn when the frame is done (or
  // something reads the image first). When they are the last frame's
  // calls again, the image holds their picture already: nothing is drawn,
  // and a window is not shown the frame again. Every picture read or
  // shown is the one drawing at once would have made.
  void keep_view_calls(bool on);
  // The frames done since the start that drew on the view: a frame of the
  // last frame's calls again is not one.
  std::uint64_t frames_drawn() const { return frames_drawn_; }

  void draw_sprite(const Sprite* sprite, double frame, double x, double y);
  void draw_sprite_ext(const Sprite* sprite, double frame, double x, double y, double xscale, double yscale,
                       double angle, Color tint, double alpha);
  // Readies a frame to be drawn as `draw_sprite_ext` would draw it, so the
  // first frame that draws it does not pay for it: a room's large pictures
  // (its floor, its snowfall) made as the room starts.
  void prepare_sprite(const Sprite* sprite, double frame, double xscale, double yscale, double angle, Color tint,
                      double alpha);
  // The same, made a band of rows at a time at the end of the frames to
  // come, and kept from then on: the large pictures of a room to come (the
  // trail's floor and snowfall, readied in the camp) cost no frame of it
  // anything, nor the frames before it more than a little.
  void prepare_sprite_ahead(const Sprite* sprite, double frame, double xscale, double yscale, double angle,
                            Color tint, double alpha);
  // The pictures the first draws of a turned, scaled or tinted frame make,
  // readied the same way: the one the first draw paints straight, at
  // exactly these values, and the one kept from a later draw on, made when
  // a draw would make it. Those draws then copy what they would have
  // painted, frame for frame; `prepare_sprite_ahead` keeps one picture at
  // rounded values, which a first draw does not paint. The one painted
  // straight serves a single draw; the kept one waits until then.
  void prepare_first_draws_ahead(const Sprite* sprite, double frame, double xscale, double yscale, double angle,
                                 Color tint, double alpha);
  // Draws to come in this frame of one frame at the same scales and angle,
  // one in each of these tints and opacities (a light drawn into its map
  // and then over the scene): those that would turn the frame afresh,
  // painted straight or kept, take their pictures from its samples worked
  // out once, now. Each draw puts the frame's origin at `x` across, in the
  // coordinates of what it draws into. What this frame's draws leave is
  // let go at its end.
  void prepare_tinted_draws(const Sprite* sprite, double frame, double x, double xscale, double yscale, double angle,
                            const std::vector<Tinting>& tints);
  // Whether every picture asked for ahead is made.
  bool prepared_ahead() const { return ahead_.empty() && texts_ahead_.empty(); }
  // Pixels of turned, scaled or tinted frames worked out by draws so far
  // (drawn straight, or prepared because a draw asked), not ahead.
  std::uint64_t turned_pixels_drawn() const { return turned_pixels_drawn_; }
  // A line shaped in the font at the end of a frame to come, one line a
  // frame: the font then holds its glyphs, and the first frame that draws
  // them rasterises none.
  void prepare_text_ahead(const Font* font, std::string line);
  // Part of a frame: the source rectangle (left, top, width, height) in frame
  // pixels, drawn with its top-left at (x, y).
  void draw_sprite_part_ext(const Sprite* sprite, double frame, double left, double top, double width, double height,
                            double x, double y, double xscale, double yscale, Color tint, double alpha);

  // Primitives in the current colour and opacity.
  void draw_line(double x1, double y1, double x2, double y2, double width = 1);
  void draw_rectangle(double x1, double y1, double x2, double y2, bool outline);
  void draw_circle(double x, double y, double radius, bool outline);
  void draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline);
  // An ellipse in the box (x1, y1)-(x2, y2), shading from the centre colour
  // to the edge colour, at the current opacity.
  void draw_ellipse_color(double x1, double y1, double x2, double y2, Color centre, Color edge, bool outline);

  // Text in the current font, colour, opacity and alignment. `separation`
  // is the distance between lines in px (-1: the font's own); `wrap_width`
  // breaks lines at spaces to fit, and a word wider than that inside it
  // (-1: no wrapping). "\n" breaks a line.
  void draw_text(double x, double y, std::string_view text);
  void draw_text_ext(double x, double y, std::string_view text, double separation, double wrap_width);
  void draw_text_transformed(double x, double y, std::string_view text, double xscale, double yscale, double angle);
  void draw_text_ext_transformed(double x, double y, std::string_view text, double separation, double wrap_width,
                                 double xscale, double yscale, double angle);
  // The lines of a text as `draw_text_ext` lays it out at a wrap width: at
  // spaces, and a word wider than the width broken inside it.
  std::vector<std::string> wrapped_lines(std::string_view text, double wrap_width);
  // Extents of a text as `draw_text_ext` lays it out, unscaled.
  double text_width(std::string_view text, double separation = -1, double wrap_width = -1);
  double text_height(std::string_view text, double separation = -1, double wrap_width = -1);

  // Off-screen layers. A layer can be lost when the graphics device resets;
  // `layer_exists` then says false and the owner makes a new one.
  Layer* layer_create(int width, int height);
  bool layer_exists(const Layer* layer) const;
  void layer_free(Layer* layer);
  // Drawing goes into the layer until `reset_target`; coordinates are the layer's.
  void set_target(Layer* layer);
  void reset_target();
  void draw_layer(const Layer* layer, double x, double y, double alpha);
  // Copies the view as it stands into a layer of the view's size, replacing
  // what the layer held: a still of the last frame to draw under a pause.
  void layer_capture_view(Layer* layer);
  // Forgets every layer, as a device reset does.
  void drop_layers();

  // The current view image as 0xAARRGGBB pixels, 768 × 1366.
  std::vector<std::uint32_t> read_pixels();
  bool save_png(const std::string& path);
  // Window backend: shows the view, letterboxed. Headless: nothing.
  void present();

  // Called once per frame by the loop; ages the text cache and the
  // prepared pictures.
  void frame_done();
  const TextCache& text_cache() const { return text_cache_; }
  std::size_t baked_count() const { return bakes_.size(); }
  std::size_t kept_shape_count() const { return kept_shapes_.size(); }

 private:
  // A picture's pixels for the software image: premultiplied, and each
  // frame's runs, found when the frame is first drawn plainly.
  struct SoftSprite {
    std::vector<std::uint32_t> pixels;
    std::vector<std::unique_ptr<SpanImage>> frames;
  };
  // A picture prepared for the software image: scaled, turned, tinted and
  // faded once into a picture of its own that copies plainly.
  struct BakeKey {
    const Sprite* sprite;
    int frame;
    int xscale, yscale, angle;  // quantised: 1/256, 1/256, 1/2 degree
    std::uint32_t tint_alpha;   // tint RGB and opacity in 1/64
    bool operator==(const BakeKey&) const = default;
  };
  struct BakeKeyHash {
    std::size_t operator()(const BakeKey& key) const;
  };
  struct Baked {
    SpanImage image;
    std::uint64_t last_used = 0;
    bool kept = false;  // asked for ahead: never let go
  };
  // The exact values of a draw that paints its frame straight.
  struct FirstDraw {
    const Sprite* sprite;
    int frame;
    double xscale, yscale, angle;
    Color tint;
    double alpha;
    bool operator==(const FirstDraw&) const = default;
  };
  // A picture asked for ahead, and the part of it made so far: kept from
  // the start, or for a first draw (`prepare_first_draws_ahead`), painted
  // as drawn straight or waiting to be kept.
  enum class AheadUse { kept, painted_straight, waiting };
  struct Ahead {
    BakeKey key;
    std::unique_ptr<ImageInMaking> making;
    AheadUse use = AheadUse::kept;
    FirstDraw exact{};  // painted_straight: the values it is painted at
  };
  bool ahead_made(const Ahead& ahead) const;
  static BakeKey bake_key(const Sprite* sprite, int frame, double xscale, double yscale, double angle, Color tint,
                          double alpha);
  // Makes part of the pictures asked for ahead, about `pixels` of them.
  void make_ahead(std::size_t pixels);
  const Baked* baked(const Sprite* sprite, const SoftSprite& soft, int frame, double xscale, double yscale,
                     double angle, Color tint, double alpha, bool ahead = false);
  void trim_bakes(std::size_t budget_bytes);
  void draw_soft_sprite(const Sprite* sprite, int frame, double x, double y, double xscale, double yscale,
                        double angle, Color tint, double alpha);
  void draw_soft_part(const Sprite* sprite, int frame, int left, int top, int width, int height, double x, double y,
                      double xscale, double yscale, Color tint, double alpha);
  const SpanImage* plain_frame(const Sprite* sprite, SoftSprite& soft, int frame);
  // The software picture being drawn into (the image or the target layer),
  // with everything the shape renderer holds back landed in it first.
  SDL_Surface* target_surface();
  // The same as a canvas, with the pending clear landed only over `touched`,
  // or under a span image about to be drawn as given.
  Canvas canvas(PixelRect touched, bool with_floor = true);
  Canvas canvas_under(const SpanImage& image, int x, int y, Blend mode, std::uint32_t fade, PixelRect clip);
  PendingClear& target_clear() { return target_ ? target_->clear : image_clear_; }
  // The floor put off. A row of the image that an opaque picture covers
  // from edge to edge (the trail's floor) holds it in promise only: it is
  // copied in, a block of pixels at a time, where something draws over it,
  // and the night's light layer multiplies the rest straight from the
  // picture, so the floor is not copied and then read again.
  struct OwedFloor {
    const std::uint32_t* row = nullptr;  // the picture's pixel for image column 0
    std::uint64_t blocks = 0;            // blocks not copied in yet
    const SpanImage* picture = nullptr;
    int picture_row = 0, column = 0;  // `row` is that row of the picture from that column, less it
  };
  // The floor picture multiplied by one flat colour of the light layer, made
  // once that colour has held for two frames: where the layer is flat over
  // a waiting floor the product is copied from here.
  struct DarkFloor {
    const SpanImage* picture = nullptr;
    std::uint32_t colour = 0;
    std::uint64_t asked = 0;  // the frame it was last asked for and not made
    std::vector<std::uint32_t> pixels;
  };
  const std::uint32_t* dark_floor(const SpanImage* picture, std::uint32_t colour);
  // Draws a plain picture over the image, putting off the rows it covers
  // from edge to edge; false, nothing drawn, when it cannot.
  bool draw_floor(const SpanImage& image, int x, int y);
  void land_floor(PixelRect rect) const;
  void land_floor_row(int y, int from, int to) const;
  void land_floor_blocks(int y, std::uint64_t blocks) const;
  // Multiplies the layer's pixels from (layer_x, layer_y), width × height of
  // them, into the image from (x, y), where `image` points, reading a row's
  // floor where it still waits.
  void multiply_over_floor(std::uint32_t* image, int pitch, int x, int y, const Layer& layer, int layer_x, int layer_y,
                           int width, int height);
  // A surface's pixels as a canvas to draw on.
  static Canvas canvas_of(SDL_Surface* surface);
  // One frame of a picture as the source of a turned or scaled draw.
  static FrameSource frame_source(const Sprite* sprite, const SoftSprite& soft, int frame);
  // The frame a draw of `frame` shows: whole, and wrapped into the strip.
  static int frame_index(const Sprite* sprite, double frame);
  // Whether a picture so drawn is copied as it is, its runs kept plain.
  static bool drawn_plain(double xscale, double yscale, double angle, Color tint, double alpha);
  // The frame whose picture a draw asked for ahead would make, or -1 where
  // such draws make none (copied as it is, too large, nothing to draw).
  int frame_made_ahead(const Sprite* sprite, double frame, double xscale, double yscale, double angle, Color tint,
                       double alpha) const;
  // The renderer shapes are drawn with: the GPU renderer, or on the
  // software image the software renderer of the image or the target layer.
  SDL_Renderer* shape_renderer() const;
  // The same renderer, with a pending clear left pending: for settings, and
  // for shapes whose part of the picture has been landed.
  SDL_Renderer* shape_renderer_as_is() const;
  // A clear of the software image waits until something draws on it, so a
  // frame that clears twice (the loop, then the room's own background) fills
  // the image once, and mostly just before the floor is copied over it.
  void land_clear() const;
  Blend soft_blend() const;

  Gfx() = default;
  // Whether a call that draws on the view is to be kept, not drawn; one
  // that is not marks the image as changed.
  bool keeps_call();
  DrawCall call_of(DrawCall::Kind kind, std::initializer_list<double> values) const;
  // The calls kept so far drawn, or found to be the last frame's again;
  // drawing goes straight on from then on, until the next clear.
  void draw_kept_calls();
  void draw_call(const DrawCalls& calls, const DrawCall& call);
  // The image is no longer known to hold the last calls' picture, nor to
  // be what the window shows.
  void view_changed() {
    holds_last_calls_ = false;
    shown_current_ = false;
    frame_kept_ = false;
  }
  // Whether a drawing call lands anywhere now.
  bool draws() const { return renderer_ && !(unseen_ && !target_); }
  void present_on_window_surface();
  // Whether the software image is what the window shows already (a quiet
  // screen's frame), and the note that it now is.
  bool view_unchanged(int window_w, int window_h);
  void view_shown(int window_w, int window_h);
  void apply_blend(SDL_Texture* texture) const;
  void apply_draw_blend() const;
  // The text laid out in the current font, kept while it is in use.
  const TextBlock& layout(std::string_view text, double wrap_width);
  TextBlock lay_out(std::string_view text, double wrap_width);
  double line_width(std::string_view line);
  const TextImage* cached_text(const std::string& line);
  // The line shaped once in the current font and kept (null when it cannot
  // be rendered); its width, or the measured one when it cannot.
  const TextShape* shaped_line(std::string_view line);
  double shaped_width(std::string_view line);
  // The line shaped (and kept) in that font, the current one left as it is.
  void shape_in(const Font* font, std::string_view line);
  void shape_text_ahead();
  void fill_polygon(const float* xy, int points);
  // Triangles through the renderer (gfx_geometry.cpp).
  void draw_geometry(const SDL_Vertex* vertices, int count, const int* indices, int index_count);
  struct KeptShape {
    // The shape as SDL fills it, blended when drawn, with `kept_shape_margin`
    // clear columns on either side.
    SDL_Surface* surface = nullptr;
    int x = 0, y = 0;  // where its corner lands, margin included
    std::uint64_t last_used = 0;
  };
  // Where a shape's picture sits on the image, whole pixels with a pixel
  // to spare; false when it lies too far out or would be too large.
  static bool place_shape(const SDL_Vertex* vertices, int count, PixelRect& spot);
  // The shape filled as SDL fills it before blending, moved into a picture
  // whose corner lies at the spot's.
  static void fill_shape(SDL_Renderer* renderer, PixelRect spot, const SDL_Vertex* vertices, int count,
                         const int* indices, int index_count);
  const KeptShape* keep_shape(std::string key, const SDL_Vertex* vertices, int count, const int* indices,
                              int index_count);
  // A shape drawn once, filled into the scratch picture and blended from
  // it; false when it cannot be.
  bool draw_through_scratch(const SDL_Vertex* vertices, int count, const int* indices, int index_count);
  void free_shape_scratch();
  void age_kept_shapes();
  void drop_kept_shapes();
  void outline_polygon(const float* xy, int points, double width);

  SDL_Renderer* renderer_ = nullptr;         // draws: the GPU's, or the software image's for shapes
  SDL_Renderer* window_renderer_ = nullptr;  // shows the view in the window (the GPU's is renderer_)
  SDL_Surface* surface_ = nullptr;           // the software image
  SDL_Texture* view_ = nullptr;              // window: the view, drawn into on the GPU or copied from the image
  SDL_Window* window_ = nullptr;
  bool software_ = false;
  bool onto_window_surface_ = false;  // the software image shown through the window's own pixels
  bool window_swaps_red_blue_ = false;  // those pixels are 0xAABBGGRR
  bool onto_page_canvas_ = false;     // the software image shown on a web page's canvas
  int cut_mode_ = 0;                   // the composed blend mode for `Blend::cut`, 0 when unsupported
  mutable PendingClear image_clear_;  // of the software image
  mutable std::vector<OwedFloor> owed_floor_;  // by row of the image
  mutable bool floor_owed_ = false;
  DarkFloor dark_floor_;  // let go with the prepared picture it is made from
  ShownFrame shown_frame_;            // what a software window shows

  Color color_ = c_white;
  double alpha_ = 1;
  const Font* font_ = nullptr;
  HAlign halign_ = HAlign::left;
  VAlign valign_ = VAlign::top;
  Blend blend_ = Blend::normal;
  Layer* target_ = nullptr;
  bool unseen_ = false;

  std::vector<std::unique_ptr<Sprite>> sprites_;
  std::vector<std::unique_ptr<Font>> fonts_;
  std::vector<std::unique_ptr<Layer>> layers_;
  std::vector<std::unique_ptr<Layer>> dropped_layers_;
  TextCache text_cache_;
  // Measured line widths by font and text: wrapping measures every growing
  // run of words, and a text laid out afresh would shape the same runs again.
  std::unordered_map<std::string, double> width_cache_;
  std::unordered_map<const Sprite*, SoftSprite> soft_sprites_;  // software image only
  std::unordered_map<BakeKey, Baked, BakeKeyHash> bakes_;
  // Pictures asked for once: prepared only when asked for again, so a
  // picture that changes every frame costs no more than the renderer's own.
  std::unordered_map<BakeKey, std::uint64_t, BakeKeyHash> bake_candidates_;
  std::size_t baked_bytes_ = 0;
  std::vector<Ahead> ahead_;  // first in, first made
  std::uint64_t ahead_asked_ = 0;  // the frame a picture was last asked for ahead in
  // Made ahead for first draws: pictures as those draws paint them
  // straight, each for one draw, and pictures to keep, taken when a draw
  // would make them.
  template <class Key>
  struct Made {
    Key first;
    SpanImage second;
    bool this_frame = false;  // for a draw of this frame only
    // Painted straight: the column, from the draw point, its rows start
    // from (its left, or the left edge of a target that cuts it).
    int from = 0;
  };
  std::vector<Made<FirstDraw>> painted_straight_;
  std::vector<Made<BakeKey>> waiting_bakes_;
  // What a draw of a frame so drawn works out: nothing (copied plainly or
  // kept already), the picture painted straight, or the picture it keeps.
  enum class DrawMakes { nothing, straight, kept };
  DrawMakes draw_makes(const Sprite* sprite, int frame, double xscale, double yscale, double angle, Color tint,
                       double alpha) const;
  std::uint64_t turned_pixels_drawn_ = 0;
  struct TextAhead {
    const Font* font;
    std::string line;
  };
  std::vector<TextAhead> texts_ahead_;  // first in, first shaped
  // Shapes on the software image drawn again as before, by their vertices.
  std::unordered_map<std::string, KeptShape> kept_shapes_;
  SDL_Surface* shape_scratch_ = nullptr;  // for shapes drawn once
  SDL_Renderer* shape_scratch_renderer_ = nullptr;
  std::unordered_map<std::string, std::uint64_t> shape_candidates_;
  std::uint64_t frame_ = 0;

  // The view's calls kept (see `keep_view_calls`).
  bool keep_calls_ = false;
  bool keeping_ = false;    // this frame's calls are being kept
  bool replaying_ = false;  // kept calls being drawn
  DrawCalls calls_, last_calls_;
  // The prepared pictures the last calls drew from, touched in a frame of
  // the same calls as drawing them would; and whether drawing those calls
  // again draws what they drew (no picture waited to be prepared).
  std::vector<BakeKey> bakes_drawn_, last_bakes_drawn_;
  bool calls_settled_ = true, last_calls_settled_ = false;
  bool holds_last_calls_ = false;  // the image is the last calls' picture, drawn on nothing since
  bool frame_kept_ = false;        // this frame's calls were the last frame's
  bool shown_current_ = false;     // the window shows the image as it stands
  std::uint64_t frames_drawn_ = 0;
  int changed_calls_ = 0;  // kept frames in a row whose calls were not the last frame's
  static constexpr std::uint64_t busy_probe_every = 16;
  std::uint64_t layer_draws_ = 0;
};

}  // namespace platform

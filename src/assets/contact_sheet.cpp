/*
 * Lays out the loaded pictures in a grid of labelled cells and saves it as one or more PNG sheets,
 * and writes the synthesized sounds as WAV files. For pictures, a list of cells is built first,
 * then cut into sheets that are cleared, drawn and saved one at a time on the same Gfx, so each
 * save must come before the next clear. A file that fails is reported on stderr and turns the
 * result false, but the rest are still written.
 */
#include "assets/contact_sheet.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "assets/registry.h"
#include "assets/sounds.h"
#include "platform/draw/gfx.h"

namespace assets {

namespace {

constexpr int columns = 6;
constexpr int cell_w = platform::view_width / columns;  // 128
constexpr int cell_h = 122;
constexpr int label_h = 18;
// The division drops the remainder, so a strip below the last row stays empty: 11 rows of 122 px
// fill 1342 of the 1366 px.
constexpr int rows = platform::view_height / cell_h;  // 11

// One cell of a sheet: a frame of a picture, or a whole stacked-slice model.
struct cell {
  const platform::Sprite* sprite;
  int frame;  // -1: the model assembled from all its slices
};

bool is_model(const std::string& role) { return role.rfind("model_", 0) == 0; }

// Numbers files from 1 while `sheet` counts from 0: with three sheets, "out.png" becomes
// "out-1.png" for sheet 0. A path without ".png" keeps its whole name as the stem.
std::string sheet_path(const std::string& path, int sheet, int sheets) {
  if (sheets == 1) return path;
  std::string stem = path;
  if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".png") == 0) stem.resize(stem.size() - 4);
  return stem + "-" + std::to_string(sheet + 1) + ".png";
}

void draw_cell(platform::Gfx& gfx, const cell& c, double left, double top, const platform::Font* label_font) {
  const platform::Sprite& s = *c.sprite;
  // Leaves 120 x 96 px for the picture, once the margins and the label strip are taken off.
  const double room_w = cell_w - 8, room_h = cell_h - label_h - 8;
  const int slices = c.frame < 0 ? s.frame_count : 1;
  // A model stands `slices` px taller than one slice at scale 1.
  const double full_h = s.height + (slices - 1);
  // The tightest of three limits wins: 3x, the width and the height. The max with 1 keeps an empty
  // picture from dividing by zero.
  double scale = std::min({3.0, room_w / std::max(1, s.width), room_h / std::max(1.0, full_h)});
  // Enlargements go down to a half step so that pixels stay even: a 64 x 32 frame fits at 1.875
  // and is drawn at 1.5. Reductions keep their exact scale, since rounding down could reach 0.
  if (scale > 1) scale = std::floor(scale * 2) / 2;
  const double w = s.width * scale, h = full_h * scale;
  const double x = left + (cell_w - w) / 2, y = top + 4 + (room_h - h) / 2;
  gfx.set_color(platform::Color::hex(0x7F8C9C));
  gfx.set_alpha(1);
  gfx.draw_rectangle(left + 2, top + 2, left + cell_w - 3, top + cell_h - 3, false);
  if (c.frame < 0) {
    // Slices go bottom first, so higher ones cover lower ones. Slice 0 rests on the lower edge of
    // the fitted box and each next one sits `scale` px higher, which puts the top of the last
    // slice exactly at y.
    for (int k = 0; k < slices; ++k)
      gfx.draw_sprite_ext(&s, k, x + s.xorigin * scale, y + h - (s.height - s.yorigin) * scale - k * scale, scale, scale,
                          0, platform::c_white, 1);
  } else {
    gfx.draw_sprite_ext(&s, c.frame, x + s.xorigin * scale, y + s.yorigin * scale, scale, scale, 0, platform::c_white,
                        1);
  }
  if (!label_font) return;
  char count[32] = "";
  // Frames are counted from 0, so the last of 8 reads " 7/8"; a single-frame picture gets no
  // count, and a model shows its number of slices in brackets.
  if (c.frame >= 0 && s.frame_count > 1) std::snprintf(count, sizeof count, " %d/%d", c.frame, s.frame_count);
  if (c.frame < 0) std::snprintf(count, sizeof count, " (%d)", s.frame_count);
  const std::string label = s.name + count;
  gfx.set_font(label_font);
  gfx.set_color(platform::c_white);
  gfx.set_halign(platform::HAlign::center);
  gfx.set_valign(platform::VAlign::top);
  const double text_w = gfx.text_width(label);
  // Long labels are narrowed across only, to fit 122 px; short ones are never stretched.
  const double squeeze = std::min(1.0, (cell_w - 6) / std::max(1.0, text_w));
  gfx.draw_text_transformed(left + cell_w / 2.0, top + cell_h - label_h - 2, label, squeeze, 1, 0);
  gfx.set_halign(platform::HAlign::left);
}

bool write_wav(const std::string& path, const sound_clip& clip) {
  std::ofstream file(path, std::ios::binary);
  if (!file) return false;
  auto put32 = [&](std::uint32_t v) { file.write(reinterpret_cast<const char*>(&v), 4); };
  auto put16 = [&](std::uint16_t v) { file.write(reinterpret_cast<const char*>(&v), 2); };
  const std::uint32_t data_bytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  file.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36, plus the samples.
  put32(36 + data_bytes);
  file.write("WAVEfmt ", 8);
  put32(16);
  // Format 1 is plain PCM, followed by one channel. Two bytes per sample give the byte rate, the
  // block size of 2 and the 16 bits below, so these must change together.
  put16(1);
  put16(1);
  put32(static_cast<std::uint32_t>(clip.sample_rate));
  put32(static_cast<std::uint32_t>(clip.sample_rate * 2));
  put16(2);
  put16(16);
  file.write("data", 4);
  put32(data_bytes);
  file.write(reinterpret_cast<const char*>(clip.samples.data()), data_bytes);
  return static_cast<bool>(file);
}

}  // namespace

bool write_contact_sheet(platform::Gfx& gfx, const std::string& path) {
  std::vector<cell> cells;
  for (const std::string& role : sprite_roles()) {
    const platform::Sprite* s = sprite(role);
    if (is_model(role)) {
      cells.push_back({s, -1});
      continue;
    }
    for (int f = 0; f < s->frame_count; ++f) cells.push_back({s, f});
  }
  const platform::Font* label_font = gfx.load_font("Lato", "Bold", 13);
  const int per_sheet = columns * rows;
  // Rounds up: 66 cells fill one sheet and 67 need two. Without any cells, one blank sheet is
  // still saved.
  const int sheets = std::max(1, static_cast<int>((cells.size() + per_sheet - 1) / per_sheet));
  bool ok = true;
  for (int sheet = 0; sheet < sheets; ++sheet) {
    gfx.reset_target();
    gfx.set_blend(platform::Blend::normal);
    gfx.clear(platform::Color::hex(0x5E6B7A));
    for (int i = 0; i < per_sheet; ++i) {
      const std::size_t index = static_cast<std::size_t>(sheet) * per_sheet + i;
      if (index >= cells.size()) break;
      draw_cell(gfx, cells[index], (i % columns) * cell_w, (i / columns) * cell_h, label_font);
    }
    const std::string file = sheet_path(path, sheet, sheets);
    if (!gfx.save_png(file)) {
      std::fprintf(stderr, "kivra: cannot write the contact sheet %s\n", file.c_str());
      ok = false;
    }
  }
  return ok;
}

bool write_sound_sheet(const std::string& directory) {
  std::error_code error;
  // With the error code passed in, a failure here does not throw; it shows up when the files in
  // the directory cannot be opened.
  std::filesystem::create_directories(directory, error);
  bool ok = true;
  synthesize_sounds([&](sound_clip&& clip) {
    const std::string file = (std::filesystem::path(directory) / (clip.role + ".wav")).string();
    if (!write_wav(file, clip)) {
      std::fprintf(stderr, "kivra: cannot write the sound %s\n", file.c_str());
      ok = false;
    }
  });
  return ok;
}

}  // namespace assets

// kugelwerk-assets <out-dir>: draws the page's pictures (number balls, arrow buttons, the
// edit icon, the icons and start-up pictures for phones), writes the side page and makes the
// win sound, all with our own code.
#include <cairo.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "chartkit/cairo_png.h"
#include "gif_writer.h"
#include "win_sound.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using chartkit::ContextPtr;
using chartkit::MakeImageSurface;
using chartkit::SurfacePtr;

constexpr char kLame[] = "/usr/bin/lame";
constexpr char kFont[] = "DejaVu Sans";

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

ContextPtr ContextFor(const SurfacePtr& surface) {
  ContextPtr cr(cairo_create(surface.get()));
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot draw on an image surface");
  }
  return cr;
}

void SetHex(cairo_t* cr, unsigned rgb, double alpha = 1.0) {
  cairo_set_source_rgba(cr, (rgb >> 16 & 0xFF) / 255.0, (rgb >> 8 & 0xFF) / 255.0,
                        (rgb & 0xFF) / 255.0, alpha);
}

void AddStop(cairo_pattern_t* pattern, double offset, unsigned rgb, double alpha = 1.0) {
  cairo_pattern_add_color_stop_rgba(pattern, offset, (rgb >> 16 & 0xFF) / 255.0,
                                    (rgb >> 8 & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha);
}

struct PatternDeleter {
  void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};
using PatternPtr = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  const double kQuarter = std::numbers::pi / 2;
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - radius, y + radius, radius, -kQuarter, 0);
  cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, kQuarter);
  cairo_arc(cr, x + radius, y + h - radius, radius, kQuarter, 2 * kQuarter);
  cairo_arc(cr, x + radius, y + radius, radius, 2 * kQuarter, 3 * kQuarter);
  cairo_close_path(cr);
}

// A golden lottery ball with a white disc that carries the number, lit from the upper left,
// in the 65 x 54 CSS pixels it is shown at, drawn with `scale` device pixels to a CSS pixel:
// each screen gets a picture of its own pixels, neither scaled down (bytes for nothing) nor up
// (blurred).
std::string BallPicture(int number, int scale) {
  constexpr int kWidth = 65;
  constexpr int kHeight = 54;
  constexpr double kX = 32.5, kY = 26, kRadius = 24;
  SurfacePtr surface = MakeImageSurface(CAIRO_FORMAT_ARGB32, kWidth * scale, kHeight * scale);
  ContextPtr context = ContextFor(surface);
  cairo_t* cr = context.get();
  cairo_scale(cr, scale, scale);

  // Shadow on the ground.
  cairo_save(cr);
  cairo_translate(cr, kX, kY + kRadius + 1);
  cairo_scale(cr, 1, 0.12);
  PatternPtr shadow(cairo_pattern_create_radial(0, 0, 0, 0, 0, kRadius * 0.8));
  AddStop(shadow.get(), 0, 0x000000, 0.35);
  AddStop(shadow.get(), 1, 0x000000, 0);
  cairo_set_source(cr, shadow.get());
  cairo_arc(cr, 0, 0, kRadius * 0.8, 0, 2 * std::numbers::pi);
  cairo_fill(cr);
  cairo_restore(cr);

  PatternPtr body(
      cairo_pattern_create_radial(kX - kRadius * 0.35, kY - kRadius * 0.4, 0, kX, kY, kRadius));
  AddStop(body.get(), 0.0, 0xFFF4B8);
  AddStop(body.get(), 0.45, 0xFFD21F);
  AddStop(body.get(), 0.85, 0xF0A500);
  AddStop(body.get(), 1.0, 0xB87400);
  cairo_set_source(cr, body.get());
  cairo_arc(cr, kX, kY, kRadius, 0, 2 * std::numbers::pi);
  cairo_fill_preserve(cr);
  SetHex(cr, 0x8A5600, 0.6);
  cairo_set_line_width(cr, 0.75);
  cairo_stroke(cr);

  // The gloss, before the disc so that the number stays clear.
  cairo_save(cr);
  cairo_translate(cr, kX - kRadius * 0.42, kY - kRadius * 0.55);
  cairo_rotate(cr, -std::numbers::pi / 6);
  cairo_scale(cr, 1, 0.55);
  PatternPtr gloss(cairo_pattern_create_radial(0, 0, 0, 0, 0, kRadius * 0.36));
  AddStop(gloss.get(), 0, 0xFFFFFF, 0.9);
  AddStop(gloss.get(), 1, 0xFFFFFF, 0);
  cairo_set_source(cr, gloss.get());
  cairo_arc(cr, 0, 0, kRadius * 0.36, 0, 2 * std::numbers::pi);
  cairo_fill(cr);
  cairo_restore(cr);

  const double disc = kRadius * 0.66;
  PatternPtr face(cairo_pattern_create_radial(kX - disc * 0.3, kY - disc * 0.3, 0, kX, kY, disc));
  AddStop(face.get(), 0, 0xFFFFFF);
  AddStop(face.get(), 0.8, 0xF7F7F2);
  AddStop(face.get(), 1, 0xE2E0D6);
  cairo_set_source(cr, face.get());
  cairo_arc(cr, kX, kY, disc, 0, 2 * std::numbers::pi);
  cairo_fill_preserve(cr);
  SetHex(cr, 0xB98A1E, 0.7);
  cairo_set_line_width(cr, 0.6);
  cairo_stroke(cr);

  // The number as big as the disc allows, centred by its ink, not by its advance.
  const std::string text = std::to_string(number);
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 23);
  cairo_text_extents_t ink;
  cairo_text_extents(cr, text.c_str(), &ink);
  const double fit = std::min(1.0, disc * 1.55 / ink.width);
  cairo_set_font_size(cr, 23 * fit);
  cairo_text_extents(cr, text.c_str(), &ink);
  SetHex(cr, 0x1A1A1A);
  cairo_move_to(cr, kX - ink.x_bearing - ink.width / 2, kY - ink.y_bearing - ink.height / 2);
  cairo_show_text(cr, text.c_str());
  return chartkit::EncodePng(surface.get());
}

// The browser's tab icon: a small golden ball, as a PNG inside an ICO container (which
// every current browser reads).
std::string FaviconIco() {
  constexpr int kSize = 32;
  SurfacePtr surface = MakeImageSurface(CAIRO_FORMAT_ARGB32, kSize, kSize);
  ContextPtr context = ContextFor(surface);
  cairo_t* cr = context.get();
  PatternPtr body(cairo_pattern_create_radial(11, 10, 0, 16, 16, 15));
  AddStop(body.get(), 0.0, 0xFFF4B8);
  AddStop(body.get(), 0.5, 0xFFD21F);
  AddStop(body.get(), 1.0, 0xB87400);
  cairo_set_source(cr, body.get());
  cairo_arc(cr, 16, 16, 15, 0, 2 * std::numbers::pi);
  cairo_fill(cr);
  SetHex(cr, 0xFFFFFF);
  cairo_arc(cr, 16, 16, 8, 0, 2 * std::numbers::pi);
  cairo_fill(cr);
  SetHex(cr, 0xED1C24);
  cairo_arc(cr, 16, 16, 4, 0, 2 * std::numbers::pi);
  cairo_fill(cr);
  const std::string png = chartkit::EncodePng(surface.get());

  // ICONDIR (reserved, type 1 = icon, one image), then its ICONDIRENTRY, then the PNG.
  std::string ico;
  const auto u16 = [&ico](unsigned v) {
    ico += static_cast<char>(v & 0xFF);
    ico += static_cast<char>((v >> 8) & 0xFF);
  };
  const auto u32 = [&u16](unsigned v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  u16(0);
  u16(1);
  u16(1);
  ico += static_cast<char>(kSize);  // width
  ico += static_cast<char>(kSize);  // height
  ico += '\0';                      // no palette
  ico += '\0';                      // reserved
  u16(1);                           // colour planes
  u16(32);                          // bits per pixel
  u32(static_cast<unsigned>(png.size()));
  u32(6 + 16);  // offset of the image
  return ico + png;
}

// A white chevron on a red rounded square, 30 x 54 CSS pixels, drawn with `scale` device
// pixels to a CSS pixel. The page also shows it stretched, so the chevron keeps away from the
// edges.
std::string ArrowPicture(bool pointing_right, int scale) {
  constexpr int kWidth = 30;
  constexpr int kHeight = 54;
  SurfacePtr surface = MakeImageSurface(CAIRO_FORMAT_ARGB32, kWidth * scale, kHeight * scale);
  ContextPtr context = ContextFor(surface);
  cairo_t* cr = context.get();
  cairo_scale(cr, scale, scale);

  RoundedRect(cr, 1, 1, kWidth - 2, kHeight - 2, 5);
  PatternPtr red(cairo_pattern_create_linear(0, 1, 0, kHeight - 1));
  AddStop(red.get(), 0, 0xED1C24);
  AddStop(red.get(), 1, 0xAA1317);
  cairo_set_source(cr, red.get());
  cairo_fill_preserve(cr);
  SetHex(cr, 0x980C10);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);

  RoundedRect(cr, 2, 2, kWidth - 4, kHeight / 2.0 - 2, 4);
  PatternPtr gloss(cairo_pattern_create_linear(0, 2, 0, kHeight / 2.0));
  AddStop(gloss.get(), 0, 0xFFFFFF, 0.35);
  AddStop(gloss.get(), 1, 0xFFFFFF, 0.05);
  cairo_set_source(cr, gloss.get());
  cairo_fill(cr);

  const double x = kWidth / 2.0;
  const double y = kHeight / 2.0;
  const double reach = 4.5;   // half the chevron's width
  const double height = 8.5;  // half its height
  const double direction = pointing_right ? 1 : -1;
  auto chevron = [&](double dy) {
    cairo_move_to(cr, x - direction * reach, y - height + dy);
    cairo_line_to(cr, x + direction * reach, y + dy);
    cairo_line_to(cr, x - direction * reach, y + height + dy);
  };
  cairo_set_line_width(cr, 4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  chevron(1);
  SetHex(cr, 0x5A0508, 0.35);
  cairo_stroke(cr);
  chevron(0);
  SetHex(cr, 0xFFFFFF);
  cairo_stroke(cr);
  return chartkit::EncodePng(surface.get());
}

// A yellow pencil from the lower left to the upper right, 20 x 20, as a GIF.
std::string EditIcon() {
  constexpr int kSize = 20;
  SurfacePtr surface = MakeImageSurface(CAIRO_FORMAT_ARGB32, kSize, kSize);
  ContextPtr context = ContextFor(surface);
  cairo_t* cr = context.get();
  cairo_translate(cr, kSize / 2.0, kSize / 2.0);
  cairo_rotate(cr, -std::numbers::pi / 4);
  // Along x from the point (-9.5) to the eraser's end (9.5), 5.6 wide.
  const double half = 2.8;
  auto outline = [&] {
    SetHex(cr, 0x3D2F14);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
  };
  cairo_move_to(cr, -9.5, 0);  // the sharpened wood
  cairo_line_to(cr, -5, -half);
  cairo_line_to(cr, -5, half);
  cairo_close_path(cr);
  SetHex(cr, 0xF2D3A0);
  cairo_fill_preserve(cr);
  outline();
  cairo_move_to(cr, -9.5, 0);  // the lead
  cairo_line_to(cr, -7.6, -1.15);
  cairo_line_to(cr, -7.6, 1.15);
  cairo_close_path(cr);
  SetHex(cr, 0x2B2B2B);
  cairo_fill(cr);
  cairo_rectangle(cr, -5, -half, 10, 2 * half);  // the painted body, shaded below
  SetHex(cr, 0xF7B500);
  cairo_fill(cr);
  cairo_rectangle(cr, -5, half / 3, 10, half * 2 / 3);
  SetHex(cr, 0xD48A00);
  cairo_fill(cr);
  cairo_rectangle(cr, 5, -half, 1.8, 2 * half);  // the metal band
  SetHex(cr, 0xA8A8A8);
  cairo_fill(cr);
  cairo_rectangle(cr, 6.8, -half, 2.7, 2 * half);  // the eraser
  SetHex(cr, 0xE8727F);
  cairo_fill(cr);
  cairo_rectangle(cr, -5, -half, 14.5, 2 * half);
  outline();

  tools::RgbaImage image{kSize, kSize, chartkit::StraightRgba(surface.get())};
  return tools::EncodeGif(image);
}

// The phone's home-screen icons and start-up pictures that the page's head names: a golden
// ball, as on the tab icon, on the page's powder blue. Opaque, so they go as palette PNGs.
std::string PhonePicture(int width, int height) {
  SurfacePtr surface = MakeImageSurface(CAIRO_FORMAT_RGB24, width, height);
  ContextPtr context = ContextFor(surface);
  cairo_t* cr = context.get();
  SetHex(cr, 0xB0E0E6);
  cairo_paint(cr);
  const double radius = std::min(width, height) * 0.3;
  const double x = width / 2.0;
  const double y = height / 2.0;
  PatternPtr body(
      cairo_pattern_create_radial(x - radius * 0.35, y - radius * 0.4, 0, x, y, radius));
  AddStop(body.get(), 0.0, 0xFFF4B8);
  AddStop(body.get(), 0.45, 0xFFD21F);
  AddStop(body.get(), 1.0, 0xB87400);
  cairo_set_source(cr, body.get());
  cairo_arc(cr, x, y, radius, 0, 2 * std::numbers::pi);
  cairo_fill(cr);
  SetHex(cr, 0xFFFFFF);
  cairo_arc(cr, x, y, radius * 0.55, 0, 2 * std::numbers::pi);
  cairo_fill(cr);
  SetHex(cr, 0xED1C24);
  cairo_arc(cr, x, y, radius * 0.27, 0, 2 * std::numbers::pi);
  cairo_fill(cr);
  return chartkit::EncodePng(surface.get());
}

// Shown in a frame of 137 x 356 without scroll bars: nothing may reach past that box.
constexpr char kSidePage[] = R"(<!DOCTYPE html>
<html lang="de">
<head>
<meta charset="utf-8">
<title>Kugelwerk Online</title>
<link rel="stylesheet" href="online.css">
</head>
<body>
<header><b>Kugelwerk</b><span>Online</span></header>
<main>
<p>Ihr Tippgenerator für 6&nbsp;aus&nbsp;49.</p>
<ul>
<li>Ziehungen auswerten</li>
<li>Tipps erzeugen</li>
<li>Treffer sehen</li>
<li>Tipps im Browser merken</li>
</ul>
</main>
<footer>Spielen mit Verantwortung. Teilnahme ab 18&nbsp;Jahren.</footer>
</body>
</html>
)";

// A style sheet of its own: the pages run under a policy that allows no inline <style>.
constexpr char kSidePageStyle[] = R"(html, body { margin: 0; padding: 0; overflow: hidden; }
body { position: relative; width: 137px; height: 356px; box-sizing: border-box;
  border-left: 1px solid #e3e3e3; background: #fff; color: #333;
  font: 12px/1.35 Arial, "DejaVu Sans", sans-serif; }
header { background: linear-gradient(#ED1C24, #AA1317); color: #fff; padding: 12px 6px 10px;
  text-align: center; }
header b { display: block; font-size: 19px; letter-spacing: 0.5px; }
header span { font-size: 12px; opacity: 0.9; }
main { padding: 10px 8px 0; }
p { margin: 0 0 9px; }
ul { margin: 0; padding: 0; list-style: none; }
li { margin: 0 0 6px; padding-left: 13px; position: relative; }
li::before { content: ""; position: absolute; left: 0; top: 5px; width: 7px; height: 7px;
  border-radius: 50%; background: #F0A500; }
footer { position: absolute; left: 0; right: 0; bottom: 0; padding: 8px;
  background: #f4f4f4; border-top: 1px solid #e3e3e3; font-size: 11px; color: #555; }
)";

// Runs the MP3 encoder without a shell; its arguments are fixed, only the paths vary.
void EncodeMp3(const fs::path& wav, const fs::path& mp3) {
  std::vector<std::string> args = {kLame, "--quiet", "-m",         "m",
                                   "-b",  "128",     wav.string(), mp3.string()};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int error = posix_spawn(&pid, kLame, nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    throw std::runtime_error(std::string("cannot run ") + kLame + ": " + std::strerror(error));
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error(std::string("lost ") + kLame);
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(std::string(kLame) + " failed to encode " + wav.string() +
                             (WIFEXITED(status)
                                  ? " (exit status " + std::to_string(WEXITSTATUS(status)) + ")"
                                  : " (killed)"));
  }
}

void MakeSound(const fs::path& out_dir) {
  const fs::path wav = out_dir / "yippee.wav";
  WriteFile(wav, tools::EncodeWav(tools::SynthesiseWinSound(), tools::kSampleRate));
  try {
    EncodeMp3(wav, out_dir / "yippee.mp3");
  } catch (...) {
    fs::remove(wav);
    throw;
  }
  fs::remove(wav);
}

void MakeAssets(const fs::path& out_dir) {
  fs::create_directories(out_dir / "zahlen");
  fs::create_directories(out_dir / "images");
  fs::create_directories(out_dir / "schach");
  for (int number = 0; number <= 49; ++number) {
    const std::string name = "zahl" + std::to_string(number);
    WriteFile(out_dir / "zahlen" / (name + ".png"), BallPicture(number, 1));
    WriteFile(out_dir / "zahlen" / (name + "@2x.png"), BallPicture(number, 2));
  }
  WriteFile(out_dir / "zahlen" / "left.png", ArrowPicture(false, 1));
  WriteFile(out_dir / "zahlen" / "left@2x.png", ArrowPicture(false, 2));
  WriteFile(out_dir / "zahlen" / "right.png", ArrowPicture(true, 1));
  WriteFile(out_dir / "zahlen" / "right@2x.png", ArrowPicture(true, 2));
  WriteFile(out_dir / "images" / "edit.gif", EditIcon());
  WriteFile(out_dir / "favicon.ico", FaviconIco());
  const struct {
    const char* name;
    int width;
    int height;
  } phone_pictures[] = {
      {"lotto-icon-iphone.png", 57, 57},   {"lotto-ipad.png", 76, 76},
      {"lotto-retina.png", 120, 120},      {"lotto-ipad-retina.png", 152, 152},
      {"lotto_320x480.png", 320, 480},     {"Lotto_640x1136.png", 640, 1136},
      {"Lotto_768x1024.png", 768, 1024},   {"Lotto_1024x768.png", 1024, 768},
      {"Lotto_1536x2048.png", 1536, 2048}, {"Lotto_2048x1536.png", 2048, 1536},
  };
  for (const auto& picture : phone_pictures) {
    WriteFile(out_dir / picture.name, PhonePicture(picture.width, picture.height));
  }
  WriteFile(out_dir / "schach" / "online.htm", kSidePage);
  WriteFile(out_dir / "schach" / "online.css", kSidePageStyle);
  MakeSound(out_dir);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kugelwerk-assets <out-dir>\n";
    return 2;
  }
  try {
    MakeAssets(argv[1]);
  } catch (const std::exception& error) {
    std::cerr << "kugelwerk-assets: " << error.what() << "\n";
    return 1;
  }
  return 0;
}

#pragma once
// Fonts for the text of the game: a format's family name is matched through
// fontconfig together with the language of the game (so "MS PMincho" with
// Japanese gives a Japanese face and "MingLiU" with Traditional Chinese a
// Traditional Chinese one), characters the face lacks come from the nearest
// face that has them, and text is laid out in lines with the wrap rules.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::sdl {

struct face_choice {
  std::string file;
  int index = 0;
  std::string family;
  int weight = 0;               // fontconfig weight of the face
  bool synthetic_bold = false;  // bold asked for, the face is not bold: embolden it
  bool cjk = false;             // a Chinese/Japanese/Korean face (tighter line metrics)
  bool operator==(const face_choice&) const = default;
};

struct text_style {
  std::string family = "Arial";
  std::string lang = "en";
  bool bold = false;
  int pixel_size = 12;
  bool operator<(const text_style& o) const;
};

enum class text_align { left, center, right };

// Rendered text: a coverage mask and where it lies relative to the layout origin
// (the top-left of the first line's box).
struct text_block {
  int width = 0, height = 0;
  int left = 0, top = 0;
  std::vector<std::uint8_t> alpha;  // width * height
  int line_height = 0;
  int line_count = 0;
  int baseline = 0;          // first line's baseline below the origin
  int last_line_right = 0;   // where the last line ends (for a caret)
  int last_line_top = 0;
  int widest_line = 0;
  bool empty() const { return width == 0 || height == 0; }
};

// How a text is laid out in lines, as it is rendered, without drawing it.
struct text_extent {
  int widest_line = 0;  // pixels
  int line_count = 0;
  int line_height = 0;
  bool word_cut = false;  // a line ends inside a word: no place to break it within the wrap width
};

class font_library {
 public:
  // Fontconfig starts on a worker; the first match waits for it. Given a
  // file of remembered faces, the faces chosen at an earlier start serve at
  // once (each only while its font file is the one seen then), so the first
  // screens need not wait for fontconfig; settle() brings the file up to date.
  explicit font_library(std::string remembered_faces = {});
  ~font_library();
  font_library(const font_library&) = delete;
  font_library& operator=(const font_library&) = delete;

  // Waits until fontconfig has started; throws std::runtime_error when it cannot.
  void wait_until_ready();
  // Waits for fontconfig and writes the remembered faces again where what it
  // chooses now differs from the file (the faces this run has drawn with stay
  // in use); nothing when fontconfig does not start.
  void settle();
  // How many choices waited for fontconfig (for tests).
  int fontconfig_waits() const;
  // The face for a family in a language ("en", "ja", "zh-TW").
  const face_choice& choose(const std::string& family, bool bold, const std::string& lang);
  // Whether the chosen face itself has every character of the text; the first
  // one it lacks goes to `missing`.
  bool face_provides(const text_style& s, const std::string& utf8, char32_t* missing = nullptr);
  // Whether any face can be opened to write text in the language (false when
  // no font is installed at all, or fontconfig does not start).
  bool draws_text(const std::string& lang);
  // The family name the face reports about itself once opened.
  std::string opened_family(const text_style& s);

  // Lays out and renders text: lines wrap at wrap_width pixels (0: only at line
  // breaks) and are aligned within box_width (0: within the widest line).
  text_block render(const std::string& utf8, const text_style& s, double wrap_width, double box_width,
                    text_align align);
  // The lines the text takes, wrapped at wrap_width pixels as render wraps them.
  text_extent lay_out(const std::string& utf8, const text_style& s, double wrap_width);
  // The width of the text drawn as one line, in pixels.
  int measure(const std::string& utf8, const text_style& s);
  // Line height and ascent the layout uses for a style.
  void line_metrics(const text_style& s, int& line_height, int& ascent);

  std::uint64_t renders() const { return renders_; }

 private:
  struct impl;
  struct laid_lines;
  // The text's lines and the runs of one face each that draw them.
  bool lay_lines(const std::string& utf8, const text_style& s, double wrap_width, laid_lines& out);
  std::unique_ptr<impl> p_;
  std::uint64_t renders_ = 0;
};

}  // namespace platform::sdl

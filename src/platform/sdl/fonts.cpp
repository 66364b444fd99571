#include "platform/sdl/fonts.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <tuple>
#include <unordered_map>

#include "platform/sdl/text_wrap.hpp"

#if defined(__SANITIZE_ADDRESS__)
// Leak checks in sanitizer builds: fontconfig's parsed configuration and the
// drivers SDL loads keep memory until the process ends.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libSDL2-2.0.so\n";
}
#endif

namespace platform::sdl {

bool text_style::operator<(const text_style& o) const {
  return std::tie(family, lang, bold, pixel_size) < std::tie(o.family, o.lang, o.bold, o.pixel_size);
}

namespace {

std::string fc_lang(const std::string& lang) {
  std::string l = lang.empty() ? "en" : lang;
  std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return std::tolower(c); });
  return l;
}

// The faces a language falls back to, best first.
std::vector<std::string> default_families(const std::string& lang) {
  const std::string l = fc_lang(lang);
  if (l == "ja") return {"Noto Sans CJK JP", "sans-serif"};
  if (l == "zh-tw" || l == "zh-hk" || l == "zh-hant") return {"Noto Sans CJK TC", "sans-serif"};
  if (l.rfind("zh", 0) == 0) return {"Noto Sans CJK SC", "sans-serif"};
  if (l == "ko") return {"Noto Sans CJK KR", "sans-serif"};
  return {"Liberation Sans", "sans-serif"};
}

// A few characters every face for the language must have.
std::u32string language_sample(const std::string& lang) {
  const std::string l = fc_lang(lang);
  if (l == "ja") return U"あア日本語、。";
  if (l == "zh-tw") return U"們這裡體，。";
  if (l.rfind("zh", 0) == 0) return U"们这里，。";
  if (l == "ko") return U"한국어";
  return U"Aa0";
}

// The region a CJK face must be made for, in its family name.
std::string cjk_region(const std::string& lang) {
  const std::string l = fc_lang(lang);
  if (l == "ja") return "JP";
  if (l == "zh-tw" || l == "zh-hk" || l == "zh-hant") return "TC";
  if (l.rfind("zh", 0) == 0) return "SC";
  if (l == "ko") return "KR";
  return "";
}

// Fontconfig's calls, the matches and the charsets they hand out, are made one
// at a time in the whole program: every font library starts its own worker, and
// two libraries (a second window, a test's second back end) must not run
// fontconfig at once.
std::mutex& fontconfig_lock() {
  static std::mutex m;
  return m;
}

struct fc_result {
  face_choice face;
  FcCharSet* charset = nullptr;  // owned copy
};

bool fc_match(const std::vector<std::string>& families, bool bold, const std::string& lang, char32_t need,
              fc_result& out) {
  FcPattern* pat = FcPatternCreate();
  for (const auto& f : families) FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(f.c_str()));
  FcLangSet* ls = FcLangSetCreate();
  FcLangSetAdd(ls, reinterpret_cast<const FcChar8*>(fc_lang(lang).c_str()));
  FcPatternAddLangSet(pat, FC_LANG, ls);
  FcLangSetDestroy(ls);
  FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  if (need) {
    FcCharSet* cs = FcCharSetCreate();
    FcCharSetAddChar(cs, need);
    FcPatternAddCharSet(pat, FC_CHARSET, cs);
    FcCharSetDestroy(cs);
  }
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res;
  FcPattern* m = FcFontMatch(nullptr, pat, &res);
  FcPatternDestroy(pat);
  if (!m) return false;
  FcChar8* file = nullptr;
  FcChar8* fam = nullptr;
  int index = 0, weight = FC_WEIGHT_REGULAR;
  FcCharSet* cs = nullptr;
  bool ok = FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch;
  FcPatternGetInteger(m, FC_INDEX, 0, &index);
  FcPatternGetInteger(m, FC_WEIGHT, 0, &weight);
  FcPatternGetString(m, FC_FAMILY, 0, &fam);
  FcPatternGetCharSet(m, FC_CHARSET, 0, &cs);
  if (ok) {
    out.face.file = reinterpret_cast<const char*>(file);
    out.face.index = index;
    out.face.family = fam ? reinterpret_cast<const char*>(fam) : "";
    out.face.weight = weight;
    out.face.synthetic_bold = bold && weight < FC_WEIGHT_DEMIBOLD;
    out.face.cjk = out.face.family.find("CJK") != std::string::npos;
    out.charset = cs ? FcCharSetCopy(cs) : nullptr;
  }
  FcPatternDestroy(m);
  return ok;
}

bool covers(const fc_result& r, const std::u32string& sample) {
  if (!r.charset) return false;
  for (char32_t c : sample)
    if (!FcCharSetHasChar(r.charset, c)) return false;
  return true;
}

bool region_fits(const face_choice& f, const std::string& lang) {
  const std::string region = cjk_region(lang);
  if (region.empty() || !f.cjk) return true;
  return f.family.find(region) != std::string::npos;
}

// The face fontconfig gives a family in a language: the named face when it
// writes the language (and, for Chinese or Japanese, is the one made for that
// language), else the language's own faces. No file when fontconfig knows no font.
face_choice match_face(const std::string& family, bool bold, const std::string& lang) {
  const std::lock_guard hold(fontconfig_lock());
  const std::u32string sample = language_sample(lang);
  auto defaults = default_families(lang);
  std::vector<std::string> fams{family};
  fams.insert(fams.end(), defaults.begin(), defaults.end());
  fc_result r;
  face_choice face;
  bool ok = fc_match(fams, bold, lang, 0, r);
  if (ok && (!covers(r, sample) || !region_fits(r.face, lang))) {
    if (r.charset) FcCharSetDestroy(r.charset);
    r = {};
    ok = fc_match(defaults, bold, lang, 0, r);
  }
  if (ok) face = r.face;
  if (r.charset) FcCharSetDestroy(r.charset);
  return face;
}

// ---- remembered faces ----
// A small text file: a head line naming the fontconfig setting the faces were
// chosen under, then a face a line, its fields apart by tabs: family asked,
// bold, language, font file, index, the face's family, weight, synthetic
// bold, CJK, and the font file's size and modification time then. It is a
// cache: anything in it that does not read, or a font file that is not the
// one seen then, is passed over and fontconfig chooses.

using face_key = std::tuple<std::string, bool, std::string>;  // family asked, bold, language

struct file_stamp {
  long long size = -1, mtime_ns = -1;
  bool operator==(const file_stamp&) const = default;
};

file_stamp stamp_of(const std::string& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return {static_cast<long long>(st.st_size),
          static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

constexpr const char* faces_head = "quellmar-faces 1";

bool fits_a_field(const std::string& s) { return s.find_first_of("\t\n\r") == std::string::npos; }

// The environment fontconfig reads its configuration by; faces chosen under
// another serve nothing. Empty when it cannot be written on one line.
std::string fontconfig_setting() {
  std::string out = faces_head;
  for (const char* var : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"}) {
    const char* v = std::getenv(var);
    const std::string value = v ? v : "";
    if (!fits_a_field(value)) return {};
    out += '\t';
    out += value;
  }
  return out;
}

std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', from);
    out.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
    if (tab == std::string::npos) return out;
    from = tab + 1;
  }
}

template <class T>
bool number_of(const std::string& s, T& out) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool flag_of(const std::string& s, bool& out) {
  if (s != "0" && s != "1") return false;
  out = s == "1";
  return true;
}

// The remembered faces whose font files are still the ones seen when they were chosen.
std::map<face_key, face_choice> read_remembered(const std::string& path) {
  std::map<face_key, face_choice> out;
  const std::string setting = fontconfig_setting();
  if (path.empty() || setting.empty()) return out;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line) || line != setting) return out;
  while (std::getline(in, line)) {
    const auto f = fields_of(line);
    if (f.size() != 11) continue;
    face_choice face;
    bool bold = false;
    file_stamp seen;
    if (f[0].empty() || !flag_of(f[1], bold) || f[2].empty() || f[3].empty() || f[3][0] != '/' ||
        !number_of(f[4], face.index) || !number_of(f[6], face.weight) || !flag_of(f[7], face.synthetic_bold) ||
        !flag_of(f[8], face.cjk) || !number_of(f[9], seen.size) || !number_of(f[10], seen.mtime_ns))
      continue;
    face.file = f[3];
    face.family = f[5];
    if (face.index < 0 || seen.size < 0 || !(stamp_of(face.file) == seen)) continue;
    out[{f[0], bold, f[2]}] = face;
  }
  return out;
}

// Writes the faces (each with its font file's stamp now) in place of the
// file, whole or not at all. A cache: a write that fails changes nothing.
void write_remembered(const std::string& path, const std::map<face_key, face_choice>& faces) {
  const std::string setting = fontconfig_setting();
  if (path.empty() || setting.empty()) return;
  std::ostringstream text;
  text << setting << '\n';
  for (const auto& [key, face] : faces) {
    const auto& [family, bold, lang] = key;
    const file_stamp st = stamp_of(face.file);
    if (st.size < 0 || face.file.empty() || face.file[0] != '/' || !fits_a_field(family) || family.empty() ||
        !fits_a_field(lang) || lang.empty() || !fits_a_field(face.file) || !fits_a_field(face.family))
      continue;
    text << family << '\t' << (bold ? 1 : 0) << '\t' << lang << '\t' << face.file << '\t' << face.index << '\t'
         << face.family << '\t' << face.weight << '\t' << (face.synthetic_bold ? 1 : 0) << '\t' << (face.cjk ? 1 : 0)
         << '\t' << st.size << '\t' << st.mtime_ns << '\n';
  }
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  const std::string temp = path + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text.str();
    out.flush();
    if (!out) {
      out.close();
      fs::remove(temp, ec);
      return;
    }
  }
  fs::rename(temp, target, ec);
  if (ec) fs::remove(temp, ec);
}

// A piece of a line drawn in one face.
struct run {
  TTF_Font* font;
  std::string text;
};

// What the worker brings back: whether fontconfig started, and what it
// chooses now for each remembered face.
struct fontconfig_start {
  bool ok = false;
  std::map<face_key, face_choice> fresh;
};

}  // namespace

struct font_library::impl {
  struct open_key {
    std::string file;
    int index, px;
    bool bold;
    bool operator==(const open_key&) const = default;
  };
  struct open_hash {
    std::size_t operator()(const open_key& k) const {
      return std::hash<std::string>()(k.file) ^ (static_cast<std::size_t>(k.index) * 131) ^
             (static_cast<std::size_t>(k.px) << 8) ^ (k.bold ? 0x9e3779b9 : 0);
    }
  };
  std::map<face_key, face_choice> chosen;
  std::unordered_map<open_key, TTF_Font*, open_hash> open;
  // Per language and weight: the fallback face of each character (empty file: none has it).
  std::map<std::tuple<std::string, bool, char32_t>, face_choice> fallback;
  // Fontconfig reads its configuration and caches on a worker while the
  // window opens; the first match waits for it.
  std::future<fontconfig_start> fc_started;
  bool fc_ready = false;
  int waits = 0;
  // The remembered faces: serving while fontconfig starts; what fontconfig
  // chooses once it has; whether the file no longer says what it chooses.
  std::string remembered_file;
  std::map<face_key, face_choice> remembered;
  std::map<face_key, face_choice> matched;
  bool remembered_stale = false;

  void wait_for_fontconfig() {
    if (fc_ready) return;
    ++waits;
    fontconfig_start r = fc_started.valid() ? fc_started.get() : fontconfig_start{};
    if (!r.ok) throw std::runtime_error("fontconfig does not start");
    fc_ready = true;
    matched = std::move(r.fresh);
    for (const auto& [key, face] : remembered) {
      auto m = matched.find(key);
      if (m == matched.end() || !(m->second == face)) remembered_stale = true;
    }
  }

  // The face fontconfig chooses now (it has started).
  const face_choice& matched_face(const face_key& key) {
    if (auto it = matched.find(key); it != matched.end()) return it->second;
    const auto& [family, bold, lang] = key;
    face_choice face = match_face(family, bold, lang);
    if (!face.file.empty()) remembered_stale = true;  // a face the file does not hold yet
    return matched.emplace(key, std::move(face)).first->second;
  }

  // The file written again with what fontconfig chooses, and what it has not been asked yet as it was.
  void remember() {
    if (!remembered_stale || remembered_file.empty()) return;
    remembered_stale = false;
    std::map<face_key, face_choice> faces = remembered;
    for (const auto& [key, face] : matched) {
      if (face.file.empty()) faces.erase(key);
      else faces[key] = face;
    }
    write_remembered(remembered_file, faces);
  }

  ~impl() {
    for (auto& [k, f] : open) TTF_CloseFont(f);
    TTF_Quit();
  }

  TTF_Font* get(const face_choice& face, int px) {
    px = std::clamp(px, 1, 2000);
    open_key k{face.file, face.index, px, face.synthetic_bold};
    if (auto it = open.find(k); it != open.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(face.file.c_str(), px, face.index);
    if (f) {
      TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
      if (face.synthetic_bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    }
    open.emplace(k, f);
    return f;
  }

  const face_choice& fallback_for(char32_t c, bool bold, const std::string& lang) {
    auto key = std::make_tuple(lang, bold, c);
    if (auto it = fallback.find(key); it != fallback.end()) return it->second;
    wait_for_fontconfig();
    fc_result r;
    face_choice found;
    auto fams = default_families(lang);
    const std::lock_guard hold(fontconfig_lock());
    if (fc_match(fams, bold, lang, c, r)) {
      if (r.charset && FcCharSetHasChar(r.charset, c)) found = r.face;
      if (r.charset) FcCharSetDestroy(r.charset);
    }
    return fallback.emplace(key, found).first->second;
  }

  // The face that draws a character: the primary one, else the nearest face that has it.
  TTF_Font* font_of(TTF_Font* primary, char32_t c, const text_style& s) {
    if (TTF_GlyphIsProvided32(primary, c)) return primary;
    const auto& fb = fallback_for(c, s.bold, s.lang);
    if (!fb.file.empty())
      if (TTF_Font* g = get(fb, s.pixel_size)) return g;
    return primary;
  }

  // A line's characters in runs of one face each, as they are drawn.
  std::vector<run> runs_of(TTF_Font* primary, std::u32string_view line, const text_style& s) {
    std::vector<run> runs;
    for (char32_t c : line) {
      TTF_Font* f = font_of(primary, c, s);
      if (runs.empty() || runs.back().font != f) runs.push_back({f, {}});
      runs.back().text += u32_to_utf8(std::u32string_view(&c, 1));
    }
    return runs;
  }

  // The width the runs take as drawn, each shaped whole (kerning and fractional advances included).
  static int width_of(const std::vector<run>& runs) {
    int w = 0;
    for (const auto& r : runs) {
      int rw = 0, rh = 0;
      if (TTF_SizeUTF8(r.font, r.text.c_str(), &rw, &rh) == 0) w += rw;
    }
    return w;
  }
};

font_library::font_library(std::string remembered_faces) : p_(std::make_unique<impl>()) {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("the font engine does not start: ") + TTF_GetError());
  p_->remembered_file = std::move(remembered_faces);
  p_->remembered = read_remembered(p_->remembered_file);
  std::vector<face_key> keys;
  for (const auto& [key, face] : p_->remembered) keys.push_back(key);
  // The worker also asks fontconfig for every remembered face, so that the
  // file can be put right without a match on the game's thread.
  p_->fc_started = std::async(std::launch::async, [keys = std::move(keys)] {
    fontconfig_start r;
    {
      const std::lock_guard hold(fontconfig_lock());
      r.ok = FcInit() == FcTrue;
    }
    if (r.ok)
      for (const auto& key : keys) r.fresh[key] = match_face(std::get<0>(key), std::get<1>(key), std::get<2>(key));
    return r;
  });
}

void font_library::wait_until_ready() { p_->wait_for_fontconfig(); }

void font_library::settle() {
  try {
    p_->wait_for_fontconfig();
  } catch (const std::runtime_error&) {
    return;  // fontconfig does not start: the remembered faces are all there is
  }
  p_->remember();
}

int font_library::fontconfig_waits() const { return p_->waits; }

font_library::~font_library() = default;

const face_choice& font_library::choose(const std::string& family, bool bold, const std::string& lang) {
  face_key key{family, bold, lang};
  if (auto it = p_->chosen.find(key); it != p_->chosen.end()) return it->second;
  // While fontconfig starts, a face remembered from an earlier start serves;
  // once a face has drawn, this run keeps it.
  if (!p_->fc_ready)
    if (auto it = p_->remembered.find(key); it != p_->remembered.end()) return p_->chosen.emplace(key, it->second).first->second;
  p_->wait_for_fontconfig();
  // Nothing matched at all: fontconfig knows no font. The face stays without
  // a file, and draws_text tells the game so before it shows screens without words.
  const face_choice& face = p_->matched_face(key);
  p_->remember();
  return p_->chosen.emplace(key, face).first->second;
}

bool font_library::draws_text(const std::string& lang) {
  try {
    const auto& face = choose("Arial", false, lang);
    return !face.file.empty() && p_->get(face, 24) != nullptr;
  } catch (const std::runtime_error&) {
    return false;  // fontconfig does not start: it knows no font either
  }
}

bool font_library::face_provides(const text_style& s, const std::string& utf8, char32_t* missing) {
  const auto& face = choose(s.family, s.bold, s.lang);
  TTF_Font* f = p_->get(face, s.pixel_size);
  if (!f) {
    if (missing) *missing = 0;
    return false;
  }
  for (char32_t c : utf8_to_u32(utf8)) {
    if (c == U'\n' || c == U'\r' || c == U' ') continue;
    if (!TTF_GlyphIsProvided32(f, c)) {
      if (missing) *missing = c;
      return false;
    }
  }
  return true;
}

std::string font_library::opened_family(const text_style& s) {
  const auto& face = choose(s.family, s.bold, s.lang);
  TTF_Font* f = p_->get(face, s.pixel_size);
  if (!f) return "";
  const char* n = TTF_FontFaceFamilyName(f);
  return n ? n : "";
}

void font_library::line_metrics(const text_style& s, int& line_height, int& ascent) {
  const auto& face = choose(s.family, s.bold, s.lang);
  TTF_Font* f = p_->get(face, s.pixel_size);
  const int px = std::max(1, s.pixel_size);
  if (face.cjk || !f) {
    // CJK faces carry very tall line boxes; lines are set as Japanese and
    // Chinese system faces set them.
    ascent = static_cast<int>(std::lround(px * 0.92));
    line_height = static_cast<int>(std::lround(px * 1.2));
  } else {
    ascent = TTF_FontAscent(f);
    line_height = std::max(TTF_FontHeight(f), 1);
  }
}

int font_library::measure(const std::string& utf8, const text_style& s) {
  const auto& face = choose(s.family, s.bold, s.lang);
  TTF_Font* primary = p_->get(face, s.pixel_size);
  if (!primary) return 0;
  return impl::width_of(p_->runs_of(primary, utf8_to_u32(utf8), s));
}

namespace {

// Characters as they are drawn: tabs as spaces, other control characters dropped.
std::u32string drawn_characters(const std::string& utf8) {
  std::u32string text;
  for (char32_t c : utf8_to_u32(utf8)) {
    if (c == U'\t') c = U' ';
    if (c < 0x20 && c != U'\n' && c != U'\r') continue;
    text.push_back(c);
  }
  return text;
}

bool is_space(char32_t c) { return c == U' '; }
bool is_line_break(char32_t c) { return c == U'\n' || c == U'\r'; }

// Whether a wrapped line ends inside a word of the text it was cut from.
bool cuts_a_word(const std::u32string& text, const std::vector<std::u32string>& lines) {
  std::size_t at = 0;
  for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
    at += lines[k].size();
    bool soft = false;
    while (at < text.size() && is_space(text[at])) {
      ++at;
      soft = true;
    }
    if (at < text.size() && is_line_break(text[at])) {
      at += text[at] == U'\r' && at + 1 < text.size() && text[at + 1] == U'\n' ? 2 : 1;
      continue;
    }
    if (!soft && !lines[k].empty() && at < text.size() && !may_break_between(lines[k].back(), text[at])) return true;
  }
  return false;
}

}  // namespace

struct font_library::laid_lines {
  TTF_Font* primary = nullptr;
  std::u32string text;
  std::vector<std::u32string> lines;
  std::vector<std::vector<run>> runs;  // per line, the runs of one face each
  std::vector<int> widths;
  int widest = 0;
};

bool font_library::lay_lines(const std::string& utf8, const text_style& s, double wrap_width, laid_lines& out) {
  const auto& face = choose(s.family, s.bold, s.lang);
  out.primary = p_->get(face, s.pixel_size);
  if (!out.primary) return false;
  out.text = drawn_characters(utf8);
  TTF_Font* primary = out.primary;
  // Lines break by the width they are drawn with.
  out.lines = wrap_text(out.text, wrap_width, [&](std::u32string_view line) {
    return static_cast<double>(impl::width_of(p_->runs_of(primary, line, s)));
  });
  for (const auto& line : out.lines) {
    std::vector<run> runs = p_->runs_of(primary, line, s);
    const int w = impl::width_of(runs);
    out.widths.push_back(w);
    out.widest = std::max(out.widest, w);
    out.runs.push_back(std::move(runs));
  }
  return true;
}

text_extent font_library::lay_out(const std::string& utf8, const text_style& s, double wrap_width) {
  text_extent out;
  laid_lines laid;
  if (!lay_lines(utf8, s, wrap_width, laid)) return out;
  int ascent = 0;
  line_metrics(s, out.line_height, ascent);
  out.line_count = static_cast<int>(laid.lines.size());
  out.widest_line = laid.widest;
  out.word_cut = cuts_a_word(laid.text, laid.lines);
  return out;
}

text_block font_library::render(const std::string& utf8, const text_style& s, double wrap_width,
                                double box_width, text_align align) {
  ++renders_;
  text_block out;
  laid_lines laid;
  if (!lay_lines(utf8, s, wrap_width, laid)) return out;
  line_metrics(s, out.line_height, out.baseline);
  out.line_count = static_cast<int>(laid.lines.size());

  struct piece {
    SDL_Surface* surf;
    int x, y;
  };
  std::vector<piece> pieces;
  const std::vector<int>& widths = laid.widths;
  const int widest = laid.widest;
  const std::vector<std::vector<run>>& line_runs = laid.runs;
  out.widest_line = widest;
  const double box = box_width > 0 ? box_width : widest;
  int min_x = 0, min_y = 0, max_x = 0, max_y = 0;
  bool any = false;
  const SDL_Color white{255, 255, 255, 255};
  for (std::size_t li = 0; li < line_runs.size(); ++li) {
    int x0 = 0;
    if (align == text_align::center) x0 = static_cast<int>(std::lround((box - widths[li]) / 2));
    else if (align == text_align::right) x0 = static_cast<int>(std::lround(box - widths[li]));
    const int line_top = static_cast<int>(li) * out.line_height;
    const int baseline = line_top + out.baseline;
    int pen = x0;
    for (const auto& r : line_runs[li]) {
      int rw = 0, rh = 0;
      TTF_SizeUTF8(r.font, r.text.c_str(), &rw, &rh);
      bool blank = std::all_of(r.text.begin(), r.text.end(), [](char c) { return c == ' '; });
      if (!blank) {
        SDL_Surface* surf = TTF_RenderUTF8_Blended(r.font, r.text.c_str(), white);
        if (surf) {
          SDL_Surface* conv = surf;
          if (surf->format->format != SDL_PIXELFORMAT_ARGB8888) {
            conv = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(surf);
          }
          if (conv) {
            const int y = baseline - TTF_FontAscent(r.font);
            pieces.push_back({conv, pen, y});
            if (!any) {
              min_x = pen;
              min_y = y;
              max_x = pen + conv->w;
              max_y = y + conv->h;
              any = true;
            }
            min_x = std::min(min_x, pen);
            min_y = std::min(min_y, y);
            max_x = std::max(max_x, pen + conv->w);
            max_y = std::max(max_y, y + conv->h);
          }
        }
      }
      pen += rw;
    }
    out.last_line_right = pen;
    out.last_line_top = line_top;
  }
  if (!any) {
    return out;
  }
  out.left = min_x;
  out.top = min_y;
  out.width = max_x - min_x;
  out.height = max_y - min_y;
  out.alpha.assign(static_cast<std::size_t>(out.width) * out.height, 0);
  for (const auto& pc : pieces) {
    SDL_Surface* sf = pc.surf;
    if (SDL_MUSTLOCK(sf)) SDL_LockSurface(sf);
    for (int y = 0; y < sf->h; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(sf->pixels) +
                                                               static_cast<std::ptrdiff_t>(y) * sf->pitch);
      std::uint8_t* dst = &out.alpha[static_cast<std::size_t>(pc.y - min_y + y) * out.width + (pc.x - min_x)];
      for (int x = 0; x < sf->w; ++x) {
        const std::uint8_t a = static_cast<std::uint8_t>(row[x] >> 24);
        if (a > dst[x]) dst[x] = a;
      }
    }
    if (SDL_MUSTLOCK(sf)) SDL_UnlockSurface(sf);
    SDL_FreeSurface(sf);
  }
  return out;
}

}  // namespace platform::sdl

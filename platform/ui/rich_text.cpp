/*
 * Scans a label once from left to right and cuts it into runs that carry their complete style.
 * ParseRichText finds the angle brackets, hands plain stretches to Parser::Literal and the inside
 * of a bracket pair to Parser::Tag. Parser keeps the open colours and sizes as stacks and bold as
 * a depth count, so a closing tag brings back what was in force before it. A tag that Tag refuses
 * changes no state, and the caller then puts it out as text.
 */
#include "platform/ui/rich_text.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace platform {

namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Only a matching pair is removed, and the length test keeps a lone quote from counting as both
// ends. Spaces inside the quotes stay.
std::string_view Unquote(std::string_view s) {
  s = Trim(s);
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
    return s.substr(1, s.size() - 2);
  return s;
}

std::optional<Color> ParseColor(std::string_view v) {
  v = Unquote(v);
  if (!v.empty() && v.front() == '#') {
    // FromHex takes a C string and a view need not end in a zero byte, so the digits are copied
    // first.
    const std::string hex(v);
    Color c;
    if (Color::FromHex(hex.c_str(), c)) return c;
    return std::nullopt;
  }
  static constexpr struct {
    std::string_view name;
    Color color;
  } kNamed[] = {
      {"black", Color::Black()},     {"white", Color::White()},       {"red", Color::Red()},
      {"green", Color::Green()},     {"blue", {0, 0, 1, 1}},          {"yellow", Color::Yellow()},
      {"orange", {1, 0.647f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}};
  for (const auto& n : kNamed)
    if (EqualsNoCase(v, n.name)) return n.color;
  return std::nullopt;
}

std::optional<float> ParseNumber(std::string_view v) {
  v = Unquote(v);
  float f = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
  // The end check rejects trailing characters, so "12px" is no number, and the negated comparison
  // turns away NaN as well as negatives.
  if (ec != std::errc() || end != v.data() + v.size() || !(f >= 0)) return std::nullopt;
  return f;
}

std::optional<int> ParseIndex(std::string_view v) {
  v = Unquote(v);
  int i = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), i);
  if (ec != std::errc() || end != v.data() + v.size() || i < 0) return std::nullopt;
  return i;
}

class Parser {
 public:
  Parser(const TextStyle& base, std::vector<TextRun>& out) : m_Base(base), m_Out(out) {}

  void Literal(std::string_view s) {
    if (s.empty()) return;
    TextRun style = Current();
    // Joining equal styles also puts a refused tag back in one piece with the text around it:
    // three literals "a", the tag and "b" leave as one run.
    if (!m_Out.empty()) {
      TextRun& last = m_Out.back();
      if (!last.IsSprite() && last.color == style.color && last.fontSize == style.fontSize &&
          last.bold == style.bold) {
        last.text += s;
        return;
      }
    }
    style.text = std::string(s);
    m_Out.push_back(std::move(style));
  }

  // A tag's inside, between < and >. False when it is not one we know.
  bool Tag(std::string_view tag) {
    if (tag.empty()) return false;
    if (tag.front() == '/') return Close(tag.substr(1));
    const size_t eq = tag.find('=');
    const size_t space = tag.find(' ');
    // Either search may give npos, the largest size_t, so the smaller one is the first separator,
    // or npos for a bare name.
    const size_t nameEnd = std::min(eq, space);
    const std::string_view name = tag.substr(0, nameEnd);
    const std::string_view rest =
        nameEnd == std::string_view::npos ? std::string_view{} : tag.substr(nameEnd);
    if (EqualsNoCase(name, "b") && rest.empty()) {
      ++m_Bold;
      return true;
    }
    // The equals sign must follow the name directly. For a bare "color" both positions are npos,
    // eq + 1 wraps to 0, and ParseColor gets the word "color" itself, which it refuses. The size
    // branch below works the same way.
    if (EqualsNoCase(name, "color") && eq == nameEnd) {
      const auto c = ParseColor(tag.substr(eq + 1));
      if (!c) return false;
      m_Colors.push_back(*c);
      return true;
    }
    if (EqualsNoCase(name, "size") && eq == nameEnd) {
      std::string_view v = Trim(tag.substr(eq + 1));
      const bool percent = !v.empty() && v.back() == '%';
      if (percent) v.remove_suffix(1);
      const auto n = ParseNumber(v);
      if (!n) return false;
      // A percentage is taken of the size in force here, so sizes nest: 50% inside 50% of a base
      // of 20 gives 10, then 5.
      m_Sizes.push_back(percent ? CurrentSize() * *n / 100.0f : *n);
      return true;
    }
    if (EqualsNoCase(name, "sprite")) return Sprite(rest);
    return false;
  }

 private:
  // Colour, size and bold are tracked apart, so tags may overlap without being closed in reverse
  // order. With nothing of that kind open the answer is false and the tag stays visible.
  bool Close(std::string_view name) {
    if (EqualsNoCase(name, "b") && m_Bold > 0) {
      --m_Bold;
      return true;
    }
    if (EqualsNoCase(name, "color") && !m_Colors.empty()) {
      m_Colors.pop_back();
      return true;
    }
    if (EqualsNoCase(name, "size") && !m_Sizes.empty()) {
      m_Sizes.pop_back();
      return true;
    }
    return false;
  }

  // rest: "=0", " index=0" or ' name="coin"'.
  bool Sprite(std::string_view rest) {
    TextRun run = Current();
    if (!rest.empty() && rest.front() == '=') {
      const auto i = ParseIndex(rest.substr(1));
      if (!i) return false;
      run.spriteIndex = *i;
    } else {
      rest = Trim(rest);
      const size_t eq = rest.find('=');
      if (eq == std::string_view::npos) return false;
      const std::string_view key = Trim(rest.substr(0, eq));
      const std::string_view value = rest.substr(eq + 1);
      if (EqualsNoCase(key, "index")) {
        const auto i = ParseIndex(value);
        if (!i) return false;
        run.spriteIndex = *i;
      } else if (EqualsNoCase(key, "name")) {
        const std::string_view n = Unquote(value);
        if (n.empty()) return false;
        run.sprite = std::string(n);
      } else {
        return false;
      }
    }
    // Sprites are pushed as runs of their own, and Literal does not append to one, so text after a
    // picture starts a new run.
    m_Out.push_back(std::move(run));
    return true;
  }

  float CurrentSize() const { return m_Sizes.empty() ? m_Base.fontSize : m_Sizes.back(); }
  TextRun Current() const {
    TextRun r;
    if (m_Colors.empty()) {
      r.color = m_Base.color;
    } else {
      // Fading the label fades the coloured runs too.
      r.color = m_Colors.back();
      r.color.a *= m_Base.color.a;
    }
    r.fontSize = CurrentSize();
    r.bold = m_Base.bold || m_Bold > 0;
    return r;
  }

  // Held by reference: the base style and the output vector must outlive the parser, as they do
  // inside ParseRichText.
  const TextStyle& m_Base;
  std::vector<TextRun>& m_Out;
  std::vector<Color> m_Colors;
  std::vector<float> m_Sizes;
  int m_Bold = 0;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base, bool rich) {
  std::vector<TextRun> out;
  Parser parser(base, out);
  if (!rich) {
    parser.Literal(text);
    return out;
  }
  size_t at = 0;
  while (at < text.size()) {
    const size_t open = text.find('<', at);
    if (open == std::string_view::npos) {
      parser.Literal(text.substr(at));
      break;
    }
    parser.Literal(text.substr(at, open - at));
    const size_t close = text.find('>', open + 1);
    const size_t nextOpen = text.find('<', open + 1);
    // In "3 < 4" followed by a bold tag, the second '<' comes before any '>', so the first is put
    // out alone and the scan resumes just behind it, where the real tag is still found.
    if (close == std::string_view::npos || nextOpen < close) {
      // No tag here: the '<' is text.
      parser.Literal(text.substr(open, 1));
      at = open + 1;
      continue;
    }
    if (!parser.Tag(text.substr(open + 1, close - open - 1)))
      parser.Literal(text.substr(open, close - open + 1));
    at = close + 1;
  }
  return out;
}

std::string PlainText(const std::vector<TextRun>& runs) {
  std::string s;
  for (const TextRun& r : runs) s += r.text;
  return s;
}

}  // namespace platform

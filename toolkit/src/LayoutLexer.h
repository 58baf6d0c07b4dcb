// The tokens of the layout text, for the layout reader alone. The lexer hands out one token at a
// time, so the first fault in the text is the one reported; a fault in a token (an unterminated
// string, a malformed number) raises ELayoutError naming its line. Quoted text comes through
// byte for byte, and a #NNN character code becomes the UTF-8 bytes of that code point.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "Toolkit/Exceptions.h"

namespace Toolkit::LayoutText {

inline bool IsLetter(char c) noexcept {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
inline bool IsDigit(char c) noexcept {
  return c >= '0' && c <= '9';
}
inline bool IsHexDigit(char c) noexcept {
  return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
inline int DigitValue(char c) noexcept {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a') return c - 'a' + 10;
  return c - 'A' + 10;
}

inline void AppendUtf8(std::string& text, std::uint32_t code) {
  const auto byte = [&text](std::uint32_t bits) { text.push_back(static_cast<char>(bits)); };
  if (code < 0x80) {
    byte(code);
  } else if (code < 0x800) {
    byte(0xC0 | (code >> 6));
    byte(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    byte(0xE0 | (code >> 12));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  } else {
    byte(0xF0 | (code >> 18));
    byte(0x80 | ((code >> 12) & 0x3F));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  }
}

enum class TTokenKind { Identifier, Integer, String, Symbol, LineEnd, End };

struct TToken {
  TTokenKind Kind = TTokenKind::End;
  std::string Text;  // Identifier: the name; String: the decoded text; Symbol: the character
  std::int64_t Integer = 0;
  int Line = 0;
  bool Is(TTokenKind kind, std::string_view text) const { return Kind == kind && Text == text; }
  bool IsSymbol(char symbol) const { return Kind == TTokenKind::Symbol && Text[0] == symbol; }
  bool IsWord(std::string_view word) const { return Is(TTokenKind::Identifier, word); }
};

inline std::string Describe(const TToken& token) {
  switch (token.Kind) {
    case TTokenKind::Identifier:
    case TTokenKind::Symbol:
      return "'" + token.Text + "'";
    case TTokenKind::Integer:
      return std::to_string(token.Integer);
    case TTokenKind::String:
      return "a string";
    case TTokenKind::LineEnd:
      return "the end of the line";
    case TTokenKind::End:
      break;
  }
  return "the end of the text";
}

// Splits the layout text into tokens one at a time, so that the first fault in the text is the
// one reported. Line ends are tokens of their own: a property ends with its line, except where a
// '+' continues a string or a list or set is still open.
class TLexer {
 public:
  explicit TLexer(std::string_view text) : FText(text) {
    if (FText.substr(0, 3) == "\xEF\xBB\xBF") FPos = 3;
  }

  const TToken& Peek() {
    if (!FAhead) FAhead = Scan();
    return *FAhead;
  }
  TToken Next() {
    TToken token = Peek();
    FAhead.reset();
    return token;
  }
  void SkipLineEnds() {
    while (Peek().Kind == TTokenKind::LineEnd) Next();
  }

 private:
  bool AtEnd() const noexcept { return FPos >= FText.size(); }
  char Current() const noexcept { return AtEnd() ? '\0' : FText[FPos]; }

  TToken Scan() {
    while (!AtEnd() && (Current() == ' ' || Current() == '\t' || Current() == '\r' ||
                        Current() == '\f' || Current() == '\v')) {
      ++FPos;
    }
    TToken token;
    token.Line = FLine;
    if (AtEnd()) {
      // A final line break does not start another line worth naming.
      if (FPos > 0 && FText[FPos - 1] == '\n' && FLine > 1) token.Line = FLine - 1;
      return token;
    }
    const char c = Current();
    if (c == '\n') {
      ++FPos;
      ++FLine;
      token.Kind = TTokenKind::LineEnd;
    } else if (IsLetter(c)) {
      ScanIdentifier(token);
    } else if (IsDigit(c) || c == '-' || c == '$') {
      ScanInteger(token);
    } else if (c == '\'' || c == '#') {
      ScanString(token);
    } else if (std::string_view("=:[](),+").find(c) != std::string_view::npos) {
      ++FPos;
      token.Kind = TTokenKind::Symbol;
      token.Text = std::string(1, c);
    } else {
      const bool printable = c > ' ' && c < '\x7F';
      throw ELayoutError(FLine, printable ? "unexpected character '" + std::string(1, c) + "'"
                                          : "unexpected character");
    }
    return token;
  }

  // Dotted names such as Font.Height are one identifier.
  void ScanIdentifier(TToken& token) {
    const std::size_t start = FPos;
    do {
      ++FPos;
      while (IsLetter(Current()) || IsDigit(Current())) ++FPos;
    } while (Current() == '.' && FPos + 1 < FText.size() && IsLetter(FText[FPos + 1]));
    token.Kind = TTokenKind::Identifier;
    token.Text = std::string(FText.substr(start, FPos - start));
  }

  void ScanInteger(TToken& token) {
    const std::size_t start = FPos;
    const bool negative = Current() == '-';
    if (negative) ++FPos;
    const bool hex = Current() == '$';
    if (hex) ++FPos;
    const int base = hex ? 16 : 10;
    std::int64_t magnitude = 0;
    std::size_t digits = 0;
    while (hex ? IsHexDigit(Current()) : IsDigit(Current())) {
      const int digit = DigitValue(Current());
      if (magnitude > (std::numeric_limits<std::int64_t>::max() - digit) / base) {
        throw ELayoutError(FLine, "the number is too large");
      }
      magnitude = magnitude * base + digit;
      ++digits;
      ++FPos;
    }
    if (digits == 0 || IsLetter(Current()) || IsDigit(Current()) || Current() == '.') {
      while (IsLetter(Current()) || IsDigit(Current()) || Current() == '.') ++FPos;
      throw ELayoutError(
          FLine, "malformed number '" + std::string(FText.substr(start, FPos - start)) + "'");
    }
    token.Kind = TTokenKind::Integer;
    token.Integer = negative ? -magnitude : magnitude;
  }

  // A string is a run of quoted parts and #NNN character codes with nothing between them.
  void ScanString(TToken& token) {
    token.Kind = TTokenKind::String;
    while (Current() == '\'' || Current() == '#') {
      if (Current() == '\'') {
        ScanQuoted(token.Text);
      } else {
        std::uint32_t code = ScanCharCode();
        if (code >= 0xD800 && code < 0xDC00 && Current() == '#') {
          const std::uint32_t low = ScanCharCode();
          if (low < 0xDC00 || low >= 0xE000) throw ELayoutError(FLine, "unpaired surrogate code");
          code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        } else if (code >= 0xD800 && code < 0xE000) {
          throw ELayoutError(FLine, "unpaired surrogate code");
        }
        AppendUtf8(token.Text, code);
      }
    }
  }

  void ScanQuoted(std::string& text) {
    ++FPos;
    for (;;) {
      if (AtEnd() || Current() == '\n') throw ELayoutError(FLine, "unterminated string");
      if (Current() == '\'') {
        ++FPos;
        if (Current() != '\'') return;
      }
      text.push_back(Current());
      ++FPos;
    }
  }

  std::uint32_t ScanCharCode() {
    ++FPos;
    std::uint32_t code = 0;
    if (!IsDigit(Current())) throw ELayoutError(FLine, "expected a character code after '#'");
    while (IsDigit(Current())) {
      code = code * 10 + static_cast<std::uint32_t>(DigitValue(Current()));
      if (code > 0x10FFFF) throw ELayoutError(FLine, "character code out of range");
      ++FPos;
    }
    return code;
  }

  std::string_view FText;
  std::size_t FPos = 0;
  int FLine = 1;
  std::optional<TToken> FAhead;
};

}  // namespace Toolkit::LayoutText

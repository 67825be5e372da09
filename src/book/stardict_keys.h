// The words a reading key is found by in a StarDict dictionary. A viewer matches a typed word
// exactly (only ASCII case aside), so each spelling a user may type is a word of its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sorubex {

// The spellings of one key at a time, one after another in a text that the next key's reuse:
// a dictionary makes them for hundreds of thousands of keys.
class KeySpellingList {
 public:
  // The key as written, its hiragana and its katakana (half-width katakana widened first, with
  // their sound marks merged), its half-width katakana with ASCII (as a half-width keyboard
  // types it), and the first three with full-width ASCII and the ideographic space in their
  // ASCII forms; each spelling once, in that order, in place of the previous key's. Nothing for
  // an empty key.
  void Make(std::u16string_view key);

  std::size_t size() const { return ends_.size(); }
  std::u16string_view operator[](std::size_t i) const {
    const std::size_t start = i == 0 ? 0 : ends_[i - 1];
    return std::u16string_view(text_).substr(start, ends_[i] - start);
  }

 private:
  // The spelling written in text_ from `start` to `end` stays unless it is one of those before
  // it; where the next one goes.
  std::size_t KeepOnce(std::size_t start, std::size_t end);

  std::u16string text_;              // the spellings, then room for the next key's
  std::vector<std::uint32_t> ends_;  // where each spelling in text_ ends
  std::u16string wide_;              // the key with its half-width katakana widened
};

// KeySpellingList's spellings of `key`, each a text of its own.
std::vector<std::u16string> KeySpellings(std::u16string_view key);

}  // namespace sorubex

// One HTML dictionary read entry by entry within a book's run: at every entry 中断 is looked
// for and the bar moves, over the bytes of all the run's dictionaries.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "dictionary/dictionary_reader.h"
#include "run/file_system.h"
#include "run/run_frame.h"

namespace sorubex {

enum class PassEnd { kRead, kCancelled, kFailed };

// What a writer does with an entry; false with `error` set stops the pass as failed.
using EntryWriter = std::function<bool(const DictionaryEntry& entry, IoError& error)>;

// The title a viewer lists the dictionary under: its <TITLE>, or its file's base name where it
// has none; one that an earlier dictionary of the run already took gets the base name after it
// (ZORVA_DICs.htm and ZORVA_DIC2.htm are both titled ZORVA_DIC). `taken` holds those taken.
std::u16string DistinctTitle(std::u16string_view title, std::u16string_view base_name,
                             std::set<std::u16string>& taken);

// Reads `input`, its <TITLE> into `title`, each entry into `write`. `done` holds the bytes of the
// dictionaries read before, where this one's bar begins; once read it counts this one too.
// kFailed: `error` says why (the file cannot be opened or read, or `write` failed).
PassEnd PassOverDictionary(RunFrame& frame, FileSystem& files, const std::filesystem::path& input,
                           std::u16string& title, const EntryWriter& write, std::int64_t& done,
                           IoError& error);

}  // namespace sorubex

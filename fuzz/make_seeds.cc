// Writes the seed corpus of one fuzz target from the test fixtures and the bundled samples:
//   sorubex_fuzz_seeds TARGET FOLDER
// Fixtures are UTF-8 with LF (tests/data/<mode>/); seeds are what the program reads, CP932 with
// CR LF, behind the target's leading byte. Files that are not UTF-8 text (the samples, already
// CP932) are taken as they are.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "text/cp932.h"
#include "text/utf.h"

namespace {

namespace fs = std::filesystem;

enum class Form {
  kConversion,  // script byte + input file
  kLines,       // buffer size byte + file
  kTexts,       // text mode byte + three UTF-16 texts
  kRows,        // text mode byte, two cancel bytes, UTF-16 rows
  kArchive,     // read size and extension byte + a zip archive as it is
};

struct Seeds {
  const char* target;
  Form form;
  std::vector<const char*> fixtures;   // files or folders in the source tree
  std::vector<const char*> real_data;  // file names in the real data folder
};

// One row per fuzz target.
const Seeds kSeeds[] = {
    {"cp932_line_fuzz", Form::kLines, {"tests/data", "samples"}, {"y_20240613.csv"}},
    {"text_compare_fuzz", Form::kTexts, {"tests/data"}, {}},
    {"line_sort_fuzz", Form::kRows, {"tests/data/di", "tests/data/price"}, {}},
    {"mydic_fuzz", Form::kConversion, {"tests/data/mydic", "samples/MY_DICs.csv"}, {}},
    {"di_text_fuzz", Form::kConversion, {"tests/data/di", "samples/DI0001.TXT"}, {}},
    {"di_csv_fields_fuzz", Form::kLines, {"tests/data/dicsv", "tests/data/di"}, {}},
    {"di_csv_fuzz", Form::kConversion, {"tests/data/dicsv", "tests/data/di"}, {}},
    {"price_fuzz", Form::kConversion, {"tests/data/price", "samples/y.csv"}, {"y_20241205.csv"}},
    {"zip_fuzz", Form::kArchive, {"tests/data/archive"}, {}},
    {"dictionary_reader_fuzz", Form::kLines, {"tests/data/book", "tests/data/di"}, {}},
};

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A fixture as the program would read it.
std::string AsProgramInput(const std::string& utf8) {
  const bool ascii = std::all_of(utf8.begin(), utf8.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!ascii && !sorubex::LooksLikeUtf8(utf8)) return utf8;  // already CP932, or binary
  std::u16string text = sorubex::FromUtf8(utf8);
  std::u16string crlf;
  for (char16_t c : text) {
    if (c == u'\n' && (crlf.empty() || crlf.back() != u'\r')) crlf += u'\r';
    crlf += c;
  }
  std::string out;
  std::size_t bad = 0;
  return sorubex::EncodeCp932(crlf, out, bad) ? out : utf8;
}

bool IsFixture(const fs::path& file, bool inputs_only) {
  const std::string name = file.filename().string();
  if (name == "README.md") return false;
  return !inputs_only || name.find(".expected") == std::string::npos;
}

std::vector<fs::path> Fixtures(const Seeds& seeds, bool inputs_only) {
  std::vector<fs::path> files;
  const fs::path source = SORUBEX_SOURCE_DIR;
  for (const char* fixture : seeds.fixtures) {
    std::error_code ec;
    if (fs::is_regular_file(source / fixture, ec)) {
      files.push_back(source / fixture);
      continue;
    }
    if (!fs::is_directory(source / fixture, ec)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(source / fixture)) {
      if (entry.is_regular_file() && IsFixture(entry.path(), inputs_only)) {
        files.push_back(entry.path());
      }
    }
  }
  return files;
}

void Write(const fs::path& folder, const std::string& name, const std::string& bytes) {
  std::ofstream out(folder / name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void AppendUnits(std::string& out, std::u16string_view text) {
  for (char16_t c : text) {
    out += static_cast<char>(c >> 8);
    out += static_cast<char>(c & 0xFF);
  }
}

// Lines of the input, each with the needles the conversions search for and a replacement.
void WriteTextSeeds(const fs::path& folder, const std::string& stem, const std::string& input) {
  std::u16string text;
  std::size_t bad = 0;
  if (!sorubex::DecodeCp932(input, text, bad)) text = sorubex::FromUtf8(input);
  int n = 0;
  std::size_t start = 0;
  while (start < text.size() && n < 40) {
    std::size_t end = text.find(u'\r', start);
    if (end == std::u16string::npos) end = text.size();
    const std::u16string line = text.substr(start, std::min<std::size_t>(end - start, 150));
    start = end + 2;
    for (std::u16string_view needle : {u",", u"\"", u"!", u"ｶﾞ", u"錠"}) {
      std::string seed(1, '\0');
      AppendUnits(seed, line);
      AppendUnits(seed, u"\uFFFE");
      AppendUnits(seed, needle);
      AppendUnits(seed, u"\uFFFE");
      AppendUnits(seed, u"<BR>");
      Write(folder, stem + "-" + std::to_string(n++), seed);
    }
  }
}

// Up to 30 lines of the input as rows, uncancelled and cancelled at the 20th pump.
void WriteRowSeeds(const fs::path& folder, const std::string& stem, const std::string& input) {
  std::u16string text;
  std::size_t bad = 0;
  if (!sorubex::DecodeCp932(input, text, bad)) text = sorubex::FromUtf8(input);
  std::string rows;
  int n = 0;
  for (std::size_t start = 0; start < text.size() && n < 30; ++n) {
    std::size_t end = text.find(u'\r', start);
    if (end == std::u16string::npos) end = text.size();
    if (n > 0) AppendUnits(rows, u"\uFFFF");
    AppendUnits(rows, std::u16string_view(text).substr(start, end - start));
    start = end + 2;
  }
  Write(folder, stem + "-rows", std::string("\0\0\0", 3) + rows);
  Write(folder, stem + "-rows-cancel", std::string("\0\0\x14", 3) + rows);
}

void WriteSeeds(const Seeds& seeds, const fs::path& folder, const std::string& stem,
                const std::string& input) {
  switch (seeds.form) {
    case Form::kConversion:
      // Plain, every setting on with OK answers, and a cancel at the second pump.
      for (unsigned char script : {0x00, 0x07, 0x14}) {
        Write(folder, stem + "-" + std::to_string(script),
              std::string(1, static_cast<char>(script)) + input);
      }
      break;
    case Form::kLines:
      Write(folder, stem + "-3", std::string(1, '\x03') + input);
      Write(folder, stem + "-15", std::string(1, '\x0F') + input);
      break;
    case Form::kTexts:
      WriteTextSeeds(folder, stem, input);
      break;
    case Form::kRows:
      WriteRowSeeds(folder, stem, input);
      break;
    case Form::kArchive:
      // Every read size, each extension once.
      for (unsigned char script : {0x00, 0x05, 0x02, 0x07}) {
        Write(folder, stem + "-" + std::to_string(script),
              std::string(1, static_cast<char>(script)) + input);
      }
      break;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: sorubex_fuzz_seeds TARGET FOLDER\n");
    return 2;
  }
  const std::string target = argv[1];
  const fs::path folder = argv[2];
  for (const Seeds& seeds : kSeeds) {
    if (target != seeds.target) continue;
    fs::create_directories(folder);
    int files = 0;
    const bool archives = seeds.form == Form::kArchive;
    for (const fs::path& file : Fixtures(seeds, seeds.form == Form::kConversion)) {
      if (archives && file.extension() != ".zip") continue;  // the script that made them
      const std::string stem =
          file.parent_path().filename().string() + "-" + file.filename().string();
      WriteSeeds(seeds, folder, stem, archives ? ReadBytes(file) : AsProgramInput(ReadBytes(file)));
      ++files;
    }
    for (const char* name : seeds.real_data) {
      const fs::path file = fs::path(SORUBEX_REAL_DATA) / name;
      std::error_code ec;
      if (!fs::is_regular_file(file, ec)) continue;
      WriteSeeds(seeds, folder, std::string("real-") + name, ReadBytes(file));
      ++files;
    }
    // The empty input and one empty line, which every reader must take.
    WriteSeeds(seeds, folder, "empty", "");
    WriteSeeds(seeds, folder, "crlf", "\r\n");
    std::printf("%s: seeds from %d files in %s\n", target.c_str(), files, folder.c_str());
    return 0;
  }
  std::fprintf(stderr, "sorubex_fuzz_seeds: no seeds for %s\n", target.c_str());
  return 2;
}

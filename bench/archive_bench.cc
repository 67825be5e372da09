// The real price master read out of its archive as published, beside the same bytes read from
// the unpacked file, and mode 3 over the unpacked file and over the archive: what the archive
// adds to a run is the first figure less the second, and the last two side by side.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "archive/zip_archive.h"
#include "bench_support.h"
#include "price/price_master.h"
#include "run/file_byte_source.h"
#include "run/real_file_system.h"
#include "text/line_reader.h"
#include "text/utf.h"

namespace sorubex::bench {
namespace {

const std::filesystem::path kArchive = SORUBEX_PRICE_ARCHIVE;

// As much as the line reader takes from a file at a time.
constexpr std::size_t kReadSize = LineReader::kDefaultBufferSize;

std::unique_ptr<ZipMemberReader> OpenMember() {
  IoError io{};
  std::unique_ptr<ByteSource> source = OpenFileByteSource(kArchive, io);
  if (!source) throw std::runtime_error(ToUtf8(IoErrorMessage(io)));
  ZipError error{};
  std::unique_ptr<ZipMemberReader> reader =
      OpenZipMember(std::move(source), kArchive, u".csv", error);
  if (!reader) throw std::runtime_error(ToUtf8(ZipErrorMessage(error)));
  return reader;
}

// All of the member through the reader, `kReadSize` bytes at a time; its size.
std::uint64_t ReadMember(std::string& buffer, std::string* copy = nullptr) {
  std::unique_ptr<ZipMemberReader> reader = OpenMember();
  std::uint64_t total = 0;
  while (true) {
    const std::optional<std::size_t> got = reader->Read(buffer.data(), buffer.size());
    if (!got) throw std::runtime_error(ToUtf8(ZipErrorMessage(reader->error())));
    if (*got == 0) return total;
    if (copy) copy->append(buffer.data(), *got);
    total += *got;
  }
}

std::filesystem::path UnpackedFile() {
  const std::filesystem::path file = BenchFolder("archive") / "y.csv";
  if (!std::filesystem::exists(file)) {
    std::string buffer(kReadSize, '\0');
    std::string bytes;
    ReadMember(buffer, &bytes);
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  return file;
}

void BM_ReadArchiveMember(benchmark::State& state) {
  std::string buffer(kReadSize, '\0');
  std::uint64_t size = 0;
  for (auto _ : state) size = ReadMember(buffer);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}
BENCHMARK(BM_ReadArchiveMember)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadUnpackedFile(benchmark::State& state) {
  const std::filesystem::path file = UnpackedFile();
  std::string buffer(kReadSize, '\0');
  std::uint64_t size = 0;
  for (auto _ : state) {
    // As the line reader reads a file: std::fread of `kReadSize` bytes.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!f) state.SkipWithError("cannot open the unpacked file");
    size = 0;
    while (std::size_t got = std::fread(buffer.data(), 1, buffer.size(), f.get())) size += got;
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}
BENCHMARK(BM_ReadUnpackedFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PriceMasterConversionOfTheUnpackedFile(benchmark::State& state) {
  const std::filesystem::path file = UnpackedFile();
  for (auto _ : state) {
    QuietFrame frame;
    RealFileSystem disk;
    frame.State().program_folder = file.parent_path();
    frame.State().input_file = FromUtf8(file.string());
    if (ConvertPriceMaster(frame, disk) != RunOutcome::kCompleted)
      state.SkipWithError("run failed");
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(file)));
}
BENCHMARK(BM_PriceMasterConversionOfTheUnpackedFile)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// Mode 3 given the archive as downloaded: the member streamed out of it, nothing unpacked. Set
// against the run over the unpacked file; the bytes are those of the member, as there.
void BM_PriceMasterConversionOfTheArchive(benchmark::State& state) {
  const std::filesystem::path folder = BenchFolder("archive");
  for (auto _ : state) {
    QuietFrame frame;
    RealFileSystem disk;
    frame.State().program_folder = folder;
    frame.State().input_file = FromUtf8(kArchive.string());
    if (ConvertPriceMaster(frame, disk) != RunOutcome::kCompleted)
      state.SkipWithError("run failed");
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(UnpackedFile())));
}
BENCHMARK(BM_PriceMasterConversionOfTheArchive)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace
}  // namespace sorubex::bench

// The preferences reader: any file content loads without harm, and what a store saves reads
// back into a store that saves the very same file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/preferences.h"
#include "fuzz/fuzz_check.h"
#include "session/saved_progress.h"

namespace {

// A folder of this process's own for the files of every input, removed when it exits.
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "tl-fuzz-XXXXXX").string();
    FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr);
    return std::filesystem::path(pattern);
  }();
  static const int cleared = std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
  });
  (void)cleared;
  return folder;
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteAll(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Loads the file, saves it, loads what was saved and saves again: the second round must give no
// warning and the very same file.
template <typename Open>
void CheckRoundTrip(const std::filesystem::path& file, const std::string& input, Open open) {
  int warnings = 0;
  const tl::WarningCallback count = [&warnings](const std::string&) { ++warnings; };
  WriteAll(file, input);
  {
    auto first = open(count);
    // One warning at most for the whole file, however bad.
    FUZZ_CHECK(warnings <= 1);
    if (!first->Save()) return;
  }
  const std::string once = ReadAll(file);
  warnings = 0;
  auto second = open(count);
  FUZZ_CHECK(warnings == 0);
  FUZZ_CHECK(second->Save());
  FUZZ_CHECK(ReadAll(file) == once);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = Folder() / tl::kPreferencesFileName;
  const std::string input(reinterpret_cast<const char*>(data), size);
  // Any keys: every good line is kept and written back in the store's own form.
  CheckRoundTrip(file, input, [&file](const tl::WarningCallback& warn) {
    return std::make_unique<tl::Preferences>(file, warn);
  });
  // The game's own store: its keys only, and each save merging the file found there.
  CheckRoundTrip(file, input, [](const tl::WarningCallback& warn) {
    return tl::OpenSavedProgress(Folder(), warn);
  });
  return 0;
}

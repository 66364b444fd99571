#pragma once
// A fresh folder for one test, removed afterwards (kept when the environment
// sets QUELLMAR_KEEP_TEST_DIRS, to look at a test's pictures and dumps).
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace test_support {

// The build tree's folder for the tests' files: on the disk the build lives
// on, which the temporary folder need not be (a memory file system behaves
// differently for a folder read as a file).
inline std::string build_disk() { return QUELLMAR_TEST_DISK_DIR; }

class temp_dir {
 public:
  temp_dir() : temp_dir(std::filesystem::temp_directory_path().string()) {}
  // A fresh folder inside `base`.
  explicit temp_dir(const std::string& base) {
    static std::atomic<int> counter{0};
    path_ = (std::filesystem::path(base) /
             ("quellmar-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                .string();
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~temp_dir() {
    if (std::getenv("QUELLMAR_KEEP_TEST_DIRS")) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  temp_dir(const temp_dir&) = delete;
  temp_dir& operator=(const temp_dir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace test_support

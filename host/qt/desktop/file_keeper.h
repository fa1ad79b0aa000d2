// SPDX-License-Identifier: MIT
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace kestrance::desktop {

// Keeps one file up to date from a thread of its own, so that a slow disk never holds up the
// window: each keep() replaces the text still waiting (only the latest is written), and the
// writes are durable (hostkit::writeFileAtomically). A text of nothing removes the file.
class FileKeeper {
 public:
  // failed is called on the keeper's thread with the reason when a write in the background fails.
  FileKeeper(std::filesystem::path file, std::function<void(const std::string&)> failed);
  // Finishes the write waiting, if any.
  ~FileKeeper();
  FileKeeper(const FileKeeper&) = delete;
  FileKeeper& operator=(const FileKeeper&) = delete;

  void keep(std::optional<std::string> text);
  // Writes text now, after any write under way, and says why not when it could not.
  [[nodiscard]] std::optional<std::string> keepNow(std::optional<std::string> text);

 private:
  struct Request {
    std::optional<std::string> text;
    std::uint64_t number = 0;
    bool waitedFor = false;  // keepNow's caller hears the outcome itself
  };
  void run();
  std::optional<std::string> write(const std::optional<std::string>& text) const;

  std::filesystem::path file_;
  std::function<void(const std::string&)> failed_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Request> waiting_;
  std::uint64_t requested_ = 0;
  std::uint64_t done_ = 0;
  std::optional<std::string> doneFailure_;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once everything it reads is made
};

}  // namespace kestrance::desktop

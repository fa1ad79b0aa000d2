// SPDX-License-Identifier: MIT
#include "desktop/file_keeper.h"

#include <system_error>
#include <utility>

#include "common/atomic_file.h"

namespace kestrance::desktop {

// Writes or removes one file on a thread of its own. Requests pass through a single slot, where a
// newer one replaces one not yet taken, and their rising numbers tell keepNow when its own has
// been dealt with.
FileKeeper::FileKeeper(std::filesystem::path file, std::function<void(const std::string&)> failed)
    : file_(std::move(file)), failed_(std::move(failed)), thread_([this] { run(); }) {}

FileKeeper::~FileKeeper() {
  {
    const std::scoped_lock lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void FileKeeper::keep(std::optional<std::string> text) {
  {
    const std::scoped_lock lock(mutex_);
    waiting_ = Request{std::move(text), ++requested_};
  }
  wake_.notify_all();
}

std::optional<std::string> FileKeeper::keepNow(std::optional<std::string> text) {
  std::unique_lock lock(mutex_);
  const std::uint64_t number = ++requested_;
  waiting_ = Request{std::move(text), number, true};
  wake_.notify_all();
  // A later request may replace this one, hence >=: waiting for 5, a jump of done_ from 4 to 6
  // ends the wait, with the result of 6.
  wake_.wait(lock, [&] { return done_ >= number; });
  return doneFailure_;
}

void FileKeeper::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return waiting_ || stopping_; });
    // The slot is looked at before stopping_, so a text still waiting at destruction is written
    // first.
    if (!waiting_) return;  // stopping with nothing left to write
    const Request request = std::move(*waiting_);
    waiting_.reset();
    // Unlocked during the disk work, so keep never waits for it.
    lock.unlock();
    std::optional<std::string> failure = write(request.text);
    lock.lock();
    done_ = request.number;
    doneFailure_ = failure;
    // A failure a later text will be written over is not worth a word.
    const bool latest = request.number == requested_;
    wake_.notify_all();
    if (failure && failed_ && latest && !request.waitedFor) {
      // The callback runs on this thread without the mutex, so it can call keep without deadlock.
      lock.unlock();
      failed_(*failure);
      lock.lock();
    }
  }
}

std::optional<std::string> FileKeeper::write(const std::optional<std::string>& text) const {
  if (!text) {
    std::error_code error;
    // Removing a file that does not exist sets no error.
    std::filesystem::remove(file_, error);
    if (error) return error.message();
    return std::nullopt;
  }
  // The app's own data folder, made on the first write.
  return hostkit::writeFileAtomically(file_, *text, hostkit::MissingFolder::Make);
}

}  // namespace kestrance::desktop

// A FIFO with someone at the other end for a while, for tests of code that must never
// open one: whoever opens it, to read or to write, neither waits for ever nor fills
// it up, so a test of code that still opens it fails instead of hanging. The far end
// reads everything written and counts it; after `seconds` it lets go, so that a
// reader waiting for data gets its end.
#pragma once
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tavrin::testsupport {

class FifoPartner {
 public:
  explicit FifoPartner(const std::string& path, int seconds = 3) {
    if (::mkfifo(path.c_str(), 0600) != 0) return;
    // Read and write at once: a FIFO so opened never waits for a partner.
    fd_ = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return;
    thread_ = std::thread([this, seconds] {
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
      char buffer[65536];
      while (!stop_ && std::chrono::steady_clock::now() < end) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 20) > 0)
          for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) received_ += size_t(n);
      }
      ::close(fd_);
    });
  }
  ~FifoPartner() { stop(); }
  FifoPartner(const FifoPartner&) = delete;
  FifoPartner& operator=(const FifoPartner&) = delete;

  bool ok() const { return fd_ >= 0; }
  // Bytes written into the FIFO so far.
  size_t received() const { return received_; }
  void stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }

 private:
  int fd_ = -1;
  std::atomic<bool> stop_{false};
  std::atomic<size_t> received_{0};
  std::thread thread_;
};

}  // namespace tavrin::testsupport

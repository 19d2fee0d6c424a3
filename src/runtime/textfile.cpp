// File bytes and line splitting.
#include "runtime/textfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrin::runtime {

ReadStatus readFileChecked(const std::string& path, std::string& out, size_t maxBytes, unsigned long long* size) {
  out.clear();
  if (size) *size = 0;
  // O_NONBLOCK: opening a FIFO without a writer must not wait.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENXIO || errno == EISDIR) return ReadStatus::NotRegular;
    return ReadStatus::NotFound;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return ReadStatus::ReadError;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return ReadStatus::NotRegular;
  }
  const auto length = static_cast<unsigned long long>(st.st_size);
  if (size) *size = length;
  if (length > maxBytes) {
    ::close(fd);
    return ReadStatus::TooLarge;
  }
  // The file may grow while it is read: never take more than the limit.
  out.resize(static_cast<size_t>(length));
  size_t got = 0;
  bool ok = true;
  for (;;) {
    if (got == out.size()) {
      // Usually the file ends where its size said: one byte's probe tells, before
      // any room for more is made.
      char probe;
      const ssize_t n = ::read(fd, &probe, 1);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok = n == 0;
        break;
      }
      if (out.size() >= maxBytes) {
        ::close(fd);
        out.clear();
        if (size) *size = static_cast<unsigned long long>(maxBytes) + 1;
        return ReadStatus::TooLarge;
      }
      out.resize(std::min(maxBytes, std::max<size_t>(out.size() * 2, 65536)));
      out[got++] = probe;
      continue;
    }
    const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  out.resize(got);
  if (!ok) {
    out.clear();
    return ReadStatus::ReadError;
  }
  return ReadStatus::Ok;
}

bool readFileBytes(const std::string& path, std::string& out) {
  return readFileChecked(path, out) == ReadStatus::Ok;
}

bool writeFileBytes(const std::string& path, std::string_view bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = (std::fclose(f) == 0) && ok;
  return ok;
}

FileWriter::FileWriter(const std::string& path) : file_(std::fopen(path.c_str(), "wb")), ok_(file_ != nullptr) {
  buffer_.reserve(kFlushAt + 4096);
}

FileWriter::~FileWriter() { close(); }

void FileWriter::flush() {
  if (file_ && !buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
    ok_ = false;
  buffer_.clear();
}

bool FileWriter::close() {
  if (!file_) return false;
  flush();
  if (std::fclose(file_) != 0) ok_ = false;
  file_ = nullptr;
  return ok_;
}

bool fileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool LineReader::readLine(std::string& line) {
  if (pos_ >= text_.size()) return false;
  // A plain scan: find_first_of tests each character against the set by a call.
  const char* p = text_.data() + pos_;
  const char* e = text_.data() + text_.size();
  while (p != e && *p != '\r' && *p != '\n') ++p;
  size_t end = p == e ? std::string::npos : static_cast<size_t>(p - text_.data());
  if (end == std::string::npos) {
    line.assign(text_, pos_, std::string::npos);
    pos_ = text_.size();
    return true;
  }
  line.assign(text_, pos_, end - pos_);
  pos_ = end + 1;
  if (text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  return true;
}

std::string joinCrLf(const std::string* lines, size_t count) {
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    out += lines[i];
    out += "\r\n";
  }
  return out;
}

}  // namespace tavrin::runtime

// File bytes and line splitting.
#include "runtime/textfile.h"

#include <cstdio>
#include <sys/stat.h>

namespace tavrin::runtime {

bool readFileBytes(const std::string& path, std::string& out) {
  out.clear();
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  if (S_ISREG(st.st_mode)) out.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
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

// A folder on a nearly full disk, for tests of what a failed write leaves behind.
// Where the test may mount (root, or a container that allows it), the folder is a
// small tmpfs that really fills up; elsewhere the runtime's write limit makes the
// program's own writes fail as a full disk would.
#pragma once
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/textfile.h"

namespace tavrin::testsupport {

class SmallDisk {
 public:
  // dir must exist and be empty. The filler files it writes are named filler-N.
  explicit SmallDisk(std::string dir) : dir_(std::move(dir)) {
    if (!dir_.empty() && dir_.back() != '/') dir_ += '/';
    // TAVRIN_TEST_NO_MOUNT tries the fallback where mounting would work.
    mounted_ = !std::getenv("TAVRIN_TEST_NO_MOUNT") &&
               ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k,mode=0755") == 0;
  }
  ~SmallDisk() {
    runtime::setWriteLimitForTests(-1);
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  const std::string& dir() const { return dir_; }
  bool mounted() const { return mounted_; }

  // From now on, about `free` more bytes fit; every write beyond fails with ENOSPC.
  // Each call replaces the one before.
  void leaveFree(size_t free) {
    for (; fillers_ > 0; --fillers_) ::unlink((dir_ + "filler-" + std::to_string(fillers_)).c_str());
    if (!mounted_) {
      runtime::setWriteLimitForTests(static_cast<long long>(free));
      return;
    }
    struct statvfs vfs;
    if (::statvfs(dir_.c_str(), &vfs) != 0) return;
    const size_t block = vfs.f_bsize ? vfs.f_bsize : 4096;
    const size_t available = static_cast<size_t>(vfs.f_bavail) * block;
    const size_t keep = (free + block - 1) / block * block;
    if (available <= keep) return;
    std::FILE* f = std::fopen((dir_ + "filler-" + std::to_string(++fillers_)).c_str(), "wb");
    if (!f) return;
    const std::string chunk(block, 'x');
    for (size_t n = available - keep; n >= block; n -= block)
      if (std::fwrite(chunk.data(), 1, block, f) != block) break;
    std::fclose(f);
  }

 private:
  std::string dir_;
  bool mounted_ = false;
  int fillers_ = 0;
};

}  // namespace tavrin::testsupport

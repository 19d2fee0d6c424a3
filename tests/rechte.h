// Root reads every file and enters every folder: for a while the calling thread is
// refused by permission bits as any user is.
#pragma once
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tavrin::testsupport {

class OhneRootRechte {
 public:
  OhneRootRechte() {
    if (::syscall(SYS_capget, &kopf_, alt_) != 0) return;
    __user_cap_data_struct neu[2] = {alt_[0], alt_[1]};
    neu[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    aktiv_ = ::syscall(SYS_capset, &kopf_, neu) == 0;
  }
  ~OhneRootRechte() {
    if (aktiv_) ::syscall(SYS_capset, &kopf_, alt_);
  }
  OhneRootRechte(const OhneRootRechte&) = delete;
  OhneRootRechte& operator=(const OhneRootRechte&) = delete;

 private:
  __user_cap_header_struct kopf_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct alt_[2]{};
  bool aktiv_ = false;
};

}  // namespace tavrin::testsupport

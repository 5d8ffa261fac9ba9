#pragma once
#include <grp.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace testing_support {

// Permissions do not stop root: while this lives, files are opened as "nobody" (its user
// and group, no other groups) when the tests run as root, and as the user they run as
// otherwise. Tests are single-threaded, so the whole process changes for the while.
class Unprivileged {
 public:
  Unprivileged() {
    if (::geteuid() != 0) return;
    groups_.resize(size_t(::getgroups(0, nullptr)));
    if (::getgroups(int(groups_.size()), groups_.data()) < 0) groups_.clear();
    active_ = ::setgroups(0, nullptr) == 0 && ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
  }
  ~Unprivileged() {
    if (!active_) return;
    if (::seteuid(0) != 0 || ::setegid(0) != 0 || ::setgroups(groups_.size(), groups_.data()) != 0)
      std::abort();
  }
  Unprivileged(const Unprivileged&) = delete;
  Unprivileged& operator=(const Unprivileged&) = delete;

 private:
  static constexpr uid_t kNobody = 65534;
  bool active_ = false;
  std::vector<gid_t> groups_;
};

}  // namespace testing_support

#include "package/SaveFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

namespace kwx {

namespace {

constexpr std::size_t kBuffer = std::size_t{1} << 16;

// How the shell's > opens its target, less O_TRUNC: the target is only
// written at commit().
constexpr int kAsShell = O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC;

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string selfPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// The hidden name a new file has beside `name` while it is written (where it
// cannot be unnamed) or for the instant before its rename over `name`. Short,
// so any name the folder accepts can be replaced; the same for the same name,
// so the next write of a file finds the copy a killed process left there.
std::string hiddenName(std::string_view name, unsigned n) {
  std::uint64_t hash = 14695981039346656037u;  // FNV-1a
  for (const unsigned char c : name) hash = (hash ^ c) * 1099511628211u;
  char text[40];
  std::snprintf(text, sizeof text, n == 0 ? ".kwx-%016llx" : ".kwx-%016llx-%u", (unsigned long long)hash, n);
  return text;
}

// Removes `name` from `dir` when it is a hidden file that no writer holds (a
// writer locks its file before giving it a hidden name, and the lock goes
// with the process) and that this user made: it is this user's, or `owner`'s,
// whose file it was to replace. True when the name is free now.
bool removeStale(int dir, const std::string& name, uid_t owner) {
  struct stat named {};
  if (::fstatat(dir, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  if (!S_ISREG(named.st_mode) || (named.st_uid != ::geteuid() && named.st_uid != owner)) return false;
  const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT;
  struct stat held {};
  const bool stale = ::fstat(fd, &held) == 0 && sameFile(held, named) &&
                     ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlinkat(dir, name.c_str(), 0) == 0;
  ::close(fd);
  return stale;
}

// Gives a new file a hidden name in `dir` beside `target` (of `owner`)
// through `make` (true, or false with errno), passing over names live writers
// hold. Returns 0 or the error.
template <class Make>
int hide(int dir, std::string_view target, uid_t owner, std::string& temp, Make make) {
  for (unsigned n = 0, tries = 0; tries < 64; ++tries) {
    temp = hiddenName(target, n);
    if (make(temp)) return 0;
    if (const int err = errno; err != EEXIST) {
      temp.clear();
      return err;
    }
    if (!removeStale(dir, temp, owner)) ++n;
  }
  temp.clear();
  return EEXIST;
}

// The names of `fd`'s extended attributes, each ended by '\0'; false when
// they cannot be read.
bool attributeNames(int fd, std::string& names) {
  names.resize(256);  // most files have none, or a few short names
  ssize_t got = ::flistxattr(fd, names.data(), names.size());
  if (got < 0 && errno == ERANGE) {
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    names.resize(std::size_t(std::max<ssize_t>(size, 0)));
    got = size < 0 ? size : ::flistxattr(fd, names.data(), names.size());
  }
  if (got < 0 && errno == ENOTSUP) got = 0;  // a file system without them
  names.resize(std::size_t(std::max<ssize_t>(got, 0)));
  return got >= 0;
}

bool holds(std::string_view names, std::string_view name) {
  for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1)
    if (names.substr(at, names.find('\0', at) - at) == name) return true;
  return false;
}

// Gives `to` the owner, group, mode and extended attributes (system.posix_acl_*
// among them) of `from`, described by `st`. False where the process may not.
bool copyIdentity(int from, const struct stat& st, int to) {
  if (::fchown(to, st.st_uid, st.st_gid) != 0 || ::fchmod(to, st.st_mode & 07777) != 0) return false;
  std::string theirs, ours, value;
  if (!attributeNames(from, theirs) || !attributeNames(to, ours)) return false;
  // What the folder's default ACL gave the new file and the target lacks.
  for (std::size_t at = 0; at < ours.size(); at = ours.find('\0', at) + 1)
    if (!holds(theirs, ours.c_str() + at) && ::fremovexattr(to, ours.c_str() + at) != 0) return false;
  for (std::size_t at = 0; at < theirs.size(); at = theirs.find('\0', at) + 1) {
    const char* name = theirs.c_str() + at;
    const ssize_t size = ::fgetxattr(from, name, nullptr, 0);
    if (size < 0) return false;
    value.resize(std::size_t(size));
    const ssize_t got = ::fgetxattr(from, name, value.data(), value.size());
    if (got < 0 || ::fsetxattr(to, name, value.data(), std::size_t(got), 0) != 0) return false;
  }
  return true;
}

}  // namespace

SaveFile::SaveFile(std::string path) : path_(std::move(path)) {
  if (open()) buffer_.reserve(kBuffer);
}

SaveFile::~SaveFile() { discard(); }

bool SaveFile::fail(int err) {
  if (error_.empty()) error_ = "cannot write " + path_ + ": " + std::strerror(err);
  discard();
  return false;
}

void SaveFile::discard() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (!temp_.empty()) ::unlinkat(dir_, std::exchange(temp_, {}).c_str(), 0);
  struct stat made {};
  struct stat named {};
  if (created_ && ::fstat(target_, &made) == 0 && made.st_size == 0 &&
      ::fstatat(dir_, name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(made, named))
    ::unlinkat(dir_, name_.c_str(), 0);
  created_ = false;
  if (target_ >= 0) ::close(std::exchange(target_, -1));
  if (dir_ >= 0) ::close(std::exchange(dir_, -1));
  buffer_.clear();
}

bool SaveFile::open() {
  struct stat st {};
  if (::stat(path_.c_str(), &st) == 0) return openTarget(st);
  if (errno != ENOENT) return fail(errno);
  // A link to a missing file gets that file, as > creates it.
  if (::lstat(path_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return openTarget(st);
  // A new file: made unnamed in the folder and named by commit(), so that
  // nothing shows there before it is whole.
  way_ = Way::New;
  dir_ = ::open(folderOf(path_).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (dir_ < 0) return fail(errno);
  name_ = nameOf(path_);
  const int err = makeFile();
  return err == 0 || fail(err);
}

// Opens what is at path_ as > opens it, the kernel deciding whether that is
// allowed, and chooses how to write it by what it is. `seen` is what was
// there a moment before: another file now is one this open created.
bool SaveFile::openTarget(const struct stat& seen) {
  target_ = ::open(path_.c_str(), kAsShell, 0666);
  if (target_ < 0) return fail(errno);
  struct stat st {};
  if (::fstat(target_, &st) != 0) return fail(errno);
  created_ = st.st_size == 0 && !sameFile(seen, st);
  if (!S_ISREG(st.st_mode)) {
    // A FIFO or a device: nothing can replace it, so it is written into.
    way_ = Way::Into;
    fd_ = std::exchange(target_, -1);
    return true;
  }
  if (locate(st)) {
    const int err = makeFile();
    if (err != 0 && err != EACCES && err != EPERM) return fail(err);
  }
  return choose(st);
}

// Finds the folder that holds target_ and its name there, from the path the
// kernel opened it by, and holds the folder: the rename goes there whatever
// becomes of the path meanwhile.
bool SaveFile::locate(const struct stat& target) {
  char real[PATH_MAX];
  const ssize_t n = ::readlink(selfPath(target_).c_str(), real, sizeof real);
  if (n <= 0 || std::size_t(n) == sizeof real || real[0] != '/') return false;
  const std::string path(real, std::size_t(n));
  dir_ = ::open(folderOf(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  name_ = nameOf(path);
  struct stat named {};
  return dir_ >= 0 && ::fstatat(dir_, name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         sameFile(target, named);
}

// A new file in dir_: unnamed where the file system can make one, so that it
// goes with the process whatever happens; otherwise under a hidden name,
// locked as hide() asks. The kernel gives it the mode a new file gets there
// (umask, default ACL). Returns 0 or the error.
int SaveFile::makeFile() {
  fd_ = ::openat(dir_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (fd_ >= 0) return 0;
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
  return hide(dir_, name_, ::geteuid(), temp_, [this](const std::string& name) {
    fd_ = ::openat(dir_, name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0666);
    if (fd_ < 0) return false;
    ::flock(fd_, LOCK_EX);
    return true;
  });
}

// How a regular file target is written: replaced where the new file, beside
// it, can be made the same file but for its bytes; otherwise in place, from a
// file apart (in memory where the folder takes no new file).
bool SaveFile::choose(const struct stat& target) {
  way_ = fd_ >= 0 && target.st_nlink == 1 && copyIdentity(target_, target, fd_) ? Way::Replace : Way::InPlace;
  if (fd_ < 0) fd_ = ::memfd_create("kwx", MFD_CLOEXEC);
  return fd_ >= 0 || fail(errno);
}

bool SaveFile::flush() {
  for (std::string_view left = buffer_; !left.empty();) {
    const ssize_t n = ::write(fd_, left.data(), left.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail(n == 0 ? ENOSPC : errno);
    left.remove_prefix(std::size_t(n));
  }
  buffer_.clear();
  return true;
}

bool SaveFile::write(std::string_view bytes) {
  if (fd_ < 0) return false;
  if (buffer_.size() + bytes.size() > kBuffer && !flush()) return false;
  if (bytes.size() < kBuffer) {
    buffer_.append(bytes);
    return true;
  }
  buffer_.assign(bytes);
  return flush();
}

// Gives a new file the target's name, which nothing may have taken meanwhile;
// when something has, it is written as > would write it now.
bool SaveFile::name() {
  bool done = false;
  if (temp_.empty()) {
    done = ::linkat(AT_FDCWD, selfPath(fd_).c_str(), dir_, name_.c_str(), AT_SYMLINK_FOLLOW) == 0;
  } else if (::renameat2(dir_, temp_.c_str(), dir_, name_.c_str(), RENAME_NOREPLACE) == 0) {
    done = true;
  } else if (errno == EINVAL && ::linkat(dir_, temp_.c_str(), dir_, name_.c_str(), 0) == 0) {
    done = true;  // a file system without RENAME_NOREPLACE (NFS)
    ::unlinkat(dir_, temp_.c_str(), 0);
  }
  if (done) {
    temp_.clear();
    if (::close(std::exchange(fd_, -1)) == 0) return true;
    const int err = errno;
    ::unlinkat(dir_, name_.c_str(), 0);
    return fail(err);
  }
  if (errno != EEXIST) return fail(errno);
  target_ = ::openat(dir_, name_.c_str(), kAsShell, 0666);
  struct stat st {};
  struct stat named {};
  if (target_ < 0 || ::fstat(target_, &st) != 0) return fail(errno);
  const bool here = ::fstatat(dir_, name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(st, named);
  if (!here || !S_ISREG(st.st_mode) || st.st_nlink != 1 || !copyIdentity(target_, st, fd_))
    return writeInPlace();
  return replace();
}

// Renames the new file over the target. An unnamed file needs a name for
// that: it is locked, so no other writer takes it for a killed one's, and
// given a hidden name just before the rename.
bool SaveFile::replace() {
  if (temp_.empty()) {
    const std::string self = selfPath(fd_);
    struct stat st {};
    if (::flock(fd_, LOCK_EX) != 0 || ::fstat(fd_, &st) != 0) return fail(errno);
    if (const int err = hide(dir_, name_, st.st_uid, temp_,
                             [&](const std::string& hidden) {
                               return ::linkat(AT_FDCWD, self.c_str(), dir_, hidden.c_str(),
                                               AT_SYMLINK_FOLLOW) == 0;
                             });
        err != 0)
      return fail(err);
  }
  if (::close(std::exchange(fd_, -1)) != 0) return fail(errno);
  if (::renameat(dir_, temp_.c_str(), dir_, name_.c_str()) != 0) return fail(errno);
  temp_.clear();
  return true;
}

// Copies the new file over the target, which keeps its inode (its links,
// owner and attributes) as > keeps it. Room is reserved first, so a full
// device leaves the target as it was; only an I/O error during the copy, or
// a kill, leaves it part new.
bool SaveFile::writeInPlace() {
  struct stat st {};
  struct stat target {};
  if (::fstat(fd_, &st) != 0 || ::fstat(target_, &target) != 0) return fail(errno);
  const bool file = S_ISREG(target.st_mode);
  if (file && st.st_size > 0 && ::fallocate(target_, FALLOC_FL_KEEP_SIZE, 0, st.st_size) != 0 &&
      errno != EOPNOTSUPP && errno != ENOSYS)
    return fail(errno);
  for (off_t at = 0; at < st.st_size;) {
    const ssize_t n = ::sendfile(target_, fd_, &at, std::size_t(st.st_size - at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail(n == 0 ? EIO : errno);
  }
  if (file && ::ftruncate(target_, st.st_size) != 0) return fail(errno);
  return ::close(std::exchange(target_, -1)) == 0 || fail(errno);
}

bool SaveFile::commit() {
  if (fd_ < 0 || !flush()) return false;
  switch (way_) {
    case Way::New:
      if (!name()) return false;
      break;
    case Way::Replace:
      if (!replace()) return false;
      break;
    case Way::InPlace:
      if (!writeInPlace()) return false;
      break;
    case Way::Into:
      if (::close(std::exchange(fd_, -1)) != 0) return fail(errno);
      break;
  }
  created_ = false;
  discard();
  return true;
}

std::string writeWholeFile(const std::string& path, std::string_view bytes) {
  SaveFile file(path);
  if (file.write(bytes)) file.commit();
  return file.error();
}

}  // namespace kwx

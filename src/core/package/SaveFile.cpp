#include "package/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace kwx {

namespace {

constexpr std::size_t kBuffer = std::size_t{1} << 16;

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a symbolic link points to; any other path as it is.
std::string resolved(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char real[PATH_MAX];
  return ::realpath(path.c_str(), real) ? std::string(real) : path;
}

// The process's umask, read once: a named temporary file is created private
// and then given the mode a new file would have.
mode_t processUmask() {
  static const mode_t mask = [] {
    const mode_t m = ::umask(022);
    ::umask(m);
    return m;
  }();
  return mask;
}

// A name in `folder` for the finished file until it is renamed over the
// target; unique within the process, and the link fails if it is taken.
std::string linkName(const std::string& folder, const std::string& name) {
  static std::atomic<unsigned> counter = 0;
  return folder + "/." + name + ".kwx-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

}  // namespace

SaveFile::SaveFile(std::string path) : path_(std::move(path)), target_(resolved(path_)) { open(); }

SaveFile::~SaveFile() { discard(); }

bool SaveFile::fail(int err) {
  if (error_.empty()) error_ = "cannot write " + path_ + ": " + std::strerror(err);
  discard();
  return false;
}

void SaveFile::discard() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (!temp_.empty()) ::unlink(std::exchange(temp_, {}).c_str());
  buffer_.clear();
}

bool SaveFile::open() {
  const std::string folder = folderOf(target_);
  // An unnamed file disappears by itself whatever happens to the process.
  fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    temp_ = folder + "/." + nameOf(target_) + ".XXXXXX";
    fd_ = ::mkostemp(temp_.data(), O_CLOEXEC);
    if (fd_ < 0)
      temp_.clear();
    else
      ::fchmod(fd_, 0666 & ~processUmask());
  }
  if (fd_ < 0) return fail(errno);
  struct stat st {};
  if (::stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd_, st.st_mode & 07777);
  buffer_.reserve(kBuffer);
  return true;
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

bool SaveFile::commit() {
  if (fd_ < 0 || !flush()) return false;
  if (temp_.empty()) {
    // A new file gets the target's name at once; one that replaces a file
    // gets a hidden name beside it first, then is renamed over it.
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      if (::close(std::exchange(fd_, -1)) == 0) return true;
      const int err = errno;
      ::unlink(target_.c_str());
      return fail(err);
    }
    if (errno != EEXIST) return fail(errno);
    std::string name = linkName(folderOf(target_), nameOf(target_));
    while (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      if (errno != EEXIST) return fail(errno);
      name = linkName(folderOf(target_), nameOf(target_));
    }
    temp_ = std::move(name);
  }
  if (::close(std::exchange(fd_, -1)) != 0) return fail(errno);
  if (::rename(temp_.c_str(), target_.c_str()) != 0) return fail(errno);
  temp_.clear();
  return true;
}

std::string writeWholeFile(const std::string& path, std::string_view bytes) {
  SaveFile file(path);
  if (file.write(bytes)) file.commit();
  return file.error();
}

}  // namespace kwx

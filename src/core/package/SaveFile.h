// Output files written whole or not at all, and only where the shell's > may
// write.
#pragma once

#include <string>
#include <string_view>

struct stat;

namespace kwx {

// A file written to `path` where and as the shell's `>` would write it, whole.
//
// The target is opened as `>` opens it, less the truncation, so the kernel
// refuses what it refuses `>`: a read-only file, a directory, a link another
// user planted in a sticky folder (fs.protected_symlinks) or that user's file
// there (fs.protected_regular). A symbolic link is followed as `>` follows
// it; a link to a missing file gets that file, created as `>` creates it and
// removed again if the write fails. Then, by what the target is:
// - missing: the bytes go to a file in its folder that has no name yet (a
//   hidden name where the file system cannot do that), named by commit();
// - a regular file with one name: the new file gets its owner, group, mode
//   and extended attributes (ACLs among them), and commit() renames it over
//   the target, which is replaced whole;
// - a regular file with other hard links, one a new file could not be made
//   the same as (another owner, an attribute the process may not set), or
//   one whose folder takes no new file: the bytes go to a file apart, and
//   commit() copies them over the target in place, its room reserved first;
// - a FIFO or a device: written into as `cp` writes, never replaced.
// Until commit() a file target is untouched; a failed step or a destructor
// without commit() removes what was written, and so does the death of the
// process, but for the instant between a replacing file's hidden name and
// its rename: a copy killed there stays hidden beside the target until the
// target is next written.
// Past a file-size limit the process gets SIGXFSZ, which ends it, unless it
// ignores the signal (kwx does): the write then fails with "File too large".
class SaveFile {
 public:
  explicit SaveFile(std::string path);
  ~SaveFile();
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;

  // False once any step failed; nothing further is written then.
  bool write(std::string_view bytes);
  bool commit();
  // Empty while every step succeeded; otherwise "cannot write PATH: reason".
  const std::string& error() const { return error_; }

 private:
  // What commit() does: link a new file at the name, rename it over the
  // target, copy it over the target, or close the target written into.
  enum class Way { New, Replace, InPlace, Into };

  bool open();
  bool openTarget(const struct stat& seen);
  bool locate(const struct stat& target);
  int makeFile();
  bool choose(const struct stat& target);
  bool flush();
  bool name();
  bool replace();
  bool writeInPlace();
  bool fail(int err);
  void discard();

  std::string path_;  // as given, for messages
  Way way_ = Way::New;
  int dir_ = -1;          // the target's folder, held from the first look to the rename
  std::string name_;      // the target's name there
  int target_ = -1;       // the target opened as > opens it
  bool created_ = false;  // target_ is the missing file a link pointed to, created here
  int fd_ = -1;           // where the bytes go: the new file, or the target itself (Into)
  std::string temp_;      // the new file's hidden name in dir_, while it has one
  std::string buffer_;
  std::string error_;
};

// Writes `bytes` to `path` through a SaveFile. Returns an empty string, or the
// reason it failed (a file target is then as it was).
std::string writeWholeFile(const std::string& path, std::string_view bytes);

}  // namespace kwx

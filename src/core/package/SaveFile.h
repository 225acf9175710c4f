// Output files written whole or not at all.
#pragma once

#include <string>
#include <string_view>

namespace kwx {

// A file that replaces its target only once every byte of it is written. The
// bytes go to a file in the target's folder that has no name yet (a hidden
// temporary name where the file system cannot do that); commit() writes what
// is buffered, checks every step, and renames the file over the target. Until
// then the target is untouched: a failed write, a destructor without commit()
// or the death of the process removes what was written. A symbolic link as
// target is followed, so the file it points to is replaced, not the link; a
// target that existed keeps its permissions.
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
  bool open();
  bool flush();
  bool fail(int err);
  void discard();

  std::string path_;    // as given, for messages
  std::string target_;  // symbolic links resolved
  std::string temp_;    // the temporary name, when the file has one
  std::string buffer_;
  int fd_ = -1;
  std::string error_;
};

// Writes `bytes` to `path` through a SaveFile. Returns an empty string, or the
// reason it failed (the target is then as it was).
std::string writeWholeFile(const std::string& path, std::string_view bytes);

}  // namespace kwx

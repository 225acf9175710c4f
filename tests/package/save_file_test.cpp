// kwx::SaveFile writes where the shell's > may write and nowhere else: a file
// is replaced whole and stays the same file to its owner (owner, group, mode,
// extended attributes, hard links), FIFOs and devices are written into, a
// link is followed as > follows it. Cases that need root drop to a numbered
// user in a child process; those the machine cannot set up say why they skip.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "package/SaveFile.h"
#include "support/run.h"

namespace {

namespace fs = std::filesystem;
using kwx::test::readFile;

// No account is needed: numbers own files and run child processes.
constexpr uid_t kUser = 12345;
constexpr gid_t kGroup = 12346;

bool root() { return ::geteuid() == 0; }

// A fresh, empty folder of the test's own, kUser's where the test runs as root.
// As root it lies below the system's temporary folder, which every user can
// pass through: a checkout in a private folder (mktemp -d) would otherwise
// refuse kUser on the way and hide what the writer itself does.
fs::path folder(const std::string& name) {
  const fs::path dir =
      root() ? fs::temp_directory_path() /
                   ("kwx-savefile-" + std::to_string(::getuid()) + "-" + std::to_string(::getpid())) / name
             : fs::path(kwx::test::tempPath("savefile-" + name));
  fs::remove_all(dir);
  fs::create_directories(dir);
  if (root()) {
    ::chmod(dir.parent_path().c_str(), 0755);
    ::chown(dir.c_str(), kUser, kGroup);
  }
  return dir;
}

void put(const fs::path& path, const std::string& text, mode_t mode = 0644) {
  std::ofstream(path, std::ios::binary) << text;
  ::chmod(path.c_str(), mode);
}

std::string write(const fs::path& path, const std::string& bytes) {
  return kwx::writeWholeFile(path.string(), bytes);
}

// Bytes that differ from line to line, more than a pipe holds.
std::string pattern(std::size_t size) {
  std::string s(size, '\0');
  for (std::size_t i = 0; i < size; ++i) s[i] = char('a' + (i * 7 + i / 251) % 26);
  return s;
}

struct stat statOf(const fs::path& path, bool follow = true) {
  struct stat st {};
  (follow ? ::stat : ::lstat)(path.c_str(), &st);
  return st;
}

std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs `body` in a child process after `setup` and returns what body returned,
// or why there is nothing: "setup failed", "killed by signal N".
std::string inChild(const std::function<bool()>& setup, const std::function<std::string()>& body) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFds[0]);
    const std::string said = setup() ? body() : "setup failed";
    const ssize_t n = ::write(pipeFds[1], said.data(), said.size());
    ::_exit(n == ssize_t(said.size()) ? 0 : 1);
  }
  ::close(pipeFds[1]);
  std::string said;
  char buf[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) said.append(buf, std::size_t(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status)) : said;
}

// The child as kUser (in kGroup) where the test runs as root; otherwise as the
// user the test runs as, who is no more privileged.
bool asUser() {
  if (!root()) return true;
  const gid_t groups[] = {kGroup};
  return ::setgroups(1, groups) == 0 && ::setgid(kGroup) == 0 && ::setuid(kUser) == 0;
}

// A file-size limit, with SIGXFSZ ignored as kwx ignores it: writes past the
// limit fail with EFBIG, as on a device that is full.
std::function<bool()> sizeLimit(rlim_t bytes) {
  return [bytes] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  };
}

// What `sh -c 'printf x > PATH'` says, run as kUser: 0 when the shell writes.
int shellAsUser(const fs::path& path) {
  const std::string said = inChild(asUser, [&] {
    return std::to_string(std::system(("{ printf x > '" + path.string() + "'; } 2>/dev/null").c_str()));
  });
  return said == "0" ? 0 : 1;
}

// The user's own read-only file, directly or through a link, and another
// user's file in the user's folder (where root can make one).
TEST(SaveFile, RefusedWhereTheShellIsRefused) {
  const std::string old = "old";
  const struct {
    std::string name;
    std::function<void(const fs::path& dir)> make;  // makes dir/target
    bool needsRoot;
  } cases[] = {
      {"a read-only file", [&](const fs::path& d) { put(d / "target", old, 0444); }, false},
      {"a link to a read-only file",
       [&](const fs::path& d) {
         put(d / "ro", old, 0444);
         fs::create_symlink("ro", d / "target");
       },
       false},
      {"another user's file in the user's folder", [&](const fs::path& d) { put(d / "target", old, 0666); },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsRoot && !root()) continue;
    const fs::path dir = folder("refused");
    c.make(dir);
    const fs::path target = dir / "target";
    if (root())
      for (const auto& e : fs::directory_iterator(dir)) ::lchown(e.path().c_str(), kUser, kGroup);
    if (c.needsRoot) {
      ::chown(target.c_str(), 0, 0);
      ::chmod(target.c_str(), 0644);
    }
    const struct stat before = statOf(target);
    const std::vector<std::string> names = namesIn(dir);

    const std::string error = inChild(asUser, [&] { return write(target, "new"); });
    EXPECT_EQ(error, "cannot write " + target.string() + ": Permission denied");
    EXPECT_EQ(readFile(target), old);
    EXPECT_EQ(statOf(target).st_ino, before.st_ino);
    EXPECT_EQ(statOf(target).st_mode, before.st_mode);
    EXPECT_EQ(namesIn(dir), names);
    EXPECT_NE(shellAsUser(target), 0) << "the shell writes there";
  }
}

int sysctl(const char* name) {
  std::ifstream in(std::string("/proc/sys/fs/") + name);
  int value = -1;
  in >> value;
  return value;
}

// In a shared sticky folder, a link planted by another user (protected_symlinks)
// and another user's file (protected_regular) are refused to root as to
// anyone; the link's target stays as it was.
TEST(SaveFile, RefusesWhatTheKernelProtectsInStickyFolders) {
  if (!root()) GTEST_SKIP() << "needs root to plant another user's link";
  const bool links = sysctl("protected_symlinks") == 1, files = sysctl("protected_regular") >= 1;
  if (!links && !files)
    GTEST_SKIP()
        << "fs.protected_symlinks and fs.protected_regular are 0 on this machine: > writes there too";
  const fs::path own = folder("sticky-own");
  const fs::path shared = folder("sticky-shared");
  ::chown(shared.c_str(), 0, 0);
  ::chmod(shared.c_str(), 01777);
  const fs::path victim = own / "report.png";
  put(victim, "root's own");
  ::chown(victim.c_str(), 0, 0);
  if (links) {
    const fs::path planted = shared / "report.png";
    fs::create_symlink(victim, planted);
    ::lchown(planted.c_str(), kUser, kGroup);
    EXPECT_EQ(write(planted, "new"), "cannot write " + planted.string() + ": Permission denied");
    EXPECT_EQ(readFile(victim), "root's own");
    EXPECT_TRUE(fs::is_symlink(planted));
  }
  if (files) {
    const fs::path theirs = shared / "theirs.png";
    put(theirs, "theirs");
    ::chown(theirs.c_str(), kUser, kGroup);
    EXPECT_EQ(write(theirs, "new"), "cannot write " + theirs.string() + ": Permission denied");
    EXPECT_EQ(readFile(theirs), "theirs");
    EXPECT_EQ(statOf(theirs).st_uid, kUser);
  }
}

std::map<std::string, std::string> xattrsOf(const fs::path& path) {
  std::map<std::string, std::string> all;
  std::string names(4096, '\0');
  const ssize_t n = ::listxattr(path.c_str(), names.data(), names.size());
  for (std::size_t at = 0; n > 0 && at < std::size_t(n); at = names.find('\0', at) + 1) {
    const std::string name = names.c_str() + at;
    std::string value(4096, '\0');
    const ssize_t size = ::getxattr(path.c_str(), name.c_str(), value.data(), value.size());
    all[name] = value.substr(0, std::size_t(std::max<ssize_t>(size, 0)));
  }
  return all;
}

// An access ACL as the kernel stores it: owner rw, user 4242 r, group r, others nothing.
std::string aclGivingUser4242Reading() {
  std::string acl;
  const auto add = [&acl](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) acl += char((v >> (8 * i)) & 0xff);
  };
  add(2, 4);  // version
  const std::uint32_t none = 0xffffffff;
  const std::uint32_t entries[][3] = {
      {0x01, 6, none}, {0x02, 4, 4242}, {0x04, 4, none}, {0x10, 4, none}, {0x20, 0, none}};
  for (const auto& e : entries) {
    add(e[0], 2);
    add(e[1], 2);
    add(e[2], 4);
  }
  return acl;
}

// A file with one name is replaced whole (a reader of the old one keeps it)
// by one with its owner, group, mode, ACL and extended attributes.
TEST(SaveFile, ReplacesAFileKeepingItsOwnerModeAndAttributes) {
  const fs::path dir = folder("identity");
  const fs::path target = dir / "report.png";
  put(target, "old");
  if (root()) ::chown(target.c_str(), kUser, kGroup);
  ::chmod(target.c_str(), 0640);
  const std::string acl = aclGivingUser4242Reading();
  const bool attributes =
      ::setxattr(target.c_str(), "user.kwx.origem", "lote 7", 6, 0) == 0 &&
      ::setxattr(target.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
  const struct stat before = statOf(target);
  const auto beforeAttributes = xattrsOf(target);
  if (attributes) {
    ASSERT_GE(beforeAttributes.size(), 2u);
  }
  const int oldReader = ::open(target.c_str(), O_RDONLY);

  ASSERT_EQ(write(target, "new"), "");
  EXPECT_EQ(readFile(target), "new");
  const struct stat after = statOf(target);
  EXPECT_NE(after.st_ino, before.st_ino) << "written in place";
  char oldBytes[8] = {};
  EXPECT_EQ(::pread(oldReader, oldBytes, sizeof oldBytes, 0), 3);
  EXPECT_STREQ(oldBytes, "old");
  ::close(oldReader);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(xattrsOf(target), beforeAttributes);
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"report.png"});
}

// Where a new file could not be the same file to its owner, the file is
// written in place, as > writes it: another hard link sees the new bytes;
// another owner's file (the writer cannot give a new file that owner), a
// folder the writer may not add to. Room is reserved first, so a file-size
// limit (or a full device) leaves the file as it was.
TEST(SaveFile, WritesInPlaceWhereANewFileWouldNotBeTheSameFile) {
  const std::string old = "old bytes, longer than the new ones";
  const struct {
    std::string name;
    std::function<void(const fs::path& target)> make;
    bool needsRoot;
  } cases[] = {
      {"a file with two links", [](const fs::path& t) { fs::create_hard_link(t, t.parent_path() / "other"); },
       false},
      {"a file the group may write, owned by root",
       [](const fs::path& t) {
         ::chown(t.c_str(), 0, kGroup);
         ::chmod(t.c_str(), 0664);
       },
       true},
      {"a file in a folder the user may not add to",
       [](const fs::path& t) { ::chown(t.parent_path().c_str(), 0, 0); }, true},
  };
  for (const auto& c : cases)
    for (const bool limited : {false, true}) {
      SCOPED_TRACE(c.name + (limited ? ", over a file-size limit" : ""));
      if (c.needsRoot && !root()) continue;
      const fs::path dir = folder("inplace");
      const fs::path target = dir / "report.png";
      put(target, old);
      if (root()) ::chown(target.c_str(), kUser, kGroup);
      c.make(target);
      const struct stat before = statOf(target);
      const std::vector<std::string> names = namesIn(dir);
      const std::string bytes = limited ? pattern(64 << 10) : "new";

      const std::string error = inChild([&] { return (!limited || sizeLimit(16 << 10)()) && asUser(); },
                                        [&] { return write(target, bytes); });
      EXPECT_EQ(error, limited ? "cannot write " + target.string() + ": File too large" : "");
      EXPECT_EQ(readFile(target), limited ? old : bytes);
      const struct stat after = statOf(target);
      EXPECT_EQ(after.st_ino, before.st_ino);
      EXPECT_EQ(after.st_nlink, before.st_nlink);
      EXPECT_EQ(after.st_uid, before.st_uid);
      EXPECT_EQ(after.st_mode, before.st_mode);
      if (before.st_nlink > 1) {
        EXPECT_EQ(readFile(dir / "other"), readFile(target));
      }
      EXPECT_EQ(namesIn(dir), names);
    }
}

// A FIFO with a reader waiting is written into, as cp and > do: the reader
// gets every byte, and the FIFO stays a FIFO.
TEST(SaveFile, WritesIntoAFifoForItsReader) {
  const fs::path dir = folder("fifo");
  const fs::path fifo = dir / "saida.png";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The reader is there before the writer, and waits (poll) for it to come.
  const int readEnd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(readEnd, 0);
  const int fifoItself = ::open(fifo.c_str(), O_PATH | O_CLOEXEC);
  std::string got;
  std::thread reader([&] {
    char buf[65536];
    for (pollfd p{readEnd, POLLIN, 0}; ::poll(&p, 1, -1) >= 0;) {
      const ssize_t n = ::read(readEnd, buf, sizeof buf);
      if (n == 0 || (n < 0 && errno != EAGAIN)) break;
      if (n > 0) got.append(buf, std::size_t(n));
    }
  });
  const std::string bytes = pattern(300000);
  EXPECT_EQ(write(fifo, bytes), "");
  // A writer that missed the FIFO never came: come and go, so the reader ends.
  const int gone = ::open(("/proc/self/fd/" + std::to_string(fifoItself)).c_str(), O_WRONLY | O_NONBLOCK);
  if (gone >= 0) ::close(gone);
  reader.join();
  ::close(readEnd);
  ::close(fifoItself);
  EXPECT_EQ(got.size(), bytes.size());
  EXPECT_TRUE(got == bytes);
  EXPECT_TRUE(S_ISFIFO(statOf(fifo).st_mode));
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"saida.png"});
}

// A link to a device is written through as > writes it: the device takes the
// bytes (or refuses them) and stays a device. Private device nodes, so a
// writer that replaced them harms nothing of the machine's.
TEST(SaveFile, WritesIntoADeviceThroughALink) {
  const fs::path dir = folder("device");
  const struct {
    std::string node;
    dev_t device;
    std::string error;
  } cases[] = {
      {"nulo", ::makedev(1, 3), ""},
      {"cheio", ::makedev(1, 7), ": No space left on device"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.node);
    const fs::path node = dir / c.node, link = dir / (c.node + ".png");
    if (::mknod(node.c_str(), S_IFCHR | 0666, c.device) != 0)
      GTEST_SKIP() << "cannot make a device node here (needs CAP_MKNOD): " << std::strerror(errno);
    ::chmod(node.c_str(), 0666);
    const int probe = ::open(node.c_str(), O_WRONLY);
    if (probe < 0) GTEST_SKIP() << "device nodes cannot be opened here: " << std::strerror(errno);
    ::close(probe);
    fs::create_symlink(c.node, link);

    const std::string error = write(link, pattern(100000));
    EXPECT_EQ(error, c.error.empty() ? "" : "cannot write " + link.string() + c.error);
    EXPECT_TRUE(fs::is_symlink(link));
    const struct stat st = statOf(node);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(st.st_rdev, c.device);
    EXPECT_EQ(st.st_mode & 07777, 0666u);
  }
}

// A link to a missing file gets that file, as > creates it, and stays a link;
// a write that fails leaves no file there.
TEST(SaveFile, CreatesTheMissingFileALinkPointsTo) {
  const struct {
    std::string name;
    std::string pointsTo;  // from the link's folder
    bool limited;
  } cases[] = {
      {"beside it", "feito.png", false},
      {"in another folder", "../outra/feito.png", false},
      {"a write that fails", "feito.png", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = folder("dangling") / "aqui";
    fs::create_directories(dir);
    fs::create_directories(dir / ".." / "outra");
    const fs::path link = dir / "saida.png", made = dir / c.pointsTo;
    fs::create_symlink(c.pointsTo, link);
    const std::string bytes = pattern(64 << 10);

    const std::string error = inChild(
        c.limited ? sizeLimit(16 << 10) : [] { return true; }, [&] { return write(link, bytes); });
    EXPECT_EQ(error, c.limited ? "cannot write " + link.string() + ": File too large" : "");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::exists(made), !c.limited);
    if (!c.limited) {
      EXPECT_TRUE(readFile(made) == bytes);
    }
    EXPECT_EQ(namesIn(dir).size(), 1u + (made.parent_path() == dir && !c.limited));
    EXPECT_EQ(namesIn(dir / ".." / "outra").size(), c.pointsTo[0] == '.' && !c.limited ? 1u : 0u);
  }
}

TEST(SaveFile, RefusesADirectoryAndAMissingFolder) {
  const fs::path dir = folder("kinds");
  fs::create_directory(dir / "pasta");
  const struct {
    fs::path target;
    std::string reason;
  } cases[] = {
      {dir / "pasta", "Is a directory"},
      {dir / "falta" / "a.png", "No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(write(c.target, "x"), "cannot write " + c.target.string() + ": " + c.reason);
  }
  EXPECT_TRUE(fs::is_directory(dir / "pasta"));
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"pasta"});
}

// A file whose name is as long as the folder accepts is replaced like any
// other: its temporary name is never longer.
TEST(SaveFile, ReplacesAFileWithTheLongestNameTheFolderAccepts) {
  const fs::path dir = folder("longname");
  const long longest = ::pathconf(dir.c_str(), _PC_NAME_MAX);
  for (const long length : {245L, longest}) {
    SCOPED_TRACE(length);
    const fs::path target = dir / std::string(std::size_t(length), 'n');
    ASSERT_EQ(write(target, "first"), "");
    EXPECT_EQ(write(target, "second"), "");
    EXPECT_EQ(readFile(target), "second");
    fs::remove(target);
    EXPECT_TRUE(namesIn(dir).empty());
  }
}

// A seccomp filter on this (child) process: `rules` see the system call's
// number; what they let through is allowed. False where there is none.
bool filterCalls(std::vector<sock_filter> rules) {
#if defined(__x86_64__)
  constexpr std::uint32_t arch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
  constexpr std::uint32_t arch = AUDIT_ARCH_AARCH64;
#else
  return false;
#endif
  std::vector<sock_filter> filter = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arch, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
  };
  filter.insert(filter.end(), rules.begin(), rules.end());
  filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  const sock_fprog program{(unsigned short)filter.size(), filter.data()};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Rules ending the process (SIGSYS) at any of `calls`.
std::vector<sock_filter> killedAt(const std::vector<int>& calls) {
  std::vector<sock_filter> rules;
  for (const int nr : calls) {
    rules.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, std::uint32_t(nr), 0, 1));
    rules.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS));
  }
  return rules;
}

bool killedAtRename() {
  std::vector<int> calls = {__NR_renameat, __NR_renameat2};
#ifdef __NR_rename
  calls.push_back(__NR_rename);
#endif
  return filterCalls(killedAt(calls));
}

// As on a file system without unnamed files (vfat, NFS): opening one fails
// with EOPNOTSUPP. And a umask() call ends the process, for it would change
// the mode another thread's new file gets.
bool withoutUnnamedFilesOrUmask() {
  constexpr std::uint32_t unnamedBit = 020000000;  // O_TMPFILE without O_DIRECTORY
  static_assert((O_TMPFILE & unnamedBit) != 0);
  std::vector<sock_filter> rules = killedAt({__NR_umask});
  rules.insert(rules.end(), {
                                BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
                                BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
                                BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, unnamedBit, 0, 1),
                                BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
                            });
  return filterCalls(rules);
}

// A writer killed between its new file's hidden name and the rename over
// the target (here by a filter that ends it at the rename) leaves that copy.
// The next write of the target removes it, also where root replaced a
// user's file (the copy is the user's); it passes over a copy a live writer
// holds (locked) and one a third user put there.
TEST(SaveFile, TheNextWriteRemovesTheCopyAKilledWriterLeft) {
  const struct {
    std::string name;
    bool usersFile;   // root writes the user's file
    bool held;        // the copy is locked, as by a live writer
    uid_t copyOwner;  // given to the copy; 0 keeps it
  } cases[] = {
      {"the writer's own file", false, false, 0},
      {"the user's file written by root", true, false, 0},
      {"a copy a live writer holds", false, true, 0},
      {"a copy a third user owns", false, false, 54321},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if ((c.usersFile || c.copyOwner != 0) && !root()) continue;
    const fs::path dir = folder("killed");
    const fs::path target = dir / "report.png";
    put(target, "old");
    if (c.usersFile) ::chown(target.c_str(), kUser, kGroup);
    const std::string said = inChild(killedAtRename, [&] { return write(target, "killed"); });
    if (said == "setup failed") GTEST_SKIP() << "no seccomp filter on this machine";
    EXPECT_EQ(said, "killed by signal " + std::to_string(SIGSYS));
    EXPECT_EQ(readFile(target), "old");
    std::vector<std::string> names = namesIn(dir);
    ASSERT_EQ(names.size(), 2u);
    const fs::path copy = dir / names[0];
    EXPECT_EQ(readFile(copy), "killed");
    if (c.copyOwner != 0) ::chown(copy.c_str(), c.copyOwner, c.copyOwner);
    const int holder = ::open(copy.c_str(), O_RDONLY | O_CLOEXEC);
    if (c.held) ::flock(holder, LOCK_EX);

    EXPECT_EQ(write(target, "new"), "");
    EXPECT_EQ(readFile(target), "new");
    const bool kept = c.held || c.copyOwner != 0;
    EXPECT_EQ(namesIn(dir), kept ? names : std::vector<std::string>{"report.png"});
    EXPECT_EQ(statOf(target).st_uid, c.usersFile ? kUser : ::geteuid());
    ::close(holder);
  }
}

// Without unnamed files the new file is written under a hidden name beside
// the target: a new file gets the mode the umask gives, a replaced one keeps
// its own, no hidden name is left, and the umask is never changed.
TEST(SaveFile, WithoutUnnamedFilesTheUmaskIsOnlyRead) {
  const fs::path dir = folder("named");
  const fs::path fresh = dir / "novo.png", kept = dir / "velho.png";
  put(kept, "old", 0600);
  const std::string said = inChild(
      [] {
        ::umask(027);
        return withoutUnnamedFilesOrUmask();
      },
      [&] {
        std::string errors = write(fresh, "new");
        errors += "|" + write(kept, "new");
        return errors + "|" + write(fresh, "again");
      });
  if (said == "setup failed") GTEST_SKIP() << "no seccomp filter on this machine";
  EXPECT_EQ(said, "||");
  EXPECT_EQ(statOf(fresh).st_mode & 07777, 0640u);
  EXPECT_EQ(statOf(kept).st_mode & 07777, 0600u);
  EXPECT_EQ(readFile(fresh), "again");
  EXPECT_EQ(readFile(kept), "new");
  EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"novo.png", "velho.png"}));
}

}  // namespace

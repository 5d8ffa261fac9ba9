#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testing_support {

// What a run of the game executable printed and how it ended.
struct GameRun {
  int exitCode = -1;  // -1 when it did not exit by itself (a signal)
  std::string out;
  std::string err;
};

// "'<path of the game>' <arguments>", for a shell command line.
inline std::string GameCommand(const std::string& inputArguments) {
  return std::string("'") + CHROMA_GAME + "' " + inputArguments;
}

// Runs a shell command line, keeping what it writes to stdout and to stderr apart.
inline GameRun RunShell(const std::string& inputCommand) {
  GameRun run;
  char errName[] = "/tmp/chroma-game-stderr-XXXXXX";
  const int errFile = ::mkstemp(errName);
  if (errFile < 0) return run;
  ::close(errFile);
  const std::string command = "( " + inputCommand + " ) 2>'" + errName + "'";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe) {
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::ifstream in(errName, std::ios::binary);
  run.err.assign(std::istreambuf_iterator<char>(in), {});
  ::unlink(errName);
  return run;
}

inline GameRun RunGame(const std::string& inputArguments) {
  return RunShell(GameCommand(inputArguments));
}

// Permissions do not stop root: a command run as "nobody" when the tests run as root, as
// it stands otherwise.
inline std::string AsUnprivileged(const std::string& inputCommand) {
  if (::geteuid() != 0) return inputCommand;
  return "setpriv --reuid=65534 --regid=65534 --clear-groups " + inputCommand;
}

// A shell command that runs `inputGame` with a full disk at the folder `inputDisk`, where
// `inputFile` is copied first: a small tmpfs in a mount namespace of its own where that is
// permitted, filled up after the copy, else a file size limit below any journal, which fails
// the same writes (the signal such a write raises stays ignored).
inline std::string OnAFullDisk(const std::filesystem::path& inputFile,
                               const std::filesystem::path& inputDisk,
                               const std::string& inputGame) {
  const std::string copy = "cp '" + inputFile.string() + "' '" + inputDisk.string() + "/'";
  const std::string inside = "mount -t tmpfs -o size=64k tmpfs '" + inputDisk.string() + "' && " +
                             copy + " && (dd if=/dev/zero of='" + inputDisk.string() +
                             "/filler' bs=1k 2>/dev/null; true) && exec " + inputGame;
  for (const char* unshare : {"unshare -rm", "unshare -m"}) {
    const std::string probe =
        std::string(unshare) + " sh -c 'mount -t tmpfs tmpfs /mnt' >/dev/null 2>&1";
    if (RunShell(probe).exitCode == 0) return std::string(unshare) + " sh -c \"" + inside + "\"";
  }
  // No file may grow past 2 KB (4 KB in bash), less than a journal.
  return copy + " && trap '' XFSZ && ulimit -f 4 && exec " + inputGame;
}

}  // namespace testing_support

#pragma once

namespace app {

// The process exit codes, one per kind of failure, so a script can tell them apart.
// `--help` lists them (kExitCodeHelp).
enum class ExitCode : int {
  OK = 0,
  FAILED = 1,              // no display, no OpenGL context
  USAGE = 2,               // options that do not parse or go together, no such scene or replay
  STAGE_NOT_LOADED = 3,    // the stage file was rejected, or the stage is not in it
  STORE_NOT_OPENED = 4,    // the --prefs file cannot be used at all
  STORE_NOT_SAVED = 5,     // progress of the run did not reach the preference store
  OUTPUT_NOT_WRITTEN = 6,  // the screenshot or the exported stage file was not written
};

inline int ToInt(ExitCode inputCode) {
  return static_cast<int>(inputCode);
}

inline constexpr const char* kExitCodeHelp =
    "Exit codes:\n"
    "  0  done\n"
    "  1  no display or no OpenGL 3.3 context\n"
    "  2  options that do not parse or go together, an unknown scene, an unreadable replay\n"
    "  3  the stage was not loaded: the stage file was rejected or does not hold the stage\n"
    "  4  the --prefs file cannot be used: not a regular file, another program's database,\n"
    "     or not readable\n"
    "  5  progress of the run was not saved (a read-only file or folder, a full disk)\n"
    "  6  the screenshot or the exported stage file was not written\n"
    "Each failure is told on stderr.\n";

}  // namespace app

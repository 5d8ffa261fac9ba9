#pragma once
#include <filesystem>
#include <string>

namespace app {

// The data folder of an installed game: `inputRelative` (share/chromawalk of the install
// prefix, seen from its bin folder) beside the folder of `inputExecutable`, when it holds
// the game's texts and stages; empty otherwise (a build tree, a copied executable).
std::filesystem::path InstalledDataDirectory(const std::filesystem::path& inputExecutable,
                                             const std::filesystem::path& inputRelative);

// This executable's path as the kernel tells it (/proc/self/exe), wherever it was started
// from and through whatever link; empty when it cannot be had (or on the web). Read with
// readlink(2) alone: std::filesystem::read_symlink first asks for the link's size, which
// costs the process file system more than the reading.
std::filesystem::path ExecutablePath();

// Picks the data folder for this process: `inputDataDir` (--data-dir) when given; else
// $CHROMA_DATA_DIR when set; else the installed one beside this executable; else data/ of
// the source tree the game was built from. So an installed game runs from any working
// directory, and a build tree finds its sources.
void UseDataDirectory(const std::string& inputDataDir);

}  // namespace app

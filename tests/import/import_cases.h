// Workspaces of cue records written by make_import_cases.py (python3's plistlib) and
// read back by the workspace reader: the conversion tests get the reader's own tree.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "import/values.h"
#include "import/workspace.h"

namespace tvx::testing {

// Runs the script with `args`, the last of which is the file it writes, and reads it.
inline Classeur case_workspace(const std::vector<std::string>& args) {
  std::string command = "python3 '" + std::string(TVX_IMPORT_CASES_SCRIPT) + "'";
  for (const auto& arg : args) command += " '" + arg + "'";
  if (std::system(command.c_str()) != 0) ADD_FAILURE() << "could not run " << command;
  return lire_fichier(args.back());
}

// The cue records of every list by their "uniqueID".
inline std::map<std::string, DecodedPtr> cues_by_uid(const Classeur& classeur) {
  std::map<std::string, DecodedPtr> found;
  for (const auto& list : classeur.listes) {
    const DecodedValue* cues = list->record()->find("cues");
    if (cues == nullptr || cues->list() == nullptr) continue;
    for (const auto& cue : *cues->list()) {
      if (cue && cue->record()) found[_texte(cue->record()->find("uniqueID"))] = cue;
    }
  }
  return found;
}

}  // namespace tvx::testing

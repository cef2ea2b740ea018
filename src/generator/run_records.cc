/*
 * Maps the snapshot's file state either to its records or to an input/output error naming the draw
 * file.
 */
#include "generator/run_records.h"

#include <stdexcept>
#include <string>

const std::vector<DrawRecord>& RunRecords(const DrawSnapshot& draws) {
  switch (draws.state) {
    case DrawFileState::kPresent:
      return draws.records;
    case DrawFileState::kMissing:
      throw std::runtime_error(std::string("E/A-Fehler: ") + kDrawFileName + " nicht vorhanden");
    case DrawFileState::kUnreadable:
      // An unreadable file, like any state not listed, ends in the error after the switch.
      break;
  }
  throw std::runtime_error(std::string("E/A-Fehler: ") + kDrawFileName + " nicht lesbar");
}

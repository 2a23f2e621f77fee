/*
 * Reads the slice table line by line into a map, so one malformed line costs only its own entry.
 */
#include "tools/art/slice_table.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace briskal::art {

SliceTable ReadSliceTable(const std::filesystem::path& file) {
  SliceTable table;
  std::ifstream in(file);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream fields(line);
    std::string name;
    Borders b;
    std::string extra;
    // Reading `extra` has to fail: a sixth field makes the line malformed, as a negative border
    // does.
    if (!(fields >> name >> b.left >> b.bottom >> b.right >> b.top) || (fields >> extra) ||
        b.left < 0 || b.bottom < 0 || b.right < 0 || b.top < 0) {
      std::cerr << file.string() << ":" << number << ": ignored malformed slice line\n";
      continue;
    }
    // A repeated name replaces its earlier borders: the last line wins.
    table[name] = b;
  }
  return table;
}

}  // namespace briskal::art

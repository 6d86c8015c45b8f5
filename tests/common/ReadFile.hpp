#pragma once
// A whole file as text, for tests that read the run-time tree's data directly.

#include <fstream>
#include <sstream>
#include <string>

namespace testrig {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace testrig

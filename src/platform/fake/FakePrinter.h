#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Printer.h"

namespace tessaro {

// Takes or refuses every job as told, and keeps the bytes each accepted file had when printed.
class FakePrinter : public Printer {
  public:
    PrintOutcome PrintTextFile(const std::string& path) override {
        paths.push_back(path);
        if (!outcome.accepted) return outcome;
        std::ifstream file(path, std::ios::binary);
        printed.emplace_back(std::istreambuf_iterator<char>(file),
                             std::istreambuf_iterator<char>());
        return outcome;
    }
    PrintOutcome outcome{true, {}};
    std::vector<std::string> paths;    // every file handed over
    std::vector<std::string> printed;  // the content of each accepted one
};

}  // namespace tessaro

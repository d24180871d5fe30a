#pragma once

#include "platform/Paths.h"

namespace tessaro {

// Folders under one temporary root, so a test never touches the user's own files.
class FakePaths : public Paths {
  public:
    explicit FakePaths(std::string root) : root_(std::move(root)) {}
    std::string ApplicationDataFolder() const override { return root_ + "data/"; }
    std::string DocumentsFolder() const override { return root_ + "documents/"; }
    std::string TempFolder() const override { return root_ + "tmp/"; }
    std::string ProgramFolder() const override { return root_ + "program/"; }
    std::string ProgramFile() const override { return root_ + "program/tessaro"; }

  private:
    std::string root_;
};

}  // namespace tessaro

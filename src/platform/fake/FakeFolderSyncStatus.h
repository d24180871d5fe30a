#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/FolderSyncStatus.h"

namespace tessaro {

// Answers from a table a test fills, only when the test says so (Deliver), as the real one
// answers later on the event loop; keeps every question asked.
class FakeFolderSyncStatus : public FolderSyncStatus {
  public:
    struct Question {
        std::string engineConfig;
        std::string folder;
        Answer answer;
    };
    void Ask(const std::string& engineConfig, const std::string& folder, Answer answer) override {
        waiting.push_back({engineConfig, folder, std::move(answer)});
        asked.push_back(folder);
    }
    // Answers every question waiting with the table's value for its folder (Unknown when absent).
    void Deliver() {
        std::vector<Question> due;
        due.swap(waiting);
        for (Question& question : due) {
            const auto found = replication.find(question.folder);
            question.answer(found == replication.end() ? FolderReplication::Unknown
                                                       : found->second);
        }
    }
    std::map<std::string, FolderReplication> replication;
    std::vector<Question> waiting;
    std::vector<std::string> asked;
};

}  // namespace tessaro

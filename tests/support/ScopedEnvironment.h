#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <optional>
#include <string>

namespace tessaro::test {

// An environment variable set (or, with nullopt, removed) for one test and put back after it.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, std::optional<std::string> value)
        : name_(name), hadValue_(qEnvironmentVariableIsSet(name)), oldValue_(qgetenv(name)) {
        if (value)
            qputenv(name, QByteArray::fromStdString(*value));
        else
            qunsetenv(name);
    }
    ~ScopedEnvironment() {
        if (hadValue_)
            qputenv(name_, oldValue_);
        else
            qunsetenv(name_);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    const char* name_;
    bool hadValue_;
    QByteArray oldValue_;
};

}  // namespace tessaro::test

// Connects the core's file operations (path files and other readers below the shell) to
// the application's demo-aware ones while the application object exists.
#pragma once

#include "core/FileOperations.h"

namespace Tolo {

class ToloAppBase;

class AppFileOperations : public FileOperations {
public:
    explicit AppFileOperations(ToloAppBase* app);
    ~AppFileOperations() override;

    AppFileOperations(const AppFileOperations&) = delete;
    AppFileOperations& operator=(const AppFileOperations&) = delete;

    bool ReadBufferFromFile(const std::string& path, Buffer* buffer, bool dontWriteToDemo, size_t maxBytes) override;
    bool WriteBytesToFile(const std::string& path, const void* data, size_t length) override;

private:
    ToloAppBase* mApp;
};

} // namespace Tolo

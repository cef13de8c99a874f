// Arbitrary command lines through the program-path skip and the parameter split: every
// parameter handed on has a name, and neither names nor values keep '=' or quotes.
#include "app/platform/ScriptedPlatform.h"
#include "app/ToloAppBase.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

Tolo::Platform* MakePlatform(Tolo::ToloAppBase* app) { return new Tolo::ScriptedPlatform(app); }

bool HasMarks(const std::string& text) { return text.find_first_of("=\"") != std::string::npos; }

class CheckingApp : public Tolo::ToloAppBase {
public:
    void HandleCmdLineParam(const std::string& name, const std::string& value) override {
        if (name.empty() || HasMarks(name) || HasMarks(value))
            __builtin_trap();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CheckingApp* app = [] {
        Tolo::ToloAppBase::SetPlatformFactory(&MakePlatform);
        return new CheckingApp();
    }();
    const std::string line(reinterpret_cast<const char*>(data), size);
    app->ParseCmdLine(line);
    Tolo::ToloAppBase::SetCommandLineForTesting(line);
    app->DoParseCmdLine();
    return 0;
}

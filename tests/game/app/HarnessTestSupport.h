// Fixture of the tests that run the game harness as the program it is: a folder of the test's
// own to run it from, and the helpers that write its input and read its JSON output. It brings
// what every such test uses: gtest, the file system, strings and vectors.
#pragma once

#include "HarnessProcess.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Tolo {
namespace test {

namespace fs = std::filesystem;
using RunResult = HarnessResult;

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// JSON without the whitespace between its tokens, so a check does not depend on layout.
inline std::string Compact(const std::string& json) {
    std::string out;
    bool inString = false;
    for (size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            out += c;
            if (c == '\\' && i + 1 < json.size())
                out += json[++i];
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
            out += c;
        } else if (c != ' ' && c != '\n' && c != '\t' && c != '\r') {
            out += c;
        }
    }
    return out;
}

// The values of every member named key in compact JSON, in order, as a JSON array: what
// "map(.key)" gives for an array of flat objects.
inline std::string ValuesOf(const std::string& json, const std::string& key) {
    const std::string marker = "\"" + key + "\":";
    std::string values;
    for (size_t at = json.find(marker); at != std::string::npos; at = json.find(marker, at)) {
        at += marker.size();
        const size_t end = json.find_first_of(",}", at);
        values += (values.empty() ? "" : ",") + json.substr(at, end - at);
    }
    return "[" + values + "]";
}

class HarnessTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = std::filesystem::path(::testing::TempDir()) /
               ("harness_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(mDir);
        std::filesystem::create_directories(mDir);
    }
    void TearDown() override { std::filesystem::remove_all(mDir); }

    // The harness with args, run from the test's folder; its status and output.
    HarnessResult Run(const std::vector<std::string>& args) { return RunHarness(mDir, args); }

    std::filesystem::path mDir;
};

} // namespace test
} // namespace Tolo

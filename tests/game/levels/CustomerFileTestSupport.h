// Customer files written for a test into the temporary folder and read by a level parser,
// over the item world of the order tests.
#pragma once

#include "../items/ItemWorldFixture.h"

#include "game/levels/LevelParser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace Tolo {
namespace test {

class CustomerFileFixture : public ItemWorldFixture {
protected:
    void TearDown() override {
        for (const std::string& path : mFiles)
            std::remove(path.c_str());
        ItemWorldFixture::TearDown();
    }

    // Writes the file under the name; the path to give the parser.
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = ::testing::TempDir() + "cust_" + std::to_string(getpid()) + "_" + name;
        std::ofstream(path, std::ios::binary) << text;
        mFiles.push_back(path);
        return path;
    }

    bool Read(LevelParser& parser, const std::string& text, const std::string& name = "customers.xml") {
        mPath = Write(name, text);
        return parser.Parse(mPath);
    }

    std::vector<std::string> mFiles;
    std::string mPath;
};

} // namespace test
} // namespace Tolo

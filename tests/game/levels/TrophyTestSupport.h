// The trophies' tests: the game's application on the scripted platform, whose trophy manager
// builds its catalogue from a string table the test writes, one entry per id up to the last
// trophy's, each entry's parameters and text open to the test.
#pragma once

#include "app/platform/ScriptedPlatform.h"
#include "core/Localizer.h"
#include "core/ToloCommon.h"
#include "game/app/MyApp.h"
#include "game/items/ItemTypes.h"
#include "game/items/StringLookups.h"
#include "game/levels/TrophyMgr.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace Tolo {
namespace test {

// One string of the table: its symbolic name, its attributes as written and its text.
struct TestString {
    std::string mName;
    std::string mAttributes;
    std::string mText;
};

constexpr int kLastTrophyString = 1064;

class TrophyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        mFolder = std::filesystem::path(::testing::TempDir()) /
                  ("trophies_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(mFolder);
        ToloAppBase::SetPlatformFactory([](ToloAppBase* app) -> Platform* { return new ScriptedPlatform(app); });
        mApp = std::make_unique<MyApp>();
        CommonInit();
        mSavedComma = gToloCommaChar;
        gToloCommaChar = ',';
        DefaultStrings();
    }

    // Every customer-service title names a customer and every items-served title an item, as
    // the catalogue needs; the texts say which id they are.
    void DefaultStrings() {
        mStrings.clear();
        for (int id = 0; id <= kLastTrophyString; ++id)
            mStrings[id] = TestString{"S" + std::to_string(id), "", "text" + std::to_string(id)};
        for (int id = 809; id <= 855; id += 2)
            mStrings[id].mAttributes = "type=\"All\"";
        for (int id = 857; id <= 949; id += 4)
            mStrings[id].mAttributes = "first=\"Sandwich\"";
        const std::map<int, std::string> texts = {
            {6, "$%s"},           {7, "-$%s"},        {609, "none"},         {610, "Bronze"},
            {611, "Silver"},      {612, "Gold"},      {615, "medal %s1"},    {616, "relax %s1"},
            {720, "missing %s1"}, {721, "done %s1"},  {722, "%s1 %s2 five"}, {723, "short %s1"},
            {724, "%s1 %s2"},     {725, "short %s1"}, {726, "%s1 %s2"},      {727, "%s1 %s2"},
            {728, "short %s1"},   {729, "money %s1"}, {730, "xmoney %s1"},   {731, "customer"},
            {732, "customers"},   {733, "level"},     {734, "levels"},       {464, "Trophy"},
            {603, "Nothing yet"}};
        for (const auto& [id, text] : texts)
            mStrings[id].mText = text;
    }

    void TearDown() override {
        gLocalizer.Clear();
        gToloCommaChar = mSavedComma;
        mApp.reset();
        ToloAppBase::SetPlatformFactory(nullptr);
        std::filesystem::remove_all(mFolder);
    }

    // Writes the table and reads it as the game does.
    void LoadStrings() {
        const std::filesystem::path path = mFolder / "strings.xml";
        std::ofstream out(path, std::ios::binary);
        for (const auto& [id, entry] : mStrings)
            out << "<String id=\"" << entry.mName << "\" " << entry.mAttributes << ">" << entry.mText << "</String>\n";
        out.close();
        StrSetDefines("");
        ASSERT_TRUE(StrLoadData(path.string()));
    }

    // The table loaded and the catalogue built from it.
    void Build() {
        LoadStrings();
        ASSERT_TRUE(Trophies()->InitTrophies()) << Trophies()->mError;
    }

    TrophyMgr* Trophies() { return mApp->mTrophyMgr; }
    TrophyInfo* Trophy(int index) { return Trophies()->mTrophies.at(index); }

    std::filesystem::path mFolder;
    std::unique_ptr<MyApp> mApp;
    std::map<int, TestString> mStrings;
    char mSavedComma = ',';
};

} // namespace test
} // namespace Tolo

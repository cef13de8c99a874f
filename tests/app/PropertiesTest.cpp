// The application's properties: loading files into the typed maps, the getters with their
// defaults, the error boxes, and the signature check of a properties file.
#include "SettingsTestSupport.h"

#include "core/Buffer.h"

#include <string>
#include <vector>

namespace Tolo {
namespace {

using testing::ChangeDirGuard;
using testing::ScratchFolder;
using testing::ScriptedAppTest;

// One entry of each property type. Partner is written in hex and must read back as 16, and "yes"
// must read as true. Title2 is an Integer whose name is close to a String's, so the maps can be
// shown to stay apart.
constexpr char kParams[] = R"(<?xml version="1.0"?>
<Properties>
  <String id="Title">Fritto Ruza</String>
  <Boolean id="FullScreen">yes</Boolean>
  <Integer id="Partner">0x10</Integer>
  <Double id="Speed">-1.5</Double>
  <StringArray id="SongOrder"><String>a</String><String>b</String><String>c</String></StringArray>
  <Integer id="Title2">7</Integer>
</Properties>
)";

// Each test gets a scripted ToloAppBase and its own scratch folder for the files it writes.
class PropertiesTest : public ScriptedAppTest<ToloAppBase> {
protected:
    void SetUp() override {
        // An empty path means there is no scratch folder, and every file path below is built from
        // it. The assertion returns before the scripted app is set up.
        ASSERT_FALSE(mFolder.Path().empty());
        ScriptedAppTest::SetUp();
    }
    void TearDown() override {
        ScriptedAppTest::TearDown();
        // The HMAC key is static on Buffer, so it is cleared here. Otherwise a key set by a
        // signature test would carry into the next test.
        Buffer::SetHMACKey({});
    }

    // The text of each message box the scripted platform recorded, in order, so error messages can
    // be compared as plain strings.
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (const auto& box : Platform().mMessageBoxes)
            texts.push_back(box.mText);
        return texts;
    }

    ScratchFolder mFolder;
};

TEST_F(PropertiesTest, EachTypeGoesToItsOwnMap) {
    // The second argument makes the file required and the third demands a signature, as the later
    // tests show; here no signature is asked for.
    ASSERT_TRUE(mApp->LoadProperties(mFolder.Write("params.xml", kParams), true, false, false));
    EXPECT_TRUE(BoxTexts().empty());

    EXPECT_EQ(mApp->GetString("Title"), "Fritto Ruza");
    EXPECT_TRUE(mApp->GetBoolean("FullScreen"));
    EXPECT_EQ(mApp->GetInteger("Partner"), 16);
    EXPECT_DOUBLE_EQ(mApp->GetDouble("Speed"), -1.5);
    EXPECT_EQ(mApp->GetStringVector("SongOrder"), (std::vector<std::string>{"a", "b", "c"}));

    // A name held in one map is absent from the others: their defaults answer.
    EXPECT_EQ(mApp->GetInteger("Title", -3), -3);
    EXPECT_EQ(mApp->GetString("Partner", "none"), "none");
    // Title2 exists only in the Integer map, so GetBoolean finds no Boolean of that name and falls
    // back to false.
    EXPECT_FALSE(mApp->GetBoolean("Title2"));
    EXPECT_TRUE(mApp->GetStringVector("Title").empty());
}

TEST_F(PropertiesTest, AbsentNamesGiveTheDefaults) {
    struct {
        const char* mGetter;
        bool mMatches;
    } const cases[] = {
        {"GetString", mApp->GetString("Nope") == "" && mApp->GetString("Nope", "dflt") == "dflt"},
        {"GetInteger", mApp->GetInteger("Nope") == 0 && mApp->GetInteger("Nope", 42) == 42},
        {"GetBoolean", !mApp->GetBoolean("Nope") && mApp->GetBoolean("Nope", true)},
        {"GetDouble", mApp->GetDouble("Nope") == 0.0 && mApp->GetDouble("Nope", 2.5) == 2.5},
        {"GetStringVector", mApp->GetStringVector("Nope").empty()},
    };
    // Every getter was already called while the table was built, before any file was loaded. The
    // loop only reports each result under its getter's name.
    for (const auto& c : cases)
        EXPECT_TRUE(c.mMatches) << c.mGetter;
}

TEST_F(PropertiesTest, FrameworkTextsHaveEnglishDefaults) {
    // These answers come with no properties file loaded at all.
    EXPECT_EQ(mApp->GetString("DIALOG_BUTTON_OK"), "OK");
    EXPECT_EQ(mApp->GetString("DIALOG_BUTTON_CANCEL"), "CANCEL");
    EXPECT_EQ(mApp->GetString("UP_TO_DATE_TITLE"), "Up to Date");
}

TEST_F(PropertiesTest, LaterFilesReplaceScalarsButNotLists) {
    ASSERT_TRUE(mApp->LoadProperties(mFolder.Write("a.xml", kParams), true, false, false));
    ASSERT_TRUE(mApp->LoadProperties(mFolder.Write("b.xml", R"(<Properties>
  <String id="Title">Second</String>
  <Integer id="Partner">3</Integer>
  <StringArray id="SongOrder"><String>z</String></StringArray>
</Properties>)"),
                                     true, false, false));
    EXPECT_EQ(mApp->GetString("Title"), "Second");
    EXPECT_EQ(mApp->GetInteger("Partner"), 3);
    // The first list survives: a later StringArray under a name already set does not replace it,
    // while the scalars above were replaced.
    EXPECT_EQ(mApp->GetStringVector("SongOrder"), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(PropertiesTest, AMissingFileIsAnErrorOnlyWhenRequired) {
    const std::string missing = mFolder.Path() + "absent.xml";
    // When the file is not required, a missing file still counts as success and shows no box.
    EXPECT_TRUE(mApp->LoadProperties(missing, false, false, false));
    EXPECT_TRUE(BoxTexts().empty());

    EXPECT_FALSE(mApp->LoadProperties(missing, true, false, false));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Unable to open properties file " + missing});

    // The text can be localised through a property.
    mApp->SetString("UNABLE_OPEN_PROPERTIES", L"Kann nicht lesen: ");
    EXPECT_FALSE(mApp->LoadProperties(missing, true, false, false));
    EXPECT_EQ(BoxTexts().back(), "Kann nicht lesen: " + missing);
}

TEST_F(PropertiesTest, AMalformedFileShowsTheReadersError) {
    const std::string path =
        mFolder.Write("bad.xml", "<Properties>\n<Boolean id=\"X\">maybe</Boolean>\n<String id=\"Y\">y</String>\n");
    EXPECT_FALSE(mApp->LoadProperties(path, true, false, false));
    ASSERT_EQ(BoxTexts().size(), 1u);
    // The reader reports the rejected value in upper case and may add more after it. A
    // start-of-string rfind only checks that the message begins this way.
    EXPECT_EQ(BoxTexts()[0].rfind("Invalid Boolean Value: 'MAYBE'", 0), 0u) << BoxTexts()[0];
    // X never reaches the Boolean map, so the default answers.
    EXPECT_FALSE(mApp->GetBoolean("X", false));
}

TEST_F(PropertiesTest, TheDefaultFileIsRequired) {
    // Making the empty scratch folder the current directory means the default relative path
    // properties/default.xml cannot be found there.
    ChangeDirGuard guard(mFolder.Path());
    EXPECT_FALSE(mApp->LoadProperties());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Unable to open properties file properties/default.xml"});
}

TEST_F(PropertiesTest, SignatureIsTheKeyedDigestInTheSigFile) {
    // The keyed-digest example "Hi There" with a key of sixteen 0x0b bytes, published with
    // the digest's definition.
    Buffer::SetHMACKey(std::vector<unsigned char>(16, 0x0b));
    // The sixteen bytes the sig file must hold for this key and message.
    const std::string digest = "\x92\x94\x72\x7a\x36\x38\xbb\x1c\x13\xf4\x8e\xf8\x15\x8b\xfc\x9d";
    Buffer data;
    data.WriteBytes(reinterpret_cast<const unsigned char*>("Hi There"), 8);

    const std::string good = mFolder.Path() + "good";
    mFolder.Write("good.sig", digest);
    // CheckSignature is given the base path and reads the signature from that path with ".sig"
    // added, as the written file names show.
    EXPECT_TRUE(mApp->CheckSignature(data, good));

    std::string flipped = digest;
    // Three cases must each fail: one bit flipped in the last byte, a copy cut to fifteen bytes,
    // and a base path with no sig file at all.
    flipped[15] = static_cast<char>(flipped[15] ^ 1);
    mFolder.Write("flipped.sig", flipped);
    EXPECT_FALSE(mApp->CheckSignature(data, mFolder.Path() + "flipped"));
    mFolder.Write("short.sig", digest.substr(0, 15));
    EXPECT_FALSE(mApp->CheckSignature(data, mFolder.Path() + "short"));
    EXPECT_FALSE(mApp->CheckSignature(data, mFolder.Path() + "unsigned"));

    // Without a configured key nothing checks out.
    Buffer::SetHMACKey({});
    EXPECT_FALSE(mApp->CheckSignature(data, good));
}

TEST_F(PropertiesTest, ASignedFileLoadsOnlyWithAMatchingSignature) {
    Buffer::SetHMACKey(std::vector<unsigned char>(16, 0x2a));
    const std::string path = mFolder.Write("params.xml", kParams);
    Buffer contents;
    contents.WriteBytes(reinterpret_cast<const unsigned char*>(kParams), sizeof(kParams) - 1);
    // The digest covers exactly the bytes written to params.xml, without the array's terminating
    // null, so it matches the file's contents.
    const Buffer signature = contents.GetHMAC();
    ASSERT_EQ(signature.GetDataLen(), Buffer::kHMACSize);

    // A sig file of the right length but wrong content makes the load fail with a box. Title then
    // still gives its empty default, so none of the file was kept.
    mFolder.Write("params.xml.sig", "0123456789abcdef");
    EXPECT_FALSE(mApp->LoadProperties(path, true, true, false));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Signature check failed on " + path + "'"});
    EXPECT_EQ(mApp->GetString("Title"), "");

    mFolder.Write("params.xml.sig",
                  std::string(reinterpret_cast<const char*>(signature.GetDataPtr()), Buffer::kHMACSize));
    EXPECT_TRUE(mApp->LoadProperties(path, true, true, false));
    EXPECT_EQ(mApp->GetString("Title"), "Fritto Ruza");
}

} // namespace
} // namespace Tolo

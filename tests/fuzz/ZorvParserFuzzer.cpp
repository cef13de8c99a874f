// Runs the data-file parser base over arbitrary bytes with a reader that pulls every element,
// performs conditional sections and includes, and calls every getter and the text cursor on
// every attribute. The first byte sets defines and strictness; the input after a line "--" is
// the included file. Includes are only followed to the two files of the run.
#include "core/StringParser.h"
#include "core/ZorvException.h"
#include "core/ZorvParser.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// The run's two files live in a folder of the process, removed when it ends.
struct ScratchFolder {
    std::string mPath;
    ScratchFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/zorv_parser_fuzz_XXXXXX";
        // mkdtemp overwrites the trailing XXXXXX in the string's own buffer, so afterwards pattern
        // names the folder it made. The slash added here lets callers append a file name directly.
        // If mkdtemp fails, mPath stays empty and the destructor does nothing.
        if (mkdtemp(pattern.data()) != nullptr)
            mPath = pattern + "/";
    }
    // Both files are removed before rmdir, because rmdir only removes an empty folder.
    ~ScratchFolder() {
        if (mPath.empty())
            return;
        std::remove((mPath + "main.xml").c_str());
        std::remove((mPath + "inc.xml").c_str());
        rmdir(mPath.c_str());
    }
};

// The folder is a function-local static, so it is made on the first call and removed at process
// exit. Every run reuses it and overwrites the same two files.
const std::string& TempDir() {
    static const ScratchFolder folder;
    return folder.mPath;
}

// If the open fails, nothing is written and the run goes on with whatever the file already held.
void WriteFile(const std::string& path, const std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// All these calls share one cursor, so each starts where the previous one stopped. Their results
// are discarded.
void UseTextCursor(const std::string& value) {
    Tolo::StringParser cursor(value.c_str());
    cursor.ReadInt(0);
    cursor.ReadString(",;", true);
    cursor.CheckNextCharWS('(');
    cursor.FindWord("x");
    cursor.GotoNextLine();
    cursor.SkipNonWhitespace();
    cursor.SkipDelims(" ,");
    cursor.ReadString(",", false);
    (void)Tolo::ParseStrWithEscapes(value.c_str());
}

class FuzzReader : public Tolo::ZorvParser {
public:
    bool mStrict = false;

protected:
    // Only start elements are handled; every other element type is skipped.
    bool DoParse() override {
        while (NextElement(true)) {
            if (mElement.mType != Tolo::XMLElement::TYPE_START)
                continue;
            // The run's strictness is copied onto each start element before any of its getters are
            // called.
            mElement.mStrict = mStrict;
            if (mElement.mValue == "IfDef") {
                DoIfDef();
                continue;
            }
            if (mElement.mValue == "IncludeFile") {
                const std::string& path = mElement.GetString("path");
                // Only these two names reach DoInclude; any other path is skipped without being
                // read.
                if (path == "main.xml" || path == "inc.xml")
                    DoInclude();
                continue;
            }
            if (mElement.mValue == "Text") {
                NextElementReq(Tolo::XMLElement::TYPE_ELEMENT);
                (void)mElement.HasNonWhitespace();
                EndElement();
                continue;
            }
            // Back is pushed before its attributes are read, and a NextElement call follows them,
            // so the getters run with a pushed element pending.
            if (mElement.mValue == "Back")
                PushElement();
            for (const auto& attribute : mElement.mAttributeOrder) {
                const std::string& name = attribute->first;
                int i = 0;
                float f = 0;
                bool b = false;
                std::string s;
                // The try block stops at the first getter that throws. Catching here lets the loop
                // move on to the next attribute instead of ending the parse.
                try {
                    mElement.GetInt(name, 0);
                    mElement.GetFloat(name, 0);
                    mElement.GetBool(name, false);
                    mElement.GetIntIfPresent(name, i);
                    mElement.GetFloatIfPresent(name, f);
                    mElement.GetBoolIfPresent(name, b);
                    mElement.GetStringIfPresent(name, s);
                    mElement.GetIntReq(name);
                    mElement.GetFloatReq(name);
                    mElement.GetBoolReq(name);
                } catch (const Tolo::ZorvException&) {
                }
                // The name comes from the element's own attribute list, so this required lookup
                // reads a value the element has.
                UseTextCursor(mElement.GetStringReq(name));
            }
            if (mElement.mValue == "Back")
                NextElement(true);
        }
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t flags = data[0];
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string included;
    // For example, "a\n--\nb" gives split 1, so main.xml is "a" and inc.xml is "b" (from split +
    // 4). Without the separator, inc.xml is written empty.
    const std::string::size_type split = text.find("\n--\n");
    if (split != std::string::npos) {
        included = text.substr(split + 4);
        text.resize(split);
    }
    WriteFile(TempDir() + "main.xml", text);
    WriteFile(TempDir() + "inc.xml", included);

    FuzzReader reader;
    // Bit 0 sets strictness, bit 1 defines A and bit 2 defines B.
    reader.mStrict = (flags & 1) != 0;
    if ((flags & 2) != 0)
        reader.AddDefine("A");
    if ((flags & 4) != 0)
        reader.AddDefine("B");
    reader.Parse(TempDir() + "main.xml");
    (void)reader.GetError();
    return 0;
}

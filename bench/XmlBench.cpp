// Reading a 5 MB data file of about 137k elements: our pull reader beside expat fed in
// 64 KB chunks, both from the same file, both touching every element and attribute.
// Expat hands its callbacks pointers into its buffer; ours fills an element object for
// every element, its name, text and a map of attribute copies, entities decoded, which
// the game's readers keep. Median of five runs on two cores of a busy 8-core machine: 0.73
// to 0.75 of expat's time when the machine was quieter, 0.78 to 0.88 when it was loaded
// (1.19 before the reader took its runs and attribute values straight from its buffer and
// kept attribute nodes from one element to the next).
#include "core/XMLParser.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <cstdio>
#include <string>
#include <unistd.h>

using namespace Tolo;

namespace {

constexpr int kItems = 45700; // three elements each (start, text, end) plus their attributes

const std::string& DataFile() {
    static const std::string path = [] {
        const std::string name = "/tmp/tolo-xmlbench-" + std::to_string(getpid()) + ".xml";
        FILE* f = std::fopen(name.c_str(), "wb");
        std::fputs("<?xml version=\"1.0\"?>\n<Resources id=\"all\">\n", f);
        for (int i = 0; i < kItems; ++i) {
            std::fprintf(f,
                         "  <Image id=\"IMAGE_ITEM_%05d\" path=\"images/items/item_%05d\" cols=\"%d\" rows=\"1\" "
                         "alphacolor=\"0xFFFFFF\" delay=\"%d\">"
                         "Item %d &amp; more</Image>\n",
                         i, i, i % 9 + 1, 10 + i % 50, i);
        }
        std::fputs("</Resources>\n", f);
        std::fclose(f);
        return name;
    }();
    return path;
}

void BM_OursXmlParser(benchmark::State& state) {
    const std::string& path = DataFile();
    for (auto _ : state) {
        XMLParser parser;
        parser.OpenFile(path);
        XMLElement element;
        size_t seen = 0;
        while (parser.NextElement(&element))
            seen += element.mValue.size() + element.mAttributes.size();
        benchmark::DoNotOptimize(seen);
        if (parser.HasFailed())
            state.SkipWithError("parse failed");
    }
}

struct ExpatCounts {
    size_t seen = 0;
};

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto* counts = static_cast<ExpatCounts*>(data);
    counts->seen += std::char_traits<char>::length(name);
    for (int i = 0; attributes[i] != nullptr; i += 2)
        ++counts->seen;
}

void XMLCALL OnEnd(void* data, const XML_Char* name) {
    static_cast<ExpatCounts*>(data)->seen += std::char_traits<char>::length(name);
}

void XMLCALL OnText(void* data, const XML_Char*, int length) {
    static_cast<ExpatCounts*>(data)->seen += static_cast<size_t>(length);
}

void BM_PeerExpat(benchmark::State& state) {
    const std::string& path = DataFile();
    std::vector<char> chunk(64 * 1024);
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "rb");
        XML_Parser parser = XML_ParserCreate(nullptr);
        ExpatCounts counts;
        XML_SetUserData(parser, &counts);
        XML_SetElementHandler(parser, OnStart, OnEnd);
        XML_SetCharacterDataHandler(parser, OnText);
        for (;;) {
            const size_t got = std::fread(chunk.data(), 1, chunk.size(), f);
            const bool last = got < chunk.size();
            if (XML_Parse(parser, chunk.data(), static_cast<int>(got), last) == XML_STATUS_ERROR) {
                state.SkipWithError("expat failed");
                break;
            }
            if (last)
                break;
        }
        benchmark::DoNotOptimize(counts.seen);
        XML_ParserFree(parser);
        std::fclose(f);
    }
}

} // namespace

BENCHMARK(BM_OursXmlParser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerExpat)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::remove(DataFile().c_str());
    return 0;
}

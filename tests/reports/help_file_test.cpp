// The help text is shown line by line in a plain text box: it must stay in
// single-byte printable text, in lines that fit the window, with a table of
// contents that leads to chapters that exist. The build puts a copy beside
// the programs, where Help, Help looks for it.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/read_file.h"

namespace {

using elemira::testing::ReadFile;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

const std::string kSourceHelp = std::string(ELEMIRA_SOURCE_DIR) + "/help/EL50HLP.txt";

TEST(HelpFile, PrintableAsciiInLinesUnder80Characters) {
    const std::string text = ReadFile(kSourceHelp);
    ASSERT_FALSE(text.empty()) << kSourceHelp;
    // Tabs would land at different places in different viewers; anything
    // outside ASCII has no meaning in a single-byte character set.
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        ASSERT_TRUE(c == '\n' || (c >= 0x20 && c <= 0x7e)) << "byte " << int(c) << " at offset " << i;
    }
    const std::vector<std::string> lines = Lines(text);
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_LT(lines[i].size(), 80u) << "line " << i + 1;
    EXPECT_EQ(text.back(), '\n');
}

TEST(HelpFile, EveryContentsEntryHasItsChapter) {
    const std::vector<std::string> lines = Lines(ReadFile(kSourceHelp));
    // Contents entries: "   7.  Matching networks: ..."; chapters: the same
    // number and title in capitals, underlined with dashes.
    const std::regex entry(R"(^ {2,3}(\d+)\.  (.+)$)");
    int entries = 0;
    for (const std::string& line : lines) {
        std::smatch m;
        if (!std::regex_match(line, m, entry)) continue;
        ++entries;
        std::string heading = m[1].str() + ".  " + m[2].str();
        for (char& c : heading) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        bool found = false;
        for (size_t i = 0; i + 1 < lines.size() && !found; ++i)
            found = lines[i] == heading && lines[i + 1] == std::string(heading.size(), '-');
        EXPECT_TRUE(found) << "no chapter for contents entry '" << line << "'";
    }
    EXPECT_GE(entries, 10);
}

TEST(HelpFile, TheBuildPutsACopyBesideThePrograms) {
    EXPECT_EQ(ReadFile(std::string(ELEMIRA_BIN_DIR) + "/EL50HLP.txt"), ReadFile(kSourceHelp));
}

}  // namespace

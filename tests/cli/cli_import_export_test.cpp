// elemira-cli import and export: a design from another program's file into
// a design file, and a design out to those files; refusals exit 1 with the
// reason, usage errors 2.
#include <gtest/gtest.h>

#include <string>

#include "files/design_file.h"
#include "files/design_formats.h"
#include "support/cli_scratch.h"
#include "support/json_reader.h"

namespace elemira {
namespace {

using testing::ReadFile;

// Ends in a slash so that file names can be appended directly.
const std::string kData = std::string(ELEMIRA_SOURCE_DIR) + "/tests/files/data/";
const std::string kSix = std::string(ELEMIRA_SOURCE_DIR) + "/examples/six_element_2m.yag";

// Adds nothing: Run and Path come from CliScratchTest.
class CliImportExportTest : public testing::CliScratchTest {};

TEST_F(CliImportExportTest, ImportWritesTheDesignAndReportsItAsJson) {
    // An NEC-2 deck of the six-element beam imported with --json, which prints the report and the
    // design together.
    const testing::CliRun r = Run("import '" + kData + "six_el_2m_symbols.nec' -o '" + Path("six.yag") + "' --json");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto json = testing::ParseJson(r.out);
    ASSERT_TRUE(json.has_value()) << r.out;
    // Keys() pins the order of the keys as well as their names.
    EXPECT_EQ(json->Keys(), "format,elements,frequency,notes,file,design");
    EXPECT_EQ((*json)["format"].text, "nec");
    EXPECT_EQ((*json)["elements"].Num(), 6);
    EXPECT_NEAR((*json)["frequency"].Num(), 144.3, 1e-4);
    ASSERT_EQ((*json)["notes"].items.size(), 2u);  // the swept frequencies, the cards left out
    EXPECT_NE((*json)["notes"][1].text.find("LD (line 17)"), std::string::npos);
    // The file is reported under the name given to -o.
    EXPECT_EQ((*json)["file"].text, Path("six.yag"));
    // The design as show --json prints it: the same keys, the file's values.
    const testing::CliRun shown = Run("show '" + Path("six.yag") + "' --json");
    ASSERT_EQ(shown.status, 0) << shown.err;
    const auto show = testing::ParseJson(shown.out);
    ASSERT_TRUE(show.has_value());
    // The embedded design has exactly the keys, in order, that show --json prints for the file
    // just written.
    EXPECT_EQ((*json)["design"].Keys(), show->Keys());
    EXPECT_EQ((*json)["design"]["source"].text, "NEC-2 deck six_el_2m_symbols.nec");
    EXPECT_EQ((*show)["source"].text, "NEC-2 deck six_el_2m_symbols.nec");
    // Lengths, spacings and diameters are in metres here, compared exactly.
    EXPECT_EQ((*show)["elements"][5]["length"].Num(), 0.9);
    EXPECT_EQ((*show)["elements"][5]["spacing"].Num(), 2.1);
    EXPECT_EQ((*show)["elements"][5]["diameter"].Num(), 0.006);
}

TEST_F(CliImportExportTest, ImportTellsTheFormatFromTheFileOrTheFlag) {
    // The file name has no extension, yet it is imported as a yagiuda input file.
    const testing::CliRun r = Run("import '" + kData + "three_el_20m_yagiuda' -o '" + Path("three.yag") + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    // rfind at position 0 returning 0 means stdout starts with this text.
    EXPECT_EQ(r.out.rfind("Imported 3 elements at 14.175 MHz from the yagiuda input file ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("Not kept: the range of 14 to 14.35 MHz"), std::string::npos) << r.out;
    // Named as a deck, the same file is a deck without wires.
    const testing::CliRun forced =
        Run("import '" + kData + "three_el_20m_yagiuda' --format nec -o '" + Path("forced.yag") + "'");
    // Forced to the NEC reader, the same file is refused with status 1 rather than read some other
    // way.
    EXPECT_EQ(forced.status, 1);
    EXPECT_NE(forced.err.find("the deck has no GW card"), std::string::npos) << forced.err;
}

TEST_F(CliImportExportTest, ARefusedFileExitsOneWithTheLineAndWritesNothing) {
    const testing::CliRun r = Run("import '" + kData + "refuse_not_parallel.maa' -o '" + Path("out.yag") + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    // The whole of stderr is compared, its final newline included.
    EXPECT_EQ(r.err, "elemira-cli: Cannot import refuse_not_parallel.maa: line 8: the wire is not parallel to the "
                     "others: a Yagi's elements are\n");
    // A refused import leaves no output file behind.
    EXPECT_FALSE(std::filesystem::exists(Path("out.yag")));
}

TEST_F(CliImportExportTest, ExportWritesEachFormatThatReadsBack) {
    // Each format is exported and imported back, and every element must come back bit for bit as
    // read from the original design.
    for (DesignFormat format : {DesignFormat::Maa, DesignFormat::Nec, DesignFormat::Yagiuda}) {
        const std::string key = FormatKey(format);
        const std::string out = Path("six." + key);
        const testing::CliRun r = Run("export '" + kSix + "' --format " + key + " -o '" + out + "' --json");
        ASSERT_EQ(r.status, 0) << key << ": " << r.err;
        // With --json, export prints only the file and the format, in that order.
        EXPECT_EQ(r.out, "{\"file\":\"" + out + "\",\"format\":\"" + key + "\"}\n");
        const testing::CliRun back = Run("import '" + out + "' --format " + key + " -o '" + Path(key + ".yag") + "'");
        ASSERT_EQ(back.status, 0) << key << ": " << back.err;
        Design original, again;
        ASSERT_TRUE(ReadDesignFile(kSix, original).Ok());
        ASSERT_TRUE(ReadDesignFile(Path(key + ".yag"), again).Ok());
        ASSERT_EQ(again.ElementCount, original.ElementCount);
        // Element arrays are indexed from 1 to ElementCount.
        for (int i = 1; i <= original.ElementCount; ++i) {
            EXPECT_EQ(again.ElementLength[i], original.ElementLength[i]) << key;
            EXPECT_EQ(again.ElementSpacing[i], original.ElementSpacing[i]) << key;
            EXPECT_EQ(again.ElementDiameter[i], original.ElementDiameter[i]) << key;
        }
    }
    // A range gives the deck's FR card its sweep; a name is written as given.
    const testing::CliRun swept =
        Run("export '" + kSix + "' --format nec --from 144 --to 146 --segments 11 -o '" + Path("swept") + "'");
    ASSERT_EQ(swept.status, 0) << swept.err;
    const std::string deck = ReadFile(Path("swept"));
    EXPECT_NE(deck.find("\r\nFR 0  51 0 0  144. "), std::string::npos) << deck;
    EXPECT_NE(deck.find("GW  1   11  "), std::string::npos) << deck;
}

// Usage errors (flags missing, malformed or not taken by the command) exit 2; a missing file, a
// device, an empty range or an unwritable folder exit 1.
TEST_F(CliImportExportTest, UsageErrorsExitTwoAndRefusalsOne) {
    const std::string in = "'" + kData + "three_el_20m.maa'";
    const std::string out = "-o '" + Path("x") + "'";
    const struct {
        std::string args;
        int status;
        const char* says;
    } cases[] = {
        {"import " + in, 2, "-o OUT.yag"},
        {"import " + out, 2, "one file to import"},
        {"import " + in + " " + in + " " + out, 2, "is one word too many for import"},
        {"import " + in + " --format mmana " + out, 2, "--format must be maa, nec or yagiuda, not 'mmana'"},
        {"import " + in + " --segments 11 " + out, 2, "unknown flag '--segments'"},
        {"import '" + Path("missing.maa") + "' " + out, 1, "no file of that name"},
        {"import /dev/zero " + out, 1, "a folder or a device, not a file"},
        {"export '" + kSix + "' " + out, 2, "--format maa, nec or yagiuda"},
        {"export '" + kSix + "' --format yagi " + out, 2, "not 'yagi'"},
        {"export '" + kSix + "' --format nec", 2, "-o FILE"},
        {"export '" + kSix + "' --format nec --from 144 " + out, 2, "--from and --to go together"},
        {"export '" + kSix + "' --format maa --from 144 --to 146 " + out, 2, "holds one frequency"},
        {"export '" + kSix + "' --format nec --from 146 --to 144 " + out, 1, ""},
        {"export '" + kSix + "' --format nec --segments 4 " + out, 2, "--segments"},
        {"export '" + Path("missing.yag") + "' --format nec " + out, 1, "no design file"},
        {"export '" + kSix + "' --format nec -o '" + Path("no/such/folder/x") + "'", 1, "NOT SAVED"},
    };
    // Every case prints nothing on stdout and something on stderr; the empty message for the
    // reversed range matches any stderr, so that case checks only its status.
    for (const auto& c : cases) {
        const testing::CliRun r = Run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
        EXPECT_EQ(r.out, "") << c.args;
        EXPECT_FALSE(r.err.empty()) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
    }
}

}  // namespace
}  // namespace elemira

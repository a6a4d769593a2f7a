// Files the readers refuse, each with the line and the reason, and never a
// design half read: one hand-written file a fault (tests/files/data), and
// the faults of whole files (too big, not text) made here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "files/design_formats.h"
#include "files/yagi_from_wires.h"

namespace elemira {
namespace {

// Same data folder as the import tests, found from the source tree.
const std::string kData = std::string(ELEMIRA_SOURCE_DIR) + "/tests/files/data/";

struct Refused {
    const char* file;
    int line;
    const char* reason;  // a piece of it
};

TEST(ImportRefusals, EachFaultyFileIsRefusedAtItsLineWithItsReason) {
    const Refused cases[] = {
        {"refuse_25_elements.nec", 0, "25 elements: at most 24"},
        {"refuse_not_parallel.maa", 8, "not parallel"},
        {"refuse_not_square.nec", 5, "not square to one boom line"},
        {"refuse_off_boom.yu", 10, "not on one boom line"},
        {"refuse_no_feed.nec", 0, "no element is fed"},
        {"refuse_two_feeds.maa", 12, "a second element is fed"},
        {"refuse_zero_length.yu", 9, "length must be above 0"},
        {"refuse_negative_diameter.maa", 6, "radius must be above 0"},
        {"refuse_not_finite.nec", 4, "'1e999' is not a finite number"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.file);
        const ImportedFile imported = ImportDesignFile(kData + c.file);
        ASSERT_FALSE(imported.result.Ok());
        // Dereferenced after Ok() has been asserted false, which these tests take to mean refusal
        // holds a value.
        const ImportRefusal& refusal = *imported.result.refusal;
        EXPECT_EQ(refusal.line, c.line) << refusal.Text();
        EXPECT_NE(refusal.reason.find(c.reason), std::string::npos) << refusal.Text();
        // Nothing half imported.
        EXPECT_EQ(imported.result.design.ElementCount, 0);
        EXPECT_TRUE(imported.result.notes.empty());
        // A refusal tied to a line must have a Text() that begins "line N: ". rfind(..., 0)
        // returns 0 only when that prefix is there.
        if (c.line > 0) {
            EXPECT_EQ(refusal.Text().rfind("line " + std::to_string(c.line) + ": ", 0), 0u);
        }
    }
}

// Writes byte strings into a folder named for the process. TearDown removes it even after a failed
// assertion.
class ScratchFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("elemira_import_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Put(const std::string& name, const std::string& bytes) {
        const std::string path = (dir_ / name).string();
        // Binary mode writes the bytes exactly, so CR LF and NUL bytes reach the reader unchanged.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::filesystem::path dir_;
};

TEST_F(ScratchFiles, WholeFilesThatAreNoDesignsAreRefused) {
    // A small, valid three-line deck that the byte-level cases below each spoil in one way.
    const std::string deck = "CM big\nCE\nGW 1 21 -0.5 0 0 0.5 0 0 .003\n";
    const struct {
        std::string name, bytes;
        int line;
        const char* reason;
    } cases[] = {
        {"big.nec", deck + std::string(kMaxImportBytes, ' '), 0, "larger than 1 MB"},
        {"picture.maa", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 2, "not text"},
        {"nul.nec", deck + std::string("GW 2 21 -0.5 0.3 0 0.5 0.3 0 .003\0\n", 35), 4, "not text"},
        {"empty.nec", "\r\n  \n", 0, "empty"},
        {"unknown", "a shopping list\neggs\n", 0, "not a MMANA-GAL file, a NEC-2 deck or a yagiuda input file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Put writes each case to disk, so these bytes go through the whole file path: the size
        // check, the text check and format detection.
        const ImportedFile imported = ImportDesignFile(Put(c.name, c.bytes));
        ASSERT_FALSE(imported.result.Ok());
        EXPECT_EQ(imported.result.refusal->line, c.line) << imported.result.refusal->Text();
        EXPECT_NE(imported.result.refusal->reason.find(c.reason), std::string::npos) << imported.result.refusal->Text();
    }
    // A folder and a missing file are no files to read.
    EXPECT_FALSE(ImportDesignFile(dir_.string()).result.Ok());
    EXPECT_FALSE(ImportDesignFile((dir_ / "missing.maa").string()).result.Ok());
}

// The same faults met in each reader's own terms.
TEST(ImportRefusals, EveryReaderRefusesItsOwnFaultsByLine) {
    const struct {
        DesignFormat format;
        const char* text;
        int line;
        const char* reason;
    } cases[] = {
        {DesignFormat::Yagiuda, "NOTES x\nFREQUENCY 144\nELEMENTS 25\n", 3, "at most 24"},
        {DesignFormat::Yagiuda, "NOTES x\nFREQUENCY 144\nELEMENTS 3\nDRIVEN 2\nPARASITIC 1\nDATA_DRIVEN 0 0 1 .01 1 0\n"
                                " .2 0 1 .01 1 0\nDATA_PARASITIC 0.4 0 .9 .01\n", 4, "one driven element"},
        {DesignFormat::Yagiuda, "NOTES x\nFREQUENCY 144\nELEMENTS 2\nDRIVEN 0\nPARASITIC 2\n", 0, "DRIVEN is 0"},
        {DesignFormat::Yagiuda, "NOTES x\nFREQUENCY nan\n", 2, "finite number"},
        {DesignFormat::Yagiuda, "NOTES x\nFREQUENCY 144\nELEMENTS 2\nDRIVEN 1\nPARASITIC 1\nDATA_DRIVEN 0.2 0 1 -0.01 1 0\n",
         6, "diameter must be above 0"},
        {DesignFormat::Yagiuda, "NOTES x\nFREQ 144\n", 2, "not a keyword"},
        {DesignFormat::Maa, "t\n*\n144\n***Wires***\n2\n0,-.5,0,0,.5,0,.003,-1\n", 6, "1 wires where it promised 2"},
        {DesignFormat::Maa, "t\n*\n144\n***Wires***\n2\n0,-.5,0,0,.5,0,.003,-1\n.3,-.5,0,.3,.5,0,.003,-1\n"
                            "***Source***\n1,1\nw7c,0,1\n", 10, "on wire 7 of a file of 2 wires"},
        {DesignFormat::Maa, "t\n*\nfast\n", 3, "frequency in MHz is missing"},
        {DesignFormat::Maa, "t\n*\n-14\n***Wires***\n2\n0,-.5,0,0,.5,0,.003,-1\n.3,-.5,0,.3,.5,0,.003,-1\n"
                            "***Source***\n1,1\nw2c,0,1\n", 3, "frequency must be a number of MHz above 0"},
        {DesignFormat::Nec, "GW 1 21 -.5 0 0 .5 0 0 .003\nGW 2 21 -.5 .3 0 .5 .3 0 .003\nGM 0 1 0 0 0 0 .3 0 0\n", 3,
         "GM card (a move or copy of wires) is not read"},
        {DesignFormat::Nec, "SY a=b*2\n", 1, "'b' is no symbol defined before"},
        {DesignFormat::Nec, "SY a=1/(2-2)\n", 1, "division by zero"},
        {DesignFormat::Nec, "GW 1 21 -.5 0 0 .5 0 0\n", 1, "needs a tag, a segment count, both ends and a radius"},
        {DesignFormat::Nec, "GW 1 21 -.5 0 0 .5 0 0 .003\nGW 2 21 -.5 .3 0 .5 .3 0 .003\nEX 0 9 11 0 1 0\n", 3,
         "tag 9, which no GW card has"},
        {DesignFormat::Nec, "GW 1 21 -.5 0 0 .5 0 0 .003\nGW 2 21 -.5 .3 0 .5 .3 0 .003\nEX 0 2 22 0 1 0\n", 3,
         "beyond the 21 segments of tag 2"},
        {DesignFormat::Nec, "GW 1 21 -.5 0 0 .5 0 0 .003\nGW 2 21 0 0 0 1 0 0 .003\nEX 0 2 11 0 1 0\n", 2,
         "overlaps the wire of line 1"},
        {DesignFormat::Nec, "GW 1 5 -.5 0 0 .5 0 0 .003\nGW 2 5 -.48 .2 0 .48 .2 0 .003\nGW 3 5 -.47 .4 0 .47 .4 0 .003\n"
                            "GW 4 5 -.46 .6 0 .46 .6 0 .003\nGW 5 5 -.45 .8 0 .45 .8 0 .003\nEX 0 3 3 0 1 0\n", 3,
         "2 elements on one side and 2 on the other"},
        {DesignFormat::Nec, "GW 1 5 -.5 0 0 .5 0 0 .003\nGW 2 5 .5 0 0 1.5 0 0 .003\nEX 0 2 3 0 1 0\n", 0,
         "one element"},
        {DesignFormat::Nec, "GW 1 5 -.5 0 0 .5 0 0 .003\nGW 2 5 -.5 .3 0 .5 .3 0 .003\nEX 0 2 3 0 1 0\nFR 0 1 0 0 0 0\n",
         4, "above 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ImportResult result = ReadDesignAs(c.format, c.text);
        // Every case must be refused; a reader that accepts the text stops the case here, before
        // refusal is read.
        ASSERT_FALSE(result.Ok());
        EXPECT_EQ(result.refusal->line, c.line) << result.refusal->Text();
        EXPECT_NE(result.refusal->reason.find(c.reason), std::string::npos) << result.refusal->Text();
    }
}

}  // namespace
}  // namespace elemira

// The readers of other programs' design files, on small files written by
// hand for these tests (tests/files/data): the same 3- and 6-element beams
// in each format, elements given in any order and either way along the
// boom, split halves, 4nec2 symbols, CR LF with Windows-1252 text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/design_formats.h"
#include "files/text_encoding.h"
#include "support/read_file.h"

namespace elemira {
namespace {

// ELEMIRA_SOURCE_DIR is a macro the build must define; with it the data is found through the
// source tree, whatever the working directory.
const std::string kData = std::string(ELEMIRA_SOURCE_DIR) + "/tests/files/data/";

// The expected content of one data file. Lengths and spacings are listed from element 1, one
// diameter applies to every element, and title and comments must match exactly.
struct Beam {
    const char* file;
    DesignFormat format;
    float mhz;
    std::vector<float> lengths, spacings;
    float diameter;
    const char* title;
    const char* comments;
    // An empty list means the import must produce no notes at all.
    std::vector<const char*> notes;  // a piece of some note, each
};

// Every format is expected to give these same two beams, so a reader that differs in units,
// element order or direction along the boom shows up as a mismatch. Element 1 is always at spacing
// 0.
const std::vector<float> k3Lengths = {10.72f, 10.16f, 9.62f}, k3Spacings = {0.0f, 3.05f, 6.9f};
const std::vector<float> k6Lengths = {1.02f, 0.975f, 0.93f, 0.92f, 0.91f, 0.9f};
const std::vector<float> k6Spacings = {0.0f, 0.35f, 0.52f, 0.89f, 1.38f, 2.1f};

const Beam kBeams[] = {
    {"three_el_20m.maa", DesignFormat::Maa, 14.175f, k3Lengths, k3Spacings, 0.025f, "20 m three element",
     "25 mm tubing, written by hand", {"ground"}},
    {"three_el_20m.nec", DesignFormat::Nec, 14.175f, k3Lengths, k3Spacings, 0.025f,
     "20 m three element, a deck written by hand", "25 mm tubing", {"RP (line 10)", "EN (line 11)"}},
    {"three_el_20m_yagiuda", DesignFormat::Yagiuda, 14.175f, k3Lengths, k3Spacings, 0.025f, "20 m three element",
     "NONE", {"14 to 14.35 MHz"}},
    {"six_el_2m_halves.maa", DesignFormat::Maa, 144.3f, k6Lengths, k6Spacings, 0.006f,
     "2 m six element of split halves", "6 mm rod, each element two halves from the boom", {}},
    {"six_el_2m_symbols.nec", DesignFormat::Nec, 144.3f, k6Lengths, k6Spacings, 0.006f,
     "2 m six element, dimensions from symbols in mm", "NONE", {"centre, 144.3 MHz", "LD (line 17)", "GN (line 19)", "EN (line 21)"}},
    {"six_el_2m_yagiuda", DesignFormat::Yagiuda, 144.3f, k6Lengths, k6Spacings, 0.006f, "2 m six element", "NONE",
     {}},
};

// The tolerance is relative above 1 and absolute below it. For 144.3 MHz it is 2e-6 x 144.3, about
// 2.9e-4; for a 0.006 m diameter it stays 2e-6.
void ExpectNear(float actual, float expected, const std::string& what) {
    EXPECT_NEAR(actual, expected, 2e-6f * std::max(1.0f, expected)) << what;
}

TEST(ImportFormats, EveryHandWrittenBeamIsReadWhole) {
    for (const Beam& beam : kBeams) {
        SCOPED_TRACE(beam.file);
        const std::string text = testing::ReadFile(kData + beam.file);
        // An empty read means the data file was not found; stopping here keeps the later checks
        // from reporting mismatches that mean nothing.
        ASSERT_FALSE(text.empty());
        // Detection from the content alone must agree with the expected format; the yagiuda files
        // have no extension to go by.
        EXPECT_EQ(FormatFromContent(text), beam.format);
        const ImportedFile imported = ImportDesignFile(kData + beam.file);
        // refusal is read only inside the failure message, and gtest evaluates that message only
        // when the assertion fails.
        ASSERT_TRUE(imported.result.Ok()) << imported.result.refusal->Text();
        EXPECT_EQ(imported.format, beam.format);
        const Design& d = imported.result.design;
        ASSERT_EQ(d.ElementCount, static_cast<int>(beam.lengths.size()));
        ExpectNear(d.FrequencyMHz, beam.mhz, "frequency");
        // The Design arrays run from 1 to ElementCount while the expected vectors start at 0,
        // hence i - 1.
        for (int i = 1; i <= d.ElementCount; ++i) {
            const std::string which = "element " + std::to_string(i);
            ExpectNear(d.ElementLength[i], beam.lengths[i - 1], which + " length");
            ExpectNear(d.ElementSpacing[i], beam.spacings[i - 1], which + " spacing");
            ExpectNear(d.ElementDiameter[i], beam.diameter, which + " diameter");
        }
        EXPECT_EQ(d.Title, beam.title);
        EXPECT_EQ(d.Comments, beam.comments);
        std::string notes;
        // The notes are joined with newlines so that each expected piece can be searched for once,
        // whatever the order of the notes.
        for (const std::string& note : imported.result.notes) notes += note + "\n";
        for (const char* piece : beam.notes) EXPECT_NE(notes.find(piece), std::string::npos) << piece << " in\n" << notes;
        if (beam.notes.empty()) {
            EXPECT_EQ(notes, "") << "nothing of these files is left out";
        }
    }
}

TEST(ImportFormats, WindowsTextWithCrLfKeepsItsBytes) {
    const ImportedFile imported = ImportDesignFile(kData + "windows_1252_crlf.maa");
    ASSERT_TRUE(imported.result.Ok()) << imported.result.refusal->Text();
    const Design& d = imported.result.design;
    // Kept byte for byte, as a design file keeps such texts; shown as Windows-1252.
    EXPECT_EQ(d.Title, "Beam f\xFCr 10 m \x96 R\xE9" "flecteur en t\xEAte");
    EXPECT_EQ(Utf8Text(d.Title), "Beam für 10 m – Réflecteur en tête");
    EXPECT_EQ(Utf8Text(d.Comments), "Tubes à 15 mm, coût 40 €");
    // The CR of every CR LF line ending must be gone from both texts.
    for (const std::string& text : {d.Title, d.Comments}) EXPECT_EQ(text.find('\r'), std::string::npos);
    ASSERT_EQ(d.ElementCount, 3);
    ExpectNear(d.FrequencyMHz, 28.5f, "frequency");
    const float lengths[] = {5.35f, 5.06f, 4.8f}, spacings[] = {0.0f, 2.6f, 4.6f};
    for (int i = 1; i <= 3; ++i) {
        ExpectNear(d.ElementLength[i], lengths[i - 1], "length");
        ExpectNear(d.ElementSpacing[i], spacings[i - 1], "spacing");
        ExpectNear(d.ElementDiameter[i], 0.015f, "diameter");
    }
}

// Precedence is the explicit format argument first, then the extension, then the content.
TEST(ImportFormats, FormatComesFromTheCallerThenTheExtensionThenTheContent) {
    EXPECT_EQ(FormatFromExtension("/a/b/beam.MAA"), DesignFormat::Maa);
    // Extensions match without regard to case, and .mma maps to the same format as .maa.
    EXPECT_EQ(FormatFromExtension("beam.mma"), DesignFormat::Maa);
    EXPECT_EQ(FormatFromExtension("beam.nec"), DesignFormat::Nec);
    // Only the file name's own extension counts; a dot in a folder name gives no format.
    EXPECT_EQ(FormatFromExtension("dir.nec/beam"), std::nullopt);
    EXPECT_EQ(FormatFromExtension("beam.txt"), std::nullopt);
    EXPECT_EQ(FormatFromContent("just some text\nof no antenna\n"), std::nullopt);
    // A 4nec2 deck may start with a quote comment and SY lines before its first geometry card, and
    // content detection must still see a deck.
    EXPECT_EQ(FormatFromContent("' a 4nec2 comment first\nSY a=1\nGW 1 1 0 0 0 1 0 0 .001\n"), DesignFormat::Nec);
    // The caller's word wins over the content: a yagiuda file read as a deck
    // is a deck without wires.
    const ImportedFile forced = ImportDesignFile(kData + "three_el_20m_yagiuda", DesignFormat::Nec);
    // Reading fails, yet the reported format stays the one the caller forced.
    ASSERT_FALSE(forced.result.Ok());
    EXPECT_EQ(forced.format, DesignFormat::Nec);
    // FormatKey and FormatFromKey must round-trip every format. The string "NEC" is not accepted
    // as a key.
    for (DesignFormat f : {DesignFormat::Maa, DesignFormat::Nec, DesignFormat::Yagiuda})
        EXPECT_EQ(FormatFromKey(FormatKey(f)), f);
    EXPECT_EQ(FormatFromKey("NEC"), std::nullopt);
}

}  // namespace
}  // namespace elemira

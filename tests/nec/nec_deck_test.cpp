// The NEC-2 deck written from a design: every card compared as text, blanks
// and CR LF included, against decks written out by hand from the card rules.

#include "nec/nec_deck.h"

#include "app/context.h"
#include "app/export_command.h"
#include "files/text_encoding.h"
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace elemira {
namespace {

namespace fs = std::filesystem;

// A 10 m three-element beam at 28 MHz.
Design ThreeElement() {
    Design d;
    d.ElementCount = 3;
    d.FrequencyMHz = 28.0f;
    d.ElementSpacing = {0, 0.0f, 1.5f, 3.2f};
    d.ElementLength = {0, 5.3f, 5.05f, 4.8f};
    d.ElementDiameter = {0, 0.012f, 0.012f, 0.01f};
    d.Title = "Test 3 el";
    d.LastSaved = "01-02-2026";
    d.Source = "hand";
    d.Comments = "none";
    return d;
}

std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::string Deck(const Design& d, const Options& o, const NecDeckRequest& r) {
    const NecDeckText deck = NecDeckCards(d, o, r);
    EXPECT_TRUE(deck.status.ok) << deck.status.message;
    return deck.text;
}

// The card of one kind ("EX", "FR", ...) of a deck, without its CR LF.
std::string Card(const std::string& deck, const std::string& kind) {
    std::istringstream lines(deck);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(kind, 0) == 0) return line.substr(0, line.size() - 1);
    return "(no " + kind + " card)";
}

TEST(NecDeck, BasicDeckOfThreeElements) {
    const Options options;  // lossless, AutoEK on, 21 segments, E plane
    EXPECT_EQ(Deck(ThreeElement(), options, BasicDeckRequest(options)),
              Lines({"CM Test 3 el",
                     "CM 01-02-2026",
                     "CM hand",
                     "CE none",
                     "GW  1   21  -2.65  0. 0 2.65  0. 0 0.006",
                     "GW  2   21  -2.525  1.5 0 2.525  1.5 0 0.006",
                     "GW  3   21  -2.4  3.2 0 2.4  3.2 0 0.005",
                     "GE 0 ",
                     "EX 0  2  11 0 1 0 ",
                     "FR 0 1 0 0  28. 1 ",
                     "RP 0 1 2 1000 90 90 1 180",
                     "EN "}));
}

TEST(NecDeck, WiresKeepTheStoredLengthsUnderABoomCorrection) {
    // The boom correction is for the builder: a 50 mm boom with factor 0.3
    // shows every element 15 mm longer, but the wires model the elements
    // as the calculations hold them, so the GW cards stay at 5.3/2 = 2.65 m.
    Design boomed = ThreeElement();
    boomed.BoomDiameter = 0.05f;
    boomed.BoomCorrectionFactor = 0.3f;
    ASSERT_NEAR(boomed.DisplayedLength(1), 5.315f, 1e-6);
    const Options options;
    const std::string deck = Deck(boomed, options, BasicDeckRequest(options));
    EXPECT_EQ(deck, Deck(ThreeElement(), options, BasicDeckRequest(options)));
    EXPECT_EQ(Card(deck, "GW  1"), "GW  1   21  -2.65  0. 0 2.65  0. 0 0.006");
}

TEST(NecDeck, CopperLoadsEveryWireAndHPlaneAsksBackwardByTheta) {
    Options options;
    options.Conductivity = 5.8e7;
    options.PatternPlane = 1;  // H plane only
    EXPECT_EQ(Deck(ThreeElement(), options, BasicDeckRequest(options)),
              Lines({"CM Test 3 el",
                     "CM 01-02-2026",
                     "CM hand",
                     "CE none",
                     "GW  1   21  -2.65  0. 0 2.65  0. 0 0.006",
                     "GW  2   21  -2.525  1.5 0 2.525  1.5 0 0.006",
                     "GW  3   21  -2.4  3.2 0 2.4  3.2 0 0.005",
                     "GE 0 ",
                     "EX 0  2  11 0 1 0 ",
                     "LD 5  1 1  21   58000000",
                     "LD 5  2 1  21   58000000",
                     "LD 5  3 1  21   58000000",
                     "FR 0 1 0 0  28. 1 ",
                     "RP 0 2 1 1000 90 90 180 1",
                     "EN "}));
}

TEST(NecDeck, BothPlanesOptionExportsTheEPlaneDeck) {
    Options options;
    options.PatternPlane = 2;
    EXPECT_EQ(BasicDeckRequest(options).plane, "E");
    options.PatternPlane = 0;
    EXPECT_EQ(BasicDeckRequest(options).plane, "E");
}

// Element 2 with a segment exactly 4 diameters long at 21 segments:
// 1.3125 / 21 = 0.0625 = 4 x 0.015625, all exact in single precision.
Design ThickDriven() {
    Design d = ThreeElement();
    d.ElementLength[2] = 1.3125f;
    d.ElementDiameter[2] = 0.015625f;
    d.Title = "";
    d.LastSaved = "NEVER";
    d.Source = "";
    d.Comments = "";
    return d;
}

// The numbers of a GW card: tag, segments, x1 y1 z1 x2 y2 z2, radius.
std::vector<std::string> Fields(const std::string& card) {
    std::istringstream in(card);
    std::vector<std::string> fields;
    for (std::string field; in >> field;) fields.push_back(field);
    return fields;
}

// Every wire end and radius of the deck reads back as the design's own
// single value: a 6.3 mm rod is not rounded to 6.4 mm, nor a 2.5 mm one to
// 2.6 mm, nor lengths and spacings to the nearest 0.1 mm.
TEST(NecDeck, WiresKeepEveryDimensionOfTheDesign) {
    Design d = ThreeElement();
    d.ElementDiameter = {0, 0.0063f, 0.0025f, 0.00635f};
    d.ElementLength = {0, 1.0523f, 0.98766f, 0.94f};
    d.ElementSpacing = {0, 0.0f, 0.41237f, 0.8305f};
    d.FrequencyMHz = 144.0f;
    const Options options;
    const std::string deck = Deck(d, options, BasicDeckRequest(options));
    EXPECT_EQ(Fields(Card(deck, "GW  1")).back(), "0.00315");
    EXPECT_EQ(Fields(Card(deck, "GW  2")).back(), "0.00125");
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const std::vector<std::string> f = Fields(Card(deck, "GW " + std::string(i < 10 ? " " : "") + std::to_string(i)));
        ASSERT_EQ(f.size(), 10u);
        const auto read = [&f](int k) { return std::strtof(f[static_cast<size_t>(k)].c_str(), nullptr); };
        EXPECT_EQ(read(3), -d.ElementLength[i] / 2);
        EXPECT_EQ(read(4), d.ElementSpacing[i]);
        EXPECT_EQ(read(6), d.ElementLength[i] / 2);
        EXPECT_EQ(read(7), d.ElementSpacing[i]);
        EXPECT_EQ(read(9), d.ElementDiameter[i] / 2);
    }
}

// nec2c reads about 133 characters of a line and takes the rest as a card
// of its own: a comment of 130 characters followed by a GW card added a
// fourth wire, a 163-character comment failed every run. Long texts go in
// pieces on several comment cards, with nothing that ends a card inside.
TEST(NecDeck, LongTextsCannotBreakOrInjectCards) {
    const std::string injected = "GW  9  21  -0.5  2. 0  0.5  2. 0  0.005";
    const struct {
        const char* name;
        std::string title, comments;
    } cases[] = {
        {"GW card after 130 characters", "Test", std::string(130, 'x') + injected},
        {"163-character comment", "Test", std::string(163, 'c')},
        {"129-character title", std::string(129, 't'), "none"},
        {"line breaks inside", "two\r\nlines", "CE \nGW  9  21  -0.5  2. 0  0.5  2. 0  0.005\rEN "},
        {"long words and blanks", "Test", std::string(80, 'w') + " " + std::string(200, ' ') + "end"},
        {"UTF-8 letters at the cut", "Test", std::string(71, 'a') + "\xC3\xA9\xC3\xA9 beam"},
    };
    const Options options;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Design d = ThreeElement();
        d.Title = c.title;
        d.Comments = c.comments;
        const std::string deck = Deck(d, options, BasicDeckRequest(options));
        std::istringstream lines(deck);
        int wires = 0;
        int ends = 0;
        std::string text;  // the comment texts joined again
        bool inComments = true;
        for (std::string line; std::getline(lines, line);) {
            ASSERT_FALSE(line.empty());
            ASSERT_EQ(line.back(), '\r');
            line.pop_back();
            EXPECT_LE(line.size(), 80u) << line;
            EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
            const std::string kind = line.substr(0, 2);
            if (inComments) {
                ASSERT_TRUE(kind == "CM" || kind == "CE") << line;
                text += line.substr(3);
                if (kind == "CE") inComments = false;
            }
            wires += kind == "GW";
            ends += kind == "EN";
        }
        EXPECT_EQ(wires, 3);
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(inComments);
        EXPECT_TRUE(IsValidUtf8(text));
        // Nothing but blanks is lost or changed: the line breaks became
        // blanks, and blanks at a cut may go.
        const auto letters = [](std::string t) {
            std::erase_if(t, [](char ch) { return ch == ' ' || ch == '\r' || ch == '\n'; });
            return t;
        };
        EXPECT_EQ(letters(text), letters(c.title + d.LastSaved + d.Source + c.comments));
    }
}

TEST(NecDeck, ExtendedKernelFollowsAutoEKForAThickElement) {
    Options options;
    options.AutoEK = true;
    const std::string withEK = Deck(ThickDriven(), options, BasicDeckRequest(options));
    EXPECT_EQ(withEK, Lines({"CM ",
                             "CM NEVER",
                             "CM ",
                             "CE ",
                             "GW  1   21  -2.65  0. 0 2.65  0. 0 0.006",
                             // every digit of the half length 0.65625 and the radius 0.0078125
                             "GW  2   21  -0.65625  1.5 0 0.65625  1.5 0 0.0078125",
                             "GW  3   21  -2.4  3.2 0 2.4  3.2 0 0.005",
                             "GE 0 ",
                             "EK ",
                             "EX 0  2  11 0 1 0 ",
                             "FR 0 1 0 0  28. 1 ",
                             "RP 0 1 2 1000 90 90 1 180",
                             "EN "}));
    options.AutoEK = false;
    const std::string withoutEK = Deck(ThickDriven(), options, BasicDeckRequest(options));
    EXPECT_EQ(withoutEK.find("EK"), std::string::npos);
    EXPECT_EQ(withEK.size() - withoutEK.size(), std::string("EK \r\n").size());
}

TEST(NecDeck, NeedsExtendedKernelAtFourDiametersAndNotAbove) {
    Design d = ThickDriven();
    KernelCheck k = NeedsExtendedKernel(d, 21);
    ASSERT_TRUE(k.status.ok);
    EXPECT_TRUE(k.extended);

    d.ElementDiameter[2] = 0.0156f;  // segment now just over 4 diameters
    k = NeedsExtendedKernel(d, 21);
    ASSERT_TRUE(k.status.ok);
    EXPECT_FALSE(k.extended);

    // Fewer segments make them longer: the 5 cm segment at 21 becomes 26 cm at 5.
    EXPECT_FALSE(NeedsExtendedKernel(ThickDriven(), 5).extended);
    EXPECT_FALSE(NeedsExtendedKernel(ThreeElement(), 21).extended);
}

TEST(NecDeck, ZeroDiameterMetByTheKernelCheckFailsTheDeck) {
    Design d = ThreeElement();
    d.ElementDiameter[2] = 0.0f;
    EXPECT_FALSE(NeedsExtendedKernel(d, 21).status.ok);
    Options options;
    options.AutoEK = false;  // the check runs whatever the option says
    const NecDeckText deck = NecDeckCards(d, options, BasicDeckRequest(options));
    EXPECT_FALSE(deck.status.ok);
    EXPECT_NE(deck.status.message.find("Element 2"), std::string::npos) << deck.status.message;
    EXPECT_TRUE(deck.text.empty());

    // A thick element before it ends the check first, as the elements are
    // taken in order.
    Design thickFirst = ThickDriven();
    thickFirst.ElementDiameter[3] = 0.0f;
    const KernelCheck k = NeedsExtendedKernel(thickFirst, 21);
    EXPECT_TRUE(k.status.ok);
    EXPECT_TRUE(k.extended);
}

TEST(NecDeck, KernelFollowsTheOptionsSegmentCountNotTheDecks) {
    // The convergence test writes 5..33 segments; the kernel stays as decided
    // for SegmentsPerElement, here 21 (EK written even though 5 segments
    // would not need it).
    Options options;
    NecDeckRequest request = BasicDeckRequest(options);
    request.segments = 5;
    const std::string deck = Deck(ThickDriven(), options, request);
    EXPECT_NE(deck.find("\r\nEK \r\n"), std::string::npos);
    EXPECT_EQ(Card(deck, "GW  1"), "GW  1   5  -2.65  0. 0 2.65  0. 0 0.006");
}

TEST(NecDeck, SourceSitsOnTheCentreSegment) {
    struct Case {
        int16_t segments;
        const char* ex;
    };
    const Case cases[] = {
        {21, "EX 0  2  11 0 1 0 "}, {5, "EX 0  2  3 0 1 0 "}, {33, "EX 0  2  17 0 1 0 "},
        // even counts: (n + 1) / 2 rounded half to even
        {20, "EX 0  2  10 0 1 0 "}, {22, "EX 0  2  12 0 1 0 "},
    };
    const Options options;
    for (const Case& c : cases) {
        NecDeckRequest request = BasicDeckRequest(options);
        request.segments = c.segments;
        EXPECT_EQ(Card(Deck(ThreeElement(), options, request), "EX"), c.ex) << c.segments;
    }
}

TEST(NecDeck, SweepDeckAsksFiftyOneFrequencies) {
    const Options options;
    NecDeckRequest request{21, 2, "E", 50, 14.0f, 14.5f};
    EXPECT_EQ(Card(Deck(ThreeElement(), options, request), "FR"), "FR 0  51 0 0  14.  0.01");
    // The single-frequency deck ignores the range.
    request.steps = 1;
    EXPECT_EQ(Card(Deck(ThreeElement(), options, request), "FR"), "FR 0 1 0 0  28. 1 ");
}

// nec2c adds the step to the start 50 times in double precision: the step
// written in full reaches the end of the range where a single-precision one
// fell short (142 to 146 MHz ended at 145.92).
TEST(NecDeck, SweepStepReachesTheEndOfTheRange) {
    const Options options;
    const struct {
        float from, to;
        const char* fr;
    } cases[] = {
        {142.0f, 146.0f, "FR 0  51 0 0  142.  0.08"},
        {144.0f, 148.0f, "FR 0  51 0 0  144.  0.08"},
        {14.0f, 14.35f, "FR 0  51 0 0  14.  0.007000007629394531"},
        {0.5f, 0.6f, "FR 0  51 0 0  .5  0.0020000004768371583"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fr);
        const std::string card = Card(Deck(ThreeElement(), options, NecDeckRequest{21, 2, "E", 50, c.from, c.to}), "FR");
        EXPECT_EQ(card, c.fr);
        // The card's 51st frequency, as nec2c walks it, is the end of the range.
        const double start = std::strtod(card.c_str() + 12, nullptr);
        const double step = std::strtod(card.c_str() + card.rfind(' '), nullptr);
        double f = start;
        for (int i = 0; i < 50; ++i) f += step;
        EXPECT_EQ(static_cast<float>(f), c.to);
    }
}

TEST(NecDeck, FrequencyKeepsEveryDigitAndItsPoint) {
    const Options options;
    struct Case {
        float mhz;
        const char* fr;
    };
    const Case cases[] = {{299.7925f, "FR 0 1 0 0  299.7925 1 "},
                          {144.0f, "FR 0 1 0 0  144. 1 "},
                          {0.5f, "FR 0 1 0 0  .5 1 "},
                          {14.175f, "FR 0 1 0 0  14.175 1 "},
                          {144.0005f, "FR 0 1 0 0  144.0005 1 "}};
    for (const Case& c : cases) {
        Design d = ThreeElement();
        d.FrequencyMHz = c.mhz;
        EXPECT_EQ(Card(Deck(d, options, BasicDeckRequest(options)), "FR"), c.fr) << c.mhz;
    }
}

TEST(NecDeck, PatternCutsOf241Points) {
    const Options options;
    NecDeckRequest request = BasicDeckRequest(options);
    request.points = 241;
    request.plane = "E";
    EXPECT_EQ(Card(Deck(ThreeElement(), options, request), "RP"), "RP 0 1 241 1000 90 90 1 0.75");
    request.plane = "H";
    EXPECT_EQ(Card(Deck(ThreeElement(), options, request), "RP"), "RP 0 241 1 1000 90 90 0.75 1");
}

TEST(NecDeck, RefusesCountsThatMakeNoDeck) {
    const Options options;
    NecDeckRequest request = BasicDeckRequest(options);
    request.segments = 0;
    EXPECT_FALSE(NecDeckCards(ThreeElement(), options, request).status.ok);
    request = BasicDeckRequest(options);
    request.steps = 0;
    EXPECT_FALSE(NecDeckCards(ThreeElement(), options, request).status.ok);
    Options noSegments;
    noSegments.SegmentsPerElement = 0;
    EXPECT_FALSE(NecDeckCards(ThreeElement(), noSegments, BasicDeckRequest(options)).status.ok);
}

class NecDeckFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("elemira_nec_deck_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir_;
};

TEST_F(NecDeckFile, WritesTheCardsAndReplacesAnOldFile) {
    const fs::path path = dir_ / "sxinfil.nec";
    {
        std::ofstream old(path, std::ios::binary);
        old << std::string(5000, 'x');
    }
    const Options options;
    const RunResult r = WriteNecDeck(path.string(), ThreeElement(), options, BasicDeckRequest(options));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(Read(path), Deck(ThreeElement(), options, BasicDeckRequest(options)));
}

TEST_F(NecDeckFile, EmptyPathWritesNothing) {
    const Options options;
    EXPECT_TRUE(WriteNecDeck("", ThreeElement(), options, BasicDeckRequest(options)).ok);
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(NecDeckFile, UnwritablePathFailsWithAMessage) {
    const Options options;
    const RunResult r =
        WriteNecDeck((dir_ / "missing" / "x.nec").string(), ThreeElement(), options, BasicDeckRequest(options));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.message.empty());
}

TEST_F(NecDeckFile, ABadDesignLeavesAnOldDeckAlone) {
    const fs::path path = dir_ / "old.nec";
    {
        std::ofstream old(path, std::ios::binary);
        old << "old";
    }
    Design d = ThreeElement();
    d.ElementDiameter[1] = 0.0f;
    const Options options;
    EXPECT_FALSE(WriteNecDeck(path.string(), d, options, BasicDeckRequest(options)).ok);
    EXPECT_EQ(Read(path), "old");
}

// File, Export.
class ExportCommand : public NecDeckFile {
protected:
    void SetUp() override {
        NecDeckFile::SetUp();
        ctx_.design = ThreeElement();
        ctx_.ProgramDir = dir_.string() + "/";
        ctx_.WorkDir = ctx_.ProgramDir;
    }
    AppContext ctx_;
    testing::ScriptedUi ui_;
};

TEST_F(ExportCommand, WritesTheBasicRunsDeckUnderTheChosenName) {
    ctx_.options.Conductivity = 5.8e7;
    ctx_.options.PatternPlane = 1;
    ui_.fileAnswers.push_back((dir_ / "beam").string());  // typed without extension
    EXPECT_TRUE(ExportNecDeck(ctx_, ui_));
    EXPECT_TRUE(ui_.messages.empty());

    ASSERT_EQ(ui_.fileDialogs.size(), 1u);
    const FileDialogSpec& spec = ui_.fileDialogs[0];
    EXPECT_EQ(spec.kind, FileDialogSpec::Kind::Save);
    EXPECT_EQ(spec.title, "Choose a File to export to ...");
    ASSERT_EQ(spec.filters.size(), 3u);
    EXPECT_EQ(spec.filters[0].first, "Nec files (*.nec)");
    EXPECT_EQ(spec.defaultExtension, ".nec");
    EXPECT_TRUE(spec.overwritePrompt);

    const std::string written = Read(dir_ / "beam.nec");
    EXPECT_EQ(written, Deck(ctx_.design, ctx_.options, BasicDeckRequest(ctx_.options)));
    EXPECT_NE(written.find("\r\nRP 0 2 1 1000 90 90 180 1\r\n"), std::string::npos);
    EXPECT_NE(written.find("\r\nLD 5  3 1  21   58000000\r\n"), std::string::npos);
}

// The exported deck is the engine's: a comment that would inject a card
// goes in pieces there too.
TEST_F(ExportCommand, ALongCommentIsWrittenInPieces) {
    ctx_.design.Comments = std::string(130, 'x') + "GW  9  21  -0.5  2. 0  0.5  2. 0  0.005";
    ui_.fileAnswers.push_back((dir_ / "beam.nec").string());
    ASSERT_TRUE(ExportNecDeck(ctx_, ui_));
    const std::string written = Read(dir_ / "beam.nec");
    EXPECT_EQ(written, Deck(ctx_.design, ctx_.options, BasicDeckRequest(ctx_.options)));
    EXPECT_EQ(written.find("\nGW  9"), std::string::npos);
    std::istringstream lines(written);
    int wires = 0;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 81u) << line;  // CR included
        wires += line.rfind("GW", 0) == 0;
    }
    EXPECT_EQ(wires, 3);
}

TEST_F(ExportCommand, TooFewElementsAsksNothing) {
    ctx_.design.ElementCount = 1;
    ui_.fileAnswers.push_back((dir_ / "beam.nec").string());
    EXPECT_FALSE(ExportNecDeck(ctx_, ui_));
    EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{"Insufficient Data"});
    EXPECT_TRUE(ui_.fileDialogs.empty());
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(ExportCommand, CancelWritesNothingAndSaysNothing) {
    EXPECT_FALSE(ExportNecDeck(ctx_, ui_));
    EXPECT_EQ(ui_.fileDialogs.size(), 1u);
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(ExportCommand, FileThatCannotBeWrittenIsReported) {
    ui_.fileAnswers.push_back((dir_ / "no such folder" / "beam.nec").string());
    EXPECT_FALSE(ExportNecDeck(ctx_, ui_));
    EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{" *** ERROR FILE NOT SAVED "});
}

TEST_F(ExportCommand, ElementWithoutDiameterIsReportedAndNothingWritten) {
    ctx_.design.ElementDiameter[3] = 0.0f;
    ui_.fileAnswers.push_back((dir_ / "beam.nec").string());
    EXPECT_FALSE(ExportNecDeck(ctx_, ui_));
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_NE(ui_.LastMessage().find("Element 3"), std::string::npos) << ui_.LastMessage();
    EXPECT_FALSE(fs::exists(dir_ / "beam.nec"));
}

}  // namespace
}  // namespace elemira

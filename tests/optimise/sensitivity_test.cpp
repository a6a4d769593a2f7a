// The sensitivity table over a model whose answer is known: figures linear
// in the dimensions give back their coefficients, the design handed in is
// never changed, and a dimension that cannot move 1 mm or a failing run is
// told. The verdict, the marks and the text forms of the table.
#include "optimise/sensitivity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "optimise/sensitivity_texts.h"

namespace elemira {
namespace {

Design ThreeElements() {
    Design d;
    d.ElementCount = 3;
    d.FrequencyMHz = 14.2f;
    const float lengths[] = {0, 10.7f, 10.2f, 9.6f};
    const float spacings[] = {0, 0.0f, 3.2f, 6.4f};
    for (int i = 1; i <= 3; ++i) {
        d.ElementLength[i] = lengths[i];
        d.ElementSpacing[i] = spacings[i];
        d.ElementDiameter[i] = 0.02f;
    }
    return d;
}

// Gain 0.2 dB, F/B -1.5 dB, R 3 ohms and X 7 ohms per metre of director
// length, and F/B 0.5 dB per metre of the driven element's spacing; all
// else flat. Exact in double, so the slopes per mm are those over 1000 (up
// to the float rounding of the dimensions, ~1e-6 of a step).
BuildRun Linear(const Design& d) {
    BuildFigures f;
    f.gainDb = static_cast<float>(5.0 + 200.0 * d.ElementLength[3]);
    f.fbDb = static_cast<float>(20.0 - 1500.0 * d.ElementLength[3] + 500.0 * d.ElementSpacing[2]);
    f.resistanceOhm = static_cast<float>(25.0 + 3000.0 * d.ElementLength[3]);
    f.reactanceOhm = static_cast<float>(7000.0 * d.ElementLength[3]);
    return BuildRun::Of(f);
}

TEST(Sensitivity, LinearFiguresGiveTheirCoefficientsPerMm) {
    const Design d = ThreeElements();
    Design before = d;
    int runs = 0;
    const SensitivityOutcome out = ComputeSensitivity(d, [&](const Design& v) {
        ++runs;
        return Linear(v);
    });
    ASSERT_EQ(out.kind, SensitivityOutcome::Kind::Done) << out.message;
    EXPECT_EQ(runs, SensitivityRunCount(3));
    EXPECT_EQ(runs, 1 + 3 * 2 + 2 * 2);
    ASSERT_EQ(out.table.elements.size(), 3u);
    const ElementSensitivity& d1 = out.table.elements[2];
    // The dimensions are stored in float: 9.6 +/- 0.001 is kept to about 1e-6 m.
    EXPECT_NEAR(d1.length.gainDbPerMm, 0.2, 2e-3);
    EXPECT_NEAR(d1.length.fbDbPerMm, -1.5, 2e-3);
    EXPECT_NEAR(d1.length.resistanceOhmPerMm, 3.0, 2e-3);
    EXPECT_NEAR(d1.length.reactanceOhmPerMm, 7.0, 5e-3);
    ASSERT_TRUE(out.table.elements[1].spacing);
    EXPECT_NEAR(out.table.elements[1].spacing->fbDbPerMm, 0.5, 1e-3);
    EXPECT_EQ(out.table.elements[0].length.gainDbPerMm, 0.0f);
    EXPECT_FALSE(out.table.elements[0].spacing) << "the reflector's spacing is the origin";
    EXPECT_FLOAT_EQ(out.table.nominal.gainDb, Linear(d).figures.gainDb);
    // The design handed in is bit for bit the one before.
    EXPECT_EQ(std::memcmp(before.ElementLength.data(), d.ElementLength.data(), sizeof d.ElementLength), 0);
    EXPECT_EQ(std::memcmp(before.ElementSpacing.data(), d.ElementSpacing.data(), sizeof d.ElementSpacing), 0);
}

TEST(Sensitivity, EachRunChangesOneDimensionByOneMillimetre) {
    const Design d = ThreeElements();
    int changed = 0;
    ComputeSensitivity(d, [&](const Design& v) {
        int differences = 0;
        for (int i = 1; i <= 3; ++i) {
            if (v.ElementLength[i] != d.ElementLength[i]) {
                ++differences;
                EXPECT_NEAR(std::fabs(v.ElementLength[i] - d.ElementLength[i]), 0.001, 1e-5);
            }
            if (v.ElementSpacing[i] != d.ElementSpacing[i]) ++differences;
        }
        EXPECT_LE(differences, 1);
        changed += differences;
        return Linear(v);
    });
    EXPECT_EQ(changed, SensitivityRunCount(3) - 1);
}

TEST(Sensitivity, ADimensionThatCannotMoveOrAFailingRunIsTold) {
    Design d = ThreeElements();
    d.ElementLength[3] = 0.0008f;
    SensitivityOutcome out = ComputeSensitivity(d, Linear);
    EXPECT_EQ(out.kind, SensitivityOutcome::Kind::Failed);
    EXPECT_NE(out.message.find("D1 length cannot be moved by 1 mm"), std::string::npos) << out.message;

    d = ThreeElements();
    d.ElementSpacing[3] = d.ElementSpacing[2] + 0.0005f;
    out = ComputeSensitivity(d, Linear);
    EXPECT_EQ(out.kind, SensitivityOutcome::Kind::Failed);
    EXPECT_NE(out.message.find("Drv. spacing cannot be moved"), std::string::npos) << out.message;

    int calls = 0;
    out = ComputeSensitivity(ThreeElements(), [&](const Design& v) {
        return ++calls == 4 ? BuildRun::Failed("singular") : Linear(v);
    });
    EXPECT_EQ(out.kind, SensitivityOutcome::Kind::Failed);
    EXPECT_NE(out.message.find("singular"), std::string::npos);

    calls = 0;
    out = ComputeSensitivity(ThreeElements(), [&](const Design& v) {
        return ++calls == 3 ? BuildRun::Stopped() : Linear(v);
    });
    EXPECT_EQ(out.kind, SensitivityOutcome::Kind::Stopped);
    EXPECT_EQ(calls, 3) << "nothing runs after a stop";

    Design one = ThreeElements();
    one.ElementCount = 1;
    EXPECT_EQ(ComputeSensitivity(one, Linear).message, "Insufficient Data");
}

SensitivityTable TableOf(std::vector<ElementSensitivity> rows) {
    SensitivityTable t;
    t.elements = std::move(rows);
    return t;
}

ElementSensitivity Row(int element, FigureSlopes length, FigureSlopes spacing) { return {element, length, spacing}; }

// The reflector: no spacing row.
ElementSensitivity Ref(FigureSlopes length) { return {1, length, std::nullopt}; }

TEST(SensitivityTexts, VerdictNamesTheTightestDimensions) {
    struct Case {
        const char* what;
        SensitivityTable table;
        std::string verdict;
    };
    const FigureSlopes flat{0.001f, 0.05f, 0.1f, 0.2f};
    const std::vector<Case> cases = {
        {"two director lengths",
         TableOf({Ref(flat), Row(2, flat, flat), Row(3, flat, flat),
                  Row(4, {0.01f, 2.4f, 0.1f, 0.1f}, flat), Row(5, {0.01f, 1.8f, 0.1f, 0.1f}, flat)}),
         "Cut D2 and D3 to \u00b10.6 mm: 1 mm of D2 moves F/B by 2.4 dB"},
        {"a spacing and a length",
         TableOf({Ref(flat), Row(2, {0.0f, 0.0f, 0.5f, 12.0f}, {0.0f, 0.0f, 4.0f, 0.0f}),
                  Row(3, flat, flat)}),
         "Cut Drv. and place Drv. on the boom to \u00b10.4 mm: 1 mm of Drv. moves X by 12.0 ohms"},
        {"nothing critical",
         TableOf({Ref(flat), Row(2, {0.04f, 0.3f, 0.5f, 0.9f}, flat)}),
         "Every dimension may be cut to \u00b11 mm: 1 mm of Drv. moves gain by 0.040 dB at most"},
        {"more than three",
         TableOf({Ref({0.3f, 0, 0, 0}), Row(2, {0.25f, 0, 0, 0}, {0.2f, 0, 0, 0}),
                  Row(3, {0.15f, 0, 0, 0}, flat)}),
         "Cut Ref. and Drv. and place Drv. on the boom to \u00b10.3 mm: 1 mm of Ref. moves gain by 0.30 dB "
         "(1 more below \u00b11 mm)"},
    };
    for (const Case& c : cases) EXPECT_EQ(SensitivityVerdict(c.table), c.verdict) << c.what;
}

TEST(SensitivityTexts, MarksTheLargestOfEachColumnDownToHalf) {
    const SensitivityTable t = TableOf({Ref({0.1f, -4.0f, 1, 1}), Row(2, {0.3f, 1.0f, 1, 1}, {0, 0, 0, 0}),
                                        Row(3, {-0.2f, 2.5f, 1, 1}, {0, 0, 0, 1}), Row(4, {0.16f, 3, 1, 1}, {0, 0, 0, 0})});
    const auto marks = MarkedCells(t);
    // Gain: 0.3 largest, 0.2 and 0.16 within half of it.
    EXPECT_FALSE(marks[0][0]);
    EXPECT_TRUE(marks[1][0]);
    EXPECT_TRUE(marks[2][0]);
    EXPECT_TRUE(marks[3][0]);
    // F/B: -4 largest by magnitude; 3 and 2.5 follow; 1 is below half.
    EXPECT_TRUE(marks[0][1]);
    EXPECT_FALSE(marks[1][1]);
    // Four equal values: at most three marked.
    EXPECT_EQ(marks[0][2] + marks[1][2] + marks[2][2] + marks[3][2], 3);
    // A column of zeros has nothing to mark; the reflector's spacing is no cell.
    EXPECT_FALSE(marks[1][4] || marks[2][4] || marks[3][4] || marks[0][4]);
    EXPECT_TRUE(marks[2][7]);
}

TEST(SensitivityTexts, TabAndCsvFormsOfTheTable) {
    const SensitivityTable t = TableOf({Ref({0.5f, -1.25f, 2, 3}), Row(2, {0, 0, 0, 0.75f}, FigureSlopes{1, 2, 3, 4})});
    const std::string header =
        "Element\tLength gain dB/mm\tLength F/B dB/mm\tLength R ohm/mm\tLength X ohm/mm\tSpacing gain dB/mm\t"
        "Spacing F/B dB/mm\tSpacing R ohm/mm\tSpacing X ohm/mm\n";
    EXPECT_EQ(SensitivityTabText(t), header + "Ref.\t.5\t-1.25\t2\t3\t\t\t\t\nDrv.\t0\t0\t0\t.75\t1\t2\t3\t4\n");
    const std::string csv = SensitivityCsvText(t);
    EXPECT_EQ(csv.substr(csv.find("\r\n") + 2), "Ref.,.5,-1.25,2,3,,,,\r\nDrv.,0,0,0,.75,1,2,3,4\r\n");
}

}  // namespace
}  // namespace elemira

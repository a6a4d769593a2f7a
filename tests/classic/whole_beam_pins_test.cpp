// Whole beams of 2, 3, 6 and 24 elements through the Classic model, against
// an independent induced-EMF program and against fixed numbers of our own.
//
// The outside figures come from Debian's yagiuda 1.19 (D. Kirkby's Yagi-Uda
// project), run once by hand on the same designs. For each design an input
// file of yagiuda's format was written with the driven element first, e.g.
// for three_element_20m.yag:
//
//   NOTES three
//   FREQUENCY 14.175000
//   MIN_FREQUENCY 14.175000
//   MAX_FREQUENCY 14.175000
//   STEP_FREQUENCY 1.000000
//   ELEMENTS 3
//   DRIVEN 1
//   PARASITIC 2
//   ANGULAR_STEP 180.000000
//   DATA_DRIVEN 3.050000 0.000000 10.160000 0.025000 1.000000 0.000000
//   DATA_PARASITIC
//    0.000000 0.000000 10.720000 0.025000
//    6.900000 0.000000 9.620000 0.025000
//
// (x along the boom, y, length, diameter, all in metres), then
//
//   yagi -s three && output -s three      (output -s -e -h two: its
//                                          beamwidth search fails on 2)
//
// and the line of three.dat read: R, jX, gain (dBi), F/B (dB). yagiuda and
// this model agree to about 0.1 dB of gain and 2 ohms; the front-to-back
// ratio, a quotient of two fields of which the backward one is small, is
// more sensitive to the two programs' differences and agrees within 1 dB.
#include <gtest/gtest.h>

#include <string>

#include "classic/classic_calculate.h"
#include "core/design_state.h"
#include "files/design_file.h"

namespace elemira {
namespace {

struct WholeBeam {
    const char* file;  // in examples/
    int elements;
    // yagiuda 1.19 (see above)
    double yagiR, yagiX, yagiGainDbi, yagiFB;
    // This model, single precision, gain in dBi, as computed when the
    // figures above were taken.
    double r, x, gainDbi, fb;
};

// two_element_6m:    50.150 MHz  R 37.47 jX 22.08  gain 6.372 dBi  F/B 10.926
// three_element_20m: 14.175 MHz  R 22.40 jX  3.05  gain 8.164 dBi  F/B 19.343
// six_element_2m:   144.300 MHz  R 50.69 jX -21.74 gain 10.901 dBi F/B 11.011
// long_yagi_2m_24el: 144.000 MHz R 26.78 jX 0.81   gain 15.603 dBi F/B 20.717
constexpr WholeBeam kBeams[] = {
    {"two_element_6m.yag", 2, 37.47, 22.08, 6.372, 10.926, 36.7878, 21.5260, 6.4019, 10.6575},
    {"three_element_20m.yag", 3, 22.40, 3.05, 8.164, 19.343, 22.3531, 2.4362, 8.1762, 19.9416},
    {"six_element_2m.yag", 6, 50.69, -21.74, 10.901, 11.011, 52.0778, -22.5873, 10.9006, 10.8348},
    {"long_yagi_2m_24el.yag", 24, 26.78, 0.81, 15.603, 20.717, 27.3415, -0.1200, 15.6739, 20.4953},
};

ClassicResults Calculate(const WholeBeam& beam, int16_t precision) {
    Design design = StartUpDesign();
    const std::string path = std::string(ELEMIRA_SOURCE_DIR) + "/examples/" + beam.file;
    EXPECT_TRUE(ReadDesignFile(path, design).Ok()) << path;
    EXPECT_EQ(design.ElementCount, beam.elements) << path;
    Options options;
    options.GainDisplay = 1;  // dBi, as yagiuda gives it
    options.ClassicPrecision = precision;
    ClassicState state;
    ClassicResults results;
    const RunResult run = ClassicCalculate(design, options, state, results);
    EXPECT_TRUE(run) << beam.file << ": " << run.message;
    return results;
}

TEST(WholeBeamPins, ClassicAgreesWithYagiuda) {
    for (const WholeBeam& beam : kBeams) {
        for (int16_t precision : {0, 1}) {
            SCOPED_TRACE(std::string(beam.file) + (precision ? " double" : " single"));
            const ClassicResults r = Calculate(beam, precision);
            EXPECT_NEAR(r.Gain, beam.yagiGainDbi, 0.1);
            EXPECT_NEAR(r.ZinR, beam.yagiR, 2.0);
            EXPECT_NEAR(r.ZinX, beam.yagiX, 2.0);
            EXPECT_NEAR(r.FB, beam.yagiFB, 1.0);
        }
    }
}

// Our own figures, to the last digits single precision keeps: any change to
// the model's arithmetic shows here first.
TEST(WholeBeamPins, ClassicGivesItsFixedFigures) {
    for (const WholeBeam& beam : kBeams) {
        SCOPED_TRACE(beam.file);
        const ClassicResults r = Calculate(beam, 0);
        EXPECT_NEAR(r.ZinR, beam.r, 0.001);
        EXPECT_NEAR(r.ZinX, beam.x, 0.001);
        EXPECT_NEAR(r.Gain, beam.gainDbi, 0.0005);
        EXPECT_NEAR(r.FB, beam.fb, 0.0005);
    }
}

}  // namespace
}  // namespace elemira

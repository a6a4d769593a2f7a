#pragma once
// The fixture of the tests that run the built elemira-cli: a scratch folder
// of the test's own (named after the process and the test, so tests run in
// parallel never share one), removed afterwards, and the 3-element 2 m beam
// most of those tests compute.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/design.h"
#include "support/cli_runner.h"

namespace elemira::testing {

class CliScratchTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');  // parameterised tests
        dir_ = std::filesystem::temp_directory_path() /
               ("elemira_cli_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        ASSERT_TRUE(std::filesystem::exists(kCliProgram))
            << kCliProgram << " is not built; build the elemira-cli target first";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    void Put(const std::string& name, const std::string& bytes) const {
        std::ofstream out(Path(name), std::ios::binary);
        out << bytes;
    }
    // Runs elemira-cli in folder ("." is the test program's own folder).
    CliRun Run(const std::string& args, const std::string& folder = ".") const {
        return RunCli(args, dir_, folder);
    }

    // The 3-element beam for 144 MHz the CLI tests compute: 1.06, 0.99 and
    // 0.94 m elements of 10 mm at 0, 0.42 and 0.83 m. Texts are the caller's.
    static void SetThreeElementBeam(Design& d) {
        d.ElementCount = 3;
        d.FrequencyMHz = 144.0f;
        const float lengths[] = {1.06f, 0.99f, 0.94f}, spacings[] = {0.0f, 0.42f, 0.83f};
        for (int i = 1; i <= 3; ++i) {
            d.ElementLength[i] = lengths[i - 1];
            d.ElementSpacing[i] = spacings[i - 1];
            d.ElementDiameter[i] = 0.01f;
        }
    }

    std::filesystem::path dir_;
};

}  // namespace elemira::testing

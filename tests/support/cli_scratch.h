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
#include "support/three_element_beam.h"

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

    // The 3-element beam for 144 MHz the CLI tests compute.
    static void SetThreeElementBeam(Design& d) { testing::SetThreeElementBeam(d); }

    std::filesystem::path dir_;
};

}  // namespace elemira::testing

#pragma once
// A throw-away program folder with a shell script installed as the engine
// "trxnec2", for tests of everything that runs the NEC-2 engine. The script
// stands in for the engine's contract: it reads "sxinfil.nec" in its current
// directory, writes "sxOutfil.txt" and exits with a code. Each run appends
// the deck it saw to "decks.log" so tests can check what was asked.
// Header only, so every test folder can use it.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/context.h"

namespace elemira::testing {

class FakeEngineDir {
public:
    FakeEngineDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "elemira-engine-XXXXXX").string();
        char* made = ::mkdtemp(pattern.data());
        dir_ = made != nullptr ? std::string(made) + "/" : std::string();
    }
    ~FakeEngineDir() {
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }
    FakeEngineDir(const FakeEngineDir&) = delete;
    FakeEngineDir& operator=(const FakeEngineDir&) = delete;

    const std::string& Dir() const { return dir_; }
    std::string Path(const std::string& name) const { return dir_ + name; }

    // Points the context's program and work folders here; wait slices of
    // 10 ms keep the tests quick.
    void Attach(AppContext& ctx) const {
        ctx.ProgramDir = dir_;
        ctx.WorkDir = dir_;
        ctx.EngineFolder = PrivateFolder::Borrow(dir_);
        ctx.engine.pollIntervalMs = 10;
    }

    // Installs body (shell commands, run in the work folder) as the engine.
    void InstallScript(const std::string& body) const {
        const std::string path = Path("trxnec2");
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << "#!/bin/sh\n"
            << "cat sxinfil.nec >> decks.log 2>/dev/null\n"
            << "echo run >> runs.log\n"
            << body << "\n";
        out.close();
        ::chmod(path.c_str(), 0755);
    }

    // An engine that writes text as its results file and exits with code.
    void InstallResults(const std::string& text, int code = 0) const {
        WriteFile("canned.txt", text);
        InstallScript("cat canned.txt > sxOutfil.txt\nexit " + std::to_string(code));
    }

    // An engine that exits with code and writes no results file.
    void InstallExit(int code) const { InstallScript("exit " + std::to_string(code)); }

    // An engine that runs until it is killed.
    void InstallHang() const { InstallScript("exec sleep 60"); }

    void WriteFile(const std::string& name, const std::string& text) const {
        std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
        out << text;
    }
    std::string ReadFile(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }

    // How many times the engine was started.
    int Runs() const {
        const std::string log = ReadFile("runs.log");
        int n = 0;
        for (char c : log) n += c == '\n';
        return n;
    }

private:
    std::string dir_;
};

// A 3-element beam for 144 MHz (lengths and positions in metres): reflector,
// driven element, one director, 10 mm tubing.
inline void SetThreeElementBeam(Design& d) {
    d.ElementCount = 3;
    d.FrequencyMHz = 144.0f;
    d.ElementSpacing = {};
    d.ElementLength = {};
    d.ElementDiameter = {};
    d.ElementSpacing[1] = 0.0f;
    d.ElementSpacing[2] = 0.42f;
    d.ElementSpacing[3] = 0.83f;
    d.ElementLength[1] = 1.06f;
    d.ElementLength[2] = 0.99f;
    d.ElementLength[3] = 0.94f;
    for (int i = 1; i <= 3; ++i) d.ElementDiameter[i] = 0.01f;
    d.Title = "Test beam";
    d.LastSaved = "NEVER";
}

}  // namespace elemira::testing

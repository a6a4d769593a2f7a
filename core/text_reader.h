#pragma once
// Sequential reader over the text of a design or options file. Text fields
// are whole lines (leading blanks removed); numbers are a stream of tokens
// separated by blanks, commas or line ends (CR LF or a bare LF), so the spread
// of the numbers over the lines does not matter. Failures are sticky: after
// the first one every read returns false and the failure stays readable.

#include <cstddef>
#include <optional>
#include <string>

namespace elemira {

enum class ReadFailure { None, EndedEarly, NotANumber };

class TextReader {
public:
    explicit TextReader(std::string text);

    // The rest of the current line, leading blanks removed; fails with
    // EndedEarly when nothing is left.
    bool ReadLine(std::string& line);

    // The next number token. A token that is not wholly a decimal number
    // ("12abc", "nan", "0x10") fails with NotANumber, never reads as 0.
    bool ReadDouble(double& value);
    // Also refuses a value beyond the single-precision range.
    bool ReadFloat(float& value);
    // A whole number ("21", "-1", "2.0") within -32768..32767; fractions fail.
    bool ReadInt(int& value);

    // True when the next token would read as a number; reads nothing.
    bool NumberFollows() const;

    bool Ok() const { return failure_ == ReadFailure::None; }
    ReadFailure Failure() const { return failure_; }
    // 1-based line of the last number token read (or looked at).
    int TokenLine() const { return tokenLine_; }
    // 1-based line where the failure happened.
    int FailureLine() const { return failureLine_; }
    // "the file ends early" / "line 7 does not hold a number"; "" when ok.
    std::string FailureText() const;

private:
    bool Fail(ReadFailure failure);
    bool FailAtToken();
    bool NextToken(std::string& token);
    void SkipLineEnd();

    std::string text_;
    size_t pos_ = 0;
    int line_ = 1;
    int tokenLine_ = 1;
    ReadFailure failure_ = ReadFailure::None;
    int failureLine_ = 0;
};

// Design and options files are a few hundred bytes; anything bigger than
// this is not one, and reading it whole would only cost memory and time.
inline constexpr std::size_t kMaxTextFileBytes = 1024 * 1024;

// The whole file as bytes; nullopt when it cannot be opened or read, is not
// a regular file (a folder, a FIFO that would block, a device such as
// /dev/zero that never ends) or is longer than kMaxTextFileBytes.
std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace elemira

#include "core/text_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

namespace elemira {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Strict decimal number: sign, digits with an optional point, optional
// exponent, and nothing else. from_chars alone would also take "inf" and
// "nan", which must never reach a design.
bool ParseNumber(const std::string& token, double& value) {
    size_t i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
    if (i >= token.size() || !(IsDigit(token[i]) || token[i] == '.')) return false;
    double magnitude = 0.0;
    const char* first = token.data() + i;
    const char* last = token.data() + token.size();
    const auto parsed = std::from_chars(first, last, magnitude);
    if (parsed.ec != std::errc() || parsed.ptr != last || !std::isfinite(magnitude)) return false;
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace

TextReader::TextReader(std::string text) : text_(std::move(text)) {}

bool TextReader::Fail(ReadFailure failure) {
    if (failure_ == ReadFailure::None) {
        failure_ = failure;
        failureLine_ = line_;
    }
    return false;
}

bool TextReader::FailAtToken() {
    Fail(ReadFailure::NotANumber);
    failureLine_ = tokenLine_;
    return false;
}

void TextReader::SkipLineEnd() {
    if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    ++line_;
}

bool TextReader::ReadLine(std::string& line) {
    if (!Ok()) return false;
    if (pos_ >= text_.size()) return Fail(ReadFailure::EndedEarly);
    const size_t start = pos_;
    while (pos_ < text_.size() && !IsLineEnd(text_[pos_])) ++pos_;
    std::string whole = text_.substr(start, pos_ - start);
    if (pos_ < text_.size()) SkipLineEnd();
    size_t first = 0;
    while (first < whole.size() && IsBlank(whole[first])) ++first;
    line = whole.substr(first);
    return true;
}

bool TextReader::NextToken(std::string& token) {
    while (pos_ < text_.size() && (IsBlank(text_[pos_]) || IsLineEnd(text_[pos_]))) {
        if (IsLineEnd(text_[pos_]))
            SkipLineEnd();
        else
            ++pos_;
    }
    if (pos_ >= text_.size()) return Fail(ReadFailure::EndedEarly);
    tokenLine_ = line_;
    const size_t start = pos_;
    while (pos_ < text_.size() && !IsBlank(text_[pos_]) && !IsLineEnd(text_[pos_]) && text_[pos_] != ',') ++pos_;
    token = text_.substr(start, pos_ - start);
    if (token.empty()) return FailAtToken();  // an empty field: ",,"
    // The separator after the token belongs to it: blanks, then one comma or
    // one line end, so a text line read next starts on the following line.
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    if (pos_ < text_.size() && text_[pos_] == ',')
        ++pos_;
    else if (pos_ < text_.size() && IsLineEnd(text_[pos_]))
        SkipLineEnd();
    return true;
}

bool TextReader::ReadDouble(double& value) {
    if (!Ok()) return false;
    std::string token;
    if (!NextToken(token)) return false;
    double v = 0.0;
    if (!ParseNumber(token, v)) return FailAtToken();
    value = v;
    return true;
}

bool TextReader::ReadFloat(float& value) {
    double v = 0.0;
    if (!ReadDouble(v)) return false;
    if (std::fabs(v) > static_cast<double>(FLT_MAX)) return FailAtToken();
    value = static_cast<float>(v);
    return true;
}

bool TextReader::ReadInt(int& value) {
    double v = 0.0;
    if (!ReadDouble(v)) return false;
    if (std::floor(v) != v || v < -32768.0 || v > 32767.0) return FailAtToken();
    value = static_cast<int>(v);
    return true;
}

bool TextReader::NumberFollows() const {
    if (!Ok()) return false;
    TextReader ahead = *this;
    double ignored = 0.0;
    return ahead.ReadDouble(ignored);
}

std::string TextReader::FailureText() const {
    switch (failure_) {
        case ReadFailure::None: return {};
        case ReadFailure::EndedEarly: return "the file ends early";
        case ReadFailure::NotANumber:
            return "line " + std::to_string(failureLine_) + " does not hold a number where one belongs";
    }
    return {};
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    // Opened without blocking, so a FIFO cannot hold the program at open;
    // then taken only when it is a regular file of a sane size.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
        static_cast<std::size_t>(info.st_size) > kMaxTextFileBytes) {
        ::close(fd);
        return std::nullopt;
    }
    // One byte more than the file holds is asked for, so a file that grew
    // since fstat is caught too; it may grow up to one byte past the limit.
    // The buffer follows the file: zero-filling the whole limit would cost
    // every start of the command-line tool some 250 page faults.
    std::string text(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t done = 0;
    for (;;) {
        if (done == text.size()) {
            if (text.size() > kMaxTextFileBytes) break;
            text.resize(std::min(text.size() * 2, kMaxTextFileBytes + 1));
        }
        const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (done > kMaxTextFileBytes) return std::nullopt;
    text.resize(done);
    return text;
}

}  // namespace elemira

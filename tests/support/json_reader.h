#pragma once
// A strict reader of the JSON that elemira-cli prints, for tests: the whole
// text must be one valid value (objects keep their keys in order), so a test
// can pin the exact keys of every output as well as its numbers. Header only.

#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace elemira::testing {

struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0.0;
    std::string text;
    std::vector<JsonValue> items;                            // Array
    std::vector<std::pair<std::string, JsonValue>> members;  // Object, in order

    bool IsNull() const { return kind == Kind::Null; }
    // The member under key; a Null value when there is none, so a missing
    // key fails the comparison that reads it.
    const JsonValue& operator[](const std::string& key) const {
        static const JsonValue missing;
        for (const auto& [name, value] : members)
            if (name == key) return value;
        return missing;
    }
    const JsonValue& operator[](std::size_t index) const {
        static const JsonValue missing;
        return index < items.size() ? items[index] : missing;
    }
    bool Has(const std::string& key) const {
        for (const auto& m : members)
            if (m.first == key) return true;
        return false;
    }
    // The keys of an object, in the order printed, joined by commas.
    std::string Keys() const {
        std::string keys;
        for (const auto& m : members) keys += (keys.empty() ? "" : ",") + m.first;
        return keys;
    }
    // A number, or NaN for anything else, so no comparison with it passes.
    double Num() const { return kind == Kind::Number ? number : std::numeric_limits<double>::quiet_NaN(); }
};

class JsonParser {
public:
    explicit JsonParser(const std::string& text) : s_(text) {}

    // The value of the whole text (blanks and one final line end allowed
    // around it); nothing when the text is not exactly one JSON value.
    std::optional<JsonValue> Parse() {
        JsonValue value;
        Blanks();
        if (!Value(value)) return std::nullopt;
        Blanks();
        if (i_ != s_.size()) return std::nullopt;
        return value;
    }

private:
    void Blanks() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t')) ++i_;
    }
    bool Literal(const char* word) {
        const std::string w(word);
        if (s_.compare(i_, w.size(), w) != 0) return false;
        i_ += w.size();
        return true;
    }
    bool String(std::string& out) {
        if (i_ >= s_.size() || s_[i_] != '"') return false;
        ++i_;
        while (i_ < s_.size() && s_[i_] != '"') {
            const unsigned char c = static_cast<unsigned char>(s_[i_]);
            if (c < 0x20) return false;  // control characters must be escaped
            if (c == '\\') {
                if (++i_ >= s_.size()) return false;
                const char e = s_[i_];
                switch (e) {
                    case '"': out += '"'; break;
                    case '\\': out += '\\'; break;
                    case '/': out += '/'; break;
                    case 'b': out += '\b'; break;
                    case 'f': out += '\f'; break;
                    case 'n': out += '\n'; break;
                    case 'r': out += '\r'; break;
                    case 't': out += '\t'; break;
                    case 'u': {
                        if (i_ + 4 >= s_.size()) return false;
                        const unsigned code = static_cast<unsigned>(std::strtoul(s_.substr(i_ + 1, 4).c_str(), nullptr, 16));
                        i_ += 4;
                        if (code < 0x80) {
                            out += static_cast<char>(code);
                        } else if (code < 0x800) {
                            out += static_cast<char>(0xC0 | (code >> 6));
                            out += static_cast<char>(0x80 | (code & 0x3F));
                        } else {
                            out += static_cast<char>(0xE0 | (code >> 12));
                            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                            out += static_cast<char>(0x80 | (code & 0x3F));
                        }
                        break;
                    }
                    default: return false;
                }
                ++i_;
            } else {
                out += s_[i_++];
            }
        }
        if (i_ >= s_.size()) return false;
        ++i_;
        return true;
    }
    bool Number(double& out) {
        // JSON's number grammar: no "nan", "inf", leading "+" or bare ".".
        const std::size_t start = i_;
        if (i_ < s_.size() && s_[i_] == '-') ++i_;
        const std::size_t digits = i_;
        while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
        if (i_ == digits) return false;
        if (s_[digits] == '0' && i_ - digits > 1) return false;
        if (i_ < s_.size() && s_[i_] == '.') {
            const std::size_t fraction = ++i_;
            while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
            if (i_ == fraction) return false;
        }
        if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
            ++i_;
            if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
            const std::size_t exponent = i_;
            while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
            if (i_ == exponent) return false;
        }
        out = std::strtod(s_.substr(start, i_ - start).c_str(), nullptr);
        return true;
    }
    bool Value(JsonValue& v) {
        if (i_ >= s_.size()) return false;
        const char c = s_[i_];
        if (c == '{') {
            v.kind = JsonValue::Kind::Object;
            ++i_;
            Blanks();
            if (i_ < s_.size() && s_[i_] == '}') return ++i_, true;
            for (;;) {
                Blanks();
                std::string key;
                if (!String(key)) return false;
                Blanks();
                if (i_ >= s_.size() || s_[i_] != ':') return false;
                ++i_;
                Blanks();
                JsonValue member;
                if (!Value(member)) return false;
                v.members.emplace_back(std::move(key), std::move(member));
                Blanks();
                if (i_ < s_.size() && s_[i_] == ',') {
                    ++i_;
                    continue;
                }
                if (i_ < s_.size() && s_[i_] == '}') return ++i_, true;
                return false;
            }
        }
        if (c == '[') {
            v.kind = JsonValue::Kind::Array;
            ++i_;
            Blanks();
            if (i_ < s_.size() && s_[i_] == ']') return ++i_, true;
            for (;;) {
                Blanks();
                JsonValue item;
                if (!Value(item)) return false;
                v.items.push_back(std::move(item));
                Blanks();
                if (i_ < s_.size() && s_[i_] == ',') {
                    ++i_;
                    continue;
                }
                if (i_ < s_.size() && s_[i_] == ']') return ++i_, true;
                return false;
            }
        }
        if (c == '"') {
            v.kind = JsonValue::Kind::String;
            return String(v.text);
        }
        if (Literal("null")) return v.kind = JsonValue::Kind::Null, true;
        if (Literal("true")) return v.kind = JsonValue::Kind::Bool, v.boolean = true, true;
        if (Literal("false")) return v.kind = JsonValue::Kind::Bool, v.boolean = false, true;
        v.kind = JsonValue::Kind::Number;
        return Number(v.number);
    }

    const std::string& s_;
    std::size_t i_ = 0;
};

inline std::optional<JsonValue> ParseJson(const std::string& text) { return JsonParser(text).Parse(); }

}  // namespace elemira::testing

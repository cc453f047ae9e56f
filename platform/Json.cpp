#include "platform/Json.h"

#include <cstdlib>

namespace ww::json {

namespace {
const Value& NullValue() {
    static const Value null;
    return null;
}
}  // namespace

const Value& Value::operator[](std::string_view key) const {
    for (const auto& [name, value] : object_) {
        if (name == key) return value;
    }
    return NullValue();
}

const Value& Value::operator[](size_t index) const {
    return index < array_.size() ? array_[index] : NullValue();
}

bool Value::Has(std::string_view key) const {
    for (const auto& member : object_) {
        if (member.first == key) return true;
    }
    return false;
}

class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    bool Document(Value& out) {
        SkipSpace();
        if (!ParseValue(out, 0)) return false;
        SkipSpace();
        if (pos_ != text_.size()) return Fail("unexpected text after the value");
        return true;
    }
    std::string error;

  private:
    bool Fail(const std::string& what) {
        int line = 1;
        for (size_t i = 0; i < pos_ && i < text_.size(); ++i) line += text_[i] == '\n';
        error = "line " + std::to_string(line) + ": " + what;
        return false;
    }
    void SkipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\n' || text_[pos_] == '\r')) {
            ++pos_;
        }
    }
    bool Literal(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }
    bool ParseValue(Value& out, int depth) {
        if (depth > 64) return Fail("nesting too deep");
        if (pos_ >= text_.size()) return Fail("a value was expected");
        const char c = text_[pos_];
        if (c == '{') return ParseObject(out, depth);
        if (c == '[') return ParseArray(out, depth);
        if (c == '"') {
            out.type_ = Value::Type::String;
            return ParseString(out.string_);
        }
        if (Literal("true")) {
            out.type_ = Value::Type::Bool;
            out.bool_ = true;
            return true;
        }
        if (Literal("false")) {
            out.type_ = Value::Type::Bool;
            return true;
        }
        if (Literal("null")) return true;
        if (c == '-' || (c >= '0' && c <= '9')) return ParseNumber(out);
        return Fail(std::string("unexpected character '") + c + "'");
    }
    bool ParseNumber(Value& out) {
        const size_t start = pos_;
        while (pos_ < text_.size() &&
               std::string_view("+-.eE0123456789").find(text_[pos_]) != std::string_view::npos) {
            ++pos_;
        }
        const std::string number(text_.substr(start, pos_ - start));
        char* end = nullptr;
        out.number_ = std::strtod(number.c_str(), &end);
        if (end != number.c_str() + number.size()) return Fail("bad number " + number);
        out.type_ = Value::Type::Number;
        return true;
    }
    static void AppendUtf8(std::string& s, unsigned cp) {
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    bool Hex4(unsigned& cp) {
        if (text_.size() - pos_ < 4) return Fail("short \\u escape");
        cp = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text_[pos_++];
            cp <<= 4;
            if (h >= '0' && h <= '9')
                cp |= h - '0';
            else if (h >= 'a' && h <= 'f')
                cp |= h - 'a' + 10;
            else if (h >= 'A' && h <= 'F')
                cp |= h - 'A' + 10;
            else
                return Fail("bad \\u escape");
        }
        return true;
    }
    bool ParseString(std::string& out) {
        ++pos_;  // opening quote
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size()) break;
            const char e = text_[pos_++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    unsigned cp = 0;
                    if (!Hex4(cp)) return false;
                    if (cp >= 0xD800 && cp < 0xDC00 && Literal("\\u")) {
                        unsigned low = 0;
                        if (!Hex4(low)) return false;
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    AppendUtf8(out, cp);
                    break;
                }
                default:
                    return Fail("bad escape");
            }
        }
        return Fail("unterminated string");
    }
    bool ParseArray(Value& out, int depth) {
        out.type_ = Value::Type::Array;
        ++pos_;
        SkipSpace();
        if (pos_ < text_.size() && text_[pos_] == ']') {
            ++pos_;
            return true;
        }
        for (;;) {
            SkipSpace();
            Value item;
            if (!ParseValue(item, depth + 1)) return false;
            out.array_.push_back(std::move(item));
            SkipSpace();
            if (pos_ < text_.size() && text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < text_.size() && text_[pos_] == ']') {
                ++pos_;
                return true;
            }
            return Fail("',' or ']' expected");
        }
    }
    bool ParseObject(Value& out, int depth) {
        out.type_ = Value::Type::Object;
        ++pos_;
        SkipSpace();
        if (pos_ < text_.size() && text_[pos_] == '}') {
            ++pos_;
            return true;
        }
        for (;;) {
            SkipSpace();
            if (pos_ >= text_.size() || text_[pos_] != '"') return Fail("a member name expected");
            std::string name;
            if (!ParseString(name)) return false;
            SkipSpace();
            if (pos_ >= text_.size() || text_[pos_] != ':') return Fail("':' expected");
            ++pos_;
            SkipSpace();
            Value value;
            if (!ParseValue(value, depth + 1)) return false;
            out.object_.emplace_back(std::move(name), std::move(value));
            SkipSpace();
            if (pos_ < text_.size() && text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < text_.size() && text_[pos_] == '}') {
                ++pos_;
                return true;
            }
            return Fail("',' or '}' expected");
        }
    }

    std::string_view text_;
    size_t pos_ = 0;
};

std::optional<Value> Parse(std::string_view text, std::string* error) {
    Parser parser(text);
    Value value;
    if (!parser.Document(value)) {
        if (error) *error = parser.error;
        return std::nullopt;
    }
    return value;
}

}  // namespace ww::json

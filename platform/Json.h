#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ww::json {

// A parsed JSON value. Small and strict: what the game's asset files need.
class Value {
  public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    Type type() const { return type_; }
    bool IsNull() const { return type_ == Type::Null; }
    bool IsObject() const { return type_ == Type::Object; }
    bool IsArray() const { return type_ == Type::Array; }
    bool IsString() const { return type_ == Type::String; }
    bool IsNumber() const { return type_ == Type::Number; }

    bool AsBool(bool fallback = false) const { return type_ == Type::Bool ? bool_ : fallback; }
    double AsNumber(double fallback = 0.0) const {
        return type_ == Type::Number ? number_ : fallback;
    }
    float AsFloat(float fallback = 0.0f) const { return static_cast<float>(AsNumber(fallback)); }
    int AsInt(int fallback = 0) const {
        return type_ == Type::Number ? static_cast<int>(number_) : fallback;
    }
    const std::string& AsString() const { return string_; }
    std::string AsString(const std::string& fallback) const {
        return type_ == Type::String ? string_ : fallback;
    }

    const std::vector<Value>& Items() const { return array_; }
    const std::vector<std::pair<std::string, Value>>& Members() const { return object_; }
    // Member by name; a null value when missing.
    const Value& operator[](std::string_view key) const;
    const Value& operator[](size_t index) const;
    size_t size() const { return type_ == Type::Array ? array_.size() : object_.size(); }
    bool Has(std::string_view key) const;

  private:
    friend class Parser;
    Type type_ = Type::Null;
    bool bool_ = false;
    double number_ = 0.0;
    std::string string_;
    std::vector<Value> array_;
    std::vector<std::pair<std::string, Value>> object_;
};

// The value, or nothing with `error` naming the line and what was expected.
std::optional<Value> Parse(std::string_view text, std::string* error = nullptr);

}  // namespace ww::json

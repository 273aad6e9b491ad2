#pragma once
// A read-only JSON tree for data that comes from outside (downloads, files
// in the data folder). Parsing never throws: malformed text, or nesting
// deeper than kMaxDepth, is a failure with a reason. The accessors are
// typed and answer "no" for the wrong kind, so callers can turn a mistyped
// document into a parse failure instead of guessing.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pd {

class JsonValue {
public:
    enum class Kind { Null, Bool, Integer, Number, String, Array, Object };
    static constexpr int kMaxDepth = 64;

    // False (and `error` set, `out` left null) when the text is not one
    // complete JSON value.
    static bool parse(std::string_view text, JsonValue& out, std::string& error);

    Kind kind() const { return kind_; }
    bool isObject() const { return kind_ == Kind::Object; }
    bool isArray() const { return kind_ == Kind::Array; }

    // Integers only (a number with a fraction or exponent is not one);
    // false when out of the range of the target type.
    bool getInt(std::int64_t& out) const;
    bool getInt(int& out) const;
    // Integers and other numbers alike.
    bool getNumber(double& out) const;
    bool getString(std::string& out) const;
    bool getBool(bool& out) const;

    // Object member by key (the last one when a key repeats, as most readers
    // do); null when absent or when this is not an object.
    const JsonValue* member(std::string_view key) const;
    // Array elements; empty when this is not an array.
    const std::vector<JsonValue>& items() const { return items_; }
    const std::vector<std::pair<std::string, JsonValue>>& members() const { return members_; }

    // What a log line says about a value of this kind ("a string", "an array").
    static const char* describe(Kind kind);

private:
    friend class JsonTreeBuilder;
    Kind kind_ = Kind::Null;
    bool boolean_ = false;
    bool negative_ = false;
    std::uint64_t magnitude_ = 0;  // integers: |value|, with negative_
    double number_ = 0.0;
    std::string string_;
    std::vector<JsonValue> items_;
    std::vector<std::pair<std::string, JsonValue>> members_;
};

}  // namespace pd

/*
 * Parses JSON text into a JsonValue tree through the nlohmann event parser, then reads typed
 * values out of it. JsonValue::parse hands a JsonTreeBuilder to sax_parse; its callbacks make
 * values and attach them to the innermost open container, and one that returns false stops the
 * parse. The tree grows in a local root that moves to the caller only on success. Integers are
 * stored as sign and magnitude, so the getters check the range when a value is read.
 */
#include "engine/json/JsonValue.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace pd {

// Builds our tree straight from the parser's events, so no second tree is
// made and the depth limit holds before anything deep is allocated.
class JsonTreeBuilder {
public:
    using json = nlohmann::json;

    explicit JsonTreeBuilder(JsonValue& root) : root_(root) {}

    bool null() { return place(JsonValue{}); }
    bool boolean(bool v) {
        JsonValue value;
        value.kind_ = JsonValue::Kind::Bool;
        value.boolean_ = v;
        return place(std::move(value));
    }
    bool number_integer(json::number_integer_t v) {
        JsonValue value;
        value.kind_ = JsonValue::Kind::Integer;
        value.negative_ = v < 0;
        // Subtracting in unsigned arithmetic also works for the lowest 64-bit value, whose
        // negation does not fit a signed integer: -5 gives 5, and -2^63 gives 2^63.
        value.magnitude_ = v < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
        return place(std::move(value));
    }
    // The parser sends integers without a minus sign here, so values above the signed 64-bit
    // maximum keep all their digits and negative_ stays false.
    bool number_unsigned(json::number_unsigned_t v) {
        JsonValue value;
        value.kind_ = JsonValue::Kind::Integer;
        value.magnitude_ = v;
        return place(std::move(value));
    }
    bool number_float(json::number_float_t v, const json::string_t&) {
        JsonValue value;
        value.kind_ = JsonValue::Kind::Number;
        value.number_ = v;
        return place(std::move(value));
    }
    bool string(json::string_t& v) {
        JsonValue value;
        value.kind_ = JsonValue::Kind::String;
        value.string_ = std::move(v);
        return place(std::move(value));
    }
    bool binary(json::binary_t&) { return fail("binary values are not JSON text"); }
    bool start_object(std::size_t) { return open(JsonValue::Kind::Object); }
    // The key waits here until its value arrives. A nested container takes its key when it opens,
    // so one field serves all depths.
    bool key(json::string_t& k) {
        key_ = std::move(k);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(JsonValue::Kind::Array); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        return fail(ex.what());
    }

    const std::string& error() const { return error_; }

private:
    bool fail(std::string reason) {
        // The first reason is the one reported; a later one does not replace it.
        if (error_.empty()) error_ = std::move(reason);
        return false;
    }
    // Puts a finished value into the open container (or makes it the root)
    // and returns where it now lives.
    JsonValue* put(JsonValue&& value) {
        // With no container open, this is the top-level value.
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        JsonValue& parent = *open_.back();
        if (parent.kind_ == JsonValue::Kind::Array) {
            parent.items_.push_back(std::move(value));
            return &parent.items_.back();
        }
        // A repeated key is appended as another member, not merged; member() decides which one
        // counts. The clear gives the moved-from string a known state.
        parent.members_.emplace_back(std::move(key_), std::move(value));
        key_.clear();
        return &parent.members_.back().second;
    }
    bool place(JsonValue&& value) {
        put(std::move(value));
        return true;
    }
    bool open(JsonValue::Kind kind) {
        // Checked before the container exists: the 64th level opens with 63 already open, while
        // the 65th finds 64 open and fails.
        if (static_cast<int>(open_.size()) >= JsonValue::kMaxDepth)
            return fail("nesting deeper than " + std::to_string(JsonValue::kMaxDepth) + " levels");
        JsonValue container;
        container.kind_ = kind;
        // Ancestors' element lists do not grow while a child is open, so the
        // pointers kept here stay valid.
        open_.push_back(put(std::move(container)));
        return true;
    }
    // Popping is enough, because open() already put the container into the tree. From then on the
    // parent's list may grow and move it.
    bool close() {
        if (!open_.empty()) open_.pop_back();
        return true;
    }

    JsonValue& root_;
    // Borrowed pointers from the outermost open container to the innermost; the tree under root_
    // owns the values.
    std::vector<JsonValue*> open_;
    std::string key_;
    std::string error_;
};

bool JsonValue::parse(std::string_view text, JsonValue& out, std::string& error) {
    JsonValue root;
    JsonTreeBuilder builder(root);
    bool ok = false;
    try {
        // By default sax_parse is strict, so extra text after the first value is also a failure.
        ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& ex) {
        // The parser reports through parse_error; this is only a backstop
        // (allocation failure on a huge document, say).
        error = ex.what();
        out = JsonValue{};
        return false;
    }
    if (!ok) {
        error = builder.error().empty() ? "not a JSON document" : builder.error();
        out = JsonValue{};
        return false;
    }
    out = std::move(root);
    return true;
}

bool JsonValue::getInt(std::int64_t& out) const {
    if (kind_ != Kind::Integer) return false;
    constexpr auto maxMagnitude = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (negative_) {
        // The negative side reaches one further than the positive: 2^63 is allowed here but not
        // below. That magnitude cannot be cast and then negated, so the minimum is returned
        // directly.
        if (magnitude_ > maxMagnitude + 1) return false;
        out = magnitude_ == maxMagnitude + 1 ? std::numeric_limits<std::int64_t>::min()
                                             : -static_cast<std::int64_t>(magnitude_);
        return true;
    }
    if (magnitude_ > maxMagnitude) return false;
    out = static_cast<std::int64_t>(magnitude_);
    return true;
}

bool JsonValue::getInt(int& out) const {
    std::int64_t wide = 0;
    // Narrowing happens after the 64-bit read, so 3000000000 is refused for a 32-bit int instead
    // of wrapping. On failure out keeps its old value.
    if (!getInt(wide) || wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(wide);
    return true;
}

bool JsonValue::getNumber(double& out) const {
    if (kind_ == Kind::Number) {
        out = number_;
        return true;
    }
    if (kind_ != Kind::Integer) return false;
    // A double holds integers exactly up to 2^53; larger magnitudes may be rounded.
    out = negative_ ? -static_cast<double>(magnitude_) : static_cast<double>(magnitude_);
    return true;
}

bool JsonValue::getString(std::string& out) const {
    if (kind_ != Kind::String) return false;
    out = string_;
    return true;
}

bool JsonValue::getBool(bool& out) const {
    if (kind_ != Kind::Bool) return false;
    out = boolean_;
    return true;
}

const JsonValue* JsonValue::member(std::string_view key) const {
    // Walking backwards makes the last duplicate win: {"a":1,"a":2} gives 2. The search is linear,
    // and the pointer refers into this tree.
    for (auto it = members_.rbegin(); it != members_.rend(); ++it)
        if (it->first == key) return &it->second;
    return nullptr;
}

const char* JsonValue::describe(Kind kind) {
    switch (kind) {
        case Kind::Null: return "null";
        case Kind::Bool: return "a boolean";
        case Kind::Integer: return "an integer";
        case Kind::Number: return "a number";
        case Kind::String: return "a string";
        case Kind::Array: return "an array";
        case Kind::Object: return "an object";
    }
    return "a value";
}

}  // namespace pd

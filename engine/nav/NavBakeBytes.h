// Plain values in and out of a byte string, for baked layouts and cooked data kept on disk. Files are read back on
// the machine that wrote them, so values are stored as they lie in memory; a reader that runs out
// of bytes fails from then on instead of reading past the end.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class ByteWriter {
public:
    explicit ByteWriter(std::string& out) : out_(out) {}

    template <class T>
        requires std::is_trivially_copyable_v<T>
    void Value(const T& value) {
        out_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    // The count, then the items.
    template <class T>
        requires std::is_trivially_copyable_v<T>
    void Items(const std::vector<T>& items) {
        Value(static_cast<std::uint64_t>(items.size()));
        out_.append(reinterpret_cast<const char*>(items.data()), items.size() * sizeof(T));
    }
    // The length, then the bytes.
    void Text(std::string_view text) {
        Value(static_cast<std::uint64_t>(text.size()));
        out_.append(text);
    }

private:
    std::string& out_;
};

class ByteReader {
public:
    explicit ByteReader(std::string_view in) : in_(in) {}

    template <class T>
        requires std::is_trivially_copyable_v<T>
    bool Value(T& value) {
        if (!ok_ || in_.size() < sizeof value) return ok_ = false;
        std::memcpy(&value, in_.data(), sizeof value);
        in_.remove_prefix(sizeof value);
        return true;
    }
    template <class T>
        requires std::is_trivially_copyable_v<T>
    bool Items(std::vector<T>& items) {
        std::uint64_t count = 0;
        if (!Value(count) || count > in_.size() / sizeof(T)) return ok_ = false;
        items.resize(static_cast<std::size_t>(count));
        std::memcpy(items.data(), in_.data(), items.size() * sizeof(T));
        in_.remove_prefix(items.size() * sizeof(T));
        return true;
    }
    bool Text(std::string& text) {
        std::uint64_t length = 0;
        if (!Value(length) || length > in_.size()) return ok_ = false;
        text.assign(in_.data(), static_cast<std::size_t>(length));
        in_.remove_prefix(static_cast<std::size_t>(length));
        return true;
    }

    bool ok() const { return ok_; }
    bool atEnd() const { return ok_ && in_.empty(); }
    std::string_view rest() const { return in_; }

private:
    std::string_view in_;
    bool ok_ = true;
};

}  // namespace engine

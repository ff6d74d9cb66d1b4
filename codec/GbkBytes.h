#pragma once
#include <compare>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

// Bytes in GBK: the texts of the project file, its records and the device's
// commands. A type of its own so that GBK never passes for UTF-8 or the other
// way round; the conversions are GbkText.h's and Gbk.h's. ASCII is the same in
// both, so a number's digits become GBK by the explicit constructor.
class Gbk {
public:
    Gbk() = default;
    explicit Gbk(const std::string& bytes) : bytes_(bytes) {}
    explicit Gbk(std::string&& bytes) : bytes_(std::move(bytes)) {}
    explicit Gbk(std::string_view bytes) : bytes_(bytes) {}
    explicit Gbk(const char* bytes) : bytes_(bytes) {}
    Gbk(const char* bytes, size_t size) : bytes_(bytes, size) {}

    const std::string& Bytes() const { return bytes_; }
    std::string_view View() const { return bytes_; }
    bool Empty() const { return bytes_.empty(); }
    size_t Size() const { return bytes_.size(); }

    Gbk& operator+=(const Gbk& more)
    {
        bytes_ += more.bytes_;
        return *this;
    }
    friend Gbk operator+(Gbk text, const Gbk& more)
    {
        text += more;
        return text;
    }
    bool operator==(const Gbk&) const = default;
    auto operator<=>(const Gbk&) const = default;

private:
    std::string bytes_;
};

template <>
struct std::hash<Gbk> {
    size_t operator()(const Gbk& text) const noexcept { return std::hash<std::string_view>()(text.View()); }
};

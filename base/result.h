#pragma once
// Outcomes that a caller must look at: loading files, opening the store, starting a screen.

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace kestrum {

struct Error {
    std::string message;
};

class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Error error) : error_(std::move(error)) {}  // NOLINT: implicit on purpose
    static Status ok() { return {}; }

    explicit operator bool() const { return !error_.has_value(); }
    const std::string& message() const { return error_->message; }

private:
    std::optional<Error> error_;
};

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}      // NOLINT: implicit on purpose
    Result(Error error) : value_(std::move(error)) {}  // NOLINT: implicit on purpose

    explicit operator bool() const { return std::holds_alternative<T>(value_); }
    T& value() { return std::get<T>(value_); }
    const T& value() const { return std::get<T>(value_); }
    T take() { return std::move(std::get<T>(value_)); }
    const std::string& message() const { return std::get<Error>(value_).message; }
    Status status() const { return *this ? Status{} : Status{std::get<Error>(value_)}; }

private:
    std::variant<T, Error> value_;
};

}  // namespace kestrum

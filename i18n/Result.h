#pragma once
#include <cassert>
#include <utility>
#include <variant>

#include "Message.h"

// Why a step failed, on its way into a Result: `return Fail(CoreText("…"));`.
struct Failure {
    Message Reason;
};

inline Failure Fail(Message reason)
{
    return Failure{std::move(reason)};
}

// What a step that can fail gives back: its value, or the message that says why
// not. The one shape of errors in the core; the edge renders the message.
template <typename T = void>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure.Reason)) {}

    bool Ok() const { return state_.index() == 0; }
    explicit operator bool() const { return Ok(); }

    T& Value() &
    {
        assert(Ok());
        return std::get<0>(state_);
    }
    const T& Value() const&
    {
        assert(Ok());
        return std::get<0>(state_);
    }
    T&& Value() &&
    {
        assert(Ok());
        return std::get<0>(std::move(state_));
    }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }

    // The reason; empty when the step succeeded.
    const Message& Error() const
    {
        static const Message none;
        return Ok() ? none : std::get<1>(state_);
    }

private:
    std::variant<T, Message> state_;
};

// A step with nothing to give back but success: `return {};` or a Fail.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : ok_(false), error_(std::move(failure.Reason)) {}

    bool Ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const Message& Error() const { return error_; }

private:
    bool ok_ = true;
    Message error_;
};

#pragma once

#include <QString>

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace platform {

// What an operation that can fail gives back: its value, or the message that tells the user why
// it failed (the system's own reason where there is one). [[nodiscard]] so that a failure cannot
// be dropped by accident. The programs throw no exceptions of their own: even a failure that ends
// the program comes back this way, to the event handler that reports it.
//
//   Result<> save(...);                  // nothing to give back
//   Result<QByteArray> readAll(...);     // a value on success
//   if (auto r = save(...); !r) report(r.message());
template <typename T = void> class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    // A value that becomes a T, so that `return std::make_unique<Derived>(...)` gives a
    // Result<std::unique_ptr<Base>> as it would give the pointer itself.
    template <typename U>
    requires(!std::is_same_v<std::remove_cvref_t<U>, Result> && !std::is_same_v<std::remove_cvref_t<U>, T> &&
             std::is_convertible_v<U&&, T>) Result(U&& value)
        : m_state(std::in_place_index<0>, T(std::forward<U>(value))) {}
    static Result failure(QString message) { return Result(std::in_place_index<1>, std::move(message)); }
    // A failure passed on from an operation of another type.
    template <typename U> static Result failure(const Result<U>& failed) { return failure(failed.message()); }

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only on success. A value that cannot be copied (a std::unique_ptr) is taken out with
    // std::move(result).value().
    const T& value() const& { return std::get<0>(m_state); }
    T& value() & { return std::get<0>(m_state); }
    T&& value() && { return std::get<0>(std::move(m_state)); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }
    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }

    // Only on failure.
    const QString& message() const { return std::get<1>(m_state); }

private:
    template <std::size_t I, typename V>
    Result(std::in_place_index_t<I> index, V&& v) : m_state(index, std::forward<V>(v)) {}
    std::variant<T, QString> m_state;
};

template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    static Result success() { return {}; }
    static Result failure(QString message) {
        Result r;
        r.m_message = std::move(message);
        return r;
    }
    template <typename U> static Result failure(const Result<U>& failed) { return failure(failed.message()); }

    bool ok() const { return !m_message.has_value(); }
    explicit operator bool() const { return ok(); }
    // Only on failure.
    const QString& message() const { return *m_message; }

private:
    std::optional<QString> m_message;
};

} // namespace platform

// ContentError: one bad piece of content, reported as a single line naming the file, the path
// to the field inside it and the problem:
//   "content/scenes/main.json: World1/Shop#Upgrades._radius: expected a number, got a string"
// The loaders throw detail::ContentFailure internally and catch it at their public entry points,
// which hand back a ContentStatus; nothing content-related escapes as an exception.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace platform {

class ContentError {
public:
    ContentError(std::string file, std::string path, std::string problem)
        : _file(std::move(file)), _path(std::move(path)), _problem(std::move(problem)) {}

    /// The content file as "content/<path below the content root>".
    const std::string& File() const { return _file; }
    /// Path to the field inside the file ("World1/Shop#Upgrades._radius"); may be empty.
    const std::string& Path() const { return _path; }
    const std::string& Problem() const { return _problem; }
    /// "file: path: problem", or "file: problem" when there is no path.
    std::string Message() const;

private:
    std::string _file;
    std::string _path;
    std::string _problem;
};

/// Outcome of a content operation: success, or the one error that stopped it.
class [[nodiscard]] ContentStatus {
public:
    ContentStatus() = default;
    ContentStatus(ContentError error) : _error(std::move(error)) {}
    static ContentStatus Ok() { return {}; }

    bool IsOk() const { return !_error.has_value(); }
    explicit operator bool() const { return IsOk(); }
    /// Only valid when !IsOk().
    const ContentError& Error() const { return *_error; }

private:
    std::optional<ContentError> _error;
};

namespace detail {

/// Thrown inside the content loaders only; caught at their public entry points.
class ContentFailure : public std::exception {
public:
    explicit ContentFailure(ContentError error)
        : _error(std::move(error)), _what(_error.Message()) {}
    const ContentError& Error() const { return _error; }
    const char* what() const noexcept override { return _what.c_str(); }

private:
    ContentError _error;
    std::string _what;
};

[[noreturn]] inline void Fail(std::string file, std::string path, std::string problem) {
    throw ContentFailure(ContentError(std::move(file), std::move(path), std::move(problem)));
}

} // namespace detail
} // namespace platform
